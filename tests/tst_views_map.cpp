// The map of the départements: geometry read from the shipped SVG, each cell
// on its département, and the window's counts and colours from the tally.

#include "SaisieFixture.h"

#include "setup/Settings.h"
#include "views/Carte_Acti.h"
#include "views/logic/CarteGeometrie.h"

#include <QFile>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

// Returns a pointer into the given list, valid only as long as that list lives, or nullptr when no
// département has the index.
const carte::Departement* find(const QList<carte::Departement>& list, int index) {
    for (const carte::Departement& d : list) {
        if (d.index == index)
            return &d;
    }
    return nullptr;
}

// Wraps the fixture and opens the département map through its menu entry; w stays null until
// open() succeeds.
struct Map {
    explicit Map(const QList<QByteArray>& log = {}) : s(log) {}
    Saisie s;
    Carte_Acti* w = nullptr;

    bool open() {
        if (!s.open())
            return false;
        s.action("Mnu_Dpt_Cont")->trigger();
        w = s.window->carteOuverte();
        // Waiting for the window to be exposed ensures the cells are laid out before any geometry
        // is read.
        return w && QTest::qWaitForWindowExposed(w);
    }
    // Cells are named Dep(i) by département index; 2A and 2B are 96 and 97.
    QLineEdit* cell(int i) const { return w->findChild<QLineEdit*>(QStringLiteral("Dep(%1)").arg(i)); }
    // A cell counts as contacted when its background is the contacted colour.
    bool green(int i) const { return ui::background(cell(i)) == ui::kContacted; }
    // Scans indexes 0 to 99 in ascending order, so the expected lists must be sorted.
    QList<int> greens() const {
        QList<int> out;
        for (int i = 0; i < 100; ++i) {
            if (green(i))
                out << i;
        }
        return out;
    }
    QComboBox* combo(const char* name) const { return w->findChild<QComboBox*>(QString::fromLatin1(name)); }
    QString count() const { return w->findChild<QLabel*>(QStringLiteral("NB_Dep"))->text(); }
    // Sets the edit text of each combo box rather than choosing an item, so hand-typed values are
    // exercised too; then presses Afficher.
    void show(const QString& band, const QString& mode) const {
        combo("Bande_A")->setEditText(band);
        combo("Mode_AX")->setEditText(mode);
        w->findChild<QPushButton*>(QStringLiteral("Afficher"))->click();
    }
};

} // namespace

class tst_views_map : public QObject {
    Q_OBJECT
private slots:
    void path_data_is_read();
    void geometry_of_the_shipped_map();
    void every_cell_lies_inside_its_departement();
    void inset_covers_no_land();
    void cells_on_screen_lie_inside_their_departement();
    void opens_with_the_stored_band_and_mode();
    void afficher_data();
    void afficher();
    void empty_band_is_refused();
    void recording_repaints_an_open_map();
    void second_open_only_raises();
};

void tst_views_map::path_data_is_read() {
    // Relative moves and lines, a second outline after a close, absolute commands.
    const carte::Forme f = carte::lireChemin("m 10,10 10,0 0,10 -10,0 z m 30,0 5,0 0,5 z M 0,0 L 1,0 1,1 Z");
    QCOMPARE(f.size(), 3);
    QCOMPARE(f[0], (carte::Anneau{{10, 10}, {20, 10}, {20, 20}, {10, 20}}));
    QCOMPARE(f[1], (carte::Anneau{{40, 10}, {45, 10}, {45, 15}}));
    QCOMPARE(f[2], (carte::Anneau{{0, 0}, {1, 0}, {1, 1}}));
    // The area is taken as absolute because its sign follows the winding; a 10×10 square gives
    // 100.
    QCOMPARE(std::abs(carte::aire(f[0])), 100.0);
    QCOMPARE(carte::barycentre(f[0]), QPointF(15, 15));
    // A U shape: the centroid of its area falls in the gap; the inner centre does not.
    const carte::Forme u = carte::lireChemin("M 0,0 L 30,0 30,30 20,30 20,5 10,5 10,30 0,30 Z");
    // The U's area centroid lies in its notch, outside the shape, while centreInterieur must
    // return a point inside it.
    QVERIFY(!carte::contient(u, carte::barycentre(u[0])));
    QVERIFY(carte::contient(u, carte::centreInterieur(u)));
    QVERIFY(carte::lireChemin("garbage").isEmpty());
}

void tst_views_map::geometry_of_the_shipped_map() {
    const carte::Geometrie& g = CarteFrance::geometrie();
    QVERIFY(g.valide());
    // 96 départements with indexes 1 to 97: 20 is absent, and Corsica appears as 96 (2A) and 97
    // (2B).
    QCOMPARE(g.departements().size(), 96);
    QCOMPARE(g.cellules().size(), 96);
    // The inset holds four enlarged outlines.
    QCOMPARE(g.encart().size(), 4);
    QList<int> indexes;
    for (const carte::Cellule& c : g.cellules())
        indexes << c.index;
    for (int i = 1; i <= 97; ++i)
        QCOMPARE(indexes.contains(i), i != 20);
    QVERIFY(find(g.departements(), 96)->code == "2A");
    QVERIFY(find(g.departements(), 97)->code == "2B");
}

// The cell's centre on the département's own outline; for Paris and its
// neighbours, on the enlarged outline of the inset.
void tst_views_map::every_cell_lies_inside_its_departement() {
    const carte::Geometrie& g = CarteFrance::geometrie();
    for (const carte::Cellule& c : g.cellules()) {
        // Inset cells are checked against the inset outlines, all others against the map.
        const carte::Departement* d = find(c.encart ? g.encart() : g.departements(), c.index);
        QVERIFY(d);
        QCOMPARE(c.encart, carte::Geometrie::dansEncart(c.index));
        QVERIFY2(carte::contient(d->forme, c.centre), d->code.constData());
        // And on no other département.
        for (const carte::Departement& other : c.encart ? g.encart() : g.departements()) {
            if (other.index != c.index)
                QVERIFY2(!carte::contient(other.forme, c.centre),
                         (d->code + " on " + other.code).constData());
        }
    }
}

void tst_views_map::inset_covers_no_land() {
    const carte::Geometrie& g = CarteFrance::geometrie();
    const QRectF frame = g.cadreEncart();
    // The inset frame must be wide, lie inside the view and overlap no département's bounding box.
    QVERIFY(frame.width() > 80);
    QVERIFY(g.vue().contains(frame));
    for (const carte::Departement& d : g.departements())
        QVERIFY2(!carte::boite(d.forme).intersects(frame), d.code.constData());
}

void tst_views_map::cells_on_screen_lie_inside_their_departement() {
    Map m;
    QVERIFY(m.open());
    auto* picture = m.w->findChild<CarteFrance*>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    const carte::Geometrie& g = CarteFrance::geometrie();
    // Checked at three window sizes, so the scaling is exercised in both directions.
    for (const QSize size : {QSize(800, 560), QSize(1000, 590), QSize(600, 450)}) {
        m.w->resize(size);
        QApplication::processEvents();
        for (const carte::Cellule& c : g.cellules()) {
            QLineEdit* cell = m.cell(c.index);
            QVERIFY(cell->isVisible());
            // Each cell's centre must be within 1.5 pixels of the mapped centre, to allow for
            // rounding to whole pixels.
            QVERIFY(qAbs(QPointF(cell->geometry().center()).x() - picture->versEcran(c.centre).x()) <= 1.5);
            QVERIFY(qAbs(QPointF(cell->geometry().center()).y() - picture->versEcran(c.centre).y()) <= 1.5);
            QVERIFY(picture->rect().contains(cell->geometry().center()));
        }
    }
    // Indexes with no département keep a hidden cell.
    for (int hidden : {0, 20, 98, 99})
        QVERIFY(!m.cell(hidden)->isVisible());
    // Cell captions are lower case for Corsica and zero-padded for single digits.
    QCOMPARE(m.cell(96)->text(), QStringLiteral("2a"));
    QCOMPARE(m.cell(97)->text(), QStringLiteral("2b"));
    QCOMPARE(m.cell(1)->text(), QStringLiteral("01"));
    QVERIFY(m.w->width() <= 1024 && m.w->height() <= 600);
}

void tst_views_map::opens_with_the_stored_band_and_mode() {
    Map m({qsoLine("14/01/06", "08:00", "F5AA", "76", "", "CW", "14")});
    // The stored settings are indexes: band "4" shows as "14 Mhz" and mode "1" as "CW".
    settings::write(settings::kBandeActivite, QStringLiteral("4"));
    settings::write(settings::kModeActivite, QStringLiteral("1"));
    QVERIFY(m.open());
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Carte des départements contactés"));
    QCOMPARE(m.combo("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
    QCOMPARE(m.combo("Mode_AX")->currentText(), QStringLiteral("CW"));
    QCOMPARE(m.combo("Bande_A")->count(), 11);
    QCOMPARE(m.w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Bande : "));
    QCOMPARE(m.w->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("Mode : "));
    QCOMPARE(m.w->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Départements contactés"));
    QCOMPARE(m.combo("Bande_A")->accessibleName(), QStringLiteral("Bande :"));
    QCOMPARE(m.w->findChild<QLabel*>(QStringLiteral("Label4"))->text(), fixture::kRef);
    // The cells of the last tally (the main window's band and mode), the count still empty.
    QCOMPARE(m.greens(), QList<int>{76});
    QVERIFY(m.count().isEmpty());
}

// In the mixed log, 2A is cell 96 and each QSO is on the band and mode written last in its line.
void tst_views_map::afficher_data() {
    QTest::addColumn<QList<QByteArray>>("log");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("green");
    const QList<QByteArray> mixed{
        qsoLine("14/01/06", "08:00", "TK5AA", "2A", "", "SSB", "7"),
        qsoLine("14/01/06", "08:01", "F5AA", "76", "", "SSB", "7"),
        qsoLine("14/01/06", "08:02", "F5BB", "76", "", "SSB", "7"),
        qsoLine("14/01/06", "08:03", "F5CC", "01", "", "CW", "7"),
        qsoLine("14/01/06", "08:04", "F5DD", "33", "", "SSB", "14"),
        qsoLine("14/01/06", "08:05", "F5EE", "75", "", "SSB", "1.8"),
    };
    QTest::newRow("empty log") << QList<QByteArray>{} << "7 Mhz"
                               << "SSB" << QList<int>{};
    // Two QSOs with 76 on 7 Mhz SSB give one cell, so the count is 2.
    QTest::newRow("2A, two QSOs of 76 count once") << mixed << "7 Mhz"
                                                   << "SSB" << QList<int>{76, 96};
    QTest::newRow("another mode") << mixed << "7 Mhz"
                                  << "CW" << QList<int>{1};
    QTest::newRow("1.8 Mhz") << mixed << "1.8 Mhz"
                             << "SSB" << QList<int>{75};
    // Band and mode are matched by exact text, so "7.0 Mhz" and "ssb" find nothing.
    QTest::newRow("band typed by hand") << mixed << "7.0 Mhz"
                                        << "SSB" << QList<int>{};
    QTest::newRow("mode in lower case") << mixed << "7 Mhz"
                                        << "ssb" << QList<int>{};
}

void tst_views_map::afficher() {
    QFETCH(QList<QByteArray>, log);
    QFETCH(QString, band);
    QFETCH(QString, mode);
    QFETCH(QList<int>, green);
    Map m(log);
    QVERIFY(m.open());
    // The main window's total of départements must not change when Afficher is pressed.
    const QString total = m.s.text("Tot_Depa");
    m.show(band, mode);
    QCOMPARE(m.greens(), green);
    QCOMPARE(m.count(), QString::number(green.size()));
    QCOMPARE(m.s.text("Tot_Depa"), total);
    // Every cell that is not contacted keeps the system background.
    for (int i = 0; i < 100; ++i) {
        if (!green.contains(i))
            QCOMPARE(ui::background(m.cell(i)), ui::systemBackground());
    }
}

// Pressing Afficher with an empty band only shows the message; the previous count and cells stay
// as they were.
void tst_views_map::empty_band_is_refused() {
    Map m({qsoLine("14/01/06", "08:00", "F5AA", "76", "", "SSB", "3.5")});
    QVERIFY(m.open());
    m.show(QStringLiteral("3.5 Mhz"), QStringLiteral("SSB"));
    QCOMPARE(m.count(), QStringLiteral("1"));
    m.show(QString(), QStringLiteral("SSB"));
    QCOMPARE(m.s.env.messages.texts(), QStringList{QStringLiteral("Selectionnez une bande")});
    QCOMPARE(m.count(), QStringLiteral("1"));
    QCOMPARE(m.greens(), QList<int>{76});
}

// The main window's tallies repaint an open map for its own band and mode; the
// count keeps the last "Afficher"; a QSO on another band still counts in the total.
void tst_views_map::recording_repaints_an_open_map() {
    Map m;
    // The first show on 14 Mhz finds nothing, so the count is 0.
    QVERIFY(m.open()); // the main window is on 3.5 SSB
    m.show(QStringLiteral("14 Mhz"), QStringLiteral("SSB"));
    QCOMPARE(m.count(), QStringLiteral("0"));
    QTest::keyClicks(m.s.edit("Indi_Q"), QStringLiteral("F5AA"));
    QTest::keyClick(m.s.edit("Indi_Q"), Qt::Key_Return);
    QTest::keyClicks(m.s.edit("Dpt_Q"), QStringLiteral("29"));
    QTest::keyClick(m.s.edit("Dpt_Q"), Qt::Key_Return);
    m.s.button("Valide_Q")->click();
    QCOMPARE(m.s.log().size(), 1);
    // Recording repainted the map for the main window's band and mode (3.5 SSB), showing 29 green
    // even though 14 Mhz was the last shown; the count stays 0, from that last Afficher.
    QCOMPARE(m.greens(), QList<int>{29});
    QCOMPARE(m.count(), QStringLiteral("0"));
    QCOMPARE(m.s.text("Tot_Depa"), QStringLiteral("1"));
    // Shown again for 14 Mhz: the QSO on 3.5 leaves the map empty.
    m.show(QStringLiteral("14 Mhz"), QStringLiteral("SSB"));
    QCOMPARE(m.greens(), QList<int>{});
    QCOMPARE(m.s.text("Tot_Depa"), QStringLiteral("1"));
}

// A second trigger leaves only one map; closing it clears the pointer once events are processed.
void tst_views_map::second_open_only_raises() {
    Map m;
    QVERIFY(m.open());
    m.s.action("Mnu_Dpt_Cont")->trigger();
    QCOMPARE(m.s.window->findChildren<Carte_Acti*>().size(), 1);
    m.w->close();
    QTRY_VERIFY(!m.s.window->carteOuverte());
}

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_views_map)
#include "tst_views_map.moc"
