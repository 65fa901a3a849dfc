#include "widgets/rounded_image_item.h"

#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQmlFile>

namespace {
// Sized to what one screen shows, so that pictures of pages long closed are not kept: a page
// shows at most a few pictures, each decoded to its width on the screen (a 1200-pixel-wide
// picture is about 3 MB).
constexpr int kDecodedKilobytes = 8 * 1024;
constexpr int kEncodedKilobytes = 2 * 1024;

// Decoded images by address and decode width, weighed in kilobytes.
QCache<QString, QImage> &imageCache() {
    static QCache<QString, QImage> cache(kDecodedKilobytes);
    return cache;
}

// Encoded images by address, so that a new decode width does not fetch again.
QCache<QString, QByteArray> &dataCache() {
    static QCache<QString, QByteArray> cache(kEncodedKilobytes);
    return cache;
}

QImage decode(const QByteArray &data, int width) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (width > 0 && size.isValid() && size.width() > 0)
        reader.setScaledSize(QSize(
            width, std::max(1, int(std::lround(double(size.height()) * width / size.width())))));
    return reader.read();
}
} // namespace

RoundedImageItem::RoundedImageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

RoundedImageItem::~RoundedImageItem() {
    _dropReply();
}

// Stops listening to the download in flight and lets it go; deleting a reply cancels it. No
// abort(): a failure Qt has already queued (a refused connection fails at once) would then be
// reported a second time, and Qt warns about that.
void RoundedImageItem::_dropReply() {
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
}

void RoundedImageItem::setSource(const QUrl &source) {
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        _load();
}

void RoundedImageItem::setRadius(qreal radius) {
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void RoundedImageItem::setDecodeWidth(int width) {
    if (m_decodeWidth == width)
        return;
    m_decodeWidth = width;
    emit decodeWidthChanged();
    if (isComponentComplete())
        _load();
}

void RoundedImageItem::componentComplete() {
    QQuickPaintedItem::componentComplete();
    _load();
}

void RoundedImageItem::_setStatus(Status status, bool atOnce) {
    if (m_status == status && m_readyAtOnce == atOnce)
        return;
    m_status = status;
    m_readyAtOnce = atOnce;
    emit statusChanged();
}

void RoundedImageItem::_load() {
    _dropReply();
    if (m_source.isEmpty()) {
        m_image = QImage();
        update();
        _setStatus(Null);
        return;
    }

    const QString key = m_source.toString() + QLatin1Char('@') + QString::number(m_decodeWidth);
    if (const QImage *cached = imageCache().object(key)) {
        m_image = *cached;
        _setStatus(Ready, true);
        update();
        return;
    }
    if (const QByteArray *data = dataCache().object(m_source.toString())) {
        m_image = decode(*data, m_decodeWidth);
        if (!m_image.isNull()) {
            imageCache().insert(key, new QImage(m_image), int(m_image.sizeInBytes() / 1024) + 1);
            _setStatus(Ready, true);
            update();
            return;
        }
    }

    m_image = QImage();
    update();
    if (QQmlFile::isLocalFile(m_source)) {
        QFile file(QQmlFile::urlToLocalFileOrQrc(m_source));
        _setStatus(Loading);
        _finish(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), key);
        return;
    }

    QQmlEngine *engine = qmlEngine(this);
    QNetworkAccessManager *manager = engine ? engine->networkAccessManager() : nullptr;
    if (!manager) {
        _setStatus(Error);
        return;
    }
    _setStatus(Loading);
    QNetworkRequest request(m_source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        if (reply != m_reply)
            return;
        m_reply = nullptr;
        _finish(reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray(), key);
    });
}

void RoundedImageItem::_finish(const QByteArray &data, const QString &cacheKey) {
    m_image = data.isEmpty() ? QImage() : decode(data, m_decodeWidth);
    if (m_image.isNull()) {
        _setStatus(Error);
        return;
    }
    imageCache().insert(cacheKey, new QImage(m_image), int(m_image.sizeInBytes() / 1024) + 1);
    dataCache().insert(m_source.toString(), new QByteArray(data), int(data.size() / 1024) + 1);
    _setStatus(Ready);
    update();
}

void RoundedImageItem::paint(QPainter *painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    // Cover: the largest part of the image with the item's proportions, centred.
    const QSizeF imageSize = m_image.size();
    const qreal scale =
        std::max(target.width() / imageSize.width(), target.height() / imageSize.height());
    const QSizeF part(target.width() / scale, target.height() / scale);
    const QRectF source(
        QPointF((imageSize.width() - part.width()) / 2, (imageSize.height() - part.height()) / 2),
        part);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, m_radius, m_radius);
        painter->setClipPath(clip);
    }
    painter->drawImage(target, m_image, source);
}
