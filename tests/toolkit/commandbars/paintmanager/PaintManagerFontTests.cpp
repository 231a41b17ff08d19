// The paint manager's fonts and metrics, on the platform's fixed-metric face (a cell of height H
// is H high; " " is H high too).
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include "platform/win/UserSettings.h"

#include <cstring>
#include <string>

using namespace cbtest;

namespace
{

// Checks the fonts, heights, icon sizes and text direction that the paint manager derives from
// system settings, its own flags and the bar a control sits on. Font tests change a setting first,
// then make the manager rebuild through SetTheme, SetFontIndirect or RefreshMetrics, and read the
// result back as a LOGFONT. Size tests write the manager's fields directly and call the getter,
// with no rebuild between. A rebuild through SetTheme or a fresh start of the toolkit is followed
// by a new call to XTPPaintManager.
constexpr LANGID kRussian = 0x0419;   // Russian, whose resources use code page 1251
constexpr BYTE kRussianCharSet = 204; // and its character set

LOGFONT LogFontOf(CFont* pFont)
{
    // Zeroed first, so anything GetLogFont does not write reads as zero and the face as empty.
    LOGFONT lf = {};
    pFont->GetLogFont(&lf);
    return lf;
}

std::string FaceOf(CFont* pFont)
{
    // The string is copied out before the temporary LOGFONT goes away. Returning a pointer to
    // lfFaceName would leave it dangling.
    return LogFontOf(pFont).lfFaceName;
}

class PaintManagerFonts : public CommandBarsTest
{
protected:
    void SetOsVersion(DWORD major, DWORD minor)
    {
        // Starts from the current settings and changes just the version, so the fonts a test has
        // chosen stay in force.
        plat::SystemSettings settings = plat::GetSystemSettings();
        settings.version.major = major;
        settings.version.minor = minor;
        // The order matters: the new version must be in place before the exit handlers drop the
        // old state and the start-up reads it again. Callers fetch the paint manager after this
        // call, as the ClearType test does.
        plat::ChangeSystemSettings(settings);
        // The toolkit reads the version once per process; start it afresh.
        plat::RunFrameworkExitHandlers();
        XTPToolkitStartup();
    }
};

// A negative height is a character height and a positive one a cell height. Values from -1 to -10
// become -11, larger negative ones pass unchanged, and positive ones are left alone: -8 gives -11,
// -14 stays, 12 stays.
TEST_F(PaintManagerFonts, BarFontsTakeTheMenuFontsHeightRaisingSmallNegativeOnesTo11)
{
    struct Case
    {
        int nMenuHeight;
        int nExpected;
    } cases[] = {{-8, -11}, {-1, -11}, {-10, -11}, {-11, -11}, {-14, -14}, {12, 12}};
    for (const Case& c : cases)
    {
        UseFixedTestFonts(c.nMenuHeight);
        // Setting the theme after the font makes the manager take up the new menu font. The
        // pointer is fetched again in each round, so none is kept across the change.
        CXTPPaintManager::SetTheme(xtpThemeDefault);
        CXTPPaintManager* pPaintManager = XTPPaintManager();
        EXPECT_EQ(LogFontOf(pPaintManager->GetRegularFont()).lfHeight, c.nExpected) << c.nMenuHeight;
        EXPECT_EQ(LogFontOf(pPaintManager->GetRegularBoldFont()).lfHeight, c.nExpected) << c.nMenuHeight;
        EXPECT_EQ(LogFontOf(pPaintManager->GetRegularBoldFont()).lfWeight, FW_BOLD);
        EXPECT_EQ(LogFontOf(pPaintManager->GetVerticalFont()).lfHeight, c.nExpected) << c.nMenuHeight;
        EXPECT_EQ(FaceOf(pPaintManager->GetRegularFont()), "Vex Fixed Test");
    }
}

TEST_F(PaintManagerFonts, VerticalFontsRunDownwardsInTheDefaultFace)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    for (CFont* pFont : {pPaintManager->GetVerticalFont(), pPaintManager->GetVerticalBoldFont()})
    {
        const LOGFONT lf = LogFontOf(pFont);
        // Both angles are in tenths of a degree: an escapement of 2700 is 270 degrees, a line of
        // text running down the page.
        EXPECT_EQ(lf.lfEscapement, 2700);
        EXPECT_EQ(lf.lfOrientation, 900);
        EXPECT_EQ(std::string(lf.lfFaceName), (LPCTSTR)CXTPDrawHelpers::GetDefaultFontFaceName(FALSE));
    }
    EXPECT_EQ(LogFontOf(pPaintManager->GetVerticalFont()).lfWeight, FW_NORMAL);
    EXPECT_EQ(LogFontOf(pPaintManager->GetVerticalBoldFont()).lfWeight, FW_BOLD);
}

TEST_F(PaintManagerFonts, TheStandardFaceIsTakenOnlyAfterAFontNamedItWasSet)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    EXPECT_EQ(FaceOf(pPaintManager->GetRegularFont()), "Vex Fixed Test") << "nothing replaced yet";
    EXPECT_FALSE(pPaintManager->m_bForceStandardFace);

    CXTPLogFont lf;
    lf.lfHeight = -12;
    // lfFaceName holds 32 characters with the closing zero, and strcpy does not check, so names
    // written here must be shorter than that.
    std::strcpy(lf.lfFaceName, "Tahoma");
    // FALSE means the font is not a standard one, yet naming the standard face is enough to raise
    // m_bForceStandardFace. From here on the vertical font uses the other default face, the one
    // asked for with TRUE.
    pPaintManager->SetFontIndirect(&lf, FALSE);
    EXPECT_TRUE(pPaintManager->m_bForceStandardFace);
    EXPECT_EQ(FaceOf(pPaintManager->GetVerticalFont()), (LPCTSTR)CXTPDrawHelpers::GetDefaultFontFaceName(TRUE));

    // Later standard fonts take the standard face; fonts set without the flag keep theirs.
    std::strcpy(lf.lfFaceName, "Vex Fixed Test");
    pPaintManager->SetFontIndirect(&lf, FALSE);
    EXPECT_EQ(FaceOf(pPaintManager->GetRegularFont()), "Vex Fixed Test");
    // A refresh alone does not bring in the standard face: the force flag is up, but
    // m_bUseStandardFont is not, so the face set by hand survives.
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(FaceOf(pPaintManager->GetRegularFont()), "Vex Fixed Test") << "the flag set without standard fonts";
    // The same LOGFONT, now passed as a standard font: with both flags up, the face in lf gives
    // way to Tahoma.
    pPaintManager->SetFontIndirect(&lf, TRUE);
    EXPECT_EQ(FaceOf(pPaintManager->GetRegularFont()), "Tahoma");
    EXPECT_TRUE(pPaintManager->m_bUseStandardFont);

    // Only where the standard face is installed.
    pPaintManager->m_strStandardFace = "No Such Face";
    pPaintManager->m_bForceStandardFace = TRUE;
    pPaintManager->SetFontIndirect(&lf, TRUE);
    EXPECT_EQ(FaceOf(pPaintManager->GetRegularFont()), "Vex Fixed Test");
}

TEST_F(PaintManagerFonts, FontsTakeTheResourceCharacterSetWhenAsked)
{
    XTPResourceManager()->SetResourcesLangID(kRussian);
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    const BYTE nSystem = LogFontOf(pPaintManager->GetRegularFont()).lfCharSet;
    // Makes sure the starting character set differs; otherwise the checks below would pass even if
    // the flag had no effect.
    EXPECT_NE(nSystem, kRussianCharSet);
    pPaintManager->m_bUseResourceCharset = TRUE;
    // The flag has no effect on fonts already built, so they are rebuilt before being read.
    pPaintManager->RefreshMetrics();
    // The caption, icon title and status getters return another pointer type, so the casts give
    // the list one element type.
    for (CFont* pFont : {pPaintManager->GetRegularFont(), pPaintManager->GetVerticalFont(),
                         (CFont*)pPaintManager->GetSmCaptionFont(), (CFont*)pPaintManager->GetIconTitleFont(),
                         (CFont*)pPaintManager->GetIconTitleBoldFont(), (CFont*)pPaintManager->GetStatusFont()})
        EXPECT_EQ(LogFontOf(pFont).lfCharSet, kRussianCharSet);
}

TEST_F(PaintManagerFonts, ClearTypeQualityOnlyWhereTheSystemSupportsIt)
{
    struct Case
    {
        DWORD major, minor;
        BOOL bClearType;
        BYTE nExpected;
    } cases[] = {{5, 1, TRUE, 5}, {6, 1, TRUE, 5}, {5, 0, TRUE, 0}, {6, 1, FALSE, 0}};
    for (const Case& c : cases)
    {
        SetOsVersion(c.major, c.minor);
        // Fetched inside the loop because each row starts the toolkit afresh; a pointer from the
        // row before must not be reused.
        CXTPPaintManager* pPaintManager = XTPPaintManager();
        pPaintManager->m_bClearTypeTextQuality = c.bClearType;
        pPaintManager->RefreshMetrics();
        for (CFont* pFont : {pPaintManager->GetRegularFont(), pPaintManager->GetVerticalBoldFont(),
                             (CFont*)pPaintManager->GetSmCaptionFont(), (CFont*)pPaintManager->GetIconTitleFont(),
                             (CFont*)pPaintManager->GetStatusFont()})
            EXPECT_EQ(LogFontOf(pFont).lfQuality, c.nExpected) << c.major << "." << c.minor << " " << c.bClearType;
    }
}

TEST_F(PaintManagerFonts, TheSystemFontsFollowTheMetricsUnlessTheApplicationReplacedThem)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    EXPECT_EQ(LogFontOf(pPaintManager->GetIconTitleBoldFont()).lfWeight, FW_BOLD);
    CXTPLogFont lfOwn;
    lfOwn.lfHeight = -20;
    std::strcpy(lfOwn.lfFaceName, "Arial");
    // Setting a custom font takes the status font out of the automatic rebuild. The other system
    // fonts are left standard, so the same refresh shows both behaviours.
    pPaintManager->GetStatusFont()->SetCustomFont(&lfOwn);

    UseFixedTestFonts(-13);
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(LogFontOf(pPaintManager->GetStatusFont()).lfHeight, -20) << "replaced: kept";
    EXPECT_EQ(FaceOf(pPaintManager->GetStatusFont()), "Arial");
    EXPECT_EQ(LogFontOf(pPaintManager->GetSmCaptionFont()).lfHeight, -13) << "standard: rebuilt";
    EXPECT_EQ(LogFontOf(pPaintManager->GetIconTitleFont()).lfHeight, -13);
    EXPECT_EQ(LogFontOf(pPaintManager->GetIconTitleBoldFont()).lfHeight, -13);
}

// The field keeps the plain sum, and the getter applies the minimum: height -11 gives 11 + 6 = 17
// in m_nControlHeight but 22 from GetControlHeight. At -16 the sum is exactly 22, and at -20 both
// give 26.
TEST_F(PaintManagerFonts, TheControlHeightIsTheTextHeightPlus6AndAtLeast22)
{
    struct Case
    {
        int nFontHeight;
        int nControlHeight;
        int nGetControlHeight;
    } cases[] = {{-11, 17, 22}, {-16, 22, 22}, {-20, 26, 26}};
    for (const Case& c : cases)
    {
        UseFixedTestFonts(c.nFontHeight);
        CXTPPaintManager::SetTheme(xtpThemeDefault);
        EXPECT_EQ(XTPPaintManager()->m_nControlHeight, c.nControlHeight) << c.nFontHeight;
        EXPECT_EQ(XTPPaintManager()->GetControlHeight(), c.nGetControlHeight) << c.nFontHeight;
    }
}

// With a fixed height set, m_nControlHeight is used as it stands. Without one, the rows fit 3
// being added and the sum raised to at least 22: 19 gives 22 and so 44 - 17 = 27, while 25 gives
// 28 and so 56 - 17 = 39.
TEST_F(PaintManagerFonts, LargeButtonCaptionHeight)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    struct Case
    {
        int nFixed, nControlHeight, nExpected;
    } cases[] = {
        {1, 25, 33},  // a fixed height only selects the branch: 2 x 25 - 17
        {0, 19, 27},  // automatic at text height 13: 2 x max(22, 22) - 17
        {0, 25, 39},  // 2 x 28 - 17
        {30, 17, 17}, // 2 x 17 - 17
    };
    for (const Case& c : cases)
    {
        pPaintManager->m_nFixedControlHeight = c.nFixed;
        pPaintManager->m_nControlHeight = c.nControlHeight;
        EXPECT_EQ(pPaintManager->GetLargeButtonCaptionHeight(), c.nExpected) << c.nFixed << " " << c.nControlHeight;
    }
}

// With the option off, the height is ignored and the sizes are 16 and 32, which are also the
// minimum. The rows fit the height less 4, and twice that, each rounded down to a multiple of 8.
// At 27, 23 becomes 16 and 46 becomes 40, so the large size need not be double the small one.
TEST_F(PaintManagerFonts, AutomaticIconSizesFollowTheControlHeightInStepsOf8)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    struct Case
    {
        BOOL bAuto;
        int nControlHeight;
        int nSmall, nLarge;
    } cases[] = {{FALSE, 40, 16, 32}, {TRUE, 10, 16, 32}, {TRUE, 28, 24, 48}, {TRUE, 36, 32, 64}, {TRUE, 27, 16, 40}};
    for (const Case& c : cases)
    {
        pPaintManager->m_bAutoResizeIcons = c.bAuto;
        pPaintManager->m_nControlHeight = c.nControlHeight;
        EXPECT_EQ(pPaintManager->GetAutoIconSize(FALSE), c.nSmall) << c.nControlHeight;
        EXPECT_EQ(pPaintManager->GetAutoIconSize(TRUE), c.nLarge) << c.nControlHeight;
    }
}

// A width or height of 0 means not set and keeps the given default. On a vertical bar the
// control's width replaces the vertical extent and its height the horizontal one: 30 by 40 comes
// out as 40 by 30.
TEST_F(PaintManagerFonts, ControlSizesTakeTheControlsOwnWidthAndHeightTurnedForVerticalBars)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    CXTPControlButton button;
    struct Case
    {
        int nWidth, nHeight;
        BOOL bVert;
        CSize expected;
    } cases[] = {
        {0, 0, FALSE, CSize(50, 20)}, {30, 0, FALSE, CSize(30, 20)}, {0, 40, FALSE, CSize(50, 40)},
        {0, 0, TRUE, CSize(50, 20)},  {30, 0, TRUE, CSize(50, 30)},  {30, 40, TRUE, CSize(40, 30)},
    };
    for (const Case& c : cases)
    {
        button.SetWidth(c.nWidth);
        button.SetHeight(c.nHeight);
        EXPECT_EQ(pPaintManager->GetControlSize(&button, CSize(50, 20), c.bVert), c.expected)
            << c.nWidth << " " << c.nHeight << " " << c.bVert;
    }
}

// A setting of 0 follows the position: left and right give 1, which selects the vertical fonts,
// and the other positions give 2. A setting of 1 or 2 overrides the position, as in the last two
// rows.
TEST_F(PaintManagerFonts, TextOrientationAndFontsFollowTheBarsPositionAndSetting)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    CXTPCommandBar bar;
    CXTPControlButton* pButton = new CXTPControlButton;
    bar.GetControls()->AddControl(pButton);
    struct Case
    {
        XTPBarPosition position;
        int nSetting;
        int nOrientation;
    } cases[] = {
        {xtpBarTop, 0, 2},      {xtpBarBottom, 0, 2}, {xtpBarLeft, 0, 1}, {xtpBarRight, 0, 1},
        {xtpBarFloating, 0, 2}, {xtpBarPopup, 0, 2},  {xtpBarTop, 1, 1},  {xtpBarLeft, 2, 2},
    };
    for (const Case& c : cases)
    {
        bar.SetPosition(c.position);
        bar.SetTextOrientation(c.nSetting);
        for (BOOL bDefault : {FALSE, TRUE})
        {
            // A default item takes the bold font of the same direction. The bar's own font,
            // checked after this loop, stays regular.
            pButton->SetItemDefault(bDefault);
            EXPECT_EQ(pPaintManager->GetTextOrientation(pButton), c.nOrientation) << c.position << " " << c.nSetting;
            CFont* pExpected =
                c.nOrientation == 1
                    ? (bDefault ? pPaintManager->GetVerticalBoldFont() : pPaintManager->GetVerticalFont())
                    : (bDefault ? pPaintManager->GetRegularBoldFont() : pPaintManager->GetRegularFont());
            // Compares pointers, so the manager must hand out its own font object, not an equal
            // copy.
            EXPECT_EQ(pPaintManager->GetControlFont(pButton), pExpected) << c.position << " " << c.nSetting;
        }
        EXPECT_EQ(pPaintManager->GetCommandBarFont(&bar),
                  c.nOrientation == 1 ? pPaintManager->GetVerticalFont() : pPaintManager->GetRegularFont())
            << c.position << " " << c.nSetting;
    }
    CXTPControlButton loose;
    EXPECT_EQ(pPaintManager->GetTextOrientation(&loose), 2) << "a control without a bar reads across";
}

// The steps build on each other with one button. The caption-below style switches from the bar's
// 20 to 32, turning the bar into a popup brings back 20 though the style is unchanged, and a size
// set on the button itself then takes precedence over the bar's.
TEST_F(PaintManagerFonts, IconSizesOfLargeButtonsOutsidePopupBarsAreTheBarsLargeOnes)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    CXTPCommandBar bar;
    CXTPControlButton* pButton = new CXTPControlButton;
    bar.GetControls()->AddControl(pButton);
    bar.SetIconSize(CSize(20, 20));
    EXPECT_EQ(pPaintManager->GetControlIconSize(pButton), CSize(20, 20));
    pButton->SetStyle(xtpButtonIconAndCaptionBelow);
    EXPECT_EQ(pPaintManager->GetControlIconSize(pButton), CSize(32, 32));
    bar.SetType(xtpBarTypePopup);
    EXPECT_EQ(pPaintManager->GetControlIconSize(pButton), CSize(20, 20));
    pButton->SetIconSize(CSize(24, 24));
    EXPECT_EQ(pPaintManager->GetControlIconSize(pButton), CSize(24, 24));
}

} // namespace
