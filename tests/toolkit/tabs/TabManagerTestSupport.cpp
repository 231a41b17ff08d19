/*
 * Joins a real window to a tab manager so that cases can drive it with messages and read back what
 * happened. Layout and drawing go to the paint manager the host owns, mouse messages go to the
 * manager's click and move handling, and callbacks leave counts, rectangles and log lines behind.
 * Layout and painting share m_rcLayout, where an empty rectangle stands for the window's client
 * area. A host's tabs need a Reposition before their rectangles mean anything, which AddTabs and
 * Layout both run.
 */
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include "tests/support/platform/TestShell.h"

namespace tabtest
{
namespace
{

// An icon w x h whose pixels come from fill(x, y).
HICON MakeIcon(int w, int h, COLORREF (*fill)(int, int))
{
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, w, h);
    // The mask has one bit a pixel and is blacked out below. A zero bit lets the colour pixel
    // show, so the whole icon is opaque.
    HBITMAP hMask = ::CreateBitmap(w, h, 1, 1, nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hColor);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
            ::SetPixel(hDC, x, y, fill(x, y));
    }
    ::SelectObject(hDC, hMask);
    ::PatBlt(hDC, 0, 0, w, h, BLACKNESS);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // The system copies both bitmaps into the icon, so they are deleted here, and the caller has
    // to destroy the icon.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

} // namespace

BEGIN_MESSAGE_MAP(CTabManagerHost, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CTabManagerHost::OnMouseLeave)
    ON_MESSAGE(WM_APP, &CTabManagerHost::OnInsideLoop)
END_MESSAGE_MAP()

CTabManagerHost::CTabManagerHost() : m_pPaintManager(std::make_unique<CXTPTabPaintManager>())
{
    m_pPaintManager->AddAtom(this);
    HICON hSquare = MakeIcon(16, 16, [](int x, int y) { return x < 8 && y < 8 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    HICON hWide = MakeIcon(16, 12, [](int, int) { return RGB(0, 160, 0); });
    m_icons[kSquareIcon] = std::make_unique<CXTPImageManagerIcon>(1, 16, 16);
    m_icons[kSquareIcon]->SetIcon(CXTPImageManagerIconHandle(hSquare));
    m_icons[kWideIcon] = std::make_unique<CXTPImageManagerIcon>(2, 16, 12);
    m_icons[kWideIcon]->SetIcon(CXTPImageManagerIconHandle(hWide));
    ::DestroyIcon(hSquare);
    ::DestroyIcon(hWide);
}

CTabManagerHost::~CTabManagerHost()
{
    // The paint manager is a member and outlives this body, so the host can still sign off from
    // it. The window is destroyed here too, while the handlers of this class still exist to take
    // its last messages.
    m_pPaintManager->RemoveAtom(this);
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTabManagerHost::CreateHost(const CRect& rcWindow, DWORD dwExStyle)
{
    const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
    if (!CreateEx(dwExStyle, strClass, "Tabs", WS_POPUP | WS_VISIBLE, rcWindow, nullptr, 0))
        return FALSE;
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
    Layout();
    return TRUE;
}

void CTabManagerHost::Reposition()
{
    // Counted before the early return, so a call that finds nothing to lay out is counted too.
    ++m_nRepositions;
    CRect rc = m_rcLayout;
    if (rc.IsRectEmpty() && m_hWnd)
        CWnd::GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    // A memory DC compatible with the screen is enough to measure with, so a host without a window
    // can be laid out once Layout has given it a rectangle.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    m_pPaintManager->RepositionTabControl(this, &dc, rc);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CTabManagerHost::Layout(CRect rc)
{
    m_rcLayout = rc;
    Reposition();
}

void CTabManagerHost::RedrawControl(LPCRECT lpRect, BOOL)
{
    m_redraws.push_back(lpRect ? CRect(lpRect) : CRect());
    if (m_hWnd)
        InvalidateRect(lpRect, FALSE);
}

BOOL CTabManagerHost::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    // Without an item the answer is TRUE and szIcon is left as it was. Otherwise szIcon receives
    // the icon's size even when bDraw is FALSE, so a caller can measure without drawing.
    if (!pItem)
        return TRUE;
    const int nImage = pItem->GetImageIndex();
    // This also guards the array, since an index other than these two must not reach m_icons.
    if (nImage != kSquareIcon && nImage != kWideIcon)
        return FALSE;
    CXTPImageManagerIcon* pIcon = m_icons[nImage].get();
    szIcon = pIcon->GetExtent();
    if (bDraw)
        pItem->DrawImage(pDC, pt, szIcon, pIcon);
    return TRUE;
}

void CTabManagerHost::OnNavigateButtonCommand(UINT nID)
{
    if (m_onCommand)
        m_onCommand(nID);
    m_log.push_back("command " + std::to_string(nID));
}

BOOL CTabManagerHost::OnItemMoved(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther)
{
    m_log.push_back("moved " + std::string(pItem->GetCaption()) + " " + std::string(pOther->GetCaption()));
    return FALSE;
}

void CTabManagerHost::AddTabs(const std::vector<std::string>& captions, const std::vector<int>& icons)
{
    for (size_t i = 0; i < captions.size(); ++i)
    {
        CXTPTabManagerItem* pItem = AddItem(-1);
        pItem->SetCaption(captions[i].c_str());
        // The icon list may be shorter than the captions: three captions with the icons {0} give
        // the first tab the square icon and the other two none.
        pItem->SetImageIndex(i < icons.size() ? icons[i] : kNoIcon);
    }
    Reposition();
}

void CTabManagerHost::DrawInto(CDC* pDC)
{
    // Picks the rectangle as Reposition does, so that tabs are painted where they were laid out.
    CRect rc = m_rcLayout;
    if (rc.IsRectEmpty())
        CWnd::GetClientRect(&rc);
    m_pPaintManager->DrawTabControl(this, pDC, rc);
}

CPoint CTabManagerHost::ToScreen(CPoint pt)
{
    ClientToScreen(&pt);
    return pt;
}

std::vector<int> CTabManagerHost::ItemLengths() const
{
    std::vector<int> lengths;
    for (int i = 0; i < GetItemCount(); ++i)
        lengths.push_back(GetItem(i)->GetLength());
    return lengths;
}

std::vector<CRect> CTabManagerHost::ItemRects() const
{
    std::vector<CRect> rects;
    for (int i = 0; i < GetItemCount(); ++i)
        rects.push_back(GetItem(i)->GetRect());
    return rects;
}

std::vector<std::string> CTabManagerHost::Captions() const
{
    std::vector<std::string> captions;
    for (int i = 0; i < GetItemCount(); ++i)
        captions.push_back(std::string(GetItem(i)->GetCaption()));
    return captions;
}

void CTabManagerHost::OnPaint()
{
    CPaintDC dc(this);
    DrawInto(&dc);
}

void CTabManagerHost::OnLButtonDown(UINT, CPoint point)
{
    // Posted before the click is handled, because PerformClick may run a message loop of its own
    // and return only when that loop ends.
    if (m_insideLoop)
        PostMessage(WM_APP);
    PerformClick(m_hWnd, point);
}

void CTabManagerHost::OnMouseMove(UINT, CPoint point)
{
    PerformMouseMove(m_hWnd, point);
}

LRESULT CTabManagerHost::OnInsideLoop(WPARAM, LPARAM)
{
    // The action is moved into a local first, so it can set a new m_insideLoop without destroying
    // the function that is running.
    if (auto action = std::move(m_insideLoop))
        action();
    return 0;
}

LRESULT CTabManagerHost::OnMouseLeave(WPARAM, LPARAM)
{
    m_log.push_back("mouse leave");
    // The point lies outside the client area, so no tab or button can be found under it.
    PerformMouseMove(m_hWnd, CPoint(-1, -1));
    return 0;
}

void TabManagerTest::SetUp()
{
    tktest::ToolkitTest::SetUp();
    vextest::EnterWindowTest();
    tktest::UseClassicScheme();
    tktest::SetMenuAndIconFonts("Vex Fixed Test", -16, "Vex Fixed Test", -16);
    m_app = std::make_unique<CWinApp>("Tab Manager Test");
}

void TabManagerTest::TearDown()
{
    m_app.reset();
    vextest::LeaveWindowTest();
    tktest::ToolkitTest::TearDown();
}

std::unique_ptr<CTabManagerHost> TabManagerTest::MakeHost(DWORD dwExStyle)
{
    auto host = std::make_unique<CTabManagerHost>();
    // EXPECT and not ASSERT, which needs a function returning void. A failed creation still
    // returns the host, without a window.
    EXPECT_TRUE(host->CreateHost(CRect(0, 0, 400, 200), dwExStyle));
    return host;
}

std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + "}";
}

std::vector<std::string> Texts(const std::vector<CRect>& rects)
{
    std::vector<std::string> texts;
    for (const CRect& rc : rects)
        texts.push_back(Text(rc));
    return texts;
}

} // namespace tabtest
