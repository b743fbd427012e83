/*
 * Loads and saves the transceiver setting through the settings store under the CAT keys, judges
 * whether a setting is complete enough to reach the rig, and lists serial device paths for the
 * port list. load() reads each field back with the same key that save() writes it under.
 */
#include "rig/RigConfig.h"

#include "setup/Settings.h"

#include <QDir>

#include <algorithm>

namespace cat {

namespace {

// Reads a positive integer setting; a missing, non-numeric, zero or negative value gives 0, so
// "abc" and "-5" both give 0.
int number(const QString& key) {
    bool ok = false;
    const int v = settings::read(key, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}

// "ttyS2" before "ttyS10": the trailing number compared as a number.
bool naturalLess(const QString& a, const QString& b) {
    // Splits off the trailing run of digits: "ttyS10" gives ("ttyS", 10); a name without digits
    // gives its whole text and 0.
    const auto split = [](const QString& s) {
        qsizetype digits = s.size();
        while (digits > 0 && s.at(digits - 1).isDigit())
            --digits;
        return std::pair{s.left(digits), s.mid(digits).toLongLong()};
    };
    const auto [stemA, numberA] = split(a);
    const auto [stemB, numberB] = split(b);
    // Different stems compare as text; equal stems compare by number, so "ttyS2" (2) comes before
    // "ttyS10" (10).
    return stemA != stemB ? stemA < stemB : numberA < numberB;
}

} // namespace

Config load() {
    Config c;
    c.enabled = settings::readBool(kKeyActif, false);
    c.network = settings::readBool(kKeyReseau, false);
    c.model = number(kKeyModele);
    c.device = settings::read(kKeyPort);
    c.speed = number(kKeyVitesse);
    c.address = settings::read(kKeyAdresse, kDefaultAddress);
    return c;
}

void save(const Config& c) {
    settings::writeBool(kKeyActif, c.enabled);
    settings::writeBool(kKeyReseau, c.network);
    settings::write(kKeyModele, QString::number(c.model));
    settings::write(kKeyPort, c.device);
    settings::write(kKeyVitesse, QString::number(c.speed));
    settings::write(kKeyAdresse, c.address);
}

bool validAddress(const QString& address) {
    // The last colon separates host from port; no colon, or one at position 0 (an empty host),
    // fails.
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    const QString host = address.left(colon);
    if (host.contains(QLatin1Char(' ')))
        return false;
    bool ok = false;
    const int port = address.mid(colon + 1).toInt(&ok);
    // toInt fails on an empty or non-numeric port, as in "host:" or "host:abc".
    return ok && port >= 1 && port <= 65535;
}

QString problem(const Config& c) {
    if (c.network) {
        // For a network link only the address is checked; the model and device are not looked at.
        return validAddress(c.address.trimmed())
                   ? QString()
                   : QStringLiteral("Tapez l'adresse du transceiver en réseau sous la forme hôte:port, "
                                    "par exemple ") +
                         kDefaultAddress;
    }
    if (c.model <= 0)
        return QStringLiteral("Choisissez le modèle du transceiver dans la liste");
    // The dummy model needs no device, so it passes with an empty port.
    if (c.model != kDummyModel && c.device.trimmed().isEmpty())
        return QStringLiteral("Choisissez ou tapez le port série du transceiver (par exemple /dev/ttyUSB0)");
    return {};
}

QStringList serialPorts(const QString& devDir) {
    const auto sorted = [](QStringList names) {
        std::sort(names.begin(), names.end(), naturalLess);
        return names;
    };
    QStringList ports;
    const QDir byId(devDir + QStringLiteral("/serial/by-id"));
    // QDir::System is included so that device nodes, which are not regular files, are listed.
    for (const QString& n : sorted(byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)))
        ports << byId.filePath(n);
    const QDir dev(devDir);
    // Each pattern forms its own group, sorted separately, so every ttyUSB name comes before any
    // ttyACM name; a device seen under by-id and under the device folder is listed once per path.
    for (const char* pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        const QStringList names =
            dev.entryList({QString::fromLatin1(pattern)}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& n : sorted(names))
            ports << dev.filePath(n);
    }
    return ports;
}

} // namespace cat
