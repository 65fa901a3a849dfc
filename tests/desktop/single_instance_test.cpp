// One running copy: real lock files and local sockets in a scratch folder, the two copies played
// by two SingleInstance objects (and a forked process for a copy that ended without cleaning up).

#include "desktop/single_instance.h"

#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {
enum class Leftover { Nothing, SocketFile, LockOfEndedProcess };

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

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void laterStartAsksTheRunningCopyForward_data();
    void laterStartAsksTheRunningCopyForward();
    void nextStartRunsAfterTheRunningCopyEnded();
    void otherApplicationIdRunsBeside();

private:
    QString base(const QString &name = QStringLiteral("nl.veltora.test")) const {
        return m_dir->filePath(name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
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

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
