#pragma once

// An image from the network (or a local or packaged file) decoded at the width it is shown at,
// scaled to cover the item, cropped and clipped to rounded corners. Decoded images are kept in
// a small process-wide cache; an image found there is ready at once (`readyAtOnce`), which lets
// callers skip fade-ins. Failures only set the status.

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

class RoundedImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Width in physical pixels to decode at; 0 keeps the image's own width.
    Q_PROPERTY(int decodeWidth READ decodeWidth WRITE setDecodeWidth NOTIFY decodeWidthChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool readyAtOnce READ readyAtOnce NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RoundedImageItem(QQuickItem *parent = nullptr);
    ~RoundedImageItem() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    int decodeWidth() const { return m_decodeWidth; }
    void setDecodeWidth(int width);
    Status status() const { return m_status; }
    bool readyAtOnce() const { return m_readyAtOnce; }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void radiusChanged();
    void decodeWidthChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void _load();
    void _dropReply();
    void _finish(const QByteArray &data, const QString &cacheKey);
    void _setStatus(Status status, bool atOnce = false);

    QUrl m_source;
    qreal m_radius = 0;
    int m_decodeWidth = 0;
    Status m_status = Null;
    bool m_readyAtOnce = false;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};
