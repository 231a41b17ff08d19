/*
 * Keeps the bars docked at one side of a frame in rows and lays those rows out. Every operation
 * shares one flat array in which a null opens the array and another null closes each row, so "null
 * A B null C null" is two rows. Docking, moving and removing edit that array and then ask the
 * frame for a delayed layout. The layout arrives as WM_SIZEPARENT: OnSizeParent has the array
 * split into rows, each row is fitted to the available length, bars that do not fit wrap on to
 * further rows, and the total thickness is taken off the frame's free rectangle. The same path
 * either measures or moves windows, depending on the commit flag.
 */
#include "toolkit/commandbars/bars/XTPDockBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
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
// A bar with this flag is laid out with LM_STRETCH, and AdjustStretchedRows gives it a row of its
// own.
constexpr DWORD kFlagStretched = 0x40;
// The bar fills the room between its neighbours in its row.
constexpr DWORD kFlagFillRow = 0x100000;
// The controls layout's mode that hides what does not fit.
constexpr DWORD kModeHideWrap = 0x80;

} // namespace

CXTPDockBar::CXTPDockBar()
{
    // The leading null must stay at index 0: loops over the bars start at 1, and the row edits
    // read the entry before a bar without a bounds check.
    m_arrBars.Add(nullptr);
    RegisterWindowClass();
}

CXTPDockBar::~CXTPDockBar()
{
    // The bars outlive their dock bar only when the manager goes first; they forget it.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    {
        // A bar that has since been docked elsewhere keeps its newer dock bar.
        if (m_arrBars[i] && m_arrBars[i]->GetDockBar() == this)
            m_arrBars[i]->SetDockBar(nullptr);
    }
    if (m_hWnd)
        DestroyWindow();
}

// May be called repeatedly: a class already registered for this module is left as it is. The class
// has no background brush, since painting covers the whole window.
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

// The alignment style goes to m_dwStyle, not to the window style, and is stored before the window
// exists so that messages sent during creation already find the right side. The window starts
// empty and gets its rectangle from OnSizeParent.
BOOL CXTPDockBar::Create(CWnd* pParentWnd, DWORD dwAlignStyle, UINT nID, CXTPCommandBars* pCommandBars)
{
    m_dwStyle = dwAlignStyle;
    m_pCommandBars = pCommandBars;
    RegisterWindowClass();
    return CreateEx(0, kDockBarClass, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    CRect(0, 0, 0, 0), pParentWnd, nID);
}

// The sides are tested in the order top, bottom, left, so a style with bits of several sides takes
// the first match, and one with none of these bits counts as right.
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

// Null means either an index out of range or a row separator, so a caller walking the rows must
// check the index against GetCount itself.
CXTPToolBar* CXTPDockBar::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

// nSkipIndex lets a caller find the older of two entries while a bar is being docked again in the
// same dock bar and stands in the array twice. A null pBar matches the separator at index 0, which
// is why callers treat any index below 1 as not found.
int CXTPDockBar::FindBar(CXTPToolBar* pBar, int nSkipIndex) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (i != nSkipIndex && m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

// Counts the closing nulls, so it starts past the leading one: a new dock bar has 0 rows. Rows
// whose bars are all hidden count too.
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

// Does nothing before the window exists or when the parent is not a frame; the array edits still
// stand and show at the next layout.
void CXTPDockBar::DelayRecalcFrame()
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent && pParent->IsFrameWnd())
        static_cast<CFrameWnd*>(pParent)->DelayRecalcLayout();
}

BOOL CXTPDockBar::HasRibbon() const
{
    CXTPMenuBar* pMenuBar = m_pCommandBars ? m_pCommandBars->GetMenuBar() : nullptr;
    return pMenuBar && pMenuBar->GetType() == xtpBarTypeRibbon && pMenuBar->GetDockBar() == this;
}

// Walks the rows with a running far edge and decides at each closing null. With rows at 0 to 26
// and 26 to 52, a centre of 30 joins the second row at its front, a centre of exactly 26 makes a
// new row between the two, and 60 makes a new last row. Returns the new entry's index, which
// DockCommandBar needs to tell it from an older entry of the same bar.
int CXTPDockBar::InsertBarAtPoint(CXTPToolBar* pBar, CRect /*rcBar*/, CPoint ptCenter)
{
    const BOOL bHorz = IsHorizontal();
    const int nCenter = bHorz ? ptCenter.y : ptCenter.x;
    const BOOL bRibbon = HasRibbon();
    int nStart = 0;   // the null that began the current row
    int nFar = 0;     // the current row's far edge
    int nPrevFar = 0; // the previous row's
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPToolBar* pEntry = m_arrBars[i];
        if (pEntry)
        {
            // Hidden bars add nothing to the far edge, so a row of hidden bars is passed over.
            if (pEntry->IsVisible() && pEntry->GetSafeHwnd() && m_hWnd)
            {
                CRect rc;
                pEntry->GetWindowRect(&rc);
                ScreenToClient(&rc);
                nFar = std::max(nFar, (int)(bHorz ? rc.bottom : rc.right));
            }
            continue;
        }
        // While a ribbon is docked here no bar joins the first row; a centre inside that row falls
        // through to the next row or to a new last one.
        const BOOL bReserved = bRibbon && nStart == 0 && i > 0;
        if (!bReserved && nCenter < nFar)
        {
            m_arrBars.InsertAt(nStart + 1, pBar);
            // At i == 0 the far edge is still 0, so only a negative centre, before the dock bar's
            // start, gets here. In both cases the added null closes a row holding just this bar.
            if (i == 0 || nCenter == nPrevFar)
                m_arrBars.InsertAt(nStart + 2, (CXTPToolBar*)nullptr);
            return nStart + 1;
        }
        nPrevFar = nFar;
        nStart = i;
    }
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    return GetCount() - 2;
}

// Puts each stretched bar alone in its row: "null A S B null" becomes "null A null S null B null"
// when S is stretched. It has to run after every insertion, since a bar may have been put in a
// stretched bar's row.
void CXTPDockBar::AdjustStretchedRows()
{
    for (int i = 1; i < GetCount(); ++i)
    {
        CXTPToolBar* pBar = m_arrBars[i];
        if (!pBar || !(pBar->GetFlags() & kFlagStretched))
            continue;
        // The insertion moves the bar up by one, and i++ follows it so that the test below looks
        // at the entry after the bar.
        if (m_arrBars[i - 1])
            m_arrBars.InsertAt(i++, (CXTPToolBar*)nullptr);
        if (i + 1 < GetCount() && m_arrBars[i + 1])
            m_arrBars.InsertAt(i + 1, (CXTPToolBar*)nullptr);
    }
}

// lpRect is in screen coordinates; without it the bar gets a new last row. The new entry is added
// before the old one is removed, so for a moment the array can hold the bar twice. A bar already
// docked here is left alone when no rectangle, or its present one, is given.
void CXTPDockBar::DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect)
{
    if (!pBar)
        return;
    CRect rcWindow;
    if (pBar->GetSafeHwnd())
        pBar->GetWindowRect(&rcWindow);
    if (pBar->GetDockBar() == this && (!lpRect || CRect(lpRect) == rcWindow))
        return;

    int nIndex = 0;
    CRect rcPreferred(0, 0, 0, 0);
    if (lpRect)
    {
        rcPreferred = *lpRect;
        if (m_hWnd)
            ScreenToClient(&rcPreferred);
        nIndex = InsertBarAtPoint(pBar, rcPreferred, rcPreferred.CenterPoint());
    }
    else
    {
        // A new last row: the bar and its row's null.
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        nIndex = GetCount() - 2;
    }
    // CalcRowLayout later reads this rectangle's left or top as the bar's wanted place in its row.
    // An empty rectangle asks for the row's start.
    if (CXTPDockContext* pDockContext = pBar->GetDockContext())
        pDockContext->SetLastDock(GetPosition(), rcPreferred);

    if (pBar->GetSafeHwnd() && ::GetParent(pBar->m_hWnd) != m_hWnd)
        pBar->SetParent(this);

    // Removal clears the bar's dock bar, so SetDockBar must come after it. In the same dock bar
    // the new entry's index is skipped, so that the old entry is the one removed.
    if (CXTPDockBar* pOld = pBar->GetDockBar())
        pOld->RemoveCommandBar(pBar, pOld == this ? nIndex : -1);
    pBar->SetDockBar(this);
    pBar->SetPosition(GetPosition());
    AdjustStretchedRows();
    DelayRecalcFrame();
}

// The bar gets a new row ahead of the others rather than joining the present first row: moving B
// in "null A null B null" gives "null B null A null".
void CXTPDockBar::MoveToFirstRow(CXTPToolBar* pBar)
{
    const int nIndex = FindBar(pBar);
    if (nIndex < 1)
        return;
    m_arrBars.RemoveAt(nIndex);
    // Without this, a row that held only this bar would leave two adjacent nulls, which
    // GetRowCount would count as a row.
    if (m_arrBars[nIndex - 1] == nullptr && nIndex < GetCount() && m_arrBars[nIndex] == nullptr)
        m_arrBars.RemoveAt(nIndex);
    m_arrBars.InsertAt(1, (CXTPToolBar*)nullptr);
    m_arrBars.InsertAt(1, pBar);
    AdjustStretchedRows();
    DelayRecalcFrame();
}

// Returns FALSE when the bar has no entry here other than the one at nSkipIndex. The window keeps
// its parent; only the array and the bar's dock bar pointer change.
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

// A bar that may hide controls does so unless the options show wrapped controls and do not force
// hiding. Without options it hides them. The resulting mode also decides whether CalcRowLayout may
// shrink the bar.
DWORD CXTPDockBar::GetBarMode(CXTPToolBar* pBar) const
{
    DWORD dwMode = IsHorizontal() ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    if (pBar->GetFlags() & kFlagStretched)
        dwMode |= LM_STRETCH;
    if (pBar->GetFlags() & kFlagHideWrap)
    {
        const CXTPCommandBarsOptions* pOptions = m_pCommandBars ? m_pCommandBars->GetCommandBarsOptions() : nullptr;
        if (!pOptions || !pOptions->bShowHiddenWrappedControls || pOptions->bHideWrappedControlsAlways)
            dwMode |= kModeHideWrap;
    }
    return dwMode;
}

// Fits one row into nLength and returns its thickness, or -1 with the bar to move on in ppFail. It
// places the bars where they were last docked, resolves overlaps, shrinks them if the row is too
// long, and moves windows only with bCommit. The -1 exit comes before any window is moved, so the
// caller can retry with fewer bars.
int CXTPDockBar::CalcRowLayout(const std::vector<CXTPToolBar*>& row, int nOffset, int nLength, BOOL bCommit,
                               CXTPToolBar** ppFail)
{
    const BOOL bHorz = IsHorizontal();
    // Sizes and rectangles run along x; a vertical dock bar's are exchanged in and out.
    auto along = [bHorz](CSize sz) { return bHorz ? sz : CSize(sz.cy, sz.cx); };

    CDockInfoArray arrInfo;
    std::vector<DWORD> arrMode;
    for (int i = 0; i < (int)row.size(); ++i)
    {
        CXTPToolBar* pBar = row[i];
        const DWORD dwMode = GetBarMode(pBar);
        const CSize sz = along(pBar->CalcToolBarLayout(nLength, dwMode));
        // Only the position comes from the last docking; the size is the one just calculated.
        CRect rcLast = pBar->GetDockContext() ? pBar->GetDockContext()->GetLastDockRect() : CRect(0, 0, 0, 0);
        const int nPos = bHorz ? rcLast.left : rcLast.top;
        DOCK_INFO info;
        info.pBar = pBar;
        info.rcBar = CRect(CPoint(nPos, 0), sz);
        info.rcPreferred = info.rcBar;
        info.nIndex = i;
        arrInfo.push_back(info);
    }
    // Bars wanting the same place keep their row order because the sort is stable. nIndex
    // remembers that order for the overlap passes, and the modes are collected again afterwards to
    // match the sorted order.
    std::stable_sort(arrInfo.begin(), arrInfo.end(),
                     [](const DOCK_INFO& a, const DOCK_INFO& b) { return a.rcBar.left < b.rcBar.left; });
    for (const DOCK_INFO& info : arrInfo)
        arrMode.push_back(GetBarMode(info.pBar));
    const int nCount = (int)arrInfo.size();

    // Overlaps: the bar that came later in the row, or follows one that moved, gives way.
    std::vector<BOOL> arrMoved(nCount, FALSE);
    for (int i = 1; i < nCount; ++i)
    {
        DOCK_INFO& info = arrInfo[i];
        const DOCK_INFO& prev = arrInfo[i - 1];
        if (info.rcBar.left < prev.rcBar.right && (info.nIndex > prev.nIndex || arrMoved[i - 1]))
        {
            info.rcBar.OffsetRect(prev.rcBar.right - info.rcBar.left, 0);
            arrMoved[i] = TRUE;
        }
    }
    // The second pass runs from the end back and pushes bars towards the start, so it must not see
    // the moves of the first.
    std::fill(arrMoved.begin(), arrMoved.end(), FALSE);
    for (int i = nCount - 1; i >= 0; --i)
    {
        DOCK_INFO& info = arrInfo[i];
        const BOOL bLast = i == nCount - 1;
        const int nBound = bLast ? nLength : (int)arrInfo[i + 1].rcBar.left;
        if (info.rcBar.right > nBound && (bLast || info.nIndex > arrInfo[i + 1].nIndex || arrMoved[i + 1]))
        {
            info.rcBar.OffsetRect(nBound - info.rcBar.right, 0);
            arrMoved[i] = TRUE;
        }
    }
    // Settles what is left, pushing bars on from 0. Take A at 0 to 100 and B at 50 to 150, where B
    // comes first in the row: the first pass leaves B, the second moves A to -50, and here A
    // returns to 0 and B goes to 100. The bars no longer overlap, but may now run past nLength.
    for (int i = 0; i < nCount; ++i)
    {
        const int nMin = i == 0 ? 0 : (int)arrInfo[i - 1].rcBar.right;
        if (arrInfo[i].rcBar.left < nMin)
            arrInfo[i].rcBar.OffsetRect(nMin - arrInfo[i].rcBar.left, 0);
    }

    // Too long: each bar shrinks towards its least length, packed from the end back.
    if (nCount > 0 && arrInfo.back().rcBar.right > nLength)
    {
        int nTotal = 0;
        for (int i = 0; i < nCount; ++i)
        {
            DOCK_INFO& info = arrInfo[i];
            // Laying the bar out at length 1 yields its least length; a bar that may not hide
            // controls cannot shrink below its full width.
            info.nMinWidth = (arrMode[i] & kModeHideWrap) ? (int)along(info.pBar->CalcToolBarLayout(1, arrMode[i])).cx
                                                          : info.rcBar.Width();
            // The least room the bars before this one need, and so the lowest left edge this bar
            // may take.
            info.nTotalWidth = nTotal;
            nTotal += info.nMinWidth;
        }
        int nBound = nLength;
        for (int i = nCount - 1; i >= 0; --i)
        {
            DOCK_INFO& info = arrInfo[i];
            // The left edge is the bar's wanted place or nearer the start, but never makes the bar
            // wider than its full width, cuts into the least room of the bars before it, or leaves
            // it narrower than its own least.
            int nLeft = std::min((int)info.rcBar.left, (int)info.rcPreferred.left);
            nLeft = std::max(nLeft, nBound - info.rcBar.Width());
            nLeft = std::max(nLeft, info.nTotalWidth);
            nLeft = std::min(nLeft, nBound - info.nMinWidth);
            // With a length of 200 and bars of 150 and 100 that cannot shrink, the second's left
            // edge is held at 100, below the 150 the first needs, so the last bar must go. A
            // single bar never fails: it is cut to the length instead, which lets the wrapping in
            // CalcRowGroupLayout end.
            if (nLeft < info.nTotalWidth && nCount > 1)
            {
                if (ppFail)
                    *ppFail = arrInfo.back().pBar;
                return -1;
            }
            info.rcBar.left = std::max(nLeft, 0);
            info.rcBar.right = nBound;
            nBound = info.rcBar.left;
        }
    }

    // The final widths can change how a bar wraps, so each is laid out again, and the thickest
    // sets the row's thickness.
    int nThickness = 0;
    for (int i = 0; i < nCount; ++i)
    {
        DOCK_INFO& info = arrInfo[i];
        const CSize sz = along(info.pBar->CalcToolBarLayout(std::max(0, (int)info.rcBar.Width()), arrMode[i]));
        info.rcBar.right = info.rcBar.left + sz.cx;
        info.rcBar.bottom = info.rcBar.top + sz.cy;
        nThickness = std::max(nThickness, (int)sz.cy);
    }
    if (!bCommit)
        return nThickness;

    for (int i = 0; i < nCount; ++i)
    {
        DOCK_INFO& info = arrInfo[i];
        CXTPToolBar* pBar = info.pBar;
        DWORD dwMode = arrMode[i] | LM_COMMIT;
        int nBarLength = info.rcBar.Width();
        // Takes the space from the previous bar's end to the next bar's start, or to the row's
        // ends, and the full row thickness. Earlier bars already have their final rectangles here.
        if (pBar->GetFlags() & kFlagFillRow)
        {
            info.rcBar.left = i == 0 ? 0 : (int)arrInfo[i - 1].rcBar.right;
            info.rcBar.right = i == nCount - 1 ? nLength : (int)arrInfo[i + 1].rcBar.left;
            nBarLength = std::max(0, (int)info.rcBar.Width());
            dwMode |= LM_STRETCH;
        }
        CSize sz = along(pBar->CalcToolBarLayout(nBarLength, dwMode));
        if (pBar->GetFlags() & kFlagFillRow)
            sz = CSize(nBarLength, nThickness);
        CRect rc(CPoint(info.rcBar.left, nOffset), sz);
        // Back from the row's axis to the window's: for a vertical dock bar the offset across the
        // rows becomes the left edge.
        if (!bHorz)
            rc = CRect(rc.top, rc.left, rc.bottom, rc.right);
        // Records the side but hands back the same rectangle, so a bar pushed aside now returns to
        // its wanted place when there is room again.
        if (CXTPDockContext* pDockContext = pBar->GetDockContext())
            pDockContext->SetLastDock(GetPosition(), pDockContext->GetLastDockRect());
        CRect rcOld;
        pBar->GetWindowRect(&rcOld);
        ScreenToClient(&rcOld);
        // Unchanged bars are not moved or repainted.
        if (rc != rcOld)
        {
            pBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            pBar->Invalidate(FALSE);
        }
    }
    return nThickness;
}

// Splits one stored row into as many shown rows as it needs and returns their total thickness. The
// row is a copy, so the array keeps the bars together and they rejoin once the length allows.
int CXTPDockBar::CalcRowGroupLayout(std::vector<CXTPToolBar*> row, int nOffset, int nLength, BOOL bCommit)
{
    int nTotal = 0;
    while (!row.empty())
    {
        std::vector<CXTPToolBar*> next;
        int nThickness = -1;
        for (;;)
        {
            CXTPToolBar* pFail = nullptr;
            nThickness = CalcRowLayout(row, nOffset, nLength, bCommit, &pFail);
            if (nThickness >= 0 || !pFail)
                break;
            // The bar that does not fit goes on to the following row, ahead of those taken before.
            row.erase(std::find(row.begin(), row.end(), pFail));
            // Inserted at the front to keep the order: if C fails and then B, the following row is
            // B, C.
            next.insert(next.begin(), pFail);
        }
        nTotal += std::max(0, nThickness);
        nOffset += std::max(0, nThickness);
        row = std::move(next);
    }
    return nTotal;
}

// Adds up the rows' thickness; a row without visible bars takes no space. Along the rows the size
// is 32767 when stretching, which OnSizeParent cuts to the room available.
CSize CXTPDockBar::CalcDockBarLayout(int nLength, DWORD dwMode, BOOL bCommit)
{
    const BOOL bHorz = (dwMode & LM_HORZ) != 0;
    CSize sz(0, 0);
    if (dwMode & LM_STRETCH)
        sz = bHorz ? CSize(32767, 0) : CSize(0, 32767);
    int nOffset = 0;
    std::vector<CXTPToolBar*> row;
    for (int i = 1; i < GetCount(); ++i)
    {
        CXTPToolBar* pBar = m_arrBars[i];
        if (pBar)
        {
            if (pBar->IsVisible() && pBar->GetSafeHwnd())
                row.push_back(pBar);
            continue;
        }
        if (row.empty())
            continue;
        nOffset += CalcRowGroupLayout(row, nOffset, nLength, bCommit);
        row.clear();
        if (bHorz)
            sz.cy = std::max((int)sz.cy, nOffset);
        else
            sz.cx = std::max((int)sz.cx, nOffset);
    }
    return sz;
}

// Takes this dock bar's share of the frame's free rectangle. Without hDWP the frame is only
// measuring, so the bars are not moved. With 800 by 600 free and two rows of 26, a top dock bar
// gets 0 to 52 and leaves the rest from 52 on; a bottom one gets 548 to 600.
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
            // The free rectangle shrinks from the side the dock bar took, so that windows laid out
            // next do not overlap it.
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

// Falls back to the global paint manager, so painting works without a command bars manager.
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
    // Reports the background as erased; FillDockBar paints it in WM_PAINT, which avoids flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    {
        CPaintDC dc(this);
        GetPaintManager()->FillDockBar(&dc, this);
        return 0;
    }
    case WM_NCHITTEST:
        // Clicks on the top dock bar beside a ribbon reach the frame.
        if (GetPosition() == xtpBarTop && HasRibbon())
            return HTTRANSPARENT;
        break;
    case WM_RBUTTONDOWN:
        if (m_pCommandBars)
        {
            // The mouse position is in client coordinates and may be negative, hence the signed
            // macros; the menu is given a screen point.
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&pt);
            m_pCommandBars->ContextMenu(nullptr, pt);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle((HDC)wParam))
            GetPaintManager()->FillDockBar(pDC, this);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
