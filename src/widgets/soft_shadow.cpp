/*
 * Grabs another item's pixels, blurs their alpha on the CPU and hands the result to the scene
 * graph as an image node. Property setters, signals of the source and a change of scene lead to
 * sourceShapeChanged(), which queues grabWhenPossible(); the finished grab goes through
 * blurredAlpha() and show() into m_shadow. updatePaintNode() turns m_shadow into a texture at the
 * next sync and then empties it.
 */
#include "widgets/soft_shadow.h"

#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Widths of three box blurs whose sequence approaches a Gaussian of `sigma`.
std::array<int, 3> boxWidths(qreal sigma) {
    constexpr int passes = 3;
    // The width three equal boxes would need: a box of width w has variance (w * w - 1) / 12, and
    // variances of successive blurs add up. Sigma 5 gives sqrt(101), about 10.05.
    const qreal ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    // Odd widths give a box a centre pixel, so the blur does not shift the picture; 10 becomes 9,
    // with 11 as upper.
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal split =
        (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) /
        (-4 * lower - 4);
    // For sigma 5 the split is -60 / -40 = 1.5, rounded to 2: boxes of 9, 9 and 11.
    const int lowerCount = int(std::lround(split));
    std::array<int, 3> widths{};
    for (int i = 0; i < passes; ++i)
        widths[i] = i < lowerCount ? lower : upper;
    return widths;
}

// One box blur of half-width `reach` along rows (step 1) or columns (step = width), with zero
// beyond the edges; `from` and `to` hold `lines` lines of `length` values.
void boxBlur(const std::vector<float> &from, std::vector<float> &to, int lines, int length,
             int lineStep, int valueStep, int reach) {
    const float scale = 1.0f / float(2 * reach + 1);
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        float sum = 0;
        for (int i = 0; i <= std::min(reach, length - 1); ++i)
            sum += from[base + i * valueStep];
        for (int i = 0; i < length; ++i) {
            to[base + i * valueStep] = sum * scale;
            // The window slides instead of being summed anew, so its cost does not grow with
            // reach. With reach 4, moving from value 4 to 5 adds value 9 and drops value 0.
            // Dropped values are read after their place in the output was written, so `from` and
            // `to` must be different buffers.
            const int entering = i + reach + 1;
            const int leaving = i - reach;
            if (entering < length)
                sum += from[base + entering * valueStep];
            if (leaving >= 0)
                sum -= from[base + leaving * valueStep];
        }
    }
}

} // namespace

SoftShadow::SoftShadow(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

SoftShadow::~SoftShadow() = default;

int SoftShadow::margin() const {
    // Radius 10 gives sigma 5 and a margin of 15; its boxes of 9, 9 and 11 reach 4 + 4 + 5 = 13
    // pixels, so the blur fits.
    return int(std::ceil(3 * sigmaFor(m_blurRadius)));
}

void SoftShadow::setSource(QQuickItem *source) {
    if (m_source == source)
        return;
    for (const auto &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_source = source;
    if (source) {
        // Whatever changes the pixels of a text: its size, its words, its font, its layout.
        const QMetaObject *meta = source->metaObject();
        const int slot = metaObject()->indexOfSlot("sourceShapeChanged()");
        for (const char *signal :
             {"widthChanged()", "heightChanged()", "textChanged(QString)", "fontChanged(QFont)",
              "contentSizeChanged()", "lineHeightChanged(qreal)", "windowChanged(QQuickWindow*)",
              "visibleChanged()"}) {
            // Looked up by name at run time, so a source without, say, textChanged yields -1 and
            // is simply not connected to it.
            const int index = meta->indexOfSignal(signal);
            if (index >= 0)
                m_sourceConnections << QMetaObject::connect(source, index, this, slot);
        }
    }
    emit sourceChanged();
    sourceShapeChanged();
}

void SoftShadow::setColor(const QColor &color) {
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    sourceShapeChanged();
}

void SoftShadow::setBlurRadius(qreal radius) {
    // qFuzzyCompare does not work against zero, which is a possible radius, hence the shift by 1.
    if (qFuzzyCompare(1 + m_blurRadius, 1 + radius))
        return;
    m_blurRadius = radius;
    emit blurRadiusChanged();
    sourceShapeChanged();
}

void SoftShadow::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    // The texture was made for the former window and m_shadow is empty after the upload, so
    // another window needs a new grab.
    if (change == ItemSceneChange)
        sourceShapeChanged();
}

void SoftShadow::sourceShapeChanged() {
    setReady(false);
    if (m_grabQueued)
        return;
    // Several changes of one layout pass make one grab.
    m_grabQueued = true;
    QMetaObject::invokeMethod(this, &SoftShadow::grabWhenPossible, Qt::QueuedConnection);
}

void SoftShadow::grabWhenPossible() {
    // Cleared first, so that a change from here on queues another grab.
    m_grabQueued = false;
    // A grab still under way is out of date; with m_grab reset, its ready handler returns early.
    m_grab.reset();
    QQuickWindow *window = m_source ? m_source->window() : nullptr;
    const QSize size(qRound(m_source ? m_source->width() : 0),
                     qRound(m_source ? m_source->height() : 0));
    if (!m_source || !m_source->isVisible() || size.isEmpty()) {
        // Nothing casts a shadow: the null image makes updatePaintNode() remove the node, and that
        // state counts as ready.
        show(QImage());
        setReady(true);
        return;
    }
    if (!window)
        return; // windowChanged calls again
    // grabToImage() needs a visible window, so the grab is tried again once the visibility
    // changes.
    if (!window->isVisible()) {
        connect(window, &QWindow::visibleChanged, this, &SoftShadow::sourceShapeChanged,
                Qt::SingleShotConnection);
        return;
    }
    const QSharedPointer<QQuickItemGrabResult> grab = m_source->grabToImage(size);
    if (!grab)
        return;
    m_grab = grab;
    // The connection lives as long as the grab: holding the grab in it would keep every grab,
    // with its picture, for ever. A grab replaced or dropped meanwhile has nothing to deliver.
    connect(
        grab.data(), &QQuickItemGrabResult::ready, this,
        [this, weak = grab.toWeakRef()] {
            const QSharedPointer<QQuickItemGrabResult> ready = weak.toStrongRef();
            if (!ready || m_grab != ready)
                return;
            m_grab.reset();
            show(blurredAlpha(ready->image(), sigmaFor(m_blurRadius), margin(), m_color));
            setReady(true);
        },
        Qt::SingleShotConnection);
}

void SoftShadow::show(QImage shadow) {
    m_shadow = std::move(shadow);
    // A flag rather than a test of the image, since a null image is a valid new state too.
    m_shadowChanged = true;
    update();
}

void SoftShadow::setReady(bool ready) {
    if (m_ready == ready)
        return;
    m_ready = ready;
    emit readyChanged();
}

QSGNode *SoftShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node && m_textured && !m_shadowChanged) {
        // The scene graph dropped the texture (its graphics were lost, the window let go of
        // its resources): only a new grab brings the picture back. Queued, as this may run on
        // the render thread.
        m_textured = false;
        QMetaObject::invokeMethod(this, &SoftShadow::sourceShapeChanged, Qt::QueuedConnection);
    }
    if (m_shadowChanged) {
        m_shadowChanged = false;
        // The node owns its texture, so this frees both.
        delete node;
        node = nullptr;
        if (!m_shadow.isNull() && window()) {
            node = window()->createImageNode();
            node->setTexture(window()->createTextureFromImage(m_shadow));
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        m_textured = node != nullptr;
        m_shadow = QImage();
    }
    // Set at each sync to follow a resize. The picture measures the source plus twice the margin;
    // an item of another size stretches it.
    if (node)
        node->setRect(boundingRect());
    return node;
}

QImage SoftShadow::blurredAlpha(const QImage &image, qreal sigma, int margin, const QColor &color) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width() + 2 * margin;
    const int height = source.height() + 2 * margin;
    std::vector<float> alpha(size_t(width) * size_t(height), 0.0f);
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            alpha[size_t(y + margin) * size_t(width) + size_t(x + margin)] = float(qAlpha(line[x]));
    }
    if (sigma > 0) {
        std::vector<float> scratch(alpha.size());
        // Rows go into scratch and columns back, so each pass ends in alpha, ready for the next.
        // For the columns the roles swap: `width` lines of `height` values, with values `width`
        // apart.
        for (const int box : boxWidths(sigma)) {
            const int reach = (box - 1) / 2;
            boxBlur(alpha, scratch, height, width, width, 1, reach);
            boxBlur(scratch, alpha, width, height, 1, width, reach);
        }
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    const qreal opacity = color.alphaF();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float value = alpha[size_t(y) * size_t(width) + size_t(x)];
            // Full coverage of 255 at an opacity of 89 / 255 gives 89. The clamp catches rounding
            // drift in the float sums.
            const int a = std::clamp(int(std::lround(value * opacity)), 0, 255);
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    return shadow;
}
