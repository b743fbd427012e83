// The main window on a big station: a 10,000-QSO log and a 100,000-line
// first-name directory. Measures, on the real window driven by keys:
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

constexpr int kQsos = 10000;
constexpr int kDirectoryLines = 100000;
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env;

    const QString ref = QStringLiteral("DFCF 76054");
    QList<QByteArray> log;
    for (int n = 0; n < kQsos; ++n)
        log.append(logLine(n));
    QList<QByteArray> directory;
    for (int n = 0; n < kDirectoryLines; ++n)
        directory.append(directoryLine(n));
    env.writeFile(ref + QStringLiteral(".txt"), fileio::joinLines(log));
    env.writeFile(progdir::kDirectory, fileio::joinLines(directory));

    // The floor: what any recording must at least do with these two files.
    QList<double> floorRuns;
    for (int i = 0; i < 5; ++i) {
        floorRuns.append(timeMs([&] {
            QByteArray a, b;
            fileio::readAll(env.path(ref + QStringLiteral(".txt")), a);
            fileio::readAll(env.path(progdir::kDirectory), b);
            fileio::replaceFile(env.path(progdir::kDirectory), env.path(progdir::kScratch), b);
        }));
    }
    const double floor = median(floorRuns);

    Setup setup;
    setField(setup, "Activeur", QStringLiteral("F1ABC/P"));
    setField(setup, "Num_Activite", ref);
    setField(setup, "Nom_Activite", QStringLiteral("Chateau de Sassesot"));
    setField(setup, "Num_CP", QStringLiteral("76540"));
    setField(setup, "Nom_Commune", QStringLiteral("Sassetot"));
    setField(setup, "Date_Activite", QStringLiteral("12/12/26"));

    Saisie_QSO* main = nullptr;
    const double openMs = timeMs([&] {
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

    // Enter in the callsign field: a known station of the directory, worked on no band yet.
    QList<double> enterRuns;
    for (int i = 0; i < kRuns; ++i) {
        indi->setFocus();
        indi->setText(QStringLiteral("F%1D%2").arg(i % 10).arg(50000 + i));
        enterRuns.append(timeMs([&] { QTest::keyClick(indi, Qt::Key_Return); }));
        annule->click();
    }

    // A whole recording of a new station.
    QList<double> recordRuns;
    for (int i = 0; i < kRuns; ++i) {
        indi->setFocus();
        indi->setText(QStringLiteral("TM%1BENCH").arg(i));
        QTest::keyClick(indi, Qt::Key_Return);
        recordRuns.append(timeMs([&] { valide->click(); }));
    }
    const double enter = median(enterRuns);
    const double record = median(recordRuns);
    const long peak = peakKiB();

    std::printf("Main window, log of %d QSOs, directory of %d lines (median of %d runs)\n", kQsos,
                kDirectoryLines, kRuns);
    std::printf("  opening the main window      %8.1f ms   (target < 300 ms)\n", openMs);
    std::printf("  Enter in Indi_Q              %8.2f ms   (target < 10 ms)\n", enter);
    std::printf("  recording a QSO              %8.1f ms   (target < 50 ms)\n", record);
    std::printf("  floor (read both, rewrite)   %8.1f ms\n", floor);
    std::printf("  recording / floor            %8.2f      (target <= 3)\n",
                floor > 0 ? record / floor : 0.0);
    std::printf("  peak memory                  %8.1f MB   (target < 150 MB)\n", peak / 1024.0);
    if (!env.messages.texts().isEmpty())
        std::printf("  (messages shown: %lld, last: %s)\n", static_cast<long long>(env.messages.count()),
                    qPrintable(env.messages.last()));
    delete main;
    return 0;
}
