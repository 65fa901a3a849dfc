// The date-time reader over any value: the input as JSON when it is JSON, else as the bytes of
// a text. Only a value that is not a text may be refused (ParseError); a date it yields is valid,
// in UTC or local time, and within 100,000,000 days of the epoch.

#include "fuzz_input.h"

#include "api/json_read.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::useDutchLocalTime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *begin = reinterpret_cast<const char *>(data);
    Json value = Json::parse(begin, begin + size, nullptr, false);
    if (value.is_discarded())
        value = std::string(begin, size);

    std::optional<QDateTime> date;
    try {
        date = Read::_date(&value);
    } catch (const ParseError &) {
        if (value.is_string())
            std::abort();
        return 0;
    }
    if (!date)
        return 0;
    constexpr qint64 maxMSecs = 100'000'000LL * 86'400'000LL;
    const qint64 ms = date->toMSecsSinceEpoch();
    if (!date->isValid() || (date->timeSpec() != Qt::UTC && date->timeSpec() != Qt::LocalTime) ||
        ms > maxMSecs || ms < -maxMSecs)
        std::abort();
    return 0;
}
