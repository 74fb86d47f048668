#include "alert_text.h"

std::string AlertCaption(std::size_t lineCount) {
    return std::to_string(lineCount) + (lineCount == 1 ? " event" : " events") + " approaching!";
}

LineEmphasis EmphasisOf(std::string_view line) {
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

int SecondsToMidnight(const LocalDateTime& now) {
    return 86400 - 3600 * now.Hour - 60 * now.Minute - now.Second;
}

int HorizontalExtentFor(int lineWidth) { return lineWidth * 88 / 100; }
