// The pile-up helps without widgets: base calls, the index of known calls,
// the duplicate mark, the rate, and the station fields of the ADIF records.

#include "entry/Pileup.h"
#include "output/Exports.h"
#include "storage/FileIo.h"
#include "storage/FirstNames.h"
#include "storage/LogFile.h"
#include "support/AdifReader.h"
#include "support/TestEnv.h"

#include <QTest>

namespace {

// Builds one log line through qso::buildLine with department 76, first name JEAN and both reports
// 59 fixed, so the tests below only vary date, time, call, band (default "7") and mode (default
// "SSB").
QByteArray line(const char* date, const char* time, const char* call, const char* band = "7",
                const char* mode = "SSB") {
    qso::Fields f;
    f.date = date;
    f.time = time;
    f.callsign = call;
    f.departement = "76";
    f.prenom = "JEAN";
    f.rstRecu = "59";
    f.rstEnvoye = "59";
    f.mode = mode;
    f.band = band;
    return qso::buildLine(f);
}

// A small directory (callsign keys as the recording writes them) and an
// excerpt of MASTER.SCP with its comment lines.
QList<QByteArray> directory() {
    // The repeated F5ABC line shows that directoryCalls keeps a duplicate, as scp_file_lines
    // expects. The blank fields of F5AZZ/P show that a line with no department or first name still
    // gives its call.
    const QByteArray content = fileio::joinLines({
        prenoms::ligne("F5ABC", "76", "JEAN"), prenoms::ligne("F4XYZ", "29", "PAUL"),
        prenoms::ligne("F5AZZ/P", "", ""), prenoms::ligne("EA8/F5AB", "", "JUAN"),
        prenoms::ligne("F5AAA", "01", "LUC"),
        prenoms::ligne("F5ABC", "76", "JEAN"), // a second line for one call
    });
    return pileup::directoryCalls(content);
}

// The lines starting with '#' and the blank line give no call, and "  f5aii  " comes back trimmed
// and in capitals as F5AII, giving eight calls in file order.
QList<QByteArray> scp() {
    return pileup::scpCalls("#\r\n# Release 2023.05.02.00\r\n#\r\nF5AAA\r\nF5ADA\r\nF5AEB\r\nF5AFF\r\n"
                            "F5AGG\r\nF5AHH\r\nTF5ABX\r\n\r\n  f5aii  \r\n");
}

// Station description shared by the ADIF tests. The activity number "DFCF 76054" is also the log
// file's base name in adif_export_read_back, and its 10 characters give the length in
// "<my_sig_info:10>".
exports::Description description() {
    exports::Description d;
    d.activeur = QStringLiteral("F1ABC/P");
    d.logger = QStringLiteral("F4XYZ");
    d.numActivite = QStringLiteral("DFCF 76054");
    d.nomActivite = QStringLiteral("Château de Sassesot");
    d.typeActivite = QStringLiteral("DFCF");
    d.dateActivite = QStringLiteral("14/01/06");
    return d;
}

} // namespace

// Each slot with a _data partner runs once per row of that table, reading the row through QFETCH.
// The other slots run once.
class tst_pileup : public QObject {
    Q_OBJECT
private slots:
    void base_call_data();
    void base_call();
    void scp_file_lines();
    void partial_check_data();
    void partial_check();
    void partial_check_after_recording_data();
    void partial_check_after_recording();
    void cancelled_build_is_empty();
    void doublon_mark_data();
    void doublon_mark();
    void rate_data();
    void rate();
    void adif_station_data();
    void adif_station();
    void adif_record_adds_station_fields_after_its_own();
    void adif_export_read_back();
};

// ---- Base call -----------------------------------------------------------

void tst_pileup::base_call_data() {
    // Rows pair a typed call with the base call expected from pileup::baseCall. They cover
    // suffixes (/P, /M, /MM, /QRP, /A), prefixes before the call, and a call that starts with a
    // digit.
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QByteArray>("base");
    QTest::newRow("portable") << QByteArray("F4ABC/P") << QByteArray("F4ABC");
    QTest::newRow("prefix of a country") << QByteArray("F/ON4XY") << QByteArray("ON4XY");
    QTest::newRow("prefix and mobile") << QByteArray("EA8/F6ABC/M") << QByteArray("F6ABC");
    QTest::newRow("maritime mobile") << QByteArray("F6ABC/MM") << QByteArray("F6ABC");
    QTest::newRow("low power") << QByteArray("F6ABC/QRP") << QByteArray("F6ABC");
    QTest::newRow("alternative address") << QByteArray("F6ABC/A") << QByteArray("F6ABC");
    QTest::newRow("prefix with a digit") << QByteArray("DL/F4ABC/P") << QByteArray("F4ABC");
    QTest::newRow("call after a short call") << QByteArray("VP2E/K1ABC") << QByteArray("K1ABC");
    QTest::newRow("call starting with a digit") << QByteArray("2E0ABC/P") << QByteArray("2E0ABC");
    QTest::newRow("special prefix") << QByteArray("TM/F5ABC") << QByteArray("F5ABC");
    QTest::newRow("plain call") << QByteArray("F4ABC") << QByteArray("F4ABC");
    // A text with no call-like part comes back unchanged, and so does an empty one, so callers
    // need not test for emptiness first.
    QTest::newRow("nothing like a call") << QByteArray("F/P") << QByteArray("F/P");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_pileup::base_call() {
    QFETCH(QByteArray, call);
    QFETCH(QByteArray, base);
    QCOMPARE(pileup::baseCall(call), base);
}

void tst_pileup::scp_file_lines() {
    QCOMPARE(scp(),
             (QList<QByteArray>{"F5AAA", "F5ADA", "F5AEB", "F5AFF", "F5AGG", "F5AHH", "TF5ABX", "F5AII"}));
    // The directory list keeps its order and its duplicate F5ABC; deduplication is left to
    // CallIndex.
    QCOMPARE(directory(), (QList<QByteArray>{"F5ABC", "F4XYZ", "F5AZZ/P", "EA8/F5AB", "F5AAA", "F5ABC"}));
}

// ---- Partial check ---------------------------------------------------------

void tst_pileup::partial_check_data() {
    // The order of each expected list matters, because QCOMPARE on QList checks order as well as
    // content.
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QList<QByteArray>>("shown");
    // The directory's calls first (those beginning with the text, then the
    // others), then MASTER.SCP's; F5AAA, in both, is shown once; 8 at most.
    const QList<QByteArray> f5a{"F5AAA", "F5ABC", "F5AZZ/P", "EA8/F5AB", "F5ADA", "F5AEB", "F5AFF", "F5AGG"};
    QTest::newRow("F5A") << QByteArray("F5A") << f5a;
    QTest::newRow("typed in small letters") << QByteArray("f5a") << f5a;
    // Fewer than three characters typed gives no suggestions at all, even though "F5" begins many
    // calls.
    QTest::newRow("2 characters") << QByteArray("F5") << QList<QByteArray>{};
    QTest::newRow("1 character") << QByteArray("F") << QList<QByteArray>{};
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
    // "5AB" begins no call, so only calls containing it appear: the directory's two in
    // alphabetical order (EA8/F5AB, F5ABC), then MASTER.SCP's TF5ABX.
    QTest::newRow("inside the calls")
        << QByteArray("5AB") << QList<QByteArray>{"EA8/F5AB", "F5ABC", "TF5ABX"};
    QTest::newRow("end of a call") << QByteArray("XYZ") << QList<QByteArray>{"F4XYZ"};
    QTest::newRow("whole call") << QByteArray("F5AHH") << QList<QByteArray>{"F5AHH"};
    QTest::newRow("with its slash") << QByteArray("Z/P") << QList<QByteArray>{"F5AZZ/P"};
    // Six characters match no entry, because F5ABC is shorter than the text and no other call
    // contains it.
    QTest::newRow("longer than any call") << QByteArray("F5ABCD") << QList<QByteArray>{};
    QTest::newRow("unknown") << QByteArray("QQQ") << QList<QByteArray>{};
}

void tst_pileup::partial_check() {
    QFETCH(QByteArray, typed);
    QFETCH(QList<QByteArray>, shown);
    // Built fresh for each row from the same two sources, so rows do not depend on each other.
    const pileup::CallIndex index = pileup::CallIndex::build(directory(), scp());
    QCOMPARE(index.matches(typed), shown);
    // Five distinct directory calls (F5ABC counted once) plus MASTER.SCP's eight, less F5AAA
    // already in the directory, gives 5 + 7 = 12 entries.
    QCOMPARE(index.size(), 12);
}

void tst_pileup::partial_check_after_recording_data() {
    QTest::addColumn<QByteArray>("recorded");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QList<QByteArray>>("shown");
    // F5AAB joins the directory group and sorts between F5AAA and F5ABC. The cap of 8 then pushes
    // MASTER.SCP's F5AGG out, leaving only F5ADA, F5AEB and F5AFF of that file.
    QTest::newRow("new call among the directory's")
        << QByteArray("F5AAB") << QByteArray("F5A")
        << QList<QByteArray>{"F5AAA", "F5AAB", "F5ABC", "F5AZZ/P", "EA8/F5AB", "F5ADA", "F5AEB", "F5AFF"};
    // F5AHH, already in MASTER.SCP, appears once after recording, not once per source.
    QTest::newRow("call of MASTER.SCP moves to the directory's")
        << QByteArray("F5AHH") << QByteArray("AHH") << QList<QByteArray>{"F5AHH"};
    QTest::newRow("known call is not doubled")
        << QByteArray("F5ABC") << QByteArray("5AB") << QList<QByteArray>{"EA8/F5AB", "F5ABC", "TF5ABX"};
    // The portable form is kept whole as its own entry next to F4XYZ; recording does not reduce it
    // to its base call.
    QTest::newRow("portable call") << QByteArray("F4XYZ/P") << QByteArray("XYZ")
                                   << QList<QByteArray>{"F4XYZ", "F4XYZ/P"};
}

void tst_pileup::partial_check_after_recording() {
    QFETCH(QByteArray, recorded);
    QFETCH(QByteArray, typed);
    QFETCH(QList<QByteArray>, shown);
    pileup::CallIndex index = pileup::CallIndex::build(directory(), scp());
    // Added twice on purpose: the expected lists show each call once, so a second add of the same
    // call must not create a second entry.
    index.add(recorded);
    index.add(recorded);
    QCOMPARE(index.matches(typed), shown);
}

void tst_pileup::cancelled_build_is_empty() {
    // The flag is already set before build starts. The result is an empty index rather than a
    // partial one, and matches on it returns nothing.
    const std::atomic_bool cancel{true};
    const pileup::CallIndex index = pileup::CallIndex::build(directory(), scp(), &cancel);
    QCOMPARE(index.size(), 0);
    QVERIFY(index.matches("F5A").isEmpty());
}

// ---- Duplicate mark ----------------------------------------------------------

void tst_pileup::doublon_mark_data() {
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QByteArray>("band");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("tip");
    // The log below has F5ABC on 7 SSB at 08:35. The mark shows only the time, while the tip adds
    // the date of that earlier contact.
    QTest::newRow("same band and mode")
        << QByteArray("F5ABC") << QByteArray("7") << QByteArray("SSB") << QStringLiteral("DOUBLON 08:35")
        << QStringLiteral("Déjà contacté le 14/01/06 à 08:35");
    QTest::newRow("other band") << QByteArray("F5ABC") << QByteArray("14") << QByteArray("SSB") << QString()
                                << QString();
    QTest::newRow("other mode") << QByteArray("F5ABC") << QByteArray("7") << QByteArray("CW") << QString()
                                << QString();
    // The log holds F5ABC on 14 CW and on 144 SSB, but not on 144 CW. This shows that band and
    // mode must both match, and that "14" does not match "144" as a prefix.
    QTest::newRow("144 is not 14") << QByteArray("F5ABC") << QByteArray("144") << QByteArray("CW")
                                   << QString() << QString();
    QTest::newRow("earlier day: the date in the tip")
        << QByteArray("F5ABC") << QByteArray("14") << QByteArray("CW") << QStringLiteral("DOUBLON 22:10")
        << QStringLiteral("Déjà contacté le 13/01/06 à 22:10");
    // F4XYZ was logged on 7 SSB at 08:36 and at 08:50; the mark reports the earlier time, 08:36.
    QTest::newRow("first of two") << QByteArray("F4XYZ") << QByteArray("7") << QByteArray("SSB")
                                  << QStringLiteral("DOUBLON 08:36")
                                  << QStringLiteral("Déjà contacté le 14/01/06 à 08:36");
    // "F5AB" is only the start of F5ABC, so calls are compared whole and no mark is given.
    QTest::newRow("beginning of a call")
        << QByteArray("F5AB") << QByteArray("7") << QByteArray("SSB") << QString() << QString();
    QTest::newRow("empty call") << QByteArray() << QByteArray("7") << QByteArray("SSB") << QString()
                                << QString();
}

void tst_pileup::doublon_mark() {
    QFETCH(QByteArray, call);
    QFETCH(QByteArray, band);
    QFETCH(QByteArray, mode);
    QFETCH(QString, mark);
    QFETCH(QString, tip);
    const QList<QByteArray> log{line("13/01/06", "22:10", "F5ABC", "14", "CW"),
                                line("14/01/06", "08:35", "F5ABC"), line("14/01/06", "08:36", "F4XYZ"),
                                line("14/01/06", "08:50", "F4XYZ"),
                                line("14/01/06", "09:00", "F5ABC", "144", "SSB")};
    // Checks both fields of DoublonMark; no duplicate leaves both text and tip as empty strings.
    const pileup::DoublonMark m = pileup::doublonMark(log, call, band, mode);
    QCOMPARE(m.text, mark);
    QCOMPARE(m.tip, tip);
}

// ---- Rate ------------------------------------------------------------------

void tst_pileup::rate_data() {
    QTest::addColumn<QList<QByteArray>>("log");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("tenMinutes");
    QTest::addColumn<int>("hour");
    // The reference time is 09:02:30, so the ten-minute window opens at 08:52:30 and the hour
    // window at 08:02:30.
    const QDateTime nineOTwo(QDate(2006, 1, 14), QTime(9, 2, 30), Qt::UTC);
    // Worked case: 08:53, 08:59 and 09:02 fall within ten minutes, giving 3. 08:52 is 10.5 minutes
    // back and is left out. Adding 08:03 and 08:52 gives 5 for the hour. 08:02 is 60.5 minutes
    // back; 09:03 is after now; the previous day's 09:00 is a day old.
    QTest::newRow("around the hour")
        << QList<QByteArray>{line("14/01/06", "08:02", "F1AA"), line("14/01/06", "08:03", "F1AB"),
                             line("14/01/06", "08:52", "F1AC"), line("14/01/06", "08:53", "F1AD"),
                             line("14/01/06", "08:59", "F1AE"), line("14/01/06", "09:02", "F1AF"),
                             line("14/01/06", "09:03", "F1AG"), line("13/01/06", "09:00", "F1AH")}
        << nineOTwo << 3 << 5;
    // Now is 00:05:59 on 1 January. 23:04 is about 62 minutes back and is left out. 23:06, 23:58
    // and 00:05 count for the hour (3). Only 23:58 and 00:05 are within ten minutes (2). So the
    // windows span the change of day and year.
    QTest::newRow("around midnight") << QList<QByteArray>{line("31/12/06", "23:04", "F1AA"),
                                                          line("31/12/06", "23:06", "F1AB"),
                                                          line("31/12/06", "23:58", "F1AC"),
                                                          line("01/01/07", "00:05", "F1AD")}
                                     << QDateTime(QDate(2007, 1, 1), QTime(0, 5, 59), Qt::UTC) << 2 << 3;
    // The two-digit year 99 is read as 1999, two minutes before now. The 49 line is not counted in
    // either window.
    QTest::newRow("1999 before 2000")
        << QList<QByteArray>{line("31/12/99", "23:59", "F1AA"), line("31/12/49", "23:59", "F1AB")}
        << QDateTime(QDate(2000, 1, 1), QTime(0, 1), Qt::UTC) << 1 << 1;
    // Empty, date-only, impossible-date, one-digit-hour and hour-25 lines are skipped without
    // error; only the well-formed 09:00 line, 2.5 minutes back, counts.
    QTest::newRow("lines that cannot be read") << QList<QByteArray>{QByteArray(),
                                                                    QByteArray("14/01/06"),
                                                                    line("99/99/06", "09:00", "F1AA"),
                                                                    line("14/01/06", "9:00", "F1AB"),
                                                                    line("14/01/06", "25:00", "F1AC"),
                                                                    line("14/01/06", "09:00", "F1AD")}
                                               << nineOTwo << 1 << 1;
    QTest::newRow("empty log") << QList<QByteArray>{} << nineOTwo << 0 << 0;
}

void tst_pileup::rate() {
    QFETCH(QList<QByteArray>, log);
    QFETCH(QDateTime, now);
    QFETCH(int, tenMinutes);
    QFETCH(int, hour);
    const pileup::Rate r = pileup::rate(log, now);
    QCOMPARE(r.lastTenMinutes, tenMinutes);
    QCOMPARE(r.lastHour, hour);
    // rateText puts the ten-minute count on the first line and the hourly count on the second,
    // separated by a newline.
    QCOMPARE(pileup::rateText(r), QStringLiteral("%1 QSO / 10 min\n%2 QSO / 1 h").arg(tenMinutes).arg(hour));
}

// ---- ADIF station fields -----------------------------------------------------

void tst_pileup::adif_station_data() {
    QTest::addColumn<QString>("activeur");
    QTest::addColumn<QString>("logger");
    QTest::addColumn<QByteArray>("fields");
    QTest::newRow("activator and logger")
        << QStringLiteral("F1ABC/P") << QStringLiteral("F4XYZ")
        << QByteArray("<station_callsign:7>F1ABC/P<operator:5>F4XYZ<my_sig_info:10>DFCF 76054<eor>");
    QTest::newRow("no logger") << QStringLiteral("F1ABC/P") << QString()
                               << QByteArray("<station_callsign:7>F1ABC/P<my_sig_info:10>DFCF 76054<eor>");
    // A logger value that is not a call, such as a first name, gives no operator field, while the
    // station callsign and the activity reference stay.
    QTest::newRow("a name is no operator")
        << QStringLiteral("F1ABC/P") << QStringLiteral("MARIE")
        << QByteArray("<station_callsign:7>F1ABC/P<my_sig_info:10>DFCF 76054<eor>");
    // Blanks around both values are dropped before writing, so each length in the tag (5) matches
    // the trimmed call.
    QTest::newRow("blanks trimmed")
        << QStringLiteral(" F1ABC ") << QStringLiteral("F4XYZ ")
        << QByteArray("<station_callsign:5>F1ABC<operator:5>F4XYZ<my_sig_info:10>DFCF 76054<eor>");
}

void tst_pileup::adif_station() {
    QFETCH(QString, activeur);
    QFETCH(QString, logger);
    QFETCH(QByteArray, fields);
    exports::Description d = description();
    d.activeur = activeur;
    d.logger = logger;
    const QByteArray jean = line("14/01/06", "08:35", "XX1XX");
    // The station fields come straight after the record's own empty comment field and before
    // "<eor>".
    QVERIFY(exports::adifRecord(jean, exports::adifStation(d)).endsWith("<comment:0>" + fields));
}

// The record's own fields are those of a record without a station, unchanged.
void tst_pileup::adif_record_adds_station_fields_after_its_own() {
    const QByteArray jean = line("14/01/06", "08:35", "XX1XX");
    QByteArray own = exports::adifRecord(jean);
    QVERIFY(own.endsWith("<comment:0><eor>"));
    // Removes the five characters of "<eor>", so the station fields and a new "<eor>" can be
    // appended and the whole compared byte for byte.
    own.chop(5);
    QCOMPARE(exports::adifRecord(jean, exports::adifStation(description())),
             own + "<station_callsign:7>F1ABC/P<operator:5>F4XYZ<my_sig_info:10>DFCF 76054<eor>");
}

void tst_pileup::adif_export_read_back() {
    TestEnv env;
    // The log file takes its name from the activity number in description(), which is how
    // Exporte_ADIF finds it and names "DFCF 76054.adi".
    env.writeFile(QStringLiteral("DFCF 76054.txt"),
                  fileio::joinLines(
                      {line("14/01/06", "08:35", "F5ABC"), line("14/01/06", "08:40", "ON4XY", "14", "CW")}));
    // A code of 0 is taken as success; the file is then parsed back with the ADIF reader, not
    // compared as text.
    QCOMPARE(exports::Exporte_ADIF(description()).code, 0);
    const adif::File f = adif::read(env.readFile(QStringLiteral("DFCF 76054.adi")));
    QVERIFY2(f.ok, qPrintable(f.error));
    QCOMPARE(f.records.size(), 2);
    const QByteArrayList calls{"F5ABC", "ON4XY"};
    // Bands logged as "7" and "14" come back as "40m" and "20m", and the date 14/01/06 becomes
    // "20060114".
    const QByteArrayList bands{"40m", "20m"};
    for (int i = 0; i < 2; ++i) {
        const adif::Fields& r = f.records.at(i);
        QCOMPARE(r.value("call"), calls.at(i));
        QCOMPARE(r.value("band"), bands.at(i));
        QCOMPARE(r.value("qso_date"), QByteArray("20060114"));
        QCOMPARE(r.value("station_callsign"), QByteArray("F1ABC/P"));
        QCOMPARE(r.value("operator"), QByteArray("F4XYZ"));
        QCOMPARE(r.value("my_sig_info"), QByteArray("DFCF 76054"));
        // Each record carries exactly 14 fields, the record's own plus the three station fields,
        // so any added or dropped field shows up here.
        QCOMPARE(r.size(), 14);
    }
}

QTEST_MAIN(tst_pileup)
#include "tst_pileup.moc"
