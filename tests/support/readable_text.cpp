#include "readable_text.h"

#include "widgets/widget_rules.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <private/qquickitem_p.h>
#include <private/qquicktext_p.h>

#include <cmath>

namespace {

double channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

struct ShownText {
    QQuickItem *item = nullptr;
    QString text;
    QRectF painted; // in the scene
    QRectF visible; // painted ∩ every clipping ancestor and the window
    QColor color;
    qreal opacity = 1;
    bool large = false;
    bool cut = false;
    QString brokenWord; // a word too wide for its line, which wrapping breaks inside
};

bool isText(const QQuickItem *item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickTextEdit");
}

// A text that wraps anywhere where a word does not fit breaks that word in two ("Oefen|en");
// the first such word, if any.
QString wordTooWide(const QQuickItem *item, const QString &text, const QFont &font) {
    const int wrapMode = item->property("wrapMode").toInt();
    if (wrapMode != QQuickText::WrapAnywhere && wrapMode != QQuickText::Wrap)
        return {};
    const qreal room = item->width() - item->property("leftPadding").toReal() -
                       item->property("rightPadding").toReal();
    const bool plain = item->property("textFormat").toInt() == Qt::PlainText;
    const QFontMetricsF metrics(font);
    for (const QString &word : unbreakablePieces(plain ? text : WidgetRules::plainText(text))) {
        if (metrics.horizontalAdvance(word) > room + 0.5)
            return word;
    }
    return {};
}

bool isScrolling(const QQuickItem *item) {
    return item->inherits("QQuickFlickable");
}

// Where the glyphs go inside the item: the content's size placed by the alignment inside the
// padding.
QRectF paintedRect(const QQuickItem *item) {
    const qreal left = item->property("leftPadding").toReal();
    const qreal right = item->property("rightPadding").toReal();
    const qreal top = item->property("topPadding").toReal();
    const qreal bottom = item->property("bottomPadding").toReal();
    const qreal contentWidth = item->property("contentWidth").toReal();
    const qreal contentHeight = item->property("contentHeight").toReal();
    const qreal freeWidth = item->width() - left - right - contentWidth;
    const qreal freeHeight = item->height() - top - bottom - contentHeight;
    const int hAlign = item->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = item->property("verticalAlignment").toInt();
    qreal x = left;
    if (hAlign & Qt::AlignRight)
        x += freeWidth;
    else if (hAlign & Qt::AlignHCenter)
        x += freeWidth / 2;
    qreal y = top;
    if (vAlign & Qt::AlignBottom)
        y += freeHeight;
    else if (vAlign & Qt::AlignVCenter)
        y += freeHeight / 2;
    return item->mapRectToScene(QRectF(x, y, contentWidth, contentHeight));
}

// The screens' card surface (AppCard): a text drawn past its card's edge is drawn off the card,
// on what lies around it, even where nothing clips it.
bool isCard(const QQuickItem *item) {
    for (const QMetaObject *type = item->metaObject(); type; type = type->superClass()) {
        if (QByteArray(type->className()).startsWith("AppCard_QMLTYPE"))
            return true;
    }
    return false;
}

// `clip`: what the window and every clipping ancestor leave visible; `crop`: what the clipping
// ancestors that do not scroll leave (a text partly scrolled out of a view, or out of the window,
// is out of view, not cut); `card`: the card the item lies on, if any.
void collect(QQuickItem *item, qreal opacity, bool enabled, QRectF clip, QRectF crop, QRectF card,
             QList<ShownText> &texts) {
    // A view's spare delegates are culled: kept visible but not drawn.
    if (!item->isVisible() || item->opacity() <= 0 || QQuickItemPrivate::get(item)->culled)
        return;
    opacity *= item->opacity();
    enabled = enabled && item->isEnabled();
    const QRectF own = item->mapRectToScene(item->boundingRect());
    if (isText(item) && enabled) {
        const QString text = item->property("text").toString().simplified();
        if (!text.isEmpty()) {
            ShownText shown;
            shown.item = item;
            shown.text = text.left(40);
            shown.painted = paintedRect(item);
            shown.visible = shown.painted.intersected(clip);
            shown.color = item->property("color").value<QColor>();
            shown.opacity = opacity;
            const QFont font = item->property("font").value<QFont>();
            const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
            if (item->inherits("QQuickText"))
                shown.brokenWord = wordTooWide(item, text, font);
            shown.large = size >= 24 || (size >= 18.66 && font.weight() >= QFont::Bold);
            // Elided, or cropped by a parent that does not scroll.
            const QRectF kept = shown.painted.intersected(crop);
            const QRectF onCard = card.isNull() ? shown.painted : shown.painted.intersected(card);
            shown.cut = item->property("truncated").toBool() ||
                        kept.width() < shown.painted.width() - 1 ||
                        kept.height() < shown.painted.height() - 1 ||
                        onCard.width() < shown.painted.width() - 1 ||
                        onCard.height() < shown.painted.height() - 1;
            texts.append(shown);
        }
    }
    if (item->clip()) {
        clip = clip.intersected(own);
        // Inside a view that scrolls, only the view's own clipping ancestors can cut.
        if (isScrolling(item))
            crop = QRectF(-1e6, -1e6, 2e6, 2e6);
        else
            crop = crop.intersected(own);
    }
    if (isCard(item))
        card = own;
    for (QQuickItem *child : item->childItems())
        collect(child, opacity, enabled, clip, crop, card, texts);
}

// The colour most of the text's box shows apart from the text itself: the background it is
// drawn on. Pixels are counted in coarse buckets, so that a gradient or a photo counts as the
// shades it is made of, not as thousands of single colours; the glyphs' own colour is left out.
QColor backgroundBehind(const QImage &frame, const QRectF &box, const QColor &ink) {
    const QRect pixels = box.toAlignedRect().intersected(frame.rect());
    struct Bucket {
        int count = 0;
        qint64 red = 0, green = 0, blue = 0;
    };
    QHash<int, Bucket> buckets;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - ink.red()) +
                                 std::abs(qGreen(pixel) - ink.green()) +
                                 std::abs(qBlue(pixel) - ink.blue());
            if (distance < 48)
                continue;
            Bucket &bucket =
                buckets[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | qBlue(pixel) >> 4];
            ++bucket.count;
            bucket.red += qRed(pixel);
            bucket.green += qGreen(pixel);
            bucket.blue += qBlue(pixel);
        }
    }
    Bucket most;
    for (const Bucket &bucket : std::as_const(buckets)) {
        if (bucket.count > most.count)
            most = bucket;
    }
    if (most.count == 0)
        return ink;
    return QColor(int(most.red / most.count), int(most.green / most.count),
                  int(most.blue / most.count));
}

QColor blended(const QColor &over, const QColor &under, qreal opacity) {
    const qreal alpha = over.alphaF() * opacity;
    return QColor::fromRgbF(over.redF() * alpha + under.redF() * (1 - alpha),
                            over.greenF() * alpha + under.greenF() * (1 - alpha),
                            over.blueF() * alpha + under.blueF() * (1 - alpha));
}

bool inPopup(const QQuickItem *item) {
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

bool related(const QQuickItem *a, const QQuickItem *b) {
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

QString quoted(const ShownText &shown) {
    return QStringLiteral("\"%1\"").arg(shown.text);
}

// The layers of open dialogs and sheets (each with its dimming), bottom to top.
QList<QQuickItem *> popupLayers(QQuickItem *item) {
    if (item->inherits("QQuickOverlay")) {
        QList<QQuickItem *> layers;
        for (QQuickItem *child : item->childItems()) {
            if (child->isVisible() && child->opacity() > 0)
                layers << child;
        }
        return layers;
    }
    QList<QQuickItem *> layers;
    for (QQuickItem *child : item->childItems())
        layers << popupLayers(child);
    return layers;
}

// A text below a dialog or sheet, or in one that another covers, is not what the student reads.
bool covered(const ShownText &shown, const QList<QQuickItem *> &layers) {
    qsizetype own = -1;
    for (qsizetype i = 0; i < layers.size(); ++i) {
        if (layers.at(i)->isAncestorOf(shown.item))
            own = i;
    }
    for (qsizetype i = own + 1; i < layers.size(); ++i) {
        const QQuickItem *layer = layers.at(i);
        if (layer->mapRectToScene(layer->boundingRect()).intersects(shown.visible))
            return true;
    }
    return false;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList readabilityFaults(QQuickWindow *window, const QImage &frame) {
    QList<ShownText> texts;
    const qreal scale = frame.devicePixelRatio();
    const QRectF windowRect(QPointF(0, 0), QSizeF(window->size()));
    collect(window->contentItem(), 1, true, windowRect, QRectF(-1e6, -1e6, 2e6, 2e6), QRectF(),
            texts);
    const QList<QQuickItem *> popups = popupLayers(window->contentItem());
    texts.removeIf([&popups](const ShownText &shown) {
        return shown.visible.width() < 1 || shown.visible.height() < 1 || covered(shown, popups);
    });
    QStringList faults;
    for (const ShownText &shown : texts) {
        const QRectF box(shown.visible.topLeft() * scale, shown.visible.size() * scale);
        const QColor background = backgroundBehind(frame, box, shown.color);
        const QColor ink = blended(shown.color, background, shown.opacity);
        const double ratio = contrastRatio(ink, background);
        const double needed = shown.large ? 3.0 : 4.5;
        if (ratio < needed) {
            faults << QStringLiteral("%1: contrast %2:1 (%3 on %4), needs %5:1")
                          .arg(quoted(shown))
                          .arg(ratio, 0, 'f', 2)
                          .arg(ink.name(), background.name())
                          .arg(needed);
        }
        // Pages scroll up and down, never sideways: a text beyond a side of the window is cut.
        const bool beyondASide = shown.painted.left() < windowRect.left() - 1 ||
                                 shown.painted.right() > windowRect.right() + 1;
        if (shown.cut || beyondASide)
            faults << QStringLiteral("%1: cut off").arg(quoted(shown));
        if (!shown.brokenWord.isEmpty())
            faults << QStringLiteral("%1: breaks \"%2\" inside the word")
                          .arg(quoted(shown), shown.brokenWord);
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const ShownText &a = texts.at(i);
            const ShownText &b = texts.at(j);
            if (related(a.item, b.item) || inPopup(a.item) != inPopup(b.item))
                continue;
            const QRectF both = a.visible.intersected(b.visible);
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 and %2 overlap").arg(quoted(a), quoted(b));
        }
    }
    return faults;
}
