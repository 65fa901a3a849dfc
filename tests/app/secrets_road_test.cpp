// The student's whole road (see student_road.h) with the real secure store and every logging
// category of the program switched on, while everything the process writes to stdout and stderr
// is captured: afterwards neither that output nor any file under the home folder (the data,
// cache and configuration folders included) may hold the password, a token or the text of a
// decrypted question, and the output may not hold the e-mail address either. Runs on a private
// keyring (with_keyring.sh), whose scratch home is the one searched.

#include "course_service.h"
#include "requests_settled.h"
#include "student_road.h"

#include "app/app_shell.h"
#include "screens/quiz/quiz_screen.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

const QString kEmail = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");

// Question texts this short ("Ja", "230 V") occur in ordinary files by chance.
constexpr qsizetype kShortestText = 12;

struct Secret {
    QString kind; // what it is, for the report; the secret itself is never printed
    QByteArray bytes;
    bool inFiles = true; // searched in the home folder's files too, not only in the output
};

// Sends stdout and stderr to a file until restore(), then hands back what was written.
class OutputCapture {
public:
    OutputCapture() {
        m_path = m_dir.filePath(QStringLiteral("output"));
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = dup(STDOUT_FILENO);
        m_savedErr = dup(STDERR_FILENO);
        std::FILE *file = std::fopen(qPrintable(m_path), "w");
        dup2(fileno(file), STDOUT_FILENO);
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
    }

    QByteArray restore() {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_savedOut, STDOUT_FILENO);
        dup2(m_savedErr, STDERR_FILENO);
        close(m_savedOut);
        close(m_savedErr);
        QFile file(m_path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

QString plainText(const QString &html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return QString(html).remove(tags).simplified();
}

class SecretsRoadTest : public QObject {
    Q_OBJECT

public:
    QList<Secret> secrets;

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        auto store = std::make_unique<KeychainStore>(QStringLiteral("Veltora secrets test"));
        store->setOnUnavailable([this](const QString &reason) { m_storeFailure = reason; });
        StudentRoad::activateAccessibility();
        m_shell = std::make_unique<AppShell>(std::move(store), m_service.baseUrl());
        QVERIFY(m_shell->start());
        m_shell->window()->resize(1200, 900);
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
    }

    void cleanupTestCase() {
        if (m_shell)
            requestsSettled(m_shell->session());
        m_shell.reset();
    }

    void studentRoad() {
        remember(QStringLiteral("password"), kPassword);
        // The keyring keeps the address, so only the output is searched for it.
        remember(QStringLiteral("e-mail address"), kEmail, false);
        StudentRoad road(*m_shell);
        bool sawQuestions = false;
        road.onScreen = [&](const QString &screen) {
            if (const auto &token = m_shell->session().api().accessToken())
                remember(QStringLiteral("token"), *token);
            if (screen != QLatin1String("QuizScreen"))
                return;
            auto *quiz = m_shell->window()->findChild<QuizScreenState *>();
            QVERIFY(quiz);
            for (const Question &question : quiz->run().questions()) {
                rememberText(question.text);
                rememberText(question.feedback.value_or(QString()));
                for (const Answer &answer : question.answers)
                    rememberText(answer.text);
            }
            sawQuestions = !quiz->run().questions().isEmpty();
            // The key that opens the kept attempt lives in the secure store only.
            const QByteArray key = quiz->test().value<StartedTest>().contentKey;
            QCOMPARE(key.size(), 32);
            remember(QStringLiteral("content key"), QString::fromLatin1(key.toBase64()));
            remember(QStringLiteral("content key"), QString::fromLatin1(key.toHex()));
        };
        road.walk(kEmail, kPassword);
        // The road ran on the real store, not on one that silently kept nothing.
        QVERIFY2(m_storeFailure.isEmpty(), qPrintable(m_storeFailure));
        QVERIFY(sawQuestions);
        QVERIFY(std::any_of(secrets.begin(), secrets.end(),
                            [](const Secret &s) { return s.kind == QLatin1String("token"); }));
    }

private:
    void remember(const QString &kind, const QString &value, bool inFiles = true) {
        const QByteArray bytes = value.toUtf8();
        for (const Secret &known : secrets)
            if (known.bytes == bytes)
                return;
        secrets.append({kind, bytes, inFiles});
    }
    void rememberText(const QString &text) {
        for (const QString &form : {text.trimmed(), plainText(text)})
            if (form.size() >= kShortestText)
                remember(QStringLiteral("question text"), form);
    }

    CourseServiceProcess m_service;
    std::unique_ptr<AppShell> m_shell;
    QString m_storeFailure;
};

// Where each secret turns up: in the captured output or in a file under the home folder.
QStringList findSecrets(const QList<Secret> &secrets, const QByteArray &output) {
    QStringList found;
    const auto search = [&](const QByteArray &bytes, const QString &where, bool file) {
        for (const Secret &secret : secrets)
            if ((secret.inFiles || !file) && bytes.contains(secret.bytes))
                found << secret.kind + QLatin1String(" in ") + where;
    };
    search(output, QStringLiteral("the output"), false);
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            search(file.readAll(), file.fileName(), true);
    }
    return found;
}

} // namespace

int main(int argc, char *argv[]) {
    // Everything the program can log, as a developer tracing a problem would switch it on.
    qputenv("QT_LOGGING_RULES", "veltora.*=true");
    OutputCapture capture;
    int status = 0;
    QList<Secret> secrets;
    {
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Veltora"));
        SecretsRoadTest test;
        // No cap on the messages the test log passes on: every line must be searched.
        QStringList arguments = QCoreApplication::arguments();
        arguments << QStringLiteral("-maxwarnings") << QStringLiteral("0");
        status = QTest::qExec(&test, arguments);
        secrets = test.secrets;
    }
    const QByteArray output = capture.restore();
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);

    QStringList found = findSecrets(secrets, output);
    // The search means something only if the trace was really written.
    for (const char *category : {"veltora.api", "veltora.session", "veltora.store"})
        if (!output.contains(category))
            found << QStringLiteral("no %1 trace in the output").arg(QLatin1String(category));
    for (const QString &place : found)
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(place));
    std::fprintf(stdout, "Searched %lld secrets in the output and under %s\n",
                 static_cast<long long>(secrets.size()), qPrintable(QDir::homePath()));
    return status != 0 || !found.isEmpty() ? 1 : 0;
}

#include "secrets_road_test.moc"
