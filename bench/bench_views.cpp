// The views on a log of 10,000 QSOs: the search, the log display, the
// countries window with the full DXCC table and the map's repaint. Median of
// a few runs, on the offscreen platform.

#include "SaisieFixture.h"

#include "views/Affiche_Log.h"
#include "views/Carte_Acti.h"
#include "views/Pays_Cont.h"
#include "views/Recherche_Indicatif.h"
#include "views/logic/Dxcc.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// With 9 runs the median taken is the fifth fastest.
constexpr int kQsos = 10000;
constexpr int kRuns = 9;

// prepare runs before the timer starts and after runs once it has stopped, so only run is
// measured; an empty function is skipped by its bool test.
double medianMs(const std::function<void()>& prepare, const std::function<void()>& run,
                const std::function<void()>& after = {}) {
    QList<double> times;
    for (int i = 0; i < kRuns; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (after)
            after();
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Callsigns spread over the table's prefixes, so the countries list is long.
QList<QByteArray> variedLog(const dxcc::Table& table) {
    QList<QByteArray> lines;
    // Seven department codes are used in turn, one of them blank.
    const char* const depts[] = {"76", "2A", "01", "33", "75", "29", "  "};
    for (int i = 0; i < kQsos; ++i) {
        // Stepping by 7 modulo the table size walks over the table's rows, so the callsigns take
        // many different prefixes.
        const QByteArray prefix = table.lignes().at(i * 7 % table.lignes().size()).prefixe;
        // A callsign is the prefix, the digit i % 10 and "AB", cut to at most 12 characters.
        const QByteArray call = (prefix + QByteArray::number(i % 10) + "AB").left(12);
        // Hours and minutes are zero-padded; for example, i = 75 gives "01:15".
        const QByteArray time = QByteArray::number(i / 60 % 24).rightJustified(2, '0') + ':' +
                                QByteArray::number(i % 60).rightJustified(2, '0');
        // Every QSO has the same date, so the date search later matches every item; odd i are on 7
        // and even i on 3.5.
        lines << fixture::qsoLine("14/01/06", time.constData(), call.constData(), depts[i % 7], "JEAN", "SSB",
                                  i % 2 ? "7" : "3.5");
    }
    return lines;
}

// A null window is accepted; the events are then handled so the close is done before the next run.
void closeAll(QWidget* w) {
    if (w)
        w->close();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFile f(QStringLiteral(ORVANE_SOURCE_DIR "/data/Continents_DXCC.csv"));
    // Without the DXCC file the program exits with 1 before measuring anything.
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray tableContent = f.readAll();
    const dxcc::Table table = dxcc::Table::fromContent(tableContent);

    fixture::Saisie s(variedLog(table));
    // The same table content is written into the test environment under the table's name for the
    // windows to read.
    s.env.writeFile(dxcc::kTableName, tableContent);
    s.open();
    Saisie_QSO* w = s.window.get();

    // Search: a callsign part found in many items, and a date every item has.
    w->Recherche_Click();
    Recherche_Indicatif* r = w->rechercheOuverte();
    auto* indica = r->findChild<QLineEdit*>(QStringLiteral("Indica"));
    auto* data = r->findChild<QLineEdit*>(QStringLiteral("Data"));
    auto* results = r->findChild<QListWidget*>(QStringLiteral("QSO_Effectues"));
    // Setting the text is preparation and is not timed; "1AB" matches the callsigns built with
    // digit 1.
    const double searchCall =
        medianMs([&] { indica->setText(QStringLiteral("1AB")); }, [&] { r->Cherche_QSO(); });
    const int callFound = results->count();
    r->Option1_Click(2);
    const double searchDate =
        medianMs([&] { data->setText(QStringLiteral("14/01/06")); }, [&] { r->Cherche_QSO(); });
    const int dateFound = results->count();
    closeAll(r);

    // Each run opens the log display anew; closing it is done outside the timer.
    const double logDisplay = medianMs(
        {}, [&] { w->Mnu_Aff_Log_Click(); }, [&] { closeAll(w->afficheLogOuvert()); });

    int countries = 0;
    const double countriesMs = medianMs(
        {}, [&] { w->Mnu_Pays_Contacte_Click(); },
        [&] {
            // The country count is read after the timer stops and keeps the value from the last
            // run.
            countries = w->paysOuvert()->findChild<QListWidget*>(QStringLiteral("Liste_Pays"))->count();
            closeAll(w->paysOuvert());
        });

    // The map window is opened once, outside the timing, and reused by both map figures.
    w->Mnu_Dpt_Cont_Click();
    Carte_Acti* carte = w->carteOuverte();
    auto* afficher = carte->findChild<QPushButton*>(QStringLiteral("Afficher"));
    const double mapMs = medianMs({}, [&] {
        afficher->click();
        // repaint() paints at once, so the paint is inside the timed span.
        carte->repaint();
    });
    // The main window's tally alone, which repaints the open map after every recording.
    const double tallyMs = medianMs({}, [&] {
        w->Compte_Departements();
        carte->repaint();
    });

    // The countries window's parts: reading the table, and the lookups of every callsign.
    const double tableMs = medianMs({}, [&] { dxcc::Table::fromContent(tableContent); });
    QList<QByteArray> calls;
    // The callsigns are taken from the main window's list items, which the lookups then map to
    // countries.
    for (int i = 0; i < s.list()->count(); ++i)
        calls << dxcc::indicatifDeItem(s.list()->item(i)->text());
    const double lookupMs = medianMs({}, [&] { dxcc::Charge_Pays(table, calls); });

    std::printf("Views on a log of %d QSOs, DXCC table of %lld lines (median of %d runs)\n", kQsos,
                static_cast<long long>(table.lignes().size()), kRuns);
    std::printf("  search by callsign part (%d found)      %8.2f ms   target < 20 ms\n", callFound,
                searchCall);
    std::printf("  search by date (%d found)           %8.2f ms   target < 20 ms\n", dateFound, searchDate);
    std::printf("  log display, open and fill            %8.2f ms   target < 300 ms\n", logDisplay);
    std::printf("  countries window (%d countries)       %8.2f ms   target < 100 ms\n", countries,
                countriesMs);
    std::printf("    of which reading the table           %8.2f ms\n", tableMs);
    std::printf("    of which looking up 10,000 callsigns %8.2f ms\n", lookupMs);
    std::printf("  map: Afficher (tally + cells + paint) %8.2f ms   target < 30 ms\n", mapMs);
    std::printf("  map: main window tally + paint        %8.2f ms\n", tallyMs);
    // The program returns 0 whatever the figures are.
    return 0;
}
