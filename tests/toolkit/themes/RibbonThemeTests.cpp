// The ribbon theme over the coded image set: its construction and tab paint manager, the fonts and
// metrics it derives, the colours it reads, the faces, marks, grippers and status-bar parts it draws
// from the set, and what it draws without the set or from damaged ones. One probe pixel names the
// image, band and margin piece drawn there.
#include "tests/support/platform/Pixels.h"
#include "tests/toolkit/themes/RibbonThemeSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/tabs/manager/XTPTabManagerItem.h"
#include "toolkit/themes/XTPRibbonTheme.h"
#include "tools/imageset/ImageSetWriter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <regex>

namespace themetest
{
namespace
{

using imageset::Piece;

// Nothing of the canvas outside rc changed.
void ExpectInside(tktest::MemoryDC& dc, CSize sz, CRect rc, const char* lpszWhat)
{
    // The rectangle is half-open, as PtInRect is: for (4, 4, 64, 26) column 63 belongs to it and
    // column 64 does not, so the first column and row past the edge are already checked. Every
    // pixel of the canvas is read, so sz must not be larger than the memory DC.
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x)
            if (!rc.PtInRect(CPoint(x, y)))
            {
                // ASSERT_EQ returns from this helper alone, so one overdraw gives one message with
                // its first pixel instead of one for each pixel. The calling test carries on with
                // its next drawing.
                ASSERT_EQ(dc.Pixel(x, y), kProbeBackground) << lpszWhat << " at " << x << "," << y;
            }
}

// ---- construction and the tab paint manager ----

TEST_F(RibbonTheme, IsThemeSixWithTheRibbonsBaseSettings)
{
    // The checks below dereference the theme, so a null pointer has to end the test here.
    ASSERT_NE(dynamic_cast<CXTPRibbonTheme*>(m_pTheme), nullptr);
    EXPECT_EQ(m_pTheme->GetThemeType(), xtpThemeRibbon);
    EXPECT_TRUE(m_pTheme->m_bHotTrackingGroups);
    EXPECT_TRUE(m_pTheme->m_bClearTypeTextQuality);
    EXPECT_TRUE(m_pTheme->GetFramePaintManager()->m_bFrameStatusBar);
    EXPECT_EQ(m_pTheme->m_nSplitButtonPopupWidth, 26);
    EXPECT_EQ(m_pTheme->m_rcPopupBarBorder, CRect(0, 0, 0, 1));
    EXPECT_EQ(m_pTheme->GetShadowManager()->GetShadowOptions(), 1);
    EXPECT_EQ(m_pTheme->m_nCustomFontHeight, 0);
    EXPECT_EQ(m_pTheme->m_strStandardFace, CString("Segoe UI"));
    // The font table holds the face, so the theme's fonts take it.
    EXPECT_TRUE(CXTPDrawHelpers::FontExists("Segoe UI"));
    EXPECT_STREQ(FontOf(m_pTheme->GetRibbonFont()).lfFaceName, "Segoe UI");
}

// The sets are reached through the paint manager and cast to the ribbon's own classes, so a
// manager left with its default sets fails at the casts rather than at the single values. The null
// checks are ASSERTs because the later lines dereference the results.
TEST_F(RibbonTheme, TheTabPaintManagerHasTheRibbonsSetsAndSettings)
{
    CXTPTabPaintManager* pTabs = m_pTheme->GetTabPaintManager();
    ASSERT_NE(pTabs, nullptr);
    auto* pAppearance = dynamic_cast<CXTPRibbonTheme::CRibbonAppearanceSet*>(pTabs->GetAppearanceSet());
    ASSERT_NE(pAppearance, nullptr);
    ASSERT_NE(dynamic_cast<CXTPRibbonTheme::CRibbonColorSet*>(pTabs->GetColorSet()), nullptr);
    // The appearance set draws on behalf of a manager and points back to it; the two must refer to
    // each other.
    EXPECT_EQ(pAppearance->GetPaintManager(), pTabs);
    EXPECT_EQ(pAppearance->GetHeaderMargin(), CRect(0, 1, 0, 0));
    EXPECT_EQ(pAppearance->GetButtonHeight(nullptr), m_pTheme->GetTabHeight() + 1);
    EXPECT_EQ(pTabs->GetLayout(), xtpTabLayoutSizeToFit);
    EXPECT_EQ(pTabs->m_nItemExtraLength, 21);
    EXPECT_TRUE(pTabs->m_bClearTypeTextQuality);
    EXPECT_EQ(pTabs->m_rcButtonMargin, CRect(0, 2, 0, 2));
    EXPECT_EQ(pTabs->m_rcButtonTextPadding, CRect(4, 0, 4, 0));
    EXPECT_FALSE(pTabs->m_bFillBackground);
    EXPECT_TRUE(pTabs->m_bHotTracking);
    EXPECT_FALSE(pTabs->m_bDrawFocusRect);
    EXPECT_FALSE(pTabs->m_bClipHeader);
    EXPECT_EQ(pTabs->m_clientFrame, xtpTabFrameNone);
    // The tab font follows the theme's.
    EXPECT_STREQ(FontOf(pTabs->GetFont()).lfFaceName, "Segoe UI");

    // A second manager is the caller's and its own.
    CXTPTabPaintManager* pOther = m_pTheme->CreateTabPaintManager();
    // Both the managers and their appearance sets must be different objects. The second manager is
    // deleted below, and sharing either one would leave the theme holding a deleted pointer.
    EXPECT_NE(pOther, pTabs);
    EXPECT_NE(pOther->GetAppearanceSet(), pTabs->GetAppearanceSet());
    delete pOther;
}

TEST_F(RibbonTheme, ContextColourNames)
{
    // The index is the context colour number. Numbers 1 to 7 have names, while 0, 8 and -1 try the
    // values just outside that range, which give an empty string instead of reading past a table.
    // The fakes used further down rely on the same numbers: 1 is blue and 4 is red.
    const char* names[] = {"", "BLUE", "YELLOW", "GREEN", "RED", "PURPLE", "CYAN", "ORANGE", ""};
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(CXTPRibbonTheme::GetContextColorName(i), CString(names[i])) << i;
    EXPECT_EQ(CXTPRibbonTheme::GetContextColorName(-1), CString());
}

// ---- fonts and metrics ----

TEST_F(RibbonTheme, UpdateFontsDerivesHeightsFromTheMenuFontOrTheCustomHeight)
{
    // One height h drives all the metrics. A custom height other than 0 replaces the menu font's,
    // so {-16, 13} is worked out from 13 and not from 16. In each row the font is h * 5 / 4
    // rounded down and the button 2 * h: 14 gives 17 and 28, 20 gives 25 and 40, and the small
    // heights count as 11 and give 13 and 22.
    struct Case
    {
        int nMenuHeight, nCustom;
        int nFont, nControl, nButton, nTab, nCaption, nDropDown;
    };
    const Case cases[] = {
        // h = 11 for anything below 13, a custom 12 included.
        {-12, 0, 13, 22, 22, 23, 17, 12},
        {-8, 0, 13, 22, 22, 23, 17, 12},
        {-12, 12, 13, 22, 22, 23, 17, 12},
        {-12, 11, 13, 22, 22, 23, 17, 12},
        // Larger system and custom heights.
        {-16, 0, 20, 30, 32, 34, 24, 15},
        {-12, 14, 17, 27, 28, 30, 21, 13},
        {-12, 20, 25, 36, 40, 42, 30, 18},
        {-16, 13, 16, 25, 26, 28, 19, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nMenuHeight) + " custom " + std::to_string(c.nCustom));
        // Only the menu font changes between the cases; the icon font stays at -12. Metrics taken
        // from the icon font would therefore fail in the -16 rows.
        tktest::SetMenuAndIconFonts("Tahoma", c.nMenuHeight, "Tahoma", -12);
        m_pTheme->m_nCustomFontHeight = c.nCustom;
        // UpdateFonts reads both the system font and the custom height, so it has to come after
        // the two settings. Without the call the metrics of the previous case would still be in
        // place.
        m_pTheme->UpdateFonts();
        // The expected heights are positive although the menu font's is negative. In a LOGFONT a
        // positive height is that of the character cell and a negative one that of the character
        // itself.
        EXPECT_EQ(FontOf(m_pTheme->GetRibbonFont()).lfHeight, c.nFont);
        EXPECT_EQ(FontOf(m_pTheme->GetRegularFont()).lfHeight, c.nFont);
        // The tab paint manager has a font of its own, so UpdateFonts must pass the new height on
        // to it; otherwise the tabs would keep the old size beside a resized ribbon.
        EXPECT_EQ(FontOf(m_pTheme->GetTabPaintManager()->GetFont()).lfHeight, c.nFont);
        EXPECT_EQ(m_pTheme->m_nControlHeight, c.nControl);
        EXPECT_EQ(m_pTheme->m_nButtonHeight, c.nButton);
        EXPECT_EQ(m_pTheme->GetTabHeight(), c.nTab);
        EXPECT_EQ(m_pTheme->GetGroupCaptionHeight(), c.nCaption);
        EXPECT_EQ(m_pTheme->m_nSplitButtonDropDownWidth, c.nDropDown);
        // The combo fonts keep the menu face; the bold one is bold.
        EXPECT_STREQ(FontOf(m_pTheme->GetIconTitleFont()).lfFaceName, "Tahoma");
        EXPECT_EQ(FontOf(m_pTheme->GetIconTitleBoldFont()).lfWeight, FW_BOLD);
    }
}

TEST_F(RibbonTheme, FontsTakeTheMenuFaceWithoutTheInstalledFaceAndKeepTheApplicationsOwn)
{
    tktest::SetMenuAndIconFonts("Tahoma", -12, "Tahoma", -12);
    // A face that is not installed must not reach the font: GDI would silently substitute one of
    // its own choice. The theme takes the face of the menu font instead.
    m_pTheme->m_strStandardFace = "No Such Face";
    m_pTheme->UpdateFonts();
    EXPECT_STREQ(FontOf(m_pTheme->GetRibbonFont()).lfFaceName, "Tahoma");

    // The menu font is still at -12, for which UpdateFonts derives a height of 13. Reading -30
    // after the second call therefore shows that the application's font was kept and not merely
    // created alike.
    LOGFONT lfOwn{};
    lfOwn.lfHeight = -30;
    ::lstrcpy(lfOwn.lfFaceName, "Courier New");
    m_pTheme->GetRibbonFont()->DeleteObject();
    // The getter returns a plain CFont pointer, while SetCustomFont belongs to the derived class,
    // hence the cast. The status font's getter already returns a type with that method.
    static_cast<CXTPPaintManagerFont*>(m_pTheme->GetRibbonFont())->SetCustomFont(&lfOwn);
    m_pTheme->GetStatusFont()->SetCustomFont(&lfOwn);
    m_pTheme->UpdateFonts();
    EXPECT_EQ(FontOf(m_pTheme->GetRibbonFont()).lfHeight, -30);
    EXPECT_EQ(FontOf(m_pTheme->GetStatusFont()).lfHeight, -30);
}

TEST_F(RibbonTheme, ClearTypeQualityOnlyWhenAskedAndSupported)
{
    // Both conditions have to hold: the theme asks for ClearType and the system supports it. With
    // either one missing the fonts fall back to the default quality, and the two mixed cases tell
    // the conditions apart.
    struct Case
    {
        BOOL bAsked;
        bool bSupported;
        BYTE nQuality;
    };
    for (const Case& c :
         {Case{TRUE, true, CLEARTYPE_QUALITY}, Case{TRUE, false, DEFAULT_QUALITY}, Case{FALSE, true, DEFAULT_QUALITY}})
    {
        tktest::ScopedSystemVersion version;
        if (!c.bSupported)
        {
            // The current version is copied and only its number lowered, so the other fields stay
            // plausible. Version 5.0 is Windows 2000; ClearType came with 5.1.
            plat::OsVersion older = plat::GetSystemSettings().version;
            older.major = 5;
            older.minor = 0;
            version.Set(older);
        }
        // The toolkit reads the version once; read it again for this case.
        *XTPOSVersionInfo() = CXTPOSVersionInfo();
        m_pTheme->m_bClearTypeTextQuality = c.bAsked;
        // The quality is fixed when a font is created, so the flag and the refreshed version
        // information must both be in place before this call. Done earlier, the fonts would carry
        // the quality of the previous case.
        m_pTheme->UpdateFonts();
        EXPECT_EQ(FontOf(m_pTheme->GetRibbonFont()).lfQuality, c.nQuality) << c.bAsked << c.bSupported;
        EXPECT_EQ(FontOf(m_pTheme->GetSmCaptionFont()).lfQuality, c.nQuality) << c.bAsked << c.bSupported;
    }
    *XTPOSVersionInfo() = CXTPOSVersionInfo();
}

// Runs the same checks over the full INI text and over one that lacks some keys. The helper
// expected() gives the coded colour for a key that is present and -1 for one that is missing, so a
// single list of expectations serves both texts.
TEST_F(RibbonTheme, RibbonKeysGoToTheirPlacesWithTheFullAndTheSparseText)
{
    for (const char* lpszIni : {imageset::kIniResource, imageset::kSparseIniResource})
    {
        SCOPED_TRACE(lpszIni);
        // UseRibbon installs a theme for this text and returns it without changing m_pTheme, so
        // everything below goes through the local pointer.
        CXTPRibbonTheme* pTheme = UseRibbon(lpszIni);
        // This compares pointers, not text. It works because the loop variable is a copy of one of
        // the same two constants.
        const bool bSparse = lpszIni == imageset::kSparseIniResource;
        auto expected = [&](const char* lpszKey)
        {
            const int nKey = KeyIndex("Ribbon", lpszKey);
            // With the full text the first operand is true and the sparse list does not matter.
            // With the sparse text a dropped key must give (COLORREF)-1, the value that stands for
            // "no colour" in the theme's fields.
            return !bSparse || imageset::KeptInSparseIni(nKey) ? CodedKey("Ribbon", lpszKey) : (COLORREF)-1;
        };
        CXTPTabPaintManager::CColorSet* pColors = pTheme->GetTabPaintManager()->GetColorSet();
        EXPECT_EQ(pTheme->m_clrRibbonFace, expected("RibbonFace"));
        EXPECT_EQ((COLORREF)pColors->m_clrNormalText, expected("TabNormalText"));
        // Highlighted tabs have no key of their own here: they take the normal text colour, so a
        // hot tab changes its face and not its text.
        EXPECT_EQ((COLORREF)pColors->m_clrHighlightText, expected("TabNormalText"));
        EXPECT_EQ((COLORREF)pColors->m_clrSelectedText, expected("TabSelectedText"));
        EXPECT_EQ(pTheme->m_clrGroupCaptionText, expected("GroupCaptionText"));
        EXPECT_EQ(pTheme->m_clrRibbonText, expected("RibbonText"));
        const COLORREF clrGray = expected("RibbonGrayText");
        // Grey text is the exception among these fields. A missing key gives a fixed grey instead
        // of -1, so disabled text always has a colour that can be drawn.
        EXPECT_EQ(pTheme->m_clrRibbonGrayText, clrGray == (COLORREF)-1 ? RGB(141, 141, 141) : clrGray);
        EXPECT_EQ(pTheme->m_clrEditBack, expected("ControlEditNormal"));
        EXPECT_EQ(pTheme->m_clrMinimizedFrameEdgeHighLight, expected("MinimizedFrameEdgeHighLight"));
        EXPECT_EQ(pTheme->m_clrMinimizedFrameEdgeShadow, expected("MinimizedFrameEdgeShadow"));
        EXPECT_EQ((COLORREF)pTheme->m_grcIconColumn.clrLight, expected("MenuPopupExpandedGripperLight"));
        EXPECT_EQ((COLORREF)pTheme->m_grcIconColumn.clrDark, expected("MenuPopupExpandedGripperDark"));
        // Both ends of this gradient come from one key, which makes the popup's icon column a flat
        // fill. The expanded column above has separate light and dark keys.
        EXPECT_EQ((COLORREF)pTheme->m_grcPopupIconColumn.clrLight, expected("MenuPopupGripper"));
        EXPECT_EQ((COLORREF)pTheme->m_grcPopupIconColumn.clrDark, expected("MenuPopupGripper"));
        // GetColor answers from a colour table that has its own values, so a missing key leaves an
        // entry there which is not -1. The three table colours are therefore compared only when
        // their key is present.
        if (expected("GroupClientText") != (COLORREF)-1)
        {
            EXPECT_EQ(pTheme->GetColor(46), expected("GroupClientText"));
        }
        if (expected("MenuPopupText") != (COLORREF)-1)
        {
            EXPECT_EQ(pTheme->GetColor(44), expected("MenuPopupText"));
        }
        if (expected("ControlHighlightText") != (COLORREF)-1)
        {
            EXPECT_EQ(pTheme->GetColor(45), expected("ControlHighlightText"));
        }
        // The fixed values.
        EXPECT_EQ(pTheme->GetColor(60), RGB(141, 141, 141));
        EXPECT_EQ(pTheme->GetColor(35), RGB(167, 167, 167));
        EXPECT_EQ(pTheme->GetColor(43), RGB(134, 134, 134));
        EXPECT_EQ(pTheme->GetColor(41), RGB(250, 250, 250));
        EXPECT_EQ((COLORREF)pTheme->m_grcBubble.clrLight, RGB(233, 238, 238));
        EXPECT_EQ((COLORREF)pTheme->m_grcBubble.clrDark, RGB(233, 238, 238));
        // The bubble image is rebuilt from them: its intensity-0 pixel is the dark colour.
        tktest::MemoryDC bubble(16, 16);
        ASSERT_TRUE(pTheme->GetBubbleImage()->Draw(bubble.dc(), 0, CPoint(0, 0), ILD_NORMAL));
        EXPECT_EQ(bubble.Pixel(13, 12), RGB(233, 238, 238));
        EXPECT_EQ(pTheme->GetShadowManager()->GetShadowColor(), 0u);
    }
}

// ---- restyled faces ----

TEST_F(RibbonTheme, ButtonFacesByStateAndHeight)
{
    // Band 0 is hot, 1 pressed, 2 checked or popped up, and 3 checked and hot. A press outranks
    // the check: {1, 1} on a checked button gives band 1. A disabled button shows nothing for
    // selection 1 but band 0 for 2 and 3, whatever its press, check or popup state.
    struct Case
    {
        int nSelected, nPressed;
        BOOL bEnabled, bChecked, bPopuped;
        int nBand; // -1: nothing drawn
    };
    const Case cases[] = {
        {0, 0, TRUE, FALSE, FALSE, -1},  {1, 0, TRUE, FALSE, FALSE, 0},  {0, 1, TRUE, FALSE, FALSE, 0},
        {1, 1, TRUE, FALSE, FALSE, 1},   {0, 2, TRUE, FALSE, FALSE, 1},  {0, 0, TRUE, TRUE, FALSE, 2},
        {1, 0, TRUE, TRUE, FALSE, 3},    {1, 1, TRUE, TRUE, FALSE, 1},   {0, 0, TRUE, FALSE, TRUE, 2},
        {1, 0, FALSE, FALSE, FALSE, -1}, {2, 0, FALSE, FALSE, FALSE, 0}, {3, 1, FALSE, TRUE, TRUE, 0},
    };
    // The picture changes at 33 pixels. Heights 32 and 33 stand on the two sides of that step; 22
    // and 60 are well away from it.
    for (int nHeight : {22, 32, 33, 60})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(nHeight) + ": " + std::to_string(c.nSelected) + std::to_string(c.nPressed) +
                         std::to_string(c.bEnabled) + std::to_string(c.bChecked) + std::to_string(c.bPopuped));
            tktest::MemoryDC dc(80, 80);
            m_pTheme->DrawControlFace(dc.dc(), CRect(4, 4, 64, 4 + nHeight), c.nSelected, c.nPressed, c.bEnabled,
                                      c.bChecked, c.bPopuped, xtpBarTypeNormal, xtpBarTop);
            const char* lpszImage = nHeight < 33 ? "TOOLBARBUTTONS22" : "TOOLBARBUTTONS50";
            EXPECT_EQ(At(dc, 34, 4 + nHeight / 2), c.nBand < 0 ? "(none)" : Coded(lpszImage, c.nBand));
            // Corners keep their margins; nothing outside.
            if (c.nBand >= 0)
            {
                // Column 5 is the second one of the face, so it must show the picture's left
                // margin. A face stretched as a whole would show its centre or a widened margin
                // here.
                EXPECT_EQ(At(dc, 5, 4 + nHeight / 2), Coded(lpszImage, c.nBand, Piece::Left));
            }
            EXPECT_EQ(dc.Pixel(3, 3), kProbeBackground);
            // The rectangle ends before (64, 4 + nHeight), so this is the first pixel past its
            // lower right corner, as (3, 3) is the last one before its upper left.
            EXPECT_EQ(dc.Pixel(64, 4 + nHeight), kProbeBackground);
        }
}

// Drives the frame drawing with every state in both sizes, probing the command part and the arrow
// part separately, because the two halves take their bands from different pictures.
TEST_F(RibbonTheme, SplitButtonPartsByStateAndSize)
{
    CXTPCommandBar bar;
    bar.SetType(xtpBarTypeNormal);
    CStateControl* pSplit = AddStateControl(bar, xtpControlSplitButtonPopup, "Split");
    // Selection 4 is the command part and 5 the arrow part; 1 acts like 4. The half under the
    // mouse takes band 1, or 2 when pressed, and the other half band 3. So {5, 1} gives command 3
    // and arrow 2. A checked button uses 4, with 5 for a hot arrow, and a disabled one draws no
    // face.
    struct Case
    {
        int nSelected, nPressed;
        BOOL bPopuped, bChecked, bEnabled;
        int nCommand, nArrow; // bands; -1 nothing
    };
    const Case cases[] = {
        {0, 0, FALSE, FALSE, TRUE, -1, -1},  {1, 0, FALSE, FALSE, TRUE, 1, 3}, {4, 0, FALSE, FALSE, TRUE, 1, 3},
        {5, 0, FALSE, FALSE, TRUE, 3, 1},    {4, 1, FALSE, FALSE, TRUE, 2, 3}, {5, 1, FALSE, FALSE, TRUE, 3, 2},
        {0, 0, TRUE, FALSE, TRUE, 3, 2},     {0, 0, FALSE, TRUE, TRUE, 4, 4},  {5, 0, FALSE, TRUE, TRUE, 4, 5},
        {1, 0, FALSE, FALSE, FALSE, -1, -1},
    };
    for (BOOL bLarge : {FALSE, TRUE})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(bLarge) + ": " + std::to_string(c.nSelected) + std::to_string(c.nPressed) +
                         std::to_string(c.bPopuped) + std::to_string(c.bChecked) + std::to_string(c.bEnabled));
            // The style, not the rectangle, says whether the arrow lies at the right or below, so
            // it is set together with the rectangle that suits it.
            pSplit->SetStyle(bLarge ? xtpButtonIconAndCaptionBelow : xtpButtonIcon);
            pSplit->m_nSelectedState = c.nSelected;
            pSplit->m_nPressedState = c.nPressed;
            pSplit->m_bPopupedState = c.bPopuped;
            pSplit->SetChecked(c.bChecked);
            pSplit->SetEnabled(c.bEnabled);
            tktest::MemoryDC dc(80, 80);
            const CRect rc = bLarge ? CRect(4, 4, 50, 70) : CRect(4, 4, 40, 26);
            m_pTheme->DrawSplitButtonFrame(dc.dc(), pSplit, rc);
            const std::string command = bLarge ? "TOOLBARBUTTONSSPLIT50" : "TOOLBARBUTTONSSPLIT22";
            const std::string arrow = bLarge ? "TOOLBARBUTTONSSPLITDROPDOWN50" : "TOOLBARBUTTONSSPLITDROPDOWN22";
            // The arrow part: the drop-down width at the right, or the caption rows at the bottom (the
            // small part probed above its glyph).
            const int xArrow = 40 - m_pTheme->m_nSplitButtonDropDownWidth / 2;
            const CPoint ptCommand = bLarge ? CPoint(27, 10) : CPoint(10, 15);
            const CPoint ptArrow =
                bLarge ? CPoint(27, 68 - m_pTheme->GetLargeButtonCaptionHeight() / 2) : CPoint(xArrow, 8);
            EXPECT_EQ(At(dc, ptCommand.x, ptCommand.y), c.nCommand < 0 ? "(none)" : Coded(command, c.nCommand));
            EXPECT_EQ(At(dc, ptArrow.x, ptArrow.y), c.nArrow < 0 ? "(none)" : Coded(arrow, c.nArrow));
            // The small button's drop-down glyph, centred in the arrow part in every state; a large
            // button's comes with its caption, not with the frame.
            if (!bLarge)
            {
                // Disabled comes first, then any selection at all, so the glyph turns hot even
                // when the mouse is over the command part. Popped-up, checked and pressed states
                // do not change it.
                const int nGlyph = !c.bEnabled ? 3 : c.nSelected ? 1 : 0;
                EXPECT_EQ(At(dc, xArrow, 15), Coded("TOOLBARBUTTONDROPDOWNGLYPH", nGlyph));
            }
            // Drawing the frame also leaves a text colour in the DC, which a caption drawn next
            // would use. It depends on the enabled state alone.
            EXPECT_EQ(dc.dc()->GetTextColor(), c.bEnabled ? RGB(21, 66, 139) : RGB(141, 141, 141));
        }
}

// The frame's own docked tool bar, printed as its window paints: its split button shows the
// drop-down glyph in its arrow part, idle and disabled.
TEST_F(RibbonTheme, SplitButtonOnADockedToolBarShowsItsArrow)
{
    CThemeShell shell;
    shell.Build();
    // A fatal failure inside Build returns from Build only. Without this check the test would go
    // on with a shell whose tool bar pointer may not be set.
    ASSERT_FALSE(HasFatalFailure());
    CXTPToolBar* pBar = shell.m_pFrameToolBar;
    CXTPControl* pSplit = nullptr;
    for (int i = 0; i < pBar->GetControlCount() && !pSplit; ++i)
        if (pBar->GetControl(i)->GetType() == xtpControlSplitButtonPopup)
            pSplit = pBar->GetControl(i);
    ASSERT_NE(pSplit, nullptr);
    for (BOOL bEnabled : {TRUE, FALSE})
    {
        SCOPED_TRACE(bEnabled ? "enabled" : "disabled");
        pSplit->SetEnabled(bEnabled);
        // The printed image covers the whole window, while a control's rectangle is in client
        // coordinates. Going through the screen adds the bar's border: with the window at (100,
        // 50) and its client area at (103, 53), a control at (5, 2) lands on (108, 55) and so on
        // (8, 5) in the image.
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        CRect rc = pSplit->GetRect();
        pBar->ClientToScreen(&rc);
        rc.OffsetRect(-rcWindow.TopLeft());

        tktest::MemoryDC dc(rcWindow.Width(), rcWindow.Height());
        // The bitmap belongs to the test. It is selected into a DC only for the copy, and the old
        // object has to go back first, since GDI does not delete a bitmap that is still selected.
        HBITMAP hWindow = vextest::PrintWindowImage(pBar->GetSafeHwnd());
        CDC dcWindow;
        dcWindow.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dcWindow.GetSafeHdc(), hWindow);
        // The pixel helpers read from a MemoryDC, so the printed window is copied into one of the
        // same size.
        dc.dc()->BitBlt(0, 0, rcWindow.Width(), rcWindow.Height(), &dcWindow, 0, 0, SRCCOPY);
        ::SelectObject(dcWindow.GetSafeHdc(), hOld);
        ::DeleteObject(hWindow);

        const int xArrow = rc.right - m_pTheme->m_nSplitButtonDropDownWidth / 2;
        const int yMiddle = rc.CenterPoint().y;
        EXPECT_EQ(At(dc, xArrow, yMiddle), Coded("TOOLBARBUTTONDROPDOWNGLYPH", bEnabled ? 0 : 3));
        // The glyph is 5 by 3: the arrow part's face shows around it.
        EXPECT_NE(DecodeAt(dc, xArrow, yMiddle - 3).image, "TOOLBARBUTTONDROPDOWNGLYPH");
        // Two probes bound the glyph: three rows above its middle and four columns to its right. A
        // glyph stretched over the arrow part would pass the check at the centre and fail here.
        EXPECT_NE(DecodeAt(dc, xArrow + 4, yMiddle).image, "TOOLBARBUTTONDROPDOWNGLYPH");
    }
}

// Checks three things per state: the fill of the field, its frame and the band of the drop-down
// button. The palette is installed first so that a pixel can be turned back into the index of the
// colour that drew it.
TEST_F(RibbonTheme, ComboFieldsAndButtonsByState)
{
    InstallPalette(m_pTheme);
    CXTPCommandBar bar;
    bar.SetType(xtpBarTypeNormal);
    CStateControl* pCombo = AddStateControl(bar, xtpControlComboBox, "");
    pCombo->SetRect(CRect(0, 0, 100, 22));
    pCombo->SetLabelWidth(20);
    pCombo->SetThumbWidth(14);
    // The button band follows the state: 0 idle, 1 and 2 for the selections, 3 popped up, 4
    // disabled. Popping up outranks the selection, since {1, popped up} gives 3. The field has
    // just three fills: idle, active and disabled.
    struct Case
    {
        int nSelected;
        BOOL bPopuped, bEnabled;
        int nFill; // colour index of the field, -1 the edit back colour
        int nButton;
    };
    const Case cases[] = {
        {0, FALSE, TRUE, -1, 0}, {1, FALSE, TRUE, 5, 1},   {2, FALSE, TRUE, 5, 2},
        {1, TRUE, TRUE, 5, 3},   {0, FALSE, FALSE, 15, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSelected) + std::to_string(c.bPopuped) + std::to_string(c.bEnabled));
        pCombo->m_nSelectedState = c.nSelected;
        pCombo->m_bPopupedState = c.bPopuped;
        pCombo->SetEnabled(c.bEnabled);
        tktest::MemoryDC dc(110, 30);
        EXPECT_EQ(m_pTheme->DrawComboBox(dc.dc(), pCombo, TRUE), CSize(0, 0));
        if (c.nFill < 0)
        {
            EXPECT_EQ(dc.Pixel(40, 11), m_pTheme->m_clrEditBack);
        }
        else
        {
            EXPECT_EQ(PaletteIndexAt(dc, 40, 11), c.nFill);
        }
        // The label takes the first 20 pixels, so the field starts at x = 20. One probe is on its
        // top edge and one on its left edge; a frame drawn around the whole control would miss the
        // second.
        EXPECT_EQ(PaletteIndexAt(dc, 40, 0), 53);
        EXPECT_EQ(PaletteIndexAt(dc, 20, 11), 53);
        // The thumb is 14 wide, so the button lies at the right end from about x = 86. The probe
        // sits near its upper left, clear of the arrow; the piece is not compared, because a
        // margin may be drawn there.
        const DecodedPiece button = DecodeAt(dc, 88, 3);
        EXPECT_EQ(button.image, "TOOLBARBUTTONSCOMBODROPDOWN");
        EXPECT_EQ(button.band, c.nButton);
        EXPECT_EQ(dc.Pixel(100, 11), kProbeBackground);
    }
}

TEST_F(RibbonTheme, ADropDownListComboShowsItsSelectionOrItsGreyHint)
{
    CXTPCommandBar bar;
    bar.SetType(xtpBarTypeNormal);
    auto* pCombo = static_cast<CXTPControlComboBox*>(bar.GetControls()->AddControl(new CXTPControlComboBox));
    pCombo->SetRect(CRect(0, 0, 120, 22));
    pCombo->SetThumbWidth(14);
    pCombo->SetEditHint("Find");
    pCombo->AddString("Layers");
    // Counts exact matches of one colour inside the field. The range stops at x = 100 to stay
    // clear of the thumb, which takes the last 14 of the 120 pixels, and leaves out the frame
    // rows.
    auto countOf = [](tktest::MemoryDC& dc, COLORREF clr)
    {
        int n = 0;
        for (int y = 2; y < 20; ++y)
            for (int x = 3; x < 100; ++x)
                n += dc.Pixel(x, y) == clr;
        return n;
    };
    const COLORREF clrHint = ::GetSysColor(COLOR_GRAYTEXT), clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    // With -1 nothing is selected and the hint shows; with 0 the text "Layers" does. Comparing
    // truth values tests both directions: the right text is there and the other one is not.
    for (int nSel : {-1, 0})
    {
        SCOPED_TRACE(nSel);
        pCombo->SetCurSel(nSel);
        tktest::MemoryDC dc(130, 30);
        m_pTheme->DrawComboBox(dc.dc(), pCombo, TRUE);
        EXPECT_EQ(countOf(dc, clrHint) > 0, nSel < 0);
        EXPECT_EQ(countOf(dc, clrText) > 0, nSel >= 0);
    }
}

// Goes through the edit field with spin buttons on normal and popup bars, in a height with small
// arrow glyphs and one with large ones. Field, text colour, both halves and both arrows are
// checked for each state.
TEST_F(RibbonTheme, EditFieldsAndSpinHalvesByState)
{
    InstallPalette(m_pTheme);
    // Selection 4 is the upper half and 5 the lower. The lower half's bands start at 5 and its
    // glyphs at 4: {5, 5} leaves the upper half at band 1 and glyph 0, and the pressed lower half
    // gets 3 + 5 = 8 and 2 + 4 = 6. On a popup bar an idle field is not filled at all, so the bar
    // shows through.
    struct Case
    {
        int nSelected, nPressed;
        BOOL bEnabled, bPopupBar;
        int nFill;  // colour index of the field, -1 the edit back colour, -2 left as it was
        int nFrame; // colour index of the field's frame
        int nText;  // colour index of the text
        int nUpper; // band of the upper half (the lower half's is 5 more unless given)
        int nLower;
        int nUpGlyph, nDownGlyph;
    };
    const Case cases[] = {
        {0, 0, TRUE, FALSE, -1, 53, 46, 0, 5, 0, 4},  {1, 0, TRUE, FALSE, 5, 53, 46, 1, 6, 0, 4},
        {4, 0, TRUE, FALSE, 5, 53, 46, 2, 6, 1, 4},   {5, 5, TRUE, FALSE, 5, 53, 46, 1, 8, 0, 6},
        {4, 4, TRUE, FALSE, 5, 53, 46, 3, 6, 2, 4},   {0, 0, FALSE, FALSE, 15, 53, 60, 4, 9, 3, 7},
        {2, 0, FALSE, FALSE, 15, 32, 60, 4, 9, 3, 7}, {0, 0, TRUE, TRUE, -2, 53, 44, 0, 5, 0, 4},
        {1, 0, TRUE, TRUE, 5, 53, 45, 1, 6, 0, 4},    {0, 0, FALSE, TRUE, 15, 53, 35, 4, 9, 3, 7},
    };
    for (int nHeight : {22, 30})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(nHeight) + ": " + std::to_string(c.nSelected) + std::to_string(c.nPressed) +
                         std::to_string(c.bEnabled) + std::to_string(c.bPopupBar));
            // Bar and edit are made anew for each case, because the bar's type decides the fill
            // and the text colour and must be set before the edit is drawn.
            CXTPCommandBar bar;
            bar.SetType(c.bPopupBar ? xtpBarTypePopup : xtpBarTypeNormal);
            CStateEdit* pEdit = new CStateEdit;
            bar.GetControls()->AddControl(pEdit);
            pEdit->ShowSpinButtons(TRUE);
            pEdit->SetRect(CRect(0, 0, 100, nHeight));
            pEdit->SetLabelWidth(20);
            pEdit->m_nSelectedState = c.nSelected;
            pEdit->m_nPressedState = c.nPressed;
            pEdit->SetEnabled(c.bEnabled);
            tktest::MemoryDC dc(110, 40);
            EXPECT_EQ(m_pTheme->DrawEdit(dc.dc(), pEdit, TRUE), CSize(0, 0));
            if (c.nFill == -1)
            {
                EXPECT_EQ(dc.Pixel(40, 5), m_pTheme->m_clrEditBack);
            }
            else if (c.nFill == -2)
            {
                EXPECT_EQ(dc.Pixel(40, 5), kProbeBackground);
            }
            else
            {
                EXPECT_EQ(PaletteIndexAt(dc, 40, 5), c.nFill);
            }
            EXPECT_EQ(PaletteIndexAt(dc, 40, 0), c.nFrame);
            // The text colour is left in the DC: index 46 on a normal bar, 44 or, when selected,
            // 45 on a popup bar, and 60 or 35 when disabled.
            EXPECT_EQ(dc.dc()->GetTextColor(), m_pTheme->GetColor(c.nText));
            // The halves and their arrows: the small glyphs in short halves, the gallery's in tall ones.
            const int nMiddle = nHeight / 2;
            // The halves lie inside a one-pixel frame. For a height of 22 the middle is 11, the
            // upper probe (1 + 11) / 2 = 6 and the lower (11 + 21) / 2 = 16; for a height of 30
            // they are 8 and 22.
            const int yUpper = (1 + nMiddle) / 2, yLower = (nMiddle + nHeight - 1) / 2;
            EXPECT_EQ(At(dc, 84, yUpper), Coded("TOOLBARBUTTONSPINARROWSVERTICAL", c.nUpper));
            EXPECT_EQ(At(dc, 84, yLower), Coded("TOOLBARBUTTONSPINARROWSVERTICAL", c.nLower));
            const char* lpszGlyphs = nHeight > 26 ? "CONTROLGALLERYSCROLLARROWGLYPHS" : "TOOLBARBUTTONSPINARROWGLYPHS";
            // Column 84 shows the face of a half and column 90 the arrow on top of it, so the two
            // pictures are told apart by their x alone.
            EXPECT_EQ(DecodeAt(dc, 90, yUpper).image, lpszGlyphs);
            EXPECT_EQ(DecodeAt(dc, 90, yUpper).band, c.nUpGlyph);
            EXPECT_EQ(DecodeAt(dc, 90, yLower).band, c.nDownGlyph);
            EXPECT_EQ(dc.Pixel(100, 5), kProbeBackground);
            EXPECT_EQ(dc.Pixel(50, nHeight), kProbeBackground);
        }
}

TEST_F(RibbonTheme, ExpandButtonsFaceByPositionAndStateUnderItsShadowedGlyph)
{
    InstallPalette(m_pTheme);
    // Popped up gives band 2 even when the button is also selected. The glyph takes the
    // highlighted colour 45 only for a selected button that is not popped up; the third case has
    // both states and keeps 46.
    struct Case
    {
        XTPBarPosition position;
        int nSelected;
        BOOL bPopuped;
        int nBand, nGlyph;
    };
    const Case cases[] = {
        {xtpBarTop, 0, FALSE, 0, 46},  {xtpBarBottom, 1, FALSE, 1, 45}, {xtpBarFloating, 1, TRUE, 2, 46},
        {xtpBarLeft, 0, FALSE, 0, 46}, {xtpBarRight, 1, FALSE, 1, 45},  {xtpBarPopup, 0, TRUE, 2, 46},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.position) + ": " + std::to_string(c.nSelected) + std::to_string(c.bPopuped));
        // A popup bar counts as vertical and a floating one as horizontal. The vertical rectangle
        // and all the probes are the horizontal ones with x and y exchanged.
        const BOOL bVert = c.position == xtpBarLeft || c.position == xtpBarRight || c.position == xtpBarPopup;
        CXTPCommandBar bar;
        bar.SetPosition(c.position);
        CStateControl* pExpand = AddStateControl(bar, xtpControlButton, "");
        pExpand->m_nSelectedState = c.nSelected;
        pExpand->m_bPopupedState = c.bPopuped;
        const CRect rc = bVert ? CRect(0, 88, 26, 100) : CRect(88, 0, 100, 26);
        pExpand->SetRect(rc);
        tktest::MemoryDC dc(110, 110);
        EXPECT_EQ(m_pTheme->DrawSpecialControl(dc.dc(), xtpButtonExpandToolbar, pExpand, &bar, TRUE), CSize(0, 0));
        const char* lpszImage = bVert ? "TOOLBAREXPANDBUTTONVERTICAL" : "TOOLBAREXPANDBUTTONHORIZONTAL";
        const CPoint ptFace = bVert ? CPoint(4, 93) : CPoint(93, 4);
        EXPECT_EQ(At(dc, ptFace.x, ptFace.y), Coded(lpszImage, c.nBand));
        EXPECT_EQ(At(dc, rc.left, ptFace.y), Coded(lpszImage, c.nBand, Piece::Left));
        const CPoint ptCentre = rc.CenterPoint();
        // For the horizontal button the centre is (94, 13), so the line is probed at (92, 16) and
        // its shadow at (97, 17), one row further down. The vertical button gives (16, 92) and
        // (17, 97).
        const CPoint ptLine = bVert ? CPoint(rc.right - 10, ptCentre.y - 2) : CPoint(ptCentre.x - 2, rc.bottom - 10);
        EXPECT_EQ(PaletteIndexAt(dc, ptLine.x, ptLine.y), c.nGlyph);
        const CPoint ptShadow = bVert ? CPoint(rc.right - 9, ptCentre.y + 3) : CPoint(ptCentre.x + 3, rc.bottom - 9);
        EXPECT_EQ(PaletteIndexAt(dc, ptShadow.x, ptShadow.y), 20);
        const CPoint ptOutside = bVert ? CPoint(rc.left, rc.top - 1) : CPoint(rc.left - 1, rc.top);
        EXPECT_EQ(dc.Pixel(ptOutside.x, ptOutside.y), kProbeBackground);
    }
}

// A bar of one control group whose controls are given their places in the group's row.
class CControlGroupBar : public CXTPCommandBar, public IXTPRibbonControlGroupsPaint
{
public:
    // A control that was not entered answers segmentNone, which means it stands outside any
    // control group and is drawn as an ordinary button.
    Segment GetControlSegment(const CXTPControl* pControl) const override
    {
        auto it = m_segments.find(pControl);
        return it == m_segments.end() ? segmentNone : it->second;
    }
    // The keys are borrowed pointers. A test changes the entry between two draws, and the next
    // question about the control gets the new answer.
    std::map<const CXTPControl*, Segment> m_segments;
};

TEST_F(RibbonTheme, ControlGroupButtonsAreSegmentsOfOneFace)
{
    CControlGroupBar bar;
    bar.SetType(xtpBarTypeNormal);
    CStateControl* pButton = AddStateControl(bar, xtpControlButton, "");
    pButton->SetRect(CRect(10, 4, 40, 26));
    // The states rank as they do for an ordinary button, but each band is one higher, because an
    // idle or disabled segment still draws band 0. A group must look like one continuous face even
    // when nothing in it is hot.
    struct Case
    {
        int nSelected, nPressed;
        BOOL bEnabled, bChecked, bPopuped;
        int nBand;
    };
    const Case cases[] = {
        {0, 0, TRUE, FALSE, FALSE, 0},  {1, 0, TRUE, FALSE, FALSE, 1},  {0, 1, TRUE, FALSE, FALSE, 1},
        {1, 1, TRUE, FALSE, FALSE, 2},  {0, 2, TRUE, FALSE, FALSE, 2},  {0, 0, TRUE, FALSE, TRUE, 3},
        {0, 0, TRUE, TRUE, FALSE, 3},   {1, 0, TRUE, TRUE, FALSE, 4},   {1, 1, TRUE, TRUE, FALSE, 2},
        {1, 0, FALSE, FALSE, FALSE, 0}, {2, 0, FALSE, FALSE, FALSE, 1}, {3, 1, FALSE, TRUE, TRUE, 1},
    };
    // The segment says where the button stands in its row: alone, at the left end, in the middle
    // or at the right end. Each place has a picture of its own, so the ends can differ from the
    // joints.
    const std::pair<IXTPRibbonControlGroupsPaint::Segment, const char*> segments[] = {
        {IXTPRibbonControlGroupsPaint::segmentSingle, "TOOLBARBUTTONSSPECIALSINGLE"},
        {IXTPRibbonControlGroupsPaint::segmentLeft, "TOOLBARBUTTONSSPECIALLEFT"},
        {IXTPRibbonControlGroupsPaint::segmentCenter, "TOOLBARBUTTONSSPECIALCENTER"},
        {IXTPRibbonControlGroupsPaint::segmentRight, "TOOLBARBUTTONSSPECIALRIGHT"},
    };
    for (const auto& [segment, lpszImage] : segments)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(lpszImage) + ": " + std::to_string(c.nSelected) + std::to_string(c.nPressed) +
                         std::to_string(c.bEnabled) + std::to_string(c.bChecked) + std::to_string(c.bPopuped));
            // The entry is replaced for each segment, so one button takes all four places in turn.
            bar.m_segments[pButton] = segment;
            pButton->m_nSelectedState = c.nSelected;
            pButton->m_nPressedState = c.nPressed;
            pButton->m_bPopupedState = c.bPopuped;
            pButton->SetEnabled(c.bEnabled);
            pButton->SetChecked(c.bChecked);
            tktest::MemoryDC dc(50, 30);
            m_pTheme->DrawControlEntry(dc.dc(), pButton);
            EXPECT_EQ(At(dc, 25, 15), Coded(lpszImage, c.nBand));
            // The button covers columns 10 to 39. Column 10 must already show the left margin and
            // column 9 the canvas, so neighbouring segments touch without overlapping.
            EXPECT_EQ(At(dc, 10, 15), Coded(lpszImage, c.nBand, Piece::Left));
            EXPECT_EQ(dc.Pixel(9, 15), kProbeBackground);
            EXPECT_EQ(dc.Pixel(40, 26), kProbeBackground);
        }
    // Outside a control group the button keeps the ordinary face: nothing while idle.
    bar.m_segments.clear();
    // The last case left the button disabled, checked, pressed and popped up. All of it must be
    // undone, or the ordinary face would be drawn and the final check would not show an idle
    // button.
    pButton->m_nSelectedState = pButton->m_nPressedState = 0;
    pButton->m_bPopupedState = FALSE;
    pButton->SetEnabled(TRUE);
    pButton->SetChecked(FALSE);
    tktest::MemoryDC dc(50, 30);
    m_pTheme->DrawControlEntry(dc.dc(), pButton);
    EXPECT_EQ(dc.Pixel(25, 15), kProbeBackground);
}

TEST_F(RibbonTheme, SplitButtonsOfAControlGroupUseTheSevenBandSegments)
{
    CControlGroupBar bar;
    bar.SetType(xtpBarTypeNormal);
    CStateControl* pSplit = AddStateControl(bar, xtpControlSplitButtonPopup, "Split");
    pSplit->SetStyle(xtpButtonIconAndCaptionBelow); // still the row's small segments
    struct Case
    {
        int nSelected;
        BOOL bEnabled;
        int nCommand, nArrow;
    };
    // Band 0 is idle, 1 the hot half, 3 the half beside a hot one and 6 disabled. Unlike a split
    // button outside a group, idle and disabled ones still draw their two segments.
    const Case cases[] = {{0, TRUE, 0, 0}, {4, TRUE, 1, 3}, {5, TRUE, 3, 1}, {0, FALSE, 6, 6}};
    struct Place
    {
        IXTPRibbonControlGroupsPaint::Segment segment;
        const char* lpszCommand;
        const char* lpszArrow;
    };
    // Each half is chosen by its own outer side. The command part takes the left-end picture when
    // nothing stands to its left, and the arrow the right-end picture when nothing stands to its
    // right. A single button therefore has both ends, and a middle one neither.
    const Place places[] = {
        {IXTPRibbonControlGroupsPaint::segmentSingle, "TOOLBARBUTTONSSPECIALSPLITLEFT",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
        {IXTPRibbonControlGroupsPaint::segmentLeft, "TOOLBARBUTTONSSPECIALSPLITLEFT",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"},
        {IXTPRibbonControlGroupsPaint::segmentCenter, "TOOLBARBUTTONSSPECIALSPLITCENTER",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"},
        {IXTPRibbonControlGroupsPaint::segmentRight, "TOOLBARBUTTONSSPECIALSPLITCENTER",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
    };
    for (const Place& place : places)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(place.lpszCommand) + ": " + std::to_string(c.nSelected) +
                         std::to_string(c.bEnabled));
            bar.m_segments[pSplit] = place.segment;
            pSplit->m_nSelectedState = c.nSelected;
            pSplit->SetEnabled(c.bEnabled);
            tktest::MemoryDC dc(50, 30);
            m_pTheme->DrawSplitButtonFrame(dc.dc(), pSplit, CRect(4, 4, 40, 26));
            EXPECT_EQ(At(dc, 10, 15), Coded(place.lpszCommand, c.nCommand));
            EXPECT_EQ(At(dc, 40 - m_pTheme->m_nSplitButtonDropDownWidth / 2, 15), Coded(place.lpszArrow, c.nArrow));
            EXPECT_EQ(dc.Pixel(40, 15), kProbeBackground);
        }
}

TEST_F(RibbonTheme, PopupItemFacesCheckedSelectedAndDisabled)
{
    // The expected text is also the trace text, so a failing case is named by the picture it
    // should have shown.
    struct Case
    {
        int nSelected;
        BOOL bEnabled, bChecked;
        int nHeight;
        std::string expected;
    };
    // The height picks the picture: 22 pixels take the "22" one and 40 pixels the "54" one.
    // Enabled and disabled items have separate pictures for the selection but share one with two
    // bands for the check.
    const Case cases[] = {
        {0, TRUE, TRUE, 22, Coded("MENUCHECKEDITEM", 0)},
        {0, FALSE, TRUE, 22, Coded("MENUCHECKEDITEM", 1)},
        {1, TRUE, FALSE, 22, Coded("MENUSELECTEDITEM22", 0)},
        {1, TRUE, FALSE, 40, Coded("MENUSELECTEDITEM54", 0)},
        // A disabled item shows its selection only when the keyboard selected it.
        {1, FALSE, FALSE, 22, "(none)"},
        {2, FALSE, FALSE, 22, Coded("MENUSELECTEDDISABLEDITEM22", 0)},
        {3, FALSE, FALSE, 40, Coded("MENUSELECTEDDISABLEDITEM54", 0)},
        {0, TRUE, FALSE, 22, "(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        tktest::MemoryDC dc(120, 60);
        m_pTheme->DrawControlFace(dc.dc(), CRect(2, 2, 110, 2 + c.nHeight), c.nSelected, FALSE, c.bEnabled, c.bChecked,
                                  FALSE, xtpBarTypePopup, xtpBarPopup);
        EXPECT_EQ(At(dc, 50, 2 + c.nHeight / 2), c.expected);
    }
}

TEST_F(RibbonTheme, PopupItemFacesWithoutTheirPicturesFallBackToTheOfficeFaces)
{
    // The pattern is anchored at both ends and removes just the three pictures that a 22-pixel
    // item uses; all the others stay. The set is replaced before the theme is created, so the
    // theme is built over the damaged one.
    XTPOffice2007Images()->SetHandle(
        RibbonSetModule(imageset::CodedIni(), RibbonImages::Coded,
                        std::regex("^MENU(CHECKEDITEM|SELECTEDITEM22|SELECTEDDISABLEDITEM22)$")),
        kDamagedIniResource);
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    struct Case
    {
        const char* what;
        int nSelected;
        BOOL bEnabled, bChecked;
    };
    for (const Case& c : {Case{"checked", 0, TRUE, TRUE}, Case{"selected", 1, TRUE, FALSE},
                          Case{"disabled, from the keyboard", 2, FALSE, FALSE}})
    {
        SCOPED_TRACE(c.what);
        const CRect rc(2, 2, 110, 24);
        tktest::MemoryDC ribbon(120, 30), office(120, 30);
        pTheme->DrawControlFace(ribbon.dc(), rc, c.nSelected, FALSE, c.bEnabled, c.bChecked, FALSE, xtpBarTypePopup,
                                xtpBarPopup);
        // The qualified name skips the ribbon's override and runs the Office 2003 drawing on the
        // same object, hence with the same colours. The second canvas is thus the exact reference
        // for the fallback.
        pTheme->CXTPOffice2003Theme::DrawControlFace(office.dc(), rc, c.nSelected, FALSE, c.bEnabled, c.bChecked, FALSE,
                                                     xtpBarTypePopup, xtpBarPopup);
        // Two blank canvases would also be equal. This makes sure that the reference drew
        // something.
        EXPECT_NE(office.Pixel(50, 13), kProbeBackground);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(ribbon.Pixel(x, y), office.Pixel(x, y)) << x << "," << y;
    }
}

TEST_F(RibbonTheme, CheckBoxesAndRadioButtonsInEveryState)
{
    // The bands come in groups of four: idle, hot, pressed, disabled. For a check box the band is
    // 4 * nChecked plus that state, so a hot box with nChecked 2 gives 8 + 1 = 9. A radio button
    // has no third state and treats 2 as 1, which gives 5. A press counts only while hot: {FALSE,
    // TRUE} stays at 0.
    struct Case
    {
        BOOL bHot, bPressed;
        int nChecked;
        BOOL bEnabled;
        int nCheckBand, nRadioBand;
    };
    const Case cases[] = {
        {FALSE, FALSE, 0, TRUE, 0, 0}, {TRUE, FALSE, 0, TRUE, 1, 1},   {TRUE, TRUE, 0, TRUE, 2, 2},
        {FALSE, TRUE, 0, TRUE, 0, 0},  {FALSE, FALSE, 0, FALSE, 3, 3}, {FALSE, FALSE, 1, TRUE, 4, 4},
        {TRUE, TRUE, 1, TRUE, 6, 6},   {TRUE, FALSE, 1, FALSE, 7, 7},  {FALSE, FALSE, 2, TRUE, 8, 4},
        {TRUE, FALSE, 2, TRUE, 9, 5},  {TRUE, TRUE, 2, TRUE, 10, 6},   {FALSE, FALSE, 2, FALSE, 11, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bHot) + std::to_string(c.bPressed) + std::to_string(c.nChecked) +
                     std::to_string(c.bEnabled));
        tktest::MemoryDC dc(40, 20);
        // The returned size is that of the box, 13 by 13, and not of the 28 by 16 rectangle passed
        // in.
        EXPECT_EQ(
            m_pTheme->DrawCheckBox(dc.dc(), CRect(2, 2, 30, 18), TRUE, c.bHot, c.bPressed, c.nChecked, c.bEnabled),
            CSize(13, 13));
        EXPECT_EQ(DecodeAt(dc, 8, 8).image, "TOOLBARBUTTONCHECKBOX");
        EXPECT_EQ(DecodeAt(dc, 8, 8).band, c.nCheckBand);
        // The box starts at x = 2 and is 13 wide, so column 15 is the first one after it. The rest
        // of the rectangle must stay untouched.
        EXPECT_EQ(dc.Pixel(15, 8), kProbeBackground);
        tktest::MemoryDC radio(40, 20);
        EXPECT_EQ(m_pTheme->DrawRadioButton(radio.dc(), CRect(2, 2, 30, 18), TRUE, c.bHot, c.bPressed, c.nChecked,
                                            c.bEnabled),
                  CSize(13, 13));
        EXPECT_EQ(DecodeAt(radio, 8, 8).image, "TOOLBARBUTTONRADIOBUTTON");
        EXPECT_EQ(DecodeAt(radio, 8, 8).band, c.nRadioBand);
    }
    // Measuring draws nothing.
    tktest::MemoryDC dc(40, 20);
    EXPECT_EQ(m_pTheme->DrawCheckBox(dc.dc(), CRect(2, 2, 30, 18), FALSE, TRUE, TRUE, 1, TRUE), CSize(13, 13));
    EXPECT_EQ(dc.Pixel(8, 8), kProbeBackground);
}

TEST_F(RibbonTheme, StateAndEditColours)
{
    // The palette has to be installed before the table below is built, because its initialisers
    // call GetColor at that moment.
    InstallPalette(m_pTheme);
    struct Case
    {
        BOOL bSelected, bEnabled, bChecked;
        XTPBarType type;
        COLORREF expected;
    };
    // Disabled wins over selected, as the second case shows. Menu bars have an idle text colour of
    // their own and turn to colour 46 when selected, the colour a normal bar's enabled text has.
    const Case cases[] = {
        {FALSE, TRUE, FALSE, xtpBarTypePopup, m_pTheme->GetColor(44)},
        {TRUE, FALSE, FALSE, xtpBarTypePopup, m_pTheme->GetColor(35)},
        {FALSE, TRUE, FALSE, xtpBarTypeMenuBar, m_pTheme->m_clrMenuBarText},
        {TRUE, TRUE, FALSE, xtpBarTypeMenuBar, m_pTheme->GetColor(46)},
        {FALSE, TRUE, TRUE, xtpBarTypeNormal, m_pTheme->GetColor(46)},
        {FALSE, FALSE, FALSE, xtpBarTypeNormal, m_pTheme->GetColor(60)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_pTheme->GetStateTextColor(c.bSelected, FALSE, c.bEnabled, c.bChecked, FALSE, c.type, xtpBarTop),
                  c.expected)
            << c.bSelected << c.bEnabled << c.bChecked << c.type;

    CXTPCommandBar bar;
    bar.SetType(xtpBarTypeNormal);
    CStateControl* pEdit = AddStateControl(bar, xtpControlEdit, "Edit");
    EXPECT_EQ(m_pTheme->GetControlEditBackColor(pEdit), m_pTheme->m_clrEditBack);
    pEdit->m_nSelectedState = 1;
    EXPECT_EQ(m_pTheme->GetControlEditBackColor(pEdit), m_pTheme->GetColor(5));
    // The edit is still selected here, so getting colour 15 shows that the disabled state outranks
    // the selection.
    pEdit->SetEnabled(FALSE);
    EXPECT_EQ(m_pTheme->GetControlEditBackColor(pEdit), m_pTheme->GetColor(15));
    pEdit->SetEnabled(TRUE);
    pEdit->m_nSelectedState = 0;
    // An idle edit depends on its bar: the same control that gave the edit back colour on a normal
    // bar gives colour 41 on a popup bar. Both states are reset above so that only the type
    // changes.
    bar.SetType(xtpBarTypePopup);
    EXPECT_EQ(m_pTheme->GetControlEditBackColor(pEdit), m_pTheme->GetColor(41));
}

TEST_F(RibbonTheme, MenuMarksGlyphsAndSplitItems)
{
    // Check and radio marks by the enabled argument.
    for (const auto& [bRadio, bEnabled, nBand] : {std::tuple{false, TRUE, 0}, std::tuple{false, FALSE, 1},
                                                  std::tuple{true, TRUE, 2}, std::tuple{true, FALSE, 3}})
    {
        tktest::MemoryDC dc(30, 30);
        if (bRadio)
            m_pTheme->DrawMenuRadioMark(dc.dc(), CRect(2, 2, 18, 18), 0, bEnabled);
        else
            m_pTheme->DrawMenuCheckMark(dc.dc(), CRect(2, 2, 18, 18), 0, bEnabled);
        // The place of the mark inside the rectangle is not fixed by this test, so the area is
        // searched for the first pixel that decodes to a picture. The flag also ends both loops
        // and, still false, reports that no mark was drawn.
        bool bFound = false;
        for (int y = 2; y < 18 && !bFound; ++y)
            for (int x = 2; x < 18 && !bFound; ++x)
            {
                const DecodedPiece piece = DecodeAt(dc, x, y);
                if (!piece.image.empty())
                {
                    EXPECT_EQ(piece.image, "MENUCHECKEDITEMMARK");
                    EXPECT_EQ(piece.band, nBand);
                    bFound = true;
                }
            }
        EXPECT_TRUE(bFound) << bRadio << bEnabled;
    }

    // Split popup items: the command part only from 34 pixels on and while enabled.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    struct Case
    {
        int nHeight, nSelected;
        BOOL bPopuped, bEnabled;
        std::string command, arrow;
    };
    // Height 22 against 34 shows the limit for the command part, and the last case shows that a
    // tall but disabled item loses it too. The arrow part is drawn in all of them: band 1 when
    // selected, 2 when popped up, otherwise 0.
    const Case cases[] = {
        {22, 0, FALSE, TRUE, "(none)", Coded("MENUSPLITDROPDOWN", 0)},
        {34, 0, FALSE, TRUE, Coded("MENUSPLITITEM", 0), Coded("MENUSPLITDROPDOWN", 0)},
        {34, 1, FALSE, TRUE, Coded("MENUSPLITITEM", 1), Coded("MENUSPLITDROPDOWN", 1)},
        {40, 1, TRUE, TRUE, Coded("MENUSPLITITEM", 2), Coded("MENUSPLITDROPDOWN", 2)},
        {40, 0, FALSE, FALSE, "(none)", Coded("MENUSPLITDROPDOWN", 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nHeight) + " " + c.command);
        // Each case adds another item to the same popup and draws that one only; the earlier items
        // do not matter.
        CStateControl* pSplit = AddStateControl(*pPopup, xtpControlSplitButtonPopup, "Split");
        pSplit->SetRect(CRect(0, 0, 150, c.nHeight));
        pSplit->m_nSelectedState = c.nSelected;
        pSplit->m_bPopupedState = c.bPopuped;
        pSplit->SetEnabled(c.bEnabled);
        tktest::MemoryDC dc(160, 50);
        m_pTheme->DrawSplitButtonPopup(dc.dc(), pSplit);
        EXPECT_EQ(At(dc, 60, c.nHeight / 2), c.command);
        EXPECT_EQ(At(dc, 137, c.nHeight / 2), c.arrow);
        // On an item 150 wide the arrow part must reach at least from column 124 to the probe at
        // 137, which fixes its width roughly and not just its presence.
        EXPECT_EQ(DecodeAt(dc, 124, c.nHeight / 2).image, "MENUSPLITDROPDOWN");
    }
    // The popup bar is reference counted. Its creator gives up the reference with InternalRelease
    // instead of deleting it.
    pPopup->InternalRelease();
}

TEST_F(RibbonTheme, ARestingSplitPopupItemShowsNoFaceInTheProgramsLook)
{
    // Replacing the set comes before UseTheme, so the theme is created over this set. m_pTheme
    // still points to the theme from SetUp, hence the local pointer.
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    CStateControl* pSplit = AddStateControl(*pPopup, xtpControlSplitButtonPopup, "Split");
    pSplit->SetRect(CRect(0, 0, 150, 40));
    for (int nSelected : {0, 1})
    {
        pSplit->m_nSelectedState = nSelected;
        tktest::MemoryDC dc(160, 50);
        pTheme->DrawSplitButtonPopup(dc.dc(), pSplit);
        // The command part and the arrow part.
        for (int x : {60, 137})
            EXPECT_EQ(dc.Pixel(x, 20) == kProbeBackground, nSelected == 0) << x << " selected " << nSelected;
    }
    pPopup->InternalRelease();
}

TEST_F(RibbonTheme, DropDownAndPopupGlyphsByState)
{
    // The drop-down glyph centred on the point: 3 disabled, 1 selected, 0 otherwise.
    for (const auto& [bSelected, bEnabled, nBand] :
         {std::tuple{FALSE, TRUE, 0}, std::tuple{TRUE, TRUE, 1}, std::tuple{TRUE, FALSE, 3}})
    {
        tktest::MemoryDC dc(20, 20);
        // The control may be null: the glyph is drawn from the point and the flags alone.
        m_pTheme->DrawDropDownGlyph(dc.dc(), nullptr, CPoint(10, 10), bSelected, FALSE, bEnabled, FALSE);
        const DecodedPiece piece = DecodeAt(dc, 10, 10);
        EXPECT_EQ(piece.image, "TOOLBARBUTTONDROPDOWNGLYPH");
        EXPECT_EQ(piece.band, nBand);
        EXPECT_EQ(dc.Pixel(2, 2), kProbeBackground);
    }
    // The popup glyph 14 pixels in from the item's right edge, centred vertically.
    CXTPCommandBar bar;
    bar.SetType(xtpBarTypePopup);
    CStateControl* pItem = AddStateControl(bar, xtpControlPopup, "Sub");
    pItem->SetRect(CRect(0, 0, 100, 22));
    for (BOOL bEnabled : {TRUE, FALSE})
    {
        pItem->SetEnabled(bEnabled);
        tktest::MemoryDC dc(110, 30);
        m_pTheme->DrawControlPopupGlyph(dc.dc(), pItem);
        // The item ends at x = 100, so 14 pixels in is column 86. Column 88 then lies on the glyph
        // and 85 just before it, and row 11 is the middle of the 22 rows.
        const DecodedPiece piece = DecodeAt(dc, 88, 11);
        EXPECT_EQ(piece.image, "MENUPOPUPGLYPH") << bEnabled;
        EXPECT_EQ(piece.band, bEnabled ? 0 : 1);
        EXPECT_EQ(dc.Pixel(85, 11), kProbeBackground);
        EXPECT_EQ(dc.Pixel(88, 2), kProbeBackground);
    }
}

TEST_F(RibbonTheme, BarFillsByPositionWithTheirFallback)
{
    struct Case
    {
        XTPBarType type;
        XTPBarPosition position;
        const char* image; // null: the Office 2003 fill
    };
    const Case cases[] = {
        {xtpBarTypePopup, xtpBarPopup, "POPUPBARFRAME"},
        {xtpBarTypeNormal, xtpBarTop, "TOOLBARFACEHORIZONTAL"},
        {xtpBarTypeNormal, xtpBarBottom, "TOOLBARFACEHORIZONTAL"},
        {xtpBarTypeNormal, xtpBarLeft, "TOOLBARFACEVERTICAL"},
        {xtpBarTypeNormal, xtpBarFloating, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        cbtest::CTestBar bar;
        bar.SetType(c.type);
        bar.SetPosition(c.position);
        // FillCommandBar gets no rectangle, so the bar is given a real window of 60 by 60, the
        // size of the canvas.
        ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 60, 60), nullptr, 0));
        tktest::MemoryDC dc(60, 60);
        m_pTheme->FillCommandBar(dc.dc(), &bar);
        const DecodedPiece piece = DecodeAt(dc, 30, 30);
        if (c.image)
        {
            EXPECT_EQ(piece.image, c.image);
        }
        else
        {
            EXPECT_NE(dc.Pixel(30, 30), kProbeBackground);
            // Searching from position 0 only is a test for the prefix: the picture's name must not
            // begin with TOOLBARFACE. A pixel that belongs to no picture passes too, which is why
            // the line above first checks that something was drawn.
            EXPECT_NE(piece.image.rfind("TOOLBARFACE", 0), 0u);
        }
        bar.DestroyWindow();
    }
}

TEST_F(RibbonTheme, PopupSeparatorsAndIconColumn)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    ASSERT_TRUE(pPopup->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 120, 60), nullptr, 0));
    CStateControl* pItem = AddStateControl(*pPopup, xtpControlButton, "Item");
    pItem->SetRect(CRect(2, 20, 118, 40));
    pItem->SetRowRect(CRect(2, 20, 118, 40));
    tktest::MemoryDC dc(120, 60);
    // The separator is two rows high and lies directly above the item. With the item's top at 20
    // the dark line is in row 18 and the light one in row 19.
    EXPECT_EQ(m_pTheme->DrawCommandBarSeparator(dc.dc(), pPopup, pItem, TRUE), CSize(2, 2));
    // The line starts after the icon column and the text padding, so the probe is placed a few
    // pixels beyond that start. Both widths come from the theme and are not repeated as numbers.
    const int x = m_pTheme->GetPopupBarGripperWidth(pPopup) + m_pTheme->m_nPopupBarTextPadding + 4;
    EXPECT_EQ(dc.Pixel(x, 18), RGB(197, 197, 197));
    EXPECT_EQ(dc.Pixel(x, 19), RGB(245, 245, 245));
    EXPECT_EQ(dc.Pixel(x, 17), kProbeBackground);
    // The line runs on to the last column of the 120-pixel window although the item itself ends at
    // 118.
    EXPECT_EQ(dc.Pixel(119, 18), RGB(197, 197, 197));

    // The icon column: its colour, then the two lines at its right edge.
    tktest::MemoryDC column(40, 30);
    // The arguments are a position and a size: the column covers x = 2 to 21. The dark line takes
    // its last column, 21, and the light one the column after it, so the drawing is one pixel
    // wider than the width passed in.
    m_pTheme->FillPopupBarGripper(column.dc(), 2, 2, 20, 20, FALSE);
    EXPECT_EQ(column.Pixel(10, 10), CodedKey("Ribbon", "MenuPopupGripper"));
    EXPECT_EQ(column.Pixel(21, 10), RGB(197, 197, 197));
    EXPECT_EQ(column.Pixel(22, 10), RGB(245, 245, 245));
    EXPECT_EQ(column.Pixel(23, 10), kProbeBackground);

    // Label entries: the fill and a line along the bottom row.
    InstallPalette(m_pTheme);
    tktest::MemoryDC label(40, 30);
    m_pTheme->FillPopupLabelEntry(label.dc(), CRect(2, 2, 30, 20));
    EXPECT_EQ(PaletteIndexAt(label, 10, 10), 56);
    EXPECT_EQ(label.Pixel(10, 19), RGB(197, 197, 197));
    EXPECT_EQ(label.Pixel(10, 20), kProbeBackground);
    pPopup->DestroyWindow();
    pPopup->InternalRelease();
}

TEST_F(RibbonTheme, GrippersAndPopupFills)
{
    // The status-bar gripper at its own size, 4 pixels above the bottom-right corner.
    tktest::MemoryDC dc(60, 40);
    m_pTheme->DrawStatusBarGripper(dc.dc(), CRect(0, 0, 60, 40));
    EXPECT_EQ(DecodeAt(dc, 59, 35).image, "STATUSBARGRIPPER");
    // The gripper ends 4 pixels above the bottom edge of 40, which makes 35 its last row. At its
    // right it touches the edge in column 59. Row 37 and the point (47, 20) lie outside it.
    EXPECT_EQ(dc.Pixel(59, 37), kProbeBackground);
    EXPECT_EQ(dc.Pixel(47, 20), kProbeBackground);

    // Popup resize grippers: the face, then the corner (both ways) or the centred bar (height).
    tktest::MemoryDC both(100, 20);
    // The last argument picks the kind of resizing, 1 for both ways and 2 for the height alone.
    // The corner picture belongs to the first only: with 2 the same corner pixel shows nothing but
    // the face.
    m_pTheme->DrawPopupBarResizeGripper(both.dc(), CRect(0, 4, 100, 18), 1);
    EXPECT_EQ(DecodeAt(both, 50, 10).image, "POPUPBARRESIZEGRIPPERFACE");
    EXPECT_EQ(DecodeAt(both, 98, 16).image, "POPUPBARRESIZEGRIPPERWIDTH");
    tktest::MemoryDC height(100, 20);
    m_pTheme->DrawPopupBarResizeGripper(height.dc(), CRect(0, 4, 100, 18), 2);
    EXPECT_EQ(DecodeAt(height, 50, 16).image, "POPUPBARRESIZEGRIPPERHEIGHT");
    EXPECT_EQ(DecodeAt(height, 98, 16).image, "POPUPBARRESIZEGRIPPERFACE");
}

TEST_F(RibbonTheme, CutCornerRegionLeavesOutTheFourCornerPixels)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(10, 10, 50, 30), nullptr, 0));
    XTPSetCutCornerRegion(&wnd);
    // GetWindowRgn copies into a region that must already exist, so an empty one is created first.
    // It returns ERROR when the window has no region, and the test has to delete the copy.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(wnd.GetSafeHwnd(), hRgn), ERROR);
    struct Probe
    {
        int x, y;
        BOOL bIn;
    };
    // The window is 40 by 20, so its corner pixels are (0, 0), (39, 0), (0, 19) and (39, 19).
    // Their direct neighbours must be inside, which rules out a wider cut or a rounded corner; the
    // last two probes lie just past the right and bottom edges.
    for (const Probe& p : {Probe{0, 0, FALSE}, Probe{39, 0, FALSE}, Probe{0, 19, FALSE}, Probe{39, 19, FALSE},
                           Probe{1, 0, TRUE}, Probe{38, 0, TRUE}, Probe{0, 1, TRUE}, Probe{39, 18, TRUE},
                           Probe{1, 19, TRUE}, Probe{20, 10, TRUE}, Probe{40, 10, FALSE}, Probe{20, 20, FALSE}})
        EXPECT_EQ(::PtInRegion(hRgn, p.x, p.y), p.bIn) << p.x << "," << p.y;
    ::DeleteObject(hRgn);
    wnd.DestroyWindow();

    // Bars get it in the popup position only.
    for (XTPBarPosition position : {xtpBarPopup, xtpBarTop})
    {
        CXTPCommandBar bar;
        ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(10, 10, 50, 30), nullptr, 0));
        bar.SetPosition(position);
        m_pTheme->SetCommandBarRegion(&bar);
        HRGN hBarRgn = ::CreateRectRgn(0, 0, 0, 0);
        // A bar at the top must have no region at all, so ERROR is the expected answer there. The
        // position is set before the region, because it decides whether one is given.
        EXPECT_EQ(::GetWindowRgn(bar.GetSafeHwnd(), hBarRgn) != ERROR, position == xtpBarPopup) << position;
        ::DeleteObject(hBarRgn);
        bar.DestroyWindow();
    }
}

// Draws panes with one, two and four switches in both layout directions, and checks for each
// switch the band of its state and the quarter of the picture it was cut from.
TEST_F(RibbonTheme, StatusSwitchesTakeTheirQuarterAndState)
{
    // The checks below count on bands 0 to 5. A set with another number of bands would shift every
    // result, so the test stops at once.
    ASSERT_EQ(tktest::ImageRowOf("STATUSBARSWITCHES").bands, 6);
    CXTPStatusBar statusBar;
    struct Case
    {
        int nSwitches;
        int nWidth;
        std::vector<int> quarters;
    };
    // A lone switch takes the last quarter, the ends of a row take 0 and 2, and those between take
    // 1. The widths are not simply multiples of 19: four switches need 74 and not 76.
    const Case cases[] = {{1, 19, {3}}, {2, 38, {0, 2}}, {4, 74, {0, 1, 1, 2}}};
    for (const Case& c : cases)
        for (BOOL bRightToLeft : {FALSE, TRUE})
        {
            SCOPED_TRACE(std::to_string(c.nSwitches) + (bRightToLeft ? " rtl" : ""));
            CXTPStatusBarSwitchPane pane(&statusBar, 1);
            for (int i = 0; i < c.nSwitches; ++i)
                pane.AddSwitch(100 + i);
            // A null DC only measures. It must report the same width as the drawing call below,
            // since a pane sized from one is filled by the other.
            EXPECT_EQ(m_pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), &pane), c.nWidth);
            EXPECT_EQ(pane.GetSwitch(0)->nWidth, 19);
            pane.GetSwitch(0)->bHot = TRUE;
            tktest::MemoryDC dc(100, 24);
            // In a mirrored DC the left and right margins change sides, so the edge checks are
            // skipped there. The picture and the band in the middle of each switch do not depend
            // on the direction and are still checked.
            if (bRightToLeft)
                dc.dc()->SetLayout(LAYOUT_RTL);
            EXPECT_EQ(m_pTheme->DrawStatusBarSwitchPane(dc.dc(), CRect(0, 0, c.nWidth, 22), &pane), c.nWidth);
            for (int i = 0; i < c.nSwitches; ++i)
            {
                // The button rectangles are filled in by the drawing call, so they are read after
                // it.
                const CRect rc = pane.GetSwitch(i)->rcButton;
                auto pieceAt = [&](int x) { return DecodeAt(dc, x, 11); };
                EXPECT_EQ(pieceAt(rc.CenterPoint().x).image, "STATUSBARSWITCHES") << i;
                EXPECT_EQ(pieceAt(rc.CenterPoint().x).band, i == 0 ? 1 : 0) << i;
                if (bRightToLeft)
                    continue;
                // Within the image only the first quarter has the left margin and only the fourth
                // the right one, so the switch's edges show which quarter it took.
                const int nQuarter = c.quarters[size_t(i)];
                EXPECT_EQ(pieceAt(rc.left).piece, nQuarter == 0 ? Piece::Left : Piece::Centre) << i;
                EXPECT_EQ(pieceAt(rc.right - 1).piece, nQuarter == 3 ? Piece::Right : Piece::Centre) << i;
            }
        }
    // Disabled panes and pressed, checked switches.
    CXTPStatusBarSwitchPane pane(&statusBar, 1);
    pane.AddSwitch(1)->bChecked = TRUE;
    pane.AddSwitch(2)->bPressed = TRUE;
    pane.AddSwitch(3)->bChecked = TRUE;
    pane.GetSwitch(2)->bHot = TRUE;
    m_pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), &pane);
    for (const auto& [bEnabled, bands] :
         {std::pair{TRUE, std::vector<int>{3, 2, 4}}, std::pair{FALSE, std::vector<int>{5, 5, 5}}})
    {
        pane.SetEnabled(bEnabled);
        tktest::MemoryDC dc(100, 24);
        m_pTheme->DrawStatusBarSwitchPane(dc.dc(), CRect(0, 0, 56, 22), &pane);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(DecodeAt(dc, pane.GetSwitch(i)->rcButton.CenterPoint().x, 11).band, bands[size_t(i)])
                << bEnabled << i;
    }
}

TEST_F(RibbonTheme, StatusPaneBordersAndSeparatorsByTheDividerIndex)
{
    CXTPStatusBar bar;
    bar.SetClientRect(CRect(0, 0, 300, 22));
    for (int i = 0; i < 3; ++i)
        bar.AddPane(new CXTPStatusBarPane)->SetRect(CRect(100 * i + 10, 2, 100 * i + 100, 20));
    // With the divider at 1, panes before it have a border at their right edge and panes up to and
    // including it a separator at their left. Pane 0 therefore gets both, pane 1 the separator
    // only and pane 2 neither.
    bar.SetRibbonDividerIndex(1);
    struct Case
    {
        int nPane;
        BOOL bBorder, bSeparator;
    };
    for (const Case& c : {Case{0, TRUE, TRUE}, Case{1, FALSE, TRUE}, Case{2, FALSE, FALSE}})
    {
        SCOPED_TRACE(c.nPane);
        CXTPStatusBarPane* pPane = bar.GetPane(c.nPane);
        EXPECT_EQ(pPane->GetIndex(), c.nPane);
        const CRect rc = pPane->GetRect();
        tktest::MemoryDC dc(310, 30);
        m_pTheme->DrawStatusBarPaneBorder(dc.dc(), rc, pPane, FALSE);
        m_pTheme->DrawStatusBarPaneSeparator(dc.dc(), rc, pPane);
        const std::string strSeparator = Coded("STATUSBARSEPARATOR", 0);
        EXPECT_EQ(At(dc, rc.right - 1, 10), c.bBorder ? strSeparator : "(none)");
        EXPECT_EQ(At(dc, rc.right - 2, 10), c.bBorder ? strSeparator : "(none)");
        // The separator is drawn outside the pane, in the column just left of it: x = 9 for pane 0
        // and 109 for pane 1. The cast makes the BOOL comparable with the truth value on the left.
        EXPECT_EQ(At(dc, rc.left - 1, 10) == strSeparator, (bool)c.bSeparator);
        // The strip reaches two pixels above the pane with the image's end rows there.
        if (c.bBorder)
        {
            EXPECT_EQ(At(dc, rc.right - 1, 0), Coded("STATUSBARSEPARATOR", 0, Piece::Top));
        }
        EXPECT_EQ(dc.Pixel(rc.right, 10), kProbeBackground);
        EXPECT_EQ(dc.Pixel(rc.right - 1, rc.bottom), kProbeBackground);
    }
    // An index past either end must give null instead of reading outside the list.
    EXPECT_EQ(bar.GetPane(3), nullptr);
    EXPECT_EQ(bar.GetPane(-1), nullptr);
}

// Finds the column where the light part of the bar ends and the dark part begins, with the divider
// picture laid across it. The cases cover a hidden pane, a divider beyond the last pane, one
// before the first, and a bar without panes.
TEST_F(RibbonTheme, StatusBarFillSplitsBeforeTheFirstVisiblePanePastTheDivider)
{
    // Without panes there is no edge to follow: the split then keeps room for two window borders
    // and a scroll bar's width at the right. The expected value uses the system metrics, so it
    // holds for other sizes of these.
    const int nNoPanes = 300 - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    struct Case
    {
        int nDivider;
        BOOL bPanes;
        int nSplit;
    };
    // The split is 3 pixels before a pane's left edge. For divider 1 the next pane, at 150, is
    // hidden, so the one at 220 counts: 220 - 3 = 217. Divider 9 has no pane past it and gives the
    // same. For -1 the first pane at 10 gives 7.
    const Case cases[] = {{1, TRUE, 217}, {2, TRUE, 217}, {9, TRUE, 217}, {-1, TRUE, 7}, {0, FALSE, nNoPanes}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nDivider) + std::to_string(c.bPanes));
        CXTPStatusBar bar;
        bar.SetClientRect(CRect(0, 0, 300, 22));
        if (c.bPanes)
        {
            const int nLefts[] = {10, 100, 150, 220};
            for (int nLeft : nLefts)
                bar.AddPane(new CXTPStatusBarPane)->SetRect(CRect(nLeft, 2, nLeft + 40, 20));
            bar.GetPane(2)->SetVisible(FALSE);
        }
        bar.SetRibbonDividerIndex(c.nDivider);
        tktest::MemoryDC dc(310, 30);
        m_pTheme->FillStatusBar(dc.dc(), &bar);
        EXPECT_EQ(DecodeAt(dc, 0, 11).image, "STATUSBARLIGHT");
        EXPECT_EQ(DecodeAt(dc, c.nSplit - 4, 11).image, "STATUSBARLIGHT");
        // The divider picture is 6 pixels wide, from nSplit - 3 to nSplit + 2. With a split at 217
        // it fills columns 214 to 219, the light part ends at 213 and the dark part starts at 220,
        // the pane's left edge.
        EXPECT_EQ(DecodeAt(dc, c.nSplit - 3, 11).image, "STATUSBARDEVIDER");
        EXPECT_EQ(DecodeAt(dc, c.nSplit + 2, 11).image, "STATUSBARDEVIDER");
        EXPECT_EQ(DecodeAt(dc, c.nSplit + 3, 11).image, "STATUSBARDARK");
        EXPECT_EQ(DecodeAt(dc, 299, 21).image, "STATUSBARDARK");
        EXPECT_EQ(dc.Pixel(300, 11), kProbeBackground);
        EXPECT_EQ(dc.Pixel(150, 22), kProbeBackground);
    }
}

// ---- bad image sets ----

TEST_F(RibbonTheme, WithoutAnImageSetTheDropDownGlyphIsTheFallBacksTriangle)
{
    // The fall-back split button and combo draw their arrow through this theme's glyph.
    XTPOffice2007Images()->SetHandle(NULL);
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    tktest::MemoryDC ribbon(20, 20), plain(20, 20);
    pTheme->DrawDropDownGlyph(ribbon.dc(), nullptr, CPoint(10, 10), FALSE, FALSE, TRUE, FALSE);
    // The qualified call runs the base class's drawing on the same theme object, as a reference
    // for the override with no picture to use.
    pTheme->CXTPPaintManager::DrawDropDownGlyph(plain.dc(), nullptr, CPoint(10, 10), FALSE, FALSE, TRUE, FALSE);
    int nDrawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            ASSERT_EQ(ribbon.Pixel(x, y), plain.Pixel(x, y)) << x << ", " << y;
            nDrawn += ribbon.Pixel(x, y) != kProbeBackground;
        }
    // Guards against a match between two empty canvases: the triangle must really have been drawn.
    EXPECT_GT(nDrawn, 0);
}

// Calls the drawing operations one after another on a single canvas with no image set installed.
// Sizes that callers use for layout must stay as they are with a set.
TEST_F(RibbonTheme, WithoutAnImageSetEveryOperationDrawsInsideItsRectangleOrNothing)
{
    XTPOffice2007Images()->SetHandle(NULL);
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    CFakeRibbonBar ribbon;
    ribbon.m_headers = {CFakeHeader(CRect(100, 4, 130, 26), 1)};
    CFakeGroup group;
    CFakeTab tab;
    tktest::MemoryDC dc(220, 160);
    pTheme->DrawRibbonFrameCaption(dc.dc(), &ribbon, TRUE);
    pTheme->FillRibbonQuickAccessArea(dc.dc(), &ribbon);
    pTheme->DrawRibbonGroup(dc.dc(), &group);
    pTheme->FillRibbonTabPopupBar(dc.dc(), &tab, CRect(0, 0, 50, 50));
    EXPECT_EQ(pTheme->DrawCheckBox(dc.dc(), CRect(0, 0, 13, 13), TRUE, TRUE, TRUE, 2, TRUE), CSize(13, 13));
    pTheme->DrawMenuCheckMark(dc.dc(), CRect(0, 0, 16, 16), 0, TRUE);
    pTheme->DrawStatusBarGripper(dc.dc(), CRect(0, 0, 100, 100));
    CXTPStatusBar status;
    status.SetClientRect(CRect(0, 120, 200, 142));
    // The pane lies in the coordinates of the bar, which starts at y = 120, so its rows are 122 to
    // 139.
    status.AddPane(new CXTPStatusBarPane)->SetRect(CRect(150, 122, 190, 140));
    pTheme->FillStatusBar(dc.dc(), &status);
    pTheme->DrawStatusBarPaneSeparator(dc.dc(), status.GetPane(0)->GetRect(), status.GetPane(0));
    CXTPCommandBar bar;
    CStateEdit* pEdit = new CStateEdit;
    bar.GetControls()->AddControl(pEdit);
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetRect(CRect(0, 100, 100, 130));
    EXPECT_EQ(pTheme->DrawEdit(dc.dc(), pEdit, TRUE), CSize(0, 0));
    EXPECT_EQ(pTheme->DrawSpecialControl(dc.dc(), xtpButtonExpandToolbar, pEdit, &bar, TRUE), CSize(0, 0));
    // Without a set there is no INI text either, so the grey takes the same fixed value as with a
    // missing key.
    EXPECT_EQ(pTheme->m_clrRibbonGrayText, RGB(141, 141, 141));
    // The rectangles above end at x = 200 and y = 142 at the latest, so this point of the 220 by
    // 160 canvas belongs to none of them.
    EXPECT_EQ(dc.Pixel(210, 150), kProbeBackground);
}

// ---- damaged image sets ----

struct DamagedSet
{
    // Becomes the last part of the test's name, for which googletest accepts only letters, digits
    // and underscores.
    const char* lpszName;
    const char* lpszIni; // "coded", "sparse" or "malformed"
    RibbonImages images;
    // A pattern that is searched for anywhere in a picture's name, so an unanchored word removes
    // every picture containing it. The pattern "^$" matches an empty name only and keeps them all.
    const char* lpszLeftOut;
};

class RibbonDamagedSets : public RibbonTheme, public ::testing::WithParamInterface<DamagedSet>
{
};

// Builds the theme over one damaged set and then draws each piece on a canvas of its own, checking
// that nothing outside the piece's rectangle changed. What appears inside is checked only for the
// set that keeps its coded pictures.
TEST_P(RibbonDamagedSets, EveryOperationDrawsWithoutAFaultInsideItsRectangle)
{
    const DamagedSet& set = GetParam();
    // One side is turned into a std::string so that the text is compared and not the addresses of
    // two literals.
    std::string strIni = set.lpszIni == std::string("sparse") ? imageset::SparseIni() : imageset::CodedIni();
    // Turns each colour triple into something that is not one: "=12 34 56" becomes "=12 -34 x56".
    // The keys stay present, so this tests reading a bad value, unlike the sparse text, where keys
    // are missing.
    if (set.lpszIni == std::string("malformed"))
        strIni = std::regex_replace(strIni, std::regex("=(\\d+) (\\d+) (\\d+)"), "=$1 -$2 x$3");
    XTPOffice2007Images()->SetHandle(RibbonSetModule(strIni, set.images, std::regex(set.lpszLeftOut)),
                                     kDamagedIniResource);
    CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    // Metrics and fonts are worked out once more over the damaged set, so a picture with an odd
    // size or a missing one also goes through these paths.
    pTheme->RefreshMetrics();
    pTheme->UpdateFonts();
    EXPECT_EQ(pTheme->m_clrRibbonGrayText,
              set.lpszIni == std::string("coded") ? CodedKey("Ribbon", "RibbonGrayText") : RGB(141, 141, 141));

    // The ribbon's pieces, with context colours that may lack their pictures.
    CFakeRibbonBar ribbon;
    // The red header comes first and the blue one touches it at x = 140. The order matters for the
    // header check further down, where the red pictures are missing.
    ribbon.m_headers = {CFakeHeader(CRect(100, 2, 140, 26), 4, "Red"), CFakeHeader(CRect(140, 2, 180, 26), 1, "Blue")};
    // Every operation gets a fresh canvas larger than its rectangle, so an overdraw is charged to
    // the operation named in the message and cannot be hidden by an earlier one.
    auto draw = [&](const char* lpszWhat, CSize szCanvas, CRect rcAllowed, const std::function<void(CDC*)>& fn)
    {
        tktest::MemoryDC dc(szCanvas.cx, szCanvas.cy);
        fn(dc.dc());
        ExpectInside(dc, szCanvas, rcAllowed, lpszWhat);
    };
    for (BOOL bDwm : {FALSE, TRUE})
    {
        ribbon.m_bDwm = bDwm;
        draw("caption", CSize(220, 60), ribbon.GetCaptionRect(),
             [&](CDC* pDC) { pTheme->DrawRibbonFrameCaption(pDC, &ribbon, TRUE); });
    }
    draw("quick-access area", CSize(220, 60), ribbon.GetCaptionRect(),
         [&](CDC* pDC) { pTheme->FillRibbonQuickAccessArea(pDC, &ribbon); });
    ribbon.m_bGroupsVisible = FALSE;
    draw("ribbon face", CSize(220, 160), ribbon.GetClientRect(),
         [&](CDC* pDC) { pTheme->FillRibbonQuickAccessBar(pDC, &ribbon); });

    CFakeTabManager manager;
    // The manager only borrows the theme's paint manager. The tabs reach it through the fake's
    // GetPaintManager.
    manager.m_pPaintManager = pTheme->GetTabPaintManager();
    for (int nColor : {0, 4})
    {
        auto* pTab = new CFakeTab;
        pTab->m_nContextColor = nColor;
        pTab->m_bFirst = pTab->m_bLast = TRUE;
        manager.AddItem(0, pTab);
        // The fake manager's Reposition does nothing, so the rectangle given here stays the tab's
        // rectangle until it is drawn.
        pTab->SetRect(CRect(10, 4, 40, 28));
        manager.SetSelectedItem(pTab);
        manager.m_bActiveManager = TRUE;
        // The allowed area starts at y = 3 although the tab starts at 4: a tab may use one row
        // above its rectangle.
        draw("tab", CSize(60, 40), CRect(10, 3, 40, 28), [&](CDC* pDC) { pTheme->DrawRibbonTab(pDC, pTab); });
        draw("tab popup", CSize(60, 60), CRect(5, 5, 55, 55),
             [&](CDC* pDC) { pTheme->FillRibbonTabPopupBar(pDC, pTab, CRect(5, 5, 55, 55)); });
        manager.DeleteAllItems();
    }

    CFakeGroup group;
    CXTPCommandBar bar;
    auto* pGroupButton = new CFakePopupButton;
    bar.GetControls()->AddControl(pGroupButton);
    pGroupButton->SetCaption("Font");
    // The button keeps a pointer to the local group. The group is declared before the bar and is
    // therefore destroyed after it and the button it holds.
    pGroupButton->m_pGroup = &group;
    for (int nColor : {0, 4})
    {
        group.m_nContextColor = nColor;
        group.m_bOption = TRUE;
        draw("group", CSize(130, 110), group.m_rc, [&](CDC* pDC) { pTheme->DrawRibbonGroup(pDC, &group); });
        // A null DC measures the button. The measured size then becomes its rectangle, and the
        // canvas is 10 pixels larger each way, so there is a margin of 4 before it and 6 after it
        // to check.
        const CSize sz = pTheme->DrawRibbonGroupPopupButton(nullptr, pGroupButton, FALSE);
        pGroupButton->SetRect(CRect(CPoint(4, 4), sz));
        draw("reduced group", CSize(sz.cx + 10, sz.cy + 10), pGroupButton->GetRect(),
             [&](CDC* pDC) { pTheme->DrawRibbonGroupPopupButton(pDC, pGroupButton, TRUE); });
    }

    CFakeRibbonOnBar ribbonBar;
    CStateControl* pButton = AddStateControl(ribbonBar, xtpControlButton, "");
    // A button of 44 and one of 60 pixels ask for the small and the large orb. The loop leaves the
    // button at 60 pixels and selected, which the next block relies on.
    for (CRect rc : {CRect(4, 4, 48, 48), CRect(4, 4, 64, 64)})
    {
        pButton->SetRect(rc);
        pButton->m_nSelectedState = 1;
        draw("system button", CSize(70, 70), rc, [&](CDC* pDC) { pTheme->DrawRibbonSystemButton(pDC, pButton); });
    }
    if (set.images == RibbonImages::Coded)
    {
        // Without the large orb a large button takes the small one; without the red pictures the
        // red header ends the row of headers, and a red tab shows no face.
        tktest::MemoryDC orb(70, 70);
        // The rectangle is still (4, 4, 64, 64), so (34, 34) is its middle. The large picture is
        // missing from this set, and band 1 comes from the selection made in the loop.
        pTheme->DrawRibbonSystemButton(orb.dc(), pButton);
        EXPECT_EQ(DecodeAt(orb, 34, 34).image, "FRAMESYSTEMBUTTON");
        EXPECT_EQ(DecodeAt(orb, 34, 34).band, 1);
        ribbon.m_bDwm = FALSE;
        tktest::MemoryDC caption(220, 60);
        pTheme->DrawRibbonContextTabHeaders(caption.dc(), &ribbon);
        // Column 160 lies in the blue header. It stays blank although the blue pictures are
        // present, because the red header before it has none and ends the row.
        EXPECT_EQ(caption.Pixel(160, 20), kProbeBackground);
        // With the red header gone the same point on the same canvas shows the blue picture, which
        // proves that the blank pixel above came from the red one and not from a missing blue.
        ribbon.m_headers = {CFakeHeader(CRect(140, 2, 180, 26), 1, "Blue")};
        pTheme->DrawRibbonContextTabHeaders(caption.dc(), &ribbon);
        EXPECT_EQ(DecodeAt(caption, 160, 20).image, "ContextTabBlueHeader");
    }
    // From here the button is 26 by 26 and still selected, and it stands in for four kinds of
    // button in turn.
    pButton->SetRect(CRect(4, 4, 30, 30));
    draw("quick-access button", CSize(40, 40), pButton->GetRect(),
         [&](CDC* pDC) { pTheme->DrawRibbonQuickAccessButton(pDC, pButton); });
    draw("more button", CSize(40, 40), pButton->GetRect(),
         [&](CDC* pDC) { pTheme->DrawRibbonQuickAccessMoreButton(pDC, pButton); });
    draw("scroll button", CSize(40, 40), pButton->GetRect(),
         [&](CDC* pDC) { pTheme->DrawRibbonGroupsScrollButton(pDC, pButton, FALSE); });
    draw("option button", CSize(40, 40), pButton->GetRect(),
         [&](CDC* pDC) { pTheme->DrawRibbonGroupOption(pDC, pButton, TRUE); });

    // The restyled controls of ordinary bars.
    CXTPCommandBar toolBar;
    toolBar.SetType(xtpBarTypeNormal);
    CStateControl* pSplit = AddStateControl(toolBar, xtpControlSplitButtonPopup, "Split");
    pSplit->SetRect(CRect(4, 4, 44, 26));
    pSplit->m_nSelectedState = 5;
    draw("split button", CSize(50, 30), pSplit->GetRect(),
         [&](CDC* pDC) { pTheme->DrawSplitButtonFrame(pDC, pSplit, pSplit->GetRect()); });
    CStateControl* pCombo = AddStateControl(toolBar, xtpControlComboBox, "");
    pCombo->SetRect(CRect(4, 4, 84, 26));
    pCombo->SetThumbWidth(14);
    draw("combo", CSize(90, 30), pCombo->GetRect(), [&](CDC* pDC) { pTheme->DrawComboBox(pDC, pCombo, TRUE); });
    CStateEdit* pEdit = new CStateEdit;
    toolBar.GetControls()->AddControl(pEdit);
    pEdit->ShowSpinButtons(TRUE);
    // The height of 30 makes the spin halves tall enough for the large arrow glyphs, which come
    // from a different picture than the small ones. Selection 4 makes the upper half hot.
    pEdit->SetRect(CRect(4, 4, 84, 34));
    pEdit->m_nSelectedState = 4;
    draw("edit", CSize(90, 40), pEdit->GetRect(), [&](CDC* pDC) { pTheme->DrawEdit(pDC, pEdit, TRUE); });
    // The two heights lie on either side of the step at 33 pixels, so both button pictures are
    // used.
    for (int nHeight : {22, 40})
        draw("button face", CSize(60, 50), CRect(4, 4, 44, 4 + nHeight),
             [&](CDC* pDC)
             {
                 pTheme->DrawControlFace(pDC, CRect(4, 4, 44, 4 + nHeight), TRUE, FALSE, TRUE, FALSE, FALSE,
                                         xtpBarTypeNormal, xtpBarTop);
             });
    draw("check box", CSize(20, 20), CRect(2, 2, 15, 15),
         [&](CDC* pDC) { pTheme->DrawCheckBox(pDC, CRect(2, 2, 15, 15), TRUE, TRUE, FALSE, 2, TRUE); });
    draw("radio button", CSize(20, 20), CRect(2, 2, 15, 15),
         [&](CDC* pDC) { pTheme->DrawRadioButton(pDC, CRect(2, 2, 15, 15), TRUE, FALSE, FALSE, 1, FALSE); });
    draw("menu mark", CSize(30, 30), CRect(2, 2, 22, 22),
         [&](CDC* pDC) { pTheme->DrawMenuCheckMark(pDC, CRect(2, 2, 22, 22), 0, TRUE); });
    draw("resize gripper", CSize(100, 30), CRect(0, 10, 100, 24),
         [&](CDC* pDC) { pTheme->DrawPopupBarResizeGripper(pDC, CRect(0, 10, 100, 24), 1); });
    CXTPStatusBar status;
    status.SetClientRect(CRect(0, 0, 200, 22));
    status.AddPane(new CXTPStatusBarPane)->SetRect(CRect(150, 2, 190, 20));
    draw("status bar", CSize(220, 30), CRect(0, 0, 200, 22), [&](CDC* pDC) { pTheme->FillStatusBar(pDC, &status); });
    CXTPStatusBarSwitchPane switches(&status, 1);
    switches.AddSwitch(100);
    switches.AddSwitch(101);
    // The allowed width comes from the measuring call, so the check also shows that the drawing
    // keeps to the width it reports.
    const int cxSwitches = pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), &switches);
    draw("switches", CSize(60, 30), CRect(2, 2, 2 + cxSwitches, 24),
         [&](CDC* pDC) { pTheme->DrawStatusBarSwitchPane(pDC, CRect(2, 2, 2 + cxSwitches, 24), &switches); });
}

TEST_F(RibbonTheme, KeyboardTipsOnTheTooltipGradientInTheFrameOrTheBorderColour)
{
    const COLORREF clrLight = CodedKey("Window", "TooltipLight"), clrDark = CodedKey("Window", "TooltipDark");
    const COLORREF clrBorder = CodedKey("Window", "TooltipBorder");
    // The order of the outer loop matters. The second pass installs a set without the frame
    // picture and nothing puts the coded one back, so the passes with the picture have to come
    // first.
    for (BOOL bFrameImage : {TRUE, FALSE})
        for (BOOL bEnabled : {TRUE, FALSE})
        {
            SCOPED_TRACE(std::string(bFrameImage ? "frame" : "border") + (bEnabled ? "" : ", disabled"));
            if (!bFrameImage)
                XTPOffice2007Images()->SetHandle(
                    RibbonSetModule(imageset::CodedIni(), RibbonImages::Coded, std::regex("^TOOLTIPFRAME$")),
                    kDamagedIniResource);
            CXTPRibbonTheme* pTheme = static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
            InstallPalette(pTheme);
            CXTPCommandBarKeyboardTip tip(nullptr, nullptr, "Bold", CPoint(10, 10), 0, bEnabled);
            // The tip is drawn from this text. A single letter gives one compact patch of ink,
            // whose middle can be compared with the middle of the tip.
            tip.m_strTip = "B";
            ASSERT_TRUE(tip.CreateTipWindow(nullptr, CRect(10, 10, 40, 34)));
            // The tip's window is 30 by 24, and the canvas is larger, so columns from 30 and rows
            // from 24 on must stay blank.
            tktest::MemoryDC dc(40, 30);
            pTheme->DrawKeyboardTip(dc.dc(), &tip, FALSE);
            if (bFrameImage)
            {
                EXPECT_EQ(At(dc, 0, 12), Coded("TOOLTIPFRAME", 0, Piece::Left));
                EXPECT_EQ(At(dc, 29, 12), Coded("TOOLTIPFRAME", 0, Piece::Right));
            }
            else
            {
                EXPECT_EQ(dc.Pixel(0, 12), clrBorder);
                EXPECT_EQ(dc.Pixel(29, 23), clrBorder);
                // Inside, the gradient between the light and the dark colour.
                for (CPoint pt : {CPoint(3, 1), CPoint(3, 22)})
                    for (int nShift : {0, 8, 16})
                    {
                        // A COLORREF holds red, green and blue in its three lowest bytes, so
                        // shifts of 0, 8 and 16 pick them one by one. Each channel is compared
                        // with its own smaller and larger end, since the light colour need not be
                        // larger in all three.
                        const int c = int(dc.Pixel(pt.x, pt.y) >> nShift) & 255;
                        EXPECT_GE(c, std::min(int(clrLight >> nShift) & 255, int(clrDark >> nShift) & 255));
                        EXPECT_LE(c, std::max(int(clrLight >> nShift) & 255, int(clrDark >> nShift) & 255));
                    }
            }
            EXPECT_EQ(dc.Pixel(30, 12), kProbeBackground);
            EXPECT_EQ(dc.Pixel(12, 24), kProbeBackground);
            // The letter in colour 18, or 17 on a disabled tip, centred.
            const CRect rcInk = InkBox(dc, cbtest::PaletteColor(bEnabled ? 18 : 17), CRect(0, 0, 30, 24));
            // InkBox returns an empty rectangle when the colour is absent. Its centre would say
            // nothing, so the test stops here in that case.
            ASSERT_FALSE(rcInk.IsRectEmpty());
            // The tip's centre is (15, 12). Two pixels are allowed either way, because the ink of
            // a letter does not fill its cell evenly.
            EXPECT_NEAR(rcInk.CenterPoint().x, 15, 2);
            EXPECT_NEAR(rcInk.CenterPoint().y, 12, 2);

            // Shaping only: the cut-corner region, nothing drawn.
            tktest::MemoryDC shape(40, 30);
            pTheme->DrawKeyboardTip(shape.dc(), &tip, TRUE);
            EXPECT_EQ(shape.Pixel(15, 12), kProbeBackground);
            HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
            // The last argument TRUE gives the window its region, so the region can be read only
            // after that call. The window is 30 by 24, which makes (29, 23) its lower right corner
            // pixel.
            ASSERT_NE(::GetWindowRgn(tip.GetSafeHwnd(), hRgn), ERROR);
            EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
            EXPECT_FALSE(::PtInRegion(hRgn, 29, 23));
            EXPECT_TRUE(::PtInRegion(hRgn, 1, 0));
            EXPECT_TRUE(::PtInRegion(hRgn, 0, 1));
            ::DeleteObject(hRgn);
            tip.DestroyWindow();
        }
}

// Each set damages something different: pictures missing, pictures too small for their margins
// together with unreadable colours, and pictures of the wrong height together with missing keys.
// The lambda turns the set's name into the test's name, so the three names must differ.
INSTANTIATE_TEST_SUITE_P(
    Damaged, RibbonDamagedSets,
    ::testing::Values(DamagedSet{"NoLargeOrbNorRedPictures", "coded", RibbonImages::Coded,
                                 "^FRAMESYSTEMBUTTON52$|RED|Red"},
                      DamagedSet{"TinyPicturesAndMalformedColours", "malformed", RibbonImages::Tiny, "^$"},
                      DamagedSet{"SparseKeysAndPicturesOffTheirBands", "sparse", RibbonImages::OffBand, "^$"}),
    [](const ::testing::TestParamInfo<DamagedSet>& info) { return std::string(info.param.lpszName); });

} // namespace
} // namespace themetest
