/*
 * Tests the activation register: building a fixed-width line from an entry and reading it back,
 * lookups and edits on lists of lines, the checks on a reference used as a file name, and rewrites
 * of the register file on disk. The functions that work on lines are tested table-driven on plain
 * lists. The file tests run inside a TestEnv and use the fault hook to make a chosen file step
 * fail with a chosen errno. They then check that the register holds the same bytes as before and
 * that no scratch file is left.
 */
#include "setup/ActivityRegister.h"
#include "storage/FileIo.h"
#include "storage/ProgramDir.h"
#include "support/TestEnv.h"

#include <QTest>

#include <cerrno>

using Lines = QList<QByteArray>;

namespace {

// Lines written out column by column, blanks counted by hand.
const QByteArray kFullLine = cp1252("DFCF 76054   "                          // 1-13
                                    "F1ABC/P    "                            // 14-24
                                    "Château de Sassetot                 "   // 25-60
                                    "7625 "                                  // 61-65
                                    "76540 "                                 // 66-71
                                    "Activation   "                          // 72-84
                                    "12/11/05 "                              // 85-93
                                    "Sassetot le Mauconduit              "); // 94-129
// The same layout without the last column: 13 + 11 + 36 + 5 + 6 + 13 + 9 = 93 bytes, with no
// commune.
const QByteArray kShortLine = QByteArray("DFCF 27001   "
                                         "F5XYZ      "
                                         "Moulin de Pierre                    "
                                         "2701 "
                                         "27000 "
                                         "Moulin       "
                                         "01/06/07 ");

// Builds an entry in column order, with a fixed canton, postcode, type and date; the reference,
// activator, name and commune go through cp1252, so accented literals become single bytes.
activity::Entry entry(const char* ref, const char* act, const char* nom, const char* commune = "Rouen") {
    return {cp1252(ref), cp1252(act),  cp1252(nom), "7625",
            "76540",     "Activation", "12/11/05",  cp1252(commune)};
}

QByteArray line(const char* ref, const char* act, const char* nom, const char* commune = "Rouen") {
    return activity::buildLine(entry(ref, act, nom, commune));
}

} // namespace

class tst_activity_register : public QObject {
    Q_OBJECT
private slots:
    void built_line_is_byte_exact();
    void built_line_never_shifts_data();
    void built_line_never_shifts();
    void reading_a_line_data();
    void reading_a_line();
    void list_shows_one_reference_per_line();
    void lookup_data();
    void lookup();
    void add_or_replace_data();
    void add_or_replace();
    void remove_reference_data();
    void remove_reference();
    void reference_as_file_name_data();
    void reference_as_file_name();

    // The tests from here on work on the register file in a TestEnv directory; those above work
    // only on lists of lines.
    void missing_register_is_created_empty();
    void rewrites_keep_the_bytes();
    void failed_rewrite_leaves_register_whole_data();
    void failed_rewrite_leaves_register_whole();
    void unreadable_register_is_not_overwritten();
};

void tst_activity_register::built_line_is_byte_exact() {
    const QByteArray built =
        activity::buildLine({cp1252("DFCF 76054"), "F1ABC/P", cp1252("Château de Sassetot"), "7625", "76540",
                             "Activation", "12/11/05", "Sassetot le Mauconduit"});
    QCOMPARE(built.size(), 129);
    QCOMPARE(built, kFullLine);
    // Index 26 is column 27, the third byte of the name column, which starts at column 25.
    QCOMPARE(built.at(26), char(0xE2)); // "â", one byte in Windows-1252
}

// Each row puts a value into one column and gives the bytes expected from that column's first
// position. Type spans columns 72 to 84, 13 bytes, so a 12-character value gets one trailing blank
// and a longer value is cut to 12 characters plus a blank. Activeur is 11 wide, so blanks beyond
// its width are dropped, while leading blanks in Canton are kept.
void tst_activity_register::built_line_never_shifts_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("full-length value keeps one blank")
        << int(activity::Type) << QByteArray("ActivationXY") << QByteArray("ActivationXY ");
    QTest::newRow("trailing blanks past the column")
        << int(activity::Activeur) << QByteArray("F1ABC       ") << QByteArray("F1ABC      ");
    QTest::newRow("leading blanks kept") << int(activity::Canton) << QByteArray(" 76") << QByteArray(" 76  ");
    QTest::newRow("too long is cut to the column")
        << int(activity::Type) << QByteArray("Activation de chateau") << QByteArray("Activation d ");
}

void tst_activity_register::built_line_never_shifts() {
    QFETCH(int, column);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, stored);
    activity::Entry e = entry("DFCF 76054", "F1ABC/P", "Nom");
    // Entry is indexed by the Column enum value, so the int from the table selects the field to
    // overwrite.
    e[column] = value;
    const QByteArray built = activity::buildLine(e);
    QCOMPARE(built.size(), activity::kLineLength);
    // firstColumn is 1-based, like the layout comments, hence first - 1 for mid.
    const int first = activity::firstColumn(static_cast<activity::Column>(column));
    QCOMPARE(built.mid(first - 1, stored.size()), stored);
    // The columns after it are where they belong.
    QCOMPARE(built.mid(84, 9), QByteArray("12/11/05 "));
    // The commune runs from column 94 to 129, so it fills 36 bytes starting at index 93.
    QCOMPARE(built.mid(93, 36), QByteArray("Rouen").leftJustified(36, ' '));
}

// Reading takes each field from its columns, with trailing blanks removed. A 93-byte line gives an
// empty commune, a line cut inside a column gives that column's partial text and empty fields
// after it, and an empty line gives eight empty fields.
void tst_activity_register::reading_a_line_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("fields");
    QTest::newRow("full line")
        << kFullLine << Lines{"DFCF 76054", "F1ABC/P",  cp1252("Château de Sassetot"), "7625", "76540",
                              "Activation", "12/11/05", "Sassetot le Mauconduit"};
    QTest::newRow("93 characters: no commune")
        << kShortLine
        << Lines{"DFCF 27001", "F5XYZ", "Moulin de Pierre", "2701", "27000", "Moulin", "01/06/07", ""};
    QTest::newRow("hand-edited, cut in the name") << QByteArray("DFCF 1       F1AAA      Chapelle")
                                                  << Lines{"DFCF 1", "F1AAA", "Chapelle", "", "", "", "", ""};
    QTest::newRow("commune cut short")
        << kShortLine + "Evreux"
        << Lines{"DFCF 27001", "F5XYZ", "Moulin de Pierre", "2701", "27000", "Moulin", "01/06/07", "Evreux"};
    QTest::newRow("empty line") << QByteArray() << Lines(8);
}

void tst_activity_register::reading_a_line() {
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, fields);
    const activity::Entry e = activity::readLine(line);
    // The entry is turned into a list through its iterators, so all eight fields are compared in
    // one go.
    QCOMPARE(Lines(e.begin(), e.end()), fields);
}

void tst_activity_register::list_shows_one_reference_per_line() {
    const Lines lines = {line("DFCF 76054", "F1ABC", "A"), kShortLine, line("DFCF 76054", "F1ABC", "B"), ""};
    // references gives the reference column of each line in order, keeping duplicates and giving
    // an empty reference for an empty line.
    QCOMPARE(activity::references(lines), (Lines{"DFCF 76054", "DFCF 27001", "DFCF 76054", ""}));
}

// Lookup compares the stored reference, with blanks removed, to the asked reference exactly: case
// counts, the asked value is not trimmed, a prefix does not match, and when several lines match,
// the last one gives the entry.
void tst_activity_register::lookup_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("name");
    const QByteArray first = line("DFCF 76054", "F1ABC/P", "Chateau");
    const QByteArray second = line("DFCF 76054", "F1ABC/P", "Abbaye");
    const QByteArray other = line("DFCF 27001", "F5XYZ", "Moulin");
    QTest::newRow("single match") << Lines{other, first} << QByteArray("DFCF 76054") << true
                                  << QByteArray("Chateau");
    QTest::newRow("last match wins") << Lines{first, other, second} << QByteArray("DFCF 76054") << true
                                     << QByteArray("Abbaye");
    QTest::newRow("case counts") << Lines{first} << QByteArray("dfcf 76054") << false << QByteArray();
    QTest::newRow("not trimmed on the asking side")
        << Lines{first} << QByteArray("DFCF 76054 ") << false << QByteArray();
    QTest::newRow("a prefix is not a match")
        << Lines{first} << QByteArray("DFCF 7605") << false << QByteArray();
    // One blank is prepended and byte 13 dropped, so the reference moves to columns 2 to 11 while
    // the rest of the line keeps its place; the match shows that the stored side is trimmed.
    QTest::newRow("stored with a leading blank") << Lines{QByteArray(" ") + first.left(12) + first.mid(13)}
                                                 << QByteArray("DFCF 76054") << true << QByteArray("Chateau");
    QTest::newRow("empty register") << Lines{} << QByteArray("DFCF 76054") << false << QByteArray();
}

void tst_activity_register::lookup() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, reference);
    QFETCH(bool, found);
    QFETCH(QByteArray, name);
    const auto e = activity::lookup(lines, reference);
    QCOMPARE(e.has_value(), found);
    if (found)
        QCOMPARE((*e)[activity::Nom], name);
}

// An added line replaces every line with the same first 60 bytes (reference, activator and name);
// otherwise it is appended. Changing only the commune keeps those 60 bytes and replaces the line;
// changing the name or the activator appends a new one.
void tst_activity_register::add_or_replace_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QByteArray a = line("DFCF 76054", "F1ABC/P", "Chateau", "Rouen");
    const QByteArray aNewCommune = line("DFCF 76054", "F1ABC/P", "Chateau", "Sassetot");
    const QByteArray aNewName = line("DFCF 76054", "F1ABC/P", "Abbaye");
    const QByteArray aNewCall = line("DFCF 76054", "F6ZZZ", "Chateau");
    const QByteArray b = line("DFCF 27001", "F5XYZ", "Moulin");
    QTest::newRow("empty register") << Lines{} << a << Lines{a};
    QTest::newRow("same first 60 columns: replaced in place")
        << Lines{a, b} << aNewCommune << Lines{aNewCommune, b};
    QTest::newRow("every matching line replaced")
        << Lines{a, b, a} << aNewCommune << Lines{aNewCommune, b, aNewCommune};
    QTest::newRow("changed name: appended") << Lines{a, b} << aNewName << Lines{a, b, aNewName};
    QTest::newRow("changed callsign: appended") << Lines{a} << aNewCall << Lines{a, aNewCall};
    // A 93-byte line whose first 60 bytes match is replaced by the full-length one, so a
    // difference in line length does not block the match.
    QTest::newRow("93-character line replaced by a full one")
        << Lines{kShortLine} << kShortLine.left(60) + a.mid(60) << Lines{kShortLine.left(60) + a.mid(60)};
}

void tst_activity_register::add_or_replace() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, added);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(activity::addOrReplace(lines, added), expected);
}

// removeReference drops every line whose reference equals the asked one, with blanks removed on
// both sides and case counting; an unknown reference leaves the list as it was.
void tst_activity_register::remove_reference_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QByteArray a1 = line("DFCF 76054", "F1ABC/P", "Chateau");
    const QByteArray a2 = line("DFCF 76054", "F1ABC/P", "Abbaye");
    const QByteArray b = line("DFCF 27001", "F5XYZ", "Moulin");
    QTest::newRow("every line of the reference") << Lines{a1, b, a2} << QByteArray("DFCF 76054") << Lines{b};
    QTest::newRow("reference compared trimmed") << Lines{a1, b} << QByteArray(" DFCF 27001  ") << Lines{a1};
    QTest::newRow("case counts") << Lines{a1, b} << QByteArray("dfcf 76054") << Lines{a1, b};
    QTest::newRow("93-character line") << Lines{kShortLine, a1} << QByteArray("DFCF 27001") << Lines{a1};
    QTest::newRow("unknown reference") << Lines{a1} << QByteArray("DFCF 99999") << Lines{a1};
}

void tst_activity_register::remove_reference() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, reference);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(activity::removeReference(lines, reference), expected);
}

// Each row says whether a reference may serve as a log file name. Refused are path separators,
// "..", names made only of dots and blanks, control characters, the characters : * ? " < > |, the
// program's own file names in any case, names ending like a dated copy or the countries list, and
// a device name.
void tst_activity_register::reference_as_file_name_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("usual") << QStringLiteral("DFCF 76054") << true;
    QTest::newRow("accented") << QStringLiteral("ÉGLISE-12") << true;
    QTest::newRow("dots inside") << QStringLiteral("F.1.2") << true;
    QTest::newRow("blanks around") << QStringLiteral("  DFCF 1 ") << true;
    QTest::newRow("slash") << QStringLiteral("DFCF/76054") << false;
    QTest::newRow("backslash") << QStringLiteral("..\\DFCF") << false;
    QTest::newRow("parent folder") << QStringLiteral("..") << false;
    QTest::newRow("dots and blanks") << QStringLiteral(" . ") << false;
    QTest::newRow("only blanks") << QStringLiteral("   ") << false;
    QTest::newRow("control character") << QStringLiteral("DFCF\t1") << false;
    QTest::newRow("colon") << QStringLiteral("C:DFCF") << false;
    QTest::newRow("star") << QStringLiteral("DFCF*") << false;
    QTest::newRow("question mark") << QStringLiteral("DFCF?") << false;
    QTest::newRow("quote") << QStringLiteral("DF\"CF") << false;
    QTest::newRow("angle brackets") << QStringLiteral("<DFCF>") << false;
    QTest::newRow("bar") << QStringLiteral("DF|CF") << false;
    // Names whose log would be one of the program's own files.
    QTest::newRow("scratch file") << QStringLiteral("Temporaire") << false;
    QTest::newRow("scratch file, capitals") << QStringLiteral("TEMPORAIRE6") << false;
    QTest::newRow("first-name directory") << QStringLiteral("LISTE_PRENOM") << false;
    QTest::newRow("register") << QStringLiteral("Liste_Activite") << false;
    QTest::newRow("dated copy of another log") << QStringLiteral("DFCF 1_06_12_26") << false;
    QTest::newRow("countries list") << QStringLiteral("DFCF 1_PREFIXES") << false;
    QTest::newRow("device name") << QStringLiteral("nul") << false;
    // TEMPORAIRE6 is refused but TEMPORAIRE 7 is not, so the reserved-name check does not match on
    // a prefix alone.
    QTest::newRow("name that only starts like one") << QStringLiteral("TEMPORAIRE 7") << true;
    // A date pattern in the middle of the name is accepted; the refused dated-copy row has it at
    // the end.
    QTest::newRow("date-like inside") << QStringLiteral("A_06_12_26 B") << true;
}

void tst_activity_register::reference_as_file_name() {
    QFETCH(QString, reference);
    QFETCH(bool, accepted);
    // referenceProblem returns an empty string for an accepted reference; otherwise its message
    // starts with the wording checked below.
    const QString problem = activity::referenceProblem(reference);
    QCOMPARE(problem.isEmpty(), accepted);
    if (!accepted)
        QVERIFY(problem.startsWith(QStringLiteral("Le numéro de l'activité")));
}

// Loading when no register exists returns Ok with no lines and also creates an empty register
// file.
void tst_activity_register::missing_register_is_created_empty() {
    TestEnv env;
    QVERIFY(!env.exists(progdir::kRegister));
    const activity::Contents contents = activity::load();
    QCOMPARE(contents.code, int(fileio::Ok));
    QVERIFY(contents.lines.isEmpty());
    QVERIFY(env.exists(progdir::kRegister));
    QCOMPARE(env.readFile(progdir::kRegister), QByteArray());
}

// A hand-written short line survives each rewrite byte for byte, every line keeps its CRLF ending,
// a replacement keeps the position of the line it replaces, and no scratch file remains
// afterwards.
void tst_activity_register::rewrites_keep_the_bytes() {
    TestEnv env;
    const QByteArray hand = cp1252("DFCF 99     F1ZZZ      Réserve");
    env.writeFile(progdir::kRegister, kShortLine + "\r\n" + hand + "\r\n");

    QCOMPARE(activity::add(kFullLine), int(fileio::Ok));
    QCOMPARE(env.readFile(progdir::kRegister), kShortLine + "\r\n" + hand + "\r\n" + kFullLine + "\r\n");

    // Keeps the first 60 bytes of kFullLine and takes the rest from another line, so add replaces
    // kFullLine instead of appending.
    const QByteArray replaced = kFullLine.left(60) + line("X", "Y", "Z", "Yport").mid(60);
    QCOMPARE(activity::add(replaced), int(fileio::Ok));
    QCOMPARE(env.readFile(progdir::kRegister), kShortLine + "\r\n" + hand + "\r\n" + replaced + "\r\n");

    // Removing by reference drops the short line at the head, and the remaining lines keep their
    // order.
    QCOMPARE(activity::remove("DFCF 27001"), int(fileio::Ok));
    QCOMPARE(env.readFile(progdir::kRegister), hand + "\r\n" + replaced + "\r\n");
    QVERIFY(!env.exists(progdir::kScratch));
}

// Each row makes one step of the rewrite fail with an errno: opening or writing the scratch file
// while adding, or flushing it or renaming it over the register while removing.
void tst_activity_register::failed_rewrite_leaves_register_whole_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("removing");
    QTest::newRow("scratch cannot be opened") << int(fileio::Step::Open) << EACCES << false;
    QTest::newRow("disk full while writing") << int(fileio::Step::Write) << ENOSPC << false;
    QTest::newRow("flush fails") << int(fileio::Step::Sync) << EIO << true;
    QTest::newRow("rename fails") << int(fileio::Step::Rename) << EROFS << true;
}

void tst_activity_register::failed_rewrite_leaves_register_whole() {
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(bool, removing);
    TestEnv env;
    const QByteArray before = kShortLine + "\r\n" + kFullLine + "\r\n";
    env.writeFile(progdir::kRegister, before);
    const QString scratch = progdir::file(progdir::kScratch);
    // A nonzero return makes that step fail; Open, Write and Sync fail only on the scratch path,
    // while Rename fails on any path.
    fileio::setFaultHook([&](fileio::Step s, const QString& path) {
        const bool scratchStep = s != fileio::Step::Rename && path == scratch;
        return int(s) == step && (scratchStep || s == fileio::Step::Rename) ? err : 0;
    });
    const int code = removing ? activity::remove("DFCF 76054") : activity::add(line("NEW", "F1NEW", "Neuf"));
    // The operation reports the code that codeFromErrno gives for the injected errno, the register
    // is byte-identical to before, and the scratch file is gone even when the failure comes late
    // in the rewrite.
    QCOMPARE(code, fileio::codeFromErrno(err));
    QCOMPARE(env.readFile(progdir::kRegister), before);
    QVERIFY(!env.exists(progdir::kScratch));
}

// When the register itself cannot be opened, add and remove both report DeviceError and stop
// before the scratch file is ever touched, so the register keeps its bytes.
void tst_activity_register::unreadable_register_is_not_overwritten() {
    TestEnv env;
    const QByteArray before = kFullLine + "\r\n";
    env.writeFile(progdir::kRegister, before);
    bool scratchOpened = false;
    fileio::setFaultHook([&](fileio::Step s, const QString& path) {
        // Only opening the register fails; any step on the scratch path is recorded, which shows
        // whether a rewrite was started.
        if (path == activity::path() && s == fileio::Step::Open)
            return EIO;
        if (path == progdir::file(progdir::kScratch))
            scratchOpened = true;
        return 0;
    });
    QCOMPARE(activity::add(line("NEW", "F1NEW", "Neuf")), int(fileio::DeviceError));
    QCOMPARE(activity::remove("DFCF 76054"), int(fileio::DeviceError));
    QVERIFY(!scratchOpened);
    fileio::setFaultHook({});
    QCOMPARE(env.readFile(progdir::kRegister), before);
}

QTEST_MAIN(tst_activity_register)
#include "tst_activity_register.moc"
