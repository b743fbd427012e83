#pragma once

// How the transceiver is reached, as the operator set it in the window
// "Transceiver (CAT)" and as the settings store keeps it (section "Setup ").
// Off by default: nothing is polled until the operator turns it on.

#include <QString>
#include <QStringList>

namespace cat {

// Hamlib's model numbers the program names itself.
inline constexpr int kDummyModel = 1;
inline constexpr int kNetRigctlModel = 2;

inline const QString kDefaultAddress = QStringLiteral("127.0.0.1:4532");

// Settings keys.
inline const QString kKeyActif = QStringLiteral("CAT Actif");
inline const QString kKeyReseau = QStringLiteral("CAT Reseau");
inline const QString kKeyModele = QStringLiteral("CAT Modele");
inline const QString kKeyPort = QStringLiteral("CAT Port");
inline const QString kKeyVitesse = QStringLiteral("CAT Vitesse");
inline const QString kKeyAdresse = QStringLiteral("CAT Adresse");

struct Config {
    bool enabled = false;
    // A rig shared by rigctld on the network (Hamlib's NET rigctl model).
    bool network = false;
    int model = 0;                     // Hamlib model number of a rig on a serial port
    QString device;                    // serial device, "/dev/ttyUSB0"
    int speed = 0;                     // bauds; 0 keeps the model's own default
    QString address = kDefaultAddress; // "host:port" of rigctld

    int hamlibModel() const { return network ? kNetRigctlModel : model; }
    // What Hamlib opens: the serial device or the network address.
    QString pathname() const { return network ? address : device; }
    bool operator==(const Config&) const = default;
};

Config load();
void save(const Config& c);

// Why the transceiver cannot be reached as set (a French sentence), or an
// empty text when the setting is complete. Checked whether on or off.
QString problem(const Config& c);

// A "host:port" address: a host name or address, and a port from 1 to 65535.
bool validAddress(const QString& address);

// The serial devices found under the device folder: the stable names of
// /dev/serial/by-id first, then ttyUSB*, ttyACM* and ttyS*, each group in
// natural order ("ttyS2" before "ttyS10").
QStringList serialPorts(const QString& devDir = QStringLiteral("/dev"));

} // namespace cat
