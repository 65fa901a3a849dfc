// A stop signal ends the program, also in a quiz whose window asks before it closes: a child
// process (quit_child) shows the window with such a quiz, the test sends it the signal, and the
// child ends at once with exit code 0, asking nothing, with its window geometry saved.

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class QuitOnSignalTest : public QObject {
    Q_OBJECT

private slots:
    void stopSignalEndsAQuizThatAsks_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void stopSignalEndsAQuizThatAsks() {
        QFETCH(int, signal);
        QTemporaryDir scratch;
        const QString geometryFile = scratch.filePath(QStringLiteral("window.conf"));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(QUIT_CHILD), {geometryFile});
        QVERIFY(child.waitForStarted());
        const auto line = [&child] {
            while (!child.canReadLine())
                if (!child.waitForReadyRead(20000))
                    return QByteArray();
            return child.readLine().trimmed();
        };
        QCOMPARE(line(), QByteArray("ready"));

        // A second signal, as a session manager sends when the first one seems to go unheard,
        // changes nothing either.
        ::kill(pid_t(child.processId()), signal);
        ::kill(pid_t(child.processId()), signal);
        const bool ended = child.waitForFinished(20000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QByteArray rest = child.readAllStandardOutput();
        QVERIFY2(ended, rest.constData());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(!rest.contains("asked"));
        QVERIFY(rest.contains("ended"));
        const QSettings saved(geometryFile, QSettings::IniFormat);
        QVERIFY(saved.value(QStringLiteral("window/geometry")).toRect().isValid());
    }
};

QTEST_GUILESS_MAIN(QuitOnSignalTest)
#include "quit_on_signal_test.moc"
