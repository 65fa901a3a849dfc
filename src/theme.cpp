#include "theme.h"

#include "base/notices.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QResource>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {
// The faces the splash and the login page draw with: Inter at 400, 500 and 600 and the display
// face at 700.
const char *const startFontFiles[] = {
    ":/assets/fonts/Inter-Regular.otf",
    ":/assets/fonts/Inter-Medium.otf",
    ":/assets/fonts/Inter-SemiBold.otf",
    ":/assets/fonts/BricolageGrotesque_700Bold.ttf",
};
// The faces only later pages draw with.
const char *const laterFontFiles[] = {
    ":/assets/fonts/Inter-Bold.otf",
    ":/assets/fonts/BricolageGrotesque_500Medium.ttf",
    ":/assets/fonts/BricolageGrotesque_600SemiBold.ttf",
    ":/assets/fonts/BricolageGrotesque_800ExtraBold.ttf",
};

// The program draws with the faces it packages. An installed copy of one of their families (a
// desktop with Inter of another version, say) would take part in the font database's choice as
// well, and where both fit the database takes the installed one: a page could mix two versions,
// and each installed file is read on top of the packaged one. Fontconfig is told to leave the
// installed copies out before it first lists the installed fonts; the font database reads that
// list when the first packaged face is added.
void leaveOutInstalledCopies() {
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return;
    QByteArray rules = "<fontconfig><selectfont><rejectfont>";
    for (const QString &family : {Theme::bodyFamily(), Theme::displayFamily()}) {
        rules += "<pattern><patelt name=\"family\"><string>" + family.toUtf8() +
                 "</string></patelt></pattern>";
    }
    rules += "</rejectfont></selectfont></fontconfig>";
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules.constData()),
                                       FcTrue) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

// Registers a packaged face over the resource's own bytes. The fonts are stored uncompressed,
// so the bytes lie in the program's read-only pages, and the font database keeps the byte array
// it is given (and FreeType reads from it) instead of a copy read from a file onto the heap.
void addPackagedFont(const char *file) {
    const QResource resource(QString::fromLatin1(file));
    if (!resource.isValid())
        return;
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    else
        QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
}

// The sizes and weights the splash and the login page draw with at 100 %, the panel's heading in
// both its widths among them.
struct FontUse {
    bool display;
    int size;
    int weight;
};
const FontUse startFontUses[] = {
    {false, 12, 400}, {false, 12, 500}, {false, 13, 400}, {false, 13, 600},
    {false, 14, 400}, {false, 14, 500}, {false, 14, 600}, {false, 15, 400},
    {false, 15, 600}, {true, 23, 700},  {true, 24, 700},  {true, 30, 700},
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

void addStartFaces() {
    static std::once_flag added;
    std::call_once(added, [] {
        leaveOutInstalledCopies();
        for (const char *file : startFontFiles)
            addPackagedFont(file);
    });
}

void registerStartFonts() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    addStartFaces();
    QFont font(Theme::bodyFamily());
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
}

QList<QFont> startFonts() {
    QList<QFont> fonts;
    for (const FontUse &use : startFontUses) {
        fonts.append(use.display ? Theme::display(use.size, use.weight, Theme::textScale())
                                 : Theme::body(use.size, use.weight, Theme::textScale()));
    }
    return fonts;
}

void registerFonts() {
    // Fonts need a GUI application; a page pushed in a test without one draws nothing anyway.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    registerStartFonts();
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char *file : laterFontFiles)
        addPackagedFont(file);
}

Theme::Theme() = default;

Theme &Theme::instance() {
    // Never deleted, so it stays valid for callers that run late during shutdown.
    static Theme *theme = new Theme;
    return *theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *) {
    // Anything that draws with the theme gets the first screens' fonts, also in tests that skip
    // main(); the others come with the first page after the login page (see AppShell).
    registerStartFonts();
    Theme *theme = &instance();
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
