/*
 * Checks module loading with a minimum version, the cached common-controls version, the Windows
 * version record, monitor areas and the critical-section guard. Fake modules installed by name
 * take the place of DLLs, so a test decides which entry points a library has and which version it
 * reports. Values read once stay until plat::RunFrameworkExitHandlers() drops them, so a test that
 * swaps a library must run the handlers before it asks again.
 */
#include "tests/support/toolkit/TestSystem.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/UserModules.h"
#include "toolkit/common/system/XTPMultiMonitor.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <atomic>

using namespace tktest;

namespace
{

// A library reporting version 5.82 through DllGetVersion, with one more entry point.
HRESULT CALLBACK DllGetVersion582(DLLVERSIONINFO* info)
{
    // The caller sets cbSize before the call; refusing a shorter record keeps the two writes below
    // inside the caller's memory.
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 82;
    return S_OK;
}

INT_PTR WINAPI Entry()
{
    return 42;
}

class SystemServices : public ToolkitTest
{
protected:
    void TearDown() override
    {
        ToolkitTest::TearDown();
        plat::RemoveFakeModule("versioned.dll");
        plat::RemoveFakeModule("unversioned.dll");
    }
    void InstallVersioned()
    {
        plat::InstallFakeModule("versioned.dll",
                                {{"DllGetVersion", (void*)&DllGetVersion582}, {"Entry", (void*)&Entry}});
    }
};

TEST_F(SystemServices, EntryPointsBelowTheMinimumVersionAreRefused)
{
    InstallVersioned();
    CXTPModuleHandle module("versioned.dll");
    EXPECT_EQ(module.GetModuleVersion(), 0x50052u);
    // Starts out non-null so that the nullptr check below proves that a refusal clears the
    // pointer.
    FARPROC proc = &Entry;
    EXPECT_FALSE(module.GetProcAddress(&proc, "Entry", 0x60000));
    EXPECT_EQ(proc, nullptr);
    // The minimum is inclusive: 0x50052 passes and 0x50053 does not. 0x40100 passes since its
    // major 4 is below 5, although its low word 0x100 exceeds 0x52.
    EXPECT_TRUE(module.GetProcAddress(&proc, "Entry", 0x50052));
    EXPECT_EQ(proc, &Entry);
    EXPECT_FALSE(module.GetProcAddress(&proc, "Entry", 0x50053));
    EXPECT_TRUE(module.GetProcAddress(&proc, "Entry", 0x40100));
    EXPECT_FALSE(module.GetProcAddress(&proc, "Missing"));

    // Without DllGetVersion a library has no version: any minimum refuses.
    plat::InstallFakeModule("unversioned.dll", {{"Entry", (void*)&Entry}});
    CXTPModuleHandle bare("unversioned.dll");
    EXPECT_EQ(bare.GetModuleVersion(), 0u);
    EXPECT_FALSE(bare.GetProcAddress(&proc, "Entry", 0x10000));
    EXPECT_TRUE(bare.GetProcAddress(&proc, "Entry"));
}

TEST_F(SystemServices, OnlyALibraryLoadedHereIsFreed)
{
    CXTPModuleHandle system;
    ASSERT_TRUE(system.Init("GDI32.DLL"));
    EXPECT_EQ(system.GetLoadState(), CXTPModuleHandle::xtpModMapped);
    // Init only attached to a module that was already mapped, so FreeLibrary reports FALSE and
    // leaves it mapped, yet still drops the handle held by the object.
    EXPECT_FALSE(system.FreeLibrary());
    EXPECT_NE(::GetModuleHandleA("GDI32.DLL"), (HMODULE)NULL);
    EXPECT_EQ(system.GetHandle(), (HMODULE)NULL);

    InstallVersioned();
    CXTPModuleHandle loaded;
    ASSERT_TRUE(loaded.LoadLibrary("versioned.dll"));
    EXPECT_EQ(loaded.GetLoadState(), CXTPModuleHandle::xtpModLoaded);
    EXPECT_TRUE(loaded.FreeLibrary());
    EXPECT_FALSE(CXTPModuleHandle().Init("no-such-library.dll"));
}

TEST_F(SystemServices, CommonControlsVersionComesFromDllGetVersionOnceElseFourZero)
{
    InstallCommonControls(5, 82);
    EXPECT_EQ(XTPGetComCtlVersion(), 0x50052u);
    plat::RemoveFakeModule("COMCTL32.DLL");
    EXPECT_EQ(XTPGetComCtlVersion(), 0x50052u) << "read once";

    plat::RunFrameworkExitHandlers(); // forget the cached version
    plat::InstallFakeModule("COMCTL32.DLL", {{"InitCommonControls", (void*)&Entry}});
    EXPECT_EQ(XTPGetComCtlVersion(), 0x40000u);
    plat::RemoveFakeModule("COMCTL32.DLL");

    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(XTPGetComCtlVersion(), 0x60000u) << "the platform's own library";
}

TEST_F(SystemServices, VersionRecordAndOEMCharacterSize)
{
    const CXTPOSVersionInfo* os = XTPOSVersionInfo();
    EXPECT_TRUE(os->IsWin2KOrGreater());
    EXPECT_TRUE(os->IsWinXPOrGreater());
    EXPECT_TRUE(os->IsClearTypeTextQualitySupported());
    EXPECT_FALSE(os->IsWin9x());
    // Asks with the record's own numbers, so equality has to count as enough; one major higher
    // with minor 0 has to fail whatever the real version is.
    EXPECT_TRUE(os->IsVersionOrGreater(os->dwMajorVersion, os->dwMinorVersion));
    EXPECT_FALSE(os->IsVersionOrGreater(os->dwMajorVersion + 1, 0));
    EXPECT_EQ(XTPOEMCodePageMaxCharSize(), 1);
}

TEST_F(SystemServices, MonitorAreasFollowTheMonitorLayout)
{
    SetMonitors(
        {{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}, {CRect(1024, 0, 2048, 768), CRect(1024, 30, 2048, 768)}});
    CXTPMultiMonitor* mm = XTPMultiMonitor();
    ASSERT_TRUE(mm->IsAvailable());
    // y = 10 lies above the second monitor's work area, which starts at 30; the monitor is still
    // found, because it is chosen by its full area.
    EXPECT_EQ(mm->GetScreenArea(CPoint(1500, 10)), CRect(1024, 0, 2048, 768));
    EXPECT_EQ(mm->GetWorkArea(CPoint(1500, 10)), CRect(1024, 30, 2048, 768));
    // Spans both monitors: 24 pixels wide on the first (1000 to 1024) and 476 on the second, so
    // the second one is taken.
    const RECT rc = {1000, 10, 1500, 20};
    EXPECT_EQ(mm->GetWorkArea(&rc), CRect(1024, 30, 2048, 768));
    EXPECT_EQ(mm->GetWorkAreaOfPrimary(), CRect(0, 0, 1024, 740));
    // No monitor at the point (flag 0): the primary screen's values.
    EXPECT_EQ(mm->GetScreenArea(CPoint(5000, 5000)),
              CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
}

TEST_F(SystemServices, WithoutTheMonitorFunctionsEveryAreaIsThePrimaryScreen)
{
    SetMonitors(
        {{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}, {CRect(1024, 0, 2048, 768), CRect(1024, 30, 2048, 768)}});
    // A user32 without MonitorFromPoint: none of the five is used.
    plat::InstallFakeModule("User32.dll", {{"GetSystemMetrics", (void*)&::GetSystemMetrics},
                                           {"MonitorFromWindow", (void*)&::MonitorFromWindow},
                                           {"MonitorFromRect", (void*)&::MonitorFromRect},
                                           {"GetMonitorInfoA", (void*)&::GetMonitorInfoA}});
    CXTPMultiMonitor* mm = XTPMultiMonitor();
    EXPECT_FALSE(mm->IsAvailable());
    EXPECT_EQ(mm->GetScreenArea(CPoint(1500, 10)),
              CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
    RECT work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(mm->GetWorkArea(CPoint(1500, 10)), CRect(work));
    EXPECT_EQ(mm->GetWorkArea(HWND(NULL)), CRect(work));
    plat::RunFrameworkExitHandlers();
    plat::RemoveFakeModule("User32.dll");
}

TEST_F(SystemServices, LockGuardHoldsTheSectionForItsScope)
{
    CRITICAL_SECTION cs;
    ::InitializeCriticalSection(&cs);
    {
        CXTPLockGuard lock(cs);
        // The guard and this call make an entry count of 2; the leave below brings it to 1 and the
        // guard's destructor to 0 before the section is deleted.
        EXPECT_TRUE(::TryEnterCriticalSection(&cs)) << "recursive on the owning thread";
        ::LeaveCriticalSection(&cs);
    }
    ::DeleteCriticalSection(&cs);
}

// While one thread holds the guard, another thread's guard waits for it and enters after the release.
TEST_F(SystemServices, LockGuardKeepsOtherThreadsOutUntilItsScopeEnds)
{
    CRITICAL_SECTION cs;
    ::InitializeCriticalSection(&cs);
    // Lives on the test's stack, so the thread must have ended before the test returns. The flag
    // is atomic because the worker writes it while the test reads it.
    struct Shared
    {
        CRITICAL_SECTION* cs;
        std::atomic<bool> entered{false};
    } shared{&cs};
    auto worker = [](LPVOID p) -> DWORD
    {
        auto* s = static_cast<Shared*>(p);
        CXTPLockGuard lock(*s->cs);
        s->entered = true;
        return 0;
    };
    DWORD tid = 0;
    HANDLE thread = nullptr;
    {
        CXTPLockGuard lock(cs);
        thread = ::CreateThread(nullptr, 0, worker, &shared, 0, &tid);
        ASSERT_NE(thread, nullptr);
        // Without this wait the flag could be false merely because the worker had not run yet.
        EXPECT_TRUE(plat::WaitUntilThreadBlocked(tid)) << "the other thread waits for the section";
        EXPECT_FALSE(shared.entered);
    }
    // The guard's scope has ended, so the worker can go on. Waiting for its end also keeps the
    // section and the shared record alive for as long as it uses them.
    EXPECT_EQ(::WaitForSingleObject(thread, 30000), WAIT_OBJECT_0) << "and enters once it is free";
    EXPECT_TRUE(shared.entered);
    ::CloseHandle(thread);
    ::DeleteCriticalSection(&cs);
}

} // namespace
