#pragma once

// Reading and writing the program's data files.
//
// Every failure is known by one number, the program's own numbering:
// 53 file not found, 70 permission denied or read-only medium, 71 no medium,
// 61 disk full, 76 path not found, 75 any other access failure, 57 device I/O error.
// 0 means success.
//
// Rewrites are atomic: the new content goes to a scratch file in the same
// directory, is flushed to the disk, then renamed over the target. The target
// is never deleted first, so a failure at any step leaves it whole.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace fileio {

enum Code : int {
    Ok = 0,
    NotFound = 53,
    DiskFull = 61,
    PermissionDenied = 70,
    NoMedium = 71,
    AccessError = 75,
    PathNotFound = 76,
    DeviceError = 57,
};

int codeFromErrno(int err);

// "Erreur  70 Disquette protegée", "Erreur  53", ... as the exports show them.
QString errorText(int code);
// A sentence for the operator: what failed on which file, and that nothing was lost.
QString failureMessage(int code, const QString& fileName);

struct Lines {
    int code = Ok;
    QList<QByteArray> lines;
};

// Lines without their CR LF (a lone LF is accepted too). A final line without
// a line end counts; the line end after the last line does not start another.
Lines readLines(const QString& path);
int readAll(const QString& path, QByteArray& content);
QList<QByteArray> splitLines(const QByteArray& content);
// Each line followed by CR LF.
QByteArray joinLines(const QList<QByteArray>& lines);

bool exists(const QString& path);

// Writes content to scratchPath, flushes it to the disk and renames it over target.
int replaceFile(const QString& target, const QString& scratchPath, const QByteArray& content);
// Appends one line and its CR LF, flushed to the disk before returning. A last
// line left without its line end gets one first. A write that fails half-way is
// cut off again, so the file keeps its earlier lines only.
int appendLine(const QString& path, const QByteArray& line);
// Creates an empty file when none exists; an existing file is left alone.
int createIfMissing(const QString& path);

// Fault injection for tests: the hook sees each step and may answer an errno,
// which makes that step fail as the system would. A failing write has written
// half of its buffer first.
enum class Step { Open, Write, Sync, Rename };
using FaultHook = std::function<int(Step, const QString& path)>;
void setFaultHook(FaultHook hook);
// Crash tests: from this call every step is counted, and at the k-th (from 1)
// the process dies at once by SIGKILL, before doing the step, as a crash or a
// kill would leave the files. k = 0 counts without dying.
void setCrashAtStep(int k);
// Steps counted since setCrashAtStep.
int stepsCounted();
// What the hook answers for a step (0 when none is set), for code outside this
// file that opens files of its own.
int injectedFault(Step step, const QString& path);

} // namespace fileio
