// What the operator set on the files outlives every rewrite: a read-only file
// is refused (whoever runs the program), permission bits are kept, and a file
// reached through a symbolic link is rewritten where the link points.

#include "SaisieFixture.h"

#include "setup/ActivityRegister.h"
#include "storage/FirstNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using fixture::qsoLine;
using fixture::Saisie;

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) {
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class tst_file_protection : public QObject {
    Q_OBJECT
private slots:
    void rewrite_keeps_permission_bits_data();
    void rewrite_keeps_permission_bits();
    void read_only_file_is_refused_data();
    void read_only_file_is_refused();
    void symbolic_link_is_rewritten_where_it_points_data();
    void symbolic_link_is_rewritten_where_it_points();
    void read_only_log_in_the_main_window_data();
    void read_only_log_in_the_main_window();
    void linked_log_edited_from_the_main_window();
    void read_only_directory_still_records_the_qso();
};

void tst_file_protection::rewrite_keeps_permission_bits_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group may read") << 0640;
    QTest::newRow("everyone may write") << 0666;
    QTest::newRow("group may write, not the owner") << 0464;
}

void tst_file_protection::rewrite_keeps_permission_bits() {
    QFETCH(int, mode);
    TestEnv env;
    env.writeFile(QStringLiteral("f.txt"), "old\r\n");
    const QString path = env.path(QStringLiteral("f.txt"));
    setMode(path, static_cast<mode_t>(mode));
    QCOMPARE(fileio::replaceFile(path, env.path(progdir::kScratch), "new\r\n"), 0);
    QCOMPARE(env.readFile(QStringLiteral("f.txt")), QByteArray("new\r\n"));
    QCOMPARE(int(modeOf(path)), mode);
}

// Without any write bit the file is protected: the superuser, who may write
// anyway, is refused too, as a rewrite would undo the protection.
void tst_file_protection::read_only_file_is_refused_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("rewrite") << QStringLiteral("replace");
    QTest::newRow("append") << QStringLiteral("append");
    QTest::newRow("log line deleted") << QStringLiteral("delete");
    QTest::newRow("log line edited") << QStringLiteral("edit");
    QTest::newRow("directory line added") << QStringLiteral("directory");
    QTest::newRow("register line added") << QStringLiteral("register");
}

void tst_file_protection::read_only_file_is_refused() {
    QFETCH(QString, operation);
    TestEnv env;
    const QByteArray line = qsoLine("14/01/06", "08:00", "F5AA1");
    const QString name = operation == QStringLiteral("directory")  ? progdir::kDirectory
                         : operation == QStringLiteral("register") ? progdir::kRegister
                                                                   : QStringLiteral("f.txt");
    const QByteArray content =
        operation == QStringLiteral("directory") ? QByteArray("F5AA1        76 JEAN\r\n") : line + "\r\n";
    env.writeFile(name, content);
    const QString path = env.path(name);
    setMode(path, 0444);
    int code = -1;
    if (operation == QStringLiteral("replace"))
        code = fileio::replaceFile(path, env.path(progdir::kScratch), "new\r\n");
    else if (operation == QStringLiteral("append"))
        code = Ajoute_QSO(path, line);
    else if (operation == QStringLiteral("delete"))
        code = Supprime_QSO(path, 0, line);
    else if (operation == QStringLiteral("edit"))
        code = Remplace_QSO(path, qsoLine("14/01/06", "08:00", "F5AA2"), 0, line);
    else if (operation == QStringLiteral("directory"))
        code = prenoms::Ajout_Prenom(path, prenoms::ligne("F5AA1", "27", "LUC"), false);
    else
        code = activity::add(activity::buildLine({"DFCF 1", "F1ABC", "Nom"}));
    QCOMPARE(code, int(fileio::PermissionDenied));
    QCOMPARE(env.readFile(name), content);
    QCOMPARE(int(modeOf(path)), 0444);
    QCOMPARE(filesIn(env.dir()), QStringList{name});
}

// The log kept elsewhere (on a stick, in a synchronised folder) and reached
// through a link, perhaps a link to a link: the link stays a link, the file
// it points to takes the new content, its scratch file beside it.
void tst_file_protection::symbolic_link_is_rewritten_where_it_points_data() {
    QTest::addColumn<bool>("twoLinks");
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute link") << false << false;
    QTest::newRow("relative link") << false << true;
    QTest::newRow("link to a link") << true << false;
}

void tst_file_protection::symbolic_link_is_rewritten_where_it_points() {
    QFETCH(bool, twoLinks);
    QFETCH(bool, relative);
    TestEnv env;
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("real.txt"));
    QFile f(real);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old\r\n");
    f.close();
    setMode(real, 0640);
    const QString link = env.path(QStringLiteral("log.txt"));
    QString pointTo = relative ? QDir(env.dir()).relativeFilePath(real) : real;
    if (twoLinks) {
        const QString middle = elsewhere.filePath(QStringLiteral("middle.txt"));
        QVERIFY(QFile::link(real, middle));
        pointTo = middle;
    }
    QVERIFY(QFile::link(pointTo, link));

    QCOMPARE(fileio::replaceFile(link, env.path(progdir::kScratch), "new\r\n"), 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(),
             twoLinks ? elsewhere.filePath(QStringLiteral("middle.txt")) : real);
    QCOMPARE(env.readFile(QStringLiteral("log.txt")), QByteArray("new\r\n"));
    QCOMPARE(int(modeOf(real)), 0640);
    QVERIFY(!QFileInfo::exists(env.path(progdir::kScratch)));
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(progdir::kScratch)));
}

// The operator protected the log: an edit or a deletion is refused with the
// message of the operation, the log keeps its content and its protection,
// and so does a recording (the append).
void tst_file_protection::read_only_log_in_the_main_window_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("edit") << QStringLiteral("Edite_QSO");
    QTest::newRow("delete") << QStringLiteral("Efface_QSO");
    QTest::newRow("recording") << QStringLiteral("Valide_Q");
}

void tst_file_protection::read_only_log_in_the_main_window() {
    QFETCH(QString, button);
    const QList<QByteArray> lines = fixture::qsoLines(3);
    Saisie s(lines);
    QVERIFY(s.open());
    s.tick();
    const QString log = s.env.path(fixture::kLogName);
    setMode(log, 0444);
    if (button == QStringLiteral("Edite_QSO")) {
        s.list()->setListIndex(1);
        s.button("Edite_QSO")->click();
        s.enter(); // the callsign, kept
        s.typeInto("Observation_Q", QStringLiteral("corrige"));
        s.button("Valide_Q")->click();
    } else if (button == QStringLiteral("Efface_QSO")) {
        s.list()->setListIndex(1);
        s.env.messages.answerYes();
        s.button("Efface_QSO")->click();
    } else {
        s.typeEnter(QStringLiteral("ON4AB"));
        s.button("Valide_Q")->click();
    }
    QCOMPARE(s.env.messages.last(), fileio::failureMessage(fileio::PermissionDenied, fixture::kLogName));
    QCOMPARE(s.log(), lines);
    QCOMPARE(int(modeOf(log)), 0444);
    QVERIFY(!s.button("Recupere")->isEnabled());
}

void tst_file_protection::linked_log_edited_from_the_main_window() {
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(fixture::kLogName);
    Saisie s(fixture::qsoLines(3));
    QVERIFY(QFile::rename(s.env.path(fixture::kLogName), real));
    QVERIFY(QFile::link(real, s.env.path(fixture::kLogName)));
    QVERIFY(s.open());
    s.list()->setListIndex(0);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
    QVERIFY(QFileInfo(s.env.path(fixture::kLogName)).isSymLink());
    QCOMPARE(s.log(), fixture::qsoLines(3).mid(1));
    QCOMPARE(s.env.messages.count(), 1);
}

// The log is the record of the activation, the directory a help: when the
// directory cannot be written the QSO is recorded all the same, and the
// operator is told the directory was not updated.
void tst_file_protection::read_only_directory_still_records_the_qso() {
    const QByteArray directory = "F5AA1        76 JEAN\r\n";
    Saisie s(fixture::qsoLines(2), directory);
    QVERIFY(s.open());
    s.tick();
    setMode(s.env.path(progdir::kDirectory), 0444);
    s.typeEnter(QStringLiteral("ON4AB"));
    s.typeEnter(QStringLiteral("luc"));
    s.button("Valide_Q")->click();
    QCOMPARE(s.env.messages.texts(),
             QStringList{QStringLiteral("Le QSO est enregistré dans le log, mais le répertoire des prénoms "
                                        "Liste_Prenom.txt n'a pas été mis à jour (Erreur  70 Disquette "
                                        "protegée).")});
    QCOMPARE(s.log().size(), 3);
    QVERIFY(s.log().last().contains("ON4AB"));
    QCOMPARE(s.directory(), directory);
    QCOMPARE(s.list()->count(), 3);
    QCOMPARE(s.text("Indi_Q"), QString());
    QCOMPARE(s.text("Num_Q"), QStringLiteral("4"));
}

QTEST_MAIN(tst_file_protection)
#include "tst_file_protection.moc"
