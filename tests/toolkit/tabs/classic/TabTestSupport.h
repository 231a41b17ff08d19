// Shared by the tab control tests: the two places the control lives in (a frame with views, and a
// plain dialog with page dialogs and no frame, as the dedicated-server console has it), the pages,
// an owner that records and answers the control's notices, and the fixture (virtual clock, classic
// colours, the fixed-metrics test font for the control's labels).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Afx.h"
#include "tests/support/toolkit/TestSystem.h"
#include "tests/toolkit/tabs/TabTestIds.h"
#include "toolkit/tabs/classic/XTTabBaseTheme.h"
#include "toolkit/tabs/classic/XTTabCtrl.h"
#include "toolkit/tabs/classic/XTTabCtrlButtons.h"

namespace tabtest
{

std::vector<std::string>& Log();

// What the owner heard of the control and what it answers.
struct OwnerProbe
{
    LRESULT answerSelChanging = 0; // to TCN_XT_SELCHANGING: non-zero refuses
    LRESULT answerSelChange = 0;   // to TCN_XT_SELCHANGE: non-zero means handled
    std::vector<UINT> heard;       // the messages, in order
    WPARAM lastId = 0;
    LPARAM lastTab = 0;
};
OwnerProbe& Owner();

// A page that is a view; it logs the commands that reach it.
class CPageView : public CView
{
    DECLARE_DYNCREATE(CPageView)

public:
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override
    {
        Log().push_back("view: initial update");
        CView::OnInitialUpdate();
    }
    void OnPageCommand() { Log().push_back("view: command"); }
    DECLARE_MESSAGE_MAP()
};

// A class that is not a window, for the view creation that must refuse it.
class CNotAWindow : public CObject
{
    DECLARE_DYNCREATE(CNotAWindow)
};

// A page that is a dialog with a check box and a button.
class CPageDlg : public CDialog
{
public:
    CPageDlg() : CDialog(IDD_PAGE) {}
    void OnOK() override {}
    void OnCancel() override {}
};

// A tab control whose hit test can be made to miss, and that logs the close button's command.
class CProbeTabCtrl : public CXTTabCtrl
{
public:
    BOOL m_bMissHitTest = FALSE;
    int m_nHScrolls = 0;
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnCloseCommand() { Log().push_back("tabs: close"); }
    DECLARE_MESSAGE_MAP()
};

class CHostFrame : public CFrameWnd
{
public:
    LRESULT OnSelChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    void OnClosePage() { Log().push_back("frame: close page"); }
    void OnNextPage() { Log().push_back("frame: next page"); }
    DECLARE_MESSAGE_MAP()
};

class CHostDlg : public CDialog
{
public:
    CHostDlg() : CDialog(IDD_HOST) {}
    CProbeTabCtrl m_tabs;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnSelChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

enum class HostKind
{
    Frame,
    Dialog
};
std::string HostName(const ::testing::TestParamInfo<HostKind>& info);

struct HostOptions
{
    DWORD tabStyle = 0;              // added to the control's style
    CRect tabRect{10, 10, 410, 210}; // in the host's client area (frame host)
    BOOL autoCondense = FALSE;
};

// The control in its host. The frame host has an outside view (the frame's active view before any
// page) and makes its pages as views; the dialog host binds the template's tab control (with
// tooltips) and inserts page dialogs.
class TabHost
{
public:
    TabHost(HostKind kind, const HostOptions& options = {});
    ~TabHost();
    TabHost(const TabHost&) = delete;
    TabHost& operator=(const TabHost&) = delete;

    HostKind Kind() const { return m_kind; }
    CProbeTabCtrl& Tabs();
    CWnd* Window() const;
    CFrameWnd* Frame() const { return m_pFrame; }
    CView* OutsideView() const { return m_pOutside; }

    // A page window made in the host, not yet in the control.
    CWnd* MakePage();
    // Adds a page the way the host does (a view tab, or a page dialog inserted).
    BOOL AddPage(LPCTSTR lpszLabel, int nIndex = -1, int nIcon = -1);
    void AddPages(std::initializer_list<const char*> labels);
    // The pages in tab order.
    std::vector<CWnd*> Pages();
    std::vector<std::string> Labels();
    // The tab texts as the common control shows them.
    std::vector<std::string> TabTexts();
    // Screen point of a tab's centre.
    CPoint TabCenter(int nItem);
    // Sets the control's size (its top-left kept).
    void ResizeTabs(int cx, int cy);

private:
    HostKind m_kind;
    CHostFrame* m_pFrame = nullptr;
    CView* m_pOutside = nullptr;
    std::unique_ptr<CProbeTabCtrl> m_pFrameTabs;
    std::unique_ptr<CHostDlg> m_pDialog;
    std::vector<std::unique_ptr<CPageDlg>> m_pageDialogs;
};

// The application object, the virtual clock, classic colours, labels in the fixed test font (every
// character 8 pixels wide), msimg32, and the theme chosen by the test (before any tab control).
class TabTest : public tktest::ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void UseTheme(int nTheme);
    // Runs the framework's pump for everything queued (PreTranslateMessage included).
    void Pump();

    std::unique_ptr<CWinApp> m_app;
};

// Whether the window is shown, enabled and holds the focus (itself or a child).
bool IsShown(CWnd* pWnd);
bool HasFocus(CWnd* pWnd);
// Reads a pixel of a window as it is on screen (its top-level surface).
COLORREF WindowPixel(CWnd* pWnd, int x, int y);
// The window's pixels as PrintWindow draws them (the caller deletes the bitmap).
HBITMAP Screenshot(CWnd* pWnd);

} // namespace tabtest
