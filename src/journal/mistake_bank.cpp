/*
 * Keeps per question a box and a due day that results and answers move, along with the read
 * results that hold it, and turns this state into JSON and back. Results enter through addResult
 * and leave through removeResult, while answered moves one question at a time. The counts, course
 * list and rounds are worked out from the same hash when asked for. A learned question stays in
 * that hash while a result holds it, so these queries filter it out. Nothing here locks, so a
 * change must not overlap with another call on the same bank.
 */
#include "journal/mistake_bank.h"

#include "api/models.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Right answers in a row: how many days the question then waits.
constexpr int kWaitDays[] = {1, 3};

// The helpers below pass the key as the reason, so the exception's text names the field that was
// absent or of the wrong type.
[[noreturn]] void unreadable(const char *why) {
    throw std::runtime_error(why);
}

// Uses find because operator[] on a const object is undefined for an absent key. The reference
// points into `object`, which must outlive it.
const Json &member(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end())
        unreadable(key);
    return *it;
}

qint64 intOf(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (!value.is_number_integer())
        unreadable(key);
    return value.get<qint64>();
}

QString textOf(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (!value.is_string())
        unreadable(key);
    return QString::fromStdString(value.get<std::string>());
}

const Json &listOf(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (!value.is_array())
        unreadable(key);
    return value;
}

// A QSet has no dependable order, so sorting makes results repeatable. The list is also a copy, so
// the set may change while a caller walks it.
template <typename T> QList<T> sorted(const QSet<T> &set) {
    QList<T> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

MistakeBank::MistakeBank(Clock clock)
    : m_clock(std::move(clock)) {}

// Whole calendar days, not spans of 24 hours: a question answered at 23:50 with a wait of 1 day is
// due ten minutes later.
qint64 MistakeBank::today() const {
    return m_clock().date().toJulianDay();
}

// A dueDay of 0 lies below any present Julian day, so fresh mistakes need no case of their own.
// Learned questions also carry 0, hence the separate test.
bool MistakeBank::due(const BankQuestion &question, qint64 today) const {
    return !question.learned() && question.dueDay <= today;
}

void MistakeBank::addResult(qint64 resultId, const QString &course, qint64 resultMs,
                            const QList<qint64> &questionIds) {
    // The first reading of a result fixes its time and questions. It is recorded even with no
    // questions, so hasRead is true for a faultless result too.
    if (m_read.contains(resultId))
        return;
    m_read.insert(resultId);
    m_resultMs.insert(resultId, resultMs);
    for (qint64 id : questionIds) {
        auto it = m_questions.find(id);
        if (it == m_questions.end()) {
            BankQuestion question;
            question.questionId = id;
            question.course = course;
            question.wrongMs = resultMs;
            question.changedMs = resultMs;
            it = m_questions.insert(id, question);
        } else if (resultMs >= it->changedMs) {
            // Wrong again after what it learned since: back to the first box.
            it->box = 0;
            it->dueDay = 0;
            it->wrongMs = resultMs;
            it->changedMs = resultMs;
            it->course = course;
        }
        // The holder is added even when the result was too old to move the box. With changedMs at
        // 5000, a result of 4000 leaves box and day alone, yet the question now survives the
        // removal of its other holder.
        it->results.insert(resultId);
    }
}

void MistakeBank::removeResult(qint64 resultId) {
    if (!m_read.remove(resultId))
        return;
    m_resultMs.remove(resultId);
    // No index leads from a result to its questions, so the whole hash is walked; erase returns
    // the next valid iterator. A question that stays keeps its box and times, even if the removed
    // result had set them.
    for (auto it = m_questions.begin(); it != m_questions.end();) {
        it->results.remove(resultId);
        it = it->results.isEmpty() ? m_questions.erase(it) : std::next(it);
    }
}

void MistakeBank::keepOnly(const QSet<qint64> &resultIds) {
    // Walks a sorted copy because removeResult takes ids out of m_read. An empty `resultIds`
    // empties the bank.
    for (qint64 id : sorted(m_read))
        if (!resultIds.contains(id))
            removeResult(id);
}

bool MistakeBank::answered(qint64 questionId, bool right) {
    const auto it = m_questions.find(questionId);
    if (it == m_questions.end())
        return false;
    const qint64 nowMs = m_clock().toMSecsSinceEpoch();
    const qint64 day = today();
    // This comes before the due test, so a wrong answer counts on any day and also brings a
    // learned question back to box 0.
    if (!right) {
        it->box = 0;
        it->dueDay = 0;
        it->wrongMs = nowMs;
        it->changedMs = nowMs;
        return true;
    }
    // Answered right before its day (in a re-practice round of a result) says nothing about
    // remembering it over the days: only a due question moves on.
    if (!due(*it, day))
        return true;
    ++it->box;
    // Right on day 100 gives box 1, due 101; right on 101 gives box 2, due 104; right on 104 gives
    // box 3, learned. The wait runs from the day of the answer, so a late one shifts what follows.
    // Testing learned() first keeps the index within kWaitDays, which has no entry for box 3.
    it->dueDay = it->learned() ? 0 : day + kWaitDays[it->box - 1];
    it->changedMs = nowMs;
    return true;
}

// Returns a copy, and learned questions are found too, so callers that want open ones must check
// learned().
std::optional<BankQuestion> MistakeBank::question(qint64 questionId) const {
    const auto it = m_questions.constFind(questionId);
    if (it == m_questions.constEnd())
        return std::nullopt;
    return *it;
}

int MistakeBank::dueCount(const QString &course) const {
    // Read once, so the whole count is held against the same day even if midnight passes.
    const qint64 day = today();
    return int(std::count_if(m_questions.cbegin(), m_questions.cend(), [&](const auto &question) {
        return (course.isEmpty() || question.course == course) && due(question, day);
    }));
}

int MistakeBank::openCount(const QString &course) const {
    return int(std::count_if(m_questions.cbegin(), m_questions.cend(), [&](const auto &question) {
        return (course.isEmpty() || question.course == course) && !question.learned();
    }));
}

QStringList MistakeBank::courses() const {
    QSet<QString> names;
    for (const BankQuestion &question : m_questions)
        if (!question.learned())
            names.insert(question.course);
    QStringList list(names.begin(), names.end());
    list.sort(Qt::CaseInsensitive);
    return list;
}

QList<qint64> MistakeBank::round(const QString &course, int most) const {
    const qint64 day = today();
    // Pointers into m_questions stay valid because nothing changes the hash during this call.
    // Unlike in the counts, an empty course is no wildcard here.
    QList<const BankQuestion *> picked;
    for (const BankQuestion &question : m_questions)
        if (question.course == course && due(question, day))
            picked.append(&question);
    // Fresh mistakes (box 0) first, the newest first; then the waiting ones that came due, the
    // longest waiting first (due the earliest, then in the bank the longest). The id settles
    // the rest, so a round is the same every time.
    std::sort(picked.begin(), picked.end(), [](const BankQuestion *a, const BankQuestion *b) {
        // Fresh mistakes of times 900 and 500 and waiting questions due on days 101 and 99 come
        // out as 900, 500, 99, 101.
        const bool aFresh = a->box == 0;
        const bool bFresh = b->box == 0;
        if (aFresh != bFresh)
            return aFresh;
        if (aFresh && a->wrongMs != b->wrongMs)
            return a->wrongMs > b->wrongMs;
        if (!aFresh && a->dueDay != b->dueDay)
            return a->dueDay < b->dueDay;
        if (!aFresh && a->wrongMs != b->wrongMs)
            return a->wrongMs < b->wrongMs;
        return a->questionId < b->questionId;
    });
    QList<qint64> ids;
    for (const BankQuestion *question : picked) {
        // Tested before appending, so a `most` of 0 or less gives an empty round.
        if (ids.size() >= most)
            break;
        ids.append(question->questionId);
    }
    return ids;
}

std::optional<qint64> MistakeBank::holderOf(qint64 questionId) const {
    const auto it = m_questions.constFind(questionId);
    if (it == m_questions.constEnd() || it->results.isEmpty())
        return std::nullopt;
    std::optional<qint64> newest;
    // Ids ascend and only a strictly later time replaces the pick, so of results 7 and 9 taken at
    // the same moment, 7 is named.
    for (qint64 id : sorted(it->results))
        if (!newest || m_resultMs.value(id) > m_resultMs.value(*newest))
            newest = id;
    return newest;
}

// Results, questions and holders are written in id order, so equal banks give equal bytes. Learned
// questions are written as well, or a reload would forget that they were learned.
QByteArray MistakeBank::toJson() const {
    Json results = Json::array();
    for (qint64 id : sorted(m_read))
        results.push_back(Json{{"id", id}, {"taken", m_resultMs.value(id)}});
    Json questions = Json::array();
    QList<qint64> ids = m_questions.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        const BankQuestion &question = m_questions[id];
        Json holders = Json::array();
        for (qint64 result : sorted(question.results))
            holders.push_back(result);
        questions.push_back(Json{{"id", id},
                                 {"course", question.course.toStdString()},
                                 {"box", question.box},
                                 {"due", question.dueDay},
                                 {"wrong", question.wrongMs},
                                 {"changed", question.changedMs},
                                 {"results", std::move(holders)}});
    }
    const Json json{
        {"version", 1}, {"results", std::move(results)}, {"questions", std::move(questions)}};
    return QByteArray::fromStdString(json.dump());
}

MistakeBank MistakeBank::fromJson(const QByteArray &bytes, Clock clock) {
    // Without exceptions, bad syntax yields a discarded value, which the object test then rejects,
    // so callers see the same std::runtime_error as for a wrong form.
    return fromJson(Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr,
                                /*allow_exceptions=*/false),
                    std::move(clock));
}

MistakeBank MistakeBank::fromJson(const Json &json, Clock clock) {
    if (!json.is_object())
        unreadable("not a JSON object");
    if (intOf(json, "version") != 1)
        unreadable("version");
    MistakeBank bank(std::move(clock));
    // Results must be read before questions, since each holder is checked against m_read.
    for (const Json &result : listOf(json, "results")) {
        if (!result.is_object())
            unreadable("results");
        const qint64 id = intOf(result, "id");
        bank.m_read.insert(id);
        bank.m_resultMs.insert(id, intOf(result, "taken"));
    }
    for (const Json &entry : listOf(json, "questions")) {
        if (!entry.is_object())
            unreadable("questions");
        BankQuestion question;
        question.questionId = intOf(entry, "id");
        question.course = textOf(entry, "course");
        question.box = int(intOf(entry, "box"));
        question.dueDay = intOf(entry, "due");
        question.wrongMs = intOf(entry, "wrong");
        question.changedMs = intOf(entry, "changed");
        for (const Json &holder : listOf(entry, "results")) {
            if (!holder.is_number_integer() || !bank.m_read.contains(holder.get<qint64>()))
                unreadable("results of a question");
            question.results.insert(holder.get<qint64>());
        }
        // A negative box would make answered index kWaitDays before its start, and a question
        // without results would leave holderOf nothing to name.
        if (question.box < 0 || question.box > kLearnedBox || question.results.isEmpty())
            unreadable("question");
        bank.m_questions.insert(question.questionId, question);
    }
    return bank;
}
