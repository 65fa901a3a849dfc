// One running copy: real lock files and local sockets in a scratch folder, the two copies played
// by two SingleInstance objects (and forked processes for a copy that ended without cleaning up,
// a copy that holds the lock but does not answer, and another user's copy).

#include "desktop/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
enum class Leftover { Nothing, SocketFile, LockOfEndedProcess };
enum class Guard { NoFolder, LockHeldByCopyThatDoesNotAnswer };

// A process that runs `body` and then waits, until the test ends it.
class ChildProcess {
public:
    template <typename Body> explicit ChildProcess(Body body) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const char answer = body() ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 'n';
        m_ready = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~ChildProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // The body ran and said it succeeded.
    bool ready() const { return m_ready; }

private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

// Takes the lock in a child process that then ends without unlocking, as a crashed copy would.
bool leaveLockOfEndedProcess(const QString &lockPath) {
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(lockPath);
        const bool locked = lock.tryLock(0);
        ::_exit(locked ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0 && QFile::exists(lockPath);
}
} // namespace

Q_DECLARE_METATYPE(Leftover)
Q_DECLARE_METATYPE(Guard)

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() {
        restore("XDG_RUNTIME_DIR", m_runtimeDir);
        restore("TMPDIR", m_tmpDir);
    }

    void laterStartAsksTheRunningCopyForward_data();
    void laterStartAsksTheRunningCopyForward();
    void nextStartRunsAfterTheRunningCopyEnded();
    void otherApplicationIdRunsBeside();
    void startsWhenTheGuardCannotWork_data();
    void startsWhenTheGuardCannotWork();
    void otherUsersCopyDoesNotKeepAStudentOut();

private:
    QString base(const QString &name = QStringLiteral("nl.veltora.test")) const {
        return m_dir->filePath(name);
    }

    static void restore(const char *name, const std::optional<QByteArray> &value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    static std::optional<QByteArray> saved(const char *name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<QByteArray> m_runtimeDir = saved("XDG_RUNTIME_DIR");
    std::optional<QByteArray> m_tmpDir = saved("TMPDIR");
};

void SingleInstanceTest::laterStartAsksTheRunningCopyForward_data() {
    QTest::addColumn<Leftover>("leftover");
    QTest::newRow("first start on a clean machine") << Leftover::Nothing;
    QTest::newRow("socket file of a copy that crashed") << Leftover::SocketFile;
    QTest::newRow("lock of a copy that crashed") << Leftover::LockOfEndedProcess;
}

void SingleInstanceTest::laterStartAsksTheRunningCopyForward() {
    QFETCH(Leftover, leftover);
    if (leftover == Leftover::SocketFile) {
        QFile socketFile(base() + QStringLiteral(".socket"));
        QVERIFY(socketFile.open(QIODevice::WriteOnly));
    }
    if (leftover == Leftover::LockOfEndedProcess)
        QVERIFY(leaveLockOfEndedProcess(base() + QStringLiteral(".lock")));

    SingleInstance running(base());
    QVERIFY(running.claim());
    QSignalSpy asked(&running, &SingleInstance::activationRequested);

    SingleInstance later(base());
    QVERIFY(!later.claim());
    QTRY_COMPARE(asked.count(), 1);

    SingleInstance third(base());
    QVERIFY(!third.claim());
    QTRY_COMPARE(asked.count(), 2);
}

void SingleInstanceTest::nextStartRunsAfterTheRunningCopyEnded() {
    {
        SingleInstance running(base());
        QVERIFY(running.claim());
    }
    SingleInstance next(base());
    QVERIFY(next.claim());
    QSignalSpy asked(&next, &SingleInstance::activationRequested);
    SingleInstance later(base());
    QVERIFY(!later.claim());
    QTRY_COMPARE(asked.count(), 1);
}

void SingleInstanceTest::otherApplicationIdRunsBeside() {
    SingleInstance solvina(base(QStringLiteral("nl.veltora.solvina")));
    QVERIFY(solvina.claim());
    QSignalSpy asked(&solvina, &SingleInstance::activationRequested);
    SingleInstance brekka(base(QStringLiteral("nl.veltora.brekka")));
    QVERIFY(brekka.claim());
    QCoreApplication::processEvents();
    QCOMPARE(asked.count(), 0);
}

void SingleInstanceTest::startsWhenTheGuardCannotWork_data() {
    QTest::addColumn<Guard>("guard");
    QTest::newRow("no folder for the lock") << Guard::NoFolder;
    QTest::newRow("lock held by a copy that does not answer")
        << Guard::LockHeldByCopyThatDoesNotAnswer;
}

// Better two copies than none: a start that cannot be guarded runs unguarded, and a start that
// ends has reached the running copy.
void SingleInstanceTest::startsWhenTheGuardCannotWork() {
    QFETCH(Guard, guard);
    QString path = base();
    std::unique_ptr<ChildProcess> holder;
    if (guard == Guard::NoFolder)
        path = m_dir->filePath(QStringLiteral("gone/nl.veltora.test"));
    if (guard == Guard::LockHeldByCopyThatDoesNotAnswer) {
        const QString lockPath = path + QStringLiteral(".lock");
        holder = std::make_unique<ChildProcess>([lockPath] {
            auto *lock = new QLockFile(lockPath);
            return lock->tryLock(0);
        });
        QVERIFY(holder->ready());
    }

    SingleInstance start(path);
    QVERIFY(start.claim());
}

// Without a runtime folder every user's copy keeps its lock and socket in the shared temporary
// folder; another user's running copy must neither be asked forward nor keep this one from running.
void SingleInstanceTest::otherUsersCopyDoesNotKeepAStudentOut() {
    if (::geteuid() != 0)
        QSKIP("playing another user needs root");
    const QString tmp = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(tmp));
    QVERIFY(::chmod(QFile::encodeName(tmp).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qunsetenv("XDG_RUNTIME_DIR");
    // Qt's own fallback, runtime-<user> in the temporary folder, cannot be made either.
    for (const char *user : {"root", "nobody"}) {
        QFile blocker(tmp + QStringLiteral("/runtime-") + QLatin1String(user));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());

    const QString id = QStringLiteral("nl.veltora.test");
    ChildProcess otherUser([id] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        auto *copy = new SingleInstance(SingleInstance::basePathFor(id));
        return copy->claim();
    });
    QVERIFY(otherUser.ready());

    SingleInstance mine(SingleInstance::basePathFor(id));
    QVERIFY(mine.claim());
    QSignalSpy asked(&mine, &SingleInstance::activationRequested);
    SingleInstance later(SingleInstance::basePathFor(id));
    QVERIFY(!later.claim());
    QTRY_COMPARE(asked.count(), 1);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
