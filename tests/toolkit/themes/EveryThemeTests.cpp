// What every theme of the family shares: the operations that return a size also measure (without a
// device context they give the size that measuring with one gives, and draw nothing), and the
// colours a refresh derives.
#include "tests/toolkit/themes/ThemeTestSupport.h"

#include <functional>

#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/XTPControls.h"

namespace themetest
{
namespace
{

class EveryTheme : public ThemeTest, public ::testing::WithParamInterface<XTPPaintTheme>
{
};

// Every operation runs once without a DC but with the draw flag TRUE, and once with a DC and the
// flag FALSE. Equal sizes mean that a missing DC gives the measuring result whatever the flag
// says.
TEST_P(EveryTheme, ANullDeviceContextOnlyMeasures)
{
    CXTPPaintManager* pTheme = UseTheme(GetParam());
    cbtest::CTestBar top, floating, popup;
    top.SetPosition(xtpBarTop);
    floating.SetPosition(xtpBarFloating);
    floating.SetTitle("Floating");
    popup.SetType(xtpBarTypePopup);
    popup.SetPosition(xtpBarPopup);
    CDialogBarStub dialog;
    // Only the docked and the floating bar get a window. The popup is used without one, which is
    // why two DestroyWindow calls end the test.
    ASSERT_TRUE(cbtest::CreateBarWindow(top, CRect(0, 0, 100, 26)));
    ASSERT_TRUE(cbtest::CreateBarWindow(floating, CRect(0, 30, 100, 90)));
    CStateControl* pButton = AddStateControl(top, xtpControlButton, "Button");
    CStateControl* pItem = AddStateControl(popup, xtpControlButton, "Item");
    CStateControl* pEdit = AddStateControl(top, xtpControlEdit, "Edit");
    CStateControl* pCombo = AddStateControl(top, xtpControlComboBox, "Combo");
    // The test runs no layout, so it gives the controls their rectangle itself, 70 by 22 for each
    // of them.
    for (CStateControl* pControl : {pButton, pItem, pEdit, pCombo})
        pControl->SetRect(CRect(10, 2, 80, 24));

    // Each operation as (DC, draw flag) -> size.
    const std::vector<std::pair<const char*, std::function<CSize(CDC*, BOOL)>>> operations = {
        {"popup item", [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawControl(pDC, pItem, bDraw); }},
        {"edit", [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawEdit(pDC, pEdit, bDraw); }},
        {"combo box", [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawComboBox(pDC, pCombo, bDraw); }},
        {"list item", [&](CDC* pDC, BOOL bDraw)
         { return pTheme->DrawListBoxControl(pDC, pButton, CRect(0, 0, 90, 24), FALSE, bDraw, nullptr); }},
        {"docked gripper", [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawCommandBarGripper(pDC, &top, bDraw); }},
        {"floating caption",
         [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawCommandBarGripper(pDC, &floating, bDraw); }},
        {"dialog-bar gripper", [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawDialogBarGripper(pDC, &dialog, bDraw); }},
        {"separator", [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawCommandBarSeparator(pDC, &popup, pItem, bDraw); }},
        {"tear-off strip",
         [&](CDC* pDC, BOOL bDraw) { return pTheme->DrawTearOffGripper(pDC, CRect(0, 0, 90, 9), TRUE, bDraw); }},
        {"tool bar's expand button", [&](CDC* pDC, BOOL bDraw)
         { return pTheme->DrawSpecialControl(pDC, xtpButtonExpandToolbar, pButton, &top, bDraw); }},
        {"check box", [&](CDC* pDC, BOOL bDraw)
         { return pTheme->DrawCheckBox(pDC, CRect(0, 0, 13, 13), bDraw, TRUE, FALSE, 1, TRUE); }},
        {"radio button", [&](CDC* pDC, BOOL bDraw)
         { return pTheme->DrawRadioButton(pDC, CRect(0, 0, 13, 13), bDraw, TRUE, FALSE, 1, TRUE); }},
    };
    for (const auto& [name, operation] : operations)
    {
        // A new DC for each operation keeps pens, fonts or pixels left by one from reaching the
        // next.
        tktest::MemoryDC dc(100, 40);
        EXPECT_EQ(operation(nullptr, TRUE), operation(dc.dc(), FALSE)) << name;
    }
    // The bars are locals, so their windows are taken down before the objects go out of scope.
    top.DestroyWindow();
    floating.DestroyWindow();
}

// The floating caption's colours after a refresh: the caption colours in the Default theme, the
// base's shadow and highlight in the Office theme; both take the disabled-icon gradient from face
// to shadow.
TEST_P(EveryTheme, RefreshSetsTheFloatingCaptionColours)
{
    CXTPPaintManager* pTheme = UseTheme(GetParam());
    // Each theme of the suite other than Default is held to the same second set of values, so a
    // theme with caption colours of its own would need its own branch here.
    const BOOL bDefault = GetParam() == xtpThemeDefault;
    EXPECT_EQ((COLORREF)pTheme->m_clrFloatingCaption,
              cbtest::PaletteColor(bDefault ? COLOR_ACTIVECAPTION : COLOR_3DSHADOW));
    EXPECT_EQ((COLORREF)pTheme->m_clrFloatingCaptionText,
              cbtest::PaletteColor(bDefault ? COLOR_CAPTIONTEXT : COLOR_3DHIGHLIGHT));
    EXPECT_EQ((COLORREF)pTheme->m_grcDisabledIcon.clrLight, cbtest::PaletteColor(COLOR_3DFACE));
    EXPECT_EQ((COLORREF)pTheme->m_grcDisabledIcon.clrDark, cbtest::PaletteColor(COLOR_3DSHADOW));
    // This member holds a system colour index, not a COLORREF, so it is compared without a palette
    // lookup.
    EXPECT_EQ(pTheme->m_nPopupTextColor, bDefault ? COLOR_BTNTEXT : 0);
}

// A drop-down-list combo box on a tool bar shows its selected item in its field, in the combo's own
// text colour; without a selection the field stays empty.
TEST_P(EveryTheme, ADropDownListShowsItsSelectionInItsField)
{
    CXTPPaintManager* pTheme = UseTheme(GetParam());
    cbtest::CTestBar bar;
    bar.SetPosition(xtpBarTop);
    ASSERT_TRUE(cbtest::CreateBarWindow(bar, CRect(0, 0, 200, 26)));
    auto* pCombo = static_cast<CXTPControlComboBox*>(bar.GetControls()->Add(new CXTPControlComboBox, 0));
    pCombo->SetWidth(120);
    pCombo->AddString("WWWW");
    tktest::MemoryDC dc(200, 30);
    // The combo is measured first and then placed with the measured size, since drawing and the
    // text area below both depend on its rectangle. A size of 120 by 22, for example, would give
    // (2, 2, 122, 24).
    const CSize sz = pTheme->DrawComboBox(dc.dc(), pCombo, FALSE);
    pCombo->SetRect(CRect(CPoint(2, 2), sz));
    // The area leaves out the label, three pixels at the left of the field, the drop-down button,
    // and the top and bottom rows of the control, so that it covers only the place where the
    // selected text appears.
    const CRect rcText(pCombo->GetRect().left + pCombo->GetLabelWidth() + 3, 3,
                       pCombo->GetRect().right - pCombo->GetThumbWidth(), pCombo->GetRect().bottom - 1);
    // Selects the item, redraws the combo into the shared DC and counts the text-coloured pixels.
    // The DC is not cleared between calls, so each drawing has to cover the one before.
    auto textPixels = [&](int nSel)
    {
        pCombo->SetCurSel(nSel);
        pTheme->DrawComboBox(dc.dc(), pCombo, TRUE);
        int nCount = 0;
        // The comparison binds tighter than the addition, so each matching pixel adds one.
        for (int y = rcText.top; y < rcText.bottom; ++y)
            for (int x = rcText.left; x < rcText.right; ++x)
                nCount += dc.Pixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        return nCount;
    };
    // Zero without a selection also shows that the frame and background put no text-coloured
    // pixels into the area, so those counted next come from the item's text.
    EXPECT_EQ(textPixels(-1), 0);
    EXPECT_GT(textPixels(0), 20);
    bar.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme,
                         ::testing::Values(xtpThemeDefault, xtpThemeOffice, xtpThemeOffice2003, xtpThemeWhidbey,
                                           xtpThemeVisualStudio2008),
                         [](const ::testing::TestParamInfo<XTPPaintTheme>& info)
                         {
                             // The returned strings become part of the test names, which
                             // GoogleTest requires to be unique.
                             switch (info.param)
                             {
                             case xtpThemeDefault:
                                 return std::string("Default");
                             case xtpThemeOffice:
                                 return std::string("Office");
                             case xtpThemeOffice2003:
                                 return std::string("Office2003");
                             case xtpThemeWhidbey:
                                 return std::string("Whidbey");
                             default:
                                 // The default branch serves Visual Studio 2008. A theme added to
                                 // the list above needs its own case, or it would get this name a
                                 // second time.
                                 return std::string("VisualStudio2008");
                             }
                         });

} // namespace
} // namespace themetest
