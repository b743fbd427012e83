#pragma once

// The items of the main window's QSO list: the number right-aligned in 4
// columns, two blanks, then the log line as read.

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace qsolist {

// The column header of the list, in Windows-1252: "N°", "Date", "Heure",
// "Indicatif", "Dpt", "Prenom", "RST R", "E", "Mode", "Bande" and
// "Observations", each word starting over the first column of its field in an
// item ("RST R" ends over the report received, "E" stands over the report sent).
QByteArray header();

// The most of a line an item shows. A log line is 104 columns; a longer one was
// damaged or joined by hand (a power cut, an editor), and a list item of
// megabytes would take the list seconds to lay out. The file keeps every byte.
inline constexpr qsizetype kShownBytes = 1000;

// "   1  " + line: the number right-aligned in numberWidth columns (from 10000
// on it takes 5 in the main list). A line longer than kShownBytes shows its
// beginning and "…".
QByteArray item(int number, const QByteArray& line, int numberWidth = 4);
// The items of every line, numbered from 1, decoded for the list widget.
QStringList items(const QList<QByteArray>& lines, int numberWidth = 4);

} // namespace qsolist
