/*
 * Checks that the force-resort message number is nonzero, equals what RegisterWindowMessageA
 * returns for its name, and differs from every control message's number.
 */
#include "force_resort_message.h"

#include <gtest/gtest.h>

#include "control_messages.h"

namespace {

TEST(ForceResortMessage, IsRegisteredUnderItsOwnNameApartFromTheControlMessages) {
    const UINT number = ForceResortMessageId();
    EXPECT_NE(number, 0u);
    EXPECT_EQ(RegisterWindowMessageA("bdayquillon_forcederesort"), number);
    for (const NamedControlMessage& message : kControlMessages) {
        EXPECT_NE(ControlMessageNumber(message.Message), number) << message.Name;
    }
}

}  // namespace
