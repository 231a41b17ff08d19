#include "toolkit/commandbars/bars/XTPDockBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/docview/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPDockBar, CWnd)

namespace
{

constexpr LPCTSTR kDockBarClass = _T("XTPDockBar");
// The bar flags the layout reads: the bar may hide what does not fit, the bar fills its row.
constexpr DWORD kFlagHideWrap = 0x20;
constexpr DWORD kFlagStretched = 0x40;
// The controls layout's mode that hides what does not fit.
constexpr DWORD kModeHideWrap = 0x80;

} // namespace

CXTPDockBar::CXTPDockBar()
{
    m_arrBars.Add(nullptr);
    RegisterWindowClass();
}

CXTPDockBar::~CXTPDockBar()
{
    // The bars outlive their dock bar only when the manager goes first; they forget it.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    {
        if (m_arrBars[i] && m_arrBars[i]->GetDockBar() == this)
            m_arrBars[i]->SetDockBar(nullptr);
    }
    if (m_hWnd)
        DestroyWindow();
}

void CXTPDockBar::RegisterWindowClass()
{
    WNDCLASS wc = {};
    if (::GetClassInfo(AfxGetInstanceHandle(), kDockBarClass, &wc))
        return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kDockBarClass;
    AfxRegisterClass(&wc);
}

BOOL CXTPDockBar::Create(CWnd* pParentWnd, DWORD dwAlignStyle, UINT nID, CXTPCommandBars* pCommandBars)
{
    m_dwStyle = dwAlignStyle;
    m_pCommandBars = pCommandBars;
    RegisterWindowClass();
    return CreateEx(0, kDockBarClass, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    CRect(0, 0, 0, 0), pParentWnd, nID);
}

XTPBarPosition CXTPDockBar::GetPosition() const
{
    // The alignment, else the border a bar of that side draws.
    if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return xtpBarTop;
    if (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        return xtpBarBottom;
    if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
        return xtpBarLeft;
    return xtpBarRight;
}

CXTPToolBar* CXTPDockBar::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

int CXTPDockBar::FindBar(CXTPToolBar* pBar, int nSkipIndex) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (i != nSkipIndex && m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

int CXTPDockBar::GetRowCount() const
{
    int nRows = 0;
    for (int i = 1; i < GetCount(); ++i)
    {
        if (!m_arrBars[i])
            ++nRows;
    }
    return nRows;
}

void CXTPDockBar::DelayRecalcFrame()
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent && pParent->IsFrameWnd())
        static_cast<CFrameWnd*>(pParent)->DelayRecalcLayout();
}

void CXTPDockBar::DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect)
{
    if (!pBar)
        return;
    CRect rcWindow;
    if (pBar->GetSafeHwnd())
        pBar->GetWindowRect(&rcWindow);
    if (pBar->GetDockBar() == this && (!lpRect || CRect(lpRect) == rcWindow))
        return;

    // A new last row: the bar and its row's null.
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    const int nIndex = GetCount() - 2;

    CRect rcPreferred(0, 0, 0, 0);
    if (lpRect)
    {
        rcPreferred = *lpRect;
        if (m_hWnd)
            ScreenToClient(&rcPreferred);
    }
    if (CXTPDockContext* pDockContext = pBar->GetDockContext())
        pDockContext->SetLastDock(GetPosition(), rcPreferred);

    if (pBar->GetSafeHwnd() && ::GetParent(pBar->m_hWnd) != m_hWnd)
        pBar->SetParent(this);

    if (CXTPDockBar* pOld = pBar->GetDockBar())
        pOld->RemoveCommandBar(pBar, pOld == this ? nIndex : -1);
    pBar->SetDockBar(this);
    pBar->SetPosition(GetPosition());
    DelayRecalcFrame();
}

BOOL CXTPDockBar::RemoveCommandBar(CXTPToolBar* pBar, int nSkipIndex)
{
    const int nIndex = FindBar(pBar, nSkipIndex);
    if (nIndex < 1)
        return FALSE;
    m_arrBars.RemoveAt(nIndex);
    // A row left empty: its leading null and its own null meet.
    if (m_arrBars[nIndex - 1] == nullptr && nIndex < GetCount() && m_arrBars[nIndex] == nullptr)
        m_arrBars.RemoveAt(nIndex);
    if (pBar->GetDockBar() == this)
        pBar->SetDockBar(nullptr);
    DelayRecalcFrame();
    return TRUE;
}

int CXTPDockBar::CalcRowLayout(int nFirst, int nOffset, int nLength, BOOL bCommit)
{
    const BOOL bHorz = IsHorizontal();
    int nPos = 0;
    int nThickness = 0;
    for (int i = nFirst; i < GetCount() && m_arrBars[i]; ++i)
    {
        CXTPToolBar* pBar = m_arrBars[i];
        if (!pBar->IsVisible() || !pBar->GetSafeHwnd())
            continue;
        DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
        if (pBar->GetFlags() & kFlagStretched)
            dwMode |= LM_STRETCH;
        if (pBar->GetFlags() & kFlagHideWrap)
            dwMode |= kModeHideWrap;
        const int nBarLength = std::max(0, nLength - nPos);
        CSize sz = pBar->CalcToolBarLayout(nBarLength, dwMode | (bCommit ? LM_COMMIT : 0));
        if (bCommit)
        {
            const CRect rc = bHorz ? CRect(CPoint(nPos, nOffset), sz) : CRect(CPoint(nOffset, nPos), sz);
            CRect rcOld;
            pBar->GetWindowRect(&rcOld);
            ScreenToClient(&rcOld);
            if (rc != rcOld)
            {
                pBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                pBar->Invalidate(FALSE);
            }
        }
        nPos += bHorz ? sz.cx : sz.cy;
        nThickness = std::max(nThickness, (int)(bHorz ? sz.cy : sz.cx));
    }
    return nThickness;
}

CSize CXTPDockBar::CalcDockBarLayout(int nLength, DWORD dwMode, BOOL bCommit)
{
    const BOOL bHorz = (dwMode & LM_HORZ) != 0;
    CSize sz(0, 0);
    if (dwMode & LM_STRETCH)
        sz = bHorz ? CSize(32767, 0) : CSize(0, 32767);
    int nOffset = 0;
    for (int i = 1; i < GetCount(); ++i)
    {
        if (m_arrBars[i - 1] != nullptr)
            continue;
        if (!m_arrBars[i])
            continue;
        nOffset += CalcRowLayout(i, nOffset, nLength, bCommit);
        if (bHorz)
            sz.cy = std::max((int)sz.cy, nOffset);
        else
            sz.cx = std::max((int)sz.cx, nOffset);
    }
    return sz;
}

LRESULT CXTPDockBar::OnSizeParent(AFX_SIZEPARENTPARAMS* lpLayout)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    const BOOL bHorz = IsHorizontal();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else
        dwMode |= bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;

    CRect rect(lpLayout->rect);
    const CSize szAvail = rect.Size();
    CSize sz = CalcDockBarLayout(bHorz ? szAvail.cx : szAvail.cy, dwMode, lpLayout->hDWP != nullptr);
    sz.cx = std::min(sz.cx, szAvail.cx);
    sz.cy = std::min(sz.cy, szAvail.cy);

    if (bHorz)
    {
        lpLayout->sizeTotal.cy += sz.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, sz.cx);
        if (GetPosition() == xtpBarTop)
            lpLayout->rect.top += sz.cy;
        else
        {
            rect.top = rect.bottom - sz.cy;
            lpLayout->rect.bottom -= sz.cy;
        }
    }
    else
    {
        lpLayout->sizeTotal.cx += sz.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, sz.cy);
        if (GetPosition() == xtpBarLeft)
            lpLayout->rect.left += sz.cx;
        else
        {
            rect.left = rect.right - sz.cx;
            lpLayout->rect.right -= sz.cx;
        }
    }
    rect.right = rect.left + sz.cx;
    rect.bottom = rect.top + sz.cy;
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    if (lpLayout->hDWP)
        Invalidate(FALSE);
    return 0;
}

CXTPPaintManager* CXTPDockBar::GetPaintManager() const
{
    return m_pCommandBars ? m_pCommandBars->GetPaintManager() : XTPPaintManager();
}

LRESULT CXTPDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZEPARENT:
        return OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    {
        CPaintDC dc(this);
        GetPaintManager()->FillDockBar(&dc, this);
        return 0;
    }
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle((HDC)wParam))
            GetPaintManager()->FillDockBar(pDC, this);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
