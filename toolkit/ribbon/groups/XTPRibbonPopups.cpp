/*
 * Builds, sizes and paints the popups that show ribbon content outside the ribbon bar. The tab and
 * group popups make a private copy of their source in the constructor, attach it to themselves
 * before filling it, lay it out in CalcDynamicLayout and detach it in the destructor. The popup
 * for a tab works out its own screen position from the tab's rectangle and hands the row of groups
 * to CXTPRibbonGroups, while the one for a single group measures that group alone and never
 * reduces it. Sizes, keyboard cues and context menus are asked of the ribbon bar, with the plain
 * popup's behaviour as the fallback when there is none.
 */
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include <algorithm>

// Only the group popup is serializable, which lets its run-time class create one; its constructor
// can run without an argument. The other two need their tab or ribbon bar, so they have run-time
// type information only.
IMPLEMENT_DYNAMIC(CXTPRibbonTabPopupToolBar, CXTPPopupToolBar)
IMPLEMENT_SERIAL(CXTPRibbonGroupPopupToolBar, CXTPPopupToolBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_DYNAMIC(CXTPRibbonBarMorePopupToolBar, CXTPPopupToolBar)

namespace
{

// Opens the popups of its controls downward.
constexpr DWORD kFlagPopupsDown = 0x00200000;

// The ribbon theme of a bar, or null under another theme.
CXTPRibbonTheme* RibbonThemeOf(const CXTPCommandBar* pBar)
{
    return CXTPRibbonMetrics::GetRibbonTheme(pBar->GetPaintManager());
}

// What both group-showing popups take over from the ribbon when they open.
void TakeRibbonSettings(CXTPCommandBar* pPopup, CXTPRibbonBar* pRibbonBar)
{
    pPopup->SetFlags(kFlagPopupsDown);
    if (pRibbonBar)
        pPopup->EnableAnimation(pRibbonBar->IsAnimationEnabled());
}

} // namespace

BOOL XTPRibbonOpenPopupBar(CXTPControlPopup* pControl, CXTPPopupBar* pPopupBar)
{
    CXTPCommandBar* pParent = pControl->GetParent();
    // The manager is set before the control takes the bar and before it opens. The caller's
    // reference is dropped once the control holds the bar, which is what keeps the pointer good
    // for the Popup call.
    pPopupBar->SetCommandBars(pParent->GetCommandBars());
    pControl->SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();
    return pPopupBar->Popup(pControl, pParent->GetKeyboardSelect() != 0);
}

// ---- the tab popup ----

CXTPRibbonTabPopupToolBar::CXTPRibbonTabPopupToolBar(CXTPRibbonTab* pRibbonTab)
{
    InitScrolling(this);
    m_pRibbonBar = pRibbonTab ? pRibbonTab->GetRibbonBar() : nullptr;
    if (pRibbonTab)
    {
        // The copy is told its ribbon bar and this popup before it is filled, because a group
        // inserted into a tab's collection takes both from the tab. The rectangle stays in the
        // ribbon bar's client coordinates; UpdateFlags and CalcDynamicLayout convert it to the
        // screen.
        m_pRibbonTab = static_cast<CXTPRibbonTab*>(pRibbonTab->GetRuntimeClass()->CreateObject());
        m_pRibbonTab->SetRibbonBar(m_pRibbonBar, this);
        m_pRibbonTab->Copy(pRibbonTab);
        m_pRibbonTab->SetRect(pRibbonTab->GetRect());
    }
    TakeRibbonSettings(this, m_pRibbonBar);
}

CXTPRibbonTabPopupToolBar::~CXTPRibbonTabPopupToolBar()
{
    if (m_pRibbonTab)
    {
        // OnRemoved comes before the release, while the copy and this popup both still exist.
        m_pRibbonTab->OnRemoved();
        m_pRibbonTab->InternalRelease();
        m_pRibbonTab = nullptr;
    }
}

void CXTPRibbonTabPopupToolBar::ScrollGroups(BOOL bLeft)
{
    // Done even when the offset then turns out not to change.
    SetPopuped(-1);
    HideKeyboardTips();
    // From 25, a step of 40 to the left gives 0 and one to the right gives 65. At 0 a further step
    // left changes nothing and skips the layout. The right end is not known here: RepositionGroups
    // clamps the offset and stores it back.
    const int nScrollPos = bLeft ? std::max(0, m_nGroupsScrollPos - CXTPRibbonBar::kGroupScrollStep)
                                 : m_nGroupsScrollPos + CXTPRibbonBar::kGroupScrollStep;
    if (nScrollPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nScrollPos;
    OnRecalcLayout();
}

CXTPRibbonGroup* CXTPRibbonTabPopupToolBar::HitTestGroup(CPoint point) const
{
    if (!m_pRibbonTab || !m_rcGroups.PtInRect(point))
        return nullptr;
    return m_pRibbonTab->GetGroups()->HitTest(point);
}

void CXTPRibbonTabPopupToolBar::UpdateFlags()
{
    // The base class runs first, since its excluded rectangle and popup point are replaced below.
    // Without a ribbon window there is nothing to convert coordinates with, and its values stand.
    CXTPPopupToolBar::UpdateFlags();
    if (!m_pRibbonTab || !m_pRibbonBar || !m_pRibbonBar->GetSafeHwnd())
        return;
    // From client to screen coordinates; CalcDynamicLayout later reads the top and bottom of this
    // rectangle to choose the side the popup opens on.
    m_rcExclude = m_pRibbonTab->GetRect();
    AdjustExcludeRect(m_rcExclude, FALSE);
    m_pRibbonBar->ClientToScreen(&m_rcExclude);
    m_ptPopup = CPoint(m_rcExclude.left, m_rcExclude.bottom);
}

CSize CXTPRibbonTabPopupToolBar::CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    if (!m_pRibbonTab || !m_pRibbonBar || !m_pRibbonBar->GetSafeHwnd())
        return CSize(0, 0);

    CRect rcRibbon;
    m_pRibbonBar->GetWindowRect(&rcRibbon);
    // The tab decides the monitor, not the ribbon: with a ribbon across two monitors the popup
    // stays on the one that shows the tab.
    CRect rcTab = m_pRibbonTab->GetRect();
    m_pRibbonBar->ClientToScreen(&rcTab);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromRect(&rcTab, MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rcWork = mi.rcWork;

    const int nHeight = m_pRibbonBar->GetFullGroupsHeight();
    int nWidth = rcRibbon.Width();
    int x = rcRibbon.left;
    int y = m_rcExclude.bottom;
    // The part left of the work area is cut off: a ribbon from -50 to 750 with the work area
    // starting at 0 gives x = 0 and a width of 750.
    if (rcRibbon.left < rcWork.left)
    {
        nWidth -= rcWork.left - rcRibbon.left;
        x = rcWork.left;
    }
    // The right edge stops 4 pixels short of the work area: with x = 0 and a right limit of 700
    // the width becomes 696.
    if (x + nWidth > rcWork.right)
        nWidth = rcWork.right - x - 4;
    // With the work area ending at 1040, a tab from 980 to 1004 and a height of 95, the popup
    // would reach 1099, so it goes above the tab, at 980 - 95 = 885.
    if (y + nHeight > rcWork.bottom)
        y = m_rcExclude.top - nHeight;
    m_ptPopup = CPoint(x, y);

    // The flag covers the whole measuring step. The inner block makes the font and the device
    // context go, in that order, before the flag is cleared.
    m_bInLayout = TRUE;
    {
        // The first layout can come before the popup has a window; the desktop's device context
        // then serves for measuring.
        CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
        CXTPFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
        UpdateShortcuts();
        m_rcGroups = CRect(0, 0, nWidth, nHeight);
        // Of a width of 800 the left and right margins, 4 and 6, leave 790 for the groups. This
        // call also clamps the scroll offset and shows or hides the scroll buttons.
        m_pRibbonTab->GetGroups()->RepositionGroups(&dc, nWidth, CRect(kMarginLeft, kMarginTop, kMarginRight, 0));
    }
    m_bInLayout = FALSE;
    return CSize(nWidth, nHeight);
}

CRect CXTPRibbonTabPopupToolBar::CalcPopupPosition(CPoint pt, CSize sz)
{
    // No further fitting here: CalcDynamicLayout has already chosen the side and cut the width to
    // the work area.
    return CRect(pt, sz);
}

void CXTPRibbonTabPopupToolBar::EnsureVisible(CXTPControl* pControl)
{
    if (!pControl || !pControl->GetRibbonGroup())
        return;
    // A visible scroll button stands for an overflow: when the groups do not fit, either the
    // offset is at least 1 and the left button shows, or it is 0 and the right one does.
    if ((m_pControlScrollGroupsLeft && m_pControlScrollGroupsLeft->IsVisible()) ||
        (m_pControlScrollGroupsRight && m_pControlScrollGroupsRight->IsVisible()))
        EnsureGroupsVisible(pControl->GetRect());
}

void CXTPRibbonTabPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPRibbonTheme* pTheme = RibbonThemeOf(this);
    if (!pTheme || !m_pRibbonTab)
    {
        CXTPPopupToolBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    pTheme->FillRibbonTabPopupBar(pDC, m_pRibbonTab, m_rcGroups);
    pDC->SetBkMode(TRANSPARENT);
    CXTPRibbonGroups* pGroups = m_pRibbonTab->GetGroups();
    for (int i = 0; i < pGroups->GetCount(); ++i)
    {
        CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
        CRect rcIntersect;
        // The intersection itself is not used, it only tells whether the group touches the area to
        // repaint; the group gets the full clip box.
        if (pGroup->IsVisible() && rcIntersect.IntersectRect(rcClipBox, pGroup->GetRect()))
            pGroup->Draw(pDC, rcClipBox);
    }
    // Drawn last, so that the buttons lie over groups that run past the edges.
    for (CControlGroupsScroll* pScroll : {m_pControlScrollGroupsLeft, m_pControlScrollGroupsRight})
    {
        if (pScroll && pScroll->IsVisible())
            pScroll->Draw(pDC);
    }
}

IXTPRibbonControlGroupsPaint::Segment CXTPRibbonTabPopupToolBar::GetControlSegment(const CXTPControl* pControl) const
{
    return CXTPRibbonGroup::GetControlSegment(pControl);
}

CSize CXTPRibbonTabPopupToolBar::GetIconSize() const
{
    // The copied groups appear at the ribbon's sizes instead of the popup's own.
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CXTPPopupToolBar::GetIconSize();
}

CSize CXTPRibbonTabPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CXTPPopupToolBar::GetButtonSize();
}

BOOL CXTPRibbonTabPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar ? m_pRibbonBar->IsKeyboardCuesVisible() : CXTPPopupToolBar::IsKeyboardCuesVisible();
}

BOOL CXTPRibbonTabPopupToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Whichever way tracking changes, the group lit by the mouse goes dark.
    HighlightGroup(nullptr);
    return CXTPPopupToolBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

INT_PTR CXTPRibbonTabPopupToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CXTPPopupToolBar::OnToolHitTest(point, pTI);
    // Only the tip's placing is adjusted; the hit code stays the one the base class found.
    PlaceGroupControlTip(HitTestControl(point), pTI, nHit, m_rcGroups);
    return nHit;
}

LRESULT CXTPRibbonTabPopupToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSELEAVE)
        HighlightGroup(nullptr);
    // The ribbon's context menus (the quick access toolbar's customisation) serve its popups too.
    if (message == WM_RBUTTONUP && m_pRibbonBar && !IsCustomizeMode())
    {
        m_pRibbonBar->ContextMenu(this, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    return CXTPPopupToolBar::WindowProc(message, wParam, lParam);
}

void CXTPRibbonTabPopupToolBar::OnMouseMoveBar(UINT nFlags, CPoint point)
{
    CXTPPopupToolBar::OnMouseMoveBar(nFlags, point);
    // Off the groups the hit test gives null, which is passed on as well, so that the tracking
    // learns the mouse has left a group.
    TrackGroupHighlight(HitTestGroup(point));
}

// ---- the group popup ----

CXTPRibbonGroupPopupToolBar::CXTPRibbonGroupPopupToolBar(CXTPRibbonGroup* pGroup)
{
    // Without a group every pointer stays null: the layout is then 0 by 0 and the sizes come from
    // the base class.
    if (!pGroup)
        return;
    m_pScrollingBar = this;
    m_pRibbonBar = pGroup->GetRibbonBar();
    m_pParentGroup = pGroup;
    m_pRibbonGroup = static_cast<CXTPRibbonGroup*>(pGroup->GetRuntimeClass()->CreateObject());
    // The copy joins no collection, so what InsertAt would do is done here by hand: the bar and
    // the ribbon bar first, then OnAdded, and only then the contents.
    m_pRibbonGroup->m_pParent = this;
    m_pRibbonGroup->m_pRibbonBar = m_pRibbonBar;
    m_pRibbonGroup->OnAdded();
    m_pRibbonGroup->Copy(pGroup);
    const int nCaptionHeight =
        CXTPRibbonMetrics::GetGroupCaptionHeight(m_pRibbonBar ? m_pRibbonBar->GetPaintManager() : GetPaintManager());
    // The bottom border makes room for the group's caption: a caption of 17 gives 18. Left and
    // right add up to the 5 that CalcDynamicLayout puts on top of the group's width.
    SetBorders(CRect(2, 2, 3, nCaptionHeight + 1));
    TakeRibbonSettings(this, m_pRibbonBar);
}

CXTPRibbonGroupPopupToolBar::~CXTPRibbonGroupPopupToolBar()
{
    if (m_pRibbonGroup)
    {
        m_pRibbonGroup->OnRemoved();
        m_pRibbonGroup->InternalRelease();
        m_pRibbonGroup = nullptr;
    }
}

CRect CXTPRibbonGroupPopupToolBar::GetGroupsRect() const
{
    CRect rc(0, 0, 0, 0);
    // An empty rectangle until the window exists, afterwards the whole client area.
    if (m_hWnd)
        CWnd::GetClientRect(&rc);
    return rc;
}

CXTPRibbonGroup* CXTPRibbonGroupPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_pRibbonGroup && m_pRibbonGroup->GetRect().PtInRect(point) ? m_pRibbonGroup : nullptr;
}

CSize CXTPRibbonGroupPopupToolBar::CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    if (!m_pRibbonGroup || !m_pRibbonBar)
        return CSize(0, 0);
    int nGroupWidth = 0;
    m_bInLayout = TRUE;
    {
        CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
        CXTPFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
        // The same order as in RepositionGroups, but without any Reduce call between measuring and
        // placing, so the group keeps its full width.
        m_pRibbonGroup->BeginLayout(&dc);
        nGroupWidth = m_pRibbonGroup->CalcWidth(&dc);
        m_pRibbonGroup->Reposition(nGroupWidth, 0, 0);
        m_pRibbonGroup->EndLayout();
    }
    m_bInLayout = FALSE;
    // The width CalcWidth gave: within the borders the popup is then exactly the group's
    // rectangle (the width given + 5), as its height is the rectangle's height.
    const CRect rcBorders = GetBorders();
    // A group width of 120 gives 2 + 3 + 120 = 125.
    return CSize(rcBorders.left + rcBorders.right + nGroupWidth, m_pRibbonBar->GetFullGroupsHeight() - 7);
}

void CXTPRibbonGroupPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPRibbonTheme* pTheme = RibbonThemeOf(this);
    // Another theme, or a popup made without a group, falls back to the plain popup's drawing.
    if (!pTheme || !m_pRibbonGroup)
    {
        CXTPPopupToolBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    pTheme->FillRibbonGroupPopupBar(pDC, m_pRibbonGroup, this);
    pDC->SetBkMode(TRANSPARENT);
    m_pRibbonGroup->Draw(pDC, rcClipBox);
}

IXTPRibbonControlGroupsPaint::Segment CXTPRibbonGroupPopupToolBar::GetControlSegment(const CXTPControl* pControl) const
{
    return CXTPRibbonGroup::GetControlSegment(pControl);
}

CSize CXTPRibbonGroupPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CXTPPopupToolBar::GetIconSize();
}

CSize CXTPRibbonGroupPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CXTPPopupToolBar::GetButtonSize();
}

BOOL CXTPRibbonGroupPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar ? m_pRibbonBar->IsKeyboardCuesVisible() : CXTPPopupToolBar::IsKeyboardCuesVisible();
}

LRESULT CXTPRibbonGroupPopupToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The highlight goes out here because mouse moves over this popup only ever light the group;
    // the message still reaches the base class.
    if (message == WM_MOUSELEAVE)
        HighlightGroup(nullptr);
    // The ribbon's context menus (the quick access toolbar's customisation) serve its popups too.
    if (message == WM_RBUTTONUP && m_pRibbonBar && !IsCustomizeMode())
    {
        m_pRibbonBar->ContextMenu(this, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    return CXTPPopupToolBar::WindowProc(message, wParam, lParam);
}

void CXTPRibbonGroupPopupToolBar::OnMouseMoveBar(UINT nFlags, CPoint point)
{
    CXTPPopupToolBar::OnMouseMoveBar(nFlags, point);
    // No hit test: the popup shows a single group, so it lights up wherever the mouse is, over the
    // borders and caption too.
    TrackGroupHighlight(m_pRibbonGroup);
}

// ---- the more popup ----

CXTPRibbonBarMorePopupToolBar::CXTPRibbonBarMorePopupToolBar(CXTPRibbonBar* pRibbonBar) : m_pRibbonBar(pRibbonBar)
{
    SetBorders(CRect(3, 3, 3, 3));
}

void CXTPRibbonBarMorePopupToolBar::FillCommandBar(CDC* pDC)
{
    // The ribbon theme is looked up at each painting, so a change of theme takes effect with the
    // next one.
    if (CXTPRibbonTheme* pTheme = RibbonThemeOf(this))
        pTheme->FillRibbonMorePopupBar(pDC, this);
    else
        CXTPPopupToolBar::FillCommandBar(pDC);
}

CSize CXTPRibbonBarMorePopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CXTPPopupToolBar::GetIconSize();
}

CSize CXTPRibbonBarMorePopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CXTPPopupToolBar::GetButtonSize();
}
