/*
 * One DeskState, made at the first call and kept until the program exits.
 */
#include "desk_state.h"

DeskState& Desk() {
    static DeskState state;
    return state;
}
