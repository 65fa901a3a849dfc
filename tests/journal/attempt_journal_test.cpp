// The attempt journal on disk and the kept attempts around it: a record survives a round trip,
// every save replaces the file whole and private, a file that cannot be read or belongs to
// someone else is dropped with one line to the log, one attempt per account, and a kept attempt
// opens again with the key from the secure store, for a test the bundled service really started.

#include "api/api_client.h"
#include "course_service.h"
#include "file_size_limit.h"
#include "journal/attempt_journal.h"
#include "journal/attempts.h"
#include "run_task.h"
#include "state/secure_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QString kSite = QStringLiteral("Solvinaro");
const QString kStudent = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");

AttemptOwner owner(const QString &email = kStudent) {
    return {kSite, AttemptOwner::accountOf(email)};
}

AttemptRecord sampleRecord() {
    AttemptRecord record;
    record.owner = owner();
    record.productName = QStringLiteral("Rijbewijs B");
    record.testId = 42;
    record.type = QStringLiteral("exam");
    record.sealedStart = QByteArray("\x01\x02sealed start\xff", 16);
    record.answers = {{101, 1011}, {102, 1020}};
    record.position = 1;
    record.deadlineMs = 1'790'000'000'000;
    record.changedMs = 1'789'999'000'000;
    return record;
}

// The permission bits as the file system holds them.
int modeOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class AttemptJournalTest : public QObject {
    Q_OBJECT

    CourseServiceProcess m_service;
    QTemporaryDir m_dir;

    QString folder() const { return m_dir.filePath(QStringLiteral("attempts")); }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    void cleanup() { QDir(folder()).removeRecursively(); }

    void recordRoundTrip() {
        AttemptJournal journal(folder());
        const AttemptRecord record = sampleRecord();
        journal.save(record);
        const auto loaded = journal.load(record.owner);
        QVERIFY(loaded);
        QCOMPARE(loaded->toJson(), record.toJson());
        QCOMPARE(loaded->sealedStart, record.sealedStart);
        QCOMPARE(loaded->answers, record.answers);
        QCOMPARE(loaded->deadlineMs, record.deadlineMs);
        QVERIFY(loaded->flags.isEmpty());
    }

    void filesArePrivate() {
        AttemptJournal journal(folder());
        journal.save(sampleRecord());
        journal.flush();
        QCOMPARE(modeOf(journal.pathOf(owner())), 0600);
        QCOMPARE(modeOf(folder()), 0700);
        // The name gives away neither the address nor the site.
        QVERIFY(!journal.pathOf(owner()).contains(QStringLiteral("student")));
    }

    void saveReplacesTheWholeFile() {
        AttemptJournal journal(folder());
        AttemptRecord record = sampleRecord();
        record.productName = QString(5000, QLatin1Char('x'));
        journal.save(record);
        record.productName = QStringLiteral("kort");
        journal.save(record);
        journal.flush();
        QFile file(journal.pathOf(owner()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), record.toJson());
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 1);
    }

    // A write the disk cuts short never replaces the file: the last whole state stays, and the
    // log says why.
    void refusedWriteKeepsThePreviousState_data() {
        QTest::addColumn<int>("room");
        QTest::newRow("no room at all") << 0;
        QTest::newRow("room for a part") << 3000;
    }
    void refusedWriteKeepsThePreviousState() {
        QFETCH(int, room);
        AttemptJournal journal(folder());
        const AttemptRecord before = sampleRecord();
        journal.save(before);
        journal.flush();
        AttemptRecord after = before;
        after.productName = QString(6000, QLatin1Char('x'));
        bool failed = false;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^attempt not saved.*too large")));
        {
            const FileSizeLimit limit{rlim_t(room)};
            journal.save(after, [&failed] { failed = true; });
            journal.flush();
        }
        QVERIFY(failed);
        const auto kept = journal.load(owner());
        QVERIFY(kept);
        QCOMPARE(kept->toJson(), before.toJson());
        // Nothing torn is left beside it.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 1);
    }

    // Saves and drops reach the disk in the order they were made, also when the writer lets
    // changes that were overtaken go, and a clean exit writes whatever still waits.
    void changesKeepTheirOrder_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("left");
        QTest::newRow("many saves") << QStringList{"a", "b", "c", "d"} << "d";
        QTest::newRow("saved, then dropped") << QStringList{"a", "b", "drop"} << "";
        QTest::newRow("dropped, then saved") << QStringList{"a", "drop", "c"} << "c";
    }
    void changesKeepTheirOrder() {
        QFETCH(QStringList, steps);
        QFETCH(QString, left);
        AttemptRecord record = sampleRecord();
        {
            AttemptJournal journal(folder());
            for (const QString &step : steps) {
                if (step == QLatin1String("drop")) {
                    journal.drop(owner());
                } else {
                    record.productName = step;
                    journal.save(record);
                }
            }
            // The journal goes without a flush: the last user of the writer ends it, which
            // writes everything still waiting.
        }
        AttemptJournal again(folder());
        const auto kept = again.load(owner());
        QCOMPARE(kept ? kept->productName : QString(), left);
    }

    void unreadableFilesAreDropped_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = sampleRecord().toJson();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("cut before the last brace") << whole.chopped(1);
        QTest::newRow("garbage") << QByteArray("\x00\xff\x13garbage\x01", 12);
        QTest::newRow("not an object") << QByteArray("[1,2,3]");
        QTest::newRow("other version")
            << QByteArray(whole).replace("\"version\":1", "\"version\":2");
        QTest::newRow("answer id as text")
            << QByteArray(whole).replace("\"answerId\":1011", "\"answerId\":\"1011\"");
        QTest::newRow("no flags") << QByteArray(whole).replace(",\"flags\":[]", "");
        QTest::newRow("sealed start not base64")
            << QByteArray(whole).replace("\"sealedStart\":\"", "\"sealedStart\":\"~");
        AttemptRecord other = sampleRecord();
        other.owner = owner(QStringLiteral("nieuw@solvinaro.test"));
        QTest::newRow("other account") << other.toJson();
        AttemptRecord otherSite = sampleRecord();
        otherSite.owner.site = QStringLiteral("Andere");
        QTest::newRow("other site") << otherSite.toJson();
    }
    void unreadableFilesAreDropped() {
        QFETCH(QByteArray, bytes);
        AttemptJournal journal(folder());
        QVERIFY(QDir().mkpath(folder()));
        writeFile(journal.pathOf(owner()), bytes);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^kept attempt dropped")));
        QVERIFY(!journal.load(owner()));
        QVERIFY(!QFile::exists(journal.pathOf(owner())));
        // A later start finds nothing and says nothing.
        QVERIFY(!journal.load(owner()));
    }

    void accountsKeepTheirOwnFiles() {
        AttemptJournal journal(folder());
        AttemptRecord mine = sampleRecord();
        AttemptRecord theirs = sampleRecord();
        theirs.owner = owner(QStringLiteral("nieuw@solvinaro.test"));
        theirs.testId = 43;
        journal.save(mine);
        journal.save(theirs);
        QCOMPARE(journal.load(mine.owner)->testId, 42);
        QCOMPARE(journal.load(theirs.owner)->testId, 43);
        // The address counts without regard to case or surrounding spaces.
        QCOMPARE(owner(QStringLiteral("  Student@Solvinaro.TEST ")), owner());
    }

    // A test the service really started opens again from the journal with the kept key, also
    // once the token it came with is gone; the key sits under the attempt's own name and goes
    // with it.
    void keptAttemptOpensAgain() {
        MemorySecureStore store;
        Attempts attempts(store);
        attempts.setFolder(folder());
        ApiClient api(m_service.baseUrl(), kSite);
        api.setAccessToken(runTask(api.login(kStudent, kPassword)).accessToken);
        const StartedTest test = runTask(api.startExam(101, std::nullopt, true));
        QVERIFY(!test.received.isEmpty());
        QVERIFY(test.received.contains("enc1:"));
        QCOMPARE(test.contentKey.size(), 32);

        auto kept = attempts.begin(owner(), test, QStringLiteral("Rijbewijs B"), 1'000);
        QVERIFY(kept);
        QVERIFY(kept->update(
            {{test.questions[2].questionId, test.questions[2].answers[1].answerId}}, 2, {2}));
        const QString secretKey = Attempts::secretKeyOf(kept->record());
        QTRY_VERIFY(store.contains(secretKey));
        // On disk: the sealed answer as it came, and nothing of the key, token or plain text.
        attempts.journal()->flush();
        QFile file(attempts.journal()->pathOf(owner()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        QVERIFY(!onDisk.contains(test.contentKey.toBase64()));
        QVERIFY(!onDisk.contains(api.accessToken()->toUtf8()));
        // Texts as short as "Ja" turn up in base64 by chance.
        const auto readable = [&](const QString &text) {
            return text.size() >= 12 && onDisk.contains(text.toUtf8());
        };
        for (const Question &question : test.questions) {
            QVERIFY(!readable(question.text));
            for (const Answer &answer : question.answers)
                QVERIFY2(!readable(answer.text), qPrintable(answer.text));
        }

        api.setAccessToken(std::nullopt);
        const auto opened = runTask(attempts.open(owner()));
        QVERIFY(opened);
        QCOMPARE(opened->test.questions.size(), test.questions.size());
        for (qsizetype i = 0; i < test.questions.size(); ++i) {
            QCOMPARE(opened->test.questions[i].questionId, test.questions[i].questionId);
            QCOMPARE(opened->test.questions[i].text, test.questions[i].text);
        }
        QCOMPARE(opened->test.attemptToken, test.attemptToken);
        QCOMPARE(opened->test.maxTimeSeconds, test.maxTimeSeconds);
        QCOMPARE(opened->record.position, 2);
        QCOMPARE(opened->record.flags, QList<int>{2});
        QCOMPARE(opened->answeredCount(), 1);
        QVERIFY(opened->expired(1'000));
        QVERIFY(!opened->expired(999));

        attempts.drop(opened->record);
        QTRY_VERIFY(!store.contains(secretKey));
        attempts.journal()->flush();
        QVERIFY(!QFile::exists(attempts.journal()->pathOf(owner())));
    }

    // Dropped with its key: an attempt whose key is gone or does not open it, and a file that
    // cannot be read (cut short by an old program on a full disk, edited).
    void unopenableAttemptsAreDropped_data() {
        QTest::addColumn<QString>("secret"); // empty: the key is gone
        QTest::addColumn<QString>("damage");
        const QString kept = QStringLiteral("kept");
        QTest::newRow("key gone") << QString() << QString();
        QTest::newRow("another key")
            << QString::fromLatin1(QByteArray(32, 'k').toBase64()) << QString();
        QTest::newRow("no key at all") << QStringLiteral("not base64 ~~") << QString();
        QTest::newRow("file cut short") << kept << QStringLiteral("cut");
        QTest::newRow("file of another version") << kept << QStringLiteral("version");
    }
    void unopenableAttemptsAreDropped() {
        QFETCH(QString, secret);
        QFETCH(QString, damage);
        MemorySecureStore store;
        Attempts attempts(store);
        attempts.setFolder(folder());
        ApiClient api(m_service.baseUrl(), kSite);
        api.setAccessToken(runTask(api.login(kStudent, kPassword)).accessToken);
        const StartedTest test = runTask(api.startExercise(101, {21}, 2));
        auto kept = attempts.begin(owner(), test, QStringLiteral("Rijbewijs B"), std::nullopt);
        const QString secretKey = Attempts::secretKeyOf(kept->record());
        QTRY_VERIFY(store.contains(secretKey));
        if (secret.isEmpty())
            runTask(store.remove(secretKey));
        else if (damage.isEmpty())
            store.set(secretKey, secret);
        attempts.journal()->flush();
        const QString path = attempts.journal()->pathOf(owner());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        if (damage == QLatin1String("cut"))
            writeFile(path, whole.left(whole.size() / 2));
        else if (damage == QLatin1String("version"))
            writeFile(path, QByteArray(whole).replace("\"version\":1", "\"version\":7"));

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^kept attempt dropped")));
        QVERIFY(!runTask(attempts.open(owner())));
        attempts.journal()->flush();
        QVERIFY(!QFile::exists(attempts.journal()->pathOf(owner())));
        QTRY_VERIFY(!store.contains(secretKey));
    }

    // Answers a hand-edited file names that its questions do not have are not kept: the
    // service would refuse the whole hand-in for them.
    void foreignAnswersAreDropped_data() {
        QTest::addColumn<bool>("foreignQuestion");
        QTest::newRow("an answer id the question does not have") << false;
        QTest::newRow("a question the test does not hold") << true;
    }
    void foreignAnswersAreDropped() {
        QFETCH(bool, foreignQuestion);
        MemorySecureStore store;
        Attempts attempts(store);
        attempts.setFolder(folder());
        ApiClient api(m_service.baseUrl(), kSite);
        api.setAccessToken(runTask(api.login(kStudent, kPassword)).accessToken);
        const StartedTest test = runTask(api.startExercise(101, {21}, 3));
        auto kept = attempts.begin(owner(), test, QStringLiteral("Rijbewijs B"), std::nullopt);
        QTRY_VERIFY(store.contains(Attempts::secretKeyOf(kept->record())));
        const Question &first = test.questions[0];
        const Question &second = test.questions[1];
        QHash<qint64, qint64> answers{{first.questionId, first.answers[1].answerId}};
        if (foreignQuestion)
            answers.insert(987'654'321, second.answers[0].answerId);
        else
            answers.insert(second.questionId, first.answers[0].answerId);
        QVERIFY(kept->update(answers, 1, {}));

        const auto opened = runTask(attempts.open(owner()));
        QVERIFY(opened);
        QCOMPARE(opened->record.answers,
                 (QHash<qint64, qint64>{{first.questionId, first.answers[1].answerId}}));
    }

    // A secure store that cannot be asked (here: a session bus that cannot be reached) says
    // nothing about the key: the attempt stays, file and key, says nothing, and opens once the
    // store answers again.
    void unreachableStoreKeepsTheAttempt() {
        MemorySecureStore store;
        Attempts attempts(store);
        attempts.setFolder(folder());
        ApiClient api(m_service.baseUrl(), kSite);
        api.setAccessToken(runTask(api.login(kStudent, kPassword)).accessToken);
        const StartedTest test = runTask(api.startExercise(101, {21}, 2));
        auto kept = attempts.begin(owner(), test, QStringLiteral("Rijbewijs B"), std::nullopt);
        const QString secretKey = Attempts::secretKeyOf(kept->record());
        QTRY_VERIFY(store.contains(secretKey));

        QTemporaryDir scratch;
        KeychainStore unreachable(QStringLiteral("Veltora journal test"), std::chrono::seconds(20),
                                  scratch.filePath(QStringLiteral("owed")));
        QCOMPARE(runTask(unreachable.lookup(secretKey)).outcome, StoreLookup::Outcome::Unreadable);
        Attempts meanwhile(unreachable);
        meanwhile.setFolder(folder());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("kept attempt dropped")));
        QVERIFY(!runTask(meanwhile.open(owner())));
        meanwhile.journal()->flush();
        QVERIFY(QFile::exists(meanwhile.journal()->pathOf(owner())));

        const auto opened = runTask(attempts.open(owner()));
        QVERIFY(opened);
        QCOMPARE(opened->record.testId, test.testId);
    }

    // Starting another attempt replaces the one kept before, its key included.
    void oneAttemptPerAccount() {
        MemorySecureStore store;
        Attempts attempts(store);
        attempts.setFolder(folder());
        ApiClient api(m_service.baseUrl(), kSite);
        api.setAccessToken(runTask(api.login(kStudent, kPassword)).accessToken);
        const StartedTest first = runTask(api.startExercise(101, {21}, 2));
        auto kept = attempts.begin(owner(), first, QStringLiteral("A"), std::nullopt);
        const QString firstKey = Attempts::secretKeyOf(kept->record());
        QTRY_VERIFY(store.contains(firstKey));

        const StartedTest second = runTask(api.startExercise(101, {21}, 2));
        auto next = attempts.begin(owner(), second, QStringLiteral("B"), std::nullopt);
        QTRY_VERIFY(store.contains(Attempts::secretKeyOf(next->record())));
        QTRY_VERIFY(!store.contains(firstKey));
        QCOMPARE(attempts.journal()->load(owner())->testId, second.testId);
        // The first quiz, if still running, no longer owns the file.
        attempts.drop(*kept);
        QCOMPARE(attempts.journal()->load(owner())->testId, second.testId);
    }

    void nothingIsKeptWithoutAFolder() {
        MemorySecureStore store;
        Attempts attempts(store);
        StartedTest test;
        test.testId = 1;
        test.received = "{}";
        test.contentKey = QByteArray(32, 'k');
        QVERIFY(!attempts.enabled());
        QVERIFY(!attempts.begin(owner(), test, QString(), std::nullopt));
    }
};

QTEST_GUILESS_MAIN(AttemptJournalTest)
#include "attempt_journal_test.moc"
