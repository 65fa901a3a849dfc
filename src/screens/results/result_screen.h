#pragma once

// State of the result page: the outcome of one handed-in test, either handed over by the quiz or
// loaded once by its id. Every text and number the page shows is derived here from the one
// ResultDetail; the page only draws.

#include "api/models.h"
#include "app/navigator.h"
#include "screens/results/subject_practice.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class ResultScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Inputs: exactly one of the two is given.
    Q_PROPERTY(QVariant detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(qint64 userTestId READ userTestId WRITE setUserTestId NOTIFY changed)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(double percentage READ percentage NOTIFY changed)
    Q_PROPERTY(bool passed READ passed NOTIFY changed)
    Q_PROPERTY(QString scoreLine READ scoreLine NOTIFY changed)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    // Three {value, label, tone} maps; tone names a theme colour.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // Main subjects weakest first: {name, scoreText, passed, correct, total, subjects: [{name,
    // countText, correct, total}]}.
    Q_PROPERTY(QVariantList subjects READ subjects NOTIFY changed)
    Q_PROPERTY(bool hasHint READ hasHint NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString hintName READ hintName NOTIFY changed)
    Q_PROPERTY(QString hintRest READ hintRest NOTIFY changed)
    Q_PROPERTY(bool redoing READ redoing NOTIFY redoingChanged)
    // "Oefen {X}" for the weakest subject; made when first asked for.
    Q_PROPERTY(SubjectPractice *practice READ practice CONSTANT)

public:
    explicit ResultScreenState(QObject *parent = nullptr);
    ~ResultScreenState() override;

    QVariant detail() const;
    void setDetail(const QVariant &detail);
    qint64 userTestId() const { return m_userTestId; }
    void setUserTestId(qint64 id);

    // For a state made outside the navigator on behalf of another page: that page's handle
    // decides whether an outcome may still act. Before start().
    void setPage(PageHandle page) { m_page = std::move(page); }
    // Creates the pending load once: the given detail, or a request for userTestId.
    Q_INVOKABLE void start();
    // Replaces a failed load with a new request.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void openReview();
    Q_INVOKABLE void back();

    bool loading() const { return m_loading; }
    bool failed() const { return m_error.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }
    bool ready() const { return m_loaded.has_value(); }

    QString title() const;
    QString subtitle() const;
    double percentage() const;
    bool passed() const;
    QString scoreLine() const;
    QString sentence() const;
    bool canRedo() const;
    QVariantList tiles() const;
    QVariantList subjects() const;
    bool hasHint() const { return m_weakest.has_value(); }
    QString hint() const;
    QString hintName() const;
    QString hintRest() const;
    bool redoing() const { return m_redoing; }
    SubjectPractice *practice();

    // The main subjects by percentage, lowest first; equal percentages keep the service's order.
    static QList<SubjectResult> sortedSubjects(QList<SubjectResult> subjects);
    // The first subject of a sorted list with questions and at least one wrong answer.
    static std::optional<SubjectResult> weakestSubject(const QList<SubjectResult> &sorted);

    void classBegin() override {}
    // Belongs to the page being pushed; starts.
    void componentComplete() override;

    // Awaitable forms of the actions, for callers that need to know when they are done.
    QCoro::Task<void> _load();
    QCoro::Task<void> _redo();
    QCoro::Task<void> _keepInBank(QList<Question> questions);

signals:
    void changed();
    void redoingChanged();

private:
    void setLoaded(ResultDetail detail);

    PageHandle m_page;
    std::optional<ResultDetail> m_given;
    qint64 m_userTestId = 0;
    bool m_started = false;
    bool m_loading = false;
    std::optional<QString> m_error;
    std::optional<ResultDetail> m_loaded;
    QList<SubjectResult> m_sorted;
    std::optional<SubjectResult> m_weakest;
    bool m_redoing = false;
    quint64 m_loadGeneration = 0;
    SubjectPractice *m_practice = nullptr;
    void offerPractice();
};
