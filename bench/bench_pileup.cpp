// Help in the pile-up on a big station: a 100,000-line first-name directory,
// the full MASTER.SCP of hamradio-files and a 10,000-QSO log. Measures:
//  - building the index of known calls (done once, in the background),
//  - the partial check for every key of several callsigns,
//  - the DOUBLON check on the 10,000-QSO log (a call that is not in it: the whole log is read),
//  - the rate over the same log,
//  - a key typed in the real window's callsign field (partial check + DOUBLON mark).
// Prints the figures; it never fails on them.

#include "entry/CallIndexLoader.h"
#include "entry/Pileup.h"
#include "entry/Saisie_QSO.h"
#include "setup/Settings.h"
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
    f.prenom = "JEAN";
    f.rstRecu = "59";
    f.rstEnvoye = "59";
    f.mode = n % 3 ? "SSB" : "CW";
    f.band = kBands[n % 11];
    return qso::buildLine(f);
}

QByteArray directoryLine(int n) {
    return text::padRight("F" + QByteArray::number(n % 10) + "D" + QByteArray::number(n), 13) +
           text::padRight(twoDigits(1 + n % 95), 3) + "JEAN-PIERRE";
}

double ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

double timeMs(const std::function<void()>& action) {
    QElapsedTimer t;
    t.start();
    action();
    return ms(t.nsecsElapsed());
}

struct Figures {
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Figures figures(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? Figures{} : Figures{v.at(v.size() / 2), v.at(v.size() * 95 / 100), v.last()};
}

// The callsigns typed key by key: in the directory, in MASTER.SCP, common
// prefixes, and unknown ones.
const QList<QByteArray> kTyped{"F3D12345", "F5ABC",       "DL1ABC", "K1ABC",
                               "F0D99999", "EA8/F6ABC/P", "ZZ9QQQ", "F1L"};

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

void print(const char* what, const Figures& f, const char* target) {
    std::printf("%-50s median %7.3f ms  95%% %7.3f ms  max %7.3f ms  %s\n", what, f.median, f.p95, f.max,
                target);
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
    const QByteArray directoryContent = fileio::joinLines(directory);
    env.writeFile(ref + QStringLiteral(".txt"), fileio::joinLines(log));
    env.writeFile(progdir::kDirectory, directoryContent);
    QByteArray scp;
    fileio::readAll(entry::kMasterScpParDefaut, scp);
    const QList<QByteArray> scpCalls = pileup::scpCalls(scp);

    // Building the index: reading the lines and indexing them.
    QList<double> builds;
    pileup::CallIndex index;
    for (int i = 0; i < 5; ++i) {
        builds << timeMs(
            [&] { index = pileup::CallIndex::build(pileup::directoryCalls(directoryContent), scpCalls); });
    }

    // The partial check for every key of each callsign.
    QList<double> keys;
    int shown = 0;
    for (int run = 0; run < kRuns; ++run) {
        for (const QByteArray& call : kTyped) {
            for (int n = 1; n <= call.size(); ++n)
                keys << timeMs([&] { shown += int(index.matches(call.left(n)).size()); });
        }
    }

    // DOUBLON on the whole log: a call it does not hold, and one near its end.
    QList<double> doublons;
    for (int run = 0; run < kRuns * 10; ++run) {
        const QByteArray call = run % 2 ? QByteArray("F5ABC") : QByteArray("F9L9999");
        doublons << timeMs([&] { pileup::doublonMark(log, call, "144", "SSB"); });
    }

    QList<double> rates;
    const QDateTime now(QDate(2026, 6, 7), QTime(22, 30), Qt::UTC);
    for (int run = 0; run < kRuns * 10; ++run)
        rates << timeMs([&] { pileup::rate(log, now); });

    // The real window: every key typed in the callsign field, then erased.
    Setup setup;
    setup.findChild<QLineEdit*>(QStringLiteral("Activeur"))->setText(QStringLiteral("F1ABC/P"));
    setup.findChild<QLineEdit*>(QStringLiteral("Num_Activite"))->setText(ref);
    settings::write(settings::kBandeActivite, QStringLiteral("10"));
    Saisie_QSO window(&setup);
    const double opened = timeMs([&] { window.open(); });
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    if (!QTest::qWaitFor([&] { return window.indicatifsConnusPrets(); }, 60000))
        std::printf("The index was not ready after 60 s\n");
    const double ready = ms(sinceOpen.nsecsElapsed());
    auto* indi = window.findChild<QLineEdit*>(QStringLiteral("Indi_Q"));
    indi->setFocus();
    QList<double> windowKeys;
    for (int run = 0; run < kRuns; ++run) {
        for (const QByteArray& call : kTyped) {
            for (const char c : call)
                windowKeys << timeMs([&] { QTest::keyClick(indi, c); });
            for (int n = 0; n < call.size(); ++n)
                windowKeys << timeMs([&] { QTest::keyClick(indi, Qt::Key_Backspace); });
        }
    }

    std::printf("Pile-up help: %d-line directory, %lld MASTER.SCP calls, %d-QSO log, %lld calls indexed\n",
                kDirectoryLines, static_cast<long long>(scpCalls.size()), kQsos,
                static_cast<long long>(index.size()));
    print("Building the index (once, in the background)", figures(builds), "");
    print("Partial check, per key", figures(keys), "target < 5 ms");
    print("DOUBLON check on the 10,000-QSO log", figures(doublons), "target < 5 ms");
    print("Rate over the 10,000-QSO log (each clock tick)", figures(rates), "");
    print("Key in the window's callsign field (both helps)", figures(windowKeys), "target < 5 ms");
    std::printf("%-50s %7.1f ms; index ready %.0f ms later (keys taken meanwhile)\n",
                "Opening the main window", opened, ready);
    std::printf("%-50s %7ld MB (the data above, an index, the window and its own index)\n", "Peak memory",
                peakKiB() / 1024);
    return shown < 0 ? 1 : 0;
}
