#pragma once

// One run of journal_child for a kill test, its output read line by line. A line is waited for
// as long as the child lives: a first start may be slow (a keyring being activated, a sanitizer
// build on a loaded machine), and a child that dies or ends gives an empty line at once. The
// test's own time limit bounds a child that hangs.

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>

class JournalChild {
public:
    JournalChild(const QString &service, const QString &mode) {
        m_process.setProgram(QStringLiteral(JOURNAL_CHILD));
        m_process.setArguments({service, mode});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~JournalChild() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    JournalChild(const JournalChild &) = delete;
    JournalChild &operator=(const JournalChild &) = delete;

    // The next line, or an empty one once the child has ended without saying more. "secret"
    // and "question" lines are taken into `secrets` and `questions` on the way.
    QString line() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(-1))
                return {};
        const QString text = QString::fromUtf8(m_process.readLine()).chopped(1);
        if (text.startsWith(QLatin1String("secret "))) {
            secrets << text.section(QLatin1Char(' '), 2);
            return line();
        }
        if (text.startsWith(QLatin1String("question "))) {
            const QStringList parts = text.split(QLatin1Char(' '));
            QList<qint64> answers;
            for (qsizetype i = 2; i < parts.size(); ++i)
                answers << parts[i].toLongLong();
            questions.append({parts[1].toLongLong(), answers});
            return line();
        }
        return text;
    }
    // Reads lines until one starts with `start`; that line, or empty.
    QString until(const QString &start) {
        for (QString text = line(); !text.isEmpty(); text = line())
            if (text.startsWith(start))
                return text;
        return {};
    }
    void send(const QByteArray &text) {
        m_process.write(text);
        m_process.waitForBytesWritten();
    }
    // SIGKILL; the lines the child wrote before it died can still be read with line().
    void killHard() {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(-1);
    }

    QStringList secrets;
    QList<QPair<qint64, QList<qint64>>> questions;

private:
    QProcess m_process;
};
