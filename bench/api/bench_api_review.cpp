// Reading a review answer of 500 questions end to end: from the answer's bytes to the list of
// questions, decryption included; once in process and once through the client over loopback.

#include "bench_content.h"

#include "api/answer_body.h"
#include "api/api_client.h"
#include "api/content_crypto.h"
#include "api/json_read.h"

#include "run_task.h"
#include "scripted_server.h"

#include <QCoreApplication>

namespace {

QList<Question> readReview(const QByteArray &bytes, const QString &token) {
    std::optional<Json> json = decodeAnswerBody(bytes);
    ContentCrypto::decryptQuestions(*json, token);
    return Read::_list(&json->at("questions"), &Question::fromJson);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString jti = QStringLiteral("bench-review");
    const QString token = tokenFor(jti);
    Json review = Json::object();
    review["questions"] = sealedQuestions(contentKeyFor(jti), 500, true);
    const QByteArray bytes = QByteArray::fromStdString(review.dump());

    if (readReview(bytes, token).size() != 500)
        return 1;
    Timing inProcess;
    for (int i = 0; i < 40; ++i)
        inProcess.measure([&] { readReview(bytes, token); });
    inProcess.print("review of 500 questions, bytes to records", 25);

    ScriptedServer server;
    server.setHandler([&](const RecordedRequest &) { return ScriptedResponse::json(200, bytes); });
    ApiClient client(server.origin(), QStringLiteral("Solvinaro"));
    client.setAccessToken(token);
    Timing loopback;
    for (int i = 0; i < 20; ++i)
        loopback.measure([&] { runTask(client.review(1)); });
    loopback.print("review of 500 questions through ApiClient over loopback", 25);
    return 0;
}
