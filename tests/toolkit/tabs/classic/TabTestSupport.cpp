/*
 * Builds the hosts and fixture that the tab control tests run on. A TabHost creates a frame or a
 * dialog with a probe tab control in it, and its helpers then add pages, read labels and measure
 * tabs without the test caring which host it has. Notices from the control reach either host
 * window and go through one recording function into a shared OwnerProbe, while pages, frame and
 * control write to a shared log. Both records are process-wide, so TabTest::SetUp must run before
 * a test reads them. Messages are pumped after each structural change, so callers see a settled
 * window.
 */
#include "tests/toolkit/tabs/classic/TabTestSupport.h"

#include <stdexcept>

#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/TestShell.h"
#include "toolkit/common/drawing/XTThemeManager.h"

namespace tabtest
{

std::vector<std::string>& Log()
{
    // A function-local static is built on first use, so no other static initialiser can reach it
    // too early. The same vector lasts for the whole process, which is why SetUp clears it.
    static std::vector<std::string> log;
    return log;
}

OwnerProbe& Owner()
{
    static OwnerProbe probe;
    return probe;
}

namespace
{

// Both hosts answer through here, so a test reads the same record whatever the host. Only the last
// id and tab are kept, while the message numbers pile up in order.
LRESULT Heard(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT lAnswer)
{
    Owner().heard.push_back(nMessage);
    Owner().lastId = wParam;
    Owner().lastTab = lParam;
    return lAnswer;
}

} // namespace

// ---- Pages ----

IMPLEMENT_DYNCREATE(CPageView, CView)

BEGIN_MESSAGE_MAP(CPageView, CView)
    ON_COMMAND(ID_TAB_NEXT_PAGE, &CPageView::OnPageCommand)
END_MESSAGE_MAP()

void CPageView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, RGB(255, 255, 255));
}

IMPLEMENT_DYNCREATE(CNotAWindow, CObject)

BEGIN_MESSAGE_MAP(CProbeTabCtrl, CXTTabCtrl)
    ON_MESSAGE(TCM_HITTEST, &CProbeTabCtrl::OnHitTest)
    ON_WM_HSCROLL()
    ON_COMMAND(XT_IDC_TAB_CLOSE, &CProbeTabCtrl::OnCloseCommand)
END_MESSAGE_MAP()

LRESULT CProbeTabCtrl::OnHitTest(WPARAM, LPARAM)
{
    // The answer -1 is the common control's "no tab here". Default() passes on the message being
    // handled with its original parameters, which is why the arguments are unnamed.
    return m_bMissHitTest ? -1 : Default();
}

void CProbeTabCtrl::OnHScroll(UINT, UINT, CScrollBar*)
{
    // Counted before the default handling, so the scroll still takes effect and a test can tell
    // that the message arrived.
    ++m_nHScrolls;
    Default();
}

// ---- Hosts ----

BEGIN_MESSAGE_MAP(CHostFrame, CFrameWnd)
    ON_MESSAGE(TCN_XT_SELCHANGING, &CHostFrame::OnSelChanging)
    ON_MESSAGE(TCN_XT_SELCHANGE, &CHostFrame::OnSelChange)
    ON_COMMAND(ID_TAB_CLOSE_PAGE, &CHostFrame::OnClosePage)
    ON_COMMAND(ID_TAB_NEXT_PAGE, &CHostFrame::OnNextPage)
END_MESSAGE_MAP()

LRESULT CHostFrame::OnSelChanging(WPARAM wParam, LPARAM lParam)
{
    return Heard(TCN_XT_SELCHANGING, wParam, lParam, Owner().answerSelChanging);
}

LRESULT CHostFrame::OnSelChange(WPARAM wParam, LPARAM lParam)
{
    return Heard(TCN_XT_SELCHANGE, wParam, lParam, Owner().answerSelChange);
}

BEGIN_MESSAGE_MAP(CHostDlg, CDialog)
    ON_MESSAGE(TCN_XT_SELCHANGING, &CHostDlg::OnSelChanging)
    ON_MESSAGE(TCN_XT_SELCHANGE, &CHostDlg::OnSelChange)
END_MESSAGE_MAP()

void CHostDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binding happens in the first data exchange, during dialog creation, so m_tabs has a window
    // only once Create has returned.
    DDX_Control(pDX, IDC_PAGE_TABS, m_tabs);
}

LRESULT CHostDlg::OnSelChanging(WPARAM wParam, LPARAM lParam)
{
    return Heard(TCN_XT_SELCHANGING, wParam, lParam, Owner().answerSelChanging);
}

LRESULT CHostDlg::OnSelChange(WPARAM wParam, LPARAM lParam)
{
    return Heard(TCN_XT_SELCHANGE, wParam, lParam, Owner().answerSelChange);
}

std::string HostName(const ::testing::TestParamInfo<HostKind>& info)
{
    // Test name suffixes may hold only letters, digits and underscores, and must differ between
    // parameters.
    return info.param == HostKind::Frame ? "InAFrame" : "InAPlainDialog";
}

TabHost::TabHost(HostKind kind, const HostOptions& options) : m_kind(kind)
{
    if (kind == HostKind::Frame)
    {
        // Held by a raw pointer because a CFrameWnd deletes itself when its window is destroyed; a
        // smart pointer would delete it twice.
        m_pFrame = new CHostFrame;
        if (!m_pFrame->Create(nullptr, "Tab frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)))
            throw std::runtime_error("the frame was not made");
        // A view outside the control: the frame's active view before any page.
        m_pOutside = new CPageView;
        // The id offset 50 keeps this view apart from the pages, which MakePage creates with
        // offset 60.
        if (!m_pOutside->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(420, 10, 480, 60), m_pFrame,
                                AFX_IDW_PANE_FIRST + 50, nullptr))
            throw std::runtime_error("the outside view was not made");
        m_pFrame->SetActiveView(m_pOutside);
        m_pFrameTabs = std::make_unique<CProbeTabCtrl>();
        if (!m_pFrameTabs->Create(WS_CHILD | WS_VISIBLE | options.tabStyle, options.tabRect, m_pFrame, IDC_PAGE_TABS))
            throw std::runtime_error("the tab control was not made");
    }
    else
    {
        m_pDialog = std::make_unique<CHostDlg>();
        if (!m_pDialog->Create(IDD_HOST, nullptr))
            throw std::runtime_error("the dialog was not made");
        // As the dedicated-server console sets its tab control up.
        CProbeTabCtrl& tabs = m_pDialog->m_tabs;
        // Set before any page is added, so that it applies to every page a test inserts.
        tabs.SetSendInitialUpdate(TRUE);
        tabs.SendMessage(TCM_SETPADDING, 0, MAKELPARAM(6, 3));
        // Only the style is taken from the options here; tabRect is not used, because the dialog
        // template places the control.
        if (options.tabStyle)
            tabs.ModifyTabStyle(0, options.tabStyle);
        tabs.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        m_pDialog->ShowWindow(SW_SHOW);
    }
    // Tabs() depends on the kind and on the control made above, so this step has to follow both
    // branches.
    if (options.autoCondense)
        Tabs().SetAutoCondense(TRUE);
    plat::PumpMessages();
}

TabHost::~TabHost()
{
    if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow(); // the frame deletes itself
    // Unlike the frame, the dialog object outlives its window and is freed with the members. The
    // page dialogs are declared last and so freed first, by which time their windows have gone
    // with the parent.
    if (m_pDialog && ::IsWindow(m_pDialog->m_hWnd))
        m_pDialog->DestroyWindow();
    plat::PumpMessages();
}

CProbeTabCtrl& TabHost::Tabs()
{
    return m_kind == HostKind::Frame ? *m_pFrameTabs : m_pDialog->m_tabs;
}

CWnd* TabHost::Window() const
{
    // The cast gives both arms of the conditional a common type; CHostFrame* and CHostDlg* do not
    // convert to each other.
    return m_kind == HostKind::Frame ? static_cast<CWnd*>(m_pFrame) : m_pDialog.get();
}

CWnd* TabHost::MakePage()
{
    if (m_kind == HostKind::Frame)
    {
        // Not stored, since a CView deletes itself when its window is destroyed.
        auto* pView = new CPageView;
        if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), m_pFrame,
                           AFX_IDW_PANE_FIRST + 60, nullptr))
            return nullptr;
        return pView;
    }
    auto pPage = std::make_unique<CPageDlg>();
    if (!pPage->Create(IDD_PAGE, m_pDialog.get()))
        return nullptr;
    // A CDialog does not delete itself, so the host keeps it. The vector holds pointers, so a
    // page's address stays the same when the vector grows.
    m_pageDialogs.push_back(std::move(pPage));
    return m_pageDialogs.back().get();
}

BOOL TabHost::AddPage(LPCTSTR lpszLabel, int nIndex, int nIcon)
{
    // The control makes the view itself from the runtime class, so MakePage is not involved for a
    // frame.
    if (m_kind == HostKind::Frame)
        return Tabs().AddViewTab(lpszLabel, RUNTIME_CLASS(CPageView), nullptr, nullptr, nIndex, nIcon);
    return Tabs().InsertTabItem(lpszLabel, MakePage(), nIndex, nIcon);
}

void TabHost::AddPages(std::initializer_list<const char*> labels)
{
    // Throws instead of asserting, because a fatal assertion would leave only this helper and let
    // the test carry on with too few tabs.
    for (const char* label : labels)
        if (!AddPage(label))
            throw std::runtime_error(std::string("no tab for ") + label);
    plat::PumpMessages();
}

std::vector<CWnd*> TabHost::Pages()
{
    std::vector<CWnd*> pages;
    for (int i = 0; i < Tabs().GetTabCount(); ++i)
        pages.push_back(Tabs().GetTabItem(i)->pWnd);
    return pages;
}

std::vector<std::string> TabHost::Labels()
{
    std::vector<std::string> labels;
    for (int i = 0; i < Tabs().GetTabCount(); ++i)
        labels.push_back(Tabs().GetTabLabel(i));
    return labels;
}

std::vector<std::string> TabHost::TabTexts()
{
    std::vector<std::string> texts;
    // Asks the common control item by item, so a condensed label comes back shortened here, while
    // Labels() reads the toolkit's own record.
    for (int i = 0; i < Tabs().GetItemCount(); ++i)
    {
        // Zeroed, so an item that cannot be read gives an empty string instead of stray bytes.
        char text[256] = {};
        TCITEM tci = {};
        tci.mask = TCIF_TEXT;
        tci.pszText = text;
        tci.cchTextMax = sizeof(text);
        Tabs().GetItem(i, &tci);
        texts.push_back(text);
    }
    return texts;
}

CPoint TabHost::TabCenter(int nItem)
{
    CRect rc;
    Tabs().GetItemRect(nItem, &rc);
    CPoint point = rc.CenterPoint();
    // GetItemRect answers in client coordinates, while the simulated mouse works in screen
    // coordinates.
    Tabs().ClientToScreen(&point);
    return point;
}

void TabHost::ResizeTabs(int cx, int cy)
{
    Tabs().SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    plat::PumpMessages();
}

// ---- Fixture ----

void TabTest::SetUp()
{
    tktest::ToolkitTest::SetUp();
    vextest::EnterWindowTest();
    tktest::UseClassicScheme();
    // Labels in the fixed-metrics face: every character 8 pixels wide, so widths are arithmetic.
    tktest::SetMenuAndIconFonts("Vex Fixed Test", -16, "Vex Fixed Test", -16);
    m_app = std::make_unique<CWinApp>("Tab Test");
    Log().clear();
    // Assigning a fresh probe resets both answers to 0, so a refusal set by one test cannot reach
    // the next.
    Owner() = OwnerProbe();
    plat::interaction::ClearAnswers();
    plat::interaction::ClearRecords();
}

void TabTest::TearDown()
{
    // Undone in the reverse order of SetUp: the application object goes while the window test is
    // still open.
    m_app.reset();
    vextest::LeaveWindowTest();
    tktest::ToolkitTest::TearDown();
}

void TabTest::UseTheme(int nTheme)
{
    XTThemeManager()->SetTheme(nTheme);
}

void TabTest::Pump()
{
    MSG msg;
    // PM_NOREMOVE leaves the message for PumpMessage to fetch, which is what takes it through
    // PreTranslateMessage. PumpMessage would block on an empty queue, so the peek also ends the
    // loop.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        m_app->PumpMessage();
}

bool IsShown(CWnd* pWnd)
{
    // IsWindowVisible also looks at the parents, so a page in a hidden host does not count as
    // shown.
    return pWnd && ::IsWindowVisible(pWnd->m_hWnd) && ::IsWindowEnabled(pWnd->m_hWnd);
}

bool HasFocus(CWnd* pWnd)
{
    HWND hFocus = ::GetFocus();
    return pWnd && hFocus && (hFocus == pWnd->m_hWnd || ::IsChild(pWnd->m_hWnd, hFocus));
}

COLORREF WindowPixel(CWnd* pWnd, int x, int y)
{
    // GetDC covers the client area, so x and y count from the client's top-left corner, not the
    // window's.
    HDC hDC = ::GetDC(pWnd->m_hWnd);
    const COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(pWnd->m_hWnd, hDC);
    return clr;
}

HBITMAP Screenshot(CWnd* pWnd)
{
    return vextest::PrintWindowImage(pWnd->m_hWnd);
}

} // namespace tabtest
