#pragma once

#include <QString>

#include <cmath>

// Percentages are shown as whole numbers, halves rounded away from zero (62.5 → 63).
inline qint64 roundedPercent(double percentage) {
    return std::llround(percentage);
}

inline QString percentText(double percentage) {
    return QString::number(roundedPercent(percentage)) + QLatin1Char('%');
}
