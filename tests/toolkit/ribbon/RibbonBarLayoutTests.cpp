// The ribbon bar's layout: its height from the first layout, the rows it lays (caption, system
// button, tab row, groups), the quick access toolbar and its overflow into the more button, the
// context headers over neighbouring context tabs, and the group controls shown for the selected tab.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "platform/win/UserTesting.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT;

class RibbonBarLayout : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
    }

    // A quick access control 22 x 22 with that id.
    CXTPControl* AddQuickAccess(int nId)
    {
        auto* pControl = new CStubControl;
        pControl->m_szFixed = CSize(22, 22);
        return m_pRibbon->GetQuickAccessControls()->Add(pControl, nId);
    }

    // A tab with two groups of a button each, selected.
    CXTPRibbonTab* AddHomeTab()
    {
        CXTPRibbonTab* pTab = AddTab(m_pRibbon, _T("Home"));
        AddButton(AddGroup(pTab, _T("Clipboard"), 10), 100, _T("Paste"));
        AddButton(AddGroup(pTab, _T("Font"), 11), 101, _T("Bold"));
        pTab->Select();
        return pTab;
    }
};

TEST_F(RibbonBarLayout, TheFirstLayoutGivesTheFinalHeight)
{
    AddHomeTab();
    struct Case
    {
        const char* name;
        BOOL bBelow;
        BOOL bMinimized;
        int nHeight;
    };
    const Case cases[] = {
        {"quick access above", FALSE, FALSE, 26 + 93 + 23},
        {"quick access below", TRUE, FALSE, 24 + 93 + 23 + 26 + 1},
        {"minimised", FALSE, TRUE, 26 + 23 + 2},
    };
    for (const Case& c : cases)
    {
        // A stale height would give the caption the theme's 24 in the first layout.
        m_pRibbon->m_nQuickAccessHeight = 0;
        m_pRibbon->m_bShowQuickAccessBelow = c.bBelow;
        m_pRibbon->SetRibbonMinimized(c.bMinimized);
        m_pRibbon->m_nQuickAccessHeight = 0;
        EXPECT_EQ(m_pRibbon->CalcToolBarLayout(400, kCommit).cy, c.nHeight) << c.name;
        EXPECT_EQ(m_pRibbon->GetQuickAccessHeight(), 26) << c.name;
    }
}

TEST_F(RibbonBarLayout, LaysTheCaptionTabRowGroupsAndSystemButtonOnlyWhenTheModeCommits)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    auto* pSystem = new CStubControl;
    pSystem->m_szFixed = CSize(30, 30);
    m_pRibbon->GetControls()->Add(pSystem, 9000, nullptr, 0);
    m_pRibbon->m_pControlSystemButton = pSystem;
    CXTPRibbonGroup* pFirst = pHome->GetGroups()->GetAt(0);

    pSystem->SetRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(m_pRibbon->CalcToolBarLayout(400, LM_HORZ | LM_HORZDOCK | LM_STRETCH), CSize(400, 142));
    EXPECT_EQ(pSystem->GetRect(), CRect(1, 2, 3, 4)) << "measured only";

    EXPECT_EQ(m_pRibbon->CalcToolBarLayout(400, kCommit), CSize(400, 142));
    EXPECT_EQ(m_pRibbon->GetCaptionRect(), CRect(0, 0, 400, 26));
    EXPECT_EQ(m_pRibbon->GetRibbonCaptionRect(), CRect(0, 0, 400, 26));
    EXPECT_EQ(m_pRibbon->GetCaptionTextRect().top, 0);
    EXPECT_EQ(m_pRibbon->GetCaptionTextRect().bottom, 26);
    EXPECT_EQ(m_pRibbon->GetGroupsRect(), CRect(0, 49, 400, 142));
    EXPECT_EQ(pSystem->GetRect(), CRect(0, -1, 46, 44)) << "over the caption and the tab row";
    // The tab strip from the system button to the bar's right end, one pixel below the row.
    EXPECT_EQ(m_pRibbon->GetControlTab()->GetRect(), CRect(46, 26, 400, 50));
    // The groups from the margins 4 and 3.
    EXPECT_EQ(pFirst->GetRect().TopLeft(), CPoint(4, 52));
    // The quick access toolbar stands in the caption after the system button: just its customise
    // button, centred in the toolbar's band.
    EXPECT_EQ(m_pRibbon->GetQuickAccessRect().left, 49);
    EXPECT_EQ(m_pRibbon->GetControlQuickAccess()->GetRect(), CRect(49, -1, 62, 21));
    EXPECT_FALSE(m_pRibbon->GetControlQuickAccessMore()->IsVisible());

    // Without a caption the system button keeps its size, centred in the tab row.
    m_pRibbon->m_bShowCaption = FALSE;
    EXPECT_EQ(m_pRibbon->CalcToolBarLayout(400, kCommit), CSize(400, 23 + 93));
    EXPECT_TRUE(m_pRibbon->GetCaptionRect().IsRectNull());
    EXPECT_EQ(pSystem->GetRect(), CRect(0, -3, 30, 27));
    EXPECT_EQ(m_pRibbon->GetGroupsRect(), CRect(0, 23, 400, 116));
}

TEST_F(RibbonBarLayout, NarrowerThanTheMinimumNothingIsLaidOut)
{
    AddHomeTab();
    CXTPControl* pCustomize = m_pRibbon->GetControlQuickAccess();
    pCustomize->SetRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(m_pRibbon->CalcToolBarLayout(249, kCommit), CSize(249, 0));
    EXPECT_EQ(pCustomize->GetRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(m_pRibbon->CalcToolBarLayout(250, kCommit), CSize(250, 142));
    EXPECT_EQ(m_pRibbon->GetGroupsRect(), CRect(0, 49, 250, 142));
}

TEST_F(RibbonBarLayout, QuickAccessControlsMovePastEachOtherAndOverflowIntoTheMoreButton)
{
    std::vector<CXTPControl*> controls;
    for (int i = 0; i < 14; ++i)
        controls.push_back(AddQuickAccess(500 + i));
    ASSERT_EQ(m_pRibbon->CalcToolBarLayout(400, kCommit).cy, 26 + 23 + 2);

    // From x 49 (tab height + quick access height), 22 apart, up to the limit 400 - 3 x 26 = 322;
    // in the caption row each lies 2 pixels below the middle of the toolbar's band.
    const CRect rcQuickAccess = m_pRibbon->GetQuickAccessRect();
    EXPECT_EQ(rcQuickAccess.top, -2);
    EXPECT_EQ(rcQuickAccess.bottom, 23);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_TRUE(controls[i]->IsVisible()) << i;
        EXPECT_EQ(controls[i]->GetRect(), CRect(49 + 22 * i, 1, 71 + 22 * i, 23)) << i;
        EXPECT_EQ(controls[i]->GetRowRect(), rcQuickAccess) << i;
    }
    for (int i = 12; i < 14; ++i)
        EXPECT_EQ(controls[i]->GetHideFlags(), (DWORD)xtpHideWrap) << i;
    EXPECT_EQ(m_pRibbon->GetControlQuickAccess()->GetHideFlags() & xtpHideWrap, (DWORD)xtpHideWrap);
    CXTPControl* pMore = m_pRibbon->GetControlQuickAccessMore();
    ASSERT_TRUE(pMore->IsVisible());
    EXPECT_EQ(pMore->GetRect().left, 49 + 12 * 22) << "after the last laid control";
    EXPECT_EQ(rcQuickAccess.right, pMore->GetRect().right) << "the toolbar ends at the final position";

    // Two fewer: everything fits; the customise button keeps 12 pixels from the last control.
    controls[13]->SetVisible(FALSE);
    controls[12]->SetVisible(FALSE);
    m_pRibbon->CalcToolBarLayout(400, kCommit);
    EXPECT_FALSE(pMore->IsVisible());
    CXTPControl* pCustomize = m_pRibbon->GetControlQuickAccess();
    ASSERT_TRUE(pCustomize->IsVisible());
    EXPECT_EQ(pCustomize->GetRect().left, 49 + 12 * 22 + 12);
    EXPECT_EQ(m_pRibbon->GetQuickAccessRect().right, pCustomize->GetRect().right);

    // Below the ribbon: a row of its own under the groups, from x 2, without the gap.
    m_pRibbon->m_bShowQuickAccessBelow = TRUE;
    const int nHeight = m_pRibbon->CalcToolBarLayout(400, kCommit).cy;
    EXPECT_EQ(nHeight, 24 + 23 + 26 + 1) << "no groups: no tab is selected";
    EXPECT_EQ(m_pRibbon->GetQuickAccessRect(), CRect(0, 47, 400, 73));
    EXPECT_EQ(controls[0]->GetRect(), CRect(2, 49, 24, 71));
    EXPECT_EQ(pCustomize->GetRect().left, 2 + 12 * 22);
}

TEST_F(RibbonBarLayout, NeighbouringContextTabsOfOneColourAndCaptionShareAHeader)
{
    struct TabSpec
    {
        int nColor;
        const char* caption;
    };
    const TabSpec specs[] = {{1, "Tools"}, {1, "Tools"}, {2, "Tools"}, {1, ""}, {1, "Tools"}};
    // Two plain tabs first: the context tabs stand right of the caption text area's start.
    AddTab(m_pRibbon, _T("Home"))->Select();
    AddTab(m_pRibbon, _T("Insert"));
    std::vector<CXTPRibbonTab*> tabs;
    for (const TabSpec& spec : specs)
    {
        CXTPRibbonTab* pTab = AddTab(m_pRibbon, _T("Tab"));
        pTab->SetContextColor(spec.nColor);
        pTab->SetContextCaption(spec.caption);
        tabs.push_back(pTab);
    }
    m_pRibbon->CalcToolBarLayout(600, kCommit);

    ASSERT_EQ(m_pRibbon->GetContextHeaderCount(), 3);
    auto header = [&](int i) { return static_cast<CXTPRibbonTabContextHeader*>(m_pRibbon->GetContextHeader(i)); };
    // The caption text area starts after the quick access toolbar and its customise button.
    EXPECT_EQ(m_pRibbon->GetCaptionTextRect().left, m_pRibbon->GetQuickAccessRect().right + 13 + 2);
    EXPECT_GT(tabs[0]->GetRect().left, m_pRibbon->GetCaptionTextRect().left);
    EXPECT_EQ(header(0)->GetFirstTab(), tabs[0]);
    EXPECT_EQ(header(0)->GetLastTab(), tabs[1]);
    EXPECT_EQ(header(0)->GetRect(), CRect(tabs[0]->GetRect().left, 4, tabs[1]->GetRect().right, 26));
    EXPECT_EQ(header(1)->GetFirstTab(), tabs[2]) << "another colour starts a header";
    EXPECT_EQ(header(1)->GetColor(), 2);
    EXPECT_EQ(header(1)->GetRect(), CRect(tabs[2]->GetRect().left, 4, tabs[2]->GetRect().right, 26));
    EXPECT_EQ(header(2)->GetFirstTab(), tabs[4]) << "the tab without caption ended the one before";
    EXPECT_EQ(header(2)->GetCaption(), "Tools");
    EXPECT_EQ(tabs[1]->GetContextHeader(), header(0));
    EXPECT_EQ(tabs[3]->GetContextHeader(), nullptr);

    // Pushed right of a longer quick access toolbar, each keeps 40 pixels, in order.
    for (int i = 0; i < 4; ++i)
        AddQuickAccess(500 + i);
    m_pRibbon->CalcToolBarLayout(600, kCommit);
    ASSERT_EQ(m_pRibbon->GetContextHeaderCount(), 3);
    int nEdge = m_pRibbon->GetCaptionTextRect().left;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GE(header(i)->GetRect().left, nEdge) << i;
        EXPECT_GE(header(i)->GetRect().Width(), 40) << i;
        nEdge = header(i)->GetRect().right;
    }
    EXPECT_LE(nEdge, 600);

    // Too narrow a caption text area for three headers of 40 pixels: none.
    for (int i = 4; i < 6; ++i)
        AddQuickAccess(500 + i);
    m_pRibbon->CalcToolBarLayout(300, kCommit);
    EXPECT_LT(m_pRibbon->GetCaptionTextRect().Width(), 3 * 40);
    EXPECT_EQ(m_pRibbon->GetContextHeaderCount(), 0);
    EXPECT_EQ(tabs[0]->GetContextHeader(), nullptr);

    // Without a caption there are none either.
    m_pRibbon->CalcToolBarLayout(600, kCommit);
    EXPECT_EQ(m_pRibbon->GetContextHeaderCount(), 3);
    m_pRibbon->m_bShowCaption = FALSE;
    m_pRibbon->CalcToolBarLayout(600, kCommit);
    EXPECT_EQ(m_pRibbon->GetContextHeaderCount(), 0);
}

TEST_F(RibbonBarLayout, MinimisingHidesEveryGroupControlAndLaysTheRibbonOutAgain)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    CXTPRibbonTab* pInsert = AddTab(m_pRibbon, _T("Insert"));
    CXTPControl* pTable = AddButton(AddGroup(pInsert, _T("Tables"), 12), 102, _T("Table"));
    CXTPControl* pPaste = pHome->GetGroups()->GetAt(0)->GetAt(0);
    m_pRibbon->CalcToolBarLayout(400, kCommit);
    EXPECT_TRUE(pPaste->IsVisible());
    EXPECT_FALSE(pTable->IsVisible());

    m_pRibbon->SetRibbonMinimized(TRUE);
    for (int i = 0; i < m_pRibbon->GetControlCount(); ++i)
    {
        CXTPControl* pControl = m_pRibbon->GetControl(i);
        EXPECT_TRUE(!pControl->GetRibbonGroup() || !pControl->IsVisible()) << std::string(pControl->GetCaption());
    }
    EXPECT_TRUE(m_pRibbon->GetGroupsRect().IsRectEmpty());

    m_pRibbon->SetRibbonMinimized(FALSE);
    EXPECT_TRUE(pPaste->IsVisible());
    EXPECT_EQ(m_pRibbon->GetGroupsRect().Height(), 93) << "laid out again";
    pInsert->Select();
    EXPECT_FALSE(pPaste->IsVisible());
    EXPECT_TRUE(pTable->IsVisible());
}

TEST_F(RibbonBarLayout, TheThemeReadsTheRealLayout)
{
    AddHomeTab();
    CXTPControl* pSave = AddQuickAccess(500);
    m_pRibbon->CalcToolBarLayout(400, kCommit);
    IXTPRibbonBarPaint* pPaint = m_pRibbon;
    EXPECT_EQ(pPaint->GetCaptionRect(), CRect(0, 0, 400, 26));
    EXPECT_EQ(pPaint->GetQuickAccessRect(), CRect(49, -2, 49 + 22 + 12 + 13, 23));
    EXPECT_EQ(pPaint->GetCaptionTextRect(), CRect(49 + 22 + 12 + 13 + 13 + 2, 0, 400, 26));
    EXPECT_EQ(pPaint->GetQuickAccessHeight(), 26);
    EXPECT_TRUE(pPaint->HasVisibleQuickAccessControls());
    EXPECT_EQ(pPaint->GetContextHeaderCount(), 0);
    EXPECT_TRUE(pPaint->IsCaptionVisible());
    EXPECT_TRUE(pPaint->IsGroupsVisible());
    // With desktop composition a quick access control stands in the caption; below the ribbon,
    // or a group's control, it does not.
    EXPECT_FALSE(XTPIsControlInRibbonCaption(pSave)) << "no composition";
    m_pRibbon->m_bDwm = TRUE;
    EXPECT_TRUE(XTPIsControlInRibbonCaption(pSave));
    m_pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    m_pRibbon->CalcToolBarLayout(400, kCommit);
    EXPECT_FALSE(XTPIsControlInRibbonCaption(pSave));
    EXPECT_FALSE(XTPIsControlInRibbonCaption(m_pRibbon->GetSelectedTab()->GetGroups()->GetAt(0)->GetAt(0)));
}

TEST_F(RibbonBarLayout, TipsOfGroupControlsGoBelowTheGroups)
{
    AddHomeTab();
    m_pRibbon->CalcToolBarLayout(600, kCommit);
    CXTPControl* pPaste = m_pRibbon->GetSelectedTab()->GetGroups()->GetAt(0)->GetAt(0);
    pPaste->SetTooltip(_T("Paste it"));
    const CPoint point = pPaste->GetRect().CenterPoint();
    XTP_TOOLTIP_TOOLINFO_EX extra;
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.lParam = (LPARAM)&extra;
    EXPECT_EQ(m_pRibbon->OnToolHitTest(point, &ti), 100);
    EXPECT_EQ(CRect(extra.rcPlacement), m_pRibbon->GetGroupsRect());
    free(ti.lpszText);
}

TEST_F(RibbonBarLayout, CustomiseDropsOnItselfOnlyRegroupAndOnAGroupControlCopyIntoTheGroup)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    auto* pFree = new CStubControl;
    pFree->m_szFixed = CSize(30, 20);
    pFree->SetCaption(_T("Free"));
    m_pRibbon->GetControls()->Add(pFree, 9100);
    m_pRibbon->CalcToolBarLayout(600, kCommit);
    const CPoint ptFree = pFree->GetRect().CenterPoint();
    const int nCount = m_pRibbon->GetControlCount();

    DROPEFFECT effect = DROPEFFECT_NONE;
    m_pRibbon->OnCustomizeDrop(pFree, effect, ptFree, ptFree + CPoint(3, 0));
    EXPECT_FALSE(pFree->GetBeginGroup()) << "within 5 pixels";
    EXPECT_EQ(effect, (DROPEFFECT)5);
    m_pRibbon->OnCustomizeDrop(pFree, effect, ptFree, ptFree + CPoint(8, 0));
    EXPECT_TRUE(pFree->GetBeginGroup()) << "dropped after itself";
    EXPECT_EQ(m_pRibbon->GetControlCount(), nCount);

    CXTPRibbonGroup* pClipboard = pHome->GetGroups()->GetAt(0);
    CXTPControl* pPaste = pClipboard->GetAt(0);
    CXTPControlButton dragged;
    dragged.SetID(300);
    dragged.SetCaption(_T("Cut"));
    CXTPRibbonGroup* pFont = pHome->GetGroups()->GetAt(1);
    auto dropAt = [&](CXTPControl* pTarget, bool bRightHalf)
    {
        const CRect rc = pTarget->GetRect();
        m_pRibbon->OnCustomizeDrop(&dragged, effect, CPoint(0, 0),
                                   CPoint(bRightHalf ? rc.right - 2 : rc.left + 2, rc.CenterPoint().y));
    };
    // Before the control under the left half; after the last control of the groups under its
    // right half.
    dropAt(pPaste, false);
    EXPECT_EQ(GroupControlNames(pClipboard), (std::vector<std::string>{"Cut", "Paste"}));
    EXPECT_EQ(CommandBars()->GetDragControl(), pClipboard->GetAt(0)) << "the copy";
    dropAt(pFont->GetAt(0), true);
    EXPECT_EQ(GroupControlNames(pFont), (std::vector<std::string>{"Bold", "Cut"}));
    EXPECT_EQ(pClipboard->GetAt(0)->GetRibbonGroup(), pClipboard);
}

// ---- drawing ----

TEST_F(RibbonBarLayout, DrawsGroupsAndControlsOfNoGroupThatMeetTheClipBox)
{
    auto* pTheme = new CRecordingRibbonTheme;
    UseRibbonTheme(pTheme);
    AddHomeTab();
    auto* pFree = new CStubControl;
    pFree->m_szFixed = CSize(30, 20);
    pFree->SetCaption(_T("Free"));
    pFree->SetBeginGroup(TRUE);
    m_pRibbon->GetControls()->Add(pFree, 9100);
    m_pRibbon->CalcToolBarLayout(600, kCommit);
    ASSERT_TRUE(pFree->IsVisible());

    CClientDC dcScreen(m_pRibbon);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 600, 200);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    auto draw = [&](const CRect& rcClip)
    {
        pTheme->m_calls.clear();
        m_pRibbon->DrawCommandBar(&dc, rcClip);
        std::vector<std::string> calls;
        for (const std::string& call : pTheme->m_calls)
        {
            if (call.rfind("group ", 0) == 0 || call.rfind("separator ", 0) == 0 || call == "control Paste" ||
                call == "control Bold")
                calls.push_back(call);
        }
        return calls;
    };
    // Groups in order, each with its controls; the control of no group after its separator.
    EXPECT_EQ(draw(CRect(0, 0, 600, 200)), (std::vector<std::string>{"group Clipboard", "control Paste", "group Font",
                                                                     "control Bold", "separator Free"}));
    // Only what meets the clip box.
    const CRect rcFont = m_pRibbon->GetSelectedTab()->GetGroups()->GetAt(1)->GetRect();
    EXPECT_EQ(draw(CRect(rcFont.left + 2, rcFont.top + 2, rcFont.left + 4, rcFont.top + 4)),
              (std::vector<std::string>{"group Font"}));
    EXPECT_EQ(draw(pFree->GetRect()), (std::vector<std::string>{"separator Free"}));
    dc.SelectObject(pOld);
}

// ---- the reference picture ----

class RibbonBarLook : public RibbonTest
{
public:
    HBITMAP RenderRibbon(const vextest::ReferenceCase& c);

protected:
    const CSize kSize = CSize(260, 142);

    // The picture's ribbon over the image set in hImages, laid out at kSize.
    void BuildRibbon(HMODULE hImages, bool bScrolled);

    CLayoutGroup* m_pClipboard = nullptr;
    CLayoutGroup* m_pFont = nullptr;
    CLayoutGroup* m_pEntities = nullptr;
};

// A caption row with two quick access controls, three tabs (the last two under one context
// header), a group of full size and a reduced one; scrolled, a third group the bar cannot hold and
// the groups scrolled one step, so both scroll buttons show.
void RibbonBarLook::BuildRibbon(HMODULE hImages, bool bScrolled)
{
    // The look's face and theme over the image set asked for.
    cbtest::UseFixedTestFonts();
    XTPOffice2007Images()->SetHandle(hImages);
    UseRibbonTheme();
    MakeRibbon();
    m_pRibbon->MoveWindow(10, 20, kSize.cx, kSize.cy);
    CXTPRibbonTab* pHome = AddTab(m_pRibbon, _T("Home"));
    for (LPCTSTR lpszCaption : {_T("Design"), _T("Layout")})
    {
        CXTPRibbonTab* pTab = AddTab(m_pRibbon, lpszCaption);
        pTab->SetContextColor(1);
        pTab->SetContextCaption(_T("Tools"));
    }
    pHome->Select();
    AddQuickAccessStub(m_pRibbon, 500, _T("A"));
    AddQuickAccessStub(m_pRibbon, 501, _T("B"));
    auto addGroup = [&](LPCTSTR lpszCaption, int nId)
    { return static_cast<CLayoutGroup*>(AddGroup(pHome, lpszCaption, nId, RUNTIME_CLASS(CLayoutGroup))); };
    m_pClipboard = addGroup(_T("Clipboard"), 1);
    m_pClipboard->m_nCaptionWidth = 170;
    for (int i = 0; i < 2; ++i)
        AddStub(m_pClipboard, 100 + i, TRUE)->SetCaption(_T("Paste"));
    m_pFont = addGroup(_T("Font"), 2);
    for (int i = 0; i < 3; ++i)
        AddStub(m_pFont, 200 + i, TRUE)->SetCaption(_T("Bold"));
    if (bScrolled)
    {
        m_pEntities = addGroup(_T("Entities"), 3);
        m_pEntities->SetAllowReduceLevel(0);
        AddStub(m_pEntities, 300, TRUE, CSize(190, 66))->SetCaption(_T("Light"));
    }
    EXPECT_EQ(m_pRibbon->CalcToolBarLayout(kSize.cx, kCommit), kSize);
    if (bScrolled)
    {
        m_pRibbon->SetGroupsScrollPos(CXTPRibbonBar::kGroupScrollStep);
        EXPECT_EQ(m_pRibbon->CalcToolBarLayout(kSize.cx, kCommit), kSize);
        EXPECT_EQ(m_pRibbon->GetGroupsScrollPos(), CXTPRibbonBar::kGroupScrollStep);
    }
    EXPECT_EQ(m_pRibbon->GetScrollButtonLeft()->IsVisible(), bScrolled);
    EXPECT_EQ(m_pRibbon->GetScrollButtonRight()->IsVisible(), bScrolled);
    // The large buttons of the second group became small ones to fit; beside the third group both
    // collapsed into their popup buttons.
    EXPECT_EQ(m_pFont->IsCollapsed(), bScrolled);
    EXPECT_EQ(m_pClipboard->IsCollapsed(), bScrolled);
    if (!bScrolled)
    {
        EXPECT_EQ(m_pFont->GetAt(0)->GetRect().Height(), 22);
    }
    EXPECT_EQ(m_pRibbon->GetContextHeaderCount(), 1);
}

HBITMAP RibbonBarLook::RenderRibbon(const vextest::ReferenceCase& c)
{
    BuildRibbon(tktest::LookSetModule(), c.name == "ribbon_bar_scrolled");
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kSize.cx, kSize.cy);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    m_pRibbon->DrawCommandBar(CDC::FromHandle(hDC), CRect(CPoint(0, 0), kSize));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hBitmap;
}

// Exact but for rounding in the images' stretching: each channel may be 2 off.
const int kRibbonLooks = vextest::RegisterReferenceImageTests<RibbonBarLook>(
    "RibbonBarLooksAsBefore", {"tests/toolkit/ribbon/fixtures", 2, "", {"ribbon_bar", "ribbon_bar_scrolled"}},
    &RibbonBarLook::RenderRibbon);

// The scrolled ribbon (scroll buttons, collapsed groups, a context header) printed whole (WM_PRINT
// with its frame and children) shows what its window shows, also with each window repainted alone.
TEST_F(RibbonBarLook, PrintedWholeTheRibbonShowsWhatTheScreenShows)
{
    BuildRibbon(tktest::LookSetModule(), true);
    vextest::Pump();
    const HWND hRibbon = m_pRibbon->GetSafeHwnd();
    const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(hRibbon);
    EXPECT_EQ(diff.count, 0) << diff.Describe();
    EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(hRibbon), "");
}

// The scrolled picture over the coded image set, where every opaque piece of every image band has
// a colour of its own: chosen points of each part show exactly the piece the part's image puts there.
TEST_F(RibbonBarLook, EachPartShowsItsImagesPieceExactly)
{
    using imageset::Piece;
    BuildRibbon(tktest::CodedSetModule(), true);
    tktest::MemoryDC dc(kSize.cx, kSize.cy);
    m_pRibbon->DrawCommandBar(dc.dc(), CRect(CPoint(0, 0), kSize));

    const CRect rcLeft = m_pRibbon->GetScrollButtonLeft()->GetRect();
    const CRect rcRight = m_pRibbon->GetScrollButtonRight()->GetRect();
    const CRect rcHome = m_pRibbon->GetTab(0)->GetRect();
    const CRect rcFont = m_pFont->GetControlGroupPopup()->GetRect();
    const CRect rcEntities = m_pEntities->GetRect();
    const int nCaption = 17;
    struct Probe
    {
        const char* what;
        CPoint point;
        const char* image;
        int band;
        Piece piece;
    };
    const Probe probes[] = {
        // Scroll buttons (margins 4, 6, 3, 6), normal state, beside their glyphs.
        {"left scroll button", CPoint(rcLeft.left + 1, rcLeft.top + 8), "RIBBONGROUPSSCROLLLEFT", 0, Piece::Left},
        {"right scroll button", CPoint(rcRight.right - 2, rcRight.top + 8), "RIBBONGROUPSSCROLLRIGHT", 0, Piece::Right},
        {"right scroll button's top", CPoint(rcRight.left + 5, rcRight.top + 2), "RIBBONGROUPSSCROLLRIGHT", 0,
         Piece::Top},
        // The selected tab (state 3 of 6), margins 5.
        {"selected tab", CPoint(rcHome.left + 2, rcHome.CenterPoint().y), "RIBBONTAB", 3, Piece::Left},
        // A collapsed group is its popup button (state 0 of 3), margins 5.
        {"collapsed group", CPoint(rcFont.left + 2, rcFont.top + 30), "RIBBONGROUPBUTTON", 0, Piece::Left},
        // A full group: its client over its caption, margins 5.
        {"group client", CPoint(rcEntities.left + 1, rcEntities.top + 20), "RIBBONGROUPCLIENT", 0, Piece::Left},
        {"group client's bottom", CPoint(rcEntities.left + 8, rcEntities.bottom - nCaption - 2), "RIBBONGROUPCLIENT", 0,
         Piece::Bottom},
        {"group caption", CPoint(rcEntities.left + 2, rcEntities.bottom - nCaption / 2), "RIBBONGROUPCAPTION", 0,
         Piece::Left},
    };
    for (const Probe& p : probes)
    {
        const COLORREF clr = dc.Pixel(p.point.x, p.point.y);
        EXPECT_EQ(clr, tktest::CodedPiece(p.image, p.band, p.piece))
            << p.what << " at " << p.point.x << ", " << p.point.y;
    }
}

// ---- the mouse ----

class RibbonBarMouse : public RibbonBarLayout
{
protected:
    void SetUp() override
    {
        RibbonBarLayout::SetUp();
        m_pHome = AddHomeTab();
        m_pInsert = AddTab(m_pRibbon, _T("Insert"));
        m_pView = AddTab(m_pRibbon, _T("View"));
        m_pView->SetContextColor(1);
        m_pView->SetContextCaption(_T("Tools"));
        Relayout();
    }
    void Relayout()
    {
        CRect rc;
        m_pRibbon->GetClientRect(&rc);
        m_pRibbon->CalcToolBarLayout(rc.Width(), kCommit);
    }
    LRESULT Send(UINT nMessage, CPoint point)
    {
        return ::SendMessage(m_pRibbon->GetSafeHwnd(), nMessage, 0, MAKELPARAM(point.x, point.y));
    }
    static CPoint Centre(CXTPRibbonTab* pTab) { return pTab->GetRect().CenterPoint(); }

    CXTPRibbonTab* m_pHome = nullptr;
    CXTPRibbonTab* m_pInsert = nullptr;
    CXTPRibbonTab* m_pView = nullptr;
};

TEST_F(RibbonBarMouse, DoubleClicksOnTheSelectedTabToggleMinimisedAndOnAnotherTabDoNot)
{
    ASSERT_EQ(m_pRibbon->GetSelectedTab(), m_pHome);
    // The first double click marks the selected tab clicked; the next toggles.
    Send(WM_LBUTTONDBLCLK, Centre(m_pHome));
    EXPECT_FALSE(m_pRibbon->IsRibbonMinimized());
    Send(WM_LBUTTONDBLCLK, Centre(m_pHome));
    EXPECT_TRUE(m_pRibbon->IsRibbonMinimized());
    Send(WM_LBUTTONDBLCLK, Centre(m_pHome));
    EXPECT_FALSE(m_pRibbon->IsRibbonMinimized()) << "a minimised ribbon restores at once";

    // Another tab: no change of the minimised state.
    Send(WM_LBUTTONDBLCLK, Centre(m_pInsert));
    Send(WM_LBUTTONDBLCLK, Centre(m_pInsert));
    EXPECT_FALSE(m_pRibbon->IsRibbonMinimized());
}

TEST_F(RibbonBarMouse, APressInTheTabRowClosesOpenPopups)
{
    // Beside the tabs, on a tab that is not selected and on the selected one.
    const CRect rcTabRow = m_pRibbon->GetControlTab()->GetRect();
    const CPoint points[] = {CPoint(rcTabRow.right - 3, rcTabRow.CenterPoint().y), Centre(m_pInsert), Centre(m_pHome)};
    for (const CPoint& point : points)
    {
        SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y);
        m_pHome->Select();
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(CommandBars());
        pPopup->GetControls()->Add(new CXTPControlButton, 700)->SetCaption(_T("Open"));
        ASSERT_TRUE(pPopup->PopupWithExcludeRect(40, 200));
        ASSERT_TRUE(pPopup->IsTrackingMode());
        // The release waits in the queue for the bar's own click loop.
        ::PostMessage(m_pRibbon->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        Send(WM_LBUTTONDOWN, point);
        EXPECT_FALSE(pPopup->IsTrackingMode());
        CommandBars()->ClosePopups();
        pPopup->InternalRelease();
    }
}

TEST_F(RibbonBarMouse, AClickOnAContextHeaderSelectsItsFirstTab)
{
    ASSERT_EQ(m_pRibbon->GetContextHeaderCount(), 1);
    const CRect rcHeader = m_pRibbon->GetContextHeader(0)->GetRect();
    Send(WM_LBUTTONDOWN, rcHeader.CenterPoint());
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pView);
}

TEST_F(RibbonBarMouse, TheWheelMovesTheTabSelectionWhileTheBarTracks)
{
    HWND hSite = m_pHost->Frame()->GetSafeHwnd();
    auto wheel = [&](short nDelta)
    {
        WPARAM wParam = MAKEWPARAM(0, (WORD)nDelta);
        LPARAM lParam = 0;
        LRESULT lResult = 0;
        return m_pRibbon->OnHookMessage(hSite, WM_MOUSEWHEEL, wParam, lParam, lResult);
    };
    m_pRibbon->SetTrackingMode(TRUE, FALSE);
    m_pRibbon->GetControlTab()->SetFocused(TRUE);
    ASSERT_EQ(m_pRibbon->GetSelectedTab(), m_pHome);
    EXPECT_TRUE(wheel(-120));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pInsert);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pHome);

    // Context menus of the site are eaten while the bar tracks.
    WPARAM wParam = 0;
    LPARAM lParam = -1;
    LRESULT lResult = 0;
    EXPECT_TRUE(m_pRibbon->OnHookMessage(hSite, WM_CONTEXTMENU, wParam, lParam, lResult));
    m_pRibbon->SetTrackingMode(FALSE);
    EXPECT_FALSE(wheel(-120)) << "not tracking";
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pHome);
}

TEST_F(RibbonBarMouse, LeavingTheBarClearsTheHotTabAndTheHighlightedGroup)
{
    Send(WM_MOUSEMOVE, Centre(m_pInsert));
    Send(WM_MOUSELEAVE, CPoint(0, 0));
    EXPECT_EQ(m_pRibbon->GetControlTab()->GetHighlightedItem(), nullptr);
    EXPECT_EQ(m_pRibbon->GetHighlightedGroup(), nullptr);
}

TEST_F(RibbonBarMouse, ARightButtonUpOverAControlIsOfferedToTheSiteFirst)
{
    CXTPControl* pPaste = m_pHome->GetGroups()->GetAt(0)->GetAt(0);
    std::vector<CXTPControl*> offered;
    LRESULT lAnswer = 1;
    m_pHost->Frame()->m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
    {
        if (message != WM_XTP_CONTROLRBUTTONUP)
            return FALSE;
        offered.push_back(reinterpret_cast<CXTPControl*>(lParam));
        *pResult = lAnswer;
        return TRUE;
    };
    EXPECT_EQ(Send(WM_RBUTTONUP, pPaste->GetRect().CenterPoint()), 0);
    EXPECT_EQ(offered, (std::vector<CXTPControl*>{pPaste}));
    lAnswer = 0;
    // Then the control's context menu opens, which ESCAPE closes.
    plat::input::Key(VK_ESCAPE);
    Send(WM_RBUTTONUP, pPaste->GetRect().CenterPoint());
    EXPECT_EQ(offered.size(), 2u);
    Send(WM_RBUTTONUP, m_pRibbon->GetGroupsRect().BottomRight() - CSize(2, 2));
    EXPECT_EQ(offered.size(), 2u) << "no control there";
    m_pHost->Frame()->m_onMessage = nullptr;
}

TEST_F(RibbonBarMouse, OnAMinimisedRibbonAClickOnATabOpensItsPopup)
{
    m_pRibbon->EnableAnimation(FALSE);
    m_pRibbon->SetRibbonMinimized(TRUE);
    Relayout();
    ::PostMessage(m_pRibbon->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(Centre(m_pInsert).x, Centre(m_pInsert).y));
    Send(WM_LBUTTONDOWN, Centre(m_pInsert));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pInsert);
    EXPECT_TRUE(m_pInsert->IsPopupOpen());

    CommandBars()->ClosePopups();
}

} // namespace
} // namespace ribbontest
