/*
 * Data-driven QTest cases for the log entry checks: date, time and département validation, French
 * callsign detection, and the duplicate-contact lookup. Each check has a `_data` slot that
 * declares columns and adds named rows, and a matching slot that fetches one row at a time and
 * compares the function's result with the expected value. The duplicate tests share one fixture
 * log. It mixes records built through `qso::buildLine` with a blank line, a free-text line and a
 * truncated record.
 */
#include "Sous_Programmes.h"
#include "storage/LogFile.h"

#include <QTest>

namespace {

// Builds one log record through `qso::buildLine`. Département "76" and both RST reports "59" are
// fixed, so only the fields the duplicate search looks at or reports vary between fixture lines.
QByteArray qsoLine(const char* date, const char* time, const char* call, const char* prenom, const char* band,
                   const char* mode) {
    qso::Fields f;
    f.date = date;
    f.time = time;
    f.callsign = call;
    f.departement = "76";
    f.prenom = prenom;
    f.rstRecu = "59";
    f.rstEnvoye = "59";
    f.mode = mode;
    f.band = band;
    return qso::buildLine(f);
}

// Fixture log, in order: a blank line, two F5XYZ contacts on 14 CW on different days (to show
// which match is reported), a non-record "Notes" line, a 144 contact with an empty first name, a
// 12-character call on 1.8, and an F6BBB record cut to 66 bytes. The truncated record is expected
// not to match.
QList<QByteArray> logLines() {
    return {
        QByteArray(),
        qsoLine("14/01/06", "08:35", "F5XYZ", "PAUL", "14", "CW"),
        qsoLine("14/01/06", "10:00", "F1ABC", "JEAN", "7", "SSB"),
        "Notes",
        qsoLine("15/01/06", "09:00", "F5XYZ", "PIERRE", "14", "CW"),
        qsoLine("15/01/06", "11:00", "F2AAA", "", "144", "SSB"),
        qsoLine("15/01/06", "12:00", "TM100ABCDEFG", "MARIE", "1.8", "CW"),
        qsoLine("15/01/06", "13:00", "F6BBB", "LUC", "7", "SSB").left(66),
    };
}

} // namespace

// QTest pairs each `_data` slot with the slot of the same name minus the suffix and runs the
// latter once per row.
class tst_sous_programmes : public QObject {
    Q_OBJECT
private slots:
    void date_check_data();
    void date_check();
    void time_check_data();
    void time_check();
    void departement_check_data();
    void departement_check();
    void french_callsign_data();
    void french_callsign();
    void duplicate_data();
    void duplicate();
};

// Rows expect 0 for a real dd/mm/yy date and 1 otherwise. Year 06 is common, while 08 and 00 are
// leap years, so 29/02 passes only for the latter two. The text must be exactly eight characters
// with slashes at the separator positions, and only ASCII digits count: the Arabic-Indic digits
// row fails.
void tst_sous_programmes::date_check_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("erreur");
    QTest::newRow("date") << QStringLiteral("14/01/06") << 0;
    QTest::newRow("no such day") << QStringLiteral("99/99/99") << 1;
    QTest::newRow("31 February") << QStringLiteral("31/02/06") << 1;
    QTest::newRow("29 February of a common year") << QStringLiteral("29/02/06") << 1;
    QTest::newRow("29 February of a leap year") << QStringLiteral("29/02/08") << 0;
    QTest::newRow("29 February 2000") << QStringLiteral("29/02/00") << 0;
    QTest::newRow("31 December 1999") << QStringLiteral("31/12/99") << 0;
    QTest::newRow("day 0") << QStringLiteral("00/01/06") << 1;
    QTest::newRow("month 13") << QStringLiteral("14/13/06") << 1;
    QTest::newRow("four-digit year") << QStringLiteral("14/01/2006") << 1;
    QTest::newRow("7 characters") << QStringLiteral("14/1/06") << 1;
    QTest::newRow("dashes") << QStringLiteral("14-01-06") << 1;
    QTest::newRow("letter") << QStringLiteral("14/01/0a") << 1;
    QTest::newRow("blank for a digit") << QStringLiteral(" 4/01/06") << 1;
    QTest::newRow("trailing blank") << QStringLiteral("14/01/06 ") << 1;
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("digits without slashes") << QStringLiteral("14010600") << 1;
    QTest::newRow("other script digits") << QStringLiteral("١٤/01/06") << 1;
}

void tst_sous_programmes::date_check() {
    // `QFETCH` must use the same name and type as the matching `addColumn`, or the test aborts.
    QFETCH(QString, texte);
    QFETCH(int, erreur);
    QCOMPARE(Controle_Date(texte), erreur);
}

// Rows expect 0 only for hh:mm with hour 00–23 and minute 00–59. The colon must be present, and
// the text must be exactly five characters, so "14:2" and "14:02:00" both fail.
void tst_sous_programmes::time_check_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("erreur");
    QTest::newRow("time") << QStringLiteral("08:35") << 0;
    QTest::newRow("no such time") << QStringLiteral("29:75") << 1;
    QTest::newRow("hour 24") << QStringLiteral("24:00") << 1;
    QTest::newRow("minute 60") << QStringLiteral("14:60") << 1;
    QTest::newRow("last minute of the day") << QStringLiteral("23:59") << 0;
    QTest::newRow("midnight") << QStringLiteral("00:00") << 0;
    QTest::newRow("h for colon") << QStringLiteral("14h02") << 1;
    QTest::newRow("no colon") << QStringLiteral("1402") << 1;
    QTest::newRow("one minute digit") << QStringLiteral("14:2") << 1;
    QTest::newRow("seconds") << QStringLiteral("14:02:00") << 1;
    QTest::newRow("letter") << QStringLiteral("a4:02") << 1;
    QTest::newRow("empty") << QString() << 1;
}

void tst_sous_programmes::time_check() {
    QFETCH(QString, texte);
    QFETCH(int, erreur);
    QCOMPARE(Controle_Heure(texte), erreur);
}

// The expected value is the exact message returned, and an empty `QString` means the département
// is accepted. The messages must match character for character, trailing parenthesis included.
void tst_sous_programmes::departement_check_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("message");
    const QString length = QStringLiteral("2 caractères pour le département");
    const QString first = QStringLiteral("Que des chiffres pour le 1er caractère");
    const QString corsica = QStringLiteral("Que des chiffres ou 2a ou 2b)");
    const QString other = QStringLiteral("Département 2a ou 2b uniquement)");
    QTest::newRow("75") << QStringLiteral("75") << QString();
    QTest::newRow("00") << QStringLiteral("00") << QString();
    QTest::newRow("99") << QStringLiteral("99") << QString();
    QTest::newRow("2a") << QStringLiteral("2a") << QString();
    QTest::newRow("2A") << QStringLiteral("2A") << QString();
    QTest::newRow("2b") << QStringLiteral("2b") << QString();
    QTest::newRow("2B") << QStringLiteral("2B") << QString();
    // Length is checked before content. "x" gets the length message, not the first-character one,
    // and "2aa" fails on length even though "2a" is valid.
    QTest::newRow("one character") << QStringLiteral("7") << length;
    QTest::newRow("empty") << QString() << length;
    QTest::newRow("three characters") << QStringLiteral("2aa") << length;
    QTest::newRow("letter first") << QStringLiteral("x1") << first;
    QTest::newRow("blank first") << QStringLiteral(" 7") << first;
    QTest::newRow("length before first character") << QStringLiteral("x") << length;
    // A or B after a first digit other than 2 gives the Corsica message. Any other non-digit
    // second character, including "2c" and a blank, gives the last message.
    QTest::newRow("3a") << QStringLiteral("3a") << corsica;
    QTest::newRow("9B") << QStringLiteral("9B") << corsica;
    QTest::newRow("2c") << QStringLiteral("2c") << other;
    QTest::newRow("7x") << QStringLiteral("7x") << other;
    QTest::newRow("digit and blank") << QStringLiteral("7 ") << other;
}

void tst_sous_programmes::departement_check() {
    QFETCH(QString, texte);
    QFETCH(QString, message);
    QCOMPARE(Controle_Departement(texte), message);
}

// Lowercase "f1abc" counts as French, but the T-prefixed calls only count in uppercase ("tm5abc"
// and "Tm5ABC" are rejected). A lone "T" or "H", and prefixes such as TA or HB, are not French.
void tst_sous_programmes::french_callsign_data() {
    QTest::addColumn<QString>("indicatif");
    QTest::addColumn<bool>("french");
    for (const char* call : {"F1ABC", "f1abc", "FR5AB", "TH1A", "TK5XX", "TM5ABC", "TP2CE", "TQ7A", "TV6A",
                             "TW1A", "HW1A", "HX2B", "HY3C"})
        QTest::newRow(call) << QString::fromLatin1(call) << true;
    for (const char* call :
         {"EA3XYZ", "ON4ABC", "tm5abc", "Tm5ABC", "TA1ABC", "HB9XX", "T", "H", "", "DF1AB"})
        QTest::newRow(*call ? call : "empty") << QString::fromLatin1(call) << false;
}

void tst_sous_programmes::french_callsign() {
    QFETCH(QString, indicatif);
    QFETCH(bool, french);
    QCOMPARE(Indicatif_Francais(indicatif), french);
}

// Each row gives the log, the searched call, band and mode, and what `Cherche_Doublon` should
// report. Matching is exact on all three keys. A call prefix, a different letter case, 7 against
// 144 in either direction, or a band written with a unit all fail to match.
void tst_sous_programmes::duplicate_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("indicatif");
    QTest::addColumn<QByteArray>("bande");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("heure");
    QTest::addColumn<QByteArray>("prenom");
    // When nothing is found, the reported date, time and first name are expected to be empty.
    const QByteArray none;
    QTest::newRow("empty log") << QList<QByteArray>{} << QByteArray("F5XYZ") << QByteArray("14")
                               << QByteArray("CW") << false << none << none << none;
    QTest::newRow("same call, same band, other mode") << logLines() << QByteArray("F5XYZ") << QByteArray("14")
                                                      << QByteArray("SSB") << false << none << none << none;
    // Both F5XYZ records match. The expected values are those of the earlier 14/01/06 line, so the
    // search must return the first match in log order.
    QTest::newRow("first of two is reported")
        << logLines() << QByteArray("F5XYZ") << QByteArray("14") << QByteArray("CW") << true
        << QByteArray("14/01/06") << QByteArray("08:35") << QByteArray("PAUL");
    QTest::newRow("band 7") << logLines() << QByteArray("F1ABC") << QByteArray("7") << QByteArray("SSB")
                            << true << QByteArray("14/01/06") << QByteArray("10:00") << QByteArray("JEAN");
    QTest::newRow("stored on 7, entered on 144") << logLines() << QByteArray("F1ABC") << QByteArray("144")
                                                 << QByteArray("SSB") << false << none << none << none;
    QTest::newRow("stored on 144, entered on 7") << logLines() << QByteArray("F2AAA") << QByteArray("7")
                                                 << QByteArray("SSB") << false << none << none << none;
    // A match whose record has an empty first name still counts as found, with an empty `prenom`.
    QTest::newRow("144 with empty first name")
        << logLines() << QByteArray("F2AAA") << QByteArray("144") << QByteArray("SSB") << true
        << QByteArray("15/01/06") << QByteArray("11:00") << QByteArray();
    QTest::newRow("1.8 and a 12-character call")
        << logLines() << QByteArray("TM100ABCDEFG") << QByteArray("1.8") << QByteArray("CW") << true
        << QByteArray("15/01/06") << QByteArray("12:00") << QByteArray("MARIE");
    QTest::newRow("beginning of a call") << logLines() << QByteArray("F1AB") << QByteArray("7")
                                         << QByteArray("SSB") << false << none << none << none;
    QTest::newRow("callsign case-sensitive") << logLines() << QByteArray("f1abc") << QByteArray("7")
                                             << QByteArray("SSB") << false << none << none << none;
    QTest::newRow("mode case-sensitive") << logLines() << QByteArray("F5XYZ") << QByteArray("14")
                                         << QByteArray("cw") << false << none << none << none;
    QTest::newRow("band with unit matches nothing")
        << logLines() << QByteArray("F1ABC") << QByteArray("7 Mhz") << QByteArray("SSB") << false << none
        << none << none;
    QTest::newRow("line cut before its band") << logLines() << QByteArray("F6BBB") << QByteArray("7")
                                              << QByteArray("SSB") << false << none << none << none;
}

void tst_sous_programmes::duplicate() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, indicatif);
    QFETCH(QByteArray, bande);
    QFETCH(QByteArray, mode);
    QFETCH(bool, found);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, heure);
    QFETCH(QByteArray, prenom);
    // All four `Doublon` fields are compared on every row, so a not-found result must also leave
    // date, time and first name empty.
    const Doublon d = Cherche_Doublon(lines, indicatif, bande, mode);
    QCOMPARE(d.found, found);
    QCOMPARE(d.date, date);
    QCOMPARE(d.heure, heure);
    QCOMPARE(d.prenom, prenom);
}

// `QTEST_MAIN` supplies `main`. The `.moc` include is needed because the `Q_OBJECT` class is
// declared in this .cpp rather than in a header.
QTEST_MAIN(tst_sous_programmes)
#include "tst_sous_programmes.moc"
