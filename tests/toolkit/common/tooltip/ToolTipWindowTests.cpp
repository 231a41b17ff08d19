// The toolkit's tip window driven by synthetic input on the virtual clock: the initial and reshow
// delays, the clicked tool, the pending tool, deactivation, the mouse hook hiding or switching the
// tip, a tip window destroyed during the relay, the parent standing for its child, callback texts;
// and where the tip goes: under the cursor, right to left, below a placement rectangle, kept on the
// work area of its monitor, with TTN_SHOW and the cut corners.
#include "tests/toolkit/common/tooltip/ToolTipTestSupport.h"
#include "toolkit/common/tooltip/XTPToolTipContextLooks.h"

#include "platform/win/UserTesting.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace tktest;
namespace input = plat::input;

namespace
{

class ToolTipWindow : public ToolTipTest
{
protected:
    void SetUp() override
    {
        ToolTipTest::SetUp();
        m_pContext = std::make_unique<CXTPToolTipContext>();
        m_pContext->SetStyle(xtpToolTipOffice);
        m_pContext->SetFont(&m_fixed);
        MakeOwner(CRect(100, 100, 500, 200));
    }
    void TearDown() override
    {
        m_pOwner.reset();
        m_pContext.reset();
        ToolTipTest::TearDown();
    }
    void MakeOwner(const CRect& rect, DWORD dwExStyle = 0)
    {
        m_pOwner.reset();
        m_pOwner = std::make_unique<COwnerWnd>(m_pContext.get(), rect, nullptr, dwExStyle);
        m_pOwner->m_tools = {{CRect(0, 0, 100, 20), 1, "Alpha"}, {CRect(100, 0, 200, 20), 2, "Beta"}};
        ::SetForegroundWindow(m_pOwner->GetSafeHwnd());
    }
    // Moves the mouse to a point of the owner's client area.
    void Move(CPoint ptClient)
    {
        ::ClientToScreen(m_pOwner->GetSafeHwnd(), &ptClient);
        input::MoveMouse(ptClient.x, ptClient.y);
        plat::PumpMessages();
    }
    CXTPToolTipContextToolTip* Tip() const { return static_cast<CXTPToolTipContextToolTip*>(m_pContext->GetToolTip()); }
    bool Shown() const { return Tip() && Tip()->IsWindowVisible(); }
    std::string ShownText() const
    {
        return Shown() && Tip()->GetShownTool() ? std::string(Tip()->GetShownTool()->strText) : std::string();
    }
    CRect TipRect() const
    {
        CRect rc;
        Tip()->GetWindowRect(&rc);
        return rc;
    }

    std::unique_ptr<CXTPToolTipContext> m_pContext;
    std::unique_ptr<COwnerWnd> m_pOwner;
};

const CPoint kAlpha(10, 10), kBeta(110, 10), kNothing(300, 50);

TEST_F(ToolTipWindow, TheFirstTipShowsAfterTheInitialDelay)
{
    Move(kAlpha);
    plat::RunFor(499);
    EXPECT_FALSE(Shown());
    EXPECT_NE(Tip()->GetPendingTool(), nullptr);
    plat::RunFor(1);
    EXPECT_EQ(ShownText(), "Alpha");
    EXPECT_EQ(Tip()->GetPendingTool(), nullptr);
}

TEST_F(ToolTipWindow, TheNextToolWithinTheReshowDelayOfAChangeShowsAtOnce)
{
    struct Case
    {
        uint64_t nPause; // between the hide and the move onto the next tool
        bool bAtOnce;
    };
    for (const Case& c : {Case{0, true}, Case{150, true}, Case{199, true}, Case{200, false}, Case{400, false}})
    {
        Move(kAlpha);
        plat::RunFor(500);
        ASSERT_EQ(ShownText(), "Alpha");
        Move(kNothing);
        ASSERT_FALSE(Shown());
        plat::RunFor(c.nPause);
        Move(kBeta);
        EXPECT_EQ(ShownText(), c.bAtOnce ? "Beta" : "") << c.nPause;
        plat::RunFor(500);
        EXPECT_EQ(ShownText(), "Beta") << c.nPause;
        Move(kNothing);
        plat::RunFor(1000);
    }
    // Straight from one shown tip to the next.
    Move(kAlpha);
    plat::RunFor(500);
    Move(kBeta);
    EXPECT_EQ(ShownText(), "Beta");
}

TEST_F(ToolTipWindow, AClickedToolStaysSilentWhileTheMouseStaysOnIt)
{
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    input::Press();
    input::Release();
    plat::PumpMessages();
    EXPECT_FALSE(Shown());
    Move(CPoint(20, 12));
    plat::RunFor(2000);
    EXPECT_FALSE(Shown());

    Move(kBeta);
    plat::RunFor(500);
    EXPECT_EQ(ShownText(), "Beta") << "another tool shows again";
}

TEST_F(ToolTipWindow, APendingToolIsDroppedWhenTheMouseMovesOn)
{
    Move(kAlpha);
    plat::RunFor(300);
    Move(kNothing);
    EXPECT_EQ(Tip()->GetPendingTool(), nullptr);
    plat::RunFor(1000);
    EXPECT_FALSE(Shown());

    Move(kAlpha);
    plat::RunFor(300);
    Move(kBeta);
    plat::RunFor(300);
    EXPECT_FALSE(Shown()) << "the wait starts again on the next tool";
    plat::RunFor(200);
    EXPECT_EQ(ShownText(), "Beta");
}

TEST_F(ToolTipWindow, DeactivationKillsThePendingTimerAndHides)
{
    Move(kAlpha);
    plat::RunFor(300);
    m_pContext->CancelToolTips();
    EXPECT_EQ(Tip()->GetPendingTool(), nullptr);
    plat::RunFor(1000);
    EXPECT_FALSE(Shown());

    Move(kBeta);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    m_pContext->CancelToolTips();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Tip()->IsActive());
}

TEST_F(ToolTipWindow, TheMouseHookHidesTheTipWhenThePointerReachesAnotherWindow)
{
    const HWND hOther = TestWindow(0, CRect(600, 100, 700, 200));
    ::ShowWindow(hOther, SW_SHOWNA);
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    input::MoveMouse(650, 150); // the other window feeds no context: only the hook sees the move
    plat::PumpMessages();
    EXPECT_FALSE(Shown());
    ::DestroyWindow(hOther);
}

TEST_F(ToolTipWindow, TheMouseHookSwitchesToAToolOfTheWindowThePointerReaches)
{
    // The other window is a tool of the same tip window but feeds no context: only the hook hears
    // the pointer there.
    const HWND hOther = TestWindow(0, CRect(600, 100, 700, 200));
    ::ShowWindow(hOther, SW_SHOWNA);
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_EQ(ShownText(), "Alpha");
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = hOther;
    ti.uId = (UINT_PTR)hOther;
    ti.lpszText = const_cast<LPSTR>("Other");
    Tip()->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);

    struct Case
    {
        uint64_t nPause; // between Alpha showing and the pointer reaching the other window
        bool bAtOnce;
    };
    for (const Case& c : {Case{0, true}, Case{199, true}, Case{300, false}})
    {
        Move(kNothing);
        plat::RunFor(1000);
        Move(kAlpha);
        plat::RunFor(500);
        ASSERT_EQ(ShownText(), "Alpha") << c.nPause;
        plat::RunFor(c.nPause);
        input::MoveMouse(650, 150);
        plat::PumpMessages();
        if (c.bAtOnce)
        {
            EXPECT_EQ(ShownText(), "Other") << c.nPause;
            continue;
        }
        EXPECT_EQ(ShownText(), "Alpha") << "shown until the wait is over";
        ASSERT_NE(Tip()->GetPendingTool(), nullptr);
        EXPECT_EQ(std::string(Tip()->GetPendingTool()->strText), "Other");
        plat::RunFor(500);
        EXPECT_EQ(ShownText(), "Other") << c.nPause;
    }
    ::DestroyWindow(hOther);
}

TEST_F(ToolTipWindow, ATipWindowDestroyedByItsOwnNotificationDuringTheRelayIsLeftAlone)
{
    // Showing Beta at once (within the reshow delay) happens inside the relay; its TTN_SHOW makes
    // the owner switch the style, which destroys the tip window before the relay returns.
    m_pOwner->m_onNotify = [this](const NMHDR& hdr)
    {
        if (hdr.code == (UINT)TTN_SHOW && hdr.idFrom == 2)
            m_pContext->SetStyle(xtpToolTipLuna);
    };
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_EQ(ShownText(), "Alpha");
    Move(kBeta);
    EXPECT_EQ(m_pContext->GetToolTip(), nullptr) << "destroyed, and not made again by the same message";
    EXPECT_EQ(m_pContext->GetStyle(), xtpToolTipLuna);

    // The next move starts afresh: a Luna tip window that learns Beta as a new tool.
    Move(kBeta + CPoint(5, 0));
    plat::RunFor(500);
    EXPECT_NE(dynamic_cast<CXTPToolTipContext::CLunaToolTip*>(Tip()), nullptr);
    EXPECT_EQ(ShownText(), "Beta");
}

TEST_F(ToolTipWindow, ACallbackTextGivenAsAResourceIdIsLoadedFromTheReturnedModule)
{
    m_pOwner->m_tools[0].bCallback = true;
    m_pOwner->m_nCallbackId = 0x2346;
    m_pOwner->m_hCallbackModule = ::GetModuleHandle(NULL);
    Move(kAlpha);
    plat::RunFor(500);
    EXPECT_EQ(ShownText(), "Only in the program");
}

// A child whose class answers the parent-is-tool message with what the test says.
LRESULT CALLBACK AnsweringProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == XTP_TTM_PARENTISTOOL)
        return ::GetWindowLongPtr(hWnd, GWLP_USERDATA);
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(ToolTipWindow, AChildAnsweringOneLetsItsParentStandForIt)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = AnsweringProc;
    wc.lpszClassName = "TkTipAnswering";
    ::RegisterClass(&wc);
    const HWND hChild = ::CreateWindowEx(0, "TkTipAnswering", "", WS_CHILD | WS_VISIBLE, 250, 40, 50, 40,
                                         m_pOwner->GetSafeHwnd(), NULL, NULL, nullptr);
    const POINT pt = {100 + 260, 100 + 50};
    ::SetWindowLongPtr(hChild, GWLP_USERDATA, 0);
    EXPECT_EQ(CXTPToolTipContextToolTip::WindowFromPoint(pt), hChild);
    ::SetWindowLongPtr(hChild, GWLP_USERDATA, 1);
    EXPECT_EQ(CXTPToolTipContextToolTip::WindowFromPoint(pt), m_pOwner->GetSafeHwnd());

    ::DestroyWindow(hChild);
}

// A 1-bit bitmap of a monochrome cursor: the AND mask (set where `transparent`) over an empty XOR
// mask, twice the height.
HBITMAP MakeMonoMask(int cx, int cy, bool (*transparent)(int x, int y))
{
    const int stride = ((cx + 15) / 16) * 2;
    std::vector<BYTE> bits((size_t)stride * cy * 2, 0);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (transparent(x, y))
                bits[(size_t)y * stride + x / 8] |= (BYTE)(0x80 >> (x % 8));
    return ::CreateBitmap(cx, cy * 2, 1, 1, bits.data());
}

// ---- placement -----------------------------------------------------------------------------------

TEST_F(ToolTipWindow, TheCursorHeightIsMeasuredOnItsMask)
{
    // A monochrome 32 x 32 cursor (AND mask over XOR mask), visible over rows 0 to 11, hot spot at
    // row 2: 10 rows below it.
    const HBITMAP hMask = MakeMonoMask(32, 32, [](int, int y) { return y >= 12; });
    ICONINFO ii = {};
    ii.fIcon = FALSE;
    ii.yHotspot = 2;
    ii.hbmMask = hMask;
    const HCURSOR hCursor = (HCURSOR)::CreateIconIndirect(&ii);
    ::DeleteObject(hMask);
    ASSERT_NE(hCursor, nullptr);
    const HCURSOR hOld = ::SetCursor(hCursor);
    EXPECT_EQ(CXTPToolTipContextToolTip::GetCursorHeight(), 10);
    ::SetCursor(NULL);
    EXPECT_EQ(CXTPToolTipContextToolTip::GetCursorHeight(), 21) << "no cursor to read";
    ::SetCursor(hOld);
    ::DestroyIcon((HICON)hCursor);
}

TEST_F(ToolTipWindow, TheTipGoesUnderTheCursorByTheCursorsHeight)
{
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    const CRect rc = TipRect();
    EXPECT_EQ(rc.TopLeft(), CPoint(110, 110 + CXTPToolTipContextToolTip::GetCursorHeight()));
    EXPECT_EQ(rc.Size(), CSize(5 * 8 + 6, 16 + 6));
    EXPECT_TRUE(Tip()->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_NE(::GetForegroundWindow(), Tip()->GetSafeHwnd()) << "never activated";
    EXPECT_EQ(std::count(m_pOwner->m_notifyCodes.begin(), m_pOwner->m_notifyCodes.end(), (UINT)TTN_SHOW), 1);
}

TEST_F(ToolTipWindow, ARightToLeftToolPutsTheTipLeftOfTheCursor)
{
    MakeOwner(CRect(100, 100, 500, 200), WS_EX_LAYOUTRTL);
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    EXPECT_EQ(TipRect().right, ptCursor.x);
}

TEST_F(ToolTipWindow, APlacementRectanglePutsTheTipBelowIt)
{
    m_pContext->ShowImage(TRUE); // the long TOOLINFO, which carries the placement
    m_pOwner->m_tools[1].rcPlacement = CRect(100, 0, 200, 30);
    Move(kBeta);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TipRect().TopLeft(), CPoint(100 + 100, 100 + 30));
}

TEST_F(ToolTipWindow, TheTipIsKeptOnTheWorkAreaOfItsMonitor)
{
    SetMonitors(
        {{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}, {CRect(1024, 0, 1824, 600), CRect(1024, 0, 1824, 580)}});
    struct Case
    {
        const char* what;
        CRect owner;
        CPoint ptCursor; // client
        DWORD dwExStyle;
        CRect expected;
    };
    const int cx = 5 * 8 + 6, cy = 16 + 6;
    const int h = CXTPToolTipContextToolTip::GetCursorHeight();
    const Case cases[] = {
        {"right edge", CRect(900, 100, 1024, 200), CPoint(100, 10), 0, CRect(1020 - cx, 110 + h, 1020, 110 + h + cy)},
        {"bottom edge: above the cursor", CRect(100, 700, 500, 740), CPoint(10, 10), 0,
         CRect(110, 710 - 3 - cy, 110 + cx, 710 - 3)},
        {"left edge", CRect(0, 100, 400, 200), CPoint(10, 10), WS_EX_LAYOUTRTL, CRect(0, 110 + h, cx, 110 + h + cy)},
        {"second monitor's corner", CRect(1700, 540, 1824, 580), CPoint(110, 20), 0,
         CRect(1820 - cx, 560 - 3 - cy, 1820, 560 - 3)},
    };
    for (const Case& c : cases)
    {
        MakeOwner(c.owner, c.dwExStyle);
        m_pOwner->m_tools = {{CRect(CPoint(0, 0), c.owner.Size()), 1, "Alpha"}};
        Move(c.ptCursor);
        plat::RunFor(500);
        ASSERT_TRUE(Shown()) << c.what;
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        EXPECT_EQ(TipRect(), c.expected) << c.what << " cursor " << ptCursor.x << "," << ptCursor.y;
        Move(CPoint(-1000, -1000));
        plat::RunFor(1000);
    }
}

TEST_F(ToolTipWindow, TheOffice2007LookCutsTheFourCorners)
{
    m_pContext->SetStyle(xtpToolTipOffice2007);
    Move(kAlpha);
    plat::RunFor(500);
    ASSERT_TRUE(Shown());
    const CSize sz = TipRect().Size();
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(Tip()->GetSafeHwnd(), hRgn), ERROR);
    for (const POINT& corner : {POINT{0, 0}, POINT{sz.cx - 1, 0}, POINT{0, sz.cy - 1}, POINT{sz.cx - 1, sz.cy - 1}})
        EXPECT_FALSE(::PtInRegion(hRgn, corner.x, corner.y)) << corner.x << "," << corner.y;
    for (const POINT& inside : {POINT{1, 0}, POINT{0, 1}, POINT{sz.cx - 2, sz.cy - 1}, POINT{sz.cx / 2, sz.cy / 2}})
        EXPECT_TRUE(::PtInRegion(hRgn, inside.x, inside.y)) << inside.x << "," << inside.y;
    ::DeleteObject(hRgn);
}

} // namespace
