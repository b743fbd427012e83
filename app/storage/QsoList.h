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

// "   1  " + line. From 10000 on the number takes 5 columns.
QByteArray item(int number, const QByteArray& line);
// The items of every line, decoded for the list widget.
QStringList items(const QList<QByteArray>& lines);

} // namespace qsolist
