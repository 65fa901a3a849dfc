// Decrypting the content of a started test of 50 questions with four options each: 300 values
// of about 500 bytes, with the token's key already derived.

#include "bench_content.h"

#include "api/content_crypto.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString jti = QStringLiteral("bench-started-test");
    const QString token = tokenFor(jti);

    Json test = Json::object();
    test["testId"] = 1;
    test["attemptToken"] = "attempt";
    // Text, feedback and four options per question: 300 values.
    test["questions"] = sealedQuestions(contentKeyFor(jti), 50, false);

    constexpr int runs = 400;
    QList<Json> copies(runs + 1, test);
    ContentCrypto::decryptQuestions(copies[runs], token); // derives the key once

    Timing timing;
    for (int i = 0; i < runs; ++i)
        timing.measure([&] { ContentCrypto::decryptQuestions(copies[i], token); });
    timing.print("decrypt started test (50 questions, 300 values)", 0.5);
    return 0;
}
