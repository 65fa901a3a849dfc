#include "api/answer_body.h"

#include "api/api_exception.h"
#include "api/utf8.h"

std::optional<Json> decodeAnswerBody(const QByteArray &body) {
    if (body.isEmpty())
        return std::nullopt;
    if (!isValidUtf8(body))
        throw ParseError("the answer is not UTF-8");
    // A byte order mark is text, and JSON text may not start with it.
    if (body.startsWith(QByteArrayLiteral("\xEF\xBB\xBF")))
        return std::nullopt;
    Json value = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (value.is_discarded() || value.is_null())
        return std::nullopt;
    return value;
}
