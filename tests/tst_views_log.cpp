// The log display window: numbering, title and header, a missing log, and a
// view that does not follow a recording made while it is open.

#include "SaisieFixture.h"

#include "storage/QsoList.h"
#include "views/Affiche_Log.h"
#include "views/logic/AffichageLog.h"

#include <QDir>
#include <QListWidget>
#include <QTextEdit>

using fixture::qsoLine;
using fixture::Saisie;

// Each private slot is a Qt Test case; items_data supplies the rows for items.
class tst_views_log : public QObject {
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void damaged_long_line_is_cut();
    void window_shows_the_log();
    void empty_log();
    void missing_log_is_said();
    void recording_while_open_changes_nothing();
    void second_open_only_raises();
    void every_view_control_is_named();
};

// The number is right-justified in five characters, then followed by two spaces: 7 becomes "    7
// ", and 12345 fills the width exactly.
void tst_views_log::items_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("7") << 7 << QByteArray("    7  ");
    QTest::newRow("123") << 123 << QByteArray("  123  ");
    QTest::newRow("12345") << 12345 << QByteArray("12345  ");
}

void tst_views_log::items() {
    QFETCH(int, number);
    QFETCH(QByteArray, prefix);
    const QByteArray line = qsoLine("14/01/06", "08:00", "F5AA1", "76", "JEAN");
    QCOMPARE(affichage::item(number, line), prefix + line);
    // An empty line still gets its number prefix.
    QCOMPARE(affichage::item(number, QByteArray()), prefix);
}

// A damaged line of megabytes (a log joined by hand) would take the list
// seconds to lay out: the display shows its beginning, as the main list does.
void tst_views_log::damaged_long_line_is_cut() {
    // A line three times the shown limit, all 'A'.
    const QByteArray line(3 * qsolist::kShownBytes, 'A');
    const QByteArray item = affichage::item(1, line);
    // 5 number characters, plus 2 spaces, plus kShownBytes kept bytes, plus one trailing byte: the
    // line is cut to the limit and marked.
    QCOMPARE(item.size(), 5 + 2 + qsolist::kShownBytes + 1);
    QVERIFY(item.startsWith("    1  AAA"));
    // 0x85 is the ellipsis character in cp1252.
    QVERIFY(item.endsWith('\x85'));
}

namespace {

// Both helpers find the control by its object name.
QListWidget* listOf(Affiche_Log* w) {
    return w->findChild<QListWidget*>(QStringLiteral("Liste_QSO"));
}
QString labelOf(Affiche_Log* w, const char* name) {
    return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

} // namespace

void tst_views_log::window_shows_the_log() {
    // 130 QSOs, enough to reach three-digit numbers.
    Saisie s(fixture::qsoLines(130));
    QVERIFY(s.open());
    s.action("Mnu_Aff_Log")->trigger();
    Affiche_Log* w = s.window->afficheLogOuvert();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Affichage du Log"));
    QCOMPARE(labelOf(w, "Label3"), QStringLiteral("Log de l'activité DFCF 76054"));
    QCOMPARE(labelOf(w, "Label2"),
             QStringLiteral("   N°      Date      QTR   Indicatif          Dpt   Prenom      RST "
                            "R    E   Mode    Bande    Observations"));
    QListWidget* list = listOf(w);
    QCOMPARE(list->count(), 130);
    const QList<QByteArray> log = s.log();
    // Row 6 is the seventh QSO, so its number is 7. The row text is the decoded raw log line
    // behind the prefix.
    QCOMPARE(list->item(6)->text(), QStringLiteral("    7  ") + text::decode(log.at(6)));
    QCOMPARE(list->item(122)->text(), QStringLiteral("  123  ") + text::decode(log.at(122)));
    QCOMPARE(s.env.messages.count(), 0);
    // The window must fit a 1024×600 screen.
    QVERIFY(w->width() <= 1024 && w->height() <= 600);
}

void tst_views_log::empty_log() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Aff_Log")->trigger();
    Affiche_Log* w = s.window->afficheLogOuvert();
    QVERIFY(w);
    QCOMPARE(listOf(w)->count(), 0);
    // The column heading is shown even when the log is empty.
    QVERIFY(labelOf(w, "Label2").startsWith(QStringLiteral("   N°")));
    QCOMPARE(labelOf(w, "Label3"), QStringLiteral("Log de l'activité DFCF 76054"));
    QCOMPARE(s.env.messages.count(), 0);
}

void tst_views_log::missing_log_is_said() {
    Saisie s(fixture::qsoLines(3));
    QVERIFY(s.open());
    // The log is removed after the main window has loaded it, so the view finds no file.
    QFile::remove(s.env.path(fixture::kLogName));
    s.action("Mnu_Aff_Log")->trigger();
    Affiche_Log* w = s.window->afficheLogOuvert();
    QVERIFY(w && w->isVisible());
    QCOMPARE(listOf(w)->count(), 0);
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral("Le log de l'activité DFCF 76054.txt n'existe pas dans le dossier du "
                                        "programme : la liste est vide.")});
    // Opening the view does not create the missing log.
    QVERIFY(!s.env.exists(fixture::kLogName));
}

// The view is a snapshot taken at opening time. The file and the main list gain the new QSO, but
// the open view keeps its five rows.
void tst_views_log::recording_while_open_changes_nothing() {
    Saisie s(fixture::qsoLines(5));
    QVERIFY(s.open());
    s.action("Mnu_Aff_Log")->trigger();
    Affiche_Log* w = s.window->afficheLogOuvert();
    QVERIFY(w);
    QCOMPARE(listOf(w)->count(), 5);
    QTest::keyClicks(s.edit("Indi_Q"), QStringLiteral("F6XYZ"));
    QTest::keyClick(s.edit("Indi_Q"), Qt::Key_Return);
    s.button("Valide_Q")->click();
    QCOMPARE(s.log().size(), 6);
    QCOMPARE(s.list()->count(), 6);
    QCOMPARE(listOf(w)->count(), 5);
}

// A second trigger returns the same window, and only one instance exists as a child of the main
// window.
void tst_views_log::second_open_only_raises() {
    Saisie s(fixture::qsoLines(2));
    QVERIFY(s.open());
    s.action("Mnu_Aff_Log")->trigger();
    Affiche_Log* w = s.window->afficheLogOuvert();
    s.action("Mnu_Aff_Log")->trigger();
    QCOMPARE(s.window->afficheLogOuvert(), w);
    QCOMPARE(s.window->findChildren<Affiche_Log*>().size(), 1);
    w->close();
    QTRY_VERIFY(!s.window->afficheLogOuvert());
}

// Every control of the view windows has an accessible name: its caption, or
// the text of the label beside it. (The update page is checked in its own test:
// opening it here would reach the default site.)
void tst_views_log::every_view_control_is_named() {
    Saisie s(fixture::qsoLines(3));
    // The files the country list and the user manual open are supplied, so those windows show
    // without a missing-file message.
    s.env.writeFile(QStringLiteral("Continents_DXCC.csv"), "F;France;F;\r\n");
    QDir(s.env.dir()).mkdir(QStringLiteral("manual"));
    s.env.writeFile(QStringLiteral("manual/index.html"), "<html><body>Sommaire</body></html>");
    QVERIFY(s.open());
    for (const char* item : {"Mnu_Aff_Log", "Mnu_Pays_Contacte", "Mnu_Dpt_Cont", "Mnu_Mode_Emploi"})
        s.action(item)->trigger();
    // This button opens the Recherche_Indicatif window.
    s.button("Recherche")->click();
    const QStringList windows{QStringLiteral("Affiche_Log"), QStringLiteral("Pays_Cont"),
                              QStringLiteral("Carte_Acti"), QStringLiteral("Mode_Emploi"),
                              QStringLiteral("Recherche_Indicatif")};
    for (const QString& name : windows) {
        auto* w = s.window->findChild<QWidget*>(name);
        QVERIFY2(w && w->isVisible(), qPrintable(name));
        QVERIFY2(w->width() <= 1024 && w->height() <= 600, qPrintable(name));
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Only these widget kinds count as controls; labels and plain containers are not
            // checked.
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
                                 qobject_cast<QTextEdit*>(c);
            // The parts of a combo box (its line edit, its pop-up list) are named by the combo box.
            bool inCombo = false;
            // Walks every ancestor, so parts nested anywhere under a combo box are skipped.
            for (QObject* p = c->parent(); p && !inCombo; p = p->parent())
                inCombo = qobject_cast<QComboBox*>(p) != nullptr;
            if (!control || inCombo)
                continue;
            const auto* b = qobject_cast<QAbstractButton*>(c);
            // A button is named by its caption; any other control must carry an accessible name.
            const QString named = b ? b->text() : c->accessibleName();
            QVERIFY2(!named.isEmpty(),
                     qPrintable(name + QLatin1Char('/') + c->objectName() + QLatin1Char('/') +
                                QString::fromLatin1(c->metaObject()->className())));
        }
    }
}

QTEST_MAIN(tst_views_log)
#include "tst_views_log.moc"
