#include "desktop/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kReachMs = 1000;
} // namespace

SingleInstance::SingleInstance(QString basePath, QObject *parent)
    : QObject(parent)
    , m_basePath(std::move(basePath))
    , m_lock(m_basePath + QStringLiteral(".lock")) {
    // A running copy may hold the lock for days; only a lock whose process is gone is stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::_accept);
}

SingleInstance::~SingleInstance() {
    m_server.close();
}

QString SingleInstance::basePathFor(const QString &applicationId) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + applicationId;
}

bool SingleInstance::claim() {
    if (!m_lock.tryLock(0)) {
        _askRunningCopy();
        return false;
    }
    // The lock is ours, so a socket file still there was left by a copy that did not end cleanly.
    QLocalServer::removeServer(socketPath());
    // Without the socket a later start cannot reach us, but the lock still keeps it from running.
    m_server.listen(socketPath());
    return true;
}

void SingleInstance::_askRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kReachMs))
        return;
    socket.write(kActivate);
    socket.waitForBytesWritten(kReachMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kReachMs);
}

void SingleInstance::_accept() {
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kActivate)
                    emit activationRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        readRequests();
    }
}
