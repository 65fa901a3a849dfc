#pragma once

// The mistakes bank of one account: every question answered wrong or left open in a handed-in
// result, per course, until the student has answered it right three times, spaced over days.
// Three boxes: a question in the bank is due at once; answered right it waits 1 day, right again
// 3 days, right a third time it is learned and leaves the bank. Answered wrong it is due at once
// again. Plain and synchronous: the day comes from an injected clock, and nothing here touches
// the disk or the service (see KeptBank and BankUpdate).

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

struct BankQuestion {
    qint64 questionId = 0;
    QString course;
    // Right answers in a row since it last went wrong: 0, 1 or 2; 3 means learned.
    int box = 0;
    // The local day (Julian day number) from which it is asked again; 0 while it is due at once.
    qint64 dueDay = 0;
    // When it was last answered wrong or left open (ms since the epoch): the newest mistakes are
    // asked first.
    qint64 wrongMs = 0;
    // When its box last changed (ms since the epoch). A result read late that is older than this
    // does not undo what later rounds taught.
    qint64 changedMs = 0;
    // The results whose wrong questions held it; deleting the last of them takes it out.
    QSet<qint64> results;

    bool learned() const { return box >= 3; }
};

class MistakeBank {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int kLearnedBox = 3;
    static constexpr int kLargestRound = 20;

    explicit MistakeBank(Clock clock = &QDateTime::currentDateTime);

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The wrong or open questions of a handed-in result (what redo() gives for it), read once.
    void addResult(qint64 resultId, const QString &course, qint64 resultMs,
                   const QList<qint64> &questionIds);
    bool hasRead(qint64 resultId) const { return m_read.contains(resultId); }
    const QSet<qint64> &readResults() const { return m_read; }
    // A deleted result: its questions leave unless another result also holds them.
    void removeResult(qint64 resultId);
    // Results no longer in the history (deleted elsewhere) go as removeResult does.
    void keepOnly(const QSet<qint64> &resultIds);

    // One answer of a bank round or of a re-practice round; false when the question is not
    // in the bank (nor learned from it).
    bool answered(qint64 questionId, bool right);

    std::optional<BankQuestion> question(qint64 questionId) const;
    // Due questions of the course (all courses when empty).
    int dueCount(const QString &course = {}) const;
    // Questions of the course still in the bank, due or not.
    int openCount(const QString &course = {}) const;
    // Courses with questions still in the bank, in alphabetical order.
    QStringList courses() const;
    // The questions of a bank round: at most `most` due ones of the course, the newest mistakes
    // first, then those that waited longest.
    QList<qint64> round(const QString &course, int most = kLargestRound) const;
    // A result holding the question, to fetch its text again; the newest such result.
    std::optional<qint64> holderOf(qint64 questionId) const;

    QByteArray toJson() const;
    // Throws std::runtime_error for anything that is not a complete bank of this form.
    static MistakeBank fromJson(const QByteArray &bytes, Clock clock = &QDateTime::currentDateTime);
    // The same, from JSON already parsed (a bank inside a larger file).
    static MistakeBank fromJson(const nlohmann::ordered_json &json,
                                Clock clock = &QDateTime::currentDateTime);

private:
    qint64 today() const;
    bool due(const BankQuestion &question, qint64 today) const;

    Clock m_clock;
    QSet<qint64> m_read;
    // When each read result was taken, to tell the newest holder of a question.
    QHash<qint64, qint64> m_resultMs;
    QHash<qint64, BankQuestion> m_questions;
};
