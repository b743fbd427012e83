#include "storage/FileIo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

FaultHook& hook() {
    static FaultHook h;
    return h;
}

struct CrashCounter {
    bool armed = false;
    int crashAt = 0;
    int steps = 0;
};

CrashCounter& crashCounter() {
    static CrashCounter c;
    return c;
}

void countStep() {
    CrashCounter& c = crashCounter();
    if (!c.armed)
        return;
    if (++c.steps == c.crashAt) {
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    }
}

int injected(Step step, const QString& path) {
    countStep();
    if (!hook())
        return 0;
    return hook()(step, path);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Opens with the hook consulted first; returns the descriptor or -errno.
int openFile(const QString& path, int flags) {
    if (const int e = injected(Step::Open, path))
        return -e;
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC, 0644);
    return fd >= 0 ? fd : -errno;
}

// Writes the whole buffer; returns 0 or an errno.
int writeAllTo(int fd, const QString& path, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    if (const int e = injected(Step::Write, path)) {
        const qsizetype half = left / 2;
        if (half > 0 && ::write(fd, p, static_cast<size_t>(half)) < 0)
            return errno;
        return e;
    }
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

int syncFile(int fd, const QString& path) {
    if (const int e = injected(Step::Sync, path))
        return e;
    return ::fsync(fd) == 0 ? 0 : errno;
}

void syncDirectoryOf(const QString& path) {
    const int fd =
        ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int codeFromErrno(int err) {
    switch (err) {
    case 0:
        return Ok;
    case ENOENT:
        return NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return PermissionDenied;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return NoMedium;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case ENOTDIR:
    case ENAMETOOLONG:
        return PathNotFound;
    case EIO:
        return DeviceError;
    default:
        return AccessError;
    }
}

QString errorText(int code) {
    QString text = QStringLiteral("Erreur ") + QLatin1Char(' ') + QString::number(code);
    if (code == PermissionDenied)
        text += QStringLiteral(" Disquette protegée");
    else if (code == NoMedium)
        text += QStringLiteral(" Pas de disquette dans le lecteur");
    return text;
}

QString failureMessage(int code, const QString& fileName) {
    QString why;
    switch (code) {
    case NotFound:
        why = QStringLiteral("fichier introuvable");
        break;
    case PermissionDenied:
        why = QStringLiteral("accès refusé ou support protégé en écriture");
        break;
    case NoMedium:
        why = QStringLiteral("support absent");
        break;
    case DiskFull:
        why = QStringLiteral("disque plein");
        break;
    case PathNotFound:
        why = QStringLiteral("chemin introuvable");
        break;
    case DeviceError:
        why = QStringLiteral("erreur d'entrée/sortie");
        break;
    default:
        why = QStringLiteral("accès impossible");
        break;
    }
    return QStringLiteral("Erreur  %1 : %2 sur le fichier %3.\r\nLe fichier n'a pas été modifié.")
        .arg(QString::number(code), why, fileName);
}

QList<QByteArray> splitLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = content.size();
    while (start < size) {
        qsizetype nl = content.indexOf('\n', start);
        const qsizetype end = nl < 0 ? size : nl;
        qsizetype stop = end;
        if (stop > start && content.at(stop - 1) == '\r')
            --stop;
        lines.append(content.mid(start, stop - start));
        if (nl < 0)
            break;
        start = nl + 1;
    }
    return lines;
}

QByteArray joinLines(const QList<QByteArray>& lines) {
    qsizetype total = 0;
    for (const QByteArray& l : lines)
        total += l.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const QByteArray& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

int readAll(const QString& path, QByteArray& content) {
    content.clear();
    const int fd = openFile(path, O_RDONLY);
    if (fd < 0)
        return codeFromErrno(-fd);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return AccessError;
    }
    if (st.st_size > 0)
        content.reserve(static_cast<qsizetype>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            return codeFromErrno(e);
        }
        if (n == 0)
            break;
        content.append(buf, n);
    }
    ::close(fd);
    return Ok;
}

Lines readLines(const QString& path) {
    Lines result;
    QByteArray content;
    result.code = readAll(path, content);
    if (result.code == Ok)
        result.lines = splitLines(content);
    return result;
}

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

namespace {

// The file a path names: symbolic links followed to the end (a link to a link
// too), so a rewrite replaces the file and leaves the links as they are. A
// path that is no link, or a link that points nowhere yet, is returned as the
// last name reached.
QString resolvedTarget(const QString& path) {
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            return current;
        current = next;
    }
    return current;
}

// The permission bits and owner of an existing target, kept by the rewrite.
// A file the operator made read-only (no write bit for anyone) is refused,
// whoever runs the program: the rewrite would otherwise make it writable again.
struct Kept {
    bool exists = false;
    struct stat st {};
};

int keptAttributes(const QString& target, Kept& kept) {
    if (::stat(native(target).constData(), &kept.st) != 0)
        return errno == ENOENT ? 0 : errno;
    kept.exists = true;
    if (S_ISREG(kept.st.st_mode) && (kept.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return 0;
}

void applyAttributes(int fd, const Kept& kept) {
    if (!kept.exists)
        return;
    // The owner first: changing it may clear the set-id bits the mode then puts back.
    if (::fchown(fd, kept.st.st_uid, kept.st.st_gid) != 0) {
        // Only the superuser may give a file away: the scratch file stays the caller's.
    }
    ::fchmod(fd, kept.st.st_mode & 07777);
}

// The scratch file beside the file really rewritten: a link's target may be
// in another folder, and a rename never crosses file systems.
QString scratchBeside(const QString& target, const QString& requested, const QString& original) {
    if (target == original)
        return requested;
    return QFileInfo(target).absoluteDir().filePath(QFileInfo(requested).fileName());
}

} // namespace

int replaceFile(const QString& requestedTarget, const QString& requestedScratch, const QByteArray& content) {
    const QString target = resolvedTarget(requestedTarget);
    const QString scratchPath = scratchBeside(target, requestedScratch, requestedTarget);
    Kept kept;
    if (const int e = keptAttributes(target, kept))
        return codeFromErrno(e);
    const int fd = openFile(scratchPath, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return codeFromErrno(-fd);
    applyAttributes(fd, kept);
    int err = writeAllTo(fd, scratchPath, content);
    if (!err)
        err = syncFile(fd, scratchPath);
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err) {
        if (const int e = injected(Step::Rename, target))
            err = e;
        else if (::rename(native(scratchPath).constData(), native(target).constData()) != 0)
            err = errno;
    }
    if (err) {
        ::unlink(native(scratchPath).constData());
        return codeFromErrno(err);
    }
    syncDirectoryOf(target);
    return Ok;
}

int appendLine(const QString& path, const QByteArray& line) {
    const int fd = openFile(path, O_RDWR | O_CREAT | O_APPEND);
    if (fd < 0)
        return codeFromErrno(-fd);
    struct stat st {};
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    // A log the operator made read-only is refused, even to the superuser.
    if (before >= 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        ::close(fd);
        return PermissionDenied;
    }
    // A file whose last line has no line end (edited by hand, or cut short by a
    // power cut) gets one first, so the new line never sticks to it.
    QByteArray data;
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n')
        data = "\r\n";
    data += line;
    data += "\r\n";
    int err = writeAllTo(fd, path, data);
    if (!err)
        err = syncFile(fd, path);
    if (err && before >= 0) {
        // Take back what a failed write left half-written.
        if (::ftruncate(fd, before) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    return codeFromErrno(err);
}

int createIfMissing(const QString& path) {
    if (exists(path))
        return Ok;
    const int fd = openFile(path, O_WRONLY | O_CREAT);
    if (fd < 0)
        return codeFromErrno(-fd);
    const int err = syncFile(fd, path);
    ::close(fd);
    if (!err)
        syncDirectoryOf(path);
    return codeFromErrno(err);
}

void setFaultHook(FaultHook h) {
    hook() = std::move(h);
}

void setCrashAtStep(int k) {
    crashCounter() = {true, k, 0};
}

int stepsCounted() {
    return crashCounter().steps;
}

int injectedFault(Step step, const QString& path) {
    return injected(step, path);
}

} // namespace fileio
