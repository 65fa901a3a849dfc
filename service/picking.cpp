/*
 * Draws distinct question ids from several pools, either in turn or in proportion to pool size.
 * Both functions first remove repeats and shuffle each pool, so taking ids from the front of a
 * pool is already a random draw. The caller owns the random generator, whose state advances with
 * each call.
 */
#include "picking.h"

#include <QSet>

#include <algorithm>

namespace Picking {

namespace {
// Removes repeated ids across pools (first occurrence wins) and shuffles every pool.
void prepare(QList<QList<qint64>> &pools, std::mt19937_64 &rng) {
    // Shared by all pools: {1, 2} and {2, 3} become {1, 2} and {3}, before shuffling.
    QSet<qint64> seen;
    for (QList<qint64> &pool : pools) {
        QList<qint64> unique;
        for (qint64 id : pool)
            if (!seen.contains(id)) {
                seen.insert(id);
                unique.append(id);
            }
        std::shuffle(unique.begin(), unique.end(), rng);
        pool = unique;
    }
}
} // namespace

// Pools of 5, 1 and 5 ids with count 6 give 3, 1 and 2. A round that adds nothing ends the loop.
QList<qint64> evenly(QList<QList<qint64>> pools, qint64 count, std::mt19937_64 &rng) {
    prepare(pools, rng);
    QList<qint64> picked;
    QList<qsizetype> next(pools.size(), 0);
    bool progress = true;
    while (picked.size() < count && progress) {
        progress = false;
        for (qsizetype i = 0; i < pools.size() && picked.size() < count; ++i) {
            if (next[i] < pools[i].size()) {
                picked.append(pools[i][next[i]++]);
                progress = true;
            }
        }
    }
    std::shuffle(picked.begin(), picked.end(), rng);
    return picked;
}

QList<qint64> proportionally(QList<QList<qint64>> pools, qint64 count, std::mt19937_64 &rng) {
    prepare(pools, rng);
    qint64 available = 0;
    for (const QList<qint64> &pool : pools)
        available += pool.size();
    // Past this and the next check, count lies between 0 and available, so the divisions below are
    // never by zero.
    if (count >= available) {
        QList<qint64> all;
        for (const QList<qint64> &pool : pools)
            all.append(pool);
        return all;
    }
    if (count <= 0)
        return {};

    QList<qint64> share(pools.size(), 0);
    QList<std::pair<qint64, qsizetype>> remainders; // (remainder numerator, pool index)
    qint64 given = 0;
    for (qsizetype i = 0; i < pools.size(); ++i) {
        const qint64 exact = count * pools[i].size();
        share[i] = exact / available;
        given += share[i];
        remainders.append({exact % available, i});
    }
    // Pools of 5, 3 and 2 with count 4 start with 2, 1 and 0; the remainders 0, 2 and 8 give the
    // spare place to the third. Ties go to the earlier pool.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[remainder, index] : remainders) {
        if (given >= count)
            break;
        if (share[index] < pools[index].size()) {
            ++share[index];
            ++given;
        }
    }
    QList<qint64> picked;
    for (qsizetype i = 0; i < pools.size(); ++i)
        picked.append(pools[i].mid(0, share[i]));
    return picked;
}

} // namespace Picking
