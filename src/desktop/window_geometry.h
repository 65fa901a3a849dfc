#pragma once

// The window's size, position and maximised state, and the text size the student chose,
// remembered between runs in one settings file of its own (the only file in the program's
// configuration folder).

#include <QObject>
#include <QRect>
#include <QString>

class QWindow;

class WindowGeometry : public QObject {
    Q_OBJECT

public:
    // settingsFile: where the geometry is kept; written when this object goes.
    explicit WindowGeometry(QString settingsFile, QObject *parent = nullptr);
    ~WindowGeometry() override;

    // The settings file in the application's configuration folder.
    static QString defaultFile();

    // Before the window is first shown: gives it the remembered geometry, placed on the screens
    // there are now, and the remembered maximised state, and the theme the remembered text
    // size; then follows their changes.
    void attach(QWindow &window);

    // Writes what was last seen of the window. Runs when this object goes, too.
    void save();

    // What would be written now: the last size and position while neither maximised nor
    // minimised, and whether the window was maximised. The text size is the theme's.
    QRect normalGeometry() const { return m_normal; }
    bool maximized() const { return m_maximized; }

private:
    void _follow(QWindow &window);

    QString m_file;
    QRect m_normal;
    bool m_maximized = false;
    bool m_attached = false;
};
