// The tooltip context's filter over recorded messages to a recording tip window: which messages it
// takes, the ancestry test, activation, the tip window's making and its settings, the hit test,
// texts, titles and icons, the same, moved and changed tool, and the cancelling messages; the styles
// and the system's tooltip control.
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/toolkit/common/tooltip/ToolTipTestSupport.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/tooltip/XTPToolTipContextLooks.h"

#include "platform/framework/core/ThreadLocal.h"
#include "platform/win/UserTesting.h"

#include <memory>

using namespace tktest;
namespace input = plat::input;

namespace
{

// Client coordinates of the owner below: (10, 10) lies in tool 1, which covers x 0 to 50, (60, 10)
// in tool 2, x 50 to 100, and (250, 50) inside the 300 by 100 window but in no tool.
const CPoint kOnFile(10, 10);
const CPoint kOnEdit(60, 10);
const CPoint kOnNothing(250, 50);

// The owner is built with a null context, and the tests hand their messages straight to the filter
// of a context they hold. So the log shows what those calls sent, and a test can clear it between
// steps.
class ToolTipFilter : public ToolTipTest
{
protected:
    void SetUp() override
    {
        ToolTipTest::SetUp();
        m_pContext = std::make_unique<CRecordingContext>();
        m_pOwner = std::make_unique<COwnerWnd>(nullptr, CRect(100, 100, 400, 200));
        m_pOwner->m_tools = {{CRect(0, 0, 50, 20), 1, "&File"}, {CRect(50, 0, 100, 20), 2, "Edit"}};
        ::SetForegroundWindow(m_pOwner->GetSafeHwnd());
    }
    // The owner window goes before the context that was filtering for it, and both go before the
    // base class cleans up.
    void TearDown() override
    {
        m_pOwner.reset();
        m_pContext.reset();
        ToolTipTest::TearDown();
    }
    // pWnd is the window the message is for and defaults to the owner. The owner passed to the
    // filter stays m_pOwner either way, so a child window can be tested against it.
    void Filter(UINT message, CPoint ptClient, CWnd* pWnd = nullptr, BOOL bDirect = FALSE)
    {
        MSG msg = Message(pWnd ? pWnd : m_pOwner.get(), message, ptClient);
        m_pContext->FilterToolTipMessage(m_pOwner.get(), &msg, bDirect);
    }
    std::vector<TipMessage>& Log() { return m_pContext->m_log; }

    std::unique_ptr<CRecordingContext> m_pContext;
    std::unique_ptr<COwnerWnd> m_pOwner;
};

TEST_F(ToolTipFilter, ANewTipWindowGetsItsSettingsInOrderAndStartsInactive)
{
    // No tip window exists yet, so these values are only stored; the filter sends them when it
    // makes the window.
    m_pContext->SetMaxTipWidth(250);
    m_pContext->SetMargin(CRect(1, 2, 3, 4));
    m_pContext->SetTipBkColor(RGB(1, 2, 3));
    m_pContext->SetTipTextColor(RGB(4, 5, 6));
    m_pContext->SetDelayTime(TTDT_AUTOPOP, 4000);
    m_pContext->SetDelayTime(TTDT_INITIAL, 300);
    m_pContext->SetDelayTime(TTDT_RESHOW, 50);
    Filter(WM_MOUSEMOVE, kOnNothing);

    ASSERT_EQ(m_pContext->m_nCreated, 1);
    EXPECT_EQ(m_pContext->m_hLastParent, m_pOwner->GetSafeHwnd()) << "owned by the owner's top-level parent";
    const std::vector<UINT> expected = {WM_SETFONT,        TTM_SETMAXTIPWIDTH,  TTM_SETMARGIN,
                                        TTM_SETTIPBKCOLOR, TTM_SETTIPTEXTCOLOR, TTM_SETDELAYTIME,
                                        TTM_SETDELAYTIME,  TTM_SETDELAYTIME,    TTM_ACTIVATE};
    ASSERT_EQ(Messages(Log()), expected);
    EXPECT_EQ((HFONT)Log()[0].wParam, (HFONT)m_pContext->GetFont()->GetSafeHandle());
    EXPECT_EQ(Log()[1].lParam, 250);
    // The log holds the pointer as it was sent, so the rectangle behind it has to outlive the
    // message.
    EXPECT_EQ(CRect(*reinterpret_cast<const RECT*>(Log()[2].lParam)), CRect(1, 2, 3, 4));
    EXPECT_EQ(Log()[3].wParam, RGB(1, 2, 3));
    EXPECT_EQ(Log()[4].wParam, RGB(4, 5, 6));
    // The delays go out as reshow, initial, autopop, the reverse of the order in which they were
    // set above.
    EXPECT_EQ(Log()[5].wParam, (WPARAM)TTDT_RESHOW);
    EXPECT_EQ(LOWORD(Log()[5].lParam), 50);
    EXPECT_EQ(Log()[6].wParam, (WPARAM)TTDT_INITIAL);
    EXPECT_EQ(LOWORD(Log()[6].lParam), 300);
    EXPECT_EQ(Log()[7].wParam, (WPARAM)TTDT_AUTOPOP);
    EXPECT_EQ(Log()[8].wParam, (WPARAM)FALSE);
}

TEST_F(ToolTipFilter, UnsetColoursAndDelaysAreNotSent)
{
    Filter(WM_MOUSEMOVE, kOnNothing);
    const std::vector<UINT> expected = {WM_SETFONT, TTM_SETMAXTIPWIDTH, TTM_SETMARGIN, TTM_ACTIVATE};
    EXPECT_EQ(Messages(Log()), expected);
    EXPECT_EQ(Log()[1].lParam, ::GetSystemMetrics(SM_CXSCREEN) / 2) << "half the screen by default";
}

TEST_F(ToolTipFilter, TipMessagesCountOnlyWhileNoButtonIsDown)
{
    // Pressed over the owner, so that the thread's key state sees the button.
    const CPoint pt = CPoint(100, 100) + kOnNothing;
    // (100, 100) plus (250, 50) gives screen point (350, 150), inside the owner and on no tool.
    input::MoveMouse(pt.x, pt.y);
    input::Press(input::Button::Right);
    plat::PumpMessages();
    // GetKeyState is negative while the key is down, and it follows the messages the thread has
    // already taken, so the press must be pumped first.
    ASSERT_LT(::GetKeyState(VK_RBUTTON), 0);
    Filter(WM_MOUSEMOVE, kOnFile);
    EXPECT_EQ(m_pContext->m_nCreated, 0);
    EXPECT_TRUE(Log().empty());

    input::Release(input::Button::Right);
    plat::PumpMessages();
    Filter(WM_MOUSEMOVE, kOnFile);
    EXPECT_EQ(Only(Log(), TTM_ADDTOOL).size(), 1u);
}

TEST_F(ToolTipFilter, EveryCancellingMessageHidesTheTipAndOthersDoNothing)
{
    Filter(WM_MOUSEMOVE, kOnFile);
    // 0x108 is on this list and 0x109 on the one further down, so the cancelling keyboard range
    // ends exactly between them.
    const UINT cancelling[] = {WM_KEYDOWN,         WM_KEYUP,           WM_CHAR,
                               WM_DEADCHAR,        WM_SYSKEYDOWN,      WM_SYSKEYUP,
                               WM_SYSCHAR,         WM_SYSDEADCHAR,     0x108,
                               WM_LBUTTONDOWN,     WM_LBUTTONDBLCLK,   WM_RBUTTONDOWN,
                               WM_RBUTTONDBLCLK,   WM_MBUTTONDOWN,     WM_MBUTTONDBLCLK,
                               WM_NCLBUTTONDOWN,   WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN,
                               WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDOWN,   WM_NCMBUTTONDBLCLK};
    for (UINT message : cancelling)
    {
        // Cleared each round, so exactly one new deactivation is seen per message, although from
        // the second round on the tip is already deactivated.
        Log().clear();
        Filter(message, kOnFile);
        ASSERT_EQ(Messages(Log()), std::vector<UINT>{TTM_ACTIVATE}) << std::hex << message;
        EXPECT_EQ(Log()[0].wParam, (WPARAM)FALSE);
    }
    for (UINT message : {(UINT)WM_TIMER, (UINT)WM_MOUSEWHEEL, (UINT)0x109, (UINT)WM_PAINT, (UINT)WM_XBUTTONDOWN})
    {
        Log().clear();
        Filter(message, kOnFile);
        EXPECT_TRUE(Log().empty()) << std::hex << message;
    }
}

TEST_F(ToolTipFilter, AMessageOfAWindowBelowAnotherTooltipOwnerIsIgnoredUnlessDirect)
{
    // Declared before the windows, so it is destroyed after them.
    CRecordingContext other;
    COwnerWnd ownChild(nullptr, CRect(0, 50, 100, 100), m_pOwner.get());
    COwnerWnd grandChild(nullptr, CRect(0, 0, 50, 50), &ownChild);
    // This call is what makes ownChild a tooltip owner in its own right; plainChild below gets no
    // such call.
    MSG registering = Message(&ownChild, WM_MOUSEMOVE, CPoint(1, 1));
    other.FilterToolTipMessage(&ownChild, &registering);

    // From grandChild upwards, ownChild is met before m_pOwner, so the message belongs to
    // ownChild.
    Filter(WM_MOUSEMOVE, CPoint(1, 1), &grandChild);
    EXPECT_EQ(m_pContext->m_nCreated, 0) << "the child with tooltips of its own stands between";
    Filter(WM_KEYDOWN, CPoint(1, 1), &grandChild);
    EXPECT_TRUE(Log().empty()) << "cancelling messages pass the same test";

    // bDirect skips the ancestry test, so the same message that was ignored now makes a tip
    // window.
    Filter(WM_MOUSEMOVE, CPoint(1, 1), &grandChild, TRUE);
    EXPECT_EQ(m_pContext->m_nCreated, 1) << "direct";

    COwnerWnd plainChild(nullptr, CRect(200, 50, 300, 100), m_pOwner.get());
    Log().clear();
    Filter(WM_KEYDOWN, CPoint(1, 1), &plainChild);
    EXPECT_EQ(Messages(Log()), std::vector<UINT>{TTM_ACTIVATE}) << "a plain child belongs to the owner";
}

TEST_F(ToolTipFilter, AnInactiveApplicationDeactivatesAVisibleTip)
{
    Filter(WM_MOUSEMOVE, kOnFile);
    // The tip has to be visible for this case; SW_SHOWNA shows it without taking activation from
    // the owner.
    m_pContext->GetToolTip()->ShowWindow(SW_SHOWNA);
    const HWND hOther = TestWindow(0, CRect(600, 100, 700, 200));
    ::ShowWindow(hOther, SW_SHOW);
    ::SetForegroundWindow(hOther);
    Log().clear();
    // The pointer is over tool 2, yet no tool is added and nothing is relayed: the check for an
    // active application comes first.
    Filter(WM_MOUSEMOVE, kOnEdit);
    ASSERT_EQ(Messages(Log()), std::vector<UINT>{TTM_ACTIVATE});
    EXPECT_EQ(Log()[0].wParam, (WPARAM)FALSE);
    ::DestroyWindow(hOther);
}

TEST_F(ToolTipFilter, AnOwnerMovedToAnotherTopLevelParentGetsANewTipWindow)
{
    COwnerWnd topA(nullptr, CRect(0, 300, 200, 400));
    COwnerWnd topB(nullptr, CRect(300, 300, 500, 400));
    COwnerWnd child(nullptr, CRect(0, 0, 100, 50), &topA);
    child.m_tools = {{CRect(0, 0, 50, 20), 7, "Tool"}};
    MSG msg = Message(&child, WM_MOUSEMOVE, CPoint(5, 5));
    m_pContext->FilterToolTipMessage(&child, &msg);
    EXPECT_EQ(m_pContext->m_hLastParent, topA.GetSafeHwnd());
    const HWND hFirstTip = m_pContext->GetToolTip()->GetSafeHwnd();

    // The same message again reuses the window, so the second creation below is due to the new
    // parent alone.
    m_pContext->FilterToolTipMessage(&child, &msg);
    EXPECT_EQ(m_pContext->m_nCreated, 1);

    child.SetParent(&topB);
    m_pContext->FilterToolTipMessage(&child, &msg);
    EXPECT_EQ(m_pContext->m_nCreated, 2);
    EXPECT_EQ(m_pContext->m_hLastParent, topB.GetSafeHwnd());
    // The old tip was owned by topA, so it is destroyed, not kept beside the new one.
    EXPECT_FALSE(::IsWindow(hFirstTip));
}

TEST_F(ToolTipFilter, TheHitTestGetsTheLongToolInfoWithTitlesOrImages)
{
    struct Case
    {
        BOOL bTitle, bImage;
        UINT cbSize;
    };
    // The longer V2 record includes lParam, through which the extra record with title, description
    // and image manager travels; V1 ends before it. Either of the two options is enough to need
    // it.
    const Case cases[] = {{FALSE, FALSE, TTTOOLINFOA_V1_SIZE},
                          {TRUE, FALSE, TTTOOLINFOA_V2_SIZE},
                          {FALSE, TRUE, TTTOOLINFOA_V2_SIZE},
                          {TRUE, TRUE, TTTOOLINFOA_V2_SIZE}};
    for (const Case& c : cases)
    {
        m_pContext->ShowTitleAndDescription(c.bTitle);
        m_pContext->ShowImage(c.bImage);
        Filter(WM_MOUSEMOVE, kOnFile);
        ASSERT_FALSE(m_pOwner->m_hitSizes.empty());
        EXPECT_EQ(m_pOwner->m_hitSizes.back(), c.cbSize) << c.bTitle << c.bImage;
    }
}

TEST_F(ToolTipFilter, MnemonicsAreStrippedOnlyWithoutNoPrefix)
{
    struct Case
    {
        const char* text;
        BOOL bNoPrefix;
        const char* shown;
    };
    // Without TTS_NOPREFIX a single & goes away and a pair becomes one: "Save && &Close" turns
    // into "Save & Close". With it the text passes unchanged.
    const Case cases[] = {{"&File", TRUE, "&File"},
                          {"&File", FALSE, "File"},
                          {"Save && &Close", FALSE, "Save & Close"},
                          {"Save && &Close", TRUE, "Save && &Close"}};
    for (const Case& c : cases)
    {
        // A fresh context per row has no current tool, so each row adds the tool anew and its text
        // is seen.
        CRecordingContext context;
        if (!c.bNoPrefix)
            context.ModifyToolTipStyle(TTS_NOPREFIX, 0);
        m_pOwner->m_tools[0].text = c.text;
        MSG msg = Message(m_pOwner.get(), WM_MOUSEMOVE, kOnFile);
        context.FilterToolTipMessage(m_pOwner.get(), &msg);
        const auto added = Only(context.m_log, TTM_ADDTOOL);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].text, c.shown) << c.text << " " << c.bNoPrefix;
    }
}

TEST_F(ToolTipFilter, TitleAndDescriptionGoToTheTipUnlessEqual)
{
    // The title goes by TTM_SETTITLE and the description by TTM_UPDATETIPTEXT; tool 2 has both
    // equal, which leaves it with neither.
    m_pContext->ShowTitleAndDescription(TRUE, TTI_WARNING);
    m_pOwner->m_tools[0].title = "Open";
    m_pOwner->m_tools[0].description = "Opens a file";
    m_pOwner->m_tools[1].title = "Edit";
    m_pOwner->m_tools[1].description = "Edit";

    Filter(WM_MOUSEMOVE, kOnFile);
    auto titles = Only(Log(), TTM_SETTITLE);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].wParam, (WPARAM)TTI_WARNING);
    EXPECT_EQ(titles[0].text, "Open");
    auto updates = Only(Log(), TTM_UPDATETIPTEXT);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].text, "Opens a file");

    Log().clear();
    Filter(WM_MOUSEMOVE, kOnEdit);
    titles = Only(Log(), TTM_SETTITLE);
    // The message is still sent, with icon 0 and empty text, because the tip would otherwise keep
    // "Open" from tool 1.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].wParam, 0u) << "a description equal to the title: no title";
    EXPECT_EQ(titles[0].text, "");
    EXPECT_TRUE(Only(Log(), TTM_UPDATETIPTEXT).empty());
}

TEST_F(ToolTipFilter, TheSameToolIsOnlyRelayed)
{
    Filter(WM_MOUSEMOVE, kOnFile);
    Log().clear();
    Filter(WM_MOUSEMOVE, CPoint(20, 12));
    ASSERT_EQ(Messages(Log()), std::vector<UINT>{TTM_RELAYEVENT});
    EXPECT_EQ(Log()[0].hwnd, m_pOwner->GetSafeHwnd()) << "the window at the point";
    EXPECT_EQ(Log()[0].wParam, (WPARAM)WM_MOUSEMOVE);
    EXPECT_EQ(Log()[0].lParam, MAKELPARAM(20, 12)) << "in that window's client coordinates";
}

TEST_F(ToolTipFilter, AMovedToolIsDeletedAndAddedAgainAndAChangedOneDeletedAfterTheRelay)
{
    Filter(WM_MOUSEMOVE, kOnFile);
    // Narrowed from 50 to 40, so (10, 10) still hits the tool and only its rectangle differs.
    m_pOwner->m_tools[0].rect = CRect(0, 0, 40, 20);
    Log().clear();
    Filter(WM_MOUSEMOVE, kOnFile);
    // Here the delete has to come first: the old and the new entry share window and id 1, so a
    // later delete would remove the new one.
    std::vector<UINT> expected = {TTM_DELTOOL, TTM_ADDTOOL, TTM_SETTITLE, TTM_ACTIVATE, TTM_RELAYEVENT};
    ASSERT_EQ(Messages(Log()), expected);
    EXPECT_EQ(Log()[0].rect, CRect(0, 0, 50, 20));
    EXPECT_EQ(Log()[1].rect, CRect(0, 0, 40, 20));
    EXPECT_EQ(Log()[1].text, "&File");

    Log().clear();
    Filter(WM_MOUSEMOVE, kOnEdit);
    // Tool 2 has an id of its own, so it can be added beside tool 1, which is deleted last.
    expected = {TTM_ADDTOOL, TTM_SETTITLE, TTM_ACTIVATE, TTM_RELAYEVENT, TTM_DELTOOL};
    ASSERT_EQ(Messages(Log()), expected);
    EXPECT_EQ(Log()[0].uId, 2u);
    EXPECT_EQ(Log()[4].uId, 1u);
    EXPECT_EQ(Log()[4].hwnd, m_pOwner->GetSafeHwnd());

    Log().clear();
    Filter(WM_MOUSEMOVE, kOnNothing);
    expected = {TTM_ACTIVATE, TTM_RELAYEVENT, TTM_DELTOOL};
    ASSERT_EQ(Messages(Log()), expected);
    EXPECT_EQ(Log()[0].wParam, (WPARAM)FALSE);
}

TEST_F(ToolTipFilter, TheTitleIsSetByCommonControlsVersionAndStyle)
{
    struct Case
    {
        DWORD major, minor;
        XTPToolTipStyle style;
        bool bTitle;
    };
    // The standard style needs version 5.80 or later: 5.80 passes and 5.71 does not. Office and
    // Luna get the title even at 5.71, while RTF, HTML and Markup get none even at 6.0.
    const Case cases[] = {
        {6, 0, xtpToolTipStandard, true}, {5, 80, xtpToolTipStandard, true}, {5, 71, xtpToolTipStandard, false},
        {5, 71, xtpToolTipOffice, true},  {5, 71, xtpToolTipLuna, true},     {6, 0, xtpToolTipRTF, false},
        {6, 0, xtpToolTipHTML, false},    {6, 0, xtpToolTipMarkup, false},   {6, 0, xtpToolTipOffice2007, true},
    };
    for (const Case& c : cases)
    {
        InstallCommonControls(c.major, c.minor);
        plat::RunFrameworkExitHandlers(); // the version is read once per process-wide state
        CRecordingContext context;
        context.SetStyle(c.style);
        MSG msg = Message(m_pOwner.get(), WM_MOUSEMOVE, kOnFile);
        context.FilterToolTipMessage(m_pOwner.get(), &msg);
        EXPECT_EQ(Only(context.m_log, TTM_SETTITLE).size(), c.bTitle ? 1u : 0u)
            << c.major << "." << c.minor << " style " << c.style;
    }
}

TEST_F(ToolTipFilter, TheIconOfOffsetPlusIdGoesToTheTip)
{
    CXTPImageManager images;
    auto red = [](int, int) { return Argb(255, 255, 0, 0); };
    auto opaque = [](int, int) { return true; };
    ASSERT_TRUE(images.SetIcon(CXTPImageManagerIconHandle(MakeIcon(16, 16, red, opaque)), 101));
    ASSERT_TRUE(images.SetIcon(CXTPImageManagerIconHandle(MakeIcon(32, 32, red, opaque)), 101));
    m_pOwner->m_tools[0].pImageManager = &images;
    // Offset 100 plus tool id 1 gives image 101, wanted at width 32.
    m_pContext->ShowImage(TRUE, 100, 32);

    Filter(WM_MOUSEMOVE, kOnFile);
    auto icons = Only(Log(), XTP_TTM_SETIMAGE);
    ASSERT_EQ(icons.size(), 1u);
    // Compared as pointers: lParam carries the manager's own icon, not a copy.
    EXPECT_EQ(reinterpret_cast<CXTPImageManagerIcon*>(icons[0].lParam), images.GetImage(101, 32));
    ASSERT_NE(icons[0].lParam, 0);
    EXPECT_EQ(images.GetImage(101, 32)->GetWidth(), 32);

    Log().clear();
    Filter(WM_MOUSEMOVE, kOnEdit);
    icons = Only(Log(), XTP_TTM_SETIMAGE);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].lParam, 0) << "a tool without an image manager clears the icon";
}

TEST_F(ToolTipFilter, TheTipIsActivatedWhenTheApplicationIsActiveOrTheToolAsksForIt)
{
    const HWND hOther = TestWindow(0, CRect(600, 100, 700, 200));
    ::ShowWindow(hOther, SW_SHOW);
    struct Case
    {
        bool bActive;
        UINT uFlags;
        bool bActivated;
    };
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {false, XTP_TTF_SHOWINACTIVE, true}};
    for (const Case& c : cases)
    {
        ::SetForegroundWindow(c.bActive ? m_pOwner->GetSafeHwnd() : hOther);
        CRecordingContext context;
        // TTF_CENTERTIP is a flag for the control itself and must arrive, while
        // XTP_TTF_SHOWINACTIVE in the third row must be filtered out.
        m_pOwner->m_tools[0].uFlags = c.uFlags | TTF_CENTERTIP;
        MSG msg = Message(m_pOwner.get(), WM_MOUSEMOVE, kOnFile);
        context.FilterToolTipMessage(m_pOwner.get(), &msg);
        const auto added = Only(context.m_log, TTM_ADDTOOL);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].uFlags, (UINT)TTF_CENTERTIP) << "the toolkit's own flags stay behind";
        bool bActivated = false;
        // A new tip window is first sent TTM_ACTIVATE with FALSE, so the loop looks for a TRUE
        // among several messages.
        for (const TipMessage& m : Only(context.m_log, TTM_ACTIVATE))
            bActivated = bActivated || m.wParam == TRUE;
        EXPECT_EQ(bActivated, c.bActivated) << c.bActive << " " << std::hex << c.uFlags;
    }
    ::DestroyWindow(hOther);
}

// ---- styles --------------------------------------------------------------------------------------

class ToolTipStyles : public ToolTipTest
{
};

TEST_F(ToolTipStyles, TheBalloonIsRefusedBelowCommonControls580)
{
    InstallCommonControls(5, 71);
    plat::RunFrameworkExitHandlers(); // the version is read once per process-wide state
    CXTPToolTipContext context;
    // Sets a known style first, so the refused balloon can be seen to leave both the style and its
    // flags as they were.
    context.SetStyle(xtpToolTipOffice);
    context.SetStyle(xtpToolTipBalloon);
    EXPECT_EQ(context.GetStyle(), xtpToolTipOffice);
    EXPECT_EQ(context.GetToolTipStyle() & (XTP_TTS_OFFICEFRAME | XTP_TTS_NOSHADOW),
              XTP_TTS_OFFICEFRAME | XTP_TTS_NOSHADOW);

    InstallCommonControls(5, 80);
    plat::RunFrameworkExitHandlers();
    CXTPToolTipContext newer;
    newer.SetStyle(xtpToolTipBalloon);
    EXPECT_EQ(newer.GetStyle(), xtpToolTipBalloon);
}

TEST_F(ToolTipStyles, AStyleSetsItsFlagsAndAChangeDestroysTheTipWindow)
{
    CXTPToolTipContext context;
    // Declared after the context it points to, so it is destroyed first.
    COwnerWnd owner(&context, CRect(100, 100, 400, 200));
    owner.m_tools = {{CRect(0, 0, 50, 20), 1, "Tool"}};
    const struct
    {
        XTPToolTipStyle style;
        DWORD dwFlags;
    } cases[] = {{xtpToolTipOffice, XTP_TTS_OFFICEFRAME | XTP_TTS_NOSHADOW},
                 {xtpToolTipOffice2007, XTP_TTS_OFFICE2007FRAME},
                 {xtpToolTipLuna, 0},
                 {xtpToolTipStandard, 0}};
    for (const auto& c : cases)
    {
        // Each round makes the tip window anew, because the style change at the end of the round
        // before destroyed it.
        MSG msg = Message(&owner, WM_MOUSEMOVE, CPoint(5, 5));
        context.FilterToolTipMessage(&owner, &msg);
        ASSERT_NE(context.GetToolTip(), nullptr);
        const HWND hTip = context.GetToolTip()->GetSafeHwnd();
        context.SetStyle(c.style);
        // The mask limits the comparison to the bits in 0x7000. The rows with 0 also show that
        // flags of the earlier style are cleared: Office 2007 sets one, Luna removes it.
        EXPECT_EQ(context.GetToolTipStyle() & 0x7000, c.dwFlags) << c.style;
        EXPECT_EQ(context.GetToolTip(), nullptr);
        EXPECT_FALSE(::IsWindow(hTip));
    }
}

TEST_F(ToolTipStyles, StylesZeroAndOneDriveTheSystemTooltipControl)
{
    // 42 is none of the styles used in these tests; it has to fall back to the system control
    // without a balloon.
    for (XTPToolTipStyle style : {xtpToolTipStandard, xtpToolTipBalloon, (XTPToolTipStyle)42})
    {
        CXTPToolTipContext context;
        context.SetStyle(style);
        COwnerWnd owner(&context, CRect(100, 100, 400, 200));
        owner.m_tools = {{CRect(0, 0, 50, 20), 1, "Tool"}};
        MSG msg = Message(&owner, WM_MOUSEMOVE, CPoint(5, 5));
        context.FilterToolTipMessage(&owner, &msg);
        ASSERT_NE(context.GetToolTip(), nullptr) << style;
        char szClass[64] = {};
        ::GetClassName(context.GetToolTip()->GetSafeHwnd(), szClass, sizeof(szClass));
        EXPECT_STREQ(szClass, "tooltips_class32");
        const DWORD dwStyle = context.GetToolTip()->GetStyle();
        EXPECT_EQ((dwStyle & TTS_BALLOON) != 0, style == xtpToolTipBalloon) << style;
        EXPECT_EQ(dwStyle & (TTS_NOPREFIX | TTS_ALWAYSTIP), (DWORD)(TTS_NOPREFIX | TTS_ALWAYSTIP));
        // Asks the real control, so this proves that the tool reached it.
        EXPECT_EQ(context.GetToolTip()->SendMessage(TTM_GETTOOLCOUNT), 1);
    }
}

TEST_F(ToolTipStyles, FillInToolInfoCopiesByTheRecordsSize)
{
    XTP_TOOLTIP_TOOLINFO_EX extra;
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    // The title, description and image manager go into this second record, reached through lParam;
    // that needs a cbSize that covers lParam.
    ti.lParam = (LPARAM)&extra;
    CXTPImageManager images;
    CXTPToolTipContext::FillInToolInfoEx(&ti, (HWND)0x10, CRect(1, 2, 3, 4), 9, "Text", "Title", "Description",
                                         &images);
    EXPECT_STREQ(ti.lpszText, "Text");
    EXPECT_STREQ(extra.lpszTitle, "Title");
    EXPECT_STREQ(extra.lpszDescription, "Description");
    EXPECT_EQ(extra.pImageManager, &images);
    EXPECT_EQ(ti.uId, 9u);
    // The strings are copies owned by the caller and released with std::free, so they must come
    // from the malloc family.
    std::free(ti.lpszText);
    std::free(extra.lpszTitle);
    std::free(extra.lpszDescription);

    XTP_TOOLTIP_TOOLINFO_EX noTitle;
    ti.lParam = (LPARAM)&noTitle;
    // An empty title suppresses the description too, while the text is copied again and needs its
    // own free below.
    CXTPToolTipContext::FillInToolInfoEx(&ti, NULL, CRect(), 1, "Text", "", "Description");
    EXPECT_EQ(noTitle.lpszTitle, nullptr) << "both or neither";
    EXPECT_EQ(noTitle.lpszDescription, nullptr);
    std::free(ti.lpszText);

    TOOLINFO tooShort = {};
    // One byte short of the V1 record: nothing may be written, so the text and window stay null.
    tooShort.cbSize = TTTOOLINFOA_V1_SIZE - 1;
    CXTPToolTipContext::FillInToolInfo(&tooShort, (HWND)0x10, CRect(1, 2, 3, 4), 9, "Text");
    EXPECT_EQ(tooShort.lpszText, nullptr);
    EXPECT_EQ(tooShort.hwnd, (HWND)NULL);
}

} // namespace
