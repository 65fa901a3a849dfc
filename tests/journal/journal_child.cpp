// A child process for the kill tests: the program's state layer (session, secure store, quiz
// state and its kept attempt, the mistakes bank) without a window, driven over stdin and stdout
// so the test can kill it with SIGKILL at a moment of its choosing and then look at what survived.
//
//     journal_child <service> answer    one choice per "next" line from stdin, acked "chose q a"
//     journal_child <service> stream    choices without pause, each acked "step s"
//     journal_child <service> report    prints the kept attempt: "kept q a", "position p", "end"
//     journal_child <service> bank      brings the mistakes bank up to date: "updating n" once
//                                       its first requests are out, then "saved r" for each
//                                       result r once its save is on the disk, and waits for a
//                                       "go" line before it takes the next answer
//     journal_child <service> bank-report   prints the bank as it opens: "open n due d", then
//                                       "read r d t" per read result (its due questions, of them
//                                       with a text) and "unread r" per result left; then updates
//                                       it: "after n", "end". A warning of the bank is printed
//                                       as "warning ...".
//
// Before choosing, "question q a0 a1 ..." lines describe the test, and "secret <kind> <text>"
// lines name what must never reach a file (the test searches the disk for them afterwards).

#include "journal/attempts.h"
#include "journal/bank_update.h"
#include "journal/banks.h"
#include "screens/quiz/quiz_screen.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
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
    // A student needs far longer than the secure store and the journal to make the first
    // choice; wait for both here so that a kill right after the start is a fair test. The key's
    // write runs first in the store's queue, so a read finds it, however slowly a cold keyring
    // answers; a write the store refused marks the attempt failed.
    const KeptAttempt *kept = s_quiz->kept();
    const QString secretKey = Attempts::secretKeyOf(kept->record());
    while (!co_await s_store->read(secretKey)) {
        if (kept->failed()) {
            say(QStringLiteral("store failed"));
            QCoreApplication::exit(1);
            co_return;
        }
    }
    AttemptJournal *journal = session.attempts().journal();
    journal->flush();
    say(QStringLiteral("started"));

    // The journal writes on a thread of its own. A student takes far longer between two choices
    // than it needs; waiting for it before each acknowledgement stands for that pause, so a kill
    // after an acknowledgement is one "between choices". A kill may still land in the middle of
    // the next write.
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

QCoro::Task<std::shared_ptr<KeptBank>> openBank(Session &session) {
    co_await signIn(session);
    co_return co_await session.banks().open(*session.attemptOwner());
}

QCoro::Task<void> updateBank(Session &session) {
    const std::shared_ptr<KeptBank> bank = co_await openBank(session);
    const QList<ResultSummary> history = co_await session.api().results(session.siteIds().first());
    auto progress = std::make_shared<BankProgress>();
    auto reported = std::make_shared<QSet<qint64>>(bank->bank().readResults());
    // The program saves each result as it is read and goes on; here a result is reported once
    // its save is on the disk, so each one reported is one a kill must not lose. The update then
    // waits for the test, with the other requests under way, so the test can kill it there.
    progress->changed = [bank, reported] {
        bank->flush();
        for (const qint64 id : bank->bank().readResults())
            if (!reported->contains(id)) {
                reported->insert(id);
                say(QStringLiteral("saved %1").arg(id));
            }
        std::string line;
        std::getline(std::cin, line);
    };
    const qsizetype unread = BankUpdate::unread(*bank, history).size();
    // The update sends its first requests at once.
    QCoro::Task<void> update = BankUpdate::run(bank, session.api(), history, progress);
    say(QStringLiteral("updating %1").arg(unread));
    co_await update;
    say(QStringLiteral("updated"));
}

void sayBankWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type >= QtWarningMsg && qstrcmp(context.category, "veltora.bank") == 0)
        say(QStringLiteral("warning ") + text);
}

QCoro::Task<void> reportBank(Session &session) {
    qInstallMessageHandler(sayBankWarnings);
    const std::shared_ptr<KeptBank> bank = co_await openBank(session);
    const MistakeBank &kept = bank->bank();
    QList<qint64> read = kept.readResults().values();
    std::sort(read.begin(), read.end());
    // A question that comes into the bank is due at once; each result read holds some.
    say(QStringLiteral("open %1 due %2").arg(kept.openCount()).arg(kept.dueCount()));
    for (const qint64 id : read) {
        int due = 0;
        int texts = 0;
        for (const QString &course : kept.courses())
            for (const qint64 question : kept.round(course, std::numeric_limits<int>::max()))
                if (kept.question(question)->results.contains(id)) {
                    ++due;
                    texts += bank->text(question) ? 1 : 0;
                }
        say(QStringLiteral("read %1 %2 %3").arg(id).arg(due).arg(texts));
    }
    const QList<ResultSummary> history = co_await session.api().results(session.siteIds().first());
    for (const ResultSummary &result : BankUpdate::unread(*bank, history))
        say(QStringLiteral("unread %1").arg(result.userTestId));
    co_await BankUpdate::run(bank, session.api(), history, std::make_shared<BankProgress>());
    say(QStringLiteral("after %1").arg(kept.readResults().size()));
    say(QStringLiteral("end"));
    QCoreApplication::exit(0);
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
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                           QLatin1String("/attempts");
    session.attempts().setFolder(folder);
    session.banks().setFolder(folder);
    QTimer::singleShot(0, &app, [&] {
        if (mode == QLatin1String("report"))
            report(session);
        else if (mode == QLatin1String("bank"))
            updateBank(session);
        else if (mode == QLatin1String("bank-report"))
            reportBank(session);
        else
            answer(session, mode == QLatin1String("stream"));
    });
    return QCoreApplication::exec();
}
