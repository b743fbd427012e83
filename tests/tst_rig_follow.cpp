// The main window following the transceiver: Hamlib's dummy rig served by
// rigctld, tuned with rigctl, chooses the band and mode as the operator would
// (stored choices, reports, tally), shows its frequency, waits during an
// edit, an insertion or a deferred entry, and when it stops answering the
// window says so and goes on logging by hand, then follows it again.
// A second group drives the window's reading handler directly, with the rig
// turned on but nothing answering, for the rules that need no rig.

#include "RigctldFixture.h"
#include "SaisieFixture.h"

#include "entry/EntryTexts.h"
#include "rig/RigFollower.h"
#include "setup/Settings.h"

#include <QDialog>

using fixture::qsoLine;
using fixture::Rigctld;
using fixture::Saisie;

namespace {

const QString kPasDeReponse = QStringLiteral("CAT : pas de réponse");

// A rig turned on at an address where nothing listens.
cat::Config silentRig() {
    cat::Config c;
    c.enabled = true;
    c.network = true;
    c.address = QStringLiteral("127.0.0.1:1");
    return c;
}

QString band(const Saisie& s) {
    return s.combo("Bande_Q")->currentText().trimmed();
}
QString mode(const Saisie& s) {
    return s.combo("Mode_Q")->currentText().trimmed();
}
// "USB USB" -> {"USB", "USB"}
QStringList modes(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

QString frequency(const Saisie& s) {
    return s.label("Frequence_Cat")->text();
}

} // namespace

class tst_rig_follow : public QObject {
    Q_OBJECT
private slots:
    void off_by_default_changes_nothing();
    void follows_band_mode_reports_and_tally();
    void waits_during_edit_insert_and_deferred_data();
    void waits_during_edit_insert_and_deferred();
    void lost_rig_is_reported_and_logging_goes_on();
    void reading_rules_data();
    void reading_rules();
    void band_list_in_use_is_left_alone();
    void message_box_open_keeps_the_band();
};

void tst_rig_follow::off_by_default_changes_nothing() {
    Saisie s;
    QVERIFY(s.open());
    QVERIFY(!s.window->follower()->following());
    QVERIFY(!s.find<QWidget>("Frequence_Cat")->isVisible());
    QVERIFY(!s.find<QWidget>("Etat_Cat")->isVisible());
    // A reading that would come anyway is not followed.
    s.window->Cat_Lecture(14'030'000, QStringLiteral("CW"));
    QCOMPARE(band(s), QStringLiteral("3.5"));
    QCOMPARE(mode(s), QStringLiteral("SSB"));
    QCOMPARE(frequency(s), QString());
    QCOMPARE(settings::read(cat::kKeyActif), QString());
}

void tst_rig_follow::follows_band_mode_reports_and_tally() {
    if (!Rigctld::installed())
        QSKIP("rigctld (libhamlib-utils) is not installed");
    Rigctld rig;
    QVERIFY(rig.start());
    QVERIFY(rig.tune(7'074'000, "USB"));
    // A QSO with 76 on 14 Mhz CW: its cell lights when the rig is there.
    Saisie s({qsoLine("14/01/06", "08:00", "F6AAA", "76", "JEAN", "CW", "14", "599")});
    cat::save(rig.config());
    QVERIFY(s.open());
    QTRY_COMPARE(band(s), QStringLiteral("7"));
    QCOMPARE(mode(s), QStringLiteral("SSB"));
    QCOMPARE(frequency(s), QStringLiteral("7074.0 kHz"));
    QVERIFY(s.find<QWidget>("Frequence_Cat")->isVisible());
    QCOMPARE(settings::read(settings::kBandeActivite), QStringLiteral("2"));
    QCOMPARE(s.colour("Dpt(76)"), ui::systemBackground());

    QVERIFY(rig.tune(14'030'000, "CW"));
    QTRY_COMPARE_WITH_TIMEOUT(band(s), QStringLiteral("14"), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(mode(s), QStringLiteral("CW"), 1000);
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("599"));
    QCOMPARE(s.text("QRKE_Q"), QStringLiteral("599"));
    QCOMPARE(settings::read(settings::kBandeActivite), QStringLiteral("4"));
    QCOMPARE(settings::read(settings::kModeActivite), QStringLiteral("1"));
    QCOMPARE(s.colour("Dpt(76)"), ui::kContacted);

    // A QSO recorded now carries the rig's band and mode.
    QVERIFY(s.hasFocus("Indi_Q"));
    Saisie::typeEnter(QStringLiteral("F5ABC"));
    Saisie::type(QStringLiteral("35"));
    Saisie::press(Qt::Key_F10);
    QCOMPARE(s.log().size(), 2);
    const QByteArray line = s.log().last();
    QCOMPARE(text::trimmed(qso::bandNumber(line)), QByteArray("14"));
    QCOMPARE(text::trimmed(qso::mode(line)), QByteArray("CW"));
    QCOMPARE(text::trimmed(qso::rstRecu(line)), QByteArray("599"));

    // 60 m is in no band of the list: the band stays.
    QVERIFY(rig.tune(5'300'000, "USB"));
    QTRY_COMPARE_WITH_TIMEOUT(frequency(s), QStringLiteral("5300.0 kHz"), 1000);
    QCOMPARE(band(s), QStringLiteral("14"));
    QCOMPARE(mode(s), QStringLiteral("SSB"));
    QCOMPARE(s.text("QRKR_Q"), QStringLiteral("59"));
}

void tst_rig_follow::waits_during_edit_insert_and_deferred_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("bandDuring");
    QTest::newRow("edit") << "edit"
                          << "3.5";
    QTest::newRow("insert") << "insert"
                            << "7";
    QTest::newRow("deferred") << "deferred"
                              << "7";
}

void tst_rig_follow::waits_during_edit_insert_and_deferred() {
    if (!Rigctld::installed())
        QSKIP("rigctld (libhamlib-utils) is not installed");
    QFETCH(QString, entry);
    QFETCH(QString, bandDuring);
    Rigctld rig;
    QVERIFY(rig.start());
    QVERIFY(rig.tune(7'074'000, "USB"));
    Saisie s({qsoLine("14/01/06", "08:00", "F6AAA", "76", "JEAN", "SSB", "3.5")});
    cat::save(rig.config());
    QVERIFY(s.open());
    QTRY_COMPARE(band(s), QStringLiteral("7"));

    if (entry == QStringLiteral("edit")) {
        s.list()->setListIndex(0);
        s.button("Edite_QSO")->click();
    } else if (entry == QStringLiteral("insert")) {
        s.button("Ajout_QSO")->click();
    } else {
        s.action("Mnu_Diff_Oui")->trigger();
    }
    QCOMPARE(band(s), bandDuring);
    QVERIFY(rig.tune(14'030'000, "CW"));
    QTRY_COMPARE_WITH_TIMEOUT(frequency(s), QStringLiteral("14030.0 kHz"), 1000);
    QTest::qWait(cat::kPollMs + 100); // one more reading
    QCOMPARE(band(s), bandDuring);
    QCOMPARE(mode(s), QStringLiteral("SSB"));

    if (entry == QStringLiteral("deferred"))
        s.action("Mnu_Diff_Non")->trigger();
    else
        s.button("Annule_Q")->click();
    QTRY_COMPARE_WITH_TIMEOUT(band(s), QStringLiteral("14"), 1000);
    QCOMPARE(mode(s), QStringLiteral("CW"));
}

void tst_rig_follow::lost_rig_is_reported_and_logging_goes_on() {
    if (!Rigctld::installed())
        QSKIP("rigctld (libhamlib-utils) is not installed");
    Rigctld rig;
    QVERIFY(rig.start());
    QVERIFY(rig.tune(7'074'000, "USB"));
    Saisie s;
    cat::save(rig.config());
    QVERIFY(s.open());
    QTRY_COMPARE(band(s), QStringLiteral("7"));

    rig.stop();
    QTRY_COMPARE_WITH_TIMEOUT(s.label("Etat_Cat")->text(), kPasDeReponse, 2000);
    QCOMPARE(frequency(s), QString());
    Saisie::typeEnter(QStringLiteral("F5ABC"));
    Saisie::type(QStringLiteral("35"));
    Saisie::press(Qt::Key_F10);
    QCOMPARE(s.log().size(), 1);
    QCOMPARE(text::trimmed(qso::bandNumber(s.log().first())), QByteArray("7"));
    QVERIFY(s.hasFocus("Indi_Q"));

    // Back on the air: the window follows it again by itself.
    QVERIFY(rig.start());
    QVERIFY(rig.tune(14'030'000, "CW"));
    QTRY_COMPARE_WITH_TIMEOUT(band(s), QStringLiteral("14"), cat::kReopenMs + 2000);
    QCOMPARE(s.label("Etat_Cat")->text(), QString());
}

// Readings handed to the window one after another: the band and mode shown
// after the last one.
void tst_rig_follow::reading_rules_data() {
    QTest::addColumn<QList<qint64>>("hz");
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<QString>("handBand"); // chosen by hand after the first reading
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reports");
    using L = QList<qint64>;
    QTest::newRow("band and mode") << L{21'074'000} << modes("LSB") << ""
                                   << "21"
                                   << "SSB"
                                   << "59";
    QTest::newRow("CWR is CW") << L{10'120'000} << modes("CWR") << ""
                               << "10"
                               << "CW"
                               << "599";
    QTest::newRow("FM on 2 m") << L{145'500'000} << modes("FM") << ""
                               << "144"
                               << "SSB"
                               << "59";
    QTest::newRow("RTTY leaves the mode") << L{14'080'000} << modes("RTTY") << ""
                                          << "14"
                                          << "SSB"
                                          << "59";
    QTest::newRow("out of every band") << L{5'354'000} << modes("USB") << ""
                                       << "3.5"
                                       << "SSB"
                                       << "59";
    QTest::newRow("hand choice stays while the rig stays")
        << L{7'074'000, 7'080'000} << modes("USB USB") << "10"
        << "10"
        << "SSB"
        << "59";
    QTest::newRow("hand choice gives way when the rig moves")
        << L{7'074'000, 18'100'000} << modes("USB USB") << "10"
        << "18"
        << "SSB"
        << "59";
    QTest::newRow("back into a band after 60 m")
        << L{7'074'000, 5'354'000, 7'074'000} << modes("USB USB USB") << "10"
        << "7"
        << "SSB"
        << "59";
}

void tst_rig_follow::reading_rules() {
    QFETCH(QList<qint64>, hz);
    QFETCH(QStringList, modes);
    QFETCH(QString, handBand);
    QFETCH(QString, band);
    QFETCH(QString, mode);
    QFETCH(QString, reports);
    Saisie s;
    cat::save(silentRig());
    QVERIFY(s.open());
    QVERIFY(s.window->follower()->following());
    for (int i = 0; i < hz.size(); ++i) {
        s.window->Cat_Lecture(hz.at(i), modes.at(i));
        if (i == 0 && !handBand.isEmpty()) {
            s.typeInto("Bande_Q", handBand);
            Saisie::enter();
            Saisie::enter(); // the mode as it is; back in the callsign
        }
    }
    QCOMPARE(::band(s), band);
    QCOMPARE(::mode(s), mode);
    QCOMPARE(s.text("QRKR_Q"), reports);
    QCOMPARE(settings::read(settings::kBandeActivite, entry::kBandeParDefaut),
             QString::number(s.combo("Bande_Q")->findText(band)));
}

// The operator in the band list: the rig leaves the list alone, and the band
// chosen by hand stays until the rig moves.
void tst_rig_follow::band_list_in_use_is_left_alone() {
    Saisie s;
    cat::save(silentRig());
    QVERIFY(s.open());
    s.typeInto("Bande_Q", QStringLiteral("1"));
    s.window->Cat_Lecture(14'030'000, QStringLiteral("CW"));
    QCOMPARE(band(s), QStringLiteral("1"));
    QCOMPARE(mode(s), QStringLiteral("SSB"));
    QCOMPARE(frequency(s), QStringLiteral("14030.0 kHz"));
    Saisie::type(QStringLiteral("0"));
    Saisie::enter();
    Saisie::enter();
    QVERIFY(s.hasFocus("Indi_Q"));
    s.window->Cat_Lecture(14'031'000, QStringLiteral("CW"));
    QCOMPARE(band(s), QStringLiteral("10"));
    QCOMPARE(mode(s), QStringLiteral("SSB"));
    s.window->Cat_Lecture(18'080'000, QStringLiteral("CW"));
    QCOMPARE(band(s), QStringLiteral("18"));
    QCOMPARE(mode(s), QStringLiteral("SSB")); // the rig's mode has not moved
}

// A handler waiting on a message box works on with the band it started with.
void tst_rig_follow::message_box_open_keeps_the_band() {
    Saisie s;
    cat::save(silentRig());
    QVERIFY(s.open());
    QDialog box(s.window.get());
    box.setModal(true);
    box.show();
    QCOMPARE(QApplication::activeModalWidget(), &box);
    s.window->Cat_Lecture(14'030'000, QStringLiteral("CW"));
    QCOMPARE(band(s), QStringLiteral("3.5"));
    QCOMPARE(mode(s), QStringLiteral("SSB"));
    box.close();
    s.window->Cat_Lecture(14'030'000, QStringLiteral("CW"));
    QCOMPARE(band(s), QStringLiteral("14"));
    QCOMPARE(mode(s), QStringLiteral("CW"));
}

QTEST_MAIN(tst_rig_follow)
#include "tst_rig_follow.moc"
