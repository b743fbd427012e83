#pragma once

// The items of the log display: the number right-aligned in 5 columns, two
// blanks, then the log line unchanged (cut as the main list cuts a damaged
// line of more than qsolist::kShownBytes).

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace affichage {

QByteArray item(int number, const QByteArray& line);
// The items of every line, numbered from 1 and decoded for the list widget.
QStringList items(const QList<QByteArray>& lines);

inline constexpr const char* kEntete = "   N°      Date      QTR   Indicatif          Dpt   Prenom      RST "
                                       "R    E   Mode    Bande    Observations";

} // namespace affichage
