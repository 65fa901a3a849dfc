// Which questions a new exercise or mock exam gets.

#include "picking.h"

#include <QSet>
#include <QTest>

namespace {
// A count of 0 skips the loop and gives an empty list, which is how the tests make an empty pool.
QList<qint64> range(qint64 from, qint64 count) {
    QList<qint64> ids;
    for (qint64 i = 0; i < count; ++i)
        ids.append(from + i);
    return ids;
}

// Integer division finds the pool: the tests number pool i from (i + 1) * 100, so id 203 counts
// under key 2, the second pool. This works as long as a pool holds at most 100 ids. A pool from
// which nothing was picked gets no key.
QHash<int, qint64> perPool(const QList<qint64> &picked) {
    QHash<int, qint64> counts;
    for (qint64 id : picked)
        counts[int(id / 100)] += 1;
    return counts;
}
} // namespace

class TestServicePicking : public QObject {
    Q_OBJECT

private slots:
    void evenly_data() {
        QTest::addColumn<QList<qint64>>("poolSizes");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QList<qint64>>("expectedPerPool");
        QTest::newRow("spread") << QList<qint64>{10, 10, 10} << qint64(9) << QList<qint64>{3, 3, 3};
        // An equal split of 8 would be 4 and 4, but the first pool holds only 2, so the second
        // makes up the difference with 6.
        QTest::newRow("small pool fills up")
            << QList<qint64>{2, 10} << qint64(8) << QList<qint64>{2, 6};
        QTest::newRow("more than there is")
            << QList<qint64>{3, 4} << qint64(20) << QList<qint64>{3, 4};
        QTest::newRow("empty pool") << QList<qint64>{0, 5} << qint64(3) << QList<qint64>{0, 3};
    }

    void evenly() {
        QFETCH(QList<qint64>, poolSizes);
        QFETCH(qint64, count);
        QFETCH(QList<qint64>, expectedPerPool);
        QList<QList<qint64>> pools;
        for (qsizetype i = 0; i < poolSizes.size(); ++i)
            pools.append(range((i + 1) * 100, poolSizes[i]));
        // The fixed seed makes every run draw the same numbers. The expectations are counts per
        // pool, so they do not depend on which ids are drawn.
        std::mt19937_64 rng(1);
        const QList<qint64> picked = Picking::evenly(pools, count, rng);
        // The set drops duplicates, so equal sizes mean that no question was picked twice.
        QCOMPARE(QSet<qint64>(picked.begin(), picked.end()).size(), picked.size());
        const QHash<int, qint64> counts = perPool(picked);
        // Keys start at 1, hence i + 1. For a missing key value() gives 0, as the empty pool row
        // expects.
        for (qsizetype i = 0; i < expectedPerPool.size(); ++i)
            QCOMPARE(counts.value(int(i + 1)), expectedPerPool[i]);
    }

    void proportionally_data() {
        QTest::addColumn<QList<qint64>>("poolSizes");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QList<qint64>>("expectedPerPool");
        QTest::newRow("by size") << QList<qint64>{30, 10} << qint64(8) << QList<qint64>{6, 2};
        // Each share is 10 * 10 / 30 = 3.33. Rounded down that makes 9, and with equal remainders
        // the one question left over goes to the first pool.
        QTest::newRow("largest remainder")
            << QList<qint64>{10, 10, 10} << qint64(10) << QList<qint64>{4, 3, 3};
        QTest::newRow("all") << QList<qint64>{3, 4} << qint64(40) << QList<qint64>{3, 4};
    }

    void proportionally() {
        QFETCH(QList<qint64>, poolSizes);
        QFETCH(qint64, count);
        QFETCH(QList<qint64>, expectedPerPool);
        QList<QList<qint64>> pools;
        for (qsizetype i = 0; i < poolSizes.size(); ++i)
            pools.append(range((i + 1) * 100, poolSizes[i]));
        std::mt19937_64 rng(7);
        const QList<qint64> picked = Picking::proportionally(pools, count, rng);
        QCOMPARE(QSet<qint64>(picked.begin(), picked.end()).size(), picked.size());
        const QHash<int, qint64> counts = perPool(picked);
        for (qsizetype i = 0; i < expectedPerPool.size(); ++i)
            QCOMPARE(counts.value(int(i + 1)), expectedPerPool[i]);
        // Pools keep their order: the exam walks through the main subjects one by one.
        QVERIFY(std::is_sorted(picked.begin(), picked.end(),
                               [](qint64 a, qint64 b) { return a / 100 < b / 100; }));
    }

    void questionInTwoPoolsIsPickedOnce() {
        std::mt19937_64 rng(3);
        // The pools share id 2 and only three different ids exist, so asking for 10 forces both
        // pools to be emptied.
        const QList<qint64> picked = Picking::evenly({{1, 2}, {2, 3}}, 10, rng);
        QCOMPARE(QSet<qint64>(picked.begin(), picked.end()), (QSet<qint64>{1, 2, 3}));
        // The set above would hide a repeated 2; only the size of the list shows it.
        QCOMPARE(picked.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestServicePicking)
#include "tst_service_picking.moc"
