#pragma once

// The socket side of the course service: takes requests from Qt's HTTP server, hands them to
// CourseService, writes the answers, keeps the one-line access log and, when enabled, applies
// the faults that tests arrange through the fault route.

#include "course_service.h"

#include <QAbstractHttpServer>
#include <QList>
#include <QPointer>

class QTcpSocket;

class HttpFrontend : public QAbstractHttpServer {
    Q_OBJECT

public:
    struct Options {
        bool faults = false; // serve the fault route
        bool quiet = false;  // no access log
        bool secure = false; // serving HTTPS
    };

    HttpFrontend(CourseService &service, Options options, QObject *parent = nullptr);

    // The path of the fault route. POST a JSON object to arrange a fault:
    //   "path" (required, exact path without query), "method" (optional),
    //   "count" (how many of the next requests; default 1),
    //   "status" and "body" (answer with these; a JSON body is sent as JSON, a text as it is),
    //   "delayMs" (wait first), "drop" (close the connection without an answer),
    //   "hold" (keep the request unanswered until a release).
    // A delay alone delays the real answer. POST {"release": n} answers the n oldest held
    // requests for real and tells {"released", "held"}. GET tells {"arranged", "held", "mostHeld"}:
    // the faults still arranged, the requests held now and the most held at once (requests whose
    // client went no longer count). DELETE removes every arranged fault.
    static constexpr char kFaultPath[] = "/__faults";

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Fault {
        QString path;
        QByteArray method; // empty: any
        int remaining = 1;
        std::optional<int> status;
        QByteArray body;
        QByteArray contentType;
        int delayMs = 0;
        bool drop = false;
        bool hold = false;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        HttpRequest request;
        qint64 startedMs = 0;
    };

    HttpResponse arrangeFault(const HttpRequest &request);
    std::optional<Fault> takeFault(const HttpRequest &request);
    // The held requests whose client still waits; the others are forgotten.
    qsizetype heldCount();
    qsizetype release(qsizetype count);
    void answer(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response,
                qint64 startedMs, const char *note = "");
    void log(const HttpRequest &request, int status, qint64 startedMs, const char *note) const;

    CourseService &m_service;
    Options m_options;
    QList<Fault> m_faults;
    QList<Held> m_held;
    qsizetype m_mostHeld = 0;
};
