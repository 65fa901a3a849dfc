#pragma once

// One running copy per user and brand. The first start holds a lock file and listens on a local
// socket beside it; a later start finds the lock taken, asks the running copy through the socket
// to bring its window forward, and ends. Both live in the user's runtime folder, so other users
// and other brands each have their own.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // basePath: folder and name without suffix; the lock is basePath.lock, the socket
    // basePath.socket.
    explicit SingleInstance(QString basePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // basePath for an application id: the user's runtime folder and the id.
    static QString basePathFor(const QString &applicationId);

    // True when this is the first running copy, which then listens for later starts. False when
    // another copy runs; that copy has then been asked to come forward (as far as it could be
    // reached within a second) and this one should end.
    bool claim();

    QString socketPath() const { return m_basePath + QStringLiteral(".socket"); }

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    void _accept();
    void _askRunningCopy();

    QString m_basePath;
    QLockFile m_lock;
    QLocalServer m_server;
};
