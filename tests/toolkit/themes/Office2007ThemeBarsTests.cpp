// The skinned theme's bars with the coded INI text: status bar face, pane borders and gripper, the
// message bar and its buttons, the workspace, and the menu bar's text colour.
#include "tests/toolkit/themes/Office2007ThemeSupport.h"

namespace themetest
{
namespace
{

using imageset::Piece;

constexpr COLORREF kWhite = RGB(255, 255, 255);
// What a fresh MemoryDC holds, so a pixel still in this colour counts as not painted.
constexpr COLORREF kBack = RGB(1, 2, 3);

// Needs only the theme: the bars in these tests get their rectangles set directly, and each
// drawing goes to a memory DC.
class Office2007Bars : public Office2007Test
{
protected:
    void SetUp() override
    {
        Office2007Test::SetUp();
        m_pTheme = UseOffice2007();
    }
    CXTPOffice2007Theme* m_pTheme = nullptr;
};

TEST_F(Office2007Bars, StatusBarFaceBordersAndGripper)
{
    CXTPStatusBar bar;
    bar.SetClientRect(CRect(10, 5, 110, 27));
    tktest::MemoryDC dc(120, 32);
    m_pTheme->FillStatusBar(dc.dc(), &bar);
    EXPECT_EQ(Color(dc.Pixel(50, 5)), Color(CodedKey("StatusBar", "StatusBarShadow")));
    EXPECT_EQ(Color(dc.Pixel(50, 6)), Color(CodedKey("StatusBar", "StatusBarFaceTopLight")));
    // The face is two gradients below the one shadow row: the upper starts at row 6, the lower at
    // row 14. The bar's rectangle sits away from the DC's edges so that the pixels just outside
    // it, row 27 and column 9, can be checked too.
    EXPECT_EQ(Color(dc.Pixel(50, 14)), Color(CodedKey("StatusBar", "StatusBarFaceBottomLight")));
    EXPECT_EQ(dc.Pixel(50, 27), kBack);
    EXPECT_EQ(dc.Pixel(9, 10), kBack);

    // A pane's border: a separator line and its highlight at the right, never for the gripper pane.
    const COLORREF clrSeparator = CodedKey("Toolbar", "ToolbarSeparator");
    for (BOOL bGripperPane : {FALSE, TRUE})
    {
        tktest::MemoryDC pane(60, 30);
        m_pTheme->DrawStatusBarPaneBorder(pane.dc(), CRect(10, 5, 40, 25), nullptr, bGripperPane);
        EXPECT_EQ(Color(pane.Pixel(39, 5)), Color(bGripperPane ? kBack : clrSeparator));
        EXPECT_EQ(Color(pane.Pixel(39, 22)), Color(bGripperPane ? kBack : clrSeparator));
        // The highlight is at the rectangle's right value, 40, one column outside the pane; the
        // separator takes the pane's own last column, 39.
        EXPECT_EQ(Color(pane.Pixel(40, 10)), Color(bGripperPane ? kBack : kWhite));
        EXPECT_EQ(pane.Pixel(39, 23), kBack) << "the lines stop 2 above the bottom";
        EXPECT_EQ(pane.Pixel(20, 10), kBack);
    }

    // The gripper: 3, 2 and 1 dots, each over its white shadow.
    tktest::MemoryDC grip(40, 40);
    m_pTheme->DrawStatusBarGripper(grip.dc(), CRect(0, 0, 40, 40));
    const int r = 37, b = 37; // right - 3, bottom - 3
    for (const auto& [nRow, nDots] : std::vector<std::pair<int, int>>{{0, 3}, {1, 2}, {2, 1}})
        for (int nDot = 0; nDot < 4; ++nDot)
        {
            // Dots are 4 apart, counted leftwards and upwards from (37, 37); row 1, dot 1 is at
            // (33, 33). The inner loop goes one dot past the longest row, so the place after the
            // last dot of each row is checked to be empty.
            const int x = r - 4 * nDot, y = b - 4 * nRow;
            SCOPED_TRACE(std::to_string(nRow) + "/" + std::to_string(nDot));
            const bool bDot = nDot < nDots;
            EXPECT_EQ(Color(grip.Pixel(x, y)), Color(bDot ? clrSeparator : kBack));
            EXPECT_EQ(Color(grip.Pixel(x + 1, y + 1)), Color(bDot ? clrSeparator : kBack));
            // The dot covers two pixels on the diagonal and the shadow shows on the third. With a
            // step of 4 the neighbouring dots stay clear of these probes, and the furthest one,
            // 39, is still inside the 40-pixel DC.
            EXPECT_EQ(Color(grip.Pixel(x + 2, y + 2)), Color(bDot ? kWhite : kBack));
        }
}

TEST_F(Office2007Bars, MessageBarAndItsButtons)
{
    CXTPMessageBar bar;
    bar.SetClientRect(CRect(0, 0, 200, 30));
    bar.SetMargins(CRect(4, 4, 4, 4));
    tktest::MemoryDC dc(200, 30);
    m_pTheme->FillMessageBar(dc.dc(), &bar);
    const CRect rcMessage = bar.GetMessageRect();
    // The margins of 4 put (1, 1) outside the message rectangle, where the bar's own colour shows.
    // The next two probes step 5 along the edge to stay clear of the corner.
    EXPECT_EQ(Color(dc.Pixel(1, 1)), Color(CodedKey("MessageBar", "MessageBar")));
    EXPECT_EQ(Color(dc.Pixel(rcMessage.left, rcMessage.top + 5)), Color(CodedKey("MessageBar", "MessageBarFrame")));
    EXPECT_EQ(Color(dc.Pixel(rcMessage.left + 5, rcMessage.top + 1)), Color(CodedKey("MessageBar", "MessageBarLight")));

    CXTPMessageBarButton* pClose = bar.AddButton(SC_CLOSE, "");
    pClose->SetRect(CRect(0, 0, 21, 21));
    CXTPMessageBarButton* pOther = bar.AddButton(7, "Options");
    // Both buttons may sit at the origin because each case draws a single button into its own DC.
    pOther->SetRect(CRect(0, 0, 40, 20));
    struct Case
    {
        const char* name;
        CXTPMessageBarButton* pButton;
        CXTPMessageBarButton* pHot;
        CXTPMessageBarButton* pPressed;
        COLORREF clrFrame, clrFill; // kBack: not painted
    };
    const COLORREF c31 = CodedKey("Window", "HighlightSelected"), c32 = CodedKey("Window", "HighlightSelectedBorder");
    const COLORREF c33 = CodedKey("Window", "HighlightPressed"), c50 = CodedKey("Window", "HighlightPressedBorder");
    // An idle close button paints neither frame nor fill, while any other idle button has a frame
    // on white. The pressed case also sets the button as hot, so it shows that pressed wins over
    // hot.
    const Case cases[] = {
        {"close idle", pClose, nullptr, nullptr, kBack, kBack},
        {"close hot", pClose, pClose, nullptr, c32, c31},
        {"close pressed", pClose, pClose, pClose, c50, c33},
        {"other idle", pOther, nullptr, nullptr, CodedKey("MessageBar", "MessageBarFrame"), kWhite},
        {"other hot", pOther, pOther, nullptr, c32, c31},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bar.SetHighlightedButton(c.pHot);
        bar.SetPressedButton(c.pPressed);
        tktest::MemoryDC button(50, 30);
        m_pTheme->DrawMessageBarButton(button.dc(), c.pButton);
        EXPECT_EQ(Color(button.Pixel(0, 10)), Color(c.clrFrame));
        EXPECT_EQ(Color(button.Pixel(2, 2)), Color(c.clrFill));
        if (c.pButton == pClose)
        {
            // The close picture stays at its first cell whether idle, hot or pressed; only the
            // frame and fill behind it change.
            EXPECT_EQ(Describe(DecodeAt(button, 10, 10)), Coded("FRAMECAPTIONCLOSE17", 0));
        }
    }
}

TEST_F(Office2007Bars, WorkspaceImageAndItsTwoGradients)
{
    // (10, 10, 210, 110): the image 20 x 40 with only its last column stretched, then the gradients
    // over 60 rows: two thirds (40) from top to middle, the rest to the bottom.
    ASSERT_EQ(tktest::ImageRowOf("WORKSPACETOPLEFT").bandHeight, 40);
    tktest::MemoryDC dc(220, 120);
    m_pTheme->FillWorkspace(dc.dc(), CRect(10, 10, 210, 110));
    EXPECT_EQ(Describe(DecodeAt(dc, 15, 30)), Coded("WORKSPACETOPLEFT", 0, Piece::Left));
    // Column 28 is the image's column 18, the last one before the stretched column 19, so it must
    // still decode as the left piece.
    EXPECT_EQ(Describe(DecodeAt(dc, 28, 30)), Coded("WORKSPACETOPLEFT", 0, Piece::Left));
    EXPECT_EQ(Describe(DecodeAt(dc, 150, 30)), Coded("WORKSPACETOPLEFT", 0, Piece::Centre));
    EXPECT_EQ(Color(dc.Pixel(100, 50)), Color(CodedKey("Workspace", "WorkspaceClientTop")));
    EXPECT_EQ(Color(dc.Pixel(100, 90)), Color(CodedKey("Workspace", "WorkspaceClientMiddle")));
    for (int x = 0; x < 220; x += 3)
    {
        EXPECT_EQ(dc.Pixel(x, 9), kBack);
        EXPECT_EQ(dc.Pixel(x, 110), kBack);
    }

    // Without the image nothing is drawn, and the clip is put back.
    XTPOffice2007Images()->SetHandle(NULL);
    tktest::MemoryDC none(220, 120);
    m_pTheme->FillWorkspace(none.dc(), CRect(10, 10, 210, 110));
    EXPECT_EQ(none.Pixel(100, 50), kBack);
    // This square lies outside the workspace rectangle, so a clip left behind by FillWorkspace
    // would keep it from being painted.
    none.dc()->FillSolidRect(0, 0, 5, 5, kWhite);
    EXPECT_EQ(none.Pixel(2, 2), kWhite);
}

TEST_F(Office2007Bars, IdleMenuBarItemsTakeTheMenuBarTextColour)
{
    const COLORREF clrMenuBar = CodedKey("Toolbar", "MenuBarText");
    EXPECT_EQ(Color(m_pTheme->GetStateTextColor(FALSE, FALSE, TRUE, FALSE, FALSE, xtpBarTypeMenuBar, xtpBarTop)),
              Color(clrMenuBar));
    for (int nCase = 0; nCase < 5; ++nCase)
    {
        // Each pass flips exactly one of the five flags from the idle combination above. The third
        // is TRUE there, hence the reversed test: pass 2 makes it FALSE and leaves the others
        // FALSE. Any single change must give up the menu bar colour.
        const COLORREF clr = m_pTheme->GetStateTextColor(nCase == 0, nCase == 1, nCase != 2, nCase == 3, nCase == 4,
                                                         xtpBarTypeMenuBar, xtpBarTop);
        EXPECT_NE(Color(clr), Color(clrMenuBar)) << nCase;
    }
    // The same idle flags on a normal bar, so the bar type alone makes the difference.
    EXPECT_NE(Color(m_pTheme->GetStateTextColor(FALSE, FALSE, TRUE, FALSE, FALSE, xtpBarTypeNormal, xtpBarTop)),
              Color(clrMenuBar));
}

} // namespace
} // namespace themetest
