// The operating system's store through its real backend: a gnome-keyring on a private session
// bus (run under with_keyring.sh), and no bus at all, also in a child process on an X display,
// where libsecret could have a bus started.

#include "descendants.h"
#include "run_task.h"

#include "base/session_bus.h"
#include "state/secure_store.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

#include <qcorotask.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {
const QString kService = QStringLiteral("Veltora test store");

// A Secret Service that takes every call and never answers, like a keyring whose unlock
// prompt nobody attends to.
class SilentSecretService : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override {
        message.setDelayedReply(true);
        return true;
    }
};

// The child of withoutABusNoneIsStarted: one read, as the start makes it, and what came of it.
int readWithoutBus(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    KeychainStore store(kService, std::chrono::seconds(20),
                        scratch.filePath(QStringLiteral("owed")));
    store.setOnUnavailable([](const QString &) { std::printf("unavailable\n"); });
    const StoreLookup found = runTask(store.lookup(QStringLiteral("vt_email")));
    std::printf("%s\n", found.found() ? "found" : found.absent() ? "absent" : "unreadable");
    return 0;
}
} // namespace

class KeychainStoreTest : public QObject {
    Q_OBJECT

private slots:
    void backendIsLoadedAheadWithABusOnly();
    void writesReadsAndDeletes_data();
    void writesReadsAndDeletes();
    void deletingAMissingKeySucceeds();
    void owedDeletionComesBeforeAnyRead_data();
    void owedDeletionComesBeforeAnyRead();
    void unavailableStoreReadsAsMissing();
    void callsPastTheDeadlineFail();
    void withoutABusNoneIsStarted();
};

void KeychainStoreTest::writesReadsAndDeletes_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("e-mail") << "vt_email"
                            << "anne@example.org";
    QTest::newRow("password") << "vt_password"
                              << "g3heim! wachtwoord ë";
    QTest::newRow("token") << "vt_token"
                           << "eyJhbGciOiJIUzI1NiJ9.eyJqdGkiOiIxIn0.c2ln";
}

void KeychainStoreTest::writesReadsAndDeletes() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    KeychainStore store(kService);

    QVERIFY(runTask(store.write(key, value)));
    QCOMPARE(runTask(store.read(key)), std::optional<QString>(value));

    // A second store object on the same service sees the same entry: it lives in the keyring.
    KeychainStore other(kService);
    QCOMPARE(runTask(other.read(key)), std::optional<QString>(value));

    QVERIFY(runTask(store.remove(key)));
    QCOMPARE(runTask(store.read(key)), std::nullopt);
}

void KeychainStoreTest::deletingAMissingKeySucceeds() {
    KeychainStore store(kService);
    QVERIFY(runTask(store.remove(QStringLiteral("vt_never_written"))));
}

void KeychainStoreTest::owedDeletionComesBeforeAnyRead_data() {
    QTest::addColumn<bool>("writtenAgain");
    QTest::newRow("owed from an earlier run") << false;
    QTest::newRow("written again since") << true;
}

void KeychainStoreTest::owedDeletionComesBeforeAnyRead() {
    QFETCH(bool, writtenAgain);
    const QString key = QStringLiteral("vt_password");
    QTemporaryDir scratch;
    const QString ledger = scratch.filePath(QStringLiteral("owed"));
    {
        KeychainStore earlier(kService, std::chrono::seconds(60), ledger);
        QVERIFY(runTask(earlier.write(key, QStringLiteral("oud"))));
    }
    // An earlier run's sign-out whose deletion the keyring refused.
    RemovalLedger(ledger).owe(key);

    KeychainStore store(kService, std::chrono::seconds(60), ledger);
    if (writtenAgain)
        QVERIFY(runTask(store.write(key, QStringLiteral("nieuw"))));
    // While owed, the entry reads as missing, though the keyring still holds it.
    QCOMPARE(runTask(store.read(key)),
             writtenAgain ? std::optional<QString>("nieuw") : std::nullopt);
    KeychainStore withoutLedger(kService, std::chrono::seconds(60),
                                scratch.filePath(QStringLiteral("none")));
    QVERIFY(runTask(withoutLedger.read(key)).has_value());

    QVERIFY(runTask(store.retryRemovals()));
    QCOMPARE(runTask(withoutLedger.read(key)).has_value(), writtenAgain);
    QVERIFY(!RemovalLedger(ledger).owes(key));
    QVERIFY(!QFile::exists(ledger));
    QVERIFY(runTask(withoutLedger.remove(key)));
}

// Run first, before any call of a store has loaded the backend: with the keyring's bus
// (with_keyring.sh) the library QtKeychain's Secret Service backend loads is there once the
// store goes, without one (no bus at all) it is not.
void KeychainStoreTest::backendIsLoadedAheadWithABusOnly() {
    const auto libsecretMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libsecret-1.so");
    };
    QVERIFY(!libsecretMapped());
    QTemporaryDir scratch;
    {
        KeychainStore store(kService, std::chrono::seconds(60),
                            scratch.filePath(QStringLiteral("owed")));
        store.loadBackendAhead();
    }
    QCOMPARE(libsecretMapped(), SessionBus::running());
}

void KeychainStoreTest::unavailableStoreReadsAsMissing() {
    // Run without a session bus. The default deadline stays: the point is that a missing
    // backend answers at once instead of waiting for it.
    QTemporaryDir scratch;
    const QString ledger = scratch.filePath(QStringLiteral("owed"));
    KeychainStore store(kService, std::chrono::seconds(60), ledger);
    QStringList reasons;
    store.setOnUnavailable([&reasons](const QString &reason) { reasons.append(reason); });

    QCOMPARE(runTask(store.read(QStringLiteral("vt_token"))), std::nullopt);
    QVERIFY(!runTask(store.write(QStringLiteral("vt_token"), QStringLiteral("t"))));
    QCOMPARE(runTask(store.read(QStringLiteral("vt_token"))), std::nullopt);
    QVERIFY(!runTask(store.remove(QStringLiteral("vt_token"))));
    QCOMPARE(reasons.size(), 1);
    // The refused deletion is owed, also to the next run, and a retry cannot settle it yet.
    QVERIFY(RemovalLedger(ledger).owes(QStringLiteral("vt_token")));
    QVERIFY(!runTask(store.retryRemovals()));
}

void KeychainStoreTest::callsPastTheDeadlineFail() {
    // Run on a private session bus without a keyring: this test takes the Secret Service's name.
    QDBusConnection bus = QDBusConnection::sessionBus();
    SilentSecretService silent;
    QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &silent, QDBusConnection::SubPath));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.secrets")));

    QTemporaryDir scratch;
    KeychainStore store(kService, 200ms, scratch.filePath(QStringLiteral("owed")));
    QVERIFY(!runTask(store.write(QStringLiteral("vt_token"), QStringLiteral("t"))));
    // The stuck call still holds the platform's queue; the next ones give up at once, before
    // the event loop turns, instead of waiting another deadline behind it.
    auto read = store.read(QStringLiteral("vt_email"));
    QVERIFY(read.isReady());
    QCOMPARE(runTask(std::move(read)), std::nullopt);
    auto removal = store.remove(QStringLiteral("vt_password"));
    QVERIFY(removal.isReady());
    QVERIFY(!runTask(std::move(removal)));
}

void KeychainStoreTest::withoutABusNoneIsStarted() {
    // Run on an X display (xvfb-run): from there dbus-launch could start a bus.
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    // What the child leaves running becomes a child of this process instead of init's.
    QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QVERIFY(descendants().isEmpty());

    QTemporaryDir home;
    QVERIFY(
        QDir(home.path())
            .mkdir(QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-without-bus")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(stopDescendants(), QStringList());
    // The store then is an unavailable one: reported once, nothing read.
    QCOMPARE(child.readAllStandardOutput(), QByteArray("unavailable\nunreadable\n"));
}

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--read-without-bus") == 0)
        return readWithoutBus(argc, argv);
    QCoreApplication app(argc, argv);
    KeychainStoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "keychain_store_test.moc"
