// The mistakes bank built from a history the bundled service really holds: results scripted for
// a fresh student (a question wrong in two results, one result all right), each result's redo
// read once, a deleted result taking out only what no other result holds, and the file: private,
// nothing of a question readable in it, one that cannot be read dropped with one line to the log
// and built again. Runs on a private keyring (with_keyring.sh), where the bank's key is kept.

#include "api/api_client.h"
#include "course_service.h"
#include "journal/bank_update.h"
#include "journal/banks.h"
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

int modeOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class BankUpdateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A history that starts empty: every result is one this test hands in.
    CourseServiceProcess m_service{CourseServiceProcess::historyOf(m_dir.path(), 0)};
    std::unique_ptr<KeychainStore> m_store;
    std::unique_ptr<ApiClient> m_api;
    qint64 m_siteId = 0;
    QString m_course;
    qint64 m_productId = 0;
    QList<qint64> m_subject;
    qint64 m_subjectSize = 0;

    QString folder() const { return m_dir.filePath(QStringLiteral("attempts")); }

    // Hands in an exercise over the whole subject: every answer wrong, or every answer right.
    qint64 handIn(bool right) {
        const StartedTest test =
            runTask(m_api->startExercise(m_productId, m_subject, m_subjectSize));
        QHash<qint64, std::optional<qint64>> answers;
        for (const Question &question : test.questions)
            for (const Answer &answer : question.answers)
                if ((answer.answerId == question.correctId()) == right)
                    answers.insert(question.questionId, answer.answerId);
        return runTask(m_api->submit(test, answers)).userTestId;
    }

    QList<ResultSummary> history() { return runTask(m_api->results(m_siteId)); }

    std::shared_ptr<KeptBank> openBank(Banks &banks) {
        banks.setFolder(folder());
        return runTask(banks.open(owner()));
    }

    std::shared_ptr<BankProgress> update(const std::shared_ptr<KeptBank> &bank) {
        auto progress = std::make_shared<BankProgress>();
        runTask(BankUpdate::run(bank, *m_api, history(), progress));
        return progress;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_store = std::make_unique<KeychainStore>(QStringLiteral("Veltora bank test"));
        m_api = std::make_unique<ApiClient>(m_service.baseUrl(), kSite);
        const TokenResponse signedIn = runTask(m_api->login(kStudent, kPassword));
        m_api->setAccessToken(signedIn.accessToken);
        const Product product = signedIn.products.first();
        m_siteId = product.siteId;
        m_course = product.name;
        m_productId = product.productId;
        // The smallest subject with a few questions: an exercise over all of it asks each one.
        const ProductSubjects subjects = runTask(m_api->subjects(m_productId));
        for (const MainSubject &main : subjects.mainSubjects)
            for (const Subject &subject : main.subjects)
                if (subject.questionCount >= 2 &&
                    (m_subjectSize == 0 || subject.questionCount < m_subjectSize)) {
                    m_subject = {subject.subjectId};
                    m_subjectSize = subject.questionCount;
                }
        QVERIFY(m_subjectSize >= 2);
    }

    void cleanup() {
        QDir(folder()).removeRecursively();
        for (const ResultSummary &result : history())
            runTask(m_api->deleteResult(result.userTestId));
        runTask(m_store->remove(Banks::secretKeyOf(owner())));
    }

    // Each result is read once; a question wrong in two results is held by both, and deleting
    // one of them keeps it, deleting the other takes it out.
    void buildsFromTheHistory() {
        const qint64 first = handIn(false);
        const qint64 allRight = handIn(true);
        const qint64 second = handIn(false);
        Banks banks(*m_store);
        const std::shared_ptr<KeptBank> bank = openBank(banks);
        QVERIFY(bank);
        QVERIFY(bank->hasKey());

        const auto progress = update(bank);
        QCOMPARE(progress->total, 3);
        QCOMPARE(progress->done, 3);
        QCOMPARE(bank->bank().readResults(), (QSet<qint64>{first, allRight, second}));
        QCOMPARE(bank->bank().openCount(m_course), int(m_subjectSize));
        QCOMPARE(bank->bank().dueCount(m_course), int(m_subjectSize));
        QCOMPARE(bank->bank().courses(), QStringList{m_course});
        const QList<qint64> round = bank->bank().round(m_course);
        QCOMPARE(round.size(), int(m_subjectSize));
        for (qint64 id : round) {
            QCOMPARE(bank->bank().question(id)->results, (QSet<qint64>{first, second}));
            QVERIFY(bank->text(id));
            QVERIFY(!bank->text(id)->answers.isEmpty());
        }
        // Read once: a second update asks for nothing.
        QCOMPARE(update(bank)->total, 0);

        runTask(m_api->deleteResult(first));
        QCOMPARE(update(bank)->total, 0);
        QCOMPARE(bank->bank().openCount(m_course), int(m_subjectSize));
        QCOMPARE(bank->bank().holderOf(round.first()), std::optional<qint64>(second));

        bank->removeResult(second);
        QCOMPARE(bank->bank().openCount(m_course), 0);
        QVERIFY(!bank->text(round.first()));
        QCOMPARE(bank->bank().readResults(), QSet<qint64>{allRight});
    }

    // On disk: owner-only, no question or answer text readable; opened again (another run) it
    // holds the same bank with its texts, for its own account only. Two asking for it while it
    // is read get the one bank.
    void fileIsSealedAndPrivate() {
        handIn(false);
        QList<Question> asked;
        {
            Banks banks(*m_store);
            const std::shared_ptr<KeptBank> bank = openBank(banks);
            update(bank);
            for (qint64 id : bank->bank().round(m_course))
                asked.append(*bank->text(id));
            bank->flush();
            QCOMPARE(modeOf(bank->path()), 0600);
            QCOMPARE(modeOf(folder()), 0700);
            const QByteArray onDisk = readFile(bank->path());
            QVERIFY(!onDisk.isEmpty());
            const auto readable = [&](const QString &text) {
                return text.size() >= 12 && onDisk.contains(text.toUtf8());
            };
            for (const Question &question : asked) {
                QVERIFY(!readable(question.text));
                for (const Answer &answer : question.answers)
                    QVERIFY2(!readable(answer.text), qPrintable(answer.text));
            }
            QVERIFY(!onDisk.contains(m_api->accessToken()->toUtf8()));
        }
        Banks again(*m_store);
        again.setFolder(folder());
        QCoro::Task<std::shared_ptr<KeptBank>> firstAsking = again.open(owner());
        QCoro::Task<std::shared_ptr<KeptBank>> secondAsking = again.open(owner());
        const std::shared_ptr<KeptBank> bank = runTask(std::move(firstAsking));
        QCOMPARE(runTask(std::move(secondAsking)).get(), bank.get());
        QCOMPARE(again.find(owner()).get(), bank.get());
        QCOMPARE(bank->bank().openCount(m_course), int(m_subjectSize));
        for (const Question &question : asked) {
            QCOMPARE(bank->text(question.questionId)->text, question.text);
            QCOMPARE(bank->text(question.questionId)->correctId(), question.correctId());
        }
        again.setFolder(folder());
        QCOMPARE(
            runTask(again.open(owner(QStringLiteral("nieuw@solvinaro.test"))))->bank().openCount(),
            0);
    }

    // A read still under way when the banks go (the session closed) ends without touching them;
    // whoever waited for it hears that no bank comes.
    void readOutlivesTheBanks() {
        auto banks = std::make_unique<Banks>(*m_store);
        banks->setFolder(folder());
        QCoro::Task<std::shared_ptr<KeptBank>> reading = banks->open(owner());
        QCoro::Task<std::shared_ptr<KeptBank>> waiting = banks->open(owner());
        banks.reset();
        QVERIFY(runTask(std::move(reading)));
        QVERIFY(!runTask(std::move(waiting)));
    }

    // Without its key the texts are not to be had, but the spacing stays; they are fetched again.
    void lostKeyKeepsTheSpacing() {
        handIn(false);
        qint64 question = 0;
        {
            Banks banks(*m_store);
            const std::shared_ptr<KeptBank> bank = openBank(banks);
            update(bank);
            question = bank->bank().round(m_course).first();
            bank->answered(question, true);
            bank->save();
            bank->flush();
        }
        QVERIFY(runTask(m_store->remove(Banks::secretKeyOf(owner()))));
        Banks again(*m_store);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no longer open")));
        const std::shared_ptr<KeptBank> bank = openBank(again);
        QCOMPARE(bank->bank().question(question)->box, 1);
        QVERIFY(!bank->text(question));
    }

    void unreadableFileIsBuiltAgain_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << QStringLiteral("empty");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("another version") << QStringLiteral("version");
        QTest::newRow("another account's") << QStringLiteral("account");
        QTest::newRow("texts not base64") << QStringLiteral("texts");
    }
    void unreadableFileIsBuiltAgain() {
        QFETCH(QString, damage);
        const qint64 result = handIn(false);
        QString path;
        {
            Banks banks(*m_store);
            const std::shared_ptr<KeptBank> bank = openBank(banks);
            update(bank);
            bank->flush();
            path = bank->path();
        }
        QByteArray bytes = readFile(path);
        if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("cut"))
            bytes = bytes.left(bytes.size() / 2);
        else if (damage == QLatin1String("version"))
            bytes.replace("\"version\":1", "\"version\":2");
        else if (damage == QLatin1String("account"))
            bytes.replace(owner().account.toUtf8(),
                          owner(QStringLiteral("nieuw@solvinaro.test")).account.toUtf8());
        else if (damage == QLatin1String("texts"))
            bytes.replace("\"texts\":\"", "\"texts\":\"~");
        writeFile(path, bytes);

        Banks again(*m_store);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^mistakes bank dropped")));
        const std::shared_ptr<KeptBank> bank = openBank(again);
        QVERIFY(bank->bank().readResults().isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(update(bank)->total, 1);
        QVERIFY(bank->bank().hasRead(result));
        QCOMPARE(bank->bank().openCount(m_course), int(m_subjectSize));
    }
};

QTEST_GUILESS_MAIN(BankUpdateTest)
#include "bank_update_test.moc"
