/*
 * Runs the strip of ribbon tabs, which is a control on the bar and the manager of its tabs at
 * once. SetSelectedItem is the centre: it asks the ribbon bar, swaps the visible groups under a
 * redraw lock, and only then sends the notices. The control half holds the focus and popup state
 * and turns keys into tab changes or, on a minimised ribbon, into a popup with the selected tab's
 * groups. Whenever tabs are added, copied or loaded, or the strip changes bars, the tabs are told
 * their ribbon bar again.
 */
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

#include <memory>

IMPLEMENT_SERIAL(CXTPRibbonControlTab, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPRibbonControlTab::CXTPRibbonControlTab()
{
    m_bTemporary = TRUE;
    m_dwFlags = xtpFlagNoMovable;
}

// Deleting the fallback paint manager needs its complete type, which this file includes.
CXTPRibbonControlTab::~CXTPRibbonControlTab() = default;

CXTPRibbonBar* CXTPRibbonControlTab::GetRibbonBar() const
{
    // Gives null on a bar of another kind as well as without a parent, so callers must test the
    // result.
    return dynamic_cast<CXTPRibbonBar*>(m_pParent);
}

CXTPRibbonTab* CXTPRibbonControlTab::GetTab(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CXTPRibbonTab, GetItem(nIndex));
}

CXTPRibbonTab* CXTPRibbonControlTab::GetSelectedTab() const
{
    return DYNAMIC_DOWNCAST(CXTPRibbonTab, GetSelectedItem());
}

BOOL CXTPRibbonControlTab::IsRibbonMinimized() const
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    return pRibbonBar && pRibbonBar->IsRibbonMinimized();
}

void CXTPRibbonControlTab::AttachTabs()
{
    // A null bar is passed on too, so the tabs of a strip taken off its ribbon do not keep the old
    // one.
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    for (int i = 0; i < GetItemCount(); ++i)
    {
        if (CXTPRibbonTab* pTab = GetTab(i))
            pTab->SetRibbonBar(pRibbonBar, pRibbonBar);
    }
}

void CXTPRibbonControlTab::SetParent(CXTPCommandBar* pParent)
{
    // Compared before the base call replaces the parent; AttachTabs has to run after it, since it
    // finds the ribbon bar through m_pParent.
    const BOOL bChanged = pParent != m_pParent;
    CXTPControlPopup::SetParent(pParent);
    if (bChanged)
        AttachTabs();
}

void CXTPRibbonControlTab::NotifyTabFocus()
{
    CXTPTabManagerItem* pSelected = GetSelectedItem();
    // Child id 0 stands for the strip itself, so the tab at index 0 is reported as child 1.
    if (pSelected && m_pParent && m_pParent->GetSafeHwnd())
        AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), OBJID_MENU, pSelected->GetIndex() + 1);
}

// ---- the control ----

void CXTPRibbonControlTab::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    // Set before a tab is selected, because SetSelectedItem closes the popups while the strip is
    // without focus.
    m_bFocused = bFocused;
    if (bFocused && !GetSelectedItem())
    {
        // Starting at -1 and stepping by +1 makes index 0 the first candidate.
        if (CXTPTabManagerItem* pFirst = FindNextVisibleEnabledItem(-1, +1))
            pFirst->Select();
    }
    RedrawParent();
}

void CXTPRibbonControlTab::OnKeyboardActivate()
{
    SetFocused(TRUE);
}

void CXTPRibbonControlTab::OnSetSelected(int bSelected)
{
    if (bSelected == m_bSelected)
        return;
    // Values 2 and 3 count as keyboard selection and bring the focus; any other non-zero value
    // selects without it. An open popup is closed first, but stays open on a minimised ribbon,
    // where it may be showing the tab's groups.
    const BOOL bKeyboard = bSelected == 2 || bSelected == 3;
    if (bKeyboard && !IsRibbonMinimized() && m_pParent && m_pParent->GetPopupedIndex() != -1)
        m_pParent->SetPopuped(-1);
    m_bSelected = bSelected;
    if (m_pParent)
        m_pParent->OnControlSelected(bSelected, this);
    if (bKeyboard)
        SetFocused(TRUE);
    if (bSelected)
    {
        NotifyTabFocus();
    }
    else
    {
        SetFocused(FALSE);
        // The point (-1, -1) lies outside the bar's client area, so this move lands on no tab.
        PerformMouseMove(m_pParent ? m_pParent->GetSafeHwnd() : NULL, CPoint(-1, -1));
    }
    RedrawParent();
}

BOOL CXTPRibbonControlTab::OnHookKeyDown(UINT nChar, LPARAM /*lParam*/)
{
    if (!m_bFocused || !m_pParent)
        return FALSE;
    UINT nKey = nChar;
    // Swapped before the switch, so that there VK_LEFT means the previous tab and VK_RIGHT the
    // next in both directions of reading.
    if (m_pParent->IsLayoutRTL())
    {
        if (nKey == VK_LEFT)
            nKey = VK_RIGHT;
        else if (nKey == VK_RIGHT)
            nKey = VK_LEFT;
    }
    // Up has no case of its own below: it hides the key tips and is then passed on.
    if (nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN)
        m_pParent->HideKeyboardTips();

    switch (nKey)
    {
    case VK_LEFT:
    case VK_RIGHT:
        // At either end the key goes on to the bar.
        if (CXTPTabManagerItem* pNext = FindNextVisibleEnabledItem(GetCurSel(), nKey == VK_LEFT ? -1 : +1))
        {
            OnItemClick(pNext);
            return TRUE;
        }
        return FALSE;
    case VK_DOWN:
    {
        // The search starts from the strip's own place on the bar. The key is consumed even when
        // no control follows.
        const int nNext = m_pParent->GetControls()->GetNext(m_nIndex, +1);
        if (nNext != -1)
            m_pParent->SetSelected(nNext, 2);
        return TRUE;
    }
    case VK_RETURN:
    case VK_SPACE:
        // Enter is consumed on any ribbon, Space only on a minimised one.
        if (nKey == VK_SPACE && !IsRibbonMinimized())
            return FALSE;
        OpenPopupFromKeyboard();
        return TRUE;
    default:
        return FALSE;
    }
}

void CXTPRibbonControlTab::OpenPopupFromKeyboard()
{
    // IsRibbonMinimized is true only with a ribbon bar as parent, so m_pParent needs no test after
    // this line.
    if (!GetSelectedTab() || !IsRibbonMinimized())
        return;
    // A popup this strip already has open is closed first, so the call at the end starts from a
    // closed state.
    if (m_pParent->GetPopupedIndex() == m_nIndex)
        m_pParent->SetPopuped(-1);
    m_pParent->SetTrackingMode(TRUE, FALSE, TRUE);
    m_pParent->SetPopuped(m_nIndex, TRUE);
}

BOOL CXTPRibbonControlTab::OnSetPopup(BOOL bPopup)
{
    if (!bPopup)
        return CXTPControlPopup::OnSetPopup(FALSE);
    // The flag is up while the popup is being opened; each failing path must take it back, or the
    // strip would count as open without a popup.
    m_bPopup = TRUE;
    CXTPRibbonTab* pTab = GetSelectedTab();
    if (!pTab || !IsRibbonMinimized() || !m_pParent || !m_pParent->GetSafeHwnd())
    {
        m_bPopup = FALSE;
        return FALSE;
    }
    if (!XTPRibbonOpenPopupBar(this, new CXTPRibbonTabPopupToolBar(pTab)))
    {
        m_bPopup = FALSE;
        return FALSE;
    }
    RedrawParent();
    return TRUE;
}

void CXTPRibbonControlTab::AdjustExcludeRect(CRect& rc, BOOL /*bVertical*/)
{
    // An area ending at 24 now ends at 23, so a popup set against that edge overlaps the strip's
    // last pixel row.
    rc.bottom -= 1;
}

void CXTPRibbonControlTab::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlPopup::Copy(pControl, bRecursive);
    auto* pSource = DYNAMIC_DOWNCAST(CXTPRibbonControlTab, pControl);
    if (!pSource || pSource == this)
        return;
    // Reached only for a different strip; with itself as source, this would delete the very tabs
    // to be copied.
    DeleteAllItems();
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    for (int i = 0; i < pSource->GetItemCount(); ++i)
    {
        CXTPRibbonTab* pSourceTab = pSource->GetTab(i);
        if (!pSourceTab)
            continue;
        // Made from the source tab's run-time class, so a derived tab stays one. A class that
        // cannot be created gives null and the tab is skipped.
        auto* pTab = static_cast<CXTPRibbonTab*>(pSourceTab->GetRuntimeClass()->CreateObject());
        if (!pTab)
            continue;
        // The tab knows its bar before it joins the strip and before its content is copied.
        pTab->SetRibbonBar(pRibbonBar, pRibbonBar);
        AddItem(i, pTab);
        pTab->Copy(pSourceTab);
    }
}

void CXTPRibbonControlTab::DoPropExchange(CXTPPropExchange* pPX)
{
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("Tab")));
    if (!pPX->IsLoading())
    {
        // Saving announces the number of tabs, then writes a section for each: the class first,
        // since loading needs it to make the object, then the tab's own keys.
        POSITION pos = pEnumerator->GetPosition((DWORD)GetItemCount());
        for (int i = 0; i < GetItemCount() && pos; ++i)
        {
            CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = GetItem(i);
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CXTPRibbonTab));
            if (CXTPRibbonTab* pTab = GetTab(i))
                pTab->DoPropExchange(pSection.get());
        }
        return;
    }

    DeleteAllItems();
    POSITION pos = pEnumerator->GetPosition(0);
    while (pos)
    {
        CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
        // The holder releases the tab if reading its keys throws. After release() the strip takes
        // it over through AddItem, and the stored selection is applied once the tab is an item.
        std::unique_ptr<CXTPRibbonTab, CXTPLayoutReleaser> pTab(
            static_cast<CXTPRibbonTab*>(XTPLoadLayoutObject(pSection.get(), RUNTIME_CLASS(CXTPRibbonTab))));
        // The tab loads as this strip's: its groups reach the bar while they load.
        pTab->SetTabManager(this);
        pTab->DoPropExchange(pSection.get());
        CXTPRibbonTab* pLoaded = pTab.release();
        AddItem(GetItemCount(), pLoaded);
        pLoaded->SelectIfLoadedSelected();
    }
}

// ---- the tab manager ----

void CXTPRibbonControlTab::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    if (!m_pParent || !m_pParent->GetSafeHwnd())
    {
        CXTPTabManager::SetSelectedItem(pItem);
        return;
    }
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    // A tab chosen from outside the strip (a click) ends whatever tracks.
    if (!m_bFocused && pItem && !IsRibbonMinimized())
    {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ClosePopups();
    }
    // Tested after the popups are closed, so choosing the tab that is already selected still
    // closes them.
    if (GetSelectedItem() == pItem)
        return;
    if (m_pParent->GetKeyboardTipsLevel() > 1)
        m_pParent->HideKeyboardTips();
    auto* pTab = DYNAMIC_DOWNCAST(CXTPRibbonTab, pItem);
    // TRUE refuses the change. Nothing has been selected or shown yet, so there is nothing to
    // undo.
    if (pRibbonBar && pRibbonBar->OnTabChanging(pTab))
        return;

    // One redraw for the whole change, once the lock is given back.
    CXTPCommandBar* pBar = m_pParent;
    // The local pointer makes the unlock reach the bar that was locked, even if m_pParent changes
    // meanwhile. A return added between the two calls would leave the bar locked.
    pBar->LockRedraw();
    if (pRibbonBar)
        pRibbonBar->ShowTabGroups(IsRibbonMinimized() ? nullptr : pTab);
    CXTPTabManager::SetSelectedItem(pItem);
    pBar->OnIdleUpdate();
    pBar->UnlockRedraw();
    // A redraw asked for meanwhile happens now (or, under an outer lock, stays asked for).
    if (pBar->GetIdleFlags() & xtpIdleRedraw)
        pBar->Redraw();

    // The notices come after the unlock, so their receivers find the new tab selected and its
    // groups in place.
    if (pRibbonBar)
        pRibbonBar->OnTabChanged(pTab);
    NotifySite(CBN_XTP_EXECUTE);
    if (pItem)
        NotifyTabFocus();
}

CXTPTabPaintManager* CXTPRibbonControlTab::GetPaintManager() const
{
    // On a ribbon bar without a tab paint manager the theme is not asked again; the strip goes
    // straight to its own. The result is therefore never null.
    if (CXTPRibbonBar* pRibbonBar = GetRibbonBar())
    {
        if (CXTPTabPaintManager* pTabPaintManager = pRibbonBar->GetTabPaintManager())
            return pTabPaintManager;
    }
    else if (CXTPTabPaintManager* pTabPaintManager =
                 CXTPRibbonMetrics::GetTabPaintManager(CXTPControl::GetPaintManager()))
    {
        return pTabPaintManager;
    }
    if (!m_pFallbackPaintManager)
        m_pFallbackPaintManager = std::make_unique<CXTPTabPaintManager>();
    return m_pFallbackPaintManager.get();
}

void CXTPRibbonControlTab::RedrawControl(LPCRECT lpRect, BOOL bAnimate)
{
    if (m_pParent)
        m_pParent->Redraw(lpRect, bAnimate);
}

void CXTPRibbonControlTab::OnItemsChanged()
{
    // The base renumbers first, then the tabs learn their bar, and the layout comes last so that
    // it works with both.
    CXTPTabManager::OnItemsChanged();
    AttachTabs();
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->OnRecalcLayout();
}

BOOL CXTPRibbonControlTab::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    const BOOL bShowIcons = GetPaintManager()->m_bShowIcons;
    if (!pItem)
        return bShowIcons;
    if (!bShowIcons || pItem->GetImageIndex() == -1)
        return FALSE;
    CXTPImageManager* pImageManager = GetImageManager();
    // The icon is looked up by the wanted width. With bDraw FALSE the answer only tells whether
    // there is an icon, and nothing is painted.
    CXTPImageManagerIcon* pIcon =
        pImageManager ? pImageManager->GetImage((UINT)pItem->GetImageIndex(), szIcon.cx) : nullptr;
    if (!pIcon)
        return FALSE;
    if (bDraw)
        pItem->DrawImage(pDC, pt, szIcon, pIcon);
    return TRUE;
}

CString CXTPRibbonControlTab::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    CString strTooltip = CXTPTabManager::GetItemTooltip(pItem);
    // The item must not be null: its caption is read when the base has no tooltip.
    return strTooltip.IsEmpty() ? pItem->GetCaption() : strTooltip;
}

BOOL CXTPRibbonControlTab::IsMouseLocked() const
{
    return XTPMouseManager()->IsMouseLocked();
}

BOOL CXTPRibbonControlTab::IsActive() const
{
    return m_bFocused && m_pParent && m_pParent->IsTrackingMode();
}

void CXTPRibbonControlTab::Reposition()
{
    if (m_pParent)
        m_pParent->DelayLayout();
}
