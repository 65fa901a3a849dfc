#pragma once

// The one light theme of the program: the palette, the tonal roles of the accent's colour
// scheme, the display text style and the packaged icons. Stateless; the same for every brand.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Registers the packaged Inter and Bricolage Grotesque fonts and makes Inter the application
// font. Call once after the QGuiApplication exists and before the first window; later calls do
// nothing.
void registerFonts();

#define VELTORA_THEME_COLOR(name, argb)                                                            \
    Q_PROPERTY(QColor name READ name CONSTANT)                                                     \
public:                                                                                            \
    static QColor name() {                                                                         \
        return QColor::fromRgba(argb);                                                             \
    }                                                                                              \
                                                                                                   \
private:

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The palette.
    VELTORA_THEME_COLOR(accent, 0xFF0792AB)
    VELTORA_THEME_COLOR(accentDark, 0xFF05677A)
    VELTORA_THEME_COLOR(accentSoft, 0xFFE3F6FA)
    VELTORA_THEME_COLOR(ink, 0xFF151829)
    VELTORA_THEME_COLOR(inkMuted, 0xFF4B5068)
    VELTORA_THEME_COLOR(inkFaint, 0xFF8A8FA8)
    VELTORA_THEME_COLOR(border, 0xFFE4E6F0)
    VELTORA_THEME_COLOR(hairline, 0xFFEFF0F7)
    VELTORA_THEME_COLOR(pageBackground, 0xFFF1F3F9)
    VELTORA_THEME_COLOR(success, 0xFF1A8A5C)
    VELTORA_THEME_COLOR(successSoft, 0xFFE4F4EC)
    VELTORA_THEME_COLOR(danger, 0xFFD23F32)
    VELTORA_THEME_COLOR(dangerSoft, 0xFFFBE9E7)
    VELTORA_THEME_COLOR(warning, 0xFFC97F13)
    VELTORA_THEME_COLOR(warningSoft, 0xFFFCF2DE)
    // Surfaces: cards, the title bar, inputs, navigation.
    VELTORA_THEME_COLOR(white, 0xFFFFFFFF)

    // The brand teal of hero areas and the splash page.
    VELTORA_THEME_COLOR(heroLight, 0xFF09ABC9)
    VELTORA_THEME_COLOR(heroDeep, 0xFF067A8F)

    // Tonal roles of the light "tonal spot" scheme of the seed 0xFF0792AB, computed once with
    // @material/material-color-utilities 0.4.0 (SchemeTonalSpot(Hct.fromInt(seed), false, 0),
    // MaterialDynamicColors.<role>.getArgb). Primary is pinned to accent, surface to white and
    // error to danger, so those roles are not listed here.
    VELTORA_THEME_COLOR(onPrimary, 0xFFFFFFFF)
    VELTORA_THEME_COLOR(primaryContainer, 0xFFADECFF)
    VELTORA_THEME_COLOR(onPrimaryContainer, 0xFF004E5D)
    VELTORA_THEME_COLOR(secondary, 0xFF4B6269)
    VELTORA_THEME_COLOR(onSecondary, 0xFFFFFFFF)
    VELTORA_THEME_COLOR(secondaryContainer, 0xFFCEE7EF)
    VELTORA_THEME_COLOR(onSecondaryContainer, 0xFF334A51)
    VELTORA_THEME_COLOR(tertiary, 0xFF575C7E)
    VELTORA_THEME_COLOR(tertiaryContainer, 0xFFDEE1FF)
    VELTORA_THEME_COLOR(onTertiaryContainer, 0xFF3F4565)
    VELTORA_THEME_COLOR(onSurface, 0xFF171C1E)
    VELTORA_THEME_COLOR(onSurfaceVariant, 0xFF3F484B)
    VELTORA_THEME_COLOR(surfaceVariant, 0xFFDBE4E7)
    VELTORA_THEME_COLOR(surfaceContainerLowest, 0xFFFFFFFF)
    VELTORA_THEME_COLOR(surfaceContainerLow, 0xFFEFF4F7)
    VELTORA_THEME_COLOR(surfaceContainer, 0xFFE9EFF1)
    VELTORA_THEME_COLOR(surfaceContainerHigh, 0xFFE4E9EB)
    VELTORA_THEME_COLOR(surfaceContainerHighest, 0xFFDEE3E5)
    VELTORA_THEME_COLOR(outline, 0xFF70797C)
    VELTORA_THEME_COLOR(outlineVariant, 0xFFBFC8CB)
    VELTORA_THEME_COLOR(inverseSurface, 0xFF2C3133)
    VELTORA_THEME_COLOR(inverseOnSurface, 0xFFECF2F4)
    VELTORA_THEME_COLOR(inversePrimary, 0xFF85D2E7)
    VELTORA_THEME_COLOR(scrim, 0xFF000000)

    Q_PROPERTY(QString bodyFamily READ bodyFamily CONSTANT)
    Q_PROPERTY(QString displayFamily READ displayFamily CONSTANT)
    Q_PROPERTY(qreal displayLineHeight READ displayLineHeight CONSTANT)
    Q_PROPERTY(qreal displayLetterSpacing READ displayLetterSpacing CONSTANT)

public:
    explicit Theme(QObject *parent = nullptr);
    static Theme *create(QQmlEngine *, QJSEngine *);

    static QString bodyFamily() { return QStringLiteral("Inter"); }
    static QString displayFamily() { return QStringLiteral("Bricolage Grotesque"); }
    // A multiple of the font size.
    static qreal displayLineHeight() { return 1.15; }
    static qreal displayLetterSpacing() { return -0.4; }

    // The style of headings, titles and large numbers: Bricolage Grotesque at `size` logical
    // pixels, letter spacing -0.4. The colour and the line height (displayLineHeight × size)
    // are set by the text item (DisplayText does both).
    Q_INVOKABLE static QFont display(qreal size, int weight = 700);
    // Inter at `size` logical pixels.
    Q_INVOKABLE static QFont body(qreal size, int weight = 400);
    // The packaged outlined icon of that name (assets/icons/<name>.svg).
    Q_INVOKABLE static QUrl icon(const QString &name);
};
