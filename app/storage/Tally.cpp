/*
 * Counts the départements worked in a log and turns their codes into indexes from 0 to 99. indexOf
 * maps two digits to their number and 2a/2b to 96/97. Compte_Departements reads each line's
 * département, band and mode through views that copy nothing. It marks the grid and map entries
 * whose band and mode match the requested ones.
 */
#include "storage/Tally.h"

#include <QByteArrayView>

#include <algorithm>

namespace tally {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Columns column to column + length - 1 of the line, 1-based, cut short by a short line, without copying.
QByteArrayView cut(const QByteArray& line, qsizetype column, qsizetype length) {
    // Both ends are clamped to the line size, so a line shorter than the column gives an empty
    // view instead of reading past the end.
    const qsizetype begin = std::min(column - 1, line.size());
    const qsizetype end = std::min(line.size(), begin + length);
    return QByteArrayView(line.constData() + begin, end - begin);
}

QByteArrayView trimmedField(const QByteArray& line, qsizetype column, qsizetype length) {
    QByteArrayView v = cut(line, column, length);
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

int indexOf(QByteArrayView code) {
    if (code == "2a" || code == "2A")
        return 96;
    if (code == "2b" || code == "2B")
        return 97;
    if (code.size() != 2 || !isDigit(code[0]) || !isDigit(code[1]))
        return -1;
    return (code[0] - '0') * 10 + (code[1] - '0');
}

} // namespace

int cellIndex(const QByteArray& code) {
    return indexOf(code);
}

bool gridVisible(int index) {
    // Indexes 0, 20, 98 and 99 get no cell.
    return index >= 1 && index <= 97 && index != 20;
}

QByteArray gridText(int index) {
    if (!gridVisible(index))
        return {};
    if (index == 96)
        return "2a";
    if (index == 97)
        return "2b";
    return QByteArray::number(index).rightJustified(2, '0');
}

Result Compte_Departements(const QList<QByteArray>& logLines, const QByteArray& mainBand,
                           const QByteArray& mainMode, const QByteArray& mapBand, const QByteArray& mapMode) {
    Result r;
    std::array<bool, 100> seen{};
    for (const QByteArray& line : logLines) {
        const int index = indexOf(cut(line, 32, 2));
        if (index < 0)
            continue;
        seen[index] = true;
        // The band is compared with its unit, trimmed: "  7 Mhz " becomes "7 Mhz", so mainBand and
        // mapBand match only in that form.
        const QByteArrayView band = trimmedField(line, 67, 8);
        const QByteArrayView mode = trimmedField(line, 61, 4);
        if (band == mapBand && mode == mapMode)
            r.map[index] = true;
        if (band == mainBand && mode == mainMode)
            r.grid[index] = true;
    }
    // Counting starts at 1: a "00" line is marked seen but never counted.
    for (int i = 1; i < 100; ++i) {
        r.total += seen[i] ? 1 : 0;
        r.nbCarte += r.map[i] ? 1 : 0;
    }
    return r;
}

} // namespace tally
