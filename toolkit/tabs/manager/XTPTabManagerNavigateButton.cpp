#include "toolkit/tabs/manager/XTPTabManagerNavigateButton.h"

#include <algorithm>

#include "toolkit/tabs/manager/XTPTabManager.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace
{

// The repeat of a held button.
constexpr DWORD kRepeatDelay = 20;

} // namespace

CXTPTabManagerNavigateButton::CXTPTabManagerNavigateButton(CXTPTabManager* pManager, UINT nID,
                                                           XTPTabNavigateButtonFlags dwFlags)
    : m_nID(nID), m_dwFlags(dwFlags), m_pManager(pManager)
{
}

CXTPTabManagerNavigateButton::~CXTPTabManagerNavigateButton()
{
    if (m_pManager)
        m_pManager->ClearHighlightedButton(this);
}

BOOL CXTPTabManagerNavigateButton::IsHot() const
{
    return m_pManager && m_pManager->GetHighlightedButton() == this;
}

BOOL CXTPTabManagerNavigateButton::IsShownByMode() const
{
    switch (m_dwFlags)
    {
    case xtpTabNavigateButtonAlways:
        return TRUE;
    case xtpTabNavigateButtonAutomatic:
        return m_pManager->IsNavigateButtonNeeded(const_cast<CXTPTabManagerNavigateButton*>(this));
    default:
        return FALSE;
    }
}

CSize CXTPTabManagerNavigateButton::GetSize() const
{
    return m_pManager->GetPaintManager()->m_szNavigateButton;
}

void CXTPTabManagerNavigateButton::AdjustWidth(int& nWidth)
{
    // The shrink-to-fit layout hides the arrows unless they always show; the close button shows
    // as its mode says.
    const BOOL bArrow = m_nID != xtpTabNavigateButtonClose;
    const BOOL bShown = bArrow ? m_dwFlags == xtpTabNavigateButtonAlways : IsShownByMode();
    if (bShown)
        nWidth -= m_pManager->IsHorizontalPosition() ? GetSize().cx : GetSize().cy;
}

void CXTPTabManagerNavigateButton::Place(CRect& rc, BOOL bShow)
{
    if (!bShow)
    {
        m_rcButton.SetRectEmpty();
        return;
    }
    const CSize sz = GetSize();
    if (m_pManager->IsHorizontalPosition())
    {
        const int nCenter = rc.CenterPoint().y;
        m_rcButton.SetRect(rc.right - sz.cx, nCenter + sz.cy / 2 - sz.cy, rc.right, nCenter + sz.cy / 2);
        rc.right -= sz.cx;
    }
    else
    {
        const int nCenter = rc.CenterPoint().x;
        m_rcButton.SetRect(nCenter + sz.cx / 2 - sz.cx, rc.bottom - sz.cy, nCenter + sz.cx / 2, rc.bottom);
        rc.bottom -= sz.cy;
    }
}

void CXTPTabManagerNavigateButton::Reposition(CRect& rcNavigateButtons)
{
    Place(rcNavigateButtons, IsShownByMode());
}

void CXTPTabManagerNavigateButton::DrawEntry(CDC*, CRect) {}

void CXTPTabManagerNavigateButton::Execute(BOOL bTick)
{
    if (!bTick)
        m_pManager->OnNavigateButtonClick(this);
}

void CXTPTabManagerNavigateButton::Draw(CDC* pDC)
{
    if (!m_rcButton.IsRectEmpty())
    {
        CRect rc(m_rcButton);
        m_pManager->GetPaintManager()->DrawNavigateButton(pDC, this, rc);
    }
}

BOOL CXTPTabManagerNavigateButton::IsAlive(CXTPTabManager* pManager, CXTPTabManagerItem* pItem,
                                           const CXTPTabManagerNavigateButton* pButton)
{
    // The manager's own buttons live as long as the manager; a tab's close button as long as its
    // tab is in the manager and still holds it. The button itself is only compared, never read.
    if (!pItem)
        return TRUE;
    return pManager->HasItem(pItem) && pItem->HasNavigateButton(pButton);
}

void CXTPTabManagerNavigateButton::PerformClick(HWND hWnd, CPoint pt)
{
    const HWND hCapture = ::GetCapture();
    if ((hCapture && hCapture != hWnd) || !m_bEnabled)
        return;
    ::SetCapture(hWnd);
    if (::GetCapture() != hWnd)
        return;

    // The loop dispatches messages, and one of them may close the tab this button belongs to (its
    // buttons go with it): everything needed afterwards is kept in locals, and the tab is held.
    CXTPTabManager* pManager = m_pManager;
    CXTPTabManagerItem* pItem = m_pItem;
    if (pItem)
        pItem->InternalAddRef();

    BOOL bAlive = TRUE;
    BOOL bClick = FALSE;
    BOOL bDone = FALSE;
    m_bPressed = m_rcButton.PtInRect(pt);
    pManager->RedrawControl(m_rcButton, FALSE);
    DWORD dwLastTick = ::GetTickCount();

    while (!bDone && bAlive && ::GetCapture() == hWnd)
    {
        // Messages first, so that what came in while waiting is seen before the next repeat.
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            const DWORD dwElapsed = ::GetTickCount() - dwLastTick;
            if (m_bEnabled && dwElapsed > kRepeatDelay)
            {
                Execute(TRUE);
                dwLastTick = ::GetTickCount();
                continue;
            }
            // Wait for input, or until the next repeat is due. A disabled button waits as long: its
            // loop goes on until the release, and a timed wait lets the clock (and timers) move.
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, kRepeatDelay + 1 - std::min(dwElapsed, kRepeatDelay),
                                        QS_ALLINPUT);
            continue;
        }
        switch (msg.message)
        {
        case WM_QUIT:
            ::PostQuitMessage((int)msg.wParam);
            bDone = TRUE;
            break;
        case WM_MOUSEMOVE:
            pt = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            break;
        case WM_LBUTTONUP:
            pt = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            bClick = m_rcButton.PtInRect(pt);
            bDone = TRUE;
            break;
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            bDone = msg.wParam == VK_ESCAPE;
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            bAlive = IsAlive(pManager, pItem, this);
            break;
        }
        if (!bDone && bAlive && m_bPressed != m_rcButton.PtInRect(pt))
        {
            m_bPressed = !m_bPressed;
            pManager->RedrawControl(m_rcButton, FALSE);
        }
    }

    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (bAlive)
        m_bPressed = FALSE;
    pManager->PerformMouseMove(hWnd, pt);
    pManager->RedrawControl(NULL, FALSE);
    if (bAlive && bClick)
        Execute(FALSE);
    if (pItem)
        pItem->InternalRelease();
}
