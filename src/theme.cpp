/*
 * Keeps the colour scheme and the text size for the whole process and builds the fonts and icon
 * addresses that the screens draw with. The values sit in one file-level state that the static
 * accessors read, while the setters go through the single Theme object because they emit its
 * change signals. A setter that changes nothing emits nothing. Text steps pass through
 * setTextSize, so the stored size stays one of textSizeSteps.
 */
#include "theme.h"

#include "base/notices.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>

#include <algorithm>
#include <cstdlib>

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

struct ThemeState {
    bool dark = false;
    int textSize = 100;
    qreal desktopFactor = 1;
};
ThemeState s_state;

// Sizes are logical pixels; points would depend on the screen's dpi setting.
void setLogicalSize(QFont &font, qreal size) {
    // Qt rejects a pixel size of zero or less, so tiny results are raised to 1.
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

Theme::Theme() = default;

Theme &Theme::instance() {
    // Never deleted, so it stays valid for callers that run late during shutdown.
    static Theme *theme = new Theme;
    return *theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *) {
    // Anything that draws with the theme gets its fonts, also in tests that skip main().
    registerFonts();
    Theme *theme = &instance();
    // Without this the QML engine would take ownership and delete the object that C++ still uses.
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

bool Theme::isDark() {
    return s_state.dark;
}

void Theme::setDark(bool dark) {
    if (s_state.dark == dark)
        return;
    s_state.dark = dark;
    emit schemeChanged();
}

int Theme::textSize() {
    return s_state.textSize;
}

qreal Theme::textScale() {
    // Dividing by 100.0 keeps the fraction: 125 with a desktop factor of 1.2 gives 1.5.
    return s_state.textSize / 100.0 * s_state.desktopFactor;
}

void Theme::setTextSize(int percent) {
    // On a tie min_element keeps the first, smaller step: 105 becomes 100. Values outside the
    // range land on an end, so 1000 becomes 200.
    const auto nearest =
        std::min_element(textSizeSteps.begin(), textSizeSteps.end(), [percent](int a, int b) {
            return std::abs(a - percent) < std::abs(b - percent);
        });
    if (s_state.textSize == *nearest)
        return;
    s_state.textSize = *nearest;
    emit textScaleChanged();
}

void Theme::setDesktopTextFactor(qreal factor) {
    // A desktop that reports nothing sensible scales nothing.
    const qreal sane = factor >= 0.5 && factor <= 4 ? factor : 1;
    if (qFuzzyCompare(s_state.desktopFactor, sane))
        return;
    s_state.desktopFactor = sane;
    emit textScaleChanged();
}

void Theme::stepTextSize(int direction) {
    const auto current = std::find(textSizeSteps.begin(), textSizeSteps.end(), textSize());
    const auto index = current - textSizeSteps.begin();
    const auto last = std::ssize(textSizeSteps) - 1;
    // Index 0 is the 100 % step. At 200 (index 5) a further +1 is clamped to 5; the size stays,
    // yet the notice is still posted.
    const auto next = direction == 0 ? 0 : std::clamp<std::ptrdiff_t>(index + direction, 0, last);
    setTextSize(textSizeSteps[size_t(next)]);
    postNotice(QStringLiteral("Tekstgrootte %1%").arg(textSize()));
}

QFont Theme::display(qreal size, int weight, qreal scale) {
    QFont font(displayFamily());
    setLogicalSize(font, size * scale);
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, displayLetterSpacing());
    return font;
}

QFont Theme::body(qreal size, int weight, qreal scale) {
    QFont font(bodyFamily());
    setLogicalSize(font, size * scale);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QUrl Theme::icon(const QString &name) {
    return QUrl(QStringLiteral("qrc:/assets/icons/%1.svg").arg(name));
}
