// The layout of ribbon groups: the fit of a tab's groups into a width (reduction from the right, one
// step at a time, the lowest level first; one gallery growing into spare width; the overflow
// scrolled), a group's columns and grouped rows, the caption-wider groups, centring, what the pass
// writes to the controls, and the joined buttons of a grouped row as the ribbon theme draws them.
//
// Metrics of the fixture: groups height 93, group caption 17, control and button height 22, so three
// rows per column and a control area 67 high; a group's popup button measures 42.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"

#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

using Segment = IXTPRibbonControlGroupsPaint::Segment;

class RibbonGroupLayout : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pTab = AddTab(m_pRibbon, _T("Home"));
        m_pTab->Select();
    }
    CLayoutGroup* AddLayoutGroup(LPCTSTR lpszCaption, int nId)
    {
        return static_cast<CLayoutGroup*>(AddGroup(m_pTab, lpszCaption, nId, RUNTIME_CLASS(CLayoutGroup)));
    }
    // A group of n large buttons (ids from nFirstId).
    CLayoutGroup* AddLargeGroup(LPCTSTR lpszCaption, int nId, int nFirstId, int nCount = 3)
    {
        CLayoutGroup* pGroup = AddLayoutGroup(lpszCaption, nId);
        for (int i = 0; i < nCount; ++i)
            AddStub(pGroup, nFirstId + i, TRUE);
        return pGroup;
    }
    // The tab's groups laid out in the length with the ribbon bar's margins (left 4, top 3, right 6).
    void Layout(int nLength)
    {
        CClientDC dc(m_pRibbon);
        m_pRibbon->m_rcGroups = CRect(0, 50, nLength, 143);
        m_pTab->GetGroups()->RepositionGroups(&dc, nLength, CRect(4, 3, 6, 0));
    }
    // One group's pass on its own, at (0, 0) with the width CalcWidth gave.
    void LayoutAlone(CXTPRibbonGroup* pGroup, const std::vector<std::pair<int, int>>& reductions = {})
    {
        CClientDC dc(m_pRibbon);
        pGroup->BeginLayout(&dc);
        int nWidth = pGroup->CalcWidth(&dc);
        for (const auto& [nLevel, nExcess] : reductions)
        {
            EXPECT_TRUE(pGroup->Reduce(nLevel, nExcess)) << "level " << nLevel;
            nWidth = pGroup->CalcWidth(&dc);
        }
        pGroup->Reposition(nWidth, 0, 0);
        pGroup->EndLayout();
    }
    // The action of galleries of ten items 30 wide.
    CXTPControlAction* MakeGalleryAction()
    {
        CommandBars()->EnableActions();
        CXTPControlAction* pAction = CommandBars()->CreateAction(300);
        CXTPControlGalleryItems* pItems = CXTPControlGalleryItems::CreateItems(pAction);
        pItems->SetItemSize(CSize(30, 20));
        for (int i = 0; i < 10; ++i)
            pItems->AddItem(1000 + i, std::to_string(i).c_str());
        return pAction;
    }
    // A copy of a gallery of the action, without borders or scroll bar, nWidth x 60, at the group's end.
    static CXTPControl* AddGallery(CXTPRibbonGroup* pGroup, CXTPControlAction* pAction, int nWidth, BOOL bResizable)
    {
        auto* pSource = new CXTPControlGallery;
        pSource->SetAction(pAction);
        pSource->ShowBorders(FALSE);
        pSource->ShowScrollBar(FALSE);
        pSource->SetResizable(bResizable);
        pSource->SetWidth(nWidth);
        pSource->SetHeight(60);
        CXTPControl* pGallery = pGroup->InsertControlCopy(pSource);
        pSource->InternalRelease();
        return pGallery;
    }
    static std::vector<int> Styles(CXTPRibbonGroup* pGroup)
    {
        std::vector<int> styles;
        for (int i = 0; i < pGroup->GetCount(); ++i)
            styles.push_back(pGroup->GetAt(i)->GetStyle());
        return styles;
    }

    CXTPRibbonTab* m_pTab = nullptr;
};

TEST_F(RibbonGroupLayout, TwoGroupsShareTheWidthReducingFromTheRightAndWideningRestoresThem)
{
    CLayoutGroup* pA = AddLargeGroup(_T("A"), 1, 100);
    CLayoutGroup* pB = AddLargeGroup(_T("B"), 2, 200);
    struct Case
    {
        int nLength;
        int nWidthA, nWidthB;
        BOOL bCollapsedA, bCollapsedB;
        int nScrollBefore; // the scrollable bar's offset when the pass starts
        int nScroll;       // the offset the pass uses
        BOOL bLeftButton, bRightButton;
    };
    const Case shrinking[] = {
        {300, 124, 124, FALSE, FALSE, 0, 0, FALSE, FALSE}, // fits
        {240, 124, 64, FALSE, FALSE, 0, 0, FALSE, FALSE},  // one level-0 step on the rightmost group
        {150, 64, 64, FALSE, FALSE, 0, 0, FALSE, FALSE},   // level 0 again, on A
        {130, 64, 37, FALSE, TRUE, 0, 0, FALSE, FALSE},    // only level 3 acts: B collapses
        {110, 37, 37, TRUE, TRUE, 0, 0, FALSE, FALSE},     // A collapses too
        {60, 37, 37, TRUE, TRUE, 0, 0, FALSE, TRUE},       // overflow at the start
        {60, 37, 37, TRUE, TRUE, 10, 10, TRUE, TRUE},      // scrolled part way
        {60, 37, 37, TRUE, TRUE, 500, 31, TRUE, FALSE},    // clamped to total - available
        {60, 37, 37, TRUE, TRUE, -5, 0, FALSE, TRUE},      // and to 0
    };
    std::vector<Case> cases(std::begin(shrinking), std::end(shrinking));
    // Every pass starts from the full layout: widening gives the larger layouts back.
    for (int i = 4; i >= 0; --i)
        cases.push_back(shrinking[i]);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "length " << c.nLength << ", offset " << c.nScrollBefore);
        m_pRibbon->SetGroupsScrollPos(c.nScrollBefore);
        Layout(c.nLength);
        EXPECT_EQ(m_pTab->GetGroups()->GetScrollPos(), c.nScroll);
        EXPECT_EQ(m_pRibbon->GetGroupsScrollPos(), c.nScroll);
        const int xA = 4 - c.nScroll;
        const int xB = xA + c.nWidthA + 7;
        EXPECT_EQ(pA->GetRect(), CRect(xA, 3, xA + c.nWidthA + 5, 89));
        EXPECT_EQ(pB->GetRect(), CRect(xB, 3, xB + c.nWidthB + 5, 89));
        for (auto [pGroup, bCollapsed] : {std::pair(pA, c.bCollapsedA), std::pair(pB, c.bCollapsedB)})
        {
            EXPECT_EQ(pGroup->IsCollapsed(), bCollapsed) << pGroup->GetCaption();
            CXTPRibbonGroupControlPopup* pPopup = pGroup->GetControlGroupPopup();
            EXPECT_EQ(pPopup->IsVisible(), bCollapsed) << pGroup->GetCaption();
            if (bCollapsed)
            {
                EXPECT_EQ(pPopup->GetRect(), pGroup->GetRect());
            }
            for (int i = 0; i < pGroup->GetCount(); ++i)
                EXPECT_EQ((pGroup->GetAt(i)->GetHideFlags() & xtpHideWrap) != 0, bCollapsed != FALSE);
        }
        CXTPControl* pLeft = m_pRibbon->GetScrollButtonLeft();
        CXTPControl* pRight = m_pRibbon->GetScrollButtonRight();
        EXPECT_EQ((pLeft->GetHideFlags() & xtpHidePopup) == 0, c.bLeftButton != FALSE);
        EXPECT_EQ((pRight->GetHideFlags() & xtpHidePopup) == 0, c.bRightButton != FALSE);
        if (c.bLeftButton)
        {
            EXPECT_EQ(pLeft->GetRect(), CRect(-1, 50, 12, 143));
        }
        if (c.bRightButton)
        {
            EXPECT_EQ(pRight->GetRect(), CRect(c.nLength - 12, 50, c.nLength + 1, 143));
        }
    }
}

TEST_F(RibbonGroupLayout, AStepTakesTheLowestLevelAnyGroupAcceptsBeforeAHigherOneOnTheRight)
{
    // B's two large buttons make no run of three: B can only collapse, which waits until A's level-0
    // step is spent.
    CLayoutGroup* pA = AddLargeGroup(_T("A"), 1, 100);
    CLayoutGroup* pB = AddLargeGroup(_T("B"), 2, 200, 2);
    struct Case
    {
        int nLength;
        int nWidthA, nWidthB;
    };
    const Case cases[] = {
        {225, 124, 84}, // 124 + 7 + 84 fits in 215
        {210, 64, 84},  // level 0 on A, though B is to its right
        {150, 64, 37},  // then B collapses (level 3, two controls)
    };
    for (const Case& c : cases)
    {
        Layout(c.nLength);
        EXPECT_EQ(pA->GetRect().Width(), c.nWidthA + 5) << c.nLength;
        EXPECT_EQ(pB->GetRect().Width(), c.nWidthB + 5) << c.nLength;
    }
}

TEST_F(RibbonGroupLayout, ColumnsStackTheRightmostThreeLargeButtonsInOneStep)
{
    CLayoutGroup* pGroup = AddLargeGroup(_T("G"), 1, 100, 5);
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> reductions;
        std::vector<int> styles;
        std::vector<CRect> rects; // relative to the group's control area
    };
    const CRect large0(2, 0, 42, 66), large1(42, 0, 82, 66);
    const Case cases[] = {
        {"full", {}, {4, 4, 4, 4, 4}, {large0, large1, {82, 0, 122, 66}, {122, 0, 162, 66}, {162, 0, 202, 66}}},
        {"level 0: the last three stacked",
         {{0, 1}},
         {4, 4, 3, 3, 3},
         {large0, large1, {82, 0, 142, 22}, {82, 22, 142, 44}, {82, 44, 142, 66}}},
        {"level 2: that column icon only",
         {{0, 1}, {2, 1}},
         {4, 4, 2, 2, 2},
         {large0, large1, {82, 0, 105, 22}, {82, 22, 105, 44}, {82, 44, 105, 66}}},
    };
    for (const Case& c : cases)
    {
        LayoutAlone(pGroup, c.reductions);
        EXPECT_EQ(Styles(pGroup), c.styles) << c.name;
        for (int i = 0; i < pGroup->GetCount(); ++i)
        {
            CRect rc = c.rects[i];
            rc.OffsetRect(2, 2); // the control area's place in the group at (0, 0)
            EXPECT_EQ(pGroup->GetAt(i)->GetRect(), rc) << c.name << ", control " << i;
        }
    }
}

TEST_F(RibbonGroupLayout, ALevelThatFoundNothingActsAgainOnceTheGroupChanged)
{
    CLayoutGroup* pGroup = AddLargeGroup(_T("G"), 1, 100, 5);
    CClientDC dc(m_pRibbon);
    pGroup->BeginLayout(&dc);
    pGroup->CalcWidth(&dc);
    const struct
    {
        int nLevel;
        BOOL bReduces;
    } steps[] = {{2, FALSE}, {2, FALSE}, {0, TRUE}, {2, TRUE}, {2, FALSE}, {3, TRUE}, {3, FALSE}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(pGroup->Reduce(step.nLevel, 10), step.bReduces) << "level " << step.nLevel;
        if (step.bReduces)
            pGroup->CalcWidth(&dc);
    }
    EXPECT_EQ(Styles(pGroup), (std::vector<int>{4, 4, 2, 2, 2}));
    pGroup->EndLayout();
}

TEST_F(RibbonGroupLayout, TheWrapRowFlagStartsAColumnAndARow)
{
    CLayoutGroup* pGroup = AddLayoutGroup(_T("G"), 1);
    for (int i = 0; i < 3; ++i)
        AddStub(pGroup, 100 + i, FALSE, CSize(30, 22));
    pGroup->GetAt(1)->SetFlags(pGroup->GetAt(1)->GetFlags() | xtpFlagWrapRow);

    LayoutAlone(pGroup);
    EXPECT_EQ(pGroup->GetAt(0)->GetRect(), CRect(4, 2, 34, 24));
    EXPECT_EQ(pGroup->GetAt(1)->GetRect(), CRect(34, 2, 64, 24)); // a column of its own
    EXPECT_EQ(pGroup->GetAt(2)->GetRect(), CRect(34, 24, 64, 46));

    pGroup->SetControlsGrouping(TRUE);
    LayoutAlone(pGroup);
    // Two rows: the spare 23 pixels go 8 above, 7 between, 8 below.
    EXPECT_EQ(pGroup->GetAt(0)->GetRect(), CRect(4, 10, 34, 32));
    EXPECT_EQ(pGroup->GetAt(1)->GetRect(), CRect(4, 39, 34, 61));
    EXPECT_EQ(pGroup->GetAt(2)->GetRect(), CRect(34, 39, 64, 61));
    const BOOL wraps[] = {TRUE, TRUE, FALSE};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pGroup->GetAt(i)->GetWrap(), wraps[i]) << i;
}

TEST_F(RibbonGroupLayout, AGroupedGroupSplitsIntoTwoRowsThenThreeAndItsRowsAreJoinedButtons)
{
    CLayoutGroup* pGroup = AddLayoutGroup(_T("G"), 1);
    pGroup->SetControlsGrouping(TRUE);
    for (int i = 0; i < 6; ++i)
        AddStub(pGroup, 100 + i, TRUE, CSize(22, 22));
    pGroup->GetAt(2)->SetBeginGroup(TRUE);
    pGroup->GetAt(4)->SetBeginGroup(TRUE);
    CXTPRibbonGroup* pColumns = AddLargeGroup(_T("Columns"), 2, 200, 1);

    struct Case
    {
        int nLength;
        int nWidth;
        int nRowCount;
        std::vector<CPoint> origins; // in the control area
        std::vector<Segment> segments;
    };
    using S = IXTPRibbonControlGroupsPaint;
    const Case cases[] = {
        {300,
         95,
         2,
         {{0, 8}, {22, 8}, {0, 37}, {22, 37}, {47, 37}, {69, 37}},
         {S::segmentLeft, S::segmentRight, S::segmentLeft, S::segmentRight, S::segmentLeft, S::segmentRight}},
        // 95 + 7 + 44 does not fit in 140: the grouped group takes a third row (level 1).
        {150,
         48,
         3,
         {{0, 0}, {22, 0}, {0, 22}, {22, 22}, {0, 44}, {22, 44}},
         {S::segmentLeft, S::segmentRight, S::segmentLeft, S::segmentRight, S::segmentLeft, S::segmentRight}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLength);
        Layout(c.nLength);
        EXPECT_EQ(pGroup->GetRowCount(), c.nRowCount);
        const CRect rcGroup = pGroup->GetRect();
        EXPECT_EQ(rcGroup.Width(), c.nWidth + 5);
        for (int i = 0; i < 6; ++i)
        {
            CXTPControl* pControl = pGroup->GetAt(i);
            EXPECT_NE(pControl->GetStyle(), xtpButtonIconAndCaptionBelow) << "grouped controls get no ribbon style";
            EXPECT_EQ(pControl->GetRect().TopLeft(), rcGroup.TopLeft() + CPoint(4, 2) + c.origins[i]) << i;
            EXPECT_EQ(m_pRibbon->GetControlSegment(pControl), c.segments[i]) << i;
        }
    }
    // Controls of a column layout join nothing.
    EXPECT_EQ(m_pRibbon->GetControlSegment(pColumns->GetAt(0)), S::segmentNone);
}

TEST_F(RibbonGroupLayout, ASegmentRunsFromAControlThatBeginsAGroupOrARowUpToTheNextSuch)
{
    using S = IXTPRibbonControlGroupsPaint;
    CLayoutGroup* pGroup = AddLayoutGroup(_T("G"), 1);
    pGroup->SetControlsGrouping(TRUE);
    for (int i = 0; i < 6; ++i)
        AddStub(pGroup, 100 + i, FALSE, CSize(22, 22));
    pGroup->GetAt(3)->SetBeginGroup(TRUE);
    pGroup->GetAt(4)->SetFlags(xtpFlagWrapRow);
    pGroup->GetAt(5)->SetVisible(FALSE); // not laid out, in no segment
    Layout(400);
    // Rows [0 1 2 3] [4]: control 3 begins a group and the next one a row.
    const Segment expected[] = {S::segmentLeft,   S::segmentCenter, S::segmentRight,
                                S::segmentSingle, S::segmentSingle, S::segmentNone};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_pRibbon->GetControlSegment(pGroup->GetAt(i)), expected[i]) << i;
    // Neither a control of no group nor a group's own buttons.
    EXPECT_EQ(m_pRibbon->GetControlSegment(pGroup->GetControlGroupOption()), S::segmentNone);
    EXPECT_EQ(m_pRibbon->GetControlSegment(m_pRibbon->GetScrollButtonLeft()), S::segmentNone);
    EXPECT_EQ(m_pRibbon->GetControlSegment(nullptr), S::segmentNone);
}

TEST_F(RibbonGroupLayout, TheRibbonThemeDrawsAGroupedRowAsOneJoinedButton)
{
    // The look of the ribbon theme over the coded image set: each button's face is the image of its
    // segment (the middle of its left edge shows the image's left piece).
    CLayoutGroup* pGroup = AddLayoutGroup(_T("G"), 1);
    pGroup->SetControlsGrouping(TRUE);
    for (int i = 0; i < 4; ++i)
        AddStub(pGroup, 100 + i, FALSE, CSize(22, 22));
    pGroup->GetAt(3)->SetBeginGroup(TRUE);
    CXTPRibbonGroup* pColumns = AddLayoutGroup(_T("Columns"), 2);
    AddStub(pColumns, 200, FALSE, CSize(22, 22));
    Layout(400); // rows [0 1 2] [3]

    tktest::MemoryDC dc(400, 100);
    pGroup->Draw(dc.dc(), CRect(0, 0, 400, 100));
    pColumns->Draw(dc.dc(), CRect(0, 0, 400, 100));
    struct Case
    {
        CXTPControl* pControl;
        const char* image; // null: no button face
    };
    const Case cases[] = {
        {pGroup->GetAt(0), "TOOLBARBUTTONSSPECIALLEFT"},
        {pGroup->GetAt(1), "TOOLBARBUTTONSSPECIALCENTER"},
        {pGroup->GetAt(2), "TOOLBARBUTTONSSPECIALRIGHT"},
        {pGroup->GetAt(3), "TOOLBARBUTTONSSPECIALSINGLE"},
        {pColumns->GetAt(0), nullptr},
    };
    for (const Case& c : cases)
    {
        const CRect rc = c.pControl->GetRect();
        const COLORREF clr = dc.Pixel(rc.left, rc.CenterPoint().y);
        if (c.image)
        {
            EXPECT_EQ(clr, tktest::CodedPiece(c.image, 0, imageset::Piece::Left)) << c.image;
            continue;
        }
        for (const char* image : {"TOOLBARBUTTONSSPECIALLEFT", "TOOLBARBUTTONSSPECIALSINGLE"})
            EXPECT_NE(clr, tktest::CodedPiece(image, 0, imageset::Piece::Left)) << image;
    }
}

TEST_F(RibbonGroupLayout, OneResizableGalleryGrowsByWholeItemsIntoSpareWidth)
{
    CXTPControlAction* pAction = MakeGalleryAction();
    struct Case
    {
        int nWidth; // the gallery's own width
        BOOL bResizable;
        int nSpare;
        BOOL bGrows;
        int nGrown;
    };
    const Case cases[] = {
        {100, TRUE, 75, TRUE, 160},   // two whole items
        {280, TRUE, 75, FALSE, 280},  // 280 + 30 passes ten items
        {100, TRUE, 29, FALSE, 100},  // no whole item fits
        {100, FALSE, 75, FALSE, 100}, // not resizable
        {250, TRUE, 200, TRUE, 300},  // never beyond all items
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nWidth << " with " << c.nSpare << " spare");
        CLayoutGroup* pGroup = AddLayoutGroup(_T("Gallery"), 3);
        AddStub(pGroup, 301, TRUE);
        CXTPControl* pGallery = AddGallery(pGroup, pAction, c.nWidth, c.bResizable);

        CClientDC dc(m_pRibbon);
        pGroup->BeginLayout(&dc);
        const int nBefore = pGroup->CalcWidth(&dc);
        EXPECT_EQ(nBefore, 2 + 40 + c.nWidth + 2);
        EXPECT_EQ(pGroup->ExpandGallery(c.nSpare), c.bGrows);
        EXPECT_EQ(pGroup->CalcWidth(&dc), nBefore - c.nWidth + c.nGrown);
        pGroup->Reposition(pGroup->CalcWidth(&dc), 0, 0);
        pGroup->EndLayout();
        EXPECT_EQ(pGallery->GetRect().Width(), c.nGrown);
        m_pTab->GetGroups()->RemoveAll();
    }
}

TEST_F(RibbonGroupLayout, OnlyTheRightmostGalleryGrowsInAPassAndTheFitUsesItsNewWidth)
{
    CXTPControlAction* pAction = MakeGalleryAction();
    std::vector<CXTPControl*> galleries;
    for (int nGroup = 0; nGroup < 2; ++nGroup)
        galleries.push_back(AddGallery(AddLayoutGroup(_T("Gallery"), 3 + nGroup), pAction, 100, TRUE));
    // 104 + 7 + 104 = 215 in 290: 75 spare.
    Layout(300);
    EXPECT_EQ(galleries[0]->GetRect().Width(), 100);
    EXPECT_EQ(galleries[1]->GetRect().Width(), 160);
    EXPECT_EQ(m_pTab->GetGroups()->GetAt(1)->GetRect().Width(), 2 + 160 + 2 + 5);
}

TEST_F(RibbonGroupLayout, ACaptionWiderThanTheControlsOnlyGivesUpCaptionWidth)
{
    struct Case
    {
        const char* name;
        int nCaptionWidth;
        std::vector<CSize> controls;
        int nWidth;      // CalcWidth at the start
        BOOL reduces[4]; // Reduce(level, 20) of levels 0 to 3
        int nWidthAfterLevel2;
    };
    const Case cases[] = {
        {"content 26", 60, {{22, 22}}, 60, {FALSE, FALSE, TRUE, FALSE}, 40},
        {"content 26, excess past it", 30, {{22, 22}}, 30, {FALSE, FALSE, TRUE, FALSE}, 26},
        {"content 14: never", 60, {{10, 22}, {10, 22}}, 60, {FALSE, FALSE, FALSE, FALSE}, 60},
        {"content 17: reduces", 60, {{13, 22}, {13, 22}}, 60, {FALSE, FALSE, TRUE, FALSE}, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLayoutGroup* pGroup = AddLayoutGroup(_T("Wide caption"), 1);
        pGroup->m_nCaptionWidth = c.nCaptionWidth;
        for (size_t i = 0; i < c.controls.size(); ++i)
            AddStub(pGroup, 100 + (int)i, FALSE, c.controls[i]);
        CClientDC dc(m_pRibbon);
        pGroup->BeginLayout(&dc);
        EXPECT_EQ(pGroup->CalcWidth(&dc), c.nWidth);
        int nWidth = c.nWidth;
        for (int nLevel : {0, 1, 3, 2})
        {
            EXPECT_EQ(pGroup->Reduce(nLevel, 20), c.reduces[nLevel]) << "level " << nLevel;
            nWidth = pGroup->CalcWidth(&dc);
        }
        EXPECT_EQ(nWidth, c.nWidthAfterLevel2);
        EXPECT_FALSE(pGroup->IsCollapsed());
        pGroup->EndLayout();
        m_pTab->GetGroups()->RemoveAll();
    }
}

TEST_F(RibbonGroupLayout, AGroupCollapsesOnlyWithTwoControlsOrMoreAndWithinItsReductionLimit)
{
    struct Case
    {
        int nControls;
        int nLimit;
        BOOL bCollapses;
    };
    const Case cases[] = {{1, 4, FALSE}, {2, 4, TRUE}, {2, 3, FALSE}};
    for (const Case& c : cases)
    {
        CLayoutGroup* pGroup = AddLargeGroup(_T("G"), 1, 100, c.nControls);
        pGroup->SetAllowReduceLevel(c.nLimit);
        CClientDC dc(m_pRibbon);
        pGroup->BeginLayout(&dc);
        pGroup->CalcWidth(&dc);
        EXPECT_EQ(pGroup->Reduce(3, 100), c.bCollapses) << c.nControls << " controls, limit " << c.nLimit;
        EXPECT_EQ(pGroup->CalcWidth(&dc), c.bCollapses ? 37 : 2 + 40 * c.nControls + 2);
        pGroup->EndLayout();
        m_pTab->GetGroups()->RemoveAll();
    }
}

TEST_F(RibbonGroupLayout, CentringPutsTheControlsUnderAWideCaptionAndSpreadsEachColumn)
{
    CLayoutGroup* pGroup = AddLayoutGroup(_T("Centred"), 1);
    pGroup->m_nCaptionWidth = 60;
    pGroup->SetControlsCentering(TRUE);
    CXTPControl* pControl = AddStub(pGroup, 100, FALSE, CSize(22, 22));
    Layout(300);
    const CRect rcGroup = pGroup->GetRect();
    EXPECT_EQ(rcGroup.Width(), 65);
    // (60 - 26) / 2 + 2 + 2 across; 2 + (66 - 22) / 2 down.
    EXPECT_EQ(pControl->GetRect(), CRect(rcGroup.left + 21, rcGroup.top + 24, rcGroup.left + 43, rcGroup.top + 46));

    // Without centring the control stands at the area's corner.
    pGroup->SetControlsCentering(FALSE);
    Layout(300);
    EXPECT_EQ(pControl->GetRect().TopLeft(), rcGroup.TopLeft() + CPoint(4, 2));
}

TEST_F(RibbonGroupLayout, EndLayoutWritesHideFlagsRowsWrapsAndTheExpandedMark)
{
    CLayoutGroup* pA = AddLargeGroup(_T("A"), 1, 100);
    CLayoutGroup* pB = AddLargeGroup(_T("B"), 2, 200);
    struct Case
    {
        int nLength;
        BOOL bCollapsedB;
        BOOL bExpandedMark; // set by this pass (cleared before it)
    };
    const Case cases[] = {
        {300, FALSE, FALSE}, {130, TRUE, FALSE}, {130, TRUE, FALSE}, // stays collapsed
        {300, FALSE, TRUE},                                          // collapsed when the pass began, expanded now
        {300, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLength);
        m_pRibbon->SetGroupExpanded(FALSE);
        Layout(c.nLength);
        EXPECT_EQ(m_pRibbon->IsGroupExpanded(), c.bExpandedMark);
        EXPECT_EQ(pB->GetLayout(), nullptr) << "the pass's state is gone";
        for (CXTPRibbonGroup* pGroup : {static_cast<CXTPRibbonGroup*>(pA), static_cast<CXTPRibbonGroup*>(pB)})
        {
            const BOOL bCollapsed = pGroup == pB && c.bCollapsedB;
            const CRect rc = pGroup->GetRect();
            for (int i = 0; i < pGroup->GetCount(); ++i)
            {
                CXTPControl* pControl = pGroup->GetAt(i);
                EXPECT_EQ((pControl->GetHideFlags() & xtpHideWrap) != 0, bCollapsed != FALSE);
                // A hidden control keeps no row; a shown one has the group's control area.
                EXPECT_EQ(pControl->GetRowRect(),
                          bCollapsed ? CRect(0, 0, 0, 0) : CRect(rc.left, 3, rc.right - 5, 3 + 93 - 7 - 17));
                EXPECT_EQ(pControl->GetWrap(), i == 0) << "the first always counts as wrapped";
            }
        }
    }
}

TEST_F(RibbonGroupLayout, ButtonsLowerThanOnePixelLeaveOneRowPerColumn)
{
    CLayoutGroup* pA = AddLargeGroup(_T("A"), 1, 100);
    CLayoutGroup* pB = AddLargeGroup(_T("B"), 2, 200);
    m_pRibbon->SetButtonSize(CSize(22, 0));
    // No column of stacked buttons: B goes straight to its popup button.
    Layout(240);
    EXPECT_EQ(pA->GetRect().Width(), 129);
    EXPECT_TRUE(pB->IsCollapsed());
    EXPECT_EQ(Styles(pB), (std::vector<int>{4, 4, 4}));
}

} // namespace
} // namespace ribbontest
