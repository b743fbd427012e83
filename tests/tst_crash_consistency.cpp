// Crash consistency: every operation that writes a data file is run in a child
// process that dies by SIGKILL before its k-th file step (open, write, flush,
// rename), for k = 1, 2, ... until the operation ends before reaching k. After
// each death every data file must be as it was before the operation or as the
// operation leaves it, and the program must start on that folder and record
// a QSO again.
//
// The child is this executable run again with ORVANE_CRASH_CHILD="<operation> <k>"
// (k = 0 runs the operation whole; k = -1 only prepares the folder). It prints
// its folder, then the number of steps the operation took, and leaves the
// folder behind for the parent to read.

#include "SaisieFixture.h"

#include "output/Exports.h"
#include "setup/ActivityRegister.h"
#include "storage/FirstNames.h"
#include "storage/ProgramLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

using fixture::Saisie;

namespace {

const QString kAdif = fixture::kRef + QStringLiteral(".adi");
const QString kCTrafic = fixture::kRef + QStringLiteral(".ctf");
const QDate kBackupDay(2006, 1, 14);

QByteArray registerLine(const char* ref, const char* nom) {
    return activity::buildLine({ref, "F1ABC/P", nom, "7621", "76540", "DFCF", "14/01/06", "Sassetot"});
}

exports::Description description() {
    exports::Description d;
    d.activeur = QStringLiteral("F1ABC/P");
    d.numActivite = fixture::kRef;
    d.nomActivite = QStringLiteral("Chateau de Sassesot");
    d.numCanton = QStringLiteral("7621");
    d.numCP = QStringLiteral("76540");
    d.nomCommune = QStringLiteral("Sassetot");
    d.typeActivite = QStringLiteral("DFCF");
    d.dateActivite = QStringLiteral("14/01/06");
    return d;
}

// The folder every operation starts from: a log of twelve QSOs, a directory
// that knows some of them, a register of two activations, earlier exports.
QByteArray startDirectory() {
    QByteArray d;
    for (int i = 1; i <= 12; ++i)
        d += prenoms::ligne("F5AA" + QByteArray::number(i), "76", "JEAN") + "\r\n";
    d += prenoms::ligne("F6OLD", "27", "PIERRE") + "\r\n";
    return d;
}

void prepareFolder(Saisie& s) {
    s.env.writeFile(progdir::kRegister, registerLine("DFCF 76054", "Chateau de Sassesot") + "\r\n" +
                                            registerLine("DFCF 27001", "Moulin") + "\r\n");
    s.env.writeFile(kAdif, "an earlier ADIF export\r\n");
    s.env.writeFile(kCTrafic, "an earlier C_Trafic export\r\n");
    s.env.writeFile(exports::backupFileName(fixture::kRef, kBackupDay), "an earlier copy\r\n");
}

void deleteRow(Saisie& s, int row) {
    s.list()->setListIndex(row);
    s.env.messages.answerYes();
    s.button("Efface_QSO")->click();
}

struct Operation {
    const char* name;
    std::function<void(Saisie&)> prepare; // before the steps are counted
    std::function<void(Saisie&)> run;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"recording, new station",
         {},
         [](Saisie& s) {
             s.typeEnter(QStringLiteral("f5new"));
             s.typeEnter(QStringLiteral("27"));
             s.typeEnter(QStringLiteral("marc"));
             s.button("Valide_Q")->click();
         }},
        {"recording, known station renamed",
         {},
         [](Saisie& s) {
             s.typeEnter(QStringLiteral("f6old"));
             s.typeInto("Prenom_Q", QStringLiteral("PAUL"));
             s.button("Valide_Q")->click();
         }},
        {"edit",
         [](Saisie& s) {
             s.list()->setListIndex(3);
             s.button("Edite_QSO")->click();
             s.enter(); // the callsign accepted again: "Validez" is enabled
             s.typeInto("Observation_Q", QStringLiteral("QRP"));
         },
         [](Saisie& s) {
             s.button("Valide_Q")->click();
         }},
        {"delete",
         {},
         [](Saisie& s) {
             deleteRow(s, 4);
         }},
        {"recovery", [](Saisie& s) { deleteRow(s, 4); },
         [](Saisie& s) {
             s.env.messages.answerYes();
             s.button("Recupere")->click();
         }},
        {"insertion",
         [](Saisie& s) {
             s.button("Ajout_QSO")->click();
             s.typeInto("Indi_Q", QStringLiteral("F8INS"));
             s.enter();
             s.edit("Date_Q")->setText(QStringLiteral("14/01/06"));
             s.edit("Heure_Q")->setText(QStringLiteral("08:04"));
         },
         [](Saisie& s) {
             s.button("Valide_Q")->click();
         }},
        {"register add",
         {},
         [](Saisie&) {
             activity::add(registerLine("DFCF 14002", "Phare"));
         }},
        {"register replace",
         {},
         [](Saisie&) {
             QByteArray line = registerLine("DFCF 27001", "Moulin");
             line.replace("76540", "27000");
             activity::add(line);
         }},
        {"register delete",
         {},
         [](Saisie&) {
             activity::remove("DFCF 27001");
         }},
        {"ADIF export",
         {},
         [](Saisie&) {
             exports::Exporte_ADIF(description());
         }},
        {"C_Trafic export",
         {},
         [](Saisie&) {
             exports::Exporte_C_Trafic(description());
         }},
        {"dated copy",
         {},
         [](Saisie&) {
             exports::Sauvegarde_Log(description(), kBackupDay);
         }},
        // The prefixes file joins here when it is written by the program.
    };
    return ops;
}

// ---- The child ----

[[noreturn]] void leave(int code) {
    std::fflush(stdout);
    ::_exit(code); // no destructor: the folder stays for the parent
}

int runChild(const QByteArray& job) {
    const QList<QByteArray> parts = job.split(' ');
    const int k = parts.last().toInt();
    const QByteArray name = job.left(job.size() - parts.last().size() - 1);
    const Operation* op = nullptr;
    for (const Operation& o : operations())
        if (name == o.name)
            op = &o;
    if (!op)
        return 2;
    auto* s = new Saisie(fixture::qsoLines(12), startDirectory()); // never freed: see leave()
    prepareFolder(*s);
    auto* lock = new ProgramLock(s->env.dir()); // left behind by the death, as main's would be
    if (!lock->acquired() || !s->open())
        return 3;
    s->tick();
    if (op->prepare)
        op->prepare(*s);
    std::printf("DIR %s\n", qPrintable(s->env.dir()));
    if (k < 0)
        leave(0);
    std::fflush(stdout);
    fileio::setCrashAtStep(k);
    op->run(*s);
    std::printf("STEPS %d\n", fileio::stepsCounted());
    leave(0);
}

// ---- The parent ----

using Snapshot = std::map<QString, QByteArray>; // data file -> content

bool isDataFile(const QString& name) {
    return name != QStringLiteral("settings.ini") && name != ProgramLock::fileName() &&
           name != progdir::kScratch && name != progdir::kScratchInsert &&
           !name.endsWith(QStringLiteral(".tmp"));
}

Snapshot snapshot(const QString& dir) {
    Snapshot s;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!isDataFile(name))
            continue;
        QFile f(dir + QLatin1Char('/') + name);
        s[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return s;
}

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    QString dir;
    int steps = -1;
};

ChildRun runChildProcess(const Operation& op, int k) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ORVANE_CRASH_CHILD"),
             QString::fromLatin1(op.name) + QLatin1Char(' ') + QString::number(k));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ChildRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("DIR "))
            r.dir = QString::fromLocal8Bit(line.mid(4));
        else if (line.startsWith("STEPS "))
            r.steps = line.mid(6).toInt();
    }
    return r;
}

QString describe(const Snapshot& seen, const Snapshot& before, const Snapshot& after) {
    QStringList parts;
    std::set<QString> names;
    for (const auto& [n, c] : before)
        names.insert(n);
    for (const auto& [n, c] : after)
        names.insert(n);
    for (const QString& n : names) {
        const auto b = before.find(n), a = after.find(n), x = seen.find(n);
        const bool sameBefore =
            (b == before.end()) == (x == seen.end()) && (x == seen.end() || b->second == x->second);
        const bool sameAfter =
            (a == after.end()) == (x == seen.end()) && (x == seen.end() || a->second == x->second);
        if (sameBefore && sameAfter)
            continue;
        parts << n + (sameAfter ? QStringLiteral(" new") : QStringLiteral(" old"));
    }
    return parts.isEmpty() ? QStringLiteral("unchanged") : parts.join(QStringLiteral(", "));
}

// The files that are neither as before nor as after.
QStringList torn(const Snapshot& seen, const Snapshot& before, const Snapshot& after) {
    QStringList bad;
    std::set<QString> names;
    for (const auto* s : {&seen, &before, &after})
        for (const auto& [n, c] : *s)
            names.insert(n);
    for (const QString& n : names) {
        const auto x = seen.find(n);
        const auto matches = [&](const Snapshot& s) {
            const auto y = s.find(n);
            return (x == seen.end()) == (y == s.end()) && (x == seen.end() || x->second == y->second);
        };
        if (!matches(before) && !matches(after))
            bad << n;
    }
    return bad;
}

} // namespace

class tst_crash_consistency : public QObject {
    Q_OBJECT
private slots:
    void every_kill_point_leaves_old_or_new_files();

private:
    void checkRestart(const QString& crashed, const QString& where);
};

// The folder as the death left it is the program folder of a new start: the
// lock is taken over, the log loads, and a QSO is recorded after the others.
void tst_crash_consistency::checkRestart(const QString& crashed, const QString& where) {
    {
        ProgramLock lock(crashed);
        QVERIFY2(lock.acquired(), qPrintable(where + QStringLiteral(": ") + lock.message()));
    }
    const Snapshot files = snapshot(crashed);
    Saisie s;
    for (const auto& [name, content] : files)
        s.env.writeFile(name, content);
    const QByteArray log = files.count(fixture::kLogName) ? files.at(fixture::kLogName) : QByteArray();
    QVERIFY2(s.open(), qPrintable(where));
    s.tick();
    QCOMPARE(s.list()->count(), fileio::splitLines(log).size());
    s.typeEnter(QStringLiteral("f6end"));
    s.button("Valide_Q")->click();
    QVERIFY2(s.env.messages.shown().isEmpty(), qPrintable(where));
    const QByteArray now = s.logBytes();
    QVERIFY2(now.startsWith(log), qPrintable(where));
    const QList<QByteArray> added = fileio::splitLines(now.mid(log.size()));
    QCOMPARE(added.size(), 1);
    QCOMPARE(qso::callsign(added.first()).trimmed(), QByteArray("F6END"));
}

void tst_crash_consistency::every_kill_point_leaves_old_or_new_files() {
    QElapsedTimer clock;
    clock.start();
    int killPoints = 0;
    std::printf("%-34s %5s  %s\n", "operation", "steps", "states seen after a kill (files left new)");
    for (const Operation& op : operations()) {
        const ChildRun prepared = runChildProcess(op, -1);
        QVERIFY2(!prepared.dir.isEmpty() && prepared.exitCode == 0, op.name);
        const Snapshot before = snapshot(prepared.dir);
        QDir(prepared.dir).removeRecursively();

        const ChildRun whole = runChildProcess(op, 0);
        QVERIFY2(!whole.killed && whole.steps > 0, op.name);
        const Snapshot after = snapshot(whole.dir);
        QDir(whole.dir).removeRecursively();
        QVERIFY2(after != before, op.name); // the operation changed something

        std::map<QString, int> states;
        for (int k = 1; k <= whole.steps; ++k) {
            const QString where = QStringLiteral("%1, killed at step %2").arg(QLatin1String(op.name)).arg(k);
            const ChildRun r = runChildProcess(op, k);
            QVERIFY2(r.killed && !r.dir.isEmpty(), qPrintable(where));
            const Snapshot seen = snapshot(r.dir);
            const QStringList bad = torn(seen, before, after);
            QVERIFY2(bad.isEmpty(), qPrintable(where + QStringLiteral(": neither old nor new: ") +
                                               bad.join(QStringLiteral(", "))));
            // A recording shown as done has its line in the log; the directory
            // may be new with the log old (the QSO was then never shown recorded).
            ++states[describe(seen, before, after)];
            checkRestart(r.dir, where);
            QDir(r.dir).removeRecursively();
            if (QTest::currentTestFailed())
                return;
            ++killPoints;
        }
        QStringList seenStates;
        for (const auto& [state, n] : states)
            seenStates << QStringLiteral("%1 x%2").arg(state).arg(n);
        std::printf("%-34s %5d  %s\n", op.name, whole.steps,
                    qPrintable(seenStates.join(QStringLiteral("; "))));
    }
    std::printf("%zu operations, %d kill points, every file old or new, restart and recording after each: "
                "%.1f s\n",
                operations().size(), killPoints, clock.elapsed() / 1000.0);
    std::fflush(stdout);
}

int main(int argc, char* argv[]) {
    const QByteArray child = qgetenv("ORVANE_CRASH_CHILD");
    QApplication app(argc, argv);
    if (!child.isEmpty())
        return runChild(child);
    tst_crash_consistency t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_crash_consistency.moc"
