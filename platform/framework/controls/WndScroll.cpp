// CWnd's scroll-bar members: each works on the scroll-bar control GetScrollBarCtrl names for the bar,
// else on the window's own bar. They stand with the controls because they work through CScrollBar.
#include "platform/framework/controls/ScrollBar.h"

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // Naming no control sends the other members here to the window's own bar.
    return nullptr;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        return bar->SetScrollPos(nPos, bRedraw);
    // Either route returns the position before the change.
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        return bar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        bar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        bar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo)
        return FALSE;
    // The size is filled in for the caller on both routes, but fMask is not: the caller must set
    // it to say which fields are valid.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        bar->SetScrollInfo(lpScrollInfo, bRedraw);
    else
        ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // TRUE says only that a structure was given; the results of the calls above are not passed on.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        return bar->GetScrollInfo(lpScrollInfo, nMask);
    // This route overwrites the caller's cbSize and fMask, so nMask alone selects what is fetched.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        return bar->GetScrollLimit();
    SCROLLINFO info{};
    // The last reachable position depends on the page size as well as the range, so both are
    // requested. A bar that cannot be queried gives 0.
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    return plat::ScrollLimit(info);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    // Each bar is handled by itself because one may have a control while the other is the window's
    // own; GetScrollBarCtrl is asked about a single bar.
    if (nBar == SB_BOTH)
    {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
        return;
    }
    // The two routes look different: a disabled control stays visible, whereas the window's own
    // bar is hidden, which also changes the client area.
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        bar->EnableWindow(bEnable);
    else
        ::ShowScrollBar(m_hWnd, nBar, bEnable);
}
