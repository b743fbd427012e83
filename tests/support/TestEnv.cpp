/*
 * Sets up and tears down one test's world. The constructor points the program directory and the
 * settings file into the temporary directory, installs the scripted messages and clears any file
 * fault hook; the destructor undoes these in reverse order. The file helpers resolve each name
 * inside that directory, and cp1252 turns UTF-8 literals into single-byte fixture text.
 */
#include "support/TestEnv.h"

#include "setup/Settings.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"

#include <QFile>

TestEnv::TestEnv() {
    progdir::setDirectory(m_dir.path());
    settings::useFile(m_dir.path() + QStringLiteral("/settings.ini"));
    ui::setMessageService(&messages);
    fileio::setFaultHook({});
}

TestEnv::~TestEnv() {
    fileio::setFaultHook({});
    ui::setMessageService(nullptr);
    settings::useFile(QString());
    progdir::setDirectory(QString());
}

QString TestEnv::path(const QString& name) const {
    return m_dir.path() + QLatin1Char('/') + name;
}

void TestEnv::writeFile(const QString& name, const QByteArray& content) const {
    QFile f(path(name));
    // A file that cannot be opened is left unwritten, with no error reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray TestEnv::readFile(const QString& name) const {
    QFile f(path(name));
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestEnv::exists(const QString& name) const {
    return QFile::exists(path(name));
}

QByteArray cp1252(const char* utf8) {
    // Line ends and other control characters are kept: fixtures write whole files.
    QByteArray out;
    // Each character is encoded on its own; for example, "â" becomes the single byte 0xE2, as the
    // register test checks.
    for (const QChar c : QString::fromUtf8(utf8))
        out += c.unicode() < 0x20 ? QByteArray(1, static_cast<char>(c.unicode()))
                                  : text::encodeLossy(QString(c));
    return out;
}
