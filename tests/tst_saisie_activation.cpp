// The main window follows the activation Setup describes: the reference as
// the confirmation stores it (trimmed, no-break spaces included), another
// activation confirmed while the window is open, and a log that cannot be read.

#include "SaisieFixture.h"

#include <QDir>

#include <cerrno>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

QStringList dataFiles(const TestEnv& env) {
    QStringList out = QDir(env.dir()).entryList(QDir::Files, QDir::Name);
    out.removeAll(QStringLiteral("settings.ini"));
    return out;
}

} // namespace

class tst_saisie_activation : public QObject {
    Q_OBJECT
private slots:
    void reference_is_trimmed_data();
    void reference_is_trimmed();
    void another_activation_confirmed();
    void unreadable_log_keeps_the_list_and_stops_entry();
};

void tst_saisie_activation::reference_is_trimmed_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("blank after") << fixture::kRef + QLatin1Char(' ');
    QTest::newRow("no-break space after") << fixture::kRef + QChar(0x00A0);
    QTest::newRow("no-break space before") << QChar(0x00A0) + fixture::kRef;
    QTest::newRow("blanks around") << QStringLiteral("  ") + fixture::kRef + QStringLiteral(" \u00A0");
}

// A blank typed after the reference in Setup once started a second log
// "DFCF 76054 .txt": the QSO goes to the activation's log, the export keeps
// its name.
void tst_saisie_activation::reference_is_trimmed() {
    QFETCH(QString, typed);
    Saisie s(fixture::qsoLines(2));
    QVERIFY(s.open());
    s.tick();
    s.setField("Num_Activite", typed);
    s.typeEnter(QStringLiteral("ON4AB"));
    s.button("Valide_Q")->click();
    s.action("Mnu_ADIF")->trigger();
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral("Le fichier a été crée sous le nom DFCF 76054.adi")});
    QCOMPARE(s.log().size(), 3);
    QCOMPARE(dataFiles(s.env),
             (QStringList{QStringLiteral("DFCF 76054.adi"), fixture::kLogName, progdir::kDirectory}));
    QVERIFY(s.label("Label3")->text().contains(QStringLiteral("référence DFCF 76054 par")));
}

// Setup confirmed again with another activation: headings, list, tally and
// the next number are that activation's; a QSO deleted from the other log
// cannot be brought back into this one.
void tst_saisie_activation::another_activation_confirmed() {
    Saisie s(fixture::qsoLines(4));
    QVERIFY(s.open());
    s.tick();
    s.list()->setListIndex(3);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    QVERIFY(s.button("Recupere")->isEnabled());
    const QByteArray other = qsoLine("20/02/06", "10:00", "F6ZZZ", "27", "LUC");
    s.env.writeFile(QStringLiteral("DFCF 27001.txt"), other + "\r\n");
    s.setField("Num_Activite", QStringLiteral("DFCF 27001"));
    s.setField("Nom_Activite", QStringLiteral("Abbaye"));
    s.window->open();
    QCOMPARE(s.items(), QStringList{QStringLiteral("   1  ") + QString::fromLatin1(other)});
    QCOMPARE(s.text("Num_Q"), QStringLiteral("2"));
    QCOMPARE(s.edit("Tot_Depa")->text(), QStringLiteral("1")); // 27, on every band
    QVERIFY(s.label("Label3")->text().contains(QStringLiteral("Abbaye   référence DFCF 27001")));
    QVERIFY(!s.button("Recupere")->isEnabled());

    s.typeEnter(QStringLiteral("ON4AB"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.readFile(QStringLiteral("DFCF 27001.txt")).count("\r\n"), 2);
    QCOMPARE(s.log().size(), 3);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("3"));
}

// A log that is there but cannot be read: the list stays as it was, the
// operator is told, and no QSO is taken until the log can be read again.
void tst_saisie_activation::unreadable_log_keeps_the_list_and_stops_entry() {
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.tick();
    const QString log = s.env.path(fixture::kLogName);
    fileio::setFaultHook([&](fileio::Step step, const QString& path) {
        return step == fileio::Step::Open && path == log ? EIO : 0;
    });
    const QString told =
        QStringLiteral("Le log DFCF 76054.txt ne peut pas être lu (Erreur  57) : la liste des "
                       "QSO reste telle qu'elle était et aucun QSO n'est enregistré tant qu'il "
                       "ne peut pas être lu.");
    s.window->open(); // Setup confirmed again
    QCOMPARE(s.env.messages.texts(), QStringList{told});
    QCOMPARE(s.list()->count(), 3);
    QCOMPARE(s.text("Num_Q"), QStringLiteral("4"));

    s.typeEnter(QStringLiteral("ON4AB"));
    QCOMPARE(s.env.messages.count(), 2);
    QVERIFY(s.hasFocus("Indi_Q"));
    QCOMPARE(s.text("Indi_Q"), QStringLiteral("ON4AB"));
    s.find<QWidget>("Dpt_Q")->setEnabled(true);
    s.button("Valide_Q")->setEnabled(true);
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.count(), 3);
    QCOMPARE(s.env.messages.last(), told);
    fileio::setFaultHook({});
    QCOMPARE(s.log(), lines);
    QCOMPARE(s.list()->count(), 3);

    s.find<QWidget>("Indi_Q")->setFocus();
    s.enter();
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.count(), 3);
    QCOMPARE(s.log().size(), 4);
    QCOMPARE(s.list()->count(), 4);
}

QTEST_MAIN(tst_saisie_activation)
#include "tst_saisie_activation.moc"
