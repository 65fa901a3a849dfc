// The setup screen as the student sees it, on the offscreen platform: layouts on both sides of
// the large breakpoint, disabled states and the keyboard. The subject trees come from a scripted
// loopback service through a real session.

#include "app/navigator.h"
#include "app/toasts.h"
#include "requests_settled.h"
#include "state/secure_store.h"
#include "state/session.h"

#include "gallery.h"
#include "qml_fixture.h"
#include "scripted_server.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Product 7: an ordinary tree. Product 9: a demo tree in which no subject has questions.
const QByteArray ordinaryTree = R"({"productId": 7, "canDoExam": true,
    "limits": {"maxExerciseQuestions": 40, "examQuestions": 50, "maxSecondsPerQuestion": 72},
    "mainSubjects": [
      {"subjectId": 1, "name": "Wetgeving", "questionCount": 7, "subjects": [
        {"subjectId": 11, "name": "Arbowet", "questionCount": 3},
        {"subjectId": 12, "name": "Milieu", "questionCount": 4}]},
      {"subjectId": 2, "name": "Techniek", "questionCount": 30, "subjects": [
        {"subjectId": 21, "name": "Elektra", "questionCount": 30}]}]})";
const QByteArray emptyTree = R"({"productId": 9, "canDoExam": false,
    "mainSubjects": [
      {"subjectId": 3, "name": "Leeg", "questionCount": 0, "subjects": [
        {"subjectId": 31, "name": "Niets", "questionCount": 0}]}]})";

// Question content is decrypted with a key derived from the token's "jti": the token must
// carry one even though nothing here is encrypted.
const QString token = QStringLiteral("eyJhbGciOiJub25lIn0.eyJqdGkiOiJhYmMifQ.c2ln");

} // namespace

// Hands QML tests the records that pages are opened with.
class SetupViewFixture : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QVariant product(int productId, bool canDoExam) const {
        Product product;
        product.productId = productId;
        product.name = QStringLiteral("VCA Basis");
        product.canDoExam = canDoExam;
        return QVariant::fromValue(product);
    }
    Q_INVOKABLE QString toastText() const { return Toasts::instance()->text(); }
    // The requests the course service has had so far.
    Q_INVOKABLE int requestCount() const { return server ? int(server->requests().size()) : 0; }

    const ScriptedServer *server = nullptr;

    // Saves what the window shows to the gallery folder as setup_{name}.png.
    Q_INVOKABLE bool saveToGallery(QQuickWindow *window, const QString &name) const {
        return saveGalleryPicture(window, QStringLiteral("setup_") + name);
    }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        applyGalleryLook();
        m_server = std::make_unique<ScriptedServer>();
        m_server->setHandler([](const RecordedRequest &request) {
            if (request.target == "/api/products/7/subjects")
                return ScriptedResponse::json(200, ordinaryTree);
            if (request.target == "/api/products/9/subjects")
                return ScriptedResponse::json(200, emptyTree);
            // A start answers a little later, so the busy button can be seen.
            return ScriptedResponse::json(200, R"({"testId": 1, "questions": []})").after(200ms);
        });
        m_session =
            std::make_unique<Session>(std::make_unique<MemorySecureStore>(), m_server->origin());
        m_session->api().setAccessToken(token);
        m_fixture.server = m_server.get();
        registerQmlFixture(&m_fixture);
    }

    void cleanupTestCase() {
        if (m_session)
            requestsSettled(*m_session);
        m_session.reset();
        m_server.reset();
    }

private:
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<Session> m_session;
    Navigator m_navigator{nullptr};
    Toasts m_toasts{nullptr};
    SetupViewFixture m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(setup_view, Setup)
#include "tst_setup_view.moc"
