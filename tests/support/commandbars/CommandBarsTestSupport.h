// Test fixtures of the command bars, shared by every command-bar test until the themes exist:
//
// - CTestTheme: a paint manager whose pure operations each paint one flat colour (the face's colour
//   encodes its state arguments) or nothing, return a fixed size where one is asked, and record
//   every call with all its arguments; the control operations the base implements are recorded and
//   then measured and drawn by the base. Registered for every theme value by the fixture.
// - The palette: the test theme's colour table gives each of the 63 entries a colour of its own,
//   so that one pixel tells which colour index an operation of the base used.
// - CRecordingSite: a frame-like window that records the bars' and controls' notifications and
//   commands, and answers them as the test says.
// - CommandBarsTest: the toolkit fixture with the start-up made, the test theme registered and the
//   fixed-metric test face as every system font.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Afx.h"
#include "platform/framework/docview/FrameWnd.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

class CXTPCommandBars;
class CXTPImageManager;

namespace cbtest
{

// The palette: entry n is RGB(0x40 + n, 0x11, 0x22).
COLORREF PaletteColor(int nIndex);
// The colour index whose palette colour clr is, or -1.
int PaletteIndex(COLORREF clr);

// A face of that state: RGB(0x80 + selected, 0x80 + pressed, 0x80 + 4 enabled + 2 checked + popuped),
// each flag taken as 0 or 1 (selected and pressed as they are, 0-3).
COLORREF FaceColor(int nSelected, int nPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped);
// The state text colour: the same code with 0xC0 in place of 0x80.
COLORREF StateTextColor(int nSelected, int nPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped);

// The flat fills of the operations that paint one.
constexpr COLORREF kCommandBarFill = RGB(0x31, 0x32, 0x33);
constexpr COLORREF kSplitButtonFill = RGB(0x34, 0x35, 0x36);

// One call of a theme operation: its name, its rectangle (empty when it has none) and its other
// arguments as integers, in order.
struct ThemeCall
{
    std::string name;
    CRect rect;
    std::vector<int> args;
};

class CTestTheme : public CXTPPaintManager
{
public:
    CTestTheme();
    ~CTestTheme() override;

    // The constructor registered for the theme values.
    static CXTPPaintManager* Create();
    // Registers Create for xtpThemeDefault to xtpThemeVisualStudio2008.
    static void RegisterForEveryValue();
    // Test themes alive now.
    static int LiveCount();

    // The calls of one operation, oldest first.
    std::vector<ThemeCall> CallsOf(const std::string& name) const;

    std::vector<ThemeCall> m_calls;
    int m_nRefreshMetrics = 0;
    // Whether this theme was the installed one when RefreshMetrics ran last.
    BOOL m_bInstalledAtRefresh = FALSE;
    // The palette replaces the colour manager's standard values (custom values still win).
    BOOL m_bPalette = TRUE;

    // Fixed sizes of the measuring operations.
    static constexpr SIZE kListBoxControlSize = {104, 26};
    static constexpr SIZE kSeparatorSize = {6, 7};
    static constexpr SIZE kTearOffGripperSize = {0, 9};
    static constexpr SIZE kDialogBarGripperSize = {0, 17};

    CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                             CXTPCommandBars* pCommandBars) override;
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                               XTPBarType barType, XTPBarPosition barPosition) override;
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                         XTPBarType barType, XTPBarPosition barPosition) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    void DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType) override;
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                          BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) override;
    CSize DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeDefault; }

    void RefreshMetrics() override;
    void RefreshStandardColors() override;

private:
    void Record(const char* name, CRect rc, std::vector<int> args);
};

// The test theme with a docked tool bar's gripper: 6 wide on horizontal bars, 8 high on vertical
// ones (floating bars keep the base's caption).
class CGripperTestTheme : public CTestTheme
{
public:
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
};

// A window that records, in order, what the command bars send it:
//   "notify <id> <code>"      WM_XTP_COMMAND (answered with m_lNotifyAnswer)
//   "route <id> <code>"       the WM_NOTIFY-type command routed to its handler (ids 1000-1999 only;
//                             the handler stores m_lRouteResult)
//   "command <id>"            WM_COMMAND
//   "selected <0|1> <id>"     WM_XTP_CONTROLSELECTED (id 0 without a control)
//   "status <text>"           WM_SETMESSAGESTRING with a text
//   "dragcontrol"             WM_XTP_DRAGCONTROLCHANGED
class CRecordingSite : public CWnd
{
public:
    // A visible frameless popup at the screen's origin.
    BOOL CreateSite(const CRect& rc = CRect(0, 0, 400, 300));

    std::vector<std::string> m_log;
    LRESULT m_lNotifyAnswer = 0;
    LRESULT m_lRouteResult = 0;
    // Runs when a WM_COMMAND arrives (after it is logged).
    std::function<void(UINT nID)> m_onCommand;
    // Sees every message first; TRUE answers it with *pResult.
    std::function<BOOL(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)> m_onMessage;

    static constexpr UINT kFirstRoutedId = 1000;
    static constexpr UINT kLastRoutedId = 1999;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnRoutedExecute(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// What the exchange wrote over an archive in memory (the schema stored first): its bytes.
std::vector<BYTE> StoreExchange(const std::function<void(CXTPPropExchange*)>& exchange,
                                UINT nSchema = XTP_SCHEMA_CURRENT);
// Loads the bytes through the exchange: the archive exception's cause, or -1 when none was thrown.
int LoadExchange(const std::vector<BYTE>& bytes, const std::function<void(CXTPPropExchange*)>& exchange);
// The control's keys stored with the schema into an archive: its bytes.
std::vector<BYTE> StoreControl(CXTPControl* pSource, UINT nSchema);
// Loads stored keys into the control: the archive exception's cause, or -1 when none was thrown.
int LoadControl(CXTPControl* pLoaded, const std::vector<BYTE>& bytes);
// Both: pLoaded may know its bar already, as a loading collection's controls do.
void StoreAndLoad(CXTPControl* pSource, CXTPControl* pLoaded, UINT nSchema);

// Makes the bar's window: a visible frameless popup at rc (screen coordinates).
BOOL CreateBarWindow(CXTPCommandBar& bar, const CRect& rc);

// A bar whose pending idle work a test can clear, to see what asks for it again.
class CTestBar : public CXTPCommandBar
{
public:
    void ClearIdleFlags() { m_nIdleFlags = 0; }
};

// An opaque icon of one colour (16 x 16 unless told) for the command id, in the image manager given
// (else the process-wide one).
void AddSolidIcon(UINT nId, COLORREF clr, CXTPImageManager* pImageManager = nullptr, CSize szIcon = CSize(16, 16));

// A frame that lets the test see (and answer) its messages first.
class CTestFrame : public CFrameWnd
{
public:
    // TRUE answers the message with *pResult.
    std::function<BOOL(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)> m_onMessage;
    // The same for what reaches the default procedure (called directly, as for the system's move
    // and size loops).
    std::function<BOOL(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)> m_onDefault;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Counts the layouts, and the notifying ones.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    int m_nRecalcLayouts = 0;
    int m_nNotifyingLayouts = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A frame (visible, at rc on the screen) with a view as its client area's left-over child and a
// command-bars manager attached to it: the four dock bars made, no tool bar yet. The manager goes
// before the frame.
class CFrameHost
{
public:
    explicit CFrameHost(const CRect& rc = CRect(0, 0, 640, 480));
    ~CFrameHost();
    CFrameHost(const CFrameHost&) = delete;
    CFrameHost& operator=(const CFrameHost&) = delete;

    CTestFrame* Frame() const { return m_pFrame; }
    CWnd* View() const { return m_pView; }
    CXTPCommandBars* CommandBars() const { return m_pCommandBars; }
    // The frame's layout now (what the idle pass would do).
    void Layout();
    // A window's rectangle in the frame's client coordinates.
    CRect RectInFrame(CWnd* pWnd) const;

private:
    CTestFrame* m_pFrame = nullptr;
    CWnd* m_pView = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
};

// Lets time pass inside a modal loop. Input queued before the loop would all arrive at once, and a
// wait between events moves the clock before the loop even starts; so the loop itself dispatches
// the timeline's timer, whose every tick moves the virtual clock on by kTick and runs the steps
// that came due (queuing input, as a rule). Input goes ahead of timers, so a step reaches the loop
// before the next tick; the timeline's timer is set anew each tick, so that a timer of the loop's
// own that comes due with a tick fires first (of timers due at once the older fires first).
class CTimeline : public CWnd
{
public:
    static constexpr UINT kTick = 10;
    struct Step
    {
        uint64_t nAt; // ms after Start
        std::function<void()> action;
    };

    ~CTimeline() override;
    // Makes the timeline's window; the first tick comes with the next message loop.
    void Start(std::vector<Step> steps);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Tick();

    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    uint64_t m_nStart = 0;
};

class CommandBarsTest : public tktest::ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// A frame with a manager attached (CFrameHost at (50, 50)-(690, 530)) on one 1280 x 1024 monitor
// whose work area ends at 1000, on the virtual clock. The host goes before the command-bar system.
class FrameHostTest : public CommandBarsTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    CXTPCommandBars* CommandBars() const { return m_pHost->CommandBars(); }

    std::unique_ptr<CFrameHost> m_pHost;
};

// A manager on a recording site (a 400 x 300 popup at the screen's origin), with a bar the site owns
// at the screen's (0, 0), 300 x 40, positioned at the top; on the virtual clock.
class SiteBarTest : public CommandBarsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CTestBar m_bar;
};

// The bar's client area as its top-level window's surface holds it, row by row.
std::vector<COLORREF> BarPixels(CXTPCommandBar* pBar);
// What the bar's own redraws left on the screen (everything queued run first) is what drawing the
// whole bar again shows; a failure names the first stale pixel, traced with the step.
void ExpectAsRedrawnWhole(CXTPCommandBar* pBar, const char* pszStep);

// Every system font (menu, icon title, status, small caption) the fixed-metric test face.
void UseFixedTestFonts(int nHeight = -11);

// The child id an accessibility client passes (VT_I4; CHILDID_SELF for the object itself).
VARIANT ChildId(LONG nId);

} // namespace cbtest
