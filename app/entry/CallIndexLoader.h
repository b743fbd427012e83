#pragma once

// Builds the index of known callsigns (first-name directory and MASTER.SCP)
// on a thread of its own, so that the main window opens and takes keys at
// once; the index is searched on the user-interface thread once it is there.
// Calls recorded before it arrives are added to it when it does.

#include "entry/Pileup.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

namespace entry {

// Where Debian's hamradio-files package installs MASTER.SCP.
inline const QString kMasterScpParDefaut = QStringLiteral("/usr/share/hamradio-files/MASTER.SCP");
// The MASTER.SCP in use: the operator's copy when the setting names one.
QString masterScpPath();

class CallIndexLoader : public QObject {
    Q_OBJECT
public:
    explicit CallIndexLoader(QObject* parent = nullptr);
    ~CallIndexLoader() override;

    // Reads both files and builds the index in the background; a build still
    // running is stopped first. A missing or unreadable file gives no calls.
    void start(const QString& directoryPath, const QString& scpPath);
    bool ready() const { return m_index.has_value(); }
    // Only when ready().
    const pileup::CallIndex& index() const { return *m_index; }
    // A call the directory has just learnt.
    void add(const QByteArray& call);

signals:
    void loaded();

private:
    void stop();
    void take();

    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_cancel{false};
    std::optional<pileup::CallIndex> m_built; // written by the thread, taken when it has finished
    std::optional<pileup::CallIndex> m_index;
    QList<QByteArray> m_pending; // added while the build runs
};

} // namespace entry
