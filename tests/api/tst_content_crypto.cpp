// Decryption of question content with vectors sealed here, on its own and through the
// transport against a scripted server.

#include "api/api_client.h"
#include "api/content_crypto.h"

#include "crypto_vectors.h"
#include "failure_code.h"
#include "run_task.h"
#include "scripted_server.h"

#include <QtTest>

namespace {

// "code:message" of the ApiException a task failed with.
QString codeOf(const std::exception_ptr &error) {
    // Joining both parts lets a single comparison check the failure's kind and the message shown
    // to the user.
    return failureCode(error) + QLatin1Char(':') + failureMessage(error);
}

// One question whose text is `text`, as the service would send it.
Json questionWithText(Json text) {
    // The identifier is fixed, since the tests using this helper look at the text alone. `text` is
    // a `Json` and not a string, so it takes sealed and plain values alike.
    Json question = Json::object();
    question["questionId"] = 1;
    question["text"] = std::move(text);
    return question;
}

QByteArray body(const Json &json) {
    return QByteArray::fromStdString(json.dump());
}

} // namespace

// Covers `ContentCrypto` directly and as used by `ApiClient`. Token and key are made from the same
// jti, through `tokenFor` and `contentKeyFor`; a test that wants a failure breaks that pairing,
// the sealed bytes or the JSON's shape. The tests with a `ScriptedServer` queue their responses
// first, in the order in which the client will ask for them.
class ContentCryptoTest : public QObject {
    Q_OBJECT

private slots:
    void decryptsQuestionContentInPlace();
    void decryptsATopLevelArray();
    void badValuesFail_data();
    void badValuesFail();
    void tokens_data();
    void tokens();
    void oneDerivationPerTokenIdentity();
    void failuresReachTheCallerAsDecrypt();
    void repetitionDecryptsWithTheNewToken();
};

void ContentCryptoTest::decryptsQuestionContentInPlace() {
    const QString token = tokenFor(QStringLiteral("jti-in-place"));
    const QByteArray key = contentKeyFor(QStringLiteral("jti-in-place"));
    // Placed in `imageUrl` and `subjectName` to show that sealed values outside the content fields
    // are left as they are. It is kept in a variable because sealing uses a random nonce: a second
    // call would give a different string to compare with.
    const std::string untouched = sealed(key, "niet aanraken");

    Json data = Json::object();
    data["testId"] = 3;
    data["questions"] = Json::array();
    Json first = Json::object();
    first["questionId"] = 1;
    first["text"] = sealed(key, "<p>Wat is één volt × één ampère?</p>");
    // No "enc1:" prefix, so the text has to pass through unchanged.
    first["feedback"] = "Gewoon tekst";
    first["imageUrl"] = untouched;
    first["subjectName"] = untouched;
    first["answers"] = Json::array();
    first["answers"].push_back(Json::object({{"answerId", 1}, {"text", sealed(key, "1 watt")}}));
    // An empty text still seals to 28 bytes, 12 of nonce and 16 of tag: the shortest valid value.
    first["answers"].push_back(Json::object({{"answerId", 2}, {"text", sealed(key, "")}}));
    // The prefix is compared with its case, so this counts as plain text.
    first["answers"].push_back(Json::object({{"answerId", 3}, {"text", "ENC1:in hoofdletters"}}));
    // An answer without a text comes back with `text` set to null.
    first["answers"].push_back(Json::object({{"answerId", 4}}));
    data["questions"].push_back(first);
    // The same goes for a question, while a missing `answers` is not added and a null `feedback`
    // stays null.
    data["questions"].push_back(Json::object({{"questionId", 2}, {"feedback", nullptr}}));

    ContentCrypto::decryptQuestions(data, token);

    Json expected = Json::object();
    expected["testId"] = 3;
    expected["questions"] = Json::array();
    Json plain = Json::object();
    plain["questionId"] = 1;
    plain["text"] = "<p>Wat is één volt × één ampère?</p>";
    plain["feedback"] = "Gewoon tekst";
    plain["imageUrl"] = untouched;
    plain["subjectName"] = untouched;
    plain["answers"] = Json::array();
    plain["answers"].push_back(Json::object({{"answerId", 1}, {"text", "1 watt"}}));
    plain["answers"].push_back(Json::object({{"answerId", 2}, {"text", ""}}));
    plain["answers"].push_back(Json::object({{"answerId", 3}, {"text", "ENC1:in hoofdletters"}}));
    plain["answers"].push_back(Json::object({{"answerId", 4}, {"text", nullptr}}));
    expected["questions"].push_back(plain);
    expected["questions"].push_back(
        Json::object({{"questionId", 2}, {"feedback", nullptr}, {"text", nullptr}}));
    // Comparing the whole dump also catches members that were added, lost or changed by accident.
    QCOMPARE(data.dump(), expected.dump());
}

void ContentCryptoTest::decryptsATopLevelArray() {
    const QByteArray key = contentKeyFor(QStringLiteral("jti-array"));
    // Here the data is the list of questions itself, without an object holding a "questions"
    // member.
    Json data = Json::array({questionWithText(sealed(key, "vraag"))});
    ContentCrypto::decryptQuestions(data, tokenFor(QStringLiteral("jti-array")));
    QCOMPARE(data[0]["text"].get<std::string>(), std::string("vraag"));
}

void ContentCryptoTest::badValuesFail_data() {
    QTest::addColumn<QByteArray>("questions"); // the "questions" array

    const QByteArray key = contentKeyFor(QStringLiteral("jti-bad"));
    QByteArray tampered = sealBytes(key, "vraag");
    // The tag comes last in the sealed bytes, so this flips one bit of the tag and leaves nonce
    // and ciphertext intact.
    tampered[tampered.size() - 1] = char(tampered[tampered.size() - 1] ^ 0x01);
    // An empty text seals to 12 + 0 + 16 = 28 bytes; cutting it to 27 leaves too little for a
    // nonce and a tag.
    const QByteArray shortValue = sealBytes(key, "").left(27);
    // 0xC3 opens a two-byte sequence that 0x28 cannot continue. The value is sealed properly, so
    // decryption succeeds and the failure has to come from the check of the text.
    const QByteArray notUtf8 = sealBytes(key, "\xC3\x28");
    const QByteArray otherKey = sealBytes(contentKeyFor(QStringLiteral("jti-other")), "vraag");
    // Base64 holds no quotes or backslashes, so the value can go into the JSON without escaping.
    const auto withText = [](const QByteArray &value) {
        return QByteArray(R"([{"questionId":1,"text":")" + value + R"("}])");
    };

    QTest::newRow("tag altered in one bit") << withText("enc1:" + tampered.toBase64());
    QTest::newRow("fewer than 28 bytes") << withText("enc1:" + shortValue.toBase64());
    QTest::newRow("sealed under another key") << withText("enc1:" + otherKey.toBase64());
    QTest::newRow("base64 that cannot be decoded") << withText("enc1:@@@@");
    QTest::newRow("plain text that is not UTF-8") << withText("enc1:" + notUtf8.toBase64());
    // From here on nothing is sealed: the rows fail on the shape of the JSON, not on decryption.
    QTest::newRow("text as a number") << QByteArray(R"([{"questionId":1,"text":5}])");
    QTest::newRow("feedback as an object") << QByteArray(R"([{"questionId":1,"feedback":{}}])");
    QTest::newRow("question not an object") << QByteArray(R"([1])");
    QTest::newRow("answers not an array") << QByteArray(R"([{"questionId":1,"answers":"a"}])");
    QTest::newRow("answer not an object") << QByteArray(R"([{"questionId":1,"answers":[null]}])");
}

void ContentCryptoTest::badValuesFail() {
    QFETCH(QByteArray, questions);
    Json data = Json::object({{"questions", Json::parse(questions.toStdString())}});
    // Accepts whatever exception derives from `std::exception`; the mapping to a failure code is
    // tested through the client.
    QVERIFY_THROWS_EXCEPTION(
        std::exception, ContentCrypto::decryptQuestions(data, tokenFor(QStringLiteral("jti-bad"))));
}

void ContentCryptoTest::tokens_data() {
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<QString>("jti"); // expected, or the failure's message

    QTest::newRow("jti") << std::optional<QString>(tokenFor(QStringLiteral("abc-123")))
                         << "abc-123";
    // This payload is 11 bytes, giving 15 characters where padded base64 has 16. The row above has
    // 27 bytes, which need no padding, so the two cover decoding with and without a dropped "=".
    QTest::newRow("unpadded payload of every length")
        << std::optional<QString>(tokenWithPayload(R"({"jti":"x"})")) << "x";
    QTest::newRow("no token") << std::optional<QString>() << "geen geldig token";
    QTest::newRow("two parts") << std::optional<QString>(QStringLiteral("a.b"))
                               << "geen geldig token";
    QTest::newRow("four parts") << std::optional<QString>(QStringLiteral("a.b.c.d"))
                                << "geen geldig token";
    QTest::newRow("payload without jti")
        << std::optional<QString>(tokenWithPayload(R"({"sub":"1"})")) << "token zonder jti";
    QTest::newRow("jti as number")
        << std::optional<QString>(tokenWithPayload(R"({"jti":7})")) << "token zonder jti";
    // An empty expectation stands for a failure whose wording is left open, as it comes from the
    // parser or decoder.
    QTest::newRow("payload not JSON") << std::optional<QString>(tokenWithPayload("jti")) << "";
    QTest::newRow("payload not base64url") << std::optional<QString>(QStringLiteral("a.*.c")) << "";
}

void ContentCryptoTest::tokens() {
    QFETCH(std::optional<QString>, token);
    QFETCH(QString, jti);

    // Holds either the jti or the failure's message, so one column serves the rows that succeed
    // and those that fail.
    QString actual;
    try {
        actual = ContentCrypto::_jti(token);
    } catch (const std::exception &e) {
        actual = QString::fromUtf8(e.what());
        if (jti.isEmpty())
            return; // any failure will do
    }
    QCOMPARE(actual, jti);

    // A bad token does no harm while there is nothing to decrypt.
    Json empty = Json::object({{"questions", Json::array()}});
    // These calls pass by not throwing: an empty list and a missing one must not make the token be
    // examined.
    ContentCrypto::decryptQuestions(empty, token);
    Json none = Json::object({{"testId", 1}});
    ContentCrypto::decryptQuestions(none, token);
}

void ContentCryptoTest::oneDerivationPerTokenIdentity() {
    ScriptedServer server;
    // A response whose question is sealed for the given jti, readable only while the client holds
    // the matching token.
    const auto review = [](const QString &jti) {
        Json answer = Json::object();
        answer["questions"] =
            Json::array({questionWithText(sealed(contentKeyFor(jti), "vraag " + jti.toUtf8()))});
        return ScriptedResponse::json(200, body(answer));
    };
    server.enqueue(review(QStringLiteral("first")));
    server.enqueue(review(QStringLiteral("first")));
    server.enqueue(review(QStringLiteral("second")));
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));

    client.setAccessToken(tokenFor(QStringLiteral("first")));
    // The counter is shared by the whole process and earlier tests may have raised it, so the
    // checks below use the difference.
    const quint64 before = ContentCrypto::_derivations();
    QCOMPARE(runTask(client.review(1)).first().text, QStringLiteral("vraag first"));
    QCOMPARE(runTask(client.redo(1)).first().text, QStringLiteral("vraag first"));
    // Two responses under the same jti cost one derivation: the second call, though to another
    // endpoint, reuses the key.
    QCOMPARE(ContentCrypto::_derivations(), before + 1);

    client.setAccessToken(tokenFor(QStringLiteral("second")));
    QCOMPARE(runTask(client.review(1)).first().text, QStringLiteral("vraag second"));
    // A new jti adds exactly one more, and the text read above shows that the old key was not used
    // for it.
    QCOMPARE(ContentCrypto::_derivations(), before + 2);
}

void ContentCryptoTest::failuresReachTheCallerAsDecrypt() {
    ScriptedServer server;
    QByteArray tampered = sealBytes(contentKeyFor(QStringLiteral("t")), "vraag");
    // The nonce takes bytes 0 to 11 and the five letters 12 to 16, so byte 20 lies in the tag.
    tampered[20] = char(tampered[20] ^ 0x10);
    Json answer = Json::object();
    answer["testId"] = 1;
    answer["questions"] =
        Json::array({questionWithText("enc1:" + tampered.toBase64().toStdString())});
    server.enqueue(ScriptedResponse::json(200, body(answer)));
    // Nothing sealed here: the failure of the second call must come from the token alone.
    server.enqueue(ScriptedResponse::json(200, R"({"testId":1,"questions":[{"questionId":1}]})"));
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    const QString decrypt = QStringLiteral(
        "decrypt:De vragen konden niet worden gelezen. Werk de app bij of probeer het opnieuw.");

    client.setAccessToken(tokenFor(QStringLiteral("t")));
    QCOMPARE(codeOf(errorOf(client.startExercise(1, {2}, 3))), decrypt);

    // Valid as a token but without a jti. Unlike the empty list in `tokens`, this response has a
    // question, and that is enough to make the missing jti a failure.
    client.setAccessToken(tokenWithPayload(R"({"sub":"1"})"));
    QCOMPARE(codeOf(errorOf(client.startExam(1, std::nullopt, false))), decrypt);
}

void ContentCryptoTest::repetitionDecryptsWithTheNewToken() {
    ScriptedServer server;
    const QString fresh = tokenFor(QStringLiteral("fresh"));
    // The first response rejects the stale token, which sets off the handler; the second answers
    // the repeated request.
    server.enqueue(ScriptedResponse::json(401, R"({"code":"invalid_token"})"));
    Json answer = Json::object();
    // Sealed for the fresh token: had the client kept the key or token from when the call began,
    // decryption would fail.
    answer["questions"] =
        Json::array({questionWithText(sealed(contentKeyFor(QStringLiteral("fresh")), "nieuw"))});
    server.enqueue(ScriptedResponse::json(200, body(answer)));
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    client.setAccessToken(tokenFor(QStringLiteral("stale")));
    // Returning true tells the client to repeat the request, so the new token has to be set before
    // that.
    client.setOnUnauthorized([&]() -> QCoro::Task<bool> {
        client.setAccessToken(fresh);
        co_return true;
    });

    QCOMPARE(runTask(client.review(5)).first().text, QStringLiteral("nieuw"));
    // Request 0 was the rejected one; request 1 is its repetition and must carry the new token.
    QCOMPARE(server.requests().at(1).header("Authorization"), "Bearer " + fresh.toUtf8());
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(ContentCryptoTest)
#include "tst_content_crypto.moc"
