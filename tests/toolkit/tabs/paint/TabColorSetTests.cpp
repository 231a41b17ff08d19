// The colour sets: their colours per (set, Windows scheme, scheme colours on or off, appearance)
// with the colour manager's scheme forced, the caption colours by state, the gradient rule, the
// navigate-button faces, the Office 2007 sets with the coded image set, and the Windows XP set
// through the recording visual-styles library.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include <algorithm>

#include "platform/win/UserTesting.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

namespace tabtest
{
namespace
{

using vextest::Color;

// Looks the index up in the colour manager at the moment of the call, so the answer belongs to the
// scheme and colour depth in force then. It takes the system's COLOR_ constants as well as the
// manager's own indexes such as 36 or 48.
COLORREF CI(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// Every colour of a set, in its order, for comparing whole sets.
std::vector<COLORREF> AllColors(const CXTPTabPaintManager::CColorSet* p)
{
    // The order matters to one caller: entry 2, the light colour of the auto-hide face, is picked
    // out by number in the Office 2003 test below. The navigate-button colours and the dark halves
    // of the selected face and the button border are left out, so two equal lists say nothing
    // about those.
    std::vector<COLORREF> v = {p->m_clrHeaderFace.clrLight,
                               p->m_clrHeaderFace.clrDark,
                               p->m_clrAutoHideFace.clrLight,
                               p->m_clrAutoHideFace.clrDark,
                               p->m_clrFrameBorder,
                               p->m_clrControlFace,
                               p->m_clrPaneFace,
                               p->m_clrBorderHighlight,
                               p->m_clrButtonSelected,
                               p->m_clrButtonHighlighted,
                               p->m_clrButtonPressed,
                               p->m_clrButtonNormal,
                               p->m_clrNormalText,
                               p->m_clrInActiveText,
                               p->m_clrSelectedText,
                               p->m_clrHighlightText,
                               p->m_clrDisabledText,
                               p->m_clrButtonSelectedFace.clrLight,
                               p->m_clrButtonBorder.clrLight};
    // These go in after the nineteen single colours, so a longer or shorter array moves what
    // follows but not the entries before it.
    for (const auto& c : p->m_csPropertyPage)
        v.push_back(c);
    for (int i = 0; i < 6; ++i)
    {
        // The two groups are interleaved, selected before normal for each index. A swap between
        // the groups therefore shows up as a difference when two lists are compared.
        v.push_back(p->m_csExcelSelected[i]);
        v.push_back(p->m_csExcelNormal[i]);
    }
    // The list holds plain COLORREF values, so it stays usable after a later Install has replaced
    // the host the set came from.
    return v;
}

// Holds one host at a time and builds it anew for each combination under test, so that no
// appearance, colour or tab left by an earlier case reaches the next one.
class TabColors : public TabManagerTest
{
protected:
    // A paint manager with the scheme forced and the colour set installed over the appearance.
    CXTPTabPaintManager::CColorSet* Install(XTPTabColorStyle color, XTPSystemTheme scheme, BOOL bLunaOff,
                                            XTPTabAppearanceStyle appearance = xtpTabAppearancePropertyPage)
    {
        // The scheme is forced before the host exists, because the sets pick their colours by the
        // scheme in force when they are installed.
        XTPColorManager()->SetCurrentSystemTheme(scheme);
        // Clears the colour manager's own switch, which would turn scheme colours off for any
        // paint manager. After this, bLunaOff alone decides.
        XTPColorManager()->DisableLunaColors(FALSE);
        // Assigning the new host destroys the previous one together with its tabs. Pointers to a
        // set, tab or button obtained before this call must not be used afterwards; callers that
        // compare two sets copy the colours out first.
        m_host = std::make_unique<CTabManagerHost>();
        CXTPTabPaintManager* pPaintManager = m_host->GetPaintManager();
        // Set before the colours are installed, as the sets consult it while choosing between the
        // scheme table and the colour indexes.
        pPaintManager->m_bDisableLunaColors = bLunaOff;
        // The appearance has to come first: installing one also installs a colour set of its own,
        // which would replace the one asked for if the two calls were swapped.
        pPaintManager->SetAppearance(appearance);
        return pPaintManager->SetColor(color);
    }

    // Null until Install has run, so the helpers of the derived fixtures may be called only after
    // it.
    std::unique_ptr<CTabManagerHost> m_host;
};

// Installs the set once per scheme and compares it with a row of literal colours. The Royale and
// Aero rows repeat the blue one, which pins down that those two schemes share the blue table.
TEST_F(TabColors, Office2003TakesItsSchemeTableWhileSchemeColoursAreOn)
{
    struct Case
    {
        XTPSystemTheme scheme;
        // The frame and the two edge colours are each expected in more than one member: the frame,
        // for example, as the frame border, as property-page entry 4 and in the outline groups.
        COLORREF frame, darkEdge, lightEdge, normal, hot, headerLight, headerDark, navBorder;
    } cases[] = {
        {xtpSystemThemeBlue, RGB(59, 97, 156), RGB(0, 53, 154), RGB(117, 166, 241), RGB(162, 192, 246),
         RGB(255, 240, 201), RGB(196, 218, 250), RGB(252, 253, 254), RGB(0, 0, 128)},
        {xtpSystemThemeOlive, RGB(96, 128, 88), RGB(96, 119, 107), RGB(176, 194, 140), RGB(208, 222, 170),
         RGB(255, 240, 199), RGB(242, 241, 228), RGB(252, 254, 254), RGB(63, 93, 56)},
        {xtpSystemThemeSilver, RGB(124, 124, 148), RGB(118, 116, 146), RGB(186, 185, 206), RGB(217, 217, 230),
         RGB(255, 238, 194), RGB(243, 243, 247), RGB(252, 254, 254), RGB(75, 75, 111)},
        {xtpSystemThemeRoyale, RGB(59, 97, 156), RGB(0, 53, 154), RGB(117, 166, 241), RGB(162, 192, 246),
         RGB(255, 240, 201), RGB(196, 218, 250), RGB(252, 253, 254), RGB(0, 0, 128)},
        {xtpSystemThemeAero, RGB(59, 97, 156), RGB(0, 53, 154), RGB(117, 166, 241), RGB(162, 192, 246),
         RGB(255, 240, 201), RGB(196, 218, 250), RGB(252, 253, 254), RGB(0, 0, 128)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        // The cast is unchecked and holds only because this id installs that class. It is needed
        // to reach m_bLunaTheme.
        auto* p =
            static_cast<CXTPTabPaintManager::CColorSetOffice2003*>(Install(xtpTabColorOffice2003, c.scheme, FALSE));
        EXPECT_TRUE(p->m_bLunaTheme);
        EXPECT_EQ(Color(p->m_clrFrameBorder), Color(c.frame));
        // Entry 4 outlines a selected 2003-style tab and entry 3 an unselected one, as the shape
        // tests show with their codes E(5) and E(4). Entries 5 and 6 are the unselected tab's
        // inner lines.
        EXPECT_EQ(Color(p->m_csPropertyPage[4]), Color(c.frame));
        EXPECT_EQ(Color(p->m_csPropertyPage[2]), Color(c.darkEdge));
        EXPECT_EQ(Color(p->m_csPropertyPage[3]), Color(c.darkEdge));
        EXPECT_EQ(Color(p->m_csPropertyPage[1]), Color(c.lightEdge));
        EXPECT_EQ(Color(p->m_csPropertyPage[5]), Color(c.lightEdge));
        EXPECT_EQ(Color(p->m_csPropertyPage[6]), Color(RGB(255, 255, 255)));
        EXPECT_EQ(Color(p->m_clrButtonNormal), Color(c.normal));
        EXPECT_EQ(Color(p->m_clrButtonHighlighted), Color(c.hot));
        // The selected, selected-face and pressed colours are literals here and not columns of the
        // table, because they are the same under all five schemes.
        EXPECT_EQ(Color(p->m_clrButtonSelected), Color(RGB(255, 194, 115)));
        EXPECT_EQ(Color(p->m_clrButtonSelectedFace.clrLight), Color(RGB(255, 192, 111)));
        EXPECT_EQ(Color(p->m_clrButtonPressed), Color(RGB(254, 142, 75)));
        EXPECT_EQ(Color(p->m_clrHeaderFace.clrLight), Color(c.headerLight));
        EXPECT_EQ(Color(p->m_clrHeaderFace.clrDark), Color(c.headerDark));
        EXPECT_EQ(Color(p->m_clrNavigateButtonBorder), Color(c.navBorder));
        EXPECT_EQ(Color(p->m_clrButtonBorder.clrLight), Color(c.navBorder));
        // The outline: the frame border three times, then nothing, for both groups.
        for (int i = 0; i < 6; ++i)
        {
            // Indexes 0 to 2 give the frame colour and 3 to 5 the no-value marker. An outline line
            // with that marker is not drawn, so the Excel tab gets its outer line without an inner
            // one.
            EXPECT_EQ(Color(p->m_csExcelSelected[i]), Color(i < 3 ? c.frame : XTP_TABCOLOR_NONE));
            EXPECT_EQ(Color(p->m_csExcelNormal[i]), Color(i < 3 ? c.frame : XTP_TABCOLOR_NONE));
        }
    }
}

// Reaches the fallback in three ways: no known scheme, a known scheme with the paint manager's
// flag set, and the state-button appearance. The differences are in two members: the flag changes
// the selected face from index 36 to the 3-D face, and state buttons get a header of one flat
// colour instead of a blend.
TEST_F(TabColors, Office2003WithoutSchemeColoursUsesTheColourIndexes)
{
    struct Case
    {
        XTPSystemTheme scheme;
        BOOL bLunaOff;
        XTPTabAppearanceStyle appearance;
        // These are colours and not indexes, so they are looked up while the table is built,
        // before the first Install forces a scheme.
        COLORREF selected, headerDark;
    } cases[] = {
        {xtpSystemThemeUnknown, FALSE, xtpTabAppearancePropertyPage, CI(36),
         CXTPColorManager::BlendColors(CI(COLOR_3DFACE), CI(COLOR_WINDOW), 205)},
        {xtpSystemThemeBlue, TRUE, xtpTabAppearancePropertyPage, CI(COLOR_3DFACE),
         CXTPColorManager::BlendColors(CI(COLOR_3DFACE), CI(COLOR_WINDOW), 205)},
        {xtpSystemThemeUnknown, FALSE, xtpTabAppearanceStateButtons, CI(36), CI(COLOR_3DFACE)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.scheme << " " << c.bLunaOff << " " << c.appearance);
        auto* p = static_cast<CXTPTabPaintManager::CColorSetOffice2003*>(
            Install(xtpTabColorOffice2003, c.scheme, c.bLunaOff, c.appearance));
        // Confirms that the fallback was really taken; the colours alone could agree by chance
        // with a scheme table.
        EXPECT_FALSE(p->m_bLunaTheme);
        EXPECT_EQ(Color(p->m_clrButtonSelected), Color(c.selected));
        EXPECT_EQ(Color(p->m_clrButtonPressed), Color(CI(33)));
        EXPECT_EQ(Color(p->m_clrButtonHighlighted), Color(CI(36)));
        EXPECT_EQ(Color(p->m_clrHighlightText), Color(CI(COLOR_BTNTEXT)));
        EXPECT_EQ(Color(p->m_clrFrameBorder), Color(CI(COLOR_3DSHADOW)));
        EXPECT_EQ(Color(p->m_clrHeaderFace.clrLight), Color(CI(COLOR_3DFACE)));
        EXPECT_EQ(Color(p->m_clrHeaderFace.clrDark), Color(c.headerDark));
        // Entry 2 is the auto-hide face's light colour. A colour added ahead of it in AllColors
        // would silently change what is compared here.
        EXPECT_EQ(AllColors(p)[2], p->m_clrHeaderFace.clrLight) << "the second header face is a copy";
    }
    // The colour manager's own switch turns them off too.
    XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeBlue);
    // Has to be set before SetColor below, since the set decides on scheme colours when it is
    // installed.
    XTPColorManager()->DisableLunaColors(TRUE);
    // A bare paint manager without a host, its own flag left alone, so the colour manager's switch
    // is the one thing that differs from the blue case with scheme colours on.
    CXTPTabPaintManager paintManager;
    auto* p = static_cast<CXTPTabPaintManager::CColorSetOffice2003*>(paintManager.SetColor(xtpTabColorOffice2003));
    EXPECT_FALSE(p->m_bLunaTheme);
}

// First compares both designer sets as a whole with Office 2003 under six schemes, then checks
// their own colours with scheme colours turned off. The unknown scheme belongs to the first part
// too: the sets match there as long as the flag is clear.
TEST_F(TabColors, TheDesignerSetsAreOffice2003WithSchemeColoursAndTheirOwnWithout)
{
    for (XTPTabColorStyle color : {xtpTabColorWhidbey, xtpTabColorVisualStudio2008})
    {
        for (XTPSystemTheme scheme : {xtpSystemThemeUnknown, xtpSystemThemeBlue, xtpSystemThemeOlive,
                                      xtpSystemThemeSilver, xtpSystemThemeRoyale, xtpSystemThemeAero})
        {
            SCOPED_TRACE(::testing::Message() << color << " " << scheme);
            // Copied out before the next line, because the second Install destroys the host this
            // set belongs to.
            const std::vector<COLORREF> office = AllColors(Install(xtpTabColorOffice2003, scheme, FALSE));
            EXPECT_EQ(AllColors(Install(color, scheme, FALSE)), office);
        }
    }
    struct Case
    {
        XTPTabColorStyle color;
        XTPSystemTheme scheme;
        COLORREF header, normal, selected, hot, frame;
        // Expected FALSE just for the unknown scheme, in both sets. The faces are gradients under
        // a known scheme even though its colours are turned off.
        BOOL bGradient;
    } cases[] = {
        {xtpTabColorWhidbey, xtpSystemThemeBlue, RGB(228, 226, 213), CI(COLOR_3DFACE), CI(COLOR_WINDOW), CI(36), CI(57),
         TRUE},
        {xtpTabColorWhidbey, xtpSystemThemeSilver, RGB(238, 238, 238), RGB(245, 245, 248), CI(COLOR_WINDOW), CI(36),
         CI(57), TRUE},
        {xtpTabColorWhidbey, xtpSystemThemeUnknown, CI(COLOR_3DFACE), CI(COLOR_3DFACE), CI(COLOR_WINDOW), CI(36),
         CI(57), FALSE},
        {xtpTabColorVisualStudio2008, xtpSystemThemeRoyale, CI(COLOR_3DFACE), CI(COLOR_3DFACE), RGB(193, 210, 238),
         RGB(167, 191, 227), RGB(152, 181, 226), TRUE},
        {xtpTabColorVisualStudio2008, xtpSystemThemeOlive, CI(COLOR_3DFACE), CI(COLOR_3DFACE), RGB(182, 198, 141),
         RGB(175, 175, 142), RGB(147, 160, 112), TRUE},
        {xtpTabColorVisualStudio2008, xtpSystemThemeSilver, CI(COLOR_3DFACE), CI(COLOR_3DFACE), RGB(225, 226, 236),
         RGB(255, 201, 128), RGB(147, 145, 176), TRUE},
        {xtpTabColorVisualStudio2008, xtpSystemThemeAero, CI(COLOR_3DFACE), RGB(152, 180, 210), RGB(210, 230, 250),
         RGB(129, 208, 241), RGB(105, 161, 191), TRUE},
        {xtpTabColorVisualStudio2008, xtpSystemThemeUnknown, CI(COLOR_3DFACE), CI(COLOR_3DFACE), CI(COLOR_3DFACE),
         CI(COLOR_WINDOW), CI(57), FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.color << " " << c.scheme << " without scheme colours");
        // The last argument turns scheme colours off. With FALSE the sets would give the Office
        // 2003 colours checked above.
        CXTPTabPaintManager::CColorSet* p = Install(c.color, c.scheme, TRUE);
        EXPECT_EQ(Color(p->m_clrHeaderFace.clrLight), Color(c.header));
        EXPECT_EQ(Color(p->m_clrButtonNormal), Color(c.normal));
        EXPECT_EQ(Color(p->m_clrButtonSelected), Color(c.selected));
        EXPECT_EQ(Color(p->m_clrButtonHighlighted), Color(c.hot));
        EXPECT_EQ(Color(p->m_clrFrameBorder), Color(c.frame));
        EXPECT_EQ(Color(p->m_csPropertyPage[4]), Color(c.frame));
        EXPECT_EQ(Color(p->m_clrSelectedText), Color(CI(COLOR_WINDOWTEXT)));
        // The flag is read through each concrete class, so the cast must match the id. Any id
        // other than Whidbey is taken as Visual Studio 2008; a further set in the table needs a
        // branch of its own.
        const BOOL bGradient = c.color == xtpTabColorWhidbey
                                   ? static_cast<CXTPTabPaintManager::CColorSetWhidbey*>(p)->m_bGradientButton
                                   : static_cast<CXTPTabPaintManager::CColorSetVisualStudio2008*>(p)->m_bGradientButton;
        EXPECT_EQ(bGradient, c.bGradient);
    }
}

// Draws the same tab's face before and while it is pressed and asks just whether the pixels
// changed, not which colours they took.
TEST_F(TabColors, OnlyOffice2003GivesAPressedTabThePressedFace)
{
    // Whidbey's faces take the hot face for a hot tab but never the pressed one, as solid fills
    // and as gradients (scheme colours off, blue scheme) alike.
    struct Case
    {
        XTPTabColorStyle color;
        BOOL bLunaOff;
        XTPSystemTheme scheme;
        BOOL bPressedFace;
    } cases[] = {
        {xtpTabColorOffice2003, FALSE, xtpSystemThemeBlue, TRUE},
        {xtpTabColorWhidbey, TRUE, xtpSystemThemeBlue, FALSE},
        {xtpTabColorWhidbey, TRUE, xtpSystemThemeUnknown, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.color << " " << c.scheme);
        CXTPTabPaintManager::CColorSet* pSet = Install(c.color, c.scheme, c.bLunaOff);
        m_host->AddTabs({"One", "Two"});
        // The second tab is selected so that the first one, which is examined, starts as a plain
        // tab and its selected face cannot hide the pressed one.
        m_host->SetCurSel(1);
        CXTPTabManagerItem* pItem = m_host->GetItem(0);
        auto face = [&]
        {
            // A fresh bitmap per call, so that nothing of the plain face remains under the pressed
            // one.
            tktest::MemoryDC dc(20, 20);
            pSet->FillPropertyButton(dc.dc(), CRect(0, 0, 20, 20), pItem);
            // Both ends of the column are sampled: two gradients may share one end colour, and a
            // single pixel could then miss the difference.
            return std::make_pair(dc.Pixel(10, 0), dc.Pixel(10, 19));
        };
        const auto plain = face();
        m_host->SetPressed(pItem);
        const auto pressed = face();
        // Released before the result is checked, so the host no longer refers to a pressed tab
        // when the next case replaces it.
        m_host->SetPressed(nullptr);
        EXPECT_EQ(pressed != plain, c.bPressedFace);
    }
}

// Two appearances get the tinted header, index 48, and two the plain 3-D face. At 8 bits the flat
// appearance keeps 48 for the header, but its second header face falls back to the 3-D face.
TEST_F(TabColors, TheVisualStudioSetHasItsAppearanceExceptionsAndLowColourCase)
{
    // Colours as colour indexes, read once the depth is set.
    struct Case
    {
        XTPTabAppearanceStyle appearance;
        int nBits;
        // Kept as indexes because the depth changes from case to case; CI turns them into colours
        // inside the loop, under the same depth as the set.
        int header, normalText, secondHeader;
    } cases[] = {
        {xtpTabAppearanceVisualStudio, 32, 48, 49, 48},
        {xtpTabAppearanceFlat, 32, 48, COLOR_BTNTEXT, 48},
        {xtpTabAppearanceStateButtons, 32, COLOR_3DFACE, COLOR_BTNTEXT, COLOR_3DFACE},
        {xtpTabAppearanceExcel, 32, COLOR_3DFACE, COLOR_BTNTEXT, COLOR_3DFACE},
        {xtpTabAppearanceFlat, 8, 48, COLOR_BTNTEXT, COLOR_3DFACE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.appearance << " " << c.nBits);
        // Comes before Install, since the set looks at the depth when it picks its colours.
        tktest::SetColorDepth(c.nBits);
        CXTPTabPaintManager::CColorSet* p =
            Install(xtpTabColorVisualStudio, xtpSystemThemeUnknown, FALSE, c.appearance);
        EXPECT_EQ(Color(p->m_clrHeaderFace.clrLight), Color(CI(c.header)));
        EXPECT_EQ(Color(p->m_clrNormalText), Color(CI(c.normalText)));
        EXPECT_EQ(Color(p->m_clrInActiveText), Color(CI(c.normalText)));
        // The second header face is checked by its dark half, which equals the header in the four
        // 32-bit cases and differs from it in the 8-bit one.
        EXPECT_EQ(Color(p->m_clrAutoHideFace.clrDark), Color(CI(c.secondHeader)));
    }
    // The last case leaves the depth at 8 bits. It is shared state, so it is put back for the
    // tests that follow.
    tktest::SetColorDepth(32);
}

// Uses 3, an id between the Visual Studio set's 2 and the Office 2003 set's 4, and checks both the
// object created and the id remembered.
TEST_F(TabColors, AnIdWithoutASetInstallsTheDefaultColoursAndKeepsTheId)
{
    CXTPTabPaintManager paintManager;
    CXTPTabPaintManager::CColorSet* p = paintManager.SetColor((XTPTabColorStyle)3);
    // This cast would also succeed for a class derived from the default set, so the two checks
    // after it rule out Office 2003 and Visual Studio by name.
    EXPECT_NE(dynamic_cast<CXTPTabPaintManager::CColorSetDefault*>(p), nullptr);
    EXPECT_EQ(dynamic_cast<CXTPTabPaintManager::CColorSetOffice2003*>(p), nullptr);
    EXPECT_EQ(dynamic_cast<CXTPTabPaintManager::CColorSetVisualStudio*>(p), nullptr);
    EXPECT_EQ(paintManager.GetColor(), 3);
}

// Runs the two sets first with an image set that fails to load and then with one whose keys each
// have a coded colour, so a wrong colour tells which key was read.
TEST_F(TabColors, TheOffice2007SetsAreOffice2003WithoutTheImageSetAndReadTheirKeysWithIt)
{
    XTPOffice2007Images()->SetHandle(NULL, "NO_SUCH_INI");
    // Stops the test if an image set is still loaded, because the comparison with Office 2003
    // would then mean nothing.
    ASSERT_FALSE(XTPOffice2007Images()->IsValid());
    const std::vector<COLORREF> office = AllColors(Install(xtpTabColorOffice2003, xtpSystemThemeBlue, FALSE));
    EXPECT_EQ(AllColors(Install(xtpTabColorOffice2007, xtpSystemThemeBlue, FALSE)), office);
    EXPECT_EQ(AllColors(Install(xtpTabColorAccess2007, xtpSystemThemeBlue, FALSE)), office);

    // Loaded before the two sets are installed again, as they read their keys at installation. The
    // sets made above keep the fallback colours.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(tktest::CodedSetModule()));
    // Searches the key list for the section and name and derives the colour from the position
    // found. An unknown key records a failure and gives black, so the test runs on and reports the
    // remaining members.
    auto coded = [](const std::string& section, const std::string& key)
    {
        const auto& keys = imageset::ColorKeys();
        for (size_t i = 0; i < keys.size(); ++i)
        {
            if (keys[i].section == section && keys[i].key == key)
                return tktest::ColorOf(imageset::CodedKeyColor(int(i)));
        }
        ADD_FAILURE() << "no key " << key;
        return COLORREF(0);
    };
    auto* p2007 = static_cast<CXTPTabPaintManager::CColorSetOffice2007*>(
        Install(xtpTabColorOffice2007, xtpSystemThemeBlue, FALSE));
    EXPECT_EQ(Color(p2007->m_clrFrameBorder), Color(coded("TabManager", "FrameBorder")));
    EXPECT_EQ(Color(p2007->m_csPropertyPage[4]), Color(coded("TabManager", "FrameBorder")));
    EXPECT_EQ(Color(p2007->m_csPropertyPage[2]), Color(coded("TabManager", "DarkShadow")));
    EXPECT_EQ(Color(p2007->m_csPropertyPage[3]), Color(coded("TabManager", "DarkShadow")));
    EXPECT_EQ(Color(p2007->m_csPropertyPage[1]), Color(coded("TabManager", "LightShadow")));
    EXPECT_EQ(Color(p2007->m_csPropertyPage[5]), Color(coded("TabManager", "LightShadow")));
    // White here and the black highlighted text on the next line are fixed colours, so they are
    // compared with literals and not looked up.
    EXPECT_EQ(Color(p2007->m_csPropertyPage[6]), Color(RGB(255, 255, 255)));
    EXPECT_EQ(Color(p2007->m_clrHighlightText), Color(RGB(0, 0, 0)));
    EXPECT_EQ(Color(p2007->m_clrHeaderFace.clrLight), Color(coded("Ribbon", "RibbonFace")));
    EXPECT_EQ(Color(p2007->m_clrAutoHideFace.clrLight), Color(coded("Ribbon", "RibbonFace")));
    EXPECT_EQ(Color(p2007->m_clrButtonNormal), Color(coded("Window", "ButtonFace")));

    auto* pAccess = static_cast<CXTPTabPaintManager::CColorSetAccess2007*>(
        Install(xtpTabColorAccess2007, xtpSystemThemeBlue, FALSE));
    EXPECT_EQ(Color(pAccess->m_clrFrameBorder), Color(coded("TabManager", "AccessBorder")));
    EXPECT_EQ(Color(pAccess->m_csPropertyPage[4]), Color(coded("TabManager", "AccessBorder")));
    EXPECT_EQ(Color(pAccess->m_clrHeaderFace.clrLight), Color(coded("TabManager", "AccessHeader")));
    EXPECT_EQ(Color(pAccess->m_clrNavigateButtonGlyph), Color(coded("Ribbon", "TabNormalText")));
    // The casts give the list one plain type, so the loop goes over colour values and not over
    // copies of the members' own colour type.
    for (COLORREF clr : {(COLORREF)pAccess->m_clrNormalText, (COLORREF)pAccess->m_clrSelectedText,
                         (COLORREF)pAccess->m_clrHighlightText})
        EXPECT_EQ(Color(clr), Color(RGB(0, 0, 0)));
}

// Gives the five caption colours the red values 1 to 5, puts one tab in each state and reads the
// colour chosen for it.
TEST_F(TabColors, CaptionColoursFollowTheTabsState)
{
    CXTPTabPaintManager::CColorSet* p = Install(xtpTabColorDefault, xtpSystemThemeUnknown, FALSE);
    p->m_clrNormalText.SetCustomValue(RGB(1, 0, 0));
    p->m_clrInActiveText.SetCustomValue(RGB(2, 0, 0));
    p->m_clrSelectedText.SetCustomValue(RGB(3, 0, 0));
    p->m_clrHighlightText.SetCustomValue(RGB(4, 0, 0));
    p->m_clrDisabledText.SetCustomValue(RGB(5, 0, 0));
    m_host->AddTabs({"Normal", "Selected", "Hot", "Disabled"});
    m_host->Layout(CRect(0, 0, 400, 100));
    m_host->SetCurSel(1);
    m_host->SetHighlighted(m_host->GetItem(2), NULL);
    m_host->GetItem(3)->SetEnabled(FALSE);
    tktest::MemoryDC dc(10, 10);
    auto text = [&](int i)
    {
        p->SetTextColor(dc.dc(), m_host->GetItem(i));
        // SetTextColor only changes the device context, so nothing has to be drawn; the choice is
        // read back from there.
        return Color(dc.dc()->GetTextColor());
    };
    EXPECT_EQ(text(0), Color(RGB(1, 0, 0)));
    EXPECT_EQ(text(1), Color(RGB(3, 0, 0)));
    EXPECT_EQ(text(2), Color(RGB(4, 0, 0)));
    EXPECT_EQ(text(3), Color(RGB(5, 0, 0)));
    // An inactive manager: inactive even for the selected tab; disabled stays disabled.
    m_host->SetActive(FALSE);
    // With the manager inactive the order of precedence shows: disabled wins over inactive (tab 3
    // keeps red 5), and inactive wins over selected and hot (tabs 1 and 2 drop to red 2).
    EXPECT_EQ(text(0), Color(RGB(2, 0, 0)));
    EXPECT_EQ(text(1), Color(RGB(2, 0, 0)));
    EXPECT_EQ(text(2), Color(RGB(2, 0, 0)));
    EXPECT_EQ(text(3), Color(RGB(5, 0, 0)));
}

// The first colour goes to the outer side of the row and the second to the side next to the
// client; the invert option swaps them.
TEST_F(TabColors, GradientsRunByRowPositionAndTheInvertOption)
{
    // The two differ in blue alone, so comparing the blue values is enough to tell the direction.
    const COLORREF a = RGB(0, 0, 0), b = RGB(0, 0, 250);
    struct Case
    {
        XTPTabPosition position;
        BOOL bInvert;
        CPoint first, last; // the pixels that take the first and the second colour
    } cases[] = {
        {xtpTabPositionTop, FALSE, {5, 0}, {5, 19}},  {xtpTabPositionBottom, FALSE, {5, 19}, {5, 0}},
        {xtpTabPositionLeft, FALSE, {0, 5}, {19, 5}}, {xtpTabPositionRight, FALSE, {19, 5}, {0, 5}},
        {xtpTabPositionTop, TRUE, {5, 19}, {5, 0}},   {xtpTabPositionRight, TRUE, {0, 5}, {19, 5}},
    };
    CXTPTabPaintManager::CColorSet* p = Install(xtpTabColorDefault, xtpSystemThemeUnknown, FALSE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.position << " " << c.bInvert);
        // Set after Install because it is read at each fill, not when the set is installed.
        m_host->GetPaintManager()->m_bInvertGradient = c.bInvert;
        tktest::MemoryDC dc(20, 20);
        p->GradientFill(dc.dc(), CRect(0, 0, 20, 20), a, b, c.position);
        EXPECT_EQ(Color(dc.Pixel(c.first.x, c.first.y)), Color(a));
        EXPECT_LT(GetBValue(dc.Pixel(c.first.x, c.first.y)), GetBValue(dc.Pixel(c.last.x, c.last.y)));
        // The second colour need not be reached exactly: with 250 / 20 = 12.5 per pixel, pixel 19
        // stands at about 237, hence a bound of 235 and not 250.
        EXPECT_GE(GetBValue(dc.Pixel(c.last.x, c.last.y)), 235);
    }
    // A first colour without value: the checkerboard of the face and the highlight.
    tktest::MemoryDC dc(8, 8);
    // The second colour has a value but is ignored once the first has none: the loop below accepts
    // the two checkerboard colours and nothing else.
    p->GradientFill(dc.dc(), CRect(0, 0, 8, 8), XTP_TABCOLOR_NONE, b, xtpTabPositionTop);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const COLORREF clr = dc.Pixel(x, y);
            EXPECT_TRUE(clr == CI(COLOR_3DFACE) || clr == CI(COLOR_3DHIGHLIGHT)) << x << "," << y;
            // The wrap-around compares pixel 7 with pixel 0. That works because the width is even;
            // with an odd one the two ends would have the same colour.
            EXPECT_NE(clr, dc.Pixel((x + 1) % 8, y));
        }
    }
}

TEST_F(TabColors, WithPerTabColoursTheClientTakesTheSelectedTabsColour)
{
    Install(xtpTabColorOffice2003, xtpSystemThemeBlue, FALSE);
    // Set on the host that Install has just made; set earlier it would be lost with the old host.
    m_host->GetPaintManager()->m_bOneNoteColors = TRUE;
    m_host->AddTabs({"One", "Two", "Three"});
    m_host->Layout(CRect(0, 0, 300, 150));
    m_host->SetCurSel(1);
    tktest::MemoryDC dc(300, 150);
    m_host->DrawInto(dc.dc());
    const COLORREF clr = m_host->GetItemColor(m_host->GetItem(1));
    // Makes sure that the two tabs' colours differ, so that the client check below cannot pass
    // with the first tab's colour.
    EXPECT_NE(clr, m_host->GetItemColor(m_host->GetItem(0)));
    EXPECT_EQ(Color(dc.Pixel(150, 100)), Color(clr));
}

// Navigate buttons, drawn alone: a right arrow of a strip too long for its control.
class TabNavigateFaces : public TabColors
{
protected:
    // Needs a host from Install with no tabs yet. Eight tabs do not fit into 300 pixels, so the
    // strip can scroll and the right arrow is enabled; a shorter strip would leave it disabled and
    // without its hot look.
    CXTPTabManagerNavigateButton* MakeButton()
    {
        m_host->AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7"});
        m_host->CreateHost(CRect(0, 0, 300, 120));
        // Lets the new window handle its queued messages before the button is looked up and its
        // state is tested.
        plat::PumpMessages();
        CXTPTabManagerNavigateButton* pButton = m_host->FindNavigateButton(xtpTabNavigateButtonRight);
        EXPECT_TRUE(pButton->IsEnabled());
        return pButton;
    }
    // Face (centre pixel before the glyph), frame (top-left pixel) and glyph colour of the button.
    struct Look
    {
        COLORREF face, frame, glyph;
    };
    Look Draw(CXTPTabManagerNavigateButton* pButton)
    {
        // The background (9, 9, 9) is none of the expected faces, so finding it again in the
        // centre means that the button filled nothing.
        tktest::MemoryDC dc(40, 40, RGB(9, 9, 9));
        CRect rc(0, 0, 20, 20);
        m_host->GetPaintManager()->GetColorSet()->DrawNavigateButton(dc.dc(), pButton, rc);
        // The glyph colour is not sampled from a pixel: it is the text colour that the drawing
        // leaves in the device context.
        return {dc.Pixel(10, 10), dc.Pixel(0, 0), dc.dc()->GetTextColor()};
    }
};

TEST_F(TabNavigateFaces, Office2003FacesByStateAndSchemeColours)
{
    for (BOOL bLunaOff : {FALSE, TRUE})
    {
        SCOPED_TRACE(bLunaOff);
        // Repeated in each pass, because MakeButton adds its eight tabs to whatever host is there
        // and expects an empty one.
        Install(xtpTabColorOffice2003, xtpSystemThemeBlue, bLunaOff);
        CXTPTabManagerNavigateButton* pButton = MakeButton();
        // Hot: the light gradient framed in the scheme's colour, or CI 31 framed in CI 32.
        m_host->SetHighlightedButton(pButton, m_host->m_hWnd);
        ASSERT_TRUE(pButton->IsHot());
        const Look hot = Draw(pButton);
        EXPECT_EQ(Color(hot.frame), Color(bLunaOff ? CI(32) : RGB(0, 0, 128)));
        EXPECT_EQ(Color(hot.glyph), Color(bLunaOff ? CI(45) : CI(COLOR_BTNTEXT)));
        if (bLunaOff)
        {
            EXPECT_EQ(Color(hot.face), Color(CI(31)));
        }
        else
        {
            // Both ends of the gradient have red 255, so the centre must have it too, wherever
            // exactly the middle falls.
            EXPECT_EQ(GetRValue(hot.face), 255);
            // The gradient runs down from (255, 242, 200) to (255, 212, 151).
            tktest::MemoryDC dc(40, 40, RGB(9, 9, 9));
            // Drawn a second time because Look holds only one face pixel. Rows 1 and 18 lie just
            // inside the frame; green changes by 30 over the height, about 1.5 a row, and blue by
            // 49, about 2.5 a row, which the tolerances of 4 and 6 allow for.
            CRect rc(0, 0, 20, 20);
            m_host->GetPaintManager()->GetColorSet()->DrawNavigateButton(dc.dc(), pButton, rc);
            EXPECT_NEAR(GetGValue(dc.Pixel(10, 1)), 242, 4);
            EXPECT_NEAR(GetBValue(dc.Pixel(10, 1)), 200, 6);
            EXPECT_NEAR(GetGValue(dc.Pixel(10, 18)), 212, 4);
            EXPECT_NEAR(GetBValue(dc.Pixel(10, 18)), 151, 6);
        }
        // Neither: nothing drawn, the glyph in the text colour.
        m_host->SetHighlightedButton(nullptr, m_host->m_hWnd);
        const Look plain = Draw(pButton);
        EXPECT_EQ(Color(plain.face), Color(RGB(9, 9, 9)));
        EXPECT_EQ(Color(plain.glyph), Color(CI(COLOR_BTNTEXT)));
    }
}

// The top-left pixel must be the raised edge's light colour. The Visual Studio set takes the 3-D
// face for it on the flat appearance, but on state buttons it gives the same two colours as the
// default set.
TEST_F(TabNavigateFaces, DefaultAndVisualStudioRaiseTheHotButton)
{
    struct Case
    {
        XTPTabColorStyle color;
        XTPTabAppearanceStyle appearance;
        COLORREF light, glyph;
    } cases[] = {
        {xtpTabColorDefault, xtpTabAppearancePropertyPage, CI(COLOR_3DHIGHLIGHT), CI(COLOR_BTNTEXT)},
        {xtpTabColorVisualStudio, xtpTabAppearanceFlat, CI(COLOR_3DFACE), CI(49)},
        {xtpTabColorVisualStudio, xtpTabAppearanceStateButtons, CI(COLOR_3DHIGHLIGHT), CI(COLOR_BTNTEXT)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.color << " " << c.appearance);
        Install(c.color, xtpSystemThemeUnknown, FALSE, c.appearance);
        CXTPTabManagerNavigateButton* pButton = MakeButton();
        m_host->SetHighlightedButton(pButton, m_host->m_hWnd);
        const Look hot = Draw(pButton);
        EXPECT_EQ(Color(hot.frame), Color(c.light));
        EXPECT_EQ(Color(hot.glyph), Color(c.glyph));
    }
}

// The Windows XP set through the recording library.
class TabWinXP : public TabColors
{
protected:
    // The recording library goes in before any test body calls Install, since the set looks for
    // its theme class when it is installed.
    void SetUp() override
    {
        TabColors::SetUp();
        fake_uxtheme::Install();
    }
    void TearDown() override
    {
        // The host goes first, while the library its colour set draws through is still in place;
        // the base class is torn down last, in the reverse order of SetUp.
        m_host.reset();
        fake_uxtheme::Uninstall();
        TabColors::TearDown();
    }
    // Returns copies in drawing order, so a result stays valid after the record has been cleared
    // for the next drawing.
    std::vector<fake_uxtheme::DrawCall> Draws(const std::wstring& themeClass)
    {
        std::vector<fake_uxtheme::DrawCall> draws;
        for (const auto& d : fake_uxtheme::Fake().draws)
        {
            if (d.themeClass == themeClass)
                draws.push_back(d);
        }
        return draws;
    }
};

TEST_F(TabWinXP, TabsArePartsOfTheTabClassByPlaceAndState)
{
    // Stored before Install, because the set reads the pane's colour from the theme when it is
    // installed.
    fake_uxtheme::Fake().colors[{L"TAB", 9, 0, 3821}] = RGB(10, 20, 30);
    CXTPTabPaintManager::CColorSet* p = Install(xtpTabColorWinXP, xtpSystemThemeBlue, FALSE);
    ASSERT_TRUE(p->IsAppStyleSupported());
    EXPECT_EQ(Color(p->m_clrPaneFace), Color(RGB(10, 20, 30)));
    EXPECT_EQ(p->m_csPropertyPage[0], XTP_TABCOLOR_NONE);
    EXPECT_EQ(p->m_csPropertyPage[2], XTP_TABCOLOR_NONE);
    m_host->AddTabs({"First", "Second", "Third", "Last"});
    m_host->Layout(CRect(0, 0, 400, 150));
    m_host->SetCurSel(1);
    m_host->SetHighlighted(m_host->GetItem(2), NULL);
    // Drops what was recorded so far, so that the list below holds one complete drawing and
    // nothing else.
    fake_uxtheme::Fake().draws.clear();
    tktest::MemoryDC dc(400, 150);
    m_host->DrawInto(dc.dc());
    // In the pairs expected below, part 9 is the pane, 6 the first tab, 5 a middle one and 7 the
    // last; states 1, 2 and 3 are normal, hot and selected. The hot third tab therefore gives {5,
    // 2} and the selected second one {5, 3}.
    std::vector<std::tuple<int, int>> parts;
    for (const auto& d : Draws(L"TAB"))
        parts.emplace_back(d.part, d.state);
    // The pane first, then the tabs from the last with the selected one last.
    EXPECT_EQ(parts, (std::vector<std::tuple<int, int>>{{9, 0}, {7, 1}, {5, 2}, {6, 1}, {5, 3}}));
    // The selected tab's face (the property page's, one pixel inside the tab grown by 2) reaches 2
    // toward the client and one pixel out on the three other sides.
    const CRect rcSel = m_host->GetItem(1)->GetRect();
    // The last call recorded is the selected tab's, because it is drawn after its neighbours so as
    // to overlap them.
    EXPECT_EQ(Text(Draws(L"TAB").back().rect),
              Text(CRect(rcSel.left - 2, rcSel.top - 2, rcSel.right + 2, rcSel.bottom + 2)));
    EXPECT_EQ(Color(dc.Pixel(rcSel.left + 5, rcSel.top + 5)), Color(fake_uxtheme::FillColor(L"TAB", 5, 3)));

    // The corner pixel of the pane next to the header is left out of the header's clip.
    const CRect rcClient =
        m_host->GetPaintManager()->GetAppearanceSet()->GetClientRect(CRect(0, 0, 400, 150), m_host.get());
    EXPECT_EQ(Color(dc.Pixel(rcClient.left, rcClient.top)), Color(fake_uxtheme::FillColor(L"TAB", 9, 0)));
}

TEST_F(TabWinXP, TheSelectedFirstTabLeavesThePanesCornerNextToTheHeader)
{
    // The first tab, selected, reaches over the pane's corner at the row's start; that one pixel
    // stays the pane's.
    const COLORREF pane = fake_uxtheme::FillColor(L"TAB", 9, 0);
    for (XTPTabPosition position : {xtpTabPositionTop, xtpTabPositionLeft, xtpTabPositionBottom, xtpTabPositionRight})
    {
        SCOPED_TRACE(position);
        Install(xtpTabColorWinXP, xtpSystemThemeBlue, FALSE);
        m_host->GetPaintManager()->SetPosition(position);
        m_host->AddTabs({"First", "Second"});
        m_host->Layout(CRect(0, 0, 200, 200));
        m_host->SetCurSel(0);
        tktest::MemoryDC dc(200, 200);
        m_host->DrawInto(dc.dc());
        const CRect rcClient =
            m_host->GetPaintManager()->GetAppearanceSet()->GetClientRect(CRect(0, 0, 200, 200), m_host.get());
        // The corner lies where the row starts and meets the client: bottom left for a bottom row,
        // top right for a right one, top left otherwise. The right and bottom of a rectangle lie
        // one past its last pixel, hence the - 1.
        const CPoint corner = position == xtpTabPositionBottom  ? CPoint(rcClient.left, rcClient.bottom - 1)
                              : position == xtpTabPositionRight ? CPoint(rcClient.right - 1, rcClient.top)
                                                                : rcClient.TopLeft();
        EXPECT_EQ(Color(dc.Pixel(corner.x, corner.y)), Color(pane));
        // On a top row the tab's face, widened by a pixel, covers the corner's row and column:
        // the pixel above the corner is the tab's.
        if (position == xtpTabPositionTop)
        {
            EXPECT_EQ(Color(dc.Pixel(corner.x, corner.y - 1)), Color(fake_uxtheme::FillColor(L"TAB", 6, 3)));
        }
    }
}

// Checks both halves of the work: the rectangle drawn upright off screen, and the pixel that ends
// up in the turned row.
TEST_F(TabWinXP, TurnedRowsDrawTheUprightImageTurned)
{
    Install(xtpTabColorWinXP, xtpSystemThemeBlue, FALSE);
    m_host->GetPaintManager()->SetPosition(xtpTabPositionLeft);
    m_host->AddTabs({"First", "Second"});
    m_host->Layout(CRect(0, 0, 200, 200));
    m_host->SetCurSel(0);
    fake_uxtheme::Fake().draws.clear();
    tktest::MemoryDC dc(200, 200);
    m_host->DrawInto(dc.dc());
    // Drawn upright into an off-screen image as long and as deep as the property page's face.
    const CRect rc = m_host->GetItem(1)->GetRect();
    const auto draws = Draws(L"TAB");
    ASSERT_GE(draws.size(), 2u);
    // Entry 0 is the pane and entry 1 the unselected second tab, as the selected first one is
    // drawn last. On a left row the tab's height is its length: a tab 60 high and 18 wide is drawn
    // as (0, 0, 58, 17).
    EXPECT_EQ(Text(draws[1].rect), Text(CRect(0, 0, rc.Height() - 2, rc.Width() - 1)));
    EXPECT_EQ(Color(dc.Pixel(rc.left + 5, rc.top + 5)), Color(fake_uxtheme::FillColor(L"TAB", 7, 1)));
}

// Draws two state buttons, first with the selected one plain and then with it hot as well, and
// looks at the calls for the toolbar class.
TEST_F(TabWinXP, StateAndNavigateButtonsArePartsOfTheToolbarClass)
{
    Install(xtpTabColorWinXP, xtpSystemThemeBlue, FALSE, xtpTabAppearanceStateButtons);
    m_host->GetPaintManager()->SetColor(xtpTabColorWinXP);
    m_host->AddTabs({"First", "Second"});
    m_host->Layout(CRect(0, 0, 300, 100));
    m_host->SetCurSel(0);
    fake_uxtheme::Fake().draws.clear();
    tktest::MemoryDC dc(300, 100);
    m_host->DrawInto(dc.dc());
    auto toolbar = Draws(L"TOOLBAR");
    // A single call for two tabs: the selected one is a themed button, while the other, neither
    // selected nor hot, does not use the class at all.
    ASSERT_EQ(toolbar.size(), 1u);
    EXPECT_EQ(std::make_pair(toolbar[0].part, toolbar[0].state), std::make_pair(1, 5));
    m_host->SetHighlighted(m_host->GetItem(0), NULL);
    // Without this the second drawing's call would be added to the first one's and the count below
    // would be 2.
    fake_uxtheme::Fake().draws.clear();
    m_host->DrawInto(dc.dc());
    toolbar = Draws(L"TOOLBAR");
    ASSERT_EQ(toolbar.size(), 1u);
    EXPECT_EQ(toolbar[0].state, 6);
}

TEST_F(TabWinXP, WithoutTheTabClassEverythingIsTheDefaultDrawing)
{
    // Taken out before Install, so that the set finds no theme class when it looks for one.
    fake_uxtheme::Uninstall();
    CXTPTabPaintManager::CColorSet* p = Install(xtpTabColorWinXP, xtpSystemThemeBlue, FALSE);
    EXPECT_FALSE(p->IsAppStyleSupported());
    // Copied before the next Install destroys the host that p belongs to.
    const std::vector<COLORREF> xp = AllColors(p);
    EXPECT_EQ(xp, AllColors(Install(xtpTabColorDefault, xtpSystemThemeBlue, FALSE)));
    // Put back so that the Uninstall in TearDown has its counterpart.
    fake_uxtheme::Install();
}

} // namespace
} // namespace tabtest
