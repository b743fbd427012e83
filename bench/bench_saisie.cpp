// The main window as a station grows: logs of 1,000, 10,000 and 100,000 QSOs,
// each with a first-name directory ten times as long, side by side so the cost
// per QSO is seen; then a log holding one 10 MB line without a line end.
// Measures, on the real window driven by keys:
//  - Enter in the callsign field (duplicate check + directory lookup),
//  - a whole recording ("Validez": directory rewrite, append, list reload, tally),
//  - opening the main window,
// and the floor: reading both files and rewriting the directory once, fsync included.
// Prints the figures; it never fails on them.

#include "entry/Saisie_QSO.h"
#include "setup/Setup.h"
#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "storage/ProgramDir.h"
#include "storage/Text.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 15;

const char* const kBands[] = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144"};

QByteArray twoDigits(int v) {
    return text::padLeft(QByteArray::number(v), 2).replace(' ', '0');
}

QByteArray logLine(int n) {
    qso::Fields f;
    f.date = twoDigits(1 + n / 1440 % 28) + "/06/26";
    f.time = twoDigits(n / 60 % 24) + ':' + twoDigits(n % 60);
    f.callsign = "F" + QByteArray::number(n % 10) + "L" + QByteArray::number(n);
    f.departement = twoDigits(1 + n % 95);
    f.prenom = n % 4 ? cp1252("HÉLÈNE") : QByteArray();
    const bool cw = n % 3 == 0;
    f.rstRecu = cw ? "599" : "59";
    f.rstEnvoye = cw ? "579" : "57";
    f.mode = cw ? "CW" : "SSB";
    f.band = kBands[n % 11];
    f.observations = n % 5 ? cp1252("CHÂTEAU QRP") : QByteArray();
    return qso::buildLine(f);
}

QByteArray directoryLine(int n) {
    return text::padRight("F" + QByteArray::number(n % 10) + "D" + QByteArray::number(n), 13) +
           text::padRight(twoDigits(1 + n % 95), 3) + "JEAN-PIERRE";
}

double ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double timeMs(const std::function<void()>& action) {
    QElapsedTimer t;
    t.start();
    action();
    return ms(t.nsecsElapsed());
}

long peakKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void setField(Setup& setup, const char* name, const QString& value) {
    setup.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(value);
}

struct Figures {
    double open = 0;
    double enter = 0;
    double record = 0;
    double floor = 0;
    long peakKiB = 0;
    bool bytesKept = true;
};

// One station: the log (lines, then a tail of raw bytes), the directory, the window.
Figures measure(int qsos, int directoryLines, const QByteArray& tail, int runs) {
    TestEnv env;
    const QString ref = QStringLiteral("DFCF 76054");
    const QString logName = ref + QStringLiteral(".txt");
    QList<QByteArray> log;
    for (int n = 0; n < qsos; ++n)
        log.append(logLine(n));
    QList<QByteArray> directory;
    for (int n = 0; n < directoryLines; ++n)
        directory.append(directoryLine(n));
    const QByteArray logBefore = fileio::joinLines(log) + tail;
    env.writeFile(logName, logBefore);
    env.writeFile(progdir::kDirectory, fileio::joinLines(directory));
    log.clear();
    directory.clear();

    Figures f;
    // The floor: what any recording must at least do with these two files.
    QList<double> floorRuns;
    for (int i = 0; i < 5; ++i) {
        floorRuns.append(timeMs([&] {
            QByteArray a, b;
            fileio::readAll(env.path(logName), a);
            fileio::readAll(env.path(progdir::kDirectory), b);
            fileio::replaceFile(env.path(progdir::kDirectory), env.path(progdir::kScratch), b);
        }));
    }
    f.floor = median(floorRuns);

    Setup setup;
    setField(setup, "Activeur", QStringLiteral("F1ABC/P"));
    setField(setup, "Num_Activite", ref);
    setField(setup, "Nom_Activite", QStringLiteral("Chateau de Sassesot"));
    setField(setup, "Num_CP", QStringLiteral("76540"));
    setField(setup, "Nom_Commune", QStringLiteral("Sassetot"));
    setField(setup, "Date_Activite", QStringLiteral("12/12/26"));

    Saisie_QSO* main = nullptr;
    f.open = timeMs([&] {
        main = new Saisie_QSO(&setup);
        main->open();
        QApplication::processEvents();
    });
    if (!QTest::qWaitForWindowExposed(main))
        std::fprintf(stderr, "main window not exposed\n");
    // The known callsigns are indexed in the background once the window is built:
    // the figures below are those of the window at work, after it.
    if (!QTest::qWaitFor([main] { return main->indicatifsConnusPrets(); }, 60000))
        std::fprintf(stderr, "known callsigns not indexed after 60 s\n");

    auto* indi = main->findChild<QLineEdit*>(QStringLiteral("Indi_Q"));
    auto* annule = main->findChild<QPushButton*>(QStringLiteral("Annule_Q"));
    auto* valide = main->findChild<QPushButton*>(QStringLiteral("Valide_Q"));

    // A whole recording of a new station.
    QList<double> recordRuns;
    for (int i = 0; i < runs; ++i) {
        indi->setFocus();
        indi->setText(QStringLiteral("TM%1BENCH").arg(i));
        QTest::keyClick(indi, Qt::Key_Return);
        recordRuns.append(timeMs([&] { valide->click(); }));
    }
    // Enter in the callsign field, as after a recording: a known station of the
    // directory, worked on no band yet.
    QList<double> enterRuns;
    for (int i = 0; i < runs; ++i) {
        indi->setFocus();
        indi->setText(QStringLiteral("F%1D%2").arg(i % 10).arg(directoryLines / 2 + i));
        enterRuns.append(timeMs([&] { QTest::keyClick(indi, Qt::Key_Return); }));
        annule->click();
    }

    f.enter = median(enterRuns);
    f.record = median(recordRuns);
    f.peakKiB = peakKiB();
    // Every byte of the log as it was comes first in the log now.
    f.bytesKept = env.readFile(logName).startsWith(logBefore);
    if (!env.messages.texts().isEmpty())
        std::printf("  (messages shown: %lld, last: %s)\n", static_cast<long long>(env.messages.count()),
                    qPrintable(env.messages.last()));
    delete main;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // bench_saisie [QSOs ...]: only those sizes (for a profiler); the three by default.
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = QByteArray(argv[i]).toInt(); n > 0)
            sizes.append(n);
    if (sizes.isEmpty())
        sizes = {1000, 10000, 100000};
    QList<Figures> all;
    for (int n : sizes)
        all.append(measure(n, 10 * n, QByteArray(), n >= 100000 ? 9 : kRuns));
    // One enormous line, as a file damaged or joined by hand may hold: 10 MB, no line end.
    QByteArray huge(10 * 1024 * 1024, 'X');
    for (qsizetype i = 0; i < huge.size(); i += 97)
        huge[i] = ' ';
    const Figures h = measure(1000, 10000, huge, 5);

    std::printf("Main window as the station grows (directory 10x the log; median of %d runs, 9 at 100,000)\n",
                kRuns);
    std::printf("  %-32s", "QSOs in the log");
    for (int n : sizes)
        std::printf(" %10d", n);
    std::printf("   target at 100,000\n");
    const auto row = [&](const char* name, const std::function<double(const Figures&)>& value,
                         const char* format, const char* target) {
        std::printf("  %-32s", name);
        for (const Figures& f : all)
            std::printf(format, value(f));
        std::printf("   %s\n", target);
    };
    row(
        "opening the main window (ms)", [](const Figures& f) { return f.open; }, " %10.1f", "< 1000");
    row(
        "Enter in Indi_Q (ms)", [](const Figures& f) { return f.enter; }, " %10.2f", "< 20");
    row(
        "recording a QSO (ms)", [](const Figures& f) { return f.record; }, " %10.1f", "< 150");
    row(
        "floor: read both, rewrite (ms)", [](const Figures& f) { return f.floor; }, " %10.1f", "");
    row(
        "recording / floor", [](const Figures& f) { return f.floor > 0 ? f.record / f.floor : 0.0; },
        " %10.2f", "<= 3");
    row(
        "peak memory so far (MB)", [](const Figures& f) { return f.peakKiB / 1024.0; }, " %10.1f", "");
    std::printf("Log of 1,000 QSOs and one 10 MB line without a line end\n");
    std::printf("  opening %.1f ms, Enter %.2f ms, recording %.1f ms, every byte kept: %s\n", h.open, h.enter,
                h.record, h.bytesKept ? "yes" : "NO");
    return 0;
}
