#pragma once

// The program's look: the palette in a light and a dark scheme, the tonal roles of the accent's
// colour scheme, the text styles and their size, and the packaged icons. One object holds the
// chosen scheme and text size; QML reads it as the singleton Theme, C++ through the static
// accessors, which answer for the scheme in force.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <array>

class QQmlEngine;
class QJSEngine;

// Adds the faces of the packaged Inter and Bricolage Grotesque fonts that the splash and the
// login page draw with to the font database. Safe from any thread once the QGuiApplication
// exists (the font database is); the first call adds them, a concurrent one waits for it, and
// later calls do nothing.
void addStartFaces();
// Adds the start faces if they are not yet and makes Inter the application font. Call on the
// GUI thread after the QGuiApplication exists and before the first window; later calls do
// nothing.
void registerStartFonts();
// The fonts the splash and the login page draw with, at the current text size.
QList<QFont> startFonts();
// Registers all packaged faces (the start faces first if they are not yet); call before the
// first page that may draw with the others. Later calls do nothing.
void registerFonts();

// A colour role with its light and its dark value.
#define VELTORA_THEME_COLOR(name, light, dark)                                                     \
    Q_PROPERTY(QColor name READ name NOTIFY schemeChanged)                                         \
public:                                                                                            \
    static QColor name() {                                                                         \
        return QColor::fromRgba(Theme::isDark() ? (dark) : (light));                               \
    }                                                                                              \
                                                                                                   \
private:

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The palette. Text colours keep a contrast of 4.5:1 on the surfaces they are drawn on, in
    // both schemes: the accent is the brand's teal (0xFF0792AB, the seed below) darkened until
    // white text on it, and it on white, reach that.
    VELTORA_THEME_COLOR(accent, 0xFF05778C, 0xFF85D2E7)
    VELTORA_THEME_COLOR(accentDark, 0xFF05677A, 0xFFADECFF)
    VELTORA_THEME_COLOR(accentSoft, 0xFFE3F6FA, 0xFF004E5D)
    VELTORA_THEME_COLOR(accentSoftBorder, 0xFFAEE2EC, 0xFF1F7384)
    VELTORA_THEME_COLOR(ink, 0xFF151829, 0xFFDEE3E5)
    VELTORA_THEME_COLOR(inkMuted, 0xFF4B5068, 0xFFBFC8CB)
    VELTORA_THEME_COLOR(inkFaint, 0xFF646982, 0xFF9AA3A6)
    VELTORA_THEME_COLOR(border, 0xFFE4E6F0, 0xFF3F484B)
    VELTORA_THEME_COLOR(hairline, 0xFFEFF0F7, 0xFF2A3133)
    VELTORA_THEME_COLOR(pageBackground, 0xFFF1F3F9, 0xFF0F1416)
    VELTORA_THEME_COLOR(success, 0xFF177B52, 0xFF6DD5A0)
    VELTORA_THEME_COLOR(successSoft, 0xFFE4F4EC, 0xFF0F3B29)
    VELTORA_THEME_COLOR(danger, 0xFFC2372B, 0xFFFFB4AB)
    VELTORA_THEME_COLOR(dangerSoft, 0xFFFBE9E7, 0xFF5C1A14)
    VELTORA_THEME_COLOR(dangerSoftBorder, 0xFFF1C7C2, 0xFF8C3A32)
    VELTORA_THEME_COLOR(warning, 0xFF99610F, 0xFFF0B65A)
    VELTORA_THEME_COLOR(warningSoft, 0xFFFCF2DE, 0xFF4A3408)
    // Surfaces: cards, the title bar, inputs, navigation.
    VELTORA_THEME_COLOR(surface, 0xFFFFFFFF, 0xFF1B2022)
    // The backdrop of question pictures, drawn for white paper: white in both schemes.
    VELTORA_THEME_COLOR(paper, 0xFFFFFFFF, 0xFFFFFFFF)
    // Text and marks drawn on a filled accent, success or danger colour.
    VELTORA_THEME_COLOR(onAccent, 0xFFFFFFFF, 0xFF0F1416)

    // The brand teal of hero areas and the splash page, and what is drawn on it: the brand's
    // own colours, the same in both schemes, deep enough for white text at 4.5:1.
    VELTORA_THEME_COLOR(heroLight, 0xFF078096, 0xFF078096)
    VELTORA_THEME_COLOR(heroDeep, 0xFF055E70, 0xFF055E70)
    VELTORA_THEME_COLOR(onHero, 0xFFFFFFFF, 0xFFFFFFFF)

    // Tonal roles of the "tonal spot" schemes of the seed 0xFF0792AB, computed once with
    // @material/material-color-utilities 0.4.0 (SchemeTonalSpot(Hct.fromInt(seed), dark, 0),
    // MaterialDynamicColors.<role>.getArgb). Primary is pinned to accent, surface to surface
    // and error to danger, so those roles are not listed here.
    VELTORA_THEME_COLOR(onPrimary, 0xFFFFFFFF, 0xFF003640)
    VELTORA_THEME_COLOR(primaryContainer, 0xFFADECFF, 0xFF004E5D)
    VELTORA_THEME_COLOR(onPrimaryContainer, 0xFF004E5D, 0xFFADECFF)
    VELTORA_THEME_COLOR(secondary, 0xFF4B6269, 0xFFB2CBD2)
    VELTORA_THEME_COLOR(onSecondary, 0xFFFFFFFF, 0xFF1D343A)
    VELTORA_THEME_COLOR(secondaryContainer, 0xFFCEE7EF, 0xFF334A51)
    VELTORA_THEME_COLOR(onSecondaryContainer, 0xFF334A51, 0xFFCEE7EF)
    VELTORA_THEME_COLOR(tertiary, 0xFF575C7E, 0xFFBFC4EB)
    VELTORA_THEME_COLOR(tertiaryContainer, 0xFFDEE1FF, 0xFF3F4565)
    VELTORA_THEME_COLOR(onTertiaryContainer, 0xFF3F4565, 0xFFDEE1FF)
    VELTORA_THEME_COLOR(onSurface, 0xFF171C1E, 0xFFDEE3E5)
    VELTORA_THEME_COLOR(onSurfaceVariant, 0xFF3F484B, 0xFFBFC8CB)
    VELTORA_THEME_COLOR(surfaceVariant, 0xFFDBE4E7, 0xFF3F484B)
    VELTORA_THEME_COLOR(surfaceContainerLowest, 0xFFFFFFFF, 0xFF090F11)
    VELTORA_THEME_COLOR(surfaceContainerLow, 0xFFEFF4F7, 0xFF171C1E)
    VELTORA_THEME_COLOR(surfaceContainer, 0xFFE9EFF1, 0xFF1B2022)
    VELTORA_THEME_COLOR(surfaceContainerHigh, 0xFFE4E9EB, 0xFF252B2D)
    VELTORA_THEME_COLOR(surfaceContainerHighest, 0xFFDEE3E5, 0xFF303638)
    VELTORA_THEME_COLOR(outline, 0xFF70797C, 0xFF899295)
    VELTORA_THEME_COLOR(outlineVariant, 0xFFBFC8CB, 0xFF3F484B)
    VELTORA_THEME_COLOR(inverseSurface, 0xFF2C3133, 0xFFDEE3E5)
    VELTORA_THEME_COLOR(inverseOnSurface, 0xFFECF2F4, 0xFF2C3133)
    VELTORA_THEME_COLOR(inversePrimary, 0xFF85D2E7, 0xFF00687A)
    VELTORA_THEME_COLOR(scrim, 0xFF000000, 0xFF000000)

    Q_PROPERTY(bool dark READ isDark NOTIFY schemeChanged)
    // The text size the student chose, in per cent (one of textSizeSteps).
    Q_PROPERTY(int textSize READ textSize NOTIFY textScaleChanged)
    // What every text size is multiplied by: the chosen size times the desktop's own text
    // scaling. Bindings that size text pass it to body() and display().
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(QString bodyFamily READ bodyFamily CONSTANT)
    Q_PROPERTY(QString displayFamily READ displayFamily CONSTANT)
    Q_PROPERTY(qreal displayLineHeight READ displayLineHeight CONSTANT)
    Q_PROPERTY(qreal displayLetterSpacing READ displayLetterSpacing CONSTANT)

public:
    static constexpr std::array<int, 6> textSizeSteps{100, 110, 125, 150, 175, 200};

    // The one object; QML's singleton is this object too. No public constructor: Qt 6.4
    // default-constructs a QML singleton whenever it can, and QML would then see a second one.
    static Theme &instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    static bool isDark();
    void setDark(bool dark);

    static int textSize();
    static qreal textScale();
    // Snaps to the nearest step.
    void setTextSize(int percent);
    // The desktop's own text scaling, 1 for none.
    void setDesktopTextFactor(qreal factor);
    // One step larger (+1) or smaller (-1), or back to 100 % (0); tells the student the new
    // size in a transient message.
    Q_INVOKABLE void stepTextSize(int direction);

    static QString bodyFamily() { return QStringLiteral("Inter"); }
    static QString displayFamily() { return QStringLiteral("Bricolage Grotesque"); }
    // A multiple of the font size.
    static qreal displayLineHeight() { return 1.15; }
    static qreal displayLetterSpacing() { return -0.4; }

    // The style of headings, titles and large numbers: Bricolage Grotesque at `size` × `scale`
    // logical pixels, letter spacing -0.4. The colour and the line height (displayLineHeight ×
    // the scaled size) are set by the text item (DisplayText does both). QML passes
    // Theme.textScale as `scale`, so that the binding follows a change of the text size.
    Q_INVOKABLE static QFont display(qreal size, int weight, qreal scale);
    // Inter at `size` × `scale` logical pixels.
    Q_INVOKABLE static QFont body(qreal size, int weight, qreal scale);
    // The packaged outlined icon of that name (assets/icons/<name>.svg).
    Q_INVOKABLE static QUrl icon(const QString &name);

signals:
    void schemeChanged();
    void textScaleChanged();

private:
    Theme();
};
