#include "notifier_state.h"

NotifierState& Notifier() {
    static NotifierState state;
    return state;
}
