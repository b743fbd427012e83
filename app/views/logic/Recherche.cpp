#include "views/logic/Recherche.h"

namespace recherche {

namespace {

// Columns column to column + length - 1 of the item (from 1); shorter when the item is.
QStringView cut(const QString& item, qsizetype column, qsizetype length) {
    const qsizetype begin = std::min(column - 1, item.size());
    return QStringView(item).mid(begin, std::min(length, item.size() - begin));
}

QStringView trimmedBlanks(QStringView v) {
    while (!v.isEmpty() && v.front() == QLatin1Char(' '))
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == QLatin1Char(' '))
        v.chop(1);
    return v;
}

QStringView keyView(const QString& item, Option option) {
    switch (option) {
    case Option::Indicatif:
        return trimmedBlanks(cut(item, 24, 12));
    case Option::Date:
        return trimmedBlanks(cut(item, 7, 8));
    case Option::Dpt:
        return cut(item, 38, 2);
    }
    return {};
}

} // namespace

QString cle(const QString& item, Option option) {
    return keyView(item, option).toString();
}

QString texteCherche(const QString& typed, Option option) {
    return option == Option::Dpt ? typed : typed.toUpper();
}

bool correspond(const QString& item, Option option, const QString& texte) {
    const QStringView key = keyView(item, option);
    if (option == Option::Indicatif)
        return key.contains(texte, Qt::CaseSensitive);
    return key == texte;
}

QStringList Cherche_QSO(const QStringList& items, Option option, const QString& texte) {
    QStringList out;
    for (const QString& item : items) {
        if (correspond(item, option, texte))
            out.append(item);
    }
    return out;
}

} // namespace recherche
