// The cost of one choice in the quiz including its journal write: median and worst over 200
// choices on a 50-question test. The quiz hands each change to the journal's writer thread,
// which writes it (write, sync, rename); the figure is what the choice costs the UI thread, and
// beside it how long after the last choice everything is on disk. For comparison the same
// choices without a journal.
//
// The test comes from the bundled course service (an exercise of 50 questions, run as an exam so
// that every choice may change an answer); the journal lives in a scratch folder beside the
// user's data folder, on the disk the program writes to.

#include "course_service.h"
#include "run_task.h"
#include "screens/quiz/quiz_screen.h"
#include "state/secure_store.h"
#include "state/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kChoices = 200;

struct Figures {
    double median = 0;
    double worst = 0;
    double settled = 0; // from the last choice until the journal has written everything
};

Figures measure(const StartedTest &test, AttemptJournal *journal) {
    QuizScreenState quiz;
    quiz.setTest(QVariant::fromValue(test));
    quiz.setProductName(QStringLiteral("Bench"));
    quiz._start();
    std::vector<double> costs;
    const int n = quiz.count();
    for (int i = 0; i < kChoices; ++i) {
        quiz._go(i % n);
        const int options = int(quiz.run().current().answers.size());
        const auto start = std::chrono::steady_clock::now();
        quiz._choose((i / n + 1) % options);
        const auto end = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    const auto last = std::chrono::steady_clock::now();
    if (journal)
        journal->flush();
    const double settled =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - last).count();
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs.back(), settled};
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Veltora"));

    CourseServiceProcess service;
    if (!service.start()) {
        std::fprintf(stderr, "course service: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(home);
    QTemporaryDir scratch(home + QLatin1String("/veltora-journal-bench-XXXXXX"));

    Session session(std::make_unique<MemorySecureStore>(), service.baseUrl());
    runTask(
        session.login(QStringLiteral("student@solvinaro.test"), QStringLiteral("Oefenen2024!")));
    const ProductSubjects tree = runTask(session.api().subjects(101));
    QList<qint64> subjects;
    for (const MainSubject &main : tree.mainSubjects)
        for (const Subject &subject : main.subjects)
            subjects.append(subject.subjectId);
    StartedTest test = runTask(session.api().startExercise(101, subjects, 50));
    test.type = QStringLiteral("exam");

    const Figures bare = measure(test, nullptr);
    session.attempts().setFolder(scratch.filePath(QStringLiteral("attempts")));
    const Figures kept = measure(test, session.attempts().journal());
    const QFileInfo file(session.attempts().journal()->pathOf(*session.attemptOwner()));

    std::printf("One choice on a %lld-question test, %d choices (ms)\n",
                static_cast<long long>(test.questions.size()), kChoices);
    std::printf("  with the journal:    median %.3f  worst %.3f  (file %lld bytes in %s)\n",
                kept.median, kept.worst, static_cast<long long>(file.size()),
                qPrintable(QDir::toNativeSeparators(home)));
    std::printf("  on disk %.3f ms after the last choice\n", kept.settled);
    std::printf("  without the journal: median %.3f  worst %.3f\n", bare.median, bare.worst);
    return 0;
}
