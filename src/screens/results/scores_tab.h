#pragma once

// State of the scores tab: the result history of every site of the student's products, newest
// first, with statistics over all of it, a filter on the kind of test, refresh and deletion.
// In the demo nothing is stored, so nothing is requested.

#include "api/models.h"
#include "app/navigator.h"
#include "screens/results/bank_card_state.h"
#include "screens/results/score_row_model.h"
#include "screens/results/score_trend.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class ScoresTabState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // Position of the filter among the segments: all, exercise, exam.
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterChanged)
    // Three {value, label, tone} maps over all loaded results, whatever the filter.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY filterChanged)
    Q_PROPERTY(ScoreRowModel *rows READ rows CONSTANT)
    // The course filter: "Alle cursussen", then every product name in the history.
    Q_PROPERTY(QStringList courses READ courses NOTIFY changed)
    Q_PROPERTY(int courseIndex READ courseIndex WRITE setCourseIndex NOTIFY filterChanged)
    // The "Scoreverloop" chart over the rows that pass both filters.
    Q_PROPERTY(ScoreTrend *trend READ trend CONSTANT)
    // The "Foutenbank" card above the trend.
    Q_PROPERTY(BankCardState *bank READ bank CONSTANT)

public:
    explicit ScoresTabState(QObject *parent = nullptr);
    ~ScoresTabState() override;

    // Creates the pending load once.
    Q_INVOKABLE void start();
    // Pull-to-refresh, F5 and the retry of a failed load.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openResult(int row);
    // Asks for confirmation, then deletes the result of that row and reloads.
    Q_INVOKABLE void deleteResult(int row);

    bool isDemo() const;
    bool loading() const { return m_loading; }
    bool failed() const { return m_error.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }
    QString filter() const { return m_filter; }
    void setFilter(const QString &key);
    int filterIndex() const;
    void setFilterIndex(int index);
    QVariantList tiles() const;
    bool empty() const { return m_rows.rowCount() == 0; }
    ScoreRowModel *rows() { return &m_rows; }
    const QList<ResultSummary> &results() const { return m_results; }
    QStringList courses() const;
    int courseIndex() const;
    void setCourseIndex(int index);
    ScoreTrend *trend() { return &m_trend; }
    BankCardState *bank() { return &m_bank; }
    // Opens the answers of that row's result straight away.
    Q_INVOKABLE void reviewResult(int row);

    // Joins the lists of several sites and orders them newest first.
    static QList<ResultSummary> _merge(QList<QList<ResultSummary>> perSite);

    void classBegin() override {}
    // Belongs to the first screen (the home page); starts.
    void componentComplete() override;

    QCoro::Task<QList<ResultSummary>> _load();
    QCoro::Task<void> _reload();
    QCoro::Task<void> _delete(ResultSummary summary, int row);

signals:
    void changed();
    void filterChanged();
    // The result of `row` was deleted and the list made anew without it.
    void deleted(int row);

private:
    PageHandle m_page;
    bool m_started = false;
    bool m_loading = false;
    std::optional<QString> m_error;
    QList<ResultSummary> m_results;
    QString m_filter = QStringLiteral("all");
    quint64 m_loadGeneration = 0;
    ScoreRowModel m_rows;
    ScoreTrend m_trend{m_rows};
    BankCardState m_bank;
};
