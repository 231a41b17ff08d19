// Control drawing in the paint-manager base: sizes of every type and style, the large-button
// caption split, captions and their colours, edit and combo labels, popup items and the bars' own
// buttons, measured and drawn through the test theme with the fixed-metric face (advance 6,
// height 11; the control height is 22).
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <string>

using namespace cbtest;

namespace
{

// SetUp registers a plain green icon under this ID. A control given this ID has an icon to show
// and one left at ID 0 has none, which is how the tables below switch the icon on and off.
constexpr UINT kIconId = 700;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// An edit or combo box as the paint manager sees one: it keeps the label and button widths.
class CFieldControl : public CXTPControlButton
{
public:
    // The tests create this class directly instead of through Add, which would call SetType, so
    // the constructor sets the type itself.
    explicit CFieldControl(XTPControlType type) { m_controlType = type; }
    int GetLabelWidth() const override { return m_nLabelWidth; }
    void SetLabelWidth(int n) override { m_nLabelWidth = n; }
    int GetThumbWidth() const override { return m_nThumbWidth; }
    void SetThumbWidth(int n) override { m_nThumbWidth = n; }
    // Counts the calls, so a test can tell a changed width, which asks for repositioning, from a
    // repeated one, which does not.
    void MarkWindowPosDirty() override { ++m_nDirty; }
    int m_nLabelWidth = 0;
    int m_nThumbWidth = 0;
    int m_nDirty = 0;
};

// The smallest rectangle holding every pixel of that colour in the area; empty when none.
CRect Find(gditest::Canvas& canvas, COLORREF clr, CRect rcArea)
{
    CRect rc(0, 0, 0, 0);
    for (int y = rcArea.top; y < rcArea.bottom; ++y)
    {
        for (int x = rcArea.left; x < rcArea.right; ++x)
        {
            if (::GetPixel(canvas.dc(), x, y) != clr)
                continue;
            // The first hit replaces the empty start rectangle, because joining it to 0,0,0,0
            // would stretch the result to the origin. Right and bottom lie one past the last
            // pixel: a lone hit at (5, 7) gives 5,7,6,8. The LONG casts give std::min and std::max
            // two arguments of the same type.
            rc = rc.IsRectEmpty() ? CRect(x, y, x + 1, y + 1)
                                  : CRect(std::min(rc.left, (LONG)x), std::min(rc.top, (LONG)y),
                                          std::max(rc.right, (LONG)x + 1), std::max(rc.bottom, (LONG)y + 1));
        }
    }
    return rc;
}

// Rectangles and sizes are compared as text so that a failed check prints the numbers. The order
// is left, top, right, bottom here, and width x height for a size.
std::string Str(const CRect& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

std::string Str(const CSize& sz)
{
    return std::to_string(sz.cx) + "x" + std::to_string(sz.cy);
}

// The tests put controls on a bar, then either compare the size that Measure returns or draw on
// the canvas and search it for a colour with Find. Pixels survive from one draw to the next, so a
// test that looks for a colour drawn earlier has to wipe the canvas to white first.
class ControlDrawing : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // The cast is unchecked: it holds only while the base SetUp, which has to run first,
        // leaves a CTestTheme as the current paint manager.
        m_pTheme = static_cast<CTestTheme*>(XTPPaintManager());
        AddSolidIcon(kIconId, RGB(0, 200, 0));
    }
    // The type is set before the control joins the bar, the ID and caption afterwards, and the
    // style is left to the caller. The raw pointer goes to the bar's collection; no test deletes
    // it.
    template <class T = CXTPControlButton>
    T* Add(CXTPCommandBar& bar, XTPControlType type, const char* caption, int nId = 0)
    {
        T* pControl = new T;
        pControl->SetType(type);
        bar.GetControls()->AddControl(pControl);
        pControl->SetID(nId);
        pControl->SetCaption(caption);
        return pControl;
    }
    // Measuring and drawing share one entry point. With FALSE as the last argument DrawControl
    // returns the size and leaves the canvas alone, which DrawControlWithoutDrawingNeverPaints
    // checks.
    CSize Measure(CXTPControl* pControl) { return m_pTheme->DrawControl(DC(), pControl, FALSE); }
    // The wrapper from FromHandle does not own the DC, which stays with the canvas, so it must not
    // be deleted.
    CDC* DC() { return CDC::FromHandle(m_canvas.dc()); }

    CTestTheme* m_pTheme = nullptr;
    // The wipes and whole-canvas searches below repeat 200 and 100 as literals, so a change of
    // size here has to be made there too.
    gditest::Canvas m_canvas{200, 100};
};

// The widths can be followed with "Save" at 4 x 6 = 24. A caption adds 8 around it (32), and the
// mnemonic's "&" takes no width. The popup glyph adds another 8 (40), the split part 11 (22 + 11 =
// 33, 32 + 11 = 43). A check box is 13 + 5 = 18 without its caption and 42 with it. A large button
// is three control heights tall (66) and at least 42 wide; the long caption's wider line, "caption
// text", gives 12 x 6 + 5 = 77.
TEST_F(ControlDrawing, ToolBarControlSizes)
{
    struct Case
    {
        const char* name;
        XTPControlType type;
        XTPButtonStyle style;
        const char* caption;
        BOOL bIcon;
        BOOL bVertical;
        BOOL bSpacing;
        // Width by height as seen on the screen, so a large button of 42 x 66 becomes 66 x 42 on a
        // vertical bar. Rotated small captions come out one longer than horizontal ones: 33
        // against 32, 50 against 49.
        CSize expected;
    } cases[] = {
        {"neither icon nor caption", xtpControlButton, xtpButtonAutomatic, "", FALSE, FALSE, FALSE, CSize(22, 22)},
        {"caption alone", xtpControlButton, xtpButtonAutomatic, "&Save", FALSE, FALSE, FALSE, CSize(32, 22)},
        {"an icon hides an automatic caption", xtpControlButton, xtpButtonAutomatic, "Save", TRUE, FALSE, FALSE,
         CSize(22, 22)},
        {"icon and caption", xtpControlButton, xtpButtonIconAndCaption, "Save", TRUE, FALSE, FALSE, CSize(49, 22)},
        {"icon and caption with spacing", xtpControlButton, xtpButtonIconAndCaption, "Save", TRUE, FALSE, TRUE,
         CSize(50, 22)},
        {"caption alone, vertical", xtpControlButton, xtpButtonAutomatic, "Save", FALSE, TRUE, FALSE, CSize(22, 33)},
        {"icon and caption, vertical", xtpControlButton, xtpButtonIconAndCaption, "Save", TRUE, TRUE, FALSE,
         CSize(22, 50)},
        {"popup caption with its glyph", xtpControlPopup, xtpButtonAutomatic, "Save", FALSE, FALSE, FALSE,
         CSize(40, 17)},
        {"popup glyph with spacing", xtpControlPopup, xtpButtonAutomatic, "Save", FALSE, FALSE, TRUE, CSize(38, 17)},
        {"an automatic popup shows no icon", xtpControlPopup, xtpButtonAutomatic, "Save", TRUE, FALSE, FALSE,
         CSize(40, 17)},
        {"icon-only popup", xtpControlPopup, xtpButtonIcon, "Save", TRUE, FALSE, FALSE, CSize(29, 22)},
        {"split part", xtpControlSplitButtonPopup, xtpButtonAutomatic, "", FALSE, FALSE, FALSE, CSize(33, 22)},
        {"split with a caption", xtpControlSplitButtonPopup, xtpButtonCaption, "Save", FALSE, FALSE, FALSE,
         CSize(43, 22)},
        {"split, vertical", xtpControlSplitButtonPopup, xtpButtonAutomatic, "", FALSE, TRUE, FALSE, CSize(22, 33)},
        {"large button", xtpControlButton, xtpButtonIconAndCaptionBelow, "Save", TRUE, FALSE, FALSE, CSize(42, 66)},
        {"large button, vertical", xtpControlButton, xtpButtonIconAndCaptionBelow, "Save", TRUE, TRUE, FALSE,
         CSize(66, 42)},
        {"large button with a long caption in two lines", xtpControlButton, xtpButtonIconAndCaptionBelow,
         "Very long caption text", TRUE, FALSE, FALSE, CSize(77, 66)},
        {"large popup's glyph after its second line", xtpControlPopup, xtpButtonIconAndCaptionBelow,
         "Very long caption text", TRUE, FALSE, FALSE, CSize(85, 66)},
        {"check box", xtpControlCheckBox, xtpButtonAutomatic, "Save", FALSE, FALSE, FALSE, CSize(42, 13)},
        {"check box, vertical", xtpControlCheckBox, xtpButtonAutomatic, "Save", FALSE, TRUE, FALSE, CSize(13, 43)},
        {"radio button without a caption", xtpControlRadioButton, xtpButtonIcon, "Save", FALSE, FALSE, FALSE,
         CSize(18, 13)},
        {"label", xtpControlLabel, xtpButtonAutomatic, "Save", FALSE, FALSE, FALSE, CSize(32, 22)},
        {"custom controls measure nothing", xtpControlCustom, xtpButtonAutomatic, "Save", FALSE, FALSE, FALSE,
         CSize(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new bar for each case keeps the position and the controls of one row from reaching the
        // next. The spacing flag lives in the theme instead, so every row sets it.
        CTestBar bar;
        bar.SetPosition(c.bVertical ? xtpBarLeft : xtpBarTop);
        m_pTheme->m_bEnableCaptionSpacing = c.bSpacing;
        CXTPControl* pControl = Add(bar, c.type, c.caption, c.bIcon ? kIconId : 0);
        pControl->SetStyle(c.style);
        EXPECT_EQ(Str(c.expected), Str(Measure(pControl)));
    }
}

TEST_F(ControlDrawing, FixedHeightsOwnSizesAndCaptionsBelowIcons)
{
    CTestBar bar;
    CXTPControl* pLarge = Add(bar, xtpControlButton, "Save", kIconId);
    pLarge->SetStyle(xtpButtonIconAndCaptionBelow);
    // A control height of 19 still makes a large button 42 wide: the control height is at least 22.
    m_pTheme->m_nControlHeight = 13;
    EXPECT_EQ("42x66", Str(Measure(pLarge)));
    // The fixed height replaces the minimum of 22 in the threefold height, 3 x 20 = 60, while the
    // width stays at 42.
    m_pTheme->m_nFixedControlHeight = 20;
    EXPECT_EQ("42x60", Str(Measure(pLarge)));
    // Zero turns the fixed height off again; the heights of 22 and 33 expected below depend on
    // that. The control height of 13 stays in force, so they also rest on the minimum of 22.
    m_pTheme->m_nFixedControlHeight = 0;

    CXTPControl* pOwn = Add(bar, xtpControlButton, "Save");
    // A control's own width and height override the measured ones independently: with the width
    // alone set, the height is still the measured 22.
    pOwn->SetWidth(50);
    EXPECT_EQ("50x22", Str(Measure(pOwn)));
    pOwn->SetHeight(30);
    EXPECT_EQ("50x30", Str(Measure(pOwn)));

    // With captions below the icons a small button grows by one text line, 22 + 11 = 33, and its
    // width follows the caption alone: 24 + 10 = 34. As a split button the same control gains the
    // usual 11, giving 45.
    bar.SetShowTextBelowIcons(1);
    CXTPControl* pBelow = Add(bar, xtpControlButton, "Save", kIconId);
    pBelow->SetStyle(xtpButtonIconAndCaption);
    EXPECT_EQ("34x33", Str(Measure(pBelow)));
    pBelow->SetType(xtpControlSplitButtonPopup);
    EXPECT_EQ("45x33", Str(Measure(pBelow)));
    CXTPControl* pShort = Add(bar, xtpControlButton, "S", kIconId);
    // One letter would need just 6 + 10 = 16, so the height of 33 decides the width here.
    pShort->SetStyle(xtpButtonIconAndCaption);
    EXPECT_EQ("33x33", Str(Measure(pShort))); // never narrower than high
}

// The search starts at half the length, rounded down, and moves outwards, trying the right side
// before the left. In "Left Right" half is 5: positions 5 and 6 are letters, then 4 is the blank.
// The blank at the cut is dropped, but others next to it stay, as the padded "a" row shows.
TEST_F(ControlDrawing, SplitCaptionCutsAtTheBlankNearestTheMiddle)
{
    struct Case
    {
        const char* caption;
        const char* line1;
        // Empty when the caption stays whole. A blank near the middle is not enough for a cut: "A
        // b" has one exactly at half, position 1, and " Leading blank" has one at 8, right beside
        // its half of 7, yet neither is split.
        const char* line2;
    } cases[] = {
        {"", "", ""},
        {"Paragraph", "Paragraph", ""},
        {" Leading blank", " Leading blank", ""},
        {"A b", "A b", ""},
        {"ab c", "ab", "c"},
        {"Left Right", "Left", "Right"},
        {"aaa bbb ccc", "aaa bbb", "ccc"},   // half 5: 5, 6 no; 4, 7: the right one is a blank
        {"aaaa bb cccc", "aaaa bb", "cccc"}, // half 6: 6, then 7
        {"Very long caption text", "Very long", "caption text"},
        {"a         bcdefghijk", "a        ", "bcdefghijk"}, // 10, 11, then 9
        {"abcdefghij k", "abcdefghij", "k"},                 // the fourth try on the right
        {"a bcdefghijk", "a bcdefghijk", ""},                // position 1 lies beyond the tries
    };
    for (const Case& c : cases)
    {
        CString strLine1;
        CString strLine2;
        CXTPPaintManager::SplitCaption(c.caption, strLine1, strLine2);
        EXPECT_STREQ(c.line1, strLine1) << c.caption;
        EXPECT_STREQ(c.line2, strLine2) << c.caption;
    }
}

TEST_F(ControlDrawing, CaptionsFollowTheKeyboardCuesAndEmbossDisabledText)
{
    CTestBar bar;
    CXTPControl* pControl = Add(bar, xtpControlButton, "&Save");
    const CRect rc(10, 10, 100, 30);
    // Draws the caption on a fresh white canvas and returns the box of its black pixels. The wipe
    // matters because the results of several calls are compared and old pixels would widen the
    // box. The font helper lives until the lambda returns, so the regular font is selected while
    // the caption is drawn.
    auto draw = [&](int nCues, BOOL bEnabled, BOOL bEmboss) -> CRect
    {
        ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
        m_pTheme->m_nKeyboardCues = nCues;
        m_pTheme->m_bEmbossedDisabledText = bEmboss;
        pControl->SetEnabled(bEnabled);
        CXTPFontDC font(DC(), m_pTheme->GetRegularFont());
        DC()->SetTextColor(RGB(0, 0, 0));
        DC()->SetBkMode(TRANSPARENT);
        m_pTheme->DrawControlCaption(DC(), pControl, pControl->GetCaption(), rc, DT_LEFT, TRUE);
        return Find(m_canvas, RGB(0, 0, 0), CRect(0, 0, 200, 100));
    };
    // The underline of the mnemonic reaches below the letters' bottom.
    const CRect rcCues = draw(1, TRUE, TRUE);
    const CRect rcNoCues = draw(0, TRUE, TRUE);
    EXPECT_GT(rcCues.bottom, rcNoCues.bottom);
    EXPECT_EQ(rcCues.left, rcNoCues.left); // the "&" is not drawn either way
    // -1: the bar says; a bar without a manager shows them.
    EXPECT_EQ(Str(rcCues), Str(draw(-1, TRUE, TRUE)));

    draw(0, FALSE, TRUE);
    const CRect rcLight = Find(m_canvas, PaletteColor(COLOR_3DHIGHLIGHT), CRect(0, 0, 200, 100));
    ASSERT_FALSE(rcLight.IsRectEmpty());
    // The light copy of an embossed caption lies one pixel right of and below the normal text.
    // Text drawn over it can hide part of its edge, so black pixels, moved by the same step, are
    // joined to the visible light ones before the comparison.
    EXPECT_EQ(Str(rcNoCues + CPoint(1, 1)),
              Str(rcLight | (Find(m_canvas, RGB(0, 0, 0), CRect(0, 0, 200, 100)) + CPoint(1, 1))));
    draw(0, FALSE, FALSE);
    EXPECT_TRUE(Find(m_canvas, PaletteColor(COLOR_3DHIGHLIGHT), CRect(0, 0, 200, 100)).IsRectEmpty());
}

TEST_F(ControlDrawing, VerticalCaptionsReadDownwards)
{
    CTestBar bar;
    bar.SetPosition(xtpBarLeft);
    CXTPControl* pControl = Add(bar, xtpControlButton, "Save");
    // Nothing has laid out the bar, so the rectangle to draw in is set by hand: 22 wide and 32
    // high, upright as on a vertical bar.
    pControl->SetRect(CRect(10, 10, 32, 42));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawControl(DC(), pControl, TRUE);
    const CRect rcText = Find(m_canvas, StateTextColor(0, 0, TRUE, FALSE, FALSE), CRect(0, 0, 200, 100));
    ASSERT_FALSE(rcText.IsRectEmpty());
    // Four letters run 24 pixels along the text and at most 11 across it, so a box more than twice
    // as high as wide can only come from rotated text.
    EXPECT_GT(rcText.Height(), 2 * rcText.Width());
}

// StateTextColor turns a state into a distinct colour, so the colour returned shows which state
// was passed on. Its first, third and fourth arguments follow the selected, enabled and checked
// states.
TEST_F(ControlDrawing, TextColoursPassTheStateTheControlsKind)
{
    CTestBar bar;
    CXTPPopupBar popup;
    struct Case
    {
        const char* name;
        BOOL bPopupBar;
        XTPControlType type;
        XTPButtonStyle style;
        // Not just TRUE or FALSE: the split-button rows pass 4 and 5, and what these mean depends
        // on the style. In a small style 4 counts as enabled and 5 as disabled; in the large style
        // 4 is already disabled.
        BOOL bEnabled;
        COLORREF expected;
    } cases[] = {
        {"a button passes its state", FALSE, xtpControlButton, xtpButtonAutomatic, TRUE,
         StateTextColor(1, 0, TRUE, TRUE, FALSE)},
        {"a check box on a tool bar only whether it is enabled", FALSE, xtpControlCheckBox, xtpButtonAutomatic, TRUE,
         StateTextColor(0, 0, TRUE, FALSE, FALSE)},
        {"a radio button in a popup its state", TRUE, xtpControlRadioButton, xtpButtonAutomatic, TRUE,
         StateTextColor(1, 0, TRUE, TRUE, FALSE)},
        {"a split button with 5 in small styles is disabled", FALSE, xtpControlSplitButtonPopup, xtpButtonCaption, 5,
         StateTextColor(1, 0, FALSE, TRUE, FALSE)},
        {"a split button with 4 in small styles is enabled", FALSE, xtpControlSplitButtonPopup, xtpButtonCaption, 4,
         StateTextColor(1, 0, TRUE, TRUE, FALSE)},
        {"a large split button with 4 is disabled", FALSE, xtpControlSplitButtonPopup, xtpButtonIconAndCaptionBelow, 4,
         StateTextColor(1, 0, FALSE, TRUE, FALSE)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The two bars have different classes, so one side is cast to the common base to give the
        // conditional expression a single type.
        CXTPControl* pControl = Add(c.bPopupBar ? static_cast<CXTPCommandBar&>(popup) : bar, c.type, "Save");
        pControl->SetStyle(c.style);
        pControl->SetEnabled(c.bEnabled);
        // Every row is checked and selected. That is what makes the tool-bar check box telling:
        // its expected colour has both states at zero, so they must have been dropped on the way.
        pControl->SetChecked(TRUE);
        pControl->OnSetSelected(1);
        EXPECT_EQ(c.expected, m_pTheme->GetControlTextColor(pControl));
    }
}

// All three rectangles are 100 wide and 70 high, so the differences come from the bar and the
// style alone. The command part is what remains after the drop-down part is taken off.
TEST_F(ControlDrawing, SplitButtonCommandRects)
{
    CTestBar bar;
    CXTPPopupBar popup;
    CXTPControl* pInPopup = Add(popup, xtpControlSplitButtonPopup, "Save");
    CXTPControl* pOnBar = Add(bar, xtpControlSplitButtonPopup, "Save");
    CXTPControl* pLarge = Add(bar, xtpControlSplitButtonPopup, "Save");
    pLarge->SetStyle(xtpButtonIconAndCaptionBelow);
    for (CXTPControl* p : {pInPopup, pOnBar, pLarge})
        p->SetRect(CRect(10, 20, 110, 90));
    // The drop-down part takes 20 from the right edge in a popup (110 - 20 = 90) and 12 on a tool
    // bar (110 - 12 = 98).
    EXPECT_EQ("10,20,90,90", Str(m_pTheme->GetSplitButtonCommandRect(pInPopup)));
    EXPECT_EQ("10,20,98,90", Str(m_pTheme->GetSplitButtonCommandRect(pOnBar)));
    // A large button is divided across its height, with the lowest 27 pixels as the drop-down
    // part: 90 - 27 = 63.
    EXPECT_EQ("10,20,110,63", Str(m_pTheme->GetSplitButtonCommandRect(pLarge)));
    bar.SetPosition(xtpBarRight);
    // On a vertical bar the large button's 27 pixels come off the left side instead, 10 + 27 = 37.
    // The small split button keeps its division at the right.
    EXPECT_EQ("37,20,110,90", Str(m_pTheme->GetSplitButtonCommandRect(pLarge)));
    EXPECT_EQ("10,20,98,90", Str(m_pTheme->GetSplitButtonCommandRect(pOnBar)));
}

// "Find" is 24 wide, which makes a label of 24 + 5 = 29. An icon adds 20 to it (49), the popup's
// icon column 26 (55). On a tool bar the label lies within the control's width; in the popup the
// total grows to 127.
TEST_F(ControlDrawing, EditAndComboMeasuring)
{
    struct Case
    {
        const char* name;
        XTPControlType type;
        BOOL bPopupBar;
        XTPButtonStyle style;
        int nFixedHeight;
        // Zero leaves the width unset, and the tool-bar rows then measure 100.
        int nWidth;
        CSize expected;
        int nLabel;
        // The button width of a combo box follows its height: 15 at 20 and 22 high, 20 at the
        // fixed height of 30. An edit has no button and keeps 0.
        int nThumb;
    } cases[] = {
        {"an edit: the icon-title font's height + 7", xtpControlEdit, FALSE, xtpButtonAutomatic, 0, 0, CSize(100, 18),
         0, 0},
        {"a combo box is at least 20 high", xtpControlComboBox, FALSE, xtpButtonAutomatic, 0, 0, CSize(100, 20), 0, 15},
        {"a fixed height", xtpControlComboBox, FALSE, xtpButtonAutomatic, 30, 0, CSize(100, 30), 0, 20},
        {"a caption label on a bar", xtpControlEdit, FALSE, xtpButtonCaption, 0, 150, CSize(150, 18), 29, 0},
        {"an icon beside the label", xtpControlComboBox, FALSE, xtpButtonIconAndCaption, 0, 0, CSize(100, 22), 49, 15},
        {"a label in a popup with the icon column", xtpControlEdit, TRUE, xtpButtonAutomatic, 0, 0, CSize(127, 18), 55,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestBar bar;
        CXTPPopupBar popup;
        m_pTheme->m_nFixedControlHeight = c.nFixedHeight;
        auto* pField = new CFieldControl(c.type);
        (c.bPopupBar ? static_cast<CXTPCommandBar&>(popup) : bar).GetControls()->AddControl(pField);
        pField->SetCaption("Find");
        pField->SetStyle(c.style);
        pField->SetWidth(c.nWidth);
        if (c.style == xtpButtonIconAndCaption)
            pField->SetID(kIconId);
        // Measuring has a side effect here: it stores the label and button widths in the control,
        // which the next checks read, so this call has to come first.
        EXPECT_EQ(Str(c.expected), Str(Measure(pField)));
        EXPECT_EQ(c.nLabel, pField->m_nLabelWidth);
        EXPECT_EQ(c.nThumb, pField->m_nThumbWidth);
        // Both widths start at 0, so a width counts as changed when its expected value is not 0,
        // and each change marks the position dirty once. A combo box with a label gives 2, a plain
        // edit 0.
        const int nDirty = (c.nLabel != 0) + (c.nThumb != 0);
        EXPECT_EQ(nDirty, pField->m_nDirty);
        Measure(pField);
        EXPECT_EQ(nDirty, pField->m_nDirty); // unchanged widths mark nothing
        (c.bPopupBar ? static_cast<CXTPCommandBar&>(popup) : bar).GetControls()->RemoveAll();
    }
}

TEST_F(ControlDrawing, AnEditDrawsItsLabelAndReturnsNoSize)
{
    CTestBar bar;
    auto* pField = new CFieldControl(xtpControlEdit);
    bar.GetControls()->AddControl(pField);
    pField->SetCaption("Find");
    pField->SetStyle(xtpButtonCaption);
    pField->SetRect(CRect(10, 10, 110, 28));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    EXPECT_EQ("0x0", Str(m_pTheme->DrawControl(DC(), pField, TRUE)));
    const CRect rcText = Find(m_canvas, StateTextColor(0, 0, TRUE, FALSE, FALSE), CRect(0, 0, 200, 100));
    // The label begins 2 pixels inside the left edge, 10 + 2 = 12, and its four letters take 24.
    // Glyphs need not fill their cells, so the checks are bounds and not exact positions.
    EXPECT_GE(rcText.left, 12);
    EXPECT_LE(rcText.right, 12 + 24);
}

// A plain item is its caption plus 62: 24 + 62 = 86 for "Open". A shortcut adds its own width, 86
// + 36 = 122 for "Ctrl+O", and the second gripper adds 26 more, 148. Dropping the icon column
// takes the same 26 away from a label, 86 - 26 = 60.
TEST_F(ControlDrawing, PopupItemSizes)
{
    struct Case
    {
        const char* name;
        XTPControlType type;
        XTPButtonStyle style;
        const char* caption;
        // Takes part in the size only with xtpButtonCaptionAndDescription. The last row has the
        // same text in the automatic style and measures like an item without a description.
        const char* description;
        BOOL bDoubleGripper;
        BOOL bLabelColumn;
        CSize expected;
    } cases[] = {
        {"caption and shortcut beside the icon column", xtpControlButton, xtpButtonAutomatic, "&Open\tCtrl+O", "",
         FALSE, TRUE, CSize(122, 22)},
        {"a double gripper", xtpControlButton, xtpButtonAutomatic, "&Open\tCtrl+O", "", TRUE, TRUE, CSize(148, 22)},
        {"a label without the icon column", xtpControlLabel, xtpButtonAutomatic, "Open", "", FALSE, FALSE,
         CSize(60, 22)},
        {"a label keeping the column", xtpControlLabel, xtpButtonAutomatic, "Open", "", FALSE, TRUE, CSize(86, 22)},
        {"a description wrapped in two lines", xtpControlButton, xtpButtonCaptionAndDescription, "Open",
         "aaaa bbbb cccc dddd", FALSE, TRUE, CSize(119, 62)},
        {"a description only in style 5", xtpControlButton, xtpButtonAutomatic, "Open", "aaaa bbbb cccc dddd", FALSE,
         TRUE, CSize(86, 22)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPPopupBar popup;
        popup.SetDoubleGripper(c.bDoubleGripper);
        m_pTheme->m_bShowLabelIconColumn = c.bLabelColumn;
        CXTPControl* pControl = Add(popup, c.type, c.caption);
        pControl->SetStyle(c.style);
        pControl->SetDescription(c.description);
        EXPECT_EQ(Str(c.expected), Str(Measure(pControl)));
    }
}

TEST_F(ControlDrawing, PopupItemsPlaceCaptionAndShortcut)
{
    CXTPPopupBar popup;
    CXTPControl* pControl = Add(popup, xtpControlButton, "Open\tCtrl+O");
    pControl->SetRect(CRect(0, 10, 150, 32));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawControl(DC(), pControl, TRUE);
    const COLORREF clr = StateTextColor(0, 0, TRUE, FALSE, FALSE);
    // The caption from the icon column (26) less one plus the text gap; the shortcut ends 19 before
    // the right edge.
    const CRect rcCaption = Find(m_canvas, clr, CRect(0, 0, 60, 100));
    // The 26 of the column less 1 plus a gap of 4 gives 29. One pixel of play allows for the blank
    // edge of the first glyph; the shortcut's right end gets two in the same way.
    EXPECT_GE(rcCaption.left, 29);
    EXPECT_LE(rcCaption.left, 30);
    const CRect rcShortcut = Find(m_canvas, clr, CRect(80, 0, 200, 100));
    EXPECT_LE(rcShortcut.right, 150 - 19);
    EXPECT_GE(rcShortcut.right, 150 - 19 - 2);

    // A caption too long for its band ends in an ellipsis before the shortcut.
    pControl->SetCaption("A rather long caption indeed\tCtrl+O");
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawControl(DC(), pControl, TRUE);
    const CRect rcAll = Find(m_canvas, clr, CRect(0, 0, 200, 100));
    EXPECT_LE(rcAll.right, 150 - 19);
    // The shortcut is 36 wide and ends at 131, so it starts at 95. This looks at the single pixel
    // column 94 just before it, which stays empty only if the shortened caption stops in time.
    const CRect rcGap = Find(m_canvas, clr, CRect(150 - 19 - 36 - 1, 0, 150 - 19 - 36, 100));
    EXPECT_TRUE(rcGap.IsRectEmpty());
}

// Measuring must be free of drawing whatever the control is, so the loops cross both kinds of bar
// with types 1 to 11 and four styles, 88 combinations. Icon, shortcut and description are all set,
// to give each drawing path something it could paint.
TEST_F(ControlDrawing, DrawControlWithoutDrawingNeverPaints)
{
    for (BOOL bPopupBar : {FALSE, TRUE})
    {
        for (int type = 1; type <= 11; ++type)
        {
            for (XTPButtonStyle style : {xtpButtonAutomatic, xtpButtonIconAndCaption, xtpButtonIconAndCaptionBelow,
                                         xtpButtonCaptionAndDescription})
            {
                CTestBar bar;
                CXTPPopupBar popup;
                CXTPControl* pControl = Add(bPopupBar ? static_cast<CXTPCommandBar&>(popup) : bar, (XTPControlType)type,
                                            "&Save\tF2", kIconId);
                pControl->SetStyle(style);
                pControl->SetDescription("A description");
                pControl->SetRect(CRect(0, 0, 80, 40));
                ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
                m_pTheme->DrawControl(DC(), pControl, FALSE);
                // Find returns a bounding box, and a box of white pixels can still span the canvas
                // with marks inside it. Black is therefore searched for separately.
                EXPECT_TRUE(Find(m_canvas, kWhite, CRect(0, 0, 200, 100)) == CRect(0, 0, 200, 100) &&
                            Find(m_canvas, RGB(0, 0, 0), CRect(0, 0, 200, 100)).IsRectEmpty())
                    << type << " " << style << " " << bPopupBar;
            }
        }
    }
}

TEST_F(ControlDrawing, DrawingAsksTheThemeForTheFaceAndTextColourOfTheState)
{
    CTestBar bar;
    CXTPControl* pControl = Add(bar, xtpControlButton, "Save");
    pControl->SetChecked(TRUE);
    pControl->SetRect(CRect(0, 0, 40, 22));
    pControl->OnSetSelected(1);
    // Clearing the log just before the draw makes the counts below cover that single DrawControl
    // call, without anything the preparation may have recorded.
    m_pTheme->m_calls.clear();
    m_pTheme->DrawControl(DC(), pControl, TRUE);
    const auto faces = m_pTheme->CallsOf("DrawControlFace");
    ASSERT_EQ(1u, faces.size());
    // The theme gets the state as separate values: selected comes first, enabled third and checked
    // fourth, all 1 here. The face and the text colour are asked for with the same list, so the
    // two cannot disagree about the state.
    EXPECT_EQ((std::vector<int>{1, 0, 1, 1, 0, xtpBarTypeNormal, xtpBarNone}), faces[0].args);
    EXPECT_EQ("0,0,40,22", Str(faces[0].rect));
    const auto colours = m_pTheme->CallsOf("GetStateTextColor");
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ((std::vector<int>{1, 0, 1, 1, 0, xtpBarTypeNormal, xtpBarNone}), colours[0].args);
    EXPECT_EQ(FaceColor(1, 0, TRUE, TRUE, FALSE), ::GetPixel(m_canvas.dc(), 1, 1));

    // A split button's frame is the theme's; a check box draws no face.
    pControl->SetType(xtpControlSplitButtonPopup);
    m_pTheme->m_calls.clear();
    m_pTheme->DrawControl(DC(), pControl, TRUE);
    EXPECT_EQ(1u, m_pTheme->CallsOf("DrawSplitButtonFrame").size());
    EXPECT_TRUE(m_pTheme->CallsOf("DrawControlFace").empty());
    pControl->SetType(xtpControlCheckBox);
    m_pTheme->m_calls.clear();
    m_pTheme->DrawControl(DC(), pControl, TRUE);
    EXPECT_TRUE(m_pTheme->CallsOf("DrawControlFace").empty());
}

TEST_F(ControlDrawing, KeyboardSelectedCheckBoxesDrawAFocusRectangle)
{
    CTestBar bar;
    CXTPControl* pControl = Add(bar, xtpControlCheckBox, "Save");
    pControl->SetRect(CRect(10, 10, 60, 30));
    // 1 is a plain selection and 2 one made with the keyboard; the focus rectangle belongs to the
    // second alone.
    for (int nSelected : {1, 2})
    {
        ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
        // The canvas is wiped before each round because a focus rectangle is drawn by inverting:
        // it turns black on white, and a second one over the first would erase it.
        pControl->OnSetSelected(nSelected);
        m_pTheme->DrawControl(DC(), pControl, TRUE);
        // The focus rectangle inverts every other pixel around the caption.
        const CRect rcFocus = Find(m_canvas, RGB(0, 0, 0), CRect(10 + 3 + 13, 0, 200, 100));
        EXPECT_EQ(nSelected == 2, !rcFocus.IsRectEmpty()) << nSelected;
        if (nSelected == 2)
        {
            // The search starts at 26, past the 13-pixel box, so that the box's own pixels cannot
            // count. The text starts 5 further on, and the rectangle surrounds it by one pixel: 26
            // + 5 - 1 = 30.
            EXPECT_EQ(10 + 3 + 13 + 5 - 1, rcFocus.left);
        }
    }
}

TEST_F(ControlDrawing, SpecialControlsInPixels)
{
    CRecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    CTestBar bar;
    // The bar needs a window of known size here, since the expand button's place is worked out
    // from it.
    ASSERT_TRUE(CreateBarWindow(bar, CRect(0, 0, 120, 30)));
    CXTPControl* pExpand = Add(bar, xtpControlButton, "");
    const COLORREF clrText = StateTextColor(0, 0, TRUE, FALSE, FALSE);

    // Even without drawing, this call stores the button's rectangle in the control, so it has to
    // come before the draw. In the 120 x 30 bar the button is 11 wide and keeps 2 from the edges:
    // right 120 - 2 = 118, left 107, height 30 - 4 = 26.
    EXPECT_EQ("11x26", Str(m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandToolbar, pExpand, &bar, FALSE)));
    EXPECT_EQ("107,2,118,28", Str(pExpand->GetRect()));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandToolbar, pExpand, &bar, TRUE);
    // With nothing hidden there is just the small arrow, 5 wide and 3 high, centred across the
    // button: 107 to 118 and 110 to 115 share the middle 112.5.
    EXPECT_EQ("110,21,115,24", Str(Find(m_canvas, clrText, CRect(0, 0, 200, 100))));
    // With hidden controls the chevrons come, each stroke doubled.
    Add(bar, xtpControlButton, "")->SetHideFlags(xtpHideWrap);
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandToolbar, pExpand, &bar, TRUE);
    for (CPoint pt : {CPoint(109, 6), CPoint(110, 6), CPoint(111, 8), CPoint(108, 11), CPoint(113, 6), CPoint(114, 6)})
        EXPECT_EQ(clrText, ::GetPixel(m_canvas.dc(), pt.x, pt.y)) << pt.x << "," << pt.y;

    bar.SetPosition(xtpBarLeft);
    // The position has changed, so the rectangle must be measured again before drawing. The button
    // now lies along the bottom, 11 high and 116 wide.
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandToolbar, pExpand, &bar, FALSE);
    EXPECT_EQ("2,17,118,28", Str(pExpand->GetRect()));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandToolbar, pExpand, &bar, TRUE);
    // The hidden control is still on the bar, so the chevrons appear here too. Their strokes are
    // doubled downwards, as at (110, 19) and (110, 20), where the horizontal bar doubled them
    // sideways.
    for (CPoint pt : {CPoint(110, 19), CPoint(110, 20), CPoint(112, 21), CPoint(115, 18)})
        EXPECT_EQ(clrText, ::GetPixel(m_canvas.dc(), pt.x, pt.y)) << pt.x << "," << pt.y;

    // The popup bar's expand button: 12 high, black chevrons about its centre.
    CXTPPopupBar popup;
    CXTPControl* pMenuExpand = Add(popup, xtpControlButton, "");
    EXPECT_EQ(12, m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandMenu, pMenuExpand, &popup, FALSE).cy);
    pMenuExpand->SetRect(CRect(0, 50, 40, 62));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandMenu, pMenuExpand, &popup, TRUE);
    EXPECT_EQ("18,51,24,60", Str(Find(m_canvas, RGB(0, 0, 0), CRect(0, 0, 200, 100))));

    // The drop-down arrow: the light colour, the text colour when selected.
    CXTPControl* pArrow = Add(bar, xtpControlButton, "");
    pArrow->SetRect(CRect(0, 0, 20, 20));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandFloating, pArrow, &bar, TRUE);
    EXPECT_EQ("7,8,14,12", Str(Find(m_canvas, PaletteColor(COLOR_3DHIGHLIGHT), CRect(0, 0, 200, 100))));
    pArrow->OnSetSelected(1);
    // No wipe is needed: the second arrow covers the same pixels, and the search is for its new
    // colour.
    m_pTheme->DrawSpecialControl(DC(), xtpButtonExpandFloating, pArrow, &bar, TRUE);
    EXPECT_EQ("7,8,14,12", Str(Find(m_canvas, StateTextColor(1, 0, TRUE, FALSE, FALSE), CRect(0, 0, 200, 100))));

    // The hide button: Marlett's close cross, centred.
    CXTPControl* pHide = Add(bar, xtpControlButton, "");
    pHide->SetRect(CRect(0, 0, 30, 30));
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawSpecialControl(DC(), xtpButtonHideFloating, pHide, &bar, TRUE);
    const CRect rcCross = Find(m_canvas, clrText, CRect(0, 0, 200, 100));
    ASSERT_FALSE(rcCross.IsRectEmpty());
    EXPECT_NEAR(15, rcCross.CenterPoint().x, 1);
    EXPECT_NEAR(15, rcCross.CenterPoint().y, 1);
    // The cross of an 8-point Marlett at the DC's 96 dots per inch.
    gditest::Canvas probe(30, 30);
    // The expected size is drawn rather than written down, so it follows the Marlett found on the
    // machine running the test. CreatePointFont takes tenths of a point, so 80 is 8 points.
    CFont marlett;
    ASSERT_TRUE(marlett.CreatePointFont(80, "Marlett", CDC::FromHandle(probe.dc())));
    CDC* pProbe = CDC::FromHandle(probe.dc());
    CFont* pOld = pProbe->SelectObject(&marlett);
    pProbe->SetTextColor(clrText);
    pProbe->SetBkMode(TRANSPARENT);
    CRect rcProbe(0, 0, 30, 30);
    pProbe->DrawText("r", 1, rcProbe, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back before the local one is destroyed, because GDI cannot properly delete
    // a font that is still selected into a DC.
    pProbe->SelectObject(pOld);
    // The sizes alone are compared, since the two crosses are centred in different canvases and
    // could differ in position.
    EXPECT_EQ(Str(Find(probe, clrText, CRect(0, 0, 30, 30)).Size()), Str(rcCross.Size()));
    bar.DestroyWindow();
}

TEST_F(ControlDrawing, TheCompositedCaptionGoesThroughTheGlobalsStyle)
{
    // The fake is installed before the theme first draws composited text, so that the call is
    // recorded instead of reaching the system's theme library.
    fake_uxtheme::Install();
    ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    ::PatBlt(m_canvas.dc(), 0, 0, 200, 100, WHITENESS);
    m_pTheme->DrawTextComposited(DC(), "Title", CRect(10, 10, 90, 30), DT_SINGLELINE | DT_VCENTER, RGB(1, 2, 3));
    // An assertion and not an expectation, because the next line takes the first recorded call and
    // would read past the end of an empty list.
    ASSERT_EQ(1u, fake_uxtheme::Fake().texts.size());
    const fake_uxtheme::TextCall& call = fake_uxtheme::Fake().texts[0];
    EXPECT_TRUE(call.themeClass == L"GLOBALS");
    // The caption is passed as narrow text but arrives as wide text, so it has been converted on
    // the way.
    EXPECT_TRUE(call.text == L"Title");
    EXPECT_EQ((DWORD)(DT_SINGLELINE | DT_VCENTER), call.flags);
    EXPECT_EQ(0x2001u, call.optionFlags);
    EXPECT_EQ(RGB(1, 2, 3), call.textColor);
    // What lay below comes back unchanged where the fake drew nothing.
    EXPECT_EQ(kWhite, ::GetPixel(m_canvas.dc(), 50, 20));
    fake_uxtheme::Uninstall();
}

TEST_F(ControlDrawing, AToolBarLaysOutMeasuredControls)
{
    CTestBar bar;
    Add(bar, xtpControlButton, "Open");
    Add(bar, xtpControlButton, "", kIconId);
    Add(bar, xtpControlPopup, "Save")->SetBeginGroup(TRUE);
    // LM_COMMIT makes the layout store each control's rectangle, which the last check reads. The
    // limit of 500 is far beyond what the three controls need, so they stay in one row.
    const CSize sz = bar.GetControls()->CalcBarLayout(DC(), 500, LM_HORZDOCK | LM_COMMIT, CRect(2, 2, 2, 2));
    EXPECT_EQ("104x26", Str(sz)); // 32 + 22 + 6 + 40 (the popup, 17 high, centred in the row of 22)
    // Left is the border of 2 plus 32 + 22 + 6 = 62. The popup is 5 lower than its row, and half
    // of that rounded down is 2, so its top is 2 + 2 = 4. The borders also turn the content of 100
    // x 22 into the 104 x 26 above.
    EXPECT_EQ("62,4,102,21", Str(bar.GetControl(2)->GetRect()));
}

} // namespace
