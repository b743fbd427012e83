/*
 * Exercises the directory that stores a `departement` and a `prenom` for each callsign, one
 * fixed-column line per station: the callsign padded to 12 columns, a blank, a two-column
 * `departement`, a blank, then the `prenom`. Cherche_Prenom reads the directory either from a list
 * of lines or from a file, and each lookup row checks that both forms agree. ligne builds such a
 * line, withLine merges it into a list, and Ajout_Prenom does the same merge on disk through a
 * scratch file named Temporaire.txt. A hook set with fileio::setFaultHook makes one step of that
 * write fail, so the tests can check that the directory survives whole.
 */
#include "storage/FileIo.h"
#include "storage/FirstNames.h"
#include "storage/ProgramDir.h"
#include "support/TestEnv.h"

#include <QTest>

#include <cerrno>

namespace {

// File name the tests give the directory inside each TestEnv; lookups and writes get the full path
// from env.path.
const QString kDirectory = QStringLiteral("Liste_Prenom.txt");

// A directory as years of activations leave it.
QList<QByteArray> directory() {
    // Each entry is one irregular case that the lookup rows expect: a lower-case `prenom`, a blank
    // or lower-case `departement`, a callsign held twice, lines cut at 16 or 14 characters, a bare
    // callsign, and a name stored as code-page bytes.
    return {
        "F1ABC        76 JEAN",
        "F1ABCD       13 PIERRE",
        "F5XYZ           paul",
        "F6AAA        2a MARIE",
        "TM5ABC       29 YVES",
        "F6AAA        2B MARIE-ANNE",
        "F8SHORT      59 ",
        "F9TINY       7",
        "F2X",
        cp1252("F4ACC        75 hélène"),
    };
}

// Files are built with the same join that Ajout_Prenom's output is compared against, so with_line
// can compare a rewritten file with crlf(expected) byte for byte.
QByteArray crlf(const QList<QByteArray>& lines) {
    return fileio::joinLines(lines);
}

} // namespace

class tst_first_names : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void lookup_of_missing_or_odd_file();
    void directory_line_data();
    void directory_line();
    void with_line_data();
    void short_line_learnt_on_file();
    void with_line();
    void write_on_file_keeps_crlf_and_windows1252();
    void write_creates_missing_directory();
    void write_that_changes_nothing_leaves_file_alone();
    void failed_write_leaves_directory_whole_data();
    void failed_write_leaves_directory_whole();
};

// The key is the whole trimmed callsign column. 'F1AB' does not match 'F1ABC', and 'F1ABCD' has
// its own line. A query with a trailing blank or in lower case finds nothing, so the query itself
// is neither trimmed nor case-folded.
void tst_first_names::lookup_data() {
    QTest::addColumn<QByteArray>("indicatif");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("departement");
    QTest::addColumn<QByteArray>("prenom");
    QTest::newRow("known") << QByteArray("F1ABC") << true << QByteArray("76") << QByteArray("JEAN");
    QTest::newRow("longer call has its own line")
        << QByteArray("F1ABCD") << true << QByteArray("13") << QByteArray("PIERRE");
    QTest::newRow("beginning of a call matches nothing")
        << QByteArray("F1AB") << false << QByteArray() << QByteArray();
    QTest::newRow("unknown") << QByteArray("ON4XYZ") << false << QByteArray() << QByteArray();
    // A blank `departement` comes back empty, not as two blanks, and the lower-case name in the
    // file comes back in capitals.
    QTest::newRow("blank département is empty, name in capitals")
        << QByteArray("F5XYZ") << true << QByteArray() << QByteArray("PAUL");
    // When two lines share a callsign, the later line supplies both values.
    QTest::newRow("two lines: the later wins")
        << QByteArray("F6AAA") << true << QByteArray("2B") << QByteArray("MARIE-ANNE");
    // Short lines never fail. The 16-character line stops right after its `departement` and
    // separator, so `prenom` is empty. The 14-character line keeps only the first `departement`
    // column, '7'.
    QTest::newRow("16-character line: empty name")
        << QByteArray("F8SHORT") << true << QByteArray("59") << QByteArray();
    QTest::newRow("14-character line") << QByteArray("F9TINY") << true << QByteArray("7") << QByteArray();
    QTest::newRow("bare callsign") << QByteArray("F2X") << true << QByteArray() << QByteArray();
    QTest::newRow("accented name in capitals")
        << QByteArray("F4ACC") << true << QByteArray("75") << cp1252("HÉLÈNE");
    QTest::newRow("callsign compared untrimmed")
        << QByteArray("F1ABC ") << false << QByteArray() << QByteArray();
    QTest::newRow("case-sensitive") << QByteArray("f1abc") << false << QByteArray() << QByteArray();
}

// The lookup over lines and the one over the file must agree.
void tst_first_names::lookup() {
    QFETCH(QByteArray, indicatif);
    QFETCH(bool, found);
    QFETCH(QByteArray, departement);
    QFETCH(QByteArray, prenom);
    // The file holds the same directory() list that the in-memory lookup reads, so any difference
    // between the two results comes from reading the file.
    TestEnv env;
    env.writeFile(kDirectory, crlf(directory()));
    const prenoms::Lookup fromLines = prenoms::Cherche_Prenom(directory(), indicatif);
    const prenoms::Lookup fromFile = prenoms::Cherche_Prenom(env.path(kDirectory), indicatif);
    for (const prenoms::Lookup& l : {fromLines, fromFile}) {
        QCOMPARE(l.found, found);
        QCOMPARE(l.departement, departement);
        QCOMPARE(l.prenom, prenom);
    }
}

void tst_first_names::lookup_of_missing_or_odd_file() {
    TestEnv env;
    // A missing file and an empty file both give not found rather than an error.
    QVERIFY(!prenoms::Cherche_Prenom(env.path(kDirectory), "F1ABC").found);

    env.writeFile(kDirectory, QByteArray());
    QVERIFY(!prenoms::Cherche_Prenom(env.path(kDirectory), "F1ABC").found);

    // Lone LF, empty lines, and a last line without its line end.
    env.writeFile(kDirectory, "F5XYZ        01 ANNE\n\r\n\nF1ABC        76 JEAN");
    // The last line is found although it has no line end. The first line still yields its `prenom`
    // despite the lone LF and the empty lines after it.
    const prenoms::Lookup l = prenoms::Cherche_Prenom(env.path(kDirectory), "F1ABC");
    QVERIFY(l.found);
    QCOMPARE(l.departement, QByteArray("76"));
    QCOMPARE(l.prenom, QByteArray("JEAN"));
    QCOMPARE(prenoms::Cherche_Prenom(env.path(kDirectory), "F5XYZ").prenom, QByteArray("ANNE"));
}

// ligne pads the callsign to 12 and the `departement` to 2, with one blank after each. With both
// values empty, 12 + 1 + 2 + 1 gives 16 characters. A 12-character callsign leaves only the
// separator before the `departement`.
void tst_first_names::directory_line_data() {
    QTest::addColumn<QByteArray>("indicatif");
    QTest::addColumn<QByteArray>("departement");
    QTest::addColumn<QByteArray>("prenom");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("full") << QByteArray("F1ABC") << QByteArray("76") << QByteArray("JEAN")
                          << QByteArray("F1ABC"
                                        "        "
                                        "76"
                                        " "
                                        "JEAN");
    QTest::newRow("no département, no name") << QByteArray("EA3XYZ") << QByteArray() << QByteArray()
                                             << QByteArray("EA3XYZ"
                                                           "       "
                                                           "   ");
    QTest::newRow("12-character callsign")
        << QByteArray("TM100ABCDEFG") << QByteArray("2a") << QByteArray("LUC")
        << QByteArray("TM100ABCDEFG"
                      " "
                      "2a"
                      " "
                      "LUC");
}

void tst_first_names::directory_line() {
    QFETCH(QByteArray, indicatif);
    QFETCH(QByteArray, departement);
    QFETCH(QByteArray, prenom);
    QFETCH(QByteArray, expected);
    const QByteArray l = prenoms::ligne(indicatif, departement, prenom);
    QCOMPARE(l, expected);
    // Every line is at least 16 characters long, so the key and the `departement` always sit in
    // their full columns.
    QVERIFY(l.size() >= 16);
}

// withLine rewrites every line whose callsign matches the new line's, then appends the new line
// only when `absent` is true. It never decides presence itself, so the rows include both
// combinations where the flag disagrees with the list.
void tst_first_names::with_line_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QByteArray a = "F1ABC        76 JEAN";
    const QByteArray b = "F1ABCD       13 PIERRE";
    const QByteArray c = "F5XYZ           PAUL";
    const QByteArray newA = "F1ABC        27 JEAN-LUC";
    const QByteArray newD = "ON4XYZ          MARC";
    QTest::newRow("new callsign appended")
        << QList<QByteArray>{a, b, c} << newD << true << QList<QByteArray>{a, b, c, newD};
    QTest::newRow("known callsign rewritten in place")
        << QList<QByteArray>{a, b, c} << newA << false << QList<QByteArray>{newA, b, c};
    QTest::newRow("every line of the key rewritten")
        << QList<QByteArray>{a, b, a} << newA << false << QList<QByteArray>{newA, b, newA};
    // The append follows the last lookup, not what the rewrite found.
    QTest::newRow("absent but present: replaced and appended")
        << QList<QByteArray>{a, b, c} << newA << true << QList<QByteArray>{newA, b, c, newA};
    // With `absent` false and no matching line, the list comes back unchanged and the station is
    // not learnt.
    QTest::newRow("present but missing: nothing written")
        << QList<QByteArray>{a, b, c} << newD << false << QList<QByteArray>{a, b, c};
    QTest::newRow("empty directory") << QList<QByteArray>{} << newD << true << QList<QByteArray>{newD};
    // The lookup finds a line whose key has blanks around the callsign: the
    // recording replaces it, as any line the lookup finds.
    QTest::newRow("untrimmed key") << QList<QByteArray>{" F1ABC       76 JEAN"} << newA << false
                                   << QList<QByteArray>{newA};
    // A line holding only the callsign, shorter than its 12 columns: the
    // lookup finds it, so the recording replaces it and the station is learnt.
    QTest::newRow("callsign alone, short line")
        << QList<QByteArray>{"F1ABC", b} << newA << false << QList<QByteArray>{newA, b};
    QTest::newRow("callsign and blanks, short line")
        << QList<QByteArray>{"F1ABC   ", b} << newA << false << QList<QByteArray>{newA, b};
    // Matching uses the whole callsign, so 'F1ABCD' is left alone; with `absent` false, nothing is
    // added.
    QTest::newRow("longer callsign not taken for it")
        << QList<QByteArray>{"F1ABCD"} << newA << false << QList<QByteArray>{"F1ABCD"};
}

// The same on the file, after the lookup the recording makes first.
void tst_first_names::short_line_learnt_on_file() {
    TestEnv env;
    env.writeFile(progdir::kDirectory, "F5XYZ           PAUL\r\nF1ABC\r\n");
    const QString path = env.path(progdir::kDirectory);
    const prenoms::Lookup found = prenoms::Cherche_Prenom(path, "F1ABC");
    QVERIFY(found.found);
    // Passing !found.found makes `absent` false, so the short line is rewritten in place instead
    // of a second line being appended.
    QCOMPARE(prenoms::Ajout_Prenom(path, prenoms::ligne("F1ABC", "76", "JEAN"), !found.found), 0);
    QCOMPARE(env.readFile(progdir::kDirectory),
             QByteArray("F5XYZ           PAUL\r\nF1ABC        76 JEAN\r\n"));
    const prenoms::Lookup learnt = prenoms::Cherche_Prenom(path, "F1ABC");
    QCOMPARE(learnt.prenom, QByteArray("JEAN"));
    QCOMPARE(learnt.departement, QByteArray("76"));
}

// Each row runs on the list and then on a file holding the same lines, and the file must end up
// exactly as crlf(expected), with no scratch file left behind.
void tst_first_names::with_line() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, ligne);
    QFETCH(bool, absent);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(prenoms::withLine(lines, ligne, absent), expected);

    // The file form writes the same lines.
    TestEnv env;
    env.writeFile(kDirectory, crlf(lines));
    QCOMPARE(prenoms::Ajout_Prenom(env.path(kDirectory), ligne, absent), 0);
    QCOMPARE(env.readFile(kDirectory), crlf(expected));
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));
}

void tst_first_names::write_on_file_keeps_crlf_and_windows1252() {
    TestEnv env;
    env.writeFile(kDirectory, "F1ABC        76 JEAN\r\n");
    // ligne takes the `prenom` as code-page bytes already; the file must hold one byte per
    // accented letter, and the lookup must return the same bytes.
    const QByteArray helene = prenoms::ligne("F4ACC", "75", cp1252("HÉLÈNE"));
    QCOMPARE(prenoms::Ajout_Prenom(env.path(kDirectory), helene, true), 0);
    QCOMPARE(env.readFile(kDirectory),
             QByteArray("F1ABC        76 JEAN\r\nF4ACC        75 H\xC9L\xC8NE\r\n"));
    const prenoms::Lookup l = prenoms::Cherche_Prenom(env.path(kDirectory), "F4ACC");
    QCOMPARE(l.prenom, QByteArray("H\xC9L\xC8NE"));
}

void tst_first_names::write_creates_missing_directory() {
    TestEnv env;
    QVERIFY(!env.exists(kDirectory));
    // A missing directory is created by the first write. With `absent` true it holds the new line;
    // with `absent` false (below) it is created empty.
    QCOMPARE(prenoms::Ajout_Prenom(env.path(kDirectory), "F1ABC        76 JEAN", true), 0);
    QCOMPARE(env.readFile(kDirectory), QByteArray("F1ABC        76 JEAN\r\n"));

    TestEnv other;
    QCOMPARE(prenoms::Ajout_Prenom(other.path(kDirectory), "F1ABC        76 JEAN", false), 0);
    QVERIFY(other.exists(kDirectory));
    QCOMPARE(other.readFile(kDirectory), QByteArray());
}

void tst_first_names::write_that_changes_nothing_leaves_file_alone() {
    TestEnv env;
    // LF line ends and no final line end: the merge changes no line here, so the file must keep
    // its exact bytes.
    const QByteArray content = "F1ABC        76 JEAN\nF5XYZ        01 ANNE";
    env.writeFile(kDirectory, content);
    QCOMPARE(prenoms::Ajout_Prenom(env.path(kDirectory), "F1ABC        76 JEAN", false), 0);
    QCOMPARE(env.readFile(kDirectory), content);
}

void tst_first_names::failed_write_leaves_directory_whole_data() {
    // Each failing step comes with the errno the hook returns and the code Ajout_Prenom must
    // report. Every case runs both without and with an append.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("absent");
    for (const bool absent : {false, true}) {
        const QByteArray suffix = absent ? " (replace and append)" : " (replace)";
        QTest::newRow(("scratch refused" + suffix).constData())
            << int(fileio::Step::Open) << EACCES << 70 << absent;
        QTest::newRow(("disk full" + suffix).constData())
            << int(fileio::Step::Write) << ENOSPC << 61 << absent;
        QTest::newRow(("flush fails" + suffix).constData()) << int(fileio::Step::Sync) << EIO << 57 << absent;
        QTest::newRow(("rename fails" + suffix).constData())
            << int(fileio::Step::Rename) << EROFS << 70 << absent;
    }
}

void tst_first_names::failed_write_leaves_directory_whole() {
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(int, code);
    QFETCH(bool, absent);
    TestEnv env;
    const QByteArray content = crlf(directory());
    env.writeFile(kDirectory, content);
    // Open, Write and Sync fail only on the scratch file's path, so reading the directory itself
    // still works. Rename fails whatever path it gets. Because || binds before ?:, either
    // condition yields err.
    fileio::setFaultHook([&](fileio::Step s, const QString& path) {
        if (int(s) != step)
            return 0;
        return s == fileio::Step::Rename || path.contains(QStringLiteral("Temporaire")) ? err : 0;
    });
    const int result = prenoms::Ajout_Prenom(env.path(kDirectory), "F1ABC        27 JEAN-LUC", absent);
    // The hook is cleared before any comparison, because a failing QCOMPARE returns at once and
    // would leave the hook active for the following rows.
    fileio::setFaultHook({});
    QCOMPARE(result, code);
    // Whichever step failed, the directory keeps its exact bytes and no scratch file is left.
    QCOMPARE(env.readFile(kDirectory), content);
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));
}

QTEST_MAIN(tst_first_names)
#include "tst_first_names.moc"
