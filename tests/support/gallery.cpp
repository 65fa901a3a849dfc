#include "gallery.h"

#include "readable_text.h"
#include "theme.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {
QStringList s_messages;
QtMessageHandler s_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        s_messages << message;
}

// A QML animation (Animation and its kinds, transitions' animations included) that is running
// and will end by itself; one that loops for ever (a busy indicator) never settles.
bool finiteAnimationRuns(QObject *object) {
    return object->inherits("QQuickAbstractAnimation") && object->property("running").toBool() &&
           object->property("loops").toInt() > 0;
}

// A page stack in the middle of a push or pop (the animations of a transition do not report
// themselves as running).
bool stackMoves(QObject *object) {
    return object->inherits("QQuickStackView") && object->property("busy").toBool();
}

// A dialog or sheet still fading or sliding in or out ("opened" holds only between the two).
bool popupMoves(QObject *object) {
    return object->inherits("QQuickPopup") && object->property("visible").toBool() &&
           !object->property("opened").toBool();
}

// Every item of the scene and every object it owns. Pages a stack made have the stack as their
// visual parent only, so the walk follows the items, not just the object tree.
void collectScene(QQuickItem *item, QSet<QObject *> &scene) {
    scene.insert(item);
    // A popup is not an item; its item in the overlay belongs to it.
    if (QObject *owner = item->parent(); owner && owner->inherits("QQuickPopup"))
        scene.insert(owner);
    const QList<QObject *> owned = item->findChildren<QObject *>();
    scene.unite(QSet<QObject *>(owned.begin(), owned.end()));
    for (QQuickItem *child : item->childItems())
        collectScene(child, scene);
}

bool sceneSettled(QQuickWindow *window) {
    // Objects the window itself owns (the root of a window declared in QML, its dialogs) and
    // everything its items show.
    const QList<QObject *> owned = window->findChildren<QObject *>();
    QSet<QObject *> scene(owned.begin(), owned.end());
    collectScene(window->contentItem(), scene);
    return std::none_of(scene.begin(), scene.end(), [](QObject *object) {
        return finiteAnimationRuns(object) || stackMoves(object) || popupMoves(object);
    });
}
} // namespace

GalleryMessages::GalleryMessages() {
    s_messages.clear();
    s_previous = qInstallMessageHandler(collect);
    applyGalleryLook();
}

GalleryMessages::~GalleryMessages() {
    qInstallMessageHandler(s_previous);
}

bool GalleryMessages::isEmpty() const {
    return s_messages.isEmpty();
}

QString GalleryMessages::text() const {
    return s_messages.join(QLatin1Char('\n'));
}

QString galleryFolder() {
    // The build draws the metadata's screenshot with a gallery test into a folder of its own.
    const QString folder =
        qEnvironmentVariable("VELTORA_GALLERY_DIR", QStringLiteral(GALLERY_OUTPUT_DIR));
    QDir().mkpath(folder);
    return folder;
}

QString galleryLook() {
    return qEnvironmentVariable("VELTORA_GALLERY_LOOK");
}

void applyGalleryLook() {
    const QString look = galleryLook();
    Theme::instance().setDark(look.contains(QLatin1String("dark")));
    static const QRegularExpression size(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch match = size.match(look);
    Theme::instance().setTextSize(match.hasMatch() ? match.captured(1).toInt() : 100);
}

bool saveGalleryPicture(QQuickWindow *window, const QString &name) {
    if (!QTest::qWaitFor([window] { return sceneSettled(window); }, 10000))
        return false;
    // Grab only what a frame drawn after the last change shows.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    if (!frames.wait(5000))
        return false;
    const QImage image = window->grabWindow();
    if (image.isNull())
        return false;
    // Reported as warnings, which fail the page like any other.
    for (const QString &fault : readabilityFaults(window, image))
        qWarning().noquote() << "unreadable:" << fault;
    const QString look = galleryLook();
    const QString file = look.isEmpty() ? name : QStringLiteral("%1_%2").arg(name, look);
    return image.save(QStringLiteral("%1/%2.png").arg(galleryFolder(), file));
}
