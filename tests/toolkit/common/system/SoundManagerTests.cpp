// The menu-sound worker: started by the first request, taking the latest request every 5 ms on the
// virtual clock, and stopped without being killed in the middle of a play.
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/system/XTPSoundManager.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tktest;

namespace
{

std::vector<std::string> Played()
{
    std::vector<std::string> names;
    for (const plat::SoundRecord& r : plat::SoundRecords())
        names.push_back(r.flags == SND_PURGE ? "purge" : r.sound);
    return names;
}

class SoundManager : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        plat::Clock::UseVirtual();
        plat::ClearSoundRecords();
    }
    void TearDown() override
    {
        plat::HoldSoundPlays(false);
        ToolkitTest::TearDown(); // the sound manager stops its worker
        plat::Clock::UseReal();
    }

    // Lets the worker run, 5 virtual milliseconds at a time, until it is parked and done holds.
    static bool RunWorkerUntil(HANDLE hThread, const std::function<bool()>& done)
    {
        const DWORD tid = ::GetThreadId(hThread);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end)
        {
            if (!plat::WaitUntilThreadBlocked(tid))
                return false;
            if (done())
                return true;
            plat::Clock::Advance(5);
        }
        return done();
    }
    static bool PlayedCount(size_t n) { return plat::SoundRecords().size() >= n; }
};

TEST_F(SoundManager, TheFirstRequestStartsTheWorkerBelowNormalAndPlaysTheMenuSound)
{
    CXTPSoundManager* pSounds = XTPSoundManager();
    EXPECT_EQ(pSounds->GetThreadHandle(), nullptr) << "no worker before a request";
    pSounds->PlaySystemSound(xtpSoundMenuCommand);
    HANDLE hThread = pSounds->GetThreadHandle();
    ASSERT_NE(hThread, nullptr);
    EXPECT_EQ(::GetThreadPriority(hThread), THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_TRUE(RunWorkerUntil(hThread, [] { return PlayedCount(1); }));

    pSounds->PlaySystemSound(xtpSoundMenuPopup);
    EXPECT_EQ(pSounds->GetThreadHandle(), hThread) << "one worker";
    ASSERT_TRUE(RunWorkerUntil(hThread, [] { return PlayedCount(2); }));
    const std::vector<plat::SoundRecord> records = plat::SoundRecords();
    EXPECT_EQ(Played(), (std::vector<std::string>{"MenuCommand", "MenuPopup"}));
    for (const plat::SoundRecord& r : records)
        EXPECT_EQ(r.flags, 0x12002u);
}

TEST_F(SoundManager, OfTwoRequestsWithinOnePollOnlyTheLaterPlays)
{
    CXTPSoundManager* pSounds = XTPSoundManager();
    pSounds->PlaySystemSound(xtpSoundMenuCommand);
    HANDLE hThread = pSounds->GetThreadHandle();
    ASSERT_TRUE(RunWorkerUntil(hThread, [] { return PlayedCount(1); }));
    plat::ClearSoundRecords();

    // The worker is parked in its 5 ms sleep and the clock stands still.
    pSounds->PlaySystemSound(xtpSoundMenuCommand);
    pSounds->PlaySystemSound(xtpSoundMenuPopup);
    ASSERT_TRUE(RunWorkerUntil(hThread, [] { return PlayedCount(1); }));
    // A few more polls play nothing more.
    int nPolls = 0;
    RunWorkerUntil(hThread, [&] { return ++nPolls > 3; });
    EXPECT_EQ(Played(), std::vector<std::string>{"MenuPopup"});
}

TEST_F(SoundManager, ARequestMadeWhileASoundPlaysIsPlayedAfterIt)
{
    plat::HoldSoundPlays(true);
    CXTPSoundManager* pSounds = XTPSoundManager();
    pSounds->PlaySystemSound(xtpSoundMenuCommand);
    HANDLE hThread = pSounds->GetThreadHandle();
    ASSERT_TRUE(RunWorkerUntil(hThread, [] { return plat::HeldSoundPlays() == 1; }));

    pSounds->PlaySystemSound(xtpSoundMenuPopup);
    plat::HoldSoundPlays(false);
    ASSERT_TRUE(RunWorkerUntil(hThread, [] { return PlayedCount(2); }));
    EXPECT_EQ(Played(), (std::vector<std::string>{"MenuCommand", "MenuPopup"}));
}

TEST_F(SoundManager, DestructionStopsTheWorkerAndPurgesTheSound)
{
    auto pSounds = std::make_unique<CXTPSoundManager>();
    pSounds->PlaySystemSound(xtpSoundMenuPopup);
    HANDLE hWorker = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), pSounds->GetThreadHandle(), ::GetCurrentProcess(), &hWorker, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    ASSERT_TRUE(RunWorkerUntil(hWorker, [] { return PlayedCount(1); }));

    pSounds.reset();
    DWORD dwExitCode = STILL_ACTIVE;
    EXPECT_TRUE(::GetExitCodeThread(hWorker, &dwExitCode));
    EXPECT_EQ(dwExitCode, 0u);
    EXPECT_EQ(Played(), (std::vector<std::string>{"MenuPopup", "purge"}));
    ::CloseHandle(hWorker);

    // A manager that never played starts nothing and stops nothing.
    pSounds = std::make_unique<CXTPSoundManager>();
    pSounds.reset();
    EXPECT_EQ(plat::SoundRecords().size(), 2u);
}

TEST_F(SoundManager, AWorkerStuckInAPlayIsLeftRunningAndLaterTouchesNothingOfTheManager)
{
    // The worker waits in the held play with no time-out, so the virtual clock could not move the
    // manager's timed waits: this case runs on the real clock (about a second).
    plat::Clock::UseReal();
    plat::HoldSoundPlays(true);
    auto pSounds = std::make_unique<CXTPSoundManager>();
    pSounds->PlaySystemSound(xtpSoundMenuCommand);
    HANDLE hWorker = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), pSounds->GetThreadHandle(), ::GetCurrentProcess(), &hWorker, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plat::HeldSoundPlays() == 0 && std::chrono::steady_clock::now() < end)
        plat::WaitUntilThreadBlocked(::GetThreadId(hWorker));
    ASSERT_EQ(plat::HeldSoundPlays(), 1);

    testing::internal::CaptureStderr();
    pSounds.reset();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("did not stop"), std::string::npos) << log;
    EXPECT_EQ(::WaitForSingleObject(hWorker, 0), (DWORD)WAIT_TIMEOUT) << "left running, not killed";

    // Released, it finishes its loop on the state it shares, not on the destroyed manager.
    plat::HoldSoundPlays(false);
    EXPECT_EQ(::WaitForSingleObject(hWorker, INFINITE), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"MenuCommand", "purge"}));
    ::CloseHandle(hWorker);
}

TEST_F(SoundManager, ASingletonMadeAgainAtExitStartsNoWorker)
{
    // An exit handler registered before the manager was made touches it after the manager's own
    // handler ran: it gets a fresh manager, which has no worker and goes before the drain ends.
    HANDLE hThreadSeen = INVALID_HANDLE_VALUE;
    plat::AtFrameworkExit([&] { hThreadSeen = XTPSoundManager()->GetThreadHandle(); });
    XTPSoundManager()->PlaySystemSound(xtpSoundMenuCommand);
    ASSERT_TRUE(RunWorkerUntil(XTPSoundManager()->GetThreadHandle(), [] { return PlayedCount(1); }));
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(hThreadSeen, nullptr);
    EXPECT_EQ(Played(), (std::vector<std::string>{"MenuCommand", "purge"}));
}

} // namespace
