#pragma once
// The colour of the events editor's status line, without Windows.

struct StatusColour {
    unsigned char Red, Green, Blue;
    friend bool operator==(const StatusColour&, const StatusColour&) = default;
};

StatusColour StatusLineColour(bool errorShown, bool editingOrUpdating, bool yearHintShown);
