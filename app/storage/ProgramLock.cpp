#include "storage/ProgramLock.h"

#include "storage/FileIo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool meansNotWritable(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

// Opens the lock file, creating it when absent; -errno on failure. The fault
// hook of the file layer is consulted first so tests can play a read-only folder.
int openLockFile(const QString& path) {
    if (const int e = fileio::injectedFault(fileio::Step::Open, path))
        return -e;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    return fd >= 0 ? fd : -errno;
}

// The folder must take new files: every rewrite puts a scratch file beside its target.
int folderWritable(const QString& directory) {
    if (const int e = fileio::injectedFault(fileio::Step::Open, directory))
        return e;
    return ::access(QFile::encodeName(directory).constData(), W_OK) == 0 ? 0 : errno;
}

} // namespace

ProgramLock::ProgramLock(const QString& directory) : m_directory(directory) {
    if (const int e = folderWritable(directory)) {
        m_errno = e;
        m_status = meansNotWritable(e) ? Status::FolderNotWritable : Status::Failed;
        return;
    }
    const int fd = openLockFile(directory + QLatin1Char('/') + fileName());
    if (fd < 0) {
        m_errno = -fd;
        m_status = meansNotWritable(m_errno) ? Status::FolderNotWritable : Status::Failed;
        return;
    }
    // The lock belongs to this open file: another open of the same file, in this
    // process or another, is refused while it lives; it ends with the process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_errno = errno;
        ::close(fd);
        m_status = m_errno == EWOULDBLOCK ? Status::HeldByAnotherCopy : Status::Failed;
        return;
    }
    m_fd = fd;
    m_status = Status::Acquired;
    // Whatever an earlier start left in the file is replaced by this copy's
    // process number, for whoever looks; nothing reads it back.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0);
}

ProgramLock::~ProgramLock() {
    // The file stays: removing it could let a copy that opened it just before
    // lock a file no longer in the folder while a third copy creates a new one.
    if (m_fd >= 0)
        ::close(m_fd);
}

QString ProgramLock::fileName() {
    return QStringLiteral("Orvane_Assistant.lock");
}

QString ProgramLock::refusalMessage() {
    return QStringLiteral(
        "Orvane_Assistant est déjà ouvert sur ce dossier.\r\n"
        "Utilisez le programme déjà ouvert : deux copies écriraient dans les mêmes fichiers.");
}

QString ProgramLock::message() const {
    const QString where = QDir::toNativeSeparators(m_directory);
    switch (m_status) {
    case Status::Acquired:
        return QString();
    case Status::HeldByAnotherCopy:
        return refusalMessage() + QStringLiteral("\r\nDossier : ") + where;
    case Status::FolderNotWritable:
        return QStringLiteral("Le dossier du programme ne peut pas être écrit :\r\n%1\r\n"
                              "Orvane_Assistant y garde ses fichiers (activités, prénoms, logs). "
                              "Installez-le dans un dossier où vous pouvez écrire, "
                              "ou ôtez la protection en écriture du support.")
            .arg(where);
    case Status::Failed:
        break;
    }
    return QStringLiteral(
               "Orvane_Assistant ne peut pas ouvrir son fichier de verrou %1 dans le dossier\r\n%2\r\n(%3)")
        .arg(fileName(), where, QString::fromLocal8Bit(std::strerror(m_errno)));
}
