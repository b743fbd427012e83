/*
 * Tests the three log exports, ADIF, C_Trafic and a dated backup copy, both through their pure
 * formatting functions and through the command entry points. The entry points read the activity's
 * log from a TestEnv directory and write one file beside it. Fixed-column log lines defined below
 * feed every test, and run and targetName map a Command value to its entry point and expected file
 * name, so the file-failure tests cover the three commands alike. Written files are split by
 * crlfLines, which marks any line lacking CR LF, and ADIF output is parsed back with adif::read.
 * Faults are injected through fileio::setFaultHook, which each test must clear after its run.
 */
#include "output/Exports.h"
#include "storage/FileIo.h"
#include "storage/Text.h"
#include "support/AdifReader.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>

using exports::Description;
using exports::Outcome;

namespace {

// Log lines written out column by column: date, time, callsign, département,
// first name, report received, report sent, mode, band with its unit, remarks.
const QByteArray kJean = "14/01/06  "
                         "08:35  "
                         "XX1XX         "
                         "76  "
                         "JEAN             "
                         "59  "
                         "59  "
                         "SSB   "
                         "  7 Mhz "
                         "                              ";
// Blank first name, lower-case département, report received 57 and sent 59, a 144 band and a
// non-empty remark.
const QByteArray kNoName = "14/01/06  "
                           "09:02  "
                           "F5AB          "
                           "2a  "
                           "                 "
                           "57  "
                           "59  "
                           "SSB   "
                           "144 Mhz "
                           "QRP 5W                        ";
// Three-digit reports, a decimal band, a two-digit year that must stay in the previous century,
// and a remark filling all 30 columns.
const QByteArray kCw = "31/12/99  "
                       "23:59  "
                       "TM5ABC        "
                       "01  "
                       "PIERRE           "
                       "599 "
                       "579 "
                       "CW    "
                       "1.8 Mhz "
                       "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
// A portable callsign with a slash, a blank département and name, and a band the ADIF table maps
// to a centimetre band.
const QByteArray kUhf = "02/03/07  "
                        "10:15  "
                        "F4XYZ/P       "
                        "    "
                        "                 "
                        "59  "
                        "59  "
                        "SSB   "
                        "432 Mhz "
                        "                              ";
// A band value absent from every band table, so ADIF writes no band field while C_Trafic keeps the
// text.
const QByteArray kNoBand = "02/03/07  "
                           "10:16  "
                           "F4XYZ         "
                           "    "
                           "                 "
                           "59  "
                           "59  "
                           "SSB   "
                           " 99 Mhz "
                           "                              ";

// Accented first names and remarks, in the file's code page.
QByteArray helene() {
    // cp1252 turns the text into single-byte code page bytes, so each accented letter is one byte
    // and the ADIF length of the six-letter name is 6.
    return cp1252("15/06/07  "
                  "14:20  "
                  "F6ETE         "
                  "29  "
                  "HÉLÈNE           "
                  "59  "
                  "58  "
                  "SSB   "
                  " 14 Mhz "
                  "CHÂTEAU D'EAU À L'OUEST       ");
}
QByteArray francois() {
    // Upper-case département 2B, three-digit reports, and a remark with characters outside Latin-1
    // that must decode back unchanged.
    return cp1252("15/06/07  "
                  "14:25  "
                  "ON4ABC        "
                  "2B  "
                  "FRANÇOIS         "
                  "599 "
                  "599 "
                  "CW    "
                  " 10 Mhz "
                  "QSL VIA BUREAU Œ €            ");
}

Description description() {
    // Activity description shared by every command; the reference gives the log and export file
    // names, and the activator goes into the titles.
    Description d;
    d.activeur = QStringLiteral("F1ABC");
    d.numActivite = QStringLiteral("DFCF 76054");
    d.nomActivite = QStringLiteral("Château de Sassesot");
    d.numCanton = QStringLiteral("12");
    d.numCP = QStringLiteral("76540");
    d.nomCommune = QStringLiteral("Valmont");
    d.typeActivite = QStringLiteral("DFCF");
    d.dateActivite = QStringLiteral("14/01/06");
    return d;
}

// A fixed day for the backup, so its file name is known in advance.
const QDate kToday(2026, 12, 6);
// The name under which the commands look for the log; without this file they fail, as missing_log
// shows.
const QString kLogName = QStringLiteral("DFCF 76054.txt");

// The values travel through QTest data columns as plain int.
enum Command { Adif, CTrafic, Backup };

// Runs one command on the fixed description, the backup on the fixed day.
Outcome run(int command) {
    switch (command) {
    case Adif:
        return exports::Exporte_ADIF(description());
    case CTrafic:
        return exports::Exporte_C_Trafic(description());
    default:
        return exports::Sauvegarde_Log(description(), kToday);
    }
}

// The file each command writes; the backup name follows backupFileName with kToday.
QString targetName(int command) {
    switch (command) {
    case Adif:
        return QStringLiteral("DFCF 76054.adi");
    case CTrafic:
        return QStringLiteral("DFCF 76054.ctf");
    default:
        return QStringLiteral("DFCF 76054_06_12_26.txt");
    }
}

void addCommandRows(const char* what) {
    // Adds one row per command, titled by command and case; the caller must already have added the
    // int column named command.
    for (int c : {Adif, CTrafic, Backup}) {
        const char* name = c == Adif ? "ADIF" : c == CTrafic ? "C_Trafic" : "backup";
        QTest::addRow("%s, %s", name, what) << c;
    }
}

// The lines of a file, each of which must end in CR LF.
QList<QByteArray> crlfLines(const QByteArray& content) {
    // Splitting on LF leaves an empty last element when the file ends with a line end. That
    // element is dropped; otherwise a marker line is added, so the count and the text both show
    // the fault.
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else
        lines.append("<missing final line end>");
    // Each CR is stripped, and a line without one gets a marker instead of passing. Example: the
    // content a CR LF b gives "a", "<no CR>b" and "<no CR><missing final line end>".
    for (QByteArray& l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
        else
            l = "<no CR>" + l;
    }
    return lines;
}

QByteArray logOf(const QList<QByteArray>& lines) {
    return fileio::joinLines(lines);
}

// Takes a copy, so comparisons do not depend on listing order.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

// The files of the program directory that match, the settings store left aside.
QStringList files(const TestEnv& env, const QString& pattern) {
    // QDir::Hidden lists hidden files too, so a leftover temporary file starting with a dot would
    // still show and fail a comparison.
    QStringList names = QDir(env.dir()).entryList({pattern}, QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("settings.ini"));
    return sorted(names);
}

} // namespace

// Each _data slot supplies the rows of the slot named without the suffix.
class tst_exports : public QObject {
    Q_OBJECT
private slots:
    void adif_record_fields_data();
    void adif_record_fields();
    void adif_record_is_exact();
    void adif_band_data();
    void adif_band();
    void adif_leaves_out_lines_without_call_or_date();
    void read_only_export_is_refused_data();
    void read_only_export_is_refused();
    void adif_records_of_cut_lines_stay_readable_data();
    void adif_records_of_cut_lines_stay_readable();
    void adif_export_file();
    void adif_empty_log_gives_six_header_lines();
    void adif_round_trip_with_accents();
    void adif_activator_with_angle_brackets_stays_readable();

    void ctrafic_columns_data();
    void ctrafic_columns();
    void ctrafic_record_shape_data();
    void ctrafic_record_shape();
    void ctrafic_export_file();

    void backup_file_name_data();
    void backup_file_name();
    void backup_document();
    void backup_empty_log();
    void backup_one_file_per_day();

    void missing_log_data();
    void missing_log();
    void write_failure_keeps_earlier_export_data();
    void write_failure_keeps_earlier_export();
    void running_twice_replaces_data();
    void running_twice_replaces();
};

// ---- ADIF ------------------------------------------------------------------

void tst_exports::adif_record_fields_data() {
    // Each row gives fragments the record must hold and must not hold. A fragment spans
    // neighbouring fields, so it checks order and trimming too: the date becomes year, month and
    // day in eight digits, and both times come from the one time column.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<QByteArrayList>("absent");
    QTest::newRow("date and times") << kJean
                                    << QByteArrayList{"<qso_date:8>20060114<time_on:4>0835<time_off:4>0835"}
                                    << QByteArrayList{};
    QTest::newRow("7 Mhz") << kJean << QByteArrayList{"<band:3>40m"} << QByteArrayList{};
    QTest::newRow("call without blanks") << kJean << QByteArrayList{"<call:5>XX1XX<"} << QByteArrayList{};
    QTest::newRow("blank remark") << kJean << QByteArrayList{"<comment:0><eor>"} << QByteArrayList{};
    // An empty first name leaves out the name field altogether, while an empty remark still writes
    // a zero-length comment field.
    QTest::newRow("blank name") << kNoName << QByteArrayList{"<call:4>F5AB<band:"}
                                << QByteArrayList{"<name:"};
    QTest::newRow("144 Mhz") << kNoName << QByteArrayList{"<band:2>2m"} << QByteArrayList{};
    // rst_sent takes the sent column (59) and rst_rcvd the received column (57).
    QTest::newRow("sent from 57, received from 53")
        << kNoName << QByteArrayList{"<rst_sent:2>59<rst_rcvd:2>57"} << QByteArrayList{};
    QTest::newRow("remark and state")
        << kNoName << QByteArrayList{"<state:2>2a<comment:6>QRP 5W<eor>"} << QByteArrayList{};
    QTest::newRow("CW reports") << kCw << QByteArrayList{"<mode:2>CW", "<rst_sent:3>579<rst_rcvd:3>599"}
                                << QByteArrayList{};
    // A two-digit year of 99 is read as 1999, not 2099.
    QTest::newRow("1999 stays in its century")
        << kCw << QByteArrayList{"<qso_date:8>19991231"} << QByteArrayList{"20991231"};
    QTest::newRow("1.8 Mhz") << kCw << QByteArrayList{"<band:4>160m"} << QByteArrayList{};
    QTest::newRow("30-character remark")
        << kCw << QByteArrayList{"<comment:30>ABCDEFGHIJKLMNOPQRSTUVWXYZ1234<eor>"} << QByteArrayList{};
    QTest::newRow("432 Mhz") << kUhf << QByteArrayList{"<call:7>F4XYZ/P", "<band:4>70cm"} << QByteArrayList{};
    QTest::newRow("no ADIF band") << kNoBand << QByteArrayList{"<call:5>F4XYZ<mode:3>SSB"}
                                  << QByteArrayList{"<band:"};
    // The length counts bytes in the file's code page, so the accented name counts 6.
    QTest::newRow("accented name counted in bytes")
        << helene() << QByteArrayList{cp1252("<name:6>HÉLÈNE<")} << QByteArrayList{};
}

void tst_exports::adif_record_fields() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);
    // adifRecord with only the line writes no station fields.
    const QByteArray record = exports::adifRecord(line);
    for (const QByteArray& p : present)
        QVERIFY2(record.contains(p), (record + " lacks " + p).constData());
    for (const QByteArray& a : absent)
        QVERIFY2(!record.contains(a), (record + " holds " + a).constData());
}

void tst_exports::adif_record_is_exact() {
    // Exact field order: call, name, band, mode, date, both times, both reports, state, comment,
    // then eor. The station fields come only with the two-argument form used in adif_export_file.
    QCOMPARE(exports::adifRecord(kJean),
             QByteArray("<call:5>XX1XX<name:4>JEAN<band:3>40m<mode:3>SSB"
                        "<qso_date:8>20060114<time_on:4>0835<time_off:4>0835"
                        "<rst_sent:2>59<rst_rcvd:2>59<state:2>76<comment:0><eor>"));
}

void tst_exports::adif_band_data() {
    QTest::addColumn<QByteArray>("bandText");
    QTest::addColumn<QByteArray>("expected");
    // Parsing is lenient: surrounding blanks, a missing unit and a decimal comma are all accepted.
    // A value must match a band exactly, so 1 gives nothing rather than the nearest 1.8, and text
    // that is not a number gives nothing.
    QTest::newRow("3.5") << QByteArray("3.5 Mhz") << QByteArray("80m");
    QTest::newRow("7") << QByteArray("7 Mhz") << QByteArray("40m");
    QTest::newRow("10") << QByteArray("10 Mhz") << QByteArray("30m");
    QTest::newRow("14") << QByteArray("14 Mhz") << QByteArray("20m");
    QTest::newRow("18") << QByteArray("18 Mhz") << QByteArray("17m");
    QTest::newRow("21") << QByteArray("21 Mhz") << QByteArray("15m");
    QTest::newRow("24") << QByteArray("24 Mhz") << QByteArray("12m");
    QTest::newRow("28") << QByteArray("28 Mhz") << QByteArray("10m");
    QTest::newRow("50") << QByteArray("50 Mhz") << QByteArray("6m");
    QTest::newRow("144") << QByteArray("144 Mhz") << QByteArray("2m");
    QTest::newRow("1.8") << QByteArray("1.8 Mhz") << QByteArray("160m");
    QTest::newRow("5") << QByteArray("5 Mhz") << QByteArray("60m");
    QTest::newRow("70") << QByteArray("70 Mhz") << QByteArray("4m");
    QTest::newRow("432") << QByteArray("432 Mhz") << QByteArray("70cm");
    QTest::newRow("1296") << QByteArray("1296 Mhz") << QByteArray("23cm");
    QTest::newRow("untrimmed") << QByteArray("  7 Mhz ") << QByteArray("40m");
    QTest::newRow("number alone") << QByteArray("28") << QByteArray("10m");
    QTest::newRow("decimal comma") << QByteArray("3,5 Mhz") << QByteArray("80m");
    QTest::newRow("between bands") << QByteArray("2.5 Mhz") << QByteArray();
    QTest::newRow("99") << QByteArray("99 Mhz") << QByteArray();
    QTest::newRow("1 is not 1.8") << QByteArray("1 Mhz") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("not a number") << QByteArray("abc Mhz") << QByteArray();
}

void tst_exports::adif_band() {
    QFETCH(QByteArray, bandText);
    QFETCH(QByteArray, expected);
    // An empty result means the record gets no band field, as the 99 row of adif_record_fields
    // shows.
    QCOMPARE(exports::adifBand(bandText), expected);
}

void tst_exports::adif_records_of_cut_lines_stay_readable_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("CW") << kCw;
    QTest::newRow("accented") << helene();
}

// A hand-edited log may hold lines of any length: each line that still holds
// its date and callsign gives one record that an ADIF reader takes whole, with
// the fields it holds; a line cut before its callsign gives none.
void tst_exports::adif_records_of_cut_lines_stay_readable() {
    QFETCH(QByteArray, line);
    // Cuts the line at every length from 0 to the whole line. Example: the CW line cut at 20 keeps
    // columns 18 to 20 of the callsign, three characters, and the record must carry exactly those.
    for (int n = 0; n <= line.size(); ++n) {
        const QByteArray cut = line.left(n);
        // Set to -1 first, so the check can see that adifDocument wrote the left-out count.
        int leftOut = -1;
        const adif::File f = adif::read(exports::adifDocument({cut}, "F1ABC", &leftOut));
        QVERIFY2(f.ok, qPrintable(QStringLiteral("%1 columns: %2").arg(n).arg(f.error)));
        const bool hasCall = !text::trimmed(text::mid(cut, 18, 12)).isEmpty();
        QCOMPARE(f.records.size(), hasCall ? 1 : 0);
        QCOMPARE(leftOut, hasCall ? 0 : 1);
        if (!hasCall)
            continue;
        // Every field read back equals the trimmed columns still present: the callsign in 18 to 29
        // and the remark in 75 to 104. The name field appears once column 36, where the name
        // starts, is inside the cut.
        QCOMPARE(f.records.at(0).value("call"), text::trimmed(text::mid(cut, 18, 12)));
        QCOMPARE(f.records.at(0).value("comment"), text::trimmed(text::mid(cut, 75, 30)));
        QCOMPARE(f.records.at(0).contains("name"), n >= 36);
    }
    // adifRecord itself writes a record for an empty line, with zero-length fields and no name or
    // band; leaving lines out is done by adifDocument.
    QCOMPARE(exports::adifRecord(QByteArray()),
             QByteArray("<call:0><mode:0><qso_date:0><time_on:0><time_off:0><rst_sent:0><rst_rcvd:0>"
                        "<state:0><comment:0><eor>"));
}

void tst_exports::adif_export_file() {
    TestEnv env;
    // The log holds two lines, so the file is six header lines plus two records.
    env.writeFile(kLogName, logOf({kJean, kNoName}));
    const Outcome o = exports::Exporte_ADIF(description());
    QCOMPARE(o.code, 0);
    QCOMPARE(o.message, QStringLiteral("Le fichier a été crée sous le nom DFCF 76054.adi"));
    QCOMPARE(o.entete, QStringLiteral("Exportation du log Orvane_Assistant de F1ABC au format ADIF"));

    const QByteArray content = env.readFile(QStringLiteral("DFCF 76054.adi"));
    const QList<QByteArray> lines = crlfLines(content);
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(0), QByteArray("Exportation du log Orvane_Assistant de F1ABC au format ADIF"));
    QCOMPARE(lines.at(1), QByteArray());
    QVERIFY(!lines.at(2).isEmpty());
    QCOMPARE(lines.at(3), QByteArray());
    QCOMPARE(lines.at(4), QByteArray());
    QCOMPARE(lines.at(5), QByteArray("<eoh>"));
    // Records in the file carry station fields built by adifStation from the description, unlike
    // the one-argument records above.
    const exports::AdifStation station = exports::adifStation(description());
    QCOMPARE(lines.at(6), exports::adifRecord(kJean, station));
    QCOMPARE(lines.at(7), exports::adifRecord(kNoName, station));

    const adif::File f = adif::read(content);
    QVERIFY2(f.ok, qPrintable(f.error));
    QCOMPARE(f.header.value("adif_ver"), QByteArray("3.1.4"));
    QCOMPARE(f.header.value("programid"), QByteArray("Orvane_Assistant"));
    QCOMPARE(f.header.value("programversion"), QByteArray("1.3.1"));
    QCOMPARE(f.records.size(), 2);
    // Only the log and the export remain: no temporary or backup file is left beside them.
    QCOMPARE(files(env, QStringLiteral("DFCF*")), sorted({kLogName, QStringLiteral("DFCF 76054.adi")}));
}

// A hand-edited log line without a callsign, or whose date is not a day of the
// calendar, gives no ADIF record; the message says how many were left out.
void tst_exports::adif_leaves_out_lines_without_call_or_date() {
    TestEnv env;
    QByteArray noCall = kJean;
    // Offset 17 is column 18, so the twelve callsign columns become blanks.
    noCall.replace(17, 12, QByteArray(12, ' '));
    QByteArray impossibleDate = kJean;
    // February has no 31st day, so this date is not on the calendar.
    impossibleDate.replace(0, 8, "31/02/06");
    QByteArray noDate = kNoName;
    noDate.replace(0, 8, QByteArray(8, ' '));
    env.writeFile(kLogName, logOf({kJean, noCall, impossibleDate, noDate, kNoName}));
    const Outcome o = exports::Exporte_ADIF(description());
    QCOMPARE(o.code, 0);
    // Three lines are left out, the blank callsign, the impossible date and the blank date; the
    // count follows the file name after CR LF.
    QCOMPARE(o.message,
             QStringLiteral("Le fichier a été crée sous le nom DFCF 76054.adi\r\n3 ligne(s) du log "
                            "sans indicatif ou sans date valide n'ont pas été exportées."));
    const adif::File f = adif::read(env.readFile(QStringLiteral("DFCF 76054.adi")));
    QVERIFY2(f.ok, qPrintable(f.error));
    QCOMPARE(f.records.size(), 2);
    for (const auto& r : f.records) {
        QVERIFY(!r.value("call").isEmpty());
        QCOMPARE(r.value("qso_date").size(), 8);
    }
}

// An export the operator made read-only is refused with the operation's own
// message, whoever runs the program; the file is left as it was, read-only.
void tst_exports::read_only_export_is_refused_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("ADIF") << int(Adif);
    QTest::newRow("C_Trafic") << int(CTrafic);
    QTest::newRow("backup") << int(Backup);
}

void tst_exports::read_only_export_is_refused() {
    QFETCH(int, command);
    TestEnv env;
    env.writeFile(kLogName, logOf({kJean}));
    // A first run creates the target, so there is something to protect.
    QCOMPARE(run(command).code, 0);
    const QByteArray earlier = env.readFile(targetName(command));
    QFile target(env.path(targetName(command)));
    // Only the read bits are kept, which removes every write bit.
    QVERIFY(target.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    env.writeFile(kLogName, logOf({kJean, kCw}));
    const Outcome o = run(command);
    // The second run, with a longer log, must fail with PermissionDenied, leave the earlier bytes
    // and not restore the write bits.
    QCOMPARE(o.code, int(fileio::PermissionDenied));
    QCOMPARE(o.message, QStringLiteral("Erreur  70 Disquette protegée"));
    QCOMPARE(env.readFile(targetName(command)), earlier);
    QCOMPARE(target.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void tst_exports::adif_empty_log_gives_six_header_lines() {
    // An empty log gives six header lines, no record, and a file an ADIF reader still accepts.
    TestEnv env;
    env.writeFile(kLogName, QByteArray());
    QCOMPARE(exports::Exporte_ADIF(description()).code, 0);
    const QByteArray content = env.readFile(QStringLiteral("DFCF 76054.adi"));
    const QList<QByteArray> lines = crlfLines(content);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(), QByteArray("Exportation du log Orvane_Assistant de F1ABC au format ADIF"));
    QCOMPARE(lines.last(), QByteArray("<eoh>"));
    QVERIFY(adif::read(content).ok);
    QVERIFY(adif::read(content).records.isEmpty());
}

// A '<' in the header's free text starts a field for an ADIF reader: the
// activator "F1<>" made the whole file unreadable (found by fuzzing).
void tst_exports::adif_activator_with_angle_brackets_stays_readable() {
    const QByteArray doc = exports::adifDocument({helene()}, "F1<>");
    // Each '<' of the activator becomes '(' in the file's first line while the '>' stays, and the
    // one record still parses.
    QVERIFY(doc.startsWith("Exportation du log Orvane_Assistant de F1(> au format ADIF\r\n"));
    const adif::File f = adif::read(doc);
    QVERIFY2(f.ok, qPrintable(f.error));
    QCOMPARE(f.records.size(), 1);
    QCOMPARE(f.records.first().value("call"), QByteArray("F6ETE"));
    // The heading shown in the window keeps what was typed.
    QCOMPARE(exports::adifTitle("F1<>"),
             QByteArray("Exportation du log Orvane_Assistant de F1<> au format ADIF"));
}

void tst_exports::adif_round_trip_with_accents() {
    TestEnv env;
    // Three lines with accents, a cedilla and full-width fields go out through the export and come
    // back through the reader.
    env.writeFile(kLogName, logOf({helene(), francois(), kCw}));
    QCOMPARE(exports::Exporte_ADIF(description()).code, 0);
    const QByteArray content = env.readFile(QStringLiteral("DFCF 76054.adi"));
    QVERIFY(content.contains(cp1252("<name:6>HÉLÈNE")));
    QVERIFY(content.contains(cp1252("<name:8>FRANÇOIS")));
    // The comment length 23 counts one byte per accented letter, and station_callsign directly
    // follows comment.
    QVERIFY(content.contains(cp1252("<comment:23>CHÂTEAU D'EAU À L'OUEST<station_callsign:")));

    const adif::File f = adif::read(content);
    QVERIFY2(f.ok, qPrintable(f.error));
    QCOMPARE(f.records.size(), 3);

    struct Expected {
        const char *call, *name, *band, *mode, *date, *time, *sent, *rcvd, *state, *comment;
    };
    const Expected expected[] = {
        {"F6ETE", "HÉLÈNE", "20m", "SSB", "20070615", "1420", "58", "59", "29", "CHÂTEAU D'EAU À L'OUEST"},
        {"ON4ABC", "FRANÇOIS", "30m", "CW", "20070615", "1425", "599", "599", "2B", "QSL VIA BUREAU Œ €"},
        {"TM5ABC", "PIERRE", "160m", "CW", "19991231", "2359", "579", "599", "01",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
    };
    for (int i = 0; i < 3; ++i) {
        const adif::Fields& r = f.records.at(i);
        const Expected& e = expected[i];
        // 11 fields from the log line plus station_callsign and my_sig_info make 13.
        QCOMPARE(r.size(), 13); // and the station's callsign and reference
        QCOMPARE(r.value("station_callsign"), QByteArray("F1ABC"));
        QCOMPARE(r.value("my_sig_info"), QByteArray("DFCF 76054"));
        // text::decode turns the file's bytes back into a QString for comparison with the UTF-8
        // source text.
        QCOMPARE(text::decode(r.value("call")), QString::fromUtf8(e.call));
        QCOMPARE(text::decode(r.value("name")), QString::fromUtf8(e.name));
        QCOMPARE(text::decode(r.value("band")), QString::fromUtf8(e.band));
        QCOMPARE(text::decode(r.value("mode")), QString::fromUtf8(e.mode));
        QCOMPARE(text::decode(r.value("qso_date")), QString::fromUtf8(e.date));
        QCOMPARE(text::decode(r.value("time_on")), QString::fromUtf8(e.time));
        QCOMPARE(text::decode(r.value("time_off")), QString::fromUtf8(e.time));
        QCOMPARE(text::decode(r.value("rst_sent")), QString::fromUtf8(e.sent));
        QCOMPARE(text::decode(r.value("rst_rcvd")), QString::fromUtf8(e.rcvd));
        QCOMPARE(text::decode(r.value("state")), QString::fromUtf8(e.state));
        QCOMPARE(text::decode(r.value("comment")), QString::fromUtf8(e.comment));
    }
}

// ---- C_Trafic --------------------------------------------------------------

void tst_exports::ctrafic_columns_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("expected");
    // Columns are 1-based positions in the record. Reports keep only two characters, so 599
    // becomes 59; the times sit at 23 and 30; the band is copied trimmed, except in the 7 row,
    // where it is written 7.0 Mhz.
    QTest::newRow("date") << kJean << 1 << QByteArray("14/01/06  ");
    QTest::newRow("callsign") << kJean << 11 << QByteArray("XX1XX       ");
    QTest::newRow("times") << kJean << 23 << QByteArray("08:35  08:35  ");
    QTest::newRow("département") << kJean << 37 << QByteArray("76 ");
    QTest::newRow("band 7") << kJean << 50 << QByteArray("7.0 Mhz   ");
    QTest::newRow("mode") << kJean << 60 << QByteArray("SSB      ");
    QTest::newRow("report received") << kJean << 69 << QByteArray("59 ");
    QTest::newRow("report sent") << kJean << 79 << QByteArray("59 ");
    QTest::newRow("first name") << kJean << 111 << QByteArray("JEAN           ");
    // The remark fills columns 169 to 198, and the star closes column 199.
    QTest::newRow("blank remark") << kJean << 169 << QByteArray("                              *");
    QTest::newRow("band 144") << kNoName << 50 << QByteArray("144 Mhz ");
    QTest::newRow("reports 57 received, 59 sent") << kNoName << 69 << QByteArray("57        59");
    QTest::newRow("6-character callsign, time at 23") << kCw << 11 << QByteArray("TM5ABC      23:59");
    QTest::newRow("599 received, 579 sent") << kCw << 69 << QByteArray("59        57");
    QTest::newRow("30-character remark, * at 199")
        << kCw << 169 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234*");
    QTest::newRow("band 1.8") << kCw << 50 << QByteArray("1.8 Mhz ");
    QTest::newRow("band 10") << francois() << 50 << QByteArray("10 Mhz  ");
    QTest::newRow("band outside the table") << kUhf << 50 << QByteArray("432 Mhz ");
    QTest::newRow("two-digit band outside the table") << kNoBand << 50 << QByteArray("99 Mhz  ");
    QTest::newRow("accented first name") << helene() << 111 << cp1252("HÉLÈNE         ");
}

void tst_exports::ctrafic_columns() {
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(QByteArray, expected);
    const QByteArray record = exports::cTraficRecord(line);
    // text::mid uses the same 1-based columns as the data rows.
    QCOMPARE(text::mid(record, column, static_cast<int>(expected.size())), expected);
}

void tst_exports::ctrafic_record_shape_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("SSB") << kJean;
    QTest::newRow("CW") << kCw;
    QTest::newRow("accented") << francois();
    // A line cut after 25 columns and an empty line must give the same full-width shape.
    QTest::newRow("cut after the callsign") << kCw.left(25);
    QTest::newRow("empty line") << QByteArray();
}

// Every record is 199 columns whatever its log line holds, with blanks and the
// fixed marks where the layout has them.
void tst_exports::ctrafic_record_shape() {
    QFETCH(QByteArray, line);
    // Between the blank ranges the fields sit at: date 1-8, callsign 11-22, times 23-27 and 30-34,
    // département 37-38, band 50-57, mode 60-63, reports 69-70 and 79-80, first name 111-125 and
    // remark 169-198.
    const QByteArray record = exports::cTraficRecord(line);
    QCOMPARE(record.size(), 199);
    const QList<QPair<int, int>> blanks = {{9, 2},  {28, 2},  {35, 2},  {39, 11},  {58, 2}, {64, 5},
                                           {71, 8}, {81, 30}, {126, 9}, {137, 28}, {167, 2}};
    for (const auto& [column, width] : blanks)
        QCOMPARE(text::mid(record, column, width), text::spaces(width));
    QCOMPARE(text::mid(record, 135, 2), QByteArray("1 "));
    QCOMPARE(text::mid(record, 165, 2), QByteArray("0 "));
    QCOMPARE(text::mid(record, 199, 1), QByteArray("*"));
}

void tst_exports::ctrafic_export_file() {
    TestEnv env;
    // Records follow the log's order, one per line, each ending in CR LF.
    env.writeFile(kLogName, logOf({kJean, kCw, helene()}));
    const Outcome o = exports::Exporte_C_Trafic(description());
    QCOMPARE(o.code, 0);
    QCOMPARE(o.message, QStringLiteral("Le fichier a été crée sous le nom DFCF 76054.ctf"));
    QVERIFY(o.entete.isEmpty());
    const QList<QByteArray> lines = crlfLines(env.readFile(QStringLiteral("DFCF 76054.ctf")));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), exports::cTraficRecord(kJean));
    QCOMPARE(lines.at(1), exports::cTraficRecord(kCw));
    QCOMPARE(lines.at(2), exports::cTraficRecord(helene()));
    QCOMPARE(lines.at(2).size(), 199);

    // An empty log still creates the file, and it holds no bytes, not even a line end.
    env.writeFile(kLogName, QByteArray());
    QCOMPARE(exports::Exporte_C_Trafic(description()).code, 0);
    QVERIFY(env.exists(QStringLiteral("DFCF 76054.ctf")));
    QCOMPARE(env.readFile(QStringLiteral("DFCF 76054.ctf")), QByteArray());
}

// ---- Backup copy -----------------------------------------------------------

void tst_exports::backup_file_name_data() {
    QTest::addColumn<QString>("numActivite");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // The name is the reference, an underscore, then day, month and year, each on two digits with
    // leading zeros, and .txt.
    QTest::newRow("example") << QStringLiteral("DFCF 76054") << QDate(2026, 12, 6)
                             << QStringLiteral("DFCF 76054_06_12_26.txt");
    QTest::newRow("two-digit day and month")
        << QStringLiteral("DFCF 76054") << QDate(2005, 1, 2) << QStringLiteral("DFCF 76054_02_01_05.txt");
    QTest::newRow("end of year") << QStringLiteral("DMF 12") << QDate(1999, 12, 31)
                                 << QStringLiteral("DMF 12_31_12_99.txt");
}

void tst_exports::backup_file_name() {
    QFETCH(QString, numActivite);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    // Pure formatting; no file is touched.
    QCOMPARE(exports::backupFileName(numActivite, date), expected);
}

void tst_exports::backup_document() {
    TestEnv env;
    QList<QByteArray> log;
    // Twelve lines alternate the accented and plain fixtures, the last replaced by the CW line, so
    // numbering past 9 is checked.
    for (int i = 0; i < 12; ++i)
        log.append(i % 2 ? kJean : helene());
    log[11] = kCw;
    env.writeFile(kLogName, logOf(log));

    const Outcome o = exports::Sauvegarde_Log(description(), kToday);
    QCOMPARE(o.code, 0);
    QCOMPARE(o.message, QStringLiteral("Le log a été sauvegardé sous le nom : DFCF 76054_06_12_26.txt"));
    QCOMPARE(o.entete,
             QStringLiteral("       DFCF le 14/01/06 du DFCF 76054 le Château de Sassesot par F1ABC"));

    const QList<QByteArray> lines = crlfLines(env.readFile(QStringLiteral("DFCF 76054_06_12_26.txt")));
    // Six header lines, one line per log line, then a blank and a closing notice.
    QCOMPARE(lines.size(), 6 + 12 + 2);
    QCOMPARE(lines.at(0), cp1252("       DFCF le 14/01/06 du DFCF 76054 le Château de Sassesot par F1ABC"));
    QCOMPARE(lines.at(1), QByteArray());
    QCOMPARE(lines.at(2), cp1252("                N° du Canton 12   Code Postal 76540    Commune Valmont"));
    QCOMPARE(lines.at(3), QByteArray());
    QCOMPARE(lines.at(4),
             cp1252("     N°    Date      QTR   Indicatif     Dpt   Prenom     RST R   E   Mode    "
                    "Bande         Observations"));
    QCOMPARE(lines.at(5), QByteArray());
    // Each log line is prefixed by four blanks, its number right-aligned in five columns and one
    // blank, followed by the line exactly as read.
    QCOMPARE(lines.at(6), "    " + QByteArray("    1") + " " + helene());
    QCOMPARE(lines.at(15), "    " + QByteArray("   10") + " " + kJean);
    QCOMPARE(lines.at(17), "    " + QByteArray("   12") + " " + kCw);
    QCOMPARE(lines.at(18), QByteArray());
    QVERIFY(!lines.at(19).trimmed().isEmpty());
}

void tst_exports::backup_empty_log() {
    // backupDocument formats lines directly, so no file is needed here.
    const QByteArray doc = exports::backupDocument({}, description());
    const QList<QByteArray> lines = crlfLines(doc);
    // Six header lines, a blank and the notice make 8 lines when there is no log line.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(0), exports::backupTitle(description()));
    QCOMPARE(lines.at(6), QByteArray());
    QVERIFY(!lines.at(7).trimmed().isEmpty());
    // The closing notice is the same whatever the log holds.
    QCOMPARE(crlfLines(exports::backupDocument({kJean}, description())).last(), lines.at(7));
}

void tst_exports::backup_one_file_per_day() {
    TestEnv env;
    env.writeFile(kLogName, logOf({kJean}));
    // Two runs on one day write the same name, the second replacing the first; a run on another
    // day adds a second file.
    QCOMPARE(exports::Sauvegarde_Log(description(), QDate(2026, 12, 6)).code, 0);
    QCOMPARE(exports::Sauvegarde_Log(description(), QDate(2026, 12, 6)).code, 0);
    QCOMPARE(exports::Sauvegarde_Log(description(), QDate(2026, 12, 7)).code, 0);
    QCOMPARE(files(env, QStringLiteral("DFCF 76054_*")),
             sorted({QStringLiteral("DFCF 76054_06_12_26.txt"), QStringLiteral("DFCF 76054_07_12_26.txt")}));
}

// ---- File failures, all three commands -------------------------------------

void tst_exports::missing_log_data() {
    QTest::addColumn<int>("command");
    addCommandRows("no log");
}

void tst_exports::missing_log() {
    QFETCH(int, command);
    TestEnv env;
    // With no log file, every command fails with code 53 and creates nothing.
    const Outcome o = run(command);
    QCOMPARE(o.code, 53);
    QCOMPARE(o.message, QStringLiteral("Erreur  53"));
    QVERIFY(!env.exists(targetName(command)));
    QCOMPARE(files(env, QStringLiteral("DFCF*")), QStringList());
    // The caption changes all the same: it is set before the log is read.
    QCOMPARE(o.entete.isEmpty(), command == CTrafic);
}

void tst_exports::write_failure_keeps_earlier_export_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    struct Failure {
        const char* what;
        fileio::Step step;
        int error;
        QString message;
    };
    // Each errno is paired with the step at which the fault hook raises it and with the message
    // expected; every failure runs against the three commands, giving nine rows.
    const Failure failures[] = {
        {"write-protected", fileio::Step::Open, EACCES, QStringLiteral("Erreur  70 Disquette protegée")},
        {"disk full half-way", fileio::Step::Write, ENOSPC, QStringLiteral("Erreur  61")},
        {"medium gone at the end", fileio::Step::Rename, ENOMEDIUM,
         QStringLiteral("Erreur  71 Pas de disquette dans le lecteur")},
    };
    for (const Failure& f : failures) {
        for (int c : {Adif, CTrafic, Backup}) {
            const char* name = c == Adif ? "ADIF" : c == CTrafic ? "C_Trafic" : "backup";
            QTest::addRow("%s, %s", name, f.what) << c << static_cast<int>(f.step) << f.error << f.message;
        }
    }
}

void tst_exports::write_failure_keeps_earlier_export() {
    QFETCH(int, command);
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, message);
    TestEnv env;
    env.writeFile(kLogName, logOf({kJean, kCw}));
    // A first export with two lines gives the bytes that must survive the failed run.
    QCOMPARE(run(command).code, 0);
    const QByteArray earlier = env.readFile(targetName(command));

    env.writeFile(kLogName, logOf({kJean, kCw, kNoName}));
    const QString logPath = env.path(kLogName);
    // The hook returns the chosen errno only for that step, and only on paths other than the log,
    // so reading the log still succeeds and the fault hits the export.
    fileio::setFaultHook([&](fileio::Step s, const QString& path) {
        return static_cast<int>(s) == step && path != logPath ? error : 0;
    });
    const Outcome o = run(command);
    // Cleared right after the run and before any check, because a failing QCOMPARE returns early
    // and would otherwise leave the hook active for later tests.
    fileio::setFaultHook({});

    QCOMPARE(o.message, message);
    QVERIFY(o.code != 0);
    QCOMPARE(env.readFile(targetName(command)), earlier);
    // The whole directory holds only the log and the earlier export, so no half-written file is
    // left behind.
    QCOMPARE(files(env, QStringLiteral("*")), sorted({kLogName, targetName(command)}));
}

void tst_exports::running_twice_replaces_data() {
    QTest::addColumn<int>("command");
    addCommandRows("twice");
}

// A second export of a shorter log leaves nothing of the first one behind.
void tst_exports::running_twice_replaces() {
    QFETCH(int, command);
    TestEnv env;
    env.writeFile(kLogName, logOf({kJean}));
    // The one-line export is kept for comparison.
    QCOMPARE(run(command).code, 0);
    const QByteArray shortExport = env.readFile(targetName(command));

    env.writeFile(kLogName, logOf({kJean, kCw, helene(), francois()}));
    QCOMPARE(run(command).code, 0);
    // A four-line log makes a longer file, which proves the second run wrote.
    QVERIFY(env.readFile(targetName(command)).size() > shortExport.size());

    env.writeFile(kLogName, logOf({kJean}));
    QCOMPARE(run(command).code, 0);
    // Back to one line, the file equals the first export byte for byte, so no tail of the longer
    // file survives.
    QCOMPARE(env.readFile(targetName(command)), shortExport);
}

// Defines main(), which runs every private slot of tst_exports.
QTEST_MAIN(tst_exports)
#include "tst_exports.moc"
