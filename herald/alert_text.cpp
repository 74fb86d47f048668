/*
 * Turns alert facts into plain values with no window calls: a caption from the line count, a
 * colour from words found in a line, the wait until the next local date, and a scroll width from a
 * measured line.
 */
#include "alert_text.h"

std::string AlertCaption(std::size_t lineCount) {
    // Only exactly 1 is singular, so 0 gives "0 events approaching!".
    return std::to_string(lineCount) + (lineCount == 1 ? " event" : " events") + " approaching!";
}

LineEmphasis EmphasisOf(std::string_view line) {
    // TODAY is tested first, so a line holding both words counts as Today.
    if (line.find("TODAY") != std::string_view::npos) return LineEmphasis::Today;
    if (line.find("tomorrow") != std::string_view::npos) return LineEmphasis::Tomorrow;
    return LineEmphasis::Plain;
}

Rgb ColourOf(LineEmphasis emphasis) {
    switch (emphasis) {
        case LineEmphasis::Today:
            return {193, 0, 0};
        case LineEmphasis::Tomorrow:
            return {0, 0, 193};
        case LineEmphasis::Plain:
            break;
    }
    return {0, 0, 0};
}

CalendarTime SecondsToMidnight(CalendarTime now) {
    const LocalDateTime today = ToLocal(now);
    const LocalDateTime midnight{today.Year, today.Month, today.Day + 1, 0, 0, 0};
    CalendarTime next = FromLocal(midnight);
    // Where the clocks skip from midnight to one, the C library may place
    // the missing midnight an hour early, on the evening before.
    const LocalDateTime reached = ToLocal(next);
    // A midnight not after now, or still on today's date, is replaced by 01:00 of the next date.
    if (next <= now ||
        (reached.Year == today.Year && reached.Month == today.Month && reached.Day == today.Day)) {
        next = FromLocal({midnight.Year, midnight.Month, midnight.Day, 1, 0, 0});
    }
    return next - now;
}

// Integer division rounds down: 250 pixels gives 22000 / 100 = 220.
int HorizontalExtentFor(int lineWidth) { return lineWidth * 88 / 100; }
