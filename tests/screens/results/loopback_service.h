#pragma once

// A course service on 127.0.0.1 that answers exactly what a test scripts, per method and path.
// A route can be held: its requests wait unanswered until release(), so a test can act while a
// request is under way or see several arrive before any is answered.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class LoopbackService : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;
    };

    explicit LoopbackService(QObject *parent = nullptr);

    QString baseUrl() const;

    // The answer for "METHOD path" (path with its query), e.g. on("GET", "/api/results/7", ...).
    void on(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body);
    void hold(const QByteArray &method, const QByteArray &path);
    // Answers every waiting request of that route and stops holding it.
    void release(const QByteArray &method, const QByteArray &path);

    const QList<Request> &requests() const { return m_requests; }
    QList<QByteArray> paths(const QByteArray &method) const;

signals:
    void received(const QByteArray &method, const QByteArray &path);

private:
    struct Answer {
        int status = 404;
        QByteArray body = R"({"code":"not_found","message":"Niet gevonden."})";
    };
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QByteArray &route);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> m_held;
    QList<QByteArray> m_holding;
    QList<Request> m_requests;
};
