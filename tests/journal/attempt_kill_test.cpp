// A running attempt killed with SIGKILL loses nothing it had written: a child process runs the
// program's state layer (journal_child) on the real secure store and the bundled service, the
// test kills it between choices or in the middle of a stream of choices, starts it again and
// finds every answer. Afterwards no file under the home folder holds the password, a token, the
// content key or a question's text. Runs on a private keyring (with_keyring.sh).

#include "course_service.h"
#include "journal_child_process.h"

#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kPassword = QStringLiteral("Oefenen2024!");
// Texts this short ("Ja", "230 V") turn up in ordinary files by chance.
constexpr qsizetype kShortestText = 12;

QString plainText(const QString &html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return QString(html).remove(tags).simplified();
}

struct Kept {
    QHash<qint64, qint64> answers;
    int position = -1;
    bool found = false;
};

} // namespace

class AttemptKillTest : public QObject {
    Q_OBJECT

    CourseServiceProcess m_service;
    QStringList m_secrets{kPassword};

    Kept restartAndReport() {
        JournalChild child(m_service.baseUrl(), QStringLiteral("report"));
        Kept kept;
        for (QString text = child.line(); !text.isEmpty() && text != QLatin1String("end");
             text = child.line()) {
            const QStringList parts = text.split(QLatin1Char(' '));
            if (parts[0] == QLatin1String("kept"))
                kept.answers.insert(parts[1].toLongLong(), parts[2].toLongLong());
            else if (parts[0] == QLatin1String("position"))
                kept.position = parts[1].toInt();
            else if (parts[0] == QLatin1String("questions"))
                kept.found = parts[1].toInt() > 0;
        }
        m_secrets << child.secrets;
        return kept;
    }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    void killedBetweenChoices_data() {
        QTest::addColumn<int>("choices");
        QTest::newRow("right after the start") << 0;
        QTest::newRow("after the first choice") << 1;
        QTest::newRow("after a few") << 4;
        QTest::newRow("after changing earlier answers") << 57;
    }
    void killedBetweenChoices() {
        QFETCH(int, choices);
        QHash<qint64, qint64> given;
        int position = 0;
        {
            JournalChild child(m_service.baseUrl(), QStringLiteral("answer"));
            QVERIFY(!child.until(QStringLiteral("ready")).isEmpty());
            for (int i = 0; i < choices; ++i) {
                child.send("next\n");
                const QStringList parts =
                    child.until(QStringLiteral("chose")).split(QLatin1Char(' '));
                QCOMPARE(parts.size(), 3);
                given.insert(parts[1].toLongLong(), parts[2].toLongLong());
                position = i % int(child.questions.size());
            }
            child.killHard();
            m_secrets << child.secrets;
        }
        const Kept kept = restartAndReport();
        QVERIFY(kept.found);
        QCOMPARE(kept.answers, given);
        QCOMPARE(kept.position, position);
    }

    // Killed at whatever moment the scheduler picks while choices are written one after the
    // other: the file holds some complete state at or after the last one reported.
    void killedWhileWriting_data() {
        QTest::addColumn<int>("steps");
        QTest::newRow("early") << 3;
        QTest::newRow("later") << 150;
        QTest::newRow("much later") << 700;
    }
    void killedWhileWriting() {
        QFETCH(int, steps);
        QList<QPair<qint64, QList<qint64>>> questions;
        qint64 reported = -1;
        {
            JournalChild child(m_service.baseUrl(), QStringLiteral("stream"));
            QVERIFY(!child.until(QStringLiteral("started")).isEmpty());
            while (reported < steps) {
                const QString text = child.until(QStringLiteral("step"));
                QVERIFY(!text.isEmpty());
                reported = text.section(QLatin1Char(' '), 1).toLongLong();
            }
            child.killHard();
            questions = child.questions;
            m_secrets << child.secrets;
        }
        const Kept kept = restartAndReport();
        QVERIFY(kept.found);
        // The state after step s: each question holds the option of the last pass over it.
        const qint64 n = questions.size();
        const auto stateAfter = [&](qint64 s) {
            QHash<qint64, qint64> answers;
            for (qint64 step = std::max<qint64>(0, s - n + 1); step <= s; ++step) {
                const auto &q = questions[step % n];
                answers.insert(q.first, q.second[(step / n) % q.second.size()]);
            }
            return answers;
        };
        // A step moves first and then chooses, each written on its own: the state between the
        // two counts as well.
        bool matches = false;
        for (qint64 s = reported; s < reported + 1000 && !matches; ++s)
            matches = kept.answers == stateAfter(s) &&
                      (kept.position == int(s % n) || kept.position == int((s + 1) % n));
        QVERIFY2(matches, "the kept state is not one the child wrote at or after the last report");
    }

    // Nothing readable of the killed runs is on disk: not the password, a token, the content
    // key or a question's text.
    void noSecretsOnDisk() {
        QStringList secrets;
        for (const QString &secret : std::as_const(m_secrets))
            for (const QString &form : {secret.trimmed(), plainText(secret)})
                if (form.size() >= kShortestText && !secrets.contains(form))
                    secrets << form;
        QVERIFY(secrets.size() > 10);
        QStringList found;
        QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        int journals = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            journals += file.fileName().contains(QLatin1String("/attempts/")) ? 1 : 0;
            const QByteArray bytes = file.readAll();
            for (const QString &secret : std::as_const(secrets))
                if (bytes.contains(secret.toUtf8()))
                    found << file.fileName();
        }
        // The search did see a kept attempt.
        QVERIFY(journals >= 1);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(AttemptKillTest)
#include "attempt_kill_test.moc"
