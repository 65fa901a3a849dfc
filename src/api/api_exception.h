#pragma once

#include <QString>

#include <stdexcept>

// The one error type of the service layer: a short machine code to branch on and a Dutch
// message for the user. Its text form (what()) is the message alone.
class ApiException : public std::runtime_error {
public:
    ApiException(QString code, QString message)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
        , m_message(std::move(message)) {}

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// What a record reader raises for a missing required key or a value of the wrong type, and
// what the transport raises for a body that is not UTF-8 or an error body of the wrong shape.
// Deliberately not an ApiException: screens show it as "Er ging iets mis.".
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
