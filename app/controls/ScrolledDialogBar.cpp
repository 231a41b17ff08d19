/*
 * Lets a tall dialog be dragged up and down inside a shorter bar that owns it. The inner dialog
 * tracks the mouse from press to release and moves itself within limits taken from both heights.
 * The bar fits the dialog's width to its own on each size or position change, routes keyboard
 * messages through dialog handling, and deletes the dialog when its window is destroyed.
 */
#include "app/controls/ScrolledDialogBar.h"

#include "resources/resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CScrolledInnerDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CScrolledInnerDlg::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    m_bDragging = TRUE;
    m_ptPress = point;
    ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_DRAG_HAND)));
}

void CScrolledInnerDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    // The button state is checked as well as the flag, so a move with the button up never drags.
    if (!m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CRect rcParent, rcDlg;
    pParent->GetClientRect(&rcParent);
    GetWindowRect(&rcDlg);
    // The point is in the dialog's own coordinates, so the dialog follows the mouse while the
    // press point stays where it was inside it.
    m_nTop += point.y - m_ptPress.y;
    // A bar of 300 and a dialog of 500 allow tops from -199 to -1. The upper limit is applied
    // last, so a dialog shorter than the bar ends at -1.
    m_nTop = std::max(m_nTop, rcParent.Height() - rcDlg.Height() + 1);
    m_nTop = std::min(m_nTop, -1);
    SetWindowPos(nullptr, 0, m_nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrolledInnerDlg::OnLButtonUp(UINT, CPoint)
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BEGIN_MESSAGE_MAP(CScrolledDialogBar, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CScrolledDialogBar::~CScrolledDialogBar()
{
    // The window goes while this object's handlers still run, so the dialog is freed by OnDestroy.
    if (m_hWnd)
        DestroyWindow();
    // After OnDestroy this pointer is null and the delete does nothing; it matters for a bar that
    // never had a window.
    delete m_pInnerDlg;
}

void CScrolledDialogBar::SetInnerDialog(CScrolledInnerDlg* pDlg)
{
    m_pInnerDlg = pDlg;
    if (m_pInnerDlg)
        m_pInnerDlg->ShowWindow(SW_SHOWNORMAL);
}

BOOL CScrolledDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // Tab, arrows and similar keys then work among the bar's children as in a dialog. A key used
    // this way goes no further.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsChild(m_hWnd, pMsg->hwnd) &&
        ::IsDialogMessage(m_hWnd, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

int CScrolledDialogBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This rectangle is provisional; Layout fits the control to the bar.
    m_wndStatic.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 22, 253, 500), this, 0);
    return 0;
}

void CScrolledDialogBar::Layout()
{
    CRect rc;
    GetClientRect(&rc);
    if (m_wndStatic.m_hWnd)
        m_wndStatic.SetWindowPos(nullptr, 0, 1, rc.Width(), rc.Height() - 1, SWP_NOZORDER | SWP_NOACTIVATE);
    // Sizing can happen before a dialog is set. Its height is kept, since the part beyond the bar
    // is what dragging reveals.
    if (m_pInnerDlg && m_pInnerDlg->m_hWnd)
    {
        CRect rcDlg;
        m_pInnerDlg->GetWindowRect(&rcDlg);
        m_pInnerDlg->SetWindowPos(nullptr, 0, 0, rc.Width(), rcDlg.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CScrolledDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Layout();
}

void CScrolledDialogBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    Layout();
}

void CScrolledDialogBar::OnDestroy()
{
    // Child windows still exist while their parent handles this message. Clearing the pointer
    // keeps the destructor from deleting the dialog again.
    delete m_pInnerDlg;
    m_pInnerDlg = nullptr;
    CWnd::OnDestroy();
}
