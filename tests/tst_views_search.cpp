// The QSO search window: keys, messages, matching over the main list's items,
// and the click that hands a result to the main list.

#include "SaisieFixture.h"

#include "storage/QsoList.h"
#include "views/Recherche_Indicatif.h"
#include "views/logic/Recherche.h"

#include <QListWidget>
#include <QRadioButton>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

QList<QByteArray> logOfSix() {
    return {
        qsoLine("14/01/06", "08:00", "F5AB1X", "76", "JEAN"),
        qsoLine("14/01/06", "08:01", "ON4AB1Z", "", "LUC"),
        qsoLine("14/01/06", "08:02", "F/ON4ABCD/MM", "2a", "ANGE"),
        qsoLine("15/01/06", "08:03", "F6AB1", "76", "PAUL"),
        qsoLine("15/01/06", "08:04", "TK5XX", "2A", "PIERRE"),
        qsoLine("15/01/06", "08:05", "F5ZZ", "07", "ANNE"),
    };
}

// The callsigns of the results, trimmed.
QStringList calls(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << recherche::cle(list->item(i)->text(), recherche::Option::Indicatif);
    return out;
}

QStringList strings(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

// Wraps the fixture and the search window it opens; w stays null until open() succeeds, so every
// helper below needs open() to have returned true first.
struct Window {
    // The fixture is built on the six QSO lines of logOfSix, so row numbers in the main list are 0
    // to 5 in that order.
    Saisie s{logOfSix()};
    Recherche_Indicatif* w = nullptr;

    // Returns false instead of asserting, so each test can wrap the call in QVERIFY, which only
    // stops the test function it is written in.
    bool open() {
        if (!s.open())
            return false;
        s.button("Recherche")->click();
        // The window is taken from the main window's accessor after the button click, so the test
        // works on the instance the application opened.
        w = s.window->rechercheOuverte();
        if (!w || !QTest::qWaitForWindowExposed(w))
            return false;
        // Lets pending show and focus events run before the tests inspect focusWidget or child
        // widgets.
        QApplication::processEvents();
        return true;
    }
    // Looks a child up by object name; it returns null when no child has that name and type, so a
    // renamed widget shows up as a crash or failed check in the caller.
    template <class T> T* find(const char* name) const { return w->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QListWidget* results() const { return find<QListWidget>("QSO_Effectues"); }
    // Into the field reached with the mouse, then Enter.
    void search(const char* fieldName, const QString& typed) const {
        QLineEdit* f = field(fieldName);
        // Focus is given first so the key clicks and Return reach this field; processEvents
        // delivers the focus change before typing starts.
        f->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(f, typed);
        // Return is what starts the search; typing alone leaves the results untouched.
        QTest::keyClick(f, Qt::Key_Return);
    }
};

} // namespace

class tst_views_search : public QObject {
    Q_OBJECT
private slots:
    void opens_on_the_callsign_data();
    void opens_on_the_callsign();
    void search_data();
    void search();
    void lower_case_becomes_capitals();
    void option_follows_the_field();
    void click_on_a_result_selects_it_in_the_main_list();
    void click_beside_the_results_changes_nothing();
    void several_equal_items_leave_the_last_selected();
    void keys_of_an_item_data();
    void keys_of_an_item();
};

// Each row names one child button by object name and its expected caption; the three radio buttons
// carry indexed names such as Option1(1).
void tst_views_search::opens_on_the_callsign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("option 1") << "Option1(1)"
                              << "Indicatif";
    QTest::newRow("option 2") << "Option1(2)"
                              << "Date";
    QTest::newRow("option 3") << "Option1(3)"
                              << "Dpt";
    QTest::newRow("quit") << "Command1"
                          << "Quitter";
}

// Every row also checks the shared opening state: title, option 1 checked, focus in the callsign
// field, results tooltip, accessible names, non-modality and width.
void tst_views_search::opens_on_the_callsign() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Window t;
    QVERIFY(t.open());
    QCOMPARE(t.w->windowTitle(), QStringLiteral("Recherche QSO"));
    auto* b = t.w->findChild<QAbstractButton*>(name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QVERIFY(t.find<QRadioButton>("Option1(1)")->isChecked());
    QCOMPARE(QApplication::focusWidget(), t.field("Indica"));
    QCOMPARE(t.results()->toolTip(), QStringLiteral("Cliquez sur le QSO pour le selectionner"));
    for (const char* f : {"Indica", "Data", "Depa"})
        QVERIFY(!t.field(f)->accessibleName().isEmpty());
    // Non-modal: the main window stays usable.
    QVERIFY(!t.w->isModal());
    // The window must fit a screen 1024 pixels wide.
    QVERIFY(t.w->geometry().width() <= 1024);
}

// Columns: field typed into, text typed, callsigns expected in log order, the one message expected
// (empty for none), and whether the field ends empty.
void tst_views_search::search_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("emptied");
    const QString none = QStringLiteral("Pas de QSO trouvé");
    // AB1 matches anywhere in the callsign: F5AB1X, ON4AB1Z and F6AB1 match, while F/ON4ABCD/MM
    // does not, since C follows its AB.
    QTest::newRow("substring, log order")
        << "Indica"
        << "AB1" << strings({"F5AB1X", "ON4AB1Z", "F6AB1"}) << QString() << true;
    // F/ON4ABCD/MM is exactly 12 characters and is found; the next row adds X to reach 13, which
    // gives the length message and leaves the typed text in the field.
    QTest::newRow("12-character callsign")
        << "Indica"
        << "F/ON4ABCD/MM" << strings({"F/ON4ABCD/MM"}) << QString() << true;
    QTest::newRow("13 characters") << "Indica"
                                   << "F/ON4ABCD/MMX" << QStringList()
                                   << QStringLiteral("Attention 12 caracteres maxi pour "
                                                     "l'indicatif")
                                   << false;
    QTest::newRow("empty callsign") << "Indica"
                                    << "" << QStringList() << QStringLiteral("Entrez un indicatif") << true;
    QTest::newRow("no callsign found") << "Indica"
                                       << "K1" << QStringList() << none << true;
    // The date matches whole: 14/01/06 picks the first three lines of the log.
    QTest::newRow("date") << "Data"
                          << "14/01/06" << strings({"F5AB1X", "ON4AB1Z", "F/ON4ABCD/MM"}) << QString()
                          << true;
    // 14/1/06 is only 7 characters, under the 8-character limit, so it fails on the format check
    // instead.
    QTest::newRow("date out of format")
        << "Data"
        << "14/1/06" << QStringList() << QStringLiteral("Attention le format date doit etre JJ/MM/AA")
        << false;
    // Unlike the callsign and département, an empty date gets the format message, not an "enter a
    // value" message.
    QTest::newRow("empty date") << "Data"
                                << "" << QStringList()
                                << QStringLiteral("Attention le format date doit etre JJ/MM/AA") << true;
    QTest::newRow("date too long") << "Data"
                                   << "14/01/066" << QStringList()
                                   << QStringLiteral("Attention 8 caracteres maxi pour la date (format "
                                                     "jj/mm/aa)")
                                   << false;
    // 76 matches F5AB1X and F6AB1; the next row shows that 7 finds nothing although 76 and 07
    // contain it, so départements compare whole, unlike callsigns.
    QTest::newRow("département") << "Depa"
                                 << "76" << strings({"F5AB1X", "F6AB1"}) << QString() << true;
    QTest::newRow("one digit finds nothing") << "Depa"
                                             << "7" << QStringList() << none << true;
    // The département compare is case-sensitive: 2A finds only TK5XX and 2a only F/ON4ABCD/MM.
    QTest::newRow("2A is not 2a") << "Depa"
                                  << "2A" << strings({"TK5XX"}) << QString() << true;
    QTest::newRow("2a is not 2A") << "Depa"
                                  << "2a" << strings({"F/ON4ABCD/MM"}) << QString() << true;
    QTest::newRow("three characters")
        << "Depa"
        << "076" << QStringList() << QStringLiteral("Attention 2 caracteres maxi pour le departement")
        << false;
    QTest::newRow("empty département")
        << "Depa"
        << "" << QStringList() << QStringLiteral("Entrez un departement") << true;
}

// Whatever the row, a search must not write the log (bytes compared before and after) nor close
// the window.
void tst_views_search::search() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QFETCH(QString, message);
    QFETCH(bool, emptied);
    Window t;
    QVERIFY(t.open());
    const QByteArray before = t.s.logBytes();
    t.search(qPrintable(field), typed);
    QCOMPARE(calls(t.results()), found);
    // Exactly one message is expected when the row names one, and none otherwise.
    QCOMPARE(t.s.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // An empty typed text leaves the field empty whatever the emptied column says.
    QCOMPARE(t.field(qPrintable(field))->text().isEmpty(), emptied || typed.isEmpty());
    // Results are the main list's items unchanged.
    for (int i = 0; i < t.results()->count(); ++i)
        QVERIFY(t.s.items().contains(t.results()->item(i)->text()));
    QCOMPARE(t.s.logBytes(), before);
    QVERIFY(t.w->isVisible());
}

void tst_views_search::lower_case_becomes_capitals() {
    Window t;
    QVERIFY(t.open());
    // Typed lower case is shown in capitals as it is typed, before Return.
    QTest::keyClicks(t.field("Indica"), QStringLiteral("ab1"));
    QCOMPARE(t.field("Indica")->text(), QStringLiteral("AB1"));
    QTest::keyClick(t.field("Indica"), Qt::Key_Return);
    QCOMPARE(calls(t.results()), strings({"F5AB1X", "ON4AB1Z", "F6AB1"}));
    // Typed before the window converts it (pasted): the search text is put in capitals.
    QCOMPARE(
        recherche::Cherche_QSO(t.s.items(), recherche::Option::Indicatif,
                               recherche::texteCherche(QStringLiteral("ab1"), recherche::Option::Indicatif))
            .size(),
        3);
}

void tst_views_search::option_follows_the_field() {
    Window t;
    QVERIFY(t.open());
    // Clicking option 3 moves focus to Depa; calling Option1_Click(2) directly does the same for
    // the date and checks its radio button; clicking into Indica checks option 1 again.
    t.find<QRadioButton>("Option1(3)")->click();
    QCOMPARE(QApplication::focusWidget(), t.field("Depa"));
    t.w->Option1_Click(2);
    QCOMPARE(QApplication::focusWidget(), t.field("Data"));
    QVERIFY(t.find<QRadioButton>("Option1(2)")->isChecked());
    QTest::mouseClick(t.field("Indica"), Qt::LeftButton);
    QVERIFY(t.find<QRadioButton>("Option1(1)")->isChecked());
    // The selected option stays after a search.
    t.search("Depa", QStringLiteral("76"));
    QVERIFY(t.find<QRadioButton>("Option1(3)")->isChecked());
}

void tst_views_search::click_on_a_result_selects_it_in_the_main_list() {
    Window t;
    QVERIFY(t.open());
    // 2A finds only TK5XX, the fifth log line, hence row 4 in the zero-based main list.
    t.search("Depa", QStringLiteral("2A"));
    QCOMPARE(t.results()->count(), 1);
    const QString chosen = t.results()->item(0)->text();
    // QPointer turns null once the window is deleted, so QTRY_VERIFY(!w) waits for the click to
    // close and destroy it.
    QPointer<Recherche_Indicatif> w = t.w;
    QTest::mouseClick(t.results()->viewport(), Qt::LeftButton, {},
                      t.results()->visualItemRect(t.results()->item(0)).center());
    QApplication::processEvents();
    QTRY_VERIFY(!w);
    QCOMPARE(t.s.list()->currentRow(), 4);
    QCOMPARE(t.s.list()->currentItem()->text(), chosen);
    QCOMPARE(t.s.window->ligneListe(), chosen);
    // Editing after the click loads TK5XX into the entry fields, showing the selection is the one
    // the edit uses; the département keeps its capital A.
    t.s.button("Edite_QSO")->click();
    QVERIFY(t.s.window->modeEdition());
    QCOMPARE(t.s.text("Indi_Q"), QStringLiteral("TK5XX"));
    QCOMPARE(t.s.text("Dpt_Q"), QStringLiteral("2A"));
}

void tst_views_search::click_beside_the_results_changes_nothing() {
    Window t;
    QVERIFY(t.open());
    const int before = t.s.list()->currentRow();
    t.search("Depa", QStringLiteral("76"));
    QCOMPARE(t.results()->count(), 2);
    // Below the last result.
    QTest::mouseClick(t.results()->viewport(), Qt::LeftButton, {},
                      QPoint(10, t.results()->viewport()->height() - 3));
    QApplication::processEvents();
    // A click that hits no item keeps the window open and the main selection where it was;
    // quitting with Command1 then closes it, still without moving the selection.
    QVERIFY(t.s.window->rechercheOuverte());
    QCOMPARE(t.s.list()->currentRow(), before);
    t.find<QPushButton>("Command1")->click();
    QTRY_VERIFY(!t.s.window->rechercheOuverte());
    QCOMPARE(t.s.list()->currentRow(), before);
}

void tst_views_search::several_equal_items_leave_the_last_selected() {
    Window t;
    QVERIFY(t.open());
    // Two equal items, as a list could hold after a hand edit of the items.
    const QString first = t.s.list()->item(0)->text();
    // Row 3 (F6AB1) takes row 0's text, so two items equal the F5AB1X item and the search returns
    // both.
    t.s.list()->item(3)->setText(first);
    t.search("Indica", QStringLiteral("F5AB1X"));
    QCOMPARE(t.results()->count(), 2);
    // The slot is called directly with the first result; with two equal items the main list ends
    // on row 3, the last of them, not row 0.
    t.w->QSO_Effectues_Click(t.results()->item(0));
    QCOMPARE(t.s.list()->currentRow(), 3);
}

void tst_views_search::keys_of_an_item_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("keys"); // callsign, date, département
    const QByteArray line = qsoLine("14/01/06", "08:00", "F/ON4ABCD/MM", "2a", "ANGE");
    // Numbers 7, 9999 and 10000 all give the same keys from the same line.
    QTest::newRow("QSO 7") << 7 << line << strings({"F/ON4ABCD/MM", "14/01/06", "2a"});
    QTest::newRow("QSO 9999") << 9999 << line << strings({"F/ON4ABCD/MM", "14/01/06", "2a"});
    // From 10000 on the number takes 5 columns: the keys follow the line.
    QTest::newRow("QSO 10000") << 10000 << line << strings({"F/ON4ABCD/MM", "14/01/06", "2a"});
    // With no département given to qsoLine, the département key is two spaces, not empty.
    QTest::newRow("no département") << 12 << qsoLine("14/01/06", "08:00", "F5AA")
                                    << strings({"F5AA", "14/01/06", "  "});
    // A line cut after F5 still gives the callsign and date, with an empty département; an empty
    // line gives three empty keys.
    QTest::newRow("short line") << 3 << QByteArray("14/01/06  08:00  F5") << strings({"F5", "14/01/06", ""});
    QTest::newRow("empty line") << 3 << QByteArray() << strings({"", "", ""});
}

void tst_views_search::keys_of_an_item() {
    QFETCH(int, number);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, keys);
    // Builds the item text the main list would show for this number and line, decoded as the
    // window reads it.
    const QString item = text::decode(qsolist::item(number, line));
    QCOMPARE(recherche::cle(item, recherche::Option::Indicatif), keys.at(0));
    QCOMPARE(recherche::cle(item, recherche::Option::Date), keys.at(1));
    QCOMPARE(recherche::cle(item, recherche::Option::Dpt), keys.at(2));
}

QTEST_MAIN(tst_views_search)
#include "tst_views_search.moc"
