// Renders the result page (with its practice button), the review and the scores tab (with its
// trend) at 400 and 1200 wide into the gallery folder, with data from a loopback service. A page
// fails on any QML warning or when it does not settle.

#include "gallery.h"
#include "results_fixture.h"
#include "review_fixture.h"

#include "theme.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {
const QByteArray kHistory =
    jsonArray({summaryJson(1, "2024-03-01T10:00:00Z", "exercise", 50, false, "Veiligheid"),
               summaryJson(2, "2024-03-09T10:00:00Z", "exam", 75, true,
                           "Veiligheid op de werkplek voor leidinggevenden"),
               summaryJson(3, "2024-02-11T10:00:00Z", "exam", 42.5, false, "Heftruck")});

// The tree of the result's product, in which its weakest subject ("Wetten en regels") is found.
const QByteArray kTree = R"({"productId": 1, "name": "Cursus 1", "mainSubjects": [
    {"subjectId": 40, "name": "Wetten en regels", "subjects": [
      {"subjectId": 41, "name": "Arbowet", "questionCount": 5}]}]})";

// The result on a product the account has, so the page offers to practise its weakest subject.
ResultDetail practisableDetail() {
    ResultDetail detail = resultDetail(5, 4, 6);
    detail.productId = 1;
    detail.mainSubjects[1].subjectId = 40;
    return detail;
}
} // namespace

class TestResultsGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerFonts();
        m_fixture.signIn({1});
        m_fixture.service.on("GET", "/api/results/5/review", 200, reviewJson(6));
        m_fixture.service.on("GET", "/api/results?siteId=1", 200, kHistory);
        m_fixture.service.on("GET", "/api/products/1/subjects", 200, kTree);
    }

    void render_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        for (const char *page : {"ResultScreen", "ReviewScreen", "ScoresTab"}) {
            for (int width : {400, 1200})
                QTest::addRow("%s@%d", page, width) << QString::fromLatin1(page) << width;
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
        // Tall enough for the whole result page at 200 % text on 400 wide: what lies below the
        // window is not drawn, and so not checked.
        view.resize(width, 1600);
        QVariantMap properties;
        if (page != QLatin1String("ScoresTab"))
            properties.insert(QStringLiteral("detail"), QVariant::fromValue(practisableDetail()));
        view.setInitialProperties(properties);
        view.setSource(
            QUrl(QStringLiteral("qrc:/qt/qml/Veltora/screens/results/%1.qml").arg(page)));
        QVERIFY2(view.status() == QQuickView::Ready, qPrintable(messages.text()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Loaded, and the score ring has finished counting.
        QQuickItem *root = view.rootObject();
        QTRY_VERIFY(
            !root->findChild<QObject *>(QStringLiteral("busy"))->property("visible").toBool());
        if (auto *ring = root->findChild<QQuickItem *>(QStringLiteral("scoreRing")))
            QTRY_VERIFY(ring->property("settled").toBool());
        if (page == QLatin1String("ResultScreen"))
            QTRY_VERIFY(findItem(root, QStringLiteral("practiseWeakest"))->isVisible());
        if (page == QLatin1String("ScoresTab"))
            QVERIFY(findItem(root, QStringLiteral("scoreTrend"))->isVisible());

        QVERIFY(saveGalleryPicture(&view, QStringLiteral("results_%1_%2").arg(page).arg(width)));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.text()));
    }

private:
    // Delegates and list headers are found only through the item tree.
    static QQuickItem *findItem(QQuickItem *item, const QString &name) {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, name))
                return found;
        return nullptr;
    }

    ResultsFixture m_fixture;
};

QTEST_MAIN(TestResultsGallery)
#include "tst_results_gallery.moc"
