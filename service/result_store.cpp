/*
 * Keeps started tests and their results in two SQLite tables, reached through one named Qt
 * connection that each method looks up again by name. A test enters through addTest as open and
 * gets its id there; submit then flips its flag and inserts the result under the same id, so both
 * tables share one key. Question ids and answers are stored as JSON text and turned back into
 * lists and hashes on reading. Failed statements surface as std::runtime_error, while a missing
 * row is reported as an empty optional or false.
 */
#include "result_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// Turns Qt's false return into an exception, so callers go straight on to reading rows or ids.
// Inside submit the throw is also what leads to the rollback.
void exec(QSqlQuery &query) {
    if (!query.exec())
        throw std::runtime_error("database: " + query.lastError().text().toStdString());
}

// Starting from Json::array() makes an empty list come out as "[]" and not as null, so it still
// fits the NOT NULL text column.
QByteArray idsToJson(const QList<qint64> &ids) {
    Json array = Json::array();
    for (qint64 id : ids)
        array.push_back(id);
    return QByteArray::fromStdString(array.dump());
}

QList<qint64> idsFromJson(const QByteArray &text) {
    QList<qint64> ids;
    // With exceptions switched off, malformed text parses to a discarded value that is no array,
    // and the result is an empty list. Elements that are not integers are skipped one by one.
    const Json array = Json::parse(text.toStdString(), nullptr, false);
    if (array.is_array())
        for (const Json &id : array)
            if (id.is_number_integer())
                ids.append(id.get<qint64>());
    return ids;
}

// The hash has no order of its own, so the list of asked questions drives the output and carries
// the order into the database. With order [7, 5] and given {5: 21} the text holds question 7 with
// a null answer, then question 5 with 21. Answers to questions outside the list are dropped.
QByteArray answersToJson(const QList<qint64> &order,
                         const QHash<qint64, std::optional<qint64>> &given) {
    Json array = Json::array();
    for (qint64 id : order) {
        const std::optional<qint64> answer = given.value(id);
        array.push_back({{"questionId", id}, {"answerId", answer ? Json(*answer) : Json()}});
    }
    return QByteArray::fromStdString(array.dump());
}

// A null answer becomes an entry with an empty optional, so an unanswered question stays present
// in the hash. If a question id occurs twice, the later entry replaces the earlier one.
QHash<qint64, std::optional<qint64>> answersFromJson(const QByteArray &text) {
    QHash<qint64, std::optional<qint64>> given;
    const Json array = Json::parse(text.toStdString(), nullptr, false);
    if (array.is_array())
        for (const Json &entry : array) {
            const qint64 id = entry.value("questionId", qint64(0));
            const Json answer = entry.value("answerId", Json());
            given.insert(id, answer.is_number_integer()
                                 ? std::optional<qint64>(answer.get<qint64>())
                                 : std::nullopt);
        }
    return given;
}

// Reads by column position, so the indexes must follow the order of kResultColumns. The query must
// already stand on a row; callers advance it with next() first.
StoredResult readResult(const QSqlQuery &q) {
    StoredResult r;
    r.userTestId = q.value(0).toLongLong();
    r.userId = q.value(1).toLongLong();
    r.siteId = q.value(2).toLongLong();
    r.productId = q.value(3).toLongLong();
    r.productName = q.value(4).toString();
    r.type = q.value(5).toString();
    r.date = QDateTime::fromMSecsSinceEpoch(q.value(6).toLongLong(), Qt::UTC);
    r.correct = q.value(7).toLongLong();
    r.total = q.value(8).toLongLong();
    r.percentage = q.value(9).toDouble();
    r.passed = q.value(10).toBool();
    r.durationSeconds = q.value(11).toLongLong();
    r.mainSubjectsJson = q.value(12).toByteArray();
    const QByteArray answers = q.value(13).toByteArray();
    r.givenAnswers = answersFromJson(answers);
    // The answers column is parsed a second time because the hash built above has lost the order.
    // This pass restores questionIds as they were asked.
    const Json array = Json::parse(answers.toStdString(), nullptr, false);
    if (array.is_array())
        for (const Json &entry : array)
            r.questionIds.append(entry.value("questionId", qint64(0)));
    return r;
}

// Shared by the insert and both selects. A new or moved column needs the same change in submit's
// placeholders and bindings and in readResult's indexes.
constexpr auto kResultColumns =
    "user_test_id, user_id, site_id, product_id, product_name, type, taken_at, correct, total, "
    "percentage, passed, duration_seconds, main_subjects, answers";

} // namespace

ResultStore::ResultStore(const QString &connectionName, const QString &databasePath)
    : m_connection(connectionName) {
    // Qt registers the connection under this name for the whole process, and adding a name twice
    // replaces the earlier connection. Each store alive at one time therefore needs its own name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databasePath);
    if (!db.open())
        throw std::runtime_error("cannot open the database " + databasePath.toStdString() + ": " +
                                 db.lastError().text().toStdString());
    // Runs on every opening; IF NOT EXISTS keeps existing tables and their rows, but also means a
    // column added here does not reach a table that already exists. AUTOINCREMENT keeps test ids
    // from being reused, while results take their key from the test.
    const char *schema[] = {
        "PRAGMA journal_mode = WAL",
        "CREATE TABLE IF NOT EXISTS tests ("
        " test_id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " user_id INTEGER NOT NULL,"
        " product_id INTEGER NOT NULL,"
        " type TEXT NOT NULL,"
        " attempt_hash BLOB NOT NULL,"
        " question_ids TEXT NOT NULL,"
        " started_at INTEGER NOT NULL,"
        " max_time_seconds INTEGER NOT NULL,"
        " submitted INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS results ("
        " user_test_id INTEGER PRIMARY KEY,"
        " user_id INTEGER NOT NULL,"
        " site_id INTEGER NOT NULL,"
        " product_id INTEGER NOT NULL,"
        " product_name TEXT NOT NULL,"
        " type TEXT NOT NULL,"
        " taken_at INTEGER NOT NULL,"
        " correct INTEGER NOT NULL,"
        " total INTEGER NOT NULL,"
        " percentage REAL NOT NULL,"
        " passed INTEGER NOT NULL,"
        " duration_seconds INTEGER NOT NULL,"
        " main_subjects TEXT NOT NULL,"
        " answers TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS results_by_user ON results (user_id, site_id)",
    };
    for (const char *statement : schema) {
        QSqlQuery query(db);
        query.prepare(QString::fromLatin1(statement));
        exec(query);
    }
}

ResultStore::~ResultStore() {
    {
        // The handle lives in its own block because Qt wants no QSqlDatabase copy left when the
        // connection is removed. The false argument keeps the lookup from opening a closed
        // connection.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Ignores the testId and submitted fields of its argument: SQLite assigns the id, which is
// returned, and the row always starts as not submitted.
qint64 ResultStore::addTest(const StoredTest &test) {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral(
        "INSERT INTO tests (user_id, product_id, type, attempt_hash, question_ids, started_at,"
        " max_time_seconds, submitted) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
    q.addBindValue(test.userId);
    q.addBindValue(test.productId);
    q.addBindValue(test.type);
    q.addBindValue(test.attemptHash);
    q.addBindValue(QString::fromUtf8(idsToJson(test.questionIds)));
    q.addBindValue(test.startedAt.toMSecsSinceEpoch());
    q.addBindValue(test.maxTimeSeconds);
    exec(q);
    return q.lastInsertId().toLongLong();
}

std::optional<StoredTest> ResultStore::test(qint64 testId) const {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral(
        "SELECT test_id, user_id, product_id, type, attempt_hash, question_ids, started_at,"
        " max_time_seconds, submitted FROM tests WHERE test_id = ?"));
    q.addBindValue(testId);
    exec(q);
    if (!q.next())
        return std::nullopt;
    StoredTest t;
    t.testId = q.value(0).toLongLong();
    t.userId = q.value(1).toLongLong();
    t.productId = q.value(2).toLongLong();
    t.type = q.value(3).toString();
    t.attemptHash = q.value(4).toByteArray();
    t.questionIds = idsFromJson(q.value(5).toByteArray());
    t.startedAt = QDateTime::fromMSecsSinceEpoch(q.value(6).toLongLong(), Qt::UTC);
    t.maxTimeSeconds = q.value(7).toLongLong();
    t.submitted = q.value(8).toBool();
    return t;
}

// The result is filed under testId; the userTestId inside the passed result is not used.
bool ResultStore::submit(qint64 testId, const StoredResult &r) {
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.transaction())
        throw std::runtime_error("database: cannot start a transaction");
    try {
        QSqlQuery mark(db);
        // Checking and setting the flag in one statement lets a single call win. A second call for
        // the same test changes 0 rows and returns false, as does an unknown id.
        mark.prepare(
            QStringLiteral("UPDATE tests SET submitted = 1 WHERE test_id = ? AND submitted = 0"));
        mark.addBindValue(testId);
        exec(mark);
        if (mark.numRowsAffected() != 1) {
            db.rollback();
            return false;
        }
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO results (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?)")
                           .arg(QLatin1String(kResultColumns)));
        insert.addBindValue(testId);
        insert.addBindValue(r.userId);
        insert.addBindValue(r.siteId);
        insert.addBindValue(r.productId);
        insert.addBindValue(r.productName);
        insert.addBindValue(r.type);
        insert.addBindValue(r.date.toMSecsSinceEpoch());
        insert.addBindValue(r.correct);
        insert.addBindValue(r.total);
        insert.addBindValue(r.percentage);
        insert.addBindValue(r.passed ? 1 : 0);
        insert.addBindValue(r.durationSeconds);
        insert.addBindValue(QString::fromUtf8(r.mainSubjectsJson));
        insert.addBindValue(QString::fromUtf8(answersToJson(r.questionIds, r.givenAnswers)));
        exec(insert);
    } catch (...) {
        // Undoes the flag along with the insert, so a test whose result could not be stored
        // remains open for another attempt.
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw std::runtime_error("database: commit failed");
    return true;
}

// The user is part of the condition, so a result of somebody else looks the same as one that does
// not exist.
std::optional<StoredResult> ResultStore::result(qint64 userTestId, qint64 userId) const {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT %1 FROM results WHERE user_test_id = ? AND user_id = ?")
                  .arg(QLatin1String(kResultColumns)));
    q.addBindValue(userTestId);
    q.addBindValue(userId);
    exec(q);
    if (!q.next())
        return std::nullopt;
    return readResult(q);
}

QList<StoredResult> ResultStore::results(qint64 userId, qint64 siteId) const {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    // Newest first; results taken in the same millisecond are ordered by the higher id, which
    // keeps the list stable between calls.
    q.prepare(QStringLiteral("SELECT %1 FROM results WHERE user_id = ? AND site_id = ?"
                             " ORDER BY taken_at DESC, user_test_id DESC")
                  .arg(QLatin1String(kResultColumns)));
    q.addBindValue(userId);
    q.addBindValue(siteId);
    exec(q);
    QList<StoredResult> out;
    while (q.next())
        out.append(readResult(q));
    return out;
}

// Only the result row goes. The test stays marked as submitted, so it cannot be handed in again
// and still counts for hasAnyTest.
bool ResultStore::removeResult(qint64 userTestId, qint64 userId) {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("DELETE FROM results WHERE user_test_id = ? AND user_id = ?"));
    q.addBindValue(userTestId);
    q.addBindValue(userId);
    exec(q);
    return q.numRowsAffected() == 1;
}

bool ResultStore::hasAnyTest(qint64 userId) const {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT 1 FROM tests WHERE user_id = ? LIMIT 1"));
    q.addBindValue(userId);
    exec(q);
    return q.next();
}
