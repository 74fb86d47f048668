#include "welcome_text.h"

std::string WelcomeGreeting(std::string_view userName) {
    // Put together piece by piece rather than formatted: a name is text,
    // never a format, whatever characters it holds.
    std::string greeting = "Welcome \"";
    greeting += userName;
    greeting += "\" to Event 'Quillon\r\nWe hope you find it useful\r\n\r\n";
    greeting += "Please Read This Information!\r\n";
    return greeting;
}
