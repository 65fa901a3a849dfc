#include "theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>

namespace {
const char *const fontFiles[] = {
    ":/assets/fonts/Inter-Regular.otf",
    ":/assets/fonts/Inter-Medium.otf",
    ":/assets/fonts/Inter-SemiBold.otf",
    ":/assets/fonts/Inter-Bold.otf",
    ":/assets/fonts/BricolageGrotesque_500Medium.ttf",
    ":/assets/fonts/BricolageGrotesque_600SemiBold.ttf",
    ":/assets/fonts/BricolageGrotesque_700Bold.ttf",
    ":/assets/fonts/BricolageGrotesque_800ExtraBold.ttf",
};

// Sizes are logical pixels; points would depend on the screen's dpi setting.
void setLogicalSize(QFont &font, qreal size) {
    font.setPixelSize(qMax(1, qRound(size)));
}
} // namespace

void registerFonts() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char *file : fontFiles)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    QFont font(Theme::bodyFamily());
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
}

Theme::Theme(QObject *parent)
    : QObject(parent) {}

Theme *Theme::create(QQmlEngine *, QJSEngine *) {
    // Anything that draws with the theme gets its fonts, also in tests that skip main().
    registerFonts();
    return new Theme;
}

QFont Theme::display(qreal size, int weight) {
    QFont font(displayFamily());
    setLogicalSize(font, size);
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, displayLetterSpacing());
    return font;
}

QFont Theme::body(qreal size, int weight) {
    QFont font(bodyFamily());
    setLogicalSize(font, size);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QUrl Theme::icon(const QString &name) {
    return QUrl(QStringLiteral("qrc:/assets/icons/%1.svg").arg(name));
}
