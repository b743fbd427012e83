/*
 * Maps a frequency to the band list item whose inclusive range holds it, maps Hamlib mode names to
 * the log's two modes, and formats a frequency in kHz; the band table is built once as a
 * function-local static.
 */
#include "rig/RigBands.h"

#include <QStringList>

namespace cat {

const std::array<Band, 11>& bands() {
    static const std::array<Band, 11> table{{
        {1'810'000, 2'000'000, "1.8"},
        {3'500'000, 3'800'000, "3.5"},
        {7'000'000, 7'200'000, "7"},
        {10'100'000, 10'150'000, "10"},
        {14'000'000, 14'350'000, "14"},
        {18'068'000, 18'168'000, "18"},
        {21'000'000, 21'450'000, "21"},
        {24'890'000, 24'990'000, "24"},
        {28'000'000, 29'700'000, "28"},
        {50'000'000, 54'000'000, "50"},
        {144'000'000, 146'000'000, "144"},
    }};
    return table;
}

QString bandItem(qint64 hz) {
    // Scanned in table order; the ranges do not overlap. 14074000 lies in 14000000..14350000 and
    // gives "14"; 2500000 lies between bands and gives empty.
    for (const Band& b : bands()) {
        if (hz >= b.lowHz && hz <= b.highHz)
            return QString::fromLatin1(b.item);
    }
    return {};
}

QString logMode(const QString& hamlibMode) {
    static const QStringList phone{QStringLiteral("USB"), QStringLiteral("LSB"), QStringLiteral("FM"),
                                   QStringLiteral("FMN"), QStringLiteral("AM"),  QStringLiteral("AMN")};
    static const QStringList cw{QStringLiteral("CW"), QStringLiteral("CWR")};
    // Trimmed and upper-cased first, so " usb" matches "USB".
    const QString m = hamlibMode.trimmed().toUpper();
    if (phone.contains(m))
        return QStringLiteral("SSB");
    if (cw.contains(m))
        return QStringLiteral("CW");
    return {};
}

QString khzText(qint64 hz) {
    // One decimal: 7074000 gives "7074.0 kHz".
    return QString::number(static_cast<double>(hz) / 1000.0, 'f', 1) + QStringLiteral(" kHz");
}

} // namespace cat
