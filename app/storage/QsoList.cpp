#include "storage/QsoList.h"

#include "storage/Text.h"

namespace qsolist {

namespace {

// An item is the number in 4 columns, 2 blanks, then the log line.
constexpr int kLineStart = 6;

struct HeaderWord {
    int column; // 1-based, in the item
    const char* word;
};

// The log line's columns (storage/LogFile.h), moved by the number in front.
constexpr HeaderWord kHeaderWords[] = {
    {3, "N\xB0"},                      // over the number, right-aligned in 4
    {kLineStart + 1, "Date"},          // line columns 1-8
    {kLineStart + 11, "Heure"},        // 11-15
    {kLineStart + 18, "Indicatif"},    // 18-29
    {kLineStart + 32, "Dpt"},          // 32-33
    {kLineStart + 36, "Prenom"},       // 36-50
    {kLineStart + 53 - 4, "RST R"},    // its "R" over 53, the report received
    {kLineStart + 57, "E"},            // 57, the report sent
    {kLineStart + 61, "Mode"},         // 61-64
    {kLineStart + 67, "Bande"},        // 67-74, "  7 Mhz "
    {kLineStart + 75, "Observations"}, // 75-104
};

} // namespace

QByteArray header() {
    QByteArray out;
    for (const HeaderWord& w : kHeaderWords) {
        out = text::padRight(out, w.column - 1);
        out += w.word;
    }
    return out;
}

QByteArray item(int number, const QByteArray& line, int numberWidth) {
    QByteArray out = text::padLeft(QByteArray::number(number), numberWidth);
    const bool cut = line.size() > kShownBytes;
    const QByteArrayView shown = cut ? QByteArrayView(line).first(kShownBytes) : QByteArrayView(line);
    out.reserve(out.size() + 3 + shown.size());
    out += "  ";
    out += shown;
    if (cut)
        out += '\x85'; // "…" in Windows-1252
    return out;
}

QStringList items(const QList<QByteArray>& lines, int numberWidth) {
    QStringList out;
    out.reserve(lines.size());
    int number = 1;
    for (const QByteArray& line : lines)
        out.append(text::decode(item(number++, line, numberWidth)));
    return out;
}

} // namespace qsolist
