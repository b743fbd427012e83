// Help in the pile-up on the real main window: the known callsigns under the
// callsign while it is typed, the DOUBLON mark beside it, the recall of a
// portable call's base call, the rate beside the clock, and the choice of
// another MASTER.SCP.

#include "SaisieFixture.h"

#include "entry/CallIndexLoader.h"
#include "entry/Fichier_SCP.h"
#include "setup/Settings.h"
#include "storage/FirstNames.h"

using fixture::qsoLine;
using fixture::Saisie;

namespace {

// Joins the directory rows into the single block of bytes that Saisie takes as the directory
// file's contents.
QByteArray directoryOf(const QList<QByteArray>& lines) {
    return fileio::joinLines(lines);
}

// The window on a log and directory, with its own MASTER.SCP, band 7 MHz and
// SSB, the clock ticked once (14/01/06 08:35:12 UTC) and the calls indexed.
struct Pileup {
    // The default MASTER.SCP starts with comment lines and holds three calls, which the tests
    // match against. For example, typing "F5A" finds F5AAA and F5ADA, and also TF5ABX, which
    // contains the typed text.
    explicit Pileup(const QList<QByteArray>& log = {}, const QList<QByteArray>& directory = {},
                    const QByteArray& scp = "#\r\n# Release test\r\nF5AAA\r\nF5ADA\r\nTF5ABX\r\n")
        : s(log, directoryOf(directory)) {
        // Writes the file and its setting before open(), so the window loads this file rather than
        // the default path.
        s.env.writeFile(QStringLiteral("MASTER.SCP"), scp);
        settings::write(settings::kMasterScp, s.env.path(QStringLiteral("MASTER.SCP")));
        // Band setting "2" is the 7 MHz band; the doublon and duplicate tests rely on that value.
        settings::write(settings::kBandeActivite, QStringLiteral("2"));
    }
    // The clock is ticked once, then the test waits up to 10 s for the known-call index, because
    // the index is built in the background and an unready index would leave the list empty.
    bool open() {
        if (!s.open())
            return false;
        s.tick();
        return QTest::qWaitFor([this] { return s.window->indicatifsConnusPrets(); }, 10000);
    }
    // Records the QSO with F10, giving a French station with no département one.
    void record() {
        // Foreign calls put the focus on Prenom_Q, so only a French call with an empty département
        // gets "59". This is why "F/ON4XY" and "F9ZZZ/P" are stored with 59 in
        // portable_call_recall_data.
        if (s.hasFocus("Dpt_Q") && s.text("Dpt_Q").isEmpty())
            s.typeEnter(QStringLiteral("59"));
        s.press(Qt::Key_F10);
    }
    // Each help is read from its label's text, the same text the operator sees.
    QString known() const { return s.label("Indicatifs_Connus")->text(); }
    QString mark() const { return s.label("Doublon_Q")->text(); }
    QString rate() const { return s.label("Cadence")->text(); }

    // The fixture, built from the log lines and the joined directory; it owns the window, the
    // files and the recorded message boxes.
    Saisie s;
};

} // namespace

// Each slot is one QtTest case, and each *_data slot feeds rows to the slot of the same name.
class tst_saisie_pileup : public QObject {
    Q_OBJECT
private slots:
    void known_calls_while_typing();
    void recorded_call_becomes_known();
    void missing_master_scp_leaves_the_directory_calls();
    void doublon_mark_follows_call_band_and_mode();
    void no_doublon_mark_while_editing();
    void portable_call_recall_data();
    void portable_call_recall();
    void rate_beside_the_clock();
    void another_master_scp();
    void helps_never_take_the_focus_and_fit_a_small_screen();
    void index_built_in_the_background();
};

// The directory gives F5ABC and F5AAA; the default MASTER.SCP adds F5ADA and TF5ABX.
void tst_saisie_pileup::known_calls_while_typing() {
    Pileup p({}, {prenoms::ligne("F5ABC", "76", "JEAN"), prenoms::ligne("F5AAA", "01", "LUC")});
    QVERIFY(p.open());
    QVERIFY(p.s.hasFocus("Indi_Q"));
    p.s.type(QStringLiteral("f5"));
    // Two characters are not enough to show any known call.
    QCOMPARE(p.known(), QString());
    // The field now reads "F5A", which also matches TF5ABX, so a match may fall anywhere in the
    // call, not only at its start.
    p.s.type(QStringLiteral("a"));
    // The directory's calls first, then those of MASTER.SCP; F5AAA only once.
    QCOMPARE(p.known(), QStringLiteral("F5AAA  F5ABC  F5ADA  TF5ABX"));
    // "F5AB" narrows the list to the two calls that contain it, F5ABC and TF5ABX.
    p.s.type(QStringLiteral("b"));
    QCOMPARE(p.known(), QStringLiteral("F5ABC  TF5ABX"));
    // The call was typed in lower case but is shown in capitals, and the help label never took the
    // focus.
    QCOMPARE(p.s.text("Indi_Q"), QStringLiteral("F5AB"));
    QVERIFY(p.s.hasFocus("Indi_Q"));
    p.s.press(Qt::Key_Backspace);
    p.s.press(Qt::Key_Backspace);
    // Back to "F5", two characters, so the list is empty again; no message box was shown during
    // the whole test.
    QCOMPARE(p.known(), QString());
    QCOMPARE(p.s.env.messages.count(), 0);
}

// F6XYZ is not in the default MASTER.SCP and the directory starts empty, so the "6XY" match can
// only come from the QSO recorded with F10.
void tst_saisie_pileup::recorded_call_becomes_known() {
    Pileup p;
    QVERIFY(p.open());
    p.s.typeEnter(QStringLiteral("F6XYZ"));
    p.record();
    QCOMPARE(p.s.log().size(), 1);
    QVERIFY(p.s.hasFocus("Indi_Q"));
    p.s.type(QStringLiteral("6XY"));
    QCOMPARE(p.known(), QStringLiteral("F6XYZ"));
}

void tst_saisie_pileup::missing_master_scp_leaves_the_directory_calls() {
    Pileup p({}, {prenoms::ligne("F5ABC", "76", "JEAN")});
    // Overrides the path the constructor set, before open(), so the index is built with no
    // MASTER.SCP at all.
    settings::write(settings::kMasterScp, p.s.env.path(QStringLiteral("ABSENT.SCP")));
    QVERIFY(p.open());
    p.s.type(QStringLiteral("5AB"));
    QCOMPARE(p.known(), QStringLiteral("F5ABC"));
    // The missing file raises no message box; only the directory's F5ABC is offered.
    QCOMPARE(p.s.env.messages.count(), 0);
}

void tst_saisie_pileup::doublon_mark_follows_call_band_and_mode() {
    // Both logged QSOs are with F5ABC on 7 MHz: one in CW at 22:10 the day before, one in SSB at
    // 08:20. The window opens on 7 MHz SSB.
    Pileup p({qsoLine("13/01/06", "22:10", "F5ABC", "76", "JEAN", "CW", "7", "599"),
              qsoLine("14/01/06", "08:20", "F5ABC", "76", "JEAN", "SSB", "7")});
    QVERIFY(p.open());
    p.s.type(QStringLiteral("F5AB"));
    // "F5AB" is not a logged call, so the mark needs the whole call to match.
    QCOMPARE(p.mark(), QString());
    p.s.type(QStringLiteral("C"));
    QCOMPARE(p.mark(), QStringLiteral("DOUBLON 08:20"));
    QCOMPARE(p.s.label("Doublon_Q")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(p.s.label("Doublon_Q")->isVisible());
    QComboBox* bande = p.s.combo("Bande_Q");
    QComboBox* mode = p.s.combo("Mode_Q");
    // Nothing was logged on 14 MHz, so the mark is emptied and the label hidden.
    bande->setCurrentIndex(4); // 14
    QCOMPARE(p.mark(), QString());
    QVERIFY(!p.s.label("Doublon_Q")->isVisible());
    bande->setCurrentIndex(2); // 7 again
    QCOMPARE(p.mark(), QStringLiteral("DOUBLON 08:20"));
    // Switching to CW picks the other QSO; the tooltip adds its date, 13/01/06.
    mode->setCurrentIndex(1); // CW: the QSO of the day before
    QCOMPARE(p.mark(), QStringLiteral("DOUBLON 22:10"));
    QCOMPARE(p.s.label("Doublon_Q")->toolTip(), QStringLiteral("Déjà contacté le 13/01/06 à 22:10"));
    mode->setCurrentIndex(0);
    p.s.edit("Indi_Q")->setFocus();
    // "F5ABC/P" differs from the logged call, so no mark; two backspaces bring back "F5ABC" and
    // the mark.
    p.s.type(QStringLiteral("/P"));
    QCOMPARE(p.mark(), QString());
    p.s.press(Qt::Key_Backspace);
    p.s.press(Qt::Key_Backspace);
    QCOMPARE(p.mark(), QStringLiteral("DOUBLON 08:20"));

    // Enter still asks; answering No goes on, and the recording ends the mark.
    p.s.env.messages.answerNo();
    // The mark does not replace the duplicate question on Enter; with No the entry moves on to the
    // département.
    p.s.enter();
    QCOMPARE(p.s.env.messages.texts(),
             QStringList{QStringLiteral(
                 "F5ABC JEAN Deja contacté le 14/01/06 a 08:20 sur 7 Mhz. Annuler la saisie ?")});
    QVERIFY(p.s.hasFocus("Dpt_Q"));
    // record() types "59" because the directory is empty; the log now has the two old QSOs plus
    // this one.
    p.record();
    QCOMPARE(p.s.log().size(), 3);
    QCOMPARE(p.mark(), QString());
    p.s.type(QStringLiteral("F5ABC"));
    // Even after a new 7 MHz SSB QSO at 08:35, the mark still shows 08:20, the first matching line
    // in the file.
    QCOMPARE(p.mark(), QStringLiteral("DOUBLON 08:20"));
}

// Editing the logged QSO puts F5ABC back into Indi_Q with the same band and mode, yet no mark is
// shown for it.
void tst_saisie_pileup::no_doublon_mark_while_editing() {
    Pileup p({qsoLine("14/01/06", "08:20", "F5ABC", "76", "JEAN", "SSB", "7")});
    QVERIFY(p.open());
    p.s.list()->setListIndex(0);
    p.s.button("Edite_QSO")->click();
    QCOMPARE(p.s.text("Indi_Q"), QStringLiteral("F5ABC"));
    QCOMPARE(p.mark(), QString());
}

// Each row gives the directory before, the call typed, the département and first name expected in
// the fields, and the directory expected after recording.
void tst_saisie_pileup::portable_call_recall_data() {
    QTest::addColumn<QList<QByteArray>>("directory");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("dpt");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QList<QByteArray>>("after");
    // The base line holds "jean" in lower case; the fields and the new line show JEAN, while this
    // line itself stays as written.
    const QByteArray f4abc = prenoms::ligne("F4ABC", "76", "jean");
    const QByteArray on4xy = prenoms::ligne("ON4XY", "", "MARC");
    const QByteArray f6abc = prenoms::ligne("F6ABC", "2a", "PIERRE");
    QTest::newRow("portable") << QList<QByteArray>{f4abc, on4xy} << QStringLiteral("F4ABC/P")
                              << QStringLiteral("76") << QStringLiteral("JEAN")
                              << QList<QByteArray>{f4abc, on4xy, prenoms::ligne("F4ABC/P", "76", "JEAN")};
    // ON4XY has no département, but the "F/" prefix makes the call French, so record() types 59
    // and the new line carries it.
    QTest::newRow("country prefix") << QList<QByteArray>{f4abc, on4xy} << QStringLiteral("F/ON4XY")
                                    << QString() << QStringLiteral("MARC")
                                    << QList<QByteArray>{f4abc, on4xy,
                                                         prenoms::ligne("F/ON4XY", "59", "MARC")};
    // The base call F6ABC is found between a country prefix and "/M"; its département "2a" is kept
    // as written.
    QTest::newRow("prefix and mobile")
        << QList<QByteArray>{f6abc} << QStringLiteral("EA8/F6ABC/M") << QStringLiteral("2a")
        << QStringLiteral("PIERRE")
        << QList<QByteArray>{f6abc, prenoms::ligne("EA8/F6ABC/M", "2a", "PIERRE")};
    const QByteArray portable = prenoms::ligne("F4ABC/P", "29", "PAUL");
    // The directory already has a line for F4ABC/P, so its 29/PAUL wins over F4ABC's line and the
    // directory is left as it was.
    QTest::newRow("the call as typed wins")
        << QList<QByteArray>{f4abc, portable} << QStringLiteral("F4ABC/P") << QStringLiteral("29")
        << QStringLiteral("PAUL") << QList<QByteArray>{f4abc, portable};
    // No base line is found, so nothing is filled; only the département 59 typed by record() is
    // stored, with an empty first name.
    QTest::newRow("unknown base call")
        << QList<QByteArray>{f4abc} << QStringLiteral("F9ZZZ/P") << QString() << QString()
        << QList<QByteArray>{f4abc, prenoms::ligne("F9ZZZ/P", "59", "")};
}

// The département and first name come from the base call's line; the
// recording writes the line under the call as typed and leaves the base
// call's line alone.
void tst_saisie_pileup::portable_call_recall() {
    QFETCH(QList<QByteArray>, directory);
    QFETCH(QString, call);
    QFETCH(QString, dpt);
    QFETCH(QString, prenom);
    QFETCH(QList<QByteArray>, after);
    Pileup p({}, directory);
    QVERIFY(p.open());
    p.s.typeEnter(call);
    QCOMPARE(p.s.text("Dpt_Q"), dpt);
    QCOMPARE(p.s.text("Prenom_Q"), prenom);
    p.record();
    QCOMPARE(p.s.env.messages.count(), 0);
    QCOMPARE(p.s.log().size(), 1);
    // The callsign field cut from the log line, once trimmed, is the call as typed, in the log's
    // encoding.
    QCOMPARE(text::trimmed(text::mid(p.s.log().first(), 18, 12)), text::encodeLossy(call));
    // The base call's line is unchanged, and the new line, when there is one, is appended after
    // the existing ones.
    QCOMPARE(fileio::splitLines(p.s.directory()), after);
}

void tst_saisie_pileup::rate_beside_the_clock() {
    // Four QSOs at 07:30, 07:40, 08:20 and 08:30. The clock reads 08:35:12.
    Pileup p({qsoLine("14/01/06", "07:30", "F1AA"), qsoLine("14/01/06", "07:40", "F1AB"),
              qsoLine("14/01/06", "08:20", "F1AC"), qsoLine("14/01/06", "08:30", "F1AD")});
    QVERIFY(p.open());
    // The last 10 minutes (from 08:25:12) hold only 08:30. The last hour (from 07:35:12) holds
    // 07:40, 08:20 and 08:30, so 07:30 is left out.
    QCOMPARE(p.rate(), QStringLiteral("1 QSO / 10 min\n3 QSO / 1 h"));
    p.s.typeEnter(QStringLiteral("F6XYZ"));
    p.record();
    // The QSO just recorded at 08:35 raises both counts by one.
    QCOMPARE(p.rate(), QStringLiteral("2 QSO / 10 min\n4 QSO / 1 h"));
    p.s.utc = p.s.utc.addSecs(10 * 60); // 08:45:12: 08:35 is 10 minutes old
    p.s.tick();
    // At 08:45:12 the hour starts at 07:45:12, so 07:40 drops out and 08:20, 08:30 and 08:35
    // remain; the rate is recomputed on each tick.
    QCOMPARE(p.rate(), QStringLiteral("0 QSO / 10 min\n3 QSO / 1 h"));
    p.s.utc = p.s.utc.addSecs(60 * 60);
    p.s.tick();
    // At 09:45:12 every QSO is more than an hour old.
    QCOMPARE(p.rate(), QStringLiteral("0 QSO / 10 min\n0 QSO / 1 h"));
}

void tst_saisie_pileup::another_master_scp() {
    Pileup p;
    QVERIFY(p.open());
    p.s.env.writeFile(QStringLiteral("NEWER.SCP"), "K1ABC\r\n");
    p.s.action("Mnu_Master_SCP")->trigger();
    auto* dialog = p.s.window->findChild<Fichier_SCP*>(QStringLiteral("Fichier_SCP"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("Chemin_SCP"));
    auto* valide = dialog->findChild<QPushButton*>(QStringLiteral("Valide_SCP"));
    // The dialog opens on the path currently in use.
    QCOMPARE(path->text(), p.s.env.path(QStringLiteral("MASTER.SCP")));

    path->setText(p.s.env.path(QStringLiteral("ABSENT.SCP")));
    valide->click();
    QCOMPARE(p.s.env.messages.last(), QStringLiteral("Le fichier ") +
                                          p.s.env.path(QStringLiteral("ABSENT.SCP")) +
                                          QStringLiteral(" est introuvable ou illisible."));
    // An unreadable file gives the message, keeps the dialog open and leaves the setting as it
    // was.
    QVERIFY(dialog->isVisible());
    QCOMPARE(settings::read(settings::kMasterScp), p.s.env.path(QStringLiteral("MASTER.SCP")));

    path->setText(p.s.env.path(QStringLiteral("NEWER.SCP")));
    valide->click();
    QCOMPARE(settings::read(settings::kMasterScp), p.s.env.path(QStringLiteral("NEWER.SCP")));
    // Accepting a new file starts a new background build, so the test waits for it before typing.
    QVERIFY(QTest::qWaitFor([&p] { return p.s.window->indicatifsConnusPrets(); }, 10000));
    // Matching "1AB" finds only K1ABC, which shows the calls of the old MASTER.SCP are gone.
    p.s.typeInto("Indi_Q", QStringLiteral("1AB"));
    QCOMPARE(p.known(), QStringLiteral("K1ABC"));

    // An empty path goes back to the file hamradio-files installs.
    p.s.action("Mnu_Master_SCP")->trigger();
    // The dialog is looked up again rather than reusing the earlier pointer.
    dialog = p.s.window->findChild<Fichier_SCP*>(QStringLiteral("Fichier_SCP"));
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("Defaut_SCP"))->click();
    dialog->findChild<QPushButton*>(QStringLiteral("Valide_SCP"))->click();
    // The default button saves an empty setting, and entry::masterScpPath() then falls back to the
    // installed file.
    QCOMPARE(settings::read(settings::kMasterScp), QString());
    QCOMPARE(entry::masterScpPath(), QStringLiteral("/usr/share/hamradio-files/MASTER.SCP"));
}

void tst_saisie_pileup::helps_never_take_the_focus_and_fit_a_small_screen() {
    Pileup p;
    QVERIFY(p.open());
    // With NoFocus, typing stays in the entry fields. Each label also needs an accessible name,
    // since it takes no focus.
    for (const char* name : {"Indicatifs_Connus", "Doublon_Q", "Cadence"}) {
        QCOMPARE(p.s.label(name)->focusPolicy(), Qt::NoFocus);
        QVERIFY(!p.s.label(name)->accessibleName().isEmpty());
    }
    // Room for a title bar and a panel on a 600-line screen.
    QVERIFY2(p.s.window->minimumSizeHint().height() <= 560,
             qPrintable(QString::number(p.s.window->minimumSizeHint().height())));
}

// A call recorded while the index is being built is in it when it arrives; a
// build started again replaces the one running; a missing file gives no calls.
void tst_saisie_pileup::index_built_in_the_background() {
    // The directory holds F5ABC; A.SCP and B.SCP hold one call each, so the results show which
    // build was kept.
    TestEnv env;
    env.writeFile(QStringLiteral("Liste_Prenom.txt"), prenoms::ligne("F5ABC", "76", "JEAN") + "\r\n");
    env.writeFile(QStringLiteral("A.SCP"), "K1AAA\r\n");
    env.writeFile(QStringLiteral("B.SCP"), "K1BBB\r\n");
    entry::CallIndexLoader loader;
    int loaded = 0;
    connect(&loader, &entry::CallIndexLoader::loaded, this, [&loaded] { ++loaded; });
    loader.start(env.path(QStringLiteral("Liste_Prenom.txt")), env.path(QStringLiteral("A.SCP")));
    // Starts a second build straight after the first; B.SCP's calls are the ones that remain.
    loader.start(env.path(QStringLiteral("Liste_Prenom.txt")), env.path(QStringLiteral("B.SCP")));
    // Added while the build is running, yet F9NEW is found once the index is ready.
    loader.add("F9NEW");
    QVERIFY(QTest::qWaitFor([&loader] { return loader.ready(); }, 10000));
    QCOMPARE(loader.index().matches("K1A"), QList<QByteArray>{});
    QCOMPARE(loader.index().matches("K1B"), QList<QByteArray>{"K1BBB"});
    QCOMPARE(loader.index().matches("9NE"), QList<QByteArray>{"F9NEW"});
    QCOMPARE(loader.index().matches("5AB"), QList<QByteArray>{"F5ABC"});
    // Waits briefly so that a late loaded() signal from the replaced build would still be counted;
    // only one arrives.
    QTest::qWait(50);
    QCOMPARE(loaded, 1);

    // With both files missing, the loader still becomes ready, with an empty index.
    loader.start(env.path(QStringLiteral("ABSENT.TXT")), env.path(QStringLiteral("ABSENT.SCP")));
    QVERIFY(QTest::qWaitFor([&loader] { return loader.ready(); }, 10000));
    QCOMPARE(loader.index().size(), 0);
}

QTEST_MAIN(tst_saisie_pileup)
#include "tst_saisie_pileup.moc"
