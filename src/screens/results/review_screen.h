#pragma once

// State of the review page: the answers of one handed-in test, loaded once, filtered on wrong
// (the default), right or all. The counts are over the whole list and never change with the
// filter.

#include "api/models.h"
#include "app/navigator.h"
#include "screens/results/result_screen.h"
#include "screens/results/review_card_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <memory>
#include <optional>

class ReviewScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant detail READ detail WRITE setDetail NOTIFY detailChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY detailChanged)

    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // Position of the filter among the segments: wrong, right, all.
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList segments READ segments NOTIFY changed)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY changed)
    Q_PROPERTY(int rightCount READ rightCount NOTIFY changed)
    Q_PROPERTY(int allCount READ allCount NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY filterChanged)
    Q_PROPERTY(ReviewCardModel *cards READ cards CONSTANT)
    // Practising the wrong questions again, as the result page offers it.
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY detailChanged)
    Q_PROPERTY(bool redoing READ redoing NOTIFY redoingChanged)

public:
    explicit ReviewScreenState(QObject *parent = nullptr);
    ~ReviewScreenState() override;

    QVariant detail() const;
    void setDetail(const QVariant &detail);

    // Creates the pending load once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void back();

    bool loading() const { return m_loading; }
    bool failed() const { return m_error.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }
    bool ready() const { return m_ready; }
    QString subtitle() const;

    QString filter() const { return m_filter; }
    void setFilter(const QString &key);
    int filterIndex() const;
    void setFilterIndex(int index);
    QStringList segments() const;
    int wrongCount() const { return m_allCount - m_rightCount; }
    int rightCount() const { return m_rightCount; }
    int allCount() const { return m_allCount; }
    bool empty() const { return m_cards.rowCount() == 0; }
    ReviewCardModel *cards() { return &m_cards; }

    bool canRedo() const { return m_detail && m_detail->correct < m_detail->total; }
    bool redoing() const;
    // The result page's own action, so the rules and messages are the same.
    Q_INVOKABLE void redo();
    QCoro::Task<void> _redo();

    void classBegin() override {}
    // Belongs to the page being pushed; starts.
    void componentComplete() override;

    QCoro::Task<void> _load();

signals:
    void detailChanged();
    void changed();
    void filterChanged();
    void redoingChanged();

private:
    PageHandle m_page;
    std::optional<ResultDetail> m_detail;
    bool m_started = false;
    bool m_loading = false;
    bool m_ready = false;
    std::optional<QString> m_error;
    QString m_filter = QStringLiteral("wrong");
    int m_rightCount = 0;
    int m_allCount = 0;
    quint64 m_loadGeneration = 0;
    ReviewCardModel m_cards;
    std::unique_ptr<ResultScreenState> m_redo;
    ResultScreenState &redoer();
};
