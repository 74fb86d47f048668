#pragma once
// What the welcome dialog shows on the first run: a greeting by log-on name,
// then three runs of text, each in its own format.

#include <array>
#include <string>
#include <string_view>

struct TextColour {
    unsigned char Red;
    unsigned char Green;
    unsigned char Blue;
};

// One run of text appended after the greeting, in its own character format.
struct WelcomeRun {
    const char* Text;
    bool Bold;
    TextColour Colour;
    // Set left alignment where this run starts (the greeting is centred).
    bool StartsLeftAligned;
};

// The greeting is bold, dark red and centred.
inline constexpr bool kGreetingBold = true;
inline constexpr TextColour kGreetingColour{180, 0, 0};

inline constexpr TextColour kBlack{0, 0, 0};
inline constexpr TextColour kRed{255, 0, 0};

inline constexpr std::array<WelcomeRun, 3> kWelcomeRuns{{
    {"\r\nAfter you click the OK button below, the main Event 'Quillon program will run.  This is "
     "where you enter your friends' and family's events, and set the options for the automatic "
     "notification of upcoming events.  ",
     false, kBlack, true},
    {"Important:  You do not need to leave the main Event 'Quillon program running in order to be "
     "notified of events.  ",
     false, kRed, false},
    {"Just use the main program to enter/delete events and set up the notification options.  The "
     "notfier will be started automatically (you don't have to do anything), is independent of "
     "the main Event 'Quillon program and runs continuously and quietly in the background.",
     false, kBlack, false},
}};

// The greeting with the user's log-on name, whole, between the quotes.
std::string WelcomeGreeting(std::string_view userName);
