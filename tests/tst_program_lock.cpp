/*
 * Tests that a lock on a folder lets only one holder in at a time, and what it tells the user when
 * it refuses. The test executable also serves as the other holder. main reads ORVANE_LOCK_HOLDER
 * before anything else, and when it is set it runs holdLock instead of the tests. startHolder
 * starts that child and waits for its "held" line, so the calling test knows the other process
 * owns the lock before it tries. Other tests cover a lock file left behind by a crash, and a
 * folder that cannot be written, made either with a fault hook on file opens or with permissions.
 */
#include "storage/FileIo.h"
#include "storage/ProgramLock.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

// Run as a child with ORVANE_LOCK_HOLDER=<folder>: takes the lock, says so on
// its output, and keeps it until its input closes or it is killed.
static int holdLock(const QString& folder) {
    // The lock lasts as long as this object, so it has to stay in scope through the read loop
    // below.
    ProgramLock lock(folder);
    std::printf("%s\n", lock.acquired() ? "held" : "refused");
    // The explicit flush matters because stdout to a pipe is block-buffered; without it, the
    // parent's waitForReadyRead would see nothing.
    std::fflush(stdout);
    char c;
    // The child blocks on standard input until read returns 0 at end of input, or a negative value
    // on error.
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}

class tst_program_lock : public QObject {
    Q_OBJECT
private slots:
    void second_copy_is_refused();
    void lock_file_left_by_a_crash_is_taken_over_data();
    void lock_file_left_by_a_crash_is_taken_over();
    void live_copy_in_another_process_is_refused_until_it_dies();
    void read_only_folder_is_named();
    void read_only_folder_by_permissions();

private:
    static void startHolder(QProcess& holder, const QString& folder);
};

// Both locks live in one process, so the second is refused even without a second process; its
// message names the folder.
void tst_program_lock::second_copy_is_refused() {
    TestEnv env;
    ProgramLock first(env.dir());
    QVERIFY(first.acquired());
    ProgramLock second(env.dir());
    QVERIFY(!second.acquired());
    QCOMPARE(second.status(), ProgramLock::Status::HeldByAnotherCopy);
    QVERIFY(second.message().contains(QStringLiteral("déjà ouvert")));
    QVERIFY(second.message().contains(env.dir()));
}

// Each row is the content of a lock file left behind with no live holder. The lock must be taken
// whatever the content, including a pid of the running process itself.
void tst_program_lock::lock_file_left_by_a_crash_is_taken_over_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("zero-filled") << QByteArray(4096, '\0');
    QTest::newRow("garbled") << QByteArray("\xff\xfe garbage \n\n-12\x01");
    QTest::newRow("a pid of this very process") << QByteArray::number(qint64(::getpid())) + "\n";
    QTest::newRow("a dead pid, QLockFile layout") << QByteArray("999999\nOrvane_Assistant\nhost\n");
}

void tst_program_lock::lock_file_left_by_a_crash_is_taken_over() {
    QFETCH(QByteArray, content);
    TestEnv env;
    env.writeFile(ProgramLock::fileName(), content);
    {
        // The inner scope destroys this lock before `again` is built, so the second acquisition
        // depends on the release.
        ProgramLock lock(env.dir());
        QVERIFY2(lock.acquired(), qPrintable(lock.message()));
        // A successful take-over of a leftover file still reports no message.
        QVERIFY(lock.message().isEmpty());
    }
    // Released with its holder: the next start takes it again.
    ProgramLock again(env.dir());
    QVERIFY(again.acquired());
}

// Runs this same executable with the variable set, so main goes to holdLock; reading the "held"
// line first means the child owns the lock before the caller tries.
void tst_program_lock::startHolder(QProcess& holder, const QString& folder) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ORVANE_LOCK_HOLDER"), folder);
    holder.setProcessEnvironment(e);
    holder.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(holder.waitForStarted());
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
}

void tst_program_lock::live_copy_in_another_process_is_refused_until_it_dies() {
    TestEnv env;
    QProcess holder;
    startHolder(holder, env.dir());
    {
        ProgramLock lock(env.dir());
        QCOMPARE(lock.status(), ProgramLock::Status::HeldByAnotherCopy);
    }
    // Killed outright, as a crash or a power-off of the session would: nothing
    // removes the file, the system drops the lock.
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    // After SIGKILL no code runs in the child, so the lock file stays on disk, as the next check
    // confirms, and only the system's release lets the new lock through.
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(env.exists(ProgramLock::fileName()));
    ProgramLock lock(env.dir());
    QVERIFY2(lock.acquired(), qPrintable(lock.message()));
}

void tst_program_lock::read_only_folder_is_named() {
    // The system answers EROFS for a read-only medium, whoever runs the program.
    TestEnv env;
    // The hook returns an errno value for each step: EROFS on Open and 0, meaning no fault, on
    // every other step.
    fileio::setFaultHook(
        [](fileio::Step step, const QString&) { return step == fileio::Step::Open ? EROFS : 0; });
    ProgramLock lock(env.dir());
    // The hook is cleared right after the constructor, before the checks, so later file operations
    // of the test run normally.
    fileio::setFaultHook({});
    QCOMPARE(lock.status(), ProgramLock::Status::FolderNotWritable);
    QVERIFY(!lock.message().contains(QStringLiteral("déjà ouvert")));
    QVERIFY(lock.message().contains(QStringLiteral("ne peut pas être écrit")));
    QVERIFY(lock.message().contains(env.dir()));
}

void tst_program_lock::read_only_folder_by_permissions() {
    // Permission bits do not stop the superuser, so this test cannot make the folder unwritable
    // then.
    if (::geteuid() == 0)
        QSKIP("the superuser writes in a folder without write permission");
    TestEnv env;
    QFile::setPermissions(env.dir(), QFile::ReadOwner | QFile::ExeOwner);
    ProgramLock lock(env.dir());
    // Write permission comes back before the checks, so the folder can be removed even if a check
    // fails.
    QFile::setPermissions(env.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(lock.status(), ProgramLock::Status::FolderNotWritable);
    QVERIFY(lock.message().contains(env.dir()));
}

int main(int argc, char* argv[]) {
    // The variable is checked before the QApplication is built, so the child only holds the lock.
    const QByteArray folder = qgetenv("ORVANE_LOCK_HOLDER");
    if (!folder.isEmpty())
        return holdLock(QString::fromLocal8Bit(folder));
    QApplication app(argc, argv);
    tst_program_lock t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_program_lock.moc"
