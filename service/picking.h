#pragma once

// Which questions a new test gets.

#include <QList>

#include <random>

namespace Picking {

// Up to `count` distinct ids, taken in turn from each pool so that every pool is represented as
// evenly as its size allows; each pool is drawn at random. The result is shuffled.
QList<qint64> evenly(QList<QList<qint64>> pools, qint64 count, std::mt19937_64 &rng);

// Up to `count` distinct ids, with each pool contributing in proportion to its size (largest
// remainders get the spare places). The result keeps the pools' order; within a pool the order
// is random.
QList<qint64> proportionally(QList<QList<qint64>> pools, qint64 count, std::mt19937_64 &rng);

} // namespace Picking
