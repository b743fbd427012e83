#pragma once

// One running copy per program folder: two copies would rewrite the same
// register, directory and logs behind each other's back.
//
// The running copy holds an advisory lock (flock) on Orvane_Assistant.lock.
// The system releases it when the copy ends, however it ends, so the file's
// content means nothing: a lock file left empty, zero-filled or garbled by a
// power cut never blocks a start. Only a live copy holding the lock is refused.

#include <QString>

class ProgramLock {
public:
    enum class Status {
        Acquired,
        HeldByAnotherCopy,
        FolderNotWritable, // the program folder cannot take files (read-only medium or install)
        Failed,            // any other failure to open or lock the file
    };

    explicit ProgramLock(const QString& directory);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    bool acquired() const { return m_status == Status::Acquired; }
    Status status() const { return m_status; }
    // Why the start is refused, in French, naming the folder; empty when acquired.
    QString message() const;

    static QString fileName();
    static QString refusalMessage();

private:
    QString m_directory;
    int m_fd = -1;
    int m_errno = 0;
    Status m_status = Status::Failed;
};
