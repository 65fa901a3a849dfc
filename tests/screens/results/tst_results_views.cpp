// Qt Quick tests of the result page, the review list and the scores tab, on real scenes against
// a loopback service.

#include "qml_fixture.h"
#include "results_fixture.h"
#include "review_fixture.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QVariant detail(int userTestId, int correct, int total) const {
        return QVariant::fromValue(resultDetail(userTestId, correct, total));
    }
    // How often the service was asked for that path so far.
    Q_INVOKABLE int requestCount(const QString &path) const {
        return int(m_fixture->service.targets("GET").count(path.toUtf8()));
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_fixture = std::make_unique<ResultsFixture>();
        m_fixture->signIn({1});
        m_fixture->service.on("GET", "/api/results/5/review", 200, reviewJson(500));
        // The scenes build their records through detail().
        registerQmlFixture(this);
        m_fixture->service.on(
            "GET", "/api/results?siteId=1", 200,
            jsonArray({summaryJson(5, "2024-03-09T10:00:00Z", "exam", 75, true, "Heftruck"),
                       summaryJson(6, "2024-03-01T10:00:00Z", "exercise", 50, false, "Arbo")}));
        // An id above 2^31, as a long-running service hands out.
        m_fixture->service.on("GET", "/api/results/4294967301", 200,
                              R"({"userTestId":4294967301,"date":"2024-03-05T10:00:00Z",)"
                              R"("type":"exam","correct":1,"total":2,"percentage":50,)"
                              R"("passed":false})");
    }
    void cleanupTestCase() { m_fixture.reset(); }

private:
    std::unique_ptr<ResultsFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(results_views, Setup)
#include "tst_results_views.moc"
