#pragma once

// The activation log: one Ligne_QSO of 104 columns per QSO, no header.
// The QSO number is the line's position in the file, from 1.
//
//  cols   width  field
//  1-8    8      date "jj/mm/aa"          11-15  5   time "hh:mm"
//  18-29  12     callsign                 32-33  2   département ("76", "2a", blanks)
//  36-50  15     first name (capitals)    53-56  4   report received (3 used)
//  57-60  4      report sent (3 used)     61-66  6   mode (4 used)
//  67-69  3      band number, right-aligned, then " Mhz " up to col 74
//  75-104 30     observations (capitals)
// Blanks fill the separator columns.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace qso {

// The fields as the recording takes them from the entry fields. Nothing is
// converted here: the caller has already turned first name and observations
// into capitals and checked every length.
struct Fields {
    QByteArray date;         // "jj/mm/aa"
    QByteArray time;         // "hh:mm"
    QByteArray callsign;     // up to 12
    QByteArray departement;  // 2, or empty
    QByteArray prenom;       // up to 15
    QByteArray rstRecu;      // 2 or 3
    QByteArray rstEnvoye;    // 2 or 3
    QByteArray mode;         // up to 4
    QByteArray band;         // "7", "144", "1.8" ... up to 3
    QByteArray observations; // up to 30
};

// The line by the building rule: each field, then 2 + width - length blanks
// (date 8, time 5, callsign 12, département 2, first name 15, reports 2 each,
// mode 4); the band right-aligned in 3 then " Mhz "; the observations padded to 30.
// A 3-character report thus takes one separator column.
QByteArray buildLine(const Fields& fields);

// Field cuts at the reader columns, untrimmed; a short line gives short or empty fields.
QByteArray date(const QByteArray& line);         // (1, 8)
QByteArray time(const QByteArray& line);         // (11, 5)
QByteArray callsign(const QByteArray& line);     // (18, 12)
QByteArray departement(const QByteArray& line);  // (32, 2)
QByteArray prenom(const QByteArray& line);       // (36, 15)
QByteArray rstRecu(const QByteArray& line);      // (53, 3)
QByteArray rstEnvoye(const QByteArray& line);    // (57, 3)
QByteArray mode(const QByteArray& line);         // (61, 4)
QByteArray bandNumber(const QByteArray& line);   // (67, 3)
QByteArray bandWithUnit(const QByteArray& line); // (67, 8)
QByteArray observations(const QByteArray& line); // (75, 30)

// Two-digit years 50-99 are 19xx, 00-49 are 20xx. Nothing for a line whose
// date or time cannot be read (empty, hand-edited, impossible date).
std::optional<QDateTime> chronologicalKey(const QByteArray& line);

// Pure forms of the rewrites, over the lines of the file. An edit or a
// deletion acts on one line: the one at index (from 0), and only while it
// still holds the expected text; nothing otherwise. A log may hold two equal
// lines (a QSO logged twice the same minute): the other one is never touched.
std::optional<QList<QByteArray>> replaced(const QList<QByteArray>& lines, qsizetype index,
                                          const QByteArray& oldLine, const QByteArray& newLine);
std::optional<QList<QByteArray>> removed(const QList<QByteArray>& lines, qsizetype index,
                                         const QByteArray& line);
// The line goes before the first line whose key is later than or equal to its
// own; lines whose key cannot be read are passed over (never displaced).
// A line whose own key cannot be read goes at the end.
QList<QByteArray> inserted(const QList<QByteArray>& lines, const QByteArray& line);

} // namespace qso

// The write operations on the log file at logPath. Each returns the fileio
// code (0 on success); on failure the log is left exactly as it was.
// Rewrites go through the scratch file of the same directory: Temporaire.txt,
// or Temporaire6.txt for the chronological insertion.
int Ajoute_QSO(const QString& logPath, const QByteArray& line);
// The line at index (from 0) is replaced or deleted when it still holds the
// expected text. found, when given, tells whether it did; when it did not, the
// log is left untouched and the result is still 0.
int Remplace_QSO(const QString& logPath, const QByteArray& newLine, qsizetype index,
                 const QByteArray& oldLine, bool* found = nullptr);
int Supprime_QSO(const QString& logPath, qsizetype index, const QByteArray& line, bool* found = nullptr);
int Reinsere_QSO(const QString& logPath, const QByteArray& line);
