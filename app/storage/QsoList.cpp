#include "storage/QsoList.h"

#include "storage/Text.h"

namespace qsolist {

QByteArray item(int number, const QByteArray& line) {
    QByteArray out = text::padLeft(QByteArray::number(number), 4);
    const bool cut = line.size() > kShownBytes;
    const QByteArrayView shown = cut ? QByteArrayView(line).first(kShownBytes) : QByteArrayView(line);
    out.reserve(out.size() + 3 + shown.size());
    out += "  ";
    out += shown;
    if (cut)
        out += '\x85'; // "…" in Windows-1252
    return out;
}

QStringList items(const QList<QByteArray>& lines) {
    QStringList out;
    out.reserve(lines.size());
    int number = 1;
    for (const QByteArray& line : lines)
        out.append(text::decode(item(number++, line)));
    return out;
}

} // namespace qsolist
