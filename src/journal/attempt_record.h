#pragma once

// What is kept on disk of one unfinished exercise or mock exam: the started test exactly as the
// service sent it (sealed once more as a whole), the answers, the position, the deadline as a
// wall-clock instant, whose it is and when it last changed. Nothing in it opens the sealed
// content: that key lives in the secure store (see Attempts).

#include "api/models.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Whose attempt: the brand's site and the account, the latter as a digest of its e-mail address
// so the file names no one.
struct AttemptOwner {
    QString site;
    QString account;

    bool operator==(const AttemptOwner &) const = default;
    // The digest that stands for an e-mail address.
    static QString accountOf(const QString &email);
};

struct AttemptRecord {
    AttemptOwner owner;
    QString productName;
    qint64 testId = 0;
    QString type;                  // "exercise" or "exam", as the started test says
    QByteArray sealedStart;        // the start answer as the service sent it, sealed whole
                                   // under the attempt's key (see SealedStart)
    QHash<qint64, qint64> answers; // question id to chosen answer id
    int position = 0;
    std::optional<qint64> deadlineMs; // ms since the epoch (UTC); none without a time limit
    qint64 changedMs = 0;             // ms since the epoch (UTC)
    QList<int> flags;                 // positions the student marked to come back to

    bool isExam() const { return type == QLatin1String("exam"); }

    QByteArray toJson() const;
    // Throws std::runtime_error for anything that is not a complete record of this form.
    static AttemptRecord fromJson(const QByteArray &bytes);
    // The test id of a file that is not a complete record (cut short, or otherwise damaged), as
    // far as it can still be read; none when it cannot.
    static std::optional<qint64> testIdIn(const QByteArray &bytes);
};
