/*
 * Builds the whole catalogue from a folder of JSON files and then answers lookups on it. load
 * reads the files in order of dependence, checks the references between records and throws
 * std::runtime_error at the first inconsistency, so a caller gets a complete catalogue or none.
 * After that nothing changes the lists and hashes, and the lookups return pointers into them, or
 * null for an unknown key. The helpers at the top treat a missing field and a null one alike.
 */
#include "catalog.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// Parses without exceptions, so a syntax error can be reported with the path of the file it is in.
Json readJson(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (json.is_discarded())
        throw std::runtime_error("malformed JSON in " + path.toStdString());
    return json;
}

// A value of the wrong type is not replaced by the fallback: get throws a Json::exception, which
// load turns into a std::runtime_error. integer works the same way.
QString text(const Json &object, const char *key, const QString &fallback = {}) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    return QString::fromStdString(it->get<std::string>());
}

qint64 integer(const Json &object, const char *key, qint64 fallback = 0) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    return it->get<qint64>();
}

QList<qint64> integers(const Json &object, const char *key) {
    QList<qint64> out;
    for (const Json &value : object.value(key, Json::array()))
        out.append(value.get<qint64>());
    return out;
}

} // namespace

// A stated id wins over the marks: with 11 stated and answer 12 marked correct, the result is 11.
// That 11 is among the answers is not checked here but in load.
std::optional<qint64> QuestionRecord::correctId() const {
    if (correctAnswerId)
        return correctAnswerId;
    // An answer without a mark counts as not correct.
    for (const AnswerRecord &answer : answers)
        if (answer.isCorrect.value_or(false))
            return answer.answerId;
    return std::nullopt;
}

bool QuestionRecord::hasAnswer(qint64 answerId) const {
    for (const AnswerRecord &answer : answers)
        if (answer.answerId == answerId)
            return true;
    return false;
}

// The order of the files matters: products look up their site and main subjects, and questions
// look up their subject, so those must be loaded first.
Catalog Catalog::load(const QString &folder) {
    Catalog catalog;
    const QDir dir(folder);
    try {
        for (const Json &s : readJson(dir.filePath(QStringLiteral("sites.json")))) {
            SiteRecord site;
            site.siteId = integer(s, "siteId");
            site.siteCode = text(s, "siteCode");
            site.name = text(s, "name");
            site.heroImage = text(s, "heroImage");
            for (const Json &image : s.value("heroImages", Json::array()))
                site.heroImages.append(QString::fromStdString(image.get<std::string>()));
            catalog.m_sites.append(site);
        }

        for (const Json &m : readJson(dir.filePath(QStringLiteral("subjects.json")))) {
            MainSubjectRecord main;
            main.subjectId = integer(m, "subjectId");
            main.name = text(m, "name");
            main.image = text(m, "image");
            for (const Json &s : m.value("subjects", Json::array())) {
                SubjectRecord subject;
                subject.subjectId = integer(s, "subjectId");
                subject.mainSubjectId = main.subjectId;
                subject.name = text(s, "name");
                // Inserting a second subject with the same id would replace the first in the hash,
                // while both main subjects went on listing it.
                if (catalog.m_subjects.contains(subject.subjectId))
                    throw std::runtime_error("duplicate subject id");
                catalog.m_subjects.insert(subject.subjectId, subject);
                main.subjectIds.append(subject.subjectId);
            }
            catalog.m_mainSubjects.append(main);
        }

        for (const Json &p : readJson(dir.filePath(QStringLiteral("products.json")))) {
            ProductRecord product;
            product.productId = integer(p, "productId");
            // The pointer goes into m_sites, which no longer grows at this stage.
            const SiteRecord *site = catalog.siteByCode(text(p, "siteCode"));
            if (!site)
                throw std::runtime_error("product on an unknown site");
            product.siteId = site->siteId;
            product.name = text(p, "name");
            product.shortText = text(p, "shortText");
            product.image = text(p, "image");
            // A product that states no pass mark gets 55.
            product.goodPercentage = integer(p, "goodPercentage", 55);
            product.canDoExam = p.value("canDoExam", false);
            product.examAllMainSubjects = p.value("examAllMainSubjects", false);
            product.isDemo = p.value("demo", false);
            // Without a limits object all four limits become 0.
            const Json limits = p.value("limits", Json::object());
            product.limits.maxExerciseQuestions = integer(limits, "maxExerciseQuestions");
            product.limits.examQuestions = integer(limits, "examQuestions");
            product.limits.avgSecondsPerQuestion = integer(limits, "avgSecondsPerQuestion");
            product.limits.maxSecondsPerQuestion = integer(limits, "maxSecondsPerQuestion");
            product.mainSubjectIds = integers(p, "mainSubjectIds");
            // Refusing unknown ids here means that mainSubject() finds every id a loaded product
            // lists.
            for (qint64 id : product.mainSubjectIds)
                if (!catalog.mainSubject(id))
                    throw std::runtime_error("product with an unknown main subject");
            catalog.m_products.append(product);
        }

        // Sorting by name fixes the order of the bank, and with it the order of
        // questionsOfSubject. The sort compares text, so questions-10.json would come before
        // questions-2.json. If no file matches, the bank is empty and no error is raised.
        const QStringList files =
            dir.entryList({QStringLiteral("questions-*.json")}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            for (const Json &q : readJson(dir.filePath(file))) {
                QuestionRecord question;
                question.questionId = integer(q, "questionId");
                question.subjectId = integer(q, "subjectId");
                if (!catalog.m_subjects.contains(question.subjectId))
                    throw std::runtime_error("question in an unknown subject");
                question.text = text(q, "text");
                // Keeps absent feedback (nullopt) apart from feedback that is an empty text.
                if (q.contains("feedback") && !q["feedback"].is_null())
                    question.feedback = text(q, "feedback");
                question.image = text(q, "image");
                question.sendPlain = q.value("sendPlain", false);
                // Without a stated id, correctId() falls back on the isCorrect marks read below.
                if (q.contains("correctAnswerId"))
                    question.correctAnswerId = integer(q, "correctAnswerId");
                for (const Json &a : q.value("answers", Json::array())) {
                    AnswerRecord answer;
                    answer.answerId = integer(a, "answerId");
                    answer.text = text(a, "text");
                    if (a.contains("isCorrect"))
                        answer.isCorrect = a["isCorrect"].get<bool>();
                    question.answers.append(answer);
                }
                // Catches a question with neither a stated id nor a mark, and one whose stated id
                // is not among its answers, say 14 where the answers are 11, 12 and 13. For every
                // loaded question correctId() therefore has a value.
                if (!question.correctId() || !question.hasAnswer(*question.correctId()))
                    throw std::runtime_error("question " + std::to_string(question.questionId) +
                                             " has no right answer");
                if (catalog.m_questions.contains(question.questionId))
                    throw std::runtime_error("duplicate question id");
                catalog.m_questions.insert(question.questionId, question);
                // The hash above has no order of its own; this list keeps the questions of a
                // subject in reading order.
                catalog.m_questionsBySubject[question.subjectId].append(question.questionId);
            }
        }
    } catch (const Json::exception &e) {
        // Only JSON errors, such as a wrong type, are translated here. The std::runtime_errors
        // thrown above pass through with their own message.
        throw std::runtime_error(std::string("inconsistent catalogue: ") + e.what());
    }
    return catalog;
}

// The match is exact, including case.
const SiteRecord *Catalog::siteByCode(const QString &code) const {
    for (const SiteRecord &site : m_sites)
        if (site.siteCode == code)
            return &site;
    return nullptr;
}

const SiteRecord *Catalog::siteById(qint64 id) const {
    for (const SiteRecord &site : m_sites)
        if (site.siteId == id)
            return &site;
    return nullptr;
}

const ProductRecord *Catalog::product(qint64 productId) const {
    for (const ProductRecord &product : m_products)
        if (product.productId == productId)
            return &product;
    return nullptr;
}

// If a site has several demo products, the first in products.json is used.
const ProductRecord *Catalog::demoProduct(qint64 siteId) const {
    for (const ProductRecord &product : m_products)
        if (product.isDemo && product.siteId == siteId)
            return &product;
    return nullptr;
}

const MainSubjectRecord *Catalog::mainSubject(qint64 id) const {
    for (const MainSubjectRecord &main : m_mainSubjects)
        if (main.subjectId == id)
            return &main;
    return nullptr;
}

// The pointer goes into the hash's own storage, which an insert could move. It stays good because
// only load inserts.
const SubjectRecord *Catalog::subject(qint64 id) const {
    const auto it = m_subjects.constFind(id);
    return it == m_subjects.cend() ? nullptr : &*it;
}

const QuestionRecord *Catalog::question(qint64 id) const {
    const auto it = m_questions.constFind(id);
    return it == m_questions.cend() ? nullptr : &*it;
}

// An unknown subject gives an empty list, the same as a subject without questions.
QList<qint64> Catalog::questionsOfSubject(qint64 subjectId) const {
    return m_questionsBySubject.value(subjectId);
}

// Adds up the subjects under the main subject: two with 12 and 8 questions give 20. An unknown
// main subject gives 0.
qint64 Catalog::questionCountOfMain(qint64 mainSubjectId) const {
    qint64 count = 0;
    if (const MainSubjectRecord *main = mainSubject(mainSubjectId))
        for (qint64 id : main->subjectIds)
            count += m_questionsBySubject.value(id).size();
    return count;
}

// Goes from the subject up to its main subject, so an unknown subject id is simply false.
bool Catalog::productHasSubject(const ProductRecord &product, qint64 subjectId) const {
    const SubjectRecord *s = subject(subjectId);
    return s && product.mainSubjectIds.contains(s->mainSubjectId);
}
