#pragma once

// The mistakes banks of the accounts of this device: each read once per run from its file and
// kept open, with the key that seals its questions from the secure store (made the first time).
// The session owns one; nothing is kept until it is given a folder.

#include "journal/attempt_record.h"
#include "journal/kept_bank.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <qcorotask.h>

#include <memory>

class SecureStore;

// A bank being read; whoever asks for it meanwhile waits for `done`.
class BankOpening : public QObject {
    Q_OBJECT
signals:
    void done();
};

class Banks {
public:
    explicit Banks(SecureStore &store);
    ~Banks();
    Banks(const Banks &) = delete;
    Banks &operator=(const Banks &) = delete;

    // Where the files live (the attempt journal's folder); empty keeps nothing.
    void setFolder(const QString &folder);
    bool enabled() const { return !m_folder.isEmpty(); }
    // The clock whose day the spacing counts in; tests replace it.
    void setClock(MistakeBank::Clock clock) { m_clock = std::move(clock); }

    // The owner's bank; none without a folder. Signing out keeps it on disk; another account
    // gets its own. The file is read and its texts opened on a pool thread: a bank of thousands
    // of questions never holds up a frame.
    QCoro::Task<std::shared_ptr<KeptBank>> open(AttemptOwner owner);
    // The owner's bank if it is open already (and read whole).
    std::shared_ptr<KeptBank> find(const AttemptOwner &owner) const;

    // The secure store's key that holds a bank's sealing key.
    static QString secretKeyOf(const AttemptOwner &owner);

private:
    QCoro::Task<std::shared_ptr<KeptBank>> read(AttemptOwner owner);
    // The sealing key from the secure store, made and stored the first time; empty when the
    // store cannot be read or written.
    QCoro::Task<QByteArray> key(AttemptOwner owner);

    SecureStore &m_store;
    QString m_folder;
    MistakeBank::Clock m_clock;
    QHash<QString, std::shared_ptr<KeptBank>> m_open;
    QHash<QString, std::shared_ptr<BankOpening>> m_opening;
    // Held while the banks exist: a read that ends later touches nothing of them.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
