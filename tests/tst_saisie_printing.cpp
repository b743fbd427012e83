// The main window's printing menus: the printed log (printer dialog,
// 8 pt bold lines, the font put back), its preview, and the label selection.

#include "SaisieFixture.h"
#include "output/Select_QSO.h"
#include "support/RecordingPrinter.h"

#include <QTest>

using fixture::Saisie;

namespace {

// The heading expected both as the first printed line and in the Entete label, leading spaces
// included.
QString title() {
    return QStringLiteral("       DFCF le 14/01/06 du DFCF 76054 le Chateau de Sassesot par F1ABC/P");
}

} // namespace

// Each slot triggers a menu action on an opened window and checks what ScriptedPrinting recorded.
class TestSaisiePrinting : public QObject {
    Q_OBJECT

private slots:
    void printedLog();
    void emptyLogPrintsItsFrame();
    void cancelledDialogPrintsNothing();
    void missingLogIsReported();
    void printerFailureRestoresFont();
    void previewOfTheLog();
    void labelMenuOpensSelection();
};

void TestSaisiePrinting::printedLog() {
    // ScriptedPrinting is created before the menu is triggered, so it records the dialogs and the
    // print jobs.
    Saisie s(fixture::qsoLines(12));
    ScriptedPrinting printing;
    QVERIFY(s.open());
    s.action("Mnu_Imp_Log")->trigger();
    QCOMPARE(printing.dialogs, 1);
    QCOMPARE(printing.documentName, fixture::kRef);
    QCOMPARE(printing.printed.jobs.size(), 1);
    const QList<PrintRecord::Line> lines = printing.printed.jobs.first();
    // 6 heading lines, one line per QSO, and 2 closing lines: 20 lines for 12 QSOs.
    QCOMPARE(lines.size(), 6 + 12 + 2);
    for (const PrintRecord::Line& l : lines) {
        QCOMPARE(l.font, QStringLiteral("Courier New"));
        QCOMPARE(l.size, 8.0);
        QVERIFY(l.bold);
    }
    QCOMPARE(lines.at(0).text, title());
    QCOMPARE(lines.at(1).text, QString());
    QCOMPARE(lines.at(2).text,
             QStringLiteral("                   N° du Canton 7621   Code Postal 76540   Commune Sassetot"));
    QCOMPARE(lines.at(4).text,
             QStringLiteral("     N°    Date      QTR   Indicatif     Dpt   Prenom     RST R   E   "
                            "Mode    Bande         Observations"));
    // Each QSO line is its log line preceded by its number, right-aligned in a 10-character
    // prefix.
    QCOMPARE(lines.at(6).text, QStringLiteral("        1 ") + text::decode(fixture::qsoLines(12).first()));
    QCOMPARE(lines.at(17).text.left(10), QStringLiteral("       12 "));
    // 114 characters: the 10-character number prefix plus the 104-byte QSO line.
    QCOMPARE(lines.at(17).text.size(), 114);
    // A blank line, then the "Fin du log" line, close the print.
    QCOMPARE(lines.at(18).text, QString());
    QVERIFY(lines.at(19).text.startsWith(QStringLiteral("Fin du log")));
    // The printer's font is put back and bold turned off.
    QCOMPARE(printing.printed.fontName, RecordingPrinter::kInitialFont);
    QCOMPARE(printing.printed.fontSize, RecordingPrinter::kInitialSize);
    QVERIFY(!printing.printed.bold);
    QVERIFY(printing.printed.newPageWhenFull);
    // Printing leaves the window's heading showing the same title.
    QCOMPARE(s.label("Entete")->text(), title());
    QCOMPARE(s.env.messages.count(), 0);
}

void TestSaisiePrinting::emptyLogPrintsItsFrame() {
    Saisie s;
    ScriptedPrinting printing;
    QVERIFY(s.open());
    s.action("Mnu_Imp_Log")->trigger();
    QCOMPARE(printing.printed.jobs.size(), 1);
    // With no QSOs, only the frame remains: 6 heading lines plus 2 closing lines.
    QCOMPARE(printing.printed.jobs.first().size(), 8);
}

// "Annuler" in the printer dialog: nothing printed, the heading left alone.
void TestSaisiePrinting::cancelledDialogPrintsNothing() {
    Saisie s(fixture::qsoLines(3));
    ScriptedPrinting printing;
    // Makes the scripted printer dialog return as if "Annuler" was pressed.
    printing.accept = false;
    QVERIFY(s.open());
    const QString heading = s.label("Entete")->text();
    s.action("Mnu_Imp_Log")->trigger();
    QCOMPARE(printing.dialogs, 1);
    QVERIFY(printing.printed.allLines().isEmpty());
    QCOMPARE(s.label("Entete")->text(), heading);
    QCOMPARE(s.env.messages.count(), 0);
}

void TestSaisiePrinting::missingLogIsReported() {
    Saisie s(fixture::qsoLines(3));
    ScriptedPrinting printing;
    QVERIFY(s.open());
    // The log file is removed after opening, so the loss is found at print time and reported
    // before any printer dialog.
    QFile::remove(s.env.path(fixture::kLogName));
    s.action("Mnu_Imp_Log")->trigger();
    QCOMPARE(printing.dialogs, 0);
    QCOMPARE(s.env.messages.count(), 1);
    QVERIFY(s.env.messages.last().contains(fixture::kLogName));
}

void TestSaisiePrinting::printerFailureRestoresFont() {
    Saisie s(fixture::qsoLines(3));
    ScriptedPrinting printing;
    // Makes the scripted printer fail partway through the job.
    printing.failAt = 4;
    QVERIFY(s.open());
    s.action("Mnu_Imp_Log")->trigger();
    // The failure is reported once, and the font, size and bold state are put back.
    QCOMPARE(s.env.messages.texts(), QStringList{QStringLiteral("panne d'imprimante")});
    QCOMPARE(printing.printed.fontName, RecordingPrinter::kInitialFont);
    QCOMPARE(printing.printed.fontSize, RecordingPrinter::kInitialSize);
    QVERIFY(!printing.printed.bold);
}

void TestSaisiePrinting::previewOfTheLog() {
    Saisie s(fixture::qsoLines(5));
    ScriptedPrinting printing;
    QVERIFY(s.open());
    s.action("Mnu_Apercu_Log")->trigger();
    QCOMPARE(printing.dialogs, 0);
    QCOMPARE(printing.previews, 1);
    QCOMPARE(printing.previewed.jobs.size(), 1);
    // The preview builds the same lines as the print: 6 + 5 + 2 for 5 QSOs, with no printer
    // dialog.
    QCOMPARE(printing.previewed.jobs.first().size(), 6 + 5 + 2);
    QCOMPARE(printing.previewed.jobs.first().first().text, title());
    QCOMPARE(s.action("Mnu_Apercu_Log")->text(), QStringLiteral("Aperçu du log de l'activité"));
}

void TestSaisiePrinting::labelMenuOpensSelection() {
    Saisie s(fixture::qsoLines(4));
    QVERIFY(s.open());
    s.action("Mnu_Etiquettes")->trigger();
    // If the active window is not the selection, the test searches the top-level widgets for it.
    auto* select = qobject_cast<Select_QSO*>(QApplication::activeWindow());
    if (!select) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<Select_QSO*>(w))
                select = candidate;
        }
    }
    QVERIFY(select);
    QVERIFY(select->isVisible());
    // The selection is not modal, so the main window stays usable while it is open.
    QVERIFY(!select->isModal());
    QCOMPARE(select->findChild<ui::ListBox*>(QStringLiteral("Liste_QSO"))->count(), 4);
    // A second trigger leaves a single selection window.
    s.action("Mnu_Etiquettes")->trigger();
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<Select_QSO*>(w) ? 1 : 0;
    QCOMPARE(windows, 1);
    QCOMPARE(s.env.messages.count(), 0);
}

QTEST_MAIN(TestSaisiePrinting)
#include "tst_saisie_printing.moc"
