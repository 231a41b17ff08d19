// Drop shadows: their rectangles, joins and regions, when they are made at all, how they follow
// their owner, and their pixels: the layered ramps per row and corner, the opaque fallback, and a
// reference screenshot of two popups with joined shadows.
#include "tests/support/platform/ImageCompare.h"
#include "tests/toolkit/common/hooks/HookTestSupport.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/hooks/XTPShadowManager.h"

#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/UserTesting.h"

#include <memory>
#include <string>
#include <set>
#include <vector>

using namespace tktest;

namespace
{

// A popup of the tests: white, with a border, shown without activation; a permanent CWnd.
class CTestPopup
{
public:
    // Registers the window class on the first popup only; later popups find it through
    // GetClassInfo and go straight to creating the window.
    explicit CTestPopup(const CRect& rect, DWORD dwExStyle = 0)
    {
        static const char kClass[] = "TkShadowPopup";
        WNDCLASSA wc = {};
        if (!::GetClassInfo(NULL, kClass, &wc))
        {
            wc.lpfnWndProc = ::DefWindowProc;
            wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
            wc.lpszClassName = kClass;
            ::RegisterClass(&wc);
        }
        const HWND hWnd = ::CreateWindowEx(dwExStyle, kClass, "", WS_POPUP | WS_BORDER, rect.left, rect.top,
                                           rect.Width(), rect.Height(), NULL, NULL, NULL, nullptr);
        // Attach enters the handle in MFC's permanent map, so looking the handle up yields this
        // very CWnd. ShadowsOf relies on that when it compares owners by pointer.
        m_wnd.Attach(hWnd);
        ::ShowWindow(hWnd, SW_SHOWNA);
    }
    ~CTestPopup()
    {
        // Several tests destroy the popup themselves to watch its shadows go. MFC has cleared
        // m_hWnd by then, so the destructor has nothing left to destroy.
        if (::IsWindow(m_wnd.m_hWnd))
            m_wnd.DestroyWindow();
    }
    CWnd* operator->() { return &m_wnd; }
    CWnd* get() { return &m_wnd; }
    HWND hwnd() const { return m_wnd.m_hWnd; }

private:
    CWnd m_wnd;
};

// Each test starts from a 32-bit classic desktop with drop shadows on and changes only what it is
// about. The tests share one lazily made manager through Manager() and read its results back
// through Shadows() and ShadowsOf().
class ShadowManager : public HookTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first; the scheme, depth and shadow setting below are laid over
        // whatever it prepares. The opaque test counts on the classic scheme for its button shadow
        // grey of 128, 128, 128.
        HookTest::SetUp();
        UseClassicScheme();
        SetColorDepth(32);
        SetDropShadow(TRUE);
    }
    void TearDown() override
    {
        // The popups are locals of the test body and are gone by now, so this normally drops the
        // last reference to the manager, while the base fixture is still up.
        m_pManager.reset();
        // Needed for the tests whose last pass runs without UpdateLayeredWindow and leaves the
        // substitute module installed.
        plat::RemoveFakeModule("USER32.DLL");
        HookTest::TearDown();
    }

    // SPI_SETDROPSHADOW takes the value itself in the pointer argument, not the address of a BOOL,
    // hence the cast through INT_PTR. The last 0 keeps the change out of the user profile and
    // unannounced.
    static void SetDropShadow(BOOL bOn) { ::SystemParametersInfo(SPI_SETDROPSHADOW, 0, (PVOID)(INT_PTR)bOn, 0); }
    // A user32 that has every function of the platform's but UpdateLayeredWindow.
    static void RemoveUpdateLayeredWindow()
    {
        // A lookup by name in this module finds the listed functions and fails for
        // UpdateLayeredWindow. Callers install it before they make a manager, and drop the manager
        // between passes, so that no manager sees both states. The static_cast on GetMonitorInfo
        // picks one signature so that its address can be taken.
        plat::InstallFakeModule(
            "USER32.DLL", {{"GetSystemMetrics", reinterpret_cast<void*>(&::GetSystemMetrics)},
                           {"MonitorFromWindow", reinterpret_cast<void*>(&::MonitorFromWindow)},
                           {"MonitorFromRect", reinterpret_cast<void*>(&::MonitorFromRect)},
                           {"MonitorFromPoint", reinterpret_cast<void*>(&::MonitorFromPoint)},
                           {"GetMonitorInfoA",
                            reinterpret_cast<void*>(static_cast<BOOL (*)(HMONITOR, LPMONITORINFO)>(&::GetMonitorInfo))},
                           {"SetLayeredWindowAttributes", reinterpret_cast<void*>(&::SetLayeredWindowAttributes)},
                           {"NotifyWinEvent", reinterpret_cast<void*>(&::NotifyWinEvent)}});
    }
    // Makes the manager on the first call and sets the options on each call. Manager() without an
    // argument therefore puts the options of a standing manager back to 0; a test that wants to
    // keep them must repeat them or use m_pManager directly.
    CXTPShadowManager* Manager(int nOptions = 0)
    {
        // A new manager starts with one reference, which m_pManager owns and CRelease gives back.
        if (!m_pManager)
            m_pManager.reset(new CXTPShadowManager);
        m_pManager->SetShadowOptions(nOptions);
        return m_pManager.get();
    }
    // The shadows standing, oldest first.
    std::vector<CXTPShadowManager::CShadowWnd*> Shadows() const
    {
        // For one owner the order is right shadow, bottom shadow and then, if there is one, the
        // region shadow. Tests index the result by position, so they assert the size first. The
        // manager must exist when this is called.
        std::vector<CXTPShadowManager::CShadowWnd*> shadows;
        POSITION pos = m_pManager->GetShadows().GetHeadPosition();
        while (pos)
            shadows.push_back(m_pManager->GetShadows().GetNext(pos));
        return shadows;
    }
    // Filters by owner but keeps the order of Shadows(), so the positions 0, 1 and 2 mean the same
    // sides here.
    std::vector<CXTPShadowManager::CShadowWnd*> ShadowsOf(CWnd* pOwner) const
    {
        std::vector<CXTPShadowManager::CShadowWnd*> shadows;
        for (auto* pShadow : Shadows())
        {
            if (pShadow->m_pShadowOwner == pOwner)
                shadows.push_back(pShadow);
        }
        return shadows;
    }
    static CRect WindowRect(HWND hWnd)
    {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        return rc;
    }

    // Released by the test's end; the shadows still standing hold their own references.
    struct CRelease
    {
        // Releases instead of deleting, because shadows may still hold the manager when the test
        // lets go of it; the last reference frees it.
        void operator()(CXTPShadowManager* p) const { p->InternalRelease(); }
    };
    std::unique_ptr<CXTPShadowManager, CRelease> m_pManager;
};

// With d = 4 the right shadow is (200, 104)-(204, 300) and the bottom one (104, 300)-(204, 304).
// Both start d pixels in from the popup's corner and meet without overlapping: the square at the
// bottom right belongs to the bottom shadow alone.
TEST_F(ShadowManager, ShadowsStandBesideThePopupFourPixelsDeepWhenLayeredAndTwoWhenNot)
{
    for (const bool bLayered : {true, false})
    {
        if (!bLayered)
            RemoveUpdateLayeredWindow();
        CTestPopup popup(CRect(100, 100, 200, 300));
        // Without layered windows the manager makes shadows only when forced, so the second pass
        // has to set the force bit to have anything to measure.
        Manager(bLayered ? 0 : xtpShadowForced)->SetShadow(popup.get());
        EXPECT_EQ(m_pManager->IsAlphaShadow(), bLayered);
        const auto shadows = Shadows();
        ASSERT_EQ(shadows.size(), 2u) << "layered: " << bLayered;
        const int d = bLayered ? 4 : 2;
        EXPECT_EQ(WindowRect(shadows[0]->m_hWnd), CRect(200, 100 + d, 200 + d, 300)) << "right, layered: " << bLayered;
        EXPECT_EQ(WindowRect(shadows[1]->m_hWnd), CRect(100 + d, 300, 200 + d, 300 + d)) << "bottom";
        for (auto* pShadow : shadows)
        {
            const DWORD dwExStyle = pShadow->GetExStyle();
            EXPECT_TRUE(dwExStyle & WS_EX_TOOLWINDOW);
            EXPECT_EQ((dwExStyle & WS_EX_LAYERED) != 0, bLayered);
            // Compares the whole class style, so an additional style bit on the shadow's class
            // fails the test as well.
            EXPECT_EQ(::GetClassLong(pShadow->m_hWnd, GCL_STYLE), (DWORD)(CS_SAVEBITS | CS_OWNDC));
            EXPECT_TRUE(pShadow->IsWindowVisible());
        }
        // The owner has to go before the manager is reset, since Shadows() reads the list through
        // m_pManager.
        popup->DestroyWindow();
        EXPECT_TRUE(Shadows().empty());
        m_pManager.reset();
    }
}

TEST_F(ShadowManager, APopupWithAComplexWindowRegionGetsARegionShadowInItsCorner)
{
    CTestPopup rounded(CRect(100, 100, 200, 300)), square(CRect(300, 100, 400, 300));
    // SetWindowRgn hands the region over to the system, so neither region is deleted here.
    rounded->SetWindowRgn(::CreateRoundRectRgn(0, 0, 101, 201, 8, 8), FALSE);
    square->SetWindowRgn(::CreateRectRgn(0, 0, 100, 200), FALSE); // a simple region
    Manager()->SetShadow(rounded.get());
    Manager()->SetShadow(square.get());
    const auto roundedShadows = ShadowsOf(rounded.get());
    ASSERT_EQ(roundedShadows.size(), 3u);
    EXPECT_EQ(roundedShadows[2]->m_nSide, CXTPShadowManager::sideRegion);
    // The region shadow is a single pixel, the last one of the popup's own rectangle. The rounding
    // leaves that corner open, and the other two shadows do not reach it.
    EXPECT_EQ(WindowRect(roundedShadows[2]->m_hWnd), CRect(199, 299, 200, 300));
    EXPECT_EQ(ShadowsOf(square.get()).size(), 2u);

    // One pixel of the full shadow colour at alpha 60·m (m = 2 here).
    const plat::display::WindowImage image = plat::display::GetWindowImage(roundedShadows[2]->m_hWnd);
    ASSERT_TRUE(image.pixels && image.premultiplied);
    // The colour bytes are zero because no shadow colour was set and the default is black; 60·2 =
    // 120 stands in the alpha byte.
    EXPECT_EQ(plat::SurfacePixel(*image.pixels, 0, 0), 120u << 24);
}

struct JoinCase
{
    const char* what;
    CRect rcNew;    // the new popup, beside the popup (100, 100)-(200, 300)
    int nSide;      // its shadow that may join
    CRect rcShadow; // where that shadow ends up
};

TEST_F(ShadowManager, ANewShadowMeetingANeighboursShadowIsJoinedToIt)
{
    // The first popup's right shadow is (200, 104)-(204, 300), its bottom shadow (104, 300)-(204, 304).
    const int R = CXTPShadowManager::sideRight, B = CXTPShadowManager::sideBottom;
    // Traced for the first case: the popup's right edge is 299 and its left 199, so its bottom
    // shadow would start at 199 + 4 = 203, the last column of (200, 104)-(204, 300). It lies at
    // 250 to 254, between 104 and 300, so left becomes 203 - 9 = 194. The other rows move one edge
    // by a pixel to pin each limit; touching an end, as 300 against 300, does not join.
    const JoinCase cases[] = {
        // A bottom shadow B starting on the right shadow's last column, strictly between its ends:
        // B.left moves by 2·4 + 1.
        {"bottom: starts at R.right - 1", CRect(199, 150, 299, 250), B, CRect(194, 250, 303, 254)},
        {"bottom: starts a pixel left", CRect(198, 150, 298, 250), B, CRect(202, 250, 302, 254)},
        {"bottom: starts a pixel right", CRect(200, 150, 300, 250), B, CRect(204, 250, 304, 254)},
        {"bottom: ends where R ends", CRect(199, 150, 299, 296), B, CRect(203, 296, 303, 300)},
        {"bottom: ends a pixel above", CRect(199, 150, 299, 295), B, CRect(194, 295, 303, 299)},
        {"bottom: starts where R starts", CRect(199, 50, 299, 104), B, CRect(203, 104, 303, 108)},
        {"bottom: starts a pixel below", CRect(199, 50, 299, 105), B, CRect(194, 105, 303, 109)},
        // A right shadow N starting on the bottom shadow's last row, its right edge strictly between
        // the bottom shadow's ends: N.top moves up by 2·4.
        {"right: starts at S.bottom - 1", CRect(50, 299, 150, 400), R, CRect(150, 295, 154, 400)},
        {"right: starts a pixel higher", CRect(50, 298, 150, 400), R, CRect(150, 302, 154, 400)},
        {"right: starts a pixel lower", CRect(50, 300, 150, 400), R, CRect(150, 304, 154, 400)},
        {"right: ends where S starts", CRect(0, 299, 100, 400), R, CRect(100, 303, 104, 400)},
        {"right: ends a pixel further", CRect(0, 299, 101, 400), R, CRect(101, 295, 105, 400)},
        {"right: ends where S ends", CRect(100, 299, 200, 400), R, CRect(200, 303, 204, 400)},
        {"right: ends a pixel before", CRect(99, 299, 199, 400), R, CRect(199, 295, 203, 400)},
    };
    for (const JoinCase& c : cases)
    {
        // Both popups end with the pass and take their shadows along, so the next case starts with
        // an empty list although the manager stays.
        CTestPopup first(CRect(100, 100, 200, 300));
        // The first popup must have its shadows before the second asks for some: a new shadow is
        // fitted to those already standing.
        Manager()->SetShadow(first.get());
        CTestPopup second(c.rcNew);
        Manager()->SetShadow(second.get());
        const auto shadows = ShadowsOf(second.get());
        ASSERT_EQ(shadows.size(), 2u) << c.what;
        // nSide serves as an index here, which works because sideRight and sideBottom match the
        // positions of those shadows in the list.
        EXPECT_EQ(WindowRect(shadows[c.nSide]->m_hWnd), c.rcShadow) << c.what;
    }
}

TEST_F(ShadowManager, WithTheExcludeBitTheExcludedRectangleAndTheOwnersAreCutOut)
{
    for (const bool bExclude : {true, false})
    {
        // Covers columns 202 and 203 of the other popup's right shadow, but not 200 and 201,
        // between rows 200 and 260. That lets the points below tell a cut pixel from its uncut
        // neighbour in the same row.
        CTestPopup neighbour(CRect(202, 200, 300, 260));
        CTestPopup rounded(CRect(100, 100, 200, 300));
        rounded->SetWindowRgn(::CreateRoundRectRgn(0, 0, 101, 201, 8, 8), FALSE);
        Manager(bExclude ? xtpShadowExcludeOwners : 0)->SetShadow(neighbour.get());
        // The options are passed again because a bare Manager() would clear the exclude bit set
        // one line earlier.
        Manager(bExclude ? xtpShadowExcludeOwners : 0)->SetShadow(rounded.get(), CRect(190, 120, 210, 140));
        const auto shadows = ShadowsOf(rounded.get());
        ASSERT_EQ(shadows.size(), 3u);
        // In the right shadow's window coordinates (its window is (200, 104)-(204, 300)).
        const HWND hRight = shadows[0]->m_hWnd;
        // GetWindowRgn copies into an existing region, so an empty one is made first; it is reused
        // for the region shadow and deleted at the end of the pass.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nKind = ::GetWindowRgn(hRight, hRgn);
        // (201, 130) lies in the excluded rectangle and (203, 230) in the neighbour; the other
        // three lie in neither. In window coordinates (203, 230) is (3, 126).
        struct
        {
            CPoint screen;
            bool bCut;
        } points[] = {
            {{201, 110}, false}, {{201, 130}, true}, {{203, 230}, true}, {{201, 230}, false}, {{201, 290}, false}};
        for (const auto& p : points)
        {
            // ERROR means that the window has no region at all. Nothing is cut then, so each point
            // counts as inside.
            const bool bInside = nKind == ERROR || ::PtInRegion(hRgn, p.screen.x - 200, p.screen.y - 104);
            EXPECT_EQ(bInside, !(bExclude && p.bCut))
                << "exclude: " << bExclude << " at " << p.screen.x << "," << p.screen.y;
        }
        EXPECT_EQ(shadows[0]->m_bRegionSet, bExclude);
        // The region shadow lies on its own owner and is not cut by it.
        ::GetWindowRgn(shadows[2]->m_hWnd, hRgn);
        // Pixel (0, 0) of the region shadow is screen pixel (199, 299), within its owner's
        // rectangle. Cutting that owner out would leave the shadow empty. Only the pass with the
        // exclude bit makes a demand here.
        EXPECT_TRUE(::PtInRegion(hRgn, 0, 0) || !bExclude);
        ::DeleteObject(hRgn);
        m_pManager.reset();
    }
}

TEST_F(ShadowManager, ShadowsGoOnTopAmongTheTopmostWindowsWhenTheirOwnerIsTopmost)
{
    for (const bool bTopMost : {true, false})
    {
        CTestPopup popup(CRect(100, 100, 200, 300), bTopMost ? WS_EX_TOPMOST : 0);
        // A second topmost window, made after the popup, so that the topmost group is not empty
        // when the popup itself is an ordinary window.
        CTestPopup other(CRect(500, 100, 600, 300), WS_EX_TOPMOST);
        Manager()->SetShadow(popup.get());
        for (auto* pShadow : Shadows())
        {
            EXPECT_EQ((pShadow->GetExStyle() & WS_EX_TOPMOST) != 0, bTopMost);
            // Above its owner.
            bool bOwnerBelow = false;
            // GW_HWNDNEXT steps down the z-order. Meeting the owner on the way from the shadow to
            // the bottom proves that the shadow is above it.
            for (HWND h = pShadow->m_hWnd; h; h = ::GetWindow(h, GW_HWNDNEXT))
                bOwnerBelow |= h == popup.hwnd();
            EXPECT_TRUE(bOwnerBelow) << "topmost: " << bTopMost;
        }
        m_pManager.reset();
    }
}

struct WhenCase
{
    const char* what;
    bool bLayeredFunction;
    int nBitsPerPixel;
    BOOL bDropShadow;
    int nOptions;
    // Either 2, the right and the bottom shadow, or 0; the popup has no region, so no third one
    // can appear.
    size_t nShadows;
};

// Layered drawing needs both the function and enough colours. Where it is possible, the system
// setting or the force bit brings shadows; where it is not, only the force bit does, as the rows
// with the setting on and 0 shadows show.
TEST_F(ShadowManager, TheDropShadowSettingCountsOnlyWhereLayeredShadowsCanBeDrawnAndTheForceBitOverrulesIt)
{
    const WhenCase cases[] = {
        {"layered, setting on", true, 32, TRUE, 0, 2},
        {"layered, setting off", true, 32, FALSE, 0, 0},
        {"layered, setting off, forced", true, 32, FALSE, xtpShadowForced, 2},
        {"no layered windows, setting on", false, 32, TRUE, 0, 0},
        {"no layered windows, forced", false, 32, TRUE, xtpShadowForced, 2},
        {"8-bit screen, setting on", true, 8, TRUE, 0, 0},
        {"8-bit screen, forced", true, 8, FALSE, xtpShadowForced | xtpShadowExcludeOwners, 2},
    };
    for (const WhenCase& c : cases)
    {
        if (!c.bLayeredFunction)
            RemoveUpdateLayeredWindow();
        SetColorDepth(c.nBitsPerPixel);
        SetDropShadow(c.bDropShadow);
        CTestPopup popup(CRect(100, 100, 200, 300));
        Manager(c.nOptions)->SetShadow(popup.get());
        EXPECT_EQ(Shadows().size(), c.nShadows) << c.what;
        // The next row needs a fresh manager and the real module. Colour depth and shadow setting
        // need no undoing, as each row sets its own.
        m_pManager.reset();
        plat::RemoveFakeModule("USER32.DLL");
    }
}

TEST_F(ShadowManager, SingleControlsGetShadowsOnlyWithBothOptionBits)
{
    // Runs through the four combinations of the two low option bits; only 3, with both set, yields
    // shadows.
    for (const int nOptions : {0, 1, 2, 3})
    {
        CTestPopup popup(CRect(100, 100, 200, 300));
        Manager(nOptions)->SetShadowRect(CRect(110, 120, 150, 140), popup.get());
        if (nOptions != 3)
        {
            EXPECT_TRUE(Shadows().empty()) << nOptions;
            // The manager is kept here, with no shadows, and gets the next options from the
            // following Manager call.
            continue;
        }
        const auto shadows = Shadows();
        ASSERT_EQ(shadows.size(), 2u);
        // The rectangle is given in screen coordinates: its right edge 150 is where the shadow
        // starts, without the popup's own offset of 100 being added.
        EXPECT_EQ(WindowRect(shadows[0]->m_hWnd), CRect(150, 124, 154, 140));
        EXPECT_EQ(WindowRect(shadows[1]->m_hWnd), CRect(114, 140, 154, 144));
        for (auto* pShadow : shadows)
        {
            EXPECT_TRUE(pShadow->m_bControlShadow);
            // They lie on their own popup, which does not cut them.
            HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
            ::GetWindowRgn(pShadow->m_hWnd, hRgn);
            // Window point (1, 1) of the right shadow is (151, 125) on the screen, well inside the
            // popup. It must survive although the exclude bit is set.
            EXPECT_TRUE(::PtInRegion(hRgn, 1, 1));
            ::DeleteObject(hRgn);
        }
        m_pManager.reset();
    }
}

// Only the horizontal offset is mirrored. Moved by 10 and 5, the right shadow goes from (200, 104)
// to (210, 109), or to (190, 109) when the owner runs right to left.
TEST_F(ShadowManager, OffsetShadowMovesTheOwnersShadowsMirroredForARightToLeftOwnerAndDropsTheirRegions)
{
    for (const bool bRtl : {false, true})
    {
        CTestPopup popup(CRect(100, 100, 200, 300), bRtl ? WS_EX_LAYOUTRTL : 0);
        CTestPopup other(CRect(400, 100, 500, 300));
        Manager(xtpShadowExcludeOwners)->SetShadow(popup.get());
        Manager(xtpShadowExcludeOwners)->SetShadow(other.get());
        // This call also sets the options back to 0; the shadows were made with the exclude bit,
        // under which they get regions, and the move has to take those off.
        Manager()->OffsetShadow(popup.get(), 10, 5);
        const int dx = bRtl ? -10 : 10;
        const auto shadows = ShadowsOf(popup.get());
        ASSERT_EQ(shadows.size(), 2u);
        EXPECT_EQ(WindowRect(shadows[0]->m_hWnd), CRect(200 + dx, 109, 204 + dx, 305)) << "rtl: " << bRtl;
        EXPECT_EQ(WindowRect(shadows[1]->m_hWnd), CRect(104 + dx, 305, 204 + dx, 309)) << "rtl: " << bRtl;
        for (auto* pShadow : shadows)
        {
            EXPECT_FALSE(pShadow->m_bRegionSet);
            HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
            EXPECT_EQ(::GetWindowRgn(pShadow->m_hWnd, hRgn), ERROR) << "no window region";
            ::DeleteObject(hRgn);
        }
        EXPECT_EQ(WindowRect(ShadowsOf(other.get())[0]->m_hWnd), CRect(500, 104, 504, 300)) << "others stay";
        m_pManager.reset();
    }
}

TEST_F(ShadowManager, ShadowsFollowTheirOwnerShownHiddenAndDestroyed)
{
    CTestPopup popup(CRect(100, 100, 200, 300));
    Manager()->SetShadow(popup.get());
    const auto shadows = Shadows();
    ASSERT_EQ(shadows.size(), 2u);
    // The handles are copied because they are checked long after the shadows have left the
    // manager's list.
    std::vector<HWND> hWnds = {shadows[0]->m_hWnd, shadows[1]->m_hWnd};
    // One reference is the test's own, and two belong to the right and bottom shadows.
    EXPECT_EQ(m_pManager->m_dwRef, 3) << "each shadow holds the manager";

    popup->ShowWindow(SW_HIDE);
    for (HWND h : hWnds)
        EXPECT_FALSE(::IsWindowVisible(h));
    popup->ShowWindow(SW_SHOWNA);
    for (HWND h : hWnds)
        EXPECT_TRUE(::IsWindowVisible(h));

    // Gone with the owner: hidden and kept for the next popups, holding no reference.
    popup->DestroyWindow();
    for (HWND h : hWnds)
        EXPECT_FALSE(::IsWindowVisible(h));
    EXPECT_TRUE(Shadows().empty());
    EXPECT_EQ(XTPHookManager()->Lookup(popup.hwnd()), nullptr);
    EXPECT_EQ(m_pManager->m_dwRef, 1);

    // RemoveShadow does the same at once, for that owner only. The kept windows serve again,
    // placed and shown for their new owner.
    CTestPopup first(CRect(100, 100, 200, 300)), second(CRect(300, 100, 400, 300));
    Manager()->SetShadow(first.get());
    // Compared as sets: a kept window may come back for the other side, so only the pair of
    // handles is fixed, not their order.
    EXPECT_EQ((std::set<HWND>{ShadowsOf(first.get())[0]->m_hWnd, ShadowsOf(first.get())[1]->m_hWnd}),
              (std::set<HWND>{hWnds[0], hWnds[1]}));
    // The first popup has taken both kept windows, so this one needs two of its own.
    Manager()->SetShadow(second.get());
    for (auto* pShadow : ShadowsOf(second.get()))
    {
        EXPECT_TRUE(pShadow->IsWindowVisible());
        // For the popup (300, 100)-(400, 300) the right shadow starts at 400 and the bottom one at
        // 300 + 4 = 304.
        EXPECT_EQ(WindowRect(pShadow->m_hWnd).left, pShadow->m_nSide == CXTPShadowManager::sideRight ? 400 : 304);
    }
    // The first popup itself lives on, so its handle is still valid for the hook lookup below,
    // which must find that its hook is gone.
    Manager()->RemoveShadow(first.get());
    EXPECT_TRUE(ShadowsOf(first.get()).empty());
    EXPECT_EQ(ShadowsOf(second.get()).size(), 2u);
    EXPECT_EQ(XTPHookManager()->Lookup(first.hwnd()), nullptr);
    for (HWND h : hWnds)
        EXPECT_FALSE(::IsWindowVisible(h));

    // The manager's end takes the kept windows with it.
    second->DestroyWindow();
    // With the shadows of both popups gone this is the last reference, so the manager ends here
    // and the kept, hidden windows must be destroyed with it.
    m_pManager.reset();
    for (HWND h : hWnds)
        EXPECT_FALSE(::IsWindow(h));
}

TEST_F(ShadowManager, TheManagerLivesWhileItsShadowsDo)
{
    CTestPopup popup(CRect(100, 100, 200, 300));
    Manager()->SetShadow(popup.get());
    // release() gives up the pointer without running CRelease, so the explicit release below is
    // the only one for the test's reference. From here on m_pManager is null and Shadows() must
    // not be called.
    CXTPShadowManager* pManager = m_pManager.release();
    pManager->InternalRelease(); // the owner lets go; the shadows keep it
    EXPECT_EQ(pManager->GetShadows().GetCount(), 2);
    popup->DestroyWindow(); // the last shadow's end frees it (AddressSanitizer watches)
}

struct RampCase
{
    int nSide;
    CPoint point; // in the shadow's window, top row 0
    int nAlpha;   // for m = 1
    // The fraction of the shadow colour left in the pixel. It does not depend on m, which scales
    // the alpha only.
    int nScaleNum, nScaleDen;
};

TEST_F(ShadowManager, LayeredShadowsFadeRowByRowAndInTheirCornersInTheShadowColour)
{
    // The popup is 100 x 200: the right shadow 4 x 196, the bottom one 100 x 4.
    const int R = CXTPShadowManager::sideRight, B = CXTPShadowManager::sideBottom;
    // For the right shadow's point (1, 2), i = 4 - 1 = 3 and j = 2 + 1 = 3, so alpha is 3·9 = 27
    // and the colour 9/20. For the bottom shadow's (97, 2), i = 100 - 97 = 3 and j = 4 - 2 = 2,
    // giving 18 and 6/20. The right shadow has a corner only at its top: (0, 195), in its last
    // row, still has the full 60, since the bottom shadow carries on below it.
    const RampCase cases[] = {
        // Along the edge: row r = 1 (outermost) to 4, alpha 15·r·m, colour × r/4.
        {R, {3, 100}, 15, 1, 4},
        {R, {2, 100}, 30, 2, 4},
        {R, {1, 100}, 45, 3, 4},
        {R, {0, 195}, 60, 4, 4},
        {B, {50, 3}, 15, 1, 4},
        {B, {50, 2}, 30, 2, 4},
        {B, {50, 1}, 45, 3, 4},
        {B, {4, 0}, 60, 4, 4},
        // Corner squares: alpha 3·i·j·m, colour × i·j/20, i and j from the outer corner.
        {R, {3, 0}, 3, 1, 20},
        {R, {0, 0}, 12, 4, 20},
        {R, {1, 2}, 27, 9, 20},
        {R, {0, 3}, 48, 16, 20},
        {B, {0, 3}, 3, 1, 20},
        {B, {3, 0}, 48, 16, 20},
        {B, {99, 3}, 3, 1, 20},
        {B, {97, 2}, 18, 6, 20},
        {B, {96, 0}, 48, 16, 20},
    };
    // One manager throughout: what it keeps of earlier shadows of the same size follows its colour
    // and options.
    for (const int m : {1, 2})
    {
        for (const COLORREF clr : {RGB(0, 0, 0), RGB(22, 30, 54)})
        {
            CTestPopup popup(CRect(100, 100, 200, 300));
            // The force bit selects m = 1, the lighter ramp; without it m is 2. The colour is set
            // before SetShadow so that the new shadows are drawn in it.
            Manager(m == 1 ? xtpShadowForced : 0)->SetShadowColor(clr);
            m_pManager->SetShadow(popup.get());
            const auto shadows = Shadows();
            ASSERT_EQ(shadows.size(), 2u);
            for (const RampCase& c : cases)
            {
                const plat::display::WindowImage image = plat::display::GetWindowImage(shadows[c.nSide]->m_hWnd);
                ASSERT_TRUE(image.pixels && image.premultiplied);
                const uint32_t pixel = plat::SurfacePixel(*image.pixels, c.point.x, c.point.y);
                // Alpha is the top byte, followed by red, green and blue, each scaled by itself
                // and rounded down. For RGB(22, 30, 54) at 1/4 with m = 1 that is 15, 5, 7 and 13,
                // or 0x0F05070D.
                const uint32_t expected = (uint32_t)(c.nAlpha * m) << 24 |
                                          (uint32_t)(GetRValue(clr) * c.nScaleNum / c.nScaleDen) << 16 |
                                          (uint32_t)(GetGValue(clr) * c.nScaleNum / c.nScaleDen) << 8 |
                                          (uint32_t)(GetBValue(clr) * c.nScaleNum / c.nScaleDen);
                EXPECT_EQ(pixel, expected) << "m " << m << ", colour " << std::hex << clr << std::dec << ", side "
                                           << c.nSide << " at " << c.point.x << "," << c.point.y;
            }
        }
    }
    // The scheme colour's exact values at two places, m = 1: the full colour and a corner's.
    CTestPopup popup(CRect(100, 100, 200, 300));
    Manager(xtpShadowForced)->SetShadowColor(RGB(22, 30, 54));
    m_pManager->SetShadow(popup.get());
    const plat::display::WindowImage image = plat::display::GetWindowImage(Shadows()[0]->m_hWnd);
    // 60, 22, 30 and 54 in hexadecimal: the innermost column has the colour unscaled.
    EXPECT_EQ(plat::SurfacePixel(*image.pixels, 0, 100), 0x3C161E36u);
    // Here i = 3 and j = 1, so alpha is 3·3 = 9, and the colour times 3/20 rounds down to 3, 4 and
    // 8.
    EXPECT_EQ(plat::SurfacePixel(*image.pixels, 1, 0), 0x09030408u);
}

TEST_F(ShadowManager, WithoutLayeredWindowsShadowsAreTwoOpaquePixelsOfTheButtonShadowColour)
{
    for (const bool bLowColour : {false, true})
    {
        if (bLowColour)
            SetColorDepth(8);
        else
            RemoveUpdateLayeredWindow();
        CTestPopup popup(CRect(100, 100, 200, 300));
        // The colour set here must have no effect: the pixels below are expected in the system's
        // button shadow grey.
        Manager(xtpShadowForced)->SetShadowColor(RGB(22, 30, 54));
        m_pManager->SetShadow(popup.get());
        ASSERT_EQ(Shadows().size(), 2u);
        // Pending messages are handled first so that the windows have painted before the screen is
        // put together from them.
        plat::PumpMessages();
        plat::ComposeScreen();
        const COLORREF clrDesktop = ::GetSysColor(COLOR_DESKTOP);
        // The shadows are (200, 102)-(202, 300) and (102, 300)-(202, 302). The grey points are the
        // first and last pixels of each; the desktop points lie just outside them, such as (202,
        // 150) and (101, 300).
        const struct
        {
            CPoint point;
            COLORREF clr;
        } expected[] = {
            {{200, 102}, RGB(128, 128, 128)}, {{201, 299}, RGB(128, 128, 128)}, {{202, 150}, clrDesktop},
            {{200, 101}, clrDesktop},         {{102, 300}, RGB(128, 128, 128)}, {{201, 301}, RGB(128, 128, 128)},
            {{101, 300}, clrDesktop},         {{150, 302}, clrDesktop},
        };
        HDC hScreen = ::GetDC(NULL); // the composed screen
        for (const auto& e : expected)
        {
            EXPECT_EQ(::GetPixel(hScreen, e.point.x, e.point.y), e.clr)
                << "low colour: " << bLowColour << " at " << e.point.x << "," << e.point.y;
        }
        ::ReleaseDC(NULL, hScreen);
        m_pManager.reset();
        // The second pass must have UpdateLayeredWindow back, so that the 8-bit screen alone is
        // what rules out layered shadows.
        plat::RemoveFakeModule("USER32.DLL");
        SetColorDepth(32);
    }
}

// Two popups, the second opened from the first (a submenu), their shadows joined; the screen
// around them as composed.
HBITMAP ComposedScene()
{
    plat::PumpMessages();
    plat::ComposeScreen();
    // Leaves 20 pixels of desktop above and to the left, and takes in both popups with their
    // shadows, which end at 303 and 304 at most.
    const CRect rcScene(80, 80, 340, 340);
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC on purpose: a fresh memory DC holds a monochrome bitmap, and a
    // bitmap compatible with it would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcScene.Width(), rcScene.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, rcScene.Width(), rcScene.Height(), hScreen, rcScene.left, rcScene.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    // The bitmap is out of the memory DC by now and belongs to the caller, who must delete it.
    return hBitmap;
}

TEST_F(ShadowManager, TwoPopupsWithJoinedShadowsLookAsTheReferenceShows)
{
    for (const bool bLayered : {true, false})
    {
        if (!bLayered)
            RemoveUpdateLayeredWindow();
        CTestPopup menu(CRect(100, 100, 200, 300));
        Manager(bLayered ? xtpShadowExcludeOwners : xtpShadowForced | xtpShadowExcludeOwners)->SetShadow(menu.get());
        // Overlaps the menu's last column by one pixel, the position at which the submenu's bottom
        // shadow joins the menu's right shadow.
        CTestPopup submenu(CRect(199, 150, 299, 250));
        // Goes through m_pManager directly to keep the options chosen above for the menu.
        m_pManager->SetShadow(submenu.get());
        HBITMAP hScene = ComposedScene();
        EXPECT_TRUE(vextest::CompareWithReference(hScene,
                                                  bLayered ? "tests/toolkit/common/fixtures/shadows_layered.png"
                                                           : "tests/toolkit/common/fixtures/shadows_opaque.png",
                                                  0));
        ::DeleteObject(hScene);
        m_pManager.reset();
    }
}

} // namespace
