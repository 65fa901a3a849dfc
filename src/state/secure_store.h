#pragma once

// Texts under text keys in a store that outlives the program. Reads never throw: a lookup says
// whether the key is positively absent or the store could not be read, read() folds both into
// a missing value. Writes report whether they stuck, and no call waits forever. A
// deletion, once asked for, sticks: a key the store refused to delete reads as missing from then
// on, in later runs too, until a retry gets it deleted or a new value is written under it.

#include "state/removal_ledger.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace QKeychain {
class Job;
}

// What a lookup in the secure store found.
struct StoreLookup {
    enum class Outcome {
        Found,     // the text is there
        Absent,    // the store says there is no such entry (or it is owed a deletion)
        Unreadable // the store could not be asked: no backend, locked, refused, too slow
    };
    Outcome outcome = Outcome::Unreadable;
    QString text; // when found

    bool found() const { return outcome == Outcome::Found; }
    bool absent() const { return outcome == Outcome::Absent; }
};

class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The stored text, or whether the store positively has none, or could not tell.
    virtual QCoro::Task<StoreLookup> lookup(QString key) = 0;
    // The stored text, or none when the key is absent, owed a deletion, or the store could not
    // be read.
    QCoro::Task<std::optional<QString>> read(QString key);
    // True when the text was stored; the key then no longer owes a deletion.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    // True when the key is gone afterwards (also when it was never there); false leaves the
    // deletion owed.
    virtual QCoro::Task<bool> remove(QString key) = 0;
    // Tries every owed deletion again; true when none is left owing. A store that never owes
    // one has nothing to do.
    virtual QCoro::Task<bool> retryRemovals() { co_return true; }
};

// The operating system's store (Secret Service, KWallet, Keychain, Credential Manager), one
// service name per brand. Never falls back to a plain file. A call that has not finished by the
// deadline (a keyring prompt nobody answers) counts as failed; while such a call is still
// outstanding, later calls fail at once, because the platform queues them behind it.
// Where the store is reached over the session bus and there is none, every call fails at once,
// as without a backend, and no bus is started for it.
//
// Owed deletions are noted in ledgerFile; by default a file named after the service in the
// application's local data folder.
class KeychainStore : public SecureStore {
public:
    explicit KeychainStore(QString service,
                           std::chrono::milliseconds deadline = std::chrono::seconds(60),
                           QString ledgerFile = {});
    ~KeychainStore() override;

    QCoro::Task<StoreLookup> lookup(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    QCoro::Task<bool> retryRemovals() override;

    const RemovalLedger &ledger() const { return m_ledger; }
    // Loads the platform's library for the store on a thread of its own, so that the first call
    // finds it loaded instead of loading it on the caller's thread, where its answer is awaited.
    // On Linux that is libsecret with GIO and libgcrypt, some 3 MB of libraries, at start.
    // Nothing is loaded where the store is not reached that way, or without a session bus.
    void loadBackendAhead();

    // Called once per store, with the platform's reason, the first time the backend turns out
    // to be missing or broken. The reason never contains stored values.
    void setOnUnavailable(std::function<void(QString)> callback) {
        m_onUnavailable = std::move(callback);
    }

private:
    struct Outcome;
    QCoro::Task<Outcome> _run(QKeychain::Job *job);
    void _noteFailure(const Outcome &outcome);
    QCoro::Task<bool> _delete(QString key);

    QString m_service;
    RemovalLedger m_ledger;
    std::chrono::milliseconds m_deadline;
    std::shared_ptr<int> m_outstanding = std::make_shared<int>(0);
    std::function<void(QString)> m_onUnavailable;
    bool m_reported = false;
    // Every call fails at once, as without a backend.
    bool m_withoutBus = false;
    // Last: joined before anything else goes.
    std::jthread m_loadingBackend;
};

// A store in memory, for tests. A copy stands for the same store at the next start.
class MemorySecureStore : public SecureStore {
public:
    QCoro::Task<StoreLookup> lookup(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    QCoro::Task<bool> retryRemovals() override;

    // What is kept, whether or not a read would hand it out.
    std::optional<QString> value(const QString &key) const;
    void set(const QString &key, const QString &value) { m_values.insert(key, value); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    // While set, every deletion is refused, as a locked or broken keyring does.
    void setRefusingRemovals(bool refusing) { m_refusingRemovals = refusing; }
    bool owes(const QString &key) const { return m_ledger.owes(key); }
    // Every key a lookup asked for, in the order asked.
    const QStringList &asked() const { return m_asked; }
    // While held, lookups wait until release(); waiting() counts those waiting now.
    void hold();
    void release();
    int waiting() const { return m_waiting; }

private:
    class Held;
    QHash<QString, QString> m_values;
    RemovalLedger m_ledger;
    bool m_refusingRemovals = false;
    QStringList m_asked;
    std::shared_ptr<Held> m_held;
    int m_waiting = 0;
};
