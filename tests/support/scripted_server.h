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
// A response is taken from the queue in order; when the queue is empty the route's answer
// (on()) is given, then the handler decides; without any of them the server answers 500. Every
// response closes its connection unless `hold` keeps it open. A route can be held: its requests
// wait unanswered until release(), so a test can act while a request is under way.
//
// This is the tests' one loopback server; fixtures for an area (sign-in, session, results) are
// thin layers that set routes or a handler on it.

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
    // Closes the connection without a byte, as if the network dropped it.
    static ScriptedResponse hangUp();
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

    quint16 port() const;

    void enqueue(ScriptedResponse response);
    void setHandler(Handler handler);

    // The answer to every request for `method` and `target` (path with its query), e.g.
    // on("GET", "/api/results/7", ScriptedResponse::json(200, ...)).
    void on(const QByteArray &method, const QByteArray &target, ScriptedResponse response);
    // on() with a JSON body.
    void on(const QByteArray &method, const QByteArray &target, int status, QByteArray body);
    // Keeps the requests of a route waiting; release() answers them and stops holding it.
    void hold(const QByteArray &method, const QByteArray &target);
    void release(const QByteArray &method, const QByteArray &target);

    // Requests that met an onCue() response and still wait for their answer.
    int waitingCount() const { return int(m_waiting.size()); }
    // Answers the oldest waiting request (its connection may have gone meanwhile).
    void answerWaiting(const ScriptedResponse &response);

    // Every request received so far, in order of arrival.
    const QList<RecordedRequest> &requests() const { return m_requests; }
    // The targets of the requests with this method, in order of arrival.
    QList<QByteArray> targets(const QByteArray &method) const;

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
    QHash<QByteArray, ScriptedResponse> m_routes;
    QList<QByteArray> m_holding;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> m_held;
};
