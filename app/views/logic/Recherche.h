#pragma once

// The QSO search: the key cut from a main-list item for each option, and the
// items that match a search text, in list order.

#include <QString>
#include <QStringList>

namespace recherche {

enum class Option { Indicatif, Date, Dpt };

// Columns an item's log line is moved right by its number: 0 up to QSO 9999,
// 1 for the 5-digit numbers from 10000 on.
qsizetype decalage(const QString& item);

// The key of the item for the option: the callsign (item columns 24-35) and
// the date (7-14) trimmed, the département (38-39) as it stands; moved by
// decalage() for a 5-digit number.
QString cle(const QString& item, Option option);

// The text compared with the keys: the callsign and the date in capitals, the
// département as typed ("2A" does not find "2a").
QString texteCherche(const QString& typed, Option option);

// The callsign matches when the search text occurs anywhere in its key; the
// date and the département when the key equals it. The text is the one
// texteCherche() gives.
bool correspond(const QString& item, Option option, const QString& texte);

// The matching items, unchanged and in list order.
QStringList Cherche_QSO(const QStringList& items, Option option, const QString& texte);

} // namespace recherche
