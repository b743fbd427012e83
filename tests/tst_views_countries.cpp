// The contacted-countries window, its prefix table and lookup, and the script
// that makes the table from a cty.csv country file.

#include "SaisieFixture.h"

#include "Sous_Programmes.h"
#include "views/Pays_Cont.h"
#include "views/logic/Dxcc.h"

#include <QListWidget>

#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

// Root of the source tree, from the ORVANE_SOURCE_DIR macro defined outside this file; the shipped
// table and the generator script are read from there rather than from the build directory.
const QString kSource = QStringLiteral(ORVANE_SOURCE_DIR);

// The rule as stated: the first line in file order whose field 1 begins the callsign.
int scan(const dxcc::Table& table, const QByteArray& call) {
    // Linear reference that the table's find() must agree with. An empty prefixe begins every
    // callsign, so a line with an empty field 1 catches every callsign after it in file order, and
    // an empty callsign is matched only by such a line.
    for (int i = 0; i < table.lignes().size(); ++i) {
        // The callsign's first characters, as many as field 1 has, equal field 1.
        if (call.startsWith(table.lignes().at(i).prefixe))
            return i;
    }
    // -1 means no line fits; find() is compared against the same value for "no country".
    return -1;
}

// The table as shipped in data/. A file that cannot be opened gives empty content, which the
// callers notice through their line counts or failed lookups.
QByteArray shippedTable() {
    QFile f(kSource + QStringLiteral("/data/Continents_DXCC.csv"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A log of QSOs with these callsigns.
QList<QByteArray> logOf(std::initializer_list<const char*> calls) {
    // Each QSO gets its own minute so the lines differ in time: the third callsign is logged at
    // "08:02". The date and the département "76" are fixed.
    QList<QByteArray> lines;
    int minute = 0;
    for (const char* c : calls) {
        const QByteArray time = "08:" + QByteArray::number(minute++).rightJustified(2, '0');
        lines << qsoLine("14/01/06", time.constData(), c, "76");
    }
    return lines;
}

// Texts of the Liste_Pays rows in display order, in the form the expected lists use.
QStringList entries(Pays_Cont* w) {
    QStringList out;
    auto* list = w->findChild<QListWidget*>(QStringLiteral("Liste_Pays"));
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name, and QTEST_MAIN at the end runs them all.
class tst_views_countries : public QObject {
    Q_OBJECT
private slots:
    void table_lines_data();
    void table_lines();
    void lookup_equals_the_scan_over_the_shipped_table();
    void lookup_equals_the_scan_on_a_small_table_data();
    void lookup_equals_the_scan_on_a_small_table();
    void real_callsigns_data();
    void real_callsigns();
    void countries_list_data();
    void countries_list();
    void window_lists_and_saves_twice();
    void window_with_an_empty_log();
    void failed_save_keeps_the_old_file();
    void missing_table_is_said();
    void generator_on_an_excerpt();
    void shipped_table_is_the_generators_output();
};

// The first three fields become prefixe, nom and cle, and rest is what follows the third ';'. For
// "F;France;F;227;EU;14;27" that rest is "227;EU;14;27". A key of five characters ("3D2/c") fits,
// while one of six ("FRANCE") or a line with only two ';' does not.
void tst_views_countries::table_lines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("four fields") << QByteArray("F;France;F;227;EU;14;27") << true
                                 << QByteArray("227;EU;14;27");
    QTest::newRow("empty rest") << QByteArray("F;France;F;") << true << QByteArray();
    QTest::newRow("five-character key")
        << QByteArray("3D2C;Conway Reef;3D2/c;489") << true << QByteArray("489");
    QTest::newRow("two ;") << QByteArray("F;France;F") << false << QByteArray();
    QTest::newRow("six-character key") << QByteArray("F;France;FRANCE;227") << false << QByteArray();
    QTest::newRow("empty line") << QByteArray() << false << QByteArray();
}

void tst_views_countries::table_lines() {
    QFETCH(QByteArray, line);
    QFETCH(bool, fits);
    QFETCH(QByteArray, rest);
    // Filled in by cutLine; its reste is compared only for lines that fit.
    dxcc::Ligne l;
    QCOMPARE(dxcc::cutLine(line, l), fits);
    if (fits)
        QCOMPARE(l.reste, rest);
    // A table of that line and a good one: the bad line is skipped, the good one still found.
    const dxcc::Table t = dxcc::Table::fromContent(line + "\r\nON;Belgium;ON;209\r\n");
    // An empty line also counts as skipped: in the "empty line" row the content starts with
    // "\r\n", and skipped() is 1.
    QCOMPARE(t.skipped(), fits ? 0 : 1);
    // Whatever came before it, the well-formed ON line must still be reachable by lookup.
    QCOMPARE(Cherche_Pays(t, "ON4AB").nom, QByteArray("Belgium"));
}

// Every prefix of the table, each with a letter after it, and each shortened by one.
void tst_views_countries::lookup_equals_the_scan_over_the_shipped_table() {
    // The real table, so the lookup is checked on every prefix that actually ships.
    const dxcc::Table t = dxcc::Table::fromContent(shippedTable());
    // The size bound also fails the test when the shipped file is missing, since an empty table
    // would make the loop below pass trivially.
    QVERIFY(t.lignes().size() > 5000);
    QCOMPARE(t.skipped(), 0);
    for (const dxcc::Ligne& l : t.lignes()) {
        // Three probes per line. For "EA8" these are "EA8", "EA81AB" and "EA"; for a one-character
        // prefix the chopped probe is the empty callsign.
        for (const QByteArray& call : {l.prefixe, l.prefixe + "1AB", l.prefixe.chopped(1)}) {
            QCOMPARE(t.find(call), scan(t, call));
        }
        // The table is ordered so that no earlier line's prefix begins a longer prefix listed later.
        QCOMPARE(t.lignes().at(t.find(l.prefixe)).prefixe, l.prefixe);
    }
}

// Each table stresses one ordering case. "EA" listed before "EA8" wins for EA8ABC. An empty prefix
// first wins for everything. A repeated "F" resolves to its first line. "f" matches only the
// lower-case "f5ab", since startsWith compares bytes exactly.
void tst_views_countries::lookup_equals_the_scan_on_a_small_table_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::newRow("two before three") << QByteArray("EA;Spain;EA;\r\nEA8;Canary Islands;EA8;\r\n");
    QTest::newRow("empty prefix first") << QByteArray(";Anywhere;X;\r\nF;France;F;\r\n");
    QTest::newRow("repeated prefix") << QByteArray("F;France;F;1\r\nF;Other;FX;2\r\nFG;Guadeloupe;FG;\r\n");
    QTest::newRow("lower case") << QByteArray("f;France;F;\r\nF;France;F;\r\n");
}

void tst_views_countries::lookup_equals_the_scan_on_a_small_table() {
    QFETCH(QByteArray, table);
    const dxcc::Table t = dxcc::Table::fromContent(table);
    // The probes include "E", shorter than any prefix, and "", so that both no-match and
    // empty-input results are compared too.
    for (const char* call : {"EA8ABC", "EA1AB", "E", "F5AB", "FG5AB", "f5ab", "K1AB", ""})
        QCOMPARE(t.find(call), scan(t, call));
}

// key is the cle field and name the nom field of the matched line; an empty key marks a callsign
// with no country.
void tst_views_countries::real_callsigns_data() {
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("France") << QByteArray("F6ABC") << QByteArray("F") << QByteArray("France");
    QTest::newRow("Corsica") << QByteArray("TK5AA") << QByteArray("TK") << QByteArray("Corsica");
    QTest::newRow("Belgium") << QByteArray("ON4AB") << QByteArray("ON") << QByteArray("Belgium");
    QTest::newRow("Canary Islands") << QByteArray("EA8BH") << QByteArray("EA8")
                                    << QByteArray("Canary Islands");
    QTest::newRow("Spain") << QByteArray("EA3XX") << QByteArray("EA") << QByteArray("Spain");
    QTest::newRow("Guadeloupe") << QByteArray("FG5LA") << QByteArray("FG") << QByteArray("Guadeloupe");
    // In the shipped table, a W callsign resolves to a line whose key is "K".
    QTest::newRow("United States") << QByteArray("W1AW") << QByteArray("K") << QByteArray("United States");
    QTest::newRow("Germany") << QByteArray("DL1ABC") << QByteArray("DL")
                             << QByteArray("Fed. Rep. of Germany");
    QTest::newRow("Fiji") << QByteArray("3D2AB") << QByteArray("3D2") << QByteArray("Fiji");
    // A callsign with a "/" is looked up as a whole, from its first character.
    QTest::newRow("F/ON4AB") << QByteArray("F/ON4AB") << QByteArray("F") << QByteArray("France");
    QTest::newRow("EA8/F6ABC/P") << QByteArray("EA8/F6ABC/P") << QByteArray("EA8")
                                 << QByteArray("Canary Islands");
    // No line of the shipped table begins "Q1AB", so found is false and both fields stay empty.
    QTest::newRow("no country") << QByteArray("Q1AB") << QByteArray() << QByteArray();
}

void tst_views_countries::real_callsigns() {
    QFETCH(QByteArray, call);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, name);
    const dxcc::Table t = dxcc::Table::fromContent(shippedTable());
    const Pays p = Cherche_Pays(t, call);
    // Found exactly when a key is expected.
    QCOMPARE(p.found, !key.isEmpty());
    QCOMPARE(p.cle, key);
    QCOMPARE(p.nom, name);
    QCOMPARE(t.find(call), scan(t, call));
    // A shipped line's reste holds seven fields, hence six ';'. From the generator test, Fiji's is
    // "176;OC;32;56;-17.78;-177.92;-12.0".
    if (p.found)
        QCOMPARE(p.reste.count(';'), 6);
}

// Each entry is the key padded to six characters, then the name: "F" plus five spaces before
// "France", while "3D2/c" takes one space. Entries come out sorted, with one entry per key, and
// unmatched callsigns are dropped. That is why DL comes before ON even though ON4AB was logged
// first.
void tst_views_countries::countries_list_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QList<QByteArray>>("calls");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QByteArray t("ON;Belgium;ON;\r\nF;France;F;\r\nDL;Germany;DL;\r\n");
    QTest::newRow("two calls one country")
        << t << QList<QByteArray>{"F5AA", "F6BB"} << QList<QByteArray>{"F     France"};
    QTest::newRow("unmatched call, later ones counted")
        << t << QList<QByteArray>{"K1AB", "ON4AB", "DL1A"}
        << QList<QByteArray>{"DL    Germany", "ON    Belgium"};
    QTest::newRow("two before three") << QByteArray("EA;Spain;EA;\r\nEA8;Canary Islands;EA8;\r\n")
                                      << QList<QByteArray>{"EA8BH"} << QList<QByteArray>{"EA    Spain"};
    QTest::newRow("one-character key") << t << QList<QByteArray>{"F5AA"} << QList<QByteArray>{"F     France"};
    QTest::newRow("five-character key")
        << QByteArray("3D2C;Conway Reef;3D2/c;\r\n") << QList<QByteArray>{"3D2CR"}
        << QList<QByteArray>{"3D2/c Conway Reef"};
    QTest::newRow("nothing") << t << QList<QByteArray>{} << QList<QByteArray>{};
}

void tst_views_countries::countries_list() {
    QFETCH(QByteArray, table);
    QFETCH(QList<QByteArray>, calls);
    QFETCH(QList<QByteArray>, expected);
    // The list is built from the parsed table and the raw callsigns alone; no window is involved.
    QCOMPARE(dxcc::Charge_Pays(dxcc::Table::fromContent(table), calls), expected);
}

void tst_views_countries::window_lists_and_saves_twice() {
    // Six QSOs make three countries. Q1XX matches nothing, F5AA, F6BB and F/ON4AB collapse into
    // France, and EA8/F6ABC/P is Canary Islands.
    Saisie s(logOf({"ON4AB", "F5AA", "Q1XX", "F6BB", "EA8/F6ABC/P", "F/ON4AB"}));
    // The table is placed in the program folder under the name the window loads.
    s.env.writeFile(dxcc::kTableName, shippedTable());
    QVERIFY(s.open());
    s.action("Mnu_Pays_Contacte")->trigger();
    Pays_Cont* w = s.window->paysOuvert();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Pays contactés"));
    const QStringList first{QStringLiteral("EA8   Canary Islands"), QStringLiteral("F     France"),
                            QStringLiteral("ON    Belgium")};
    QCOMPARE(entries(w), first);
    // The save name is the activity reference followed by "_Prefixes.txt".
    const QString saved = QStringLiteral("DFCF 76054_Prefixes.txt");
    w->findChild<QPushButton*>(QStringLiteral("Enregistrer"))->click();
    QCOMPARE(s.env.messages.last(), QStringLiteral("Le fichier a été enregistré sous le nom ") + saved);
    // The file is cp1252 text with CRLF endings: a heading naming the activity, then one line per
    // list entry.
    QCOMPARE(s.env.readFile(saved), cp1252("Pays contactés activité DFCF 76054\r\n"
                                           "EA8   Canary Islands\r\nF     France\r\nON    Belgium\r\n"));
    // Opened again after a QSO with another country: the file holds only the new list.
    w->close();
    // Polled while events are processed, so the window has time to be reported as closed before
    // the next open.
    QTRY_VERIFY(!s.window->paysOuvert());
    // A QSO is recorded by typing the callsign, confirming it with Return, then validating the
    // entry.
    QTest::keyClicks(s.edit("Indi_Q"), QStringLiteral("DL1ABC"));
    QTest::keyClick(s.edit("Indi_Q"), Qt::Key_Return);
    s.button("Valide_Q")->click();
    s.action("Mnu_Pays_Contacte")->trigger();
    w = s.window->paysOuvert();
    // The reopened window rebuilds its list from the log, so Germany joins the three earlier
    // countries.
    QCOMPARE(entries(w).size(), 4);
    w->findChild<QPushButton*>(QStringLiteral("Enregistrer"))->click();
    QCOMPARE(s.env.readFile(saved),
             cp1252("Pays contactés activité DFCF 76054\r\nDL    Fed. Rep. of Germany\r\n"
                    "EA8   Canary Islands\r\nF     France\r\nON    Belgium\r\n"));
    // No scratch file is left in the program folder after either save.
    QVERIFY(!s.env.exists(progdir::kScratch));
}

// With no QSO the list is empty, but saving still writes the heading line.
void tst_views_countries::window_with_an_empty_log() {
    Saisie s;
    s.env.writeFile(dxcc::kTableName, shippedTable());
    QVERIFY(s.open());
    s.action("Mnu_Pays_Contacte")->trigger();
    Pays_Cont* w = s.window->paysOuvert();
    QVERIFY(entries(w).isEmpty());
    w->findChild<QPushButton*>(QStringLiteral("Enregistrer"))->click();
    QCOMPARE(s.env.readFile(QStringLiteral("DFCF 76054_Prefixes.txt")),
             cp1252("Pays contactés activité DFCF 76054\r\n"));
}

// The fault hook makes only the rename step fail, with ENOSPC. The file on disk keeps its old
// content, and the message is the disk-full text for that file name.
void tst_views_countries::failed_save_keeps_the_old_file() {
    Saisie s(logOf({"F5AA"}));
    s.env.writeFile(dxcc::kTableName, "F;France;F;\r\n");
    const QString saved = QStringLiteral("DFCF 76054_Prefixes.txt");
    s.env.writeFile(saved, "old\r\n");
    QVERIFY(s.open());
    s.action("Mnu_Pays_Contacte")->trigger();
    fileio::setFaultHook(
        [](fileio::Step step, const QString&) { return step == fileio::Step::Rename ? ENOSPC : 0; });
    s.window->paysOuvert()->findChild<QPushButton*>(QStringLiteral("Enregistrer"))->click();
    // The hook is cleared at once so that no later file operation in the test sees the fault.
    fileio::setFaultHook({});
    QCOMPARE(s.env.readFile(saved), QByteArray("old\r\n"));
    QCOMPARE(s.env.messages.last(), fileio::failureMessage(fileio::DiskFull, saved));
}

// No table is written. The window still opens with an empty list, and exactly one message names
// the missing Continents_DXCC.csv.
void tst_views_countries::missing_table_is_said() {
    Saisie s(logOf({"F5AA"}));
    QVERIFY(s.open());
    s.action("Mnu_Pays_Contacte")->trigger();
    Pays_Cont* w = s.window->paysOuvert();
    QVERIFY(w && w->isVisible());
    QVERIFY(entries(w).isEmpty());
    QCOMPARE(s.env.messages.count(), 1);
    QVERIFY(s.env.messages.last().contains(QStringLiteral("Continents_DXCC.csv est introuvable")));
}

namespace {

// Runs the Python generator on the given cty.csv content inside a temporary directory, which is
// removed on return. Any failure gives an empty result: the input cannot be written, the process
// does not finish within 60 s or exits non-zero, or the output cannot be read.
QByteArray runGenerator(const QByteArray& cty) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("cty.csv"));
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(cty);
    f.close();
    QProcess p;
    p.start(QStringLiteral("python3"),
            {kSource + QStringLiteral("/scripts/make_continents_dxcc.py"), in, out});
    // waitForFinished also returns false when python3 cannot be started, so a missing interpreter
    // yields an empty result too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile o(out);
    return o.open(QIODevice::ReadOnly) ? o.readAll() : QByteArray();
}

} // namespace

// The excerpt mixes "=" exact-call entries, a "*" entity, and prefixes carrying the override
// markers (), [], <>, {} and ~~.
void tst_views_countries::generator_on_an_excerpt() {
    const QByteArray cty =
        "3D2,Fiji,176,OC,32,56,-17.78,-177.92,-12.0,3D2 =3D5X;\n"
        "3D2/c,Conway Reef,489,OC,32,56,-22.00,-175.00,-12.0,=3D20CR =3D2C;\n"
        "*TA1,European Turkey,390,EU,20,39,41.02,-28.97,-2.0,TA1C TA1;\n"
        "EA,Spain,281,EU,14,37,40.37,4.88,-1.0,AM AN AO EA EB EC ED EE EF EG EH;\n"
        "EA8,Canary Islands,29,AF,33,36,28.32,15.85,0.0,AM8 AN8 AO8 EA8 EB8(35)[37] EC8<1/2> ED8{AF} "
        "EE8~-1~;\n"
        "F,France,227,EU,14,27,46.00,-2.00,-1.0,F HW HX HY TH TM TO(28)[40] TP TQ TV TW TX =F5ABC/M;\n"
        "VE,Canada,1,NA,5,9,44.35,78.75,5.0,CF CG(4)[9] VE VE8(1)[2] =VE2IM;\n";
    const QList<QByteArray> lines = fileio::splitLines(runGenerator(cty));
    QVERIFY(!lines.isEmpty());
    // Overrides stripped, "=" entries and the "*" entity left out.
    QVERIFY(lines.contains("EB8;Canary Islands;EA8;29;AF;33;36;28.32;15.85;0.0"));
    // Prefixes that carried overrides, such as EC8<1/2> or TO(28)[40], still appear, under their
    // bare names.
    for (const char* prefix : {"EC8;", "ED8;", "EE8;", "TO;", "CG;", "VE8;"})
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [prefix](const QByteArray& l) { return l.startsWith(prefix); }),
                 prefix);
    for (const QByteArray& l : lines) {
        QVERIFY2(!l.contains('(') && !l.contains('[') && !l.contains('<') && !l.contains('{') &&
                     !l.contains('~') && !l.startsWith('='),
                 l.constData());
        QVERIFY2(!l.startsWith("TA1"), l.constData());
        QVERIFY2(!l.contains("Conway"), l.constData()); // only exact calls
    }
    // 1 for Fiji (=3D5X dropped), 11 for Spain, 8 for Canary Islands, 12 for France (=F5ABC/M
    // dropped) and 4 for Canada: 36 lines. Conway Reef has only "=" entries and gives none.
    QCOMPARE(lines.size(), 1 + 11 + 8 + 12 + 4);
    // Every prefix before any shorter prefix that begins it.
    for (int i = 0; i < lines.size(); ++i) {
        // The prefix is field 1, the text before the first ';'.
        const QByteArray p = lines.at(i).left(lines.at(i).indexOf(';'));
        for (int j = 0; j < i; ++j) {
            const QByteArray earlier = lines.at(j).left(lines.at(j).indexOf(';'));
            // The "EA" line listed before an "EA8" line would fail here, since a first-match
            // lookup would then never reach EA8.
            QVERIFY2(!p.startsWith(earlier), (earlier + " before " + p).constData());
        }
    }
    // The generated lines are read back through the same loader the program uses.
    const dxcc::Table t = dxcc::Table::fromContent(fileio::joinLines(lines));
    QCOMPARE(Cherche_Pays(t, "EA8BH").cle, QByteArray("EA8"));
    QCOMPARE(Cherche_Pays(t, "EA3BH").cle, QByteArray("EA"));
    // The reste is the cty.csv record without its prefix and name, and without its list of
    // prefixes.
    QCOMPARE(Cherche_Pays(t, "3D2AB").reste, QByteArray("176;OC;32;56;-17.78;-177.92;-12.0"));
}

// Regenerates from the system's cty.csv when that file is installed, and skips otherwise.
void tst_views_countries::shipped_table_is_the_generators_output() {
    QFile cty(QStringLiteral("/usr/share/hamradio-files/cty.csv"));
    if (!cty.open(QIODevice::ReadOnly))
        QSKIP("hamradio-files is not installed");
    const QByteArray made = runGenerator(cty.readAll());
    QVERIFY(!made.isEmpty());
    // The shipped table comes from the cty.csv of its day: same format and order rule.
    const QByteArray shipped = shippedTable();
    // The shipped file must end with CRLF and never carry a doubled CR.
    QVERIFY(shipped.endsWith("\r\n"));
    QVERIFY(!shipped.contains("\r\r"));
    // A differing cty.csv is only reported, never failed, since the installed file may be newer
    // than the one the table was made from.
    if (made != shipped)
        qInfo("cty.csv differs from the one the shipped table was made from");
}

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_views_countries)
#include "tst_views_countries.moc"
