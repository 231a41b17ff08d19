// The Office theme on its pixels, with the palette-coded colour table: the face and text-colour
// decisions, mono icons in colour 40, bar fills with their corner pixels, the popup connector, the
// check mark's contrast rule, popup items (icon column, labels, split parts, arrows), check boxes and
// radio buttons, dotted grippers, separators, the tear-off strip and the status panes.
#include "tests/toolkit/themes/ThemeTestSupport.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/themes/XTPOfficeTheme.h"

namespace themetest
{
namespace
{

using cbtest::PaletteColor;

// Stands for a pixel still in the probe background. The tests compare it directly with
// PaletteIndexAt, so it has to equal what that helper returns for a colour outside the palette.
constexpr int kNone = -1;

// Installs the theme before each test and keeps a pointer to it. Tests change its flags and sizes,
// so one that loops or has several parts must put back what a later part relies on. Only the popup
// made by PopupItem is released here.
class OfficeTheme : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_pTheme = static_cast<CXTPOfficeTheme*>(UseTheme(xtpThemeOffice));
    }

    // A popup bar (no window) holding one state control at (3, 3)-(143, 25).
    CStateControl* PopupItem(XTPControlType type, LPCTSTR lpszCaption, UINT nIcon = 0)
    {
        // Overwrites m_pPopup without releasing what it held. A test that calls PopupItem more
        // than once therefore releases the popup and sets the member to null in between; TearDown
        // deals with the last one.
        m_pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
        CStateControl* pItem = AddStateControl(*m_pPopup, type, lpszCaption, nIcon);
        pItem->SetRect(CRect(3, 3, 143, 25));
        return pItem;
    }
    void TearDown() override
    {
        // Null in tests that never called PopupItem. The release comes before the base class tears
        // down the rest.
        if (m_pPopup)
            m_pPopup->InternalRelease();
        ThemeTest::TearDown();
    }

    CXTPOfficeTheme* m_pTheme = nullptr;
    CXTPPopupBar* m_pPopup = nullptr;
};

TEST_F(OfficeTheme, StartsWithItsFlags)
{
    CXTPOfficeTheme theme;
    EXPECT_TRUE(theme.m_bFlatMenuBar);
    EXPECT_FALSE(theme.m_bFlatToolBar);
    EXPECT_TRUE(theme.m_bFadedIcons);
    EXPECT_TRUE(theme.m_bUseDisabledIcons);
    EXPECT_TRUE(theme.m_bIconShadow);
    EXPECT_TRUE(theme.m_bAutoDisabledIcons);
    EXPECT_FALSE(theme.m_bEmbossedDisabledText);
    EXPECT_EQ(theme.m_nPopupBarTextPadding, 8);
    EXPECT_EQ(theme.GetThemeType(), xtpThemeOffice);
}

TEST_F(OfficeTheme, FaceDecisionsFollowTheStateArguments)
{
    struct Case
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bPopuped;
        XTPBarPosition barPosition;
        int nFrame, nFill;
    };
    const XTPBarPosition top = xtpBarTop;
    const XTPBarPosition popup = xtpBarPopup;
    // Which state wins shows in these rows. An enabled popped-up control takes 43 and 30 even when
    // hot or checked. Hot together with pressed, checked or indeterminate gives 50 and 33, as do
    // the pressed states 2 and 3 without it, but pressed state 1 without it looks just hot, even
    // on a checked control. A disabled control draws nothing unless it is checked or
    // keyboard-selected (2 or 3).
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 0, FALSE, top, kNone, kNone},
        {"hot", 1, 0, TRUE, 0, FALSE, top, 32, 31},
        {"pressed alone", 0, 1, TRUE, 0, FALSE, top, 32, 31},
        {"keyboard-selected alone", 2, 0, TRUE, 0, FALSE, top, 32, 31},
        {"hot and pressed", 1, 1, TRUE, 0, FALSE, top, 50, 33},
        {"pressed in (2)", 0, 2, TRUE, 0, FALSE, top, 50, 33},
        {"pressed in (3)", 0, 3, TRUE, 1, FALSE, top, 50, 33},
        {"popped up", 1, 0, TRUE, 0, TRUE, top, 43, 30},
        {"popped up, checked", 0, 0, TRUE, 1, TRUE, top, 43, 30},
        {"checked", 0, 0, TRUE, 1, FALSE, top, 37, 36},
        {"checked and hot", 1, 0, TRUE, 1, FALSE, top, 50, 33},
        {"indeterminate", 0, 0, TRUE, 2, FALSE, top, 37, 51},
        {"indeterminate and hot", 1, 0, TRUE, 2, FALSE, top, 50, 33},
        {"checked and pressed", 0, 1, TRUE, 1, FALSE, top, 32, 31},
        {"checked, hot and pressed", 1, 1, TRUE, 1, FALSE, top, 50, 33},
        {"disabled", 1, 1, FALSE, 0, FALSE, top, kNone, kNone},
        {"disabled, keyboard-selected", 2, 0, FALSE, 0, FALSE, top, 32, 31},
        {"disabled, keyboard-selected, checked", 3, 0, FALSE, 1, FALSE, top, 32, 33},
        {"disabled, keyboard-selected popup item", 2, 0, FALSE, 1, FALSE, popup, 32, 41},
        {"disabled, checked", 0, 0, FALSE, 1, FALSE, top, 58, 36},
        {"disabled, checked popup item", 0, 0, FALSE, 1, FALSE, popup, 58, kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tktest::MemoryDC dc(32, 28, kProbeBackground);
        // Four pixels of ground are left on each side. Right and bottom are exclusive, so the
        // frame's last column is 27 and its last row 23, which is where the edge probes below sit.
        const CRect rc(4, 4, 28, 24);
        m_pTheme->DrawControlFace(dc.dc(), rc, c.nSelected, c.nPressed, c.bEnabled, c.nChecked, c.bPopuped,
                                  c.barPosition == popup ? xtpBarTypePopup : xtpBarTypeNormal, c.barPosition);
        for (const CPoint& pt : {CPoint(4, 14), CPoint(16, 4), CPoint(27, 14), CPoint(16, 23)})
            EXPECT_EQ(PaletteIndexAt(dc, pt.x, pt.y), c.nFrame) << pt.x << ", " << pt.y;
        EXPECT_EQ(PaletteIndexAt(dc, 16, 14), c.nFill);
    }
}

TEST_F(OfficeTheme, TextColoursByBarAndState)
{
    struct Case
    {
        int nSelected, nPressed;
        BOOL bEnabled, bChecked, bPopuped;
        XTPBarType barType;
        XTPBarPosition barPosition;
        int nExpected;
    };
    const XTPBarType pb = xtpBarTypePopup;
    const XTPBarType tb = xtpBarTypeNormal;
    // On popup bars disabled is 35 and selected 45, while pressed, checked and popped up together
    // still give 44. Elsewhere disabled wins with 60, then popped up with 46. Next comes 47, given
    // by pressed state 2 or 3 alone or by hot with pressed or checked; just one of hot, pressed 1
    // or checked gives 45. The idle colour depends on the position: 46 on a docked or floating
    // bar, 44 at the popup position.
    const Case cases[] = {
        {1, 0, FALSE, 0, 0, pb, xtpBarPopup, 35},
        {1, 0, TRUE, 0, 0, pb, xtpBarPopup, 45},
        {0, 1, TRUE, 1, 1, pb, xtpBarPopup, 44},
        {1, 1, FALSE, 0, 1, tb, xtpBarTop, 60},
        {0, 0, TRUE, 0, 1, tb, xtpBarTop, 46},
        {0, 2, TRUE, 0, 0, tb, xtpBarTop, 47},
        {0, 3, TRUE, 0, 0, tb, xtpBarTop, 47},
        {1, 1, TRUE, 0, 0, tb, xtpBarTop, 47},
        {1, 0, TRUE, 1, 0, tb, xtpBarTop, 47},
        {1, 0, TRUE, 0, 0, tb, xtpBarTop, 45},
        {0, 1, TRUE, 0, 0, tb, xtpBarTop, 45},
        {0, 0, TRUE, 1, 0, tb, xtpBarTop, 45},
        {0, 0, TRUE, 0, 0, tb, xtpBarTop, 46},
        {0, 0, TRUE, 0, 0, tb, xtpBarPopup, 44},
        {0, 0, TRUE, 0, 0, xtpBarTypeMenuBar, xtpBarFloating, 46},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_pTheme->GetStateTextColor(c.nSelected, c.nPressed, c.bEnabled, c.bChecked, c.bPopuped, c.barType,
                                              c.barPosition),
                  PaletteColor(c.nExpected))
            << "selected " << c.nSelected << ", pressed " << c.nPressed << ", enabled " << c.bEnabled << ", checked "
            << c.bChecked << ", popped " << c.bPopuped << ", type " << c.barType << ", position " << c.barPosition;
    }
}

// Disabled icons come from the disabled-icon gradient (made on demand); with disabled icons off a
// non-alpha icon is drawn once, in colour 40, as indeterminate ones always are.
TEST_F(OfficeTheme, IconsInEachState)
{
    CXTPImageManagerIcon* pIcon = XTPImageManager()->GetImage(kIconBlue, 16);
    ASSERT_NE(pIcon, nullptr);
    // The coloured square of this icon covers 2 to 13 in its 16 pixels, so drawn at (10, 10) it
    // covers 12 to 23: (12, 12) and (23, 23) are its corners, (11, 11) and (24, 24) the first
    // pixels outside.
    const CPoint pt(10, 10);
    const COLORREF clrEdge = RGB(20, 45, 100);
    auto draw = [&](tktest::MemoryDC& dc, int nSelected, int nPressed, BOOL bEnabled, int nChecked)
    {
        m_pTheme->DrawControlImage(dc.dc(), pt, CSize(16, 16), pIcon, nSelected, nPressed, bEnabled, nChecked, FALSE,
                                   TRUE);
    };
    {
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        // Enabled, yet expected in colour 40: the indeterminate state (2) is enough for the
        // one-colour drawing.
        draw(dc, 0, 0, TRUE, 2);
        EXPECT_EQ(PaletteIndexAt(dc, 12, 12), 40);
        EXPECT_EQ(PaletteIndexAt(dc, 18, 18), 40);
        EXPECT_EQ(dc.Pixel(24, 24), kProbeBackground);
    }
    {
        m_pTheme->m_bUseDisabledIcons = FALSE;
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        draw(dc, 0, 0, FALSE, 0);
        EXPECT_EQ(PaletteIndexAt(dc, 12, 12), 40);
        // An embossed icon would leave a second copy one pixel down and right, at this spot.
        EXPECT_EQ(dc.Pixel(24, 24), kProbeBackground) << "never embossed";
        // Put back, because the next part needs the disabled icon to be made.
        m_pTheme->m_bUseDisabledIcons = TRUE;
    }
    {
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        pIcon->Refresh();
        draw(dc, 0, 0, FALSE, 0);
        EXPECT_TRUE(pIcon->HasDisabledIcon()) << "made from the gradient";
        // Every pixel of the square lies on the gradient from colour 15 to colour 16.
        for (const CPoint& ptProbe : {CPoint(12, 12), CPoint(16, 16), CPoint(23, 23)})
        {
            // A blend of the two end colours may land anywhere between them, so red is held to a
            // range; green and blue are expected not to change from one end to the other.
            const COLORREF clr = dc.Pixel(ptProbe.x, ptProbe.y);
            EXPECT_GE(GetRValue(clr), GetRValue(PaletteColor(COLOR_3DFACE))) << ptProbe.x;
            EXPECT_LE(GetRValue(clr), GetRValue(PaletteColor(COLOR_3DSHADOW))) << ptProbe.x;
            EXPECT_EQ(GetGValue(clr), 0x11) << ptProbe.x;
            EXPECT_EQ(GetBValue(clr), 0x22) << ptProbe.x;
        }
        EXPECT_EQ(dc.Pixel(24, 24), kProbeBackground);
        EXPECT_EQ(dc.Pixel(11, 11), kProbeBackground);
    }
    {
        // Hot: raised to (-1, -1) over its shadow at (+1, +1).
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        draw(dc, 1, 0, TRUE, 0);
        // Raised by one, the square covers 11 to 22, so (11, 11) is its corner in full colour. The
        // shadow, moved one the other way, covers 13 to 24: (24, 24) shows it alone and (25, 25)
        // is clear.
        EXPECT_EQ(dc.Pixel(11, 11), clrEdge);
        EXPECT_NE(dc.Pixel(24, 24), kProbeBackground) << "the shadow";
        EXPECT_EQ(dc.Pixel(25, 25), kProbeBackground);
    }
    {
        // Idle: faded, in place.
        tktest::MemoryDC dc(40, 40, kProbeBackground);
        draw(dc, 0, 0, TRUE, 0);
        EXPECT_NE(dc.Pixel(12, 12), kProbeBackground);
        EXPECT_NE(dc.Pixel(12, 12), clrEdge) << "faded";
        EXPECT_EQ(dc.Pixel(11, 11), kProbeBackground);
    }
}

TEST_F(OfficeTheme, BarFillsWithTheirCornerPixels)
{
    struct Case
    {
        const char* name;
        XTPBarType barType;
        XTPBarPosition barPosition;
        BOOL bFlat;
        // Colours along the diagonal from a corner: the corner pixel, the one diagonally inside
        // it, the next, and then the plain fill beside that.
        int nEdge, nCorner1, nCorner2, nInside;
    };
    // A docked bar keeps the face colour for two diagonal pixels before 30 starts, a floating bar
    // has 61 on all three, and a popup has one pixel of 43 around 41. The flat flag changes the
    // fill inside a floating bar but not its frame.
    const Case cases[] = {
        {"docked", xtpBarTypeNormal, xtpBarTop, FALSE, COLOR_3DFACE, COLOR_3DFACE, 30, 30},
        {"docked, flat", xtpBarTypeNormal, xtpBarTop, TRUE, COLOR_3DFACE, COLOR_3DFACE, COLOR_3DFACE, COLOR_3DFACE},
        {"floating", xtpBarTypeNormal, xtpBarFloating, FALSE, 61, 61, 61, 30},
        {"floating, flat", xtpBarTypeNormal, xtpBarFloating, TRUE, 61, 61, 61, COLOR_3DFACE},
        {"floating popup", xtpBarTypePopup, xtpBarFloating, FALSE, 61, 61, 61, 41},
        {"popup", xtpBarTypePopup, xtpBarPopup, FALSE, 43, 41, 41, 41},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pTheme->m_bFlatToolBar = c.bFlat;
        cbtest::CTestBar bar;
        bar.SetType(c.barType);
        bar.SetPosition(c.barPosition);
        ASSERT_TRUE(cbtest::CreateBarWindow(bar, CRect(0, 0, 40, 30)));
        tktest::MemoryDC dc(40, 30, kProbeBackground);
        m_pTheme->FillCommandBar(dc.dc(), &bar);
        // Every corner: the edge, one in, two in; then the pixel beside the inner corner.
        for (const auto& [x0, y0, dx, dy] : {std::tuple{0, 0, 1, 1}, {39, 0, -1, 1}, {0, 29, 1, -1}, {39, 29, -1, -1}})
        {
            // From the corner (39, 29), stepping (-1, -1), the probes are (39, 29), (38, 28), (37,
            // 27) and then (36, 27), which is one column further in on the last row.
            EXPECT_EQ(PaletteIndexAt(dc, x0, y0), c.nEdge);
            EXPECT_EQ(PaletteIndexAt(dc, x0 + dx, y0 + dy), c.nCorner1);
            EXPECT_EQ(PaletteIndexAt(dc, x0 + 2 * dx, y0 + 2 * dy), c.nCorner2);
            EXPECT_EQ(PaletteIndexAt(dc, x0 + 3 * dx, y0 + 2 * dy), c.nInside);
        }
        EXPECT_EQ(PaletteIndexAt(dc, 20, 15), c.nInside);
        bar.DestroyWindow();
    }
}

// A menu opened from a menu-bar item overlaps it by one pixel: that strip, less a pixel at each
// end, takes colour 30, joining the item and the menu.
TEST_F(OfficeTheme, PopupMenuJoinsTheMenuBarItemThatOpenedIt)
{
    CThemeShell shell;
    shell.Build();
    // An ASSERT that fails inside Build only leaves Build, so the test checks for it before using
    // the shell's controls.
    ASSERT_FALSE(HasFatalFailure());
    CRect rcItem = shell.m_pFile->GetRect();
    shell.m_menuBar.ClientToScreen(&rcItem);
    CRect rcPopup;
    shell.m_pPopupBar->GetWindowRect(&rcPopup);
    ASSERT_EQ(rcPopup.top, rcItem.bottom - 1) << "the menu overlaps the item by one pixel";

    tktest::MemoryDC dc(rcPopup.Width(), rcPopup.Height(), kProbeBackground);
    m_pTheme->FillCommandBar(dc.dc(), shell.m_pPopupBar);
    // Back to the popup's own coordinates, where the drawing starts at (0, 0). With the item from
    // 10 to 50 the strip runs from 11 to 48, and 10 and 49 stay frame.
    const int nLeft = rcItem.left - rcPopup.left;
    const int nRight = rcItem.right - rcPopup.left;
    EXPECT_EQ(PaletteIndexAt(dc, nLeft, 0), 43) << "the frame at the item's edge";
    EXPECT_EQ(PaletteIndexAt(dc, nLeft + 1, 0), 30);
    EXPECT_EQ(PaletteIndexAt(dc, nRight - 2, 0), 30);
    EXPECT_EQ(PaletteIndexAt(dc, nRight - 1, 0), 43);
    EXPECT_EQ(PaletteIndexAt(dc, nLeft + 1, 1), 41) << "one pixel only";

    // A popup opened from another popup is not joined.
    CXTPPopupBar* pSub = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pTheme->FillPopupConnector(dc.dc(), pSub, RGB(9, 9, 9));
    pSub->InternalRelease();
    EXPECT_EQ(PaletteIndexAt(dc, nLeft + 1, 0), 30);
}

// The mark of a checked item without an image is black on the checked face, white when black is
// too close to colour 36, colour 40 when disabled.
TEST_F(OfficeTheme, CheckMarksContrastWithTheCheckedFace)
{
    struct Case
    {
        const char* name;
        COLORREF clrChecked;
        BOOL bEnabled;
        COLORREF clrMark;
    };
    const Case cases[] = {
        {"light face", RGB(240, 240, 200), TRUE, RGB(0, 0, 0)},
        {"dark face", RGB(60, 20, 40), TRUE, RGB(255, 255, 255)},
        {"disabled", RGB(240, 240, 200), FALSE, PaletteColor(40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Entry 36 fills the checked face, so changing it moves the ground under the mark. The
        // custom value stays on the theme until the next case replaces it.
        m_pTheme->GetColorEntry(36)->SetCustomValue(c.clrChecked);
        CStateControl* pItem = PopupItem(xtpControlButton, "Item");
        pItem->SetChecked(TRUE);
        pItem->SetEnabled(c.bEnabled);
        tktest::MemoryDC dc(150, 30, kProbeBackground);
        m_pTheme->DrawPopupBarControl(dc.dc(), pItem, TRUE);
        // The icon box: (3, 3) and max(16 + 4, control height + 4) wide; the check's corner stroke
        // passes two pixels left of and one below its centre.
        const CRect rcIcon(3, 3, 3 + std::max(20, m_pTheme->m_nControlHeight + 4), 25);
        const CPoint c0 = rcIcon.CenterPoint();
        // With a box 20 wide, (3, 3) to (23, 25), the centre is (13, 14) and the probe (11, 15).
        EXPECT_EQ(dc.Pixel(c0.x - 2, c0.y + 1), c.clrMark);
        // The same frame indexes as the checked rows of FaceDecisionsFollowTheStateArguments: 37
        // enabled, 58 disabled.
        EXPECT_EQ(PaletteIndexAt(dc, rcIcon.left, c0.y), c.bEnabled ? 37 : 58) << "the checked face's frame";
        // PopupItem will overwrite the member in the next turn, and TearDown must not release this
        // popup again.
        m_pPopup->InternalRelease();
        m_pPopup = nullptr;
    }
}

TEST_F(OfficeTheme, PopupItemsLabelsSplitPartsAndArrows)
{
    {
        // A label fills its row from the icon column's edge with colour 56.
        CStateControl* pLabel = PopupItem(xtpControlLabel, "Label");
        // The item's rectangle starts at 3, so the label's fill starts one gripper width after
        // that.
        const int nEdge = 3 + m_pTheme->GetPopupBarGripperWidth(m_pPopup);
        tktest::MemoryDC dc(150, 30, kProbeBackground);
        m_pTheme->DrawPopupBarControl(dc.dc(), pLabel, TRUE);
        // The icon column is not part of what DrawPopupBarControl paints for a label, so the
        // ground still shows here.
        EXPECT_EQ(dc.Pixel(nEdge - 1, 14), kProbeBackground);
        EXPECT_EQ(PaletteIndexAt(dc, nEdge, 4), 56);
        EXPECT_EQ(PaletteIndexAt(dc, 140, 24), 56);
        m_pTheme->m_bShowLabelIconColumn = FALSE;
        m_pTheme->DrawPopupBarControl(dc.dc(), pLabel, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 3, 14), 56) << "without the column the whole row";
        m_pPopup->InternalRelease();
        m_pPopup = nullptr;
    }
    {
        // A selected split item: the face over the row, the split line in colour 32, the arrow in
        // the text colour; opened, the drop-down part framed and the arrow in colour 47.
        CStateControl* pSplit = PopupItem(xtpControlSplitButtonPopup, "Split");
        pSplit->m_nSelectedState = 1;
        tktest::MemoryDC dc(150, 30, kProbeBackground);
        m_pTheme->DrawPopupBarControl(dc.dc(), pSplit, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 3, 14), 32);
        EXPECT_EQ(PaletteIndexAt(dc, 20, 14), 31);
        // The item ends at 143, so the line at 123 leaves 20 pixels for the drop-down part, with
        // the arrow 11 pixels from the end.
        EXPECT_EQ(PaletteIndexAt(dc, 123, 14), 32) << "the split line at the drop-down part's left";
        EXPECT_EQ(PaletteIndexAt(dc, 143 - 11, 14), 45) << "the arrow";
        pSplit->m_bPopupedState = TRUE;
        m_pTheme->DrawPopupBarControl(dc.dc(), pSplit, TRUE);
        // Opening gives the drop-down part the pressed fill 33, and the arrow changes from 45 to
        // 47 with it, in line with the pressed text colour.
        EXPECT_EQ(PaletteIndexAt(dc, 125, 14), 33) << "the open drop-down part";
        EXPECT_EQ(PaletteIndexAt(dc, 143 - 11, 14), 47);
        m_pPopup->InternalRelease();
        m_pPopup = nullptr;
    }
    {
        // Items shown only since the popup was expanded get the darker icon column beside them.
        tktest::MemoryDC dc(20, 10, kProbeBackground);
        m_pTheme->FillPopupBarGripper(dc.dc(), 0, 0, 10, 10, FALSE);
        m_pTheme->FillPopupBarGripper(dc.dc(), 10, 0, 10, 10, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 5, 5), 30);
        EXPECT_EQ(PaletteIndexAt(dc, 15, 5), 42);
    }
}

TEST_F(OfficeTheme, CheckBoxesAndRadioButtons)
{
    struct Case
    {
        BOOL bHot, bPressed, bEnabled;
        int nChecked;
        // nMark is the check or the dot; with kNone its place must show the fill instead. nFill
        // serves both the box and the radio button, except when disabled.
        int nFrame, nFill, nMark;
    };
    // Hot or pressed alone gives the 32 and 31 look, and both together change the fill to 33.
    // State 2, indeterminate, keeps the idle box and turns the mark to 35, which a disabled box
    // uses too.
    const Case cases[] = {
        {FALSE, FALSE, TRUE, 1, 52, COLOR_WINDOW, COLOR_BTNTEXT},
        {TRUE, FALSE, TRUE, 1, 32, 31, COLOR_BTNTEXT},
        {FALSE, TRUE, TRUE, 0, 32, 31, kNone},
        {TRUE, TRUE, TRUE, 1, 32, 33, COLOR_BTNTEXT},
        {FALSE, FALSE, TRUE, 2, 52, COLOR_WINDOW, 35},
        {FALSE, FALSE, FALSE, 1, 35, kNone, 35},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hot " << c.bHot << ", pressed " << c.bPressed << ", enabled " << c.bEnabled
                                        << ", checked " << c.nChecked);
        tktest::MemoryDC dc(20, 20, kProbeBackground);
        EXPECT_EQ(
            m_pTheme->DrawCheckBox(dc.dc(), CRect(2, 2, 15, 15), TRUE, c.bHot, c.bPressed, c.nChecked, c.bEnabled),
            CSize(13, 13));
        // The box spans 2 to 14, 13 pixels each way, so (8, 8) is its centre and 14 its last
        // column.
        EXPECT_EQ(PaletteIndexAt(dc, 2, 8), c.nFrame);
        EXPECT_EQ(PaletteIndexAt(dc, 14, 8), c.nFrame);
        EXPECT_EQ(PaletteIndexAt(dc, 3, 3), c.nFill);
        // The check's corner: three strokes down from (x - 1, y) at the box's centre (8, 8).
        for (int nRow = 0; nRow < 3; ++nRow)
            EXPECT_EQ(PaletteIndexAt(dc, 7, 8 + nRow), c.nMark == kNone ? c.nFill : c.nMark) << nRow;
        // The stroke covers rows 8, 9 and 10, so row 11 is already fill.
        EXPECT_EQ(PaletteIndexAt(dc, 7, 11), c.nFill);

        tktest::MemoryDC radio(20, 20, kProbeBackground);
        EXPECT_EQ(m_pTheme->DrawRadioButton(radio.dc(), CRect(2, 2, 15, 15), TRUE, c.bHot, c.bPressed, c.nChecked,
                                            c.bEnabled),
                  CSize(13, 13));
        // The ring's edge is blended; inside it the fill, and the dot at the centre.
        const int nRadioFill = c.bEnabled ? c.nFill : 51;
        // The two differ when disabled: the check box leaves its inside alone, while the radio
        // button fills it with 51.
        EXPECT_EQ(PaletteIndexAt(radio, 8, 4), nRadioFill);
        EXPECT_EQ(PaletteIndexAt(radio, 8, 8), c.nMark == kNone ? nRadioFill : c.nMark);
    }
    tktest::MemoryDC dc(4, 4);
    // With drawing off the rectangle does not matter: an empty one still gives the 13 by 13 size.
    EXPECT_EQ(m_pTheme->DrawCheckBox(dc.dc(), CRect(), FALSE, FALSE, FALSE, 0, TRUE), CSize(13, 13));
    EXPECT_EQ(m_pTheme->DrawRadioButton(dc.dc(), CRect(), FALSE, FALSE, FALSE, 0, TRUE), CSize(13, 13));
}

TEST_F(OfficeTheme, DottedGrippersAndTheirSizes)
{
    cbtest::CTestBar top, left, popup;
    top.SetPosition(xtpBarTop);
    left.SetPosition(xtpBarLeft);
    popup.SetType(xtpBarTypePopup);
    popup.SetPosition(xtpBarPopup);
    ASSERT_TRUE(cbtest::CreateBarWindow(top, CRect(0, 0, 60, 26)));
    ASSERT_TRUE(cbtest::CreateBarWindow(left, CRect(0, 30, 26, 90)));
    {
        // Strokes (3, y)-(6, y) for y = 5, 7, ... while y < height - 5.
        tktest::MemoryDC dc(60, 26, kProbeBackground);
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &top, TRUE), CSize(6, 0));
        // The height is 26, so y stays below 21 and 19 is the last stroke; row 21 is checked to be
        // empty.
        for (int y : {5, 7, 19})
        {
            EXPECT_EQ(PaletteIndexAt(dc, 3, y), 38) << y;
            EXPECT_EQ(PaletteIndexAt(dc, 5, y), 38) << y;
            // A GDI line leaves out its end point, so a stroke to 6 covers columns 3, 4 and 5.
            EXPECT_EQ(dc.Pixel(6, y), kProbeBackground) << y;
            EXPECT_EQ(dc.Pixel(4, y + 1), kProbeBackground) << y;
        }
        EXPECT_EQ(dc.Pixel(4, 3), kProbeBackground);
        EXPECT_EQ(dc.Pixel(4, 21), kProbeBackground);
    }
    {
        tktest::MemoryDC dc(26, 60, kProbeBackground);
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &left, TRUE), CSize(0, 8));
        // The same dots turned round: strokes down from y 3 to 5, at x 5, 7 and so on to 19, one
        // in every two columns.
        EXPECT_EQ(PaletteIndexAt(dc, 5, 3), 38);
        EXPECT_EQ(PaletteIndexAt(dc, 19, 5), 38);
        EXPECT_EQ(dc.Pixel(6, 4), kProbeBackground);
        EXPECT_EQ(dc.Pixel(21, 4), kProbeBackground);
    }
    {
        // Dialog bars: strokes from y = 6 while y < h - 2, h never below 22.
        CDialogBarStub dialog;
        tktest::MemoryDC dc(20, 40, kProbeBackground);
        // The height is the control height plus 4, but at least 22: 12 would give 16 and is raised
        // to 22, so strokes run from 6 to 18 and row 20 is empty; 26 gives 30 in the second call.
        m_pTheme->m_nControlHeight = 12;
        EXPECT_EQ(m_pTheme->DrawCommandBarGripper(dc.dc(), &dialog, TRUE), CSize(6, 22));
        EXPECT_EQ(PaletteIndexAt(dc, 3, 6), 38);
        EXPECT_EQ(PaletteIndexAt(dc, 5, 18), 38);
        EXPECT_EQ(dc.Pixel(4, 20), kProbeBackground);
        m_pTheme->m_nControlHeight = 26;
        EXPECT_EQ(m_pTheme->DrawDialogBarGripper(dc.dc(), &dialog, FALSE), CSize(6, 30));
    }
    top.DestroyWindow();
    left.DestroyWindow();
}

TEST_F(OfficeTheme, SeparatorsTearOffStripAndStatusPanes)
{
    tktest::MemoryDC measure(4, 4);
    cbtest::CTestBar top, popup;
    top.SetPosition(xtpBarTop);
    popup.SetType(xtpBarTypePopup);
    popup.SetPosition(xtpBarPopup);
    // Measuring needs no control, so null is passed; a separator takes 6 pixels on a tool bar and
    // 3 on a popup.
    EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(measure.dc(), &top, nullptr, FALSE), CSize(6, 6));
    EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(measure.dc(), &popup, nullptr, FALSE), CSize(3, 3));
    EXPECT_EQ(m_pTheme->DrawTearOffGripper(measure.dc(), CRect(), FALSE, FALSE), CSize(0, 9));

    {
        // On a popup, a line from the icon column and the text padding on, two pixels above.
        CStateControl* pControl = AddStateControl(popup, xtpControlButton, "");
        pControl->SetRect(CRect(3, 30, 100, 52));
        pControl->SetRowRect(CRect(3, 3, 100, 200));
        // The 8 is the default m_nPopupBarTextPadding and the 3 the left edge of the row; the line
        // starts one pixel before that sum.
        const int nFrom = m_pTheme->GetPopupBarGripperWidth(&popup) + 8 + 3 - 1;
        tktest::MemoryDC dc(120, 60, kProbeBackground);
        m_pTheme->DrawCommandBarSeparator(dc.dc(), &popup, pControl, TRUE);
        EXPECT_EQ(dc.Pixel(nFrom - 1, 28), kProbeBackground);
        // The control's top is 30, so the line lies in row 28, one pixel thick. It reaches column
        // 100, the control's right coordinate itself.
        EXPECT_EQ(PaletteIndexAt(dc, nFrom, 28), 39);
        EXPECT_EQ(PaletteIndexAt(dc, 100, 28), 39);
        EXPECT_EQ(dc.Pixel(101, 28), kProbeBackground);
        EXPECT_EQ(dc.Pixel(50, 27), kProbeBackground);
        EXPECT_EQ(dc.Pixel(50, 29), kProbeBackground);
    }
    {
        // On a tool bar, a line four pixels before the control over the row.
        CStateControl* pControl = AddStateControl(top, xtpControlButton, "");
        pControl->SetRect(CRect(40, 2, 63, 24));
        pControl->SetRowRect(CRect(8, 2, 200, 24));
        tktest::MemoryDC dc(120, 30, kProbeBackground);
        m_pTheme->DrawCommandBarSeparator(dc.dc(), &top, pControl, TRUE);
        // 40 less 4 is column 36. The row runs from 2 to 24, exclusive, so 23 is the last pixel.
        EXPECT_EQ(PaletteIndexAt(dc, 36, 2), 39);
        EXPECT_EQ(PaletteIndexAt(dc, 36, 23), 39);
        EXPECT_EQ(dc.Pixel(37, 12), kProbeBackground);
        EXPECT_EQ(dc.Pixel(36, 24), kProbeBackground);
    }
    {
        // The tear-off strip: colour 41 from a pixel in, then the face; the lines centred, each
        // min(16, width / 2 - 10) to either side.
        tktest::MemoryDC dc(60, 9, kProbeBackground);
        m_pTheme->DrawTearOffGripper(dc.dc(), CRect(0, 0, 60, 9), FALSE, TRUE);
        EXPECT_EQ(dc.Pixel(0, 0), kProbeBackground);
        EXPECT_EQ(PaletteIndexAt(dc, 1, 1), 41);
        EXPECT_EQ(PaletteIndexAt(dc, 2, 2), 30);
        // Half the width is 30, and min(16, 30 - 10) is 16, so the lines cover 14 to 45. Row 7 is
        // the strip's bottom edge, which is why the pixels beside the last line show 41 and not
        // 30.
        for (int y : {3, 5, 7})
        {
            EXPECT_EQ(PaletteIndexAt(dc, 13, y), y == 7 ? 41 : 30) << y;
            EXPECT_EQ(PaletteIndexAt(dc, 14, y), 38) << y;
            EXPECT_EQ(PaletteIndexAt(dc, 45, y), 38) << y;
            EXPECT_EQ(PaletteIndexAt(dc, 46, y), y == 7 ? 41 : 30) << y;
        }
        EXPECT_EQ(PaletteIndexAt(dc, 30, 4), 30);
        // Selected, drawn over the first picture: frame 32 lies one pixel further in than the 41
        // edge did, and the lines move to rows 4 and 6 in the hot text colour 45.
        m_pTheme->DrawTearOffGripper(dc.dc(), CRect(0, 0, 60, 9), TRUE, TRUE);
        EXPECT_EQ(PaletteIndexAt(dc, 2, 2), 32);
        EXPECT_EQ(PaletteIndexAt(dc, 3, 3), 31);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 4), 45);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 6), 45);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 5), 31);
    }
    {
        CXTPStatusBarPane pane;
        tktest::MemoryDC dc(60, 20, kProbeBackground);
        m_pTheme->DrawStatusBarPaneBorder(dc.dc(), CRect(10, 2, 50, 18), &pane, FALSE);
        m_pTheme->DrawStatusBarPaneSeparator(dc.dc(), CRect(10, 2, 50, 18), &pane);
        // The pane ends at 50 and 18, exclusive, so its frame lies in columns 10 and 49 and row
        // 17. The separator stands two pixels left of it, and column 9 stays clear.
        EXPECT_EQ(PaletteIndexAt(dc, 10, 10), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 49, 10), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 30, 17), COLOR_3DSHADOW);
        EXPECT_EQ(PaletteIndexAt(dc, 8, 2), 39);
        EXPECT_EQ(PaletteIndexAt(dc, 8, 17), 39);
        EXPECT_EQ(dc.Pixel(9, 10), kProbeBackground);
        EXPECT_EQ(dc.Pixel(30, 10), kProbeBackground);
    }
}

TEST_F(OfficeTheme, ExcludeRectangles)
{
    struct Case
    {
        const char* name;
        XTPBarType barType;
        XTPBarPosition barPosition;
        DWORD dwBarFlags;
        XTPControlType type;
        BOOL bVertical;
        CRect expected;
    };
    // From (10, 10)-(30, 30): a popup bar widens the rectangle by one pixel at left and right,
    // even for a combo box, while a combo box on a tool bar leaves it alone. The popup control
    // loses a pixel at top and bottom on a horizontal bar, at left and right on a vertical one. In
    // the last row the flag makes the bar count as horizontal though bVertical is TRUE.
    const Case cases[] = {
        {"popup bar", xtpBarTypePopup, xtpBarPopup, 0, xtpControlPopup, FALSE, CRect(9, 10, 31, 30)},
        {"combo box on a popup bar", xtpBarTypePopup, xtpBarPopup, 0, xtpControlComboBox, FALSE, CRect(9, 10, 31, 30)},
        {"combo box", xtpBarTypeNormal, xtpBarTop, 0, xtpControlComboBox, FALSE, CRect(10, 10, 30, 30)},
        {"horizontal bar", xtpBarTypeNormal, xtpBarTop, 0, xtpControlPopup, FALSE, CRect(10, 11, 30, 29)},
        {"vertical bar", xtpBarTypeNormal, xtpBarLeft, 0, xtpControlPopup, TRUE, CRect(11, 10, 29, 30)},
        {"popup-position bar with the flag", xtpBarTypeNormal, xtpBarPopup, 0x200000, xtpControlPopup, TRUE,
         CRect(10, 11, 30, 29)},
    };
    for (const Case& c : cases)
    {
        cbtest::CTestBar bar;
        bar.SetType(c.barType);
        bar.SetPosition(c.barPosition);
        bar.SetFlags(c.dwBarFlags);
        CStateControl* pControl = AddStateControl(bar, c.type, "");
        CRect rc(10, 10, 30, 30);
        m_pTheme->AdjustExcludeRect(rc, pControl, c.bVertical);
        EXPECT_EQ(rc, c.expected) << c.name;
    }
}

// Edit and combo fields: the window-coloured interior, a frame of colour 32 when hot (53 on popups),
// the combo's button; disabled fields framed in 40 on the face colour.
TEST_F(OfficeTheme, EditAndComboFields)
{
    struct Case
    {
        const char* name;
        XTPControlType type;
        XTPBarType barType;
        BOOL bEnabled;
        int nSelected;
        BOOL bPopuped;
        // nButtonFrame and nButtonInside are probed at the button's place on edits too, where they
        // just repeat the field's own colours.
        int nFrame, nInside, nButtonFrame, nButtonInside, nArrow;
    };
    const XTPBarType tb = xtpBarTypeNormal;
    const XTPBarType pb = xtpBarTypePopup;
    // Keyboard selection (2) gives even a disabled field the hot frame 32, but not the window
    // colour inside. An idle combo on a tool bar has no frame, and its button blends into the
    // field; on a popup the field gets 53 and the button is filled with 53 too.
    const Case cases[] = {
        {"edit", xtpControlEdit, tb, TRUE, 0, FALSE, kNone, COLOR_WINDOW, kNone, COLOR_WINDOW, kNone},
        {"hot edit", xtpControlEdit, tb, TRUE, 1, FALSE, 32, COLOR_WINDOW, 32, COLOR_WINDOW, kNone},
        {"edit on a popup", xtpControlEdit, pb, TRUE, 0, FALSE, 53, COLOR_WINDOW, 53, COLOR_WINDOW, kNone},
        {"disabled edit", xtpControlEdit, tb, FALSE, 0, FALSE, 40, COLOR_3DFACE, 40, COLOR_3DFACE, kNone},
        {"disabled, keyboard-selected edit", xtpControlEdit, tb, FALSE, 2, FALSE, 32, COLOR_3DFACE, 32, COLOR_3DFACE,
         kNone},
        {"combo", xtpControlComboBox, tb, TRUE, 0, FALSE, kNone, COLOR_WINDOW, COLOR_WINDOW, COLOR_WINDOW, 46},
        {"hot combo", xtpControlComboBox, tb, TRUE, 1, FALSE, 32, COLOR_WINDOW, 32, 31, 45},
        {"open combo", xtpControlComboBox, tb, TRUE, 1, TRUE, 32, COLOR_WINDOW, 50, 33, 47},
        {"combo on a popup", xtpControlComboBox, pb, TRUE, 0, FALSE, 53, COLOR_WINDOW, COLOR_WINDOW, 53, 46},
        {"disabled combo", xtpControlComboBox, tb, FALSE, 0, FALSE, 40, COLOR_3DFACE, 40, COLOR_3DFACE, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cbtest::CTestBar bar;
        bar.SetType(c.barType);
        bar.SetPosition(c.barType == pb ? xtpBarPopup : xtpBarTop);
        CStateControl* pField = AddStateControl(bar, c.type, "");
        pField->SetStyle(xtpButtonIcon);
        pField->SetRect(CRect(0, 0, 80, 22));
        // Columns 0 to 9 are the label's, so the field spans 10 to 79. The button set below takes
        // the last 16 of them, 64 to 79, which is where the probe at 66 falls.
        pField->m_nLabelWidth = 10;
        pField->m_nThumbWidth = 16;
        pField->SetEnabled(c.bEnabled);
        pField->m_nSelectedState = c.nSelected;
        pField->m_bPopupedState = c.bPopuped;
        tktest::MemoryDC dc(80, 22, kProbeBackground);
        EXPECT_EQ(c.type == xtpControlEdit ? m_pTheme->DrawEdit(dc.dc(), pField, TRUE)
                                           : m_pTheme->DrawComboBox(dc.dc(), pField, TRUE),
                  CSize(0, 0));
        EXPECT_EQ(dc.Pixel(9, 11), kProbeBackground) << "the label's room";
        EXPECT_EQ(PaletteIndexAt(dc, 30, 0), c.nFrame) << "the field's top edge";
        EXPECT_EQ(PaletteIndexAt(dc, 30, 11), c.nInside);
        EXPECT_EQ(PaletteIndexAt(dc, 79, 11), c.nButtonFrame) << "the right edge";
        EXPECT_EQ(PaletteIndexAt(dc, 66, 3), c.nButtonInside) << "inside the button";
        if (c.nArrow != kNone)
        {
            EXPECT_EQ(PaletteIndexAt(dc, 72, 10), c.nArrow) << "the arrow";
        }
    }
}

// An edit with spin buttons: the window-coloured interior stops 18 pixels short of the field's
// right edge, where the strip of the buttons lies inside the field's edge: filled with colour 31
// when hot (the pressed half with 33), parted from the field and at its middle by lines of colour
// 32; idle, framed in colour 5. Arrows in colour 18, 17 when disabled.
TEST_F(OfficeTheme, AnEditsSpinButtons)
{
    // The field (0, 0)-(60, 20): the strip (42, 1)-(59, 19), its middle row 10.
    struct Case
    {
        const char* name;
        BOOL bEnabled;
        int nSelected, nPressed;
        int nInside, nStripLeft, nUpper, nMiddle, nLower, nArrow;
    };
    // Pressed states 4 and 5 pick the upper and the lower half; the other half keeps the hot 31.
    const Case cases[] = {
        {"hot", TRUE, 1, 0, COLOR_WINDOW, 32, 31, 32, 31, COLOR_BTNTEXT},
        {"upper pressed", TRUE, 1, 4, COLOR_WINDOW, 32, 33, 32, 31, COLOR_BTNTEXT},
        {"lower pressed", TRUE, 1, 5, COLOR_WINDOW, 32, 31, 32, 33, COLOR_BTNTEXT},
        {"idle", TRUE, 0, 0, COLOR_WINDOW, COLOR_WINDOW, kNone, kNone, kNone, COLOR_BTNTEXT},
        {"disabled", FALSE, 0, 0, COLOR_3DFACE, COLOR_3DFACE, COLOR_3DFACE, COLOR_3DFACE, COLOR_3DFACE, COLOR_GRAYTEXT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStateEdit edit;
        edit.ShowSpinButtons(TRUE);
        edit.SetRect(CRect(0, 0, 60, 20));
        edit.SetEnabled(c.bEnabled);
        edit.m_nSelectedState = c.nSelected;
        edit.m_nPressedState = c.nPressed;
        tktest::MemoryDC dc(60, 20, kProbeBackground);
        m_pTheme->DrawEdit(dc.dc(), &edit, TRUE);
        // Column 40 lies before the strip, which starts at 60 - 18 = 42. Rows 3 and 16 fall in the
        // two halves on either side of the middle row 10.
        EXPECT_EQ(PaletteIndexAt(dc, 40, 10), c.nInside) << "the field";
        EXPECT_EQ(PaletteIndexAt(dc, 42, 4), c.nStripLeft) << "the strip's left edge";
        EXPECT_EQ(PaletteIndexAt(dc, 45, 3), c.nUpper) << "the upper button";
        EXPECT_EQ(PaletteIndexAt(dc, 45, 10), c.nMiddle) << "the middle";
        EXPECT_EQ(PaletteIndexAt(dc, 45, 16), c.nLower) << "the lower button";
        EXPECT_EQ(PaletteIndexAt(dc, 51, 5), c.nArrow) << "up arrow";
        EXPECT_EQ(PaletteIndexAt(dc, 51, 15), c.nArrow) << "down arrow";
    }
}

// Split buttons: the command part less the 11-pixel split, the last 12 pixels as selected; opened,
// one face over both. With the caption below, the caption strip is the drop-down part, parted from
// the command part by a line of colour 32.
TEST_F(OfficeTheme, SplitButtonFaces)
{
    struct Case
    {
        const char* name;
        XTPButtonStyle style;
        int nSelected, nPressed;
        BOOL bPopuped;
        // One pixel for each case; y -1 stands for a row that is known only when the theme has
        // given its caption height.
        CPoint pt;
        int nExpected;
    };
    const XTPButtonStyle icon = xtpButtonIcon;
    const XTPButtonStyle below = xtpButtonIconAndCaptionBelow;
    // At width 40 the command part ends before 29 and the drop-down part starts at 28, so the two
    // share column 28. Opened, that column shows the plain 30 of one face. Pressing affects the
    // command part and not the other: 33 there, 31 in the drop-down part.
    const Case cases[] = {
        {"hot: command frame", icon, 1, 0, FALSE, CPoint(0, 5), 32},
        {"hot: command fill", icon, 1, 0, FALSE, CPoint(15, 5), 31},
        {"hot: drop-down frame", icon, 1, 0, FALSE, CPoint(39, 5), 32},
        {"hot: drop-down fill", icon, 1, 0, FALSE, CPoint(34, 3), 31},
        {"pressed: command", icon, 1, 1, FALSE, CPoint(15, 5), 33},
        {"pressed: drop-down", icon, 1, 1, FALSE, CPoint(34, 3), 31},
        {"open: one face", icon, 1, 0, TRUE, CPoint(28, 5), 30},
        {"open: its frame", icon, 1, 0, TRUE, CPoint(39, 5), 43},
        {"idle", icon, 0, 0, FALSE, CPoint(0, 5), kNone},
        // y -1: the caption strip's first row.
        {"caption below, hot: the parting line", below, 1, 0, FALSE, CPoint(20, -1), 32},
        {"caption below, hot: the strip", below, 1, 0, FALSE, CPoint(20, 57), 31},
        {"caption below, pressed: the command part", below, 1, 1, FALSE, CPoint(20, 10), 33},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cbtest::CTestBar bar;
        bar.SetPosition(xtpBarTop);
        CStateControl* pSplit = AddStateControl(bar, xtpControlSplitButtonPopup, "Split", kIconBlue);
        pSplit->SetStyle(c.style);
        const CRect rc(0, 0, 40, c.style == below ? 60 : 22);
        pSplit->SetRect(rc);
        pSplit->m_nSelectedState = c.nSelected;
        pSplit->m_nPressedState = c.nPressed;
        pSplit->m_bPopupedState = c.bPopuped;
        tktest::MemoryDC dc(40, 60, kProbeBackground);
        m_pTheme->DrawSplitButtonFrame(dc.dc(), pSplit, rc);
        // The strip's height comes from the theme, so its first row is counted up from the bottom
        // of the 60-pixel button.
        const int y = c.pt.y == -1 ? rc.bottom - m_pTheme->GetLargeButtonCaptionHeight() : c.pt.y;
        EXPECT_EQ(PaletteIndexAt(dc, c.pt.x, y), c.nExpected);
    }
}

} // namespace
} // namespace themetest
