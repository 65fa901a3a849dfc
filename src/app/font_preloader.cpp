#include "app/font_preloader.h"

#include <QFontMetricsF>

FontPreloader::FontPreloader(QList<QFont> fonts)
    : m_fonts(std::move(fonts)) {}

void FontPreloader::start() {
    QMetaObject::invokeMethod(this, &FontPreloader::loadNext, Qt::QueuedConnection);
}

void FontPreloader::loadNext() {
    if (m_next >= m_fonts.size())
        return;
    // Measuring a word loads the engine and its shaping tables, as laying out a text does.
    QFontMetricsF(m_fonts.at(m_next++)).horizontalAdvance(QStringLiteral("Inloggen"));
    if (m_next < m_fonts.size())
        QMetaObject::invokeMethod(this, &FontPreloader::loadNext, Qt::QueuedConnection);
}
