/*
 * Lays out the bars around a window's client area and keeps their state current. RepositionBars
 * puts the free rectangle into a layout structure and sends it to each bar as WM_SIZEPARENT;
 * OnSizeParent cuts the bar's strip off that rectangle and queues the move, and what remains goes
 * to the left-over child. The moves are carried out together at the end. Shows and hides requested
 * through DelayShow wait for such a pass, and a null hDWP in the structure marks a pass that only
 * measures.
 */
#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/windows/CmdUI.h"
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/windows/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // A null hDWP means nothing is to be moved. That is so in a query, and also once
    // DeferWindowPos has failed, since its null result is stored back.
    if (!lpLayout || !lpLayout->hDWP || !hWnd)
        return;
    // Only a window that really moves is deferred.
    const HWND hWndParent = ::GetParent(hWnd);
    // GetWindowRect answers in screen coordinates, while lpRect is in the parent's client
    // coordinates, so both corners are mapped before the comparison.
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, (LPPOINT)&rectOld, 2);
    if (::EqualRect(&rectOld, lpRect))
        return;
    // The returned handle has to replace the old one, because DeferWindowPos may move its
    // structure. SWP_NOZORDER makes it ignore the null insert-after window.
    lpLayout->hDWP =
        ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                         lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

// --- CWnd's layout members -----------------------------------------------------------------

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // reposNoPosLeftOver is a flag that can accompany a mode, so it is taken out before the mode
    // is compared.
    const UINT nQuery = nFlags & ~reposNoPosLeftOver;
    layout.hDWP = nQuery == reposQuery ? nullptr : ::BeginDeferWindowPos(8);

    // Every bar child in z-order takes its side; the left-over child is remembered.
    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        // Cut to 16 bits so that an ID of -1 compares as 0xFFFF and not as a huge unsigned value.
        const UINT nIDC = (UINT)(WORD)::GetDlgCtrlID(hWndChild);
        CWnd* pWnd = FromHandlePermanent(hWndChild);
        // Tested before the range, so the left-over child is not treated as a bar even if its ID
        // lies inside it. Children without a permanent CWnd get no message.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && pWnd)
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (nQuery == reposQuery)
    {
        // What the left-over child would get.
        if (bStretch && lpRectParam)
            ::CopyRect(lpRectParam, &layout.rect);
        else if (lpRectParam)
        {
            // Without stretching, the answer is the room the bars themselves need, placed at the
            // origin.
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }

    if (nIDLeftOver != 0 && hWndLeftOver && !(nFlags & reposNoPosLeftOver))
    {
        // Here lpRectParam holds four margins, not a rectangle: (0, 30, 400, 300) with margins of
        // 2 becomes (2, 32, 398, 298).
        if (nQuery == reposExtra && lpRectParam)
        {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        // Margins can be larger than the space the bars left; the rectangle then shrinks to
        // nothing instead of turning inside out.
        if (layout.rect.right < layout.rect.left)
            layout.rect.right = layout.rect.left;
        if (layout.rect.bottom < layout.rect.top)
            layout.rect.bottom = layout.rect.top;
        CWnd* pLeftOver = FromHandle(hWndLeftOver);
        // Enlarges the rectangle by the child's own frame, so that it describes the window and not
        // just its client area.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // With adjustBorder the client edge is left out of the calculation; the other borders in the
    // styles still count.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        state.m_nID = (UINT)(WORD)::GetDlgCtrlID(hWndChild);
        // 0 and 0xFFFF (an ID of -1 cut to 16 bits) name no command, so such children are skipped.
        if (state.m_nID == 0 || state.m_nID == 0xFFFF)
            continue;
        CWnd* pChild = FromHandlePermanent(hWndChild);
        if (!pChild)
        {
            // Lends the handle to a temporary object, so that a child without a permanent CWnd can
            // be updated the same way.
            wndTemp.m_hWnd = hWndChild;
            pChild = &wndTemp;
        }
        state.m_pOther = pChild;
        // A control with its own handler for the command updates itself.
        if (pChild->OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, nullptr))
            continue;
        // Only controls that report DLGC_BUTTON are disabled for want of a handler; an edit field,
        // for example, stays usable.
        state.DoUpdate(pTarget, bDisableIfNoHndler && ::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);
    }
    // The last child's handle is only borrowed and must be let go before wndTemp is destroyed.
    wndTemp.m_hWnd = nullptr;
}

// --- CControlBar ---------------------------------------------------------------------------

CControlBar::~CControlBar()
{
    // The object is going already: its window must not delete it again on the way out.
    m_bAutoDelete = FALSE;
    DestroyWindow();
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
    // Bars keep out of each other's way. Their CBRS_ bits live in m_dwStyle, set by the bar's own
    // Create before the window is made.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

void CControlBar::PostNcDestroy()
{
    // A bar with m_bAutoDelete set must come from new, and nothing may touch the object after this
    // call.
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    const DWORD dwOld = m_dwStyle;
    // Stored before the hook runs, so OnBarStyleChange already finds the new style in m_dwStyle.
    // Setting the same style again does not call it.
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOld, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    // The first frame found is kept, and GetDockingFrame falls back on it when the bar has no
    // parent frame.
    if (!m_pDockSite)
        m_pDockSite = GetParentFrame();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame ? pFrame : m_pDockSite;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Only the borders, stretched across the frame when asked.
    CSize size;
    // 32767 stands for as long as possible; OnSizeParent trims it to the space available.
    size.cx = (bStretch && bHorz) ? 32767 : 0;
    size.cy = (bStretch && !bHorz) ? 32767 : 0;
    // Insetting an empty rectangle makes its width and height negative, and their negation is the
    // space the borders take. A top and a bottom line plus margins of 1 each give a height of -4,
    // so cy is 4.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    size.cx += (bStretch && bHorz) ? 0 : -rect.Width();
    size.cy += (bStretch && !bHorz) ? 0 : -rect.Height();
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The length argument is ignored, and of the mode bits only LM_STRETCH and LM_HORZ have an
    // effect here.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    // The border lines belong to fixed sides of the window, whereas the margins and the gripper
    // turn with the bar. The result is not clamped, because CalcFixedLayout depends on negative
    // sizes.
    const DWORD dwStyle = m_dwStyle;
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    // The gripper sits across the bar's start.
    const int nGripper = (dwStyle & CBRS_GRIPPER) ? 6 : 0;
    if (bHorz)
    {
        rect.left += m_cxLeftBorder + nGripper;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    }
    else
    {
        // Standing upright, the bar starts at its top: the left margin and gripper move there, the
        // top margin goes to the left, the bottom one to the right and the right one to the
        // bottom.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder + nGripper;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

void CControlBar::DelayShow(BOOL bShow)
{
    // The last request wins. Hiding a visible bar and then showing it again before a layout leaves
    // nothing pending.
    m_nStateFlags &= ~(delayHide | delayShow);
    if (bShow && !(GetStyle() & WS_VISIBLE))
        m_nStateFlags |= delayShow;
    else if (!bShow && (GetStyle() & WS_VISIBLE))
        m_nStateFlags |= delayHide;
}

BOOL CControlBar::IsVisible() const
{
    // Answers for the state after the pending change, so a visible window waiting to be hidden
    // already counts as hidden.
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE);
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    // Packs the alignment and border bits together with WS_VISIBLE, so that the caller can test
    // both in one value.
    DWORD dwStyle = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
    if (m_nStateFlags & (delayHide | delayShow))
    {
        const BOOL bShow = (m_nStateFlags & delayShow) != 0;
        m_nStateFlags &= ~(delayHide | delayShow);
        // With a deferred layout the show or hide goes with the moves; a query only pretends.
        if (lpLayout->hDWP)
        {
            lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, 0, 0, 0, 0,
                                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                                  (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
        else
        {
            // Put back so that the next real layout still carries out the change.
            m_nStateFlags |= bShow ? delayShow : delayHide;
        }
        dwStyle = bShow ? (dwStyle | WS_VISIBLE) : (dwStyle & ~WS_VISIBLE);
    }
    return dwStyle;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    if (!lpLayout)
        return 0;
    // Has to run before the visibility test: a bar about to hide must queue that although it takes
    // no space, and one about to show must already get its strip.
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(lpLayout->rect);
    const CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    // Cuts a stretched size of 32767 to what is left and never lets it fall below 0.
    size.cx = std::max(0, std::min(size.cx, sizeAvail.cx));
    size.cy = std::max(0, std::min(size.cy, sizeAvail.cy));
    if (dwStyle & CBRS_ORIENT_HORZ)
    {
        // sizeTotal adds up the bars' depth and keeps the largest extent along them. In a 400 by
        // 300 area, a top bar 24 high moves rect.top to 24, and a left bar that comes later starts
        // below it; z-order thus decides who gets the corners.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP)
            lpLayout->rect.top += size.cy;
        else
        {
            // A bottom bar is measured back from the lower edge: height 24 in 300 puts its top at
            // 276, which becomes the new bottom of the free area.
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    }
    else
    {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (dwStyle & CBRS_ALIGN_LEFT)
            lpLayout->rect.left += size.cx;
        else
        {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    // A bar that is not stretched is placed at its own size, although the whole strip has already
    // been taken from the free area.
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Only a visible bar, on a visible dock bar if it has one.
    if (!(GetStyle() & WS_VISIBLE) || (m_pDockBar && !(m_pDockBar->GetStyle() & WS_VISIBLE)))
        return 0;
    CWnd* pOwner = GetOwner();
    // An owner that is a frame window handles the updates; otherwise the parent frame does. wParam
    // says whether items without a handler are disabled.
    CFrameWnd* pTarget = pOwner && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

BOOL CControlBar::OnEraseBkgnd(CDC*)
{
    return TRUE; // DoPaint covers everything
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // Each CBRS_BORDER_ side gets a shadow line.
    HBRUSH hShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    // These one-pixel lines lie on the strips CalcInsideRect leaves out, and are drawn after the
    // background so that it does not cover them.
    if (m_dwStyle & CBRS_BORDER_LEFT)
        ::FillRect(pDC->m_hDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), hShadow);
    if (m_dwStyle & CBRS_BORDER_TOP)
        ::FillRect(pDC->m_hDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), hShadow);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        ::FillRect(pDC->m_hDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), hShadow);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        ::FillRect(pDC->m_hDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), hShadow);
}
