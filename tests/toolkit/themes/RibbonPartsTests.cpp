// The ribbon theme's own operations over the coded image set, drawn for fakes of the ribbon's
// pieces: tabs, groups and their reduced buttons, the system button, the frame caption with and
// without desktop composition, the quick-access and popup fills, a whole fake ribbon against its
// reference image, and the caption test the command bars ask. One probe pixel names the image,
// band and margin piece drawn there.
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/toolkit/themes/RibbonThemeSupport.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/tabs/manager/XTPTabManagerItem.h"
#include "toolkit/themes/XTPRibbonTheme.h"
#include "tools/imageset/ImageSetWriter.h"

#include <algorithm>
#include <regex>

namespace themetest
{
namespace
{

using imageset::Piece;

// The ink of text drawn plainly in the font at the rectangle: where the theme's text must land.
CRect ExpectedInk(CFont* pFont, const CString& strText, CRect rcText, UINT nFormat, CSize szCanvas)
{
    tktest::MemoryDC dc(szCanvas.cx, szCanvas.cy);
    CXTPFontDC font(dc.dc(), pFont);
    // Without a transparent background, the text's cells would be painted in the background
    // colour. Only glyph pixels may carry the odd yellow that the ink search below looks for.
    dc.dc()->SetBkMode(TRANSPARENT);
    dc.dc()->SetTextColor(RGB(250, 250, 5));
    dc.dc()->DrawText(strText, rcText, nFormat);
    return InkBox(dc, RGB(250, 250, 5), CRect(CPoint(0, 0), szCanvas));
}

// ---- the ribbon's pieces ----

class RibbonTabs : public RibbonTheme
{
protected:
    // The base fixture goes first because the next line already uses the theme. The tab manager
    // borrows the theme's own tab paint manager, so layout, drawing and colour sets in these tests
    // are the theme's. The second tab exists to take the selection away from the first, and is not
    // itself the subject of a drawing check.
    void SetUp() override
    {
        RibbonTheme::SetUp();
        m_manager.m_pPaintManager = m_pTheme->GetTabPaintManager();
        m_pTab = new CFakeTab;
        m_manager.AddItem(0, m_pTab);
        m_pOther = new CFakeTab;
        m_manager.AddItem(1, m_pOther);
        // This gives the tab columns 10 to 69 and rows 4 to 27. The fixed probe points in the
        // tests below are worked out from these numbers and must move with them, except where a
        // test lays the tabs out itself.
        m_pTab->SetRect(CRect(10, 4, 70, 28));
    }
    void TearDown() override
    {
        // The tabs leave the manager before the base fixture is torn down, the reverse of the
        // order in SetUp, because the manager points at a paint manager that belongs to the theme.
        m_manager.DeleteAllItems();
        RibbonTheme::TearDown();
    }

    CFakeTabManager m_manager;
    CFakeTab* m_pTab = nullptr;
    CFakeTab* m_pOther = nullptr;
};

// For a plain tab, hot gives band 1, hot and pressed 2, selected 3, selected and hot 4, and
// selected under an active manager 5. Pressed without hot changes nothing, so a selected and
// pressed tab stays at 3. A context tab takes bands 1 and 3 from its colour's image, but once it
// is selected and also hot or active it falls back to band 5 of the plain image.
TEST_F(RibbonTabs, TabFacesByStateForNormalAndContextTabs)
{
    struct Case
    {
        int nContext;
        bool bSelected, bHot, bPressed, bActive;
        std::string expected;
    };
    const Case cases[] = {
        {0, false, false, false, false, "(none)"},
        {0, false, true, false, false, Coded("RIBBONTAB", 1)},
        {0, false, true, true, false, Coded("RIBBONTAB", 2)},
        {0, true, false, false, false, Coded("RIBBONTAB", 3)},
        {0, true, true, false, false, Coded("RIBBONTAB", 4)},
        {0, true, false, false, true, Coded("RIBBONTAB", 5)},
        {0, true, false, true, false, Coded("RIBBONTAB", 3)},
        {3, false, false, false, false, "(none)"},
        {3, false, true, false, false, Coded("CONTEXTTABGREEN", 1)},
        {3, true, false, false, false, Coded("CONTEXTTABGREEN", 3)},
        {3, true, true, false, false, Coded("RIBBONTAB", 5)},
        {7, true, false, false, true, Coded("RIBBONTAB", 5)},
        // Colours outside 1-7 are plain tabs.
        {8, true, false, false, false, Coded("RIBBONTAB", 3)},
        {8, false, true, false, false, Coded("RIBBONTAB", 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nContext) + std::to_string(c.bSelected) + std::to_string(c.bHot) +
                     std::to_string(c.bPressed) + std::to_string(c.bActive) + " " + c.expected);
        m_pTab->m_nContextColor = c.nContext;
        // An unselected case selects the other tab instead of clearing the selection. All states
        // are assigned in each round, so nothing carries over from the case before.
        m_manager.SetSelectedItem(c.bSelected ? m_pTab : m_pOther);
        m_manager.SetHot(c.bHot ? m_pTab : nullptr);
        m_manager.SetPressed(c.bPressed ? m_pTab : nullptr);
        m_manager.m_bActiveManager = c.bActive;
        // A new canvas for each case starts in the probe background colour, which is how a tab
        // that draws no face can be told from one that repaints an old face.
        tktest::MemoryDC dc(80, 34);
        m_pTheme->DrawRibbonTab(dc.dc(), m_pTab);
        // The item rectangle grown by (0, 1, -1, -1): rows 3 to 26, columns 10 to 70.
        EXPECT_EQ(At(dc, 40, 15), c.expected);
        // Rows 2 and 27 are the first ones outside the drawn rows 3 to 26, and column 9 is the
        // last one left of the tab, so a face that is one pixel too large fails here.
        EXPECT_EQ(dc.Pixel(40, 2), kProbeBackground);
        EXPECT_EQ(dc.Pixel(40, 27), kProbeBackground);
        EXPECT_EQ(dc.Pixel(9, 15), kProbeBackground);
    }
}

// The selected tab has no face while the ribbon is minimised, unless something about it is in use.
// Focus on its control gives the hot band 1, and an open popup gives the selected band 3. With
// both set the popup wins.
TEST_F(RibbonTabs, AMinimisedRibbonsSelectedTabShowsOnlyItsOpenPopupOrItsFocus)
{
    m_pTab->m_bMinimized = TRUE;
    m_manager.SetSelectedItem(m_pTab);
    // An active manager would give the selected tab of an ordinary ribbon band 5. Setting it here
    // shows that the minimised rules replace that one, since band 5 is not expected in any case.
    m_manager.m_bActiveManager = TRUE;
    struct Case
    {
        BOOL bPopupOpen, bControlSelected;
        std::string expected;
    };
    const Case cases[] = {
        {FALSE, FALSE, "(none)"},
        {FALSE, TRUE, Coded("RIBBONTAB", 1)},
        {TRUE, TRUE, Coded("RIBBONTAB", 3)},
    };
    for (const Case& c : cases)
    {
        m_pTab->m_bPopupOpen = c.bPopupOpen;
        m_pTab->m_bControlSelected = c.bControlSelected;
        tktest::MemoryDC dc(80, 34);
        m_pTheme->DrawRibbonTab(dc.dc(), m_pTab);
        EXPECT_EQ(At(dc, 40, 15), c.expected) << c.bPopupOpen << c.bControlSelected;
    }
}

// The tab is neither selected nor hot, so no face covers the separators and the centre stays
// empty. The left one is read in the tab's first column, 10, and the right one in its last, 69.
// Row 27 lies in the tab's rectangle but below the drawn rows, so the separators must end above
// it.
TEST_F(RibbonTabs, ContextGroupEdgesGetTheirSeparators)
{
    m_pTab->m_nContextColor = 2;
    m_pTab->m_bFirst = TRUE;
    m_pTab->m_bLast = TRUE;
    m_manager.SetSelectedItem(m_pOther);
    tktest::MemoryDC dc(80, 34);
    m_pTheme->DrawRibbonTab(dc.dc(), m_pTab);
    EXPECT_EQ(DecodeAt(dc, 10, 15).image, "CONTEXTTABSEPARATOR");
    EXPECT_EQ(DecodeAt(dc, 69, 15).image, "CONTEXTTABSEPARATOR");
    EXPECT_EQ(dc.Pixel(10, 27), kProbeBackground);
    EXPECT_EQ(dc.Pixel(40, 15), kProbeBackground);

    // A plain tab has none.
    m_pTab->m_nContextColor = 0;
    tktest::MemoryDC plain(80, 34);
    // The first and last flags are still set here. Only the context colour has changed, so it is
    // the colour that decides whether the edges are drawn.
    m_pTheme->DrawRibbonTab(plain.dc(), m_pTab);
    EXPECT_EQ(plain.Pixel(10, 15), kProbeBackground);
}

// The same two captions are laid out in a wide row and a narrow one. In 400 pixels both get their
// measured length; in 90 they are shortened, and the separator then appears in the tab's last
// column only.
TEST_F(RibbonTabs, TabsSqueezedBelowTheirLengthGetTheSeparator)
{
    m_pTab->SetCaption("Page Layout");
    m_pOther->SetCaption("References");
    CXTPTabPaintManager* pTabs = m_pTheme->GetTabPaintManager();
    for (int cxRow : {400, 90})
    {
        SCOPED_TRACE(cxRow);
        tktest::MemoryDC layout(4, 4);
        // Layout only needs a device context to measure text with, so a 4 by 4 canvas is enough.
        // It also assigns the tab its rectangle, which is why the rectangle is read after this
        // call and not taken from SetUp.
        pTabs->RepositionTabControl(&m_manager, layout.dc(), CRect(0, 0, cxRow, 30));
        const bool bSqueezed = m_pTab->GetLength() < m_pTab->GetMeasuredLength();
        // This checks the premise of the test. If a font change made both captions fit into 90
        // pixels, or neither into 400, the separator checks would no longer cover both situations.
        EXPECT_EQ(bSqueezed, cxRow == 90);
        const CRect rc = m_pTab->GetRect();
        tktest::MemoryDC dc(420, 40);
        m_pTheme->DrawRibbonTab(dc.dc(), m_pTab);
        const int y = rc.CenterPoint().y;
        EXPECT_EQ(At(dc, rc.right - 1, y), bSqueezed ? Coded("RIBBONTABSEPARATOR", 0) : "(none)");
        // The column beside the separator must be untouched, which holds the separator to a width
        // of one pixel and shows that no face lies under it.
        EXPECT_EQ(dc.Pixel(rc.right - 2, y), kProbeBackground);
    }
}

// The colour set is asked for the text colour, and the answer is read back from the device
// context, so no text is drawn. Disabled wins over selected and hot. On a minimised ribbon the
// selected tab is first reduced to normal or hot, and the ordinary choice follows from that.
TEST_F(RibbonTabs, TabTextColoursByStateAndForAMinimisedRibbon)
{
    CXTPTabPaintManager::CColorSet* pColors = m_pTheme->GetTabPaintManager()->GetColorSet();
    // Four different reds make the result name the colour member it came from: 1 is normal, 2
    // selected, 3 highlighted and 4 disabled.
    pColors->m_clrNormalText.SetStandardValue(RGB(1, 0, 0));
    pColors->m_clrSelectedText.SetStandardValue(RGB(2, 0, 0));
    pColors->m_clrHighlightText.SetStandardValue(RGB(3, 0, 0));
    pColors->m_clrDisabledText.SetStandardValue(RGB(4, 0, 0));
    struct Case
    {
        bool bSelected, bHot, bEnabled, bMinimized, bPopupOpen, bControlSelected, bActive;
        COLORREF expected;
    };
    const Case cases[] = {
        {false, false, true, false, false, false, false, RGB(1, 0, 0)},
        {true, false, true, false, false, false, false, RGB(2, 0, 0)},
        {false, true, true, false, false, false, false, RGB(3, 0, 0)},
        {true, true, false, false, false, false, false, RGB(4, 0, 0)},
        // Minimised: the selected tab is not selected, hot while its control is selected and active.
        {true, false, true, true, false, false, false, RGB(1, 0, 0)},
        {true, false, true, true, false, true, true, RGB(3, 0, 0)},
        {true, false, true, true, false, true, false, RGB(1, 0, 0)},
        // Its open popup: neither selected nor hot.
        {true, true, true, true, true, true, true, RGB(1, 0, 0)},
        {true, true, true, true, false, false, false, RGB(3, 0, 0)},
        // Another tab of a minimised ribbon keeps the ordinary rule.
        {false, true, true, true, false, false, false, RGB(3, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bSelected) + std::to_string(c.bHot) + std::to_string(c.bEnabled) +
                     std::to_string(c.bMinimized) + std::to_string(c.bPopupOpen) + std::to_string(c.bControlSelected) +
                     std::to_string(c.bActive));
        m_manager.SetSelectedItem(c.bSelected ? m_pTab : m_pOther);
        m_manager.SetHot(c.bHot ? m_pTab : nullptr);
        m_manager.m_bActiveManager = c.bActive;
        m_pTab->SetEnabled(c.bEnabled);
        m_pTab->m_bMinimized = c.bMinimized;
        m_pTab->m_bPopupOpen = c.bPopupOpen;
        m_pTab->m_bControlSelected = c.bControlSelected;
        tktest::MemoryDC dc(4, 4);
        pColors->SetTextColor(dc.dc(), m_pTab);
        EXPECT_EQ(dc.dc()->GetTextColor(), c.expected);
    }
}

// Highlighting moves client and caption together from band 0 to band 1. Context colour 4 switches
// both to the context images, while 9 lies outside the range 1 to 7 and is drawn as a plain group.
// A reduced group draws nothing, because its popup button stands in for it.
TEST_F(RibbonTheme, GroupsDrawClientAndCaptionByHighlightAndContext)
{
    struct Case
    {
        int nContext;
        BOOL bHighlighted, bReduced;
        // A null client name marks the case in which nothing may be drawn, and the loop then skips
        // the checks on the images.
        const char* client;
        const char* caption;
        int nBand;
    };
    const Case cases[] = {
        {0, FALSE, FALSE, "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION", 0},
        {0, TRUE, FALSE, "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION", 1},
        {4, TRUE, FALSE, "CONTEXTTABGROUPCLIENT", "CONTEXTTABGROUPCAPTION", 1},
        {9, FALSE, FALSE, "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION", 0},
        {0, FALSE, TRUE, nullptr, nullptr, 0},
    };
    const int nCaption = m_pTheme->GetGroupCaptionHeight();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nContext) + std::to_string(c.bHighlighted) + std::to_string(c.bReduced));
        CFakeGroup group;
        group.m_nContextColor = c.nContext;
        group.m_bHighlighted = c.bHighlighted;
        group.m_bReduced = c.bReduced;
        group.m_strCaption = "";
        tktest::MemoryDC dc(120, 100);
        m_pTheme->DrawRibbonGroup(dc.dc(), &group);
        if (!c.client)
        {
            EXPECT_EQ(dc.Pixel(60, 40), kProbeBackground);
            continue;
        }
        EXPECT_EQ(At(dc, 60, 40), Coded(c.client, c.nBand));
        // The group's bottom edge is row 94, exclusive, so the caption fills the rows from 94 less
        // its height. With a height of 17 these are rows 77 to 93: this probe reads row 86, in the
        // middle of the caption, and the next one reads row 76, the last row of the client.
        EXPECT_EQ(At(dc, 60, 94 - nCaption / 2), Coded(c.caption, c.nBand));
        EXPECT_EQ(DecodeAt(dc, 60, 94 - nCaption - 1).image, c.client);
        EXPECT_EQ(dc.Pixel(60, 94), kProbeBackground);
    }
}

// One method both measures and draws, chosen by its last argument. Measuring returns the size and
// accepts a null device context; drawing returns an empty size. The context colour picks the
// image, and the band is 0 for idle, 1 for selected and 2 for an open popup, which wins over
// selected.
TEST_F(RibbonTheme, ReducedGroupButtonsMeasureAndDrawByContextAndState)
{
    CXTPCommandBar bar;
    CFakeGroup group;
    auto* pButton = new CFakePopupButton;
    bar.GetControls()->AddControl(pButton);
    pButton->m_pGroup = &group;
    pButton->SetCaption("Font");
    // The width has a floor of 42 pixels. A control height of 22 gives 2 * 22 - 3 = 41, so 42 is
    // used, while 23 gives 43. The height is three button rows whatever the caption is.
    const CSize szReduced(std::max(2 * m_pTheme->GetControlHeight() - 3, 42), 3 * m_pTheme->m_nButtonHeight);
    EXPECT_EQ(m_pTheme->DrawRibbonGroupPopupButton(nullptr, pButton, FALSE), szReduced);
    // A caption wider than the button widens it.
    pButton->SetCaption("A rather long caption");
    const CSize szLong = m_pTheme->DrawRibbonGroupPopupButton(nullptr, pButton, FALSE);
    // Only the width may follow the caption. The height has to stay at three rows, so that reduced
    // groups with different captions line up.
    EXPECT_GT(szLong.cx, szReduced.cx);
    EXPECT_EQ(szLong.cy, szReduced.cy);
    // The short caption is put back because the drawing cases below place the button in a
    // rectangle of the size measured for it.
    pButton->SetCaption("Font");

    struct Case
    {
        int nContext, nSelected;
        BOOL bPopuped;
        const char* lpszImage;
        int nBand;
    };
    const Case cases[] = {
        {0, 0, FALSE, "RIBBONGROUPBUTTON", 0},
        {0, 1, FALSE, "RIBBONGROUPBUTTON", 1},
        {8, 1, TRUE, "RIBBONGROUPBUTTON", 2},
        {1, 0, FALSE, "CONTEXTTABBLUEGROUPBUTTON", 0},
        {7, 1, FALSE, "CONTEXTTABORANGEGROUPBUTTON", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lpszImage) + std::to_string(c.nSelected) + std::to_string(c.bPopuped));
        group.m_nContextColor = c.nContext;
        pButton->m_nSelectedState = c.nSelected;
        pButton->m_bPopupedState = c.bPopuped;
        // The button starts at (4, 4), which leaves a border of untouched canvas on which drawing
        // outside the rectangle can be seen.
        pButton->SetRect(CRect(CPoint(4, 4), szReduced));
        tktest::MemoryDC dc(100, 100);
        EXPECT_EQ(m_pTheme->DrawRibbonGroupPopupButton(dc.dc(), pButton, TRUE), CSize(0, 0));
        // One pixel in from the left edge at half height lies in the image's left margin. Reading
        // the margin piece shows that the image is stretched with its margins kept, and the probe
        // stays clear of the centred icon and caption.
        EXPECT_EQ(At(dc, 5, 4 + szReduced.cy / 2), Coded(c.lpszImage, c.nBand, Piece::Left));
        EXPECT_EQ(dc.Pixel(3, 10), kProbeBackground);
        // The right edge of a rectangle is exclusive, so this column is the first one past the
        // button.
        EXPECT_EQ(dc.Pixel(4 + szReduced.cx, 10), kProbeBackground);
    }

    // A group placed on the quick-access bar: the small face.
    pButton->m_pGroup = nullptr;
    pButton->m_nSelectedState = 1;
    pButton->m_bPopupedState = FALSE;
    // The button is now 22 by 22 and covers columns 4 to 25, which makes column 26 the first one
    // that must stay empty. Without a group there is no context colour to choose an image by.
    pButton->SetRect(CRect(4, 4, 26, 26));
    pButton->SetStyle(xtpButtonIcon);
    tktest::MemoryDC dc(100, 100);
    m_pTheme->DrawRibbonGroupPopupButton(dc.dc(), pButton, TRUE);
    EXPECT_EQ(At(dc, 15, 15), Coded("RIBBONGROUPQUICKACCESS", 1));
    EXPECT_EQ(dc.Pixel(26, 15), kProbeBackground);
}

// Each icon is filled with a colour of its own, so the box around that colour gives the icon's
// exact place and size. The backdrop is 32 pixels wide: a 16-pixel icon sits on it, but a 32-pixel
// icon would cover it, and then it is left out.
TEST_F(RibbonTheme, ReducedGroupButtonIconSitsOnItsBackdropWhenSmall)
{
    constexpr UINT kSmall = 3201, kLarge = 3202;
    const COLORREF clrSmall = RGB(13, 250, 77), clrLarge = RGB(250, 140, 13);
    cbtest::AddSolidIcon(kSmall, clrSmall);
    cbtest::AddSolidIcon(kLarge, clrLarge, nullptr, CSize(32, 32));
    CXTPCommandBar bar;
    CFakeGroup group;
    auto* pButton = new CFakePopupButton;
    bar.GetControls()->AddControl(pButton);
    pButton->m_pGroup = &group;
    pButton->SetCaption("Font");
    const CSize szReduced = m_pTheme->DrawRibbonGroupPopupButton(nullptr, pButton, FALSE);
    const CRect rc(CPoint(4, 4), szReduced);
    // The icon and its backdrop are centred on the button's width, so their places are worked out
    // from this column and hold for any width the caption asks for.
    const int xCentre = rc.CenterPoint().x;

    struct Case
    {
        const char* lpszName;
        UINT nIcon;
        BOOL bEnabled;
        COLORREF clrIcon;
        // For the small icon the expected box runs from 8 pixels left of the centre to 8 right of
        // it, and starts 9 rows below the button's top. The large icon reaches 16 pixels to either
        // side and starts at row 4.
        int cxIcon, yIcon; // the icon's size and its top below the button's (0: not in its colour)
        BOOL bBackdrop;
    };
    const Case cases[] = {
        {"a small icon on the backdrop", kSmall, TRUE, clrSmall, 16, 9, TRUE},
        {"a large icon alone", kLarge, TRUE, clrLarge, 32, 4, FALSE},
        {"a disabled button's icon in its disabled look", kSmall, FALSE, clrSmall, 0, 0, TRUE},
        {"no icon", 0, TRUE, (COLORREF)-1, 0, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        pButton->SetIconId((int)c.nIcon);
        pButton->SetEnabled(c.bEnabled);
        pButton->SetRect(rc);
        tktest::MemoryDC dc(100, 100);
        m_pTheme->DrawRibbonGroupPopupButton(dc.dc(), pButton, TRUE);
        // With no icon there is no colour to search for, so only the backdrop checks below apply.
        // For the disabled icon the expected box is empty: its plain colour may not appear
        // anywhere.
        if (c.clrIcon != (COLORREF)-1)
        {
            const CRect rcIcon =
                c.cxIcon ? CRect(CPoint(xCentre - c.cxIcon / 2, rc.top + c.yIcon), CSize(c.cxIcon, c.cxIcon))
                         : CRect(0, 0, 0, 0);
            EXPECT_EQ(InkBox(dc, c.clrIcon, CRect(0, 0, 100, 100)), rcIcon);
        }
        // The 32-pixel backdrop, centred 2 pixels below the top: its rows above any icon.
        const DecodedPiece piece = DecodeAt(dc, xCentre - 10, rc.top + 3);
        EXPECT_EQ(piece.image, c.bBackdrop ? "RIBBONGROUPBUTTONICON" : "RIBBONGROUPBUTTON");
        // The backdrop starts at the second row below the top, so the row above it still has to
        // show the button's own face.
        EXPECT_EQ(DecodeAt(dc, xCentre, rc.top + 1).image, "RIBBONGROUPBUTTON") << "above the backdrop";
    }
}

// The caption is drawn with and without an option button, and the rightmost text pixel is compared
// with the limit for each. DrawRibbonGroup only keeps the room free; the button itself is drawn by
// DrawRibbonGroupOption.
TEST_F(RibbonTheme, GroupCaptionTextLeavesRoomForTheOptionButton)
{
    // A caption too long for the strip is cut with an ellipsis; the option button's room stays free.
    for (BOOL bOption : {FALSE, TRUE})
    {
        CFakeGroup group;
        group.m_bOption = bOption;
        group.m_strCaption = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
        // The text is made pure black so that the scan can recognise its pixels by an exact match.
        m_pTheme->m_clrGroupCaptionText = RGB(0, 0, 0);
        tktest::MemoryDC dc(120, 100);
        m_pTheme->DrawRibbonGroup(dc.dc(), &group);
        int nRight = 0;
        // Only the caption strip is scanned, over the group's columns 10 to 109, keeping the
        // largest column that holds a text pixel.
        for (int x = 10; x < 110; ++x)
            for (int y = 94 - m_pTheme->GetGroupCaptionHeight(); y < 94; ++y)
                if (dc.Pixel(x, y) == RGB(0, 0, 0))
                    nRight = std::max(nRight, x);
        // The option button takes a square as wide as the caption is high. With a height of 17 the
        // limit is 110 - 17 - 1 - 2 = 90 with the button, and 108 without it.
        const int nLimit = bOption ? 110 - m_pTheme->GetGroupCaptionHeight() - 1 - 2 : 110 - 2;
        // Some text must have been found. Otherwise the starting value 0 would satisfy the limit
        // even if the caption were not drawn at all.
        EXPECT_GT(nRight, 0) << bOption;
        EXPECT_LT(nRight, nLimit) << bOption;
    }
}

// One control is drawn by four methods, each on its own canvas, because they read its state
// differently. The quick-access buttons have a band for an open popup but none for pressed, so a
// pressed one stays at 1. The scroll and option buttons have a band for pressed and ignore the
// popup state.
TEST_F(RibbonTheme, SmallButtonsOfTheRibbon)
{
    CXTPCommandBar bar;
    bar.SetType(xtpBarTypeNormal);
    CStateControl* pButton = AddStateControl(bar, xtpControlButton, "");
    pButton->SetRect(CRect(4, 4, 30, 30));
    struct Case
    {
        int nSelected, nPressed;
        BOOL bPopuped;
        int nQuickBand, nScrollBand, nOptionBand;
    };
    const Case cases[] = {
        {0, 0, FALSE, 0, 0, 0},
        {1, 0, FALSE, 1, 1, 1},
        {1, 1, FALSE, 1, 2, 2},
        {0, 0, TRUE, 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSelected) + std::to_string(c.nPressed) + std::to_string(c.bPopuped));
        pButton->m_nSelectedState = c.nSelected;
        pButton->m_nPressedState = c.nPressed;
        pButton->m_bPopupedState = c.bPopuped;
        tktest::MemoryDC quick(40, 40), more(40, 40), scroll(40, 40), option(40, 40);
        m_pTheme->DrawRibbonQuickAccessButton(quick.dc(), pButton);
        EXPECT_EQ(At(quick, 17, 17), Coded("RIBBONQUICKACCESSBUTTON", c.nQuickBand));
        m_pTheme->DrawRibbonQuickAccessMoreButton(more.dc(), pButton);
        EXPECT_EQ(At(more, 17, 17), Coded("RIBBONQUICKACCESSMORE", c.nQuickBand));
        m_pTheme->DrawRibbonGroupsScrollButton(scroll.dc(), pButton, TRUE);
        // The scroll button consists of two images, a face read near its left edge and a glyph
        // read at its centre. Both have to take the same band.
        EXPECT_EQ(DecodeAt(scroll, 6, 17).image, "RIBBONGROUPSSCROLLLEFT");
        EXPECT_EQ(DecodeAt(scroll, 6, 17).band, c.nScrollBand);
        EXPECT_EQ(DecodeAt(scroll, 17, 17).image, "RIBBONGROUPSSCROLLLEFTGLYPH");
        EXPECT_EQ(DecodeAt(scroll, 17, 17).band, c.nScrollBand);
        // The returned size does not depend on the control's rectangle, which is 26 by 26 here.
        EXPECT_EQ(m_pTheme->DrawRibbonGroupOption(option.dc(), pButton, TRUE), CSize(15, 14));
        EXPECT_EQ(At(option, 17, 17), Coded("RIBBONOPTIONBUTTON", c.nOptionBand));
        EXPECT_EQ(option.Pixel(2, 2), kProbeBackground);
    }
}

// The orb's image depends on the button's size, and its band on the state, where an open popup
// wins over selected. If either the caption or the tab row is missing, the button is drawn as an
// ordinary tool bar button instead.
TEST_F(RibbonTheme, SystemButtonOrbBySizeAndStateOrAToolBarButton)
{
    struct Case
    {
        // The size cases surround a threshold. A rectangle from 10 to 64 is 54 pixels and still
        // gets the ordinary orb, while 10 to 65 is 55 and gets the larger one. Both sides must
        // reach 55: a button of 55 by 30 keeps the ordinary orb.
        CRect rc;
        int nSelected;
        BOOL bPopuped, bCaption, bTabRow;
        const char* lpszImage; // at the centre
        int nBand;
    };
    const Case cases[] = {
        {CRect(10, 10, 54, 54), 0, FALSE, TRUE, TRUE, "FRAMESYSTEMBUTTON", 0},
        {CRect(10, 10, 54, 54), 1, FALSE, TRUE, TRUE, "FRAMESYSTEMBUTTON", 1},
        {CRect(10, 10, 54, 54), 1, TRUE, TRUE, TRUE, "FRAMESYSTEMBUTTON", 2},
        {CRect(10, 10, 64, 64), 0, FALSE, TRUE, TRUE, "FRAMESYSTEMBUTTON", 0},
        {CRect(10, 10, 65, 65), 1, FALSE, TRUE, TRUE, "FRAMESYSTEMBUTTON52", 1},
        {CRect(10, 10, 65, 40), 0, FALSE, TRUE, TRUE, "FRAMESYSTEMBUTTON", 0},
        {CRect(10, 10, 42, 32), 1, FALSE, FALSE, TRUE, "TOOLBARBUTTONS22", 0},
        {CRect(10, 10, 42, 32), 1, FALSE, TRUE, FALSE, "TOOLBARBUTTONS22", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rc.Width()) + "x" + std::to_string(c.rc.Height()) + ": " +
                     std::to_string(c.nSelected) + std::to_string(c.bPopuped) + std::to_string(c.bCaption) +
                     std::to_string(c.bTabRow));
        CFakeRibbonOnBar bar;
        bar.m_bCaption = c.bCaption;
        bar.m_bTabRow = c.bTabRow;
        CStateControl* pButton = AddStateControl(bar, xtpControlButton, "");
        pButton->SetRect(c.rc);
        pButton->m_nSelectedState = c.nSelected;
        pButton->m_bPopupedState = c.bPopuped;
        tktest::MemoryDC dc(80, 80);
        m_pTheme->DrawRibbonSystemButton(dc.dc(), pButton);
        const CPoint pt = c.rc.CenterPoint();
        const DecodedPiece piece = DecodeAt(dc, pt.x, pt.y);
        EXPECT_EQ(piece.image, c.lpszImage);
        EXPECT_EQ(piece.band, c.nBand);
        EXPECT_EQ(dc.Pixel(79, 79), kProbeBackground);
    }
}

// An opaque icon of one colour for a window: its own or its class's.
HICON SolidWindowIcon(COLORREF clr, int nSize)
{
    gditest::Canvas colour(nSize, nSize, clr);
    HBITMAP hColour = colour.Detach();
    HBITMAP hMask = ::CreateBitmap(nSize, nSize, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, hMask, hColour};
    // Windows copies both bitmaps into the new icon, so they are deleted here. The icon belongs to
    // the caller, who has to destroy it.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hMask);
    ::DeleteObject(hColour);
    return hIcon;
}

// The cases walk down the order in which an icon is looked for: the button's own image, the icon
// of its command, the frame's large icon, and last the icon of the frame's window class. In each
// case the icons further down the list are present as well where possible, so that the order and
// not mere presence is tested.
TEST_F(RibbonTheme, SystemButtonIconOfItsCommandOrItsOwnElseTheFramesOnTheOrb)
{
    constexpr UINT kCommand = 3101, kOwn = 3102, kWide = 3103;
    // All five icons differ in colour, so the colour found on the canvas tells which source was
    // used, and its box tells the size it was drawn at.
    const COLORREF clrCommand = RGB(13, 250, 77), clrOwn = RGB(250, 140, 13), clrWide = RGB(77, 13, 250);
    const COLORREF clrFrameBig = RGB(200, 200, 7), clrClass = RGB(7, 200, 200);
    cbtest::AddSolidIcon(kCommand, clrCommand);
    cbtest::AddSolidIcon(kOwn, clrOwn, nullptr, CSize(32, 32));
    cbtest::AddSolidIcon(kWide, clrWide, nullptr, CSize(48, 20));
    // The frame's icons are larger than the 32 x 32 they are drawn at.
    const HICON hFrameBig = SolidWindowIcon(clrFrameBig, 48), hClass = SolidWindowIcon(clrClass, 40);

    struct Case
    {
        const char* lpszName;
        UINT nCommand, nOwnIcon;
        BOOL bFrameBig, bClassIcon;
        COLORREF clrIcon; // the colour of the icon drawn, (COLORREF)-1 for none
        CSize szIcon;
        BOOL bOrb;
    };
    const Case cases[] = {
        {"the command's icon", kCommand, 0, TRUE, TRUE, clrCommand, CSize(16, 16), TRUE},
        {"its own image before the command's", kCommand, kOwn, TRUE, TRUE, clrOwn, CSize(32, 32), TRUE},
        {"a picture wider than 32 alone", 0, kWide, TRUE, TRUE, clrWide, CSize(48, 20), FALSE},
        {"none: the frame's large icon", 0, 0, TRUE, TRUE, clrFrameBig, CSize(32, 32), TRUE},
        {"none: the frame class's icon", 0, 0, FALSE, TRUE, clrClass, CSize(32, 32), TRUE},
        {"no icon anywhere", 0, 0, FALSE, FALSE, (COLORREF)-1, CSize(0, 0), TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        CWnd frame;
        // The class icon is part of the window class, so the frame is created anew for each case,
        // with a class registered for the icon wanted.
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, NULL, NULL, c.bClassIcon ? hClass : NULL), "Frame",
                                   WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        if (c.bFrameBig)
            frame.SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hFrameBig);
        CFakeRibbonOnBar bar;
        bar.m_pFrame = &frame;
        CStateControl* pButton = AddStateControl(bar, xtpControlButton, "");
        pButton->SetID((int)c.nCommand);
        pButton->SetIconId((int)c.nOwnIcon);
        // The button is 44 by 44 with its centre at (32, 32), and the 40-pixel orb therefore
        // covers 12 to 51 in both directions. All the probes below rely on these numbers.
        pButton->SetRect(CRect(10, 10, 54, 54));
        tktest::MemoryDC dc(80, 80);
        m_pTheme->DrawRibbonSystemButton(dc.dc(), pButton);

        // Centred on the button's centre (32, 32).
        if (c.clrIcon != (COLORREF)-1)
        {
            // A 16-pixel icon is expected from 24 to 40. The 48 by 20 picture runs from (8, 22) to
            // (56, 42), which is wider than the orb.
            const CRect rcIcon(CPoint(32 - c.szIcon.cx / 2, 32 - c.szIcon.cy / 2), c.szIcon);
            EXPECT_EQ(InkBox(dc, c.clrIcon, CRect(0, 0, 80, 80)), rcIcon);
        }
        // The 40-pixel orb from (12, 12) shows around the icon; a wide picture stands alone.
        for (CPoint pt : {CPoint(32, 14), CPoint(14, 32)})
        {
            // For the wide picture only the probe at (32, 14) can show that the orb is missing.
            // The other one, (14, 32), lies within the picture itself, and the check on the row
            // leaves it out.
            if (c.bOrb)
            {
                EXPECT_EQ(DecodeAt(dc, pt.x, pt.y).image, "FRAMESYSTEMBUTTON");
            }
            else if (pt.y < 22)
            {
                EXPECT_EQ(dc.Pixel(pt.x, pt.y), kProbeBackground);
            }
        }
        // With no icon to cover it, the orb must also be visible at its very centre.
        if (c.szIcon.cx == 0)
        {
            EXPECT_EQ(DecodeAt(dc, 32, 32).image, "FRAMESYSTEMBUTTON");
        }
        // The window goes before the next round creates another, and the icons are destroyed only
        // after the loop, when no window uses them any more.
        frame.DestroyWindow();
    }
    ::DestroyIcon(hFrameBig);
    ::DestroyIcon(hClass);
}

TEST_F(RibbonTheme, SystemButtonOrbLosesItsRowsAboveTheWindowsTop)
{
    // The canvas shows 20 rows above the window's top (logical row 0); the 40-pixel orb, centred on
    // row 8, reaches 12 rows above it. Pixels are read at logical coordinates.
    CFakeRibbonOnBar bar;
    CStateControl* pButton = AddStateControl(bar, xtpControlButton, "");
    // The rectangle runs from row -14 to row 30, so its centre is row 8 and the orb covers rows
    // -12 to 27. The three columns read below all lie inside the orb's columns 12 to 51.
    pButton->SetRect(CRect(10, -14, 54, 30));
    tktest::MemoryDC dc(80, 60);
    ::SetViewportOrgEx(dc.hdc(), 0, 20, nullptr);
    CRect rcClipBefore;
    // The clip is recorded after the origin has been moved, because the clip box is given in
    // logical coordinates and has to be compared with one taken under the same origin.
    dc.dc()->GetClipBox(rcClipBefore);
    m_pTheme->DrawRibbonSystemButton(dc.dc(), pButton);
    for (int x : {20, 32, 44})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(dc.Pixel(x, -1), kProbeBackground) << "the row just above the window";
        EXPECT_EQ(dc.Pixel(x, -12), kProbeBackground) << "the orb's first row";
        EXPECT_EQ(DecodeAt(dc, x, 0).image, "FRAMESYSTEMBUTTON") << "the window's top row";
    }
    // The lower part of the orb must be complete. This shows that the rows above the window are
    // cut off, and that the orb is neither moved down nor squeezed into the visible part.
    EXPECT_EQ(DecodeAt(dc, 32, 27).image, "FRAMESYSTEMBUTTON") << "the orb's last row";
    EXPECT_EQ(dc.Pixel(32, 28), kProbeBackground);
    CRect rcClipAfter;
    dc.dc()->GetClipBox(rcClipAfter);
    // The other ribbon parts are drawn on the same device context, so a clip left behind would cut
    // them off too.
    EXPECT_EQ(rcClipAfter, rcClipBefore) << "the clip is the caller's again";
}

// The caption is drawn as left, centre and right images across 26 rows, with band 0 for an active
// frame and 1 for an inactive one. The quick-access area and the context headers are painted over
// it. Under desktop composition the images give way to a plain black fill.
TEST_F(RibbonTheme, FrameCaptionWithAndWithoutComposition)
{
    CFakeRibbonBar ribbon;
    // The three headers touch each other and have the colours 1, 0 and 2. The third has a valid
    // colour but stands behind the one without, so it shows whether drawing stops there or merely
    // skips a header.
    ribbon.m_headers = {CFakeHeader(CRect(100, 4, 130, 26), 1), CFakeHeader(CRect(130, 4, 160, 26), 0),
                        CFakeHeader(CRect(160, 4, 190, 26), 2)};
    for (BOOL bActive : {TRUE, FALSE})
    {
        tktest::MemoryDC dc(200, 40);
        m_pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, bActive);
        EXPECT_EQ(DecodeAt(dc, 1, 13).image, "FRAMETOPLEFT");
        EXPECT_EQ(DecodeAt(dc, 15, 13).image, "FRAMETOPCENTER");
        EXPECT_EQ(DecodeAt(dc, 15, 13).band, bActive ? 0 : 1);
        EXPECT_EQ(DecodeAt(dc, 198, 13).image, "FRAMETOPRIGHT");
        // The quick-access area 15 pixels left of the bar, from its top + 2.
        EXPECT_EQ(DecodeAt(dc, 60, 14).image, "RIBBONQUICKACCESSAREA");
        EXPECT_EQ(DecodeAt(dc, 26, 14).image, "RIBBONQUICKACCESSAREA");
        // The first header; the header without a colour has no image, and ends the row.
        EXPECT_EQ(DecodeAt(dc, 115, 15).image, "ContextTabBlueHeader");
        EXPECT_EQ(DecodeAt(dc, 145, 15).image, "FRAMETOPCENTER");
        EXPECT_EQ(DecodeAt(dc, 175, 15).image, "FRAMETOPCENTER");
        // Row 30 lies below the caption's 26 rows and belongs to the tab row, which this method
        // must leave alone.
        EXPECT_EQ(dc.Pixel(30, 30), kProbeBackground);
    }

    ribbon.m_bDwm = TRUE;
    tktest::MemoryDC dc(200, 40);
    m_pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, TRUE);
    // On a composed frame, black pixels painted by GDI let the glass through, so the caption has
    // to be black where no piece is drawn. The quick-access area has a separate image for this
    // background.
    EXPECT_EQ(dc.Pixel(15, 13), RGB(0, 0, 0));
    EXPECT_EQ(DecodeAt(dc, 60, 14).image, "RIBBONQUICKACCESSAREADWM");
}

// The small icon takes the place of the system button, so the same ribbon is drawn with the button
// and without it. With the button, the icon's colour may not appear anywhere on the canvas.
TEST_F(RibbonTheme, WithoutASystemButtonTheCaptionShowsTheFramesSmallIcon)
{
    struct CNoOrbRibbon : CFakeRibbonBar
    {
        BOOL HasSystemButton() const override { return m_bOrb; }
        BOOL m_bOrb = FALSE;
    };
    const COLORREF clrIcon = RGB(230, 20, 160);
    const HICON hSmall = SolidWindowIcon(clrIcon, 16);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    frame.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hSmall);
    CNoOrbRibbon ribbon;
    ribbon.m_pFrame = &frame;
    for (BOOL bOrb : {FALSE, TRUE})
    {
        ribbon.m_bOrb = bOrb;
        tktest::MemoryDC dc(200, 40);
        m_pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, TRUE);
        // 10 pixels in from the caption's left, centred in its 26 rows.
        const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
        // With the usual small icon of 16 by 16 the box is expected from (10, 5) to (26, 21),
        // since (26 - 16) / 2 is 5. The sizes come from the system metrics, so the test also holds
        // where small icons are larger.
        EXPECT_EQ(InkBox(dc, clrIcon, CRect(0, 0, 200, 40)),
                  bOrb ? CRect(0, 0, 0, 0) : CRect(CPoint(10, (26 - cy) / 2), CSize(cx, cy)))
            << bOrb;
    }
    // The window is destroyed first because it still refers to the icon that was set on it.
    frame.DestroyWindow();
    ::DestroyIcon(hSmall);
}

// A short and a long title are drawn, and the place of the ink is compared with the same text
// drawn directly. A title that fits is centred in the text rectangle; one that does not starts at
// its left edge, so that its beginning stays readable.
TEST_F(RibbonTheme, CaptionTextCentredWhenItFitsElseFromTheLeft)
{
    CFont* pFont = &m_pTheme->GetFramePaintManager()->m_fntFrameCaption;
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const CRect rcText = CFakeRibbonBar().GetCaptionTextRect();
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CFakeRibbonBar ribbon;
    ribbon.m_pFrame = &frame;
    tktest::MemoryDC bare(200, 40);
    // This canvas is drawn before a title is set and is the reference for all that follows.
    // Comparing with it finds the text without knowing its colour or what lies behind it.
    m_pTheme->DrawRibbonFrameCaption(bare.dc(), &ribbon, TRUE);
    for (const char* lpszText : {"Editor", "Level one of the long campaign - Editor"})
    {
        SCOPED_TRACE(lpszText);
        frame.SetWindowText(lpszText);
        tktest::MemoryDC dc(200, 40);
        m_pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, TRUE);
        // The text's ink: where the caption differs from the one without text.
        CRect rcInk(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        // The box starts inside out, with its left and top at the largest integer, so the first
        // differing pixel sets all four sides. If nothing differs, the left side keeps its
        // starting value, and that is what the check after the loop looks for.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (dc.Pixel(x, y) != bare.Pixel(x, y))
                    rcInk = CRect(std::min((int)rcInk.left, x), std::min((int)rcInk.top, y),
                                  std::max((int)rcInk.right, x + 1), std::max((int)rcInk.bottom, y + 1));
        ASSERT_NE(rcInk.left, INT_MAX);
        tktest::MemoryDC measure(4, 4);
        CXTPFontDC font(measure.dc(), pFont);
        // The expected alignment follows from measuring in the same font and not from a fixed
        // list. A different font may therefore change which titles fit without making the test
        // wrong.
        const BOOL bFits = measure.dc()->GetTextExtent(lpszText).cx <= rcText.Width();
        const CRect rcExpected =
            ExpectedInk(pFont, lpszText, rcText, nFormat | (bFits ? DT_CENTER : DT_LEFT), CSize(200, 40));
        // One pixel of tolerance is allowed because the boxes are found in different ways: here by
        // any pixel that differs, in ExpectedInk by pixels of the exact text colour.
        EXPECT_NEAR(rcInk.left, rcExpected.left, 1);
        // The right end is only compared for a title that fits. The long one is cut, so all that
        // is asked of it is to stay inside the rectangle.
        if (bFits)
        {
            EXPECT_NEAR(rcInk.right, rcExpected.right, 1);
        }
        EXPECT_GE(rcInk.left, rcText.left);
        EXPECT_LE(rcInk.right, rcText.right);
    }
    frame.DestroyWindow();
}

// The fake style library records the calls it receives, and the test reads the text, state and
// options from that record, not from the picture. The last part makes the fake refuse the window
// class, after which no themed text may be recorded.
TEST_F(RibbonTheme, GlassCaptionTextGlowsThroughTheWindowStyleOrFallsBackToPlainText)
{
    struct CInstalled
    {
        // Installing in a constructor and removing in the destructor takes the fake away even when
        // one of the fatal assertions below leaves the test early.
        CInstalled() { fake_uxtheme::Install(); }
        ~CInstalled() { fake_uxtheme::Uninstall(); }
    } installed;
    ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Level one", WS_POPUP | WS_CAPTION, CRect(0, 0, 200, 120),
                               nullptr, 0));
    CFakeRibbonBar ribbon;
    ribbon.m_bDwm = TRUE;
    ribbon.m_pFrame = &frame;
    for (BOOL bActive : {TRUE, FALSE})
    {
        SCOPED_TRACE(bActive);
        // The record grows with every call, so it is emptied before each drawing. The count of
        // exactly one text, and the search for the first calls, depend on that.
        fake_uxtheme::Fake().texts.clear();
        fake_uxtheme::Fake().calls.clear();
        tktest::MemoryDC dc(200, 40);
        m_pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, bActive);
        const auto& texts = fake_uxtheme::Fake().texts;
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].themeClass, L"WINDOW");
        EXPECT_EQ(texts[0].text, L"Level one");
        EXPECT_EQ(texts[0].part, 1);
        EXPECT_EQ(texts[0].state, bActive ? 1 : 2);
        EXPECT_EQ(texts[0].optionFlags, 0x2000u | 0x800u);
        EXPECT_EQ(texts[0].glowSize, 8);
        // Only these four flags are compared. The alignment flag depends on whether the title
        // fits, and is left out of the check by the mask.
        EXPECT_EQ(texts[0].flags & (DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS),
                  UINT(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS));
        const auto& calls = fake_uxtheme::Fake().calls;
        const auto itBegin = std::find(calls.begin(), calls.end(), "BeginBufferedPaint");
        const auto itText = std::find(calls.begin(), calls.end(), "DrawThemeTextEx");
        const auto itEnd = std::find(calls.begin(), calls.end(), "EndBufferedPaint");
        // The glowing text has to be drawn into the buffer, so its first call must be recorded
        // after the buffer has been opened.
        EXPECT_TRUE(itBegin < itText && itText < itEnd);
    }
    // A style without the window class: the text is drawn plainly.
    fake_uxtheme::Fake().refusedClass = L"WINDOW";
    fake_uxtheme::Fake().texts.clear();
    tktest::MemoryDC dc(200, 40);
    // The frame and its title are the same as before, so the refused class is the only reason for
    // the record to stay empty.
    m_pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, TRUE);
    EXPECT_TRUE(fake_uxtheme::Fake().texts.empty());
    frame.DestroyWindow();
}

// Captions on a glass frame, with the recording visual styles whose "WINDOW" caption text has a
// colour of its own for each state, so that the glowing text is told apart from the plain one.
class RibbonGlass : public RibbonTheme
{
protected:
    static constexpr COLORREF kActiveGlow = RGB(250, 20, 20);
    static constexpr COLORREF kInactiveGlow = RGB(20, 20, 250);
    static constexpr COLORREF kTabText = RGB(20, 200, 20);
    // These are the flags shared by frame and header captions. The tests use them to draw their
    // expected text, so they must agree with the flags the theme draws with; alignment is added
    // where it is needed.
    static constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

    // The fake is installed before the library is loaded and before the colours are set in it.
    // Each colour is stored under the class, part, state and property it will be asked for. The
    // tab colour set gets a third colour, which marks captions drawn plainly and not through the
    // style.
    void SetUp() override
    {
        RibbonTheme::SetUp();
        fake_uxtheme::Install();
        ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
        fake_uxtheme::Fake().colors[{L"WINDOW", 1, 1, TMT_TEXTCOLOR}] = kActiveGlow;
        fake_uxtheme::Fake().colors[{L"WINDOW", 1, 2, TMT_TEXTCOLOR}] = kInactiveGlow;
        m_pTheme->GetTabPaintManager()->GetColorSet()->m_clrNormalText.SetStandardValue(kTabText);
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Level one", WS_POPUP | WS_CAPTION,
                                     CRect(0, 0, 200, 120), nullptr, 0));
        // The second window is there to take the activation. Making it the active one is how the
        // tests turn the first frame inactive.
        ASSERT_TRUE(m_other.CreateEx(0, AfxRegisterWndClass(0), "Other", WS_POPUP | WS_CAPTION, CRect(0, 0, 50, 50),
                                     nullptr, 0));
        m_ribbon.m_bDwm = TRUE;
        m_ribbon.m_pFrame = &m_frame;
    }
    // The windows are destroyed while the fake is still installed, and the base fixture comes
    // last, the reverse of SetUp.
    void TearDown() override
    {
        m_frame.DestroyWindow();
        m_other.DestroyWindow();
        fake_uxtheme::Uninstall();
        RibbonTheme::TearDown();
    }
    // Brings the real window into the state the theme will ask Windows about, and checks that it
    // got there. The fatal assertions leave only this helper, so the calling test goes on after a
    // failure.
    void SetFrameState(BOOL bActive, BOOL bZoomed)
    {
        // The order matters. Showing a window this way also activates it, so the active window is
        // chosen afterwards; the other way round, the frame would be active even in the inactive
        // case.
        m_frame.ShowWindow(bZoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ::SetActiveWindow(bActive ? m_frame.GetSafeHwnd() : m_other.GetSafeHwnd());
        ASSERT_EQ(!!m_frame.IsZoomed(), !!bZoomed);
        ASSERT_EQ(::GetActiveWindow() == m_frame.GetSafeHwnd(), !!bActive);
    }

    CWnd m_frame, m_other;
    CFakeRibbonBar m_ribbon;
};

// The caption text is painted into a buffer that covers the text rectangle, and reaches the frame
// when the buffer ends. A maximised frame does without the buffer. The three colours tell the
// active, inactive and maximised ways apart in the picture.
TEST_F(RibbonGlass, CaptionTextGlowsIntoTheFrameFromItsBufferAtItsPlace)
{
    struct Case
    {
        BOOL bActive, bZoomed;
        COLORREF clrText;
        size_t nBuffers;
    };
    const Case cases[] = {
        {TRUE, FALSE, kActiveGlow, 1},
        {FALSE, FALSE, kInactiveGlow, 1},
        // A maximised frame's caption is white, drawn straight into the frame.
        {TRUE, TRUE, RGB(255, 255, 255), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bActive) + std::to_string(c.bZoomed));
        SetFrameState(c.bActive, c.bZoomed);
        fake_uxtheme::Fake().buffers.clear();
        tktest::MemoryDC dc(200, 40);
        CRect rcInkAtEnd(-1, -1, -1, -1);
        // The hook runs just before the buffer is ended and records the ink the frame shows by
        // then. It captures variables of this round by reference, so it has to be cleared after
        // the drawing, before they go out of scope.
        fake_uxtheme::Fake().beforeBufferEnd = [&] { rcInkAtEnd = InkBox(dc, c.clrText, CRect(0, 0, 200, 40)); };
        m_pTheme->DrawRibbonFrameCaption(dc.dc(), &m_ribbon, c.bActive);
        fake_uxtheme::Fake().beforeBufferEnd = nullptr;

        // The caption-text rectangle, lower by half the frame border when maximised; the text fits,
        // so it is centred.
        CRect rcText = m_ribbon.GetCaptionTextRect();
        // With a frame border of 8, for example, the text of a maximised frame is expected 4
        // pixels lower.
        if (c.bZoomed)
            rcText.OffsetRect(0, m_ribbon.GetFrameBorder() / 2);
        const CRect rcExpected = ExpectedInk(&m_pTheme->GetFramePaintManager()->m_fntFrameCaption, "Level one", rcText,
                                             kFormat | DT_CENTER, CSize(200, 40));
        // An empty expected box would also match a caption that was not drawn at all, so it is
        // ruled out before the comparison.
        ASSERT_FALSE(rcExpected.IsRectEmpty());
        EXPECT_EQ(InkBox(dc, c.clrText, CRect(0, 0, 200, 40)), rcExpected);
        const auto& buffers = fake_uxtheme::Fake().buffers;
        ASSERT_EQ(buffers.size(), c.nBuffers);
        if (c.nBuffers)
        {
            // The buffer is limited to the text rectangle, so copying it back cannot touch the
            // icon, the quick-access area or the headers beside it.
            EXPECT_EQ(CRect(buffers[0].rect), rcText);
            EXPECT_EQ(buffers[0].format, (int)BPBF_TOPDOWNDIB);
            EXPECT_EQ(buffers[0].ended, 1);
            EXPECT_TRUE(rcInkAtEnd.IsRectEmpty()) << "the text is only in the buffer before it ends";
        }
        // The buffer began as a copy of the glass beneath: none of its undefined contents show.
        EXPECT_TRUE(InkBox(dc, fake_uxtheme::kStaleBufferColor, CRect(0, 0, 200, 40)).IsRectEmpty());
        // The corner of the text rectangle holds no glyphs. It has to remain black in the
        // maximised case too, as any other colour would show up as a box around the title.
        EXPECT_EQ(dc.Pixel(rcText.left + 1, rcText.top + 1), RGB(0, 0, 0));
    }
}

// Header captions are themed only when three things hold together: the frame is glass, it is not
// maximised, and the style knows the window class. A maximised glass frame gets white text, and in
// the other cases the plain text colour of the tabs is used.
TEST_F(RibbonGlass, ContextHeaderCaptionsGlowOnGlassAndArePlainElsewhere)
{
    struct Case
    {
        const char* lpszName;
        BOOL bDwm, bFrameTheme, bActive, bZoomed, bWindowStyle;
        COLORREF clrText;
        int nGlowState; // 0: no themed text
    };
    const Case cases[] = {
        {"plain, frame drawn", FALSE, TRUE, TRUE, FALSE, TRUE, kTabText, 0},
        {"plain, frame not drawn", FALSE, FALSE, TRUE, FALSE, TRUE, kTabText, 0},
        {"glass, active", TRUE, TRUE, TRUE, FALSE, TRUE, kActiveGlow, 1},
        {"glass, inactive", TRUE, TRUE, FALSE, FALSE, TRUE, kInactiveGlow, 2},
        {"glass, maximised", TRUE, TRUE, TRUE, TRUE, TRUE, RGB(255, 255, 255), 0},
        {"glass without the window style", TRUE, TRUE, TRUE, FALSE, FALSE, kTabText, 0},
    };
    const CString captions[] = {"Design", "Layout"};
    // The headers share the edge at column 100 and have different colours and captions, so text
    // placed by the wrong header's rectangle would be noticed.
    m_ribbon.m_headers = {CFakeHeader(CRect(20, 12, 100, 38), 1, captions[0]),
                          CFakeHeader(CRect(100, 12, 180, 38), 2, captions[1])};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        SetFrameState(c.bActive, c.bZoomed);
        m_ribbon.m_bDwm = c.bDwm;
        m_ribbon.m_bFrameTheme = c.bFrameTheme;
        fake_uxtheme::Fake().refusedClass = c.bWindowStyle ? L"" : L"WINDOW";
        fake_uxtheme::Fake().texts.clear();
        fake_uxtheme::Fake().buffers.clear();
        tktest::MemoryDC dc(200, 40);
        m_pTheme->DrawRibbonContextTabHeaders(dc.dc(), &m_ribbon);

        for (size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            // 6 pixels in, 2 up, and up by the frame border when the ribbon draws the frame.
            CRect rcText = m_ribbon.m_headers[i].m_rc;
            // The first header begins at (20, 12). Its text is expected from column 26 and row 10,
            // and higher still by the frame border when the ribbon draws the frame. Only the left
            // side moves in; the right side stays at the header's edge.
            rcText.left += 6;
            rcText.OffsetRect(0, c.bFrameTheme ? -2 - m_ribbon.GetFrameBorder() : -2);
            const CRect rcExpected =
                ExpectedInk(m_pTheme->GetTabPaintManager()->GetFont(), captions[i], rcText, kFormat, CSize(200, 40));
            ASSERT_FALSE(rcExpected.IsRectEmpty());
            // Moved up, the text can rise above the header, so the search covers both rectangles
            // together. It still ends at the header's sides, which keeps out the neighbour's
            // caption in the same colour.
            EXPECT_EQ(InkBox(dc, c.clrText, m_ribbon.m_headers[i].m_rc | rcText), rcExpected);
        }
        const auto& texts = fake_uxtheme::Fake().texts;
        // Either both captions go through the style or neither does. The fallback may not be taken
        // for one header alone.
        ASSERT_EQ(texts.size(), c.nGlowState ? 2u : 0u);
        for (size_t i = 0; i < texts.size(); ++i)
        {
            EXPECT_EQ(texts[i].themeClass, L"WINDOW");
            EXPECT_EQ(texts[i].text, std::wstring(i ? L"Layout" : L"Design"));
            EXPECT_EQ(texts[i].part, 1);
            EXPECT_EQ(texts[i].state, c.nGlowState);
            EXPECT_EQ(texts[i].optionFlags, 0x2000u | 0x800u);
            EXPECT_EQ(texts[i].glowSize, 8);
        }
        // Each glowing caption has a buffer of its own, and a caption drawn plainly opens none.
        EXPECT_EQ(fake_uxtheme::Fake().buffers.size(), texts.size());
        EXPECT_TRUE(InkBox(dc, fake_uxtheme::kStaleBufferColor, CRect(0, 0, 200, 40)).IsRectEmpty());
    }
}

// With the groups hidden, the fill ends in a shadow line and a highlight line in rows 118 and 119.
// While the ribbon draws the frame, the caption's rows are left alone. With the quick-access bar
// below, the two closing lines give way to the plain face, and the bar's own frame follows
// underneath.
TEST_F(RibbonTheme, QuickAccessBarAndAreaFills)
{
    CFakeRibbonBar ribbon;
    ribbon.m_bGroupsVisible = FALSE;
    tktest::MemoryDC dc(200, 150);
    m_pTheme->FillRibbonQuickAccessBar(dc.dc(), &ribbon);
    // Below the caption: the face; the minimised ribbon's closing lines.
    EXPECT_EQ(dc.Pixel(100, 10), kProbeBackground);
    EXPECT_EQ(dc.Pixel(100, 60), m_pTheme->m_clrRibbonFace);
    EXPECT_EQ(dc.Pixel(100, 118), m_pTheme->m_clrMinimizedFrameEdgeShadow);
    EXPECT_EQ(dc.Pixel(100, 119), m_pTheme->m_clrMinimizedFrameEdgeHighLight);

    ribbon.m_bQuickAccessBelow = TRUE;
    ribbon.m_bFrameTheme = FALSE;
    tktest::MemoryDC below(200, 150);
    m_pTheme->FillRibbonQuickAccessBar(below.dc(), &ribbon);
    // The ribbon no longer draws the frame here, so the rows that were left to the caption are
    // filled with the face as well.
    EXPECT_EQ(below.Pixel(100, 10), m_pTheme->m_clrRibbonFace);
    EXPECT_EQ(below.Pixel(100, 119), m_pTheme->m_clrRibbonFace);
    EXPECT_EQ(DecodeAt(below, 100, 133).image, "RIBBONQUICKACCESSFRAME");

    ribbon.m_bQuickAccessBelow = FALSE;
    tktest::MemoryDC area(200, 40);
    m_pTheme->FillRibbonQuickAccessArea(area.dc(), &ribbon);
    // This method paints the caption's image first and the quick-access area on top of it, so both
    // can be read from the same canvas, outside the area and within it.
    EXPECT_EQ(At(area, 15, 13), Coded("FRAMETOPCENTER", 0));
    EXPECT_EQ(DecodeAt(area, 60, 12).image, "RIBBONQUICKACCESSAREA");
}

TEST_F(RibbonTheme, TabAndGroupPopupFillsFollowTheContext)
{
    CFakeTab tab;
    // Colour 5 selects the picture of its context. The value 12 lies outside the range 1 to 7 and
    // has to behave like 0, just as it does for tabs and groups.
    for (const auto& [nColor, lpszImage] :
         {std::pair{0, "RIBBONGROUPS"}, std::pair{5, "CONTEXTTABPURPLECLIENT"}, std::pair{12, "RIBBONGROUPS"}})
    {
        tab.m_nContextColor = nColor;
        tktest::MemoryDC dc(100, 100);
        m_pTheme->FillRibbonTabPopupBar(dc.dc(), &tab, CRect(5, 5, 95, 95));
        EXPECT_EQ(At(dc, 50, 50), Coded(lpszImage, 0)) << nColor;
        // The rectangle starts at column 5, so column 4 shows that the picture does not spill over
        // its left edge.
        EXPECT_EQ(dc.Pixel(4, 50), kProbeBackground);
    }
}

TEST_F(RibbonTheme, GroupMoreAndToolBarPopupFills)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    // The fills take their area from the popup's client rectangle, so a real window of 120 by 60
    // pixels is needed, although it is never shown.
    ASSERT_TRUE(pPopup->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 120, 60), nullptr, 0));
    // The group's popup: its client grown by 3 pixels under the groups' picture of its context.
    CFakeGroup group;
    for (const auto& [nColor, lpszImage] : {std::pair{0, "RIBBONGROUPS"}, std::pair{6, "CONTEXTTABCYANCLIENT"}})
    {
        SCOPED_TRACE(nColor);
        group.m_nContextColor = nColor;
        tktest::MemoryDC dc(130, 70);
        m_pTheme->FillRibbonGroupPopupBar(dc.dc(), &group, pPopup);
        EXPECT_EQ(At(dc, 60, 30), Coded(lpszImage, 0));
        // Grown by 3, the picture covers columns -3 to 122. Column 0 is thus 3 pixels into its
        // left margin, column 6 already lies in the centre, 122 is the last column of the right
        // margin, and 123 is outside.
        EXPECT_EQ(At(dc, 0, 30), Coded(lpszImage, 0, Piece::Left));
        EXPECT_EQ(At(dc, 6, 30), Coded(lpszImage, 0, Piece::Centre));
        EXPECT_EQ(At(dc, 122, 30), Coded(lpszImage, 0, Piece::Right));
        EXPECT_EQ(dc.Pixel(123, 30), kProbeBackground);
    }
    // The more popup: its own frame, else the popup frame.
    tktest::MemoryDC more(130, 70);
    m_pTheme->FillRibbonMorePopupBar(more.dc(), pPopup);
    EXPECT_EQ(At(more, 60, 30), Coded("MOREPOPUPBARFRAME", 0));
    // This fill uses the client rectangle as it is, without growing it, so column 120 is already
    // outside.
    EXPECT_EQ(more.Pixel(120, 30), kProbeBackground);
    XTPOffice2007Images()->SetHandle(
        RibbonSetModule(imageset::CodedIni(), RibbonImages::Coded, std::regex("^MOREPOPUPBARFRAME$")),
        kDamagedIniResource);
    // The theme is selected again after the image set has been changed, and from here on the
    // returned pointer is used in place of the fixture's.
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    tktest::MemoryDC fallBack(130, 70);
    pTheme->FillRibbonMorePopupBar(fallBack.dc(), pPopup);
    EXPECT_EQ(At(fallBack, 60, 30), Coded("POPUPBARFRAME", 0));

    // The tab popup's tool bar: the ribbon face, under the ribbon theme only.
    pPopup->SetPaintManager(nullptr);
    tktest::MemoryDC face(130, 70);
    // The method is static and is given only the popup, so it has to find out for itself which
    // theme is in use.
    CXTPRibbonTheme::FillPopupToolBarClient(face.dc(), pPopup);
    EXPECT_EQ(face.Pixel(60, 30), pTheme->m_clrRibbonFace);
    EXPECT_EQ(face.Pixel(120, 30), kProbeBackground);
    // From here on the ribbon theme is no longer the current one, so the ribbon pointer is not
    // used again. Under another theme the same call must leave the canvas untouched.
    UseTheme(xtpThemeOffice2007, FALSE);
    tktest::MemoryDC other(130, 70);
    CXTPRibbonTheme::FillPopupToolBarClient(other.dc(), pPopup);
    EXPECT_EQ(other.Pixel(60, 30), kProbeBackground);
    // The window is destroyed first, and then the reference that came with creating the popup is
    // released.
    pPopup->DestroyWindow();
    pPopup->InternalRelease();
}

// A ribbon of 320 x 150 pixels: its caption with the quick-access bar and a context header, the
// tab row from x 50, and the groups below it.
class CFakeRibbonScene : public CFakeRibbonOnBar
{
public:
    // The rectangles keep the parts of the caption apart: the quick-access bar ends at column 96,
    // the title runs from 100 to 230, and the context header of the scene starts at 236.
    CRect GetClientRect() const override { return CRect(0, 0, 320, 150); }
    CRect GetCaptionRect() const override { return CRect(0, 0, 320, 26); }
    CRect GetCaptionTextRect() const override { return CRect(100, 0, 230, 26); }
    CRect GetQuickAccessRect() const override { return CRect(50, 2, 96, 24); }
};

// All the parts tested one by one above are drawn together with the real picture set. This catches
// what single probes cannot see, such as parts that overlap wrongly or a device context that one
// part leaves changed for the next.
TEST_F(RibbonTheme, ARibbonLooksAsBefore)
{
    // The picture set must be in place before the theme is selected, and the scene uses the theme
    // returned here, not the one from the fixture.
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Level 3 - Editor", WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 320, 200), nullptr, 0));
    CFakeRibbonScene ribbon;
    ribbon.m_pFrame = &frame;
    ribbon.m_headers = {CFakeHeader(CRect(236, 2, 316, 26), 3, "Terrain")};

    CFakeTabManager manager;
    manager.m_pPaintManager = pTheme->GetTabPaintManager();
    const char* captions[] = {"Home", "Insert", "Sculpt"};
    for (int i = 0; i < 3; ++i)
    {
        auto* pTab = new CFakeTab;
        pTab->SetCaption(captions[i]);
        manager.AddItem(i, pTab);
    }
    auto* pContextTab = static_cast<CFakeTab*>(manager.GetItem(2));
    pContextTab->m_nContextColor = 3;
    // The only tab of its context colour is both the first and the last of its group, so it gets a
    // separator on either side.
    pContextTab->m_bFirst = pContextTab->m_bLast = TRUE;
    manager.SetSelectedItem(manager.GetItem(0));
    manager.SetHot(manager.GetItem(2));
    manager.m_bActiveManager = TRUE;

    CFakeGroup clipboard;
    clipboard.m_rc = CRect(4, 53, 130, 146);
    clipboard.m_strCaption = "&Clipboard";
    clipboard.m_bOption = TRUE;
    CFakeGroup font;
    // A reduced group draws nothing itself, so what the scene shows of this one comes from its
    // popup button.
    font.m_bReduced = TRUE;
    font.m_bHighlighted = TRUE;
    auto* pFontButton = new CFakePopupButton;
    ribbon.GetControls()->AddControl(pFontButton);
    pFontButton->SetCaption("Font");
    pFontButton->m_pGroup = &font;
    pFontButton->m_nSelectedState = 1;
    // The button is measured first, without a device context, and then placed with the size it
    // asked for, four pixels to the right of the clipboard group.
    const CSize szFont = pTheme->DrawRibbonGroupPopupButton(nullptr, pFontButton, FALSE);
    pFontButton->SetRect(CRect(CPoint(134, 53), szFont));
    CStateControl* pOption = AddStateControl(ribbon, xtpControlButton, "");
    // The option button is 15 by 14 pixels, the size DrawRibbonGroupOption reports. It sits 2
    // pixels below the caption's top and ends one pixel before the group's right edge at 130.
    pOption->SetRect(
        CRect(114, 146 - pTheme->GetGroupCaptionHeight() + 2, 129, 146 - pTheme->GetGroupCaptionHeight() + 16));
    CStateControl* pSystem = AddStateControl(ribbon, xtpControlButton, "");
    pSystem->SetRect(CRect(4, 4, 46, 46));

    gditest::Canvas canvas(320, 150);
    CDC* pDC = CDC::FromHandle(canvas.dc());
    // The order of drawing is part of the picture. The background goes first, as it would cover
    // everything else, then the caption, tabs and groups. The system button comes last because its
    // rows 4 to 45 reach from the caption down into the tab row.
    pTheme->FillRibbonQuickAccessBar(pDC, &ribbon);
    pTheme->DrawRibbonFrameCaption(pDC, &ribbon, TRUE);
    {
        // The tab font is selected only within this block. It is put back at the closing brace,
        // before the groups draw their own text.
        CXTPFontDC fontDC(pDC, pTheme->GetTabPaintManager()->GetFont());
        // Layout gives the tabs their rectangles, so it has to come before they are drawn. The tab
        // row lies directly between the caption, which ends at 26, and the groups, which start at
        // 53.
        pTheme->GetTabPaintManager()->RepositionTabControl(&manager, pDC, CRect(50, 26, 320, 53));
        for (int i = 0; i < manager.GetItemCount(); ++i)
            pTheme->GetTabPaintManager()->GetAppearanceSet()->DrawSingleButton(pDC, manager.GetItem(i));
    }
    pTheme->DrawRibbonGroup(pDC, &clipboard);
    pTheme->DrawRibbonGroupOption(pDC, pOption, TRUE);
    pTheme->DrawRibbonGroup(pDC, &font);
    pTheme->DrawRibbonGroupPopupButton(pDC, pFontButton, TRUE);
    pTheme->DrawRibbonSystemButton(pDC, pSystem);
    EXPECT_TRUE(vextest::CompareWithReference(canvas.bitmap(), "tests/toolkit/themes/fixtures/ribbon/scene.png", 0));
    // This manager is local to the test, so no fixture empties it.
    manager.DeleteAllItems();
    frame.DestroyWindow();
}

// ---- the caption test the command bars ask ----

class CFakeRibbonCommandBar : public CXTPCommandBar
{
public:
    BOOL IsRibbonBar() const override { return m_bRibbon; }
    BOOL IsDwmEnabled() const override { return m_bDwm; }
    CRect GetRibbonCaptionRect() const override { return CRect(0, 0, 300, 26); }

    BOOL m_bRibbon = TRUE;
    BOOL m_bDwm = TRUE;
};

// A control counts as being in the caption only when its bar is a ribbon and the frame is glass;
// each of the other two cases lacks one of these. A control that merely reaches into the caption
// counts as well.
TEST_F(RibbonTheme, ControlsInTheCaptionOfAGlassRibbon)
{
    CFakeRibbonCommandBar bar;
    bar.SetType(xtpBarTypeMenuBar);
    CStateControl* pInside = AddStateControl(bar, xtpControlButton, "In");
    pInside->SetRect(CRect(40, 2, 62, 24));
    CStateControl* pEdge = AddStateControl(bar, xtpControlButton, "Edge");
    // The caption covers rows 0 to 25. This control starts at row 25 and shares one row with it,
    // while the next one starts at 26 and only touches its edge.
    pEdge->SetRect(CRect(40, 25, 62, 47));
    CStateControl* pBelow = AddStateControl(bar, xtpControlButton, "Below");
    pBelow->SetRect(CRect(40, 26, 62, 48));
    struct Case
    {
        BOOL bRibbon, bDwm;
        bool bInside, bEdge, bBelow;
    };
    for (const Case& c : {Case{TRUE, TRUE, true, true, false}, Case{TRUE, FALSE, false, false, false},
                          Case{FALSE, TRUE, false, false, false}})
    {
        bar.m_bRibbon = c.bRibbon;
        bar.m_bDwm = c.bDwm;
        EXPECT_EQ(!!XTPIsControlInRibbonCaption(pInside), c.bInside) << c.bRibbon << c.bDwm;
        EXPECT_EQ(!!XTPIsControlInRibbonCaption(pEdge), c.bEdge) << c.bRibbon << c.bDwm;
        EXPECT_EQ(!!XTPIsControlInRibbonCaption(pBelow), c.bBelow) << c.bRibbon << c.bDwm;
    }
    // Callers may ask without having a control, and the answer is then no.
    EXPECT_FALSE(XTPIsControlInRibbonCaption(nullptr));
}

// One button is taken through its states and places in turn, so each check builds on the settings
// before it. Outside a glass caption the colour follows the state; inside it, it depends on
// whether the frame is maximised.
TEST_F(RibbonTheme, TextColoursOfControlsOnARibbonBar)
{
    CFakeRibbonCommandBar bar;
    bar.SetType(xtpBarTypeMenuBar);
    bar.m_bDwm = FALSE;
    CStateControl* pButton = AddStateControl(bar, xtpControlButton, "Button");
    pButton->SetRect(CRect(40, 40, 80, 62));
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), m_pTheme->m_clrRibbonText);
    pButton->SetEnabled(FALSE);
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), m_pTheme->m_clrRibbonGrayText);
    pButton->SetEnabled(TRUE);
    CStateControl* pCheck = AddStateControl(bar, xtpControlCheckBox, "Check");
    pCheck->m_nSelectedState = 1;
    // A selected check box keeps the ribbon's text colour, unlike the selected button below.
    EXPECT_EQ(m_pTheme->GetControlTextColor(pCheck), m_pTheme->m_clrRibbonText);
    // A selected button follows the base rule.
    pButton->m_nSelectedState = 1;
    // Naming the base class in the call bypasses the ribbon theme's override, which gives the
    // colour that the base rule would choose for the same control in the same state.
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), m_pTheme->CXTPOffice2007Theme::GetControlTextColor(pButton));
    // In a glass caption: black on a frame that is not maximised (the bar has no frame here).
    pButton->m_nSelectedState = 0;
    pButton->SetRect(CRect(40, 2, 62, 24));
    bar.m_bDwm = TRUE;
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), RGB(0, 0, 0));

    // On a frame: black while it is restored, white on the glass of a maximised frame.
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    // The bar becomes a real child window of the frame, so that the frame's maximised state can
    // now be found from the bar.
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &frame, 0));
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), RGB(0, 0, 0));
    frame.ShowWindow(SW_MAXIMIZE);
    // The white text below is only meaningful if the frame really was maximised, so a failure to
    // do so stops the test here.
    ASSERT_TRUE(frame.IsZoomed());
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), RGB(255, 255, 255));
    // Below the caption the ribbon's text stays.
    pButton->SetRect(CRect(40, 40, 80, 62));
    // The frame is still maximised and the bar is still glass, so the control's place alone brings
    // back the ribbon's colour.
    EXPECT_EQ(m_pTheme->GetControlTextColor(pButton), m_pTheme->m_clrRibbonText);
    // The child window is destroyed before its parent.
    bar.DestroyWindow();
    frame.DestroyWindow();
}

// A ribbon bar whose first row of controls is a control group.
class CFakeRibbonGroupsCommandBar : public CFakeRibbonCommandBar, public IXTPRibbonControlGroupsPaint
{
public:
    // Reports one chosen control as a group of its own and all others as ungrouped. Before a
    // control is chosen, the member is null and no real control matches it.
    Segment GetControlSegment(const CXTPControl* pControl) const override
    {
        return pControl == m_pGrouped ? segmentSingle : segmentNone;
    }

    const CXTPControl* m_pGrouped = nullptr;
};

// Two exceptions to the ribbon's text colour are tested against each other. The button of a
// reduced group keeps the ribbon colour even when it is hot or open, where an ordinary selected
// button follows the base rule. A button inside a control group follows the base rule even when
// idle.
TEST_F(RibbonTheme, GroupPopupButtonsKeepTheRibbonTextAndGroupedControlsTheBaseRule)
{
    CFakeRibbonGroupsCommandBar bar;
    bar.SetType(xtpBarTypeMenuBar);
    bar.m_bDwm = FALSE;
    CFakeGroup group;
    auto* pGroupButton = new CFakePopupButton;
    pGroupButton->m_pGroup = &group;
    bar.GetControls()->AddControl(pGroupButton);
    CStateControl* pGrouped = AddStateControl(bar, xtpControlButton, "Bold");
    bar.m_pGrouped = pGrouped;
    struct Case
    {
        const char* what;
        CXTPControl* pControl;
        int nSelected;
        BOOL bPopuped, bEnabled;
        bool bRibbonText; // else the base rule's colour
    };
    const Case cases[] = {
        {"group button, idle", pGroupButton, 0, FALSE, TRUE, true},
        {"group button, hot", pGroupButton, 1, FALSE, TRUE, true},
        {"group button, open", pGroupButton, 1, TRUE, TRUE, true},
        {"grouped button, idle", pGrouped, 0, FALSE, TRUE, false},
        {"grouped button, disabled", pGrouped, 0, FALSE, FALSE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* pState = static_cast<CStateControl*>(c.pControl);
        pState->m_nSelectedState = c.nSelected;
        pState->m_bPopupedState = c.bPopuped;
        pState->SetEnabled(c.bEnabled);
        // The base colour is fetched anew for each case, after the state has been set, because the
        // base rule itself depends on that state.
        const COLORREF clrBase = m_pTheme->CXTPOffice2007Theme::GetControlTextColor(c.pControl);
        const COLORREF clrExpected = c.bRibbonText ? m_pTheme->m_clrRibbonText : clrBase;
        EXPECT_EQ(m_pTheme->GetControlTextColor(c.pControl), clrExpected);
    }
    // The cases differ from the base rule where the ribbon's colour is asked for.
    pGroupButton->m_nSelectedState = 1;
    pGroupButton->m_bPopupedState = FALSE;
    // If both rules gave the same colour for a hot group button, the table above could not tell
    // which one was used. The same is checked below for an idle grouped button, whose state is
    // first set back from the disabled case.
    EXPECT_NE(m_pTheme->CXTPOffice2007Theme::GetControlTextColor(pGroupButton), m_pTheme->m_clrRibbonText);
    pGrouped->m_nSelectedState = 0;
    pGrouped->SetEnabled(TRUE);
    EXPECT_NE(m_pTheme->CXTPOffice2007Theme::GetControlTextColor(pGrouped), m_pTheme->m_clrRibbonText);
}

} // namespace
} // namespace themetest
