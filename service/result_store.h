#pragma once

// Started tests and handed-in results, kept in SQLite. The service keeps two stores: one in
// the data folder for accounts, and one in memory for demo sessions, whose results are not kept.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct StoredTest {
    qint64 testId = 0;
    qint64 userId = 0;
    qint64 productId = 0;
    QString type;
    QByteArray attemptHash;
    QList<qint64> questionIds;
    QDateTime startedAt;
    qint64 maxTimeSeconds = 0;
    bool submitted = false;
};

struct StoredResult {
    qint64 userTestId = 0;
    qint64 userId = 0;
    qint64 siteId = 0;
    qint64 productId = 0;
    QString productName;
    QString type;
    QDateTime date;
    qint64 correct = 0;
    qint64 total = 0;
    double percentage = 0.0;
    bool passed = false;
    qint64 durationSeconds = 0;
    QByteArray mainSubjectsJson;                       // the breakdown as sent
    QList<qint64> questionIds;                         // in the order asked
    QHash<qint64, std::optional<qint64>> givenAnswers; // question id → answer id
};

class ResultStore {
public:
    // `databasePath` ":memory:" keeps everything in memory. Throws std::runtime_error when the
    // database cannot be opened.
    ResultStore(const QString &connectionName, const QString &databasePath);
    ~ResultStore();
    ResultStore(const ResultStore &) = delete;
    ResultStore &operator=(const ResultStore &) = delete;

    qint64 addTest(const StoredTest &test);
    std::optional<StoredTest> test(qint64 testId) const;

    // Marks the test handed in and stores its result in one transaction; false when the test
    // was handed in meanwhile.
    bool submit(qint64 testId, const StoredResult &result);

    std::optional<StoredResult> result(qint64 userTestId, qint64 userId) const;
    QList<StoredResult> results(qint64 userId, qint64 siteId) const;
    bool removeResult(qint64 userTestId, qint64 userId);
    bool hasAnyTest(qint64 userId) const;

private:
    QString m_connection;
};
