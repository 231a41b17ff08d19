// The state every window test starts from, for fixtures of any layer: the virtual clock, the thread
// known to the platform, and a deadlock (a wait that nothing can end) thrown as std::runtime_error,
// so that the case fails with the platform's report instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace vextest
{

// The virtual clock at startMs, this thread registered, deadlocks thrown.
void EnterWindowTest(uint64_t startMs = 100000);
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
