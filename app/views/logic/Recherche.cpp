/*
 * Cuts the searched key out of a main-list item and compares it with the search text; Cherche_QSO
 * runs correspond over every item, and keyView serves both correspond and cle.
 */
#include "views/logic/Recherche.h"

namespace recherche {

namespace {

// Columns column to column + length - 1 of the item (from 1); shorter when the item is.
QStringView cut(const QString& item, qsizetype column, qsizetype length) {
    // Clamping begin and length gives a short item a shorter or empty key instead of reading past
    // its end.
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
    const qsizetype shift = recherche::decalage(item);
    switch (option) {
    case Option::Indicatif:
        return trimmedBlanks(cut(item, 24 + shift, 12));
    case Option::Date:
        return trimmedBlanks(cut(item, 7 + shift, 8));
    case Option::Dpt:
        // The département is not trimmed, so its blanks take part in the comparison.
        return cut(item, 38 + shift, 2);
    }
    return {};
}

} // namespace

// The number takes 4 columns up to 9999 and 5 from 10000 on: the log line
// starts after the number's digits and two blanks.
qsizetype decalage(const QString& item) {
    qsizetype i = 0;
    while (i < item.size() && item.at(i) == QLatin1Char(' '))
        ++i;
    qsizetype digits = i;
    while (digits < item.size() && item.at(digits).isDigit())
        ++digits;
    // digits is the column after the number: " 999" ends at 4 and gives 0, "10000" ends at 5 and
    // gives 1; digits > i keeps an item with no number at 0.
    return digits > 4 && digits > i ? digits - 4 : 0;
}

QString cle(const QString& item, Option option) {
    return keyView(item, option).toString();
}

QString texteCherche(const QString& typed, Option option) {
    return option == Option::Dpt ? typed : typed.toUpper();
}

bool correspond(const QString& item, Option option, const QString& texte) {
    const QStringView key = keyView(item, option);
    // The compare is case-sensitive, so the capitals texteCherche() gives find only keys written
    // in capitals.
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
