// The state every window test starts from, for fixtures of any layer: the virtual clock, the thread
// known to the platform, and a deadlock (a wait that nothing can end) thrown as std::runtime_error,
// so that the case fails with the platform's report instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace vextest
{

// The virtual clock at startMs, this thread registered, deadlocks thrown, and no window left from
// an earlier case.
void EnterWindowTest(uint64_t startMs = 100000);
// Destroys the top-level windows of this thread that earlier cases left standing: run alone in its
// process, a case starts with none, and one left visible would stand in the next case's screen and
// take its clicks.
void DestroyLeftoverWindows();
// Takes the deadlock handler off again (the clock stays virtual until the process ends).
void LeaveWindowTest();

// EnterWindowTest and LeaveWindowTest as a fixture.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterWindowTest(); }
    void TearDown() override { LeaveWindowTest(); }
};

} // namespace vextest
