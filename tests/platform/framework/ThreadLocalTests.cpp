#include "platform/framework/core/ThreadLocal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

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

// A thread-local of the program's own, made before the thread's slots and so ended after them, that
// uses the framework's thread state as it ends: as the main thread's state is used at exit by the
// destructors of statics (a process-wide object destroying its windows).
struct CLateUser
{
    CThreadLocal<CCounterState>* pLocal = nullptr;
    int* pSeen = nullptr;
    ~CLateUser()
    {
        if (pLocal)
            *pSeen = (*pLocal)->m_nValue++;
    }
};
thread_local CLateUser t_lateUser;

TEST(ThreadLocal, UsedAfterTheThreadsSlotsAreGoneItAnswersAFreshObject)
{
    CThreadLocal<CCounterState> state;
    int seen = -1;
    std::thread other(
        [&]
        {
            t_lateUser.pSeen = &seen; // made first, so it ends last
            t_lateUser.pLocal = &state;
            state->m_nValue = 7;
        });
    other.join();
    EXPECT_EQ(seen, 0) << "the thread's object went with its slots; a late use gets a new one";
}

// The main thread's end is the process's: a static destroyed after it (a process-wide object that
// destroys its windows, whose procedures look up the thread's window map) still finds the thread's
// objects as they were.
struct CExitUser
{
    CThreadLocal<CCounterState>* pLocal = nullptr;
    ~CExitUser()
    {
        if (pLocal && (!pLocal->GetDataNA() || pLocal->GetDataNA()->m_nValue != 7))
            _exit(3);
    }
};

TEST(ThreadLocalDeathTest, AtTheProcessEndTheMainThreadsObjectsOutliveTheStatics)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child runs the test on its own main thread
    EXPECT_EXIT(
        {
            static CThreadLocal<CCounterState> state; // made first, so destroyed after the user
            static CExitUser user;
            user.pLocal = &state;
            state->m_nValue = 7;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
