#include "platform/framework/core/ThreadLocal.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

struct CCounterState : CNoTrackObject
{
    static int s_nLive;
    int m_nValue = 0;
    CCounterState() { ++s_nLive; }
    ~CCounterState() override { --s_nLive; }
};
int CCounterState::s_nLive = 0;

TEST(FrameworkExit, HandlersRunInReverseOrderOfRegistrationAndOnlyOnce)
{
    std::string order;
    plat::AtFrameworkExit([&] { order += "a"; });
    plat::AtFrameworkExit(
        [&]
        {
            order += "b";
            // Registered while tearing down: runs before what was registered earlier.
            plat::AtFrameworkExit([&] { order += "c"; });
        });
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(order, "bca");
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(order, "bca");
}

TEST(ProcessLocal, IsCreatedOnFirstUseAndDestroyedAtFrameworkExit)
{
    CProcessLocal<CCounterState> state;
    EXPECT_EQ(state.GetDataNA(), nullptr);
    state->m_nValue = 5;
    EXPECT_EQ(state.GetData()->m_nValue, 5);
    EXPECT_EQ(CCounterState::s_nLive, 1);

    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(CCounterState::s_nLive, 0);
    EXPECT_EQ(state.GetDataNA(), nullptr);
    EXPECT_EQ(state->m_nValue, 0); // made anew
    plat::RunFrameworkExitHandlers();
}

TEST(ThreadLocal, GivesEachThreadItsOwnObjectAndDestroysItWithTheThread)
{
    CThreadLocal<CCounterState> state;
    state->m_nValue = 1;
    std::thread other(
        [&]
        {
            EXPECT_EQ(state.GetDataNA(), nullptr);
            state->m_nValue = 2;
            EXPECT_EQ(CCounterState::s_nLive, 2);
        });
    other.join();
    EXPECT_EQ(CCounterState::s_nLive, 1);
    EXPECT_EQ(state->m_nValue, 1);
}

} // namespace
