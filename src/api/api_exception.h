#pragma once

#include <QString>

#include <stdexcept>

// The one error type of the service layer: a short machine code to branch on and a Dutch
// message for the user. Its text form (what()) is the message alone.
class ApiException : public std::runtime_error {
public:
    // status: the HTTP status of the answer that failed, 0 when no answer came.
    ApiException(QString code, QString message, int status = 0)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
        , m_message(std::move(message))
        , m_status(status) {}

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    int status() const { return m_status; }

private:
    QString m_code;
    QString m_message;
    int m_status = 0;
};

// What a record reader raises for a missing required key or a value of the wrong type, and
// what the transport raises for a body that is not UTF-8 or an error body of the wrong shape.
// Deliberately not an ApiException: screens show it as "Er ging iets mis.".
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
