#include "storage/FirstNames.h"

#include "storage/FileIo.h"
#include "storage/Text.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <string.h> // memmem
#include <sys/stat.h>

namespace prenoms {

namespace {

constexpr qsizetype kKey = 12;

// Calls f(line) for every line of the file content, without its CR LF, cut the
// way fileio::splitLines cuts them, but without building a list.
template <typename F> void forEachLine(const QByteArray& content, F f) {
    const char* data = content.constData();
    const qsizetype size = content.size();
    qsizetype start = 0;
    while (start < size) {
        const void* nl = std::memchr(data + start, '\n', static_cast<size_t>(size - start));
        const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
        qsizetype stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        f(QByteArrayView(data + start, stop - start));
        if (!nl)
            break;
        start = end + 1;
    }
}

QByteArrayView trimmedView(QByteArrayView v) {
    qsizetype begin = 0;
    qsizetype end = v.size();
    while (begin < end && v[begin] == ' ')
        ++begin;
    while (end > begin && v[end - 1] == ' ')
        --end;
    return v.sliced(begin, end - begin);
}

QByteArrayView keyOf(QByteArrayView line) {
    return line.first(std::min(line.size(), kKey));
}

bool matches(QByteArrayView line, QByteArrayView indicatif) {
    return trimmedView(keyOf(line)) == indicatif;
}

// Fills the lookup from a matching line; short lines give what they hold.
void take(Lookup& out, QByteArrayView line) {
    out.found = true;
    out.departement = line.size() > 13
                          ? line.sliced(13, std::min<qsizetype>(2, line.size() - 13)).toByteArray()
                          : QByteArray();
    out.prenom = line.size() > 16 ? line.sliced(16).toByteArray() : QByteArray();
}

void finish(Lookup& out) {
    if (!out.found)
        return;
    if (trimmedView(out.departement).isEmpty())
        out.departement.clear();
    out.prenom = text::upper(out.prenom);
}

// The directory content last read or written, known by its file's identity.
struct Kept {
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    QByteArray content;
};

Kept& kept() {
    static Kept k;
    return k;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool statOf(const QString& path, struct stat& st) {
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file written in the same clock tick as another write of the same size
// would show the same time: content read from a file modified less than two
// seconds ago is not kept. Content this program has just renamed into place
// is, since nobody else wrote that file.
void keep(const QString& path, const QByteArray& content, bool justWritten) {
    struct stat st {};
    kept() = Kept{};
    if (!statOf(path, st) || st.st_size != content.size())
        return;
    if (!justWritten && QDateTime::currentSecsSinceEpoch() - st.st_mtim.tv_sec < 2)
        return;
    kept() = Kept{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, content};
}

} // namespace

int readDirectory(const QString& directoryPath, QByteArray& content) {
    struct stat st {};
    const Kept& k = kept();
    const bool same = k.path == directoryPath && statOf(directoryPath, st) && st.st_dev == k.device &&
                      st.st_ino == k.inode && st.st_size == k.size && sameTime(st.st_mtim, k.modified);
    if (same) {
        // The file layer's fault hook sees this read as any other.
        if (const int e = fileio::injectedFault(fileio::Step::Open, directoryPath)) {
            content.clear();
            return fileio::codeFromErrno(e);
        }
        content = k.content;
        return fileio::Ok;
    }
    const int code = fileio::readAll(directoryPath, content);
    if (code == fileio::Ok)
        keep(directoryPath, content, false);
    else
        kept() = Kept{};
    return code;
}

Lookup Cherche_Prenom(const QList<QByteArray>& directoryLines, const QByteArray& indicatif) {
    Lookup out;
    for (const QByteArray& line : directoryLines) {
        if (matches(line, indicatif))
            take(out, line);
    }
    finish(out);
    return out;
}

Lookup Cherche_Prenom(const QString& directoryPath, const QByteArray& indicatif) {
    QByteArray content;
    if (readDirectory(directoryPath, content) != fileio::Ok)
        return {};
    return lookUpInContent(content, indicatif);
}

// Calls visit(line) for each line in whose first 12 columns the key stands,
// found by searching the key itself rather than cutting every line; the line
// comes without its CR LF. visit answers true when it took the line, and the
// search goes on after it; false, and it goes on after that occurrence.
template <typename Visit> void forEachKeyLine(const QByteArray& content, QByteArrayView key, Visit visit) {
    const char* data = content.constData();
    const qsizetype size = content.size();
    qsizetype from = 0;
    while (from < size) {
        const void* found = ::memmem(data + from, static_cast<size_t>(size - from), key.data(),
                                     static_cast<size_t>(key.size()));
        if (!found)
            break;
        const qsizetype hit = static_cast<const char*>(found) - data;
        from = hit + 1;
        // Its line starts at most 12 - length columns before it, or it is not in the key.
        qsizetype start = hit;
        while (start > 0 && data[start - 1] != '\n' && hit - start < kKey)
            --start;
        if (start > 0 && data[start - 1] != '\n')
            continue;
        const void* nl = std::memchr(data + hit, '\n', static_cast<size_t>(size - hit));
        const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
        const qsizetype stop = end > start && data[end - 1] == '\r' ? end - 1 : end;
        if (visit(QByteArrayView(data + start, stop - start)))
            from = end + 1;
    }
}

// A directory holds a line per station ever logged, a million lines for a
// busy one: rather than cutting every line, the callsign itself is searched,
// and only the lines where it stands in the first 12 columns are looked at.
Lookup lookUpInContent(const QByteArray& content, const QByteArray& indicatif) {
    Lookup out;
    const bool searchable = !indicatif.isEmpty() && indicatif.size() <= kKey && !indicatif.contains('\n') &&
                            trimmedView(indicatif) == QByteArrayView(indicatif);
    if (!searchable) {
        forEachLine(content, [&](QByteArrayView line) {
            if (matches(line, indicatif))
                take(out, line);
        });
        finish(out);
        return out;
    }
    forEachKeyLine(content, indicatif, [&](QByteArrayView line) {
        if (!matches(line, indicatif))
            return false;
        take(out, line);
        return true;
    });
    finish(out);
    return out;
}

QByteArray ligne(const QByteArray& indicatif, const QByteArray& departement, const QByteArray& prenom) {
    return indicatif + text::spaces(13 - static_cast<int>(indicatif.size())) + departement +
           text::spaces(3 - static_cast<int>(departement.size())) + prenom;
}

QList<QByteArray> withLine(const QList<QByteArray>& directoryLines, const QByteArray& ligne,
                           bool prenomAbsent) {
    const QByteArrayView key = trimmedView(keyOf(ligne));
    QList<QByteArray> out;
    out.reserve(directoryLines.size() + 1);
    for (const QByteArray& line : directoryLines)
        out.append(matches(line, key) ? ligne : line);
    if (prenomAbsent)
        out.append(ligne);
    return out;
}

int Ajout_Prenom(const QString& directoryPath, const QByteArray& ligne, bool prenomAbsent) {
    QByteArray content;
    const int read = readDirectory(directoryPath, content);
    if (read != fileio::Ok && read != fileio::NotFound)
        return read;
    return Ajout_Prenom(directoryPath, content, read == fileio::Ok, ligne, prenomAbsent);
}

namespace {

// Every line of the content ends with CR LF (an empty content too): cut into
// lines and joined again, it gives its own bytes.
bool endsEveryLineWithCrLf(const QByteArray& content) {
    const char* data = content.constData();
    const qsizetype size = content.size();
    if (size > 0 && data[size - 1] != '\n')
        return false;
    for (qsizetype from = 0; from < size;) {
        const void* nl = std::memchr(data + from, '\n', static_cast<size_t>(size - from));
        const qsizetype at = static_cast<const char*>(nl) - data;
        if (at == 0 || data[at - 1] != '\r')
            return false;
        from = at + 1;
    }
    return true;
}

} // namespace

// Built straight from the bytes: the directory may hold a million lines. A
// line is replaced when the lookup would find it: a hand-written line holding
// only a callsign, shorter than its 12 columns, included. When every line
// already ends with CR LF, those lines are found by searching the callsign, as
// the lookup does, and the bytes between them are copied as they are.
QByteArray withLineInContent(const QByteArray& content, const QByteArray& ligne, bool prenomAbsent,
                             bool& changed) {
    const QByteArrayView key = trimmedView(keyOf(ligne));
    QByteArray out;
    out.reserve(content.size() + ligne.size() + 4);
    changed = prenomAbsent;
    if (!key.isEmpty() && !key.contains('\n') && !key.contains('\r') && endsEveryLineWithCrLf(content)) {
        const char* data = content.constData();
        qsizetype copied = 0;
        forEachKeyLine(content, key, [&](QByteArrayView line) {
            if (!matches(line, key))
                return false;
            changed = changed || line != QByteArrayView(ligne);
            const qsizetype start = line.data() - data;
            out.append(data + copied, start - copied);
            out += ligne;
            out += "\r\n";
            copied = start + line.size() + 2; // past its CR LF
            return true;
        });
        out.append(data + copied, content.size() - copied);
    } else {
        forEachLine(content, [&](QByteArrayView line) {
            if (matches(line, key)) {
                changed = changed || line != ligne;
                out += ligne;
            } else {
                out += line;
            }
            out += "\r\n";
        });
    }
    if (prenomAbsent) {
        out += ligne;
        out += "\r\n";
    }
    return out;
}

int Ajout_Prenom(const QString& directoryPath, const QByteArray& content, bool existed,
                 const QByteArray& ligne, bool prenomAbsent) {
    bool changed = false;
    const QByteArray out = withLineInContent(content, ligne, prenomAbsent, changed);
    if (existed && !changed)
        return fileio::Ok;
    const int code = fileio::replaceFile(
        directoryPath, QFileInfo(directoryPath).absoluteDir().filePath(QStringLiteral("Temporaire.txt")),
        out);
    if (code == fileio::Ok)
        keep(directoryPath, out, true);
    return code;
}

} // namespace prenoms
