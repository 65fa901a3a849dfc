/*
 * Computes what the shared components show: score bar weights, crumb markup and the width a
 * wrapping text needs. The free functions hold the logic and keep no results between calls, while
 * the WidgetRules members adapt them to QML. widestWord() measures the pieces unbreakablePieces()
 * cuts.
 */
#include "widgets/widget_rules.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>

#include <cmath>

ScoreBarWeights scoreBarWeights(qint64 correct, qint64 total) {
    // With no questions the ratio is 0, giving weights 0 and 1000 with restIsEmpty set; 2 of 3
    // gives 667 and 333.
    const double ratio = total == 0 ? 0.0 : double(correct) / double(total);
    ScoreBarWeights weights;
    if (ratio > 0)
        weights.correct = int(std::lround(ratio * 1000));
    if (ratio < 1)
        weights.rest = int(std::lround((1 - ratio) * 1000));
    weights.restIsEmpty = total == 0;
    return weights;
}

qreal clampPercent(qreal percentage) {
    return std::clamp<qreal>(percentage, 0, 100);
}

int roundPercent(qreal percentage) {
    return int(std::round(percentage));
}

QStringList crumbNames(const QString &mainSubject, const QString &subject) {
    QStringList names;
    for (const QString &name : {mainSubject, subject}) {
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

QString crumbRichText(const QStringList &names, const QColor &emphasis, const QColor &faintColor) {
    const QString faint = faintColor.name();
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            html += QStringLiteral("<span style=\"color:%1\">  \u203A  </span>").arg(faint);
        const bool emphasised = i == 0 && names.size() > 1;
        // The name must be filled in last: a "%1" inside it would be replaced by a later arg().
        html += QStringLiteral("<span style=\"color:%1; font-weight:%2\">%3</span>")
                    .arg(emphasised ? emphasis.name() : faint)
                    .arg(emphasised ? 600 : 500)
                    .arg(names.at(i).toHtmlEscaped());
    }
    return html + QStringLiteral("</span>");
}

bool needsRichText(const QString &text) {
    // "a & b" does not match, but "Q&A;" does, as the name between "&" and ";" is not checked
    // against known entities.
    static const QRegularExpression entity(QStringLiteral("&#?\\w+;"));
    return text.contains(QLatin1Char('<')) || entity.match(text).hasMatch();
}

QStringList unbreakablePieces(const QString &text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QStringList pieces;
    qsizetype start = 0;
    // toNextBoundary() returns -1 past the end, so an empty text gives no pieces. "well-known
    // fact" gives "well-", "known" and "fact".
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        pieces << text.mid(start, end - start).trimmed();
        start = end;
    }
    return pieces;
}

qreal widestWord(const QString &text, const QFont &font) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &piece : unbreakablePieces(text))
        widest = std::max(widest, metrics.horizontalAdvance(piece));
    return widest;
}

QVariantMap WidgetRules::scoreBarWeights(qint64 correct, qint64 total) {
    // The leading :: selects the free function; without it the name would mean this member.
    const ScoreBarWeights weights = ::scoreBarWeights(correct, total);
    return {{QStringLiteral("correct"), weights.correct},
            {QStringLiteral("rest"), weights.rest},
            {QStringLiteral("restIsEmpty"), weights.restIsEmpty}};
}

QString WidgetRules::plainText(const QString &html) {
    // Parsing drops the tags and decodes entities: "a &amp; <b>b</b>" becomes "a & b".
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}
