/*
 * Combines a header, a tree and a separate horizontal scroll bar into one control and keeps them
 * aligned. The shared state is the tree's m_nOffset and m_nColumnsWidth: scrolling changes the
 * first, resizing columns the second, and the header's position and the tree's painting follow.
 * Initialize must create the children before anything else is useful; SubclassDlgItem does so
 * after attaching to a dialog's control. Size, move and column changes all end in
 * UpdateScrollBars, while notifications from the children go to the parent before the frame sorts
 * or lays out in response.
 */
#include "app/controls/TLFrame.h"

#include "resources/resource.h"

#include <algorithm>

namespace
{

constexpr int kLineStep = 10; // pixels per arrow click of the horizontal bar

} // namespace

BOOL RegisterTreeListClass()
{
    WNDCLASS wndcls = {};
    // CS_GLOBALCLASS lets windows be created by this class name from any module of the process,
    // whichever instance handle they pass.
    wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wndcls.lpszClassName = TREELIST_CLASSNAME;
    return AfxRegisterClass(&wndcls);
}

BEGIN_MESSAGE_MAP(CTLFrame, CWnd)
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CTLFrame::~CTLFrame()
{
    // Destroying the window here lets its messages arrive while the members they use still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTLFrame::Initialize()
{
    CRect rc;
    GetClientRect(&rc);
    CNewHeaderCtrl& header = m_tree.m_wndHeader;
    // The header starts one pixel above and left of the client area, so its outermost edge is
    // clipped.
    if (!header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(-1, -1, rc.Width(), kHeaderHeight - 1), this,
                       IDC_HEADER))
        return FALSE;

    // Without its picture the header only goes without sort marks.
    if (m_imgList.Create(IDB_SORT_MARKS, 16, 10, RGB(0, 0, 0)))
    {
        m_imgList.SetBkColor(RGB(0x00, 0xFF, 0xFF));
        header.SetSortImageList(&m_imgList);
    }

    // The sizes given to the tree and the scroll bar below are only starting values; the
    // UpdateScrollBars call at the end sets the final ones.
    const int cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                       CRect(0, kHeaderHeight, rc.Width() - 5, kHeaderHeight + rc.Height() - cyHScroll - 4), this,
                       IDC_TREE))
        return FALSE;
    m_tree.m_pFrame = this;

    if (CFont* pFont = m_tree.GetFont())
    {
        // The header gets its own copy of the tree's font, held by this object for as long as the
        // header may use it.
        LOGFONT lf = {};
        pFont->GetLogFont(&lf);
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
        header.SetFont(&m_font);
    }

    if (!m_horScrollBar.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE,
                               CRect(0, rc.bottom - cyHScroll, std::max(0, rc.Width() - cxVScroll), rc.bottom), this,
                               IDC_HSCROLL))
        return FALSE;
    m_horScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);

    SortTree(0, TRUE);
    UpdateScrollBars();
    return TRUE;
}

BOOL CTLFrame::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!CWnd::SubclassDlgItem(nID, pParent))
        return FALSE;
    return Initialize();
}

int CTLFrame::TreeClientWidth() const
{
    CRect rc;
    m_tree.GetClientRect(&rc);
    return rc.Width();
}

void CTLFrame::UpdateScrollBars()
{
    // Moving the children can send messages that lead back here, so a nested call returns at once.
    // Size messages that arrive before the tree exists end here too.
    if (!m_hWnd || !m_tree.m_hWnd || m_bLayingOut)
        return;
    m_bLayingOut = true;
    CRect rc;
    GetClientRect(&rc);
    const int cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int total = m_tree.m_nColumnsWidth;

    // The tree's client width depends on its own vertical bar; the bar below may take its height.
    auto placeTree = [&](bool withBar)
    {
        const CRect want(0, kHeaderHeight, rc.right,
                         std::max<int>(kHeaderHeight, rc.bottom - (withBar ? cyHScroll : 0)));
        CRect now;
        m_tree.GetWindowRect(&now);
        ScreenToClient(&now);
        // Leaving an unchanged tree alone avoids needless size messages and repainting.
        if (now != want)
            m_tree.SetWindowPos(nullptr, want.left, want.top, want.Width(), want.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The layout starts from the bar's present state and is corrected at most once, so it cannot
    // alternate. The width is measured again after the correction, because a change of height can
    // add or remove the tree's vertical bar.
    bool withBar = (m_horScrollBar.GetStyle() & WS_VISIBLE) != 0;
    placeTree(withBar);
    int client = TreeClientWidth();
    if ((total > client) != withBar)
    {
        withBar = total > client;
        placeTree(withBar);
        client = TreeClientWidth();
    }

    if (m_horScrollBar.m_hWnd)
    {
        m_horScrollBar.SetWindowPos(nullptr, 0, rc.bottom - cyHScroll, std::max(0, rc.Width() - cxVScroll), cyHScroll,
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        if (!withBar)
        {
            // Everything fits, so a leftover offset would only hide the first column's start.
            m_tree.m_nOffset = 0;
            m_horScrollBar.SetScrollRange(0, 0, FALSE);
            m_horScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
            m_horScrollBar.ShowWindow(SW_HIDE);
        }
        else
        {
            // The range is the largest useful offset: columns of 500 in a client of 400 scroll
            // from 0 to 100. If the client grows to 450, an offset of 80 is pulled back to 50.
            const int range = total - client;
            m_tree.m_nOffset = std::clamp(m_tree.m_nOffset, 0, range);
            m_horScrollBar.ShowWindow(SW_SHOW);
            m_horScrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
            m_horScrollBar.SetScrollRange(0, range, FALSE);
            m_horScrollBar.SetScrollPos(m_tree.m_nOffset, TRUE);
        }
    }

    // The header reaches past the last column to the next whole client width, one pixel wider
    // than the frame at its left.
    const int unit = std::max(1, client);
    // Rounding up to whole client widths turns a total of 500 with a client of 400 into 899 / 400
    // * 400 = 800. With no columns the width is still at least one client width, and unit is never
    // 0.
    const int width = std::max<int>(rc.Width(), std::max(unit, (total + unit - 1) / unit * unit));
    CNewHeaderCtrl& header = m_tree.m_wndHeader;
    if (header.m_hWnd)
        header.SetWindowPos(nullptr, -1 - m_tree.m_nOffset, -1, width + 1, kHeaderHeight,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    m_bLayingOut = false;
}

void CTLFrame::ScrollTo(int nOffset)
{
    // Callers may pass any offset; it is limited here to the range UpdateScrollBars uses. Sizes do
    // not change, so only the scroll position, the header and the tree's picture need updating.
    const int range = std::max(0, m_tree.m_nColumnsWidth - TreeClientWidth());
    nOffset = std::clamp(nOffset, 0, range);
    if (nOffset == m_tree.m_nOffset)
        return;
    m_tree.m_nOffset = nOffset;
    m_horScrollBar.SetScrollPos(nOffset, TRUE);
    m_tree.m_wndHeader.SetWindowPos(nullptr, -1 - nOffset, -1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tree.Invalidate();
}

void CTLFrame::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The handles are compared as well, since a different wrapper object may stand for the same
    // scroll bar window.
    if (pScrollBar != &m_horScrollBar && (!pScrollBar || pScrollBar->m_hWnd != m_horScrollBar.m_hWnd))
    {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int page = std::max(1, TreeClientWidth());
    int offset = m_tree.m_nOffset;
    switch (nSBCode)
    {
    case SB_LINELEFT:
        offset -= kLineStep;
        break;
    case SB_LINERIGHT:
        offset += kLineStep;
        break;
    case SB_PAGELEFT:
        offset -= page;
        break;
    case SB_PAGERIGHT:
        offset += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        offset = static_cast<int>(nPos);
        break;
    case SB_LEFT:
        offset = 0;
        break;
    case SB_RIGHT:
        // This lies beyond the last useful offset on purpose; ScrollTo cuts it to the range.
        offset = m_tree.m_nColumnsWidth;
        break;
    default:
        return;
    }
    ScrollTo(offset);
}

// Visits the tree depth first, each parent before its children. The callback runs before the
// children are fetched, so it may reorder them, as SortTree does. It must not delete the item it
// is given, which is still needed to find the next sibling.
void CTLFrame::ForEachItem(HTREEITEM hItem, const std::function<void(HTREEITEM)>& fn)
{
    HTREEITEM hChild = hItem == TVI_ROOT ? m_tree.GetRootItem() : m_tree.GetChildItem(hItem);
    while (hChild)
    {
        fn(hChild);
        ForEachItem(hChild, fn);
        hChild = m_tree.GetNextSiblingItem(hChild);
    }
}

void CTLFrame::SortTree(int nColumn, BOOL bAscending)
{
    // The top level is sorted before the walk begins, so the walk never reorders the siblings it
    // is stepping through.
    m_tree.SortItems(nColumn, bAscending, TVI_ROOT);
    ForEachItem(TVI_ROOT,
                [&](HTREEITEM hItem)
                {
                    if (m_tree.GetChildItem(hItem))
                        m_tree.SortItems(nColumn, bAscending, hItem);
                });
}

void CTLFrame::OnHeaderClick(int nColumn)
{
    CNewHeaderCtrl& header = m_tree.m_wndHeader;
    // The old state has to be read before the loop clears every mark. An unsorted or descending
    // column becomes ascending, an ascending one descending.
    const int state = header.GetSortState(nColumn);
    const BOOL bAscending = state == CNewHeaderCtrl::sortNone || state == CNewHeaderCtrl::sortDescending;
    for (int c = 0; c < header.GetItemCount(); ++c)
        header.SetSortState(c, CNewHeaderCtrl::sortNone);
    header.SetSortState(nColumn, bAscending ? CNewHeaderCtrl::sortAscending : CNewHeaderCtrl::sortDescending);
    SortTree(nColumn, bAscending);
    m_tree.Invalidate();
}

void CTLFrame::OnColumnsResized()
{
    const int client = TreeClientWidth();
    const int oldTotal = m_tree.m_nColumnsWidth;
    // This must be worked out before RecalcColumnsWidth replaces the total. With a client of 400,
    // a total of 600 and an offset of 200 the view is at its end; if the total falls to 550, the
    // offset becomes 150.
    const bool atEnd = m_tree.m_nOffset > 0 && m_tree.m_nOffset >= oldTotal - client;
    m_tree.RecalcColumnsWidth();
    const int total = m_tree.m_nColumnsWidth;
    // Columns that got narrower while the view stood at their end keep their right end at the
    // client's right edge.
    if (total < oldTotal && atEnd && total > client)
        m_tree.m_nOffset = total - client;
    UpdateScrollBars();
    m_tree.Invalidate();
}

BOOL CTLFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    bool bForwarded = false;
    LRESULT parentResult = 0;
    // The parent hears of a notification before the frame acts on it, so during a header click it
    // still sees the old order. A HDN_ITEMCHANGED bearing the tree's id is kept back.
    if (!(pNMHDR->code == HDN_ITEMCHANGED && wParam == IDC_TREE))
        if (CWnd* pParent = GetParent())
        {
            parentResult = pParent->SendMessage(WM_NOTIFY, wParam, lParam);
            bForwarded = true;
        }
    if (pNMHDR->hwndFrom == m_tree.m_wndHeader.m_hWnd)
    {
        if (pNMHDR->code == HDN_ITEMCLICK)
            OnHeaderClick(reinterpret_cast<const NMHEADER*>(lParam)->iItem);
        else if (pNMHDR->code == HDN_ITEMCHANGED)
            OnColumnsResized();
    }
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    // What the control does not handle itself, the parent's answer decides (a refused selection).
    *pResult = parentResult;
    // Returning TRUE after forwarding makes the parent's answer in *pResult count as the result.
    return bForwarded;
}

void CTLFrame::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The point is passed on unchanged; the -1, -1 of a menu opened from the keyboard survives the
    // packing into two 16-bit halves.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(plat::SafeHwnd(pWnd)),
                             MAKELPARAM(point.x, point.y));
}

void CTLFrame::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    UpdateScrollBars();
}

void CTLFrame::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    UpdateScrollBars();
}
