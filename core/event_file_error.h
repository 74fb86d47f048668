#pragma once
// The one failure of reading the events file, from its bytes or its records:
// its message is shown to the user as it stands.

#include <stdexcept>

class EventFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
