#pragma once

// The processes below this one. A test that makes itself its children's subreaper
// (PR_SET_CHILD_SUBREAPER) finds here what a child left running, daemons that detached included.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// The parent process of `pid`, or 0.
inline pid_t parentOf(const QString &pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("PPid:"))
            return line.mid(5).trimmed().toInt();
    }
    return 0;
}

// The processes below this one, as "pid name".
inline QStringList descendants() {
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool number = false;
        pid.toInt(&number);
        if (!number)
            continue;
        for (pid_t up = parentOf(pid); up > 1; up = parentOf(QString::number(up))) {
            if (up == getpid()) {
                QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
                comm.open(QIODevice::ReadOnly);
                found.append(pid + QLatin1Char(' ') +
                             QString::fromLocal8Bit(comm.readAll()).trimmed());
                break;
            }
        }
    }
    return found;
}

// Kills and reaps whatever is below this process, and says what that was, as descendants() does.
inline QStringList stopDescendants() {
    const QStringList left = descendants();
    for (const QString &process : left) {
        const pid_t pid = process.section(QLatin1Char(' '), 0, 0).toInt();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return left;
}
