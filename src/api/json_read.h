#pragma once

// The reading rules every record reader follows. A key that is absent and a key whose value is
// null are alike; a value of another type than its rule allows throws ParseError. "Integer"
// means a JSON number written without fraction or exponent that fits in 64 bits.

#include "api/api_exception.h"
#include "api/models.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Read {

// The value under key, or nullptr when it is absent or null. obj must be an object.
const Json *field(const Json &obj, const char *key);
// Throws ParseError unless json is an object; every reader starts with it.
void expectObject(const Json &json, const char *what);

qint64 requiredInt(const Json &obj, const char *key);
qint64 intOr(const Json &obj, const char *key, qint64 fallback);
std::optional<qint64> optInt(const Json &obj, const char *key);
QString textOr(const Json &obj, const char *key, const QString &fallback = {});
std::optional<QString> optText(const Json &obj, const char *key);
bool boolOr(const Json &obj, const char *key);
std::optional<bool> optBool(const Json &obj, const char *key);
double realOr(const Json &obj, const char *key);
const Json &requiredObject(const Json &obj, const char *key);

// Absent or null → none; not text → ParseError; text outside the accepted ISO 8601 subset or
// outside the representable range → none.
std::optional<QDateTime> _date(const Json *value);
// The same, keeping the microseconds that QDateTime cannot hold beside the instant.
std::optional<PreciseDate> _preciseDate(const Json *value);

// Absent or null → empty; not an array, or an element that is not an object → ParseError;
// otherwise one record per element, in order.
template <typename R> QList<R> _list(const Json *value, R (*fromJson)(const Json &)) {
    QList<R> out;
    if (!value)
        return out;
    if (!value->is_array())
        throw ParseError("expected an array");
    out.reserve(qsizetype(value->size()));
    for (const Json &element : *value) {
        if (!element.is_object())
            throw ParseError("expected an object in the array");
        out.append(fromJson(element));
    }
    return out;
}

template <typename R>
QList<R> listOf(const Json &obj, const char *key, R (*fromJson)(const Json &)) {
    return _list(field(obj, key), fromJson);
}

} // namespace Read
