// The label selection window on the real widgets: loading sorted, moving one
// entry each way, "Tout séléctionner", and handing the choice to the label window.

#include "output/Etiquettes.h"
#include "output/Labels.h"
#include "output/Select_QSO.h"
#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString kLog = QStringLiteral("DFCF 76054.txt");

// Builds one log line with every field fixed except the callsign, time and remarks, so entries
// differ only where a test needs them to; two calls with the same callsign differ only in time and
// remarks.
QByteArray line(const char* call, const char* time = "08:35", const char* obs = "") {
    qso::Fields f;
    f.date = "14/01/06";
    f.time = time;
    f.callsign = call;
    f.departement = "76";
    f.prenom = "JEAN";
    f.rstRecu = "59";
    f.rstEnvoye = "57";
    f.mode = "SSB";
    f.band = "7";
    f.observations = obs;
    return qso::buildLine(f);
}

// Members are built in declaration order and destroyed in reverse, so the environment and scripted
// printer exist before the window is made and outlive it.
struct Window {
    TestEnv env;
    ScriptedPrinting printing;
    std::unique_ptr<Select_QSO> window;

    // With writeLog false no log file is written, which is the missing-log case; an empty list
    // with writeLog true still writes a file. The lambda supplies the activity description, whose
    // reference plus ".txt" is the file name kLog, and open() runs here so each test starts on a
    // loaded window.
    explicit Window(const QList<QByteArray>& log, bool writeLog = true) {
        if (writeLog)
            env.writeFile(kLog, fileio::joinLines(log));
        window = std::make_unique<Select_QSO>([] {
            exports::Description d;
            d.numActivite = QStringLiteral("DFCF 76054");
            d.activeur = QStringLiteral("F1ABC/P");
            return d;
        });
        window->open();
    }
    // findChild returns null for an unknown object name, and callers dereference the result
    // unchecked, so the names passed must match the window's widgets.
    ui::ListBox* list(const char* name) const {
        return window->findChild<ui::ListBox*>(QString::fromLatin1(name));
    }
    QStringList items(const char* name) const {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->item(i)->text();
        return out;
    }
    // The callsign of each entry, in list order.
    QString calls(const char* name) const {
        QStringList out;
        // Each entry holds the callsign in the 12 characters from index 5; trimmed and joined with
        // single blanks, five entries read like "DL1AB F5AA F5AA F5ZZ ON4XY".
        for (const QString& item : items(name))
            out << item.mid(5, 12).trimmed();
        return out.join(QLatin1Char(' '));
    }
    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The click lands on the centre of the row's rectangle on the viewport, which receives an item
    // view's mouse events; the rectangle is only meaningful once the window is laid out, so
    // callers wait for it to be exposed first.
    void clickRow(const char* name, int row) const {
        ui::ListBox* l = list(name);
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
};

// Deliberately out of order, with two F5AA lines that differ only in time and remarks, so the sort
// on equal callsigns can be checked.
const QList<QByteArray> kLogLines{line("F5ZZ"), line("DL1AB"), line("F5AA", "08:40", "QRP"), line("ON4XY"),
                                  line("F5AA", "08:30")};

} // namespace

class TestSelectQso : public QObject {
    Q_OBJECT

private slots:
    void captionsAndNames();
    void loadsEveryQsoSorted();
    void missingLogSaysSo();
    void chooseAndGiveBack();
    void mouseClickMovesOneEntry();
    void selectAll();
    void selectAllWithNothingLeft();
    void sameTextsAreKept();
    void impressionOpensLabelWindow();
    void closingDropsTheSelection();
};

// Checks captions and accessible names, that each label with a buddy gives that widget its text as
// accessible name, that the list font is fixed-pitch, and that the frame fits within 1024 x 600.
void TestSelectQso::captionsAndNames() {
    Window w(kLogLines);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("Selection QSO"));
    QCOMPARE(w.button("Select_All")->text(), QStringLiteral("Tout séléctionner"));
    QCOMPARE(w.button("Impression")->text(), QStringLiteral("Vers page Impression"));
    QCOMPARE(w.window->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Selection des QSO pour impression d'étiquettes"));
    QCOMPARE(w.list("Liste_QSO")->accessibleName(),
             QStringLiteral("Cliquez sur un QSO pour le selectionner "));
    QCOMPARE(w.list("Liste_Imprime")->accessibleName(),
             QStringLiteral("QSO selectionné(s) pour impression d'etiquettes . Cliquez sur un QSO pour le "
                            "déselctionner."));
    for (QLabel* l : w.window->findChildren<QLabel*>()) {
        if (l->buddy())
            QCOMPARE(l->buddy()->accessibleName(), l->text());
    }
    QVERIFY(w.list("Liste_QSO")->font().fixedPitch());
    const QSize size = w.window->frameGeometry().size();
    QVERIFY2(size.width() <= 1024 && size.height() <= 600,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // A whole entry is readable.
    QVERIFY(w.list("Liste_QSO")->viewport()->width() >=
            QFontMetrics(w.list("Liste_QSO")->font()).horizontalAdvance(w.items("Liste_QSO").first()));
}

void TestSelectQso::loadsEveryQsoSorted() {
    Window w(kLogLines);
    QCOMPARE(w.calls("Liste_QSO"), QStringLiteral("DL1AB F5AA F5AA F5ZZ ON4XY"));
    // The same callsign: the rest of the entry orders them, here the
    // remarks' first character (a blank before "Q").
    QCOMPARE(w.items("Liste_QSO").at(1).mid(62, 1), QStringLiteral(" "));
    QCOMPARE(w.items("Liste_QSO").at(2).mid(62, 1), QStringLiteral("Q"));
    // Every entry has the same width of 79 characters, which keeps column offsets such as 5 and 62
    // stable.
    for (const QString& item : w.items("Liste_QSO"))
        QCOMPARE(item.size(), 79);
    QCOMPARE(w.list("Liste_Imprime")->count(), 0);
    QCOMPARE(w.env.messages.count(), 0);
}

// No log file on disk: exactly one message naming the file and saying it is missing, and both
// lists stay empty.
void TestSelectQso::missingLogSaysSo() {
    Window w({}, false);
    QCOMPARE(w.env.messages.count(), 1);
    QVERIFY(w.env.messages.last().contains(QStringLiteral("DFCF 76054.txt")));
    QVERIFY(w.env.messages.last().contains(QStringLiteral("introuvable")));
    QCOMPARE(w.list("Liste_QSO")->count(), 0);
    QCOMPARE(w.list("Liste_Imprime")->count(), 0);
}

// setListIndex on a list moves that row to the other list, and the receiving list stays sorted, so
// DL1AB lands before F5ZZ; selection() gives the chosen entries in that order.
void TestSelectQso::chooseAndGiveBack() {
    Window w(kLogLines);
    const QStringList before = w.items("Liste_QSO");
    w.list("Liste_QSO")->setListIndex(3); // F5ZZ
    QCOMPARE(w.calls("Liste_QSO"), QStringLiteral("DL1AB F5AA F5AA ON4XY"));
    QCOMPARE(w.calls("Liste_Imprime"), QStringLiteral("F5ZZ"));
    w.list("Liste_QSO")->setListIndex(0); // DL1AB goes before F5ZZ
    QCOMPARE(w.calls("Liste_Imprime"), QStringLiteral("DL1AB F5ZZ"));
    QCOMPARE(w.window->selection().size(), 2);
    QCOMPARE(w.window->selection().first(), labels::Ligne_Selection(line("DL1AB")));

    // Row 1 is moved first: moving row 0 first would leave a single entry, and index 1 would no
    // longer exist.
    w.list("Liste_Imprime")->setListIndex(1);
    w.list("Liste_Imprime")->setListIndex(0);
    // Giving both back restores the source list exactly, order included.
    QCOMPARE(w.items("Liste_QSO"), before);
    QCOMPARE(w.list("Liste_Imprime")->count(), 0);
}

// Real mouse clicks move one entry each; row 4 of the sorted list is ON4XY, and row 0 after that
// move is DL1AB.
void TestSelectQso::mouseClickMovesOneEntry() {
    Window w(kLogLines);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.clickRow("Liste_QSO", 4);
    QCOMPARE(w.calls("Liste_Imprime"), QStringLiteral("ON4XY"));
    QCOMPARE(w.list("Liste_QSO")->count(), 4);
    w.clickRow("Liste_QSO", 0);
    QCOMPARE(w.calls("Liste_Imprime"), QStringLiteral("DL1AB ON4XY"));
    w.clickRow("Liste_Imprime", 1);
    QCOMPARE(w.calls("Liste_Imprime"), QStringLiteral("DL1AB"));
    QCOMPARE(w.calls("Liste_QSO"), QStringLiteral("F5AA F5AA F5ZZ ON4XY"));
}

// Two entries are already chosen before "Tout séléctionner"; all five end in the print list, which
// must equal its own sorted copy.
void TestSelectQso::selectAll() {
    Window w(kLogLines);
    w.list("Liste_QSO")->setListIndex(3);
    w.list("Liste_QSO")->setListIndex(1);
    QTest::mouseClick(w.button("Select_All"), Qt::LeftButton);
    QCOMPARE(w.list("Liste_QSO")->count(), 0);
    QCOMPARE(w.calls("Liste_Imprime"), QStringLiteral("DL1AB F5AA F5AA F5ZZ ON4XY"));
    QStringList sorted = w.items("Liste_Imprime");
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(w.items("Liste_Imprime"), sorted);
}

// An empty log: the button leaves both lists empty and shows no message.
void TestSelectQso::selectAllWithNothingLeft() {
    Window w({});
    QTest::mouseClick(w.button("Select_All"), Qt::LeftButton);
    QCOMPARE(w.list("Liste_QSO")->count(), 0);
    QCOMPARE(w.list("Liste_Imprime")->count(), 0);
    QCOMPARE(w.env.messages.count(), 0);
}

// Identical texts are not merged: three equal lines stay three entries, and after one is moved and
// the rest follow, the selection holds three.
void TestSelectQso::sameTextsAreKept() {
    Window w({line("F5AA"), line("F5AA"), line("F5AA")});
    QCOMPARE(w.list("Liste_QSO")->count(), 3);
    w.list("Liste_QSO")->setListIndex(1);
    QTest::mouseClick(w.button("Select_All"), Qt::LeftButton);
    QCOMPARE(w.window->selection().size(), 3);
}

// The label window opens non-modal while the selection window stays visible.
void TestSelectQso::impressionOpensLabelWindow() {
    Window w(kLogLines);
    w.list("Liste_QSO")->setListIndex(0);
    QTest::mouseClick(w.button("Impression"), Qt::LeftButton);
    Etiquettes* labelsWindow = w.window->etiquettes();
    QVERIFY(labelsWindow);
    QVERIFY(labelsWindow->isVisible());
    QVERIFY(!labelsWindow->isModal());
    QVERIFY(w.window->isVisible());
    // The run reads the selection as it stands when "Imprimer" is pressed.
    w.list("Liste_QSO")->setListIndex(0);
    QTest::mouseClick(labelsWindow->findChild<QPushButton*>(QStringLiteral("Imprime")), Qt::LeftButton);
    QCOMPARE(w.printing.printed.jobs.size(), 1);
    // Item 3 of the printed job holds both entries: the first 36 characters the DL1AB label, the
    // rest the F5AA one.
    const QString title = w.printing.printed.jobs.first().at(3).text;
    QVERIFY(title.left(36).contains(QStringLiteral("DL1AB 76")));
    QVERIFY(title.mid(36).contains(QStringLiteral("F5AA 76")));
    // A second press brings the same window forward.
    QTest::mouseClick(w.button("Impression"), Qt::LeftButton);
    QCOMPARE(w.window->etiquettes(), labelsWindow);
}

// After close, printing from the still-existing label window finds no selection, says so and opens
// no print dialog.
void TestSelectQso::closingDropsTheSelection() {
    Window w(kLogLines);
    QTest::mouseClick(w.button("Select_All"), Qt::LeftButton);
    QTest::mouseClick(w.button("Impression"), Qt::LeftButton);
    w.window->close();
    QTest::mouseClick(w.window->etiquettes()->findChild<QPushButton*>(QStringLiteral("Imprime")),
                      Qt::LeftButton);
    QCOMPARE(w.env.messages.texts(), QStringList{QStringLiteral("Aucun QSO sélectionné")});
    QCOMPARE(w.printing.dialogs, 0);
    // Opened again: the full log, nothing chosen.
    w.window->open();
    QCOMPARE(w.list("Liste_QSO")->count(), 5);
    QCOMPARE(w.list("Liste_Imprime")->count(), 0);
}

QTEST_MAIN(TestSelectQso)
#include "tst_select_qso.moc"
