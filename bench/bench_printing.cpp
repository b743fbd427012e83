// QSL labels and the printed log: opening the selection window on a log of
// 10,000 QSOs, composing and printing 1,000 labels to a PDF file, printing a
// 10,000-QSO log to a PDF file; and the row pitch the sheets' vertical steps
// give with the printer's "Courier New", beside the pitch of each sheet.

#include "output/Labels.h"
#include "output/LogPrintout.h"
#include "output/Printing.h"
#include "output/Select_QSO.h"
#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "support/TestEnv.h"
#include "ui/ListBox.h"
#include "ui/Printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// kQsos lines are written to the log; only the first kLabels of them become label entries, and
// each timed action is repeated kRuns times.
constexpr int kQsos = 10000;
constexpr int kLabels = 1000;
constexpr int kRuns = 5;

const char* const kBands[] = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144"};

// Builds QSO n with varied fields; for example, n = 123 gives the time "12:33" (hour 10 + 2 % 14,
// minute 10 + 123 % 50) and the callsign "F3A74037", since 123 × 7919 = 974037.
QByteArray logLine(int n) {
    qso::Fields f;
    f.date = "14/06/07";
    // Hour and minute both start at 10, so they are always two digits without padding; hours run
    // 10 to 23 and minutes 10 to 59.
    f.time = QByteArray::number(10 + n / 60 % 14) + ':' + QByteArray::number(10 + n % 50);
    // 7919 shares no factor with 100000, so n → n × 7919 % 100000 is one-to-one and the 10,000
    // suffixes are all different but out of order.
    f.callsign = "F" + QByteArray::number(n % 10) + "A" + QByteArray::number(n * 7919 % 100000);
    f.departement = QByteArray::number(10 + n % 85);
    f.prenom = "JEAN";
    // Every third QSO (n % 3 == 0) is CW with "599"; the others are SSB with "59", and the sent
    // report copies the received one.
    f.rstRecu = n % 3 ? "59" : "599";
    f.rstEnvoye = f.rstRecu;
    f.mode = n % 3 ? "SSB" : "CW";
    f.band = kBands[n % 11];
    f.observations = n % 5 ? "QRP" : "";
    return qso::buildLine(f);
}

// Runs the action kRuns times and times each run in milliseconds from the nanosecond timer; after
// sorting it takes the element at size / 2, the third of five.
double medianMs(const std::function<void()>& run) {
    QList<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
    // Each call builds a new A4 PDF printer, so a timed run includes the printer's construction
    // and writes its own job to the given file.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// The height in points of a run of steps, each one line height of its size.
double height(const QList<labels::Step>& steps, QPrinter& printer) {
    double points = 0;
    for (const labels::Step& s : steps) {
        // The font is rebuilt for every step because each step has its own size and weight; the
        // TypeWriter hint asks for a monospace face if Courier New is absent.
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSizeF(s.size);
        f.setBold(s.bold);
        // The font height is in printer pixels; multiplying by 72 and dividing by the resolution
        // gives points, so 60 pixels at 1200 dpi is 3.6 pt.
        points += QFontMetricsF(f, &printer).height() * 72.0 / printer.resolution();
    }
    return points;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestEnv env;

    exports::Description d;
    d.activeur = QStringLiteral("F1ABC/P");
    d.numActivite = QStringLiteral("DFCF 76054");
    d.nomActivite = QStringLiteral("Chateau de Sassesot");
    d.numCanton = QStringLiteral("7621");
    d.numCP = QStringLiteral("76540");
    d.nomCommune = QStringLiteral("Sassetot");
    d.typeActivite = QStringLiteral("DFCF");
    d.dateActivite = QStringLiteral("14/06/07");

    QList<QByteArray> lines;
    for (int n = 0; n < kQsos; ++n)
        lines.append(logLine(n));
    // The log file is named after the activity number in d, followed by ".txt".
    env.writeFile(QStringLiteral("DFCF 76054.txt"), fileio::joinLines(lines));

    // The description is captured by reference, so the window always gets d as it is at the time
    // of the call.
    Select_QSO select([&d] { return d; });
    select.show();
    // The window is shown and its pending events are handled before timing, so the first Form_Load
    // does not include the first display.
    QApplication::processEvents();
    int shown = 0;
    const double load = medianMs([&] {
        select.Form_Load();
        // The list's count is read inside the timed action and keeps the value from the last run.
        shown = select.findChild<ui::ListBox*>(QStringLiteral("Liste_QSO"))->count();
    });

    QList<QByteArray> entries;
    for (int n = 0; n < kLabels; ++n)
        entries.append(labels::Ligne_Selection(lines.at(n)));
    const labels::Common common{"F1ABC/P", "DFCF 76054", "Chateau de Sassesot", "7621", "76540", "Sassetot",
                                "FT-817",  "Dipole"};
    const QString labelsPdf = env.path(QStringLiteral("labels.pdf"));
    const double labelRun = medianMs([&] {
        auto printer = pdfPrinter(labelsPdf);
        ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
        const auto sheets =
            labels::Compose_Feuilles(labels::Sheet::AveryL7162, labels::Model::French, entries, common);
        // The label sheets are composed from the Avery L7162 sheet and the French model, so their
        // layout comes from those two choices.
        printout::Imprime_Etiquettes(qt, sheets, {}, QStringLiteral("Sans"));
    });

    const QString logPdf = env.path(QStringLiteral("log.pdf"));
    const double logRun = medianMs([&] {
        auto printer = pdfPrinter(logPdf);
        ui::QtPrinter qt(printer.get(), ui::QtPrinter::Jobs::Pages);
        printout::Imprime_Log(qt, logprint::lines(lines, d));
    });

    std::printf("Printing, median of %d runs\n", kRuns);
    std::printf("  Select_QSO, %d-QSO log        %8.1f ms  (%d entries)\n", kQsos, load, shown);
    std::printf("  %d labels to PDF               %8.1f ms  (%lld bytes)\n", kLabels, labelRun,
                static_cast<long long>(QFileInfo(labelsPdf).size()));
    std::printf("  printed log of %d QSOs to PDF %8.1f ms  (%lld bytes)\n", kQsos, logRun,
                static_cast<long long>(QFileInfo(logPdf).size()));

    auto printer = pdfPrinter(env.path(QStringLiteral("metrics.pdf")));
    // The A4 page's printable height in points, printed as the limit the eight-row sheet heights
    // below are compared with.
    const double printable = printer->pageLayout().paintRect(QPageLayout::Point).height();
    struct Sheet {
        const char* name;
        labels::Group group;
        double pitchMm;
    };
    const Sheet sheets[] = {{"L7162 / OLW4732", labels::Group::One, 33.9},
                            {"DP167", labels::Group::Two, 37.0},
                            {"OLW4799", labels::Group::Three, 35.0}};
    std::printf("Row pitch with the printer's Courier New (A4, printable height %.0f pt)\n", printable);
    for (const Sheet& s : sheets) {
        const labels::Geometry& g = labels::geometry(s.group);
        const double row = height(g.row, *printer);
        const double gap = height(g.gap, *printer);
        // A sheet is its top margin, eight rows and the seven gaps between them; for example, 40 +
        // 8 × 30 + 7 × 6 = 322 pt.
        const double sheet = height(g.topMargin, *printer) + 8 * row + 7 * gap;
        // Points become millimetres by × 25.4 / 72; the 33.9 mm L7162 pitch corresponds to about
        // 96.1 pt of row plus gap.
        std::printf("  %-16s row + gap %6.1f pt = %5.1f mm (sheet pitch %4.1f mm), 8 rows %6.1f pt\n", s.name,
                    row + gap, (row + gap) * 25.4 / 72, s.pitchMm, sheet);
    }
    // The program returns 0 whatever the figures are.
    return 0;
}
