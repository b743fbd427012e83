// Correcting the log from the main window: edit, delete, recover, insert and
// cancel, with the numbers, the selection, the "Recuperer" button and the files.

#include "SaisieFixture.h"

#include "setup/Settings.h"

#include <cerrno>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

// Twelve QSOs a minute apart from 08:00, F5AA1 to F5AA12; some with other fields.
QList<QByteArray> twelve() {
    QList<QByteArray> lines = fixture::qsoLines(12);
    lines[6] = qsoLine("14/01/06", "08:06", "F5AA7", "01", "PAUL", "CW", "14", "599", "QRP");
    lines[8] = qsoLine("14/01/06", "08:08", "ON4AB", "", "LUC");
    lines[9] = qsoLine("14/01/06", "08:09", "TK5AA", "2a", "ANGE");
    return lines;
}

// Builds a QStringList from Latin-1 literals in the order given, so one data row can list eight
// expected field texts in a single brace list.
QStringList strings(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

// Faults one step on the file named, with a full disk.
void failOn(fileio::Step step, const QString& file) {
    // The hook is captured by value, so it outlives this call. It returns ENOSPC only for the
    // chosen step on a path ending in "/" plus the file name, and 0 (no fault) for every other
    // step or path. Each test clears it with setFaultHook({}) right after the one click it
    // targets, so later file work runs without a fault.
    fileio::setFaultHook([step, file](fileio::Step st, const QString& path) {
        return st == step && path.endsWith(QLatin1Char('/') + file) ? ENOSPC : 0;
    });
}

} // namespace

// Each slot named with _data fills the table of the slot of the same name that follows it, and
// that slot reads the table through QFETCH. Every test builds its own Saisie, so no window or log
// is shared between rows.
class tst_saisie_editing : public QObject {
    Q_OBJECT
private slots:
    void edit_loads_the_chosen_qso_data();
    void edit_loads_the_chosen_qso();
    void edit_shows_the_number_data();
    void edit_shows_the_number();
    void edited_qso_replaces_its_line_data();
    void edited_qso_replaces_its_line();
    void edit_keeps_the_line_chosen_when_editing_began();
    void edited_departement_passes_its_check_data();
    void edited_departement_passes_its_check();
    void edit_refuses_a_date_or_time_out_of_format_data();
    void edit_refuses_a_date_or_time_out_of_format();
    void edit_asks_no_duplicate_question();
    void failed_edit_keeps_the_log_and_the_fields();
    void cancelling_an_edit();
    void nothing_selected_yet();
    void delete_answered_yes();
    void delete_answered_no();
    void failed_delete_keeps_the_qso();
    void recover_at_the_chronological_place();
    void recover_answered_no();
    void failed_recovery_can_be_tried_again();
    void cancel_in_insert_mode();
    void recording_key_in_insert_mode_inserts();
    void insert_during_an_edit_cancels_the_edit();
    void edit_in_insert_mode_leaves_insert_mode();
    void edit_gives_back_the_band_and_mode_data();
    void edit_gives_back_the_band_and_mode();
    void edited_line_gone_from_the_log_data();
    void edited_line_gone_from_the_log();
    void edit_and_delete_after_the_list_emptied();
};

// Row is the zero-based list index: 6 is F5AA7, 8 is ON4AB, 9 is TK5AA. Mode and band are compared
// as the combo's current text with its padding ("CW  ", " 14", "  7"), so a trimmed text would
// fail these rows.
void tst_saisie_editing::edit_loads_the_chosen_qso_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("fields"); // Indi, Dpt, Prenom, Rst R, Rst E, Obs, Date, Heure
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("band");
    QTest::newRow("CW, département 01")
        << 6 << strings({"F5AA7", "01", "PAUL", "599", "599", "QRP", "14/01/06", "08:06"}) << "CW  "
        << " 14";
    QTest::newRow("no département") << 8 << strings({"ON4AB", "", "LUC", "59", "59", "", "14/01/06", "08:08"})
                                    << "SSB "
                                    << "  7";
    QTest::newRow("Corsica") << 9 << strings({"TK5AA", "2a", "ANGE", "59", "59", "", "14/01/06", "08:09"})
                             << "SSB "
                             << "  7";
}

void tst_saisie_editing::edit_loads_the_chosen_qso() {
    QFETCH(int, row);
    QFETCH(QStringList, fields);
    QFETCH(QString, mode);
    QFETCH(QString, band);
    Saisie s(twelve());
    QVERIFY(s.open());
    s.list()->setListIndex(row);
    s.button("Edite_QSO")->click();
    QVERIFY(s.window->modeEdition());
    // names[i] is paired with fields.at(i), so this array and the data column must keep the same
    // order.
    const char* names[] = {"Indi_Q", "Dpt_Q",         "Prenom_Q", "QRKR_Q",
                           "QRKE_Q", "Observation_Q", "Date_Q",   "Heure_Q"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(s.text(names[i]), fields.at(i));
        QVERIFY2(s.edit(names[i])->isEnabled(), names[i]);
    }
    QCOMPARE(s.combo("Mode_Q")->currentText(), mode);
    QCOMPARE(s.combo("Bande_Q")->currentText(), band);
    // Date_Q and Heure_Q are hidden once the edit or insert ends (see the checks after the
    // recording and after cancelling), so seeing them and their labels here marks edit mode.
    for (const char* name : {"Date_Q", "Heure_Q", "Label6", "Label10"})
        QVERIFY2(s.find<QWidget>(name)->isVisible(), name);
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.colour("Indi_Q"), ui::kCurrent);
    QVERIFY(!s.window->champEfface());
    QVERIFY(s.env.messages.texts().isEmpty());
}

// Num_Q shows the edited QSO's number, row + 1, padded to at least two digits: row 6 gives "07",
// row 0 gives "01" and row 11 gives "12". With 1234 QSOs, row 1233 gives "1234", which shows a
// wider number is not cut. The next-number display elsewhere is not padded ("13", "2").
void tst_saisie_editing::edit_shows_the_number_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::newRow("7") << 12 << 6 << "07";
    QTest::newRow("1") << 12 << 0 << "01";
    QTest::newRow("12") << 12 << 11 << "12";
    QTest::newRow("1234") << 1234 << 1233 << "1234";
}

void tst_saisie_editing::edit_shows_the_number() {
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QString, shown);
    Saisie s(fixture::qsoLines(count));
    QVERIFY(s.open());
    s.list()->setListIndex(row);
    s.button("Edite_QSO")->click();
    QCOMPARE(s.text("Num_Q"), shown);
}

void tst_saisie_editing::edited_qso_replaces_its_line_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Validez") << false;
    QTest::newRow("F10") << true;
}

// In place: the other lines do not move, and Num_Q shows the next number.
void tst_saisie_editing::edited_qso_replaces_its_line() {
    QFETCH(bool, byKey);
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    // Row 6 is the CW QSO on 14 with 599 reports and the observation QRP, so the expected line
    // keeps all of that and only the first name changes.
    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    s.enter(); // the callsign accepted again: "Validez" is enabled
    s.find<QWidget>("Prenom_Q")->setFocus();
    s.clearField();
    // The name is typed in lower case and is expected as "MARC" in the log, so it is upper-cased
    // on its way to the log.
    s.type(QStringLiteral("marc"));
    if (byKey)
        s.press(Qt::Key_F10);
    else
        s.button("Valide_Q")->click();
    QVERIFY(s.env.messages.texts().isEmpty());
    QList<QByteArray> expected = lines;
    expected[6] = qsoLine("14/01/06", "08:06", "F5AA7", "01", "MARC", "CW", "14", "599", "QRP");
    QCOMPARE(s.log(), expected);
    // After the edit Num_Q goes back to 13, the next number for twelve QSOs, not 08 after the
    // edited one. The selection then moves to the last row, 11, rather than staying on row 6.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    QVERIFY(!s.window->modeEdition());
    QCOMPARE(s.list()->currentRow(), 11);
    QVERIFY(s.hasFocus("Indi_Q"));
    QVERIFY(!s.edit("Date_Q")->isVisible());
    // The next QSO is appended and numbered 13.
    s.typeEnter(QStringLiteral("ON4CD"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.log().size(), 13);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("14"));
}

// A click in the list during the edit does not change the line it replaces.
void tst_saisie_editing::edit_keeps_the_line_chosen_when_editing_began() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    // Editing starts on row 3 (F5AA4). The later click on row 7 changes qsoSelectionne, but the
    // replacement still goes to row 3.
    s.list()->setListIndex(3);
    s.button("Edite_QSO")->click();
    s.enter();
    s.list()->setListIndex(7);
    QCOMPARE(s.window->qsoSelectionne(), lines.at(7));
    s.edit("Prenom_Q")->setText(QStringLiteral("ALAIN"));
    s.button("Valide_Q")->click();
    QList<QByteArray> expected = lines;
    // Row 3 keeps its 08:03 time and département 76 from the fixture, and only the first name
    // becomes ALAIN. Row 7 is untouched.
    expected[3] = qsoLine("14/01/06", "08:03", "F5AA4", "76", "ALAIN");
    QCOMPARE(s.log(), expected);
}

// A leading zero ("01") and the Corsican letter form ("2a") must both pass the Enter check and be
// written back exactly as loaded.
void tst_saisie_editing::edited_departement_passes_its_check_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("departement");
    QTest::newRow("01") << 6 << "01";
    QTest::newRow("2a") << 9 << "2a";
}

// Loaded with its two characters, the département passes Enter and is written back as it was.
void tst_saisie_editing::edited_departement_passes_its_check() {
    QFETCH(int, row);
    QFETCH(QString, departement);
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(row);
    s.button("Edite_QSO")->click();
    // Focus is put straight on Dpt_Q, so Enter runs the département check. Landing on Prenom_Q
    // with no message means the check passed.
    s.find<QWidget>("Dpt_Q")->setFocus();
    s.enter();
    QVERIFY(s.env.messages.texts().isEmpty());
    QVERIFY(s.hasFocus("Prenom_Q"));
    s.press(Qt::Key_F10);
    // F10 with nothing changed writes back a log equal, line for line, to the original.
    QCOMPARE(s.log(), lines);
    QCOMPARE(qso::departement(s.log().at(row)), departement.toLatin1());
}

// Each bad value must bring up the message for its own field. The row with an empty date shows
// that nothing typed is refused the same way as a wrong format.
void tst_saisie_editing::edit_refuses_a_date_or_time_out_of_format_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString date =
        QStringLiteral("Attention le format date doit etre jj/mm/aa. Les '/' sont automatiques");
    const QString time =
        QStringLiteral("Attention le format de l'heure doit etre hhmm les ':' sont automatique");
    QTest::newRow("short date") << "Date_Q"
                                << "4/01/06" << date;
    QTest::newRow("dashes") << "Date_Q"
                            << "14-01-06" << date;
    QTest::newRow("empty date") << "Date_Q" << QString() << date;
    QTest::newRow("short time") << "Heure_Q"
                                << "8:06" << time;
    QTest::newRow("time with h") << "Heure_Q"
                                 << "08h06" << time;
}

void tst_saisie_editing::edit_refuses_a_date_or_time_out_of_format() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(2);
    s.button("Edite_QSO")->click();
    s.enter(); // the callsign accepted again: "Validez" is enabled
    // qPrintable turns the field column into the const char* name that edit(), text() and
    // hasFocus() take.
    s.edit(qPrintable(field))->setText(value);
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.texts(), QStringList{message});
    QCOMPARE(s.log(), lines);
    QVERIFY(s.window->modeEdition());
    QCOMPARE(s.text(qPrintable(field)), value);
    // Num_Q stays at "03", the number of edited row 2, which shows the edit has not ended. Focus
    // goes back to the refused field so it can be corrected.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("03"));
    QVERIFY(s.hasFocus(qPrintable(field)));
}

// The QSO under edit is in the log on its band and mode: no question, but the
// directory still fills the fields.
void tst_saisie_editing::edit_asks_no_duplicate_question() {
    // The second argument gives the directory a line for F5AA7 with département 27 and the name
    // PAULO. Enter on the callsign replaces the loaded "01" and "PAUL" with these, asks no
    // duplicate question, and moves focus to Dpt_Q.
    Saisie s(twelve(), "F5AA7" + QByteArray(8, ' ') + "27 PAULO\r\n");
    QVERIFY(s.open());
    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    s.enter();
    QCOMPARE(s.env.messages.count(), 0);
    QCOMPARE(s.text("Dpt_Q"), QStringLiteral("27"));
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("PAULO"));
    QVERIFY(s.hasFocus("Dpt_Q"));
}

void tst_saisie_editing::failed_edit_keeps_the_log_and_the_fields() {
    Saisie s(twelve());
    QVERIFY(s.open());
    const QByteArray before = s.logBytes();
    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    s.enter();
    s.edit("Prenom_Q")->setText(QStringLiteral("MARC"));
    // The fault is set after the edit has begun and cleared right after the click, so only the
    // write of the edited QSO fails, and the second Validez runs without a fault.
    failOn(fileio::Step::Rename, fixture::kLogName);
    s.button("Valide_Q")->click();
    fileio::setFaultHook({});
    QCOMPARE(s.env.messages.texts(),
             QStringList{fileio::failureMessage(fileio::DiskFull, fixture::kLogName)});
    QCOMPARE(s.logBytes(), before);
    // After the failure the directory is still empty and the scratch file is gone. The window
    // stays in edit mode with MARC and number 07, so the retry writes MARC into row 6 without
    // adding a line (12 lines in all).
    QVERIFY(s.directory().isEmpty());
    QVERIFY(!s.env.exists(progdir::kScratch));
    QVERIFY(s.window->modeEdition());
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("MARC"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("07"));
    s.button("Valide_Q")->click();
    QCOMPARE(qso::prenom(s.log().at(6)).trimmed(), QByteArray("MARC"));
    QCOMPARE(s.log().size(), 12);
}

// Cancelling clears the entry and gives Num_Q back the next number.
void tst_saisie_editing::cancelling_an_edit() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    // During the edit Num_Q shows the edited QSO's number, 07. Annuler gives back 13, and the
    // fields after Dpt_Q are disabled and shown in the waiting colour.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("07"));
    s.button("Annule_Q")->click();
    QVERIFY(!s.window->modeEdition());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    for (const char* name : {"Indi_Q", "Dpt_Q", "Prenom_Q", "Observation_Q"})
        QVERIFY2(s.text(name).isEmpty(), name);
    for (const char* name : {"Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q", "Observation_Q"}) {
        QVERIFY2(!s.edit(name)->isEnabled(), name);
        QCOMPARE(s.colour(name), ui::kWaiting);
    }
    // The reports follow the mode in use before the edit, not the edited QSO's CW.
    QCOMPARE(s.combo("Mode_Q")->currentText(), QStringLiteral("SSB"));
    // The received report is "59" for SSB, not the "599" the edited CW QSO carried.
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("59"));
    QVERIFY(!s.button("Valide_Q")->isEnabled());
    QVERIFY(!s.edit("Date_Q")->isVisible());
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.colour("Indi_Q"), ui::kCurrent);
    QCOMPARE(s.log(), lines);
}

// With an empty log and nothing clicked, both buttons only give their "Cliquez sur une ligne"
// message, in the order clicked. Nothing was deleted, so Recupere stays disabled.
void tst_saisie_editing::nothing_selected_yet() {
    Saisie s;
    QVERIFY(s.open());
    s.button("Edite_QSO")->click();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.env.messages.texts(), QStringList({QStringLiteral("Cliquez sur une ligne pour la modifier"),
                                                  QStringLiteral("Cliquez sur une ligne pour l'annuler")}));
    QVERIFY(!s.window->modeEdition());
    QVERIFY(!s.button("Recupere")->isEnabled());
    QVERIFY(s.log().isEmpty());
}

// QSO 5 of 12: removed, the list renumbered, 12 next, item 11 selected.
void tst_saisie_editing::delete_answered_yes() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    // Row 4 is F5AA5, which the question names.
    s.list()->setListIndex(4);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.env.messages.texts(), QStringList{QStringLiteral("Voulez vous effacer le QSO avec F5AA5 ?")});
    QList<QByteArray> expected = lines;
    expected.removeAt(4);
    QCOMPARE(s.log(), expected);
    const QStringList items = s.items();
    QCOMPARE(items.size(), 11);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(items.at(i), QStringLiteral("%1  ").arg(i + 1, 4) + text::decode(expected.at(i)));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("12"));
    // The selection goes to the new last row, 10, and qsoSelectionne follows it. qsoEfface keeps
    // the removed line so that Recupere can restore it.
    QCOMPARE(s.list()->currentRow(), 10);
    QCOMPARE(s.window->qsoSelectionne(), expected.last());
    QVERIFY(s.button("Recupere")->isEnabled());
    QCOMPARE(s.window->qsoEfface(), lines.at(4));
    QVERIFY(s.hasFocus("Indi_Q"));
}

void tst_saisie_editing::delete_answered_no() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    // A callsign and a département are half-entered before the question. Answering No leaves the
    // log unchanged but still clears these fields, disables Dpt_Q and selects the last row.
    s.typeEnter(QStringLiteral("F5XYZ"));
    s.type(QStringLiteral("27"));
    s.list()->setListIndex(4);
    s.env.messages.answerNo();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.log(), lines);
    QVERIFY(!s.button("Recupere")->isEnabled());
    QVERIFY(s.text("Indi_Q").isEmpty());
    QVERIFY(s.text("Dpt_Q").isEmpty());
    QVERIFY(!s.edit("Dpt_Q")->isEnabled());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    QCOMPARE(s.list()->currentRow(), 11);
    QVERIFY(s.hasFocus("Indi_Q"));
}

// Nothing left the log, so there is nothing to bring back.
void tst_saisie_editing::failed_delete_keeps_the_qso() {
    Saisie s(twelve());
    QVERIFY(s.open());
    const QByteArray before = s.logBytes();
    s.list()->setListIndex(4);
    s.env.messages.answerYes();
    // The write of the scratch file fails, yet the message names the log. The scratch file is
    // removed, and since the QSO never left the log, qsoEfface is empty and Recupere stays
    // disabled.
    failOn(fileio::Step::Write, progdir::kScratch);
    s.button("Efface_QSO")->click();
    fileio::setFaultHook({});
    QCOMPARE(s.env.messages.last(), fileio::failureMessage(fileio::DiskFull, fixture::kLogName));
    QCOMPARE(s.logBytes(), before);
    QVERIFY(!s.env.exists(progdir::kScratch));
    QVERIFY(!s.button("Recupere")->isEnabled());
    QVERIFY(s.window->qsoEfface().isEmpty());
    QCOMPARE(s.list()->count(), 12);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
}

void tst_saisie_editing::recover_at_the_chronological_place() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(4);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    // A QSO recorded meanwhile goes at the end.
    s.typeEnter(QStringLiteral("ON4CD"));
    s.button("Valide_Q")->click();
    // Eleven QSOs are left after the delete. ON4CD is recorded as number 12, so Num_Q shows 13.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));

    s.env.messages.clear();
    s.env.messages.answerYes();
    s.button("Recupere")->click();
    // The question names the deleted QSO's callsign, time, band and mode. For F5AA5 that is 08:04
    // on 7 Mhz in SSB.
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral("Voulez vous recuperer le QSO avec F5AA5 a 08:04 sur 7 Mhz en SSB")});
    const QList<QByteArray> after = s.log();
    QCOMPARE(after.size(), 13);
    // The recovered line goes back to index 4 by its 08:04 time, ahead of ON4CD at 08:35. The log
    // is therefore the original twelve plus ON4CD last.
    QCOMPARE(after.mid(0, 12), lines);
    // 08:35 is the time stamp new QSOs receive in these tests (the same time is checked after
    // cancelling an insert and for F5NEW).
    QVERIFY(after.last().startsWith("14/01/06  08:35  ON4CD"));
    QCOMPARE(s.items().at(4), QStringLiteral("   5  ") + text::decode(lines.at(4)));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("14"));
    // The selection goes to the last row, 12. Recupere is disabled, but qsoEfface still holds the
    // recovered line.
    QCOMPARE(s.list()->currentRow(), 12);
    QVERIFY(!s.button("Recupere")->isEnabled());
    QCOMPARE(s.window->qsoEfface(), lines.at(4));
}

void tst_saisie_editing::recover_answered_no() {
    Saisie s(twelve());
    QVERIFY(s.open());
    s.list()->setListIndex(6);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    s.env.messages.clear();
    s.env.messages.answerNo();
    s.button("Recupere")->click();
    // For row 6 the question reads "14 Mhz en CW", so band and mode come from the deleted line
    // itself. Answering No drops the line: Recupere is disabled, and the log stays at 11 with
    // Num_Q at 12.
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral("Voulez vous recuperer le QSO avec F5AA7 a 08:06 sur 14 Mhz en CW")});
    QCOMPARE(s.log().size(), 11);
    QVERIFY(!s.button("Recupere")->isEnabled());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("12"));
}

// The deleted QSO is only in memory: a failed recovery keeps the button for another try.
void tst_saisie_editing::failed_recovery_can_be_tried_again() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(4);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    // The snapshot is taken after the delete, so comparing with it shows the failed recovery left
    // the 11-line log unchanged.
    const QByteArray before = s.logBytes();
    s.env.messages.clear();
    s.env.messages.answerYes();
    // The Sync step on the insert scratch file fails. The scratch file is removed and Recupere
    // stays enabled, so the second try restores the original twelve lines exactly.
    failOn(fileio::Step::Sync, progdir::kScratchInsert);
    s.button("Recupere")->click();
    fileio::setFaultHook({});
    QCOMPARE(s.env.messages.last(), fileio::failureMessage(fileio::DiskFull, fixture::kLogName));
    QCOMPARE(s.logBytes(), before);
    QVERIFY(!s.env.exists(progdir::kScratchInsert));
    QVERIFY(s.button("Recupere")->isEnabled());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("12"));

    s.env.messages.answerYes();
    s.button("Recupere")->click();
    QCOMPARE(s.log(), lines);
    QVERIFY(!s.button("Recupere")->isEnabled());
}

// Cancelling ends insert mode: the next "Validez" appends again.
void tst_saisie_editing::cancel_in_insert_mode() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.tick();
    s.button("Ajout_QSO")->click();
    QCOMPARE(s.label("Status")->text(), QStringLiteral("Mode Ajout d'un QSO"));
    QVERIFY(s.window->modeInsertion());
    // The typed date stays in the hidden Date_Q after Annuler. The next QSO is still dated
    // 14/01/06 08:35 and appended at index 12, so that leftover value is not used outside insert
    // mode.
    s.edit("Date_Q")->setText(QStringLiteral("01/01/06"));
    s.button("Annule_Q")->click();
    QVERIFY(s.label("Status")->text().isEmpty());
    QVERIFY(!s.window->modeInsertion());
    QVERIFY(!s.edit("Date_Q")->isVisible());
    QCOMPARE(s.text("Date_Q"), QStringLiteral("01/01/06"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    s.typeEnter(QStringLiteral("ON4CD"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.log().mid(0, 12), lines);
    QVERIFY(s.log().value(12).startsWith("14/01/06  08:35  ON4CD"));
}

// The date and time typed in insert mode are the QSO's: a recording key
// inserts it at its place, as "Validez" does, and ends insert mode.
void tst_saisie_editing::recording_key_in_insert_mode_inserts() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.tick();
    s.button("Ajout_QSO")->click();
    // Enter moves from field to field. The date is typed as the digits "140106" and the time as
    // "0803", with the separators added by the fields. F10 then records the QSO without Validez.
    s.typeEnter(QStringLiteral("ON4CD"));
    s.typeEnter(QStringLiteral("eva"));
    s.enter();
    s.enter();
    s.enter();
    s.typeEnter(QStringLiteral("140106"));
    s.type(QStringLiteral("0803"));
    s.press(Qt::Key_F10);
    QVERIFY(s.env.messages.texts().isEmpty());
    const QList<QByteArray> after = s.log();
    QCOMPARE(after.size(), 13);
    // The new QSO at 08:03 takes index 3, and F5AA4, also at 08:03, moves to index 4. When two
    // QSOs share a time, the inserted one goes first. Num_Q then shows 14, for 13 QSOs plus one.
    QVERIFY(after.at(3).startsWith("14/01/06  08:03  ON4CD"));
    QCOMPARE(after.at(4), lines.at(3));
    QVERIFY(!s.window->modeInsertion());
    QVERIFY(s.label("Status")->text().isEmpty());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("14"));
    QVERIFY(!s.edit("Heure_Q")->isVisible());
}

// The edit is cancelled: the QSO inserted is a new one, the edited line stays
// once and as it was, and the numbers go on after the last QSO.
void tst_saisie_editing::insert_during_an_edit_cancels_the_edit() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    // Ajout_QSO during an edit ends the edit and enters insert mode. The fields are emptied, Num_Q
    // shows the next number, 13, and the date and time become visible.
    s.button("Ajout_QSO")->click();
    QVERIFY(!s.window->modeEdition());
    QVERIFY(s.window->modeInsertion());
    QCOMPARE(s.label("Status")->text(), QStringLiteral("Mode Ajout d'un QSO"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    for (const char* name : {"Indi_Q", "Dpt_Q", "Prenom_Q", "Observation_Q"})
        QVERIFY2(s.text(name).isEmpty(), name);
    QVERIFY(s.edit("Date_Q")->isVisible());
    QVERIFY(s.hasFocus("Indi_Q"));

    s.typeEnter(QStringLiteral("ON4CD"));
    s.typeEnter(QStringLiteral("eva"));
    s.edit("Date_Q")->setText(QStringLiteral("14/01/06"));
    s.edit("Heure_Q")->setText(QStringLiteral("08:03"));
    s.button("Valide_Q")->click();
    QVERIFY(s.env.messages.texts().isEmpty());
    QList<QByteArray> expected = lines;
    // The inserted line has no département, SSB and band 3.5, and sits at index 3 by its 08:03
    // time, ahead of F5AA4. The edited F5AA7 line appears once and unchanged.
    expected.insert(3, qsoLine("14/01/06", "08:03", "ON4CD", "", "EVA", "SSB", "3.5"));
    QCOMPARE(s.log(), expected);
    QVERIFY(!s.window->modeInsertion());
    QVERIFY(s.label("Status")->text().isEmpty());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("14"));
}

// Insert mode ends: "Validez" puts the corrected QSO in place of the old one.
void tst_saisie_editing::edit_in_insert_mode_leaves_insert_mode() {
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.button("Ajout_QSO")->click();
    s.list()->setListIndex(6);
    // Edite_QSO after Ajout_QSO ends insert mode and clears the status. Validez then replaces row
    // 6 in place: the log stays at twelve lines and Num_Q returns to 13.
    s.button("Edite_QSO")->click();
    QVERIFY(s.window->modeEdition());
    QVERIFY(!s.window->modeInsertion());
    QVERIFY(s.label("Status")->text().isEmpty());
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F5AA7"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("07"));

    s.enter();
    s.edit("Prenom_Q")->setText(QStringLiteral("MARC"));
    s.button("Valide_Q")->click();
    QVERIFY(s.env.messages.texts().isEmpty());
    QList<QByteArray> expected = lines;
    expected[6] = qsoLine("14/01/06", "08:06", "F5AA7", "01", "MARC", "CW", "14", "599", "QRP");
    QCOMPARE(s.log(), expected);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("13"));
    QVERIFY(!s.window->modeEdition());
    QVERIFY(s.label("Status")->text().isEmpty());
}

void tst_saisie_editing::edit_gives_back_the_band_and_mode_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("correctBand"); // 21 typed in Bande_Q during the edit
    QTest::addColumn<bool>("secondEdit");  // another QSO edited before the end
    // Each row pairs an ending (Validez, F10, Annuler, or the Yes or No answer to the delete
    // question) with an optional band correction and an optional second edit.
    QTest::newRow("Validez") << "Validez" << false << false;
    QTest::newRow("F10") << "F10" << false << false;
    QTest::newRow("band corrected, Validez") << "Validez" << true << false;
    QTest::newRow("Annuler") << "Annuler" << false << false;
    QTest::newRow("band corrected, Annuler") << "Annuler" << true << false;
    QTest::newRow("delete, No") << "No" << false << false;
    QTest::newRow("delete, Yes") << "Yes" << false << false;
    QTest::newRow("two edits, Annuler") << "Annuler" << false << true;
}

// Working on 3.5 Mhz SSB, the operator edits QSO 7 (CW, 14 Mhz): however the
// edit ends, the lists, their stored choices, the grid and the reports are
// those of 3.5 Mhz SSB again, and so is the next QSO.
void tst_saisie_editing::edit_gives_back_the_band_and_mode() {
    QFETCH(QString, ending);
    QFETCH(bool, correctBand);
    QFETCH(bool, secondEdit);
    QList<QByteArray> lines = twelve();
    // A thirteenth QSO on 3.5 SSB makes the window open on 3.5 and colours département 27 as
    // contacted on that band.
    lines << qsoLine("14/01/06", "08:12", "F6ZZZ", "27", "ZOE", "SSB", "3.5");
    Saisie s(lines);
    QVERIFY(s.open());
    QCOMPARE(s.combo("Bande_Q")->currentText(), QStringLiteral("3.5"));
    QCOMPARE(s.colour("Dpt(27)"), ui::kContacted);

    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    QCOMPARE(s.combo("Bande_Q")->currentText(), QStringLiteral(" 14"));
    QCOMPARE(s.combo("Mode_Q")->currentText(), QStringLiteral("CW  "));
    if (correctBand) {
        s.typeInto("Bande_Q", QStringLiteral("21"));
        s.enter();
        s.enter(); // the mode, then the callsign field
        // While band 21 is being corrected, the stored band and mode become "6" and "1". Once the
        // edit ends they must be back to "1" and "0", matching the combo indices checked for 3.5
        // and SSB.
        QCOMPARE(settings::read(settings::kBandeActivite), QStringLiteral("6"));
        QCOMPARE(settings::read(settings::kModeActivite), QStringLiteral("1"));
    }
    if (secondEdit) {
        s.list()->setListIndex(8);
        s.button("Edite_QSO")->click();
        QCOMPARE(s.combo("Bande_Q")->currentText(), QStringLiteral("  7"));
    }
    s.find<QWidget>("Indi_Q")->setFocus();
    s.enter(); // the callsign accepted again: "Validez" is enabled
    if (ending == QLatin1String("Validez")) {
        s.button("Valide_Q")->click();
    } else if (ending == QLatin1String("F10")) {
        s.press(Qt::Key_F10);
    } else if (ending == QLatin1String("Annuler")) {
        s.button("Annule_Q")->click();
    } else {
        // The answer is queued before the click. The check on unanswered questions that follows
        // proves the delete question was actually asked and consumed.
        s.env.messages.answer(ending == QLatin1String("Yes") ? ui::Answer::Yes : ui::Answer::No);
        s.button("Efface_QSO")->click();
    }
    QCOMPARE(s.env.messages.unansweredQuestions(), 0);
    // The line with band 21 exists only when the band was corrected and Validez ended the edit.
    // Annuler or a delete leaves no such line.
    QCOMPARE(s.log().contains(qsoLine("14/01/06", "08:06", "F5AA7", "01", "PAUL", "CW", "21", "599", "QRP")),
             correctBand && ending == QLatin1String("Validez"));
    QVERIFY(!s.window->modeEdition());
    QCOMPARE(s.combo("Bande_Q")->currentText(), QStringLiteral("3.5"));
    QCOMPARE(s.combo("Bande_Q")->currentIndex(), 1);
    QCOMPARE(s.combo("Mode_Q")->currentText(), QStringLiteral("SSB"));
    QCOMPARE(s.combo("Mode_Q")->currentIndex(), 0);
    QCOMPARE(settings::read(settings::kBandeActivite, QStringLiteral("1")), QStringLiteral("1"));
    QCOMPARE(settings::read(settings::kModeActivite, QStringLiteral("0")), QStringLiteral("0"));
    QCOMPARE(s.colour("Dpt(27)"), ui::kContacted);
    // Département 1 (the edited QSO's) and 76 go back to the system background. Only 27 stays
    // contacted, because the grid shows 3.5 again and not the edited 14 Mhz QSO.
    QCOMPARE(s.colour("Dpt(1)"), ui::systemBackground());
    QCOMPARE(s.colour("Dpt(76)"), ui::systemBackground());
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("59"));
    QCOMPARE(s.text("QRKE_Q"), QStringLiteral("59"));

    // The next QSO, recorded by a key, is on 3.5 Mhz SSB with the reports shown.
    s.env.messages.clear();
    s.typeEnter(QStringLiteral("F5NEW"));
    s.typeEnter(QStringLiteral("35"));
    s.press(Qt::Key_F10);
    QVERIFY(s.env.messages.texts().isEmpty());
    const QByteArray last = s.log().last();
    // F5NEW with département 35 is recorded by F10 on the restored band and mode. The mode, band
    // and reports are checked as their padded field texts: "SSB ", "3.5" and "59 ".
    QVERIFY(last.startsWith("14/01/06  08:35  F5NEW"));
    QCOMPARE(qso::mode(last), QByteArray("SSB "));
    QCOMPARE(qso::bandNumber(last), QByteArray("3.5"));
    QCOMPARE(qso::rstRecu(last), QByteArray("59 "));
    QCOMPARE(qso::rstEnvoye(last), QByteArray("59 "));
}

void tst_saisie_editing::edited_line_gone_from_the_log_data() {
    // With otherActivation, Num_Activite is switched to a log that holds the other eleven lines.
    // Otherwise the current log is rewritten without row 6. Either way the edited line is no
    // longer in the log the window writes to.
    QTest::addColumn<bool>("otherActivation"); // else the line was deleted meanwhile
    QTest::addColumn<bool>("byKey");
    QTest::newRow("deleted, Validez") << false << false;
    QTest::newRow("deleted, F10") << false << true;
    QTest::newRow("other activation, Validez") << true << false;
}

// Nothing is written and the operator is told; the corrected QSO stays in the
// fields, still under edit.
void tst_saisie_editing::edited_line_gone_from_the_log() {
    QFETCH(bool, otherActivation);
    QFETCH(bool, byKey);
    const QList<QByteArray> lines = twelve();
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(6);
    s.button("Edite_QSO")->click();
    s.enter();
    s.find<QWidget>("Prenom_Q")->setFocus();
    s.clearField();
    s.type(QStringLiteral("marc"));
    const QString otherLog = QStringLiteral("DFCF 76055.txt");
    QList<QByteArray> left = lines;
    left.removeAt(6);
    if (otherActivation) {
        s.env.writeFile(otherLog, fileio::joinLines(left));
        s.setField("Num_Activite", QStringLiteral("DFCF 76055"));
    } else {
        s.writeLog(left);
    }
    if (byKey)
        s.press(Qt::Key_F10);
    else
        s.button("Valide_Q")->click();
    QCOMPARE(
        s.env.messages.texts(),
        QStringList{QStringLiteral("Le QSO à modifier n'est plus dans le log : il n'a pas été modifié.")});
    // With another activation, the original log keeps all twelve lines and the other log keeps
    // what was written, so neither receives the edit.
    QCOMPARE(s.log(), otherActivation ? lines : left);
    if (otherActivation)
        QCOMPARE(s.env.readFile(otherLog), fileio::joinLines(left));
    QVERIFY(s.directory().isEmpty());
    QVERIFY(!s.env.exists(progdir::kScratch));
    // The window stays in edit mode with number 07, the callsign, MARC and CW still in place, and
    // focus on Prenom_Q, so the operator can act on the message.
    QVERIFY(s.window->modeEdition());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("07"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F5AA7"));
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("MARC"));
    QCOMPARE(s.combo("Mode_Q")->currentText(), QStringLiteral("CW  "));
    QVERIFY(s.hasFocus("Prenom_Q"));
}

// The only QSO deleted: the item clicked last is remembered but is no longer
// in the list, so there is nothing to edit or delete.
void tst_saisie_editing::edit_and_delete_after_the_list_emptied() {
    const QByteArray only = qsoLine("14/01/06", "08:06", "F5AA7", "01", "PAUL", "CW", "14", "599");
    Saisie s({only});
    QVERIFY(s.open());
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    QVERIFY(s.log().isEmpty());
    QCOMPARE(s.list()->count(), 0);
    // After the only QSO is deleted, ligneListe still holds the text of the item clicked last,
    // even though the list is empty.
    QVERIFY(!s.window->ligneListe().isEmpty());
    s.env.messages.clear();

    s.button("Edite_QSO")->click();
    s.button("Efface_QSO")->click();
    QCOMPARE(s.env.messages.texts(), QStringList({QStringLiteral("Cliquez sur une ligne pour la modifier"),
                                                  QStringLiteral("Cliquez sur une ligne pour l'annuler")}));
    QVERIFY(!s.window->modeEdition());
    QVERIFY(s.text("Indi_Q").isEmpty());
    // With an empty log, Num_Q shows 1. Recupere stays enabled, and qsoEfface holds the deleted
    // line, since nothing has been recovered.
    QCOMPARE(s.text("Num_Q"), QStringLiteral("1"));
    QVERIFY(s.button("Recupere")->isEnabled());
    QCOMPARE(s.window->qsoEfface(), only);
    QVERIFY(s.log().isEmpty());
}

// QTEST_MAIN creates the application object and runs each private slot in declaration order,
// calling every _data slot before the test it feeds.
QTEST_MAIN(tst_saisie_editing)
#include "tst_saisie_editing.moc"
