/*
 * Checks that WelcomeGreeting quotes any name exactly into a fixed greeting, whether the name is
 * empty, 256 characters long or holding printf directives such as %s and %n, which must appear
 * literally.
 */
#include "welcome_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WelcomeGreeting, HoldsTheWholeNameLiterally) {
    const std::string longest(256, 'n');  // the longest log-on name Windows allows
    const std::string names[] = {"Ann", "", "a23characterlongusernam", longest, "100%s %n%d"};
    for (const std::string& name : names) {
        EXPECT_EQ(WelcomeGreeting(name),
                  "Welcome \"" + name +
                      "\" to Event 'Quillon\r\nWe hope you find it useful\r\n\r\n"
                      "Please Read This Information!\r\n")
            << name;
    }
}

}  // namespace
