// Feeds arbitrary bytes to the events editor as the stored "Event
// Descriptions" value, exactly as the registry hands them over: any type, any
// length, with or without a terminating NUL. Whatever the bytes, the list read
// must hold only descriptions that can be stored, and writing it back and
// reading it again must give the same list.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "event_descriptions.h"
#include "registry_value.h"

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "event_descriptions_fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored =
        TextOfValue(std::string_view(reinterpret_cast<const char*>(data), size));
    const DescriptionSet descriptions = DecodeDescriptions(stored);
    for (const std::string& description : descriptions) {
        Require(!description.empty(), "an empty description was read");
        Require(description.find_first_of(std::string_view(",\0", 2)) == std::string::npos,
                "a description holds a comma or a NUL");
        Require(stored.find(description) != std::string::npos,
                "a description that was not stored was read");
    }

    const std::string written = EncodeDescriptions(descriptions);
    Require(DecodeDescriptions(written) == descriptions, "writing the list back changed it");
    Require(EncodeDescriptions(DecodeDescriptions(written)) == written,
            "writing the list twice gives different values");
    return 0;
}
