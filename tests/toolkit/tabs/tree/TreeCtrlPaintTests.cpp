// The tree control's painting, read from the pixels DoPaint leaves in a memory DC: selection
// colours by focus, style and enabled state, the items' own colours and fonts, bold, the edited
// label, the hot item, widened labels, the focus rectangle and the tree view's colours.
//
// Labels are "abc" in the fixed test face: 24 pixels of text 3 pixels into a 30-pixel label; a
// character is a block over the first 7 of its 8 columns and, in a 20-pixel row, rows 3 to 13.
#include "tests/toolkit/tabs/tree/TreeCtrlTestSupport.h"

#include "platform/win/UserSettings.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTPColorManager.h"

namespace tabtest
{
namespace
{

COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

class TreePaint : public TreeCtrlTest
{
protected:
    // Three items "abc"; the middle one is the caret and selected.
    void MakeThree(DWORD dwStyle = kStyle)
    {
        Make(dwStyle);
        Add("abc");
        Add("abc");
        Add("abc");
        Preset({1}, 1);
    }
    // The tree as DoPaint draws it.
    void Paint()
    {
        Pump();
        CRect rc;
        m_tree->GetClientRect(&rc);
        m_image = std::make_unique<tktest::MemoryDC>(rc.Width(), rc.Height());
        m_tree->DoPaint(m_image->dc(), TRUE);
    }
    CRect Label(int n) const
    {
        CRect rc;
        m_tree->GetItemRect(Item(n), &rc, TRUE);
        return rc;
    }
    COLORREF At(int x, int y) const { return m_image->Pixel(x, y); }
    // A label's background (right of the text, inside the frame) and its text.
    COLORREF Back(int n) const { return At(Label(n).left + 28, Label(n).top + 10); }
    COLORREF Text(int n) const { return At(Label(n).left + 4, Label(n).top + 8); }

    std::unique_ptr<tktest::MemoryDC> m_image;
};

TEST_F(TreePaint, SelectedLabelsTakeTheirColoursFromFocusStyleAndState)
{
    struct Case
    {
        const char* what;
        bool bFocus, bShowAlways, bEnabled;
        int nBack, nText;
    };
    const Case cases[] = {
        {"focused", true, true, true, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"unfocused, shown always", false, true, true, COLOR_3DFACE, COLOR_WINDOWTEXT},
        {"unfocused", false, false, true, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"disabled, shown always", false, true, false, COLOR_GRAYTEXT, COLOR_3DFACE},
    };
    for (const Case& c : cases)
    {
        MakeThree(c.bShowAlways ? kStyle : kStyle & ~TVS_SHOWSELALWAYS);
        m_tree->EnableWindow(c.bEnabled);
        ::SetFocus(c.bFocus ? m_tree->m_hWnd : m_parent);
        Paint();
        EXPECT_EQ(Back(1), Clr(c.nBack)) << c.what;
        EXPECT_EQ(Text(1), Clr(c.nText)) << c.what;
        // The unselected labels around it.
        EXPECT_EQ(Back(0), Clr(c.bEnabled ? COLOR_WINDOW : COLOR_3DFACE)) << c.what;
        EXPECT_EQ(Text(0), Clr(c.bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)) << c.what;
        m_tree->DestroyWindow();
    }
}

TEST_F(TreePaint, AnItemsOwnColoursAndFontShowWhereItIsNotSelected)
{
    MakeThree();
    m_tree->SetItemColor(Item(0), RGB(200, 0, 0));
    m_tree->SetItemBackColor(Item(2), RGB(0, 150, 0));
    Paint();
    EXPECT_EQ(Text(0), RGB(200, 0, 0));
    EXPECT_EQ(Back(0), Clr(COLOR_WINDOW)) << "only the text colour was set";
    EXPECT_EQ(Back(2), RGB(0, 150, 0));
    EXPECT_EQ(Text(2), Clr(COLOR_WINDOWTEXT));
    // Selected, the selection's colours win.
    m_tree->SetItemColor(Item(1), RGB(200, 0, 0));
    ::SetFocus(m_tree->m_hWnd);
    Paint();
    EXPECT_EQ(Text(1), Clr(COLOR_HIGHLIGHTTEXT));

    // A font of twice the height: 16 pixels a character, wider than the label the tree view made
    // with its own font, which widens to the text and 2.
    LOGFONT lf = {};
    lf.lfHeight = -32;
    strcpy(lf.lfFaceName, "Vex Fixed Test");
    m_tree->SetItemFont(Item(2), &lf);
    Paint();
    const CRect label = Label(2);
    ASSERT_EQ(label.Width(), 30);
    // The glyphs, 32 high, cover the 20-pixel row but for its last two lines.
    EXPECT_EQ(At(label.left + 49, label.top + 19), RGB(0, 150, 0));
    EXPECT_EQ(At(label.left + 50, label.top + 19), Clr(COLOR_WINDOW));
    EXPECT_EQ(At(label.left + 3 + 40, label.top + 10), Clr(COLOR_WINDOWTEXT)) << "the third character";
}

TEST_F(TreePaint, BoldItemsAreDrawnInTheHeavierFont)
{
    // A real face, whose bold strokes are wider.
    Make();
    LOGFONT lf = {};
    lf.lfHeight = -24;
    strcpy(lf.lfFaceName, "Tahoma");
    CFont font;
    font.CreateFontIndirect(&lf);
    m_tree->SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), FALSE);
    m_tree->SetItemHeight(32);
    Add("Illuminate");
    Add("Illuminate");
    m_tree->SetItemBold(Item(1));
    Preset({}, -1);
    Paint();
    auto ink = [&](int n)
    {
        const CRect rc = Label(n);
        int nCount = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.left + 160; ++x)
                if (At(x, y) != Clr(COLOR_WINDOW))
                    ++nCount;
        return nCount;
    };
    EXPECT_GT(ink(1), ink(0) + ink(0) / 5);
}

TEST_F(TreePaint, TheLabelBeingEditedIsLeftBlankAndTheFocusRectangleWaitsForIt)
{
    MakeThree(kStyle | TVS_EDITLABELS);
    ::SetFocus(m_tree->m_hWnd);
    Paint();
    // The caret's focus rectangle: every other pixel of the label's frame inverted.
    const CRect label = Label(1);
    const COLORREF highlight = Clr(COLOR_HIGHLIGHT);
    EXPECT_NE(At(label.left + 10, label.top) == highlight, At(label.left + 11, label.top) == highlight);
    EXPECT_EQ(Back(1), highlight);

    m_tree->EditLabel(Item(1));
    ASSERT_NE(m_tree->GetEditControl(), nullptr);
    Paint();
    for (int x = label.left; x < label.right; ++x)
        for (int y = label.top; y < label.bottom; ++y)
            ASSERT_EQ(At(x, y), Clr(COLOR_WINDOW)) << x << "," << y;
    m_tree->EndEditLabelNow(TRUE);

    // Without the focus there is no rectangle.
    ::SetFocus(m_parent);
    Paint();
    EXPECT_EQ(At(label.left + 10, label.top), Clr(COLOR_3DFACE));
    EXPECT_EQ(At(label.left + 11, label.top), Clr(COLOR_3DFACE));
}

TEST_F(TreePaint, TheHotItemIsUnderlinedInTheHotTrackColour)
{
    struct Case
    {
        const char* what;
        plat::OsVersion version;
        int nColor;
    };
    const Case cases[] = {
        {"current systems", plat::OsVersion{}, COLOR_HOTLIGHT},
        {"NT 4.0", plat::OsVersion{4, 0, 1381, VER_PLATFORM_WIN32_NT, "Service Pack 6", 6}, COLOR_HIGHLIGHT},
        {"95", plat::OsVersion{4, 0, 950, VER_PLATFORM_WIN32_WINDOWS, "", 0}, COLOR_HIGHLIGHT},
    };
    tktest::ScopedSystemVersion version;
    for (const Case& c : cases)
    {
        version.Set(c.version);
        plat::RunFrameworkExitHandlers(); // the toolkit reads the version afresh
        tktest::UseClassicScheme();
        Make(kStyle | TVS_TRACKSELECT);
        Add("a b");
        Add("a b");
        Preset({}, 1);
        const CPoint point = OnLabel(Item(0));
        plat::input::MoveMouse(point.x + 1, point.y);
        plat::input::MoveMouse(point.x, point.y);
        PumpFramework();
        ASSERT_EQ(m_tree->GetHotItem(), Item(0)) << c.what;
        Paint();
        const COLORREF hot = Clr(c.nColor);
        EXPECT_EQ(Text(0), hot) << c.what;
        // The underline runs under the space between the letters too.
        const CRect label = Label(0);
        const int xSpace = label.left + 3 + 8 + 3;
        int nUnderlined = 0;
        for (int y = label.top; y < label.bottom; ++y)
            if (At(xSpace, y) == hot)
                ++nUnderlined;
        EXPECT_GE(nUnderlined, 1) << c.what;
        EXPECT_EQ(At(xSpace, label.top + 8), Clr(COLOR_WINDOW)) << c.what;
        // The other label is plain.
        EXPECT_EQ(Text(1), Clr(COLOR_WINDOWTEXT)) << c.what;
        m_tree->DestroyWindow();
    }
}

TEST_F(TreePaint, TheTreeViewsColoursCountFromCommonControls471)
{
    struct Case
    {
        DWORD major, minor;
        COLORREF back, text;
    };
    const Case cases[] = {{6, 0, RGB(255, 255, 200), RGB(0, 0, 160)},
                          {4, 71, RGB(255, 255, 200), RGB(0, 0, 160)},
                          {4, 70, Clr(COLOR_WINDOW), Clr(COLOR_WINDOWTEXT)}};
    for (const Case& c : cases)
    {
        plat::RunFrameworkExitHandlers();
        tktest::InstallCommonControls(c.major, c.minor);
        MakeThree();
        m_tree->SetBkColor(RGB(255, 255, 200));
        m_tree->SetTextColor(RGB(0, 0, 160));
        Paint();
        EXPECT_EQ(Back(0), c.back) << c.major << "." << c.minor;
        EXPECT_EQ(Text(0), c.text) << c.major << "." << c.minor;
        m_tree->DestroyWindow();
    }
}

} // namespace
} // namespace tabtest
