#include "entry/CallIndexLoader.h"

#include "setup/Settings.h"

#include <QFile>
#include <QThread>

namespace entry {

namespace {

// Read on the build's thread: plain reading, apart from the program's file
// layer (its fault hook belongs to the user-interface thread). A file that
// cannot be read gives nothing.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QString masterScpPath() {
    const QString chosen = settings::read(settings::kMasterScp).trimmed();
    return chosen.isEmpty() ? kMasterScpParDefaut : chosen;
}

CallIndexLoader::CallIndexLoader(QObject* parent) : QObject(parent) {}

CallIndexLoader::~CallIndexLoader() {
    stop();
}

void CallIndexLoader::start(const QString& directoryPath, const QString& scpPath) {
    stop();
    m_cancel = false;
    m_index.reset();
    m_thread.reset(QThread::create([this, directoryPath, scpPath] {
        const QByteArray directory = contentOf(directoryPath);
        const QByteArray scp = contentOf(scpPath);
        pileup::CallIndex built =
            pileup::CallIndex::build(pileup::directoryCalls(directory), pileup::scpCalls(scp), &m_cancel);
        if (!m_cancel)
            m_built = std::move(built);
    }));
    // Emitted on the build's thread, handled on this object's.
    connect(m_thread.get(), &QThread::finished, this, &CallIndexLoader::take);
    m_thread->start(QThread::LowPriority);
}

// A build that was stopped may still announce its end: only the running
// build's result, once it is there, is taken.
void CallIndexLoader::take() {
    if (!m_thread || !m_thread->isFinished() || !m_built)
        return;
    m_index = std::move(m_built);
    m_built.reset();
    for (const QByteArray& call : std::as_const(m_pending))
        m_index->add(call);
    m_pending.clear();
    emit loaded();
}

void CallIndexLoader::add(const QByteArray& call) {
    if (m_index)
        m_index->add(call);
    else
        m_pending << call;
}

void CallIndexLoader::stop() {
    if (!m_thread)
        return;
    m_cancel = true;
    m_thread->wait();
    m_thread.reset();
    m_built.reset();
}

} // namespace entry
