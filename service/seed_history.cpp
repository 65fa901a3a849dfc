// The history seed accounts start with, so a first run has results to look back on.

#include "course_service.h"

#include "crypto.h"
#include "picking.h"
#include "wire_format.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

using namespace Wire;

// Builds each entry as a real test: it draws questions, stores the test, makes up answers and
// passes them to finishTest. Entries for an account that already had tests before this run are
// skipped, so restarting on a kept database adds nothing twice.
void CourseService::seedHistory() {
    QFile file(m_config.historyFile.isEmpty()
                   ? QDir(m_config.contentFolder).filePath(QStringLiteral("history.json"))
                   : m_config.historyFile);
    if (!file.open(QIODevice::ReadOnly)) {
        // A content folder without a history is fine; a history asked for by name must be there.
        if (!m_config.historyFile.isEmpty())
            throw std::runtime_error("cannot read the history file");
        return;
    }
    const Json entries = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!entries.is_array())
        throw std::runtime_error("malformed history file");
    // A fixed seed gives every fresh data folder the same history.
    std::mt19937_64 rng(20240611);
    // Taken once, so the distances between entries come from the file alone and not from how long
    // the loop runs.
    const QDateTime base = now();
    QHash<qint64, bool> fresh;
    for (const Json &e : entries) {
        const Account *account =
            m_accounts.byEmail(QString::fromStdString(e.value("email", std::string())));
        const ProductRecord *product = m_catalog.product(e.value("productId", qint64(0)));
        if (!account || !product)
            throw std::runtime_error("history names an unknown account or product");
        // The answer is remembered per account at its first entry. Asking the store again later
        // would find the test just added here and skip the account's remaining entries.
        if (!fresh.contains(account->userId))
            fresh.insert(account->userId, !m_store->hasAnyTest(account->userId));
        if (!fresh.value(account->userId))
            continue;
        // One pool per subject, across all main subjects of the product; the test type below
        // decides how the draw is spread over them.
        QList<QList<qint64>> pools;
        for (qint64 mainId : product->mainSubjectIds)
            for (qint64 subjectId : m_catalog.mainSubject(mainId)->subjectIds)
                pools.append(m_catalog.questionsOfSubject(subjectId));
        const QString type = QString::fromStdString(e.value("type", std::string("exercise")));
        const qint64 count = e.value("questions", qint64(10));
        const QList<qint64> picked = type == QLatin1String("exam")
                                         ? Picking::proportionally(pools, count, rng)
                                         : Picking::evenly(pools, count, rng);
        // Fractions of an hour count: 1.5 becomes 5400 seconds before the base time.
        const QDateTime when = base.addSecs(-qint64(e.value("hoursAgo", 24.0) * 3600.0));
        StoredTest test;
        test.userId = account->userId;
        test.productId = product->productId;
        test.type = type;
        test.attemptHash = attemptHash(
            QString::fromLatin1(ServiceCrypto::base64Url(ServiceCrypto::randomBytes(24))));
        test.questionIds = picked;
        // The file states when a test ended, so the start is put back by its duration.
        test.startedAt = when.addSecs(-e.value("durationSeconds", qint64(600)));
        test.maxTimeSeconds = 0;
        // The id has to be in the test before finishTest receives it, since the row to be finished
        // is found by it.
        test.testId = m_store->addTest(test);
        // Answer a share right, leave a few open and answer the rest wrong, spread at random
        // over the test so every subject gets its mix.
        const qint64 right = qint64(std::lround(e.value("right", 0.7) * double(picked.size())));
        const qint64 open = e.value("open", qint64(0));
        QList<qsizetype> order(picked.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        QHash<qint64, std::optional<qint64>> given;
        // Walks the shuffled positions and assigns by rank. With 10 questions, a share of 0.7 and
        // 2 open, ranks 0 to 6 are right, 7 and 8 open, and 9 wrong.
        for (qsizetype rank = 0; rank < order.size(); ++rank) {
            const QuestionRecord *q = m_catalog.question(picked[order[rank]]);
            if (rank < right) {
                given.insert(q->questionId, q->correctId());
            } else if (rank < right + open) {
                given.insert(q->questionId, std::nullopt);
            } else {
                // Takes the first answer that is not the correct one. A question without such an
                // answer gets no entry.
                for (const AnswerRecord &a : q->answers)
                    if (a.answerId != q->correctId()) {
                        given.insert(q->questionId, a.answerId);
                        break;
                    }
            }
        }
        bool stored = false;
        finishTest(*m_store, test, *product, given, when, &stored);
    }
}
