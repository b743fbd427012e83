// A QSO from the keyboard alone: Enter from field to field with its checks,
// the recording keys, the band and mode lists, the date and time typing help,
// and retype mode on an edited QSO.

#include "SaisieFixture.h"

#include "setup/Settings.h"

using fixture::qsoLine;
using fixture::Saisie;

namespace {

// The F9 rows of date_checks_data expect this same text followed by one space, so Enter and F9
// show messages that differ only by that trailing space.
const QString kDateMessage =
    QStringLiteral("Attention le format date doit etre jj/mm/aa. Les '/' sont automatiques");

// Walks a French QSO by its keys up to the named field, which then has the focus.
void reach(Saisie& s, const QString& field) {
    const QStringList order{QStringLiteral("Dpt_Q"),         QStringLiteral("Prenom_Q"),
                            QStringLiteral("QRKR_Q"),        QStringLiteral("QRKE_Q"),
                            QStringLiteral("Observation_Q"), QStringLiteral("Date_Q"),
                            QStringLiteral("Heure_Q")};
    // This list is read in step with the field list. "120506" and "1402" are typed without
    // separators so the typing help turns them into 12/05/06 and 14:02.
    const QStringList typed{
        QStringLiteral("76"),     QStringLiteral("luc"), QString(), QString(), QStringLiteral("qrp"),
        QStringLiteral("120506"), QStringLiteral("1402")};
    s.typeEnter(QStringLiteral("F5ABC"));
    for (int i = 0; i < order.size(); ++i) {
        // An empty entry skips clearField as well as typing, so the report the program filled in
        // (59) stays in the field.
        if (!typed.at(i).isEmpty()) {
            s.clearField();
            s.type(typed.at(i));
        }
        // The return comes before Enter, so the target field is never left. A name not in the list
        // walks through all the fields.
        if (order.at(i) == field)
            return;
        s.enter();
    }
}

} // namespace

// Each pair of slots named X_data and X is a data-driven test: QtTest runs X once for each row
// that X_data adds.
class tst_saisie_keys : public QObject {
    Q_OBJECT
private slots:
    void whole_qso_typed_with_enter();
    void recording_key_keeps_the_reports();
    void recording_keys_data();
    void recording_keys();
    void recording_key_in_each_field_data();
    void recording_key_in_each_field();
    void no_recording_key_in_callsign_band_or_mode();
    void departement_check_data();
    void departement_check();
    void departement_recording_key_checks_the_length_only_data();
    void departement_recording_key_checks_the_length_only();
    void length_checks_data();
    void length_checks();
    void next_field_after_the_remarks_data();
    void next_field_after_the_remarks();
    void mode_field_data();
    void mode_field();
    void mode_picked_from_the_list();
    void band_field_data();
    void band_field();
    void band_change_refreshes_the_tally();
    void date_typing_help();
    void date_checks_data();
    void date_checks();
    void time_typing_help();
    void time_checks_data();
    void time_checks();
    void recording_key_in_the_date_without_a_time();
    void retype_mode_on_an_edited_qso();
    void retype_mode_replaces_the_callsign();
    void retype_mode_needs_an_edit_and_the_switch_data();
    void retype_mode_needs_an_edit_and_the_switch();
};

// Every field visited with Enter: colours and focus move on, "Validez" gets
// Enter last and records.
void tst_saisie_keys::whole_qso_typed_with_enter() {
    // The window is fed by the default fixture directory, so F5ABC sends the focus to the
    // département just as in the focus tests.
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    s.typeEnter(QStringLiteral("f5abc"));
    QVERIFY(s.hasFocus("Dpt_Q"));
    QCOMPARE(s.colour("Indi_Q"), ui::kWaiting);
    QCOMPARE(s.colour("Dpt_Q"), ui::kCurrent);
    // Both lists are read by the same index. After each Enter the left field must turn to the
    // waiting colour and the next one must be enabled and current. The i < 4 guard is there
    // because the remarks hand the focus to the "Validez" button, not to an edit.
    const char* fields[] = {"Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q", "Observation_Q"};
    const QStringList typed{QStringLiteral("75"), QStringLiteral("jean"), QStringLiteral("57"),
                            QStringLiteral("58"), QStringLiteral("portable")};
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(s.hasFocus(fields[i]), fields[i]);
        s.clearField();
        s.typeEnter(typed.at(i));
        QCOMPARE(s.colour(fields[i]), ui::kWaiting);
        if (i < 4) {
            QVERIFY(s.edit(fields[i + 1])->isEnabled());
            QCOMPARE(s.colour(fields[i + 1]), ui::kCurrent);
        }
    }
    QVERIFY(s.hasFocus("Valide_Q"));
    QVERIFY(s.env.messages.texts().isEmpty());
    s.enter();
    // qso::Fields lists the reports before the mode and band, not in the order qsoLine takes them.
    // Here the line is built from the values typed through the walk.
    qso::Fields f{"14/01/06", "08:35", "F5ABC", "75", "JEAN", "57", "58", "SSB", "3.5", "PORTABLE"};
    QCOMPARE(s.log(), QList<QByteArray>{qso::buildLine(f)});
    QVERIFY(s.hasFocus("Indi_Q"));
    // A recording made with Enter on "Validez" puts the received report back to 59. The F10 test
    // below expects the opposite: there the reports are kept for the next QSO.
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("59"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("2"));
}

// F10 records with the reports on screen, never visited; the next QSO starts
// with the same reports.
void tst_saisie_keys::recording_key_keeps_the_reports() {
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    // ON4AB is not in the directory used here. The next typeEnter goes straight into Prenom_Q, and
    // the département is left empty.
    s.typeEnter(QStringLiteral("ON4AB"));
    s.typeEnter(QStringLiteral("luc"));
    s.clearField();
    s.typeEnter(QStringLiteral("57"));
    s.clearField();
    s.type(QStringLiteral("58"));
    s.press(Qt::Key_F10);
    QCOMPARE(s.log().size(), 1);
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("57"));
    QCOMPARE(s.text("QRKE_Q"), QStringLiteral("58"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("2"));

    // The second QSO is typed without touching the reports. They must still be recorded as 57 and
    // 58 from the first QSO, each padded to three columns in the line.
    s.typeEnter(QStringLiteral("ON4CD"));
    s.type(QStringLiteral("eva"));
    s.press(Qt::Key_F10);
    const QByteArray second = s.log().value(1);
    QCOMPARE(qso::callsign(second).trimmed(), QByteArray("ON4CD"));
    QCOMPARE(qso::prenom(second).trimmed(), QByteArray("EVA"));
    QCOMPARE(qso::rstRecu(second), QByteArray("57 "));
    QCOMPARE(qso::rstEnvoye(second), QByteArray("58 "));
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("57"));
    QCOMPARE(s.text("Num_Q"), QStringLiteral("3"));
    // The list follows the recording: row 1 is the QSO just recorded.
    QCOMPARE(s.list()->currentRow(), 1);
    // Once recorded, every field after the callsign, and "Validez", stays disabled until a new
    // callsign is entered.
    for (const char* name : {"Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q", "Observation_Q"})
        QVERIFY2(!s.edit(name)->isEnabled(), name);
    QVERIFY(!s.button("Valide_Q")->isEnabled());
}

// "left" is what remains in Prenom_Q after the key. It is empty when the QSO is recorded and the
// entry is cleared. Otherwise the key either does nothing (F13) or is typed as a character
// (main-keyboard +). Only the + with the keypad modifier records.
void tst_saisie_keys::recording_keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("records");
    QTest::addColumn<QString>("left");
    QTest::newRow("F9") << int(Qt::Key_F9) << false << true << QString();
    QTest::newRow("F10") << int(Qt::Key_F10) << false << true << QString();
    QTest::newRow("F11") << int(Qt::Key_F11) << false << true << QString();
    QTest::newRow("F12") << int(Qt::Key_F12) << false << true << QString();
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << true << QString();
    QTest::newRow("F13") << int(Qt::Key_F13) << false << false << "luc";
    QTest::newRow("main +") << int(Qt::Key_Plus) << false << false << "luc+";
}

void tst_saisie_keys::recording_keys() {
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(bool, records);
    QFETCH(QString, left);
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    s.typeEnter(QStringLiteral("ON4AB"));
    s.type(QStringLiteral("luc"));
    // The key is kept as an int in the data table, so it is cast back to Qt::Key before being
    // pressed.
    s.press(Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(s.log().size(), records ? 1 : 0);
    QCOMPARE(s.text("Prenom_Q"), left);
    QCOMPARE(s.hasFocus("Indi_Q"), records);
    QVERIFY(s.env.messages.texts().isEmpty());
}

// Each row stops in a different field and presses F10 there. Fields after the stop are still
// empty, so Prenom is blank in the Dpt_Q row. The Date_Q row keeps the 09:00 set beforehand
// because reach never gets to the time, while the Heure_Q row records the 14:02 typed through the
// typing help.
void tst_saisie_keys::recording_key_in_each_field_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("Dpt_Q") << "Dpt_Q" << false
                           << qsoLine("14/01/06", "08:35", "F5ABC", "76", "", "SSB", "3.5");
    QTest::newRow("Prenom_Q") << "Prenom_Q" << false
                              << qsoLine("14/01/06", "08:35", "F5ABC", "76", "LUC", "SSB", "3.5");
    QTest::newRow("QRKR_Q") << "QRKR_Q" << false
                            << qsoLine("14/01/06", "08:35", "F5ABC", "76", "LUC", "SSB", "3.5");
    QTest::newRow("QRKE_Q") << "QRKE_Q" << false
                            << qsoLine("14/01/06", "08:35", "F5ABC", "76", "LUC", "SSB", "3.5");
    QTest::newRow("Observation_Q") << "Observation_Q" << false
                                   << qsoLine("14/01/06", "08:35", "F5ABC", "76", "LUC", "SSB", "3.5", "59",
                                              "QRP");
    QTest::newRow("Date_Q") << "Date_Q" << true
                            << qsoLine("12/05/06", "09:00", "F5ABC", "76", "LUC", "SSB", "3.5", "59", "QRP");
    QTest::newRow("Heure_Q") << "Heure_Q" << true
                             << qsoLine("12/05/06", "14:02", "F5ABC", "76", "LUC", "SSB", "3.5", "59", "QRP");
}

void tst_saisie_keys::recording_key_in_each_field() {
    QFETCH(QString, field);
    QFETCH(bool, deferred);
    QFETCH(QByteArray, line);
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    // The time is set only for the Date_Q row; there F10 is pressed before the time is reached,
    // and without a time nothing would be recorded. The focus goes back to the callsign so that
    // reach's first typeEnter fills Indi_Q.
    if (deferred) {
        s.action("Mnu_Diff_Oui")->trigger();
        if (field == QStringLiteral("Date_Q"))
            s.edit("Heure_Q")->setText(QStringLiteral("09:00"));
        s.find<QWidget>("Indi_Q")->setFocus();
    }
    reach(s, field);
    QVERIFY(s.hasFocus(qPrintable(field)));
    s.press(Qt::Key_F10);
    QVERIFY(s.env.messages.texts().isEmpty());
    QCOMPARE(s.log(), QList<QByteArray>{line});
    QVERIFY(s.hasFocus("Indi_Q"));
}

// The callsign is typed but not entered, so the focus can be moved by hand. F10 and keypad + are
// pressed in each of the three fields in turn. They must neither record nor show any message.
void tst_saisie_keys::no_recording_key_in_callsign_band_or_mode() {
    Saisie s;
    QVERIFY(s.open());
    s.type(QStringLiteral("ON4AB"));
    for (const char* name : {"Indi_Q", "Bande_Q", "Mode_Q"}) {
        s.find<QWidget>(name)->setFocus();
        s.press(Qt::Key_F10);
        s.press(Qt::Key_Plus, Qt::KeypadModifier);
    }
    QVERIFY(s.log().isEmpty());
    QVERIFY(s.env.messages.texts().isEmpty());
}

// Each message is compared with the exact text the program shows. Letters are only accepted as the
// second character after 2, in either case, and "00" passes because it is two digits.
void tst_saisie_keys::departement_check_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("7") << "7"
                       << "2 caractères pour le département";
    QTest::newRow("x1") << "x1"
                        << "Que des chiffres pour le 1er caractère";
    QTest::newRow("3a") << "3a"
                        << "Que des chiffres ou 2a ou 2b)";
    QTest::newRow("2c") << "2c"
                        << "Département 2a ou 2b uniquement)";
    QTest::newRow("2B") << "2B" << QString();
    QTest::newRow("2a") << "2a" << QString();
    QTest::newRow("75") << "75" << QString();
    QTest::newRow("00") << "00" << QString();
}

void tst_saisie_keys::departement_check() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Saisie s;
    QVERIFY(s.open());
    s.typeEnter(QStringLiteral("F5ABC"));
    s.typeEnter(typed);
    // A refused value stays in the field as typed and keeps the focus. An accepted one moves the
    // focus to the first name.
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(s.text("Dpt_Q"), typed);
    QCOMPARE(s.hasFocus("Dpt_Q"), !message.isEmpty());
    QCOMPARE(s.hasFocus("Prenom_Q"), message.isEmpty());
}

// F10 checks the département's length only. "7x", which Enter's character checks would look at, is
// recorded as it is. One character or none stops the recording with the length message and keeps
// the field.
void tst_saisie_keys::departement_recording_key_checks_the_length_only_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("records");
    QTest::newRow("7x") << "7x" << true;
    QTest::newRow("7") << "7" << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_saisie_keys::departement_recording_key_checks_the_length_only() {
    QFETCH(QString, typed);
    QFETCH(bool, records);
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    s.typeEnter(QStringLiteral("F5ABC"));
    s.type(typed);
    s.press(Qt::Key_F10);
    QCOMPARE(s.log().size(), records ? 1 : 0);
    if (records) {
        // The recorded département is compared with the typed bytes unchanged, so no case change
        // is expected here.
        QCOMPARE(qso::departement(s.log().first()), typed.toLatin1());
        QVERIFY(s.env.messages.texts().isEmpty());
    } else {
        QCOMPARE(s.env.messages.texts(), QStringList{QStringLiteral("2 caractères pour le département")});
        QVERIFY(s.hasFocus("Dpt_Q"));
        QCOMPARE(s.text("Dpt_Q"), typed);
    }
}

// Enter and a recording key refuse a field over its length, with the same message.
void tst_saisie_keys::length_checks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    // For each field, tooLong is one character over the limit and longest is at the limit: 15 for
    // the first name, 3 for each report, 30 for the remarks. Both are tried with Enter and with
    // F11, giving 16 rows.
    const struct {
        const char* field;
        QString tooLong;
        QString longest;
        const char* message;
    } rows[] = {
        {"Prenom_Q", QString(16, QLatin1Char('a')), QString(15, QLatin1Char('a')), "15 caracteres maxi"},
        {"QRKR_Q", QStringLiteral("5999"), QStringLiteral("599"), "3 caracteres maxi"},
        {"QRKE_Q", QStringLiteral("5999"), QStringLiteral("599"), "3 caracteres maxi"},
        {"Observation_Q", QString(31, QLatin1Char('o')), QString(30, QLatin1Char('o')), "30 caracteres maxi"},
    };
    for (const auto& r : rows) {
        for (int key : {int(Qt::Key_Return), int(Qt::Key_F11)}) {
            const QByteArray k = key == Qt::Key_Return ? "Enter" : "F11";
            QTest::newRow(QByteArray(r.field) + " too long, " + k)
                << r.field << r.tooLong << key << QString::fromUtf8(r.message);
            QTest::newRow(QByteArray(r.field) + " longest, " + k) << r.field << r.longest << key << QString();
        }
    }
}

void tst_saisie_keys::length_checks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, key);
    QFETCH(QString, message);
    Saisie s;
    QVERIFY(s.open());
    s.tick();
    reach(s, field);
    // reach has already put the focus in the field. setText then sets the exact value there, so no
    // typing step can change its length.
    s.edit(qPrintable(field))->setText(value);
    s.press(Qt::Key(key));
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(s.hasFocus(qPrintable(field)), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(s.text(qPrintable(field)), value);
    // Only F11 with an accepted value records. Enter with an accepted value just moves on, and a
    // refused value records nothing with either key.
    QCOMPARE(s.log().size(), message.isEmpty() && key == Qt::Key_F11 ? 1 : 0);
}

// Enter from the remarks goes to "Validez" in live entry only. Deferred entry, inserting and
// editing all lead to the date field, which must also be enabled.
void tst_saisie_keys::next_field_after_the_remarks_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("next");
    QTest::newRow("live") << "live"
                          << "Valide_Q";
    QTest::newRow("deferred") << "deferred"
                              << "Date_Q";
    QTest::newRow("insert") << "insert"
                            << "Date_Q";
    QTest::newRow("edit") << "edit"
                          << "Date_Q";
}

void tst_saisie_keys::next_field_after_the_remarks() {
    QFETCH(QString, mode);
    QFETCH(QString, next);
    Saisie s(fixture::qsoLines(2));
    QVERIFY(s.open());
    if (mode == QStringLiteral("deferred"))
        s.action("Mnu_Diff_Oui")->trigger();
    if (mode == QStringLiteral("insert"))
        s.button("Ajout_QSO")->click();
    // Editing loads an existing QSO. The callsign is emptied so that reach's typeEnter puts F5ABC
    // in an empty field.
    if (mode == QStringLiteral("edit")) {
        s.button("Edite_QSO")->click();
        s.edit("Indi_Q")->clear();
    }
    // Clicking a button or triggering an action may leave the focus elsewhere. Every mode starts
    // the walk from the callsign.
    s.find<QWidget>("Indi_Q")->setFocus();
    reach(s, QStringLiteral("Observation_Q"));
    s.enter();
    QVERIFY(s.hasFocus(qPrintable(next)));
    QVERIFY(s.find<QWidget>(qPrintable(next))->isEnabled());
}

// "stored" is the value the test expects in the mode setting after Enter. The refused five-letter
// row expects 599 and "1", the reports and setting that follow from the "1" written before the
// window opens. The typed text still stays in the list.
void tst_saisie_keys::mode_field_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("stored");
    QTest::newRow("RTTY") << "RTTY" << QString() << "59"
                          << "-1";
    QTest::newRow("CW") << "CW" << QString() << "599"
                        << "1";
    QTest::newRow("SSB") << "SSB" << QString() << "59"
                         << "0";
    QTest::newRow("five letters") << "PSK31"
                                  << "3 caracteres maxi"
                                  << "599"
                                  << "1";
}

void tst_saisie_keys::mode_field() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, reports);
    QFETCH(QString, stored);
    Saisie s;
    // The setting is written before open() so the window starts with it.
    settings::write(settings::kModeActivite, QStringLiteral("1"));
    QVERIFY(s.open());
    s.typeInto("Mode_Q", typed);
    s.enter();
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(s.combo("Mode_Q")->currentText(), typed);
    QCOMPARE(s.text("QRKR_Q"), reports);
    QCOMPARE(s.text("QRKE_Q"), reports);
    QCOMPARE(settings::read(settings::kModeActivite), stored);
    QCOMPARE(s.hasFocus("Indi_Q"), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(s.colour("Mode_Q"), ui::kWaiting);
        QCOMPARE(s.colour("Indi_Q"), ui::kCurrent);
    }
}

// The arrow keys change the mode at once, without Enter. Down from SSB gives CW, which sets the
// reports to 599 and stores "1". Up goes back to SSB, 59 and "0", and the focus never leaves the
// list.
void tst_saisie_keys::mode_picked_from_the_list() {
    Saisie s;
    QVERIFY(s.open());
    s.find<QWidget>("Mode_Q")->setFocus();
    s.press(Qt::Key_Down);
    QCOMPARE(s.combo("Mode_Q")->currentText(), QStringLiteral("CW"));
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("599"));
    QCOMPARE(s.text("QRKE_Q"), QStringLiteral("599"));
    QCOMPARE(settings::read(settings::kModeActivite), QStringLiteral("1"));
    QVERIFY(s.hasFocus("Mode_Q"));
    s.press(Qt::Key_Up);
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("59"));
    QCOMPARE(settings::read(settings::kModeActivite), QStringLiteral("0"));
}

// "1296" has four characters and is refused with the length message. The band setting keeps the
// "2" written before opening.
void tst_saisie_keys::band_field_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::newRow("432") << "432" << QString() << "-1";
    QTest::newRow("14") << "14" << QString() << "4";
    QTest::newRow("1296") << "1296"
                          << "3 caracteres maxi"
                          << "2";
}

void tst_saisie_keys::band_field() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Saisie s;
    settings::write(settings::kBandeActivite, QStringLiteral("2"));
    QVERIFY(s.open());
    s.typeInto("Bande_Q", typed);
    s.enter();
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(s.combo("Bande_Q")->currentText(), typed);
    QCOMPARE(settings::read(settings::kBandeActivite), stored);
    QCOMPARE(s.hasFocus("Mode_Q"), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(s.colour("Bande_Q"), ui::kWaiting);
        QCOMPARE(s.colour("Indi_Q"), ui::kWaiting);
        QCOMPARE(s.colour("Mode_Q"), ui::kCurrent);
    }
}

// The first QSO is on band 14 and the second on qsoLine's own band. With the stored band "2", only
// département 27 is shown as contacted; choosing 14 swaps the two colours. Changing the mode to CW
// then takes 76 back to the system colour, so the tally depends on the mode as well as the band.
void tst_saisie_keys::band_change_refreshes_the_tally() {
    Saisie s({qsoLine("14/01/06", "08:00", "F5AAA", "76", "", "SSB", "14"),
              qsoLine("14/01/06", "08:01", "F5AAB", "27")});
    settings::write(settings::kBandeActivite, QStringLiteral("2"));
    QVERIFY(s.open());
    QCOMPARE(s.colour("Dpt(76)"), ui::systemBackground());
    QCOMPARE(s.colour("Dpt(27)"), ui::kContacted);
    s.typeInto("Bande_Q", QStringLiteral("14"));
    s.enter();
    QCOMPARE(s.colour("Dpt(76)"), ui::kContacted);
    QCOMPARE(s.colour("Dpt(27)"), ui::systemBackground());
    QCOMPARE(s.text("Tot_Depa"), QStringLiteral("2"));
    s.typeInto("Mode_Q", QStringLiteral("CW"));
    s.enter();
    QCOMPARE(s.colour("Dpt(76)"), ui::systemBackground());
}

// The help adds a slash after each pair of digits. A Backspace right after a pair takes out only
// that slash, so the text shown stays "12" and then "12/05". Once the date is complete the cursor
// is at the end, and Backspace removes the last digit.
void tst_saisie_keys::date_typing_help() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.find<QWidget>("Date_Q")->setFocus();
    s.type(QStringLiteral("12"));
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12"));
    s.press(Qt::Key_Backspace); // the slash put in is taken out again
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12"));
    s.type(QStringLiteral("05"));
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05"));
    s.press(Qt::Key_Backspace);
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05"));
    s.type(QStringLiteral("06"));
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05/06"));
    QCOMPARE(s.edit("Date_Q")->cursorPosition(), 8);
    s.press(Qt::Key_Backspace);
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05/0"));
}

// Each refused row must leave the log and the date setting untouched. 31/02/06 is refused while
// 29/02/08 passes, so the day is checked against both the month and the year.
void tst_saisie_keys::date_checks_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("7 characters, Enter") << "12/05/0" << int(Qt::Key_Return) << kDateMessage;
    QTest::newRow("7 characters, F9") << "12/05/0" << int(Qt::Key_F9) << kDateMessage + QLatin1Char(' ');
    QTest::newRow("letters, Enter") << "12/ma/06" << int(Qt::Key_Return) << kDateMessage;
    // A date that cannot exist reaches neither the log nor the settings.
    QTest::newRow("no such day, Enter") << "99/99/99" << int(Qt::Key_Return) << kDateMessage;
    QTest::newRow("31 February, Enter") << "31/02/06" << int(Qt::Key_Return) << kDateMessage;
    QTest::newRow("31 February, F9") << "31/02/06" << int(Qt::Key_F9) << kDateMessage + QLatin1Char(' ');
    QTest::newRow("29 February of a leap year") << "29/02/08" << int(Qt::Key_Return) << QString();
}

void tst_saisie_keys::date_checks() {
    QFETCH(QString, value);
    QFETCH(int, key);
    QFETCH(QString, message);
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.typeEnter(QStringLiteral("ON4AB"));
    s.find<QWidget>("Date_Q")->setFocus();
    // setText puts the value in directly, so the typing help never changes it.
    s.edit("Date_Q")->setText(value);
    s.press(Qt::Key(key));
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // An accepted date moves the focus to the time and is stored in the settings. A refused one
    // empties the field but keeps the focus there.
    if (message.isEmpty()) {
        QVERIFY(s.hasFocus("Heure_Q"));
        QCOMPARE(settings::read(settings::kDateActivite), value);
    } else {
        QVERIFY(s.text("Date_Q").isEmpty());
        QVERIFY(s.hasFocus("Date_Q"));
        QVERIFY(settings::read(settings::kDateActivite).isEmpty());
        QVERIFY(s.log().isEmpty());
    }
}

void tst_saisie_keys::time_typing_help() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.find<QWidget>("Heure_Q")->setFocus();
    s.type(QStringLiteral("1402"));
    QCOMPARE(s.text("Heure_Q"), QStringLiteral("14:02"));
}

// For the same wrong time, Enter and F12 show different texts. "1402" set directly, without the
// typing help, is refused. 24:00 is refused and 23:59 accepted, so the hour must be at most 23.
void tst_saisie_keys::time_checks_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    const QString enterMessage =
        QStringLiteral("Attention le format de l'heure doit etre hhmm les ':' sont automatique");
    QTest::newRow("14h02, F12") << "14h02" << int(Qt::Key_F12)
                                << QStringLiteral("Attention le format date doit etre hh:mm");
    QTest::newRow("14h02, Enter") << "14h02" << int(Qt::Key_Return) << enterMessage;
    QTest::newRow("4 characters, F12")
        << "1402" << int(Qt::Key_F12)
        << QStringLiteral("Attention 5 caracteres pour l'heure (format hh:mm. Les ':' sont automatique)");
    QTest::newRow("4 characters, Enter") << "1402" << int(Qt::Key_Return) << enterMessage;
    QTest::newRow("letter, F12") << "1a:02" << int(Qt::Key_F12)
                                 << QStringLiteral("Attention le format de l'heure doit etre hh:mm");
    QTest::newRow("no such time, Enter") << "29:75" << int(Qt::Key_Return) << enterMessage;
    QTest::newRow("no such time, F12")
        << "24:00" << int(Qt::Key_F12) << QStringLiteral("Attention le format de l'heure doit etre hh:mm");
    QTest::newRow("last minute, Enter") << "23:59" << int(Qt::Key_Return) << QString();
    QTest::newRow("good, F12") << "14:02" << int(Qt::Key_F12) << QString();
}

void tst_saisie_keys::time_checks() {
    QFETCH(QString, value);
    QFETCH(int, key);
    QFETCH(QString, message);
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    // The date is set directly and the focus is sent back to the callsign so typeEnter fills
    // Indi_Q. Only then is the focus moved to the time.
    s.edit("Date_Q")->setText(QStringLiteral("12/05/06"));
    s.find<QWidget>("Indi_Q")->setFocus();
    s.typeEnter(QStringLiteral("ON4AB"));
    s.find<QWidget>("Heure_Q")->setFocus();
    s.edit("Heure_Q")->setText(value);
    s.press(Qt::Key(key));
    QCOMPARE(s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Unlike a refused date, a refused time keeps its text.
    if (!message.isEmpty()) {
        QVERIFY(s.hasFocus("Heure_Q"));
        QCOMPARE(s.text("Heure_Q"), value);
    }
    // Only F12 with an accepted time records. Enter with an accepted time moves the focus to
    // "Validez".
    QCOMPARE(s.log().size(), message.isEmpty() && key == Qt::Key_F12 ? 1 : 0);
    if (key == Qt::Key_Return && message.isEmpty())
        QVERIFY(s.hasFocus("Valide_Q"));
}

// Deferred entry: the time is still to come, so nothing goes to the log.
void tst_saisie_keys::recording_key_in_the_date_without_a_time() {
    // reach stops in the date with 12/05/06 typed and the time still empty. F10 shows the time
    // message and moves the focus to Heure_Q. The form keeps its date and callsign.
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.find<QWidget>("Indi_Q")->setFocus();
    reach(s, QStringLiteral("Date_Q"));
    s.press(Qt::Key_F10);
    QCOMPARE(s.env.messages.texts(),
             QStringList{
                 QStringLiteral("Attention le format de l'heure doit etre hhmm les ':' sont automatique")});
    QVERIFY(s.log().isEmpty());
    QVERIFY(s.hasFocus("Heure_Q"));
    QCOMPARE(s.text("Date_Q"), QStringLiteral("12/05/06"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F5ABC"));
}

// Editing with retype mode on: the first key typed in a field replaces its
// text, the next ones add to it; Enter straight away keeps it, except in the
// remarks, which it empties.
void tst_saisie_keys::retype_mode_on_an_edited_qso() {
    // The log has a single QSO, so "Edite_QSO" edits that one.
    Saisie s({qsoLine("14/01/06", "08:00", "F5AAA", "76", "JEAN", "SSB", "7", "59", "QRP")});
    QVERIFY(s.open());
    s.action("Mnu_Refrappe_Oui")->trigger();
    s.button("Edite_QSO")->click();
    QVERIFY(s.window->modeEdition());
    s.find<QWidget>("Prenom_Q")->setFocus();
    s.type(QStringLiteral("M"));
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("M"));
    // champEfface is true once the first key has replaced the text, and false again after Enter.
    QVERIFY(s.window->champEfface());
    s.type(QStringLiteral("a"));
    QCOMPARE(s.text("Prenom_Q"), QStringLiteral("Ma"));
    s.enter();
    QVERIFY(!s.window->champEfface());
    QVERIFY(s.hasFocus("QRKR_Q"));
    s.enter(); // kept
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("59"));
    s.enter();
    QVERIFY(s.hasFocus("Observation_Q"));
    s.enter(); // the remarks: emptied
    QVERIFY(s.text("Observation_Q").isEmpty());
    QVERIFY(s.hasFocus("Date_Q"));
    // These two Enters pass the date and time, which keep the edited QSO's values.
    s.enter();
    s.enter();
    QVERIFY(s.hasFocus("Valide_Q"));
    s.enter();
    // The expected line has no remarks, since Enter emptied them, and the first name typed as "Ma"
    // is recorded as "MA".
    QCOMPARE(s.log(), QList<QByteArray>{qsoLine("14/01/06", "08:00", "F5AAA", "76", "MA", "SSB ", "  7")});
}

// The edit puts the focus on the callsign. The first key typed replaces the whole callsign and is
// shown in capitals; the next ones add to it.
void tst_saisie_keys::retype_mode_replaces_the_callsign() {
    Saisie s(fixture::qsoLines(1));
    QVERIFY(s.open());
    s.action("Mnu_Refrappe_Oui")->trigger();
    s.button("Edite_QSO")->click();
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F5AA1"));
    s.type(QStringLiteral("f6"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F6"));
    s.type(QStringLiteral("ZZ"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F6ZZ"));
}

// Each row lacks one of the two conditions, and in both the typing must be added to the first
// name.
void tst_saisie_keys::retype_mode_needs_an_edit_and_the_switch_data() {
    QTest::addColumn<bool>("retype");
    QTest::addColumn<bool>("edit");
    QTest::newRow("switch on, no edit") << true << false;
    QTest::newRow("switch off, edit") << false << true;
}

void tst_saisie_keys::retype_mode_needs_an_edit_and_the_switch() {
    QFETCH(bool, retype);
    QFETCH(bool, edit);
    // The directory gives ON4AB a first name, padded so that LUC starts in column 17. This way the
    // row without an edit also has program-filled text in Prenom_Q.
    Saisie s(fixture::qsoLines(1), "ON4AB" + QByteArray(11, ' ') + "LUC\r\n");
    QVERIFY(s.open());
    if (retype)
        s.action("Mnu_Refrappe_Oui")->trigger();
    if (edit)
        s.button("Edite_QSO")->click();
    else
        s.typeEnter(QStringLiteral("ON4AB"));
    s.find<QWidget>("Prenom_Q")->setFocus();
    // End takes away the selection the program put on the text, so typing adds to the text instead
    // of replacing it.
    s.press(Qt::Key_End); // the text the program selected is kept
    const QString before = s.text("Prenom_Q");
    QVERIFY(!before.isEmpty());
    s.type(QStringLiteral("X"));
    QCOMPARE(s.text("Prenom_Q"), before + QLatin1Char('X'));
    QVERIFY(!s.window->champEfface());
}

QTEST_MAIN(tst_saisie_keys)
#include "tst_saisie_keys.moc"
