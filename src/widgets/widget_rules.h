#pragma once

// The rules behind the shared components, kept apart from their drawing so that they can be
// tested without a window. QML reaches them through the `WidgetRules` singleton.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Integer weights of the score bar's two segments; a weight of 0 means the segment is absent.
struct ScoreBarWeights {
    int correct = 0;
    int rest = 0;
    // The rest is drawn in `hairline` (no questions) rather than `dangerSoft`.
    bool restIsEmpty = false;

    bool operator==(const ScoreBarWeights &) const = default;
};

ScoreBarWeights scoreBarWeights(qint64 correct, qint64 total);

// A percentage clamped to 0..100.
qreal clampPercent(qreal percentage);
// A percentage as shown to the user: to the nearest whole number, halves away from zero.
int roundPercent(qreal percentage);

// The names the subject crumb shows, in order: those present and not blank, untrimmed.
QStringList crumbNames(const QString &mainSubject, const QString &subject);
// The crumb's line as rich text: names escaped, separated by "  ›  ", the first emphasised when
// a second follows, in `emphasis`; the rest and the separators in `faint`.
QString crumbRichText(const QStringList &names, const QColor &emphasis, const QColor &faint);

// Whether a text needs the HTML renderer: it holds "<" or an entity such as "&amp;" or "&#38;".
bool needsRichText(const QString &text);

// The pieces of a plain text that a line may not be broken in, at the text layout's own
// line-break chances: words, and a hyphenated word's parts up to each hyphen; spaces trimmed.
QStringList unbreakablePieces(const QString &text);
// The width, in `font`, of the widest of those pieces. A wrapping text narrower than this breaks
// that word in two.
qreal widestWord(const QString &text, const QFont &font);

class WidgetRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {correct, rest, restIsEmpty}
    Q_INVOKABLE static QVariantMap scoreBarWeights(qint64 correct, qint64 total);
    Q_INVOKABLE static qreal clampPercent(qreal percentage) { return ::clampPercent(percentage); }
    Q_INVOKABLE static int roundPercent(qreal percentage) { return ::roundPercent(percentage); }
    Q_INVOKABLE static QStringList crumbNames(const QString &mainSubject, const QString &subject) {
        return ::crumbNames(mainSubject, subject);
    }
    Q_INVOKABLE static QString crumbRichText(const QStringList &names, const QColor &emphasis,
                                             const QColor &faint) {
        return ::crumbRichText(names, emphasis, faint);
    }
    Q_INVOKABLE static bool needsRichText(const QString &text) { return ::needsRichText(text); }
    // The readable text of an HTML fragment (for assistive technology).
    Q_INVOKABLE static QString plainText(const QString &html);
    // As ::widestWord, of a text that may be HTML (as HtmlText shows it).
    Q_INVOKABLE static qreal widestWord(const QString &text, const QFont &font) {
        return ::widestWord(needsRichText(text) ? plainText(text) : text, font);
    }
};
