// The windows on a 1024 x 600 netbook screen, where activations are often
// logged: each opens inside the screen's available area, every control and
// caption in sight, every list line whole. The test runs on an offscreen
// screen of that size (see CMakeLists.txt).

#include "SaisieFixture.h"

#include "output/Etiquettes.h"
#include "output/Select_QSO.h"
#include "rig/RigConfig.h"
#include "rig/Transceiver_CAT.h"
#include "support/RecordingPrinter.h"

#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

using fixture::Saisie;

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget's whole rectangle is on screen and inside its window.
bool inSight(const QWidget* w) {
    const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->isVisible() && available().contains(global) && w->window()->frameGeometry().contains(global);
}

} // namespace

class tst_netbook_screen : public QObject {
    Q_OBJECT
private slots:
    void the_screen_is_a_netbook();
    void main_window_fits();
    void main_window_fits_in_deferred_entry();
    void setup_window_fits();
    void label_windows_fit();
    void transceiver_fits();
};

void tst_netbook_screen::the_screen_is_a_netbook() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
}

// Once its minimum size was 1168 x 548, placed off the left edge: "Fichiers",
// "N° QSO" and "Validez" out of sight.
void tst_netbook_screen::main_window_fits() {
    Saisie s(fixture::qsoLines(30));
    QVERIFY(s.open());
    QWidget* w = s.window.get();
    QVERIFY2(available().contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(w->frameGeometry().x())
                                                                      .arg(w->frameGeometry().y())
                                                                      .arg(w->frameGeometry().width())
                                                                      .arg(w->frameGeometry().height())));
    QVERIFY(w->minimumSizeHint().width() <= available().width());
    // Room left for a desktop panel of 24 pixels.
    QVERIFY(w->minimumSizeHint().height() + (w->frameGeometry().height() - w->height()) <= 600 - 24);
    for (const char* name : {"Num_Q", "Indi_Q", "Observation_Q", "Bande_Q", "Mode_Q", "Valide_Q", "Annule_Q",
                             "Edite_QSO", "Efface_QSO", "Recupere", "Ajout_QSO", "Recherche", "Liste_QSO",
                             "Entete", "Tot_Depa", "Label1", "Label3", "Indicatifs_Connus", "Cadence"})
        QVERIFY2(inSight(s.find<QWidget>(name)), name);
    // Every cell of the tally.
    for (QLineEdit* cell : s.window->findChildren<QLineEdit*>()) {
        if (cell->objectName().startsWith(QStringLiteral("Dpt(")) && !cell->isHidden())
            QVERIFY2(inSight(cell), qPrintable(cell->objectName()));
    }
    QMenuBar* bar = s.window->menuBar();
    QVERIFY(inSight(bar));
    for (QAction* menu : bar->actions())
        QVERIFY2(bar->rect().contains(bar->actionGeometry(menu)), qPrintable(menu->text()));
    // Every list line whole, without scrolling sideways.
    ui::ListBox* list = s.list();
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    const int widest = list->fontMetrics().horizontalAdvance(list->item(29)->text());
    QVERIFY(list->viewport()->width() >= widest);
    QVERIFY(s.label("Entete")->width() >=
            s.label("Entete")->fontMetrics().horizontalAdvance(s.label("Entete")->text()));
}

// Deferred entry shows the date and time fields in the entry row: the row
// must still fit, with the band and mode lists in sight.
void tst_netbook_screen::main_window_fits_in_deferred_entry() {
    Saisie s(fixture::qsoLines(30));
    QVERIFY(s.open());
    s.action("Mnu_Diff_Oui")->trigger();
    QCoreApplication::processEvents();
    QWidget* w = s.window.get();
    QVERIFY(w->minimumSizeHint().width() <= available().width());
    QVERIFY(available().contains(w->frameGeometry()));
    for (const char* name : {"Indi_Q", "Observation_Q", "Date_Q", "Heure_Q", "Bande_Q", "Mode_Q"})
        QVERIFY2(inSight(s.find<QWidget>(name)), name);
}

void tst_netbook_screen::setup_window_fits() {
    TestEnv env;
    Setup setup;
    setup.start();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    QVERIFY(available().contains(setup.frameGeometry()));
    for (const char* name : {"Activeur", "Date_Activite", "Liste_Activite", "Saisie_des_QSO", "RAZ"})
        QVERIFY2(inSight(setup.findChild<QWidget*>(QString::fromLatin1(name))), name);
}

void tst_netbook_screen::label_windows_fit() {
    TestEnv env;
    ScriptedPrinting printing;
    env.writeFile(fixture::kLogName, fileio::joinLines(fixture::qsoLines(40)));
    Select_QSO selection([] {
        exports::Description d;
        d.numActivite = fixture::kRef;
        d.activeur = QStringLiteral("F1ABC/P");
        return d;
    });
    selection.open();
    QVERIFY(QTest::qWaitForWindowExposed(&selection));
    QVERIFY2(available().contains(selection.frameGeometry()), "Select_QSO");
    for (const char* name : {"Liste_QSO", "Liste_Imprime", "Select_All", "Impression"})
        QVERIFY2(inSight(selection.findChild<QWidget*>(QString::fromLatin1(name))), name);
    selection.findChild<ui::ListBox*>(QStringLiteral("Liste_QSO"))->setListIndex(0);
    QTest::mouseClick(selection.findChild<QPushButton*>(QStringLiteral("Impression")), Qt::LeftButton);
    Etiquettes* labels = selection.etiquettes();
    QVERIFY(labels);
    QVERIFY(QTest::qWaitForWindowExposed(labels));
    QVERIFY2(available().contains(labels->frameGeometry()), "Etiquettes");
    for (const char* name : {"Imprime", "Apercu", "RxTx", "Antenne"})
        QVERIFY2(inSight(labels->findChild<QWidget*>(QString::fromLatin1(name))), name);
}

// The rig followed: its frequency and status beside the band, and the window
// "Transceiver (CAT)", all in sight.
void tst_netbook_screen::transceiver_fits() {
    Saisie s(fixture::qsoLines(30));
    cat::Config c;
    c.enabled = true;
    c.network = true;
    c.address = QStringLiteral("127.0.0.1:1"); // nothing answers there
    cat::save(c);
    QVERIFY(s.open());
    s.window->Cat_Lecture(144'300'000, QStringLiteral("FM"));
    QTRY_VERIFY(inSight(s.find<QWidget>("Frequence_Cat")));
    s.window->Cat_Sans_Reponse(QStringLiteral("Connection refused"));
    QTRY_VERIFY(inSight(s.find<QWidget>("Etat_Cat")));
    const QLabel* status = s.label("Etat_Cat");
    QTRY_VERIFY(status->width() >= status->fontMetrics().horizontalAdvance(status->text()));
    QVERIFY(available().contains(s.window->frameGeometry()));

    s.action("Mnu_Transceiver")->trigger();
    auto* w = s.window->findChild<Transceiver_CAT*>();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY2(available().contains(w->frameGeometry()), "Transceiver_CAT");
    for (const char* name :
         {"Cat_Actif", "Cat_Serie", "Cat_Recherche", "Cat_Modeles", "Cat_Port", "Cat_Vitesse", "Cat_Reseau",
          "Cat_Adresse", "Cat_Tester", "Cat_Enregistrer", "Cat_Fermer"})
        QVERIFY2(inSight(w->findChild<QWidget*>(QString::fromLatin1(name))), name);
}

QTEST_MAIN(tst_netbook_screen)
#include "tst_netbook_screen.moc"
