// The popups that show ribbon content outside the ribbon bar: a minimised ribbon's tab popup (its
// place against the work area, its copy of the tab, its scrolling, tips and highlighting), the
// popup of a collapsed group, and the more popup of the quick access controls.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"

#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

constexpr DWORD kFlagPopupsDown = 0x00200000;

class CTestTabPopup : public CXTPRibbonTabPopupToolBar
{
public:
    using CXTPRibbonTabPopupToolBar::CXTPRibbonTabPopupToolBar;
    using CXTPRibbonTabPopupToolBar::m_ptPopup;
    using CXTPRibbonTabPopupToolBar::m_rcExclude;
};

class RibbonPopups : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pHome = AddTab(m_pRibbon, _T("Home"));
        m_pInsert = AddTab(m_pRibbon, _T("Insert"));
        m_pClipboard = AddGroup(m_pHome, _T("Clipboard"), 10);
        for (int i = 0; i < 3; ++i)
            AddButton(m_pClipboard, 100 + i, (_T("Paste ") + std::to_string(i)).c_str());
        m_pFont = AddGroup(m_pHome, _T("Font"), 11);
        for (int i = 0; i < 3; ++i)
            AddButton(m_pFont, 200 + i, (_T("Bold ") + std::to_string(i)).c_str());
        AddButton(AddGroup(m_pInsert, _T("Tables"), 12), 300, _T("Table"));
        // The selection lays the ribbon out: the strip stands in the tab row under the caption.
        m_pHome->Select();
    }
    void TearDown() override
    {
        if (CXTPCommandBars* pCommandBars = CommandBars())
            pCommandBars->ClosePopups();
        RibbonTest::TearDown();
    }

    // Opens the selected tab's popup on the minimised ribbon as a click on the strip does.
    CXTPRibbonTabPopupToolBar* OpenTabPopup()
    {
        m_pRibbon->SetRibbonMinimized(TRUE);
        CXTPRibbonControlTab* pStrip = m_pRibbon->GetControlTab();
        m_pRibbon->SetPopuped(pStrip->GetIndex());
        return dynamic_cast<CXTPRibbonTabPopupToolBar*>(pStrip->GetCommandBar());
    }

    CXTPRibbonTab* m_pHome = nullptr;
    CXTPRibbonTab* m_pInsert = nullptr;
    CXTPRibbonGroup* m_pClipboard = nullptr;
    CXTPRibbonGroup* m_pFont = nullptr;
};

TEST_F(RibbonPopups, ATabPopupStandsUnderItsTabAsWideAsTheRibbonCutToTheWorkArea)
{
    tktest::SetMonitors({{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 768)}});
    struct Case
    {
        const char* name;
        int nRibbonLeft, nRibbonRight; // the ribbon's window on the screen
        CRect rcExclude;               // the tab, on the screen
        CRect expected;
    };
    const Case cases[] = {
        {"past the right edge", 900, 1300, CRect(910, 27, 960, 50), CRect(900, 50, 1020, 143)},
        {"no room below", 300, 700, CRect(310, 700, 360, 720), CRect(300, 607, 700, 700)},
        {"left of the work area", -40, 360, CRect(10, 27, 60, 50), CRect(0, 50, 360, 143)},
    };
    for (const Case& c : cases)
    {
        m_pRibbon->MoveWindow(c.nRibbonLeft, 20, c.nRibbonRight - c.nRibbonLeft, 200);
        CTestTabPopup popup(m_pHome);
        popup.m_rcExclude = c.rcExclude;
        const CSize sz = popup.CalcDynamicLayout(0, 0);
        EXPECT_EQ(popup.CalcPopupPosition(popup.m_ptPopup, sz), c.expected) << c.name;
        EXPECT_EQ(popup.GetGroupsRect(), CRect(0, 0, c.expected.Width(), 93)) << c.name;
    }
}

TEST_F(RibbonPopups, AMinimisedRibbonsTabOpensAPopupShowingACopyOfTheTab)
{
    m_pRibbon->EnableAnimation(FALSE);
    m_pRibbon->SetIconSize(CSize(20, 20));
    m_pRibbon->SetButtonSize(CSize(24, 24));
    const int nRibbonControls = m_pRibbon->GetControlCount();

    // Not minimised: the strip opens nothing.
    CXTPRibbonControlTab* pStrip = m_pRibbon->GetControlTab();
    EXPECT_FALSE(m_pRibbon->SetPopuped(pStrip->GetIndex()));
    EXPECT_EQ(pStrip->GetCommandBar(), nullptr);

    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->IsTrackingMode());
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_TRUE(m_pHome->IsPopupOpen());
    EXPECT_FALSE(m_pInsert->IsPopupOpen());

    // The copy: a tab of its own on the popup, the ribbon's groups left where they were.
    CXTPRibbonTab* pCopy = pPopup->GetRibbonTab();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, m_pHome);
    EXPECT_EQ(pCopy->GetCaption(), m_pHome->GetCaption());
    EXPECT_EQ(pCopy->GetRect(), m_pHome->GetRect());
    ASSERT_EQ(pCopy->GetGroups()->GetCount(), 2);
    EXPECT_EQ(pCopy->GetGroups()->GetAt(0)->GetParent(), pPopup);
    EXPECT_EQ(pCopy->GetGroups()->GetAt(1)->GetRibbonBar(), m_pRibbon);
    EXPECT_EQ(GroupControlNames(pCopy->GetGroups()->GetAt(1)), GroupControlNames(m_pFont));
    EXPECT_EQ(m_pRibbon->GetControlCount(), nRibbonControls);
    EXPECT_EQ(m_pClipboard->GetParent(), m_pRibbon);
    EXPECT_EQ(m_pClipboard->GetAt(0)->GetParent(), m_pRibbon);
    EXPECT_NE(m_pClipboard->GetAt(0)->GetHideFlags() & xtpHideRibbonTab, 0u);

    // Laid out from margins 4 and 3, the groups 7 apart; as high as the ribbon's groups.
    const CRect rcFirst = pCopy->GetGroups()->GetAt(0)->GetRect();
    EXPECT_EQ(rcFirst.TopLeft(), CPoint(4, 3));
    EXPECT_EQ(pCopy->GetGroups()->GetAt(1)->GetRect().left, rcFirst.right - 5 + 7);
    CRect rcWindow;
    pPopup->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.Height(), 93);
    // Under the tab (its bottom moved up by the strip), as wide as the ribbon's window.
    CRect rcRibbon;
    m_pRibbon->GetWindowRect(&rcRibbon);
    EXPECT_EQ(rcWindow.TopLeft(), CPoint(rcRibbon.left, rcRibbon.top + m_pHome->GetRect().bottom - 1));
    EXPECT_EQ(rcWindow.Width(), rcRibbon.Width());

    // The ribbon's settings.
    EXPECT_EQ(CXTPRibbonScrollableBar::GetScrollableBar(pPopup), static_cast<CXTPRibbonScrollableBar*>(pPopup));
    EXPECT_NE(pPopup->GetFlags() & kFlagPopupsDown, 0u);
    EXPECT_FALSE(pPopup->IsAnimationEnabled());
    EXPECT_EQ(pPopup->GetIconSize(), CSize(20, 20));
    EXPECT_EQ(pPopup->GetButtonSize(), CSize(24, 24));
    EXPECT_EQ(pPopup->IsKeyboardCuesVisible(), m_pRibbon->IsKeyboardCuesVisible());

    // Closed, the strip's tab no longer shows it open; opened again, a new popup replaces it.
    m_pRibbon->SetPopuped(-1);
    EXPECT_FALSE(pPopup->IsTrackingMode());
    EXPECT_FALSE(m_pHome->IsPopupOpen());
    m_pRibbon->EnableAnimation(TRUE);
    CXTPRibbonTabPopupToolBar* pAgain = OpenTabPopup();
    ASSERT_NE(pAgain, nullptr);
    EXPECT_TRUE(pAgain->IsAnimationEnabled());
    EXPECT_TRUE(m_pHome->IsPopupOpen());
}

TEST_F(RibbonPopups, EnterAndSpaceOpenTheTabPopupFromTheKeyboardOnAMinimisedRibbonOnly)
{
    CXTPRibbonControlTab* pStrip = m_pRibbon->GetControlTab();
    struct Case
    {
        const char* name;
        UINT nKey;
        BOOL bMinimized;
        BOOL bHandled, bOpens;
    };
    const Case cases[] = {
        {"enter", VK_RETURN, TRUE, TRUE, TRUE},
        {"space", VK_SPACE, TRUE, TRUE, TRUE},
        {"enter, not minimised", VK_RETURN, FALSE, TRUE, FALSE},
        {"space, not minimised", VK_SPACE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        m_pRibbon->SetRibbonMinimized(c.bMinimized);
        m_pHome->Select();
        pStrip->SetFocused(TRUE);
        EXPECT_EQ(pStrip->OnHookKeyDown(c.nKey, 0), c.bHandled) << c.name;
        auto* pPopup = dynamic_cast<CXTPRibbonTabPopupToolBar*>(pStrip->GetCommandBar());
        EXPECT_EQ(pPopup && pPopup->IsTrackingMode(), (bool)c.bOpens) << c.name;
        if (c.bOpens)
        {
            EXPECT_EQ(m_pRibbon->GetPopupedIndex(), pStrip->GetIndex()) << c.name;
            EXPECT_NE(m_pRibbon->GetKeyboardSelect(), 0) << c.name;
            // Again while open: the open one closes and a new one opens in its place.
            pPopup->InternalAddRef();
            EXPECT_TRUE(pStrip->OnHookKeyDown(c.nKey, 0)) << c.name;
            EXPECT_FALSE(pPopup->IsTrackingMode()) << c.name;
            auto* pNew = dynamic_cast<CXTPRibbonTabPopupToolBar*>(pStrip->GetCommandBar());
            EXPECT_TRUE(pNew && pNew != pPopup && pNew->IsTrackingMode()) << c.name;
            pPopup->InternalRelease();
        }
        CommandBars()->ClosePopups();
    }
}

TEST_F(RibbonPopups, ATabPopupScrollsItsOverflowAndKeepsItsScrollButtonsAcrossItsOwnLayouts)
{
    // Six groups, even collapsed (37 wide or their caption's width) far wider than 150 - 4 - 6.
    for (int nGroup = 0; nGroup < 4; ++nGroup)
    {
        CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("More"), 20 + nGroup);
        for (int i = 0; i < 3; ++i)
            AddButton(pGroup, 400 + nGroup * 10 + i, _T("Item"));
    }
    m_pRibbon->MoveWindow(10, 20, 150, 200);
    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup();
    ASSERT_NE(pPopup, nullptr);
    auto* pLeft = pPopup->GetScrollButtonLeft();
    auto* pRight = pPopup->GetScrollButtonRight();
    auto shown = [&] { return std::make_pair(pLeft->IsVisible() != 0, pRight->IsVisible() != 0); };
    EXPECT_EQ(shown(), std::make_pair(false, true));
    EXPECT_EQ(pRight->GetRect(), CRect(150 - 12, 0, 151, 93));

    // Towards the start never below 0; towards the end until the next layout clamps the offset.
    pPopup->ScrollGroups(TRUE);
    EXPECT_EQ(pPopup->GetGroupsScrollPos(), 0);
    CXTPRibbonGroups* pGroups = pPopup->GetRibbonTab()->GetGroups();
    const int nTotal = pGroups->GetAt(5)->GetRect().right - 5 - pGroups->GetAt(0)->GetRect().left;
    const int nMax = nTotal - (150 - 10);
    ASSERT_GT(nMax, 80);
    pPopup->ScrollGroups(FALSE);
    EXPECT_EQ(pPopup->GetGroupsScrollPos(), 40);
    EXPECT_EQ(pGroups->GetAt(0)->GetRect().left, 4 - 40);
    EXPECT_EQ(shown(), std::make_pair(true, true));
    for (int i = 0; i < 20; ++i)
        pPopup->ScrollGroups(FALSE);
    EXPECT_EQ(pPopup->GetGroupsScrollPos(), nMax);
    EXPECT_EQ(shown(), std::make_pair(true, false));

    // Its own layouts keep the buttons as the groups left them (a popup's layout of its controls
    // would show them all).
    pPopup->OnRecalcLayout();
    pPopup->OnRecalcLayout();
    EXPECT_EQ(shown(), std::make_pair(true, false));
    EXPECT_NE(pRight->GetHideFlags() & xtpHidePopup, 0u);

    // A control of the first group scrolls back into view beside the left button.
    CXTPControl* pFirstControl = pGroups->GetAt(0)->GetAt(0);
    const int nLeft = pFirstControl->GetRect().left;
    ASSERT_LT(nLeft, 12);
    pPopup->EnsureVisible(pFirstControl);
    EXPECT_EQ(pPopup->GetGroupsScrollPos(), std::max(0, nMax + nLeft - 12));
}

TEST_F(RibbonPopups, ATabPopupsTipsOfGroupControlsGoBelowTheGroups)
{
    m_pClipboard->GetAt(0)->SetTooltip(_T("Paste it"));
    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup();
    ASSERT_NE(pPopup, nullptr);
    CXTPControl* pControl = pPopup->GetRibbonTab()->GetGroups()->GetAt(0)->GetAt(0);
    const CPoint point = pControl->GetRect().CenterPoint();

    // The short record has no room for the placement: the base's answer alone.
    TOOLINFO tiShort = {};
    tiShort.cbSize = TTTOOLINFOA_V1_SIZE;
    EXPECT_EQ(pPopup->OnToolHitTest(point, &tiShort), 100);
    EXPECT_EQ(CRect(tiShort.rect), pControl->GetRect());

    XTP_TOOLTIP_TOOLINFO_EX extra;
    TOOLINFO tiLong = {};
    tiLong.cbSize = TTTOOLINFOA_V2_SIZE;
    tiLong.lParam = (LPARAM)&extra;
    EXPECT_EQ(pPopup->OnToolHitTest(point, &tiLong), 100);
    EXPECT_EQ(CRect(extra.rcPlacement), pPopup->GetGroupsRect());
    free(tiShort.lpszText);
    free(tiLong.lpszText);
}

TEST_F(RibbonPopups, ATabPopupForgetsItsLitGroupWhenTheMouseLeavesOrTrackingEnds)
{
    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup();
    ASSERT_NE(pPopup, nullptr);
    CXTPRibbonGroup* pGroup = pPopup->GetRibbonTab()->GetGroups()->GetAt(1);
    // The mouse over a group's caption band (no control there) lights it up while the frame is
    // active.
    ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd());
    const CPoint point(pGroup->GetRect().CenterPoint().x, pGroup->GetRect().bottom - 5);
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(pPopup->GetHighlightedGroup(), pGroup);
    EXPECT_TRUE(pGroup->IsHighlighted());
    pPopup->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(pPopup->GetHighlightedGroup(), nullptr);
    pPopup->HighlightGroup(pGroup);
    pPopup->SetTrackingMode(FALSE);
    EXPECT_EQ(pPopup->GetHighlightedGroup(), nullptr);
}

TEST_F(RibbonPopups, ACollapsedGroupsButtonOpensTheWholeGroupInAGroupPopup)
{
    m_pRibbon->SetIconSize(CSize(20, 20));
    CXTPRibbonGroupControlPopup* pButton = m_pFont->GetControlGroupPopup();
    pButton->SetHideFlag(xtpHideWrap, FALSE);
    pButton->SetRect(CRect(300, 49, 342, 135));
    ASSERT_TRUE(m_pRibbon->SetPopuped(pButton->GetIndex()));
    auto* pPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->IsTrackingMode());
    EXPECT_EQ(pPopup->GetSourceGroup(), m_pFont);
    CXTPRibbonGroup* pCopy = pPopup->GetRibbonGroup();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, m_pFont);
    EXPECT_EQ(pCopy->GetParent(), pPopup);
    EXPECT_EQ(pCopy->GetRibbonBar(), m_pRibbon);
    EXPECT_EQ(GroupControlNames(pCopy), GroupControlNames(m_pFont));
    EXPECT_EQ(pPopup->HitTestGroup(CPoint(10, 10)), pCopy);
    // The mouse anywhere over it lights the copy up while the frame is active.
    ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd());
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 80));
    EXPECT_TRUE(pCopy->IsHighlighted());

    // The group whole: nothing hidden by its reduction.
    EXPECT_FALSE(pCopy->IsCollapsed());
    for (int i = 0; i < pCopy->GetCount(); ++i)
        EXPECT_EQ(pCopy->GetAt(i)->GetHideFlags() & xtpHideWrap, 0u) << i;
    // As high as the group (groups height 93 - 7) and exactly as wide as the group's rectangle:
    // borders 2 and 3 around the width the group's layout gave (its rectangle is 5 wider).
    CRect rcWindow;
    pPopup->GetWindowRect(&rcWindow);
    EXPECT_EQ(pCopy->GetRect(), CRect(0, 0, rcWindow.Width(), 86));
    EXPECT_EQ(rcWindow.Height(), 86);
    EXPECT_EQ(pPopup->GetBorders(), CRect(2, 2, 3, 17 + 1));
    EXPECT_EQ(pPopup->GetGroupsRect(), CRect(0, 0, rcWindow.Width(), 86));

    EXPECT_EQ(CXTPRibbonScrollableBar::GetScrollableBar(pPopup), static_cast<CXTPRibbonScrollableBar*>(pPopup));
    EXPECT_NE(pPopup->GetFlags() & kFlagPopupsDown, 0u);
    EXPECT_EQ(pPopup->IsAnimationEnabled(), m_pRibbon->IsAnimationEnabled());
    EXPECT_EQ(pPopup->GetIconSize(), CSize(20, 20));
    EXPECT_EQ(pPopup->GetButtonSize(), m_pRibbon->GetButtonSize());

    // A clone starts without a group.
    CXTPCommandBar* pClone = pPopup->Clone(FALSE);
    auto* pClonedPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pClone);
    ASSERT_NE(pClonedPopup, nullptr);
    EXPECT_EQ(pClonedPopup->GetRibbonGroup(), nullptr);
    EXPECT_EQ(pClonedPopup->GetSourceGroup(), nullptr);
    pClone->InternalRelease();

    // A button that shows no group opens a plain popup tool bar.
    CommandBars()->ClosePopups();
    pButton->SetShownGroup(nullptr);
    ASSERT_TRUE(m_pRibbon->SetPopuped(pButton->GetIndex()));
    CXTPCommandBar* pPlain = pButton->GetCommandBar();
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->GetRuntimeClass(), RUNTIME_CLASS(CXTPPopupToolBar));
    EXPECT_EQ(CXTPRibbonScrollableBar::GetScrollableBar(pPlain), nullptr);
    pButton->SetShownGroup(m_pFont);
}

TEST_F(RibbonPopups, TheMorePopupTakesTheRibbonsSizes)
{
    m_pRibbon->SetIconSize(CSize(20, 20));
    m_pRibbon->SetButtonSize(CSize(24, 24));
    auto* pMore = new CXTPRibbonBarMorePopupToolBar(m_pRibbon);
    EXPECT_EQ(pMore->GetRibbonBar(), m_pRibbon);
    EXPECT_EQ(pMore->GetBorders(), CRect(3, 3, 3, 3));
    EXPECT_EQ(pMore->GetIconSize(), CSize(20, 20));
    EXPECT_EQ(pMore->GetButtonSize(), CSize(24, 24));
    // It scrolls no groups.
    EXPECT_EQ(CXTPRibbonScrollableBar::GetScrollableBar(pMore), nullptr);

    // Filled by the ribbon theme's more popup fill.
    pMore->SetCommandBars(CommandBars());
    ASSERT_TRUE(pMore->CreatePopupWindow());
    pMore->SetWindowPos(nullptr, 0, 0, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    tktest::MemoryDC filled(60, 40);
    pMore->FillCommandBar(filled.dc());
    tktest::MemoryDC expected(60, 40);
    dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager())->FillRibbonMorePopupBar(expected.dc(), pMore);
    for (const CPoint& pt : {CPoint(0, 0), CPoint(2, 20), CPoint(30, 20), CPoint(59, 39)})
        EXPECT_EQ(filled.Pixel(pt.x, pt.y), expected.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    EXPECT_NE(filled.Pixel(30, 20), RGB(1, 2, 3));
    pMore->DestroyWindow();
    pMore->InternalRelease();
}

// ---- the look ----

// A tab popup in the ribbon theme over the look image set, in the fixed test face: a group of two
// large buttons in full (no run of three to stack), a grouped group whose six small buttons stand in
// two rows of joined buttons, and a group of three large buttons collapsed into its popup button.
// 230 wide: the groups 84 + 7 + 70 + 7 + 37 within margins 4 and 6, reached from the right by
// stacking the last group, a third row the grouped one cannot take, and collapsing the last group.
class RibbonTabPopupLook : public RibbonTest
{
public:
    HBITMAP RenderPopup(const vextest::ReferenceCase& c);
};

HBITMAP RibbonTabPopupLook::RenderPopup(const vextest::ReferenceCase& /*c*/)
{
    UseLook();
    MakeRibbon();
    m_pRibbon->MoveWindow(10, 20, 230, 200);
    CXTPRibbonTab* pTab = AddTab(m_pRibbon, _T("Home"));
    pTab->SetRect(CRect(20, 27, 70, 49));
    pTab->Select();
    auto addGroup = [&](LPCTSTR lpszCaption, int nId)
    { return static_cast<CLayoutGroup*>(AddGroup(pTab, lpszCaption, nId, RUNTIME_CLASS(CLayoutGroup))); };
    CLayoutGroup* pFull = addGroup(_T("Clipboard"), 1);
    for (int i = 0; i < 2; ++i)
        AddStub(pFull, 100 + i, TRUE)->SetCaption(_T("Paste"));
    CLayoutGroup* pGrouped = addGroup(_T("Align"), 2);
    pGrouped->SetControlsGrouping(TRUE);
    for (int i = 0; i < 6; ++i)
        AddStub(pGrouped, 200 + i, FALSE, CSize(22, 22))->SetBeginGroup(i == 3);
    CLayoutGroup* pCollapsed = addGroup(_T("Font"), 3);
    for (int i = 0; i < 3; ++i)
        AddStub(pCollapsed, 300 + i, TRUE)->SetCaption(_T("Bold"));
    m_pRibbon->SetRibbonMinimized(TRUE);

    CTestTabPopup popup(pTab);
    popup.SetCommandBars(CommandBars());
    popup.m_rcExclude = CRect(30, 47, 80, 69);
    const CSize sz = popup.CalcDynamicLayout(0, 0);
    CXTPRibbonGroups* pGroups = popup.GetRibbonTab()->GetGroups();
    EXPECT_EQ(sz, CSize(230, 93));
    std::vector<int> widths;
    for (int i = 0; i < pGroups->GetCount(); ++i)
        widths.push_back(pGroups->GetAt(i)->GetRect().Width() - 5);
    EXPECT_EQ(widths, (std::vector<int>{84, 70, 37}));
    EXPECT_TRUE(pGroups->GetAt(2)->IsCollapsed());
    // The popup tells the theme which buttons are joined: rows [0 1 2] and [3 4 5].
    using S = IXTPRibbonControlGroupsPaint;
    std::vector<S::Segment> segments;
    for (int i = 0; i < 6; ++i)
        segments.push_back(popup.GetControlSegment(pGroups->GetAt(1)->GetAt(i)));
    EXPECT_EQ(segments, (std::vector<S::Segment>{S::segmentLeft, S::segmentCenter, S::segmentRight, S::segmentLeft,
                                                 S::segmentCenter, S::segmentRight}));
    EXPECT_EQ(popup.GetControlSegment(pGroups->GetAt(0)->GetAt(0)), S::segmentNone);

    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, sz.cx, sz.cy);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    popup.DrawCommandBar(CDC::FromHandle(hDC), CRect(CPoint(0, 0), sz));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hBitmap;
}

// Exact but for rounding in the images' stretching: each channel may be 2 off.
const int kTabPopupLooks = vextest::RegisterReferenceImageTests<RibbonTabPopupLook>(
    "RibbonTabPopupLooksAsBefore", {"tests/toolkit/ribbon/fixtures", 2, "", {"tab_popup"}},
    &RibbonTabPopupLook::RenderPopup);

} // namespace
} // namespace ribbontest
