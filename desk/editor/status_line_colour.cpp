#include "status_line_colour.h"

// The first true flag wins: error red, then editing cyan, then year-hint yellow.
StatusColour StatusLineColour(bool errorShown, bool editingOrUpdating, bool yearHintShown) {
    if (errorShown) return {255, 0, 0};
    if (editingOrUpdating) return {0, 255, 255};
    if (yearHintShown) return {255, 255, 0};
    return {0, 255, 0};
}
