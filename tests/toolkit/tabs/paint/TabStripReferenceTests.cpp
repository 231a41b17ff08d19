// Whole strips against reference images: five tabs (the second selected, the third hot, the fourth
// disabled) in each appearance with its own colour set, and the Office 2003 colours in the blue,
// olive and silver schemes. Each strip twice: in the fixed test face, whose blocks pin the geometry
// (fixtures/strips: exact but for rounding, each channel may be 2 off), and in the program's own
// interface face, which shows where the captions sit and how they are cut (fixtures/strips_text,
// exact).
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include <map>
#include <string>
#include <vector>

#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

namespace tabtest
{
namespace
{

using TabStrips = TabManagerTest;

// Layout and the bitmap share this one size, so the strip fills the image exactly. Changing either
// number changes what both sets of reference images have to show.
constexpr int kWidth = 360;
constexpr int kHeight = 70;

// Looks the case up by name, sets the shared theme and image state, builds a fresh host with five
// tabs and draws it into an off-screen bitmap. The caller receives the bitmap and has to delete
// it.
HBITMAP RenderStrip(const vextest::ReferenceCase& c)
{
    // The second number is the system theme, and 0 also means that the appearance keeps its own
    // colours. So "propertypage2003" and "office2003_blue" share an appearance but differ in theme
    // and colour set. A name without a row here makes at() throw.
    static const std::map<std::string, std::pair<int, int>> kCases = {
        {"propertypage", {xtpTabAppearancePropertyPage, 0}},
        {"propertypageselected", {xtpTabAppearancePropertyPageSelected, 0}},
        {"propertypageflat", {xtpTabAppearancePropertyPageFlat, 0}},
        {"propertypage2003", {xtpTabAppearancePropertyPage2003, 0}},
        {"statebuttons", {xtpTabAppearanceStateButtons, 0}},
        {"visualstudio", {xtpTabAppearanceVisualStudio, 0}},
        {"flat", {xtpTabAppearanceFlat, 0}},
        {"excel", {xtpTabAppearanceExcel, 0}},
        {"visio", {xtpTabAppearanceVisio, 0}},
        {"visualstudio2005", {xtpTabAppearanceVisualStudio2005, 0}},
        {"propertypage2007", {xtpTabAppearancePropertyPage2007, 0}},
        {"access2007", {xtpTabAppearancePropertyPageAccess2007, 0}},
        {"office2003_blue", {xtpTabAppearancePropertyPage2003, xtpSystemThemeBlue}},
        {"office2003_olive", {xtpTabAppearancePropertyPage2003, xtpSystemThemeOlive}},
        {"office2003_silver", {xtpTabAppearancePropertyPage2003, xtpSystemThemeSilver}},
    };
    const auto [appearance, scheme] = kCases.at(c.name);
    // Set for each case, also with 0, because the colour manager is shared: a scheme left by an
    // earlier strip would otherwise carry over into this one.
    XTPColorManager()->SetCurrentSystemTheme((XTPSystemTheme)scheme);
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    CTabManagerHost host;
    CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
    pPaintManager->SetAppearance((XTPTabAppearanceStyle)appearance);
    // Comes after SetAppearance, so that the Office 2003 set replaces the colours chosen there.
    if (scheme != 0)
        pPaintManager->SetColor(xtpTabColorOffice2003);
    host.AddTabs({"One", "Two", "Three", "Four", "Five"}, {kSquareIcon, kNoIcon, kWideIcon, kNoIcon, kNoIcon});
    host.Layout(CRect(0, 0, kWidth, kHeight));
    host.SetCurSel(1);
    host.SetHighlighted(host.GetItem(2), NULL);
    host.GetItem(3)->SetEnabled(FALSE);

    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with that would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kWidth, kHeight);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    host.DrawInto(CDC::FromHandle(hDC));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // By now the bitmap is selected out of its DC, so the caller can select it into another one.
    return hBitmap;
}

// Each name is looked up in kCases, so a new strip needs an entry in both places.
const std::vector<std::string> kStripNames = {"propertypage",
                                              "propertypageselected",
                                              "propertypageflat",
                                              "propertypage2003",
                                              "statebuttons",
                                              "visualstudio",
                                              "flat",
                                              "excel",
                                              "visio",
                                              "visualstudio2005",
                                              "propertypage2007",
                                              "access2007",
                                              "office2003_blue",
                                              "office2003_olive",
                                              "office2003_silver"};

// Registered while the file's constants are initialised, which happens from top to bottom:
// kStripNames has to stay above, or an empty list would be registered.
const int kStrips = vextest::RegisterReferenceImageTests<TabStrips>(
    "TabStripsLookAsBefore", {"tests/toolkit/tabs/paint/fixtures/strips", 2, "", kStripNames}, RenderStrip);

const int kStripsText = vextest::RegisterReferenceImageTests<TabStrips>(
    "TabStripsInTheProgramsFace", {"tests/toolkit/tabs/paint/fixtures/strips_text", 0, "", kStripNames},
    [](const vextest::ReferenceCase& c)
    {
        // The face is switched before RenderStrip builds the host, so that layout and drawing both
        // use it.
        tktest::UseProgramFonts();
        return RenderStrip(c);
    });

} // namespace
} // namespace tabtest
