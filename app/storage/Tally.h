#pragma once

// The département tally, recomputed from the whole log at every call.

#include <QByteArray>
#include <QList>

#include <array>

namespace tally {

// Cell index of a département code: "2a"/"2A" 96, "2b"/"2B" 97, two digits
// their value, -1 for any other code: a first character that is not a digit
// (blank included), a digit followed by anything but a digit ("7 ", "3a"), a
// code cut short by a short line.
int cellIndex(const QByteArray& code);

// Main-window grid cells 0..97: text shown ("01".."19", "21".."95", "2a", "2b";
// nothing for 0 and 20) and visibility.
QByteArray gridText(int index);
bool gridVisible(int index);

struct Result {
    std::array<bool, 100> grid{}; // contacted on the main window's band and mode
    std::array<bool, 100> map{};  // contacted on the map's band and mode
    int total = 0;                // distinct départements seen, indexes 1..99, any band or mode
    int nbCarte = 0;              // map cells 1..99 contacted
};

// Bands in their stored, trimmed form ("7 Mhz", "144 Mhz"), modes as stored ("SSB").
// Compared exactly with log columns 67-74 trimmed and 61-64 trimmed.
Result Compte_Departements(const QList<QByteArray>& logLines, const QByteArray& mainBand,
                           const QByteArray& mainMode, const QByteArray& mapBand, const QByteArray& mapMode);

} // namespace tally
