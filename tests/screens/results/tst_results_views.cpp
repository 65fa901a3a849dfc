// Qt Quick tests of the result page, the review list and the scores tab, on real scenes against
// a loopback service.

#include "results_fixture.h"
#include "review_fixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QVariant detail(int userTestId, int correct, int total) const {
        return QVariant::fromValue(resultDetail(userTestId, correct, total));
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_fixture = std::make_unique<ResultsFixture>();
        m_fixture->signIn({1});
        m_fixture->service.on("GET", "/api/results/5/review", 200, reviewJson(500));
        m_fixture->service.on(
            "GET", "/api/results?siteId=1", 200,
            jsonArray({summaryJson(5, "2024-03-09T10:00:00Z", "exam", 75, true, "Heftruck"),
                       summaryJson(6, "2024-03-01T10:00:00Z", "exercise", 50, false, "Arbo")}));
        // Test-only access to the fixture's records.
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"), this);
    }
    void cleanupTestCase() { m_fixture.reset(); }

private:
    std::unique_ptr<ResultsFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(results_views, Setup)
#include "tst_results_views.moc"
