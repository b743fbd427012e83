#pragma once

// What the transceiver's reading means to the log: the band list item whose
// band holds a frequency (IARU region 1 band edges), and the log's mode for a
// Hamlib mode name. Plain functions, no Hamlib.

#include <QString>
#include <QtGlobal>

#include <array>

namespace cat {

struct Band {
    qint64 lowHz;
    qint64 highHz;
    const char* item; // the band list's item: "1.8" ... "144"
};

// Region 1 band edges, both included, in the band list's order.
const std::array<Band, 11>& bands();

// The band list item of the band holding the frequency; empty outside every band.
QString bandItem(qint64 hz);

// "SSB" for the phone modes (USB, LSB, FM, AM and their narrow variants),
// "CW" for CW and CWR, empty for a mode the log does not know (RTTY, data...).
QString logMode(const QString& hamlibMode);

// The frequency in kHz with one decimal: "7074.0 kHz".
QString khzText(qint64 hz);

} // namespace cat
