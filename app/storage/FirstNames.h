#pragma once

// The first-name directory Liste_Prenom.txt, shared by all activations:
// callsign padded to 12, a blank, département padded to 2, a blank, the first
// name in capitals (an empty first name leaves a 16-character line).

#include <QByteArray>
#include <QList>
#include <QString>

namespace prenoms {

struct Lookup {
    bool found = false;     // a line matched (Prenom_Absent is its opposite)
    QByteArray departement; // columns 14-15 of the last matching line; empty when blank
    QByteArray prenom;      // columns 17 to the end of that line, in capitals
};

// Lines whose first 12 columns, trimmed, equal the callsign exactly; the last one wins.
Lookup Cherche_Prenom(const QList<QByteArray>& directoryLines, const QByteArray& indicatif);
// Reads the directory file; a missing file is an empty directory.
Lookup Cherche_Prenom(const QString& directoryPath, const QByteArray& indicatif);

// The directory line: callsign + (13 - length) blanks, département + (3 - length) blanks, first name.
QByteArray ligne(const QByteArray& indicatif, const QByteArray& departement, const QByteArray& prenom);

// Every line the lookup of the new line's callsign would find (its first 12
// columns, trimmed, equal to the callsign) is replaced by it; the new line is also appended when prenomAbsent
// (the last lookup found nothing).
QList<QByteArray> withLine(const QList<QByteArray>& directoryLines, const QByteArray& ligne,
                           bool prenomAbsent);
// The same on the file, atomically through Temporaire.txt; a missing file is
// created. Returns the fileio code; on failure the directory is unchanged.
int Ajout_Prenom(const QString& directoryPath, const QByteArray& ligne, bool prenomAbsent);
// The same from the directory's content as the caller has just read it
// (existed: the file was there), so the file is not read a second time.
int Ajout_Prenom(const QString& directoryPath, const QByteArray& content, bool existed,
                 const QByteArray& ligne, bool prenomAbsent);

} // namespace prenoms
