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

TEST(ProcessLocal, AnArmedHandlerKeepsItsPlaceInTheExitOrder)
{
    CProcessLocal<CCounterState> state;
    state.ArmExitHandler();
    state.ArmExitHandler(); // armed once, not twice
    EXPECT_EQ(state.GetDataNA(), nullptr);

    // A handler registered after arming, but before the object is made, runs before the
    // object's destruction.
    int nLiveSeen = -1;
    plat::AtFrameworkExit([&] { nLiveSeen = CCounterState::s_nLive; });
    state->m_nValue = 3;
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(nLiveSeen, 1);
    EXPECT_EQ(CCounterState::s_nLive, 0);

    // The handler ran: the next use registers a new one.
    state->m_nValue = 4;
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(CCounterState::s_nLive, 0);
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

TEST(ThreadLocal, EndingDestroysTheCallingThreadsObject)
{
    {
        CThreadLocal<CCounterState> state;
        state->m_nValue = 1;
        EXPECT_EQ(CCounterState::s_nLive, 1);
    }
    EXPECT_EQ(CCounterState::s_nLive, 0) << "not left behind for the thread's life";
}

TEST(ThreadLocal, ReleaseDataDestroysOnlyTheCallingThreadsObject)
{
    CThreadLocal<CCounterState> state;
    state->m_nValue = 1;
    std::thread other(
        [&]
        {
            state->m_nValue = 2;
            state.ReleaseData();
            EXPECT_EQ(state.GetDataNA(), nullptr);
            state.ReleaseData(); // nothing left to release
        });
    other.join();
    EXPECT_EQ(CCounterState::s_nLive, 1);
    EXPECT_EQ(state->m_nValue, 1);
    state.ReleaseData();
    EXPECT_EQ(CCounterState::s_nLive, 0);
    EXPECT_EQ(state->m_nValue, 0) << "made anew";
    state.ReleaseData();
}

// An object that asks its own thread-local for the thread's object while it is destroyed.
struct CSelfSeeingState : CNoTrackObject
{
    static CThreadLocal<CSelfSeeingState>* s_pLocal;
    static std::vector<const void*> s_seen;
    ~CSelfSeeingState() override { s_seen.push_back(s_pLocal->GetDataNA()); }
};
CThreadLocal<CSelfSeeingState>* CSelfSeeingState::s_pLocal = nullptr;
std::vector<const void*> CSelfSeeingState::s_seen;

// While the thread's object is destroyed its slot already answers null, never the object going: a
// destructor that uses the thread-local state does not meet itself.
TEST(ThreadLocal, WhileTheObjectIsDestroyedItsSlotAnswersNull)
{
    CSelfSeeingState::s_seen.clear();
    {
        CThreadLocal<CSelfSeeingState> state;
        CSelfSeeingState::s_pLocal = &state;
        state.GetData();
        state.ReleaseData();
        state.GetData(); // goes when the thread-local ends
    }
    EXPECT_EQ(CSelfSeeingState::s_seen, (std::vector<const void*>{nullptr, nullptr}));
    CSelfSeeingState::s_pLocal = nullptr;
}

TEST(ThreadLocal, AnArmedHandlerReleasesTheDrainingThreadsObjectInItsPlaceAndAgainAfterANewUse)
{
    CThreadLocal<CCounterState> state;
    state.ArmExitHandler();
    state.ArmExitHandler(); // armed once, not twice
    int nLiveSeen = -1;
    plat::AtFrameworkExit([&] { nLiveSeen = CCounterState::s_nLive; });
    state->m_nValue = 1;
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(nLiveSeen, 1) << "the later handler ran first, with the object alive";
    EXPECT_EQ(CCounterState::s_nLive, 0);
    EXPECT_EQ(state.GetDataNA(), nullptr);

    // Made again after the handler ran: the next drain releases it too.
    state->m_nValue = 2;
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(CCounterState::s_nLive, 0);
    // And so does the drain in which a handler makes it again.
    plat::AtFrameworkExit([&] { state->m_nValue = 3; });
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(CCounterState::s_nLive, 0);
}

} // namespace
