// Where the keys go: a field the program gives the focus to has its text
// selected, "Recuperer un QSO" gives the focus back to the callsign, Escape
// cancels the entry from any field, and an edit leaves the date and time of
// the next QSO as they were.

#include "SaisieFixture.h"

using fixture::qsoLine;
using fixture::Saisie;

namespace {

const QByteArray kDirectory = "F5ABC        76 JEAN\r\n";

} // namespace

class tst_saisie_focus : public QObject {
    Q_OBJECT
private slots:
    void typing_replaces_what_the_program_put_there();
    void refused_field_is_selected();
    void mode_list_selected_when_reached();
    void list_with_the_focus_is_framed();
    void recovery_gives_the_focus_to_the_callsign_data();
    void recovery_gives_the_focus_to_the_callsign();
    void escape_cancels_the_entry_data();
    void escape_cancels_the_entry();
    void escape_ends_an_edit();
    void edit_gives_back_the_date_and_time_data();
    void edit_gives_back_the_date_and_time();
    void deferred_entry_switched_off_during_an_edit();
};

// The operator types over the département, first name and reports the program
// filled in: "57" in the report field gives "57", never "5957".
void tst_saisie_focus::typing_replaces_what_the_program_put_there() {
    Saisie s({}, kDirectory);
    QVERIFY(s.open());
    s.tick();
    s.typeEnter(QStringLiteral("F5ABC"));
    QVERIFY(s.hasFocus("Dpt_Q"));
    QCOMPARE(s.edit("Dpt_Q")->selectedText(), QStringLiteral("76"));
    s.typeEnter(QStringLiteral("27"));
    QCOMPARE(s.edit("Prenom_Q")->selectedText(), QStringLiteral("JEAN"));
    s.typeEnter(QStringLiteral("luc"));
    QCOMPARE(s.edit("QRKR_Q")->selectedText(), QStringLiteral("59"));
    s.typeEnter(QStringLiteral("57"));
    s.typeEnter(QStringLiteral("58"));
    s.typeEnter(QStringLiteral("qrp"));
    s.enter();
    QCOMPARE(s.env.messages.texts(), QStringList());
    QCOMPARE(s.log(),
             QList<QByteArray>{qsoLine("14/01/06", "08:35", "F5ABC", "27", "LUC", "SSB", "3.5", "57", "QRP")
                                   .replace(56, 2, "58")});
}

// After a message the refused text is selected: typing replaces it.
void tst_saisie_focus::refused_field_is_selected() {
    Saisie s;
    QVERIFY(s.open());
    s.typeEnter(QStringLiteral("F5ABC"));
    s.typeEnter(QStringLiteral("7"));
    QCOMPARE(s.env.messages.texts(), QStringList{QStringLiteral("2 caractères pour le département")});
    QVERIFY(s.hasFocus("Dpt_Q"));
    QCOMPARE(s.edit("Dpt_Q")->selectedText(), QStringLiteral("7"));
    s.typeEnter(QStringLiteral("76"));
    QCOMPARE(s.text("Dpt_Q"), QStringLiteral("76"));
    QVERIFY(s.hasFocus("Prenom_Q"));
}

// The band and mode lists reached by Enter: their text selected, a typed mode
// replaces the one shown.
void tst_saisie_focus::mode_list_selected_when_reached() {
    Saisie s;
    QVERIFY(s.open());
    s.typeInto("Bande_Q", QStringLiteral("14"));
    s.enter();
    QVERIFY(s.hasFocus("Mode_Q"));
    QCOMPARE(s.combo("Mode_Q")->lineEdit()->selectedText(), QStringLiteral("SSB"));
    s.typeEnter(QStringLiteral("CW"));
    QCOMPARE(s.combo("Mode_Q")->currentText(), QStringLiteral("CW"));
    QVERIFY(s.hasFocus("Indi_Q"));
}

// The list that has the focus keeps its colour (the one expected next) and is
// drawn with a focus frame it loses with the focus.
void tst_saisie_focus::list_with_the_focus_is_framed() {
    Saisie s;
    QVERIFY(s.open());
    s.typeInto("Bande_Q", QStringLiteral("14"));
    s.enter();
    QComboBox* mode = s.combo("Mode_Q");
    QVERIFY(s.hasFocus("Mode_Q"));
    const QImage focused = mode->grab().toImage();
    s.find<QWidget>("Indi_Q")->setFocus();
    QVERIFY(!mode->hasFocus());
    const QImage unfocused = mode->grab().toImage();
    const int y = focused.height() / 2;
    QCOMPARE(QColor(focused.pixel(mode->width() - 30, y)), ui::kCurrent);
    QCOMPARE(QColor(unfocused.pixel(mode->width() - 30, y)), ui::kCurrent);
    QVERIFY(focused.pixel(0, y) != unfocused.pixel(0, y));
}

void tst_saisie_focus::recovery_gives_the_focus_to_the_callsign_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("recovered") << true;
    QTest::newRow("declined") << false;
}

void tst_saisie_focus::recovery_gives_the_focus_to_the_callsign() {
    QFETCH(bool, yes);
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    s.button("Recupere")->setFocus(); // the operator clicked it
    s.env.messages.answer(yes ? ui::Answer::Yes : ui::Answer::No);
    s.button("Recupere")->click();
    QVERIFY(s.hasFocus("Indi_Q"));
    s.type(QStringLiteral("f6xyz"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("F6XYZ"));
    QCOMPARE(s.log().size(), yes ? 3 : 2);
}

void tst_saisie_focus::escape_cancels_the_entry_data() {
    QTest::addColumn<QString>("field");
    for (const char* name : {"Indi_Q", "Dpt_Q", "Prenom_Q", "QRKR_Q", "QRKE_Q", "Observation_Q", "Date_Q",
                             "Heure_Q", "Bande_Q", "Mode_Q"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Escape does what "Annuler  une saisie" does, from any entry field.
void tst_saisie_focus::escape_cancels_the_entry() {
    QFETCH(QString, field);
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.typeEnter(QStringLiteral("F5ABC"));
    s.typeEnter(QStringLiteral("76"));
    s.typeEnter(QStringLiteral("jean"));
    QWidget* w = s.find<QWidget>(qPrintable(field));
    w->setEnabled(true);
    w->setFocus();
    s.press(Qt::Key_Escape);
    QCOMPARE(s.env.messages.texts(), QStringList());
    QVERIFY(s.hasFocus("Indi_Q"));
    for (const char* name : {"Indi_Q", "Dpt_Q", "Prenom_Q"})
        QVERIFY2(s.text(name).isEmpty(), name);
    QVERIFY(!s.edit("Dpt_Q")->isEnabled());
    QVERIFY(!s.button("Valide_Q")->isEnabled());
    QVERIFY(s.log().isEmpty());
}

void tst_saisie_focus::escape_ends_an_edit() {
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.list()->setListIndex(0);
    s.button("Edite_QSO")->click();
    QVERIFY(s.window->modeEdition());
    s.press(Qt::Key_Escape);
    QVERIFY(!s.window->modeEdition());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("4"));
    QCOMPARE(s.log(), lines);
}

void tst_saisie_focus::edit_gives_back_the_date_and_time_data() {
    QTest::addColumn<bool>("recorded");
    QTest::newRow("edit recorded") << true;
    QTest::newRow("edit cancelled") << false;
}

// A paper log typed afterwards: the date and time in use come back after an
// edit, so the next QSO does not take the edited QSO's.
void tst_saisie_focus::edit_gives_back_the_date_and_time() {
    QFETCH(bool, recorded);
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.edit("Date_Q")->setText(QStringLiteral("10/02/06"));
    s.edit("Heure_Q")->setText(QStringLiteral("15:4"));
    s.list()->setListIndex(1);
    s.button("Edite_QSO")->click();
    QCOMPARE(s.text("Date_Q"), QStringLiteral("14/01/06"));
    QCOMPARE(s.text("Heure_Q"), QStringLiteral("08:01"));
    if (recorded) {
        s.enter();
        s.button("Valide_Q")->click();
    } else {
        s.button("Annule_Q")->click();
    }
    QCOMPARE(s.env.messages.texts(), QStringList());
    QCOMPARE(s.text("Date_Q"), QStringLiteral("10/02/06"));
    QCOMPARE(s.text("Heure_Q"), QStringLiteral("15:4"));
    QVERIFY(s.edit("Date_Q")->isVisible());
    QCOMPARE(s.log(), fixture::qsoLines(3));
}

// Deferred entry switched off during an edit: the edited QSO's date and time
// stay shown and are recorded; afterwards the fields are empty and hidden.
void tst_saisie_focus::deferred_entry_switched_off_during_an_edit() {
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    s.edit("Date_Q")->setText(QStringLiteral("10/02/06"));
    s.list()->setListIndex(1);
    s.button("Edite_QSO")->click();
    s.action("Mnu_Diff_Non")->trigger();
    QVERIFY(s.edit("Date_Q")->isVisible());
    QCOMPARE(s.text("Date_Q"), QStringLiteral("14/01/06"));
    s.enter();
    s.typeInto("Observation_Q", QStringLiteral("qrp"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.texts(), QStringList());
    QVERIFY(s.log().at(1).startsWith("14/01/06  08:01  F5AA2"));
    QVERIFY(s.log().at(1).contains("QRP"));
    QVERIFY(!s.edit("Date_Q")->isVisible());
    QVERIFY(s.text("Date_Q").isEmpty());
    QVERIFY(s.text("Heure_Q").isEmpty());
}

QTEST_MAIN(tst_saisie_focus)
#include "tst_saisie_focus.moc"
