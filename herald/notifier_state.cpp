/*
 * Builds the notifier's state, linking the check host to it and the checks to the host.
 */
#include "notifier_state.h"

#include <utility>

// Members start in declaration order, so Host exists before Checks receives it; Host gets this
// object while it is still being built.
NotifierState::NotifierState(std::string eventsFilePath)
    : EventsFilePath(std::move(eventsFilePath)),
      TaskbarCreatedMessage(RegisterWindowMessageA("TaskbarCreated")),
      Host(*this),
      Checks(Host, NotifyOptions{}) {}
