// Setup's reference stays editable while the main window is open. One that
// cannot name the log in the program folder ("../X", emptied, blanks) is
// refused before the log is read or written, and before an export: the
// operator is told, and the files, the list and the fields stay as they were.

#include "SaisieFixture.h"

#include "setup/ActivityRegister.h"

#include <QDir>

using fixture::Saisie;

namespace {

// Outside the program folder, beside it: what "../" would reach.
const QString kOutside = QStringLiteral("OrvaneRefusee");

QString refusal(const QString& reference) {
    return QStringLiteral("Le numéro de l'activité dans la fenêtre Setup n'est pas valide : ") +
           activity::referenceProblem(reference) +
           QStringLiteral(". Corrigez-le puis cliquez sur \"Saisie des QSO\".");
}

// Every data file of the program folder with its content (the test's
// settings store aside), and what lies beside the folder under the name a
// "../" reference would give.
QMap<QString, QByteArray> files(const TestEnv& env) {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(env.dir()).entryList(QDir::Files)) {
        if (name != QLatin1String("settings.ini"))
            out.insert(name, env.readFile(name));
    }
    QDir parent(env.dir());
    parent.cdUp();
    for (const QString& name : parent.entryList({kOutside + QLatin1Char('*')}, QDir::Files))
        out.insert(QStringLiteral("../") + name, QByteArray());
    return out;
}

} // namespace

class tst_saisie_reference : public QObject {
    Q_OBJECT
private slots:
    void refused_reference_data();
    void refused_reference();
};

void tst_saisie_reference::refused_reference_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("action");
    const QString outside = QStringLiteral("../") + kOutside;
    for (const char* action : {"Validez", "F10", "insertion", "callsign Enter", "band Enter", "delete",
                               "recover", "Mnu_ADIF", "Mnu_C_Trafic", "Mnu_Enr_Log"})
        QTest::addRow("../, %s", action) << outside << QString::fromLatin1(action);
    QTest::newRow("emptied, Validez") << QString() << "Validez";
    QTest::newRow("emptied, Mnu_ADIF") << QString() << "Mnu_ADIF";
    QTest::newRow("emptied, Mnu_Enr_Log") << QString() << "Mnu_Enr_Log";
    QTest::newRow("blanks, F10") << QStringLiteral("   ") << "F10";
}

void tst_saisie_reference::refused_reference() {
    QFETCH(QString, reference);
    QFETCH(QString, action);
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.tick();
    if (action == QLatin1String("recover")) {
        s.list()->setListIndex(1);
        s.env.messages.answerYes();
        s.button("Efface_QSO")->click();
        s.env.messages.clear();
    }
    if (action == QLatin1String("insertion")) {
        s.button("Ajout_QSO")->click();
        s.edit("Date_Q")->setText(QStringLiteral("14/01/06"));
        s.edit("Heure_Q")->setText(QStringLiteral("08:01"));
    }
    if (action == QLatin1String("callsign Enter")) {
        s.type(QStringLiteral("F5XYZ"));
    } else if (action != QLatin1String("band Enter")) {
        s.typeEnter(QStringLiteral("ON4CD"));
        s.type(QStringLiteral("eva"));
    }
    s.list()->setListIndex(1);
    const QMap<QString, QByteArray> before = files(s.env);
    const QStringList items = s.items();
    const QString num = s.text("Num_Q");

    s.setField("Num_Activite", reference);
    if (action == QLatin1String("Validez") || action == QLatin1String("insertion"))
        s.button("Valide_Q")->click();
    else if (action == QLatin1String("F10"))
        s.press(Qt::Key_F10);
    else if (action == QLatin1String("callsign Enter"))
        s.enter();
    else if (action == QLatin1String("band Enter")) {
        s.typeInto("Bande_Q", QStringLiteral("7"));
        s.enter();
    } else if (action == QLatin1String("delete"))
        s.button("Efface_QSO")->click();
    else if (action == QLatin1String("recover"))
        s.button("Recupere")->click();
    else
        s.action(qPrintable(action))->trigger();

    QCOMPARE(s.env.messages.texts(), QStringList{refusal(reference)});
    QCOMPARE(files(s.env), before);
    QCOMPARE(s.items(), items);
    QCOMPARE(s.text("Num_Q"), num);
    if (action == QLatin1String("callsign Enter")) {
        QCOMPARE(s.text("Indi_Q"), QStringLiteral("F5XYZ"));
        QVERIFY(s.hasFocus("Indi_Q"));
        QVERIFY(!s.button("Valide_Q")->isEnabled());
        QVERIFY(!s.edit("Dpt_Q")->isEnabled());
    } else if (action == QLatin1String("band Enter")) {
        // The grid counts the list shown, on the band now in the list.
        QCOMPARE(s.colour("Dpt(76)"), ui::kContacted);
    } else if (action == QLatin1String("recover")) {
        QVERIFY(s.button("Recupere")->isEnabled());
    } else if (action != QLatin1String("delete")) {
        QCOMPARE(s.text("Indi_Q"), QStringLiteral("ON4CD"));
        QCOMPARE(s.text("Prenom_Q").toUpper(), QStringLiteral("EVA"));
        QCOMPARE(s.window->modeInsertion(), action == QLatin1String("insertion"));
    }

    // Once the reference is put right, the same recording goes to the log.
    if (action == QLatin1String("Validez")) {
        s.env.messages.clear();
        s.setField("Num_Activite", fixture::kRef);
        s.button("Valide_Q")->click();
        QVERIFY(s.env.messages.texts().isEmpty());
        QCOMPARE(s.log().size(), 4);
        QVERIFY(s.log().last().startsWith("14/01/06  08:35  ON4CD             EVA  "));
    }
}

QTEST_MAIN(tst_saisie_reference)
#include "tst_saisie_reference.moc"
