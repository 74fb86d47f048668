/*
 * Encoding writes each description with a trailing comma, in the set's order. Decoding splits on
 * commas and skips empty pieces, so ",a,,b" gives {a, b}.
 */
#include "event_descriptions.h"

namespace {
constexpr char kSeparator = ',';
}

std::string EncodeDescriptions(const DescriptionSet& descriptions) {
    std::string stored;
    for (const std::string& description : descriptions) {
        stored += description;
        stored += kSeparator;
    }
    return stored;
}

DescriptionSet DecodeDescriptions(std::string_view stored) {
    DescriptionSet descriptions;
    std::size_t start = stored.find_first_not_of(kSeparator);
    while (start != std::string_view::npos) {
        // With no further comma, end is npos, substr takes the rest and the next search ends the
        // loop.
        const std::size_t end = stored.find(kSeparator, start);
        descriptions.emplace(stored.substr(start, end - start));
        start = stored.find_first_not_of(kSeparator, end);
    }
    return descriptions;
}
