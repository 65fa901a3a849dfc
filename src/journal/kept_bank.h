#pragma once

// An account's mistakes bank as it is kept on disk, beside the attempt journal: one file per
// account, written whole by the journal's writer thread (atomically, owner-only). The spacing
// (which results were read, and per question its course, box and due day) is plain; the
// questions' texts, needed to ask them again, are sealed (AES-256-GCM) under a key of the
// account that only the secure store holds. Without that key the texts are fetched again.

#include "api/models.h"
#include "journal/attempt_record.h"
#include "journal/journal_writer.h"
#include "journal/mistake_bank.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Lets one update of a bank run at a time: a later one waits for `ended`. It lives as long as
// its bank, so a waiter (which holds the bank) always hears the end it waits for.
class BankUpdateGate : public QObject {
    Q_OBJECT
public:
    bool running = false;
signals:
    void ended();
};

// What an account's bank file held, read on any thread (see KeptBank::readFile).
struct KeptBankFile {
    // None when there is no file, or it was dropped.
    std::optional<MistakeBank> bank;
    QByteArray sealedTexts;
    // Why the file cannot be used; empty when it was read or is not there.
    QString unreadable;
};

class KeptBank {
public:
    KeptBank(AttemptOwner owner, QString folder, MistakeBank::Clock clock);

    const AttemptOwner &owner() const { return m_owner; }
    QString path() const { return pathOf(m_folder, m_owner); }
    static QString pathOf(const QString &folder, const AttemptOwner &owner);

    // Reads the file (waiting for the writer first). A file that cannot be read, or belongs to
    // someone else, is dropped with one line to the log: the bank starts empty and is built
    // again from the history.
    void load() { adopt(readFile(path(), m_owner, m_clock)); }
    // load() in two halves: reading and parsing, safe on any thread; then, on the main thread,
    // taking what was read (or dropping the file).
    static KeptBankFile readFile(const QString &path, const AttemptOwner &owner,
                                 const MistakeBank::Clock &clock);
    void adopt(KeptBankFile file);

    // The key that seals the texts; the texts kept under it open. A key that does not open them
    // (a new key, after the old one was lost) drops them: they are fetched again.
    void setKey(const QByteArray &key);
    // setKey() in two halves: opening the sealed texts of the questions in `bank`, safe on any
    // thread (none when they do not open); then taking the key with what was opened.
    static std::optional<QHash<qint64, Question>>
    openTexts(const QByteArray &key, const QByteArray &sealed, const MistakeBank &bank);
    void setKey(const QByteArray &key, std::optional<QHash<qint64, Question>> opened);
    bool hasKey() const { return !m_key.isEmpty(); }
    // The texts as the file held them, until a key has opened them.
    const QByteArray &sealedTexts() const { return m_sealedTexts; }

    MistakeBank &bank() { return m_bank; }
    const MistakeBank &bank() const { return m_bank; }
    // A question's text kept from its result's redo; none when it must be fetched again.
    std::optional<Question> text(qint64 questionId) const;

    // The wrong or open questions of a handed-in result, as redo() gave them.
    void addResult(const ResultSummary &result, const QList<Question> &questions);
    // Texts fetched again; kept for the questions that are in the bank.
    void keepTexts(const QList<Question> &questions);
    void removeResult(qint64 resultId);
    // The history as it is now: results deleted elsewhere go.
    void keepOnly(const QSet<qint64> &resultIds);
    // An answer in a round; false when the question is not in the bank.
    bool answered(qint64 questionId, bool right);

    // Hands the bank to the writer; it reaches the disk shortly after, in order.
    void save();
    // Returns once everything saved so far is on the disk.
    void flush() { m_writer->flush(); }

    // Whether a save failed (the disk refused it); the last whole state stays on disk.
    bool failed() const { return m_failure->failed; }
    // `callback` runs on the main thread at each failed save, unless `context` has gone.
    void setOnFailure(QObject *context, std::function<void()> callback);

    // Main thread only.
    BankUpdateGate &updateGate() { return *m_updateGate; }

private:
    struct Failure {
        std::atomic<bool> failed = false;
        QPointer<QObject> context;
        std::function<void()> callback;
    };

    void forgetUnheldTexts();

    AttemptOwner m_owner;
    QString m_folder;
    MistakeBank::Clock m_clock;
    MistakeBank m_bank;
    QHash<qint64, Question> m_texts;
    // The texts as the file held them, while no key has opened them: written back unchanged.
    QByteArray m_sealedTexts;
    QByteArray m_key;
    std::shared_ptr<JournalWriter> m_writer;
    std::shared_ptr<Failure> m_failure = std::make_shared<Failure>();
    std::unique_ptr<BankUpdateGate> m_updateGate = std::make_unique<BankUpdateGate>();
};
