#pragma once

// The transceiver through Hamlib: its list of models, and one connection that
// reads the frequency and the mode. A connection is used from one thread only;
// every call may block for the rig's timeout, so the windows never call it:
// the poller's thread does (RigFollower.h).

#include "rig/RigConfig.h"

#include <QList>
#include <QString>

#include <optional>

struct s_rig;

namespace cat {

struct Model {
    int id = 0;
    QString maker;
    QString name;
    // "Icom IC-7300"
    QString label() const { return maker + QLatin1Char(' ') + name; }
};

// Every model Hamlib knows, by maker then model.
const QList<Model>& models();

struct Reading {
    qint64 hz = 0;
    QString mode; // Hamlib's name: "USB", "CW"...
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the rig; an empty text on success, else why it failed.
    QString open(const Config& c);
    bool isOpen() const { return m_rig != nullptr; }
    // The frequency and mode of the current VFO; nothing when the rig does not
    // answer (the reason goes to *error).
    std::optional<Reading> read(QString* error);
    void close();

private:
    s_rig* m_rig = nullptr;
};

// One reading on a fresh connection, told in French for the operator.
struct TestResult {
    bool ok = false;
    QString text;
};
TestResult testOnce(const Config& c);

} // namespace cat
