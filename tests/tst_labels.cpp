// Label composition: the selection entry, the fields of a label, the centring
// rule, the lines of a row in every group and model, and the sheets of a run.

#include "output/Labels.h"
#include "storage/LogFile.h"
#include "storage/Text.h"

#include <QTest>

using namespace labels;

// Registering these enums with the meta-type system lets them serve as QTest data columns and
// QFETCH targets.
Q_DECLARE_METATYPE(labels::Group)
Q_DECLARE_METATYPE(labels::Model)
Q_DECLARE_METATYPE(labels::LineKind)
Q_DECLARE_METATYPE(labels::Sheet)

namespace {

// Builds a log line through qso::buildLine with a fixed `prenom`; obs defaults to empty remarks.
// With these values the line is 104 characters long.
QByteArray logLine(const char* date, const char* time, const char* call, const char* dpt, const char* rstR,
                   const char* rstE, const char* mode, const char* band, const char* obs = "") {
    qso::Fields f;
    f.date = date;
    f.time = time;
    f.callsign = call;
    f.departement = dpt;
    f.prenom = "JEAN";
    f.rstRecu = rstR;
    f.rstEnvoye = rstE;
    f.mode = mode;
    f.band = band;
    f.observations = obs;
    return qso::buildLine(f);
}

// Values shared by every label of a run. leftPartWidthIsConstant varies nomActivite, nomCommune,
// transceiver, antenne and activeur one by one.
const Common kCommon{"F1ABC/P", "DFCF 76054", "Chateau de Sassesot", "7621", "76540", "Sassetot",
                     "FT-817",  "Dipole"};
// The two labels of one row: callsign, `departement`, report, mode, band, date and time. The right
// label has a 7-character callsign and a 3-character report, so the two are centred differently.
const Fields kLeft{"F6ABCD", "76", "59", "SSB", "7 Mhz", "14/01/06", "08:35"};
const Fields kRight{"F5XYZAB", "2a", "599", "CW", "144 Mhz", "15/01/06", "23:59"};

// Copies kLeft with its callsign and `departement` replaced, the two fields the title depends on.
Fields withCall(const QByteArray& call, const QByteArray& dpt) {
    Fields f = kLeft;
    f.callsign = call;
    f.departement = dpt;
    return f;
}

// Makes n selection entries with callsigns counting up from F5A100, so entry 16 is F5A116, the
// callsign oddRunEndsWithBlankForm looks for on the last sheet.
QList<QByteArray> qsoEntries(int n) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) {
        const QByteArray call = "F5A" + QByteArray::number(100 + i);
        out << Ligne_Selection(logLine("14/01/06", "08:35", call.constData(), "76", "59", "57", "SSB", "7"));
    }
    return out;
}

// The six printed kinds of a label in row order; the widths in leftPartWidthIsConstant_data follow
// this order.
const QList<LineKind> kKinds{LineKind::Title, LineKind::Activity, LineKind::Canton,
                             LineKind::Qso,   LineKind::Station,  LineKind::Thanks};

} // namespace

class TestLabels : public QObject {
    Q_OBJECT

private slots:
    void selectionEntry();
    void selectionEntryOfShortLine();
    void chosenEntryKeepsText();
    void fieldsOfEntry();
    void blankFormForEmptyCallsign();

    void centringRule_data();
    void centringRule();

    void titleLines_data();
    void titleLines();

    void rowInEveryGroupAndModel_data();
    void rowInEveryGroupAndModel();

    void leftPartWidthIsConstant_data();
    void leftPartWidthIsConstant();
    void overLongValuesAreCutFromTheEnd();
    void tenCharacterCallsignIsWhole_data();
    void tenCharacterCallsignIsWhole();

    void verticalSteps_data();
    void verticalSteps();
    void groupsOfSheets();

    void sheetsOfARun_data();
    void sheetsOfARun();
    void oddRunEndsWithBlankForm();
    void everySheetStartsWithTheTopMargin();
};

// The entry is a 79-column view of the 104-column log line, read at 1-based columns. It has five
// leading blanks, the callsign in 12 columns, the `departement` at 20 and the `prenom` in 15. Then
// come the received and sent reports, the mode in 4, the band with ' Mhz' added, one remark
// character, the date at 65 and the time at 75, ending exactly at 79.
void TestLabels::selectionEntry() {
    const QByteArray line =
        logLine("14/01/06", "08:35", "F5ABC/P", "2a", "599", "579", "CW", "144", "QRP 5W");
    QCOMPARE(line.size(), 104);
    const QByteArray e = Ligne_Selection(line);
    QCOMPARE(e.size(), 79);
    QCOMPARE(e.left(5), QByteArray("     "));
    QCOMPARE(text::mid(e, 6, 12), QByteArray("F5ABC/P     "));
    QCOMPARE(text::mid(e, 20, 2), QByteArray("2a"));
    QCOMPARE(text::mid(e, 24, 15), QByteArray("JEAN           "));
    QCOMPARE(text::mid(e, 41, 3), QByteArray("599"));
    QCOMPARE(text::mid(e, 45, 3), QByteArray("579"));
    QCOMPARE(text::mid(e, 49, 4), QByteArray("CW  "));
    QCOMPARE(text::mid(e, 55, 7), QByteArray("144 Mhz"));
    QCOMPARE(text::mid(e, 63, 1), QByteArray("Q")); // the remarks' first character only
    QCOMPARE(text::mid(e, 64, 1), QByteArray(" "));
    QCOMPARE(text::mid(e, 65, 8), QByteArray("14/01/06"));
    QCOMPARE(text::mid(e, 75, 5), QByteArray("08:35"));
}

// A hand-shortened line keeps the date and time at their columns.
void TestLabels::selectionEntryOfShortLine() {
    const QByteArray shortLine = "14/01/06  08:35  F5ABC         76";
    // Columns are taken by position with clamping, so a line too short to reach the later fields
    // still yields 79 columns, and an empty line yields only blanks.
    const QByteArray e = Ligne_Selection(shortLine);
    QCOMPARE(e.size(), 79);
    QCOMPARE(text::mid(e, 6, 12), QByteArray("F5ABC       "));
    QCOMPARE(text::mid(e, 65, 8), QByteArray("14/01/06"));
    QCOMPARE(text::mid(e, 75, 5), QByteArray("08:35"));
    QCOMPARE(Ligne_Selection(QByteArray()).trimmed(), QByteArray());
}

void TestLabels::chosenEntryKeepsText() {
    const QByteArray e = Ligne_Selection(logLine("14/01/06", "08:35", "F5ABC", "76", "59", "59", "SSB", "7"));
    // chosenEntry blanks the first five columns and keeps the rest, so an entry already starting
    // with five blanks comes back unchanged.
    QCOMPARE(chosenEntry(e), e);
    QCOMPARE(chosenEntry("XXXXXabc"), QByteArray("     abc"));
}

void TestLabels::fieldsOfEntry() {
    // fieldsOf reads the entry back. It keeps the received report (57), not the sent one (59), and
    // the band carries its unit.
    const Fields f =
        fieldsOf(Ligne_Selection(logLine("02/03/07", "10:15", "F4XYZ/P", "01", "57", "59", "SSB", "7")));
    QCOMPARE(f.callsign, QByteArray("F4XYZ/P"));
    QCOMPARE(f.departement, QByteArray("01"));
    QCOMPARE(f.report, QByteArray("57")); // received, not sent
    QCOMPARE(f.mode, QByteArray("SSB"));
    QCOMPARE(f.band, QByteArray("7 Mhz"));
    QCOMPARE(f.date, QByteArray("02/03/07"));
    QCOMPARE(f.time, QByteArray("10:15"));
    // An empty `departement` stays empty rather than becoming blanks.
    QCOMPARE(fieldsOf(Ligne_Selection(logLine("02/03/07", "10:15", "F4XYZ", "", "59", "59", "SSB", "144")))
                 .departement,
             QByteArray());
}

void TestLabels::blankFormForEmptyCallsign() {
    // An empty entry and an all-blank one both count as having no callsign. Both give the blank
    // form: dotted placeholders of 8 for the date, 5 for the time and 7 for the callsign, and no
    // `departement`.
    for (const QByteArray& e : {QByteArray(), QByteArray(79, ' ')}) {
        const Fields f = fieldsOf(e);
        QCOMPARE(f.date, QByteArray("........"));
        QCOMPARE(f.time, QByteArray("....."));
        QCOMPARE(f.callsign, QByteArray("......."));
        QCOMPARE(f.report, QByteArray(".."));
        QCOMPARE(f.mode, QByteArray("..."));
        QCOMPARE(f.band, QByteArray(".. Mhz"));
        QCOMPARE(f.departement, QByteArray());
    }
}

void TestLabels::centringRule_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("variable");
    QTest::addColumn<int>("pad");
    QTest::addColumn<QByteArray>("separator");
    // 35 − 21 − 8 leaves 6 spare columns: a two-blank separator and a pad of 2. One more variable
    // column leaves 5, so the separator drops to one blank and the pad stays 2.
    QTest::newRow("6-char callsign: rest 0, two blanks") << 35 << 21 << 8 << 2 << QByteArray("  ");
    QTest::newRow("7-char callsign: rest 1, one blank") << 35 << 21 << 9 << 2 << QByteArray(" ");
    // The blank form's 7 dots and no `departement` leave 7 spare: one blank and a pad of 3.
    QTest::newRow("blank form counted 7 + 0") << 35 << 21 << 7 << 3 << QByteArray(" ");
    QTest::newRow("group 2 English right title") << 29 << 19 << 8 << 0 << QByteArray("  ");
    // No spare column would need a pad of −1 with two blanks; instead the pad is 0 and the
    // separator one blank. Overflow of any size gives the same result, never a negative pad.
    QTest::newRow("exactly full: pad would be -1") << 35 << 21 << 14 << 0 << QByteArray(" ");
    QTest::newRow("one over") << 46 << 0 << 47 << 0 << QByteArray(" ");
    QTest::newRow("far over") << 46 << 0 << 60 << 0 << QByteArray(" ");
    // With nothing variable, 35 spare columns give one blank and a pad of 17.
    QTest::newRow("nothing variable") << 46 << 11 << 0 << 17 << QByteArray(" ");
}

void TestLabels::centringRule() {
    QFETCH(int, width);
    QFETCH(int, fixed);
    QFETCH(int, variable);
    const Centring c = centring(width, fixed, variable);
    QTEST(c.pad, "pad");
    QTEST(c.separator, "separator");
}

// Each row gives the left line, filled to the fixed left width, and the right line, which ends at
// its last character.
void TestLabels::titleLines_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<Model>("model");
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QByteArray>("dpt");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    // Left: 2 pad + 20 text + 2 separator + 'F6ABCD 76' + 3 trailing = 36. The right line is the
    // same without the trailing blanks.
    QTest::newRow("group 1 French, 6-char callsign")
        << Group::One << Model::French << QByteArray("F6ABCD") << QByteArray("76")
        << QByteArray("  Confirme le QSO avec  F6ABCD 76   ")
        << QByteArray("  Confirme le QSO avec  F6ABCD 76");
    QTest::newRow("group 1 French, 7-char callsign")
        << Group::One << Model::French << QByteArray("F6ABCDE") << QByteArray("76")
        << QByteArray("  Confirme le QSO avec F6ABCDE 76   ")
        << QByteArray("  Confirme le QSO avec F6ABCDE 76");
    // The right line keeps the blank that would come before the empty `departement`.
    QTest::newRow("group 1 French, blank form")
        << Group::One << Model::French << QByteArray(".......") << QByteArray()
        << QByteArray("   Confirme le QSO avec .......     ")
        << QByteArray("   Confirme le QSO avec ....... ");
    QTest::newRow("group 1 English") << Group::One << Model::English << QByteArray("F6ABCD")
                                     << QByteArray("76") << QByteArray("   Confirming QSO with F6ABCD 76    ")
                                     << QByteArray("   Confirming QSO with F6ABCD 76");
    // Group 2 leaves no pad, so the left line is exactly its 31 characters.
    QTest::newRow("group 2 French: 31, no added blank")
        << Group::Two << Model::French << QByteArray("F6ABCD") << QByteArray("76")
        << QByteArray("Confirme le QSO avec  F6ABCD 76") << QByteArray("Confirme le QSO avec  F6ABCD 76");
    // In English the left part is 32 wide, while the right title is centred in 29 columns (see the
    // centring row 29, 19, 8) and gets no pad.
    QTest::newRow("group 2 English: 32, right centred in 29")
        << Group::Two << Model::English << QByteArray("F6ABCD") << QByteArray("76")
        << QByteArray(" Confirming QSO with  F6ABCD 76 ") << QByteArray("Confirming QSO with  F6ABCD 76");
    QTest::newRow("group 3 French: pad, then the leading blank")
        << Group::Three << Model::French << QByteArray("F6ABCD") << QByteArray("76")
        << QByteArray("   Confirme le QSO avec  F6ABCD 76  ")
        << QByteArray("  Confirme le QSO avec F6ABCD 76");
    QTest::newRow("group 3 English: no added blank, ending blank")
        << Group::Three << Model::English << QByteArray("F6ABCD") << QByteArray("76")
        << QByteArray("   Confirming QSO with F6ABCD 76    ")
        << QByteArray("  Confirming QSO with  F6ABCD 76");
}

void TestLabels::titleLines() {
    QFETCH(Group, group);
    QFETCH(Model, model);
    QFETCH(QByteArray, call);
    QFETCH(QByteArray, dpt);
    const Fields f = withCall(call, dpt);
    QTEST(leftLine(group, model, LineKind::Title, f, kCommon), "left");
    QTEST(rightLine(group, model, LineKind::Title, f, kCommon), "right");
}

// Each row expects eight lines: title, activity, canton, a blank line, the QSO line, a blank line,
// station and thanks. Each text is the left part followed directly by the right label, and {}
// marks a blank line. Group 2 uses size 15 for the title and 2 for the blank lines; groups 1 and 3
// use 13 and 8. Group 3 texts differ from group 1's only in their blanks.
void TestLabels::rowInEveryGroupAndModel_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<QByteArray>>("texts");
    QTest::addColumn<QList<int>>("sizes");
    const QByteArray act1 =
        "        DFCF 76054 Chateau de Sassesot                 DFCF 76054 Chateau de Sassesot";
    const QByteArray can1 =
        "           DDCF 7621 76540 Sassetot                       DDCF 7621 76540 Sassetot";
    const QByteArray qso1 =
        "   14/01/06 08:35 TU  QRG 7 Mhz  RST 59 SSB      15/01/06 23:59 TU  QRG 144 Mhz  RST 599 CW";
    const QByteArray sta1 =
        "           TX : FT-817 Ant : Dipole                       TX : FT-817 Ant : Dipole";
    const QByteArray frThx1 =
        "     Merci Pour le QSO    73's de F1ABC/P           Merci Pour le QSO    73's de F1ABC/P";
    const QByteArray enThx1 =
        "     Tnx for the QSO    73's from F1ABC/P           Tnx for the QSO    73's from F1ABC/P";
    const QByteArray act3 =
        "         DFCF 76054 Chateau de Sassesot               DFCF 76054 Chateau de Sassesot";
    const QByteArray can3 =
        "            DDCF 7621 76540 Sassetot                     DDCF 7621 76540 Sassetot";
    const QByteArray qso3 =
        "    14/01/06 08:35 TU  QRG 7 Mhz  RST 59 SSB    15/01/06 23:59 TU  QRG 144 Mhz  RST 599 CW";
    const QByteArray sta3 =
        "            TX : FT-817 Ant : Dipole                     TX : FT-817 Ant : Dipole";
    const QList<int> sizes13{13, 10, 10, 8, 10, 8, 10, 10};
    const QList<int> sizes15{15, 10, 10, 2, 10, 2, 10, 10};
    QTest::newRow("group 1 French")
        << Group::One << Model::French
        << QList<QByteArray>{"  Confirme le QSO avec  F6ABCD 76     Confirme le QSO avec "
                             "F5XYZAB 2a",
                             act1,
                             can1,
                             {},
                             qso1,
                             {},
                             sta1,
                             frThx1}
        << sizes13;
    QTest::newRow("group 1 English")
        << Group::One << Model::English
        << QList<QByteArray>{"   Confirming QSO with F6ABCD 76      Confirming QSO with  "
                             "F5XYZAB 2a",
                             act1,
                             can1,
                             {},
                             qso1,
                             {},
                             sta1,
                             enThx1}
        << sizes13;
    QTest::newRow("group 2 French")
        << Group::Two << Model::French
        << QList<QByteArray>{"Confirme le QSO avec  F6ABCD 76Confirme le QSO avec F5XYZAB 2a",
                             act1,
                             can1,
                             {},
                             qso1,
                             {},
                             sta1,
                             frThx1}
        << sizes15;
    QTest::newRow("group 2 English")
        << Group::Two << Model::English
        << QList<QByteArray>{" Confirming QSO with  F6ABCD 76 Confirming QSO with F5XYZAB "
                             "2a",
                             act1,
                             can1,
                             {},
                             qso1,
                             {},
                             sta1,
                             enThx1}
        << sizes15;
    QTest::newRow("group 3 French")
        << Group::Three << Model::French
        << QList<QByteArray>{"   Confirme le QSO avec  F6ABCD 76   Confirme le QSO avec  F5XYZAB 2a",
                             act3,
                             can3,
                             {},
                             qso3,
                             {},
                             sta3,
                             "      Merci Pour le QSO    73's de F1ABC/P         Merci Pour le QSO    73's "
                             "de F1ABC/P"}
        << sizes13;
    QTest::newRow("group 3 English")
        << Group::Three << Model::English
        << QList<QByteArray>{"   Confirming QSO with F6ABCD 76      Confirming QSO with F5XYZAB 2a",
                             act3,
                             can3,
                             {},
                             qso3,
                             {},
                             sta3,
                             "    Tnx for the QSO    73's from F1ABC/P         Tnx for the QSO    73's from "
                             "F1ABC/P"}
        << sizes13;
}

void TestLabels::rowInEveryGroupAndModel() {
    QFETCH(Group, group);
    QFETCH(Model, model);
    QFETCH(QList<QByteArray>, texts);
    QFETCH(QList<int>, sizes);
    const QList<PrintedLine> lines = rowLines(group, model, kLeft, kRight, kCommon);
    // rowLines always gives eight lines, blank ones included, whatever the group.
    QCOMPARE(lines.size(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(lines.at(i).text, texts.at(i));
        QCOMPARE(lines.at(i).size, sizes.at(i));
        QCOMPARE(lines.at(i).bold, i < 2); // title and activity only
    }
}

// The left part has a fixed width for each kind: 47 on most lines and 36 for the title, except 31
// or 32 for group 2 titles and 45 for the group 3 English thanks line.
void TestLabels::leftPartWidthIsConstant_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<int>>("widths"); // title, activity, canton, QSO, station, thanks
    QTest::newRow("group 1 French") << Group::One << Model::French << QList<int>{36, 47, 47, 47, 47, 47};
    QTest::newRow("group 1 English") << Group::One << Model::English << QList<int>{36, 47, 47, 47, 47, 47};
    QTest::newRow("group 2 French") << Group::Two << Model::French << QList<int>{31, 47, 47, 47, 47, 47};
    QTest::newRow("group 2 English") << Group::Two << Model::English << QList<int>{32, 47, 47, 47, 47, 47};
    QTest::newRow("group 3 French") << Group::Three << Model::French << QList<int>{36, 47, 47, 47, 47, 47};
    QTest::newRow("group 3 English") << Group::Three << Model::English << QList<int>{36, 47, 47, 47, 47, 45};
}

// Every callsign length, with and without département, every length of the
// activity values, short and over-long: the right label keeps its column.
void TestLabels::leftPartWidthIsConstant() {
    QFETCH(Group, group);
    QFETCH(Model, model);
    QFETCH(QList<int>, widths);
    for (int k = 0; k < kKinds.size(); ++k)
        QCOMPARE(leftWidth(group, model, kKinds.at(k)), widths.at(k));
    // Lengths from 1 to 12, with longer activity values alongside, cover values that need padding
    // and values that overflow and must be cut.
    for (int n = 1; n <= 12; ++n) {
        for (const QByteArray& dpt : {QByteArray(), QByteArray("76")}) {
            Common c = kCommon;
            c.nomActivite = QByteArray(n * 4, 'N');
            c.nomCommune = QByteArray(n * 3, 'C');
            c.transceiver = QByteArray(n + 3, 'T');
            c.antenne = QByteArray(n + 1, 'A');
            c.activeur = QByteArray(n, 'P');
            const Fields f = withCall(QByteArray(n, 'F'), dpt);
            for (int k = 0; k < kKinds.size(); ++k) {
                const QByteArray left = leftLine(group, model, kKinds.at(k), f, c);
                QCOMPARE(left.size(), widths.at(k));
            }
        }
    }
    for (int k = 0; k < kKinds.size(); ++k)
        QCOMPARE(leftLine(group, model, kKinds.at(k), blankForm(), kCommon).size(), widths.at(k));
}

// A 12-character callsign on a French title of group 1 and a 40-character
// activity name: the values are cut from their end, the left part keeps its
// width, the right label is cut to its own.
void TestLabels::overLongValuesAreCutFromTheEnd() {
    // Text 20 + blank + 12-character callsign + blank take 34 of the 36 columns, so the
    // `departement` keeps only '7' before the final blank; the right line drops that blank.
    const Fields f = withCall("F/ON4ABC/P12", "76");
    QCOMPARE(leftLine(Group::One, Model::French, LineKind::Title, f, kCommon),
             QByteArray("Confirme le QSO avec F/ON4ABC/P12 7 "));
    QCOMPARE(rightLine(Group::One, Model::French, LineKind::Title, f, kCommon),
             QByteArray("Confirme le QSO avec F/ON4ABC/P12 7"));

    Common c = kCommon;
    c.nomActivite = "Chateau de la Tres Longue Allee des Ifs"; // 39
    c.nomActivite += "X";
    QCOMPARE(c.nomActivite.size(), 40);
    // The reference and its blank take 11 columns, 35 of the name follow, and a closing blank
    // makes 47. The right line is the same 46 characters without that blank.
    const QByteArray left = leftLine(Group::One, Model::French, LineKind::Activity, kLeft, c);
    QCOMPARE(left, QByteArray("DFCF 76054 Chateau de la Tres Longue Allee des "));
    QCOMPARE(left.size(), 47);
    QCOMPARE(rightLine(Group::One, Model::French, LineKind::Activity, kLeft, c),
             QByteArray("DFCF 76054 Chateau de la Tres Longue Allee des"));
    // Group 3: the left label's leading blanks stay, the value is cut.
    QCOMPARE(leftLine(Group::Three, Model::French, LineKind::Activity, kLeft, c),
             QByteArray("  DFCF 76054 Chateau de la Tres Longue Allee d "));

    // The whole row: the right label's line starts at column 48 on every line.
    const Fields right = withCall("F/ON4ABC/P12", "2a");
    const QList<PrintedLine> row = rowLines(Group::One, Model::French, f, right, c);
    // The title's left part is 36 wide, so the right title starts at index 36; the activity line's
    // right part starts after 47.
    QCOMPARE(row.at(0).text.mid(36), QByteArray("Confirme le QSO avec F/ON4ABC/P12 2"));
    QCOMPARE(row.at(1).text.mid(47, 10), QByteArray("DFCF 76054"));
}

void TestLabels::tenCharacterCallsignIsWhole_data() {
    // Reuses the group and model rows; the widths column goes unused here.
    leftPartWidthIsConstant_data();
}

// On both labels of every group and model. The titles of group 2, at 15 pt
// in 31 or 29 characters, have no room left for the whole département.
void TestLabels::tenCharacterCallsignIsWhole() {
    QFETCH(Group, group);
    QFETCH(Model, model);
    const Fields f = withCall("F5ABCDEFGH", "76");
    const QByteArray left = leftLine(group, model, LineKind::Title, f, kCommon);
    const QByteArray right = rightLine(group, model, LineKind::Title, f, kCommon);
    QVERIFY(left.contains("F5ABCDEFGH"));
    QVERIFY(right.contains("F5ABCDEFGH"));
    // contains('F5ABCDEFGH 76') tells whether the whole `departement` follows the callsign.
    QCOMPARE(left.contains("F5ABCDEFGH 76"), group != Group::Two);
    QCOMPARE(right.contains("F5ABCDEFGH 76"), group != Group::Two);
}

// Per group: the blank margin lines at the top of a sheet, the sizes of the eight lines of a row,
// and the single gap line between rows. Group 1 has three margin lines of 10, group 2 none, and
// group 3 two of 8.
void TestLabels::verticalSteps_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<QList<int>>("margin");
    QTest::addColumn<QList<int>>("row");
    QTest::addColumn<int>("gap");
    QTest::newRow("group 1") << Group::One << QList<int>{10, 10, 10}
                             << QList<int>{13, 10, 10, 8, 10, 8, 10, 10} << 10;
    QTest::newRow("group 2") << Group::Two << QList<int>{} << QList<int>{15, 10, 10, 2, 10, 2, 10, 10} << 27;
    QTest::newRow("group 3") << Group::Three << QList<int>{8, 8} << QList<int>{13, 10, 10, 8, 10, 8, 10, 10}
                             << 12;
}

void TestLabels::verticalSteps() {
    QFETCH(Group, group);
    QFETCH(QList<int>, margin);
    QFETCH(QList<int>, row);
    QFETCH(int, gap);
    const Geometry& g = geometry(group);
    QCOMPARE(g.topMargin.size(), margin.size());
    for (int i = 0; i < margin.size(); ++i) {
        QVERIFY(g.topMargin.at(i).blank);
        QCOMPARE(g.topMargin.at(i).size, margin.at(i));
    }
    QCOMPARE(g.row.size(), row.size());
    // The fourth and sixth lines of a row are blank, matching the empty texts rowLines gives for
    // them.
    const QList<bool> blank{false, false, false, true, false, true, false, false};
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(g.row.at(i).size, row.at(i));
        QCOMPARE(g.row.at(i).blank, blank.at(i));
        QCOMPARE(g.row.at(i).bold, i < 2);
    }
    QCOMPARE(g.gap.size(), 1);
    QCOMPARE(g.gap.first().size, gap);
}

// Four sheet kinds map onto three groups; two of them share group 1 and so its geometry.
void TestLabels::groupsOfSheets() {
    QCOMPARE(groupOf(Sheet::AveryL7162), Group::One);
    QCOMPARE(groupOf(Sheet::DecadryOLW4732), Group::One);
    QCOMPARE(groupOf(Sheet::AveryDP167), Group::Two);
    QCOMPARE(groupOf(Sheet::DecadryOLW4799), Group::Three);
}

void TestLabels::sheetsOfARun_data() {
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<int>("qsos");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("lines");
    // Group 1: 3 margin lines, 8 lines a row, one gap after each row but the eighth.
    QTest::newRow("none") << Sheet::AveryL7162 << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("1") << Sheet::AveryL7162 << 1 << QList<int>{1} << QList<int>{3 + 8 + 1};
    QTest::newRow("16: one full sheet") << Sheet::AveryL7162 << 16 << QList<int>{8} << QList<int>{3 + 64 + 7};
    // 17 entries need 9 rows: one full sheet of 3 + 64 + 7 = 74 lines, then 3 + 8 + 1 = 12.
    QTest::newRow("17") << Sheet::AveryL7162 << 17 << QList<int>{8, 1} << QList<int>{74, 12};
    QTest::newRow("40") << Sheet::DecadryOLW4732 << 40 << QList<int>{8, 8, 4}
                        << QList<int>{74, 74, 3 + 32 + 4};
    // 20 entries make 10 rows with no margin: 64 + 7 = 71 lines, then 16 + 2 = 18.
    QTest::newRow("group 2, 20") << Sheet::AveryDP167 << 20 << QList<int>{8, 2} << QList<int>{71, 18};
    // 33 entries need 17 rows: two full sheets of 2 + 64 + 7 = 73, then 2 + 8 + 1 = 11.
    QTest::newRow("group 3, 33") << Sheet::DecadryOLW4799 << 33 << QList<int>{8, 8, 1}
                                 << QList<int>{73, 73, 11};
}

void TestLabels::sheetsOfARun() {
    QFETCH(Sheet, sheet);
    QFETCH(int, qsos);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, lines);
    const QList<SheetLines> sheets = Compose_Feuilles(sheet, Model::French, qsoEntries(qsos), kCommon);
    QCOMPARE(sheets.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(sheets.at(i).rows, rows.at(i));
        QCOMPARE(sheets.at(i).lines.size(), lines.at(i));
    }
    // A full sheet ends with its eighth row's thanks line, no gap.
    if (!sheets.isEmpty() && sheets.first().rows == 8)
        QVERIFY(sheets.first().lines.last().text.contains("Merci Pour le QSO"));
}

// With 17 entries the ninth row's right label has no entry, so it is printed as the blank form.
void TestLabels::oddRunEndsWithBlankForm() {
    const QList<QByteArray> entries = qsoEntries(17);
    const QList<SheetLines> sheets = Compose_Feuilles(Sheet::AveryL7162, Model::French, entries, kCommon);
    QCOMPARE(sheets.size(), 2);
    const QList<PrintedLine>& last = sheets.at(1).lines;
    const QByteArray title = last.at(3).text;
    // Index 3 is the title, after three margin lines. Its left part must equal leftLine for the
    // seventeenth entry built on trimmedCommon(kCommon).
    QCOMPARE(title.left(36), leftLine(Group::One, Model::French, LineKind::Title, fieldsOf(entries.at(16)),
                                      trimmedCommon(kCommon)));
    QVERIFY(title.left(36).contains("F5A116 76"));
    QCOMPARE(title.mid(36), QByteArray("   Confirme le QSO avec ....... "));
    // Index 7 is the QSO line (three margin lines, then the fifth of the row). Past column 47 it
    // holds the dotted placeholders.
    QCOMPARE(last.at(7).text.mid(47), QByteArray("  ........ ..... TU  QRG .. Mhz  RST ..  ..."));
    // A sheet that is not full still ends with the gap after its last row.
    QCOMPARE(last.last(), (PrintedLine{{}, 10, false})); // the gap after the last row
}

void TestLabels::everySheetStartsWithTheTopMargin() {
    const QList<SheetLines> sheets =
        Compose_Feuilles(Sheet::AveryL7162, Model::English, qsoEntries(40), kCommon);
    for (const SheetLines& s : sheets) {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.lines.at(i), (PrintedLine{{}, 10, false}));
        QCOMPARE(s.lines.at(3).size, 13);
        QVERIFY(s.lines.at(3).bold);
    }
    const QList<SheetLines> two =
        Compose_Feuilles(Sheet::AveryDP167, Model::English, qsoEntries(20), kCommon);
    QCOMPARE(two.at(1).lines.first().size, 15); // group 2 has no top margin
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
