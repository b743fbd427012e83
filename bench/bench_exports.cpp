// Time of the three exports on logs of 1,000, 10,000 and 100,000 QSOs, side by
// side, median of a few runs.

#include "output/Exports.h"
#include "storage/FileIo.h"
#include "storage/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

// An odd count, so the median is one real run: of 7 sorted times it is the fourth.
constexpr int kRuns = 7;

const char* const kBands[] = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144"};

// One log line of 104 columns, the fields varied by the QSO number.
QByteArray logLine(int n) {
    // The day runs from 1 to 28 and changes every 1440 QSOs, one QSO per minute of a day; the
    // padding's blanks become zeros, so day 5 reads "05".
    const QByteArray date =
        text::padLeft(QByteArray::number(1 + n / 1440 % 28), 2).replace(' ', '0') + "/06/07";
    // QSO n is timed at minute n of its day: n = 75 gives "01:15".
    const QByteArray time = text::padLeft(QByteArray::number(n / 60 % 24), 2).replace(' ', '0') + ':' +
                            text::padLeft(QByteArray::number(n % 60), 2).replace(' ', '0');
    // Every third QSO is CW with three-digit reports, the rest SSB with two digits.
    const bool cw = n % 3 == 0;
    QByteArray line;
    line += text::padRight(date, 10);
    line += text::padRight(time, 7);
    line += text::padRight("F" + QByteArray::number(n % 10) + "A" + QByteArray::number(n), 14);
    line += text::padRight(text::padLeft(QByteArray::number(1 + n % 95), 2).replace(' ', '0'), 4);
    // Accented names on three QSOs in four, and accented remarks on four in five, pass through
    // cp1252 so the exports meet bytes beyond ASCII.
    line += text::padRight(n % 4 ? cp1252("HÉLÈNE") : QByteArray(), 17);
    line += text::padRight(cw ? "599" : "59", 4);
    line += text::padRight(cw ? "579" : "57", 4);
    line += text::padRight(cw ? "CW" : "SSB", 6);
    // The band is right-aligned in 3 columns and followed by " Mhz ", a fixed 8 columns.
    line += text::padLeft(kBands[n % 11], 3) + " Mhz ";
    line += text::padRight(n % 5 ? cp1252("CHÂTEAU QRP") : QByteArray(), 30);
    return line;
}

double medianMs(const std::function<int()>& run) {
    QList<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        // A failing export is reported but still timed, so the table always gets a number.
        if (const int code = run())
            std::fprintf(stderr, "export failed with code %d\n", code);
        times.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The middle of the sorted times, which a single outlying run cannot move.
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestEnv env;

    exports::Description d;
    d.activeur = QStringLiteral("F1ABC");
    d.numActivite = QStringLiteral("DFCF 76054");
    d.nomActivite = QStringLiteral("Château de Sassesot");
    d.numCanton = QStringLiteral("12");
    d.numCP = QStringLiteral("76540");
    d.nomCommune = QStringLiteral("Valmont");
    d.typeActivite = QStringLiteral("DFCF");
    d.dateActivite = QStringLiteral("14/06/07");

    const QDate today(2026, 12, 6);
    const QList<int> sizes{1000, 10000, 100000};
    QList<std::array<double, 3>> times;
    for (int n : sizes) {
        QList<QByteArray> lines;
        lines.reserve(n);
        for (int i = 0; i < n; ++i)
            lines.append(logLine(i));
        // The log file is written under the activity number's name, once per size, before the
        // exports are timed.
        env.writeFile(QStringLiteral("DFCF 76054.txt"), fileio::joinLines(lines));
        // Each lambda returns the export's code, which medianMs reports when it is not zero.
        times.append({medianMs([&] { return exports::Exporte_ADIF(d).code; }),
                      medianMs([&] { return exports::Exporte_C_Trafic(d).code; }),
                      medianMs([&] { return exports::Sauvegarde_Log(d, today).code; })});
    }

    std::printf("Exports as the log grows, median of %d runs (files flushed to the disk), ms\n", kRuns);
    std::printf("  %-18s", "QSOs in the log");
    for (int n : sizes)
        std::printf(" %10d", n);
    std::printf("\n");
    const char* const names[] = {"Exporte_ADIF", "Exporte_C_Trafic", "Sauvegarde_Log"};
    // One row per export and one column per log size, in the order of sizes.
    for (int k = 0; k < 3; ++k) {
        std::printf("  %-18s", names[k]);
        for (const auto& t : times)
            std::printf(" %10.2f", t[static_cast<size_t>(k)]);
        std::printf("\n");
    }
    return 0;
}
