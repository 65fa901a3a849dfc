#include "desktop/single_instance.h"

#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// One line per request: the word, then the start's identity if it has one.
const QByteArray kActivate = QByteArrayLiteral("activate");
constexpr int kReachMs = 1000;

// The temporary folder is shared by every user: a folder there named after the user and owned
// by them alone, or none when someone else holds that name.
QString privateTemporaryFolder() {
    const uid_t user = ::geteuid();
    const QString folder =
        QDir::tempPath() + QStringLiteral("/veltora-") + QString::number(quint64(user));
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != user)
        return {};
    if ((status.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return folder;
}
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
        folder = privateTemporaryFolder();
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + applicationId;
}

bool SingleInstance::claim(const StartupIdentity &identity) {
    if (m_basePath.isEmpty()) {
        qCWarning(lcApp) << "running without the one-copy guard: no private folder for its lock";
        return true;
    }
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError && _askRunningCopy(identity))
            return false;
        qCWarning(lcApp) << "running without the one-copy guard:"
                         << (m_lock.error() == QLockFile::LockFailedError
                                 ? "the running copy does not answer"
                                 : "its lock cannot be made");
        return true;
    }
    // The lock is ours, so a socket file still there was left by a copy that did not end cleanly.
    QLocalServer::removeServer(socketPath());
    // Without the socket a later start cannot reach us, but the lock still keeps it from running.
    m_server.listen(socketPath());
    return true;
}

bool SingleInstance::_askRunningCopy(const StartupIdentity &identity) {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kReachMs))
        return false;
    const QByteArray words = identity.encode();
    socket.write(kActivate + (words.isEmpty() ? QByteArray() : ' ' + words) + '\n');
    const bool sent = socket.waitForBytesWritten(kReachMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kReachMs);
    return sent;
}

void SingleInstance::_accept() {
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().chopped(1);
                if (line == kActivate)
                    emit activationRequested({});
                else if (line.startsWith(kActivate + ' '))
                    emit activationRequested(
                        StartupIdentity::decode(QByteArrayView(line).sliced(kActivate.size() + 1)));
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        readRequests();
    }
}
