// The tab paint manager: its settings and fonts, and the drawing of a strip in pixels (the default
// property page in the default colours, the order of the tabs, captions, icons, buttons).
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include <algorithm>
#include <climits>

#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"
#include "toolkit/common/drawing/XTPColorManager.h"

namespace tabtest
{
namespace
{

// Expected colours are read from the toolkit's colour manager when a test runs, not written as RGB
// values, so the pixel checks follow whatever colours are in force.
COLORREF CI(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// The property page that logs the order it draws tabs in.
class CLoggingPropertyPage : public CXTPTabPaintManager::CAppearanceSetPropertyPage
{
public:
    // pOrder is borrowed. The caller's vector has to outlive this set, so the tests declare it
    // before the host whose paint manager receives the set.
    explicit CLoggingPropertyPage(std::vector<int>* pOrder, BOOL bLeftToRight) : m_pOrder(pOrder)
    {
        // The base class reads this flag to pick the drawing order. With tab 2 of five selected,
        // FALSE gives 4, 3, 1, 0, 2 and TRUE gives 0, 1, 4, 3, 2.
        m_bButtonsReverseZOrder = bLeftToRight;
    }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override
    {
        // The index is logged at the moment of drawing and the base class then draws as usual, so
        // the log shows the true order without changing the picture.
        m_pOrder->push_back(pItem->GetIndex());
        CAppearanceSetPropertyPage::DrawSingleButton(pDC, pItem);
    }

private:
    std::vector<int>* m_pOrder;
};

using TabPaintManager = TabManagerTest;

// Two managers share one paint manager here. Each setter has to reposition both, or a manager
// attached later would keep a layout made with old settings.
TEST_F(TabPaintManager, SettersStoreTheirIdsAndReachEveryAttachedManager)
{
    CTabManagerHost first;
    CTabManagerHost second;
    CXTPTabPaintManager* pPaintManager = first.GetPaintManager();
    // From here on second is notified by the paint manager of first.
    pPaintManager->AddAtom(&second);
    LOGFONT lf = {};
    ::lstrcpy(lf.lfFaceName, "Vex Fixed Test");
    lf.lfHeight = -16;
    // The setters run in this order on the same paint manager, so their effects add up. The two
    // null calls come last, which means the default sets are in place when the checks after the
    // loop begin. The closures capture by reference, so lf and pPaintManager must stay alive until
    // the loop ends.
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"appearance", [&] { pPaintManager->SetAppearance(xtpTabAppearanceExcel); }},
        {"colour", [&] { pPaintManager->SetColor(xtpTabColorOffice2003); }},
        {"layout", [&] { pPaintManager->SetLayout(xtpTabLayoutFixed); }},
        {"position", [&] { pPaintManager->SetPosition(xtpTabPositionBottom); }},
        {"font", [&] { pPaintManager->SetFontIndirect(&lf); }},
        {"null appearance set", [&] { pPaintManager->SetAppearanceSet(nullptr); }},
        {"null colour set", [&] { pPaintManager->SetColorSet(nullptr); }},
    };
    for (const auto& [name, set] : setters)
    {
        SCOPED_TRACE(name);
        // The counters are read afresh for each setter, so one that repositions nothing can't pass
        // on the strength of an earlier one. The checks ask for an increase, not for exactly one,
        // since a setter may reposition more than once.
        const int nFirst = first.m_nRepositions;
        const int nSecond = second.m_nRepositions;
        set();
        EXPECT_GT(first.m_nRepositions, nFirst);
        EXPECT_GT(second.m_nRepositions, nSecond);
    }
    // The ids stay as given; the sets that stand for them are the default ones.
    EXPECT_EQ(pPaintManager->GetAppearance(), xtpTabAppearanceExcel);
    EXPECT_EQ(pPaintManager->GetColor(), xtpTabColorOffice2003);
    // These pointers are taken while the null sets are already in effect. Passing null a second
    // time must give the same objects back, which shows that the defaults are kept and not created
    // anew for each call.
    CXTPTabPaintManager::CAppearanceSet* pSet = pPaintManager->GetAppearanceSet();
    CXTPTabPaintManager::CColorSet* pColors = pPaintManager->GetColorSet();
    pPaintManager->SetAppearanceSet(nullptr);
    pPaintManager->SetColorSet(nullptr);
    EXPECT_EQ(pPaintManager->GetAppearanceSet(), pSet);
    EXPECT_EQ(pPaintManager->GetColorSet(), pColors);
    // Locals are destroyed in reverse order, so second goes before first. Detaching it here ends
    // the link while both still exist.
    pPaintManager->RemoveAtom(&second);
}

TEST_F(TabPaintManager, FontsFollowTheBoldOptionAndVerticalFontsAreNeverTooSmall)
{
    // A negative height is a character height in Win32, and the vertical fonts hold its size to 11
    // or more: -1 and -10 become -11, while -11 and -16 stay. The positive 12 is a cell height and
    // is passed on unchanged.
    struct Case
    {
        LONG lfHeight;
        BOOL bBold;
        LONG nVerticalHeight;
    } cases[] = {{-1, FALSE, -11}, {-10, TRUE, -11}, {-11, FALSE, -11}, {-16, TRUE, -16}, {12, FALSE, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lfHeight);
        CXTPTabPaintManager paintManager;
        // Set before SetFontIndirect, so that the fonts made from lf can take the option into
        // account.
        paintManager.m_bBoldNormal = c.bBold;
        LOGFONT lf = {};
        ::lstrcpy(lf.lfFaceName, "Vex Fixed Test");
        lf.lfHeight = c.lfHeight;
        paintManager.SetFontIndirect(&lf);
        LOGFONT normal = {}, bold = {}, vertical = {}, verticalBold = {};
        paintManager.GetFont(FALSE)->GetLogFont(&normal);
        paintManager.GetBoldFont(FALSE)->GetLogFont(&bold);
        paintManager.GetFont(TRUE)->GetLogFont(&vertical);
        paintManager.GetBoldFont(TRUE)->GetLogFont(&verticalBold);
        // lfWeight was left at 0 in lf, so the weight found here was chosen by the paint manager
        // from the bold option and not copied from the caller.
        EXPECT_EQ(normal.lfWeight, c.bBold ? FW_BOLD : FW_NORMAL);
        // The minimum size is for vertical fonts alone: the horizontal font keeps even a height of
        // -1.
        EXPECT_EQ(normal.lfHeight, c.lfHeight);
        // The bold font is bold whether or not the option is on; the option only decides what the
        // normal font looks like.
        EXPECT_EQ(bold.lfWeight, FW_BOLD);
        EXPECT_EQ(vertical.lfWeight, c.bBold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(verticalBold.lfWeight, FW_BOLD);
        for (const LOGFONT& v : {vertical, verticalBold})
        {
            EXPECT_EQ(v.lfHeight, c.nVerticalHeight);
            // Both angles are in tenths of a degree, counted counterclockwise. An escapement of
            // 270 degrees runs the line of text downward.
            EXPECT_EQ(v.lfEscapement, 2700);
            EXPECT_EQ(v.lfOrientation, 900);
        }
    }
}

TEST_F(TabPaintManager, TheRowHeightAndFontsComeFromTheIconTitleFont)
{
    // No font is given to this manager, so the face, height and row height checked below are those
    // it set up by itself.
    CXTPTabPaintManager paintManager;
    LOGFONT lf = {};
    paintManager.GetFont()->GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Vex Fixed Test");
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(paintManager.GetAppearanceSet()->GetRowHeight(), 19);
}

// The parameter says whether the simulated system version supports ClearType.
class TabClearType : public TabPaintManager, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TabClearType, ClearTypeOnlyWhereTheSystemSupportsIt)
{
    const bool bSupported = GetParam();
    // The version is changed before the paint manager is constructed and stays so until after it
    // is destroyed, because this object is declared first. The manager therefore can't see the
    // real version at any point in its life.
    tktest::ScopedSystemVersion version;
    if (!bSupported)
    {
        // A copy of the current version with just the two numbers changed. Windows 5.0 is the last
        // release before ClearType, which came with 5.1.
        plat::OsVersion older = plat::GetSystemSettings().version;
        older.major = 5;
        older.minor = 0;
        version.Set(older);
    }
    CXTPTabPaintManager paintManager;
    paintManager.m_bClearTypeTextQuality = TRUE;
    LOGFONT lf = {};
    ::lstrcpy(lf.lfFaceName, "Vex Fixed Test");
    lf.lfHeight = -16;
    paintManager.SetFontIndirect(&lf);
    LOGFONT normal = {};
    paintManager.GetFont()->GetLogFont(&normal);
    // ClearType was asked for in both runs. Without support the request falls back to the default
    // quality and is not handed on to the system.
    EXPECT_EQ(normal.lfQuality, bSupported ? CLEARTYPE_QUALITY : DEFAULT_QUALITY);
}

// Bool() runs the test twice, once with false and once with true.
INSTANTIATE_TEST_SUITE_P(System, TabClearType, ::testing::Bool());

// Drawing.

class TabPainting : public TabManagerTest
{
protected:
    // Three tabs at the top of a 300 x 120 control, the second selected.
    std::unique_ptr<CTabManagerHost> MakeStrip(const std::vector<int>& icons = {})
    {
        // The selection is made after the layout, so a strip is returned with its rectangles
        // worked out and the second tab already current.
        auto host = std::make_unique<CTabManagerHost>();
        host->AddTabs({"One", "Two", "Six"}, icons);
        host->Layout(CRect(0, 0, 300, 120));
        host->SetCurSel(1);
        return host;
    }
};

TEST_F(TabPainting, ThePropertyPageDrawsHeaderClientAndEdgesInTheEdgeColours)
{
    auto host = MakeStrip();
    tktest::MemoryDC dc(300, 120);
    host->DrawInto(dc.dc());
    // e1 is the light outer edge, e2 the inner shadow and e3 the dark outer shadow.
    const COLORREF face = CI(COLOR_3DFACE), e1 = CI(COLOR_3DHIGHLIGHT), e2 = CI(COLOR_3DSHADOW),
                   e3 = CI(COLOR_3DDKSHADOW);
    // Tabs: "One" (2..38), "Two" (38..74, selected), "Six" (74..110), rows 3..23 (height 20).
    const CRect rcFirst = host->GetItem(0)->GetRect();
    // The pixel positions below rest on this rectangle, so a wrong layout stops the test here. A
    // tab is 36 long: three characters of 8 and a text margin of 6 at each end, starting at the
    // header margin of 2.
    ASSERT_EQ(Text(rcFirst), "{2,3,38,23}");
    // The tabs end at 23, exclusive, so their last line, 22, is also the top line of the client.
    // This shared line is what lets the selected tab open into the client.
    const CRect rcClient(0, 22, 300, 120);
    // The header above the tabs in the face colour; the client framed.
    EXPECT_EQ(dc.Pixel(150, 1), face);
    EXPECT_EQ(dc.Pixel(200, rcClient.top), e1);
    EXPECT_EQ(dc.Pixel(rcClient.left, 60), e1);
    EXPECT_EQ(dc.Pixel(150, rcClient.bottom - 1), e3);
    EXPECT_EQ(dc.Pixel(rcClient.right - 1, 60), e3);
    EXPECT_EQ(dc.Pixel(150, rcClient.bottom - 2), e2);
    EXPECT_EQ(dc.Pixel(rcClient.right - 2, 60), e2);
    EXPECT_EQ(dc.Pixel(150, 60), face);
    // A tab that is not selected: left and top edges e1, right edge e3 with e2 inside it.
    EXPECT_EQ(dc.Pixel(rcFirst.left, rcFirst.top + 5), e1);
    EXPECT_EQ(dc.Pixel(rcFirst.left + 1, rcFirst.top + 1), e1);
    EXPECT_EQ(dc.Pixel(rcFirst.left + 10, rcFirst.top), e1);
    EXPECT_EQ(dc.Pixel(rcFirst.left, rcFirst.top + 1), face);      // the rounded corner
    // The first tab's right edge would be at x = 37, but the selected tab starts at 38 - 2 = 36.
    // Its light edge covers 36 and its face covers 37, hiding the edge beneath.
    EXPECT_EQ(dc.Pixel(rcFirst.right - 1, rcFirst.top + 5), face); // under the selected tab's edge
    // The selected tab is 2 larger to the left, up and right, drawn last over its neighbours.
    const CRect rcSel = host->GetItem(1)->GetRect();
    EXPECT_EQ(dc.Pixel(rcSel.left - 2, rcSel.top + 5), e1);
    EXPECT_EQ(dc.Pixel(rcSel.left + 10, rcSel.top - 2), e1);
    EXPECT_EQ(dc.Pixel(rcSel.right + 1, rcSel.top + 5), e3);
    EXPECT_EQ(dc.Pixel(rcSel.right, rcSel.top + 5), e2);
    // It joins the client: its bottom line has the face, not the client's top edge.
    EXPECT_EQ(dc.Pixel(rcSel.left + 10, rcSel.bottom - 1), face);
}

TEST_F(TabPainting, AnEdgeColourWithoutValueLeavesItsLineUndrawn)
{
    // Two different values stand for no colour, and both have to suppress the line.
    for (COLORREF none : {(COLORREF)-1, XTP_TABCOLOR_NONE})
    {
        auto host = MakeStrip();
        // Entry 0 colours the left and top edges and entry 2 the outermost right and bottom ones.
        // Entry 1, the inner shadow, is left alone to show that the other lines are still drawn.
        host->GetPaintManager()->GetColorSet()->m_csPropertyPage[0].SetStandardValue(none);
        host->GetPaintManager()->GetColorSet()->m_csPropertyPage[2].SetStandardValue(none);
        // The surface starts in a colour the strip doesn't use. Finding the face colour where a
        // line is missing proves that the background was filled there and only the line left out.
        tktest::MemoryDC dc(300, 120, RGB(1, 2, 3));
        host->DrawInto(dc.dc());
        const CRect rcFirst = host->GetItem(0)->GetRect();
        EXPECT_EQ(dc.Pixel(rcFirst.left, rcFirst.top + 5), CI(COLOR_3DFACE));
        EXPECT_EQ(dc.Pixel(rcFirst.left + 10, rcFirst.top), CI(COLOR_3DFACE));
        EXPECT_EQ(dc.Pixel(150, 119), CI(COLOR_3DFACE));
        // The inner shadow keeps its place at 118 and does not move out to 119 when the outer line
        // is missing.
        EXPECT_EQ(dc.Pixel(150, 118), CI(COLOR_3DSHADOW));
    }
}

TEST_F(TabPainting, ClientFrameStylesFillAndFrameTheClientAsAsked)
{
    struct Case
    {
        XTPTabClientFrame frame;
        COLORREF top, bottom, inside;
    } cases[] = {
        {xtpTabFrameBorder, CI(COLOR_3DHIGHLIGHT), CI(COLOR_3DDKSHADOW), CI(COLOR_3DFACE)},
        {xtpTabFrameSingleLine, CI(COLOR_3DHIGHLIGHT), CI(COLOR_3DFACE), CI(COLOR_3DFACE)},
        {xtpTabFrameNone, CI(COLOR_3DFACE), CI(COLOR_3DFACE), CI(COLOR_3DFACE)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        auto host = MakeStrip();
        // The selected tab's colour fills the client, so that it shows which fill ran.
        host->GetPaintManager()->m_clientFrame = c.frame;
        // Red is found nowhere else in the strip's colours, so it can only come from the fill with
        // the selected tab's colour.
        host->GetPaintManager()->GetColorSet()->m_clrButtonSelected.SetCustomValue(RGB(200, 10, 10));
        host->GetPaintManager()->GetColorSet()->m_clrControlFace.SetCustomValue(CI(COLOR_3DFACE));
        tktest::MemoryDC dc(300, 120);
        host->DrawInto(dc.dc());
        EXPECT_EQ(dc.Pixel(200, 22), c.top);
        EXPECT_EQ(dc.Pixel(200, 119), c.bottom);
        // Only the border frame fills the client with the selected tab's colour; the single line
        // and no frame leave the control's face.
        EXPECT_EQ(dc.Pixel(200, 60), c.frame == xtpTabFrameBorder ? RGB(200, 10, 10) : c.inside);
    }
}

TEST_F(TabPainting, RowsAreDrawnFromTheLastWithTheSelectedTabLast)
{
    struct Case
    {
        BOOL bLeftToRight;
        int nSelected;
        // Tab indices in the order they are drawn. The selected tab comes last in both cases, so
        // its enlarged edges lie over its neighbours. With the flag set, the tabs before it go
        // from left to right and those after it from right to left, both towards the selection.
        std::vector<int> order;
    } cases[] = {
        {FALSE, 2, {4, 3, 1, 0, 2}},
        {TRUE, 2, {0, 1, 4, 3, 2}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> order;
        CTabManagerHost host;
        host.GetPaintManager()->SetAppearanceSet(new CLoggingPropertyPage(&order, c.bLeftToRight));
        host.AddTabs({"a", "b", "c", "d", "e"});
        host.Layout(CRect(0, 0, 400, 120));
        host.SetCurSel(c.nSelected);
        tktest::MemoryDC dc(400, 120);
        host.DrawInto(dc.dc());
        EXPECT_EQ(order, c.order);
    }
    // Several rows: the far row first, row 0 (with the selection) last.
    std::vector<int> order;
    // Each caption takes 10 x 8 + 12 = 92. Of the 200 pixels, 191 are free after the margins and
    // the last pixel, so two tabs fit in a row (184) and three don't (276). That leaves 0 and 1 in
    // row 0, and 2 and 3 in row 1.
    CTabManagerHost host;
    host.GetPaintManager()->SetAppearanceSet(new CLoggingPropertyPage(&order, FALSE));
    host.GetPaintManager()->SetLayout(xtpTabLayoutMultiRow);
    host.AddTabs({"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd"});
    host.Layout(CRect(0, 0, 200, 120));
    host.SetCurSel(0);
    tktest::MemoryDC dc(200, 120);
    host.DrawInto(dc.dc());
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(TabPainting, TheFocusRectangleShowsOnlyOnAnActiveManager)
{
    for (BOOL bActive : {FALSE, TRUE})
    {
        auto host = MakeStrip();
        // The host reports itself active or not from this flag, so no window or real focus is
        // needed.
        host->m_bFocused = bActive;
        tktest::MemoryDC dc(300, 120);
        host->DrawInto(dc.dc());
        const CRect rc = host->GetItem(1)->GetRect();
        // The dotted rectangle inset by 3: every other pixel of its left edge inverted (the caption
        // lies right of it).
        int nInverted = 0;
        // The loop covers the 20 - 6 = 14 pixels of the edge, of which a dotted line inverts 7.
        // Counting them avoids depending on whether the dots begin at the first pixel or the
        // second.
        for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
            nInverted += dc.Pixel(rc.left + 3, y) == (CI(COLOR_3DFACE) ^ 0xFFFFFF);
        EXPECT_EQ(nInverted, bActive ? (rc.Height() - 6) / 2 : 0);
        // One pixel outside the rectangle, which must stay untouched even when the focus is shown.
        EXPECT_EQ(dc.Pixel(rc.left + 2, rc.top + 5), CI(COLOR_3DFACE));
    }
}

TEST_F(TabPainting, SquareIconsTurnOnVerticalRowsWhenAsked)
{
    // Turning needs all three together: a vertical position, the option, and a square icon. Each
    // of the last three cases lacks one of them.
    struct Case
    {
        XTPTabPosition position;
        BOOL bRotate;
        int nIcon;
        BOOL bTurned;
    } cases[] = {
        {xtpTabPositionLeft, TRUE, kSquareIcon, TRUE},
        {xtpTabPositionLeft, FALSE, kSquareIcon, FALSE},
        {xtpTabPositionTop, TRUE, kSquareIcon, FALSE},
        {xtpTabPositionRight, TRUE, kWideIcon, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.position << " " << c.bRotate << " " << c.nIcon);
        CTabManagerHost host;
        host.GetPaintManager()->m_bRotateImageOnVerticalDraw = c.bRotate;
        host.GetPaintManager()->SetPosition(c.position);
        host.AddTabs({"Tab"}, {c.nIcon});
        host.Layout(CRect(0, 0, 200, 200));
        CXTPImageManagerIcon icon(9, 16, 16);
        tktest::MemoryDC dc(200, 200, RGB(255, 255, 255));
        // Drawn at a point of its own, so that only the icon is there.
        const CSize sz = c.nIcon == kSquareIcon ? CSize(16, 16) : CSize(16, 12);
        CSize szReported;
        host.DrawIcon(dc.dc(), CPoint(100, 100), host.GetItem(0), TRUE, szReported = sz);
        if (c.nIcon == kWideIcon)
        {
            // Upright, the 16 x 12 icon covers x 100 to 115 and y 100 to 111. The first point lies
            // inside it but outside a turned 12 x 16 icon, and the second the other way round, so
            // together they show that it was not turned.
            EXPECT_EQ(dc.Pixel(114, 110), RGB(0, 160, 0));
            EXPECT_EQ(dc.Pixel(110, 113), RGB(255, 255, 255));
            continue;
        }
        // The red quarter: top-left upright, top-right turned clockwise.
        EXPECT_EQ(dc.Pixel(102, 102), c.bTurned ? RGB(0, 0, 255) : RGB(255, 0, 0));
        EXPECT_EQ(dc.Pixel(113, 102), c.bTurned ? RGB(255, 0, 0) : RGB(0, 0, 255));
        // Blue both upright and turned clockwise. A turn the other way would put the red quarter
        // here.
        EXPECT_EQ(dc.Pixel(102, 113), RGB(0, 0, 255));
    }
}

TEST_F(TabPainting, TheIconSitsOnePixelBeforeTheCaptionStartCentredAcrossTheBand)
{
    auto host = MakeStrip({kSquareIcon, kSquareIcon, kSquareIcon});
    tktest::MemoryDC dc(300, 120, RGB(1, 2, 3));
    host->DrawInto(dc.dc());
    const CRect rc = host->GetItem(0)->GetRect();
    // Start = left + text margin 6; the icon at start - 1, the band 20 high: (20 - 16) / 2.
    const CPoint icon(rc.left + 6 - 1, rc.top + 2);
    EXPECT_EQ(dc.Pixel(icon.x, icon.y), RGB(255, 0, 0));
    EXPECT_EQ(dc.Pixel(icon.x - 1, icon.y), CI(COLOR_3DFACE));
    // Offset 15 is the icon's last column and line, and 16 is the first column past it, so these
    // two checks fix its size as well as its place.
    EXPECT_EQ(dc.Pixel(icon.x + 15, icon.y + 15), RGB(0, 0, 255));
    EXPECT_EQ(dc.Pixel(icon.x + 16, icon.y + 15), CI(COLOR_3DFACE));
    // A tab made longer than it measured has its content centred.
    host->GetPaintManager()->m_nMinTabWidth = 100;
    // Both calls reposition the strip, and the layout ends as auto size.
    host->GetPaintManager()->SetLayout(xtpTabLayoutSizeToFit);
    host->GetPaintManager()->SetLayout(xtpTabLayoutAutoSize);
    host->GetPaintManager()->m_nItemExtraLength = 40;
    // The extra length is a plain field and setting it moves nothing, so the layout has to be
    // asked for.
    host->Reposition();
    tktest::MemoryDC wider(400, 120, RGB(1, 2, 3));
    host->DrawInto(wider.dc());
    const CRect rcWide = host->GetItem(0)->GetRect();
    ASSERT_EQ(rcWide.Width(), 140);
    // The measured length is the minimum of 100, and the extra 40 is added after measuring. The
    // content moves by half of that difference, (140 - 100) / 2 = 20, and not by half of the space
    // left beside the caption.
    EXPECT_EQ(wider.Pixel(rcWide.left + 20 + 6 - 1, rcWide.top + 2), RGB(255, 0, 0));
}

TEST_F(TabPainting, PerTabCloseButtonsCountInTheLengthByMode)
{
    struct Case
    {
        XTPTabNavigateButtonFlags mode;
        // Without a button a tab is 3 x 8 + 12 = 36 long. A button adds 14 and a gap of 3, in
        // automatic mode to the selected tab alone.
        std::vector<int> lengths; // "One", "Two" (selected), "Six"
    } cases[] = {
        {xtpTabNavigateButtonNone, {36, 36, 36}},
        {xtpTabNavigateButtonAutomatic, {36, 36 + 14 + 3, 36}},
        {xtpTabNavigateButtonAlways, {36 + 17, 36 + 17, 36 + 17}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CTabManagerHost host;
        host.SetCloseButtonMode(c.mode);
        host.AddTabs({"One", "Two", "Six"});
        host.Layout(CRect(0, 0, 300, 120));
        // The selection changes after the layout, so in automatic mode the lengths must be worked
        // out again for the button's width to be found on "Two".
        host.SetCurSel(1);
        EXPECT_EQ(host.ItemLengths(), c.lengths);
    }
}

TEST_F(TabPainting, CaptionsAreDrawnWithTheAskedEllipsis)
{
    // A character is 8 wide and the text has the tab's width less 12. At 84 that is 72, or nine
    // characters: three dots and three kept on each side. At 76 it is 64, or eight: three dots,
    // three on the left and two on the right. At 34 only 22 remain, less than the dots need, and
    // they are drawn alone. A caption with backslashes is left to the system's path ellipsis.
    struct Case
    {
        const char* name;
        const char* caption;
        BOOL bMiddle;
        int nWidth; // of the tab
        const char* shown;
        UINT uExtra;
    } cases[] = {
        {"end", "ABCDEFGHIJ", FALSE, 60, "ABCDEFGHIJ", DT_END_ELLIPSIS},
        {"middle", "ABCDEFGHIJ", TRUE, 84, "ABC...HIJ", 0},
        // An odd number kept: the extra one on the left. (The test face draws every character as
        // the same block, so the spaces show which characters were kept.)
        {"middle, odd", "AB DEFGHIJ", TRUE, 76, "AB ...IJ", 0},
        {"middle, only dots", "ABCDEFGHIJ", TRUE, 34, "...", 0},
        {"path", "C:\\dir\\name", TRUE, 60, "C:\\dir\\name", DT_PATH_ELLIPSIS},
        {"fits", "ABC", TRUE, 60, "ABC", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTabManagerHost host;
        host.GetPaintManager()->m_bDrawTextPathEllipsis = c.bMiddle;
        // With the same maximum and minimum, the tab is exactly this wide whatever its caption
        // measures.
        host.GetPaintManager()->m_nMaxTabWidth = c.nWidth;
        host.GetPaintManager()->m_nMinTabWidth = c.nWidth;
        host.AddTabs({c.caption});
        host.Layout(CRect(0, 0, 300, 120));
        tktest::MemoryDC dc(300, 120, RGB(1, 2, 3));
        host.DrawInto(dc.dc());
        // The same text drawn by hand where the caption goes: 6 in from each end of the tab.
        const CRect rc = host.GetItem(0)->GetRect();
        const CRect rcText(rc.left + 6, rc.top, rc.right - 6, rc.bottom);
        tktest::MemoryDC expected(300, 120, RGB(1, 2, 3));
        // The expected picture starts as the same strip, then has its caption wiped and drawn
        // again by hand. Edges and background thus agree by construction, and a difference can
        // only come from the caption.
        host.DrawInto(expected.dc());
        // The fill starts one line down to leave the tab's top edge as it was drawn.
        expected.dc()->FillSolidRect(rcText.left, rcText.top + 1, rcText.Width(), rcText.Height() - 1,
                                     CI(COLOR_3DFACE));
        CFont* pOld = expected.dc()->SelectObject(host.GetPaintManager()->GetFont());
        expected.dc()->SetBkMode(TRANSPARENT);
        expected.dc()->SetTextColor(CI(COLOR_BTNTEXT));
        CRect rcDraw = rcText;
        // DT_NOPREFIX draws an ampersand as it is. For the middle ellipsis the dots are already
        // part of the string, so no flag is added.
        expected.dc()->DrawText(c.shown, rcDraw, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | c.uExtra);
        // The paint manager's font is taken out of the device context before either of them is
        // destroyed.
        expected.dc()->SelectObject(pOld);
        int nDiffer = 0;
        for (int y = rc.top + 1; y < rc.bottom; ++y)
        {
            for (int x = rcText.left; x < rcText.right; ++x)
                nDiffer += dc.Pixel(x, y) != expected.Pixel(x, y);
        }
        EXPECT_EQ(nDiffer, 0);
    }
}

TEST_F(TabPainting, NavigateButtonGlyphsAreFilledWhenEnabledAndOutlinedWhenNot)
{
    auto host = std::make_unique<CTabManagerHost>();
    // Eight tabs of 5 x 8 + 12 = 52 need 416 in a control 300 wide, so the arrows show. Nothing
    // has been scrolled yet, which leaves only the right one enabled.
    host->AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7"});
    host->Layout(CRect(0, 0, 300, 120));
    CXTPTabManagerNavigateButton* pLeft = host->FindNavigateButton(xtpTabNavigateButtonLeft);
    CXTPTabManagerNavigateButton* pRight = host->FindNavigateButton(xtpTabNavigateButtonRight);
    ASSERT_FALSE(pLeft->IsEnabled());
    ASSERT_TRUE(pRight->IsEnabled());
    tktest::MemoryDC dc(300, 120);
    host->DrawInto(dc.dc());
    const COLORREF glyph = CI(COLOR_BTNTEXT);
    const CPoint l = pLeft->GetRect().CenterPoint();
    const CPoint r = pRight->GetRect().CenterPoint();
    // The left arrow (disabled): its edge drawn, its inside not.
    EXPECT_EQ(dc.Pixel(l.x + 2, l.y - 1), glyph);
    EXPECT_NE(dc.Pixel(l.x + 1, l.y - 1), glyph);
    // The right arrow (enabled): filled.
    EXPECT_EQ(dc.Pixel(r.x - 2, r.y - 1), glyph);
    EXPECT_EQ(dc.Pixel(r.x - 1, r.y - 1), glyph);
    // Just past the arrow's tip: the fill has the shape of the arrow and is not a block.
    EXPECT_NE(dc.Pixel(r.x + 3, r.y - 1), glyph);
}

TEST_F(TabPainting, APressedButtonIsSunkenWithItsGlyphOffsetAndAHotOneRaised)
{
    CTabManagerHost host;
    // This test needs a real window, because the press below goes through the system's mouse input
    // and a message loop.
    host.CreateHost(CRect(0, 0, 300, 120));
    host.AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7"});
    plat::PumpMessages();
    CXTPTabManagerNavigateButton* pRight = host.FindNavigateButton(xtpTabNavigateButtonRight);
    const CRect rc = pRight->GetRect();
    const CPoint c = rc.CenterPoint();
    const COLORREF shadow = CI(COLOR_3DSHADOW), light = CI(COLOR_3DHIGHLIGHT), glyph = CI(COLOR_BTNTEXT);
    auto look = [&](tktest::MemoryDC& dc) { host.DrawInto(dc.dc()); };
    // Hot: raised.
    host.PerformMouseMove(host.m_hWnd, c);
    ASSERT_EQ(host.GetHighlightedButton(), pRight);
    tktest::MemoryDC hot(300, 120);
    look(hot);
    // Raised means light on the left and shadow on the right; the pressed state below swaps the
    // two.
    EXPECT_EQ(hot.Pixel(rc.left, rc.top + 3), light);
    EXPECT_EQ(hot.Pixel(rc.right - 1, rc.top + 3), shadow);
    EXPECT_EQ(hot.Pixel(c.x - 2, c.y - 5), glyph);
    // Pressed (inside its loop): sunken, the glyph one pixel right and down.
    tktest::MemoryDC pressed(300, 120);
    // Both callbacks are set before the press, since the button holds control in its own loop
    // until the mouse is released. The first draws the strip while the button is down, and the
    // later one lets go, without which the loop would not end.
    After(5, [&] { look(pressed); });
    After(10, [] { plat::input::Release(); });
    // Simulated input takes screen coordinates, while the button's rectangle is relative to the
    // window.
    const CPoint screen = host.ToScreen(c);
    plat::input::MoveMouse(screen.x, screen.y);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(pressed.Pixel(rc.left, rc.top + 3), shadow);
    EXPECT_EQ(pressed.Pixel(rc.right - 1, rc.top + 3), light);
    // The hot glyph's point (c.x - 2, c.y - 5) moved by one each way. The next check makes sure
    // that the old place is empty, so the glyph has moved and not just grown.
    EXPECT_EQ(pressed.Pixel(c.x - 1, c.y - 4), glyph);
    EXPECT_NE(pressed.Pixel(c.x - 2, c.y - 5), glyph);
}

TEST_F(TabPainting, VerticalCaptionsReadDownwardFromTheTabsStart)
{
    // The caption's pixels: their bounding box, its offset from the tab's start along the text,
    // and which of its lines along the text hold any.
    struct Ink
    {
        CRect box;
        int nStart = 0;
        std::vector<bool> along;
    };
    auto ink = [](XTPTabPosition position)
    {
        CTabManagerHost host;
        // The focus rectangle is turned off so that it can't add pixels to those counted as the
        // caption.
        host.GetPaintManager()->m_bDrawFocusRect = FALSE;
        host.GetPaintManager()->SetPosition(position);
        host.AddTabs({"AB"});
        host.Layout(CRect(0, 0, 200, 200));
        tktest::MemoryDC dc(200, 200);
        host.DrawInto(dc.dc());
        const CRect rc = host.GetItem(0)->GetRect();
        // The box starts inside out, so the first caption pixel sets all four sides. With no such
        // pixel it stays that way, the loop that fills along doesn't run, and the empty vector is
        // caught by the assertion below.
        Ink result{CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), 0, {}};
        for (int y = rc.top; y < rc.bottom; ++y)
        {
            for (int x = rc.left; x < rc.right; ++x)
            {
                if (dc.Pixel(x, y) != CI(COLOR_BTNTEXT))
                    continue;
                result.box.left = std::min<LONG>(result.box.left, x);
                result.box.top = std::min<LONG>(result.box.top, y);
                // Right and bottom are exclusive, as in any CRect, hence the + 1.
                result.box.right = std::max<LONG>(result.box.right, x + 1);
                result.box.bottom = std::max<LONG>(result.box.bottom, y + 1);
            }
        }
        result.nStart = result.box.top - rc.top;
        // One entry for each line down the box: true where the line holds a caption pixel, false
        // where it is blank, as between two characters.
        for (int y = result.box.top; y < result.box.bottom; ++y)
        {
            bool bAny = false;
            for (int x = result.box.left; x < result.box.right && !bAny; ++x)
                bAny = dc.Pixel(x, y) == CI(COLOR_BTNTEXT);
            result.along.push_back(bAny);
        }
        return result;
    };
    const Ink left = ink(xtpTabPositionLeft);
    const Ink right = ink(xtpTabPositionRight);
    // Two characters one under the other: taller than wide, one gap between them, starting after
    // the text margin of 6 at the tab's top.
    ASSERT_FALSE(left.along.empty());
    EXPECT_GT(left.box.Height(), left.box.Width());
    // This counts blank lines, not separate gaps, so the check asks only for more than none.
    const auto gaps = std::count(left.along.begin(), left.along.end(), false);
    EXPECT_GT(gaps, 0);
    EXPECT_TRUE(left.along.front() && left.along.back());
    EXPECT_GE(left.nStart, 6);
    // The margin is 6; the two further pixels allow for blank space inside the character before
    // its first ink.
    EXPECT_LE(left.nStart, 8);
    // A character on each side of the first gap.
    const auto firstGap = std::find(left.along.begin(), left.along.end(), false) - left.along.begin();
    EXPECT_GT(firstGap, 0);
    // The gap must not be the last line, so that something of the second character follows it.
    EXPECT_LT(firstGap, (long)left.along.size() - 1);
    // Both side rows draw the same turned caption.
    EXPECT_EQ(right.along, left.along);
    // Sizes and offsets are compared, not the boxes themselves, because the two rows lie on
    // opposite sides of the control.
    EXPECT_EQ(right.box.Size(), left.box.Size());
    EXPECT_EQ(right.nStart, left.nStart);
}

} // namespace
} // namespace tabtest
