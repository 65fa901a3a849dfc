#pragma once

// Loads fonts ahead of the texts that draw with them, one per turn of the event loop of the
// thread it lives on. A font's engine (its face, its size, its shaping tables) is kept per
// thread, so the start loads the first page's fonts on the GUI thread while the window's QML
// compiles on the engine's loader thread, and the making of the page finds them loaded. One font
// a turn, because the loader thread waits for the GUI thread at each module's initialisation.

#include <QFont>
#include <QList>
#include <QObject>

class FontPreloader : public QObject {
public:
    explicit FontPreloader(QList<QFont> fonts);

    // Starts loading on the preloader's thread; callable from any thread. Fonts not yet loaded
    // when the preloader is destroyed are left to their first use.
    void start();

private:
    void loadNext();

    QList<QFont> m_fonts;
    qsizetype m_next = 0;
};
