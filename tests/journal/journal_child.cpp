// A child process for the kill test: the program's state layer (session, secure store, quiz
// state and its kept attempt) without a window, driven over stdin and stdout so the test can kill
// it with SIGKILL at a moment of its choosing and then look at what survived.
//
//     journal_child <service> answer    one choice per "next" line from stdin, acked "chose q a"
//     journal_child <service> stream    choices without pause, each acked "step s"
//     journal_child <service> report    prints the kept attempt: "kept q a", "position p", "end"
//
// Before choosing, "question q a0 a1 ..." lines describe the test, and "secret <kind> <text>"
// lines name what must never reach a file (the test searches the disk for them afterwards).

#include "journal/attempts.h"
#include "screens/quiz/quiz_screen.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

const QString kEmail = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");

void say(const QString &line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QCoro::Task<void> signIn(Session &session) {
    co_await session.login(kEmail, kPassword);
    if (const auto &token = session.api().accessToken())
        say(QStringLiteral("secret token ") + *token);
}

QCoro::Task<void> report(Session &session) {
    co_await signIn(session);
    const auto opened = co_await session.attempts().open(*session.attemptOwner());
    if (opened) {
        for (auto it = opened->record.answers.constBegin(); it != opened->record.answers.constEnd();
             ++it)
            say(QStringLiteral("kept %1 %2").arg(it.key()).arg(it.value()));
        say(QStringLiteral("position %1").arg(opened->record.position));
        say(QStringLiteral("questions %1").arg(opened->test.questions.size()));
    }
    say(QStringLiteral("end"));
    QCoreApplication::exit(0);
}

// The quiz of the run, kept alive until the process is killed, and the store under the session.
std::unique_ptr<QuizScreenState> s_quiz;
SecureStore *s_store = nullptr;
int s_next = 0;

QCoro::Task<void> answer(Session &session, bool stream) {
    co_await signIn(session);
    const StartedTest test = co_await session.api().startExam(101, std::nullopt, false);
    for (const Question &q : test.questions) {
        QStringList ids;
        for (const Answer &a : q.answers)
            ids << QString::number(a.answerId);
        say(QStringLiteral("question %1 %2").arg(q.questionId).arg(ids.join(QLatin1Char(' '))));
        say(QStringLiteral("secret text ") + q.text);
        for (const Answer &a : q.answers)
            say(QStringLiteral("secret text ") + a.text);
    }
    say(QStringLiteral("secret key ") + QString::fromLatin1(test.contentKey.toBase64()));

    s_quiz = std::make_unique<QuizScreenState>();
    s_quiz->setTest(QVariant::fromValue(test));
    s_quiz->setProductName(QStringLiteral("Rijbewijs B"));
    s_quiz->_start();
    // A student needs far longer than the secure store to make the first choice; wait for the
    // store here so that a kill right after the first choice is a fair test.
    const QString secretKey = Attempts::secretKeyOf(s_quiz->kept()->record());
    for (int tries = 0; tries < 200 && !co_await s_store->read(secretKey); ++tries)
        ;
    say(QStringLiteral("started"));

    // The journal writes on a thread of its own. A student takes far longer between two choices
    // than it needs; waiting for it before each acknowledgement stands for that pause, so a kill
    // after an acknowledgement is one "between choices". A kill may still land in the middle of
    // the next write.
    AttemptJournal *journal = session.attempts().journal();
    const int n = int(test.questions.size());
    if (stream) {
        for (qint64 step = 0;; ++step) {
            const int position = int(step % n);
            const int option = int((step / n) % test.questions[position].answers.size());
            s_quiz->_go(position);
            s_quiz->_choose(option);
            journal->flush();
            say(QStringLiteral("step %1").arg(step));
        }
    }
    auto *input = new QSocketNotifier(0, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, qApp, [n, input, journal] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input->setEnabled(false);
            return;
        }
        const int position = s_next % n;
        const Question &q = s_quiz->run().questions().at(position);
        const int option = (s_next / n + 1) % int(q.answers.size());
        s_quiz->_go(position);
        s_quiz->_choose(option);
        journal->flush();
        say(QStringLiteral("chose %1 %2").arg(q.questionId).arg(q.answers[option].answerId));
        ++s_next;
    });
    say(QStringLiteral("ready"));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veltora"));
    if (argc < 3)
        return 2;
    const QString service = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLocal8Bit(argv[2]);

    auto store = std::make_unique<KeychainStore>(QStringLiteral("Veltora kill test"));
    s_store = store.get();
    Session session(std::move(store), service);
    session.attempts().setFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                 QLatin1String("/attempts"));
    QTimer::singleShot(0, &app, [&] {
        if (mode == QLatin1String("report"))
            report(session);
        else
            answer(session, mode == QLatin1String("stream"));
    });
    return QCoreApplication::exec();
}
