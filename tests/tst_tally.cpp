/*
 * Checks the département tally that turns log lines into cells numbered 0 to 99. tally::cellIndex
 * maps a two-character code to a cell, with 2a and 2b going to 96 and 97. gridText and gridVisible
 * give each grid cell's label, and Compte_Departements counts the codes found in log lines. The
 * count rows build their lines with qsoLine and call Compte_Departements with the grid fixed on "7
 * Mhz"/"SSB" and the map band and mode taken from each row. marked turns each resulting flag array
 * into a list of indices that QCOMPARE can print.
 */
#include "storage/LogFile.h"
#include "storage/Tally.h"

#include <QTest>

namespace {

// Builds one log line through qso::buildLine where only the département, band and mode vary. The
// band is passed bare, such as "14", while the filters say "14 Mhz", and the rows expect the two
// to match.
QByteArray qsoLine(const char* departement, const char* band, const char* mode) {
    qso::Fields f;
    f.date = "14/01/06";
    f.time = "08:35";
    f.callsign = "F1ABC";
    f.departement = departement;
    f.prenom = "JEAN";
    f.rstRecu = "59";
    f.rstEnvoye = "59";
    f.mode = mode;
    f.band = band;
    return qso::buildLine(f);
}

// Collects the set flags in ascending order, so flags set at 0 and 20 give {0, 20}, and an
// all-false array gives an empty list.
QList<int> marked(const std::array<bool, 100>& cells) {
    QList<int> out;
    for (int i = 0; i < 100; ++i) {
        if (cells[i])
            out.append(i);
    }
    return out;
}

} // namespace

class tst_tally : public QObject {
    Q_OBJECT
private slots:
    void cell_index_data();
    void cell_index();
    void grid_cells_data();
    void grid_cells();
    void count_data();
    void count();
};

// The case of the letter is ignored, and two digits give their own value. Anything else gives -1:
// blanks, a leading letter, one character, an empty code, or a letter after any digit but 2.
void tst_tally::cell_index_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("index");
    QTest::newRow("2a") << QByteArray("2a") << 96;
    QTest::newRow("2A") << QByteArray("2A") << 96;
    QTest::newRow("2b") << QByteArray("2b") << 97;
    QTest::newRow("2B") << QByteArray("2B") << 97;
    QTest::newRow("05") << QByteArray("05") << 5;
    QTest::newRow("76") << QByteArray("76") << 76;
    QTest::newRow("00") << QByteArray("00") << 0;
    QTest::newRow("20") << QByteArray("20") << 20;
    // The digits "96" land on the same cell as 2a, so a tally cannot tell the two apart.
    QTest::newRow("96 as digits") << QByteArray("96") << 96;
    QTest::newRow("99") << QByteArray("99") << 99;
    QTest::newRow("blank") << QByteArray("  ") << -1;
    QTest::newRow("letter first") << QByteArray("x1") << -1;
    QTest::newRow("blank first") << QByteArray(" 7") << -1;
    QTest::newRow("digit then blank") << QByteArray("7 ") << -1;
    QTest::newRow("digit then other letter") << QByteArray("7x") << -1;
    // Only 2 may take a letter, and only a or b.
    QTest::newRow("3a is no Corsican code") << QByteArray("3a") << -1;
    QTest::newRow("2c") << QByteArray("2c") << -1;
    QTest::newRow("one character") << QByteArray("7") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void tst_tally::cell_index() {
    QFETCH(QByteArray, code);
    QFETCH(int, index);
    QCOMPARE(tally::cellIndex(code), index);
}

// Cells 0 and 20 have no grid label and are hidden. Other cells show two zero-padded digits, and
// 96 and 97 show as 2a and 2b.
void tst_tally::grid_cells_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("visible");
    QTest::newRow("0") << 0 << QByteArray() << false;
    QTest::newRow("1") << 1 << QByteArray("01") << true;
    QTest::newRow("9") << 9 << QByteArray("09") << true;
    QTest::newRow("19") << 19 << QByteArray("19") << true;
    // cellIndex("20") still gives 20, and the count rows mark it, so only the grid display leaves
    // it out.
    QTest::newRow("20") << 20 << QByteArray() << false;
    QTest::newRow("21") << 21 << QByteArray("21") << true;
    QTest::newRow("95") << 95 << QByteArray("95") << true;
    QTest::newRow("96") << 96 << QByteArray("2a") << true;
    QTest::newRow("97") << 97 << QByteArray("2b") << true;
}

void tst_tally::grid_cells() {
    QFETCH(int, index);
    QFETCH(QByteArray, text);
    QFETCH(bool, visible);
    QCOMPARE(tally::gridText(index), text);
    QCOMPARE(tally::gridVisible(index), visible);
}

void tst_tally::count_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("mapBand");
    QTest::addColumn<QByteArray>("mapMode");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("nbCarte");
    QTest::addColumn<QList<int>>("grid"); // main window on 7 Mhz SSB
    QTest::addColumn<QList<int>>("map");

    QTest::newRow("empty log") << QList<QByteArray>{} << QByteArray("7 Mhz") << QByteArray("SSB") << 0 << 0
                               << QList<int>{} << QList<int>{};
    // Both lines hit cell 96. The grid (7 SSB) is marked by the 2a line and the map (14 CW) by the
    // 2A line, but total counts distinct cells, so it is 1.
    QTest::newRow("2A on 14 CW and 2a on 7 SSB count once")
        << QList<QByteArray>{qsoLine("2A", "14", "CW"), qsoLine("2a", "7", "SSB")} << QByteArray("14 Mhz")
        << QByteArray("CW") << 1 << 1 << QList<int>{96} << QList<int>{96};
    QTest::newRow("2b and the digits 97 count once")
        << QList<QByteArray>{qsoLine("2b", "7", "SSB"), qsoLine("97", "7", "SSB"), qsoLine("2B", "7", "SSB")}
        << QByteArray("7 Mhz") << QByteArray("SSB") << 1 << 1 << QList<int>{97} << QList<int>{97};
    // total counts distinct cells on any band or mode (76, 27 and 14 give 3), while nbCarte counts
    // only the cells marked on the map.
    QTest::newRow("other band or mode counts in the total only")
        << QList<QByteArray>{qsoLine("76", "14", "SSB"), qsoLine("27", "7", "CW"), qsoLine("14", "7", "SSB")}
        << QByteArray("7 Mhz") << QByteArray("SSB") << 3 << 1 << QList<int>{14} << QList<int>{14};
    // The 144 CW line marks the map only, the 7 SSB line marks the grid only, and the 1.8 CW line
    // shows only in the total of 3.
    QTest::newRow("map on another band than the grid")
        << QList<QByteArray>{qsoLine("76", "144", "CW"), qsoLine("14", "7", "SSB"),
                             qsoLine("01", "1.8", "CW")}
        << QByteArray("144 Mhz") << QByteArray("CW") << 3 << 1 << QList<int>{14} << QList<int>{76};
    QTest::newRow("blank département changes nothing")
        << QList<QByteArray>{qsoLine("", "7", "SSB")} << QByteArray("7 Mhz") << QByteArray("SSB") << 0 << 0
        << QList<int>{} << QList<int>{};
    // Both cells are marked, yet total and nbCarte skip cell 0, so each is 1.
    QTest::newRow("00 never counts, 20 does")
        << QList<QByteArray>{qsoLine("00", "7", "SSB"), qsoLine("20", "7", "SSB")} << QByteArray("7 Mhz")
        << QByteArray("SSB") << 1 << 1 << QList<int>{0, 20} << QList<int>{0, 20};
    QTest::newRow("98 and 99 count") << QList<QByteArray>{qsoLine("98", "7", "SSB"),
                                                          qsoLine("99", "7", "SSB")}
                                     << QByteArray("7 Mhz") << QByteArray("SSB") << 2 << 2
                                     << QList<int>{98, 99} << QList<int>{98, 99};
    // The grid still marks 76 because its band is fixed at "7 Mhz", while the bare "7" matches no
    // line for the map.
    QTest::newRow("band 7 without its unit matches nothing")
        << QList<QByteArray>{qsoLine("76", "7", "SSB")} << QByteArray("7") << QByteArray("SSB") << 1 << 0
        << QList<int>{76} << QList<int>{};
    QTest::newRow("band 7.0 Mhz matches nothing")
        << QList<QByteArray>{qsoLine("76", "7", "SSB")} << QByteArray("7.0 Mhz") << QByteArray("SSB") << 1
        << 0 << QList<int>{76} << QList<int>{};
    // The single line is CW, so the grid (SSB) and the map ("cw") both miss it, and it counts in
    // the total only.
    QTest::newRow("mode compared case-sensitively")
        << QList<QByteArray>{qsoLine("76", "7", "CW")} << QByteArray("7 Mhz") << QByteArray("cw") << 1 << 0
        << QList<int>{} << QList<int>{};
    QTest::newRow("codes without a value are ignored")
        << QList<QByteArray>{qsoLine("7x", "7", "SSB"), qsoLine("3a", "7", "SSB"), qsoLine("x1", "7", "SSB"),
                             qsoLine("7", "7", "SSB")}
        << QByteArray("7 Mhz") << QByteArray("SSB") << 0 << 0 << QList<int>{} << QList<int>{};
    // The empty line and the one-character "7" count for nothing. The "76" line counts, and so
    // does the line cut to 70 characters, which keeps "59" but loses its band or mode, so total is
    // 2 with nothing marked.
    QTest::newRow("short and empty lines")
        << QList<QByteArray>{QByteArray(), QByteArray("14/01/06  08:35  F1ABC         7"),
                             QByteArray("14/01/06  08:35  F1ABC         76"),
                             qsoLine("59", "7", "SSB").left(70)}
        << QByteArray("7 Mhz") << QByteArray("SSB") << 2 << 0 << QList<int>{} << QList<int>{};
}

void tst_tally::count() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, mapBand);
    QFETCH(QByteArray, mapMode);
    QFETCH(int, total);
    QFETCH(int, nbCarte);
    QFETCH(QList<int>, grid);
    QFETCH(QList<int>, map);
    // Only the map's band and mode come from the row, and the grid always uses 7 Mhz SSB.
    const tally::Result r = tally::Compte_Departements(lines, "7 Mhz", "SSB", mapBand, mapMode);
    QCOMPARE(r.total, total);
    QCOMPARE(r.nbCarte, nbCarte);
    QCOMPARE(marked(r.grid), grid);
    QCOMPARE(marked(r.map), map);
}

QTEST_MAIN(tst_tally)
#include "tst_tally.moc"
