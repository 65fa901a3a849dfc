#pragma once

// The wire format of the service's answers: how records of the catalogue and the result stores
// are written as JSON, and how request bodies and path parameters are read.

#include "catalog.h"
#include "content_sealer.h"
#include "http_types.h"
#include "result_store.h"
#include "scoring.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

namespace Wire {

std::string utf8(const QString &text);

// A moment as the client reads it: UTC, to the second, with a Z.
QString isoDate(const QDateTime &when);

// The address of a picture of the media library at this origin; empty for no picture.
QString mediaUrl(const QString &origin, const QString &name);
// The same as JSON: null for no picture.
Json optionalUrl(const QString &origin, const QString &name);

// A strictly decimal, positive path parameter.
std::optional<qint64> pathId(const QString &segment);

// The request body when it is a JSON object.
std::optional<Json> bodyObject(const HttpRequest &request);

// An attempt token is stored only as its hash.
QByteArray attemptHash(const QString &token);

enum class QuestionView {
    Practice, // correctness and explanation as the bank has them
    Exam,     // no hint of the right answer
    Review,   // everything, with the given and the right answer stated
};

// A question as sent: texts sealed (unless the bank sends it plain), with as much of the right
// answer as the view allows; a review states the given answer too.
Json questionJson(const Catalog &catalog, const QuestionRecord &q, QuestionView view,
                  const ContentSealer &sealer, const QString &origin,
                  std::optional<std::optional<qint64>> given = std::nullopt);

// A score's breakdown as stored with the result (picture names, not addresses).
Json breakdownJson(const QList<ScoreNode> &nodes);

// A result as a row of the history, and in full.
Json summaryJson(const StoredResult &r);
Json detailJson(const StoredResult &r, const QString &origin);

} // namespace Wire
