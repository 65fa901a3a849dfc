#pragma once

// The home screen's state: which tab is selected, whether the scores tab exists and which one
// it is (a new version number makes the view create it afresh), and signing out after a
// confirmation.

#include "app/navigator.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class HomeScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(bool scoresOpened READ scoresOpened NOTIFY tabChanged)
    Q_PROPERTY(int scoresVersion READ scoresVersion NOTIFY tabChanged)
    Q_PROPERTY(QString signOutLabel READ signOutLabel NOTIFY sessionChanged)

public:
    explicit HomeScreenState(QObject *parent = nullptr);

    int tab() const { return m_tab; }
    bool scoresOpened() const { return m_scoresOpened; }
    int scoresVersion() const { return m_scoresVersion; }
    // The tooltip of the sign-out button: stopping the demo, or signing out of the account.
    QString signOutLabel() const;

    // Choosing "Scores" always makes a fresh scores tab, also when it is already selected.
    Q_INVOKABLE void choose(int index);
    void _openScores();

    // Asks first; signs out only when the confirming button was pressed.
    QCoro::Task<void> _logout();
    Q_INVOKABLE void logout();

    void classBegin() override {}
    // Belongs to the first screen.
    void componentComplete() override;

signals:
    void tabChanged();
    void sessionChanged();

private:
    PageHandle m_page;
    int m_tab = 0;
    bool m_scoresOpened = false;
    int m_scoresVersion = 0;
};
