// The transceiver's cost on the user-interface thread. The rig is asked in
// the follower's own thread; the main window only receives each reading as a
// queued event. Measured on the real window with a 10,000-QSO log:
//  - a reading that changes nothing on screen (the rig sits still),
//  - a reading whose frequency moved within the band (the kHz label redrawn),
//  - a reading on another band and mode (list, stored choices, reports, tally
//    of the whole log): what the operator's own band change costs, once per change.
// The readings are posted first, then the event processing alone is timed.
// Prints the figures; it never fails on them.

#include "entry/Saisie_QSO.h"
#include "rig/RigConfig.h"
#include "rig/RigFollower.h"
#include "setup/Settings.h"
#include "setup/Setup.h"
#include "storage/FileIo.h"
#include "storage/LogFile.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kQsos = 10000;
constexpr int kBatch = 1000;
constexpr int kRuns = 15;

QByteArray logLine(int n) {
    qso::Fields f;
    f.date = "12/12/26";
    f.time = QByteArray::number(10 + n / 60 % 10) + ':' + QByteArray::number(10 + n % 50);
    f.callsign = "F" + QByteArray::number(n % 10) + "L" + QByteArray::number(n);
    f.departement = QByteArray::number(10 + n % 85);
    f.rstRecu = "59";
    f.rstEnvoye = "59";
    f.mode = n % 3 ? "SSB" : "CW";
    f.band = n % 2 ? "7" : "14";
    return qso::buildLine(f);
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Microseconds per reading: a batch of queued readings, then their processing.
double perReadingUs(cat::Follower* follower, int batch,
                    const std::function<std::pair<qint64, QString>(int)>& at) {
    for (int i = 0; i < batch; ++i) {
        const auto [hz, mode] = at(i);
        QMetaObject::invokeMethod(
            follower, [follower, hz, mode] { emit follower->reading(hz, mode); }, Qt::QueuedConnection);
    }
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendPostedEvents(follower);
    return static_cast<double>(t.nsecsElapsed()) / 1e3 / batch;
}

double medianUs(cat::Follower* follower, int batch,
                const std::function<std::pair<qint64, QString>(int)>& at) {
    QList<double> runs;
    for (int r = 0; r < kRuns; ++r)
        runs << perReadingUs(follower, batch, at);
    return median(runs);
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
        log << logLine(n);
    env.writeFile(ref + QStringLiteral(".txt"), fileio::joinLines(log));
    // On, at an address where nothing answers: only the readings posted here reach the window.
    cat::Config c;
    c.enabled = true;
    c.network = true;
    c.address = QStringLiteral("127.0.0.1:1");
    cat::save(c);

    Setup setup;
    setup.findChild<QLineEdit*>(QStringLiteral("Activeur"))->setText(QStringLiteral("F1ABC/P"));
    setup.findChild<QLineEdit*>(QStringLiteral("Num_Activite"))->setText(ref);
    auto* main = new Saisie_QSO(&setup);
    main->open();
    if (!QTest::qWaitForWindowExposed(main))
        std::fprintf(stderr, "main window not exposed\n");
    cat::Follower* follower = main->follower();
    const QString usb = QStringLiteral("USB");
    const QString cw = QStringLiteral("CW");

    perReadingUs(follower, 1, [&](int) { return std::pair{qint64{7'074'000}, usb}; });
    const double still = medianUs(follower, kBatch, [&](int) { return std::pair{qint64{7'074'000}, usb}; });
    const double moved = medianUs(follower, kBatch, [&](int i) {
        return std::pair{qint64{7'074'000} + 100 * (i % 50), usb};
    });
    const double bandChange = medianUs(follower, 20, [&](int i) {
        return i % 2 ? std::pair{qint64{7'074'000}, usb} : std::pair{qint64{14'030'000}, cw};
    });
    // The same moves, each drawn on screen before the next one.
    QList<double> drawnRuns;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 50; ++i) {
            perReadingUs(follower, 1, [&](int) {
                return std::pair{qint64{7'075'000} + 100 * (i % 50), usb};
            });
            QApplication::processEvents();
        }
        drawnRuns << static_cast<double>(t.nsecsElapsed()) / 1e6 / 50;
    }
    // What the operator's band change writes to the store: the band and the mode chosen.
    QList<double> storeRuns;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer t;
        t.start();
        settings::write(settings::kBandeActivite, QString::number(r % 2 ? 2 : 4));
        settings::write(settings::kModeActivite, QString::number(r % 2));
        storeRuns << static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    auto* band = main->findChild<QComboBox*>(QStringLiteral("Bande_Q"));

    std::printf("Transceiver readings on the user-interface thread, log of %d QSOs (median of %d runs)\n",
                kQsos, kRuns);
    std::printf("  reading, rig sitting still           %8.4f ms   (target < 1 ms)\n", still / 1000.0);
    std::printf("  reading, frequency moved in the band %8.4f ms   (target < 1 ms)\n", moved / 1000.0);
    std::printf("  the same, drawn on screen each time  %8.4f ms   (target < 1 ms)\n", median(drawnRuns));
    std::printf("  reading on another band and mode     %8.2f ms   (once per change; tally of the log)\n",
                bandChange / 1000.0);
    std::printf("  two stored choices written alone     %8.2f ms   (settings store written and synced)\n",
                median(storeRuns));
    std::printf("  polls: one every %d ms, in the follower's thread\n", cat::kPollMs);
    std::printf("  (band shown at the end: %s)\n", qPrintable(band->currentText()));
    delete main;
    return 0;
}
