/*
 * Tests NamedMutex across processes by starting mutex_holder.exe from the test folder, which tries
 * for, holds or abandons the mutex named on its command line. OtherProcessCanAcquire reports the
 * state another process sees: the child tries once for 500 ms and exits with 0 only if it got the
 * mutex. Each test takes a fresh name built from the process id and a counter, so tests and
 * concurrent runs do not share a mutex.
 */
#include "named_mutex.h"

#include <gtest/gtest.h>

#include <chrono>

#include "child_process.h"

namespace {

std::string UniqueName() {
    static int counter = 0;
    return "quillonTestMutex" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(counter++);
}

// Whether another process can take the mutex within its 500 ms wait.
bool OtherProcessCanAcquire(const std::string& name) {
    ChildProcess child(CommandLineOf(BesideThisProgram("mutex_holder.exe"), "try " + name));
    const auto code = child.WaitForExit(10000);
    EXPECT_TRUE(code.has_value()) << "mutex_holder did not end";
    // A child that never ended gives nullopt, which compares unequal to 0, so it counts as not
    // acquired once the expectation above has failed.
    return code == 0ul;
}

TEST(NamedMutex, ASecondProcessWaitsOutTheTimeoutWhileHeldAndGetsItAfterwards) {
    const std::string name = UniqueName();
    {
        NamedMutex mutex(name, false, 500);
        ASSERT_TRUE(mutex.IsValid());
        ASSERT_TRUE(mutex.Acquire());
        EXPECT_FALSE(OtherProcessCanAcquire(name));
        EXPECT_TRUE(mutex.Release());
        EXPECT_TRUE(OtherProcessCanAcquire(name));
        ASSERT_TRUE(mutex.Acquire());
    }  // destroyed while holding: the hold goes with it
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

TEST(NamedMutex, AcquireFailsAfterTheTimeoutWhileAnotherProcessHoldsIt) {
    const std::string name = UniqueName();
    ChildProcess holder(CommandLineOf(BesideThisProgram("mutex_holder.exe"), "hold " + name));
    // Waiting for "held" makes sure the child owns the mutex before this process tries to take it.
    ASSERT_EQ(holder.ReadLine(), "held");

    NamedMutex mutex(name, false, 500);
    EXPECT_TRUE(mutex.AlreadyExisted());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(mutex.Acquire());
    // The bound is 50 ms below the 500 ms timeout to allow for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
    // Release fails because this object holds nothing.
    EXPECT_FALSE(mutex.Release());

    // Closing the child's input ends its read loop, so it exits and gives the mutex up.
    holder.CloseInput();
    ASSERT_EQ(holder.WaitForExit(10000), 0ul);
    EXPECT_TRUE(mutex.Acquire());
}

TEST(NamedMutex, HoldsAreRecursivePerThreadAndEachObjectGivesBackOnlyItsOwn) {
    const std::string name = UniqueName();
    NamedMutex outer(name, false, 500);
    ASSERT_TRUE(outer.Acquire());
    {
        NamedMutex inner(name, false, 0);  // no wait needed: this thread holds it
        EXPECT_TRUE(inner.AlreadyExisted());
        EXPECT_TRUE(inner.Acquire());
    }
    // Destroying inner gave back only its own hold; outer's hold still keeps the other process
    // out.
    EXPECT_FALSE(OtherProcessCanAcquire(name));
    EXPECT_TRUE(outer.Release());
    // outer took the mutex once, so a second Release fails.
    EXPECT_FALSE(outer.Release());
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

TEST(NamedMutex, DestroyingAnObjectWithTwoHoldsReleasesBoth) {
    const std::string name = UniqueName();
    {
        NamedMutex mutex(name, false, 500);
        ASSERT_TRUE(mutex.Acquire());
        ASSERT_TRUE(mutex.Acquire());
    }
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

TEST(NamedMutex, TakingOwnershipAtConstructionHoldsUntilDestroyed) {
    const std::string name = UniqueName();
    {
        NamedMutex owner(name, true, 500);
        EXPECT_FALSE(owner.AlreadyExisted());
        EXPECT_FALSE(OtherProcessCanAcquire(name));
    }
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

TEST(NamedMutex, AlreadyExistedTellsWhetherTheNameWasInUse) {
    const std::string name = UniqueName();
    {
        NamedMutex first(name, false, 500);
        EXPECT_FALSE(first.AlreadyExisted());
        NamedMutex second(name, false, 500);
        EXPECT_TRUE(second.AlreadyExisted());
        EXPECT_TRUE(second.IsValid());
    }
    // Once both objects are gone the name is unused again, so this one creates the mutex anew.
    NamedMutex afterBothWent(name, false, 500);
    EXPECT_FALSE(afterBothWent.AlreadyExisted());
}

TEST(NamedMutex, AMutexAbandonedByAProcessThatDiedIsTakenAndGivenBack) {
    const std::string name = UniqueName();
    NamedMutex survivor(name, false, 2000);
    {
        ChildProcess holder(
            CommandLineOf(BesideThisProgram("mutex_holder.exe"), "abandon " + name));
        ASSERT_EQ(holder.ReadLine(), "held");
        ASSERT_EQ(holder.WaitForExit(10000), 0ul);
    }
    // The child left through ExitProcess without releasing, so the mutex is abandoned. Acquire
    // must still succeed, and its Release then frees the mutex for other processes.
    EXPECT_TRUE(survivor.Acquire());
    EXPECT_TRUE(survivor.Release());
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

}  // namespace
