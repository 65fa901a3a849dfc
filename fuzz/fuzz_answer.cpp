// The answer path of ApiClient::_send without a socket. The input is
//   2 bytes   status, big-endian, mapped onto 100..599
//   1 byte    bit 0-1: method (GET, POST, DELETE; 3 is GET), bit 2: questions expected,
//             bit 3: a Location header follows
//   [1 byte   length n of the Location header, then n bytes of it]
//   the rest  the body
// An answer ends in a reading (success) or in ApiException or ParseError, as _send would end;
// a success is a 2xx status and a redirect status always ends in "redirect".

#include "fuzz_input.h"

#include "api/api_client.h"
#include "build_settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace {

ApiClient *client = nullptr;

const QString methods[] = {QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("DELETE"),
                           QStringLiteral("GET")};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Kept for the whole run: the client and its network manager want an application object.
    static int argc = 1;
    static char name[] = "fuzz_answer";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    client = new ApiClient(QString::fromLatin1(BuildSettings::serviceOrigin),
                           QStringLiteral("Solvinaro"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 3)
        return 0;
    HttpAnswer answer;
    answer.status = 100 + (data[0] << 8 | data[1]) % 500;
    const QString &method = methods[data[2] & 0x3];
    const bool questions = data[2] & 0x4;
    std::size_t at = 3;
    if (data[2] & 0x8 && at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        answer.location = Fuzz::bytes(data + at + 1, length);
        at += 1 + length;
    }
    answer.body = Fuzz::bytes(data + at, size - at);

    static const std::optional<QString> token = Fuzz::sealingToken();
    const bool redirect = answer.status >= 300 && answer.status <= 399;
    try {
        const ApiClient::AnswerReading reading =
            client->_readAnswer(answer, method, questions, token);
        if (!reading.success)
            ApiClient::_throwFailure(answer, reading.decoded);
        if (answer.status < 200 || answer.status > 299)
            std::abort();
    } catch (const ApiException &e) {
        if (redirect && e.code() != QLatin1String("redirect"))
            std::abort();
    } catch (const ParseError &) {
        if (redirect)
            std::abort();
    }
    return 0;
}
