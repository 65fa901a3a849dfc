#pragma once

// State of the setup screen: loads the product's subject tree once, holds the student's choice
// (SetupRules) and starts the chosen exercise or mock exam, keeping the screen busy while the
// quiz it opened is on top. Every change ends with changed(); all derived values are computed
// afresh on each read, so the view always agrees with the choice.

#include "api/models.h"
#include "app/navigator.h"
#include "screens/setup/setup_rules.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <exception>
#include <optional>

class SetupScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Inputs, fixed for the screen's life.
    Q_PROPERTY(QVariant product READ productValue WRITE setProduct NOTIFY inputsChanged)
    Q_PROPERTY(bool openAsExam READ openAsExam WRITE setOpenAsExam NOTIFY inputsChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY inputsChanged)
    // An exercise on one subject: its id in the tree (0 for none); chosen once the tree is in.
    Q_PROPERTY(qint64 practiseSubjectId READ practiseSubjectId WRITE setPractiseSubjectId NOTIFY
                   inputsChanged)

    // The load of the subject tree: loading, else loaded or a non-empty errorText.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

    // Facts of the loaded tree.
    Q_PROPERTY(bool canDoExam READ canDoExam NOTIFY changed)
    Q_PROPERTY(bool needsMainPick READ needsMainPick NOTIFY changed)
    Q_PROPERTY(int mainSubjectCount READ mainSubjectCount NOTIFY changed)
    Q_PROPERTY(qint64 examQuestionLimit READ examQuestionLimit NOTIFY changed)
    Q_PROPERTY(qint64 maxSecondsPerQuestion READ maxSecondsPerQuestion NOTIFY changed)
    // One map per main subject (subjectId, name, imageUrl, questionCount, subjectCount,
    // hasQuestions, subjects: [{subjectId, name, questionCount}]); replaced only by a load, so
    // delegates (and the keyboard focus in them) survive every change of the choice.
    Q_PROPERTY(QVariantList mainSubjects READ mainSubjects NOTIFY treeChanged)

    // The choice.
    Q_PROPERTY(bool exam READ exam NOTIFY changed)
    Q_PROPERTY(QVariantList selectedIds READ selectedIds NOTIFY changed)
    Q_PROPERTY(QVariantList expandedIds READ expandedIds NOTIFY changed)
    // Qt::CheckState of each main subject, in the order of mainSubjects.
    Q_PROPERTY(QVariantList mainCheckStates READ mainCheckStates NOTIFY changed)
    Q_PROPERTY(QVariant examMainId READ examMainId NOTIFY changed)
    Q_PROPERTY(bool withTimer READ withTimer NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

    // Derived.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(qint64 available READ available NOTIFY changed)
    Q_PROPERTY(qint64 maxQuestions READ maxQuestions NOTIFY changed)
    Q_PROPERTY(qint64 questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(qint64 examQuestions READ examQuestions NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)

public:
    explicit SetupScreenState(QObject *parent = nullptr);
    ~SetupScreenState() override;

    QVariant productValue() const { return QVariant::fromValue(m_product); }
    void setProduct(const QVariant &product);
    bool openAsExam() const { return m_openAsExam; }
    void setOpenAsExam(bool openAsExam);
    QString productName() const { return m_product.name; }
    qint64 practiseSubjectId() const { return m_practiseSubjectId; }
    void setPractiseSubjectId(qint64 subjectId);

    bool loading() const { return m_loading; }
    bool loaded() const { return m_tree.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }

    bool canDoExam() const;
    bool needsMainPick() const;
    int mainSubjectCount() const;
    qint64 examQuestionLimit() const;
    qint64 maxSecondsPerQuestion() const;
    QVariantList mainSubjects() const { return m_mainSubjects; }

    bool exam() const { return m_rules.exam; }
    QVariantList selectedIds() const;
    QVariantList expandedIds() const;
    QVariantList mainCheckStates() const;
    QVariant examMainId() const;
    bool withTimer() const { return m_rules.withTimer; }
    bool busy() const { return m_busy; }

    int selectedCount() const { return int(m_rules.selected.size()); }
    qint64 available() const;
    qint64 maxQuestions() const;
    qint64 questionCount() const;
    qint64 examQuestions() const;
    bool canStart() const;
    bool startEnabled() const { return canStart() && !m_busy; }
    QString summaryText() const;

    const SetupRules &rules() const { return m_rules; }

    // The simple changes of the choice, as the view asks for them.
    Q_INVOKABLE void chooseExam(bool exam);
    Q_INVOKABLE void pickExamMain(qint64 mainSubjectId);
    Q_INVOKABLE void setWithTimer(bool withTimer);
    Q_INVOKABLE void setSliderValue(double value);
    Q_INVOKABLE void toggleExpanded(qint64 mainSubjectId);
    // The main subject's check box was tapped.
    Q_INVOKABLE void tapMainCheck(qint64 mainSubjectId);
    Q_INVOKABLE void _toggleMain(qint64 mainSubjectId, bool select);
    Q_INVOKABLE void _toggleSub(qint64 subjectId, bool select);
    Q_INVOKABLE void _retry();
    // The start button: runs _start without waiting for it.
    Q_INVOKABLE void start();

    // Starts the chosen session on the service and opens the quiz; completes when the quiz has
    // left the stack, or at once when starting failed (the failure is shown, not thrown).
    QCoro::Task<void> _start();

    void classBegin() override {}
    // Inputs are all set now: the initial mode is fixed and the tree starts loading.
    void componentComplete() override;

signals:
    void inputsChanged();
    void treeChanged();
    void changed();

private:
    QCoro::Task<void> _load();
    void setTree(ProductSubjects tree);
    const MainSubject *findMain(qint64 mainSubjectId) const;
    const Subject *findSubject(qint64 subjectId) const;
    void redraw() { emit changed(); }
    // Chooses the subjects of practiseSubjectId in the first tree that arrives.
    void choosePractiseSubject();

    PageHandle m_page;
    Product m_product;
    bool m_openAsExam = false;
    bool m_started = false;
    SetupRules m_rules{false, false};
    std::optional<ProductSubjects> m_tree;
    QVariantList m_mainSubjects;
    bool m_loading = false;
    std::optional<QString> m_error;
    quint64 m_loadGeneration = 0;
    bool m_busy = false;
    qint64 m_practiseSubjectId = 0;
    bool m_practiseChosen = false;
};
