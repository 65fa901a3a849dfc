#pragma once

// Records of the course service. Each is read once from the decoded JSON of an answer by its
// fromJson reader and never changed afterwards; fields carry the names of their JSON keys.
// Readers throw ParseError (api_exception.h) for a missing required key or a wrong type.

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

using Json = nlohmann::ordered_json;

struct AppUser {
    std::optional<QString> firstName;
    std::optional<QString> name;
    std::optional<QString> alias;

    // First of firstName, alias, name that is not blank, trimmed; empty when all are blank.
    QString displayName() const;
    static AppUser fromJson(const Json &json);
};

struct Product {
    qint64 productId = 0;
    QString name;
    std::optional<QString> imageUrl;
    qint64 siteId = 0;
    std::optional<QString> siteName;
    std::optional<QDateTime> validUntil;
    bool canDoExam = false;

    static Product fromJson(const Json &json);
};

struct TokenResponse {
    QString accessToken;
    QDateTime expiresAt;
    bool isDemo = false;
    AppUser user;
    QList<Product> products;

    static TokenResponse fromJson(const Json &json);
};

struct MeResponse {
    bool isDemo = false;
    AppUser user;
    QList<Product> products;

    static MeResponse fromJson(const Json &json);
};

struct SiteInfo {
    std::optional<QString> heroImageUrl;

    static SiteInfo fromJson(const Json &json);
};

struct Limits {
    qint64 maxExerciseQuestions = 0;
    qint64 examQuestions = 50;
    qint64 maxSecondsPerQuestion = 0;

    static Limits fromJson(const Json &json);
};

struct Subject {
    qint64 subjectId = 0;
    QString name;
    qint64 questionCount = 0;

    static Subject fromJson(const Json &json);
};

struct MainSubject {
    qint64 subjectId = 0;
    QString name;
    std::optional<QString> imageUrl;
    qint64 questionCount = 0;
    QList<Subject> subjects;

    static MainSubject fromJson(const Json &json);
};

struct ProductSubjects {
    bool examAllMainSubjects = false;
    bool canDoExam = false;
    Limits limits;
    QList<MainSubject> mainSubjects;

    static ProductSubjects fromJson(const Json &json);
};

struct Answer {
    qint64 answerId = 0;
    QString text;
    std::optional<bool> isCorrect;

    static Answer fromJson(const Json &json);
};

struct Question {
    qint64 questionId = 0;
    QString text;
    std::optional<QString> feedback;
    std::optional<QString> imageUrl;
    QList<Answer> answers;
    std::optional<QString> mainSubjectName;
    std::optional<QString> subjectName;
    std::optional<qint64> givenAnswerId;
    std::optional<qint64> correctAnswerId;

    // correctAnswerId when given, else the first answer marked isCorrect, else none.
    std::optional<qint64> correctId() const;
    static Question fromJson(const Json &json);
};

struct StartedTest {
    qint64 testId = 0;
    QString attemptToken;
    QString type = QStringLiteral("exercise");
    qint64 maxTimeSeconds = 0;
    QList<Question> questions;
    // Not keys of the answer: the answer itself as it arrived, question content still sealed,
    // and the content key that opens it. They let an unfinished attempt be kept on disk without
    // its plain text and opened again later; both stay empty for a test read from elsewhere.
    QByteArray received;
    QByteArray contentKey;

    bool isExam() const { return type == QLatin1String("exam"); }
    static StartedTest fromJson(const Json &json);
};

struct SubjectResult {
    qint64 subjectId = 0;
    std::optional<QString> name;
    qint64 correct = 0;
    qint64 total = 0;
    double percentage = 0.0;
    bool passed = false;
    QList<SubjectResult> subjects;

    static SubjectResult fromJson(const Json &json);
};

// A date-time to the microsecond. QDateTime stops at the millisecond, so the microseconds within
// that millisecond (digits four to six of the fraction) travel beside it.
struct PreciseDate {
    QDateTime instant;
    int microseconds = 0; // 0 to 999

    // Earlier instants first, exactly.
    bool operator<(const PreciseDate &other) const {
        return instant != other.instant ? instant < other.instant
                                        : microseconds < other.microseconds;
    }
};

struct ResultSummary {
    qint64 userTestId = 0;
    QDateTime date;
    int dateMicroseconds = 0; // within date's millisecond; see PreciseDate
    std::optional<QString> productName;
    QString type = QStringLiteral("exercise");
    qint64 correct = 0;
    qint64 total = 0;
    double percentage = 0.0;
    bool passed = false;

    bool isExam() const { return type == QLatin1String("exam"); }
    PreciseDate preciseDate() const { return {date, dateMicroseconds}; }
    static ResultSummary fromJson(const Json &json);
};

struct ResultDetail : ResultSummary {
    qint64 productId = 0;
    std::optional<qint64> durationSeconds;
    QList<SubjectResult> mainSubjects;

    static ResultDetail fromJson(const Json &json);
};

// Shared reading helpers.
namespace Read {
// Absent/null → none; non-text → ParseError; text not in the accepted ISO 8601 subset → none.
std::optional<QDateTime> date(const Json *value);
// The answer of a review or a redo: an object whose "questions" is a list of questions.
QList<Question> questionsAnswer(const Json &answer);
// The history of one site: a list of results.
QList<ResultSummary> resultsAnswer(const Json &answer);
} // namespace Read

Q_DECLARE_METATYPE(Product)
Q_DECLARE_METATYPE(StartedTest)
Q_DECLARE_METATYPE(ResultDetail)
Q_DECLARE_METATYPE(ResultSummary)
Q_DECLARE_METATYPE(Question)
