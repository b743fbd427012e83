// The window "Transceiver (CAT)": opened once from the main window's "Setup"
// menu, Hamlib's list of models searched by maker and model, the setting
// shown, checked and saved, and "Tester" reading the rig once.

#include "RigctldFixture.h"
#include "SaisieFixture.h"

#include "rig/Rig.h"
#include "rig/RigFollower.h"
#include "rig/Transceiver_CAT.h"
#include "setup/Settings.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>

using fixture::Rigctld;
using fixture::Saisie;

namespace {

// The main window and its transceiver window, opened from the menu.
struct Trx {
    // The main-window fixture, giving the main window (s.window), its actions and the messages
    // shown to the operator (s.env.messages).
    Saisie s;
    // Stays null until open or reopen finds the window. Every helper below dereferences it, so
    // open must succeed first.
    Transceiver_CAT* w = nullptr;

    // Returns false if the main window fails to open, the menu creates no Transceiver_CAT child,
    // or that window never shows, so callers wrap it in QVERIFY.
    bool open() {
        if (!s.open())
            return false;
        s.action("Mnu_Transceiver")->trigger();
        w = s.window->findChild<Transceiver_CAT*>();
        return w && QTest::qWaitForWindowExposed(w);
    }
    // After "Enregistrer" or "Fermer": the window is gone, and opens afresh from the menu.
    bool reopen() {
        // The window goes away only after the event loop runs, for up to 2000 ms. Triggering the
        // menu while it is still there would keep the old window, as
        // opened_once_from_the_setup_menu shows, and findChild would then return it.
        if (!QTest::qWaitFor([this] { return s.window->findChildren<Transceiver_CAT*>().isEmpty(); }, 2000))
            return false;
        s.action("Mnu_Transceiver")->trigger();
        w = s.window->findChild<Transceiver_CAT*>();
        return w && QTest::qWaitForWindowExposed(w);
    }
    // Aborts the whole run with the missing objectName, rather than letting a test dereference
    // null.
    template <class T> T* find(const char* name) const {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control named %s", name);
        return c;
    }
    QListWidget* models() const { return find<QListWidget>("Cat_Modeles"); }
    // Searching hides rows instead of removing them, so count() stays the full list. The shown
    // texts come back in list order.
    QStringList visibleModels() const {
        QStringList out;
        for (int i = 0; i < models()->count(); ++i) {
            if (!models()->item(i)->isHidden())
                out << models()->item(i)->text();
        }
        return out;
    }
    // Clearing first makes the typed words replace the last search, and typing key by key lets the
    // window react to each edit as it would for the operator.
    void search(const QString& words) const {
        find<QLineEdit>("Cat_Recherche")->clear();
        QTest::keyClicks(find<QLineEdit>("Cat_Recherche"), words);
    }
    // Needs an exact label. A QVERIFY2 failure here returns from this helper only and marks the
    // test failed; otherwise the row becomes current and the window reacts as if it had been
    // chosen.
    void pick(const QString& label) const {
        const auto found = models()->findItems(label, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(label));
        models()->setCurrentItem(found.first());
    }
    void click(const char* button) const { find<QPushButton>(button)->click(); }
};

} // namespace

class tst_transceiver_window : public QObject {
    Q_OBJECT
private slots:
    void opened_once_from_the_setup_menu();
    void every_control_named_and_on_a_small_screen();
    void models_searched_by_maker_and_model_data();
    void models_searched_by_maker_and_model();
    void serial_rig_saved_and_followed();
    void network_rig_from_the_list_and_stored_setting_shown();
    void incomplete_setting_refused_when_on();
    void tester_reads_the_rig_once();
    void tester_on_a_serial_rig_data();
    void tester_on_a_serial_rig();
};

// Checks the menu entry, the single window, the defaults when nothing is stored, and that closing
// without saving writes nothing.
void tst_transceiver_window::opened_once_from_the_setup_menu() {
    Trx t;
    QVERIFY(t.open());
    QCOMPARE(t.s.action("Mnu_Transceiver")->text(), QStringLiteral("Transceiver (CAT)"));
    QVERIFY(t.s.find<QMenu>("Mnu_Setup")->actions().contains(t.s.action("Mnu_Transceiver")));
    QCOMPARE(t.w->windowTitle(), QStringLiteral("Transceiver (CAT)"));
    // Triggering the menu again while the window is open must not create a second one.
    t.s.action("Mnu_Transceiver")->trigger();
    QCOMPARE(t.s.window->findChildren<Transceiver_CAT*>().size(), 1);
    // Off by default.
    QVERIFY(!t.find<QCheckBox>("Cat_Actif")->isChecked());
    // Serial is the default link, so the address field starts disabled.
    QVERIFY(t.find<QRadioButton>("Cat_Serie")->isChecked());
    QVERIFY(!t.find<QLineEdit>("Cat_Adresse")->isEnabled());
    QCOMPARE(t.find<QLabel>("Cat_Choix")->text(), QStringLiteral("Aucun modèle choisi"));
    // Closed without saving: nothing stored, and it opens afresh.
    t.click("Cat_Fermer");
    QTRY_COMPARE(t.s.window->findChildren<Transceiver_CAT*>().size(), 0);
    // The key was never written, so reading it gives an empty string.
    QCOMPARE(settings::read(cat::kKeyActif), QString());
}

// Every control the operator can reach must carry an accessible name, and the window must fit a
// 1024×600 screen.
void tst_transceiver_window::every_control_named_and_on_a_small_screen() {
    Trx t;
    QVERIFY(t.open());
    const auto controls = t.w->findChildren<QWidget*>();
    int named = 0;
    for (QWidget* c : controls) {
        // The parts of a control (a combo box's text, a line's clear button) are named by it.
        const bool part =
            qobject_cast<QComboBox*>(c->parentWidget()) || qobject_cast<QLineEdit*>(c->parentWidget());
        const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                             qobject_cast<QListWidget*>(c) || qobject_cast<QLineEdit*>(c);
        if (!control || part)
            continue;
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName() + QLatin1Char(' ') +
                                                            QLatin1String(c->metaObject()->className())));
        ++named;
    }
    // Exactly eleven named controls, so adding or removing a control changes this count.
    QCOMPARE(named, 11);
    const QSize netbook(1024, 600);
    QVERIFY(t.w->minimumSizeHint().width() <= netbook.width());
    // The minimum size leaves 60 px of height and the actual frame 40 px, for panels and
    // decorations.
    QVERIFY(t.w->minimumSizeHint().height() <= netbook.height() - 60); // room for a panel and a title bar
    QVERIFY(t.w->frameGeometry().width() <= netbook.width());
    QVERIFY(t.w->frameGeometry().height() <= netbook.height() - 40);

    // The main window is no wider with the frequency and the status shown.
    const int widthOff = t.s.window->minimumSizeHint().width();
    cat::Config c;
    c.enabled = true;
    c.network = true;
    c.address = QStringLiteral("127.0.0.1:1");
    t.find<QCheckBox>("Cat_Actif")->setChecked(true);
    t.find<QRadioButton>("Cat_Reseau")->setChecked(true);
    t.find<QLineEdit>("Cat_Adresse")->setText(c.address);
    t.click("Cat_Enregistrer");
    QVERIFY(t.s.find<QWidget>("Etat_Cat")->isVisible());
    // The slots are called directly, so no rig is needed to show a reading or a failure.
    t.s.window->Cat_Sans_Reponse(QStringLiteral("Connection refused"));
    t.s.window->Cat_Lecture(144'300'000, QStringLiteral("FM"));
    // 144,300,000 Hz is shown as kHz with one decimal: 144300.0.
    QCOMPARE(t.s.label("Frequence_Cat")->text(), QStringLiteral("144300.0 kHz"));
    QCOMPARE(t.s.window->minimumSizeHint().width(), widthOff);
    t.s.window->Cat_Sans_Reponse(QStringLiteral("Connection refused"));
    QCOMPARE(t.s.label("Etat_Cat")->text(), QStringLiteral("CAT : pas de réponse"));
    QCOMPARE(t.s.window->minimumSizeHint().width(), widthOff);
}

// expected is one model that must be visible, and inEvery lists words that every visible model
// must contain, ignoring case.
void tst_transceiver_window::models_searched_by_maker_and_model_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("expected");    // one model that shows
    QTest::addColumn<QStringList>("inEvery"); // words every model shown holds
    QTest::newRow("maker and model") << "icom 7300"
                                     << "Icom IC-7300"
                                     << QStringList{QStringLiteral("Icom"), QStringLiteral("7300")};
    QTest::newRow("any case, any order") << "7300 ICOM"
                                         << "Icom IC-7300" << QStringList{QStringLiteral("Icom")};
    QTest::newRow("model without its hyphen") << "ic7300"
                                              << "Icom IC-7300" << QStringList{QStringLiteral("7300")};
    QTest::newRow("maker") << "yaesu"
                           << "Yaesu FT-991" << QStringList{QStringLiteral("Yaesu")};
    // Hamlib's model number finds the model too: 3073 is the number stored for Icom IC-7300.
    QTest::newRow("Hamlib's number") << "3073"
                                     << "Icom IC-7300" << QStringList();
    QTest::newRow("nothing typed") << ""
                                   << "Hamlib Dummy" << QStringList();
}

void tst_transceiver_window::models_searched_by_maker_and_model() {
    QFETCH(QString, words);
    QFETCH(QString, expected);
    QFETCH(QStringList, inEvery);
    Trx t;
    QVERIFY(t.open());
    // The list holds every entry of cat::models(), more than 200 of them.
    QCOMPARE(t.models()->count(), cat::models().size());
    QVERIFY(t.models()->count() > 200);
    t.search(words);
    const QStringList shown = t.visibleModels();
    // Enter goes to the list, on the first model shown.
    QTest::keyClick(t.find<QLineEdit>("Cat_Recherche"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), t.models());
    QCOMPARE(t.models()->currentItem()->text(), shown.value(0));
    QVERIFY2(shown.contains(expected), qPrintable(shown.join(QLatin1Char(','))));
    for (const QString& model : shown) {
        for (const QString& w : inEvery)
            QVERIFY2(model.contains(w, Qt::CaseInsensitive), qPrintable(model));
    }
    if (words.isEmpty())
        QCOMPARE(shown.size(), t.models()->count());
    // A word that no model holds hides every row.
    t.search(QStringLiteral("zzzz"));
    QVERIFY(t.visibleModels().isEmpty());
}

// A serial rig is chosen, saved while switched on, and followed by the main window at once; it is
// then switched off again.
void tst_transceiver_window::serial_rig_saved_and_followed() {
    Trx t;
    QVERIFY(t.open());
    t.search(QStringLiteral("icom 7300"));
    t.pick(QStringLiteral("Icom IC-7300"));
    // The label names the chosen model and its Hamlib number.
    QCOMPARE(t.find<QLabel>("Cat_Choix")->text(), QStringLiteral("Choisi : Icom IC-7300 (Hamlib n° 3073)"));
    auto* port = t.find<QComboBox>("Cat_Port");
    port->setFocus();
    // Selecting the port's text first makes the typed path replace it instead of being appended.
    port->lineEdit()->selectAll();
    QTest::keyClicks(port, QStringLiteral("/dev/ttyUSB0"));
    auto* speed = t.find<QComboBox>("Cat_Vitesse");
    // The default speed entry leaves the speed to the model.
    QCOMPARE(speed->currentText(), QStringLiteral("Celle du modèle"));
    speed->setCurrentIndex(speed->findText(QStringLiteral("19200")));
    t.find<QCheckBox>("Cat_Actif")->setChecked(true);
    t.click("Cat_Enregistrer");
    // A complete setting is saved without any message to the operator.
    QCOMPARE(t.s.env.messages.count(), 0);
    QTRY_COMPARE(t.s.window->findChildren<Transceiver_CAT*>().size(), 0);
    const cat::Config c = cat::load();
    QVERIFY(c.enabled);
    QVERIFY(!c.network);
    QCOMPARE(c.model, 3073);
    QCOMPARE(c.device, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(c.speed, 19200);
    // The raw settings key "CAT Port" holds the device path.
    QCOMPARE(settings::read(QStringLiteral("CAT Port")), QStringLiteral("/dev/ttyUSB0"));
    // The main window follows it at once: no rig there, so it says so.
    QVERIFY(t.s.window->follower()->following());
    QVERIFY(t.s.find<QWidget>("Etat_Cat")->isVisible());
    // No rig is on /dev/ttyUSB0, so the status row eventually reports no answer; QTRY waits for
    // the follower's attempt.
    QTRY_COMPARE(t.s.label("Etat_Cat")->text(), QStringLiteral("CAT : pas de réponse"));

    // Turned off again: the row goes, readings are not followed.
    QVERIFY(t.reopen());
    QVERIFY(t.find<QCheckBox>("Cat_Actif")->isChecked());
    t.find<QCheckBox>("Cat_Actif")->setChecked(false);
    t.click("Cat_Enregistrer");
    QVERIFY(!t.s.window->follower()->following());
    QVERIFY(!t.s.find<QWidget>("Etat_Cat")->isVisible());
    // Switching CAT off keeps the rest of the stored setting.
    QCOMPARE(cat::load().model, 3073); // the rest is kept for next time
}

void tst_transceiver_window::network_rig_from_the_list_and_stored_setting_shown() {
    Trx t;
    cat::Config stored;
    stored.model = 3073;
    stored.device = QStringLiteral("/dev/ttyACM3");
    stored.speed = 4800;
    stored.address = QStringLiteral("shack.local:4533");
    // Saved before the window opens, so the window must show it: model, port, speed and address.
    cat::save(stored);
    QVERIFY(t.open());
    QCOMPARE(t.models()->currentItem()->text(), QStringLiteral("Icom IC-7300"));
    QCOMPARE(t.find<QComboBox>("Cat_Port")->currentText(), QStringLiteral("/dev/ttyACM3"));
    QCOMPARE(t.find<QComboBox>("Cat_Vitesse")->currentText(), QStringLiteral("4800"));
    QCOMPARE(t.find<QLineEdit>("Cat_Adresse")->text(), QStringLiteral("shack.local:4533"));
    // Hamlib's NET rigctl in the list is the rig shared on the network.
    t.search(QStringLiteral("rigctl"));
    // Choosing Hamlib's NET rigctl switches the link to network, enables the address and disables
    // the serial port.
    t.pick(QStringLiteral("Hamlib NET rigctl"));
    QVERIFY(t.find<QRadioButton>("Cat_Reseau")->isChecked());
    QVERIFY(t.find<QLineEdit>("Cat_Adresse")->isEnabled());
    QVERIFY(!t.find<QComboBox>("Cat_Port")->isEnabled());
    t.click("Cat_Enregistrer");
    const cat::Config c = cat::load();
    QVERIFY(c.network);
    // In network mode hamlibModel() gives kNetRigctlModel and pathname() the address, while model
    // keeps the serial rig's 3073.
    QCOMPARE(c.hamlibModel(), cat::kNetRigctlModel);
    QCOMPARE(c.model, 3073); // the serial rig is kept for when it comes back
    QCOMPARE(c.pathname(), QStringLiteral("shack.local:4533"));

    // Opened again: the network link as saved, the serial rig still chosen.
    QVERIFY(t.reopen());
    QVERIFY(t.find<QRadioButton>("Cat_Reseau")->isChecked());
    QCOMPARE(t.models()->currentItem()->text(), QStringLiteral("Icom IC-7300"));
    // On network the model list is disabled but still shows the serial rig.
    QVERIFY(!t.models()->isEnabled());
}

// A network address without a port is refused while CAT is on: a message, nothing stored, and the
// window stays open.
void tst_transceiver_window::incomplete_setting_refused_when_on() {
    Trx t;
    QVERIFY(t.open());
    t.find<QRadioButton>("Cat_Reseau")->setChecked(true);
    t.find<QLineEdit>("Cat_Adresse")->setText(QStringLiteral("127.0.0.1"));
    t.find<QCheckBox>("Cat_Actif")->setChecked(true);
    t.click("Cat_Enregistrer");
    QVERIFY(t.s.env.messages.last().startsWith(QStringLiteral("Tapez l'adresse du transceiver")));
    QCOMPARE(settings::read(cat::kKeyActif), QString());
    QVERIFY(t.w->isVisible());
    // Tester refuses the same address with a second message and never disables itself, because no
    // read is started.
    t.click("Cat_Tester");
    QCOMPARE(t.s.env.messages.count(), 2);
    QVERIFY(t.find<QPushButton>("Cat_Tester")->isEnabled());
    // Off, it is kept as typed.
    t.find<QCheckBox>("Cat_Actif")->setChecked(false);
    t.click("Cat_Enregistrer");
    QCOMPARE(settings::read(cat::kKeyAdresse), QStringLiteral("127.0.0.1"));
    QVERIFY(!t.s.window->follower()->following());
}

// Reads a real rigctld tuned to 7,074,000 Hz USB, then the same address after it stops. The test
// is skipped when rigctld is not installed.
void tst_transceiver_window::tester_reads_the_rig_once() {
    if (!Rigctld::installed())
        QSKIP("rigctld (libhamlib-utils) is not installed");
    Rigctld rig;
    QVERIFY(rig.start());
    QVERIFY(rig.tune(7'074'000, "USB"));
    Trx t;
    QVERIFY(t.open());
    t.find<QRadioButton>("Cat_Reseau")->setChecked(true);
    t.find<QLineEdit>("Cat_Adresse")->setText(rig.address());
    t.click("Cat_Tester");
    // Tester stays disabled while its one read runs and is enabled again once the answer is shown.
    QVERIFY(!t.find<QPushButton>("Cat_Tester")->isEnabled());
    QTRY_COMPARE(t.s.env.messages.count(), 1);
    // The test message shows kHz with three decimals, 7074.000, unlike the one decimal in the main
    // window.
    QCOMPARE(t.s.env.messages.last(), QStringLiteral("Le transceiver répond : 7074.000 kHz, mode USB."));
    QVERIFY(t.find<QPushButton>("Cat_Tester")->isEnabled());
    QCOMPARE(settings::read(cat::kKeyActif), QString()); // a test saves nothing

    // With the daemon stopped, the message carries the reason in parentheses.
    rig.stop();
    t.click("Cat_Tester");
    QTRY_COMPARE(t.s.env.messages.count(), 2);
    QVERIFY2(t.s.env.messages.last().startsWith(QStringLiteral("Le transceiver ne répond pas (")),
             qPrintable(t.s.env.messages.last()));
}

// Hamlib's Dummy rig needs no port; a real rig on a port that is not there
// is refused at once, with Hamlib's reason.
void tst_transceiver_window::tester_on_a_serial_rig_data() {
    // Each row gives the model to pick, the port text, and how the single resulting message must
    // start.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("messageStart");
    QTest::newRow("Hamlib's Dummy") << "Hamlib Dummy"
                                    << ""
                                    << "Le transceiver répond : ";
    QTest::newRow("no such port") << "Icom IC-7300"
                                  << "/dev/ttyUSB-none"
                                  << "Le transceiver ne répond pas (";
}

void tst_transceiver_window::tester_on_a_serial_rig() {
    QFETCH(QString, model);
    QFETCH(QString, port);
    QFETCH(QString, messageStart);
    Trx t;
    QVERIFY(t.open());
    t.pick(model);
    // setEditText sets the port even when it is not among the combo's entries; an empty string
    // leaves no port.
    t.find<QComboBox>("Cat_Port")->setEditText(port);
    t.click("Cat_Tester");
    QTRY_COMPARE(t.s.env.messages.count(), 1);
    QVERIFY2(t.s.env.messages.last().startsWith(messageStart), qPrintable(t.s.env.messages.last()));
    // Both outcomes end the message with a full stop.
    QVERIFY(t.s.env.messages.last().endsWith(QLatin1Char('.')));
}

QTEST_MAIN(tst_transceiver_window)
#include "tst_transceiver_window.moc"
