#pragma once

// One running copy per program folder: two copies would rewrite the same
// register, directory and logs behind each other's back.

#include <QString>

#include <memory>

class QLockFile;

class ProgramLock {
public:
    // Takes the lock file of the folder; a lock left by a copy that died is taken over.
    explicit ProgramLock(const QString& directory);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    bool acquired() const { return m_acquired; }

    static QString refusalMessage();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};
