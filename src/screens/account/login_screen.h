#pragma once

// The sign-in page's state: the typed e-mail address, the three actions (sign in, start the
// demo, retry the automatic sign-in) with their busy flags, the field messages of a failed
// validation and the errors to show. The password is taken as an argument of login() and kept
// nowhere here: only the session and the secure store ever hold it.

#include "app/navigator.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class LoginScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool showPassword READ showPassword WRITE setShowPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool demoBusy READ demoBusy NOTIFY changed)
    Q_PROPERTY(bool retrying READ retrying NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString errorCode READ errorCode NOTIFY changed)
    Q_PROPERTY(QString demoError READ demoError NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(QString orderLabel READ orderLabel NOTIFY changed)
    Q_PROPERTY(bool showRetry READ showRetry NOTIFY changed)
    Q_PROPERTY(bool showDemo READ showDemo NOTIFY changed)
    Q_PROPERTY(QString passwordToggleTooltip READ passwordToggleTooltip NOTIFY showPasswordChanged)

public:
    explicit LoginScreenState(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    bool showPassword() const { return m_showPassword; }
    void setShowPassword(bool show);
    bool busy() const { return m_busy; }
    bool demoBusy() const { return m_demoBusy; }
    bool retrying() const { return m_retrying; }
    bool canSubmit() const { return !m_busy && !m_demoBusy; }
    QString errorText() const { return m_error.value_or(QString()); }
    QString errorCode() const { return m_errorCode; }
    QString demoError() const { return m_demoError; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    // The label of the order button under the error, or empty when the error needs none.
    QString orderLabel() const;
    bool showRetry() const;
    // The demo is offered only on a machine where no e-mail address is remembered.
    bool showDemo() const;
    QString passwordToggleTooltip() const;

    // Validates and signs in with the trimmed e-mail and the password exactly as given.
    // Does nothing while a sign-in or a demo start runs.
    QCoro::Task<void> _login(QString password);
    QCoro::Task<void> _demo();
    QCoro::Task<void> _retryAutoLogin();

    Q_INVOKABLE void login(const QString &password);
    Q_INVOKABLE void demo();
    Q_INVOKABLE void retryAutoLogin();

    void classBegin() override {}
    // Belongs to the first screen; takes the remembered e-mail and the automatic sign-in's
    // error from the session once.
    void componentComplete() override;

signals:
    // The form was not sent: a field is empty or not an address. Its message is in place.
    void fieldsRejected();
    void emailChanged();
    void showPasswordChanged();
    void changed();

private:
    PageHandle m_page;
    QString m_email;
    bool m_showPassword = false;
    bool m_busy = false;
    bool m_demoBusy = false;
    bool m_retrying = false;
    std::optional<QString> m_error;
    QString m_errorCode;
    QString m_demoError;
    QString m_emailError;
    QString m_passwordError;
};
