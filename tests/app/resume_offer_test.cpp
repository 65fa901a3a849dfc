// An unfinished attempt across restarts of the whole application, on the offscreen platform
// against the bundled course service: the offer after sign-in and its outcomes (go on, throw
// away, ask again later), an exam whose time ran out while the program was away, a forced
// sign-out in the middle of an exam, and closing the window with and without a kept attempt.
// The secure store outlives each "run" as the platform's store does.

#include "course_service.h"
#include "gallery.h"
#include "requests_settled.h"
#include "run_task.h"
#include "student_road.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "base/detached.h"
#include "brand/brand.h"
#include "screens/quiz/quiz_screen.h"
#include "state/secure_store.h"

#include <QDir>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kEmail = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");

// One store for every run of the application, as the platform's store is.
class DeviceStore : public SecureStore {
public:
    explicit DeviceStore(MemorySecureStore &inner)
        : m_inner(inner) {}
    QCoro::Task<StoreLookup> lookup(QString key) override { return m_inner.lookup(key); }
    QCoro::Task<bool> write(QString key, QString value) override {
        return m_inner.write(key, value);
    }
    QCoro::Task<bool> remove(QString key) override { return m_inner.remove(key); }

private:
    MemorySecureStore &m_inner;
};

// A started exercise of two questions from the first product of a demo session, whichever it is.
inline StartedTest demoExercise(ApiClient &api, const QList<Product> &products) {
    const qint64 productId = products.value(0).productId;
    const ProductSubjects tree = runTask(api.subjects(productId));
    QList<qint64> subjects;
    for (const MainSubject &main : tree.mainSubjects)
        for (const Subject &subject : main.subjects)
            if (subject.questionCount > 0 && subjects.isEmpty())
                subjects.append(subject.subjectId);
    return runTask(api.startExercise(productId, subjects, 2));
}

} // namespace

class ResumeOfferTest : public QObject {
    Q_OBJECT

    CourseServiceProcess m_service;
    MemorySecureStore m_store;
    std::unique_ptr<AppShell> m_shell;

    Session &session() { return m_shell->session(); }
    QString topScreen() { return StudentRoad(*m_shell).topScreen(); }
    QuizScreenState *quiz() {
        QuizScreenState *found = nullptr;
        for (auto *state : m_shell->window()->findChildren<QuizScreenState *>())
            if (!state->done())
                found = state;
        return found;
    }
    AttemptJournal journal() {
        return AttemptJournal(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                              QLatin1String("/attempts"));
    }
    AttemptOwner owner() { return {Brand::current().siteCode, AttemptOwner::accountOf(kEmail)}; }

    // Starts the application as the program does and waits until the session has settled.
    void launch() {
        m_shell =
            std::make_unique<AppShell>(std::make_unique<DeviceStore>(m_store), m_service.baseUrl());
        QVERIFY(m_shell->start());
        m_shell->window()->resize(1100, 760);
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
        QTRY_VERIFY_WITH_TIMEOUT(!session().loading(), 20000);
    }
    // The program ends without a word (a crash, a kill, a closed window).
    void quit() {
        if (!m_shell)
            return;
        requestsSettled(session());
        m_shell.reset();
    }
    void signIn() {
        runTask(session().login(kEmail, kPassword));
        QTRY_COMPARE(topScreen(), QStringLiteral("HomeScreen.qml"));
    }
    QVariantMap openDialog() {
        [&] { QTRY_COMPARE_WITH_TIMEOUT(Dialogs::instance()->openCount(), 1, 20000); }();
        return Dialogs::instance()->openDialogs().value(0);
    }
    void answer(int button) {
        Dialogs::instance()->answer(openDialog().value("id").toInt(), button);
        QTRY_COMPARE(Dialogs::instance()->openCount(), 0);
    }
    QString productName(qint64 productId) {
        for (const Product &product : session().products())
            if (product.productId == productId)
                return product.name;
        return {};
    }

    // Starts a test on the service and opens it as the setup screen does; answers the first
    // `answered` questions with their second option and ends on the last of them.
    StartedTest startAttempt(bool exam, int answered) {
        const StartedTest test =
            session().isDemo() ? demoExercise(session().api(), session().products())
            : exam             ? runTask(session().api().startExam(101, std::nullopt, true))
                               : runTask(session().api().startExercise(101, {21}, 4));
        const QVariantMap properties{{QStringLiteral("test"), QVariant::fromValue(test)},
                                     {QStringLiteral("questions"), QVariantList()},
                                     {QStringLiteral("productName"), productName(101)}};
        Navigator::instance()->push(QStringLiteral("QuizScreen"), properties);
        [&] { QTRY_VERIFY(quiz()); }();
        for (int i = 0; i < answered; ++i) {
            quiz()->_go(i);
            quiz()->_choose(1);
        }
        return test;
    }

private slots:
    void initTestCase() {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    }

    void cleanup() {
        quit();
        QDir(journal().folder()).removeRecursively();
        for (const char *key : {"vt_email", "vt_password", "vt_token"})
            runTask(m_store.remove(QString::fromLatin1(key)));
    }

    void offerAfterARestart_data() {
        QTest::addColumn<bool>("exam");
        QTest::addColumn<int>("button");
        QTest::newRow("exercise, go on") << false << 1;
        QTest::newRow("exam, go on") << true << 1;
        QTest::newRow("throw away") << false << 0;
        QTest::newRow("dismissed") << true << -1;
    }
    void offerAfterARestart() {
        QFETCH(bool, exam);
        QFETCH(int, button);
        launch();
        signIn();
        QCOMPARE(Dialogs::instance()->openCount(), 0);
        const StartedTest test = startAttempt(exam, 2);
        const auto answers = quiz()->run().answers();
        QCOMPARE(quiz()->index(), 1);
        const QString secretKey = Attempts::secretKeyOf(*journal().load(owner()));
        quit();

        // The next start signs in with the stored token and offers the attempt on the home screen.
        launch();
        QTRY_COMPARE(topScreen(), QStringLiteral("HomeScreen.qml"));
        const QVariantMap dialog = openDialog();
        QCOMPARE(dialog.value("title").toString(), QStringLiteral("Verder waar je was?"));
        QCOMPARE(
            dialog.value("text").toString(),
            QStringLiteral("Je was bezig met %1 van %2. Je hebt 2 van de %3 vragen beantwoord.")
                .arg(exam ? QStringLiteral("een proefexamen") : QStringLiteral("een oefening"),
                     productName(101))
                .arg(test.questions.size()));
        QCOMPARE(dialog.value("buttons").toStringList(),
                 (QStringList{QStringLiteral("Weggooien"), QStringLiteral("Verder")}));
        QCOMPARE(dialog.value("warning").toInt(), 0);
        QCOMPARE(dialog.value("emphasized").toInt(), 1);
        if (exam && button == 1) {
            // The offer over the home screen as the student sees it, for the gallery, once the
            // window's dialog host has drawn it.
            const auto dialogShown = [this] {
                const QList<QObject *> objects = m_shell->window()->findChildren<QObject *>();
                return std::any_of(objects.begin(), objects.end(), [](QObject *object) {
                    return object->objectName() == QLatin1String("dialog") &&
                           object->property("opened").toBool();
                });
            };
            QTRY_VERIFY(dialogShown());
            for (const int width : {400, 1200}) {
                m_shell->window()->resize(width, 760);
                QVERIFY(saveGalleryPicture(m_shell->window(),
                                           QStringLiteral("resume_offer_%1").arg(width)));
            }
        }
        answer(button);

        if (button == 1) {
            QTRY_COMPARE(topScreen(), QStringLiteral("QuizScreen"));
            QuizScreenState *state = quiz();
            QVERIFY(state);
            QCOMPARE(state->count(), int(test.questions.size()));
            for (int i = 0; i < state->count(); ++i)
                QCOMPARE(state->run().questions()[i].questionId, test.questions[i].questionId);
            QCOMPARE(state->run().answers(), answers);
            QCOMPARE(state->index(), 1);
            QCOMPARE(state->locked(), !exam);
            QCOMPARE(state->hasDeadline(), exam);
            // Handed in under the new token, the service takes it.
            state->_go(state->count() - 1);
            Dialogs::instance()->closeAll();
            runDetached(state->_submit(), "hand in");
            QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("ResultScreen"), 20000);
            QVERIFY(!journal().load(owner()));
            QTRY_VERIFY(!m_store.contains(secretKey));
            return;
        }
        QCOMPARE(topScreen(), QStringLiteral("HomeScreen.qml"));
        if (button == 0) {
            QTRY_VERIFY(!journal().load(owner()));
            QTRY_VERIFY(!m_store.contains(secretKey));
            return;
        }
        // Dismissed: kept, and asked again at the next start.
        QVERIFY(journal().load(owner()));
        QVERIFY(m_store.contains(secretKey));
        quit();
        launch();
        QCOMPARE(openDialog().value("title").toString(), QStringLiteral("Verder waar je was?"));
    }

    // The time of a kept exam ran out while the program was away: one button, then the
    // hand-in runs as on time-up and the service's answer decides.
    void expiredWhileAway_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken") << QByteArray() << "ResultScreen" << QString();
        QTest::newRow("too late")
            << QByteArray(R"({"status":403,"body":{"code":"time_up","message":"late"}})")
            << "HomeScreen.qml"
            << "De tijd voor dit examen is om.";
        QTest::newRow("attempt gone")
            << QByteArray(R"({"status":403,"body":{"code":"invalid_attempt","message":"gone"}})")
            << "HomeScreen.qml"
            << "Deze toets is verlopen. Start een nieuwe.";
    }
    void expiredWhileAway() {
        QFETCH(QByteArray, fault);
        QFETCH(QString, screen);
        QFETCH(QString, message);
        launch();
        signIn();
        const StartedTest test = startAttempt(true, 3);
        quit();
        // Its deadline has passed meanwhile.
        AttemptJournal files = journal();
        AttemptRecord record = *files.load(owner());
        record.deadlineMs = QDateTime::currentMSecsSinceEpoch() - 60'000;
        files.save(record);
        if (!fault.isEmpty()) {
            fault.insert(
                1, QStringLiteral(R"("path":"/api/tests/%1/submit",)").arg(test.testId).toUtf8());
            QVERIFY(m_service.arrangeFault(fault));
        }

        launch();
        const QVariantMap dialog = openDialog();
        QCOMPARE(dialog.value("title").toString(), QStringLiteral("Verder waar je was?"));
        QCOMPARE(dialog.value("text").toString(),
                 QStringLiteral("De tijd van dit proefexamen is om. Je antwoorden worden nu "
                                "ingeleverd."));
        QCOMPARE(dialog.value("buttons").toStringList(), QStringList{QStringLiteral("OK")});
        answer(0);
        QTRY_COMPARE_WITH_TIMEOUT(topScreen(), screen, 20000);
        if (!message.isEmpty())
            QTRY_COMPARE(Toasts::instance()->text(), message);
        QTRY_VERIFY(!journal().load(owner()));
        QTRY_VERIFY(!m_store.contains(Attempts::secretKeyOf(record)));
        m_service.clearFaults();
    }

    // A token that cannot be renewed signs the student out in the middle of an exam; the
    // attempt stays, and signing in again offers it with every answer.
    void forcedSignOutKeepsTheAttempt() {
        launch();
        signIn();
        startAttempt(true, 3);
        const auto answers = quiz()->run().answers();
        runTask(m_store.remove(QStringLiteral("vt_password")));
        QVERIFY(m_service.arrangeFault(
            R"({"path":"/api/auth/me","status":401,"body":{"code":"unauthorized"}})"));
        QVERIFY(errorOf(session().api().me()));
        QTRY_COMPARE(topScreen(), QStringLiteral("LoginScreen.qml"));
        QCOMPARE(Navigator::instance()->depth(), 1);
        QVERIFY(journal().load(owner()));

        signIn();
        QCOMPARE(openDialog().value("title").toString(), QStringLiteral("Verder waar je was?"));
        answer(1);
        QTRY_COMPARE(topScreen(), QStringLiteral("QuizScreen"));
        QCOMPARE(quiz()->run().answers(), answers);
        QCOMPARE(quiz()->index(), 2);
    }

    // Closing the window during a kept attempt closes at once; where nothing is kept and
    // something is answered, the "Stoppen?" question comes first.
    void closingTheWindow_data() {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("answered");
        QTest::addColumn<bool>("asks");
        QTest::newRow("kept exam") << false << 2 << false;
        QTest::newRow("demo, nothing answered") << true << 0 << false;
        QTest::newRow("demo with answers") << true << 2 << true;
    }
    void closingTheWindow() {
        QFETCH(bool, demo);
        QFETCH(int, answered);
        QFETCH(bool, asks);
        launch();
        if (demo) {
            runTask(session().startDemo());
            QTRY_COMPARE(topScreen(), QStringLiteral("HomeScreen.qml"));
        } else {
            signIn();
        }
        startAttempt(true, answered);
        QQuickWindow *window = m_shell->window();
        window->close();
        if (!asks) {
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(Dialogs::instance()->openCount(), 0);
            QCOMPARE(journal().load(owner()).has_value(), !demo);
            return;
        }
        const QVariantMap dialog = openDialog();
        QCOMPARE(dialog.value("title").toString(), QStringLiteral("Stoppen?"));
        QVERIFY(window->isVisible());
        answer(0);
        QVERIFY(window->isVisible());
        window->close();
        answer(1);
        QTRY_VERIFY(!window->isVisible());
    }
};

int main(int argc, char *argv[]) {
    // A data folder of this test's own: the journal of another test's run stays out of it.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Veltora"));
    ResumeOfferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "resume_offer_test.moc"
