/*
 * Checks the colour table that the colour manager derives from the system colours, the detection
 * of the Windows theme, and the colour types of the paint managers. The ColorManager cases start
 * from the classic scheme, and those that change the simulated system settings call
 * XTPRefreshColors before they read derived colours again. ColorManagerThemed adds a fake visual
 * style whose file name, colour name and failures the cases set. The PaintManagerColor cases need
 * no fixture, as they work on colour values of their own.
 */
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

using namespace tktest;

namespace
{

class ColorManager : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        UseClassicScheme();
    }
    CXTPColorManager* cm() { return XTPColorManager(); }
};

TEST_F(ColorManager, ValuesOutsideTheIndexRangeAreLiteralColours)
{
    // The table ends at index 62, so 63 is the first value that comes back unchanged, as the
    // colour 0x00003F.
    EXPECT_EQ(cm()->GetColor(63), 63u);
    EXPECT_EQ(cm()->GetColor(0x00FF00), 0x00FF00u);
    // Unset (-1) and a COLORREF with the high bit set are literal, never read before the table.
    EXPECT_EQ(cm()->GetColor(-1), (COLORREF)-1);
    EXPECT_EQ(cm()->GetColor((int)0x80000005), 0x80000005u);
    EXPECT_EQ(cm()->GetLunaColor(-5), (COLORREF)-5);
}

TEST_F(ColorManager, SystemIndexesFollowTheSystemColoursAndOverridesWin)
{
    // Index 0 is expected to be plain black, so the loop leaves it out of the comparison with
    // GetSysColor, where 0 is COLOR_SCROLLBAR.
    EXPECT_EQ(cm()->GetColor(0), RGB(0, 0, 0));
    // All but the 3-D light colour, which the manager derives from the button face.
    for (int i = 1; i < 30; i++)
    {
        if (i != COLOR_3DLIGHT)
        {
            EXPECT_EQ(cm()->GetColor(i), ::GetSysColor(i)) << "index " << i;
        }
    }

    cm()->SetColor(15, RGB(1, 2, 3));
    XTPRefreshColors();
    EXPECT_EQ(cm()->GetColor(15), RGB(1, 2, 3));
    // Setting -1 removes the override. The system value must show at once, as no refresh follows.
    cm()->SetColor(15, (COLORREF)-1);
    EXPECT_EQ(cm()->GetColor(15), ::GetSysColor(15));
}

TEST_F(ColorManager, BlendWeightsArePercentBelowOneHundredAndPerMilleFromThere)
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // The weight is the share of the first colour. With white over black, 99 is 99 percent, 255 *
    // 0.99 = 252, but 100 is read as 100 per mille, 255 * 0.1 = 25.5, rounded to 26. The result
    // therefore drops sharply between 99 and 100, and a full share above that limit is written
    // 1000.
    struct Case
    {
        int weight;
        int channel;
    } cases[] = {{0, 0}, {99, 252}, {100, 26}, {165, 42}, {550, 140}, {1000, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(CXTPColorManager::BlendColors(white, black, c.weight), RGB(c.channel, c.channel, c.channel))
            << "weight " << c.weight;
    // Per channel, rounded: 30 % of (10, 36, 106) and 70 % of white.
    EXPECT_EQ(CXTPColorManager::BlendColors(RGB(10, 36, 106), white, 30), RGB(182, 189, 210));
}

// Worked values for the classic scheme (window white, face (212, 208, 200), highlight (10, 36, 106),
// shadow and grey text (128, 128, 128)), including the contrast limits on 30 and 35.
TEST_F(ColorManager, DerivedColoursOfAStandardScheme)
{
    // The literals are COLORREFs, with blue in the high byte and red in the low one. Index 30
    // equals the window colour blended over the face at 165 per mille: red is 255 * 0.165 + 212 *
    // 0.835 = 219, which gives RGB(219, 216, 209), or 0xD1D8DB. Index 31 is the blend of 30
    // percent highlight with the window colour from the case above, RGB(182, 189, 210).
    const std::pair<int, COLORREF> expected[] = {
        {30, 0xD1D8DB}, {31, 0xD2BDB6}, {32, 0x6A240A}, {33, 0xB59285}, {34, 0x9D8D88}, {35, 0xA6A6A6},
        {36, 0xD8D5D4}, {37, 0x6A240A}, {38, 0xA0A0A0}, {39, 0xA6A6A6}, {40, 0x8D8D8D}, {41, 0xF7F8F9},
        {42, 0xC1C8CC}, {43, 0x666666}, {44, 0x000000}, {45, 0x000000}, {46, 0x000000}, {47, 0xFFFFFF},
        {48, 0xE9F2F7}, {49, 0x555555}, {50, 0x6A240A}, {53, 0xD1D8DB}, {54, 0x808080}, {57, 0x808080},
        {58, 0x8D8D8D}, {59, 0x000000}, {60, 0x8D8D8D}, {61, 0x6D6D6D}, {62, 0x000000}, {COLOR_3DLIGHT, 0xD7DFE3}};
    for (const auto& [index, color] : expected)
        EXPECT_EQ(cm()->GetColor(index), color) << "index " << index;
}

TEST_F(ColorManager, HighContrastSkipsTheBlendsButStillRunsTheContrastPass)
{
    UseHighContrastScheme();
    XTPRefreshColors();
    const COLORREF yellow = RGB(255, 255, 0), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // Entries that are mixtures in the classic scheme come out as one pure colour here: 31, there
    // a blend of highlight and window, is plain yellow.
    EXPECT_EQ(cm()->GetColor(31), yellow);
    EXPECT_EQ(cm()->GetColor(36), yellow);
    EXPECT_EQ(cm()->GetColor(45), black);
    EXPECT_EQ(cm()->GetColor(32), white);
    EXPECT_EQ(cm()->GetColor(50), yellow);
    EXPECT_EQ(cm()->GetColor(43), white);
    EXPECT_EQ(cm()->GetColor(38), white);
    EXPECT_EQ(cm()->GetColor(30), black) << "no blend: the button face";
    EXPECT_EQ(cm()->GetColor(41), black) << "no blend: the window colour";

    // White (37) lies too close to yellow (33): the contrast pass moves it to the threshold distance.
    EXPECT_NE(cm()->GetColor(37), white);
    // A COLORREF holds whole channel values, so the moved colour can only come near the threshold
    // of 100; the margin of 3 allows for that.
    EXPECT_NEAR(CXTPColorManager::ColorDistance(yellow, cm()->GetColor(37)), 100.0f, 3.0f);
}

TEST_F(ColorManager, LowColourDepthKeepsThePlainDefaultsAndSolidGradients)
{
    SetColorDepth(8);
    XTPRefreshColors();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(cm()->GetColor(30), face);
    EXPECT_EQ(cm()->GetColor(31), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(cm()->GetColor(48), ::GetSysColor(COLOR_BTNSHADOW));
    // At this depth the 3-D light colour is the system's own, not the one derived from the button
    // face.
    EXPECT_EQ(cm()->GetColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DLIGHT));
    for (int g : {1, 3})
    {
        // Equal ends make the gradient a solid fill in the button face colour.
        EXPECT_EQ(cm()->grcGradient[g].clrLight.GetValue(), face);
        EXPECT_EQ(cm()->grcGradient[g].clrDark.GetValue(), face);
    }
    EXPECT_TRUE(CXTPColorManager::IsLowColorDepth());
}

TEST_F(ColorManager, RefreshFollowsASystemColourChange)
{
    const COLORREF before30 = cm()->GetColor(30);
    SetSysColors({{COLOR_BTNFACE, RGB(180, 200, 220)}});
    XTPRefreshColors();
    EXPECT_EQ(cm()->GetColor(COLOR_BTNFACE), RGB(180, 200, 220));
    EXPECT_NE(cm()->GetColor(30), before30);
    // The derived light colour is the face with 15 added to each channel: 180, 200, 220 become
    // 195, 215, 235. The classic face gives 227, 223, 215 in the same way.
    EXPECT_EQ(cm()->GetColor(COLOR_3DLIGHT), RGB(195, 215, 235));
}

TEST_F(ColorManager, FixedGradientsSurviveRefreshes)
{
    XTPRefreshColors();
    EXPECT_EQ(cm()->grcGradient[7].clrLight.GetValue(), 0x8CD5FFu);
    EXPECT_EQ(cm()->grcGradient[8].clrDark.GetValue(), 0x8BCFFFu);
    EXPECT_EQ(cm()->grcGradient[9].clrLight.GetValue(), 0xC8F2FFu);
    // Index 9 is still a gradient; 10 is past the end and must give null, not a pointer beyond the
    // array.
    EXPECT_EQ(cm()->GetGradient(10), nullptr);
}

class ColorManagerThemed : public ColorManager
{
protected:
    void SetUp() override
    {
        ColorManager::SetUp();
        fake_uxtheme::Install();
    }
    // The fake goes only after the base teardown, so whatever that still asks of the theme library
    // is answered by the fake.
    void TearDown() override
    {
        ColorManager::TearDown();
        fake_uxtheme::Uninstall();
    }
    // Sets the names and asks for detection directly, without a colour refresh. The other fields
    // of the fake keep what the case gave them, so a failure set earlier still applies to later
    // calls.
    XTPSystemTheme Detect(const wchar_t* file, const wchar_t* color)
    {
        fake_uxtheme::Fake().fileName = file;
        fake_uxtheme::Fake().colorName = color;
        return cm()->DetectWindowsTheme();
    }
};

TEST_F(ColorManagerThemed, DetectsTheThemeFromTheStyleFileName)
{
    // The rows show that case is ignored in both names and that the style name may stand anywhere
    // in the path. A Luna file needs a known colour name to be told apart as blue, olive or
    // silver, while a Royale file is accepted with any, even "x".
    struct Case
    {
        const wchar_t* file;
        const wchar_t* color;
        XTPSystemTheme theme;
    } cases[] = {
        {L"C:\\Windows\\Resources\\Themes\\Luna\\luna.msstyles", L"normalcolor", xtpSystemThemeBlue},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\luna.msstyles", L"homestead", xtpSystemThemeOlive},
        {L"C:\\WINDOWS\\RESOURCES\\THEMES\\LUNA\\LUNA.MSSTYLES", L"Metallic", xtpSystemThemeSilver},
        {L"C:\\Styles\\WinXP.Luna.cjstyles", L"NormalColor", xtpSystemThemeBlue},
        {L"C:\\Windows\\Resources\\Themes\\Royale\\royale.msstyles", L"NormalColor", xtpSystemThemeRoyale},
        {L"C:\\Styles\\winxp.royale.cjstyles", L"x", xtpSystemThemeRoyale},
        {L"C:\\Windows\\Resources\\Themes\\Aero\\Aero.msstyles", L"NormalColor", xtpSystemThemeAero},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\luna.msstyles", L"Sapphire", xtpSystemThemeUnknown},
        // A Luna file with a colour name it does not know goes on to the Royale and Aero checks.
        {L"C:\\royale.msstyles\\luna.msstyles", L"Sapphire", xtpSystemThemeRoyale},
        {L"C:\\aero.msstyles\\luna.msstyles", L"Sapphire", xtpSystemThemeAero},
        {L"C:\\Styles\\zune.msstyles", L"NormalColor", xtpSystemThemeUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Detect(c.file, c.color), c.theme) << "file " << testing::PrintToString(std::wstring(c.file));
}

TEST_F(ColorManagerThemed, DetectionFallsBackToNoThemeWhenItCannotTell)
{
    cm()->EnableAeroDetection(FALSE);
    EXPECT_EQ(Detect(L"C:\\Aero\\aero.msstyles", L"NormalColor"), xtpSystemThemeUnknown);
    cm()->EnableRoyaleDetection(FALSE);
    EXPECT_EQ(Detect(L"C:\\royale.msstyles", L"NormalColor"), xtpSystemThemeUnknown);

    // The Luna file used from here on would be detected as blue, so each unknown result comes from
    // the one condition just set. Each condition is undone before the next, or the later checks
    // would pass because of the earlier one.
    fake_uxtheme::Fake().themeNameResult = E_FAIL;
    EXPECT_EQ(Detect(L"C:\\luna.msstyles", L"NormalColor"), xtpSystemThemeUnknown);
    fake_uxtheme::Fake().themeNameResult = S_OK;
    fake_uxtheme::Fake().themeActive = FALSE;
    EXPECT_EQ(Detect(L"C:\\luna.msstyles", L"NormalColor"), xtpSystemThemeUnknown);
    fake_uxtheme::Fake().themeActive = TRUE;
    SetColorDepth(8);
    EXPECT_EQ(Detect(L"C:\\luna.msstyles", L"NormalColor"), xtpSystemThemeUnknown);
}

TEST_F(ColorManagerThemed, LunaTableAndGradientsFollowTheDetectedScheme)
{
    fake_uxtheme::Fake().colorName = L"homestead";
    XTPRefreshColors();
    // Asserted, because the literals below are those of the olive scheme and mean nothing for
    // another.
    ASSERT_EQ(cm()->GetWindowsTheme(), xtpSystemThemeOlive);
    EXPECT_EQ(cm()->GetLunaColor(38), 0x335E51u);
    EXPECT_EQ(cm()->GetLunaColor(59), 0x19221Fu);
    EXPECT_EQ(cm()->GetLunaColor(42), cm()->GetColor(42)) << "not in the Luna table";
    EXPECT_EQ(cm()->GetColor(54), 0x588060u);
    EXPECT_EQ(cm()->grcGradient[3].clrLight.GetValue(), 0xDEF7F4u);
    EXPECT_EQ(cm()->grcGradient[3].clrDark.GetValue(), 0x91C6B7u);
    EXPECT_FLOAT_EQ(cm()->grcGradient[3].fGradientFactor, 0.3f);

    // Luna colours off: no Luna entries and the plain gradients, while the detected theme stays.
    cm()->DisableLunaColors(TRUE);
    EXPECT_EQ(cm()->GetLunaColor(38), cm()->GetColor(38));
    EXPECT_EQ(cm()->GetColor(54), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(cm()->grcGradient[2].clrLight.GetValue(), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_FLOAT_EQ(cm()->grcGradient[3].fGradientFactor, 0.5f);
    EXPECT_EQ(cm()->GetCurrentSystemTheme(), xtpSystemThemeOlive);
}

TEST_F(ColorManagerThemed, TheStoredChoiceWinsUnlessItFollowsWindows)
{
    XTPRefreshColors();
    ASSERT_EQ(cm()->GetWindowsTheme(), xtpSystemThemeBlue);
    EXPECT_EQ(cm()->GetCurrentSystemTheme(), xtpSystemThemeBlue);
    cm()->SetCurrentSystemTheme(xtpSystemThemeSilver);
    EXPECT_EQ(cm()->GetCurrentSystemTheme(), xtpSystemThemeSilver);
    EXPECT_EQ(cm()->GetLunaColor(38), 0x755454u);
    cm()->SetCurrentSystemTheme(xtpSystemThemeDefault);
    EXPECT_EQ(cm()->GetCurrentSystemTheme(), xtpSystemThemeBlue);
    // Unknown is a choice of its own, unlike Default, which follows Windows: it stays in force
    // although blue is detected, and it turns the Luna entries off.
    cm()->SetCurrentSystemTheme(xtpSystemThemeUnknown);
    EXPECT_EQ(cm()->GetCurrentSystemTheme(), xtpSystemThemeUnknown);
    EXPECT_EQ(cm()->GetLunaColor(38), cm()->GetColor(38));
}

TEST_F(ColorManagerThemed, TreeViewBorderComesFromTheVisualStyle)
{
    fake_uxtheme::Fake().colors[{L"TREEVIEW", 0, 0, TMT_BORDERCOLOR}] = RGB(12, 34, 56);
    XTPRefreshColors();
    EXPECT_EQ(cm()->GetColor(57), RGB(12, 34, 56));
    // The border colour stays set in the fake, so only the loss of theming can explain the fall
    // back to the shadow colour.
    fake_uxtheme::Fake().appThemed = FALSE;
    XTPRefreshColors();
    EXPECT_EQ(cm()->GetColor(57), ::GetSysColor(COLOR_BTNSHADOW));
}

TEST(PaintManagerColor, TheCustomValueWinsOverTheStandardValue)
{
    CXTPPaintManagerColor clr;
    EXPECT_TRUE(clr.IsEmpty());
    clr.SetStandardValue(RGB(1, 1, 1));
    EXPECT_EQ((COLORREF)clr, RGB(1, 1, 1));
    clr.SetCustomValue(RGB(2, 2, 2));
    EXPECT_EQ((COLORREF)clr, RGB(2, 2, 2));
    clr.SetDefaultValue();
    EXPECT_EQ((COLORREF)clr, RGB(1, 1, 1));

    CXTPPaintManagerColorGradient from;
    from.SetStandardValue(RGB(1, 1, 1), RGB(3, 3, 3), 0.25f);
    from.clrDark.SetCustomValue(RGB(4, 4, 4));
    CXTPPaintManagerColorGradient to(RGB(9, 9, 9));
    to.clrLight.SetCustomValue(RGB(8, 8, 8));
    // Copies the colours in effect, not the standard ones: the dark end of the source has standard
    // 3 and custom 4, so 4 becomes the standard value here.
    to.SetStandardValueFrom(from);
    EXPECT_EQ(to.clrLight.GetStandardColor(), RGB(1, 1, 1));
    EXPECT_EQ(to.clrDark.GetStandardColor(), RGB(4, 4, 4));
    EXPECT_EQ((COLORREF)to.clrLight, RGB(8, 8, 8)) << "its own override stays";
    EXPECT_FLOAT_EQ(to.fGradientFactor, 0.25f);
}

} // namespace

namespace
{

TEST(PaintManagerColor, GradientsStoreStandardThenCustomValuesThenTheFactor)
{
    CXTPPaintManagerColorGradient stored;
    stored.SetStandardValue(RGB(1, 2, 3), RGB(4, 5, 6), 0.25f);
    stored.clrDark.SetCustomValue(RGB(7, 8, 9));

    CMemFile file;
    {
        // The archive writes out its buffer when it is destroyed, so the block must end before the
        // length of the file is read.
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    // light standard, light custom, dark standard, dark custom, factor: 5 words of 32 bits.
    ASSERT_EQ(file.GetLength(), 20u);
    file.SeekToBegin();
    DWORD words[5];
    file.Read(words, sizeof(words));
    EXPECT_EQ(words[0], RGB(1, 2, 3));
    // An end without a custom colour stores -1 in its place, which loads back as still having the
    // default value.
    EXPECT_EQ(words[1], 0xFFFFFFFFu);
    EXPECT_EQ(words[3], RGB(7, 8, 9));

    // Reading the words moved the file position to the end, so it is set back before loading.
    file.SeekToBegin();
    CXTPPaintManagerColorGradient loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.clrLight.GetStandardColor(), RGB(1, 2, 3));
    EXPECT_TRUE(loaded.clrLight.IsDefaultValue());
    EXPECT_EQ((COLORREF)loaded.clrDark, RGB(7, 8, 9));
    EXPECT_FLOAT_EQ(loaded.fGradientFactor, 0.25f);
}

} // namespace
