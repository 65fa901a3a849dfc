/*
 * Runs the course service as a child process for a test and drives its fault route over HTTP.
 * start() launches the executable, takes the address from its first output line and keeps it in
 * m_baseUrl, from which sendToFaultRoute() builds its URL, so the fault methods need a successful
 * start() first. They differ in verb and body, and an empty object coming back means failure.
 * Failures leave their text in m_error, which a later success does not clear.
 */
#include "course_service.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

CourseServiceProcess::CourseServiceProcess(QStringList extraArguments)
    : m_extraArguments(std::move(extraArguments)) {}

CourseServiceProcess::~CourseServiceProcess() {
    stop();
}

QString CourseServiceProcess::executable() {
    return QStringLiteral(VELTORA_SERVICE_EXE);
}

QStringList CourseServiceProcess::historyOf(const QString &folder, int exercises) {
    QByteArrayList entries;
    // Entries run from oldest to newest, one day apart: for 3 exercises hoursAgo is 72, 48 and 24,
    // so none lies in the future. With 0 the loop adds nothing and the file holds an empty array.
    for (int i = 0; i < exercises; ++i)
        entries << QStringLiteral(R"({"email":"student@solvinaro.test","productId":101,)"
                                  R"("type":"exercise","hoursAgo":%1,"questions":10,)"
                                  R"("right":0.6,"open":1,"durationSeconds":600})")
                       .arg(24 * (exercises - i))
                       .toUtf8();
    const QString path = folder + QStringLiteral("/history.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write('[' + entries.join(',') + ']');
    return {QStringLiteral("--history"), path};
}

bool CourseServiceProcess::start() {
    // A second start() must end the earlier process first, as m_process is replaced below.
    stop();
    if (!m_dataDir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the service's data");
        return false;
    }
    m_process = std::make_unique<QProcess>();
    // Start-up failures of the service show in the test's own output.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the system pick a free port, so the address is known only from the service's
    // output.
    QStringList arguments = {QStringLiteral("--port"),     QStringLiteral("0"),
                             QStringLiteral("--data-dir"), m_dataDir.path(),
                             QStringLiteral("--faults"),   QStringLiteral("--quiet")};
    arguments += m_extraArguments;
    m_process->start(executable(), arguments);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(executable(), m_process->errorString());
        return false;
    }
    // The service names its address on the first line of standard output once it listens.
    QByteArray line;
    // One read may bring only part of the line, so this waits until a newline has arrived. The 15
    // seconds apply to each wait, not to the whole loop; a service that exits early also ends the
    // wait.
    while (!m_process->canReadLine()) {
        if (!m_process->waitForReadyRead(15000)) {
            m_error = QStringLiteral("the service did not report its address");
            stop();
            return false;
        }
    }
    line = m_process->readLine().trimmed();
    const QByteArray prefix = "Listening on ";
    if (!line.startsWith(prefix)) {
        m_error = QStringLiteral("unexpected first line from the service: %1")
                      .arg(QString::fromUtf8(line));
        stop();
        return false;
    }
    m_baseUrl = QString::fromUtf8(line.mid(prefix.size()));
    return true;
}

void CourseServiceProcess::stop() {
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // A service that ignores the polite request for 5 seconds is killed, so stop() waits about
        // 10 seconds at worst.
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

bool CourseServiceProcess::isRunning() const {
    return m_process && m_process->state() == QProcess::Running;
}

bool CourseServiceProcess::arrangeFault(const QByteArray &json) {
    return !sendToFaultRoute("POST", json).isEmpty();
}

bool CourseServiceProcess::clearFaults() {
    return !sendToFaultRoute("DELETE", {}).isEmpty();
}

QJsonObject CourseServiceProcess::faultCounts() {
    return sendToFaultRoute("GET", {});
}

int CourseServiceProcess::releaseHeld(int count) {
    // A failed request yields an empty object, whose missing "released" reads as 0.
    return sendToFaultRoute("POST", QJsonDocument(QJsonObject{{"release", count}}).toJson())
        .value(QLatin1String("released"))
        .toInt();
}

QJsonObject CourseServiceProcess::sendToFaultRoute(const QByteArray &method,
                                                   const QByteArray &json) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/__faults")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = manager.sendCustomRequest(request, method, json);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The local event loop makes the asynchronous request block until the reply has finished.
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        m_error = reply->errorString() + QStringLiteral(": ") + QString::fromUtf8(body);
    reply->deleteLater();
    // Without any HTTP answer the attribute is unset and status is 0, which lands here too.
    if (status < 200 || status >= 300)
        return {};
    // 204 (a cleared route) has no body; success still gives a non-empty object.
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    return answer.isEmpty() ? QJsonObject{{"status", status}} : answer;
}
