/*
 * Runs a single row of overlapping tabs with optional scroll buttons, and a gripper that shares
 * the band with a horizontal scroll bar acting for the selected page. UpdateMetrics must come
 * first, since the layout is built from the tab height and button width; SetTabStyle then builds
 * the buttons, RecalcLayout places band and pages, SetGripperPos divides the band and
 * SyncScrollBar reads the page's range. Tab rectangles are in row coordinates starting at 0, and
 * painting and hit testing shift them by the buttons' width and the scroll offset. A click on
 * another tab asks the owner before SelectTab switches pages, while a button click returns as a
 * posted command that ends in ScrollTo.
 */
#include "toolkit/tabs/classic/XTScrollTabStrip.h"

#include <algorithm>

#include "platform/framework/core/AfxRes.h"
#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/tabs/classic/XTScrollTabStripTheme.h"

namespace
{

COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// The buttons as the table lists them: command, glyph, and what they do.
struct ButtonSpec
{
    // Index into m_nButtonPos, which gives the button's place in the strip; role and place are
    // different numbers.
    CXTScrollTabStrip::NavButton role;
    UINT nID;
    DWORD dwFlags;
};
constexpr ButtonSpec kPrevious = {CXTScrollTabStrip::navPrevious, XT_IDC_TABS_PREVIOUS, XT_NAVBTN_LEFT};
constexpr ButtonSpec kNext = {CXTScrollTabStrip::navNext, XT_IDC_TABS_NEXT, 0};
constexpr ButtonSpec kHome = {CXTScrollTabStrip::navHome, XT_IDC_TABS_HOME, XT_NAVBTN_LEFT | XT_NAVBTN_ENDBAR};
constexpr ButtonSpec kEnd = {CXTScrollTabStrip::navEnd, XT_IDC_TABS_END, XT_NAVBTN_ENDBAR};

} // namespace

IMPLEMENT_DYNAMIC(CXTScrollTabStrip, CWnd)

BEGIN_MESSAGE_MAP(CXTScrollTabStrip, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CXTScrollTabStrip::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_COMMAND(XT_IDC_TABS_PREVIOUS, &CXTScrollTabStrip::OnPrevious)
    ON_COMMAND(XT_IDC_TABS_NEXT, &CXTScrollTabStrip::OnNext)
    ON_COMMAND(XT_IDC_TABS_HOME, &CXTScrollTabStrip::OnHome)
    ON_COMMAND(XT_IDC_TABS_END, &CXTScrollTabStrip::OnEnd)
END_MESSAGE_MAP()

CXTScrollTabStrip::CXTScrollTabStrip() : CXTThemeManagerStyleHost(RUNTIME_CLASS(CXTScrollTabStripThemeFactory)) {}

CXTScrollTabStrip::~CXTScrollTabStrip()
{
    // While this object is still whole: the window's last messages come here.
    DestroyWindow();
    // Only the tab records are deleted here; the page objects are left to their owners. This comes
    // after DestroyWindow because handlers that run during destruction may still walk the tabs.
    for (INT_PTR i = 0; i < m_arrTabs.GetSize(); ++i)
        delete m_arrTabs[i];
}

BOOL CXTScrollTabStrip::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // CS_DBLCLKS makes Windows send the double-click message that OnLButtonDblClk turns into
    // another button press.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::Create(lpszClass, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// The cast relies on the theme coming from the factory named in the constructor. DrawStrip still
// allows for a null theme.
CXTScrollTabStripTheme* CXTScrollTabStrip::GetTheme()
{
    return static_cast<CXTScrollTabStripTheme*>(GetSafeTheme());
}

// ---- Tabs ----

int CXTScrollTabStrip::AddTab(LPCTSTR lpszLabel, CWnd* pPage)
{
    auto* pItem = new CXTTcbItem;
    pItem->szTabLabel = lpszLabel ? lpszLabel : "";
    pItem->szToolTipLabel = pItem->szTabLabel;
    pItem->pWnd = pPage;
    // The handle is kept beside the pointer so that GetTabWindow can check the window without
    // touching the page object.
    pItem->hWndPage = pPage ? pPage->GetSafeHwnd() : NULL;
    if (pItem->hWndPage)
    {
        // Read before the page is hidden, so the record of a visible page includes WS_VISIBLE.
        pItem->dwStyle = pPage->GetStyle();
        pItem->dwExStyle = pPage->GetExStyle();
        pPage->ShowWindow(SW_HIDE);
    }
    const int nIndex = (int)m_arrTabs.Add(pItem);
    // Before the window exists the tab is only recorded; OnCreate does the layout later. Adding
    // does not select: the page stays hidden until SelectTab shows it.
    if (::IsWindow(m_hWnd))
    {
        RecalcLayout();
        InvalidateTabs();
    }
    return nIndex;
}

CXTTcbItem* CXTScrollTabStrip::GetTabItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrTabs.GetSize() ? m_arrTabs[nIndex] : nullptr;
}

CWnd* CXTScrollTabStrip::GetTabWindow(int nIndex) const
{
    const CXTTcbItem* pItem = nIndex >= 0 && nIndex < GetTabCount() ? GetTabItem(nIndex) : nullptr;
    // A page whose window died is no page.
    return pItem && pItem->pWnd && ::IsWindow(pItem->hWndPage) ? pItem->pWnd : nullptr;
}

// The label's width plus one and a half tab heights: a 50 pixel label at height 20 gives 50 + 20 +
// 10 = 80. The text is measured on a screen DC, so this works before the window exists.
int CXTScrollTabStrip::CalcTabWidth(const CString& strLabel, BOOL bSelected) const
{
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, (bSelected ? m_fontSelected : m_fontNormal).GetSafeHandle());
    SIZE size = {};
    ::GetTextExtentPoint32(hDC, strLabel, strLabel.GetLength(), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return (int)size.cx + m_nTabHeight + m_nTabHeight / 2;
}

// The selected tab is measured in bold, so the widths, and the positions of the tabs after it,
// depend on m_nSelTab.
int CXTScrollTabStrip::GetTabWidth(int nIndex) const
{
    const CXTTcbItem* pItem = nIndex >= 0 && nIndex < GetTabCount() ? GetTabItem(nIndex) : nullptr;
    return pItem ? CalcTabWidth(pItem->szTabLabel, nIndex == m_nSelTab) : 0;
}

// Neighbours share the overlap, so it is taken off once for each joint: three tabs of 80 with an
// overlap of 10 make 240 - 20 = 220.
int CXTScrollTabStrip::GetTotalTabsWidth() const
{
    const int nCount = GetTabCount();
    int nTotal = 0;
    for (int i = 0; i < nCount; ++i)
        nTotal += GetTabWidth(i);
    return nCount > 0 ? nTotal - GetTabOverlap() * (nCount - 1) : 0;
}

// In row coordinates, before scrolling and without the buttons' room. With widths of 80 and an
// overlap of 10 the tabs start at 0, 70 and 140. A bad index, including -1 for no selection, gives
// an empty rectangle, which contains no point.
CRect CXTScrollTabStrip::GetTabRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return CRect(0, 0, 0, 0);
    int x = 0;
    for (int i = 0; i < nIndex; ++i)
        x += GetTabWidth(i) - GetTabOverlap();
    return CRect(x, 0, x + GetTabWidth(nIndex), m_nTabHeight);
}

// The last tab that starts at or before x, so a later tab wins inside an overlap: with starts 0,
// 70 and 140, x = 75 gives tab 1. With no tabs, or x left of the second tab, the answer is 0.
int CXTScrollTabStrip::TabAtOffset(int x) const
{
    int nTab = 0;
    for (int i = 1; i < GetTabCount(); ++i)
        if (GetTabRect(i).left <= x)
            nTab = i;
    return nTab;
}

// The band is one pixel taller than the row, for the line drawn by DrawStrip. With XTS_TABS_TOP
// the line is above the row; otherwise it is below, and a band from 0 to 21 with tab height 20
// puts the row at 21 - 1 - 20 = 0.
int CXTScrollTabStrip::GetTabRowTop() const
{
    return (m_dwStripStyle & XTS_TABS_TOP) ? m_rcClient.top + 1 : m_rcClient.bottom - 1 - m_nTabHeight;
}

int CXTScrollTabStrip::HitTestTab(CPoint point) const
{
    const int xRow = m_rcClient.left + GetButtonsWidth();
    const int yRow = GetTabRowTop();
    const CRect rcVisible(xRow, yRow, xRow + std::max(0, GetVisibleTabsWidth()), yRow + m_nTabHeight);
    // Tabs scrolled under the buttons or past the gripper must not react, so only the visible
    // stretch counts.
    if (!rcVisible.PtInRect(point))
        return -1;
    // With 32 pixels of buttons and a scroll offset of 70, a click at x = 50 lies at 50 - 32 + 70
    // = 88 in the row.
    const CPoint ptRow(point.x - xRow + m_nScrollOffset, point.y - yRow);
    // The selected tab is painted over both neighbours, so it is asked first.
    if (GetTabRect(m_nSelTab).PtInRect(ptRow))
        return m_nSelTab;
    // Later tabs lie over earlier ones.
    for (int i = GetTabCount() - 1; i >= 0; --i)
        if (GetTabRect(i).PtInRect(ptRow))
            return i;
    return -1;
}

// Accepts -1, which hides every page and leaves no tab selected. The owner is not notified from
// here; OnLButtonDown sends the notifications around its call.
void CXTScrollTabStrip::SelectTab(int nIndex)
{
    if (nIndex < -1 || nIndex >= GetTabCount())
        return;
    // Set before the updates below, because they measure the tabs with the new selection.
    m_nSelTab = nIndex;
    for (int i = 0; i < GetTabCount(); ++i)
        if (CWnd* pPage = GetTabWindow(i))
            pPage->ShowWindow(i == nIndex ? SW_SHOW : SW_HIDE);
    if (::IsWindow(m_hWnd))
    {
        // The selected label is bold, so widths change.
        UpdateButtonStates();
        InvalidateTabs();
        SyncScrollBar();
    }
}

// ---- Buttons ----

int CXTScrollTabStrip::GetButtonsWidth() const
{
    int nWidth = 0;
    if (m_dwStripStyle & XTS_TABS_ARROWS)
        nWidth += 2 * m_nButtonWidth;
    if (m_dwStripStyle & XTS_TABS_HOMEEND)
        nWidth += 2 * m_nButtonWidth;
    return nWidth;
}

int CXTScrollTabStrip::GetVisibleTabsWidth() const
{
    // With the scroll bar the tabs end at the gripper. The result can be negative in a narrow
    // strip, so HitTestTab clamps it and DrawStrip tests it before drawing.
    const int nEnd = (m_dwStripStyle & XTS_TABS_HSCROLL) ? m_nGripperPos : m_rcClient.Width();
    return nEnd - GetButtonsWidth();
}

// Looks a button up by role; null when the current style has no such button. HitTestButton, in
// contrast, answers with a place in m_buttons.
const CXTScrollTabStrip::NAVBUTTON* CXTScrollTabStrip::GetNavButton(NavButton nButton) const
{
    const int nPos = nButton >= 0 && nButton < navCount ? m_nButtonPos[nButton] : -1;
    return nPos >= 0 ? &m_buttons[nPos] : nullptr;
}

int CXTScrollTabStrip::HitTestButton(CPoint point) const
{
    for (int i = 0; i < m_nButtons; ++i)
        if (m_buttons[i].rect.PtInRect(point))
            return i;
    return -1;
}

void CXTScrollTabStrip::UpdateButtonStates()
{
    const BOOL bPrevious = m_nScrollOffset > 0;
    // The one pixel matches OnEnd. With 220 pixels of tabs and 100 visible, OnEnd scrolls to 121;
    // 99 pixels remain, 99 > 99 fails, and the button goes off.
    const BOOL bNext = GetTotalTabsWidth() - m_nScrollOffset > GetVisibleTabsWidth() - 1;
    // Indexed by role, so the order here must follow the values of NavButton.
    const BOOL bEnabled[navCount] = {bPrevious, bNext, bPrevious, bNext};
    for (int nRole = 0; nRole < navCount; ++nRole)
        if (m_nButtonPos[nRole] >= 0)
            m_buttons[m_nButtonPos[nRole]].bEnabled = (BYTE)bEnabled[nRole];
    InvalidateButtons();
}

void CXTScrollTabStrip::InvalidateButtons()
{
    if (!::IsWindow(m_hWnd))
        return;
    for (int i = 0; i < m_nButtons; ++i)
        InvalidateRect(m_buttons[i].rect, FALSE);
}

void CXTScrollTabStrip::InvalidateTabs()
{
    if (!::IsWindow(m_hWnd))
        return;
    const int yRow = GetTabRowTop();
    CRect rcTabs(m_rcClient.left, yRow, m_rcClient.right, yRow + m_nTabHeight);
    // No erase is asked for, because DrawStrip fills the whole band itself.
    InvalidateRect(rcTabs, FALSE);
}

void CXTScrollTabStrip::ScrollTo(int nOffset)
{
    // Only the lower end is limited here. OnEnd can pass a negative offset: tabs of 60 in a space
    // of 100 give -39, which becomes 0. OnNext goes no further than the start of the last tab.
    m_nScrollOffset = std::max(0, nOffset);
    UpdateButtonStates();
    InvalidateTabs();
}

void CXTScrollTabStrip::OnPrevious()
{
    // An offset inside a tab counts as that tab. With starts 0, 70 and 140, an offset of 140 goes
    // back to 70, and 121, inside tab 1, goes back to 0.
    const int nFirst = TabAtOffset(m_nScrollOffset);
    ScrollTo(nFirst > 0 ? GetTabRect(nFirst - 1).left : 0);
}

void CXTScrollTabStrip::OnNext()
{
    const int nFirst = TabAtOffset(m_nScrollOffset);
    // Once the offset has reached the last tab, the command does nothing.
    if (nFirst + 1 < GetTabCount())
        ScrollTo(GetTabRect(nFirst + 1).left);
}

void CXTScrollTabStrip::OnHome()
{
    ScrollTo(0);
}

void CXTScrollTabStrip::OnEnd()
{
    ScrollTo(GetTotalTabsWidth() - GetVisibleTabsWidth() + 1);
}

// ---- Style and layout ----

void CXTScrollTabStrip::UpdateMetrics()
{
    CXTAuxData& aux = XTAuxData();
    LOGFONT lf = {};
    // A CFont must give up its old handle before a new font is created in it.
    m_fontNormal.DeleteObject();
    m_fontSelected.DeleteObject();
    if (aux.font.GetSafeHandle() && aux.font.GetLogFont(&lf))
    {
        m_fontNormal.CreateFontIndirect(&lf);
        // The selected font differs from the normal one in weight only.
        lf.lfWeight = FW_BOLD;
        m_fontSelected.CreateFontIndirect(&lf);
    }
    else
    {
        m_fontNormal.CreateStockObject(DEFAULT_GUI_FONT);
        m_fontNormal.GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        m_fontSelected.CreateFontIndirect(&lf);
    }
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, m_fontNormal.GetSafeHandle());
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    // Both sizes follow the normal font: a text height of 16 gives tabs 20 high and buttons 16
    // wide.
    m_nTabHeight = (int)tm.tmHeight + 4;
    m_nButtonWidth = (int)tm.tmHeight;
}

void CXTScrollTabStrip::SetTabStyle(DWORD dwStyle)
{
    // The buttons are built only under the arrows style, so home and end need it set as well.
    if (dwStyle & XTS_TABS_HOMEEND)
        dwStyle |= XTS_TABS_ARROWS;
    m_dwStripStyle = dwStyle & XTS_TABS_STYLEMASK;
    // Without a window only the style is kept; the child windows, buttons and layout need the
    // handle.
    if (!::IsWindow(m_hWnd))
        return;

    if (!(m_dwStripStyle & XTS_TABS_TOOLTIP))
    {
        if (::IsWindow(m_wndToolTip.m_hWnd))
            m_wndToolTip.DestroyWindow();
    }
    else if (!::IsWindow(m_wndToolTip.m_hWnd) && m_wndToolTip.Create(this))
    {
        m_wndToolTip.Activate(TRUE);
        m_wndToolTip.AddTool(this, XTPResourceManager()->LoadStringValue(XT_IDS_TIPTEXT));
        // A maximum width also lets the tooltip honour line breaks in its text.
        m_wndToolTip.SetMaxTipWidth(0x7FFF);
    }

    // Without the arrows no button is left: none is drawn, hit or counted.
    for (NAVBUTTON& button : m_buttons)
        button = NAVBUTTON();
    // -1 marks a role without a button; GetNavButton and UpdateButtonStates rely on it.
    std::fill(std::begin(m_nButtonPos), std::end(m_nButtonPos), -1);
    m_nButtons = 0;
    // The hot button is remembered by place, which means nothing once the buttons are rebuilt.
    m_nHotButton = -1;
    if (m_dwStripStyle & XTS_TABS_ARROWS)
    {
        // The order of the calls is the order from left to right. With home and end the places are
        // home 0, previous 1, next 2, end 3; with the arrows alone, previous 0 and next 1.
        auto add = [this](const ButtonSpec& spec)
        {
            m_buttons[m_nButtons].nID = spec.nID;
            m_buttons[m_nButtons].dwFlags = spec.dwFlags;
            m_nButtonPos[spec.role] = m_nButtons++;
        };
        if (m_dwStripStyle & XTS_TABS_HOMEEND)
            add(kHome);
        add(kPrevious);
        add(kNext);
        if (m_dwStripStyle & XTS_TABS_HOMEEND)
            add(kEnd);
    }

    if (!(m_dwStripStyle & XTS_TABS_HSCROLL))
    {
        if (::IsWindow(m_wndHScroll.m_hWnd))
            m_wndHScroll.DestroyWindow();
        m_rcScrollBar.SetRectEmpty();
        m_rcGripper.SetRectEmpty();
    }
    else if (!::IsWindow(m_wndHScroll.m_hWnd))
    {
        // Created without a size; SetGripperPos below moves it into place. A newly created bar
        // also starts with the gripper at 60 percent, whatever share an earlier one had.
        m_wndHScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, AFX_IDW_HSCROLL_FIRST);
        m_nGripperPercent = 60;
    }

    // The layout comes first because SetGripperPos takes its share of the band rectangle set
    // there.
    RecalcLayout();
    SetGripperPos(m_nGripperPercent, TRUE);
    SyncScrollBar();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CXTScrollTabStrip::RecalcLayout()
{
    // The tab row and the one-pixel line.
    const int nBand = m_nTabHeight + 1;
    CRect rcPages(0, 0, m_cxClient, m_cyClient);
    if (m_dwStripStyle & XTS_TABS_TOP)
    {
        // This style puts the band at the bottom of the window with the pages above it: at tab
        // height 20 and client height 300 the band runs from 279 to 300. Otherwise it runs from 0
        // to 21 and the pages begin at 21.
        m_rcClient.SetRect(0, m_cyClient - nBand, m_cxClient, m_cyClient);
        rcPages.bottom = m_rcClient.top;
    }
    else
    {
        m_rcClient.SetRect(0, 0, m_cxClient, nBand);
        rcPages.top = m_rcClient.bottom;
    }
    // In a window lower than the band the pages get height zero instead of a negative one.
    if (rcPages.bottom < rcPages.top)
        rcPages.bottom = rcPages.top;

    const int yRow = GetTabRowTop();
    for (int i = 0; i < m_nButtons; ++i)
    {
        const int x = m_rcClient.left + i * m_nButtonWidth;
        m_buttons[i].rect.SetRect(x, yRow, x + m_nButtonWidth, yRow + m_nTabHeight);
    }

    // Pages are placed in their own parent's coordinates: children of the strip or its siblings.
    for (int i = 0; i < GetTabCount(); ++i)
    {
        CWnd* pPage = GetTabWindow(i);
        if (!pPage)
            continue;
        CRect rc = rcPages;
        ::MapWindowPoints(m_hWnd, ::GetParent(pPage->m_hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
        pPage->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A new size changes how much of the row is visible, and with it which buttons can scroll.
    UpdateButtonStates();
}

// Takes either a share of the band or a pixel position. A share is stored as given; a pixel
// position, as from dragging, is limited first and then turned into a share.
void CXTScrollTabStrip::SetGripperPos(int nPos, BOOL bPercent)
{
    if (!(m_dwStripStyle & XTS_TABS_HSCROLL))
        return;
    const int cx = m_rcClient.Width();
    int nPixels = nPos;
    if (bPercent)
    {
        m_nGripperPercent = std::clamp(nPos, 0, 100);
        nPixels = cx * m_nGripperPercent / 100;
    }
    // The tabs keep their buttons' room and the bar a tab height at its right; a narrow band
    // leaves the gripper at its left edge.
    const int nMost = std::max(0, cx - 4 * m_nButtonWidth - m_nTabHeight);
    // In a band 400 wide with buttons of 16 and tabs 20 high, the limit is 400 - 64 - 20 = 316. A
    // share of 80 percent asks for 320 and gets 316, but stays stored as 80, so the gripper
    // returns to its share when the window widens.
    m_nGripperPos = std::clamp(nPixels, 0, nMost);
    // Before the first size there is no width to take a share of: the share stays.
    if (!bPercent && cx > 0)
        m_nGripperPercent = m_nGripperPos * 100 / cx;

    m_rcGripper.SetRect(m_rcClient.left + m_nGripperPos, m_rcClient.top,
                        m_rcClient.left + m_nGripperPos + kGripperWidth, m_rcClient.bottom);
    const BOOL bTop = (m_dwStripStyle & XTS_TABS_TOP) != 0;
    // The bar runs from the gripper to one tab height before the right edge. The larger of the two
    // values keeps its width from going negative in a narrow band.
    m_rcScrollBar.SetRect(m_rcGripper.right, m_rcClient.top - (bTop ? 0 : 1),
                          std::max((int)m_rcGripper.right, (int)m_rcClient.right - m_nTabHeight),
                          m_rcClient.bottom + (bTop ? 1 : 0));
    if (::IsWindow(m_wndHScroll.m_hWnd))
        m_wndHScroll.MoveWindow(m_rcScrollBar);
    UpdateButtonStates();
    if (::IsWindow(m_hWnd))
        InvalidateRect(m_rcClient, FALSE);
}

// ---- Scroll bar ----

void CXTScrollTabStrip::SyncScrollBar()
{
    if (!::IsWindow(m_wndHScroll.m_hWnd))
        return;
    CWnd* pPage = GetTabWindow(m_nSelTab);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // The range scrolls when minimum plus page size does not pass the maximum: for 0 to 100, a
    // page of 100 still moves one step and a page of 101 does not. A page size of 0 counts as no
    // range, and the sum is made in 64 bits so that it cannot overflow.
    BOOL bScrolls = FALSE;
    if (pPage)
    {
        // The strip's bar stands in for the page's own.
        pPage->ShowScrollBar(SB_HORZ, FALSE);
        pPage->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
        // A range that scrolls by a single step counts.
        bScrolls = ::GetScrollInfo(pPage->m_hWnd, SB_HORZ, &si) && si.nPage != 0 &&
                   (long long)si.nMin + (long long)si.nPage <= (long long)si.nMax;
    }
    m_wndHScroll.EnableWindow(bScrolls);
    // A page that cannot scroll leaves the old range in the bar, which is merely disabled.
    if (bScrolls)
        m_wndHScroll.SetScrollInfo(&si);
}

// Passes movements of the strip's own bar on to the selected page. Messages from other bars, or
// arriving while no page is there, go to the base class.
void CXTScrollTabStrip::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* pPage = GetTabWindow(m_nSelTab);
    if (!pScrollBar || pScrollBar->m_hWnd != m_wndHScroll.m_hWnd || !pPage)
    {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)
    {
        // Pages that scroll by pixels take the distance (a list view; others ignore it).
        const int nCurrent = ::GetScrollPos(pPage->m_hWnd, SB_HORZ);
        // The message takes a distance, not a position: a thumb at 120 while the page stands at
        // 100 sends 20.
        pPage->SendMessage(LVM_SCROLL, (WPARAM)((int)nPos - nCurrent), 0);
    }
    const CScrollBar* pPageBar = pPage->GetScrollBarCtrl(SB_HORZ);
    pPage->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)(pPageBar ? pPageBar->m_hWnd : NULL));
    // The page decides how far it really moves, so the bar is set again from the page's own
    // values.
    SyncScrollBar();
}

// ---- Messages ----

int CXTScrollTabStrip::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // SetTabStyle below lays the strip out, so it needs a size before the first size message
    // arrives.
    m_cxClient = lpCreateStruct->cx;
    m_cyClient = lpCreateStruct->cy;
    // Must run before SetTabStyle, which lays out with the heights measured here.
    UpdateMetrics();
    // The style the window was created with replaces one set earlier through SetTabStyle.
    SetTabStyle(lpCreateStruct->style);
    return 0;
}

void CXTScrollTabStrip::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_cxClient = cx;
    m_cyClient = cy;
    RecalcLayout();
    // Going by share, not pixels, keeps the gripper's proportion when the width changes.
    SetGripperPos(m_nGripperPercent, TRUE);
    SyncScrollBar();
}

// Sends the notification and waits, so the owner's answer comes back as the result; without an
// owner it is 0, which OnLButtonDown takes as consent.
LRESULT CXTScrollTabStrip::NotifyOwner(UINT nCode)
{
    NMHDR nm = {};
    nm.hwndFrom = m_hWnd;
    nm.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.code = nCode;
    CWnd* pOwner = GetOwner();
    return pOwner ? ::SendMessage(pOwner->m_hWnd, WM_NOTIFY, nm.idFrom, (LPARAM)&nm) : 0;
}

// Tries the gripper, then the buttons, then the tabs. A click on a disabled button is swallowed,
// and one on the tab already selected goes to the base class.
void CXTScrollTabStrip::OnLButtonDown(UINT nFlags, CPoint point)
{
    if ((m_dwStripStyle & XTS_TABS_HSCROLL) && m_rcGripper.PtInRect(point))
    {
        m_bDragging = TRUE;
        SetCapture();
        // Remembers where the gripper was grabbed so that it does not jump: at position 240 and
        // pressed at 242 this is -2, and a move to 300 puts the gripper at 298.
        m_nDragOffset = m_nGripperPos - point.x;
        m_hWndPrevFocus = ::SetFocus(m_hWnd);
        return;
    }
    const int nButton = HitTestButton(point);
    if (nButton >= 0)
    {
        if (m_buttons[nButton].bEnabled)
        {
            m_buttons[nButton].bPressed = TRUE;
            InvalidateRect(m_buttons[nButton].rect, FALSE);
            // Paints the pressed look at once, without waiting for the queue to run empty.
            UpdateWindow();
            // With the capture the release arrives here even if the pointer has left the strip.
            SetCapture();
        }
        return;
    }
    const int nTab = HitTestTab(point);
    if (nTab >= 0 && nTab != m_nSelTab)
    {
        // The owner may destroy the strip while handling the notification, so the handle is kept
        // in a local and checked before any member is used again.
        const HWND hWnd = m_hWnd;
        if (NotifyOwner(TCN_SELCHANGING) != 0 || !::IsWindow(hWnd))
            return;
        SelectTab(nTab);
        InvalidateTabs();
        // Sent once the new tab and page are in place; the handler returns right after, so the
        // owner may destroy the strip here as well.
        NotifyOwner(TCN_SELCHANGE);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CXTScrollTabStrip::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nButton = HitTestButton(point);
    if (nButton >= 0)
    {
        // The second press of a quick pair arrives as a double-click; treated as a press, it lets
        // fast clicking scroll at each click.
        OnLButtonDown(nFlags, point);
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CXTScrollTabStrip::EndGripperDrag()
{
    // Cleared first, so that messages set off by releasing the capture or moving the focus find
    // the drag already over.
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The window that had the focus may have been destroyed during the drag.
    if (m_hWndPrevFocus && ::IsWindow(m_hWndPrevFocus))
        ::SetFocus(m_hWndPrevFocus);
    m_hWndPrevFocus = NULL;
}

void CXTScrollTabStrip::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging)
    {
        EndGripperDrag();
        return;
    }
    BOOL bHandled = FALSE;
    for (int i = 0; i < m_nButtons; ++i)
    {
        NAVBUTTON& button = m_buttons[i];
        if (!button.bPressed)
            continue;
        // Posted rather than called, so the command runs after the button and the capture have
        // been let go.
        if (button.bEnabled)
            PostMessage(WM_COMMAND, MAKEWPARAM(button.nID, 0), 0);
        button.bPressed = FALSE;
        InvalidateRect(button.rect, FALSE);
        bHandled = TRUE;
    }
    if (bHandled)
    {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CXTScrollTabStrip::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging)
    {
        SetGripperPos(m_nDragOffset + point.x, FALSE);
        return;
    }
    // The hot button is changed by the timer alone. Each move over a different button sets the
    // timer again under the same id, which restarts it and does not add a second one.
    if (HitTestButton(point) != m_nHotButton)
    {
        SetTimer(kHotTimer, kHotTimerElapse, nullptr);
        m_bHotTracking = TRUE;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CXTScrollTabStrip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHotTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    // The timer asks for the real pointer position, so it also notices a pointer that left the
    // window without a further mouse move.
    ScreenToClient(&point);
    const int nButton = HitTestButton(point);
    if (nButton != m_nHotButton)
    {
        m_nHotButton = nButton;
        InvalidateButtons();
    }
    if (nButton < 0)
    {
        // The timer runs only while the pointer is over a button; the next move onto one starts it
        // again.
        KillTimer(kHotTimer);
        m_bHotTracking = FALSE;
    }
}

BOOL CXTScrollTabStrip::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // If the capture went elsewhere, the button release did not come here; the drag is ended now,
    // or the gripper would follow the pointer with no button held.
    if (m_bDragging && ::GetCapture() != m_hWnd)
        EndGripperDrag();
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_bDragging || ((m_dwStripStyle & XTS_TABS_HSCROLL) && m_rcGripper.PtInRect(point)))
    {
        ::SetCursor(XTAuxData().hcurHSplitBar);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Painting ----

void CXTScrollTabStrip::DrawStrip(CDC* pDC)
{
    CXTScrollTabStripTheme* pTheme = GetTheme();
    const CRect rc = m_rcClient;
    pDC->FillSolidRect(rc, Clr(COLOR_3DFACE));
    if (!pTheme)
        return;
    // The line lies on the edge of the band that faces the pages.
    const int yLine = (m_dwStripStyle & XTS_TABS_TOP) ? rc.top : rc.bottom - 1;
    pDC->FillSolidRect(rc.left, yLine, rc.Width(), 1, pTheme->GetLineColor());

    for (int i = 0; i < m_nButtons; ++i)
    {
        CRect rcMeet;
        if (rcMeet.IntersectRect(m_buttons[i].rect, rc))
            pTheme->DrawButton(pDC, this, m_buttons[i]);
    }

    const int nButtonsWidth = GetButtonsWidth();
    const int nCount = GetTabCount();
    const int nVisible = GetVisibleTabsWidth();
    const int nTotal = GetTotalTabsWidth();
    // A bitmap needs a width above zero, and there must be room for tabs beside the buttons.
    if (rc.Width() >= nButtonsWidth && nCount > 0 && nTotal > 0 && nVisible > 0)
    {
        // The whole row off screen, the selected tab last so that it lies over its neighbours.
        CDC memDC;
        CBitmap bmpRow;
        if (memDC.CreateCompatibleDC(pDC) && bmpRow.CreateCompatibleBitmap(pDC, nTotal, m_nTabHeight))
        {
            CBitmap* pOld = memDC.SelectObject(&bmpRow);
            memDC.FillSolidRect(0, 0, nTotal, m_nTabHeight, Clr(COLOR_3DFACE));
            const int nOverlap = GetTabOverlap();
            int x = 0, xSelected = -1;
            for (int i = 0; i < nCount; ++i)
            {
                if (i == m_nSelTab)
                {
                    xSelected = x;
                    // Leaves room for the selected tab, which is drawn after the loop. Its width
                    // comes from GetTabWidth, while the other tabs advance by what the theme
                    // returns; the two must agree, or the drawn tabs no longer match the hit test.
                    x += GetTabWidth(i) - nOverlap;
                    continue;
                }
                x += pTheme->DrawTab(&memDC, this, x, FALSE, m_arrTabs[i]) - nOverlap;
            }
            if (xSelected >= 0)
                pTheme->DrawTab(&memDC, this, xSelected, TRUE, m_arrTabs[m_nSelTab]);
            // Limits the copy to what is left of the row: 220 pixels of tabs at offset 121 with
            // 100 visible give 99.
            const int nCopy = std::min(nVisible, nTotal - m_nScrollOffset);
            if (nCopy > 0)
                pDC->BitBlt(rc.left + nButtonsWidth, GetTabRowTop(), nCopy, m_nTabHeight, &memDC, m_nScrollOffset, 0,
                            SRCCOPY);
            // The bitmap is destroyed before memDC, and GDI does not delete a bitmap that is still
            // selected into a DC.
            memDC.SelectObject(pOld);
        }
    }

    if (m_dwStripStyle & XTS_TABS_HSCROLL)
    {
        pDC->Draw3dRect(m_rcGripper, Clr(COLOR_3DHIGHLIGHT), Clr(COLOR_3DSHADOW));
        CRect rcInside = m_rcGripper;
        rcInside.DeflateRect(1, 1);
        if (!rcInside.IsRectEmpty())
            pDC->FillSolidRect(rcInside, Clr(COLOR_3DFACE));
    }
}

void CXTScrollTabStrip::OnPaint()
{
    CPaintDC dc(this);
    // The scroll bar lies on the band and paints itself, so its area is kept out of the copy.
    if (::IsWindow(m_wndHScroll.m_hWnd))
        dc.ExcludeClipRect(m_rcScrollBar);
    CXTPBufferDC memDC(dc.m_hDC, m_rcClient);
    DrawStrip(&memDC);
}

// Draws straight into the caller's DC, without the buffer and the cut-out for the scroll bar that
// OnPaint uses.
LRESULT CXTScrollTabStrip::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* pDC = CDC::FromHandle((HDC)wParam))
        DrawStrip(pDC);
    return 0;
}

BOOL CXTScrollTabStrip::OnEraseBkgnd(CDC* pDC)
{
    // With tabs present, erasing is skipped to avoid flicker: OnPaint covers the band. An empty
    // strip has no page to cover the rest, so the whole client area is filled.
    if (GetTabCount() > 0)
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, Clr(COLOR_3DFACE));
    return TRUE;
}
