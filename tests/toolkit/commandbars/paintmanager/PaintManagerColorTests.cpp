// The paint manager's colour table and what RefreshMetrics sets from it: the colours of the status
// bar, message bar and floating captions, the face gradient, the visual styles and the sub paint
// managers.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/hooks/XTPShadowManager.h"

#include "platform/win/UserSettings.h"

using namespace cbtest;
using vextest::Color;

namespace
{

// Checks how colours and metrics travel from their sources into the paint manager. RefreshMetrics
// reads the colour table, the system settings and the visual styles, fills the public members from
// them and passes the refresh on to the sub paint managers. The tests therefore change a source
// first, refresh, and then compare the members. The palette gives each table entry a known colour,
// and a fake theme library stands in for the visual styles where a test needs them.
class PaintManagerColors : public CommandBarsTest
{
protected:
    // The base tear-down comes first, so that it still runs with the fake theme library in place.
    void TearDown() override
    {
        CommandBarsTest::TearDown();
        fake_uxtheme::Uninstall();
    }
    // Copies the current settings, changes one metric and writes the whole set back, so the other
    // settings keep their values. Managers that already exist take up the new value at the next
    // RefreshMetrics.
    static void SetMetric(int nIndex, int nValue)
    {
        plat::SystemSettings settings = plat::GetSystemSettings();
        settings.metrics[nIndex] = nValue;
        plat::ChangeSystemSettings(settings);
    }
};

TEST_F(PaintManagerColors, IndexesReadTheTableAndEveryOtherValueIsItsOwnColour)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    // The table ends at index 62. A value outside it is returned unchanged as a colour, so 63
    // gives colour 63 and not a table entry.
    struct Case
    {
        int nIndex;
        COLORREF expected;
    } cases[] = {
        {0, PaletteColor(0)},
        {62, PaletteColor(62)},
        {63, 63},
        {(int)RGB(200, 100, 50), RGB(200, 100, 50)},
        {-1, (COLORREF)-1},                      // "none": never an index, used to read before the table
        {(int)0x80FF0000, (COLORREF)0x80FF0000}, // a colour with the high bit set, the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color(pPaintManager->GetColor(c.nIndex)), Color(c.expected)) << c.nIndex;
}

TEST_F(PaintManagerColors, ACustomValueBeatsTheStandardOneAlsoAfterSetColors)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    // An entry holds a standard and a custom colour. SetColors writes the standard one, and
    // GetColor prefers the custom one.
    pPaintManager->GetColorEntry(COLOR_3DFACE)->SetCustomValue(RGB(1, 1, 1));
    // The last three indexes have no entry in the table, so SetColors also has to cope with values
    // it cannot store.
    const int indexes[] = {COLOR_3DFACE, COLOR_WINDOW, 63, -1, 1000};
    const COLORREF colors[] = {RGB(9, 9, 9), RGB(8, 8, 8), RGB(7, 7, 7), RGB(6, 6, 6), RGB(5, 5, 5)};
    pPaintManager->SetColors(5, indexes, colors);
    EXPECT_EQ(Color(pPaintManager->GetColor(COLOR_3DFACE)), Color(RGB(1, 1, 1)));
    // The standard colour was still updated beneath the custom one.
    EXPECT_EQ(Color(pPaintManager->GetColorEntry(COLOR_3DFACE)->GetStandardColor()), Color(RGB(9, 9, 9)));
    EXPECT_EQ(Color(pPaintManager->GetColor(COLOR_WINDOW)), Color(RGB(8, 8, 8)));
    EXPECT_EQ(pPaintManager->GetColorEntry(63), nullptr);
    EXPECT_EQ(pPaintManager->GetColorEntry(-1), nullptr);

    pPaintManager->RefreshMetrics();
    EXPECT_EQ(Color(pPaintManager->GetColor(COLOR_3DFACE)), Color(RGB(1, 1, 1))) << "refreshes keep it";
}

TEST_F(PaintManagerColors, WithoutThePaletteTheTableHoldsTheColourManagersColours)
{
    CTestTheme* pTheme = dynamic_cast<CTestTheme*>(XTPPaintManager());
    pTheme->m_bPalette = FALSE;
    // The table is filled during the refresh, so switching the palette off shows no effect before
    // this call.
    pTheme->RefreshMetrics();
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
        EXPECT_EQ(Color(pTheme->GetColor(i)), Color(XTPColorManager()->GetColor(i))) << i;
}

TEST_F(PaintManagerColors, TheSystemThemeFollowsTheColourManagerAsTheStoredValueSays)
{
    fake_uxtheme::Install(); // Luna, "NormalColor": the detected Windows theme is blue
    CXTPColorManager* pColorManager = XTPColorManager();
    // Olive differs from the detected blue and from the silver stored below, so each result shows
    // which source it came from.
    pColorManager->SetCurrentSystemTheme(xtpSystemThemeOlive);
    pColorManager->RefreshColors();
    CXTPPaintManager* pPaintManager = XTPPaintManager();

    struct Case
    {
        XTPSystemTheme stored;
        BOOL bLunaDisabled;
        XTPSystemTheme expected;
    } cases[] = {
        {xtpSystemThemeDefault, FALSE, xtpSystemThemeOlive},  // the colour manager's current scheme
        {xtpSystemThemeDefault, TRUE, xtpSystemThemeUnknown}, // none without Luna colours
        {xtpSystemThemeAuto, FALSE, xtpSystemThemeBlue},      // the detected Windows theme
        {xtpSystemThemeAuto, TRUE, xtpSystemThemeBlue},
        {xtpSystemThemeSilver, FALSE, xtpSystemThemeSilver}, // as stored
        {xtpSystemThemeSilver, TRUE, xtpSystemThemeSilver},
    };
    for (const Case& c : cases)
    {
        // Set before the theme is chosen. Of the three stored values, the default one is the one
        // whose result depends on it.
        pColorManager->DisableLunaColors(c.bLunaDisabled);
        pPaintManager->SetSystemTheme(c.stored);
        // The current theme is the resolved one: default and auto are replaced by what they stand
        // for at the moment.
        EXPECT_EQ(pPaintManager->GetCurrentSystemTheme(), c.expected)
            << "stored " << c.stored << ", Luna disabled " << c.bLunaDisabled;
    }
}

TEST_F(PaintManagerColors, RefreshMetricsSetsTheBarColoursFromTheTable)
{
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    // Any colour but black will do here, so that the reset by the refresh becomes visible.
    pPaintManager->GetShadowManager()->SetShadowColor(RGB(1, 2, 3));
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(Color(pPaintManager->m_clrStatusTextColor), Color(PaletteColor(COLOR_BTNTEXT)));
    EXPECT_EQ(Color(pPaintManager->m_clrMessageBarText), Color(PaletteColor(COLOR_INFOTEXT)));
    EXPECT_EQ(Color(pPaintManager->m_clrFloatingCaption), Color(PaletteColor(COLOR_3DSHADOW)));
    EXPECT_EQ(Color(pPaintManager->m_clrFloatingCaptionText), Color(PaletteColor(COLOR_3DHIGHLIGHT)));
    // Disabled icons use a gradient from the face colour to the shadow colour, so they follow the
    // table as well.
    EXPECT_EQ(Color(pPaintManager->m_grcDisabledIcon.clrLight), Color(PaletteColor(COLOR_3DFACE)));
    EXPECT_EQ(Color(pPaintManager->m_grcDisabledIcon.clrDark), Color(PaletteColor(COLOR_3DSHADOW)));
    EXPECT_EQ(pPaintManager->m_grcDisabledIcon.fGradientFactor, 0.5f);
    EXPECT_EQ(Color(pPaintManager->GetShadowManager()->GetShadowColor()), Color(0)) << "reset to black";
}

TEST_F(PaintManagerColors, TheStatusStyleGivesTheStatusTextColourOnlyWhenItIsUsed)
{
    fake_uxtheme::Install();
    fake_uxtheme::Fake().colors[{L"STATUS", 1, 0, 3803}] = RGB(9, 8, 7);
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    // Having the theme library available is not enough: while the flag is off, no style is opened
    // and the table supplies the text colour.
    EXPECT_EQ(pPaintManager->m_themeStatusBar.GetThemeHandle(), nullptr);
    EXPECT_EQ(Color(pPaintManager->m_clrStatusTextColor), Color(PaletteColor(COLOR_BTNTEXT)));

    pPaintManager->m_bThemedStatusBar = TRUE;
    pPaintManager->m_bThemedCheckBoxes = TRUE;
    // One refresh acts on both flags, opening the status style for the one and the button style
    // for the other.
    pPaintManager->RefreshMetrics();
    EXPECT_NE(pPaintManager->m_themeStatusBar.GetThemeHandle(), nullptr);
    EXPECT_NE(pPaintManager->m_themeButton.GetThemeHandle(), nullptr);
    EXPECT_EQ(Color(pPaintManager->m_clrStatusTextColor), Color(RGB(9, 8, 7)));

    // A style without that colour leaves the button text colour.
    fake_uxtheme::Fake().colors.clear();
    // The style stays open here but no longer has the colour, so the refresh must put the table's
    // colour back and not keep the earlier one.
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(Color(pPaintManager->m_clrStatusTextColor), Color(PaletteColor(COLOR_BTNTEXT)));

    pPaintManager->m_bThemedStatusBar = FALSE;
    pPaintManager->m_bThemedCheckBoxes = FALSE;
    // Clearing the flags leaves the handles open until this refresh.
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(pPaintManager->m_themeStatusBar.GetThemeHandle(), nullptr) << "closed again";
    EXPECT_EQ(pPaintManager->m_themeButton.GetThemeHandle(), nullptr);
}

TEST_F(PaintManagerColors, TheSubPaintManagersAreRefreshedWithIt)
{
    fake_uxtheme::Install();
    // Every metric gets a different value, so that a member filled from the wrong one would be
    // caught.
    SetMetric(SM_CXHSCROLL, 21);
    SetMetric(SM_CYHSCROLL, 22);
    SetMetric(SM_CYVSCROLL, 23);
    SetMetric(SM_CXVSCROLL, 24);
    SetMetric(SM_CYCAPTION, 12);
    CXTPPaintManager* pPaintManager = XTPPaintManager();

    CXTPControlGalleryPaintManager* pGallery = pPaintManager->GetGalleryPaintManager();
    // The gallery takes all four scroll-bar metrics from the system.
    EXPECT_EQ((std::vector<int>{pGallery->m_cxHScroll, pGallery->m_cyHScroll, pGallery->m_cyVScroll,
                                pGallery->m_cxVScroll, pGallery->m_nThumbWidth}),
              (std::vector<int>{21, 22, 23, 24, 0}));
    EXPECT_EQ((std::vector<int>{pGallery->m_cyPopupUp, pGallery->m_cyPopupDown, pGallery->m_cxPopup}),
              (std::vector<int>{19, 19, 16}));
    EXPECT_NE(pGallery->m_themeScrollBar.GetThemeHandle(), nullptr);
    EXPECT_EQ(pGallery->GetPaintManager(), pPaintManager);

    CXTPSliderPaintManager* pSlider = pPaintManager->GetSliderPaintManager();
    // The slider keeps 16 for both horizontal sizes, where the system says 21 and 22, and follows
    // the system for the vertical ones.
    EXPECT_EQ((std::vector<int>{pSlider->m_cxHScroll, pSlider->m_cyHScroll, pSlider->m_cyVScroll, pSlider->m_cxVScroll,
                                pSlider->m_nThumbWidth}),
              (std::vector<int>{16, 16, 23, 24, 11}));

    CXTPProgressPaintManager* pProgress = pPaintManager->GetProgressPaintManager();
    EXPECT_EQ(pProgress->m_cyProgress, 16);
    ASSERT_NE(pProgress->m_themeProgress.GetThemeHandle(), nullptr);
    // back() is the style opened last, so nothing that opens another one may come between fetching
    // the progress paint manager and this check.
    EXPECT_EQ(fake_uxtheme::Fake().opened.back(), L"PROGRESS");

    // An existing frame paint manager is refreshed too (at least 17 for the caption).
    CXTPFramePaintManager* pFrame = pPaintManager->GetFramePaintManager();
    EXPECT_EQ(pFrame, pPaintManager->GetFramePaintManager()) << "made once";
    // The system's 12 is below the minimum, so 17 is used; the 30 set next is above it and is
    // taken as it is.
    EXPECT_EQ(pFrame->m_nFrameCaptionHeight, 17);
    SetMetric(SM_CYCAPTION, 30);
    SetMetric(SM_CXVSCROLL, 31);
    // The pointers fetched earlier stay in use: the refresh updates the same objects and does not
    // replace them.
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(pFrame->m_nFrameCaptionHeight, 30);
    EXPECT_EQ(pGallery->m_cxVScroll, 31);
    EXPECT_EQ(pSlider->m_cxVScroll, 31);
}

TEST_F(PaintManagerColors, TheFramePaintManagerTakesTheWindowColoursOfTheLoadedImageSet)
{
    // Loaded before the frame paint manager is fetched, so that its colours come from this set
    // without another refresh.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(tktest::CodedSetModule()));
    CXTPFramePaintManager* pFrame = XTPPaintManager()->GetFramePaintManager();
    // Finds the key's position in the list of colour keys and returns the colour coded for that
    // position. Two keys mixed up would therefore give a wrong colour.
    auto coded = [](const std::string& key)
    {
        const auto& keys = imageset::ColorKeys();
        for (size_t i = 0; i < keys.size(); ++i)
        {
            if (keys[i].section == "Window" && keys[i].key == key)
                return tktest::ColorOf(imageset::CodedKeyColor(int(i)));
        }
        // Records a failure without stopping, so the black returned next cannot let a misspelt key
        // pass.
        ADD_FAILURE() << "no key " << key;
        return COLORREF(0);
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Color(pFrame->m_clrFrameBorderActive[i]), Color(coded("BorderActive" + std::to_string(i))));
        EXPECT_EQ(Color(pFrame->m_clrFrameBorderInactive[i]), Color(coded("BorderInactive" + std::to_string(i))));
    }
    EXPECT_EQ(Color(pFrame->m_clrFrameCaptionTextActive), Color(coded("CaptionTextActive")));
    EXPECT_EQ(Color(pFrame->m_clrFrameCaptionTextInActive), Color(coded("CaptionTextInActive")));
    EXPECT_EQ(Color(pFrame->m_clrFrameCaptionTextActiveTitle), Color(coded("CaptionTextActiveTitle")));
    EXPECT_EQ(pFrame->m_nFrameCaptionHeight, 19) << "the system's caption height";

    // Without an image set: -1 each.
    XTPOffice2007Images()->SetHandle(NULL, "NO_SUCH_INI");
    ASSERT_FALSE(XTPOffice2007Images()->IsValid());
    // The frame paint manager keeps the colours it has read until it is refreshed; unloading the
    // set is not enough.
    XTPPaintManager()->RefreshMetrics();
    // -1 marks a colour the image set did not supply. The first border colour and the title colour
    // are checked as samples.
    EXPECT_EQ(pFrame->m_clrFrameBorderActive[0], (COLORREF)-1);
    EXPECT_EQ(pFrame->m_clrFrameCaptionTextActiveTitle, (COLORREF)-1);
}

} // namespace
