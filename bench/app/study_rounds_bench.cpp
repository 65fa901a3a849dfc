// Thirty study rounds in one process against the bundled course service, through the real
// window on the offscreen platform: each round is the student road of the road test (sign in,
// an exercise answered by key, its result and review, the scores tab, sign out).
//
// Reports, after each round, the resident memory, the heap in use, the round's time and the
// processor time the process spent on it (on a shared machine the time waits for a core too);
// then the growth per round once the caches are warm (rounds 6 to 30) and the median time of the
// first and the last five rounds. The history grows by one result a round, so a little growth
// is the scores tab's own.

#include "course_service.h"
#include "requests_settled.h"
#include "student_road.h"

#include "app/app_shell.h"
#include "state/secure_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtTest>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const QString kEmail = QStringLiteral("student@solvinaro.test");
const QString kPassword = QStringLiteral("Oefenen2024!");
constexpr int kWarmRounds = 5;
// The results the service holds for the student before the first round.
constexpr int kSeedResults = 6;

// Thirty, or STUDY_ROUNDS (at least six) for a shorter run under a heap profiler.
int roundCount() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("STUDY_ROUNDS", &ok);
    return ok ? std::max(asked, kWarmRounds + 1) : 30;
}

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

double heapMb() {
    return double(::mallinfo2().uordblks) / 1e6;
}

double processorSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Round {
    double residentMb = 0;
    double heapMb = 0;
    double seconds = 0;
    double processorSeconds = 0;
};
} // namespace

class StudyRoundsBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const QString data = qEnvironmentVariable("XDG_DATA_HOME"); !data.isEmpty())
            QDir(data).removeRecursively();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        StudentRoad::activateAccessibility();
        m_shell =
            std::make_unique<AppShell>(std::make_unique<MemorySecureStore>(), m_service.baseUrl());
        QVERIFY(m_shell->start());
        m_shell->window()->resize(1200, 900);
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
    }

    void cleanupTestCase() {
        if (m_shell)
            requestsSettled(m_shell->session());
        m_shell.reset();
    }

    void studyRounds() {
        const int count = roundCount();
        std::vector<Round> rounds;
        std::printf("round  resident MB  heap MB  seconds  processor s\n");
        for (int number = 1; number <= count; ++number) {
            QElapsedTimer clock;
            clock.start();
            const double processorStart = processorSeconds();
            StudentRoad road(*m_shell);
            road.resultsBefore = kSeedResults + number - 1;
            road.walk(kEmail, kPassword);
            if (QTest::currentTestFailed())
                return;
            // What the last pages left for later deletion goes before memory is read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ::malloc_trim(0);
            rounds.push_back({residentMb(), heapMb(), double(clock.elapsed()) / 1000,
                              processorSeconds() - processorStart});
            const Round &round = rounds.back();
            std::printf("%5d  %11.1f  %7.1f  %7.2f  %11.2f\n", number, round.residentMb,
                        round.heapMb, round.seconds, round.processorSeconds);
            std::fflush(stdout);
        }
        const Round &warm = rounds[kWarmRounds - 1];
        const Round &last = rounds.back();
        const double warmRounds = double(count - kWarmRounds);
        std::vector<double> first, late, firstProcessor, lateProcessor;
        for (int i = 0; i < kWarmRounds; ++i) {
            first.push_back(rounds[size_t(i)].seconds);
            late.push_back(rounds[size_t(count - 1 - i)].seconds);
            firstProcessor.push_back(rounds[size_t(i)].processorSeconds);
            lateProcessor.push_back(rounds[size_t(count - 1 - i)].processorSeconds);
        }
        std::printf("growth per round after round %d: resident %.3f MB, heap %.3f MB\n",
                    kWarmRounds, (last.residentMb - warm.residentMb) / warmRounds,
                    (last.heapMb - warm.heapMb) / warmRounds);
        std::printf("median round: first %d %.2f s, last %d %.2f s\n", kWarmRounds, median(first),
                    kWarmRounds, median(late));
        std::printf("median processor time: first %d %.2f s, last %d %.2f s\n", kWarmRounds,
                    median(firstProcessor), kWarmRounds, median(lateProcessor));
    }

private:
    CourseServiceProcess m_service;
    std::unique_ptr<AppShell> m_shell;
};

int main(int argc, char **argv) {
    // Thirty rounds on a machine shared with other builds can outlast QtTest's five minutes per
    // test function, which would end the run without its figures.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(4 * 60 * 60 * 1000));
    QGuiApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    StudyRoundsBench bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "study_rounds_bench.moc"
