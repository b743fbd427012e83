// The Qt printer on a PDF file, read back with poppler-utils: the right
// label's text starts at its column times 0.6 em of its size from the left
// edge of the printable area; a run's sheets are the pages of one file; a
// proportional font is refused; the printed log runs over as many pages as it takes.

#include "output/Labels.h"
#include "output/LogPrintout.h"
#include "output/Printing.h"
#include "storage/LogFile.h"
#include "ui/Printer.h"

#include <QApplication>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct Word {
    QString text;
    double x = 0;
    double y = 0;
    int page = 0;
};

// Every word of the file with its position, in points from the page's top left.
QList<Word> words(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Word> found;
    int pageNo = -1; // the text before the first page is none
    for (const QString& chunk : out.split(page)) {
        auto it = word.globalMatch(chunk);
        while (it.hasNext()) {
            const auto m = it.next();
            found.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble(), pageNo});
        }
        ++pageNo;
    }
    return found;
}

int pages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    return re.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

QList<Word> named(const QList<Word>& all, const QString& text) {
    QList<Word> out;
    for (const Word& w : all) {
        if (w.text == text)
            out.append(w);
    }
    return out;
}

QByteArray entry(const char* call, const char* dpt) {
    qso::Fields f;
    f.date = "14/01/06";
    f.time = "08:35";
    f.callsign = call;
    f.departement = dpt;
    f.rstRecu = "59";
    f.rstEnvoye = "57";
    f.mode = "SSB";
    f.band = "7";
    return labels::Ligne_Selection(qso::buildLine(f));
}

const labels::Common kCommon{"F1ABC/P", "DFCF 76054", "Chateau de Sassesot", "7621", "76540", "Sassetot",
                             "FT-817",  "Dipole"};

std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

} // namespace

class TestPrintingPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rightLabelColumn_data();
    void rightLabelColumn();
    void sheetsArePagesOfOneFile();
    void proportionalFontRefused();
    void nothingPrintedMakesNoFile();
    void separateJobsEndThePainter();
    void unwritableFileIsReported();
    void logOverSeveralPages();
    void platformDialog_data();
    void platformDialog();

private:
    QTemporaryDir m_dir;
};

void TestPrintingPdf::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void TestPrintingPdf::rightLabelColumn_data() {
    QTest::addColumn<labels::Sheet>("sheet");
    QTest::addColumn<labels::Model>("model");
    QTest::addColumn<QString>("titleWord");
    QTest::addColumn<int>("titleColumn"); // 0-based column of the right title's first word
    QTest::addColumn<double>("titleSize");
    QTest::addColumn<int>("activityColumn");
    // Left title 36 characters, then the right title's 2 pad blanks; left
    // activity 47, then 8 pad blanks.
    QTest::newRow("group 1") << labels::Sheet::AveryL7162 << labels::Model::French
                             << QStringLiteral("Confirme") << 38 << 13.0 << 55;
    // Left English title 32 characters, no pad on the right.
    QTest::newRow("group 2 English") << labels::Sheet::AveryDP167 << labels::Model::English
                                     << QStringLiteral("Confirming") << 32 << 15.0 << 55;
    // Left title 36, right pad 1; left activity 47 (two leading blanks), right pad 7.
    QTest::newRow("group 3") << labels::Sheet::DecadryOLW4799 << labels::Model::French
                             << QStringLiteral("Confirme") << 37 << 13.0 << 54;
}

void TestPrintingPdf::rightLabelColumn() {
    QFETCH(labels::Sheet, sheet);
    QFETCH(labels::Model, model);
    QFETCH(QString, titleWord);
    QFETCH(int, titleColumn);
    QFETCH(double, titleSize);
    QFETCH(int, activityColumn);
    const QString file = m_dir.filePath(QStringLiteral("row.pdf"));
    auto printer = pdfPrinter(file);
    const double left = printer->pageLayout().paintRect(QPageLayout::Point).left();
    {
        ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
        const auto sheets =
            labels::Compose_Feuilles(sheet, model, {entry("F6ABCD", "76"), entry("F5XYZAB", "2a")}, kCommon);
        QCOMPARE(printout::Imprime_Etiquettes(qt, sheets, {}, QStringLiteral("Sans")), QString());
    }
    const QList<Word> all = words(file);
    const QList<Word> titles = named(all, titleWord);
    QCOMPARE(titles.size(), 2);
    const double em = 0.6;
    QVERIFY2(qAbs(titles.at(1).x - (left + titleColumn * em * titleSize)) < 1.0,
             qPrintable(QStringLiteral("title at %1, expected %2")
                            .arg(titles.at(1).x)
                            .arg(left + titleColumn * em * titleSize)));
    const QList<Word> numbers = named(all, QStringLiteral("DFCF"));
    QCOMPARE(numbers.size(), 2); // the activity lines of both labels
    QVERIFY2(qAbs(numbers.at(1).x - (left + activityColumn * em * 10)) < 1.0,
             qPrintable(QStringLiteral("activity at %1, expected %2")
                            .arg(numbers.at(1).x)
                            .arg(left + activityColumn * em * 10)));
    // The two labels' words of one line share their line.
    QCOMPARE(titles.at(0).y, titles.at(1).y);
}

void TestPrintingPdf::sheetsArePagesOfOneFile() {
    const QString file = m_dir.filePath(QStringLiteral("run.pdf"));
    auto printer = pdfPrinter(file);
    QCOMPARE(ui::QtPrinter::jobsFor(*printer), ui::QtPrinter::Jobs::Pages);
    QList<QByteArray> entries;
    for (int i = 0; i < 17; ++i)
        entries << entry(QByteArray("F5A" + QByteArray::number(100 + i)).constData(), "76");
    {
        ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
        const auto sheets =
            labels::Compose_Feuilles(labels::Sheet::AveryL7162, labels::Model::French, entries, kCommon);
        QCOMPARE(printout::Imprime_Etiquettes(qt, sheets, {}, QStringLiteral("Sans")), QString());
        QCOMPARE(qt.fontName(), QStringLiteral("Sans"));
    }
    QCOMPARE(pages(file), 2);
    const QList<Word> all = words(file);
    QCOMPARE(named(all, QStringLiteral("F5A116")).first().page, 1);
    QCOMPARE(named(all, QStringLiteral(".......")).first().page, 1);
    // The first row of each sheet starts at the same height.
    QCOMPARE(named(all, QStringLiteral("F5A100")).first().y, named(all, QStringLiteral("F5A116")).first().y);
}

void TestPrintingPdf::proportionalFontRefused() {
    const QString file = m_dir.filePath(QStringLiteral("sans.pdf"));
    auto printer = pdfPrinter(file);
    ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
    qt.setFontName(QStringLiteral("DejaVu Sans"));
    qt.setFontSize(10);
    QVERIFY(!qt.printLine(QStringLiteral("Confirme le QSO avec")));
    QVERIFY(qt.problem().contains(QStringLiteral("chasse fixe")));
    qt.setFontName(QStringLiteral("Courier New"));
    QVERIFY(qt.printLine(QStringLiteral("Confirme le QSO avec")));
}

void TestPrintingPdf::nothingPrintedMakesNoFile() {
    const QString file = m_dir.filePath(QStringLiteral("empty.pdf"));
    auto printer = pdfPrinter(file);
    {
        ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
        qt.endJob();
        qt.finish();
    }
    QVERIFY(!QFile::exists(file));
}

// On a real printer each sheet is a job: the painter ends after each. On a
// PDF file that would start the file again, which is why a PDF gets pages.
void TestPrintingPdf::separateJobsEndThePainter() {
    const QString file = m_dir.filePath(QStringLiteral("jobs.pdf"));
    auto printer = pdfPrinter(file);
    ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Separate);
    qt.setFontName(QStringLiteral("Courier New"));
    QVERIFY(qt.printLine(QStringLiteral("first")));
    qt.endJob();
    QVERIFY(QFile::exists(file));
    QVERIFY(qt.printLine(QStringLiteral("second")));
    qt.endJob();
    QCOMPARE(pages(file), 1);
    QCOMPARE(named(words(file), QStringLiteral("second")).size(), 1);
}

void TestPrintingPdf::unwritableFileIsReported() {
    auto printer = pdfPrinter(m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
    qt.setFontName(QStringLiteral("Courier New"));
    QVERIFY(!qt.printLine(QStringLiteral("line")));
    QVERIFY(qt.problem().contains(QStringLiteral("x.pdf")));
}

void TestPrintingPdf::logOverSeveralPages() {
    const QString file = m_dir.filePath(QStringLiteral("log.pdf"));
    QList<QByteArray> log;
    for (int i = 0; i < 150; ++i) {
        qso::Fields f;
        f.date = "14/01/06";
        f.time = "08:35";
        f.callsign = "F5A" + QByteArray::number(100 + i);
        f.rstRecu = "59";
        f.rstEnvoye = "59";
        f.mode = "SSB";
        f.band = "7";
        log << qso::buildLine(f);
    }
    exports::Description d;
    d.numActivite = QStringLiteral("DFCF 76054");
    d.typeActivite = QStringLiteral("DFCF");
    auto printer = pdfPrinter(file);
    {
        ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
        QCOMPARE(printout::Imprime_Log(qt, logprint::lines(log, d)), QString());
        QVERIFY(!qt.bold());
    }
    QVERIFY(pages(file) >= 2);
    const QList<Word> all = words(file);
    QCOMPARE(named(all, QStringLiteral("Canton")).size(), 1); // the title block once
    const Word first = named(all, QStringLiteral("F5A100")).first();
    const Word last = named(all, QStringLiteral("F5A249")).first();
    QCOMPARE(first.page, 0);
    QVERIFY(last.page >= 1);
    // Columns line up: the callsign sits at column 27 of the printed line at 8 pt.
    const double left = printer->pageLayout().paintRect(QPageLayout::Point).left();
    QVERIFY(qAbs(first.x - (left + 27 * 0.6 * 8)) < 1.0);
    QCOMPARE(first.x, last.x);
}

void TestPrintingPdf::platformDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("Annuler") << false;
    QTest::newRow("accepted") << true;
}

// The Qt printer dialog itself, answered as soon as it shows: "Annuler" gives
// no printer; accepting on a machine without printers gives the PDF file,
// whose sheets are pages.
void TestPrintingPdf::platformDialog() {
    QFETCH(bool, accept);
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toLocal8Bit());
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog)
            accept ? dialog->accept() : dialog->reject();
    });
    ui::setPrintService(nullptr);
    std::unique_ptr<ui::Printer> printer =
        ui::printing().choosePrinter(nullptr, QStringLiteral("DFCF 76054"));
    qputenv("HOME", home);
    QVERIFY(seen);
    QCOMPARE(printer != nullptr, accept);
    if (!printer)
        return;
    auto* qt = dynamic_cast<ui::QtPrinter*>(printer.get());
    QVERIFY(qt);
    if (qt->printer()->outputFormat() != QPrinter::PdfFormat)
        QSKIP("a system printer is installed: the dialog did not choose a PDF file");
    QCOMPARE(ui::QtPrinter::jobsFor(*qt->printer()), ui::QtPrinter::Jobs::Pages);
}

QTEST_MAIN(TestPrintingPdf)
#include "tst_printing_pdf.moc"
