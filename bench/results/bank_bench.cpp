// The scores tab with a mistakes bank of 2,000 read results (6,000 questions, their texts sealed
// as the program keeps them), offscreen, its key on a private keyring: run it under
// tests/state/with_keyring.sh.
//
// Reports, over several openings of the tab (the bank read from its file each time, as after a
// start), the first frame that shows the list's first row, timed from the moment the history's
// answers have been read, with the bank and with banks switched off, and the difference of the
// medians; beside it when the card first shows its rows. Then the time from "Oefen" to the
// first frame that shows the round's first question.

#include "frame_timing.h"
#include "results_fixture.h"

#include "journal/banks.h"
#include "screens/results/scores_tab.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kResults = 2000;
constexpr int kPerResult = 3;
constexpr int kOpenings = 7;
const char *const kCourses[] = {"Veiligheid", "Heftruck", "Arbo",
                                "Veiligheid op de werkplek voor leidinggevenden"};
const QDateTime kNewest(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);

// Ends the process with the step's name when a step outlasts its deadline, even when the main
// thread is stuck outside its event loop.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void step(std::string name, std::chrono::seconds deadline) {
        {
            const std::lock_guard lock(m_mutex);
            m_step = std::move(name);
            m_end = std::chrono::steady_clock::now() + deadline;
        }
        m_wake.notify_all();
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_wake.wait_until(lock, m_end) == std::cv_status::timeout && !m_stop &&
                std::chrono::steady_clock::now() >= m_end) {
                std::fprintf(stderr, "bank_bench: %s did not finish in time\n", m_step.c_str());
                std::fflush(stderr);
                std::_Exit(2);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_step = "starting";
    std::chrono::steady_clock::time_point m_end =
        std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool m_stop = false;
    std::thread m_thread;
};

Watchdog *watchdog = nullptr;

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "bank_bench: %s\n", what);
    std::fflush(stdout);
    std::_Exit(1);
}

ResultSummary summary(int i) {
    ResultSummary result;
    result.userTestId = i + 1;
    result.date = kNewest.addDays(-i);
    result.productName = QString::fromUtf8(kCourses[i % 4]);
    result.type = i % 3 == 0 ? QStringLiteral("exam") : QStringLiteral("exercise");
    result.percentage = 35 + (i * 37) % 60;
    result.passed = result.percentage >= 55;
    return result;
}

QByteArray history() {
    QList<QByteArray> rows;
    for (int i = 0; i < kResults; ++i) {
        const ResultSummary result = summary(i);
        rows.append(summaryJson(result.userTestId, result.date.toString(Qt::ISODate), result.type,
                                result.percentage, result.passed, *result.productName));
    }
    return jsonArray(rows);
}

// A question as a redo gives it, with texts of a usual length.
Question question(qint64 id) {
    Question question;
    question.questionId = id;
    question.text = QStringLiteral("Vraag %1: wat doe je als een collega zonder helm de "
                                   "werkplek betreedt terwijl er boven hem gewerkt wordt?")
                        .arg(id);
    question.feedback = QStringLiteral("Spreek je collega direct aan en laat het werk boven hem "
                                       "stilleggen tot hij de juiste bescherming draagt.");
    question.mainSubjectName = QStringLiteral("Persoonlijke beschermingsmiddelen");
    question.subjectName = QStringLiteral("Hoofdbescherming");
    for (qint64 option = 0; option < 4; ++option)
        question.answers.append(
            Answer{id * 10 + option,
                   QStringLiteral("Antwoord %1 over het aanspreken van een collega").arg(option),
                   option == 0});
    question.correctAnswerId = id * 10;
    return question;
}

template <typename T> T runWithin(QCoro::Task<T> task, const char *step) {
    watchdog->step(step, std::chrono::seconds(60));
    return runTask(std::move(task));
}

// Shows frames until `done` holds after one of them, or fails with `step`.
void framesUntil(QQuickWindow &window, const std::function<bool()> &done, const char *step) {
    watchdog->step(step, std::chrono::seconds(60));
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (done())
            loop.quit();
        else
            window.update();
    });
    window.update();
    loop.exec();
}

// The first item below `root` (itself included) that `match` accepts.
QQuickItem *findItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &match) {
    if (match(root))
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, match))
            return found;
    return nullptr;
}

bool shownWhole(const QQuickItem *item) {
    return item && item->isVisible() && item->height() > 0 && item->width() > 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One opening of the tab: when its first row, and the bank card's first row, were shown.
struct Opening {
    double firstRowMs = -1;
    double cardMs = -1;
    double practiseMs = -1;
};

const char *kStack = R"(
import QtQuick
import QtQuick.Controls
import Veltora

StackView {
    id: stack
    initialItem: ScoresTab {}
    Connections {
        target: Navigator
        function onPushRequested(url, properties) { stack.push(url, properties) }
        function onPopRequested() { stack.pop() }
    }
}
)";
} // namespace

int main(int argc, char *argv[]) {
    FrameTiming::useOffscreenFrames();
    QGuiApplication app(argc, argv);
    Watchdog guard;
    watchdog = &guard;

    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("attempts"));
    ResultsFixture fixture;
    watchdog->step("signing in", std::chrono::seconds(60));
    fixture.signIn({1}, false, std::make_unique<KeychainStore>(QStringLiteral("Veltora bench")));
    fixture.service.on("GET", "/api/results?siteId=1", 200, history());
    Session &session = *fixture.session;
    const std::optional<AttemptOwner> owner = session.attemptOwner();
    if (!owner)
        fail("the session has no account to keep a bank for");

    // The bank as the program builds it: its key made in the secure store on the first
    // opening, every result read, then written (sealed) by the journal's writer.
    session.banks().setFolder(folder);
    {
        const std::shared_ptr<KeptBank> bank =
            runWithin(session.banks().open(*owner), "making the bank's key");
        if (!bank || !bank->hasKey())
            fail("the bank has no key: is a keyring running (tests/state/with_keyring.sh)?");
        for (int i = 0; i < kResults; ++i) {
            QList<Question> wrong;
            for (int k = 1; k <= kPerResult; ++k)
                wrong.append(question(qint64(i) * kPerResult + k));
            bank->addResult(summary(i), wrong);
        }
        bank->save();
        watchdog->step("writing the bank", std::chrono::seconds(60));
        bank->flush();
        std::printf("bank: %d results, %d questions, file %.1f MB\n",
                    int(bank->bank().readResults().size()), bank->bank().openCount(),
                    double(QFileInfo(bank->path()).size()) / 1e6);
    }

    QQuickWindow window;
    QQmlEngine engine;
    FrameTiming::showAsTheApp(window, engine);
    QQmlComponent component(&engine);
    component.setData(kStack, QUrl(QStringLiteral("bank_bench.qml")));

    const auto open = [&](bool withBank, bool practise) {
        // Another start: the bank is read from its file again.
        session.banks().setFolder(withBank ? folder : QString());
        Opening opening;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QObject> object(component.create());
        auto *stack = qobject_cast<QQuickItem *>(object.get());
        if (!stack)
            fail(qPrintable(component.errorString()));
        stack->setParentItem(window.contentItem());
        stack->setSize(window.size());
        auto *page = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
        auto *state = page ? page->findChild<ScoresTabState *>() : nullptr;
        auto *list = page ? page->findChild<QQuickItem *>(QStringLiteral("scoresList")) : nullptr;
        if (!state || !list)
            fail("the scores tab has no state or no list");

        // The answers are read when the list's rows are set, before the bank's card starts
        // its own work.
        qint64 answersReadNs = -1;
        QObject::connect(state->rows(), &QAbstractItemModel::modelReset, &window, [&] {
            if (answersReadNs < 0 && state->rows()->rowCount() > 0)
                answersReadNs = clock.nsecsElapsed();
        });
        QQuickItem *practiseButton = nullptr;
        framesUntil(
            window,
            [&] {
                if (answersReadNs < 0)
                    return false;
                const double sinceAnswers = double(clock.nsecsElapsed() - answersReadNs) / 1e6;
                if (opening.firstRowMs < 0 && FrameTiming::firstItemShown(*list))
                    opening.firstRowMs = sinceAnswers;
                if (withBank && opening.cardMs < 0) {
                    practiseButton = findItem(page, [](QQuickItem *item) {
                        return item->objectName() == QLatin1String("bankPractise") &&
                               shownWhole(item);
                    });
                    if (practiseButton)
                        opening.cardMs = sinceAnswers;
                }
                return opening.firstRowMs >= 0 && (!withBank || opening.cardMs >= 0);
            },
            withBank ? "opening the tab with the bank" : "opening the tab without a bank");

        if (practise) {
            // The card lists its courses in alphabetical order: its first row is "Arbo".
            const std::optional<Question> first = [&]() -> std::optional<Question> {
                const QList<qint64> round =
                    session.banks().find(*owner)->bank().round(QString::fromUtf8(kCourses[2]));
                return round.isEmpty() ? std::nullopt
                                       : session.banks().find(*owner)->text(round.first());
            }();
            if (!first)
                fail("the bank holds no text for the first question of its round");
            QElapsedTimer round;
            round.start();
            QMetaObject::invokeMethod(practiseButton, "clicked");
            framesUntil(
                window,
                [&] {
                    auto *quiz = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
                    return quiz && quiz != page && findItem(quiz, [&](QQuickItem *item) {
                               return item->property("text").toString() == first->text &&
                                      shownWhole(item);
                           });
                },
                "showing the round's first question");
            opening.practiseMs = double(round.nsecsElapsed()) / 1e6;
            Navigator::instance()->pop();
            framesUntil(
                window, [&] { return !state->bank()->practising(); }, "leaving the round");
        }
        object.reset();
        return opening;
    };

    // The first opening of each kind builds the caches of the QML engine; not counted.
    open(false, false);
    open(true, false);
    std::vector<double> without, with, card, practise;
    for (int i = 0; i < kOpenings; ++i) {
        without.push_back(open(false, false).firstRowMs);
        const Opening opening = open(true, true);
        with.push_back(opening.firstRowMs);
        card.push_back(opening.cardMs);
        practise.push_back(opening.practiseMs);
    }
    std::printf("scores tab over %d results, %d openings each (medians)\n", kResults, kOpenings);
    std::printf("first frame after the answers: without a bank %.1f ms, with the bank %.1f ms, "
                "added %.1f ms (target <= 20)\n",
                median(without), median(with), median(with) - median(without));
    std::printf("the card's rows shown: %.1f ms after the answers\n", median(card));
    std::printf("\"Oefen\" to the first question shown: %.1f ms (target <= 50)\n",
                median(practise));
    return 0;
}
