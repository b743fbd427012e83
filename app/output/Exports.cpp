// C_Trafic export, the dated backup copy, and the three menu commands.
//
// The commands read the whole log, build the document in memory and put it in
// place atomically (written aside, flushed, renamed over the target), so a
// failed export never leaves a half file where an earlier good one was.

#include "output/Exports.h"

#include "setup/Revision.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"

#include <array>

namespace exports {

namespace {

// A field of the log line at its full width, blanks included; a short line is
// padded so that every record keeps its columns.
QByteArray column(const QByteArray& line, int start, int width) {
    // mid yields at most width bytes and padRight fills the rest, so the date column (1, 8) is
    // always 8 bytes.
    return text::padRight(text::mid(line, start, width), width);
}

struct CTraficBand {
    const char* number;
    const char* field;
};

// Each field is exactly 8 bytes, and "7" is written as "7.0 Mhz ".
constexpr std::array<CTraficBand, 11> kCTraficBands = {{
    {"1.8", "1.8 Mhz "},
    {"3.5", "3.5 Mhz "},
    {"7", "7.0 Mhz "},
    {"10", "10 Mhz  "},
    {"14", "14 Mhz  "},
    {"18", "18 Mhz  "},
    {"21", "21 Mhz  "},
    {"24", "24 Mhz  "},
    {"28", "28 Mhz  "},
    {"50", "50 Mhz  "},
    {"144", "144 Mhz "},
}};

// Only three columns from 67 are read, so "144 Mhz" yields "144" and "3.5 Mhz" yields "3.5". An
// unlisted number such as "432" becomes "432 Mhz " (at most 3 + 4 bytes, padded to 8), and an
// empty band becomes 8 blanks.
QByteArray cTraficBand(const QByteArray& logLine) {
    const QByteArray number = text::trimmed(text::mid(logLine, 67, 3));
    for (const CTraficBand& b : kCTraficBands) {
        if (number == b.number)
            return b.field;
    }
    if (number.isEmpty())
        return text::spaces(8);
    return text::padRight(number + " Mhz", 8);
}

QByteArray encoded(const QString& value) {
    return text::encodeLossy(value);
}

// Seven leading blanks, then type, date, reference, name and activator joined by the French
// linking words.
QString backupCaption(const Description& d) {
    return QStringLiteral("       ") + d.typeActivite + QStringLiteral(" le ") + d.dateActivite +
           QStringLiteral(" du ") + d.numActivite + QStringLiteral(" le ") + d.nomActivite +
           QStringLiteral(" par ") + d.activeur;
}

// Encodes, builds the ADIF title and decodes back, so the caption shows the title with the same
// characters lost as in the file.
QString adifCaption(const Description& d) {
    return text::decode(adifTitle(encoded(d.activeur)));
}

// Reads the log, builds the document and puts it in place under targetName.
template <typename Build> int exportLog(const Description& d, const QString& targetName, Build build) {
    QByteArray content;
    if (const int code = fileio::readAll(progdir::logFile(d.numActivite), content))
        return code;
    const QString target = progdir::file(targetName);
    // The scratch name ends in ".tmp": it can never be a log or an export.
    return fileio::replaceFile(target, target + QStringLiteral(".tmp"), build(fileio::splitLines(content)));
}

// The message is the success text only for fileio::Ok, otherwise the error text for the code.
// entete is passed through in both cases.
Outcome outcome(int code, const QString& done, const QString& entete) {
    Outcome o;
    o.code = code;
    o.message = code == fileio::Ok ? done : fileio::errorText(code);
    o.entete = entete;
    return o;
}

} // namespace

// Fixed columns, with the time written twice and only two columns of each report (53 and 57). The
// pieces add up to 199 bytes with the final '*', so 201 with the line end reserved per record.
QByteArray cTraficRecord(const QByteArray& logLine) {
    const QByteArray time = column(logLine, 11, 5);
    QByteArray r;
    r.reserve(200);
    r += column(logLine, 1, 8);
    r += text::spaces(2);
    r += column(logLine, 18, 12);
    r += time;
    r += text::spaces(2);
    r += time;
    r += text::spaces(2);
    r += column(logLine, 32, 2);
    r += text::spaces(11);
    r += cTraficBand(logLine);
    r += text::spaces(2);
    r += column(logLine, 61, 4);
    r += text::spaces(5);
    r += column(logLine, 53, 2);
    r += text::spaces(8);
    r += column(logLine, 57, 2);
    r += text::spaces(30);
    r += column(logLine, 36, 15);
    r += text::spaces(9);
    r += "1 ";
    r += text::spaces(28);
    r += "0 ";
    r += text::spaces(2);
    r += column(logLine, 75, 30);
    r += '*';
    return r;
}

// Every log line becomes a record, none skipped, each ending in CRLF, the last one included. An
// empty log gives an empty document.
QByteArray cTraficDocument(const QList<QByteArray>& logLines) {
    QByteArray out;
    out.reserve(logLines.size() * 201);
    for (const QByteArray& line : logLines) {
        out += cTraficRecord(line);
        out += "\r\n";
    }
    return out;
}

// Reference, underscore, then day, month and two-digit year separated by underscores, ".txt". A
// second backup on the same local day gets the same name and replaces the first.
QString backupFileName(const QString& numActivite, const QDate& localDate) {
    return numActivite + QLatin1Char('_') + localDate.toString(QStringLiteral("dd_MM_yy")) +
           QStringLiteral(".txt");
}

QByteArray backupTitle(const Description& d) {
    return encoded(backupCaption(d));
}

// The backup and the printed copy differ only in the indents of the place line (16/4 blanks
// against 19/3) and in the closing sentence. Six heading lines, the entries, a blank and the
// closing give logLines.size() + 8 lines.
QList<QByteArray> copyLines(const QList<QByteArray>& logLines, const Description& d, Copy kind) {
    const bool backup = kind == Copy::Backup;
    const QByteArray place =
        encoded(QString(backup ? 16 : 19, QLatin1Char(' ')) + QStringLiteral("N° du Canton ") + d.numCanton +
                QStringLiteral("   Code Postal ") + d.numCP + QString(backup ? 4 : 3, QLatin1Char(' ')) +
                QStringLiteral("Commune ") + d.nomCommune);
    const QByteArray heading = encoded(
        QStringLiteral("     N°    Date      QTR   Indicatif     Dpt   Prenom     RST R   E   Mode    "
                       "Bande         Observations"));
    const QByteArray closing = encoded(
        (backup ? QStringLiteral("Fin du log - copie de sauvegarde faite par Orvane_Assistant version ")
                : QStringLiteral("Fin du log - imprimé par Orvane_Assistant version ")) +
        revision::revision().trimmed());

    QList<QByteArray> out;
    out.reserve(logLines.size() + 8);
    out << backupTitle(d) << QByteArray() << place << QByteArray() << heading << QByteArray();
    int number = 0;
    for (const QByteArray& line : logLines)
        out << text::spaces(4) + text::padLeft(QByteArray::number(++number), 5) + ' ' + line;
    out << QByteArray() << closing;
    return out;
}

QByteArray backupDocument(const QList<QByteArray>& logLines, const Description& d) {
    return fileio::joinLines(copyLines(logLines, d, Copy::Backup));
}

QString copyCaption(const Description& d) {
    return backupCaption(d);
}

// leftOut is filled by the build call. When the log cannot be read, the build never runs and the
// message is the error text instead.
Outcome Exporte_ADIF(const Description& d) {
    const QString name = d.numActivite + QStringLiteral(".adi");
    const QByteArray activeur = encoded(d.activeur);
    const AdifStation station = adifStation(d);
    int leftOut = 0;
    const int code = exportLog(d, name, [&](const QList<QByteArray>& lines) {
        return adifDocument(lines, activeur, &leftOut, station);
    });
    QString done = QStringLiteral("Le fichier a été crée sous le nom ") + name;
    if (leftOut > 0)
        done += QStringLiteral("\r\n%1 ligne(s) du log sans indicatif ou sans date valide n'ont pas été "
                               "exportées.")
                    .arg(leftOut);
    return outcome(code, done, adifCaption(d));
}

// No entete for this export: an empty string is passed.
Outcome Exporte_C_Trafic(const Description& d) {
    const QString name = d.numActivite + QStringLiteral(".ctf");
    const int code =
        exportLog(d, name, [](const QList<QByteArray>& lines) { return cTraficDocument(lines); });
    return outcome(code, QStringLiteral("Le fichier a été crée sous le nom ") + name, QString());
}

// The caller supplies the local date, which alone decides the file name.
Outcome Sauvegarde_Log(const Description& d, const QDate& localDate) {
    const QString name = backupFileName(d.numActivite, localDate);
    const int code =
        exportLog(d, name, [&](const QList<QByteArray>& lines) { return backupDocument(lines, d); });
    return outcome(code, QStringLiteral("Le log a été sauvegardé sous le nom : ") + name, backupCaption(d));
}

} // namespace exports
