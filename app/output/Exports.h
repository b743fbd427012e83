#pragma once

// The exports of the activation log: ADIF, C_Trafic and the dated backup copy.
// The documents are built from the log's lines by pure functions; the file
// operations read the log, write the target and say what to show.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace exports {

// What the window shows after an export.
struct Outcome {
    int code = 0;    // fileio code, 0 on success
    QString message; // the one message box to show (completion or failure)
    QString entete;  // the new caption of the list's header label; empty leaves it alone
};

// The activation's description as the exports need it (the Setup fields as typed).
struct Description {
    QString activeur;
    QString numActivite;
    QString nomActivite;
    QString numCanton;
    QString numCP;
    QString nomCommune;
    QString typeActivite;
    QString dateActivite;
    QString logger; // the logging operator, when one is named
};

// What every ADIF record also says of the station that made the QSO, for the
// QSL services: STATION_CALLSIGN (the activator), OPERATOR (the logging
// operator) and MY_SIG_INFO (the activity reference). An empty value is left out.
struct AdifStation {
    QByteArray callsign;
    QByteArray operatorCall;
    QByteArray reference;
};
// From the activation: the activator and the reference trimmed; the logger
// only when it is a callsign (a name or a listener number is no OPERATOR).
AdifStation adifStation(const Description& d);

// ADIF: six header lines then one record per log line, each line ended by CR LF.
QByteArray adifTitle(const QByteArray& activeur);
// The record's own fields, then the station's, then "<eor>".
QByteArray adifRecord(const QByteArray& logLine, const AdifStation& station = {});
// A log line without a callsign, or whose date is not a day of the calendar
// (a hand-edited line), gives no record: an ADIF record needs both. leftOut,
// when given, receives how many lines were left out.
bool adifExportable(const QByteArray& logLine);
QByteArray adifDocument(const QList<QByteArray>& logLines, const QByteArray& activeur, int* leftOut = nullptr,
                        const AdifStation& station = {});
// The ADIF band of a log line's band text ("7 Mhz" -> "40m"); empty when none fits.
QByteArray adifBand(const QByteArray& bandText);

// C_Trafic: one 199-column record per log line, no header.
QByteArray cTraficRecord(const QByteArray& logLine);
QByteArray cTraficDocument(const QList<QByteArray>& logLines);

// The dated copy and the printed log share their lines: title block, column
// header, numbered QSOs, closing line. They differ in the spacing of the
// canton line and in the closing notice.
enum class Copy { Backup, Printout };
QList<QByteArray> copyLines(const QList<QByteArray>& logLines, const Description& d, Copy kind);

// Backup copy: title block, numbered lines, closing line.
QString backupFileName(const QString& numActivite, const QDate& localDate);
QByteArray backupTitle(const Description& d);
// The title as the list's header label shows it.
QString copyCaption(const Description& d);
QByteArray backupDocument(const QList<QByteArray>& logLines, const Description& d);

// The menu commands, on the files of the program directory.
Outcome Exporte_ADIF(const Description& d);
Outcome Exporte_C_Trafic(const Description& d);
Outcome Sauvegarde_Log(const Description& d, const QDate& localDate);

} // namespace exports
