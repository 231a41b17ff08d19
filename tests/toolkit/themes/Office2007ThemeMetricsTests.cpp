// The skinned theme's colours and sizes: every colour key of its table lands in its place with the
// coded INI text, keys the sparse text leaves out leave -1 there, the fixed values between them, and
// the sizes of the theme and of its gallery, slider and progress paint managers.
#include "tests/toolkit/themes/Office2007ThemeSupport.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/themes/XTPControlGalleryOffice2007Theme.h"
#include "toolkit/themes/XTPProgressOffice2007Theme.h"
#include "toolkit/themes/XTPSliderOffice2007Theme.h"

#include <functional>
#include <set>

namespace themetest
{
namespace
{

using Theme = CXTPOffice2007Theme;

// One key and the place it must land in.
struct KeyCase
{
    const char* section;
    const char* key;
    // Reads the place from the theme when it is called, not when the table is built, so one table
    // serves themes installed over the full text, the sparse text or no image set at all.
    std::function<COLORREF(Theme*)> value;
};

COLORREF Light(const CXTPPaintManagerColorGradient& g)
{
    return g.clrLight.GetValue();
}
COLORREF Dark(const CXTPPaintManagerColorGradient& g)
{
    return g.clrDark.GetValue();
}

// A key that feeds more than one place has a row for each place: DockBarFace sets both ends of one
// gradient, ToolbarFaceShadow reaches a member and index 52, and the two ControlHighlightPopuped
// keys fill m_grcPopuped and m_grcBubble alike. A new place therefore needs a new row, while a new
// key also changes the count checked in EveryKeyLandsInItsPlace.
const std::vector<KeyCase>& KeyCases()
{
    // Built on the first call and kept for the process, so the returned reference stays valid for
    // the tests that loop over it. The lambdas capture nothing and take the theme as their
    // argument, so no row holds on to a theme that a test has released.
    static const std::vector<KeyCase> cases = {
        {"StatusBar", "StatusBarText", [](Theme* t) { return t->m_clrStatusTextColor; }},
        {"StatusBar", "StatusBarShadow", [](Theme* t) { return t->m_clrStatusBarShadow; }},
        {"StatusBar", "StatusBarFaceTopDark", [](Theme* t) { return Dark(t->m_grcStatusBarFaceTop); }},
        {"StatusBar", "StatusBarFaceTopLight", [](Theme* t) { return Light(t->m_grcStatusBarFaceTop); }},
        {"StatusBar", "StatusBarFaceBottomDark", [](Theme* t) { return Dark(t->m_grcStatusBarFaceBottom); }},
        {"StatusBar", "StatusBarFaceBottomLight", [](Theme* t) { return Light(t->m_grcStatusBarFaceBottom); }},
        {"Toolbar", "DockBarFace", [](Theme* t) { return Light(t->m_grcDockBar); }},
        {"Toolbar", "DockBarFace", [](Theme* t) { return Dark(t->m_grcDockBar); }},
        {"Toolbar", "ToolbarFaceDark", [](Theme* t) { return Dark(t->m_grcToolBar); }},
        {"Toolbar", "ToolbarFaceLight", [](Theme* t) { return Light(t->m_grcToolBar); }},
        {"Toolbar", "ToolbarFaceShadow", [](Theme* t) { return t->m_clrToolBarShadow.GetValue(); }},
        {"Toolbar", "ToolbarFaceShadow", [](Theme* t) { return t->GetColor(52); }},
        {"Toolbar", "ControlToolbarExpandDark", [](Theme* t) { return Dark(t->m_grcExpandButton); }},
        {"Toolbar", "ControlToolbarExpandLight", [](Theme* t) { return Light(t->m_grcExpandButton); }},
        {"Toolbar", "ControlHighlightPopupedDark", [](Theme* t) { return Dark(t->m_grcPopuped); }},
        {"Toolbar", "ControlHighlightPopupedLight", [](Theme* t) { return Light(t->m_grcPopuped); }},
        {"Toolbar", "ControlHighlightPopupedDark", [](Theme* t) { return Dark(t->m_grcBubble); }},
        {"Toolbar", "ControlHighlightPopupedLight", [](Theme* t) { return Light(t->m_grcBubble); }},
        {"Toolbar", "MenuPopupGripperDark", [](Theme* t) { return Dark(t->m_grcIconColumnPlain); }},
        {"Toolbar", "MenuPopupGripperLight", [](Theme* t) { return Light(t->m_grcIconColumnPlain); }},
        {"Toolbar", "MenuPopupExpandedGripperDark", [](Theme* t) { return Dark(t->m_grcIconColumn); }},
        {"Toolbar", "MenuPopupExpandedGripperLight", [](Theme* t) { return Light(t->m_grcIconColumn); }},
        {"Toolbar", "MenuPopupTearOffGripper", [](Theme* t) { return t->m_clrTearOff.GetValue(); }},
        {"Toolbar", "MenuBarText", [](Theme* t) { return t->m_clrMenuBarText; }},
        {"Toolbar", "MenuPopupBorder", [](Theme* t) { return t->GetColor(43); }},
        {"Toolbar", "ToolbarGripper", [](Theme* t) { return t->GetColor(38); }},
        {"Window", "WindowFrame", [](Theme* t) { return t->GetColor(54); }},
        {"Toolbar", "FloatingBarGripper", [](Theme* t) { return t->m_clrFloatingCaption.GetValue(); }},
        {"Toolbar", "FloatingBarGripperText", [](Theme* t) { return t->m_clrFloatingCaptionText.GetValue(); }},
        {"Toolbar", "FloatingBarBorder", [](Theme* t) { return t->GetColor(61); }},
        {"Workspace", "AppWorkspace", [](Theme* t) { return t->GetColor(12); }},
        {"Window", "ButtonFace", [](Theme* t) { return t->GetColor(51); }},
        {"Toolbar", "ToolbarFace", [](Theme* t) { return t->GetColor(30); }},
        {"Toolbar", "ToolbarSeparator", [](Theme* t) { return t->GetColor(39); }},
        {"Toolbar", "ControlDisabledIcon", [](Theme* t) { return t->GetColor(40); }},
        {"Workspace", "WorkspaceClientTop", [](Theme* t) { return t->m_clrWorkspaceClientTop; }},
        {"Workspace", "WorkspaceClientMiddle", [](Theme* t) { return t->m_clrWorkspaceClientMiddle; }},
        {"Workspace", "WorkspaceClientBottom", [](Theme* t) { return t->m_clrWorkspaceClientBottom; }},
        {"Window", "HighlightSelected", [](Theme* t) { return t->GetColor(31); }},
        {"Window", "HighlightSelectedBorder", [](Theme* t) { return t->GetColor(32); }},
        {"Window", "HighlightPressed", [](Theme* t) { return t->GetColor(33); }},
        {"Window", "HighlightPressedBorder", [](Theme* t) { return t->GetColor(50); }},
        {"Window", "HighlightChecked", [](Theme* t) { return t->GetColor(36); }},
        {"Window", "HighlightCheckedBorder", [](Theme* t) { return t->GetColor(37); }},
        {"Window", "HighlightSelectedDark", [](Theme* t) { return Dark(t->m_grcSelected); }},
        {"Window", "HighlightSelectedLight", [](Theme* t) { return Light(t->m_grcSelected); }},
        {"Window", "HighlightCheckedDark", [](Theme* t) { return Dark(t->m_grcChecked); }},
        {"Window", "HighlightCheckedLight", [](Theme* t) { return Light(t->m_grcChecked); }},
        {"Window", "HighlightPressedDark", [](Theme* t) { return Dark(t->m_grcPressed); }},
        {"Window", "HighlightPressedLight", [](Theme* t) { return Light(t->m_grcPressed); }},
        {"Toolbar", "ControlLabel", [](Theme* t) { return t->GetColor(56); }},
        {"Toolbar", "ControlEditBorder", [](Theme* t) { return t->GetColor(53); }},
        {"Toolbar", "ControlDisabledIconDark", [](Theme* t) { return Dark(t->m_grcDisabledIcon); }},
        {"Toolbar", "ControlDisabledIconLight", [](Theme* t) { return Light(t->m_grcDisabledIcon); }},
        {"MessageBar", "MessageBarDark", [](Theme* t) { return Dark(t->m_grcMessageBarFace); }},
        {"MessageBar", "MessageBarLight", [](Theme* t) { return Light(t->m_grcMessageBarFace); }},
        {"MessageBar", "MessageBarFrame", [](Theme* t) { return t->m_clrMessageBarFrame; }},
        {"MessageBar", "MessageBarText", [](Theme* t) { return t->m_clrMessageBarText; }},
        {"MessageBar", "MessageBar", [](Theme* t) { return t->m_clrMessageBarFace; }},
        // The gallery's own three.
        {"Toolbar", "ControlGallerySelected",
         [](Theme* t)
         { return static_cast<CXTPControlGalleryOffice2007Theme*>(t->GetGalleryPaintManager())->m_clrSelectedBack; }},
        {"Toolbar", "ControlGalleryNormal",
         [](Theme* t)
         { return static_cast<CXTPControlGalleryOffice2007Theme*>(t->GetGalleryPaintManager())->m_clrNormalBack; }},
        {"Toolbar", "ControlGalleryBorder",
         [](Theme* t)
         { return static_cast<CXTPControlGalleryOffice2007Theme*>(t->GetGalleryPaintManager())->m_clrBorder; }},
    };
    return cases;
}

class Office2007Metrics : public Office2007Test
{
};

// Works because the coded text gives each key a colour of its own: a value read from the wrong key
// shows as a mismatch, even between two keys of the same gradient.
TEST_F(Office2007Metrics, EveryKeyLandsInItsPlace)
{
    Theme* pTheme = UseOffice2007();
    std::set<std::string> keys;
    for (const KeyCase& c : KeyCases())
    {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(Color(c.value(pTheme)), Color(CodedKey(c.section, c.key)));
        // The set folds repeated keys together: the table has 62 rows, four of them second places
        // for a key already listed, which leaves 58 distinct names, the 55 and 3 expected below. A
        // key dropped from the table by accident would fail only there.
        keys.insert(std::string(c.section) + "/" + c.key);
    }
    EXPECT_EQ(keys.size(), 55u + 3u) << "the theme's 55 keys and the gallery's 3";
}

TEST_F(Office2007Metrics, KeysLeftOutLeaveNoColourInTheirPlaces)
{
    Theme* pTheme = UseOffice2007(imageset::kSparseIniResource);
    int nMissing = 0;
    for (const KeyCase& c : KeyCases())
    {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const bool bKept = imageset::KeptInSparseIni(KeyIndex(c.section, c.key));
        // (COLORREF)-1 is 0xFFFFFFFF. RGB leaves the top byte zero, so no colour made with it can
        // be mistaken for this mark of a missing key.
        EXPECT_EQ(Color(c.value(pTheme)), Color(bKept ? CodedKey(c.section, c.key) : (COLORREF)-1));
        // Counts rows, not distinct keys, so a missing key with two places adds 2.
        nMissing += bKept ? 0 : 1;
    }
    // Without this floor the loop would also pass over a text that kept every key, and the branch
    // for missing keys would never have been tried.
    EXPECT_GT(nMissing, 10) << "the sparse text leaves out a good share";
}

TEST_F(Office2007Metrics, FixedValuesBetweenTheKeys)
{
    Theme* pTheme = UseOffice2007();
    // The indexes checked in this test have no row in KeyCases, so the loops above cannot catch a
    // change to them.
    EXPECT_EQ(Color(pTheme->GetColor(41)), Color(RGB(246, 246, 246)));
    for (int nIndex : {44, 45, 46, 47})
        EXPECT_EQ(Color(pTheme->GetColor(nIndex)), Color(RGB(0, 0, 0))) << nIndex;
    for (int nIndex : {60, 58, 35})
        EXPECT_EQ(Color(pTheme->GetColor(nIndex)), Color(RGB(141, 141, 141))) << nIndex;
    EXPECT_TRUE(pTheme->m_bLunaColors);
    EXPECT_EQ(pTheme->GetShadowManager()->GetShadowOptions(), 3);
    EXPECT_EQ(Color(pTheme->GetShadowManager()->GetShadowColor()), Color(RGB(0, 0, 0)));
    EXPECT_TRUE(pTheme->m_bThemedStatusBar);
    EXPECT_EQ(pTheme->GetCurrentSystemTheme(), xtpSystemThemeUnknown) << "no Office 2003 table applies";
    EXPECT_FLOAT_EQ(pTheme->m_grcToolBar.fGradientFactor, 0.75f);
    EXPECT_FLOAT_EQ(pTheme->m_grcExpandButton.fGradientFactor, 0.75f);
    EXPECT_FLOAT_EQ(pTheme->m_grcSelected.fGradientFactor, 0.5f);

    // A custom tool-bar shadow is what index 52 copies.
    pTheme->m_clrToolBarShadow.SetCustomValue(RGB(9, 8, 7));
    // The custom value is set before the refresh, so that the refresh copies it to index 52; it
    // has to win over the ToolbarFaceShadow colour that the same place holds otherwise.
    pTheme->RefreshMetrics();
    EXPECT_EQ(Color(pTheme->GetColor(52)), Color(RGB(9, 8, 7)));
}

// The bubble is rebuilt from the popped-up gradient the keys gave: its darkest pixel (intensity 0)
// is the gradient's dark colour.
TEST_F(Office2007Metrics, TheBubbleIsRebuiltFromThePoppedUpGradient)
{
    Theme* pTheme = UseOffice2007();
    tktest::MemoryDC dc(16, 16, RGB(0, 255, 0));
    pTheme->GetBubbleImage()->Draw(dc.dc(), 0, CPoint(0, 0), ILD_NORMAL);
    // Row 12, column 13 has intensity 0 in the bubble's map.
    EXPECT_EQ(Color(dc.Pixel(13, 12)), Color(CodedKey("Toolbar", "ControlHighlightPopupedDark")));
}

TEST_F(Office2007Metrics, CaptionHeightsKeepTheirMinimums)
{
    struct Case
    {
        // nSystem is the system caption height, nTheme the ribbon caption and nFrame the frame
        // caption expected from it.
        int nSystem, nTheme, nFrame;
    };
    // The frame height is the system's but at least 17, and the ribbon's is one more: 19 gives 19
    // and 20, while 10 is raised to 17 and gives 17 and 18. The case 17 sits on the limit itself,
    // and 30 shows there is no cap at that size.
    for (const Case& c : {Case{19, 20, 19}, Case{10, 18, 17}, Case{17, 18, 17}, Case{30, 31, 30}})
    {
        SCOPED_TRACE(c.nSystem);
        plat::SystemSettings settings = plat::GetSystemSettings();
        settings.metrics[SM_CYCAPTION] = c.nSystem;
        // The new height has to be in force before the theme is installed, because the theme takes
        // its sizes then. Each turn starts from the settings the last one left and replaces just
        // the caption height; the fixture's TearDown restores the originals.
        plat::ChangeSystemSettings(settings);
        Theme* pTheme = UseOffice2007();
        EXPECT_EQ(pTheme->m_nRibbonCaptionHeight, c.nTheme);
        EXPECT_EQ(pTheme->GetFramePaintManager()->m_nFrameCaptionHeight, c.nFrame);
    }
}

TEST_F(Office2007Metrics, SubManagersReplaceTheBasesWithTheirSizes)
{
    plat::SystemSettings settings = plat::GetSystemSettings();
    // Four different values, so that two sizes read from each other's setting show up in the
    // comparison further down.
    settings.metrics[SM_CXVSCROLL] = 21;
    settings.metrics[SM_CYVSCROLL] = 22;
    settings.metrics[SM_CXHSCROLL] = 23;
    settings.metrics[SM_CYHSCROLL] = 24;
    plat::ChangeSystemSettings(settings);
    Theme* pTheme = UseOffice2007();

    // dynamic_cast rather than the static_cast used in KeyCases: this is where the manager's real
    // type is proved, and a null result stops the test before the pointer is used.
    auto* pGallery = dynamic_cast<CXTPControlGalleryOffice2007Theme*>(pTheme->GetGalleryPaintManager());
    ASSERT_NE(pGallery, nullptr);
    // Comparing whole vectors prints all the sizes when one is wrong. The first four follow the
    // settings 21 to 24 made above; the other three are the gallery's popup sizes.
    EXPECT_EQ(
        (std::vector<int>{pGallery->m_cxVScroll, pGallery->m_cyVScroll, pGallery->m_cxHScroll, pGallery->m_cyHScroll,
                          pGallery->m_cyPopupUp, pGallery->m_cyPopupDown, pGallery->m_cxPopup}),
        (std::vector<int>{21, 22, 23, 24, 21, 19, 16}));

    auto* pSlider = dynamic_cast<CXTPSliderOffice2007Theme*>(pTheme->GetSliderPaintManager());
    ASSERT_NE(pSlider, nullptr);
    // The slider takes its button size from the SLIDERUP picture, not from the scroll-bar settings
    // changed above, so the expected numbers come from the image's own row and follow it when the
    // picture changes.
    const auto& up = tktest::ImageRowOf("SLIDERUP");
    EXPECT_EQ(pSlider->m_cxHScroll, up.bandWidth);
    EXPECT_EQ(pSlider->m_cyHScroll, up.bandHeight);
    EXPECT_EQ(pSlider->m_nThumbWidth, 11);

    auto* pProgress = dynamic_cast<CXTPProgressOffice2007Theme*>(pTheme->GetProgressPaintManager());
    ASSERT_NE(pProgress, nullptr);
    EXPECT_EQ(pProgress->m_cyProgress, 12);
}

// Without a set the keys give -1 and the slider keeps the base sizes.
TEST_F(Office2007Metrics, WithoutAnImageSetEveryKeyIsMissing)
{
    // Detaching the set by hand and calling UseTheme directly matters, because UseOffice2007 would
    // attach the coded set again before installing the theme.
    XTPOffice2007Images()->SetHandle(NULL);
    Theme* pTheme = static_cast<Theme*>(UseTheme(xtpThemeOffice2007, FALSE));
    for (const KeyCase& c : KeyCases())
        EXPECT_EQ(Color(c.value(pTheme)), Color((COLORREF)-1)) << c.section << "/" << c.key;
    EXPECT_EQ(pTheme->GetSliderPaintManager()->m_cxHScroll, 16);
}

// The theme empties the set's cache when it goes, and copes with a set already gone at exit.
TEST_F(Office2007Metrics, DestroyingTheThemeEmptiesTheImageCache)
{
    UseOffice2007();
    // Loading a picture first puts something in the cache; without it the zero count after the
    // release would prove nothing.
    ASSERT_NE(XTPOffice2007Images()->LoadImage("PROGRESSTRACK"), nullptr);
    EXPECT_GT(XTPOffice2007Images()->GetCachedCount(), 0);
    // Releases the installed theme while the set is still attached, so an empty cache afterwards
    // is the theme's doing.
    CXTPPaintManager::ReleaseGlobal();
    EXPECT_EQ(XTPOffice2007Images()->GetCachedCount(), 0);

    // Created on its own rather than installed, so the test holds the reference and decides when
    // it goes: after the exit handlers, which is the order at process end that the destructor has
    // to survive.
    CXTPPaintManager* pTheme = CXTPPaintManager::CreateTheme(xtpThemeOffice2007);
    plat::RunFrameworkExitHandlers();
    // There is no value to check: the test passes when this returns although the set is gone. The
    // fixture's TearDown tests the image pointer for null for the same reason.
    pTheme->InternalRelease();
}

} // namespace
} // namespace themetest

namespace themetest
{
namespace
{

// The generator's rows of the images this theme draws: the bands and sizing margins it draws them
// with, heights a multiple of the bands, and the sizes that drive its geometry.
TEST(Office2007ImageRows, EveryImageTheThemeDrawsHasItsBandsAndMargins)
{
    struct Row
    {
        const char* name;
        int bands;
        imageset::Margins margins; // as the theme draws it; -1 for an image drawn at its size
    };
    // Two marks can stand in the left margin of a row: -1 here for an image drawn at its size,
    // whose margins must then all be 0, and -2 for a left margin that depends on the image's
    // width. Neither can be a real margin.
    const imageset::Margins none{-1, -1, -1, -1};
    const Row rows[] = {
        {"WORKSPACETOPLEFT", 1, {-2, 0, 0, 0}}, // left margin: width - 1
        {"CONTROLGALLERYUP", 5, {3, 3, 3, 3}},
        {"CONTROLGALLERYDOWN", 5, {3, 3, 3, 3}},
        {"CONTROLGALLERYPOPUP", 5, {3, 3, 3, 3}},
        {"CONTROLGALLERYSCROLLVERTICALLIGHT", 2, {1, 0, 1, 0}},
        {"CONTROLGALLERYSCROLLVERTICALDARK", 2, {1, 0, 1, 0}},
        {"CONTROLGALLERYSCROLLHORIZONTALLIGHT", 2, {0, 1, 0, 1}},
        {"CONTROLGALLERYSCROLLHORIZONTALDARK", 2, {0, 1, 0, 1}},
        {"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT", 4, {3, 3, 3, 3}},
        {"CONTROLGALLERYSCROLLARROWSVERTICALDARK", 4, {3, 3, 3, 3}},
        {"CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT", 4, {3, 3, 3, 3}},
        {"CONTROLGALLERYSCROLLARROWSHORIZONTALDARK", 4, {3, 3, 3, 3}},
        {"CONTROLGALLERYSCROLLARROWGLYPHS", 16, none},
        {"CONTROLGALLERYSCROLLTHUMBVERTICAL", 3, {5, 5, 5, 5}},
        {"CONTROLGALLERYSCROLLTHUMBHORIZONTAL", 3, {5, 5, 5, 5}},
        {"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL", 3, none},
        {"CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL", 3, none},
        {"SLIDERTRACK", 1, none},
        {"SLIDERTICK", 1, none},
        {"SLIDERUP", 3, none},
        {"SLIDERDOWN", 3, none},
        {"SLIDERTHUMB", 3, none},
        {"PROGRESSTRACK", 1, {2, 2, 2, 2}},
        {"PROGRESSCHUNK", 1, {2, 2, 2, 2}},
        {"FRAMECAPTIONBUTTON", 2, {3, 3, 3, 3}},
        {"FRAMETOPLEFT", 2, {0, 5, 0, 3}},
        {"FRAMETOPRIGHT", 2, {0, 5, 0, 3}},
        {"FRAMETOPCENTER", 2, {0, 5, 0, 3}},
        {"FRAMEBOTTOMLEFT", 2, none},
        {"FRAMEBOTTOMRIGHT", 2, none},
        {"STATUSBARLIGHT", 1, none},
        {"STATUSBARDARK", 1, none},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        const imageset::ImageRow& row = tktest::ImageRowOf(r.name);
        EXPECT_EQ(row.bands, r.bands);
        // The bands are stacked at equal heights, so a remainder would put the later ones out of
        // place.
        EXPECT_EQ(row.Height() % row.bands, 0);
        imageset::Margins m = r.margins;
        if (m.left == -1)
            m = {0, 0, 0, 0};
        // For WORKSPACETOPLEFT alone: a picture 10 pixels wide must have a left margin of 9,
        // leaving one column to stretch. The width is checked below to be at least 2, so that
        // margin is at least 1.
        if (m.left == -2)
            m.left = row.bandWidth - 1;
        EXPECT_EQ((std::vector<int>{row.margins.left, row.margins.top, row.margins.right, row.margins.bottom}),
                  (std::vector<int>{m.left, m.top, m.right, m.bottom}));
    }
    // Sizes the geometry relies on.
    EXPECT_EQ(tktest::ImageRowOf("CONTROLGALLERYSCROLLARROWGLYPHS").bandWidth, 9);
    EXPECT_EQ(tktest::ImageRowOf("CONTROLGALLERYSCROLLARROWGLYPHS").bandHeight, 9);
    // Its margins are 2 on either side, so 5 pixels is the least width that leaves a column
    // between them.
    EXPECT_GT(tktest::ImageRowOf("PROGRESSCHUNK").bandWidth, 4);
    EXPECT_GE(tktest::ImageRowOf("WORKSPACETOPLEFT").bandWidth, 2);
    EXPECT_GE(tktest::ImageRowOf("FRAMETOPLEFT").bandWidth, 4);
    EXPECT_GE(tktest::ImageRowOf("FRAMETOPRIGHT").bandWidth, 4);
    // Twelve pictures, named after the glyph and its size, such as FRAMECAPTIONCLOSE13. The size
    // is a limit, not an exact measure: the band has to fit in a square of nSize pixels and may be
    // smaller.
    for (const char* glyph : {"CLOSE", "MINIMIZE", "MAXIMIZE", "RESTORE"})
        for (int nSize : {13, 17, 23})
        {
            const imageset::ImageRow& row =
                tktest::ImageRowOf(std::string("FRAMECAPTION") + glyph + std::to_string(nSize));
            EXPECT_EQ(row.bands, 5);
            EXPECT_LE(row.bandWidth, nSize) << glyph << nSize;
            EXPECT_LE(row.bandHeight, nSize) << glyph << nSize;
        }
}

} // namespace
} // namespace themetest
