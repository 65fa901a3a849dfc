#pragma once

// The gallery's one renderer. Gallery tests show a page, bring it into the state worth a look,
// and save what the window shows as a PNG in the build's gallery folder, to be checked by eye
// and compared between changes. A picture is taken only after every finite animation in the
// scene has run out and a frame has been drawn since; a page fails when it logs a warning, and
// every text the picture shows is checked as the student must be able to read it (readable_text.h:
// contrast, overlap, cut off), each fault a warning.
//
//     GalleryMessages messages;                 // collects warnings while it lives
//     ... show the page, act on it ...
//     QVERIFY(saveGalleryPicture(window, QStringLiteral("login_400")));
//     QVERIFY2(messages.isEmpty(), qPrintable(messages.text()));

#include <QString>
#include <QStringList>

class QQuickWindow;

// Collects every message above debug and info while it lives; restores the previous handler.
class GalleryMessages {
public:
    GalleryMessages();
    ~GalleryMessages();
    GalleryMessages(const GalleryMessages &) = delete;
    GalleryMessages &operator=(const GalleryMessages &) = delete;

    bool isEmpty() const;
    // The messages, one per line.
    QString text() const;
};

// The look the pictures are drawn in, from VELTORA_GALLERY_LOOK: "dark", a text size in per cent
// ("200"), or both ("dark-200"); empty for the light scheme at 100 %. The look's name is added
// to each picture's name.
QString galleryLook();
// Gives the theme that look; GalleryMessages does it when a page starts.
void applyGalleryLook();

// The folder the pictures go to (created on first use).
QString galleryFolder();

// Waits (up to ten seconds) until no finite animation of the window's scene runs and a frame
// has been drawn since, then saves the window's picture as <galleryFolder>/<name>.png.
bool saveGalleryPicture(QQuickWindow *window, const QString &name);
