#include "storage/ProgramLock.h"

#include <QLockFile>

ProgramLock::ProgramLock(const QString& directory)
    : m_lock(std::make_unique<QLockFile>(directory + QStringLiteral("/Orvane_Assistant.lock"))) {
    // A lock whose owner no longer runs is stale whatever its age.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
}

ProgramLock::~ProgramLock() = default;

QString ProgramLock::refusalMessage() {
    return QStringLiteral(
        "Orvane_Assistant est déjà ouvert sur ce dossier.\r\n"
        "Utilisez le programme déjà ouvert : deux copies écriraient dans les mêmes fichiers.");
}
