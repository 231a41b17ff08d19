/*
 * Replaces parts of the system, such as libraries, single exports, monitors and fonts, and checks
 * what the toolkit's system helpers then report. Fake modules with a chosen version exercise the
 * module handle; switched-off modules and exports exercise the fallbacks. Some answers are cached,
 * so a test changes the system before it asks, or runs the base TearDown in between. What a test
 * switches off it switches on again at its end.
 */
#include "tests/toolkit/common/TestSystem.h"
#include "toolkit/common/XTAuxData.h"
#include "toolkit/common/XTPMultiMonitor.h"
#include "toolkit/common/XTPSystemHelpers.h"

using namespace tktest;

namespace {

// A library reporting version 5.82 through DllGetVersion, with one more entry point.
HRESULT CALLBACK DllGetVersion582(DLLVERSIONINFO* info)
{
    // As in the real protocol, the caller must fill in cbSize before the call.
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 82;
    return S_OK;
}

int WINAPI Entry()
{
    return 42;
}

class SystemServices : public ToolkitTest {
protected:
    void TearDown() override
    {
        ToolkitTest::TearDown();
        plat::RemoveFakeModule("versioned.dll");
        plat::RemoveFakeModule("unversioned.dll");
    }
    void InstallVersioned()
    {
        plat::InstallFakeModule("versioned.dll", {{"DllGetVersion", (void*)&DllGetVersion582}, {"Entry", (void*)&Entry}});
    }
};

TEST_F(SystemServices, EntryPointsBelowTheMinimumVersionAreRefused)
{
    InstallVersioned();
    CXTPModuleHandle module("versioned.dll");
    // The major version sits in the high word and the minor in the low one: 5.82 gives 0x50052, as
    // 82 is 0x52.
    EXPECT_EQ(module.GetModuleVersion(), 0x50052u);
    // The pointer starts out set, so the null after the refusal shows that a failed lookup clears
    // it.
    FARPROC proc = (void*)&Entry;
    EXPECT_FALSE(module.GetProcAddress(&proc, "Entry", 0x60000));
    EXPECT_EQ(proc, nullptr);
    EXPECT_TRUE(module.GetProcAddress(&proc, "Entry", 0x50052));
    EXPECT_EQ(proc, (void*)&Entry);
    // The minimum is inclusive: 0x50052 was accepted above, and one minor version more is refused.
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
    // GDI32 was already in the process, so the handle only borrowed it. FreeLibrary returns FALSE
    // and forgets the handle, while the library stays mapped.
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

TEST_F(SystemServices, CommonControlsVersionFallsBackToFourWithoutDllGetVersion)
{
    EXPECT_EQ(XTPGetComCtlVersion(), 0x60000u);
    ToolkitTest::TearDown(); // forget the cached version
    plat::SetModuleEnabled("COMCTL32.DLL", FALSE);
    // Asking again without the reset would return the cached 6.0. The fixture's TearDown runs once
    // more after the test, so the 4.0 cached here does not stay either.
    EXPECT_EQ(XTPGetComCtlVersion(), 0x40000u);
    plat::SetModuleEnabled("COMCTL32.DLL", TRUE);
}

TEST_F(SystemServices, VersionRecordAndOEMCharacterSize)
{
    const CXTPOSVersionInfo* os = XTPOSVersionInfo();
    EXPECT_TRUE(os->IsWin2KOrGreater());
    EXPECT_TRUE(os->IsWinXPOrGreater());
    EXPECT_TRUE(os->IsClearTypeTextQualitySupported());
    EXPECT_FALSE(os->IsWin9x());
    EXPECT_TRUE(os->IsVersionOrGreater(os->dwMajorVersion, os->dwMinorVersion));
    // The major version decides first: a higher one is refused even with minor 0.
    EXPECT_FALSE(os->IsVersionOrGreater(os->dwMajorVersion + 1, 0));
    EXPECT_EQ(XTPOEMCodePageMaxCharSize(), 1);
}

TEST_F(SystemServices, MonitorAreasFollowTheMonitorLayout)
{
    SetMonitors({{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}, {CRect(1024, 0, 2048, 768), CRect(1024, 30, 2048, 768)}});
    CXTPMultiMonitor* mm = XTPMultiMonitor();
    ASSERT_TRUE(mm->IsAvailable());
    // The point lies on the second monitor but above its work area, which starts at y = 30. The
    // monitor is chosen by its full area, so both calls find the second one.
    EXPECT_EQ(mm->GetScreenArea(CPoint(1500, 10)), CRect(1024, 0, 2048, 768));
    EXPECT_EQ(mm->GetWorkArea(CPoint(1500, 10)), CRect(1024, 30, 2048, 768));
    // The rectangle spans both monitors, 24 pixels wide on the first and 476 on the second; the
    // larger share decides.
    const RECT rc = {1000, 10, 1500, 20};
    EXPECT_EQ(mm->GetWorkArea(&rc), CRect(1024, 30, 2048, 768));
    EXPECT_EQ(mm->GetWorkArea((const CWnd*)nullptr), CRect(0, 0, 1024, 740)) << "the primary monitor";
    // No monitor at the point (flag 0): the primary screen's values.
    EXPECT_EQ(mm->GetScreenArea(CPoint(5000, 5000)), CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
}

TEST_F(SystemServices, WithoutTheMonitorFunctionsEveryAreaIsThePrimaryScreen)
{
    SetMonitors({{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}, {CRect(1024, 0, 2048, 768), CRect(1024, 30, 2048, 768)}});
    // One missing export is enough to make the whole set unavailable, and the second monitor's
    // areas are then no longer reported.
    plat::SetModuleExportEnabled("USER32.DLL", "MonitorFromPoint", FALSE);
    CXTPMultiMonitor* mm = XTPMultiMonitor();
    EXPECT_FALSE(mm->IsAvailable());
    EXPECT_EQ(mm->GetScreenArea(CPoint(1500, 10)), CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
    RECT work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(mm->GetWorkArea(CPoint(1500, 10)), CRect(work));
    plat::SetModuleExportEnabled("USER32.DLL", "MonitorFromPoint", TRUE);
}

TEST_F(SystemServices, LockGuardHoldsTheSectionForItsScope)
{
    CRITICAL_SECTION cs;
    ::InitializeCriticalSection(&cs);
    {
        CXTPLockGuard lock(cs);
        // Entering again on the same thread adds a level, which the Leave call takes off so that
        // the guard's own release stays balanced.
        EXPECT_TRUE(::TryEnterCriticalSection(&cs)) << "recursive on the owning thread";
        ::LeaveCriticalSection(&cs);
    }
    ::DeleteCriticalSection(&cs);
}

// ---- XT aux data ----

LOGFONT FontOf(CFont& font)
{
    // Zeroed first, so a failed GetLogFont gives an empty face name and not leftover memory.
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    return lf;
}

TEST_F(SystemServices, AuxDataFontsComeFromTheNonClientMetrics)
{
    SetMenuAndIconFonts("Segoe UI", -12, "Courier New", -16);
    CXTAuxData& aux = XTAuxData();
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Segoe UI");
    EXPECT_EQ(FontOf(aux.font).lfHeight, -12);
    EXPECT_EQ(FontOf(aux.fontBold).lfWeight, FW_BOLD);
    EXPECT_EQ(FontOf(aux.fontULine).lfUnderline, TRUE);
    // The vertical fonts do not take the menu face Segoe UI but fall back to Arial. Their angles
    // are in tenths of a degree: 900 is 90 degrees and 2700 is 270.
    EXPECT_STREQ(FontOf(aux.fontVert).lfFaceName, "Arial");
    EXPECT_EQ(FontOf(aux.fontVert).lfEscapement, 900);
    EXPECT_EQ(FontOf(aux.fontVertBold).lfOrientation, 2700);
    EXPECT_STREQ(FontOf(aux.fontIconTitle).lfFaceName, "Courier New");
    EXPECT_EQ(FontOf(aux.fontIconTitleBold).lfWeight, FW_BOLD);
    EXPECT_STREQ(FontOf(aux.fontMarlett).lfFaceName, "Marlett");
    EXPECT_EQ(FontOf(aux.fontMarlett).lfHeight, -16);

    // A given face replaces the menu face; Tahoma keeps its own vertical face.
    EXPECT_TRUE(aux.UpdateSysFonts("Tahoma"));
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Tahoma");
    EXPECT_STREQ(FontOf(aux.fontStatus).lfFaceName, "Tahoma");
    EXPECT_STREQ(FontOf(aux.fontVert).lfFaceName, "Tahoma");
    // The second argument names the vertical face by itself, and it may be given with a null first
    // one.
    EXPECT_TRUE(aux.UpdateSysFonts(nullptr, "Times New Roman"));
    EXPECT_STREQ(FontOf(aux.fontVert).lfFaceName, "Times New Roman");
}

TEST_F(SystemServices, AuxDataCopiesColoursAndMetricsAndLoadsEveryCursor)
{
    CXTAuxData& aux = XTAuxData();
    EXPECT_EQ(aux.clr3DFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(aux.clrInactiveCaptText, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    EXPECT_EQ(aux.cxSmIcon, ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(aux.cyMenuItem, ::GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(aux.nComCtlVersion, (int)XTPGetComCtlVersion());

    const HCURSOR arrow = ::LoadCursorA(NULL, IDC_ARROW);
    for (UINT id : {XTP_IDC_DRAGCOPY, XTP_IDC_DRAGMOVE, XTP_IDC_DRAGNONE, XTP_IDC_HSPLITBAR, XTP_IDC_VSPLITBAR}) {
        HCURSOR own = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
        EXPECT_NE(own, (HCURSOR)NULL) << "toolkit cursor " << id << " ships with the program";
        EXPECT_NE(own, arrow);
    }
    // Loading the same cursor resource twice gives the same shared handle, so handles can be
    // compared directly.
    EXPECT_EQ(aux.hcurDragCopy, ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(XTP_IDC_DRAGCOPY)));
    EXPECT_EQ(aux.hcurVSplitBar, ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(XTP_IDC_VSPLITBAR)));
    EXPECT_EQ(aux.hcurHand, ::LoadCursorA(NULL, IDC_HAND));
    EXPECT_EQ(aux.hcurMove, ::LoadCursorA(NULL, IDC_SIZEALL));
}

} // namespace
