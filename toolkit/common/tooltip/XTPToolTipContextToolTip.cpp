/*
 * Runs a tooltip window from stored tools and relayed mouse messages. TTM_ADDTOOL fills
 * m_arrTools; TTM_RELAYEVENT looks for the tool under the cursor and either starts the pending
 * timer or goes straight to ShowTool, which gets the text, measures, places and shows the window,
 * and WM_PAINT then draws with the same layout numbers. The pending, shown and pressed tools are
 * bare pointers into m_arrTools, so they must be cleared before an item is deleted. While a tip is
 * up, a mouse hook of the thread notices the pointer leaving the tool's window.
 */
#include "toolkit/common/tooltip/XTPToolTipContextToolTip.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/system/XTPMultiMonitor.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include <algorithm>
#include <cstring>

namespace
{

// Milliseconds, like the next one; both come back when TTM_SETDELAYTIME carries a negative time.
constexpr int kDefaultInitialDelay = 500;
constexpr int kDefaultReshowDelay = 200;
// Icons of this height or more stand beside the text block; smaller ones beside the title.
constexpr int kLargeIcon = 17;
// Used by GetCursorHeight when there is no cursor or its bitmaps cannot be read.
constexpr int kUnreadableCursorHeight = 21;

// The mouse hook of the thread and the tip window it serves: the one tip shown on this thread.
thread_local HHOOK t_hMouseHook = NULL;
// The hook procedure is static and gets no object, so it finds its tip here.
thread_local CXTPToolTipContextToolTip* t_pHookTip = nullptr;

// The two closed ranges run from WM_MOUSEMOVE to WM_MOUSEWHEEL and from WM_NCMOUSEMOVE to
// WM_NCMBUTTONDBLCLK.
BOOL IsRelayedMouseMessage(UINT message)
{
    return (message >= 0x200 && message <= 0x20A) || (message >= 0xA0 && message <= 0xA9);
}

BOOL IsButtonDown()
{
    // GetKeyState sets the high bit for a key that is down, which makes the short result negative.
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

} // namespace

CXTPToolTipContextToolTip::CXTPToolTipContextToolTip(CXTPToolTipContext* pContext) : m_pContext(pContext) {}

// The window is destroyed here rather than in the base destructor, because only while this class
// is alive does WM_DESTROY reach its WindowProc and OnDestroy.
CXTPToolTipContextToolTip::~CXTPToolTipContextToolTip()
{
    if (m_hWnd)
        DestroyWindow();
    // A window never made, or one destroyed from outside the framework, leaves its tools here.
    SetHook(FALSE);
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
}

BOOL CXTPToolTipContextToolTip::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // CS_OWNDC gives the window one device context whose selections persist between uses, which is
    // why the measuring and painting code puts the old font back each time.
    UINT nClassStyle = CS_SAVEBITS | CS_OWNDC;
    if (!(dwStyle & XTP_TTS_NOSHADOW) && XTPOSVersionInfo()->IsWinXPOrGreater())
        nClassStyle |= CS_DROPSHADOW;
    LPCTSTR lpszClass = AfxRegisterWndClass(nClassStyle, ::LoadCursor(NULL, IDC_ARROW));
    return CreateEx(WS_EX_TOOLWINDOW, lpszClass, NULL, WS_POPUP | dwStyle, 0, 0, 0, 0, plat::SafeHwnd(pParentWnd),
                    NULL);
}

// ---- messages --------------------------------------------------------------------------------

LRESULT CXTPToolTipContextToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Deactivating drops both the waiting and the visible tip. Activating shows nothing by itself;
    // the next relayed mouse message does.
    case TTM_ACTIVATE:
        m_bActive = wParam != 0;
        if (!m_bActive)
        {
            KillPending();
            HideTip();
        }
        return 0;
    case TTM_SETDELAYTIME:
    {
        // The time is the low word read as signed, so 0xFFFF becomes -1 and restores the default.
        const int nTime = (short)LOWORD(lParam);
        if (wParam == TTDT_INITIAL)
            m_nInitialDelay = nTime < 0 ? kDefaultInitialDelay : nTime;
        else if (wParam == TTDT_RESHOW)
            m_nReshowDelay = nTime < 0 ? kDefaultReshowDelay : nTime;
        return 0;
    }
    case TTM_ADDTOOL:
        AddTool(reinterpret_cast<const TOOLINFO*>(lParam));
        return TRUE;
    case TTM_DELTOOL:
        DeleteTool(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_RELAYEVENT:
        OnRelayEvent(reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_UPDATETIPTEXT:
        UpdateTipText(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_WINDOWFROMPOINT:
        return lParam ? (LRESULT)WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)) : 0;
    case TTM_SETTITLE:
        // The title is copied, so the sender may free its string afterwards; a null pointer clears
        // it.
        m_strTitle = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        return TRUE;
    case TTM_SETMAXTIPWIDTH:
    {
        const int nOld = m_nMaxTipWidth;
        m_nMaxTipWidth = (int)lParam;
        return nOld;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_nMaxTipWidth;
    case TTM_SETMARGIN:
        if (lParam)
            m_rcMargin = *reinterpret_cast<const RECT*>(lParam);
        return 0;
    case TTM_GETMARGIN:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = m_rcMargin;
        return 0;
    case TTM_SETTIPBKCOLOR:
        // The value (COLORREF)-1 brings back the system colour, see GetBackColor.
        m_clrBack = (COLORREF)wParam;
        Invalidate(FALSE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        m_clrText = (COLORREF)wParam;
        Invalidate(FALSE);
        return 0;
    case XTP_TTM_SETIMAGE:
        // Only the pointer is kept, so the icon must outlive its use here or be replaced with null
        // first.
        m_pIcon = reinterpret_cast<CXTPImageManagerIcon*>(lParam);
        return 0;
    case WM_SETFONT:
        m_hFont = (HFONT)wParam;
        if (LOWORD(lParam))
            Invalidate(FALSE);
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased: OnPaint fills the whole client area itself, and erasing
        // first would flicker.
        return TRUE;
    case WM_MOUSEMOVE:
        // The pointer on the tip itself: the tip gets out of the way.
        KillPending();
        HideTip();
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take the activation from the window the user works in.
        return MA_NOACTIVATE;
    case WM_TIMER:
        OnTimer((UINT_PTR)wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Runs while the window handle is still valid, so the timer can be killed and the tip hidden. The
// pending and shown pointers are cleared by the two calls and the pressed one by hand, all before
// the tools they point at are deleted.
void CXTPToolTipContextToolTip::OnDestroy()
{
    KillPending();
    HideTip();
    m_pPressedTool = nullptr;
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
    m_strTitle.Empty();
}

// ---- tools -----------------------------------------------------------------------------------

CXTPToolTipContextToolTip::TOOLITEM* CXTPToolTipContextToolTip::FindTool(HWND hWnd, UINT_PTR uId) const
{
    // The window and the id together identify a tool; the same id may occur in several windows.
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
    {
        if (m_arrTools[i]->hwnd == hWnd && m_arrTools[i]->uId == uId)
            return m_arrTools[i];
    }
    return nullptr;
}

namespace
{

void SetToolText(CXTPToolTipContextToolTip::TOOLITEM* pItem, HINSTANCE hInstance, LPCSTR lpszText)
{
    // LPSTR_TEXTCALLBACK is a marker, not an address, so it is tested before anything reads the
    // pointer. Such a tool has no text until RequestText asks for it when the tip is due.
    pItem->bTextCallback = lpszText == LPSTR_TEXTCALLBACK;
    pItem->strText.Empty();
    if (pItem->bTextCallback || !lpszText)
        return;
    if (IS_INTRESOURCE(lpszText))
    {
        // The zeroed buffer leaves an empty text when the resource cannot be loaded, and an empty
        // text shows no tip.
        char szText[1024] = {};
        ::LoadString(hInstance, (UINT)(UINT_PTR)lpszText, szText, (int)sizeof(szText));
        pItem->strText = szText;
    }
    else
    {
        pItem->strText = lpszText;
    }
}

} // namespace

void CXTPToolTipContextToolTip::AddTool(const TOOLINFO* pToolInfo)
{
    // A structure shorter than the first version may lack the fields read below.
    if (!pToolInfo || pToolInfo->cbSize < TTTOOLINFOA_V1_SIZE)
        return;
    // A tool added again replaces the one it was.
    TOOLITEM* pItem = FindTool(pToolInfo->hwnd, pToolInfo->uId);
    if (!pItem)
    {
        pItem = new TOOLITEM;
        pItem->hwnd = pToolInfo->hwnd;
        pItem->uId = pToolInfo->uId;
        m_arrTools.Add(pItem);
    }
    // A known tool is updated in place, so the pending, shown and pressed pointers to it stay
    // valid.
    pItem->uFlags = pToolInfo->uFlags;
    pItem->rcTool = pToolInfo->rect;
    SetToolText(pItem, pToolInfo->hinst, pToolInfo->lpszText);
    pItem->lParam = 0;
    pItem->rcPlacement.SetRectEmpty();
    // The long form comes from the context, whose lParam is its extra record.
    if (pToolInfo->cbSize >= TTTOOLINFOA_V2_SIZE)
    {
        // The placement rectangle is copied, while lParam stays the caller's value and is handed
        // back to the tool's window in RequestText. A caller of the long form must therefore pass
        // null or a real extra record here.
        pItem->lParam = pToolInfo->lParam;
        if (const auto* pExtra = reinterpret_cast<const XTP_TOOLTIP_TOOLINFO_EX*>(pToolInfo->lParam))
            pItem->rcPlacement = pExtra->rcPlacement;
    }
}

void CXTPToolTipContextToolTip::DeleteTool(const TOOLINFO* pToolInfo)
{
    if (!pToolInfo || pToolInfo->cbSize < TTTOOLINFOA_V1_SIZE)
        return;
    TOOLITEM* pItem = FindTool(pToolInfo->hwnd, pToolInfo->uId);
    if (!pItem)
        return;
    // Each of the three pointers is let go before the item is deleted; otherwise a later timer,
    // paint or mouse message would use freed memory.
    if (pItem == m_pShownTool)
        HideTip();
    if (pItem == m_pPendingTool)
        KillPending();
    if (pItem == m_pPressedTool)
        m_pPressedTool = nullptr;
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
    {
        if (m_arrTools[i] == pItem)
        {
            m_arrTools.RemoveAt(i);
            break;
        }
    }
    delete pItem;
}

void CXTPToolTipContextToolTip::UpdateTipText(const TOOLINFO* pToolInfo)
{
    if (!pToolInfo || pToolInfo->cbSize < TTTOOLINFOA_V1_SIZE)
        return;
    if (TOOLITEM* pItem = FindTool(pToolInfo->hwnd, pToolInfo->uId))
    {
        SetToolText(pItem, pToolInfo->hinst, pToolInfo->lpszText);
        if (pItem == m_pShownTool)
            Invalidate(FALSE);
    }
}

HWND CXTPToolTipContextToolTip::GetToolWindow(const TOOLITEM* pToolItem)
{
    // With TTF_IDISHWND the id is itself the handle of the tool's window, and hwnd is the window
    // that receives the notifications.
    return (pToolItem->uFlags & TTF_IDISHWND) ? (HWND)pToolItem->uId : pToolItem->hwnd;
}

HWND CXTPToolTipContextToolTip::WindowFromPoint(POINT pt)
{
    HWND hWnd = ::WindowFromPoint(pt);
    // Only a child window is asked, and only one level is climbed: the parent is not asked in
    // turn.
    if (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) && ::SendMessage(hWnd, XTP_TTM_PARENTISTOOL, 0, 0) == 1)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

CXTPToolTipContextToolTip::TOOLITEM* CXTPToolTipContextToolTip::ToolFromCursor(BOOL bIgnoreButtons) const
{
    // No tool is reported during a press or drag. The WM_LBUTTONDOWN case passes TRUE, since it
    // needs the tool just as the button goes down.
    if (!bIgnoreButtons && IsButtonDown())
        return nullptr;
    POINT pt;
    ::GetCursorPos(&pt);
    const HWND hWndAt = WindowFromPoint(pt);
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
    {
        TOOLITEM* pItem = m_arrTools[i];
        const HWND hWndTool = GetToolWindow(pItem);
        // The window must match before any rectangle is tried, so a tool covered by another window
        // is not hit, and a tool whose window is gone is passed over.
        if (!::IsWindow(hWndTool) || hWndAt != hWndTool)
            continue;
        CRect rc;
        if (pItem->uFlags & TTF_IDISHWND)
        {
            ::GetWindowRect(hWndTool, &rc);
        }
        else
        {
            rc = pItem->rcTool;
            ::MapWindowPoints(pItem->hwnd, NULL, reinterpret_cast<LPPOINT>(&rc), 2);
            // Mapping from a right-to-left window can swap left and right, and PtInRect finds
            // nothing in a reversed rectangle.
            rc.NormalizeRect();
        }
        // Where tools overlap, the one added first wins.
        if (rc.PtInRect(pt))
            return pItem;
    }
    return nullptr;
}

// ---- timing ----------------------------------------------------------------------------------

void CXTPToolTipContextToolTip::OnRelayEvent(const MSG* pMsg)
{
    if (!m_bActive || !pMsg || !IsRelayedMouseMessage(pMsg->message))
        return;
    if (pMsg->message == WM_LBUTTONDOWN)
    {
        // A clicked tool keeps quiet until a tip has shown for another one.
        m_pPressedTool = ToolFromCursor(TRUE);
        KillPending();
        HideTip();
        return;
    }
    TOOLITEM* pTool = ToolFromCursor();
    // The pressed tool counts as no tool, so moving over it after the click hides the tip instead
    // of bringing it back. ShowTool ends this state.
    if (pTool && pTool == m_pPressedTool)
        pTool = nullptr;
    // Moving on to another tool, or to none, ends the wait for the old one.
    if (m_pPendingTool && m_pPendingTool != pTool)
        KillPending();
    if (!pTool)
    {
        HideTip();
        return;
    }
    if (pTool == m_pShownTool)
        return;
    // Shortly after a tip appeared or vanished the next one comes without the initial delay. With
    // a reshow delay of 200 and a change at tick 1000, a move at 1150 shows at once and one at
    // 1300 starts the wait. The unsigned difference stays right when the tick count wraps.
    if (m_bHasChanged && ::GetTickCount() - m_dwLastVisibleChange < (DWORD)std::max(0, m_nReshowDelay))
    {
        KillPending();
        ShowTool(pTool);
        return;
    }
    // Further moves over the same tool do not restart the timer, so the delay counts from the
    // first one.
    if (pTool == m_pPendingTool)
        return;
    m_pPendingTool = pTool;
    SetTimer(kPendingTimer, (UINT)std::max(0, m_nInitialDelay));
}

void CXTPToolTipContextToolTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPendingTimer)
        return;
    // Taken before KillPending, which clears the member and makes the timer fire only once.
    TOOLITEM* pTool = m_pPendingTool;
    KillPending();
    // The cursor may have left, or a button may have gone down, since the last relayed message, so
    // the tool is looked up again.
    if (pTool && m_bActive && ToolFromCursor() == pTool)
        ShowTool(pTool);
}

void CXTPToolTipContextToolTip::KillPending()
{
    m_pPendingTool = nullptr;
    if (m_hWnd)
        KillTimer(kPendingTimer);
}

// ---- showing and hiding ----------------------------------------------------------------------

void CXTPToolTipContextToolTip::RequestText(TOOLITEM* pToolItem)
{
    NMTTDISPINFO nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = pToolItem->uId;
    nm.hdr.code = TTN_GETDISPINFO;
    // The tool's window may write into the built-in buffer, point lpszText at its own string, or
    // give a resource id with hinst; the three branches below take these in turn.
    nm.lpszText = nm.szText;
    nm.uFlags = pToolItem->uFlags;
    nm.lParam = pToolItem->lParam;
    ::SendMessage(pToolItem->hwnd, WM_NOTIFY, (WPARAM)pToolItem->uId, (LPARAM)&nm);

    CString strText;
    if (nm.lpszText && nm.lpszText != LPSTR_TEXTCALLBACK)
    {
        if (IS_INTRESOURCE(nm.lpszText))
        {
            char szText[1024] = {};
            ::LoadString(nm.hinst, (UINT)(UINT_PTR)nm.lpszText, szText, (int)sizeof(szText));
            strText = szText;
        }
        else if (nm.lpszText == nm.szText)
        {
            // The built-in buffer may be filled to its last byte without a terminator, so the
            // length is bounded by its size.
            strText = CString(nm.szText, (int)strnlen(nm.szText, sizeof(nm.szText)));
        }
        else
        {
            strText = nm.lpszText;
        }
    }
    if (!(GetStyle() & TTS_NOPREFIX))
        CXTPDrawHelpers::StripMnemonics(strText);
    pToolItem->strText = strText;
}

// Counts the pixel rows from the hot spot down to the lowest drawn row, so that a tip placed there
// clears the visible cursor rather than its whole bitmap. With the hot spot in row 0 and the last
// drawn row 18 the result is 19.
int CXTPToolTipContextToolTip::GetCursorHeight()
{
    const HCURSOR hCursor = ::GetCursor();
    ICONINFO ii = {};
    if (!hCursor || !::GetIconInfo(hCursor, &ii))
        return kUnreadableCursorHeight;
    int nHeight = kUnreadableCursorHeight;
    BITMAP bm = {};
    if (ii.hbmMask && ::GetObject(ii.hbmMask, sizeof(bm), &bm))
    {
        // A cursor without a colour image keeps its XOR mask below the AND mask.
        const BOOL bMono = ii.hbmColor == NULL;
        // A 32-row monochrome cursor has a mask bitmap of 64 rows, so half of that is the real
        // height.
        const int cy = bMono ? bm.bmHeight / 2 : bm.bmHeight;
        HDC hDC = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, ii.hbmMask);
        int nLastRow = -1;
        for (int y = cy - 1; y >= 0 && nLastRow < 0; --y)
        {
            for (int x = 0; x < bm.bmWidth; ++x)
            {
                const BOOL bAnd = ::GetPixel(hDC, x, y) != 0;
                const BOOL bXor = bMono && ::GetPixel(hDC, x, y + cy) != 0;
                // A clear AND bit marks an opaque pixel; a set AND bit with a set XOR bit inverts
                // the screen and is visible too.
                if (!bAnd || bXor)
                {
                    nLastRow = y;
                    break;
                }
            }
        }
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        // An entirely blank mask leaves nLastRow at -1 and gives 0, as does a hot spot below the
        // last drawn row.
        nHeight = std::max(0, nLastRow + 1 - (int)ii.yHotspot);
    }
    // GetIconInfo hands over copies of the bitmaps that the caller must delete; the mask has been
    // selected out of the device context by now.
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    return nHeight;
}

BOOL CXTPToolTipContextToolTip::IsToolRTL(const TOOLITEM* pToolItem)
{
    return (::GetWindowLong(GetToolWindow(pToolItem), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

void CXTPToolTipContextToolTip::ShowTool(TOOLITEM* pToolItem)
{
    // Kept in locals because the notifications below can delete the tool or this object, after
    // which no member may be read.
    const HWND hWndSelf = m_hWnd;
    const HWND hWndOwner = pToolItem->hwnd;
    const UINT_PTR uId = pToolItem->uId;
    if (pToolItem->bTextCallback)
    {
        // The tool's window may change the tools, or destroy the tip, while it answers.
        RequestText(pToolItem);
        // The window is tested first, since FindTool reads members that exist only while the tip
        // does.
        if (!::IsWindow(hWndSelf) || FindTool(hWndOwner, uId) != pToolItem)
            return;
    }
    const CSize sz = CalcToolSize(pToolItem);
    // An empty text ends here, and a tip still up for another tool is hidden with it.
    if (sz == CSize(0, 0))
    {
        HideTip();
        return;
    }
    // Hides the window directly instead of through HideTip, so moving from one tool to the next
    // does not report a change or restart the reshow time.
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
    // The region was cut for the previous size and would clip a larger tip.
    if (m_bRegionSet)
    {
        SetWindowRgn(NULL, FALSE);
        m_bRegionSet = FALSE;
    }

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CPoint pt;
    if (pToolItem->rcPlacement.IsRectEmpty())
    {
        pt = CPoint(ptCursor.x, ptCursor.y + GetCursorHeight());
        // For a right-to-left tool the tip extends to the left of the cursor.
        if (IsToolRTL(pToolItem))
            pt.x -= sz.cx;
    }
    else
    {
        // The left edge comes from the tool and the top from the placement rectangle, so tips of
        // neighbouring tools line up below a common area.
        pt = CPoint(pToolItem->rcTool.left, pToolItem->rcPlacement.bottom);
        ::ClientToScreen(hWndOwner, &pt);
    }
    CRect rc(pt, sz);
    const CRect rcWork = XTPMultiMonitor()->GetWorkArea(ptCursor);
    // The left edge is corrected after the right one, so a tip wider than the work area keeps its
    // beginning visible. With a work area ending at 1920, a tip from 1800 to 2000 moves by 84 to
    // end at 1916.
    if (rc.right > rcWork.right - 4)
        rc.OffsetRect(rcWork.right - 4 - rc.right, 0);
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    // A tip that would run off the bottom goes above the cursor, with its bottom edge 3 pixels
    // over the hot spot: for a cursor at 1000 it ends at 997.
    if (rc.bottom > rcWork.bottom - 4)
        rc.OffsetRect(0, ptCursor.y - 3 - rc.bottom);
    SetWindowPos(&wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);

    // Set before TTN_SHOW is sent, so that a handler which hides the tip or deletes the tool
    // clears it and the test after the call can tell. The window itself is still hidden at that
    // point.
    m_pShownTool = pToolItem;
    m_pPressedTool = nullptr;
    NMHDR hdr = {};
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = uId;
    hdr.code = TTN_SHOW;
    ::SendMessage(hWndOwner, WM_NOTIFY, (WPARAM)uId, (LPARAM)&hdr);
    if (!::IsWindow(hWndSelf) || m_pShownTool != pToolItem)
        return;

    if (GetStyle() & XTP_TTS_OFFICE2007FRAME)
    {
        // The four corner pixels cut off.
        HRGN hRgn = ::CreateRectRgn(0, 0, sz.cx, sz.cy);
        const POINT corners[] = {{0, 0}, {sz.cx - 1, 0}, {0, sz.cy - 1}, {sz.cx - 1, sz.cy - 1}};
        for (const POINT& corner : corners)
        {
            HRGN hCorner = ::CreateRectRgn(corner.x, corner.y, corner.x + 1, corner.y + 1);
            ::CombineRgn(hRgn, hRgn, hCorner, RGN_DIFF);
            ::DeleteObject(hCorner);
        }
        // The system owns the region from here on, so it is not deleted.
        SetWindowRgn(hRgn, FALSE);
        m_bRegionSet = TRUE;
    }
    // SW_SHOWNA leaves the activation where it is.
    ShowWindow(SW_SHOWNA);
    Invalidate(FALSE);
    SetHook(TRUE);
    m_dwLastVisibleChange = ::GetTickCount();
    m_bHasChanged = TRUE;
    OnVisibleChanged(TRUE);
}

void CXTPToolTipContextToolTip::HideTip()
{
    // The pointer and the hook are cleared even when the window is not visible, because ShowTool
    // sets the tool before it shows the window.
    m_pShownTool = nullptr;
    SetHook(FALSE);
    if (!m_hWnd || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    m_dwLastVisibleChange = ::GetTickCount();
    m_bHasChanged = TRUE;
    OnVisibleChanged(FALSE);
}

void CXTPToolTipContextToolTip::OnVisibleChanged(BOOL /*bVisible*/) {}

// A thread has one hook at most. A second tip takes it over by changing t_pHookTip, and when the
// first one hides later the hook stays, since it no longer serves that tip.
void CXTPToolTipContextToolTip::SetHook(BOOL bSet)
{
    if (bSet)
    {
        t_pHookTip = this;
        if (!t_hMouseHook)
            t_hMouseHook = ::SetWindowsHookEx(WH_MOUSE, &MouseProc, NULL, ::GetCurrentThreadId());
    }
    else if (t_pHookTip == this)
    {
        t_pHookTip = nullptr;
        if (t_hMouseHook)
            ::UnhookWindowsHookEx(t_hMouseHook);
        t_hMouseHook = NULL;
    }
}

LRESULT CALLBACK CXTPToolTipContextToolTip::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Both are read before the relay below, which can hide the tip and clear these variables.
    const HHOOK hHook = t_hMouseHook;
    CXTPToolTipContextToolTip* pTip = t_pHookTip;
    if (nCode == HC_ACTION && pTip && pTip->m_pShownTool && lParam)
    {
        const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        const HWND hWndAt = WindowFromPoint(pHook->pt);
        // Moves inside the tool's own window are left to the messages relayed from there.
        if (hWndAt != GetToolWindow(pTip->m_pShownTool))
        {
            // The pointer left the tool's window: the tip hides, or switches to a tool there.
            CPoint ptClient = pHook->pt;
            if (hWndAt)
                ::ScreenToClient(hWndAt, &ptClient);
            MSG msg = {};
            msg.hwnd = hWndAt;
            msg.message = WM_MOUSEMOVE;
            msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
            msg.time = ::GetTickCount();
            msg.pt = pHook->pt;
            // OnRelayEvent uses only the message number and asks the system for the cursor
            // position itself; the other fields complete the MSG.
            pTip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

// ---- drawing ---------------------------------------------------------------------------------

COLORREF CXTPToolTipContextToolTip::GetBackColor() const
{
    return m_clrBack != (COLORREF)-1 ? m_clrBack : ::GetSysColor(COLOR_INFOBK);
}

COLORREF CXTPToolTipContextToolTip::GetTextColor() const
{
    if (m_clrText != (COLORREF)-1)
        return m_clrText;
    // The style can be read only from an existing window, hence the test of m_hWnd.
    if (m_hWnd && (GetStyle() & XTP_TTS_OFFICE2007FRAME))
        return RGB(76, 76, 76);
    return ::GetSysColor(COLOR_INFOTEXT);
}

HFONT CXTPToolTipContextToolTip::GetTextFont() const
{
    // A font sent with WM_SETFONT comes first, then the context's font, then the system's stock
    // font.
    if (m_hFont)
        return m_hFont;
    if (m_pContext)
        return (HFONT)m_pContext->GetFont()->GetSafeHandle();
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

HFONT CXTPToolTipContextToolTip::GetTitleFont() const
{
    if (m_pContext && m_pContext->GetTitleFont()->GetSafeHandle())
        return (HFONT)m_pContext->GetTitleFont()->GetSafeHandle();
    return GetTextFont();
}

int CXTPToolTipContextToolTip::GetWidthLimit() const
{
    const int nMaxWidth = m_nMaxTipWidth == -1 ? ::GetSystemMetrics(SM_CXSCREEN) : m_nMaxTipWidth;
    // Takes off what the measuring adds at the end: a maximum of 400 with no margins leaves 394
    // for the content.
    return nMaxWidth - (m_rcMargin.left + m_rcMargin.right + 6);
}

CRect CXTPToolTipContextToolTip::GetContentRect(CRect rcClient) const
{
    // The counterpart of the margins plus 6 in the measuring: 3 pixels on each side stay free for
    // the frame.
    rcClient.DeflateRect(m_rcMargin.left + 3, m_rcMargin.top + 3, m_rcMargin.right + 3, m_rcMargin.bottom + 3);
    return rcClient;
}

CSize CXTPToolTipContextToolTip::CalcToolSize(TOOLITEM* pToolItem)
{
    return CalcPlainSize(pToolItem);
}

CSize CXTPToolTipContextToolTip::CalcPlainSize(TOOLITEM* pToolItem)
{
    if (!pToolItem || pToolItem->strText.IsEmpty())
        return CSize(0, 0);
    const int nLimit = GetWidthLimit();
    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, GetTextFont());
    // DrawText shrinks this width to the wrapped text, but widens it when a single word is longer
    // than the limit.
    CRect rcText(0, 0, nLimit, 0);
    ::DrawText(dc.m_hDC, pToolItem->strText, pToolItem->strText.GetLength(), &rcText,
               DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    CSize sz(rcText.Width(), rcText.Height());

    const BOOL bTitle = !m_strTitle.IsEmpty();
    const CSize szIcon = m_pIcon ? CSize(m_pIcon->GetWidth(), m_pIcon->GetHeight()) : CSize(0, 0);
    // An icon of 16 rows is small, one of 17 is large.
    const BOOL bSmallIcon = m_pIcon && szIcon.cy < kLargeIcon;
    if (m_pIcon)
    {
        // A large icon stands beside the text and widens it by 5 more than its own width. A small
        // one widens the text only without a title; with one it is added to the title's width
        // below.
        if (!bSmallIcon)
            sz.cx += szIcon.cx + 5;
        else if (!bTitle)
            sz.cx += szIcon.cx + 3;
        sz.cy = std::max(sz.cy, (LONG)szIcon.cy);
    }
    if (bTitle)
    {
        ::SelectObject(dc.m_hDC, GetTitleFont());
        CRect rcTitle(0, 0, nLimit - 25, 0);
        ::DrawText(dc.m_hDC, m_strTitle, m_strTitle.GetLength(), &rcTitle,
                   DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
        // The text starts 12 pixels below the title's height, which leaves 8 of the 20 beneath it.
        // The 25 are the indents of 10 and 15 that DrawPlainEntry gives the text.
        sz.cy += rcTitle.Height() + 20;
        sz.cx += 25;
        // The 4 are the 2 pixels taken off each side of the title when it is drawn. A title of 100
        // beside a 16-pixel icon needs 100 + 4 + 16 + 1 = 121, which wins over a text of 60 + 25 =
        // 85.
        const int nTitleWidth = std::min(rcTitle.Width() + 4, nLimit) + (bSmallIcon ? szIcon.cx + 1 : 0);
        sz.cx = std::max(sz.cx, (LONG)nTitleWidth);
    }
    ::SelectObject(dc.m_hDC, hOldFont);
    sz.cx += m_rcMargin.left + m_rcMargin.right + 6;
    sz.cy += m_rcMargin.top + m_rcMargin.bottom + 6;
    return sz;
}

void CXTPToolTipContextToolTip::DrawEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc)
{
    DrawPlainEntry(pDC, pToolItem, rc);
}

// Lays out icon, title and text with the same gaps that CalcPlainSize added up; a number changed
// in one must change in the other, or the text is clipped or leaves a hole.
void CXTPToolTipContextToolTip::DrawPlainEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc)
{
    if (!pToolItem)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    CRect rcContent = GetContentRect(rc);
    const BOOL bRTL = IsToolRTL(pToolItem);
    UINT nFlags = DT_NOPREFIX | DT_EXPANDTABS;
    if (bRTL)
        nFlags |= DT_RIGHT | DT_RTLREADING;
    // Moves the leading edge of a rectangle (left, or right for right-to-left tools) inwards.
    auto indent = [bRTL](CRect& rcMove, int nLeading, int nTrailing)
    {
        rcMove.left += bRTL ? nTrailing : nLeading;
        rcMove.right -= bRTL ? nLeading : nTrailing;
    };

    CRect rcText = rcContent;
    const BOOL bTitle = !m_strTitle.IsEmpty();
    if (m_pIcon && m_pIcon->GetHeight() < kLargeIcon)
    {
        const int x = bRTL ? rcContent.right - m_pIcon->GetWidth() : rcContent.left;
        m_pIcon->DrawNormal(pDC, CPoint(x, rcContent.top));
        if (!bTitle)
            indent(rcText, m_pIcon->GetWidth() + 3, 0);
    }
    if (bTitle)
    {
        CRect rcTitle = rcContent;
        if (m_pIcon && m_pIcon->GetHeight() < kLargeIcon)
            indent(rcTitle, m_pIcon->GetWidth() + 1, 0);
        rcTitle.DeflateRect(2, 2);
        HGDIOBJ hOldFont = ::SelectObject(hDC, GetTitleFont());
        // Measured on a copy, since DT_CALCRECT rewrites the rectangle and the drawing needs the
        // full width to align right-to-left titles.
        CRect rcMeasure = rcTitle;
        ::DrawText(hDC, m_strTitle, m_strTitle.GetLength(), &rcMeasure, nFlags | DT_SINGLELINE | DT_CALCRECT);
        ::DrawText(hDC, m_strTitle, m_strTitle.GetLength(), &rcTitle, nFlags | DT_SINGLELINE);
        ::SelectObject(hDC, hOldFont);
        // With the content starting at 3 and a title 13 high, the text starts at 28.
        rcText.top = rcContent.top + rcMeasure.Height() + 12;
        indent(rcText, 10, 15);
    }
    // Placed after the title has moved rcText down, so a large icon starts level with the text and
    // not with the title.
    if (m_pIcon && m_pIcon->GetHeight() >= kLargeIcon)
    {
        const int x = bRTL ? rcText.right - m_pIcon->GetWidth() : rcText.left;
        m_pIcon->DrawNormal(pDC, CPoint(x, rcText.top));
        indent(rcText, m_pIcon->GetWidth() + 5, 0);
    }
    ::DrawText(hDC, pToolItem->strText, pToolItem->strText.GetLength(), &rcText, nFlags | DT_WORDBREAK);
}

void CXTPToolTipContextToolTip::DrawBackground(CDC* pDC, TOOLITEM* /*pToolItem*/, CRect rc)
{
    if (GetStyle() & XTP_TTS_OFFICE2007FRAME)
    {
        CXTPOffice2007Images* pImages = XTPOffice2007Images();
        COLORREF clrLight = pImages->GetImageColor("Window", "TooltipLight");
        COLORREF clrDark = pImages->GetImageColor("Window", "TooltipDark");
        // A colour of -1 means the image set has none, and a fixed one is taken; the border colour
        // below works alike.
        if (clrLight == (COLORREF)-1)
            clrLight = RGB(255, 255, 255);
        if (clrDark == (COLORREF)-1)
            clrDark = RGB(201, 217, 239);
        XTPDrawHelpers()->GradientFill(pDC, rc, clrLight, clrDark, FALSE);
        if (CXTPOffice2007Image* pImage = pImages->LoadImage("TOOLTIPFRAME"))
        {
            pImage->DrawImage(pDC, rc, pImage->GetSource(), CRect(3, 3, 3, 3), RGB(255, 0, 255));
        }
        else
        {
            COLORREF clrBorder = pImages->GetImageColor("Window", "TooltipBorder");
            if (clrBorder == (COLORREF)-1)
                clrBorder = RGB(118, 118, 118);
            pDC->Draw3dRect(rc, clrBorder, clrBorder);
        }
        // The plain fill and frame below would paint over this look.
        return;
    }
    pDC->FillSolidRect(rc, GetBackColor());
    if (GetStyle() & XTP_TTS_OFFICEFRAME)
        pDC->Draw3dRect(rc, ::GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0));
    else
        pDC->Draw3dRect(rc, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CXTPToolTipContextToolTip::OnPaint()
{
    // Made even when no tool is shown: it validates the update region, without which WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawBackground(&dc, m_pShownTool, rc);
    if (!m_pShownTool)
        return;
    // DrawPlainEntry relies on this colour, the transparent mode and the font selected here; it
    // changes the font only for the title.
    dc.SetTextColor(GetTextColor());
    dc.SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, GetTextFont());
    DrawEntry(&dc, m_pShownTool, rc);
    ::SelectObject(dc.m_hDC, hOldFont);
}
