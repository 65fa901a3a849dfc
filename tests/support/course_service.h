#pragma once

// Starts the bundled course service for a test: on a free loopback port, with a temporary data
// folder, the fault route on and no access log. Link `veltora_course_service_support`.
//
//     CourseServiceProcess service;
//     QVERIFY2(service.start(), qPrintable(service.errorString()));
//     ApiClient api(service.baseUrl(), "Solvinaro");

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CourseServiceProcess {
public:
    // `extraArguments` go to the service as they are (e.g. "--token-ttl", "2").
    explicit CourseServiceProcess(QStringList extraArguments = {});
    ~CourseServiceProcess();
    CourseServiceProcess(const CourseServiceProcess &) = delete;
    CourseServiceProcess &operator=(const CourseServiceProcess &) = delete;

    // Starts the service and waits until it listens; false (see errorString) when it did not.
    bool start();
    // Stops the service; the data folder stays until this object goes, so a new start()
    // finds the same results (on another port).
    void stop();
    bool isRunning() const;

    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_dataDir.path(); }
    QString errorString() const { return m_error; }

    // Arranges a fault through the service's fault route; `json` is the fault object, e.g.
    // {"path": "/api/auth/me", "status": 503, "body": "<html>"}. Waits for the answer.
    bool arrangeFault(const QByteArray &json);
    bool clearFaults();
    // The fault route's counts: "arranged" (faults left), "held" (requests a "hold" fault keeps
    // waiting now), "mostHeld" (the most at once); empty when the service did not answer.
    QJsonObject faultCounts();
    // Answers the `count` oldest held requests for real; how many there were.
    int releaseHeld(int count);

    static QString executable();
    // Arguments that start the seed student with a history of `exercises` handed-in exercises,
    // each with questions wrong and one left open, instead of the packaged history (none: an
    // empty one). The history file is written into `folder`.
    static QStringList historyOf(const QString &folder, int exercises);

private:
    // The answer's JSON object; empty unless the route answered with success.
    QJsonObject sendToFaultRoute(const QByteArray &method, const QByteArray &json);

    QStringList m_extraArguments;
    QTemporaryDir m_dataDir;
    std::unique_ptr<QProcess> m_process;
    QString m_baseUrl;
    QString m_error;
};
