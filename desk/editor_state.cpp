/*
 * Gives every caller the same editor state, built on first use.
 */
#include "editor_state.h"

EditorState& Editor() {
    static EditorState state;
    return state;
}
