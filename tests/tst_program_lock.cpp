#include "storage/ProgramLock.h"
#include "support/TestEnv.h"

#include <QLockFile>
#include <QProcess>
#include <QTest>

class tst_program_lock : public QObject {
    Q_OBJECT
private slots:
    void second_copy_is_refused();
    void lock_of_a_dead_copy_is_taken_over();
};

void tst_program_lock::second_copy_is_refused() {
    TestEnv env;
    ProgramLock first(env.dir());
    QVERIFY(first.acquired());
    ProgramLock second(env.dir());
    QVERIFY(!second.acquired());
    QVERIFY(ProgramLock::refusalMessage().contains(QStringLiteral("déjà ouvert")));
}

void tst_program_lock::lock_of_a_dead_copy_is_taken_over() {
    TestEnv env;
    // A lock file naming a process that has ended, as a crash would leave it.
    QProcess p;
    p.start(QStringLiteral("true"));
    QVERIFY(p.waitForFinished());
    const qint64 deadPid = p.processId() > 0 ? p.processId() : 999999;
    env.writeFile(QStringLiteral("Orvane_Assistant.lock"), QByteArray::number(deadPid) +
                                                               "\nOrvane_Assistant\n" +
                                                               QSysInfo::machineHostName().toUtf8() + "\n");
    ProgramLock lock(env.dir());
    QVERIFY(lock.acquired());
}

QTEST_MAIN(tst_program_lock)
#include "tst_program_lock.moc"
