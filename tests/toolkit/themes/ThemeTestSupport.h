// The theme tests' shell, shared by every theme's tests:
//
// - ThemeTest: the command-bar fixture with the themes registered by their start-up call; UseTheme
//   installs a real theme, in its own colours or with the palette-coded colour table (each of the
//   63 entries a colour of its own, cbtest::PaletteColor), so that one probe pixel names the colour
//   index the theme painted with (PaletteIndexAt).
// - CStateControl: a control of any type whose selected, pressed and popped-up states the test
//   fixes, whatever the bar's tracking does, and which keeps the field widths an edit or combo box
//   is measured with.
// - CThemeShell: a frame's command bars built headless at fixed places (a menu bar with its popup
//   menu open, docked, vertical and floating tool bars with buttons in every state, a dialog bar,
//   a status bar and a message bar), drawn through the installed paint manager into one bitmap.
//   Those bars draw through the paint manager's own operations, in the order a bar paints: fill,
//   gripper, separators, controls, each control in a state the shell fixes.
//   Below them a real frame with the command-bars manager attached: the menu bar and two tool bars
//   docked in its top dock bar (every control kind a tool bar holds, a combo box, an edit with spin
//   buttons, the expand button of a bar whose row is too narrow), a dialog bar docked at its bottom,
//   and a floating tool bar of the same manager, printed as their windows paint.
// - The reference cases: one per theme and colour scheme (ShellCases), rendered by RenderShell and
//   compared with tests/toolkit/themes/fixtures/shell/<name>.png (the fixed test face), and again
//   in the program's own face with fixtures/shell_text/<name>.png.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/ReferenceImages.h"
#include "toolkit/commandbars/bars/XTPDialogBar.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/bars/XTPMessageBar.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPColorManager.h"

namespace themetest
{

// Icons of the tests: a 12 x 12 square of the colour inside a 2-pixel transparent margin, its
// outermost pixel ring darker, masked (not alpha) so that the themes' mono and emboss drawing apply.
constexpr UINT kIconBlue = 2001;
constexpr UINT kIconGreen = 2002;
constexpr UINT kIconRed = 2003;
constexpr UINT kIconYellow = 2004;
void AddTestIcons();

class CStateControl : public CXTPControlButton
{
public:
    explicit CStateControl(XTPControlType type = xtpControlButton) { SetType(type); }

    int GetSelected() const override { return m_nSelectedState; }
    int GetPressed() const override { return m_nPressedState; }
    BOOL GetPopuped() const override { return m_bPopupedState; }
    // The label and drop-down widths the paint manager measures for an edit or combo field.
    int GetLabelWidth() const override { return m_nLabelWidth; }
    void SetLabelWidth(int nLabelWidth) override { m_nLabelWidth = nLabelWidth; }
    int GetThumbWidth() const override { return m_nThumbWidth; }
    void SetThumbWidth(int nThumbWidth) override { m_nThumbWidth = nThumbWidth; }

    int m_nSelectedState = 0;
    int m_nPressedState = 0;
    BOOL m_bPopupedState = FALSE;
    int m_nLabelWidth = 0;
    int m_nThumbWidth = 0;
};

// An edit control whose selected and pressed states the test fixes (pressed 4 and 5 name its upper
// and lower spin button).
class CStateEdit : public CXTPControlEdit
{
public:
    int GetSelected() const override { return m_nSelectedState; }
    int GetPressed() const override { return m_nPressedState; }

    int m_nSelectedState = 0;
    int m_nPressedState = 0;
};

// A bar that says it is a dialog bar (for the grippers of that kind).
class CDialogBarStub : public CXTPCommandBar
{
public:
    BOOL IsDialogBar() const override { return TRUE; }
};

class ThemeTest : public cbtest::CommandBarsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a new theme of the value and refreshes it; with bPalette its colour table is the
    // palette. The installed paint manager.
    CXTPPaintManager* UseTheme(XTPPaintTheme theme, BOOL bPalette = TRUE);
};

// Every colour entry's custom value set to its palette colour, then the metrics refreshed, so that
// the colours a theme derives (floating caption, disabled-icon gradient) come from the palette too.
void InstallPalette(CXTPPaintManager* pPaintManager);
// The colour index whose palette colour the pixel has; -1 for any other colour.
int PaletteIndexAt(tktest::MemoryDC& dc, int x, int y);
// The background of a probe canvas: no palette entry.
constexpr COLORREF kProbeBackground = RGB(1, 2, 3);

// Adds a state control of the type to the bar, with a caption and an icon (0: none).
CStateControl* AddStateControl(CXTPCommandBar& bar, XTPControlType type, LPCTSTR lpszCaption, UINT nIcon = 0);

class CThemeShell
{
public:
    static constexpr int kWidth = 640;
    // The stand-in bars above, the real frame below.
    static constexpr int kFrameTop = 360;
    static constexpr int kFloatingTop = 620;
    static constexpr int kHeight = 680;

    CThemeShell();
    ~CThemeShell();
    CThemeShell(const CThemeShell&) = delete;
    CThemeShell& operator=(const CThemeShell&) = delete;

    // Builds the bars and opens the menu (the installed theme measures them).
    void Build();
    // Draws the whole frame into a new 32-bit bitmap (the caller deletes it).
    HBITMAP Render();
    // Draws one bar at its window's place on the screen (the shell's site lies at the origin).
    void DrawBar(CDC* pDC, CXTPCommandBar* pBar);

    cbtest::CRecordingSite m_site;
    CXTPCommandBar m_menuBar;
    CXTPControlPopup* m_pFile = nullptr;
    CXTPPopupBar* m_pPopupBar = nullptr;
    CXTPCommandBar m_toolBar;
    CXTPCommandBar m_largeBar;
    CXTPCommandBar m_verticalBar;
    CXTPCommandBar m_floatingBar;
    CDialogBarStub m_dialogBar;
    CXTPStatusBar m_statusBar;
    std::vector<std::unique_ptr<CXTPStatusBarPane>> m_panes;
    CXTPMessageBar m_messageBar;
    // The floating bar's hide and expand buttons, drawn by the paint manager's own buttons.
    CStateControl m_hideButton;
    CStateControl m_expandButton;
    // The docked tool bar's expand button (it has hidden controls).
    CStateControl m_toolBarExpand;
    // Controls shown as list items (a customise list): plain, selected, a sub-menu, a combo box.
    CXTPCommandBar m_listOwner;
    CRect m_rcList{480, 226, 636, 310};
    // The popup's resize grippers, drawn below it: height only (2), then both ways (1).
    CRect m_rcResizeHeight{8, 300, 200, 310};
    CRect m_rcResizeBoth{8, 314, 200, 330};
    // The real frame, its menu bar and tool bars.
    std::unique_ptr<cbtest::CFrameHost> m_pFrameHost;
    CXTPMenuBar* m_pFrameMenuBar = nullptr;
    CXTPToolBar* m_pFrameToolBar = nullptr;
    CXTPToolBar* m_pFrameFieldBar = nullptr;
    CXTPDialogBar* m_pFrameDialogBar = nullptr;
    CXTPToolBar* m_pFloatingToolBar = nullptr;

private:
    // Places the bar's visible controls one after another from its gripper on, measured by the
    // paint manager, a separator's room before each group.
    void LayOut(CXTPCommandBar& bar);
    // The frame with its manager and docked bars.
    void BuildFrame();
};

// A shell case: the theme and the colour scheme it is drawn in.
struct ShellCase
{
    const char* name;
    XTPPaintTheme theme;
    XTPSystemTheme scheme;
    // Drawn with the recording visual-styles stand-in installed (its fill colours name class, part
    // and state).
    bool bVisualStyles = false;
};
const std::vector<ShellCase>& ShellCases();
std::vector<std::string> ShellCaseNames();
// Installs the case's theme and scheme and renders the shell; inspect, when given, sees the shell
// once it is drawn.
HBITMAP RenderShellCase(const ShellCase& shellCase, const std::function<void(CThemeShell&)>& inspect = nullptr);
HBITMAP RenderShell(const vextest::ReferenceCase& c);

} // namespace themetest
