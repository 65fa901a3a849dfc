#include "state/secure_store.h"

#include "base/log.h"
#include "base/session_bus.h"

#include <QLibrary>
#include <QObject>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <utility>

namespace {

// Settles once: when the job finishes or when the deadline passes, whichever comes first.
class JobWatch : public QObject {
    Q_OBJECT
public:
    JobWatch(QKeychain::Job *job, std::chrono::milliseconds deadline) {
        connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finishedJob) {
            error = finishedJob->error();
            reason = finishedJob->errorString();
            if (auto *readJob = qobject_cast<QKeychain::ReadPasswordJob *>(finishedJob))
                text = readJob->textData();
            // Set before settle, whose signal resumes _run: this flag is how _run tells an answer
            // from a timeout.
            finished = true;
            settle();
        });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &JobWatch::settle);
        m_timer.start(deadline);
    }

    bool settled = false;
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString reason;
    QString text;

signals:
    void done();

private:
    void settle() {
        if (settled)
            return;
        // Set before the signal, so done is emitted at most once even if both triggers fire.
        settled = true;
        m_timer.stop();
        emit done();
    }

    QTimer m_timer;
};

QString defaultLedgerFile(const QString &service) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        return {};
    // Encoding keeps a slash in the service name from adding a folder: a/b becomes a%2Fb.
    return folder + QStringLiteral("/owed-removals-") +
           QString::fromLatin1(QUrl::toPercentEncoding(service));
}

} // namespace

// What is left of a job once it is gone. finished stays false after a timeout or when the job was
// turned away, and error then says nothing.
struct KeychainStore::Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString reason;
    QString text;
};

KeychainStore::KeychainStore(QString service, std::chrono::milliseconds deadline,
                             QString ledgerFile)
    : m_service(std::move(service))
    , m_ledger(ledgerFile.isEmpty() ? defaultLedgerFile(m_service) : std::move(ledgerFile))
    , m_deadline(deadline)
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Here the platform's stores are reached over the session bus. Asked without one, libsecret
    // would have a bus started for it (dbus-launch), which stays running after the program
    // quits, with the keyring daemon it activated.
    , m_withoutBus(!SessionBus::running())
#endif
{
}

KeychainStore::~KeychainStore() = default;

void KeychainStore::loadBackendAhead() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (m_withoutBus || m_loadingBackend.joinable())
        return;
    // The name and version QtKeychain's Secret Service backend loads; a library that is loaded
    // already is only counted once more when it loads it too.
    m_loadingBackend = std::jthread([] { QLibrary(QStringLiteral("secret-1"), 0).load(); });
#endif
}

QCoro::Task<KeychainStore::Outcome> KeychainStore::_run(QKeychain::Job *job) {
    Outcome outcome;
    if (m_withoutBus) {
        delete job;
        outcome.finished = true;
        outcome.error = QKeychain::NoBackendAvailable;
        outcome.reason = QStringLiteral("no session bus");
        co_return outcome;
    }
    if (*m_outstanding > 0) {
        // The platform runs one job at a time; this one would only wait behind the stuck one.
        delete job;
        co_return outcome;
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    auto watch = std::make_unique<JobWatch>(job, m_deadline);
    job->start();
    if (!watch->settled)
        co_await qCoro(watch.get(), &JobWatch::done);
    if (!watch->finished) {
        // Past the deadline. The job may still finish (a prompt answered late); until then it
        // blocks the platform's queue, so later calls fail at once instead of queueing.
        ++*m_outstanding;
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [outstanding = m_outstanding](QKeychain::Job *late) {
                             --*outstanding;
                             late->deleteLater();
                         });
        co_return outcome;
    }
    job->deleteLater();
    outcome.finished = true;
    outcome.error = watch->error;
    outcome.reason = watch->reason;
    outcome.text = watch->text;
    co_return outcome;
}

void KeychainStore::_noteFailure(const Outcome &outcome) {
    // A timeout is not reported, and after the first report m_reported keeps later failures
    // silent.
    if (!outcome.finished || m_reported || !m_onUnavailable)
        return;
    // These errors concern the store as a whole; one such as EntryNotFound concerns a single key
    // and is passed over.
    switch (outcome.error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
    case QKeychain::AccessDenied:
        m_reported = true;
        m_onUnavailable(outcome.reason);
        break;
    default:
        break;
    }
}

QCoro::Task<std::optional<QString>> SecureStore::read(QString key) {
    const StoreLookup found = co_await lookup(std::move(key));
    // Absent and unreadable both become none here; a caller that must tell them apart uses lookup.
    if (!found.found())
        co_return std::nullopt;
    co_return found.text;
}

QCoro::Task<StoreLookup> KeychainStore::lookup(QString key) {
    // The entry may still be in the keychain, so without this check a removed value would come
    // back.
    if (m_ledger.owes(key)) {
        qCDebug(lcStore) << "read" << key << "- owed a deletion, so missing";
        co_return StoreLookup{StoreLookup::Outcome::Absent, {}};
    }
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = co_await _run(job);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        qCDebug(lcStore) << "read" << key << "- found";
        co_return StoreLookup{StoreLookup::Outcome::Found, outcome.text};
    }
    // Only the store's own "no such entry" says the key is gone; anything else (no backend, a
    // locked keyring whose prompt was dismissed, a deadline) says nothing about it.
    if (outcome.finished && outcome.error == QKeychain::EntryNotFound) {
        qCDebug(lcStore) << "read" << key << "- missing";
        co_return StoreLookup{StoreLookup::Outcome::Absent, {}};
    }
    qCDebug(lcStore) << "read" << key << "- unreadable" << (outcome.finished ? outcome.error : -1);
    _noteFailure(outcome);
    co_return StoreLookup{StoreLookup::Outcome::Unreadable, {}};
}

QCoro::Task<bool> KeychainStore::write(QString key, QString value) {
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    const Outcome outcome = co_await _run(job);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        qCDebug(lcStore) << "wrote" << key;
        // The new value replaces the one whose deletion was owed; left in the ledger, the key
        // would stay hidden from lookup.
        m_ledger.settle(key);
        co_return true;
    }
    qCDebug(lcStore) << "could not write" << key << (outcome.finished ? outcome.error : -1);
    _noteFailure(outcome);
    co_return false;
}

QCoro::Task<bool> KeychainStore::remove(QString key) {
    // A timeout counts as a failure, so the key is owed even if the late job still deletes it. A
    // retry then settles it, because _delete accepts a missing entry as deleted.
    const bool removed = co_await _delete(key);
    if (removed)
        m_ledger.settle(key);
    else
        m_ledger.owe(key);
    co_return removed;
}

QCoro::Task<bool> KeychainStore::retryRemovals() {
    // Settled one by one, so a key deleted now stays settled when a later one fails again.
    for (const QString &key : m_ledger.keys()) {
        // keys returns a copy, so settling a key here does not disturb the loop.
        if (co_await _delete(key))
            m_ledger.settle(key);
    }
    co_return m_ledger.keys().isEmpty();
}

QCoro::Task<bool> KeychainStore::_delete(QString key) {
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = co_await _run(job);
    if (outcome.finished &&
        (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)) {
        qCDebug(lcStore) << "deleted" << key;
        co_return true;
    }
    qCDebug(lcStore) << "could not delete" << key << (outcome.finished ? outcome.error : -1);
    _noteFailure(outcome);
    co_return false;
}

// Lookups of a held memory store wait for this.
class MemorySecureStore::Held : public QObject {
    Q_OBJECT
signals:
    void released();
};

void MemorySecureStore::hold() {
    if (!m_held)
        m_held = std::make_shared<Held>();
}

void MemorySecureStore::release() {
    if (const std::shared_ptr<Held> held = std::exchange(m_held, nullptr))
        emit held->released();
}

QCoro::Task<StoreLookup> MemorySecureStore::lookup(QString key) {
    m_asked.append(key);
    if (const std::shared_ptr<Held> held = m_held) {
        ++m_waiting;
        co_await qCoro(held.get(), &Held::released);
        --m_waiting;
    }
    const std::optional<QString> text = m_ledger.owes(key) ? std::nullopt : value(key);
    if (!text)
        co_return StoreLookup{StoreLookup::Outcome::Absent, {}};
    co_return StoreLookup{StoreLookup::Outcome::Found, *text};
}

QCoro::Task<bool> MemorySecureStore::write(QString key, QString value) {
    m_values.insert(key, value);
    m_ledger.settle(key);
    co_return true;
}

QCoro::Task<bool> MemorySecureStore::remove(QString key) {
    if (m_refusingRemovals) {
        // The value stays in m_values, and only the ledger hides it from lookup.
        m_ledger.owe(key);
        co_return false;
    }
    m_values.remove(key);
    m_ledger.settle(key);
    co_return true;
}

QCoro::Task<bool> MemorySecureStore::retryRemovals() {
    // remove updates the ledger itself; while removals are refused the keys stay owed and the
    // answer is false unless there were none.
    for (const QString &key : m_ledger.keys())
        co_await remove(key);
    co_return m_ledger.keys().isEmpty();
}

// Looks past the ledger, so it can return a value that lookup reports as absent.
std::optional<QString> MemorySecureStore::value(const QString &key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

#include "secure_store.moc"
