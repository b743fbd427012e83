/*
 * Checks the low-level pieces the rest of the program relies on. These are 1-based clamped
 * substring cutting, and conversion to and from the single-byte Windows-1252 code page, which
 * refuses control and unencodable characters. They also include settings stored in an INI group
 * whose name ends in a blank, the revision texts, and fileio's line splitting, appending,
 * replacing and error codes. The file helpers are driven through fileio::setFaultHook, which makes
 * a chosen step (open, write, sync or rename) return an errno. Each such test checks the returned
 * code and that the file on disk kept its earlier content.
 */
#include "setup/Revision.h"
#include "setup/Settings.h"
#include "storage/FileIo.h"
#include "storage/Text.h"
#include "support/TestEnv.h"

#include <QSettings>
#include <QTest>

#include <cerrno>

class tst_foundation : public QObject {
    Q_OBJECT
private slots:
    void cutting_never_fails_data();
    void cutting_never_fails();
    void cp1252_round_trip();
    void cp1252_refuses_what_it_cannot_hold();
    void upper_keeps_accents();
    void control_characters_are_refused_data();
    void control_characters_are_refused();
    void undefined_bytes_survive_a_round_trip();
    void append_after_a_line_without_its_end();
    void settings_section_has_its_blank();
    void settings_booleans_round_trip();
    void revision_texts();
    void split_lines_data();
    void split_lines();
    void replace_file_is_atomic_on_failure_data();
    void replace_file_is_atomic_on_failure();
    void append_failing_half_way_leaves_earlier_lines();
    void errno_mapping_data();
    void errno_mapping();
    void error_texts();
};

// text::mid counts columns from 1 and never fails: 'abcdef' from 2 for 3 gives 'bcd', and from 5
// for 10 gives the last two. A start beyond the end, column zero or a negative length gives an
// empty result.
void tst_foundation::cutting_never_fails_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("inside") << QByteArray("abcdef") << 2 << 3 << QByteArray("bcd");
    QTest::newRow("past the end") << QByteArray("abcdef") << 5 << 10 << QByteArray("ef");
    QTest::newRow("beyond") << QByteArray("abc") << 10 << 2 << QByteArray();
    QTest::newRow("empty line") << QByteArray() << 1 << 8 << QByteArray();
    QTest::newRow("column zero") << QByteArray("abc") << 0 << 2 << QByteArray();
    QTest::newRow("negative length") << QByteArray("abc") << 1 << -1 << QByteArray();
}

void tst_foundation::cutting_never_fails() {
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(int, length);
    QFETCH(QByteArray, expected);
    QCOMPARE(text::mid(line, column, length), expected);
}

void tst_foundation::cp1252_round_trip() {
    const QString s = QStringLiteral("éèçàœŒ€ÿŸ«»");
    const auto bytes = text::encode(s);
    QVERIFY(bytes.has_value());
    // Each character here, ligatures included, takes a single code-page byte, so the sizes match.
    // Decoding must then give back the exact string.
    QCOMPARE(bytes->size(), s.size());
    QCOMPARE(bytes->at(0), char(0xE9));
    QCOMPARE(bytes->at(6), char(0x80));
    QCOMPARE(text::decode(*bytes), s);
}

void tst_foundation::cp1252_refuses_what_it_cannot_hold() {
    // encode returns no value at all, rather than a partial result, when any character falls
    // outside the code page. firstUnencodable names the first such character and is empty when
    // there is none.
    QVERIFY(!text::encode(QStringLiteral("Łukasz")).has_value());
    QCOMPARE(text::firstUnencodable(QStringLiteral("AŁB")), QStringLiteral("Ł"));
    QVERIFY(text::firstUnencodable(QStringLiteral("Hélène")).isEmpty());
    QVERIFY(text::unencodableMessage(QStringLiteral("Ł"), QStringLiteral("Prénom"))
                .contains(QStringLiteral("Ł")));
}

void tst_foundation::upper_keeps_accents() {
    // upper works on code-page bytes, mapping accented and ligature letters to their capitals.
    QCOMPARE(text::upper(cp1252("hélène œ ÿ")), cp1252("HÉLÈNE Œ Ÿ"));
    // No single capital in the code page: kept as it is.
    QCOMPARE(text::upper(cp1252("ß")), cp1252("ß"));
}

// Line ends, tab and DEL are refused like unencodable characters, so a pasted value cannot break a
// line in a line-based file.
void tst_foundation::control_characters_are_refused_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("pasted line end") << QStringLiteral("AB\r\nCD");
    QTest::newRow("lone LF") << QStringLiteral("AB\nCD");
    QTest::newRow("tab") << QStringLiteral("AB\tCD");
    QTest::newRow("DEL") << QStringLiteral("AB\x7f");
}

void tst_foundation::control_characters_are_refused() {
    QFETCH(QString, value);
    QVERIFY(!text::encode(value).has_value());
    QVERIFY(!text::firstUnencodable(value).isEmpty());
    QVERIFY(text::unencodableMessage(value, QStringLiteral("Prénom"))
                .contains(QStringLiteral("caractère de contrôle")));
    // The lossy form never breaks a line either.
    const QByteArray lossy = text::encodeLossy(value);
    QVERIFY(!lossy.contains('\r') && !lossy.contains('\n') && !lossy.contains('\t'));
    // encodeLossy keeps one byte per character, so widths computed on the string still hold after
    // the control characters are replaced.
    QCOMPARE(lossy.size(), value.size());
}

void tst_foundation::undefined_bytes_survive_a_round_trip() {
    // 0x81 0x8D 0x8F 0x90 0x9D have no character in the code page; a file holding
    // one (UTF-8 text of another program) must still be written back unchanged.
    const QByteArray bytes("\x81\x8d\x8f\x90\x9d\xc3\x81");
    // Each undefined byte must decode to a character that encodes back to that same byte, so
    // rewriting such a file leaves it unchanged.
    const auto back = text::encode(text::decode(bytes));
    QVERIFY(back.has_value());
    QCOMPARE(*back, bytes);
}

void tst_foundation::append_after_a_line_without_its_end() {
    TestEnv env;
    env.writeFile(QStringLiteral("log.txt"), "line 1\r\nline 2 typed by hand");
    // The second line has no line end, so appendLine first adds the missing CRLF to keep the new
    // line from running on after it.
    QCOMPARE(fileio::appendLine(env.path(QStringLiteral("log.txt")), "line 3"), 0);
    QCOMPARE(env.readFile(QStringLiteral("log.txt")),
             QByteArray("line 1\r\nline 2 typed by hand\r\nline 3\r\n"));
    // A failing append takes back the line end it added too.
    fileio::setFaultHook([](fileio::Step s, const QString&) { return s == fileio::Step::Sync ? EIO : 0; });
    env.writeFile(QStringLiteral("log2.txt"), "unterminated");
    QCOMPARE(fileio::appendLine(env.path(QStringLiteral("log2.txt")), "new"), 57);
    fileio::setFaultHook({});
    QCOMPARE(env.readFile(QStringLiteral("log2.txt")), QByteArray("unterminated"));
}

void tst_foundation::settings_section_has_its_blank() {
    TestEnv env;
    // Under a TestEnv, settings::write lands in settings.ini inside it, in a group spelt with a
    // trailing blank. The key is found under that spelling and not under the group without it.
    settings::write(settings::kIndicatif, QStringLiteral("F1ABC"));
    QSettings raw(env.path(QStringLiteral("settings.ini")), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Setup /Indicatif")).toString(), QStringLiteral("F1ABC"));
    QVERIFY(!raw.contains(QStringLiteral("Setup/Indicatif")));
    // A value under the group without the blank is ignored, so read falls back to its default;
    // with no default given, it returns an empty string.
    raw.setValue(QStringLiteral("Setup/Logger"), QStringLiteral("WRONG"));
    raw.sync();
    QCOMPARE(settings::read(settings::kLogger, QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(settings::read(settings::kNumActivite), QString());
}

void tst_foundation::settings_booleans_round_trip() {
    TestEnv env;
    // readBool returns the given default until a value is written, then the written value whatever
    // default is passed.
    QCOMPARE(settings::readBool(settings::kModeRefrappe, false), false);
    settings::writeBool(settings::kModeRefrappe, true);
    QCOMPARE(settings::readBool(settings::kModeRefrappe, false), true);
    settings::writeBool(settings::kModeRefrappe, false);
    QCOMPARE(settings::readBool(settings::kModeRefrappe, true), false);
}

void tst_foundation::revision_texts() {
    QCOMPARE(revision::revision(), QStringLiteral(" 1.3.1"));
    QCOMPARE(revision::caption(), QStringLiteral("  Orvane_Assistant    Revision  1.3.1"));
    const QString h = revision::history();
    // The history is 14 CRLF-terminated lines, so splitting gives 15 parts, the last one empty,
    // and index 13 is the final entry.
    QVERIFY(h.endsWith(QStringLiteral("\r\n")));
    QCOMPARE(h.count(QStringLiteral("\r\n")), 14);
    QVERIFY(h.split(QStringLiteral("\r\n")).at(13).startsWith(QStringLiteral("V1.3.1   le 02/05/2012")));
}

// splitLines accepts CRLF or a lone LF and keeps empty lines inside. It adds no trailing empty
// element for a final line end, and empty content gives no lines.
void tst_foundation::split_lines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("no final end") << QByteArray("a\r\nb") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone lf") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
}

void tst_foundation::split_lines() {
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(fileio::splitLines(content), lines);
}

void tst_foundation::replace_file_is_atomic_on_failure_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    QTest::newRow("open refused") << int(fileio::Step::Open) << EACCES << 70;
    QTest::newRow("disk full half-way") << int(fileio::Step::Write) << ENOSPC << 61;
    QTest::newRow("flush fails") << int(fileio::Step::Sync) << EIO << 57;
    QTest::newRow("rename fails") << int(fileio::Step::Rename) << EROFS << 70;
}

void tst_foundation::replace_file_is_atomic_on_failure() {
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(int, code);
    TestEnv env;
    env.writeFile(QStringLiteral("log.txt"), "old 1\r\nold 2\r\n");
    // This hook fails the chosen step on every path it is called with.
    fileio::setFaultHook([&](fileio::Step s, const QString&) { return int(s) == step ? err : 0; });
    const int result =
        fileio::replaceFile(env.path(QStringLiteral("log.txt")), env.path(QStringLiteral("Temporaire.txt")),
                            QByteArray("new content that is long\r\n"));
    fileio::setFaultHook({});
    QCOMPARE(result, code);
    // Whatever step fails, the target keeps its old content and no scratch file is left behind.
    QCOMPARE(env.readFile(QStringLiteral("log.txt")), QByteArray("old 1\r\nold 2\r\n"));
    QVERIFY(!env.exists(QStringLiteral("Temporaire.txt")));

    // With the hook cleared, the same scratch name works again and the replacement goes through.
    QCOMPARE(fileio::replaceFile(env.path(QStringLiteral("log.txt")),
                                 env.path(QStringLiteral("Temporaire.txt")), QByteArray("new\r\n")),
             0);
    QCOMPARE(env.readFile(QStringLiteral("log.txt")), QByteArray("new\r\n"));
}

void tst_foundation::append_failing_half_way_leaves_earlier_lines() {
    TestEnv env;
    env.writeFile(QStringLiteral("log.txt"), "line 1\r\n");
    fileio::setFaultHook(
        [](fileio::Step s, const QString&) { return s == fileio::Step::Write ? ENOSPC : 0; });
    // A write failing with ENOSPC gives its code, and the file keeps only its earlier line; a
    // later append then works normally.
    QCOMPARE(fileio::appendLine(env.path(QStringLiteral("log.txt")), QByteArray(104, 'x')), 61);
    fileio::setFaultHook({});
    QCOMPARE(env.readFile(QStringLiteral("log.txt")), QByteArray("line 1\r\n"));
    QCOMPARE(fileio::appendLine(env.path(QStringLiteral("log.txt")), "line 2"), 0);
    QCOMPARE(env.readFile(QStringLiteral("log.txt")), QByteArray("line 1\r\nline 2\r\n"));
}

// Each listed errno maps to a fixed code, with EACCES and EROFS sharing one; any errno outside the
// table gets the common fallback.
void tst_foundation::errno_mapping_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    QTest::newRow("ENOENT") << ENOENT << 53;
    QTest::newRow("EACCES") << EACCES << 70;
    QTest::newRow("EROFS") << EROFS << 70;
    QTest::newRow("ENOMEDIUM") << ENOMEDIUM << 71;
    QTest::newRow("ENOSPC") << ENOSPC << 61;
    QTest::newRow("ENOTDIR") << ENOTDIR << 76;
    QTest::newRow("EIO") << EIO << 57;
    QTest::newRow("other") << EBADF << 75;
}

void tst_foundation::errno_mapping() {
    QFETCH(int, err);
    QFETCH(int, code);
    QCOMPARE(fileio::codeFromErrno(err), code);
}

void tst_foundation::error_texts() {
    // Codes with a known text get it after the number; others stop after the number.
    QCOMPARE(fileio::errorText(70), QStringLiteral("Erreur  70 Disquette protegée"));
    QCOMPARE(fileio::errorText(71), QStringLiteral("Erreur  71 Pas de disquette dans le lecteur"));
    QCOMPARE(fileio::errorText(53), QStringLiteral("Erreur  53"));
}

QTEST_MAIN(tst_foundation)
#include "tst_foundation.moc"
