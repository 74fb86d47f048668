#include "force_resort_message.h"

// Registers the name once; later calls return that id.
UINT ForceResortMessageId() {
    static const UINT id = RegisterWindowMessageA(kForceResortMessageName);
    return id;
}
