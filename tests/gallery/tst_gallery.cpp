// Renders each gallery page at 400 and 1200 logical pixels wide and writes the PNG files.
// A page fails when it has QML errors or warnings, or when it does not settle.

#include "app/dialogs.h"
#include "app/toasts.h"
#include "gallery.h"
#include "theme.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

class GalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }

    void render_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        const QDir pages(QStringLiteral(GALLERY_PAGES_DIR));
        for (const QString &file : pages.entryList({QStringLiteral("*.qml")}, QDir::Files)) {
            for (int width : {400, 1200}) {
                const QByteArray name = QStringLiteral("%1@%2").arg(file).arg(width).toUtf8();
                QTest::newRow(name.constData()) << pages.filePath(file) << width;
            }
        }
    }

    void render() {
        QFETCH(QString, page);
        QFETCH(int, width);

        GalleryMessages messages;

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setColor(Theme::pageBackground());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(width, 800);
        view.setSource(QUrl::fromLocalFile(page));
        QVERIFY2(view.status() == QQuickView::Ready, qPrintable(messages.text()));
        QQuickItem *root = view.rootObject();
        QVERIFY(root);
        root->setWidth(width);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (root->property("ready").isValid())
            QTRY_VERIFY_WITH_TIMEOUT(root->property("ready").toBool(), 10000);
        const int height = qMax(200, qCeil(root->implicitHeight()));
        if (view.height() != height) {
            // Grab only after a frame laid out at the final size has been drawn.
            QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
            view.resize(width, height);
            QVERIFY(frames.wait());
        }

        const QString name = QFileInfo(page).completeBaseName();
        QVERIFY(saveGalleryPicture(&view, QStringLiteral("%1_%2").arg(name).arg(width)));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.text()));
    }

private:
    // Pages may use the app's message services.
    Toasts m_toasts{nullptr};
    Dialogs m_dialogs{nullptr};
};

QTEST_MAIN(GalleryTest)
#include "tst_gallery.moc"
