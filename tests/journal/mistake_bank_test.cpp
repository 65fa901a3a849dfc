// The mistakes bank's rules: how a question moves through the three boxes over the days, which
// results hold it, which questions a round asks first, and what survives the file.

#include "journal/mistake_bank.h"

#include <QtTest>

#include <stdexcept>

namespace {

const QString kCourse = QStringLiteral("Rijbewijs B");
const QDate kFirstDay(2026, 3, 2);
constexpr qint64 kQuestion = 501;

QDateTime onDay(int day, int hour = 10) {
    return QDateTime(kFirstDay.addDays(day), QTime(hour, 0));
}

// Plays steps such as "0 result1", "6 result2@1" (read on day 6, taken on day 1), "0 right",
// "4 wrong", "1 delete1" or "3 look" (a day passes) on a bank whose one question is kQuestion.
struct Player {
    int day = 0;
    MistakeBank bank{[this] { return onDay(day); }};

    void play(const QString &steps) {
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = step.trimmed().split(QLatin1Char(' '));
            day = parts.at(0).toInt();
            const QString event = parts.at(1);
            if (event.startsWith(QLatin1String("result"))) {
                const QStringList idAndDay = event.mid(6).split(QLatin1Char('@'));
                const int takenOn = idAndDay.size() > 1 ? idAndDay.at(1).toInt() : day;
                bank.addResult(idAndDay.at(0).toLongLong(), kCourse,
                               onDay(takenOn, 9).toMSecsSinceEpoch(), {kQuestion});
            } else if (event == QLatin1String("right") || event == QLatin1String("wrong")) {
                bank.answered(kQuestion, event == QLatin1String("right"));
            } else if (event.startsWith(QLatin1String("delete"))) {
                bank.removeResult(event.mid(6).toLongLong());
            }
        }
    }
};

} // namespace

class MistakeBankTest : public QObject {
    Q_OBJECT

private slots:
    void spacing_data() {
        QTest::addColumn<QString>("steps");
        // -1: not in the bank at all; 3: learned.
        QTest::addColumn<int>("box");
        // The day it is asked again; -1 when at once (or never).
        QTest::addColumn<int>("dueOn");
        QTest::addColumn<bool>("dueNow");

        QTest::newRow("wrong in a result: due at once") << "0 result1" << 0 << -1 << true;
        QTest::newRow("right: waits a day") << "0 result1; 0 right" << 1 << 1 << false;
        QTest::newRow("a day later it is due") << "0 result1; 0 right; 1 look" << 1 << 1 << true;
        QTest::newRow("right again: waits three days")
            << "0 result1; 0 right; 1 right" << 2 << 4 << false;
        QTest::newRow("three days later it is due")
            << "0 result1; 0 right; 1 right; 4 look" << 2 << 4 << true;
        QTest::newRow("right a third time: learned")
            << "0 result1; 0 right; 1 right; 4 right" << 3 << -1 << false;
        QTest::newRow("wrong in box 2: due at once")
            << "0 result1; 0 right; 1 right; 4 wrong" << 0 << -1 << true;
        QTest::newRow("wrong, right, right, right, wrong again")
            << "0 result1; 0 wrong; 0 right; 1 right; 4 right; 9 wrong" << 0 << -1 << true;
        QTest::newRow("right before its day moves nothing")
            << "0 result1; 0 right; 0 right" << 1 << 1 << false;
        QTest::newRow("wrong before its day: due at once")
            << "0 result1; 0 right; 0 wrong" << 0 << -1 << true;
        QTest::newRow("a later result brings a learned question back")
            << "0 result1; 0 right; 1 right; 4 right; 6 result2" << 0 << -1 << true;
        QTest::newRow("a later result puts a waiting question back")
            << "0 result1; 0 right; 1 result2" << 0 << -1 << true;
        QTest::newRow("an old result read late undoes no later round")
            << "5 result1; 5 right; 6 result2@1" << 1 << 6 << true;
        QTest::newRow("deleting its only result takes it out")
            << "0 result1; 0 delete1" << -1 << -1 << false;
        QTest::newRow("deleting one of two results keeps it")
            << "0 result1; 1 result2; 1 delete1" << 0 << -1 << true;
        QTest::newRow("deleting both results takes it out")
            << "0 result1; 1 result2; 1 delete2; 1 delete1" << -1 << -1 << false;
        QTest::newRow("an answer to a question never in the bank changes nothing")
            << "0 right" << -1 << -1 << false;
    }

    void spacing() {
        QFETCH(QString, steps);
        QFETCH(int, box);
        QFETCH(int, dueOn);
        QFETCH(bool, dueNow);

        Player player;
        player.play(steps);
        const std::optional<BankQuestion> question = player.bank.question(kQuestion);
        QCOMPARE(question ? question->box : -1, box);
        if (dueOn >= 0)
            QCOMPARE(question->dueDay, kFirstDay.addDays(dueOn).toJulianDay());
        QCOMPARE(player.bank.dueCount(kCourse), dueNow ? 1 : 0);
        QCOMPARE(player.bank.openCount(kCourse), box >= 0 && box < 3 ? 1 : 0);
        QCOMPARE(player.bank.courses(), box >= 0 && box < 3 ? QStringList{kCourse} : QStringList{});
    }

    // The newest mistakes first, then those that waited longest; only due ones, of one course,
    // at most twenty.
    void roundOrder() {
        int day = 0;
        MistakeBank bank([&day] { return onDay(day); });
        const QString other = QStringLiteral("Vaarbewijs");
        // Day 0: 11 and 12 wrong; 13 of another course.
        bank.addResult(1, kCourse, onDay(0, 9).toMSecsSinceEpoch(), {11, 12});
        bank.addResult(2, other, onDay(0, 9).toMSecsSinceEpoch(), {13});
        // 11 right on day 0 (due day 1), 12 right on day 0 and day 1 (due day 4).
        bank.answered(11, true);
        bank.answered(12, true);
        day = 1;
        bank.answered(12, true);
        // Day 2: a result with 14 wrong; day 3: 15 and 16 wrong, 16 then right (due day 4).
        day = 2;
        bank.addResult(3, kCourse, onDay(2, 9).toMSecsSinceEpoch(), {14});
        day = 3;
        bank.addResult(4, kCourse, onDay(3, 9).toMSecsSinceEpoch(), {15, 16});
        bank.answered(16, true);
        day = 5;
        // Due on day 5: 15 (wrong day 3), 14 (wrong day 2), then 11 (due since day 1),
        // 12 and 16 (due since day 4, 12 wrong earlier).
        QCOMPARE(bank.round(kCourse), (QList<qint64>{15, 14, 11, 12, 16}));
        QCOMPARE(bank.round(kCourse, 2), (QList<qint64>{15, 14}));
        QCOMPARE(bank.round(other), QList<qint64>{13});
        QCOMPARE(bank.dueCount(), 6);

        QList<qint64> many;
        for (qint64 id = 100; id < 130; ++id)
            many.append(id);
        bank.addResult(5, other, onDay(5, 9).toMSecsSinceEpoch(), many);
        QCOMPARE(bank.round(other).size(), MistakeBank::kLargestRound);
        QCOMPARE(bank.dueCount(other), 31);
    }

    // The newest result holding a question is where its text is fetched again.
    void holderAndHistory() {
        MistakeBank bank([] { return onDay(0); });
        bank.addResult(7, kCourse, onDay(-3).toMSecsSinceEpoch(), {kQuestion});
        bank.addResult(8, kCourse, onDay(-1).toMSecsSinceEpoch(), {kQuestion});
        bank.addResult(9, kCourse, onDay(-2).toMSecsSinceEpoch(), {kQuestion});
        QCOMPARE(bank.holderOf(kQuestion), std::optional<qint64>(8));
        // A result with nothing wrong is read all the same, and read once.
        bank.addResult(10, kCourse, onDay(-1).toMSecsSinceEpoch(), {});
        QVERIFY(bank.hasRead(10));
        bank.keepOnly({7, 9});
        QCOMPARE(bank.readResults(), (QSet<qint64>{7, 9}));
        QCOMPARE(bank.holderOf(kQuestion), std::optional<qint64>(9));
        bank.keepOnly({});
        QVERIFY(!bank.question(kQuestion));
    }

    void fileRoundTrip() {
        Player player;
        player.play(QStringLiteral("0 result1; 0 right; 1 result2; 1 right; 2 look"));
        player.bank.addResult(3, QStringLiteral("Vaarbewijs"), 5, {});
        const QByteArray bytes = player.bank.toJson();
        const MistakeBank again = MistakeBank::fromJson(bytes, [] { return onDay(2); });
        QCOMPARE(again.toJson(), bytes);
        QCOMPARE(again.readResults(), (QSet<qint64>{1, 2, 3}));
        QCOMPARE(again.question(kQuestion)->box, 1);
        QCOMPARE(again.question(kQuestion)->results, (QSet<qint64>{1, 2}));
    }

    void unreadableFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(R"({"version":1,"results":[)");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        QTest::newRow("another version")
            << QByteArray(R"({"version":9,"results":[],"questions":[]})");
        QTest::newRow("a box out of range") << QByteArray(
            R"({"version":1,"results":[{"id":1,"taken":0}],"questions":[{"id":5,"course":"A","box":7,"due":0,"wrong":0,"changed":0,"results":[1]}]})");
        QTest::newRow("a holder never read") << QByteArray(
            R"({"version":1,"results":[],"questions":[{"id":5,"course":"A","box":0,"due":0,"wrong":0,"changed":0,"results":[1]}]})");
    }

    void unreadableFile() {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MistakeBank::fromJson(bytes));
    }
};

QTEST_GUILESS_MAIN(MistakeBankTest)
#include "mistake_bank_test.moc"
