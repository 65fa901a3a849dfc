#pragma once

// The course catalogue the service offers: sites, products, the subject tree and the question
// bank. Everything is read once at start from the JSON data files compiled into the program.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct SiteRecord {
    qint64 siteId = 0;
    QString siteCode;
    QString name;
    QString heroImage;      // media name
    QStringList heroImages; // further media names
};

struct LimitsRecord {
    qint64 maxExerciseQuestions = 0;
    qint64 examQuestions = 0;
    qint64 avgSecondsPerQuestion = 0;
    qint64 maxSecondsPerQuestion = 0;
};

struct ProductRecord {
    qint64 productId = 0;
    qint64 siteId = 0;
    QString name;
    QString shortText;
    QString image;
    qint64 goodPercentage = 0;
    bool canDoExam = false;
    bool examAllMainSubjects = false;
    bool isDemo = false;
    LimitsRecord limits;
    QList<qint64> mainSubjectIds;
};

struct MainSubjectRecord {
    qint64 subjectId = 0;
    QString name;
    QString image;
    QList<qint64> subjectIds;
};

struct SubjectRecord {
    qint64 subjectId = 0;
    qint64 mainSubjectId = 0;
    QString name;
};

struct AnswerRecord {
    qint64 answerId = 0;
    QString text;
    std::optional<bool> isCorrect; // as the bank marks it
};

struct QuestionRecord {
    qint64 questionId = 0;
    qint64 subjectId = 0;
    QString text;
    std::optional<QString> feedback;
    QString image; // media name, empty for none
    QList<AnswerRecord> answers;
    std::optional<qint64> correctAnswerId; // as the bank states it
    // Some questions travel with their texts in the clear, to keep clients honest about
    // accepting both forms.
    bool sendPlain = false;

    // The right answer: the stated one, else the first marked correct.
    std::optional<qint64> correctId() const;
    bool hasAnswer(qint64 answerId) const;
};

class Catalog {
public:
    // Reads the data files from the given folder (":/veltora-service/data" in the program).
    // Throws std::runtime_error when a file is missing or inconsistent.
    static Catalog load(const QString &folder);

    const QList<SiteRecord> &sites() const { return m_sites; }
    const SiteRecord *siteByCode(const QString &code) const;
    const SiteRecord *siteById(qint64 id) const;

    const ProductRecord *product(qint64 productId) const;
    const ProductRecord *demoProduct(qint64 siteId) const;

    const MainSubjectRecord *mainSubject(qint64 id) const;
    const SubjectRecord *subject(qint64 id) const;
    const QuestionRecord *question(qint64 id) const;

    // Question ids of one subject, in bank order.
    QList<qint64> questionsOfSubject(qint64 subjectId) const;
    qint64 questionCountOfMain(qint64 mainSubjectId) const;

    // Whether a subject belongs to one of the product's main subjects.
    bool productHasSubject(const ProductRecord &product, qint64 subjectId) const;

    qint64 questionCount() const { return m_questions.size(); }

private:
    QList<SiteRecord> m_sites;
    QList<ProductRecord> m_products;
    QList<MainSubjectRecord> m_mainSubjects;
    QHash<qint64, SubjectRecord> m_subjects;
    QHash<qint64, QuestionRecord> m_questions;
    QHash<qint64, QList<qint64>> m_questionsBySubject;
};
