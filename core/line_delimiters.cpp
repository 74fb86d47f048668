/*
 * Marks where the commas and line feeds stand among 64 bytes, with SSE2 comparisons when the
 * compiler targets them and byte by byte otherwise; both ways give the same bit for the same byte.
 */
#include "line_delimiters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

LineDelimiters DelimitersOf64OneByOne(const char* bytes) {
    LineDelimiters found;
    for (unsigned i = 0; i < 64; ++i) {
        found.Commas |= static_cast<std::uint64_t>(bytes[i] == ',') << i;
        found.LineFeeds |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
    }
    return found;
}

#if defined(__SSE2__)
LineDelimiters DelimitersOf64(const char* bytes) {
    const __m128i commas = _mm_set1_epi8(',');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    LineDelimiters found;
    for (int part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto bitsWhereEqual = [&](__m128i pattern) {
            const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern));
            // Each 16-byte part fills its own 16 bits: a comma at byte 20 is bit 4 of part 1's
            // mask, shifted up to bit 20.
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(mask)) << (16 * part);
        };
        found.Commas |= bitsWhereEqual(commas);
        found.LineFeeds |= bitsWhereEqual(lineFeeds);
    }
    return found;
}
#else
LineDelimiters DelimitersOf64(const char* bytes) { return DelimitersOf64OneByOne(bytes); }
#endif
