/*
 * Builds a repeatable list of made-up events from one fixed-seed generator, and writes the same
 * events as reminder lines. Each event takes its draws in a fixed order (month, day, year, first
 * name, last name, description), so adding or reordering a draw changes every event after it.
 */
#include "realistic_events.h"

#include <array>
#include <random>

namespace {
constexpr std::array<const char*, 25> kSyllables = {
    "an",  "bel", "cor", "dan", "el",  "fi",  "gar", "hol", "is",  "jen", "kar", "lo", "mar",
    "nel", "or",  "pet", "ros", "sam", "tor", "ul",  "vin", "wes", "yor", "zan", "qui"};
constexpr std::array<const char*, 5> kDescriptions = {"Birthday", "Wedding Anniversary", "Name Day",
                                                      "Graduation", "First met"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// February is given 29 days so that 29 February can be drawn.
constexpr std::array<int, 12> kMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kShortestName = 3;
constexpr int kLongestName = 12;
constexpr int kFirstYear = 1930;
constexpr int kLastYear = 2025;  // never in the future
}  // namespace

std::vector<Event> MakeRealisticEvents(int count) {
    // Fixed seed: a count of n yields the first n events of any larger count.
    std::mt19937 random(2026);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto name = [&] {
        const auto length =
            static_cast<std::size_t>(kShortestName + pick(kLongestName - kShortestName + 1));
        std::string text;
        while (text.size() < length)
            text += kSyllables[static_cast<std::size_t>(pick(static_cast<int>(kSyllables.size())))];
        // Syllables can overshoot the length; for a length of 4, "bel" then "cor" makes "belcor",
        // cut to "belc".
        text.resize(length);
        // Every syllable starts with a lowercase letter, so this shift makes it uppercase.
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text;
    };
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int month = 1 + pick(12);
        const int day = 1 + pick(kMonthLengths[static_cast<std::size_t>(month - 1)]);
        // Picks 0 to 6 out of 0 to 9, so about 7 in 10 events get a year from 1930 to 2025.
        const int year = pick(10) < 7 ? kFirstYear + pick(kLastYear - kFirstYear + 1) : NoYear;
        // The first name is drawn before the last, as the file has them.
        std::string first = name();
        events.push_back({.FirstName = std::move(first),
                          .LastName = name(),
                          .Description = kDescriptions[static_cast<std::size_t>(
                              pick(static_cast<int>(kDescriptions.size())))],
                          .Month = month,
                          .Day = day,
                          .Year = year});
    }
    return events;
}

std::string RemindLinesFor(const std::vector<Event>& events) {
    std::string lines;
    for (const Event& e : events) {
        lines += "REM ";
        // Month runs from 1 to 12, hence the minus one.
        lines += kMonths[static_cast<std::size_t>(e.Month - 1)];
        lines += ' ';
        lines += std::to_string(e.Day);
        // "+7" sets the warning to begin seven days ahead.
        lines += " +7 MSG ";
        lines += e.FirstName;
        lines += ' ';
        lines += e.LastName;
        lines += "'s ";
        lines += e.Description;
        lines += '\n';
    }
    return lines;
}
