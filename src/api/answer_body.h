#pragma once

// Decodes the bytes of an answer body: none for an empty body, malformed JSON or the JSON
// literal null; throws ParseError for bytes that are not UTF-8.

#include "api/models.h"

#include <QByteArray>

#include <optional>

std::optional<Json> decodeAnswerBody(const QByteArray &body);
