#include "views/logic/AffichageLog.h"

#include "storage/Text.h"

namespace affichage {

QByteArray item(int number, const QByteArray& line) {
    QByteArray out = text::padLeft(QByteArray::number(number), 5);
    out.reserve(out.size() + 2 + line.size());
    out += "  ";
    out += line;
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

} // namespace affichage
