#pragma once

#include "support/RecordingPrinter.h"
#include "support/ScriptedMessages.h"

#include <QByteArray>
#include <QTemporaryDir>

// A private world for one test: a temporary program directory, a settings
// store inside it, scripted message boxes, and a scripted printer dialog
// (accepted, on a recording printer), so no real dialog ever waits. Everything is put back when it
// goes out of scope.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

    ScriptedMessages messages;
    ScriptedPrinting printing;

private:
    QTemporaryDir m_dir;
};

// Windows-1252 bytes from a literal written in UTF-8 in the test source.
QByteArray cp1252(const char* utf8);
