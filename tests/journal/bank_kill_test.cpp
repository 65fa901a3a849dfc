// A mistakes bank update killed with SIGKILL loses nothing it had read: a child process
// (journal_child) signs in against the bundled service holding a history of many results, brings
// the bank up to date on the real secure store and says which results it saved; the test kills it
// after a chosen number, with the next requests under way, and a new child opens the bank from
// the same folder and keyring. Every result reported saved is still read with its questions due
// and their texts, the file was not dropped, and the next update reads only the results left.
// Runs on a private keyring (with_keyring.sh).

#include "course_service.h"
#include "journal_child_process.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Enough results that an update takes a number of rounds of four requests.
constexpr int kResults = 16;

// The bank as a new child found it, and what its update then read.
struct Reopened {
    QStringList warnings;
    int open = -1;
    int due = -1;
    // Per read result: its due questions and how many of them have a text.
    QHash<qint64, QPair<int, int>> read;
    QSet<qint64> unread;
    int after = -1;
    bool ended = false;
};

} // namespace

class BankKillTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    CourseServiceProcess m_service{CourseServiceProcess::historyOf(m_dir.path(), kResults)};

    Reopened reopen() {
        JournalChild child(m_service.baseUrl(), QStringLiteral("bank-report"));
        Reopened found;
        for (QString text = child.line(); !text.isEmpty(); text = child.line()) {
            const QStringList parts = text.split(QLatin1Char(' '));
            if (parts[0] == QLatin1String("warning"))
                found.warnings << text;
            else if (parts[0] == QLatin1String("open")) {
                found.open = parts[1].toInt();
                found.due = parts[3].toInt();
            } else if (parts[0] == QLatin1String("read"))
                found.read.insert(parts[1].toLongLong(), {parts[2].toInt(), parts[3].toInt()});
            else if (parts[0] == QLatin1String("unread"))
                found.unread.insert(parts[1].toLongLong());
            else if (parts[0] == QLatin1String("after"))
                found.after = parts[1].toInt();
            else if (parts[0] == QLatin1String("end"))
                found.ended = true;
        }
        return found;
    }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    // Each row starts without a bank; the key stays in the keyring, as it does for a student.
    void init() {
        QDirIterator files(QDir::homePath(), {QStringLiteral("bank-*.json")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            QVERIFY(QFile::remove(files.next()));
    }

    void killedDuringAnUpdate_data() {
        QTest::addColumn<int>("saved");
        QTest::newRow("right after the update starts") << 0;
        QTest::newRow("after the first result was saved") << 1;
        QTest::newRow("halfway") << kResults / 2;
    }
    void killedDuringAnUpdate() {
        QFETCH(int, saved);
        QSet<qint64> reported;
        {
            JournalChild child(m_service.baseUrl(), QStringLiteral("bank"));
            QCOMPARE(child.until(QStringLiteral("updating")),
                     QStringLiteral("updating %1").arg(kResults));
            // The child waits after each result saved, with the other requests under way.
            while (reported.size() < saved) {
                const QString text = child.until(QStringLiteral("saved"));
                QVERIFY(!text.isEmpty());
                reported.insert(text.section(QLatin1Char(' '), 1).toLongLong());
                if (reported.size() < saved)
                    child.send("go\n");
            }
            child.killHard();
            // What the child said before it died counts as well.
            for (QString text = child.until(QStringLiteral("saved")); !text.isEmpty();
                 text = child.until(QStringLiteral("saved")))
                reported.insert(text.section(QLatin1Char(' '), 1).toLongLong());
        }

        const Reopened bank = reopen();
        QVERIFY(bank.ended);
        QVERIFY2(bank.warnings.isEmpty(), qPrintable(bank.warnings.join(QLatin1Char('\n'))));
        for (const qint64 id : std::as_const(reported)) {
            QVERIFY2(bank.read.contains(id), qPrintable(QString::number(id)));
            // Its questions are due, and each has its text.
            QVERIFY(bank.read[id].first > 0);
            QCOMPARE(bank.read[id].second, bank.read[id].first);
        }
        QCOMPARE(bank.due, bank.open);
        // The next update reads only the rest, and then the bank holds the whole history.
        QCOMPARE(int(bank.read.size() + bank.unread.size()), kResults);
        for (const qint64 id : std::as_const(bank.unread))
            QVERIFY(!bank.read.contains(id));
        QCOMPARE(bank.after, kResults);
    }
};

QTEST_GUILESS_MAIN(BankKillTest)
#include "bank_kill_test.moc"
