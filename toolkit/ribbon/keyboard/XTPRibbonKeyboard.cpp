/*
 * Makes the key tips of the controls in ribbon groups, acts on a typed tip whose control is hidden
 * by its group's reduction, and moves the selection with the arrow keys.
 * XTPRibbonCreateGroupsKeyboardTips walks the groups and hands each tip to the command bars, while
 * XTPRibbonCreateControlKeyboardTip places one tip and decides whether it shows. Hidden tips are
 * handed over as well, and they are what XTPRibbonActivateReducedControl serves by opening the
 * group's popup and using the matching control there. Navigation starts from the selected control
 * and compares rectangles, not the order of the controls.
 */
#include "toolkit/ribbon/keyboard/XTPRibbonKeyboard.h"

#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include <cstdlib>

namespace
{

// Where a tip stands right of its control's left edge, and a check box's or radio button's.
constexpr int kTipIndent = 11;
constexpr int kCheckTipIndent = 6;

// The area whose controls show their tips: the bar's groups, else its client area.
CRect VisibleArea(CXTPCommandBar* pBar)
{
    if (CXTPRibbonScrollableBar* pScrollable = CXTPRibbonScrollableBar::GetScrollableBar(pBar))
        return pScrollable->GetGroupsRect();
    // A bar without a window yields an empty area; no rectangle intersects that, so its tips would
    // stay hidden.
    CRect rc(0, 0, 0, 0);
    if (pBar && pBar->GetSafeHwnd())
        pBar->GetClientRect(&rc);
    return rc;
}

} // namespace

CXTPCommandBarKeyboardTip* XTPRibbonCreateControlKeyboardTip(CXTPCommandBars* pCommandBars, CXTPRibbonGroup* pGroup,
                                                             CXTPControl* pControl, LPCTSTR lpszPrefix)
{
    CXTPCommandBar* pBar = pGroup ? pGroup->GetParent() : nullptr;
    // The checks come before anything is allocated, so null means there is nothing to free. A tip
    // that is returned was made with new, and the caller passes it on to AddKeyboardTip.
    if (!pControl || !pBar || !pBar->GetSafeHwnd() || (pControl->GetFlags() & xtpFlagSkipFocus))
        return nullptr;
    const CString strKeyboardTip = pControl->GetKeyboardTip();
    const CString strCaption = pControl->GetCaption();
    if (strKeyboardTip.IsEmpty() && strCaption.IsEmpty())
        return nullptr;

    // The group's body lies above its caption band; the tip row follows the third of the body that
    // holds the control's centre.
    const CRect rcGroup = pGroup->GetRect();
    const int nCaptionHeight = CXTPRibbonMetrics::GetGroupCaptionHeight(pBar->GetPaintManager());
    const CRect rcBody(rcGroup.left, rcGroup.top, rcGroup.right, rcGroup.bottom - nCaptionHeight);
    const CRect rcBand(rcGroup.left, rcBody.bottom, rcGroup.right, rcGroup.bottom);
    const CRect rcControl = pControl->GetRect();
    const int nCentreY = rcControl.CenterPoint().y;
    // For a group from y 0 to 90 with an 18 pixel caption the body is 72 high and a third is 24. A
    // control centred at 12 puts its tip at 2, one centred at 36 at 35, and one centred at 60 at
    // the body's bottom, 72.
    const int nThird = rcBody.Height() / 3;

    CPoint pt(rcControl.left + kTipIndent, rcBody.bottom);
    DWORD dwAlign = DT_VCENTER;
    if (nCentreY < rcBody.top + nThird)
        pt.y = rcBody.top + 2;
    else if (nCentreY < rcBody.top + 2 * nThird)
        pt.y = nCentreY - 1;

    const XTPControlType type = pControl->GetType();
    CRect rcMeet;
    // Only a button taller than half the body counts as large, more than 36 of 72 pixels; a
    // smaller one with this style keeps the row of its third.
    if (pControl->GetStyle() == xtpButtonIconAndCaptionBelow && rcControl.Height() > rcBody.Height() / 2)
    {
        pt = CPoint(rcControl.CenterPoint().x, rcBody.bottom);
        dwAlign = DT_CENTER | DT_VCENTER;
    }
    else if (type == xtpControlGallery)
    {
        pt = CPoint(rcControl.right, rcBody.bottom);
        dwAlign = DT_CENTER | DT_VCENTER;
    }
    else if (type == xtpControlCheckBox || type == xtpControlRadioButton)
    {
        // Only x changes here and in the edit and combo box case, so the row chosen by thirds
        // stays.
        pt.x = rcControl.left + kCheckTipIndent;
    }
    else if ((type == xtpControlEdit || type == xtpControlComboBox) && pControl->GetOwnStyle() == xtpButtonAutomatic)
    {
        pt.x = rcControl.left;
        dwAlign |= DT_CENTER;
    }
    // This comes last because it overrides the placement by type. Controls that merely touch the
    // band do not count, since a rectangle excludes its bottom edge.
    if (rcMeet.IntersectRect(rcControl, rcBand))
    {
        // The option button in the caption band: centred under it, near the band's bottom.
        pt = CPoint(rcControl.CenterPoint().x, rcBand.bottom - 4);
        dwAlign = DT_CENTER;
    }

    // The rectangles are compared in the bar's own coordinates, so only the tip's point is
    // converted to the screen. In an area from 0 to 400, a control from 390 to 420 intersects as
    // 390 to 400, which differs from its own rectangle, so its tip is hidden.
    CRect rcVisible = VisibleArea(pBar);
    CRect rcInside;
    const BOOL bVisible =
        pControl->IsVisible() && rcInside.IntersectRect(rcControl, rcVisible) && rcInside == rcControl;
    pBar->ClientToScreen(&pt);
    auto* pTip = new CXTPCommandBarKeyboardTip(pCommandBars, pControl, strCaption, pt, dwAlign, pControl->GetEnabled());
    pTip->m_strTip = strKeyboardTip;
    pTip->m_bVisible = bVisible;
    if (lpszPrefix)
        pTip->m_strPrefix = lpszPrefix;
    return pTip;
}

void XTPRibbonCreateGroupsKeyboardTips(CXTPCommandBars* pCommandBars, CXTPRibbonGroups* pGroups,
                                       CXTPRibbonGroup* pReplaced, CXTPRibbonGroup* pShown)
{
    if (!pCommandBars || !pGroups)
        return;
    for (int i = 0; i < pGroups->GetCount(); ++i)
    {
        CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
        // The copy takes the place of its source in the walk, so the source's own controls get no
        // tips. Without a copy the replaced group is left out altogether.
        if (pReplaced && pGroup == pReplaced)
            pGroup = pShown;
        if (!pGroup)
            continue;
        // The tips are gathered first, nulls included for controls that take none, so that the
        // visibility rule below covers controls, option button and popup button alike.
        CArray<CXTPCommandBarKeyboardTip*, CXTPCommandBarKeyboardTip*> arrTips;
        for (int j = 0; j < pGroup->GetCount(); ++j)
            arrTips.Add(XTPRibbonCreateControlKeyboardTip(pCommandBars, pGroup, pGroup->GetAt(j)));
        CXTPControl* pOption = pGroup->GetControlGroupOption();
        // An option button hidden for any other reason still gets a tip, which is made invisible.
        if (pOption && !(pOption->GetHideFlags() & xtpHideGeneric))
            arrTips.Add(XTPRibbonCreateControlKeyboardTip(pCommandBars, pGroup, pOption));
        arrTips.Add(XTPRibbonCreateControlKeyboardTip(pCommandBars, pGroup, pGroup->GetControlGroupPopup(), _T("Z")));
        for (INT_PTR j = 0; j < arrTips.GetSize(); ++j)
        {
            if (!arrTips[j])
                continue;
            // Only the shown group's tips show while a copy stands for its source.
            if (pShown && pGroup != pShown)
                arrTips[j]->m_bVisible = FALSE;
            // The visibility is settled before the tip is handed over.
            pCommandBars->AddKeyboardTip(arrTips[j]);
        }
    }
}

BOOL XTPRibbonActivateReducedControl(CXTPCommandBar* pBar, CXTPCommandBarKeyboardTip* pTip)
{
    CXTPControl* pControl = pTip ? DYNAMIC_DOWNCAST(CXTPControl, pTip->m_pTarget) : nullptr;
    // The hide flags are compared for equality, not tested for a bit: a control that is also
    // hidden for another reason must not be reached this way.
    if (!pBar || !pControl || pTip->m_bVisible || pControl->GetHideFlags() != xtpHideWrap ||
        pControl->GetParent() != pBar)
        return FALSE;
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    CXTPRibbonGroupControlPopup* pButton = pGroup ? pGroup->GetControlGroupPopup() : nullptr;
    // The button's index is used with this bar below, so the button has to belong to it.
    if (!pButton || pButton->GetParent() != pBar)
        return FALSE;
    // The position within the group, not on the bar, finds the control again in the popup's copy
    // of the group.
    const int nIndex = pGroup->GetControlIndex(pControl);

    // The tips go first: opening the popup moves the keyboard to it.
    if (CXTPCommandBars* pCommandBars = pBar->GetCommandBars())
        pCommandBars->HideKeyboardTips();
    pBar->EnsureVisible(pButton);
    pBar->SetSelected(pButton->GetIndex(), 2);
    pButton->OnKeyboardActivate();

    auto* pPopup = DYNAMIC_DOWNCAST(CXTPRibbonGroupPopupToolBar, pButton->GetCommandBar());
    // The popup object may exist while it is closed, so its copy is used only if the popup really
    // opened.
    CXTPRibbonGroup* pCopy = pPopup && pButton->GetPopuped() ? pPopup->GetRibbonGroup() : nullptr;
    if (pCopy && nIndex >= 0 && nIndex < pCopy->GetCount())
    {
        CXTPControl* pTwin = pCopy->GetAt(nIndex);
        pPopup->SetSelected(pTwin->GetIndex(), 2);
        pTwin->OnKeyboardActivate();
    }
    // The tips are gone and the button has been activated by now, so the tip counts as used even
    // when no matching control was found; FALSE would send it on to the bar's usual handling.
    return TRUE;
}

namespace
{

// The rectangle a control counts with while the arrows move: a group's option button spans its
// group (less 4 on either side); across rows the quick access customise button spans the toolbar;
// along the row the tab strip is its selected tab.
CRect NavigationRect(CXTPControl* pControl, BOOL bVertical)
{
    CRect rc = pControl->GetRect();
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    // The widened rectangle lets a control anywhere above reach the option button with the down
    // key: in a group from 100 to 200 it counts as 104 to 196, which meets the centre line of a
    // control centred at 120.
    if (pGroup && pControl == pGroup->GetControlGroupOption())
    {
        rc.left = pGroup->GetRect().left + 4;
        rc.right = pGroup->GetRect().right - 4;
    }
    CXTPRibbonBar* pRibbonBar = DYNAMIC_DOWNCAST(CXTPRibbonBar, pControl->GetParent());
    if (bVertical && pRibbonBar && pControl == pRibbonBar->GetControlQuickAccess())
    {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        rc.left = rcQuickAccess.left;
        rc.right = rcQuickAccess.right;
    }
    auto* pStrip = DYNAMIC_DOWNCAST(CXTPRibbonControlTab, pControl);
    // The strip covers all its tabs, so along the row distances are measured from the tab that is
    // selected; across rows the whole strip stays the target.
    if (!bVertical && pStrip && pStrip->GetSelectedItem())
    {
        const CRect rcTab = pStrip->GetSelectedItem()->GetRect();
        rc.left = rcTab.left;
        rc.right = rcTab.right;
    }
    return rc;
}

} // namespace

BOOL XTPRibbonProcessNavigationKey(CXTPCommandBar* pBar, XTPSpecialKey key)
{
    // This precedes the selection test, so the tips go even when the key is then passed on.
    if (pBar && key != xtpKeyEscape)
        pBar->HideKeyboardTips();
    CXTPControl* pSelected = pBar ? pBar->GetSelected() : nullptr;
    if (!pSelected)
        return FALSE;
    if (key == xtpKeyReturn || key == xtpKeySpace)
    {
        if (pSelected->IsFocused())
            pSelected->OnClick(TRUE);
        else
            pSelected->OnKeyboardActivate();
        return TRUE;
    }
    if (key != xtpKeyRight && key != xtpKeyLeft && key != xtpKeyPopup && key != xtpKeyBack)
        return FALSE;

    const BOOL bVertical = key == xtpKeyPopup || key == xtpKeyBack;
    // The popup key means down and the back key up; y grows downwards on the screen, so down
    // shares the plus sign with right.
    const int nSign = key == xtpKeyRight || key == xtpKeyPopup ? +1 : -1;
    const CRect rcSelected = NavigationRect(pSelected, bVertical);
    const CPoint ptCentre = rcSelected.CenterPoint();

    // Along the key's axis: how far the candidate lies that way (its near edge past the selected
    // control's far edge, 0 where they overlap); across it, whether its span meets the centre line.
    CXTPControl* pInBand = nullptr;
    // One pass keeps two winners, the best within the band and the best overall, because whether
    // any control lies in the band is known only at the end.
    CXTPControl* pAnywhere = nullptr;
    long long nBestBand = 0, nBestBandTie = 0, nBestAny = 0, nBestAnyTie = 0;
    for (int i = 0; i < pBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControl(i);
        if (pControl == pSelected || !pControl->IsVisible() || (pControl->GetFlags() & xtpFlagSkipFocus))
            continue;
        const CRect rc = NavigationRect(pControl, bVertical);
        const CPoint pt = rc.CenterPoint();
        const int nAhead = bVertical ? (pt.y - ptCentre.y) * nSign : (pt.x - ptCentre.x) * nSign;
        // The centre must lie strictly ahead, so a control centred level with the selected one is
        // not a target in either direction.
        if (nAhead <= 0)
            continue;
        const int nGap = bVertical ? (nSign > 0 ? rc.top - rcSelected.bottom : rcSelected.top - rc.bottom)
                                   : (nSign > 0 ? rc.left - rcSelected.right : rcSelected.left - rc.right);
        // Overlap counts as distance 0: moving right from a control spanning 100 to 150, one
        // spanning 140 to 200 has a gap of -10, yet its centre lies 45 ahead, so it is a candidate
        // at 0.
        const long long nDistance = nGap > 0 ? nGap : 0;
        const long long dx = pt.x - ptCentre.x, dy = pt.y - ptCentre.y;
        // The squared distance orders the ties without a root, and the 64-bit type keeps the
        // squares from overflowing.
        const long long nTie = dx * dx + dy * dy;
        // The far edge is excluded, so a centre line at 30 between rows 10 to 30 and 30 to 50
        // meets only the second.
        const BOOL bInBand =
            bVertical ? rc.left <= ptCentre.x && ptCentre.x < rc.right : rc.top <= ptCentre.y && ptCentre.y < rc.bottom;
        if (bInBand && (!pInBand || nDistance < nBestBand || (nDistance == nBestBand && nTie < nBestBandTie)))
        {
            pInBand = pControl;
            nBestBand = nDistance;
            nBestBandTie = nTie;
        }
        // The comparisons are strict, so of two controls equal in distance and tie the earlier on
        // the bar is kept.
        if (!pAnywhere || nDistance < nBestAny || (nDistance == nBestAny && nTie < nBestAnyTie))
        {
            pAnywhere = pControl;
            nBestAny = nDistance;
            nBestAnyTie = nTie;
        }
    }
    // A control in the band wins even when farther off: one 40 pixels away in the band beats one 5
    // pixels away outside it.
    if (CXTPControl* pTarget = pInBand ? pInBand : pAnywhere)
        pBar->SetSelected(pTarget->GetIndex(), nSign > 0 ? 2 : 3);
    // The arrow counts as handled even at the edge, where nothing lies that way and the selection
    // stays.
    return TRUE;
}
