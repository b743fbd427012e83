#include "rig/RigFollower.h"

#include <QThread>
#include <QTimer>

namespace cat {

Poller::Poller() : m_timer(new QTimer(this)) {
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &Poller::poll);
}

void Poller::follow(const Config& c) {
    m_config = c;
    m_link.close();
    m_sinceOpen.invalidate();
    if (!c.enabled) {
        m_timer->stop();
        return;
    }
    m_timer->start();
    poll();
}

void Poller::poll() {
    if (!m_link.isOpen() && !reopen())
        return;
    QString error;
    if (const auto r = m_link.read(&error)) {
        emit reading(r->hz, r->mode);
        return;
    }
    m_link.close();
    emit noAnswer(error);
}

// A rig that cannot be opened is tried again every kReopenMs, not at every poll.
bool Poller::reopen() {
    if (m_sinceOpen.isValid() && m_sinceOpen.elapsed() < kReopenMs)
        return false;
    m_sinceOpen.start();
    const QString error = m_link.open(m_config);
    if (error.isEmpty())
        return true;
    emit noAnswer(error);
    return false;
}

// The followed rig is closed while the test has the port, then reopened at once.
void Poller::test(const Config& c) {
    m_link.close();
    const TestResult r = testOnce(c);
    m_sinceOpen.invalidate();
    emit tested(r.ok, r.text);
}

Follower::Follower(QObject* parent) : QObject(parent) {}

// The thread ends after its current call to the rig. A rig stuck in a long
// timeout is not waited for beyond a few seconds: the thread is left to end
// on its own (the program is closing).
Follower::~Follower() {
    if (!m_thread)
        return;
    m_thread->quit();
    if (m_thread->wait(3000)) {
        delete m_thread;
        return;
    }
    m_thread->setParent(nullptr);
}

void Follower::ensureThread() {
    if (m_thread)
        return;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("rig"));
    m_poller = new Poller;
    m_poller->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_poller, &QObject::deleteLater);
    connect(m_poller, &Poller::reading, this, &Follower::reading, Qt::QueuedConnection);
    connect(m_poller, &Poller::noAnswer, this, &Follower::noAnswer, Qt::QueuedConnection);
    connect(m_poller, &Poller::tested, this, &Follower::tested, Qt::QueuedConnection);
    m_thread->start();
}

void Follower::follow(const Config& c) {
    m_following = c.enabled;
    if (!m_thread && !c.enabled)
        return; // off, and never started: no thread at all
    ensureThread();
    Poller* p = m_poller;
    QMetaObject::invokeMethod(
        m_poller, [p, c] { p->follow(c); }, Qt::QueuedConnection);
}

void Follower::test(const Config& c) {
    ensureThread();
    Poller* p = m_poller;
    QMetaObject::invokeMethod(
        m_poller, [p, c] { p->test(c); }, Qt::QueuedConnection);
}

} // namespace cat
