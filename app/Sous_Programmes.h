#pragma once

// Checks and searches shared by the entry windows.

#include <QByteArray>
#include <QList>
#include <QString>

// 0 when the text is "jj/mm/aa" with digits and slashes in place and names a
// day of the calendar ("31/02/06" and "99/99/99" do not), else 1.
int Controle_Date(const QString& texte);
// 0 when the text is "hh:mm" with digits and a colon in place, hours up to 23
// and minutes up to 59, else 1.
int Controle_Heure(const QString& texte);

// A callsign starting with "F"/"f", or with TH TK TM TP TQ TV TW HW HX HY (capitals).
bool Indicatif_Francais(const QString& indicatif);

// The message refusing a département on Enter, or an empty string when it is accepted.
QString Controle_Departement(const QString& texte);

struct Doublon {
    bool found = false;
    QByteArray date;   // columns 1-8 of the first matching line
    QByteArray heure;  // columns 11-15
    QByteArray prenom; // columns 36-50, trimmed
};

// The first log line with the same callsign (18-29), band number (67-69) and
// mode (61-64), each trimmed and compared exactly.
Doublon Cherche_Doublon(const QList<QByteArray>& logLines, const QByteArray& indicatif,
                        const QByteArray& bande, const QByteArray& mode);
