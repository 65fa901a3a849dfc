#pragma once

// The "Foutenbank" card of the scores tab: the questions of the student's mistakes bank that are
// due, per course, and the rounds that practise them. It brings the bank up to date with the
// history the tab loaded (in the background, while the rest of the tab works) and stops asking
// for more when the tab goes. Never in the demo.

#include "api/models.h"
#include "app/navigator.h"
#include "journal/bank_update.h"
#include "journal/kept_bank.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <memory>

class BankCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the scores tab")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool updating READ updating NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // One {course, countText} per course with due questions, in the chosen course filter.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // What the card says when no row is due; empty while there are rows.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool practising READ practising NOTIFY changed)

public:
    explicit BankCardState(QObject *parent = nullptr);
    ~BankCardState() override;

    // The page whose stack decides whether outcomes are still wanted.
    void setPage(PageHandle page) { m_page = std::move(page); }
    // The history as the tab loaded it; brings the bank up to date with it.
    void setHistory(const QList<ResultSummary> &history);
    // The course the tab shows; empty for all.
    void setCourse(const QString &course);

    bool shown() const;
    bool updating() const { return m_updating; }
    QString progressText() const;
    double progress() const;
    QVariantList rows() const;
    QString emptyText() const;
    bool practising() const { return m_practising; }
    const std::shared_ptr<KeptBank> &bank() const { return m_bank; }

    // Opens a round over the due questions of that row's course.
    Q_INVOKABLE void practise(int row);

    QCoro::Task<void> _update(QList<ResultSummary> history);
    QCoro::Task<void> _practise(QString course);
    // The questions of a round over the course, with their texts (fetched again when the bank
    // does not hold them).
    QCoro::Task<QList<Question>> _round(QString course);

    // The card's texts for a bank and a course filter (empty: all courses).
    // "{n} vragen om te oefenen", "1 vraag om te oefenen".
    static QString countText(int due);
    static QStringList dueCourses(const MistakeBank &bank, const QString &course);
    static QVariantList rowsOf(const MistakeBank &bank, const QString &course);
    // Empty while a course has questions due.
    static QString emptyTextOf(const MistakeBank &bank, const QString &course);
    static QString progressTextOf(int done, int total);

signals:
    void changed();

private:
    void stopUpdate();

    PageHandle m_page;
    std::shared_ptr<KeptBank> m_bank;
    std::shared_ptr<BankProgress> m_progress;
    bool m_hasHistory = false;
    bool m_updating = false;
    bool m_practising = false;
    QString m_course;
    quint64 m_generation = 0;
};
