// Question content of any answer body, decrypted under the token that the seed answers were
// sealed under. Decoding may refuse the body (ParseError) and decryption the content
// (std::runtime_error, which the transport reports as "decrypt"); nothing else may come out.

#include "fuzz_input.h"

#include "api/answer_body.h"
#include "api/api_exception.h"
#include "api/content_crypto.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const std::optional<QString> token = Fuzz::sealingToken();
    std::optional<Json> body;
    try {
        body = decodeAnswerBody(Fuzz::bytes(data, size));
    } catch (const ParseError &) {
        return 0;
    }
    if (!body)
        return 0;
    try {
        ContentCrypto::decryptQuestions(*body, token);
    } catch (const std::runtime_error &) {
    }
    return 0;
}
