// Practising one subject: which subjects an id stands for in a product's tree, and the setup
// screen opened on one subject, with its tree from a scripted loopback service.

#include "app/navigator.h"
#include "app/toasts.h"
#include "screens/setup/setup_screen.h"
#include "screens/setup/subject_pick.h"
#include "state/secure_store.h"
#include "state/session.h"

#include "scripted_server.h"

#include <QTest>

#include <memory>

using Ids = QList<qint64>;

namespace {

// Main subject 1 with two subjects that have questions and one without; main subject 2 with
// one subject; main subject 3 without any questions at all.
const QByteArray tree = R"({"productId": 7, "name": "Veiligheid", "canDoExam": true,
    "limits": {"maxExerciseQuestions": 40, "examQuestions": 50},
    "mainSubjects": [
      {"subjectId": 1, "name": "Wetgeving", "questionCount": 7, "subjects": [
        {"subjectId": 11, "name": "Arbowet", "questionCount": 3},
        {"subjectId": 12, "name": "Milieu", "questionCount": 4},
        {"subjectId": 13, "name": "Leeg", "questionCount": 0}]},
      {"subjectId": 2, "name": "Techniek", "questionCount": 30, "subjects": [
        {"subjectId": 21, "name": "Elektra", "questionCount": 30}]},
      {"subjectId": 3, "name": "Nog niets", "questionCount": 0, "subjects": [
        {"subjectId": 31, "name": "Later", "questionCount": 0}]}]})";

// Each call parses the text afresh, so no two rows share a tree object. Malformed JSON makes
// `parse` throw instead of giving an empty tree.
ProductSubjects parsedTree() {
    return ProductSubjects::fromJson(nlohmann::ordered_json::parse(tree.toStdString()));
}

} // namespace

class TestSetupPractice : public QObject {
    Q_OBJECT

private slots:
    // Lists compare in order, so the ids must come out in tree order. For main subject 1 the zero
    // count of 13 drops it, leaving 11 and 12; asking for 13 directly gives an empty list, not 13
    // itself.
    void subjectsToPractise_data() {
        QTest::addColumn<qint64>("subjectId");
        QTest::addColumn<Ids>("ids");
        QTest::newRow("a main subject: its subjects with questions") << qint64(1) << Ids{11, 12};
        QTest::newRow("a main subject with one subject") << qint64(2) << Ids{21};
        QTest::newRow("a subject by itself") << qint64(12) << Ids{12};
        QTest::newRow("a subject without questions") << qint64(13) << Ids{};
        QTest::newRow("a main subject without questions") << qint64(3) << Ids{};
        QTest::newRow("not in the tree") << qint64(99) << Ids{};
        QTest::newRow("no subject") << qint64(0) << Ids{};
    }
    void subjectsToPractise() {
        QFETCH(qint64, subjectId);
        QFETCH(Ids, ids);
        // The leading `::` reaches the function under test; without it the name would find this
        // slot, which takes no arguments.
        QCOMPARE(::subjectsToPractise(parsedTree(), subjectId), ids);
    }

    void opensOnOneSubject_data() {
        QTest::addColumn<qint64>("subjectId");
        // The expected ids are `int` variants. QVariant compares integer types by value, so they
        // also match 64-bit ids.
        QTest::addColumn<QVariantList>("selected");
        QTest::newRow("main subject") << qint64(1) << QVariantList{11, 12};
        QTest::newRow("subject") << qint64(21) << QVariantList{21};
        QTest::newRow("unknown subject: the usual empty choice") << qint64(99) << QVariantList{};
        QTest::newRow("none given") << qint64(0) << QVariantList{};
    }
    void opensOnOneSubject() {
        QFETCH(qint64, subjectId);
        QFETCH(QVariantList, selected);
        ScriptedServer server;
        // The target is matched as a whole, so another product id or an added query string gets
        // the 404. The access token plays no part in the answer.
        server.setHandler([](const RecordedRequest &request) {
            if (request.target == "/api/products/7/subjects")
                return ScriptedResponse::json(200, tree);
            return ScriptedResponse::json(404, R"({"code": "not_found"})");
        });
        Session session(std::make_unique<MemorySecureStore>(), server.origin());
        session.api().setAccessToken(QStringLiteral("token"));
        Navigator navigator(nullptr);
        Toasts toasts(nullptr);

        Product product;
        // Must agree with the product id in the path the handler answers.
        product.productId = 7;
        product.name = QStringLiteral("Veiligheid");
        product.canDoExam = true;
        SetupScreenState state;
        state.setProduct(QVariant::fromValue(product));
        state.setOpenAsExam(false);
        state.setPractiseSubjectId(subjectId);
        // A QML engine makes these two calls while creating an object; with no engine here the
        // test makes them itself, once product, type and subject id are set.
        state.classBegin();
        state.componentComplete();
        // The tree arrives over a socket, so this keeps the event loop running until it is in; a
        // plain check would look too early.
        QTRY_VERIFY(state.loaded());

        QVERIFY(!state.exam());
        QCOMPARE(state.selectedIds(), selected);
        // The rest of the setup is as usual: the student may change the choice.
        state._toggleSub(21, true);
        // In the row for 21 the subject is already selected. Passing `true` switches it on rather
        // than flipping it, so the check holds there too.
        QVERIFY(state.selectedIds().contains(21));
    }
};

QTEST_MAIN(TestSetupPractice)

#include "tst_setup_practice.moc"
