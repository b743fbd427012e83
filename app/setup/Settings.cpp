/*
 * Reads and writes text values in one settings group. Each call opens a fresh QSettings: an INI
 * file when useFile set a path, otherwise the user's native store named after the application.
 * Booleans are kept as the text True or False.
 */
#include "setup/Settings.h"

#include <QSettings>

#include <memory>

namespace settings {

namespace {

QString& overridePath() {
    static QString path;
    return path;
}

std::unique_ptr<QSettings> open() {
    std::unique_ptr<QSettings> s;
    // The application name is passed as both the organisation and the application.
    if (overridePath().isEmpty())
        s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kApplication,
                                        kApplication);
    else
        s = std::make_unique<QSettings>(overridePath(), QSettings::IniFormat);
    // Every key is read and written inside the kSection group, trailing blank included.
    s->beginGroup(kSection);
    return s;
}

} // namespace

QString read(const QString& key, const QString& defaultValue) {
    return open()->value(key, defaultValue).toString();
}

bool readBool(const QString& key, bool defaultValue) {
    // Also accepts -1 for true and 0 for false, in any case for the words. Any other text, an
    // empty value included, gives the default.
    const QString v = read(key, defaultValue ? QStringLiteral("True") : QStringLiteral("False")).trimmed();
    if (v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || v == QStringLiteral("-1"))
        return true;
    if (v.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || v == QStringLiteral("0"))
        return false;
    return defaultValue;
}

void write(const QString& key, const QString& value) {
    auto s = open();
    s->setValue(key, value);
    // Synced at once, so a value written just before the program ends is not lost.
    s->sync();
}

void writeBool(const QString& key, bool value) {
    write(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void useFile(const QString& iniPath) {
    overridePath() = iniPath;
}

} // namespace settings
