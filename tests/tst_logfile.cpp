/*
 * Exercises the fixed-width QSO log line and the storage code built on it. qso::buildLine and the
 * qso field readers must agree on the same 104-column layout, and qso::chronologicalKey decides
 * where qso::inserted places a new line. The file operations Ajoute_QSO, Remplace_QSO,
 * Supprime_QSO and Reinsere_QSO are checked on real CRLF files in a per-test TestEnv, including
 * injected failures through a global fileio fault hook that must be cleared after each use. The
 * list helpers in qsolist number lines into items and must keep their header words aligned over
 * the same columns.
 */
#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "storage/QsoList.h"
#include "storage/Text.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTest>

#include <cerrno>

namespace {

// Reference contact that most tests start from and then override field by field, so every built
// line shares this layout with only the changed columns differing.
qso::Fields xx1xx() {
    qso::Fields f;
    f.date = "14/01/06";
    f.time = "08:35";
    f.callsign = "XX1XX";
    f.departement = "76";
    f.prenom = "JEAN";
    f.rstRecu = "59";
    f.rstEnvoye = "59";
    f.mode = "SSB";
    f.band = "7";
    return f;
}

// A line whose date, time and callsign are all that matter to the insertion.
QByteArray at(const char* date, const char* time, const char* call = "F1ABC") {
    // Every field except date, time and callsign comes from xx1xx, so lines built here differ only
    // where the insertion order looks.
    qso::Fields f = xx1xx();
    f.date = date;
    f.time = time;
    f.callsign = call;
    return qso::buildLine(f);
}

// Log file name used inside each TestEnv; the file is created per test, so no state leaks between
// tests.
const QString kLog = QStringLiteral("DFCF 76054.txt");

} // namespace

class tst_logfile : public QObject {
    Q_OBJECT
private slots:
    void build_line_data();
    void build_line();
    void build_line_keeps_windows1252_bytes();
    void build_line_with_too_long_field_does_not_crash();
    void cuts_data();
    void cuts();
    void chronological_key_data();
    void chronological_key();
    void insertion_order_data();
    void insertion_order();
    void append_writes_crlf();
    void replace_and_delete_on_file();
    void chosen_line_alone_data();
    void chosen_line_alone();
    void absent_line_changes_nothing_data();
    void absent_line_changes_nothing();
    void replace_tells_whether_the_line_was_found_data();
    void replace_tells_whether_the_line_was_found();
    void reinsert_on_file();
    void missing_log_is_reported();
    void failed_rewrite_leaves_log_whole_data();
    void failed_rewrite_leaves_log_whole();
    void list_items_data();
    void list_items();
    void header_words_over_their_columns_data();
    void header_words_over_their_columns();
    void list_items_decoded_and_numbered();
};

void tst_logfile::build_line_data() {
    QTest::addColumn<QByteArray>("rstRecu");
    QTest::addColumn<QByteArray>("rstEnvoye");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("band");
    QTest::addColumn<QByteArray>("departement");
    QTest::addColumn<QByteArray>("observations");
    QTest::addColumn<QByteArray>("expected");

    // Columns 1 to 31: date (8), two blanks, time (5), two blanks, then the callsign padded to 12
    // plus two blanks, so the département starts at column 32.
    const QByteArray head = QByteArray("14/01/06") + "  " + "08:35" + "  " + "XX1XX" + "         ";
    // First name padded to 15 columns plus two blanks of separation, so the signal reports start
    // at column 53.
    const QByteArray name = QByteArray("JEAN") + "             ";
    // Empty observations still fill the last 30 columns, so every expected line is 104 bytes long.
    const QByteArray noObs(30, ' ');

    // Two-digit reports take three columns plus one blank (hence two blanks after "59"), the mode
    // takes four plus two, and the band number is right-justified in three columns ("  7") before
    // " Mhz ".
    QTest::newRow("SSB 59 band 7") << QByteArray("59") << QByteArray("59") << QByteArray("SSB")
                                   << QByteArray("7") << QByteArray("76") << QByteArray()
                                   << head + "76" + "  " + name + "59" + "  " + "59" + "  " + "SSB" + "   " +
                                          "  " + "7" + " Mhz " + noObs;
    QTest::newRow("CW 599 band 7") << QByteArray("599") << QByteArray("599") << QByteArray("CW")
                                   << QByteArray("7") << QByteArray("76") << QByteArray()
                                   << head + "76" + "  " + name + "599" + " " + "599" + " " + "CW" + "    " +
                                          "  " + "7" + " Mhz " + noObs;
    QTest::newRow("band 144") << QByteArray("59") << QByteArray("59") << QByteArray("SSB")
                              << QByteArray("144") << QByteArray("76") << QByteArray()
                              << head + "76" + "  " + name + "59" + "  " + "59" + "  " + "SSB" + "   " +
                                     "144" + " Mhz " + noObs;
    QTest::newRow("band 1.8") << QByteArray("59") << QByteArray("59") << QByteArray("SSB")
                              << QByteArray("1.8") << QByteArray("76") << QByteArray()
                              << head + "76" + "  " + name + "59" + "  " + "59" + "  " + "SSB" + "   " +
                                     "1.8" + " Mhz " + noObs;
    // An empty département still takes its two columns as blanks, and "PORTABLE QRP" (12 bytes) is
    // padded with 18 blanks to fill the 30 observation columns.
    QTest::newRow("no département, observations, band 14")
        << QByteArray("59") << QByteArray("599") << QByteArray("SSB") << QByteArray("14") << QByteArray()
        << QByteArray("PORTABLE QRP")
        << head + "  " + "  " + name + "59" + "  " + "599" + " " + "SSB" + "   " + " " + "14" + " Mhz " +
               "PORTABLE QRP" + QByteArray(18, ' ');
    // A four-letter mode leaves only the two separator blanks, and 30 observation bytes fill the
    // field exactly, with no padding.
    QTest::newRow("four-letter mode, full observations")
        << QByteArray("59") << QByteArray("59") << QByteArray("RTTY") << QByteArray("28") << QByteArray("2a")
        << QByteArray(30, 'O')
        << head + "2a" + "  " + name + "59" + "  " + "59" + "  " + "RTTY" + "  " + " " + "28" + " Mhz " +
               QByteArray(30, 'O');
}

void tst_logfile::build_line() {
    QFETCH(QByteArray, rstRecu);
    QFETCH(QByteArray, rstEnvoye);
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, band);
    QFETCH(QByteArray, departement);
    QFETCH(QByteArray, observations);
    QFETCH(QByteArray, expected);
    qso::Fields f = xx1xx();
    f.rstRecu = rstRecu;
    f.rstEnvoye = rstEnvoye;
    f.mode = mode;
    f.band = band;
    f.departement = departement;
    f.observations = observations;
    const QByteArray line = qso::buildLine(f);
    // Checks the hand-built expectation itself, so a miscounted literal fails here rather than as
    // a confusing line mismatch.
    QCOMPARE(expected.size(), 104);
    QCOMPARE(line, expected);
    // The columns the readers rely on.
    QCOMPARE(qso::bandWithUnit(line).left(7), band.rightJustified(3, ' ') + " Mhz");
    QCOMPARE(qso::mode(line), mode.leftJustified(4, ' '));
}

void tst_logfile::build_line_keeps_windows1252_bytes() {
    qso::Fields f = xx1xx();
    // cp1252 gives the Windows-1252 bytes, one byte per letter, so accented names keep the same
    // column widths as plain ones.
    f.prenom = cp1252("HÉLÈNE");
    f.observations = cp1252("CHÂTEAU");
    const QByteArray line = qso::buildLine(f);
    QCOMPARE(line.size(), 104);
    // "HÉLÈNE" is six bytes, so nine blanks pad it to the 15-column first-name field.
    QCOMPARE(qso::prenom(line), cp1252("HÉLÈNE") + QByteArray(9, ' '));
    // The first name starts at column 36 (index 35), so index 36 holds the second letter; 0xC9 is
    // É in Windows-1252.
    QCOMPARE(line.at(36), char(0xC9)); // column 37: É
    QCOMPARE(qso::observations(line), cp1252("CHÂTEAU") + QByteArray(23, ' '));
}

// Overlong fields are not cut: the 16-character callsign overruns its 12 columns and its two
// blanks, so "76" follows it directly, and all 35 observation bytes stay at the end of a line
// longer than 104.
void tst_logfile::build_line_with_too_long_field_does_not_crash() {
    qso::Fields f = xx1xx();
    f.callsign = "XX1XXXXXXXXXXXXX"; // 16
    f.observations = QByteArray(35, 'O');
    const QByteArray line = qso::buildLine(f);
    QVERIFY(line.startsWith("14/01/06  08:35  XX1XXXXXXXXXXXXX76"));
    QVERIFY(line.endsWith(QByteArray(35, 'O')));
}

// Each row lists the eleven readers' results in the order used by cuts(): date, time, callsign,
// département, first name, both reports, mode, band number, band with unit and observations.
void tst_logfile::cuts_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("fields");
    qso::Fields f = xx1xx();
    f.observations = "QRP";
    // Fields keep their padding as read from the columns, for example a 12-column callsign and a
    // 3-column report "59 ".
    QTest::newRow("full line")
        << qso::buildLine(f)
        << QList<QByteArray>{
               "14/01/06", "08:35", "XX1XX       ", "76",       "JEAN           ",          "59 ",
               "59 ",      "SSB ",  "  7",          "  7 Mhz ", "QRP" + QByteArray(27, ' ')};
    // A field that starts past the end of the line reads as empty, and one cut short returns just
    // the bytes present ("XX1").
    QTest::newRow("short line") << QByteArray("14/01/06  08:35  XX1")
                                << QList<QByteArray>{"14/01/06", "08:35", "XX1", "", "", "",
                                                     "",         "",      "",    "", ""};
    QTest::newRow("cut in the time") << QByteArray("14/01/06  08")
                                     << QList<QByteArray>{"14/01/06", "08", "", "", "", "",
                                                          "",         "",   "", "", ""};
    QTest::newRow("empty line") << QByteArray()
                                << QList<QByteArray>{"", "", "", "", "", "", "", "", "", "", ""};
    // Keeping 70 columns ends the line on the blank after the band number, so the band with its
    // unit reads as "  7 " and the observations are empty.
    QTest::newRow("line ending in the band")
        << qso::buildLine(f).left(70)
        << QList<QByteArray>{"14/01/06", "08:35", "XX1XX       ", "76", "JEAN           ", "59 ", "59 ",
                             "SSB ",     "  7",   "  7 ",         ""};
}

void tst_logfile::cuts() {
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, fields);
    const QList<QByteArray> got{qso::date(line),         qso::time(line),        qso::callsign(line),
                                qso::departement(line),  qso::prenom(line),      qso::rstRecu(line),
                                qso::rstEnvoye(line),    qso::mode(line),        qso::bandNumber(line),
                                qso::bandWithUnit(line), qso::observations(line)};
    QCOMPARE(got, fields);
}

void tst_logfile::chronological_key_data() {
    QTest::addColumn<QByteArray>("line");
    // An invalid QDateTime marks rows where chronologicalKey must return no value at all.
    QTest::addColumn<QDateTime>("key"); // invalid: unreadable
    const auto dt = [](int y, int m, int d, int h, int mi) {
        // Keys are compared in UTC, so both sides of each comparison have the same time spec.
        return QDateTime(QDate(y, m, d), QTime(h, mi), Qt::UTC);
    };
    QTest::newRow("2006, day first") << at("14/01/06", "08:35") << dt(2006, 1, 14, 8, 35);
    // Two-digit years split at 50: 00 to 49 read as 20xx, 50 to 99 as 19xx, as the next three rows
    // pin down at both edges.
    QTest::newRow("99 is 1999") << at("31/12/99", "23:59") << dt(1999, 12, 31, 23, 59);
    QTest::newRow("00 is 2000") << at("01/01/00", "00:00") << dt(2000, 1, 1, 0, 0);
    QTest::newRow("49 is 2049") << at("01/02/49", "12:00") << dt(2049, 2, 1, 12, 0);
    QTest::newRow("50 is 1950") << at("01/02/50", "12:00") << dt(1950, 2, 1, 12, 0);
    QTest::newRow("29 Feb of a leap year") << at("29/02/04", "10:00") << dt(2004, 2, 29, 10, 0);
    // Only the first 15 columns (date, two blanks, time) are needed; nothing after the time is
    // read for the key.
    QTest::newRow("time only needs columns 11-15") << QByteArray("14/01/06  08:35") << dt(2006, 1, 14, 8, 35);
    QTest::newRow("empty line") << QByteArray() << QDateTime();
    QTest::newRow("date only") << QByteArray("14/01/06") << QDateTime();
    QTest::newRow("letters") << QByteArray("Notes du 14 janvier") << QDateTime();
    // Impossible calendar dates are rejected rather than rolled over into the next month.
    QTest::newRow("31 February") << at("31/02/06", "08:35") << QDateTime();
    QTest::newRow("29 Feb of a common year") << at("29/02/05", "08:35") << QDateTime();
    QTest::newRow("month 13") << at("01/13/06", "08:35") << QDateTime();
    QTest::newRow("day 00") << at("00/01/06", "08:35") << QDateTime();
    QTest::newRow("time 25:99") << at("14/01/06", "25:99") << QDateTime();
    // 24:00 is rejected, so a day ends at 23:59 and midnight is written 00:00.
    QTest::newRow("time 24:00") << at("14/01/06", "24:00") << QDateTime();
    QTest::newRow("dashes") << at("14-01-06", "08:35") << QDateTime();
    QTest::newRow("time without colon") << at("14/01/06", "08h35") << QDateTime();
}

void tst_logfile::chronological_key() {
    QFETCH(QByteArray, line);
    QFETCH(QDateTime, key);
    const std::optional<QDateTime> got = qso::chronologicalKey(line);
    // A present key must exist exactly when the expected one is valid; the values are compared
    // only when both exist.
    QCOMPARE(got.has_value(), key.isValid());
    if (got)
        QCOMPARE(*got, key);
}

void tst_logfile::insertion_order_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("expected");

    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    const QByteArray c = at("15/01/06", "07:00", "C");
    const QList<QByteArray> abc{a, b, c};

    // early, middle and late fall before a, between a and b, and after c respectively; sameAsB has
    // exactly b's key.
    const QByteArray early = at("14/01/06", "07:00", "NEW");
    const QByteArray middle = at("14/01/06", "08:30", "NEW");
    const QByteArray late = at("16/01/06", "00:00", "NEW");
    const QByteArray sameAsB = at("14/01/06", "09:00", "NEW");
    QTest::newRow("empty log") << QList<QByteArray>{} << middle << QList<QByteArray>{middle};
    QTest::newRow("before every line") << abc << early << QList<QByteArray>{early, a, b, c};
    QTest::newRow("between two lines") << abc << middle << QList<QByteArray>{a, middle, b, c};
    QTest::newRow("after every line") << abc << late << QList<QByteArray>{a, b, c, late};
    // A new line goes before the first readable line whose key is not earlier than its own, so
    // with equal keys it lands ahead of the existing line.
    QTest::newRow("equal key goes before the equal line")
        << abc << sameAsB << QList<QByteArray>{a, sameAsB, b, c};
    QTest::newRow("next day, earlier hour") << abc << at("15/01/06", "06:59", "NEW")
                                            << QList<QByteArray>{a, b, at("15/01/06", "06:59", "NEW"), c};

    const QByteArray y2k = at("01/01/00", "00:00", "Y2K");
    const QByteArray eve = at("31/12/99", "23:59", "EVE");
    // The 50 year split means 31/12/99 reads as 1999 and sorts before 01/01/00 (2000), whichever
    // of them is already in the log.
    QTest::newRow("1999 before 2000") << QList<QByteArray>{y2k} << eve << QList<QByteArray>{eve, y2k};
    QTest::newRow("2000 after 1999") << QList<QByteArray>{eve} << y2k << QList<QByteArray>{eve, y2k};
    // Read as day/month: 02/01 is 2 January, before 01/02 (1 February).
    QTest::newRow("day first") << QList<QByteArray>{at("02/01/06", "00:00", "JAN"),
                                                    at("01/03/06", "00:00", "MAR")}
                               << at("01/02/06", "00:00", "FEB")
                               << QList<QByteArray>{at("02/01/06", "00:00", "JAN"),
                                                    at("01/02/06", "00:00", "FEB"),
                                                    at("01/03/06", "00:00", "MAR")};

    const QByteArray note = "Notes prises sur papier";
    const QByteArray impossible = at("31/02/06", "08:00", "BAD");
    // An empty line, free text and an impossible date have no key; they are skipped when looking
    // for the place but keep their positions.
    const QList<QByteArray> withUnreadable{QByteArray(), a, note, impossible, b};
    // a is earlier, the three unreadable lines are passed over, and b is the first later line, so
    // middle goes directly before b, after the unreadable ones.
    QTest::newRow("unreadable lines passed over")
        << withUnreadable << middle << QList<QByteArray>{QByteArray(), a, note, impossible, middle, b};
    // early goes just before a, the first readable line; the empty line ahead of it is not moved.
    QTest::newRow("unreadable first line stays first")
        << withUnreadable << early << QList<QByteArray>{QByteArray(), early, a, note, impossible, b};
    // With no readable line to stand before, the new line is appended.
    QTest::newRow("only unreadable lines")
        << QList<QByteArray>{note, impossible} << middle << QList<QByteArray>{note, impossible, middle};
    // A new line without a readable key cannot be placed, so it is appended at the end.
    QTest::newRow("unreadable new line goes last") << abc << note << QList<QByteArray>{a, b, c, note};
    QTest::newRow("impossible new date goes last")
        << abc << at("31/02/06", "00:00", "NEW")
        << QList<QByteArray>{a, b, c, at("31/02/06", "00:00", "NEW")};
    QTest::newRow("impossible new time goes last")
        << abc << at("14/01/06", "25:99", "NEW")
        << QList<QByteArray>{a, b, c, at("14/01/06", "25:99", "NEW")};
}

void tst_logfile::insertion_order() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(qso::inserted(lines, line), expected);
}

void tst_logfile::append_writes_crlf() {
    TestEnv env;
    env.writeFile(kLog, QByteArray());
    // Ajoute_QSO returns 0 on success and appends the line followed by CRLF; the line itself
    // carries no line end.
    const QByteArray one = qso::buildLine(xx1xx());
    const QByteArray two = at("14/01/06", "09:00", "F5XYZ");
    QCOMPARE(Ajoute_QSO(env.path(kLog), one), 0);
    QCOMPARE(Ajoute_QSO(env.path(kLog), two), 0);
    QCOMPARE(env.readFile(kLog), one + "\r\n" + two + "\r\n");
}

// A QSO logged twice the same minute gives two equal lines: an edit or a
// deletion acts on the chosen one alone, the other stays where it is.
void tst_logfile::replace_and_delete_on_file() {
    TestEnv env;
    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    const QByteArray c = at("14/01/06", "10:00", "C");
    const QByteArray d = at("14/01/06", "08:00", "D");
    // The file holds a at indices 0 and 2, so only the index tells the two equal lines apart.
    env.writeFile(kLog, a + "\r\n" + b + "\r\n" + a + "\r\n" + c + "\r\n");

    bool found = false;
    // Arguments are the log, the new text, the 0-based index of the line to change and the text
    // expected there; found reports whether that index held that text.
    QCOMPARE(Remplace_QSO(env.path(kLog), d, 2, a, &found), 0);
    QVERIFY(found);
    QCOMPARE(env.readFile(kLog), a + "\r\n" + b + "\r\n" + d + "\r\n" + c + "\r\n");
    // The rewrite goes through a scratch file named Temporaire.txt in the same folder, which must
    // be gone once the call returns.
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));

    QCOMPARE(Supprime_QSO(env.path(kLog), 0, a, &found), 0);
    QVERIFY(found);
    QCOMPARE(env.readFile(kLog), b + "\r\n" + d + "\r\n" + c + "\r\n");
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));

    // Trailing blanks are part of the line: the trimmed text is another line.
    QCOMPARE(Supprime_QSO(env.path(kLog), 0, b.trimmed(), &found), 0);
    QVERIFY(!found);
    QCOMPARE(env.readFile(kLog), b + "\r\n" + d + "\r\n" + c + "\r\n");

    QCOMPARE(Supprime_QSO(env.path(kLog), 0, b), 0);
    // After b is deleted the file is d, c, so c is now at index 1, and after that d is back at
    // index 0.
    QCOMPARE(Supprime_QSO(env.path(kLog), 1, c), 0);
    QCOMPARE(Supprime_QSO(env.path(kLog), 0, d), 0);
    QCOMPARE(env.readFile(kLog), QByteArray());
}

// The position is checked against the text: a line that moved (another QSO
// inserted or deleted before it) or another line at that place is left alone.
void tst_logfile::chosen_line_alone_data() {
    // Every row runs on the file a, b, a, so indices 0 and 2 hold equal lines and index 1 holds b.
    QTest::addColumn<int>("operation"); // 0 replace, 1 delete
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    const QByteArray n = at("14/01/06", "08:00", "NEW");
    QTest::newRow("replace the first of two equal lines")
        << 0 << 0 << true << n + "\r\n" + b + "\r\n" + a + "\r\n";
    QTest::newRow("replace the second") << 0 << 2 << true << a + "\r\n" + b + "\r\n" + n + "\r\n";
    // Index 1 holds b, not a, so nothing is replaced even though a appears elsewhere in the file.
    QTest::newRow("replace: another line there") << 0 << 1 << false << a + "\r\n" + b + "\r\n" + a + "\r\n";
    QTest::newRow("replace: past the end") << 0 << 3 << false << a + "\r\n" + b + "\r\n" + a + "\r\n";
    // Indices outside the file, negative or past the last line, count as not found rather than as
    // errors: the code stays 0 and the file is unchanged.
    QTest::newRow("replace: before the start") << 0 << -1 << false << a + "\r\n" + b + "\r\n" + a + "\r\n";
    QTest::newRow("delete the first of two equal lines") << 1 << 0 << true << b + "\r\n" + a + "\r\n";
    QTest::newRow("delete the second") << 1 << 2 << true << a + "\r\n" + b + "\r\n";
    QTest::newRow("delete: another line there") << 1 << 1 << false << a + "\r\n" + b + "\r\n" + a + "\r\n";
    QTest::newRow("delete: past the end") << 1 << 3 << false << a + "\r\n" + b + "\r\n" + a + "\r\n";
}

void tst_logfile::chosen_line_alone() {
    QFETCH(int, operation);
    QFETCH(int, index);
    QFETCH(bool, found);
    QFETCH(QByteArray, expected);
    TestEnv env;
    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    env.writeFile(kLog, a + "\r\n" + b + "\r\n" + a + "\r\n");
    // Starting from the opposite of the expected value proves the call writes found in every case
    // instead of leaving it untouched.
    bool wasFound = !found;
    const QByteArray n = at("14/01/06", "08:00", "NEW");
    // Operation 0 replaces and 1 deletes, both naming a as the line expected at index.
    const int code = operation == 0 ? Remplace_QSO(env.path(kLog), n, index, a, &wasFound)
                                    : Supprime_QSO(env.path(kLog), index, a, &wasFound);
    QCOMPARE(code, 0);
    QCOMPARE(wasFound, found);
    QCOMPARE(env.readFile(kLog), expected);
}

void tst_logfile::absent_line_changes_nothing_data() {
    QTest::addColumn<int>("operation"); // 0 replace, 1 delete
    QTest::newRow("replace") << 0;
    QTest::newRow("delete") << 1;
}

void tst_logfile::absent_line_changes_nothing() {
    QFETCH(int, operation);
    TestEnv env;
    const QByteArray a = at("14/01/06", "08:00", "A");
    // A file as another program might leave it: last line without its line end.
    const QByteArray content = a + "\r\n" + at("14/01/06", "09:00", "B");
    env.writeFile(kLog, content);
    const QByteArray absent = at("14/01/06", "08:00", "ABSENT");
    const int code =
        operation == 0 ? Remplace_QSO(env.path(kLog), a, 0, absent) : Supprime_QSO(env.path(kLog), 0, absent);
    QCOMPARE(code, 0);
    QCOMPARE(env.readFile(kLog), content);
}

void tst_logfile::replace_tells_whether_the_line_was_found_data() {
    QTest::addColumn<QByteArray>("oldLine");
    QTest::addColumn<QByteArray>("newLine");
    QTest::addColumn<bool>("found");
    const QByteArray a = at("14/01/06", "08:00", "A");
    QTest::newRow("present") << a << at("14/01/06", "08:00", "NEW") << true;
    // Replacing a line by identical text still counts as found.
    QTest::newRow("present, unchanged") << a << a << true;
    QTest::newRow("absent") << at("14/01/06", "08:00", "ABSENT") << at("14/01/06", "08:00", "NEW") << false;
    QTest::newRow("trimmed") << a.trimmed() << at("14/01/06", "08:00", "NEW") << false;
}

void tst_logfile::replace_tells_whether_the_line_was_found() {
    QFETCH(QByteArray, oldLine);
    QFETCH(QByteArray, newLine);
    QFETCH(bool, found);
    TestEnv env;
    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    env.writeFile(kLog, a + "\r\n" + b + "\r\n");
    bool wasFound = !found;
    QCOMPARE(Remplace_QSO(env.path(kLog), newLine, 0, oldLine, &wasFound), 0);
    QCOMPARE(wasFound, found);
    QCOMPARE(env.readFile(kLog), (found ? newLine : a) + "\r\n" + b + "\r\n");
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));

    // No log at all: nothing found either.
    QFile::remove(env.path(kLog));
    wasFound = true;
    QCOMPARE(Remplace_QSO(env.path(kLog), newLine, 0, oldLine, &wasFound), int(fileio::NotFound));
    QVERIFY(!wasFound);
}

void tst_logfile::reinsert_on_file() {
    TestEnv env;
    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    const QByteArray back = at("14/01/06", "08:30", "BACK");
    env.writeFile(kLog, QByteArray());
    // Reinsere_QSO places the line in chronological order rather than appending: a (08:00) goes
    // before b (09:00), then back (08:30) between them.
    QCOMPARE(Reinsere_QSO(env.path(kLog), b), 0);
    QCOMPARE(env.readFile(kLog), b + "\r\n");
    QCOMPARE(Reinsere_QSO(env.path(kLog), a), 0);
    QCOMPARE(Reinsere_QSO(env.path(kLog), back), 0);
    QCOMPARE(env.readFile(kLog), a + "\r\n" + back + "\r\n" + b + "\r\n");
    // Reinsere leaves neither of the two scratch names behind.
    QVERIFY(!env.exists(QStringLiteral("Temporaire6.txt")));
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));
}

void tst_logfile::missing_log_is_reported() {
    TestEnv env;
    const QString path = env.path(kLog);
    const QByteArray a = at("14/01/06", "08:00", "A");
    // The old text a + "x" matters little here: the missing file is reported before any line is
    // looked at.
    QCOMPARE(Remplace_QSO(path, a, 0, a + "x"), int(fileio::NotFound));
    QCOMPARE(Supprime_QSO(path, 0, a), int(fileio::NotFound));
    QCOMPARE(Reinsere_QSO(path, a), int(fileio::NotFound));
    // None of the three operations creates the log when it is missing.
    QVERIFY(!env.exists(kLog));
}

void tst_logfile::failed_rewrite_leaves_log_whole_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    // Each rewriting operation is failed at each of its four steps; the table pins the step and
    // errno to the code returned, for example a failed Write with ENOSPC to 61.
    const QStringList ops{QStringLiteral("Remplace"), QStringLiteral("Supprime"), QStringLiteral("Reinsere")};
    for (const QString& op : ops) {
        const QByteArray o = op.toLatin1();
        QTest::newRow((o + ": scratch refused").constData()) << op << int(fileio::Step::Open) << EACCES << 70;
        QTest::newRow((o + ": disk full").constData()) << op << int(fileio::Step::Write) << ENOSPC << 61;
        QTest::newRow((o + ": flush fails").constData()) << op << int(fileio::Step::Sync) << EIO << 57;
        QTest::newRow((o + ": rename fails").constData()) << op << int(fileio::Step::Rename) << EROFS << 70;
    }
    // Ajoute has no Rename row, since it appends to the log itself without a scratch file to
    // rename.
    QTest::newRow("Ajoute: refused") << QStringLiteral("Ajoute") << int(fileio::Step::Open) << EACCES << 70;
    QTest::newRow("Ajoute: disk full")
        << QStringLiteral("Ajoute") << int(fileio::Step::Write) << ENOSPC << 61;
    QTest::newRow("Ajoute: flush fails") << QStringLiteral("Ajoute") << int(fileio::Step::Sync) << EIO << 57;
}

void tst_logfile::failed_rewrite_leaves_log_whole() {
    QFETCH(QString, operation);
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(int, code);
    TestEnv env;
    const QByteArray a = at("14/01/06", "08:00", "A");
    const QByteArray b = at("14/01/06", "09:00", "B");
    // a appears at indices 0 and 2, so Remplace and Supprime at index 0 find their line and really
    // reach the writing steps.
    const QByteArray content = a + "\r\n" + b + "\r\n" + a + "\r\n";
    env.writeFile(kLog, content);
    const QString log = env.path(kLog);
    const bool append = operation == QStringLiteral("Ajoute");
    // Reading the log stays possible; the failure hits the writing.
    fileio::setFaultHook([&](fileio::Step s, const QString& path) {
        if (int(s) != step)
            return 0;
        // For the rewrites only scratch-file paths and the rename are hit, so reading the log
        // still works; Ajoute writes the log directly, so every path at its step is hit.
        const bool target =
            append || s == fileio::Step::Rename || path.contains(QStringLiteral("Temporaire"));
        return target ? err : 0;
    });
    int result = -1;
    const QByteArray other = at("14/01/06", "08:30", "NEW");
    if (operation == QStringLiteral("Remplace"))
        result = Remplace_QSO(log, other, 0, a);
    else if (operation == QStringLiteral("Supprime"))
        result = Supprime_QSO(log, 0, a);
    else if (operation == QStringLiteral("Reinsere"))
        result = Reinsere_QSO(log, other);
    else
        result = Ajoute_QSO(log, other);
    // The hook is cleared before the checks, because a failed QCOMPARE returns from the test and
    // would otherwise leave the fault active in later tests.
    fileio::setFaultHook({});
    QCOMPARE(result, code);
    // Whatever step failed, the log keeps its original bytes and both scratch files are removed.
    QCOMPARE(env.readFile(kLog), content);
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));
    QVERIFY(!env.exists(QStringLiteral("Temporaire6.txt")));
}

void tst_logfile::list_items_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("item");
    // The number is right-justified in four columns and followed by two blanks, so the line text
    // starts at item column 7.
    QTest::newRow("1") << 1 << QByteArray("14/01/06") << QByteArray("   1  14/01/06");
    QTest::newRow("12") << 12 << QByteArray("x") << QByteArray("  12  x");
    QTest::newRow("123") << 123 << QByteArray("x") << QByteArray(" 123  x");
    QTest::newRow("1234") << 1234 << QByteArray("x") << QByteArray("1234  x");
    // Numbers wider than four digits are not cut; they push the line text one column to the right.
    QTest::newRow("five digits take five columns") << 10000 << QByteArray("x") << QByteArray("10000  x");
    QTest::newRow("empty line") << 7 << QByteArray() << QByteArray("   7  ");
    // The line is appended as is, so its trailing blanks and an empty line both survive in the
    // item.
    QTest::newRow("trailing blanks kept") << 2 << QByteArray("a  ") << QByteArray("   2  a  ");
}

void tst_logfile::list_items() {
    QFETCH(int, number);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, item);
    QCOMPARE(qsolist::item(number, line), item);
}

// The header's words stand over the columns of their fields in an item: the
// header once had "Dpt" over the first names and "Bande" over the remarks.
void tst_logfile::header_words_over_their_columns_data() {
    QTest::addColumn<QByteArray>("word");
    // Columns are 1-based; 6 + n is line column n shifted by the six-character number prefix.
    QTest::addColumn<int>("column"); // 1-based, in the item
    const QByteArray item = qsolist::item(1, qso::buildLine(xx1xx()));
    // Finds the 1-based item column where a field's text first appears, so the callsign column
    // follows the layout that buildLine produces.
    const auto at = [&](const QByteArray& field) {
        return static_cast<int>(item.indexOf(field)) + 1;
    };
    QTest::newRow("number") << QByteArray("N\xB0") << 3;
    QTest::newRow("date") << QByteArray("Date") << 7;
    QTest::newRow("time") << QByteArray("Heure") << 17;
    QTest::newRow("callsign") << QByteArray("Indicatif") << at("XX1XX");
    QTest::newRow("departement") << QByteArray("Dpt") << 6 + 32;
    QTest::newRow("first name") << QByteArray("Prenom") << 6 + 36;
    // The header reads "RST R E"; the trailing blank in "R " makes the check land on the
    // standalone R over the received report and not on the R of RST.
    QTest::newRow("report received, its R") << QByteArray("R ") << 6 + 53;
    QTest::newRow("report sent") << QByteArray("E ") << 6 + 57;
    QTest::newRow("mode") << QByteArray("Mode") << 6 + 61;
    QTest::newRow("band") << QByteArray("Bande") << 6 + 67;
    QTest::newRow("observations") << QByteArray("Observations") << 6 + 75;
}

void tst_logfile::header_words_over_their_columns() {
    QFETCH(QByteArray, word);
    QFETCH(int, column);
    const QByteArray header = qsolist::header();
    // Takes from the header as many bytes as the word has, starting at its expected 1-based
    // column.
    const QByteArray atColumn = text::mid(header, column, static_cast<int>(word.size()));
    QCOMPARE(atColumn, word);
    // Words and order as always.
    QCOMPARE(text::decode(header).simplified(),
             QStringLiteral("N° Date Heure Indicatif Dpt Prenom RST R E Mode Bande Observations"));
}

void tst_logfile::list_items_decoded_and_numbered() {
    // An empty list gives no items.
    QCOMPARE(qsolist::items({}), QStringList());
    QList<QByteArray> lines;
    for (int i = 0; i < 12; ++i)
        lines.append(at("14/01/06", "08:00", "F1ABC"));
    qso::Fields f = xx1xx();
    f.prenom = cp1252("HÉLÈNE");
    // Index 4 holds Windows-1252 accents and index 5 an empty line, so the items show both
    // decoding and numbering of an empty entry.
    lines[4] = qso::buildLine(f);
    lines[5] = QByteArray();
    const QStringList items = qsolist::items(lines);
    QCOMPARE(items.size(), 12);
    QCOMPARE(items.first(), QStringLiteral("   1  ") + QString::fromLatin1(lines.first()));
    // In item 5 the first name starts at 0-based index 6 + 35, and its cp1252 bytes are decoded
    // into the QString "HÉLÈNE".
    QCOMPARE(items.at(4).mid(6 + 35, 6), QStringLiteral("HÉLÈNE"));
    QCOMPARE(items.at(5), QStringLiteral("   6  "));
    // The twelfth item shows two-digit numbers right-justified in the same four columns.
    QVERIFY(items.last().startsWith(QStringLiteral("  12  14/01/06")));
}

QTEST_MAIN(tst_logfile)
#include "tst_logfile.moc"
