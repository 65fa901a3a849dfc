#pragma once

// What the fuzz targets share: the input as bytes without a copy, local time with summer time,
// and the access token that the seed answers were sealed under.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace Fuzz {

// The input as a QByteArray over libFuzzer's own buffer, so that a read past its end is caught.
inline QByteArray bytes(const std::uint8_t *data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Local time of the students, with its summer-time gaps and overlaps.
inline void useDutchLocalTime() {
    setenv("TZ", "Europe/Amsterdam", 1);
    tzset();
}

// The access token under which the bundled service (development content key) sealed the
// question texts in the seed corpora: its jti names their content key, so decryption gets past
// the tag check for them. The service's signature is not examined by the client.
inline const QString &sealingToken() {
    static const QString token = QStringLiteral(
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
        "eyJzdWIiOiIxIiwic2l0ZSI6IlNvbHZpbmFybyIsImRlbW8iOmZhbHNlLCJqdGkiOiJGLVpNbWlPbDRlRmJ2N3Zs"
        "SklSVUZBIiwiaWF0IjoxNzk3MzY0MTcxLCJleHAiOjE3OTczNjc3NzF9."
        "1d6c3hZ6UIxddYZ30GPZFVZJaZq2FYfRnlmbYTNmaBs");
    return token;
}

} // namespace Fuzz
