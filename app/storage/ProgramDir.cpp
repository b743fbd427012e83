/*
 * Resolves data file paths in one folder: the executable's, unless setDirectory stored an override
 * in a function-local static that every call reads.
 */
#include "storage/ProgramDir.h"

#include <QCoreApplication>

namespace progdir {

namespace {
QString& directoryOverride() {
    static QString dir;
    return dir;
}
} // namespace

QString directory() {
    QString dir =
        directoryOverride().isEmpty() ? QCoreApplication::applicationDirPath() : directoryOverride();
    // Trailing slashes are removed, but a bare "/" stays.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

void setDirectory(const QString& dir) {
    directoryOverride() = dir;
}

QString file(const QString& name) {
    return directory() + QLatin1Char('/') + name;
}

QString logFile(const QString& numActivite) {
    return file(numActivite + QStringLiteral(".txt"));
}

} // namespace progdir
