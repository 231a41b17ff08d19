// The command bar's idle update and its customise drop target.
#include "toolkit/commandbars/bars/XTPCommandBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// A control's command state as the framework's update handlers set it.
class CControlCmdUI : public CCmdUI
{
public:
    // DoUpdate finds the handlers by m_nID, so it must be set before the first call.
    explicit CControlCmdUI(CXTPControl* pControl) : m_pControl(pControl) { m_nID = (UINT)pControl->GetID(); }

    void Enable(BOOL bOn = TRUE) override
    {
        // The framework's DoUpdate reads this flag: a command whose handler called Enable is not
        // disabled afterwards for want of a handler.
        m_bEnableChanged = TRUE;
        m_bHandled = TRUE;
        m_pControl->SetEnabled(bOn);
    }
    void SetCheck(int nCheck = 1) override
    {
        m_bHandled = TRUE;
        // The control knows two states, so an indeterminate check (2) shows as checked.
        m_pControl->SetChecked(nCheck != 0);
    }
    void SetRadio(BOOL bOn = TRUE) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override
    {
        m_bHandled = TRUE;
        m_pControl->SetCaption(lpszText);
    }

    CXTPControl* m_pControl;
    // Set by the overrides and not by the mere existence of a handler: one that calls none of them
    // leaves it FALSE, and the owner site is asked too.
    BOOL m_bHandled = FALSE;
};

} // namespace

// Works in a fixed order: template visibility, command states, then the redraw and layout asked
// for through m_nIdleFlags. A hidden bar returns before the flags are looked at, so its requests
// wait until it is visible.
void CXTPCommandBar::OnIdleUpdate()
{
    if (!m_hWnd || !::IsWindowVisible(m_hWnd))
        return;
    CXTPCommandBars* pCommandBars = GetCommandBars();

    // The controls of other document templates hide (hide flag 64).
    if (UINT nTemplate = pCommandBars ? pCommandBars->GetActiveDocTemplate() : 0)
    {
        BOOL bChanged = FALSE;
        for (int i = 0; i < GetControlCount(); ++i)
        {
            CXTPControl* pControl = GetControl(i);
            const DWORD dwBefore = pControl->GetHideFlags();
            BOOL bValue = FALSE;
            // Whether the template is listed is what counts; the stored bValue is ignored. For a
            // control with both lists the excluded list is applied last and decides the flag.
            if (!pControl->GetDocTemplatesAssigned().IsEmpty())
                pControl->SetHideFlag(xtpHideDocTemplate,
                                      !pControl->GetDocTemplatesAssigned().Lookup(nTemplate, bValue));
            if (!pControl->GetDocTemplatesExcluded().IsEmpty())
                pControl->SetHideFlag(xtpHideDocTemplate,
                                      pControl->GetDocTemplatesExcluded().Lookup(nTemplate, bValue));
            bChanged = bChanged || pControl->GetHideFlags() != dwBefore;
        }
        if (bChanged)
            DelayLayout();
    }

    // Command UI: the bar's own handlers first, then the owner site's. Without a manager no option
    // asks to disable commands nobody handles.
    const BOOL bDisableIfNoHandler = pCommandBars && pCommandBars->GetCommandBarsOptions()->bDisableCommandIfNoHandler;
    CWnd* pOwner = GetOwnerSite();
    const BOOL bSuspended = GetRootParent()->IsUpdateSuspended();
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible(xtpHideGeneric | xtpHideWrap | xtpHideExpand))
            continue;
        // Runs even when updates are suspended or the control is updated by hand; just the command
        // state below is skipped then.
        pControl->OnIdleUpdate();
        if (bSuspended || (pControl->GetFlags() & xtpFlagManualUpdate) || pControl->GetID() <= 0)
            continue;
        CControlCmdUI state(pControl);
        // FALSE here, because the owner site may still handle a command the bar does not;
        // disabling is left to the second call.
        state.DoUpdate(this, FALSE);
        if (!state.m_bHandled && pOwner)
            state.DoUpdate(pOwner, bDisableIfNoHandler);
    }

    if (m_nIdleFlags & xtpIdleRedraw)
        Redraw();
    if (m_nIdleFlags & xtpIdleLayout)
    {
        // Cleared before the layout runs, so a new request made during it is kept for the next
        // idle.
        m_nIdleFlags &= ~xtpIdleLayout;
        OnRecalcLayout();
    }
}

// ---- customise drop ----

int CXTPCommandBar::FindDropIndex(CPoint point, CRect& rcMarker, BOOL& bAfter) const
{
    // Works in two passes: the first picks the row nearest to the point, the second the first
    // control in it whose middle lies beyond the point. Returns -1 with an empty marker when no
    // control is both visible and movable.
    bAfter = FALSE;
    rcMarker.SetRectEmpty();
    // Vertical bars and popups place along y; horizontal ones along x.
    const BOOL bVertical = m_barPosition == xtpBarLeft || m_barPosition == xtpBarRight || IsPopupBar();
    auto along = [bVertical](const CRect& rc)
    { return bVertical ? std::make_pair(rc.top, rc.bottom) : std::make_pair(rc.left, rc.right); };
    auto across = [bVertical](const CRect& rc)
    { return bVertical ? std::make_pair(rc.left, rc.right) : std::make_pair(rc.top, rc.bottom); };
    const int nAlong = bVertical ? point.y : point.x;
    const int nAcross = bVertical ? point.x : point.y;

    // The row (column) under the point, else the nearest one.
    int nBest = -1;
    int nBestDistance = INT_MAX;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible() || (pControl->GetFlags() & xtpFlagNoMovable))
            continue;
        const auto [nFrom, nTo] = across(pControl->GetRect());
        // The far edge is outside: for a row from 10 to 30, y = 29 gives 0, y = 30 gives 1 and y =
        // 4 gives 6. On equal distances the earlier control wins.
        const int nDistance = nAcross < nFrom ? nFrom - nAcross : (nAcross >= nTo ? nAcross - nTo + 1 : 0);
        if (nDistance < nBestDistance)
        {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    if (nBest == -1)
        return -1;
    const auto [nRowFrom, nRowTo] = across(GetControl(nBest)->GetRect());

    int nIndex = -1;
    int nLast = -1;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible() || (pControl->GetFlags() & xtpFlagNoMovable))
            continue;
        const CRect rc = pControl->GetRect();
        // A control belongs to the row when it overlaps it, whatever its height; one that merely
        // touches (30 to 50 beside 10 to 30) does not.
        if (across(rc).first >= nRowTo || across(rc).second <= nRowFrom)
            continue;
        nLast = i;
        const auto [nFrom, nTo] = along(rc);
        // For a control from 100 to 140, position 119 means before it, while 120 moves on to the
        // next control.
        if (nAlong < (nFrom + nTo) / 2)
        {
            nIndex = i;
            break;
        }
    }
    if (nIndex == -1)
    {
        nIndex = nLast;
        bAfter = TRUE;
    }
    const CRect rc = GetControl(nIndex)->GetRect();
    const int nAt = bAfter ? along(rc).second : along(rc).first;
    // The marker spans the row and is centred on the edge: an edge at 140 gives 137 to 143.
    rcMarker = bVertical ? CRect(nRowFrom, nAt - 3, nRowTo, nAt + 3) : CRect(nAt - 3, nRowFrom, nAt + 3, nRowTo);
    return nIndex;
}

BOOL CXTPCommandBar::OnCustomizeDragEnter(CXTPControl* pDataObject, CPoint point)
{
    m_rcMarker.SetRectEmpty();
    OnCustomizeDragOver(pDataObject, point);
    return TRUE;
}

void CXTPCommandBar::OnCustomizeDragLeave()
{
    m_rcMarker.SetRectEmpty();
    Redraw();
}

void CXTPCommandBar::OnCustomizeDragOver(CXTPControl* /*pDataObject*/, CPoint point)
{
    BOOL bAfter = FALSE;
    CRect rcMarker;
    FindDropIndex(point, rcMarker, bAfter);
    m_rcMarker = rcMarker;
    Redraw();
}

void CXTPCommandBar::OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrag, CPoint ptDrop)
{
    BOOL bAfter = FALSE;
    CRect rcMarker;
    int nIndex = FindDropIndex(ptDrop, rcMarker, bAfter);
    // FindDropIndex can return -1, and the code counts on GetControl answering null for that, as
    // it does below for an index equal to the count.
    CXTPControl* pTarget = GetControl(nIndex);
    // Before the control that follows it is after itself.
    if (pTarget && pTarget != pDataObject && !bAfter && nIndex > 0 && GetControl(nIndex - 1) == pDataObject)
    {
        // With the dragged control at 2, a drop before 3 becomes a drop after 2, so no copy is
        // made.
        pTarget = pDataObject;
        --nIndex;
        bAfter = TRUE;
    }
    // A move of 5 or more on either axis is needed: from (50, 10) to (57, 10) counts, to (53, 12)
    // leaves the grouping alone. The half dropped on then decides, and the first control gets no
    // group start.
    if (pTarget && pTarget == pDataObject)
    {
        // Dropped on itself: only the grouping may change.
        if (std::abs(ptDrag.x - ptDrop.x) >= 5 || std::abs(ptDrag.y - ptDrop.y) >= 5)
            pDataObject->SetBeginGroup(bAfter && nIndex > 0);
        dropEffect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    }
    else if (pDataObject)
    {
        // Turns the target into an insert position: after control 3 becomes 4, and no target means
        // the end.
        if (nIndex == -1)
            nIndex = GetControlCount();
        else if (bAfter)
            ++nIndex;
        // Done before the insertion, which shifts the indices of the controls behind it.
        SetPopuped(-1);
        SetSelected(-1);
        BOOL bBeginGroup = FALSE;
        // The group start passes from the control at the insert position to the copy, so the copy
        // becomes the first of that group instead of the last of the one before.
        if (CXTPControl* pBefore = GetControl(nIndex))
        {
            bBeginGroup = pBefore->GetBeginGroup();
            pBefore->SetBeginGroup(FALSE);
        }
        // A clone goes in and the dragged control is not removed here; the manager is told of the
        // clone as the new drag control.
        CXTPControl* pCopy = m_pControls->AddClone(pDataObject, nIndex, FALSE);
        if (pCopy)
        {
            pCopy->SetBeginGroup(bBeginGroup);
            if (CXTPCommandBars* pCommandBars = GetCommandBars())
                pCommandBars->SetDragControl(pCopy);
        }
    }
    // Needed after both branches, as a changed group start and an added control both affect the
    // layout.
    OnRecalcLayout();
    m_rcMarker.SetRectEmpty();
    Redraw();
}
