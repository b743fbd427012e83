#pragma once

// Hamlib's dummy rig served by rigctld on a free port of 127.0.0.1, started
// by the test and stopped at its end; rigctl sets its frequency and mode as
// the operator would turn the knob. Tests skip when rigctld is not installed.

#include "rig/RigConfig.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

namespace fixture {

class Rigctld {
public:
    static bool installed() {
        return !QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("rigctl")).isEmpty();
    }

    Rigctld() : m_port(freePort()) {}
    ~Rigctld() { stop(); }
    Rigctld(const Rigctld&) = delete;
    Rigctld& operator=(const Rigctld&) = delete;

    // Starts the server (again, on the same port) and waits until it answers.
    bool start() {
        m_process.start(QStringLiteral("rigctld"),
                        {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                         QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)});
        if (!m_process.waitForStarted(5000))
            return false;
        // Ready once rigctl reads the frequency (a listening socket alone is not enough).
        for (int i = 0; i < 50; ++i) {
            if (run({QStringLiteral("f")}))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // rigctl -m 2 -r 127.0.0.1:PORT with the commands given: "F 7074000", "M USB 0".
    bool set(const QStringList& commands) const {
        const bool ok = run(commands);
        if (!ok)
            qWarning("rigctl %s: %s", qPrintable(commands.join(QLatin1Char(' '))), m_lastError.constData());
        return ok;
    }
    bool tune(qint64 hz, const char* mode) const {
        return set({QStringLiteral("F %1").arg(hz), QStringLiteral("M %1 0").arg(QLatin1String(mode))});
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }

    // The setting that follows this server.
    cat::Config config() const {
        cat::Config c;
        c.enabled = true;
        c.network = true;
        c.address = address();
        return c;
    }

private:
    bool run(const QStringList& commands) const {
        QStringList args{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address()};
        for (const QString& c : commands)
            args << c.split(QLatin1Char(' '));
        QProcess rigctl;
        rigctl.start(QStringLiteral("rigctl"), args);
        const bool ok = rigctl.waitForFinished(5000) && rigctl.exitCode() == 0;
        m_lastError = rigctl.readAllStandardError();
        return ok;
    }

    static int freePort() {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    int m_port;
    QProcess m_process;
    mutable QByteArray m_lastError;
};

} // namespace fixture
