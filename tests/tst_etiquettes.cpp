// The label window: its controls, the station settings, the two length
// checks, and the print run sheet by sheet on a recording printer.

#include "output/Etiquettes.h"
#include "output/Labels.h"
#include "setup/Settings.h"
#include "storage/LogFile.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Builds n selection entries, each a full log line passed through labels::Ligne_Selection, alike
// except for the callsign suffix 100 + i. With 17 entries the last one ends in 116, which
// sheetsAreJobs looks for on the second sheet.
QList<QByteArray> entries(int n) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) {
        qso::Fields f;
        f.date = "14/01/06";
        f.time = "08:35";
        f.callsign = "F5A" + QByteArray::number(100 + i);
        f.departement = "76";
        f.rstRecu = "59";
        f.rstEnvoye = "57";
        f.mode = "SSB";
        f.band = "7";
        out << labels::Ligne_Selection(qso::buildLine(f));
    }
    return out;
}

// Fixed activity description handed to the window through its second callback; its activator and
// reference are the texts stationIsPrinted finds on the printed labels.
exports::Description description() {
    exports::Description d;
    d.activeur = QStringLiteral("F1ABC/P");
    d.numActivite = QStringLiteral("DFCF 76054");
    d.nomActivite = QStringLiteral("Chateau de Sassesot");
    d.numCanton = QStringLiteral("7621");
    d.numCP = QStringLiteral("76540");
    d.nomCommune = QStringLiteral("Sassetot");
    d.typeActivite = QStringLiteral("DFCF");
    d.dateActivite = QStringLiteral("14/01/06");
    return d;
}

// Title lines of a job: one per row.
int rows(const QList<PrintRecord::Line>& job) {
    // Each line holding the word counts once, however often it appears. By the data rows, two
    // entries share a row: 16 entries count 8 rows, and 17 count 8 then 1.
    int n = 0;
    for (const PrintRecord::Line& l : job)
        n += l.text.contains(QStringLiteral("Confirm")) ? 1 : 0;
    return n;
}

// Members are built in declaration order and destroyed in reverse, so the environment and the
// scripted printing exist before the window is made and outlive it. The window reads selection
// through a lambda capturing this, so assigning selection changes what the next click prints.
struct Window {
    TestEnv env;
    ScriptedPrinting printing;
    QList<QByteArray> selection;
    std::unique_ptr<Etiquettes> window;

    // selection is filled in the initializer list, before reopen() in the body opens the window
    // that will read it.
    explicit Window(int qsos = 0) : selection(entries(qsos)) { reopen(); }
    void reopen() {
        // Assigning a new window destroys the previous one; settingsShownAtNextOpening calls this
        // to see what a fresh window loads from the stored settings.
        window = std::make_unique<Etiquettes>([this] { return selection; }, [] { return description(); });
        window->open();
    }
    template <class T> T* find(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the whole test program, not just the current test, so a control whose
        // objectName changes stops every later test too.
        if (!w)
            qFatal("no control named %s", name);
        return w;
    }
    // QTest::mouseClick sends a real left click, so the button reacts as it would for a user,
    // clicked signal included, rather than through a direct call.
    void click(const char* name) const { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    void setStation(const QString& rx, const QString& ant) const {
        // setText writes the text directly; a maxLength below 16 on these fields would truncate it
        // silently, and lengthChecks could no longer see the refusal message.
        find<QLineEdit>("RxTx")->setText(rx);
        find<QLineEdit>("Antenne")->setText(ant);
    }
};

} // namespace

// QtTest runs each private slot as a test, in declaration order; a slot ending in _data supplies
// the rows of the test with the same name.
class TestEtiquettes : public QObject {
    Q_OBJECT

private slots:
    void controlsAtOpening();
    void everyControlIsNamedAndWindowFits();

    void sheetsAreJobs_data();
    void sheetsAreJobs();
    void fontIsPutBack();
    void stationIsPrinted();

    void pauseAfterEachSheet_data();
    void pauseAfterEachSheet();
    void pauseQuestionOfDp167();

    void lengthChecks_data();
    void lengthChecks();
    void settingsShownAtNextOpening();
    void unencodableStationRefused();

    void cancelledDialogPrintsNothing();
    void emptySelectionPrintsNothing();
    void printerFailureIsReported();
    void selectionIsReadAtEachRun();

    void previewShowsTheRun();
};

void TestEtiquettes::controlsAtOpening() {
    // At opening the first sheet type and the first model are chosen, there is no pause between
    // sheets, and the window does not block the rest of the program.
    Window w;
    QVERIFY(w.find<QRadioButton>("Etiqu_1")->isChecked());
    QVERIFY(w.find<QRadioButton>("Type_1")->isChecked());
    QVERIFY(!w.find<QCheckBox>("Arret_Imp")->isChecked());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("Etiquettes pour QSL"));
    QCOMPARE(w.find<QRadioButton>("Etiqu_2")->text(),
             QStringLiteral("AVERY   DP167               105 x 37   16 étiquettes"));
    QCOMPARE(w.find<QRadioButton>("Type_2")->text(), QStringLiteral("Modele N°2"));
    QCOMPARE(w.find<QCheckBox>("Arret_Imp")->text(), QStringLiteral("Arret impression a chaque feuille"));
    QCOMPARE(w.find<QPushButton>("Imprime")->text(), QStringLiteral("Imprimer"));
    QCOMPARE(w.find<QPushButton>("Apercu")->text(), QStringLiteral("Aperçu"));
    QVERIFY(!w.window->isModal());
}

void TestEtiquettes::everyControlIsNamedAndWindowFits() {
    Window w;
    // Every line edit and button must carry an accessible name; a failure names the control by its
    // objectName. The frame, borders included, must fit in 1024 by 600.
    for (QWidget* c : w.window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c))
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    QCOMPARE(w.find<QLineEdit>("RxTx")->accessibleName(), QStringLiteral("Transceiver"));
    QCOMPARE(w.find<QLineEdit>("Antenne")->accessibleName(), QStringLiteral("Antenne"));
    const QSize size = w.window->frameGeometry().size();
    QVERIFY2(size.width() <= 1024 && size.height() <= 600,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

void TestEtiquettes::sheetsAreJobs_data() {
    QTest::addColumn<int>("qsos");
    QTest::addColumn<QList<int>>("rowsPerJob");
    // Two entries share a row and eight rows make a sheet. So 17 entries fill one sheet and leave
    // a ninth row holding one entry, and 40 entries make 20 rows, split 8, 8 and 4.
    QTest::newRow("16: one job of 8 rows") << 16 << QList<int>{8};
    QTest::newRow("17: a second job of one row") << 17 << QList<int>{8, 1};
    QTest::newRow("40: three jobs") << 40 << QList<int>{8, 8, 4};
    QTest::newRow("1") << 1 << QList<int>{1};
}

void TestEtiquettes::sheetsAreJobs() {
    QFETCH(int, qsos);
    QFETCH(QList<int>, rowsPerJob);
    Window w(qsos);
    w.click("Imprime");
    // One printer dialog serves the whole run, and each sheet is then its own job; an empty
    // printed.open shows no job was left unfinished.
    QCOMPARE(w.printing.dialogs, 1);
    QCOMPARE(w.printing.printed.jobs.size(), rowsPerJob.size());
    QVERIFY(w.printing.printed.open.isEmpty());
    for (int i = 0; i < rowsPerJob.size(); ++i) {
        const QList<PrintRecord::Line>& job = w.printing.printed.jobs.at(i);
        QCOMPARE(rows(job), rowsPerJob.at(i));
        for (int m = 0; m < 3; ++m) // the top margin starts every sheet
            QCOMPARE(job.at(m).text, QString());
        for (const PrintRecord::Line& l : job)
            QCOMPARE(l.font, QStringLiteral("Courier New"));
    }
    if (qsos == 17) {
        // Index 3 is the first title line, after the three margin lines; its first 36 columns hold
        // the entry and the rest holds the fixed confirmation text.
        const QString title = w.printing.printed.jobs.at(1).at(3).text;
        QVERIFY(title.left(36).contains(QStringLiteral("F5A116 76")));
        QCOMPARE(title.mid(36), QStringLiteral("   Confirme le QSO avec ....... "));
    }
    // With the pause box unchecked, no question is ever asked.
    QCOMPARE(w.env.messages.count(), 0);
}

void TestEtiquettes::fontIsPutBack() {
    Window w(3);
    w.click("Imprime");
    const PrintRecord& r = w.printing.printed;
    // After the run the printer is back on the window's font at its initial size, not bold, even
    // though the labels were printed in another font.
    QCOMPARE(r.fontName, w.window->font().family());
    QCOMPARE(r.fontSize, RecordingPrinter::kInitialSize);
    QVERIFY(!r.bold);
    QVERIFY(!r.newPageWhenFull); // a sheet is never spread over two pages
    const QList<PrintRecord::Line> lines = r.allLines();
    QCOMPARE(lines.at(3).size, 13.0);
    QVERIFY(lines.at(3).bold);
    QCOMPARE(lines.at(5).size, 10.0);
    QVERIFY(!lines.at(5).bold);
}

void TestEtiquettes::stationIsPrinted() {
    Window w(2);
    w.setStation(QStringLiteral("  FT-817  "), QStringLiteral("Dipole"));
    // With model 2 the station line is at index 9, the thanks line at index 10 and the activity
    // reference at index 4.
    w.find<QRadioButton>("Type_2")->setChecked(true);
    w.click("Imprime");
    const QList<PrintRecord::Line> lines = w.printing.printed.allLines();
    QVERIFY(lines.at(9).text.contains(QStringLiteral("TX : FT-817 Ant : Dipole")));
    QVERIFY(lines.at(10).text.contains(QStringLiteral("Tnx for the QSO    73's from F1ABC/P")));
    QVERIFY(lines.at(4).text.contains(QStringLiteral("DFCF 76054 Chateau de Sassesot")));
    // The printed text is trimmed, but the stored setting keeps the blanks as typed.
    QCOMPARE(settings::read(settings::kTransceiver), QStringLiteral("  FT-817  "));
}

void TestEtiquettes::pauseAfterEachSheet_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QList<int>>("rowsPerJob");
    // 20 entries make 10 rows: one full sheet of 8, then 2 rows that only a Yes answer prints.
    QTest::newRow("No: the first sheet only") << false << QList<int>{8};
    QTest::newRow("Yes: a second sheet of 2 rows") << true << QList<int>{8, 2};
}

void TestEtiquettes::pauseAfterEachSheet() {
    QFETCH(bool, yes);
    QFETCH(QList<int>, rowsPerJob);
    Window w(20);
    w.find<QCheckBox>("Arret_Imp")->setChecked(true);
    // The scripted answer is queued before the click, because the question is asked inside the
    // print run.
    w.env.messages.answer(yes ? ui::Answer::Yes : ui::Answer::No);
    w.click("Imprime");
    QCOMPARE(w.env.messages.texts(), QStringList{QStringLiteral("Page suivante ?")});
    QCOMPARE(w.env.messages.shown().first().buttons, ui::Buttons::YesNo);
    QCOMPARE(w.printing.printed.jobs.size(), rowsPerJob.size());
    for (int i = 0; i < rowsPerJob.size(); ++i) {
        const QList<PrintRecord::Line>& job = w.printing.printed.jobs.at(i);
        QCOMPARE(rows(job), rowsPerJob.at(i));
        for (int m = 0; m < 3; ++m) {
            QCOMPARE(job.at(m).text, QString());
            // Margin lines are 10 point for this sheet type.
            QCOMPARE(job.at(m).size, 10.0);
        }
    }
    // The font size is restored whether the run went on or stopped at No.
    QCOMPARE(w.printing.printed.fontSize, RecordingPrinter::kInitialSize);
}

// DP167: no top margin, and the question comes with fifteen leading blanks.
// A run whose last sheet is full asks nothing after it.
void TestEtiquettes::pauseQuestionOfDp167() {
    // 32 entries are two full sheets of this type; texts() holding a single message proves that
    // nothing is asked after the second sheet.
    Window w(32);
    w.find<QRadioButton>("Etiqu_2")->setChecked(true);
    w.find<QCheckBox>("Arret_Imp")->setChecked(true);
    w.env.messages.answerYes();
    w.click("Imprime");
    QCOMPARE(w.env.messages.texts(),
             QStringList{QString(15, QLatin1Char(' ')) + QStringLiteral("Page suivante ?")});
    QCOMPARE(w.env.messages.unansweredQuestions(), 0);
    QCOMPARE(w.printing.printed.jobs.size(), 2);
    QCOMPARE(w.printing.printed.jobs.at(1).first().size, 15.0);
}

void TestEtiquettes::lengthChecks_data() {
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("ant");
    QTest::addColumn<QString>("message");
    // The limits are 15 characters for the transceiver and 13 for the antenna, checked in that
    // order, so only one message shows when both are too long.
    QTest::newRow("15 and 13 accepted") << 15 << 13 << QString();
    QTest::newRow("16 refused") << 16 << 13 << QStringLiteral("15 caracteres maxi");
    QTest::newRow("14 refused") << 15 << 14 << QStringLiteral("13 caracteres maxi");
    QTest::newRow("both too long: the transceiver first") << 20 << 20 << QStringLiteral("15 caracteres maxi");
}

void TestEtiquettes::lengthChecks() {
    QFETCH(int, rx);
    QFETCH(int, ant);
    QFETCH(QString, message);
    Window w(2);
    // Earlier values are stored first, so a refused run can be seen leaving them untouched.
    settings::write(settings::kTransceiver, QStringLiteral("OLD RX"));
    settings::write(settings::kAntenne, QStringLiteral("OLD ANT"));
    // rx and ant are total lengths. The 8-character prefix is padded with X, so rx 16 gives 8 X
    // and a 16-character text; the antenna prefix is 5 characters.
    const QString rxText = QStringLiteral("IC-7300 ") + QString(rx - 8, QLatin1Char('X'));
    const QString antText = QStringLiteral("Yagi ") + QString(ant - 5, QLatin1Char('Y'));
    w.setStation(rxText, antText);
    w.click("Imprime");
    if (message.isEmpty()) {
        QCOMPARE(w.env.messages.count(), 0);
        QCOMPARE(settings::read(settings::kTransceiver), rxText);
        QCOMPARE(settings::read(settings::kAntenne), antText);
        const QList<PrintRecord::Line> lines = w.printing.printed.allLines();
        QVERIFY(lines.at(9).text.contains(QStringLiteral("TX : ") + rxText));
        QVERIFY(lines.at(9).text.contains(QStringLiteral("Ant : ") + antText));
    } else {
        QCOMPARE(w.env.messages.texts(), QStringList{message});
        // A refused run stops before the printer dialog, so nothing is printed or stored.
        QCOMPARE(w.printing.dialogs, 0);
        QVERIFY(w.printing.printed.allLines().isEmpty());
        QCOMPARE(settings::read(settings::kTransceiver), QStringLiteral("OLD RX"));
        QCOMPARE(settings::read(settings::kAntenne), QStringLiteral("OLD ANT"));
    }
}

void TestEtiquettes::settingsShownAtNextOpening() {
    // The values stored by a successful print are what the next window loads into its fields.
    Window w(1);
    w.setStation(QStringLiteral("FT-817"), QStringLiteral("Dipole"));
    w.click("Imprime");
    w.reopen();
    QCOMPARE(w.find<QLineEdit>("RxTx")->text(), QStringLiteral("FT-817"));
    QCOMPARE(w.find<QLineEdit>("Antenne")->text(), QStringLiteral("Dipole"));
}

void TestEtiquettes::unencodableStationRefused() {
    Window w(1);
    // The check mark is refused as unencodable: one message naming the transceiver, no dialog, and
    // the setting still unset.
    w.setStation(QStringLiteral("FT-817 ✓"), QStringLiteral("Dipole"));
    w.click("Imprime");
    QCOMPARE(w.env.messages.count(), 1);
    QVERIFY(w.env.messages.last().contains(QStringLiteral("Transceiver")));
    QCOMPARE(w.printing.dialogs, 0);
    QCOMPARE(settings::read(settings::kTransceiver), QString());
}

// "Annuler" in the printer dialog ends the run: nothing stored, nothing printed.
void TestEtiquettes::cancelledDialogPrintsNothing() {
    Window w(5);
    // With accept false the scripted dialog answers as cancelled. The station was filled in, yet
    // nothing is stored, so settings are written only after the dialog is accepted.
    w.printing.accept = false;
    w.setStation(QStringLiteral("FT-817"), QStringLiteral("Dipole"));
    w.click("Imprime");
    QCOMPARE(w.printing.dialogs, 1);
    QVERIFY(w.printing.printed.allLines().isEmpty());
    QCOMPARE(settings::read(settings::kTransceiver), QString());
    QCOMPARE(w.env.messages.count(), 0);
}

void TestEtiquettes::emptySelectionPrintsNothing() {
    // With an empty selection, printing shows one message and no dialog, and the preview opens
    // nothing.
    Window w(0);
    w.click("Imprime");
    QCOMPARE(w.env.messages.texts(), QStringList{QStringLiteral("Aucun QSO sélectionné")});
    QCOMPARE(w.printing.dialogs, 0);
    w.click("Apercu");
    QCOMPARE(w.printing.previews, 0);
}

void TestEtiquettes::printerFailureIsReported() {
    Window w(20);
    w.printing.failAt = 80; // on the second sheet
    w.click("Imprime");
    // The failure is reported once; the first sheet's job stays recorded, and the printer's font
    // is restored even on this path.
    QCOMPARE(w.env.messages.texts(), QStringList{QStringLiteral("panne d'imprimante")});
    QCOMPARE(w.printing.printed.jobs.size(), 1);
    QCOMPARE(w.printing.printed.fontName, w.window->font().family());
    QCOMPARE(w.printing.printed.fontSize, RecordingPrinter::kInitialSize);
}

void TestEtiquettes::selectionIsReadAtEachRun() {
    // The first click prints 2 entries as one job. The selection is read again at the next click,
    // and jobs add up across runs.
    Window w(2);
    w.click("Imprime");
    w.selection = entries(18);
    w.click("Imprime");
    QCOMPARE(w.printing.printed.jobs.size(), 3); // 1, then 8 and 1
    QCOMPARE(rows(w.printing.printed.jobs.at(2)), 1);
}

// The preview runs the same composition, every sheet, without the pause, and stores nothing.
void TestEtiquettes::previewShowsTheRun() {
    // The pause box is checked, yet the preview asks nothing and shows both sheets; 20 entries
    // fill two sheets of this type.
    Window w(20);
    w.find<QCheckBox>("Arret_Imp")->setChecked(true);
    w.find<QRadioButton>("Etiqu_4")->setChecked(true);
    w.setStation(QStringLiteral("FT-817"), QStringLiteral("Dipole"));
    w.click("Apercu");
    QCOMPARE(w.printing.previews, 1);
    QCOMPARE(w.env.messages.count(), 0);
    QCOMPARE(w.printing.previewed.jobs.size(), 2);
    QCOMPARE(settings::read(settings::kTransceiver), QString());

    // Printing the same run without the pause must match the preview line by line, in text, size
    // and weight.
    w.find<QCheckBox>("Arret_Imp")->setChecked(false);
    w.click("Imprime");
    QCOMPARE(w.printing.printed.jobs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto& a = w.printing.previewed.jobs.at(i);
        const auto& b = w.printing.printed.jobs.at(i);
        QCOMPARE(a.size(), b.size());
        for (int k = 0; k < a.size(); ++k) {
            QCOMPARE(a.at(k).text, b.at(k).text);
            QCOMPARE(a.at(k).size, b.at(k).size);
            QCOMPARE(a.at(k).bold, b.at(k).bold);
        }
    }
    QCOMPARE(w.printing.printed.jobs.first().first().size, 8.0); // OLW4799: 2 blanks at 8
}

// QTEST_MAIN defines main() for this test class, so each test file builds as its own program.
QTEST_MAIN(TestEtiquettes)
#include "tst_etiquettes.moc"
