#pragma once

// One running copy per user and brand. The first start holds a lock file and listens on a local
// socket beside it; a later start finds the lock taken, asks the running copy through the socket
// to bring its window forward, handing it the launcher's identity of this start, and ends. Both
// live in the user's runtime folder (without one, in a folder of the user's own in the temporary
// folder), so other users and other brands each have their own. A start that cannot be guarded runs
// unguarded rather than not at all.

#include "desktop/startup_identity.h"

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

    // basePath for an application id: the user's runtime folder and the id. Empty when the user
    // has no folder of their own for it.
    static QString basePathFor(const QString &applicationId);

    // True when this copy is to run: it is the first running copy and listens for later starts,
    // or the guard cannot work here (no folder for the lock, or a copy holds the lock but cannot
    // be reached within a second). False when another copy runs and has been asked to come
    // forward; this one should end. `identity` goes with the request, for the running copy to
    // come forward as this start.
    bool claim(const StartupIdentity &identity = {});

    QString socketPath() const { return m_basePath + QStringLiteral(".socket"); }

signals:
    // A later start asked for the window; `identity` is the launcher's for that start.
    void activationRequested(const StartupIdentity &identity);

private:
    void _accept();
    bool _askRunningCopy(const StartupIdentity &identity);

    QString m_basePath;
    QLockFile m_lock;
    QLocalServer m_server;
};
