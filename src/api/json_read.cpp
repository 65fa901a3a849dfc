/*
 * Reads single values out of a JSON object under one set of rules. Each reader goes through
 * field(), which folds absent and null into nullptr, then checks the type and converts. The
 * variants differ only in what they do with nullptr: throw, return none or return a default. A
 * wrong type throws in all of them, so a default never hides malformed data.
 */
#include "api/json_read.h"

#include <limits>
#include <string>

namespace Read {

namespace {

[[noreturn]] void wrongType(const char *key, const char *expected) {
    throw ParseError(std::string(key) + ": expected " + expected);
}

// nlohmann keeps integers that only fit unsigned apart; beyond the signed range they are not
// integers of ours.
bool isInteger(const Json &value) {
    // Tested first because is_number_integer() is also true for unsigned values.
    // 9223372036854775807 passes; one more is refused, where reading it as qint64 would turn it
    // negative.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               std::uint64_t(std::numeric_limits<std::int64_t>::max());
    return value.is_number_integer();
}

QString toText(const Json &value) {
    const auto &s = value.get_ref<const std::string &>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

// The pointer leads into obj itself, so it is valid only while obj lives and is not changed.
const Json *field(const Json &obj, const char *key) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

void expectObject(const Json &json, const char *what) {
    if (!json.is_object())
        throw ParseError(std::string(what) + ": expected an object");
}

qint64 requiredInt(const Json &obj, const char *key) {
    const Json *v = field(obj, key);
    if (!v)
        throw ParseError(std::string(key) + ": missing");
    if (!isInteger(*v))
        wrongType(key, "an integer");
    return v->get<qint64>();
}

qint64 intOr(const Json &obj, const char *key, qint64 fallback) {
    return optInt(obj, key).value_or(fallback);
}

std::optional<qint64> optInt(const Json &obj, const char *key) {
    const Json *v = field(obj, key);
    if (!v)
        return std::nullopt;
    if (!isInteger(*v))
        wrongType(key, "an integer");
    return v->get<qint64>();
}

// An empty text counts as present and is returned as it is, not replaced by the fallback.
QString textOr(const Json &obj, const char *key, const QString &fallback) {
    return optText(obj, key).value_or(fallback);
}

std::optional<QString> optText(const Json &obj, const char *key) {
    const Json *v = field(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        wrongType(key, "a text");
    return toText(*v);
}

bool boolOr(const Json &obj, const char *key) {
    return optBool(obj, key).value_or(false);
}

std::optional<bool> optBool(const Json &obj, const char *key) {
    const Json *v = field(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        wrongType(key, "a boolean");
    return v->get<bool>();
}

double realOr(const Json &obj, const char *key) {
    const Json *v = field(obj, key);
    if (!v)
        return 0.0;
    // Whole numbers are accepted too: 75 reads as 75.0.
    if (!v->is_number())
        wrongType(key, "a number");
    return v->get<double>();
}

// Returns a reference into obj, not a copy. An empty object {} satisfies it; its keys are for the
// caller to check.
const Json &requiredObject(const Json &obj, const char *key) {
    const Json *v = field(obj, key);
    if (!v)
        throw ParseError(std::string(key) + ": missing");
    if (!v->is_object())
        wrongType(key, "an object");
    return *v;
}

} // namespace Read
