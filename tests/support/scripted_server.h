#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for transport tests: it answers every request with exactly
// the bytes a test scripted (optionally after a delay, or not at all) and records what arrived.
//
//     ScriptedServer server;
//     server.enqueue(ScriptedResponse::json(200, R"({"ok":true})"));
//     ApiClient client(server.origin(), "Site");
//     ... run the request ...
//     QCOMPARE(server.requests().at(0).header("Accept"), "application/json");
//
// Responses are taken from the queue in order; when the queue is empty the handler decides;
// without either the server answers 500. Every response closes its connection unless
// `hold` keeps it open.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QTcpServer;
class QTcpSocket;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray method;  // "GET", "POST", ...
    QByteArray target;  // path and query as sent: "/api/results?siteId=3"
    HeaderList headers; // in the order sent, names as sent
    QByteArray body;

    // The value of the header, compared case-insensitively; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct ScriptedResponse {
    QByteArray bytes;                   // written verbatim
    std::chrono::milliseconds delay{0}; // wait this long before writing
    bool hold = false;                  // keep the connection open after writing
    bool cue = false;                   // wait until the test answers with answerWaiting()

    // A complete answer with Content-Length and "Connection: close" added after headers.
    static ScriptedResponse http(int status, QByteArray body = {}, HeaderList headers = {});
    // http() with "Content-Type: application/json".
    static ScriptedResponse json(int status, QByteArray body);
    // Never answers: the connection stays open and silent.
    static ScriptedResponse silence();
    // Keeps the request waiting until the test answers it with answerWaiting().
    static ScriptedResponse onCue();
    ScriptedResponse after(std::chrono::milliseconds wait) const;
};

class ScriptedServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

    // Listens on 127.0.0.1 on a free port at once.
    explicit ScriptedServer(QObject *parent = nullptr);
    ~ScriptedServer() override;

    // "http://127.0.0.1:<port>", without a trailing slash.
    QString origin() const;

    void enqueue(ScriptedResponse response);
    void setHandler(Handler handler);

    // Requests that met an onCue() response and still wait for their answer.
    int waitingCount() const { return int(m_waiting.size()); }
    // Answers the oldest waiting request (its connection may have gone meanwhile).
    void answerWaiting(const ScriptedResponse &response);

    // Every request received so far, in order of arrival.
    const QList<RecordedRequest> &requests() const { return m_requests; }

signals:
    void requestReceived(int index);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    void write(QTcpSocket *socket, const ScriptedResponse &response);

    QTcpServer *m_server = nullptr;
    QList<ScriptedResponse> m_queue;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_waiting;
};
