// The Office 2003 family's colours: what each class's RefreshMetrics sets for each colour scheme
// and on a low colour depth, what the constructors set, the factory's classes, and the bubble image
// painted from its intensity map.
#include "tests/toolkit/themes/Office2003ThemeSupport.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/themes/XTPThemesStartup.h"

using namespace office2003test;
using vextest::Color;

namespace
{

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class Office2003Metrics : public Office2003FamilyTest
{
};

// A plain value copy of a theme's gradient, so that expected values can be written as brace lists
// in the order light, dark, factor.
struct Gradient
{
    COLORREF light, dark;
    float factor;
    // The factor is compared exactly. That works while both sides hold the same float literal; a
    // factor reached by arithmetic would need a tolerance.
    bool operator==(const Gradient& o) const { return light == o.light && dark == o.dark && factor == o.factor; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Gradient. Without it a failed comparison would print raw bytes instead of two colours and a
// factor.
void PrintTo(const Gradient& g, std::ostream* os)
{
    *os << "{";
    vextest::PrintTo(Color(g.light), os);
    *os << " -> ";
    vextest::PrintTo(Color(g.dark), os);
    *os << ", " << g.factor << "}";
}

// Copies the values out, so the result does not change when the theme is refreshed later.
Gradient Of(const CXTPPaintManagerColorGradient& grc)
{
    return {grc.clrLight.GetValue(), grc.clrDark.GetValue(), grc.fGradientFactor};
}

// A flat fill: both ends are the same colour. The factor still counts in the comparison, so a flat
// gradient with 0.75f would not match.
Gradient Plain(COLORREF clr)
{
    return {clr, clr, 0.5f};
}

// Every value the family's refresh sets, to compare whole schemes.
struct Snapshot
{
    // Compared by position, so two snapshots match only because Take fills both in the same order.
    std::vector<Gradient> gradients;
    // Holds the palette first, so an index below XTP_COLOR_COUNT is the palette index; the five
    // separate colours follow.
    std::vector<COLORREF> colors;
    BOOL bLuna;
    bool operator==(const Snapshot& o) const
    {
        return gradients == o.gradients && colors == o.colors && bLuna == o.bLuna;
    }
};

// Reads through the pointer and keeps nothing of the theme, so the caller may drop it straight
// afterwards. A value that is not listed here is not covered by the whole-scheme comparisons, so a
// new one has to be added by hand.
Snapshot Take(CXTPOffice2003Theme* p)
{
    Snapshot s;
    for (const CXTPPaintManagerColorGradient* g :
         {&p->m_grcDockBar, &p->m_grcToolBar, &p->m_grcExpandButton, &p->m_grcBubble, &p->m_grcIconColumn,
          &p->m_grcIconColumnPlain, &p->m_grcPopuped, &p->m_grcChecked, &p->m_grcPressed, &p->m_grcSelected,
          &p->m_grcDisabledIcon})
        s.gradients.push_back(Of(*g));
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
        s.colors.push_back(p->GetColor(i));
    // The casts give all five elements one type, which a braced list in a range-based for needs to
    // deduce its element type.
    for (COLORREF c : {(COLORREF)p->m_clrToolBarShadow, (COLORREF)p->m_clrStatusPaneBorder, (COLORREF)p->m_clrTearOff,
                       (COLORREF)p->m_clrFloatingCaption, p->GetShadowManager()->GetShadowColor()})
        s.colors.push_back(c);
    s.bLuna = p->m_bLunaColors;
    return s;
}

// Calls the colour manager's own blending, so the expectations built on it check which colours and
// which weight a theme uses, not the blending arithmetic. The order of the two colours matters.
COLORREF Blend(COLORREF a, COLORREF b, int w)
{
    return CXTPColorManager::BlendColors(a, b, w);
}

// ---- constructors and the factory ----

TEST_F(Office2003Metrics, ConstructorsSetTheFamilysFlags)
{
    // Built with new instead of Make, and the test calls no RefreshMetrics, so these are the
    // values that construction leaves.
    ThemePtr<CXTPOffice2003Theme> p2003(new CXTPOffice2003Theme);
    EXPECT_FALSE(p2003->m_bFadedIcons);
    EXPECT_FALSE(p2003->m_bIconShadow);
    EXPECT_TRUE(p2003->m_bUseDisabledIcons) << "the Office theme's";
    EXPECT_FALSE(p2003->m_bSingleLineSeparators);
    // The Aero refresh of the Visual Studio 2008 theme replaces these three gradients, so a later
    // change of scheme has to bring them back; ASchemeChangeLeavesNoValueOfTheSchemeBefore relies
    // on these values.
    EXPECT_EQ(Of(p2003->m_grcChecked), (Gradient{RGB(255, 213, 140), RGB(255, 173, 85), 0.5f}));
    EXPECT_EQ(Of(p2003->m_grcPressed), (Gradient{RGB(254, 142, 75), RGB(255, 207, 139), 0.5f}));
    EXPECT_EQ(Of(p2003->m_grcSelected), (Gradient{RGB(255, 242, 200), RGB(255, 212, 151), 0.5f}));
    EXPECT_EQ(p2003->m_nPopupBarTextPadding, 8);
    EXPECT_EQ(p2003->GetShadowManager()->GetShadowOptions(), 3);

    ThemePtr<CXTPWhidbeyTheme> pWhidbey(new CXTPWhidbeyTheme);
    EXPECT_TRUE(pWhidbey->m_bSingleLineSeparators);

    // The text padding and the shadow options differ from the Office 2003 theme's: 10 against 8,
    // and 1 against 3.
    ThemePtr<CXTPVisualStudio2008Theme> pVS(new CXTPVisualStudio2008Theme);
    EXPECT_TRUE(pVS->m_bSingleLineSeparators);
    EXPECT_EQ(pVS->m_nPopupBarTextPadding, 10);
    EXPECT_EQ(pVS->GetShadowManager()->GetShadowOptions(), 1);
}

TEST_F(Office2003Metrics, TheFactoryMakesTheFamilyForItsThreeValues)
{
    XTPThemesStartup();
    for (XTPPaintTheme theme : {xtpThemeOffice2003, xtpThemeWhidbey, xtpThemeVisualStudio2008})
    {
        ThemePtr<CXTPPaintManager> p(CXTPPaintManager::CreateTheme(theme));
        EXPECT_EQ(p->GetThemeType(), theme);
        // The cast succeeds for any class derived from CXTPOffice2003Theme, so it shows the family
        // but not which member it is; the type check before it tells the three apart.
        EXPECT_NE(dynamic_cast<CXTPOffice2003Theme*>(p.get()), nullptr);
    }
}

// ---- Office 2003 ----

TEST_F(Office2003Metrics, WithoutASchemeTheValuesDeriveFromTheSystemColours)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    // The names carry the Windows indexes: COLOR_WINDOW is 5, COLOR_3DFACE 15 and COLOR_3DSHADOW
    // 16. They are read from the theme and not written as literals, so the test holds whatever the
    // system colours are.
    const COLORREF c5 = p->GetColor(COLOR_WINDOW), c15 = p->GetColor(COLOR_3DFACE), c16 = p->GetColor(COLOR_3DSHADOW);
    EXPECT_EQ(Of(p->m_grcIconColumn), (Gradient{Blend(c5, p->GetColor(42), 550), p->GetColor(42), 0.5f}));
    EXPECT_EQ(Of(p->m_grcToolBar), (Gradient{Blend(c15, c5, 205), c15, 0.5f}));
    // The tool bar's gradient with its ends swapped: the blend that is light there is dark here.
    EXPECT_EQ(Of(p->m_grcDockBar), (Gradient{c15, Blend(c15, c5, 205), 0.5f}));
    EXPECT_EQ(Of(p->m_grcPopuped), (Gradient{p->GetColor(41), Blend(c5, c15, 550), 0.5f}));
    EXPECT_EQ(Of(p->m_grcBubble), Of(p->m_grcPopuped));
    EXPECT_EQ(Of(p->m_grcExpandButton), (Gradient{Blend(p->GetColor(51), c16, 51), c16, 0.5f}));
    EXPECT_EQ(Of(p->m_grcIconColumnPlain), Of(p->m_grcToolBar));
    EXPECT_EQ(Color(p->m_clrTearOff), Color(p->GetColor(30)));
    EXPECT_EQ(Color(p->m_clrToolBarShadow), Color(p->GetColor(30)));
    EXPECT_EQ(Color(p->m_clrFloatingCaption), Color(c16));
    EXPECT_EQ(Color(p->m_clrStatusPaneBorder), Color(Blend(c15, c5, 70)));
    EXPECT_FALSE(p->m_bLunaColors);
    // Entry 58 still equals the colour manager's. Under a scheme with a table the same entry
    // becomes RGB(141, 141, 141), as the next test checks.
    EXPECT_EQ(Color(p->GetColor(58)), Color(XTPColorManager()->GetColor(58))) << "no Luna greys";
}

TEST_F(Office2003Metrics, EachSchemeTakesItsTable)
{
    struct Case
    {
        XTPSystemTheme scheme;
        // The factor belongs to the table too: Olive uses 0.3f for the tool bar and the expand
        // button where Blue and Silver use 0.75f.
        Gradient dockBar, toolBar, expand;
        // Five members of one type in a row: a row with two of them swapped still compiles, so
        // keep the order. In the Blue row RGB(59, 97, 156) is the tool bar shadow and RGB(22, 30,
        // 54) the shadow manager's.
        COLORREF shadow, floatingCaption, managerShadow, color38, color41;
    } cases[] = {
        {xtpSystemThemeBlue,
         {RGB(158, 190, 245), RGB(196, 218, 250), 0.5f},
         {RGB(221, 236, 254), RGB(129, 169, 226), 0.75f},
         {RGB(117, 166, 241), RGB(0, 53, 145), 0.75f},
         RGB(59, 97, 156),
         RGB(42, 102, 201),
         RGB(22, 30, 54),
         RGB(39, 65, 118),
         RGB(246, 246, 246)},
        {xtpSystemThemeOlive,
         {RGB(217, 217, 167), RGB(242, 241, 228), 0.5f},
         {RGB(244, 247, 222), RGB(183, 198, 145), 0.3f},
         {RGB(176, 194, 140), RGB(96, 119, 107), 0.3f},
         RGB(96, 128, 88),
         RGB(116, 134, 94),
         RGB(31, 34, 25),
         RGB(81, 94, 51),
         RGB(244, 244, 238)},
        {xtpSystemThemeSilver,
         {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
         {RGB(249, 249, 255), RGB(156, 155, 183), 0.75f},
         {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
         RGB(124, 124, 148),
         RGB(122, 121, 153),
         RGB(36, 32, 41),
         RGB(84, 84, 117),
         RGB(253, 250, 255)},
    };
    for (const Case& c : cases)
    {
        // The assertions below run once per scheme from the same source lines, so the trace is
        // what tells a failure's scheme.
        SCOPED_TRACE(c.scheme);
        auto p = Make<CXTPOffice2003Theme>(c.scheme);
        EXPECT_TRUE(p->m_bLunaColors);
        EXPECT_EQ(Of(p->m_grcDockBar), c.dockBar);
        EXPECT_EQ(Of(p->m_grcToolBar), c.toolBar);
        EXPECT_EQ(Of(p->m_grcExpandButton), c.expand);
        EXPECT_EQ(Of(p->m_grcIconColumnPlain), c.toolBar) << "the second icon column copies the tool bar";
        EXPECT_EQ(Color(p->m_clrToolBarShadow), Color(c.shadow));
        EXPECT_EQ(Color(p->m_clrFloatingCaption), Color(c.floatingCaption));
        EXPECT_EQ(Color(p->GetShadowManager()->GetShadowColor()), Color(c.managerShadow));
        EXPECT_EQ(Color(p->GetColor(38)), Color(c.color38));
        EXPECT_EQ(Color(p->GetColor(41)), Color(c.color41));
        // This entry and 47 are the same in all three schemes, so they are literals here and not
        // columns of the table.
        EXPECT_EQ(Color(p->GetColor(33)), Color(RGB(254, 128, 62)));
        EXPECT_EQ(Color(p->GetColor(47)), Color(RGB(0, 0, 0)));
        // With the scheme's colours, the disabled greys and the floating frame follow.
        for (int i : {58, 60, 35})
            EXPECT_EQ(Color(p->GetColor(i)), Color(RGB(141, 141, 141))) << i;
        EXPECT_EQ(Color(p->GetColor(61)), Color(c.floatingCaption));
    }
}

TEST_F(Office2003Metrics, RoyaleAndAeroTakeTheBlueTable)
{
    // The temporary theme lives until the end of the full expression, by which time Take has
    // copied everything out of it. Below, only the gradients are compared with Blue's; this test
    // makes no claim that the remaining colours match.
    const Snapshot blue = Take(Make<CXTPOffice2003Theme>(xtpSystemThemeBlue).get());
    EXPECT_EQ(Take(Make<CXTPOffice2003Theme>(xtpSystemThemeRoyale).get()).gradients, blue.gradients);
    EXPECT_EQ(Take(Make<CXTPOffice2003Theme>(xtpSystemThemeAero).get()).gradients, blue.gradients);
    for (XTPSystemTheme scheme : {xtpSystemThemeRoyale, xtpSystemThemeAero})
    {
        auto p = Make<CXTPOffice2003Theme>(scheme);
        EXPECT_TRUE(p->m_bLunaColors);
        EXPECT_EQ(Color(p->GetColor(30)), Color(RGB(196, 219, 249)));
        EXPECT_EQ(Color(p->m_clrTearOff), Color(RGB(169, 199, 240)));
    }
}

TEST_F(Office2003Metrics, LowColourDepthMakesTheBarGradientsPlainButtonFace)
{
    // The order matters: the depth is set first, then the colour manager is refreshed, and the
    // theme is made last, so that it is built from the 8-bit state.
    tktest::SetColorDepth(8);
    XTPColorManager()->RefreshColors();
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    const COLORREF c15 = p->GetColor(COLOR_3DFACE);
    for (const CXTPPaintManagerColorGradient* g :
         {&p->m_grcToolBar, &p->m_grcDockBar, &p->m_grcPopuped, &p->m_grcExpandButton, &p->m_grcIconColumnPlain})
        EXPECT_EQ(Of(*g), Plain(c15));
    // At full depth without a scheme the bubble equals m_grcPopuped. Here that gradient goes flat
    // and the bubble must not follow, so a refresh that copied it after the flattening would fail.
    EXPECT_NE(Of(p->m_grcBubble), Plain(c15)) << "the bubble keeps its shade";
}

TEST_F(Office2003Metrics, CustomValuesOutliveARefresh)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeBlue);
    // Only the tool bar and entry 38 are customised. The icon column has no custom value of its
    // own, so its dark end can become RGB(4, 5, 6) only through the copy made by the refresh; the
    // Blue table alone would give RGB(129, 169, 226).
    p->m_grcToolBar.SetCustomValue(RGB(1, 2, 3), RGB(4, 5, 6));
    p->GetColorEntry(38)->SetCustomValue(RGB(7, 8, 9));
    p->RefreshMetrics();
    EXPECT_EQ(Color(p->m_grcToolBar.clrLight), Color(RGB(1, 2, 3)));
    EXPECT_EQ(Color(p->GetColor(38)), Color(RGB(7, 8, 9)));
    EXPECT_EQ(Color(p->m_grcIconColumnPlain.clrDark), Color(RGB(4, 5, 6))) << "copied from the effective values";
}

// ---- Whidbey ----

TEST_F(Office2003Metrics, WhidbeyNeverTakesTheOffice2003Tables)
{
    for (XTPSystemTheme scheme : {xtpSystemThemeUnknown, xtpSystemThemeBlue, xtpSystemThemeRoyale, xtpSystemThemeAero})
    {
        SCOPED_TRACE(scheme);
        auto p = Make<CXTPWhidbeyTheme>(scheme);
        EXPECT_FALSE(p->m_bLunaColors);
        // Entry 38 stays the colour manager's even under Blue, where the Office 2003 theme sets
        // RGB(39, 65, 118).
        EXPECT_EQ(Color(p->GetColor(38)), Color(XTPColorManager()->GetColor(38)));
        EXPECT_EQ(Color(p->m_clrTearOff), Color(p->GetColor(30)));
        const COLORREF c5 = p->GetColor(COLOR_WINDOW), c15 = p->GetColor(COLOR_3DFACE);
        // Blue is left out because it has a Whidbey table, which the next test checks.
        if (scheme != xtpSystemThemeBlue)
        {
            // Royale and Aero have no Whidbey table: system-derived values.
            EXPECT_EQ(Of(p->m_grcDockBar), (Gradient{c15, Blend(c15, c5, 205), 0.5f}));
            // Whidbey derives the light end in its own way: from the window and button face
            // colours, where the Office 2003 theme blends entry 51 with the shadow colour.
            EXPECT_EQ(Of(p->m_grcExpandButton), (Gradient{Blend(c5, c15, 550), p->GetColor(COLOR_3DSHADOW), 0.5f}));
        }
    }
}

TEST_F(Office2003Metrics, WhidbeyTablesFollowTheColourManagersScheme)
{
    struct Case
    {
        XTPSystemTheme scheme;
        // Blue and Olive share the tool bar, dock bar, icon column and shadow, and differ in the
        // dark end of the expand button and in the disabled icon. Silver's dock bar and expand
        // button have the same numbers as in the Office 2003 table, although m_bLunaColors stays
        // false.
        Gradient toolBar, expand, dockBar, iconColumn, disabledIcon;
        COLORREF shadow;
    } cases[] = {
        {xtpSystemThemeBlue,
         {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
         {RGB(238, 237, 234), RGB(152, 152, 126), 0.75f},
         {RGB(229, 229, 215), RGB(244, 241, 231), 0.5f},
         Plain(RGB(204, 199, 186)),
         {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
         RGB(163, 163, 124)},
        {xtpSystemThemeOlive,
         {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
         {RGB(238, 237, 234), RGB(176, 172, 158), 0.75f},
         {RGB(229, 229, 215), RGB(244, 241, 231), 0.5f},
         Plain(RGB(204, 199, 186)),
         {RGB(236, 233, 216), RGB(172, 168, 153), 0.5f},
         RGB(163, 163, 124)},
        {xtpSystemThemeSilver,
         {RGB(243, 244, 250), RGB(153, 151, 181), 0.75f},
         {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
         {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
         {RGB(215, 215, 226), RGB(133, 131, 162), 0.5f},
         {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
         RGB(124, 124, 148)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        auto p = Make<CXTPWhidbeyTheme>(c.scheme);
        EXPECT_EQ(Of(p->m_grcToolBar), c.toolBar);
        EXPECT_EQ(Of(p->m_grcIconColumnPlain), c.toolBar);
        EXPECT_EQ(Of(p->m_grcExpandButton), c.expand);
        EXPECT_EQ(Of(p->m_grcDockBar), c.dockBar);
        EXPECT_EQ(Of(p->m_grcIconColumn), c.iconColumn);
        EXPECT_EQ(Of(p->m_grcDisabledIcon), c.disabledIcon);
        EXPECT_EQ(Color(p->m_clrToolBarShadow), Color(c.shadow));
        // Silver has a bubble gradient of its own, checked below: it runs from RGB(232, 232, 241)
        // to RGB(176, 174, 197) with 0.5f, not the tool bar's 0.75f.
        if (c.scheme != xtpSystemThemeSilver)
        {
            EXPECT_EQ(Of(p->m_grcBubble), c.toolBar) << "the bubble copies the tool bar";
        }
    }

    auto pOlive = Make<CXTPWhidbeyTheme>(xtpSystemThemeOlive);
    EXPECT_EQ(Color(pOlive->GetColor(31)), Color(RGB(182, 198, 141)));
    // White here, where the Office 2003 theme has black for the same entry under Olive.
    EXPECT_EQ(Color(pOlive->GetColor(47)), Color(RGB(255, 255, 255)));

    auto pSilver = Make<CXTPWhidbeyTheme>(xtpSystemThemeSilver);
    EXPECT_EQ(Of(pSilver->m_grcBubble), (Gradient{RGB(232, 232, 241), RGB(176, 174, 197), 0.5f}));
    EXPECT_EQ(Color(pSilver->GetColor(61)), Color(RGB(122, 121, 153)));
    EXPECT_EQ(Color(pSilver->m_clrFloatingCaption), Color(RGB(122, 121, 153)));
    EXPECT_EQ(Color(pSilver->GetColor(32)), Color(RGB(75, 75, 111)));
    // The disabled grey is set although m_bLunaColors is false, so for this class the flag does
    // not tell whether the greys were replaced.
    EXPECT_EQ(Color(pSilver->GetColor(60)), Color(RGB(141, 141, 141)));
    EXPECT_EQ(Color(pSilver->m_clrTearOff), Color(RGB(192, 192, 211)));
    EXPECT_FALSE(pSilver->m_bLunaColors);
}

TEST_F(Office2003Metrics, WhidbeyOnLowColourDepthHasAPlainExpandButton)
{
    tktest::SetColorDepth(8);
    XTPColorManager()->RefreshColors();
    auto p = Make<CXTPWhidbeyTheme>(xtpSystemThemeUnknown);
    // At full depth without a scheme this gradient ends in COLOR_3DSHADOW, so a flat button face
    // shows that the low depth was taken into account.
    EXPECT_EQ(Of(p->m_grcExpandButton), Plain(p->GetColor(COLOR_3DFACE)));
}

// ---- Visual Studio 2008 ----

TEST_F(Office2003Metrics, VisualStudio2008WithoutASchemeSelectsInTheHighlightColours)
{
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeUnknown);
    const COLORREF c15 = p->GetColor(COLOR_3DFACE);
    // Not a copy of the tool bar as in the Office 2003 theme: the same two colours are blended,
    // but with weight 40 and not 205.
    EXPECT_EQ(Of(p->m_grcIconColumnPlain), (Gradient{Blend(c15, p->GetColor(COLOR_WINDOW), 40), c15, 0.5f}));
    EXPECT_EQ(Of(p->m_grcPopupSelection), Plain(p->GetColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(Color(p->m_clrPopupSelectionBorder), Color(p->GetColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(Color(p->m_clrPopupSelectionText), Color(p->GetColor(COLOR_HIGHLIGHTTEXT)));
    EXPECT_FALSE(p->m_bLunaColors);
}

TEST_F(Office2003Metrics, VisualStudio2008SchemeValues)
{
    struct Case
    {
        XTPSystemTheme scheme;
        COLORREF border;
        // Royale repeats Blue's row, while Aero has colours of its own; in the Office 2003 theme
        // both take Blue's gradients.
        Gradient selection, iconColumnPlain;
    } cases[] = {
        {xtpSystemThemeBlue,
         RGB(152, 181, 226),
         {RGB(239, 243, 250), RGB(193, 210, 238), 0.5f},
         Plain(RGB(241, 241, 241))},
        {xtpSystemThemeRoyale,
         RGB(152, 181, 226),
         {RGB(239, 243, 250), RGB(193, 210, 238), 0.5f},
         Plain(RGB(241, 241, 241))},
        {xtpSystemThemeOlive,
         RGB(147, 160, 112),
         {RGB(239, 242, 227), RGB(194, 207, 158), 0.5f},
         {RGB(247, 246, 239), RGB(233, 230, 214), 0.5f}},
        {xtpSystemThemeSilver,
         RGB(255, 192, 111),
         {RGB(255, 246, 204), RGB(255, 194, 115), 0.5f},
         {RGB(232, 233, 242), RGB(193, 193, 211), 0.5f}},
        {xtpSystemThemeAero,
         RGB(150, 217, 249),
         {RGB(241, 248, 251), RGB(186, 228, 246), 0.5f},
         {RGB(244, 247, 252), RGB(212, 216, 230), 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        auto p = Make<CXTPVisualStudio2008Theme>(c.scheme);
        EXPECT_EQ(Color(p->m_clrPopupSelectionBorder), Color(c.border));
        EXPECT_EQ(Of(p->m_grcPopupSelection), c.selection);
        EXPECT_EQ(Of(p->m_grcIconColumnPlain), c.iconColumnPlain);
        // Black in all five schemes; the system's highlight text colour is used only when there is
        // no scheme.
        EXPECT_EQ(Color(p->m_clrPopupSelectionText), Color(RGB(0, 0, 0)));
    }

    auto pBlue = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeBlue);
    EXPECT_EQ(Of(pBlue->m_grcIconColumn), Plain(RGB(215, 227, 234)));
    EXPECT_EQ(Color(pBlue->GetColor(56)), Color(RGB(221, 231, 238)));
    EXPECT_FALSE(pBlue->m_bLunaColors) << "the Whidbey refresh leaves the tables off";

    auto pSilver = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeSilver);
    EXPECT_EQ(Color(pSilver->GetColor(39)), Color(RGB(110, 109, 143)));
    EXPECT_EQ(Of(pSilver->m_grcPopuped), (Gradient{RGB(232, 233, 241), RGB(192, 191, 209), 0.5f}));

    auto pAero = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeAero);
    // Blue leaves this flag off in the same class, while Aero turns it on.
    EXPECT_TRUE(pAero->m_bLunaColors);
    EXPECT_EQ(Of(pAero->m_grcToolBar), (Gradient{RGB(250, 250, 253), RGB(196, 203, 219), 0.75f}));
    EXPECT_EQ(Of(pAero->m_grcDockBar), (Gradient{RGB(233, 236, 250), RGB(244, 247, 252), 0.5f}));
    EXPECT_EQ(Of(pAero->m_grcExpandButton), (Gradient{RGB(195, 202, 218), RGB(233, 236, 250), 0.75f}));
    // Aero overwrites the checked, selected and pressed gradients that the constructor set, and
    // gives the first two the same value.
    EXPECT_EQ(Of(pAero->m_grcChecked), (Gradient{RGB(237, 248, 253), RGB(129, 192, 224), 0.5f}));
    EXPECT_EQ(Of(pAero->m_grcSelected), Of(pAero->m_grcChecked));
    EXPECT_EQ(Of(pAero->m_grcPressed), (Gradient{RGB(228, 245, 252), RGB(124, 177, 204), 0.5f}));
    EXPECT_EQ(Color(pAero->GetShadowManager()->GetShadowColor()), Color(RGB(0, 0, 0)));
    EXPECT_EQ(Color(pAero->m_clrStatusPaneBorder), Color(RGB(160, 160, 180)));
    EXPECT_EQ(Color(pAero->m_clrFloatingCaption), Color(RGB(128, 128, 128)));
    const std::pair<int, COLORREF> colors[] = {
        {53, RGB(240, 240, 240)}, {38, RGB(160, 160, 180)}, {39, RGB(160, 160, 180)}, {40, RGB(128, 128, 128)},
        {41, RGB(240, 240, 240)}, {43, RGB(160, 160, 160)}, {31, RGB(182, 228, 247)}, {32, RGB(41, 153, 255)},
        {50, RGB(41, 153, 255)},  {37, RGB(48, 127, 177)},  {33, RGB(206, 237, 250)}, {36, RGB(206, 237, 250)},
        {30, RGB(233, 236, 250)}, {47, RGB(0, 0, 0)}};
    // The index is streamed because all the entries share this one assertion.
    for (const auto& [nIndex, clr] : colors)
        EXPECT_EQ(Color(pAero->GetColor(nIndex)), Color(clr)) << nIndex;
}

TEST_F(Office2003Metrics, ASchemeChangeLeavesNoValueOfTheSchemeBefore)
{
    auto pBlue = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeBlue);
    // Taken before the Aero theme is made, from a theme that was made under Blue, so it is free of
    // Aero values. The themes share one colour manager, so the scheme set there is what the next
    // refresh reads.
    const Snapshot blue = Take(pBlue.get());
    auto p = Make<CXTPVisualStudio2008Theme>(xtpSystemThemeAero);
    XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeBlue);
    p->RefreshMetrics();
    EXPECT_EQ(Take(p.get()), blue);
    // The snapshot only shows that two themes agree; this literal pins the value itself. It is the
    // constructor's selected gradient, which Aero had replaced.
    EXPECT_EQ(Of(p->m_grcSelected), (Gradient{RGB(255, 242, 200), RGB(255, 212, 151), 0.5f}));
}

// ---- the bubble ----

TEST_F(Office2003Metrics, TheBubbleIsTheIntensityMapOverTheBubbleGradientWithGreenTransparent)
{
    auto p = Make<CXTPOffice2003Theme>(xtpSystemThemeUnknown);
    // From light to dark, red and green fall while blue rises, so the interpolation is tested with
    // differences of both signs.
    const COLORREF clrLight = RGB(200, 100, 50), clrDark = RGB(0, 50, 250);
    p->m_grcBubble.SetCustomValue(clrLight, clrDark);
    // Rebuilds the image from the custom gradient just set, without a full refresh of the metrics.
    p->RefreshBubbleImage();
    ASSERT_EQ(p->GetBubbleImage()->GetImageCount(), 1);

    // The gradient's green runs only from 50 to 100, so this background, with green 0, cannot be
    // mistaken for a painted pixel.
    const COLORREF clrBack = RGB(255, 0, 255);
    gditest::Canvas canvas(16, 16, clrBack);
    // Drawn at the origin of a 16 by 16 canvas, so the probe coordinates are also the coordinates
    // in the intensity map.
    ASSERT_TRUE(p->GetBubbleImage()->Draw(DC(canvas), 0, CPoint(0, 0), ILD_NORMAL));
    struct Probe
    {
        int x, y;
        // The product is truncated before it is subtracted, not the final channel. For 234, blue
        // is 250 - 200 * 234 / 255: the product gives 183.5, cut to 183, and the result is 67;
        // truncating only at the end would give 66.
        COLORREF expected;
    } probes[] = {
        {0, 0, clrBack},   // 255: the mask colour shows what lies below
        {15, 15, clrBack}, // 255
        {13, 12, clrDark}, // 0
        // 234: dark - (dark - light) * 234 / 255, truncated: 0 + 183, 50 + 45, 250 - 183
        {4, 0, RGB(183, 95, 67)},
        // 90: 0 + 70, 50 + 17, 250 - 70
        {2, 12, RGB(70, 67, 180)},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(Color(canvas.At(probe.x, probe.y)), Color(probe.expected)) << probe.x << "," << probe.y;
}

TEST_F(Office2003Metrics, EveryRefreshRebuildsTheBubble)
{
    // The test does not call RefreshBubbleImage, so the image drawn below is the one left by
    // making the theme.
    auto p = Make<CXTPWhidbeyTheme>(xtpSystemThemeBlue);
    gditest::Canvas canvas(16, 16);
    p->GetBubbleImage()->Draw(DC(canvas), 0, CPoint(0, 0), ILD_NORMAL);
    // The intensity at this pixel is 0, as the probes above show, so it has the gradient's pure
    // dark end.
    EXPECT_EQ(Color(canvas.At(13, 12)), Color(RGB(192, 192, 168))) << "the Whidbey bubble is the tool-bar gradient";
    // A rebuild has to replace the image; one that appended to the list would raise this count.
    EXPECT_EQ(p->GetBubbleImage()->GetImageCount(), 1);
}

} // namespace
