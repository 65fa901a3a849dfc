#pragma once

// The pictures the service serves (site heroes, product and subject pictures, question
// drawings). Each is described in a data file as a background and a few flat shapes and drawn
// on first request; the PNG bytes are kept afterwards.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class MediaLibrary {
public:
    // Throws std::runtime_error when the description file cannot be read.
    static MediaLibrary load(const QString &path);

    bool contains(const QString &name) const;
    // PNG bytes of a picture; none for an unknown name.
    std::optional<QByteArray> png(const QString &name);

private:
    nlohmann::ordered_json m_descriptions = nlohmann::ordered_json::object();
    QHash<QString, QByteArray> m_cache;
};
