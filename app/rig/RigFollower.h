#pragma once

// Follows the transceiver off the user-interface thread. A poller living in a
// thread of its own asks the rig for its frequency and mode twice a second and
// reopens a rig that stopped answering by itself; the windows only receive its
// signals, queued to their thread, so a rig that hangs never freezes them.

#include "rig/Rig.h"
#include "rig/RigConfig.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QThread;
class QTimer;

namespace cat {

// The interval between two polls, and between two attempts to reopen the rig.
inline constexpr int kPollMs = 500;
inline constexpr int kReopenMs = 2000;

// Lives in the follower's thread.
class Poller : public QObject {
    Q_OBJECT
public:
    Poller();

    void follow(const Config& c);
    void test(const Config& c);

signals:
    void reading(qint64 hz, const QString& mode);
    void noAnswer(const QString& why);
    void tested(bool ok, const QString& text);

private:
    void poll();
    bool reopen();

    Config m_config;
    Connection m_link;
    QTimer* m_timer;
    QElapsedTimer m_sinceOpen;
};

// Lives in the user-interface thread; its signals arrive there.
class Follower : public QObject {
    Q_OBJECT
public:
    explicit Follower(QObject* parent = nullptr);
    ~Follower() override;

    // Starts following the rig the setting names, or stops when it is off.
    void follow(const Config& c);
    bool following() const { return m_following; }
    // Reads the rig once, as set in c, between two polls; answers with tested().
    void test(const Config& c);

signals:
    void reading(qint64 hz, const QString& mode);
    void noAnswer(const QString& why);
    void tested(bool ok, const QString& text);

private:
    void ensureThread();

    QThread* m_thread = nullptr;
    Poller* m_poller = nullptr;
    bool m_following = false;
};

} // namespace cat
