// Callsign entry and recording: the duplicate question, the first-name
// directory, the route by prefix, the line written live, deferred or
// inserted, the reset after it, and what a refused or failed recording keeps.

#include "SaisieFixture.h"

#include "setup/Settings.h"
#include "storage/QsoList.h"

#include <cerrno>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

// Builds padding for the fixed-width lines the tests compare byte for byte.
QByteArray sp(int n) {
    return QByteArray(n, ' ');
}

// The directory line of XX1XX, département 76, JEAN.
const QByteArray kXx1xxDirectory = "XX1XX" + sp(8) + "76 JEAN\r\n";

} // namespace

// Each slot drives the real window through the fixture and checks the log and directory bytes.
class tst_saisie_recording : public QObject {
    Q_OBJECT
private slots:
    void live_line_is_byte_exact_data();
    void live_line_is_byte_exact();
    void recorded_before_the_first_tick();
    void deferred_entry_takes_the_typed_date_and_time();
    void reset_after_recording_data();
    void reset_after_recording();
    void first_name_and_remarks_in_capitals();
    void directory_line_appended_or_replaced();
    void known_and_unknown_callsign();
    void routing_by_prefix_data();
    void routing_by_prefix();
    void callsign_checks_data();
    void callsign_checks();
    void duplicate_question_data();
    void duplicate_question();
    void duplicate_rule_data();
    void duplicate_rule();
    void insertion_by_date_and_time_data();
    void insertion_by_date_and_time();
    void refused_recording_keeps_the_qso_data();
    void refused_recording_keeps_the_qso();
    void failed_write_leaves_the_files_whole_data();
    void failed_write_leaves_the_files_whole();
};

// In the settings, mode "0" is SSB and "1" is CW; band "2" is 7, "10" is 144 and "0" is 1.8.
void tst_saisie_recording::live_line_is_byte_exact_data() {
    QTest::addColumn<bool>("localTime");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QByteArray>("line");
    const QDateTime utc(QDate(2006, 1, 14), QTime(8, 35, 12), Qt::UTC);
    const QDateTime local(QDate(2006, 1, 14), QTime(9, 35, 12));
    // Widths: call 14, département 4, first name 17. Together with date (10), time (7), reports
    // (8), mode and band (9) and the tail (35), the line comes to 104 bytes.
    const QByteArray call = "XX1XX" + sp(9) + "76" + sp(2) + "JEAN" + sp(13);
    const QByteArray tail = " Mhz " + sp(30);
    QTest::newRow("UTC, SSB on 7") << false << "0"
                                   << "2" << utc << local
                                   << "14/01/06  08:35  " + call + "59  59  SSB     7" + tail;
    QTest::newRow("local time, SSB on 7")
        << true << "0"
        << "2" << utc << local << "14/01/06  09:35  " + call + "59  59  SSB     7" + tail;
    // Reports are "599 " in CW and "59  " in SSB. The band is right-aligned after the mode: "CW
    // 144", "SSB     7".
    QTest::newRow("UTC, CW on 144") << false << "1"
                                    << "10" << utc << local
                                    << "14/01/06  08:35  " + call + "599 599 CW    144" + tail;
    QTest::newRow("UTC, CW on 1.8") << false << "1"
                                    << "0" << utc << local
                                    << "14/01/06  08:35  " + call + "599 599 CW    1.8" + tail;
    // Local time is one hour ahead, so 23:50 UTC on the 14th is written as 00:50 on the 15th.
    QTest::newRow("local date past midnight")
        << true << "0"
        << "2" << QDateTime(QDate(2006, 1, 14), QTime(23, 50, 7), Qt::UTC)
        << QDateTime(QDate(2006, 1, 15), QTime(0, 50, 7))
        << "15/01/06  00:50  " + call + "59  59  SSB     7" + tail;
    // In UTC, the same moment keeps the 14th, even though the local clock has passed midnight.
    QTest::newRow("UTC date before midnight local")
        << false << "0"
        << "2" << QDateTime(QDate(2006, 1, 14), QTime(23, 50, 7), Qt::UTC)
        << QDateTime(QDate(2006, 1, 15), QTime(0, 50, 7))
        << "14/01/06  23:50  " + call + "59  59  SSB     7" + tail;
}

// The QSO of the layout's example, typed live and recorded with "Validez".
void tst_saisie_recording::live_line_is_byte_exact() {
    QFETCH(bool, localTime);
    QFETCH(QString, mode);
    QFETCH(QString, band);
    QFETCH(QDateTime, utc);
    QFETCH(QDateTime, local);
    QFETCH(QByteArray, line);
    // Guards the row itself: every expected line must be 104 bytes.
    QCOMPARE(line.size(), 104);
    Saisie s({}, kXx1xxDirectory);
    settings::write(settings::kModeActivite, mode);
    settings::write(settings::kBandeActivite, band);
    s.utc = utc;
    s.local = local;
    QVERIFY(s.open());
    // The clock is switched before the tick, so the tick already takes the chosen time.
    if (localTime)
        s.action("Mnu_UTC_Non")->trigger();
    s.tick();
    // Typed in lower case; XX1XX is known and foreign, so the focus lands on Prenom_Q with the
    // fields filled.
    s.typeEnter(QStringLiteral("xx1xx"));
    QVERIFY(s.hasFocus("Prenom_Q"));
    s.button("Valide_Q")->click();
    // The log holds exactly the expected line, ended by CR LF.
    QCOMPARE(s.logBytes(), line + "\r\n");
    QCOMPARE(s.env.messages.count(), 0);
}

// A QSO recorded within the first second still takes the clock's date and time.
void tst_saisie_recording::recorded_before_the_first_tick() {
    Saisie s;
    QVERIFY(s.open());
    // Before any tick the window has no date of its own, yet the line gets 14/01/06 08:35.
    QVERIFY(s.window->dateJour().isEmpty());
    s.typeEnter(QStringLiteral("ON4AB"));
    s.button("Valide_Q")->click();
    QVERIFY(s.log().value(0).startsWith("14/01/06  08:35  ON4AB"));
}

// Every field by its keys, the date and time typed without their separators.
void tst_saisie_recording::deferred_entry_takes_the_typed_date_and_time() {
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    s.action("Mnu_Diff_Oui")->trigger();
    s.find<QWidget>("Indi_Q")->setFocus();
    s.typeEnter(QStringLiteral("f5abc"));
    // The Enter presses walk the fields in order: Indi_Q, Dpt_Q, Prenom_Q, both reports,
    // Observation_Q, then Date_Q.
    s.typeEnter(QStringLiteral("75"));
    s.typeEnter(QStringLiteral("paul"));
    s.clearField();
    s.typeEnter(QStringLiteral("57"));
    s.clearField();
    s.typeEnter(QStringLiteral("58"));
    s.typeEnter(QStringLiteral("qrp"));
    QVERIFY(s.hasFocus("Date_Q"));
    s.type(QStringLiteral("120506"));
    // The slashes are added while typing: "120506" becomes "12/05/06".
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05/06"));
    s.enter();
    // Enter on the date also stores it as the activity date setting.
    QCOMPARE(settings::read(settings::kDateActivite), QStringLiteral("12/05/06"));
    QVERIFY(s.hasFocus("Heure_Q"));
    s.type(QStringLiteral("1402"));
    QCOMPARE(s.text("Heure_Q"), QStringLiteral("14:02"));
    s.enter();
    QVERIFY(s.hasFocus("Valide_Q"));
    s.enter(); // Enter on the focused button clicks it
    // Lower-case entries are stored in capitals. Mode and band come from the settings left at
    // their defaults, SSB and 3.5.
    qso::Fields f{"12/05/06", "14:02", "F5ABC", "75", "PAUL", "57", "58", "SSB", "3.5", "QRP"};
    QCOMPARE(s.log(), QList<QByteArray>{qso::buildLine(f)});
    // Deferred entry stays on: the date is kept for the next QSO, the time is not.
    QVERIFY(s.edit("Date_Q")->isVisible());
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05/06"));
    QVERIFY(s.text("Heure_Q").isEmpty());
}

void tst_saisie_recording::reset_after_recording_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reports");
    QTest::newRow("SSB") << "0"
                         << "59";
    QTest::newRow("CW") << "1"
                        << "599";
}

void tst_saisie_recording::reset_after_recording() {
    QFETCH(QString, mode);
    QFETCH(QString, reports);
    // With 10 QSOs in the log, the next number is 11.
    Saisie s(fixture::qsoLines(10));
    settings::write(settings::kModeActivite, mode);
    QVERIFY(s.open());
    s.tick();
    QCOMPARE(s.text("Num_Q"), QStringLiteral("11"));
    s.typeEnter(QStringLiteral("F6XYZ"));
    s.typeEnter(QStringLiteral("76"));
    s.typeEnter(QStringLiteral("marc"));
    s.clearField();
    s.typeEnter(QStringLiteral("44"));
    s.clearField();
    s.typeEnter(QStringLiteral("45"));
    s.type(QStringLiteral("note"));
    s.button("Valide_Q")->click();

    QCOMPARE(s.log().size(), 11);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("12"));
    QCOMPARE(s.list()->count(), 11);
    // The list grows to 11 rows and selects the new QSO, at row 10 counting from 0.
    QCOMPARE(s.list()->currentRow(), 10);
    QVERIFY(s.window->ligneListe().startsWith(QStringLiteral("  11  14/01/06  08:35  F6XYZ")));
    QCOMPARE(s.window->qsoSelectionne(), s.log().last());
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.colour("Indi_Q"), ui::kCurrent);
    for (const char* name : {"Indi_Q", "Dpt_Q", "Prenom_Q", "Observation_Q", "Heure_Q"})
        QVERIFY2(s.text(name).isEmpty(), name);
    // The reports go back to the mode's default; the 44 and 45 typed before are dropped.
    QCOMPARE(s.text("QRKR_Q"), reports);
    QCOMPARE(s.text("QRKE_Q"), reports);
    // The fields after the call stay disabled and waiting until a new call is entered.
    for (const char* name : {"Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q", "Observation_Q"})
        QVERIFY2(!s.edit(name)->isEnabled(), name);
    for (const char* name : {"Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q"})
        QCOMPARE(s.colour(name), ui::kWaiting);
    QVERIFY(!s.button("Valide_Q")->isEnabled());
    QVERIFY(!s.edit("Date_Q")->isVisible());
    QVERIFY(!s.window->modeEdition());
    // The window's copy of the log and the list items match the file as written.
    QCOMPARE(s.window->logLines(), s.log());
    QCOMPARE(s.items(), qsolist::items(s.log()));
}

void tst_saisie_recording::first_name_and_remarks_in_capitals() {
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    s.typeEnter(QStringLiteral("ON4AB"));
    // Set directly, so the accented text reaches the field as it is.
    s.edit("Prenom_Q")->setText(QStringLiteral("hélène"));
    // ON4AB is foreign, so the focus is on Prenom_Q. Three Enters reach Observation_Q; two more
    // move to Validez and click it.
    s.enter();
    s.enter();
    s.enter();
    s.edit("Observation_Q")->setText(QStringLiteral("œuvre à côté"));
    s.enter();
    s.enter();
    const QByteArray line = s.log().value(0);
    // The capitals keep their accents in the code page; each field is padded to its width, 15 and
    // 30.
    QCOMPARE(qso::prenom(line), fixture::cp1252Padded("HÉLÈNE", 15));
    QCOMPARE(qso::observations(line), fixture::cp1252Padded("ŒUVRE À CÔTÉ", 30));
}

// The directory follows the recordings: a new callsign is appended, a known
// one is rewritten in its place.
void tst_saisie_recording::directory_line_appended_or_replaced() {
    const QByteArray before =
        "F1AAA" + sp(8) + "27 ANNE\r\n" + kXx1xxDirectory + "F1BBB" + sp(8) + "14 LUC\r\n";
    Saisie s({}, before);
    QVERIFY(s.open());
    s.tick();
    s.typeEnter(QStringLiteral("ON4AB"));
    // ON4AB is unknown, so the first name typed next is the one stored.
    QVERIFY(s.window->prenomAbsent());
    s.typeEnter(QStringLiteral("eric"));
    s.button("Valide_Q")->click();
    // The new line has a blank département: 8 spaces of padding plus 3 for the empty "76 " column.
    QCOMPARE(s.directory(), before + "ON4AB" + sp(8) + sp(3) + "ERIC\r\n");

    s.typeEnter(QStringLiteral("XX1XX"));
    QVERIFY(!s.window->prenomAbsent());
    s.edit("Prenom_Q")->setText(QStringLiteral("jeannot"));
    s.button("Valide_Q")->click();
    // XX1XX's line is rewritten in place with JEANNOT; the order of the lines is kept, and ON4AB
    // stays last.
    QCOMPARE(s.directory(), "F1AAA" + sp(8) + "27 ANNE\r\nXX1XX" + sp(8) + "76 JEANNOT\r\nF1BBB" + sp(8) +
                                "14 LUC\r\nON4AB" + sp(11) + "ERIC\r\n");
}

void tst_saisie_recording::known_and_unknown_callsign() {
    Saisie s({}, kXx1xxDirectory + "F5BLK" + sp(8) + "   PIERRE\r\n");
    QVERIFY(s.open());
    // Known foreign callsign: both fields filled and enabled, the first name next.
    s.typeEnter(QStringLiteral("XX1XX"));
    QCOMPARE(s.text("Dpt_Q"), QStringLiteral("76"));
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("JEAN"));
    QVERIFY(s.edit("Dpt_Q")->isEnabled());
    QVERIFY(s.hasFocus("Prenom_Q"));
    QCOMPARE(s.colour("Prenom_Q"), ui::kCurrent);
    QCOMPARE(s.colour("Indi_Q"), ui::kWaiting);
    QVERIFY(s.button("Valide_Q")->isEnabled());
    // Called directly to clear the entry between cases.
    s.window->Annule_Q_Click();
    // Known with a blank département: empty and enabled.
    s.typeEnter(QStringLiteral("F5BLK"));
    QVERIFY(s.text("Dpt_Q").isEmpty());
    QVERIFY(s.edit("Dpt_Q")->isEnabled());
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("PIERRE"));
    QVERIFY(s.hasFocus("Dpt_Q"));
    s.window->Annule_Q_Click();
    // Unknown: nothing filled.
    s.typeEnter(QStringLiteral("F5NEW"));
    // Unknown French call: Prenom_Q stays empty and disabled, and the focus goes to Dpt_Q.
    QVERIFY(s.window->prenomAbsent());
    QVERIFY(s.text("Prenom_Q").isEmpty());
    QVERIFY(!s.edit("Prenom_Q")->isEnabled());
    QVERIFY(s.hasFocus("Dpt_Q"));
}

void tst_saisie_recording::routing_by_prefix_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("french");
    // Calls starting with F, TM, TK or HW go to the département; TA1AA shows that T alone is not
    // enough.
    QTest::newRow("F") << "F5ABC"
                       << "F5ABC" << true;
    QTest::newRow("f typed small") << "f5abc"
                                   << "F5ABC" << true;
    QTest::newRow("TM") << "TM5CW"
                        << "TM5CW" << true;
    QTest::newRow("TK") << "TK5XN"
                        << "TK5XN" << true;
    QTest::newRow("HW") << "HW2A"
                        << "HW2A" << true;
    QTest::newRow("Belgian") << "ON4XX"
                             << "ON4XX" << false;
    QTest::newRow("Spanish") << "EA3ABC"
                             << "EA3ABC" << false;
    QTest::newRow("T not French") << "TA1AA"
                                  << "TA1AA" << false;
}

void tst_saisie_recording::routing_by_prefix() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, french);
    Saisie s;
    QVERIFY(s.open());
    s.type(typed);
    QCOMPARE(s.text("Indi_Q"), shown);
    // Enter routes the focus by prefix: French calls go to Dpt_Q, all others to Prenom_Q, with
    // Dpt_Q disabled.
    s.enter();
    QCOMPARE(s.hasFocus("Dpt_Q"), french);
    QCOMPARE(s.hasFocus("Prenom_Q"), !french);
    QCOMPARE(s.edit("Dpt_Q")->isEnabled(), french);
    QCOMPARE(s.colour(french ? "Dpt_Q" : "Prenom_Q"), ui::kCurrent);
    QVERIFY(s.button("Valide_Q")->isEnabled());
    QVERIFY(!s.window->champEfface());
}

void tst_saisie_recording::callsign_checks_data() {
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("message");
    // Twelve characters is the limit: 13 are refused, 12 pass with no message.
    QTest::newRow("13 characters") << "F5ABCDEFGHIJK"
                                   << "12 caracteres maxi";
    QTest::newRow("12 characters") << "F5ABCDEFGHIJ" << QString();
    QTest::newRow("empty") << QString() << "Entrez un indicatif";
    QTest::newRow("not in the code page")
        << QStringLiteral("F5ŁAB")
        << text::unencodableMessage(QStringLiteral("F5ŁAB"), QStringLiteral("Indicatif"));
}

void tst_saisie_recording::callsign_checks() {
    QFETCH(QString, callsign);
    QFETCH(QString, message);
    Saisie s;
    QVERIFY(s.open());
    // Set directly, so the check sees the text exactly as given.
    s.edit("Indi_Q")->setText(callsign);
    s.enter();
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused call keeps the focus and the text; an accepted one moves on.
    QCOMPARE(s.hasFocus("Indi_Q"), !message.isEmpty());
    QCOMPARE(s.text("Indi_Q"), callsign);
}

void tst_saisie_recording::duplicate_question_data() {
    QTest::addColumn<bool>("abandon");
    QTest::newRow("Yes abandons") << true;
    QTest::newRow("No carries on") << false;
}

// The first QSO in the file is the one reported.
void tst_saisie_recording::duplicate_question() {
    QFETCH(bool, abandon);
    // Two matching CW 14 MHz QSOs; the question cites the date and time of the first.
    const QList<QByteArray> lines{qsoLine("14/01/06", "08:35", "XX1XX", "76", "JEAN", "CW", "14", "599"),
                                  qsoLine("15/01/06", "09:00", "XX1XX", "76", "JEANNOT", "CW", "14", "599")};
    Saisie s(lines, kXx1xxDirectory);
    settings::write(settings::kModeActivite, QStringLiteral("1"));
    // Mode "1" is CW and band "4" is 14 MHz, the same as both logged QSOs.
    settings::write(settings::kBandeActivite, QStringLiteral("4"));
    QVERIFY(s.open());
    abandon ? s.env.messages.answerYes() : s.env.messages.answerNo();
    s.typeEnter(QStringLiteral("XX1XX"));
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral(
                 "XX1XX JEAN Deja contacté le 14/01/06 a 08:35 sur 14 Mhz. Annuler la saisie ?")});
    QCOMPARE(s.env.messages.shown().first().buttons, ui::Buttons::YesNo);
    if (abandon) {
        // Yes clears the call and its fields and goes back to Indi_Q, with Validez disabled.
        QVERIFY(s.text("Indi_Q").isEmpty());
        QVERIFY(s.text("Dpt_Q").isEmpty());
        QVERIFY(s.text("Prenom_Q").isEmpty());
        QVERIFY(s.hasFocus("Indi_Q"));
        QVERIFY(!s.button("Valide_Q")->isEnabled());
    } else {
        QCOMPARE(s.text("Prenom_Q"), QStringLiteral("JEAN"));
        QVERIFY(s.hasFocus("Prenom_Q"));
        QVERIFY(s.button("Valide_Q")->isEnabled());
    }
    // The answer records nothing; the log is unchanged either way.
    QCOMPARE(s.log(), lines);
}

void tst_saisie_recording::duplicate_rule_data() {
    QTest::addColumn<QByteArray>("logged");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("band");
    QTest::addColumn<bool>("duplicate");
    const QByteArray cw14 = qsoLine("14/01/06", "08:35", "XX1XX", "", "", "CW", "14", "599");
    QTest::newRow("same band and mode") << cw14 << "1"
                                        << "4" << true;
    QTest::newRow("other mode") << cw14 << "0"
                                << "4" << false;
    QTest::newRow("other band") << cw14 << "1"
                                << "3" << false;
    // The 7 MHz QSO is years old and still counts, so the check covers the whole log, not only the
    // day.
    QTest::newRow("7 matches 7") << qsoLine("01/01/05", "10:00", "XX1XX", "", "", "SSB", "7") << "0"
                                 << "2" << true;
    QTest::newRow("144 does not match 7")
        << qsoLine("01/01/05", "10:00", "XX1XX", "", "", "SSB", "144") << "0"
        << "2" << false;
    // XX1XXA is not XX1XX: the whole call must match.
    QTest::newRow("longer callsign") << qsoLine("01/01/05", "10:00", "XX1XXA", "", "", "SSB", "7") << "0"
                                     << "2" << false;
}

void tst_saisie_recording::duplicate_rule() {
    QFETCH(QByteArray, logged);
    QFETCH(QString, mode);
    QFETCH(QString, band);
    QFETCH(bool, duplicate);
    Saisie s({logged});
    settings::write(settings::kModeActivite, mode);
    settings::write(settings::kBandeActivite, band);
    QVERIFY(s.open());
    // If the question comes, No is answered, so the entry always reaches Prenom_Q and the count
    // alone tells the cases apart.
    s.env.messages.answerNo();
    s.typeEnter(QStringLiteral("XX1XX"));
    QCOMPARE(s.env.messages.count(), duplicate ? 1 : 0);
    QVERIFY(s.hasFocus("Prenom_Q"));
}

void tst_saisie_recording::insertion_by_date_and_time_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("row");
    // Year 99 sorts before year 00, so 31/12/99 goes first.
    QTest::newRow("31/12/99 before 01/01/00") << "31/12/99"
                                              << "23:59" << 0;
    // A QSO with the same date and time as an existing one is put before it.
    QTest::newRow("same date and time goes before") << "01/01/00"
                                                    << "12:00" << 1;
    QTest::newRow("between") << "01/01/00"
                             << "12:30" << 2;
    QTest::newRow("after all") << "05/01/00"
                               << "08:00" << 3;
}

void tst_saisie_recording::insertion_by_date_and_time() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(int, row);
    const QList<QByteArray> lines{qsoLine("01/01/00", "00:00", "F5AAA", "76"),
                                  qsoLine("01/01/00", "12:00", "F5AAB", "27"),
                                  qsoLine("02/01/00", "09:00", "F5AAC", "14")};
    Saisie s(lines);
    QVERIFY(s.open());
    s.tick();
    // Ajout_QSO turns on insert mode: the date and time fields appear for the past QSO.
    s.button("Ajout_QSO")->click();
    QCOMPARE(s.label("Status")->text(), QStringLiteral("Mode Ajout d'un QSO"));
    QVERIFY(s.edit("Date_Q")->isVisible());
    QVERIFY(s.hasFocus("Indi_Q"));
    s.typeEnter(QStringLiteral("ON4AB"));
    // After the first name, three Enters pass the two reports and the remarks, reaching Date_Q.
    s.typeEnter(QStringLiteral("luc"));
    s.enter();
    s.enter();
    s.enter();
    QVERIFY(s.hasFocus("Date_Q"));
    // Digits only: the slashes and the colon come by themselves.
    s.typeEnter(QString(date).remove(QLatin1Char('/')));
    s.typeEnter(QString(time).remove(QLatin1Char(':')));
    QVERIFY(s.hasFocus("Valide_Q"));
    s.enter();

    const QList<QByteArray> after = s.log();
    QCOMPARE(after.size(), 4);
    QVERIFY(after.at(row).startsWith(date.toLatin1() + "  " + time.toLatin1() + "  ON4AB"));
    QList<QByteArray> others = after;
    others.removeAt(row);
    QCOMPARE(others, lines);
    // The list is renumbered, so the inserted row shows row+1 in its first six characters.
    QCOMPARE(s.items().at(row).left(6), QStringLiteral("   %1  ").arg(row + 1));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("5"));
    // The selection ends on the last row, whatever row the QSO went to.
    QCOMPARE(s.list()->currentRow(), 3);
    QVERIFY(s.label("Status")->text().isEmpty());
    QVERIFY(!s.window->modeInsertion());
    QVERIFY(s.text("Date_Q").isEmpty());
    QVERIFY(s.text("Heure_Q").isEmpty());
    QVERIFY(!s.edit("Date_Q")->isVisible());
    QVERIFY(!s.edit("Heure_Q")->isVisible());
    // Insert mode is over: the next QSO is appended with the clock's time.
    s.typeEnter(QStringLiteral("ON4CD"));
    s.button("Valide_Q")->click();
    // Out of insert mode, the next QSO goes to the end with the clock's date and time.
    QVERIFY(s.log().last().startsWith("14/01/06  08:35  ON4CD"));
}

// Whatever is sent with "Validez" is checked before anything is written: a
// line that would leave its columns, or bytes the files cannot hold, is
// refused with the field's message and every field is kept.
void tst_saisie_recording::refused_recording_keeps_the_qso_data() {
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // 16 letters against a 15-letter limit. The next rows are 31 remark characters against 30, and
    // a 4-character report against 3.
    QTest::newRow("first name too long") << false << "Prenom_Q"
                                         << "abcdefghijklmnop"
                                         << "15 caracteres maxi";
    QTest::newRow("remarks too long")
        << false << "Observation_Q" << QString(31, QLatin1Char('x')) << "30 caracteres maxi";
    QTest::newRow("report too long") << false << "QRKR_Q"
                                     << "5999"
                                     << "3 caracteres maxi";
    QTest::newRow("first name not in the code page")
        << false << "Prenom_Q" << QStringLiteral("Łukasz")
        << text::unencodableMessage(QStringLiteral("Łukasz"), QStringLiteral("Prénom"));
    QTest::newRow("remark not in the code page")
        << false << "Observation_Q" << QStringLiteral("73 ☺")
        << text::unencodableMessage(QStringLiteral("73 ☺"), QStringLiteral("Observations"));
    // A line end pasted into a field would split the QSO over two log lines.
    QTest::newRow("pasted line end in the first name")
        << false << "Prenom_Q" << QStringLiteral("AB\r\nCD")
        << text::unencodableMessage(QStringLiteral("AB\r\nCD"), QStringLiteral("Prénom"));
    QTest::newRow("pasted tab in the remarks")
        << false << "Observation_Q" << QStringLiteral("QRP\t5W")
        << text::unencodableMessage(QStringLiteral("QRP\t5W"), QStringLiteral("Observations"));
    QTest::newRow("deferred, no date")
        << true << "Date_Q" << QString()
        << "Attention le format date doit etre jj/mm/aa. Les '/' sont automatiques";
    // "1/05/06" is one character short of jj/mm/aa.
    QTest::newRow("deferred, short date")
        << true << "Date_Q"
        << "1/05/06"
        << "Attention le format date doit etre jj/mm/aa. Les '/' sont automatiques";
    // Set directly, so no colon is added, and "1402" does not fit hh:mm.
    QTest::newRow("deferred, time without colon")
        << true << "Heure_Q"
        << "1402"
        << "Attention le format de l'heure doit etre hhmm les ':' sont automatique";
}

void tst_saisie_recording::refused_recording_keeps_the_qso() {
    QFETCH(bool, deferred);
    QFETCH(QString, fieldName);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const QList<QByteArray> lines = fixture::qsoLines(2);
    Saisie s(lines, kXx1xxDirectory);
    QVERIFY(s.open());
    s.tick();
    if (deferred) {
        // Deferred entry is set up with a valid date and time, so only the row's field can fail.
        s.action("Mnu_Diff_Oui")->trigger();
        s.edit("Date_Q")->setText(QStringLiteral("12/05/06"));
        s.edit("Heure_Q")->setText(QStringLiteral("14:02"));
    }
    s.find<QWidget>("Indi_Q")->setFocus();
    s.typeEnter(QStringLiteral("XX1XX"));
    QLineEdit* field = s.edit(qPrintable(fieldName));
    // The field is enabled by force, so the bad value reaches it even where the routing would have
    // left it disabled.
    field->setEnabled(true);
    field->setText(value);
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.texts(), QStringList{message});
    QCOMPARE(s.log(), lines);
    QCOMPARE(s.directory(), kXx1xxDirectory);
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("XX1XX"));
    QCOMPARE(field->text(), value);
    // The QSO number did not advance, the field keeps the bad text, and the focus goes to the
    // failing field.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("3"));
    QVERIFY(s.button("Valide_Q")->isEnabled());
    QVERIFY(s.focused() == field);
}

// The write fails at one step: the message names the file, the log and the
// directory are byte for byte as before, the fields wait for another try,
// and the next try records the QSO once.
void tst_saisie_recording::failed_write_leaves_the_files_whole_data() {
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");
    const QString log = fixture::kLogName;
    // The step is stored as an int, since the row columns hold plain ints.
    const auto step = [](fileio::Step st) {
        return static_cast<int>(st);
    };
    QTest::newRow("append: open") << false << step(fileio::Step::Open) << log << log;
    QTest::newRow("append: write") << false << step(fileio::Step::Write) << log << log;
    QTest::newRow("append: flush") << false << step(fileio::Step::Sync) << log << log;
    // An insertion first writes a scratch file, then renames it over the log; the message names
    // the log in both cases.
    QTest::newRow("insertion: write") << true << step(fileio::Step::Write) << progdir::kScratchInsert << log;
    QTest::newRow("insertion: rename") << true << step(fileio::Step::Rename) << log << log;
}

void tst_saisie_recording::failed_write_leaves_the_files_whole() {
    QFETCH(bool, insert);
    QFETCH(int, step);
    QFETCH(QString, file);
    QFETCH(QString, named);
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines, kXx1xxDirectory);
    QVERIFY(s.open());
    s.tick();
    const QByteArray logBefore = s.logBytes();
    if (insert) {
        s.button("Ajout_QSO")->click();
        s.edit("Date_Q")->setText(QStringLiteral("13/01/06"));
        s.edit("Heure_Q")->setText(QStringLiteral("10:00"));
    }
    s.typeEnter(QStringLiteral("ON4AB"));
    s.typeEnter(QStringLiteral("luc"));
    // The hook returns ENOSPC only at the row's step and only on the row's file; every other
    // operation goes through.
    fileio::setFaultHook([&](fileio::Step st, const QString& path) {
        return static_cast<int>(st) == step && path.endsWith(QLatin1Char('/') + file) ? ENOSPC : 0;
    });
    s.button("Valide_Q")->click();
    // The hook is cleared at once, so the second click writes normally.
    fileio::setFaultHook({});

    QCOMPARE(s.env.messages.texts(), QStringList{fileio::failureMessage(fileio::DiskFull, named)});
    QCOMPARE(s.logBytes(), logBefore);
    QCOMPARE(s.directory(), kXx1xxDirectory);
    // A failure leaves no scratch file behind.
    QVERIFY(!s.env.exists(progdir::kScratch));
    QVERIFY(!s.env.exists(progdir::kScratchInsert));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("ON4AB"));
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("LUC"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("4"));
    QVERIFY(s.button("Valide_Q")->isEnabled());
    QCOMPARE(s.window->modeInsertion(), insert);
    // The entry is kept for another try: the QSO number is still 4, insert mode is unchanged and
    // the list still has 3 rows.
    QCOMPARE(s.list()->count(), 3);

    s.button("Valide_Q")->click();
    // Only the first try's message was shown; the retry succeeds without one.
    QCOMPARE(s.env.messages.count(), 1);
    QCOMPARE(s.log().size(), 4);
    // The new line is at row 0 when inserted and at row 3 when appended, and it appears in the log
    // once.
    QCOMPARE(s.log().count(s.window->logLines().value(insert ? 0 : 3)), 1);
    // The directory gets ON4AB's line once, from the retry only.
    QCOMPARE(s.directory(), kXx1xxDirectory + "ON4AB" + sp(11) + "LUC\r\n");
    QCOMPARE(s.text("Num_Q"), QStringLiteral("5"));
}

QTEST_MAIN(tst_saisie_recording)
#include "tst_saisie_recording.moc"
