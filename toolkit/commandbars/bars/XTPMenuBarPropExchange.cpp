// Layout persistence of the menu bar: its own resource, the document menus the user changed, and
// the bars below them.
#include "toolkit/commandbars/bars/XTPMenuBar.h"

#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <memory>

namespace
{

// Index 0 gives "MDIMenu0". Saving and loading both build the name here, so they cannot drift
// apart.
CString MDIMenuSection(int nIndex)
{
    CString strSection;
    strSection.Format(_T("%s%i"), _T("MDIMenu"), nIndex);
    return strSection;
}

} // namespace

UINT CXTPMenuBar::SwitchForSaving()
{
    const UINT nShown = m_nIDResourceCurrent;
    // Without document menus the bar has just its own controls and there is nothing to switch;
    // m_bDirtyMenu then stays unset and SwitchBackAfterSaving does nothing.
    if (m_pMDIMenus->GetCount() > 0)
    {
        SwitchMDIMenu(m_nIDResource, nullptr);
        m_bDirtyMenu = TRUE;
    }
    POSITION pos = m_pMDIMenus->GetStartPosition();
    while (pos)
    {
        UINT nID = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_pMDIMenus->GetNextAssoc(pos, nID, pInfo);
        // The answer is stored in the entry so that the counting pass and the writing pass of
        // DoPropExchange go by the same mark.
        pInfo->m_bChanged = pInfo->m_pControls->IsChanged();
    }
    return nShown;
}

// Must follow each SwitchForSaving, with the id it returned. The table has to hold that id still,
// since no menu is passed from which its controls could be built.
void CXTPMenuBar::SwitchBackAfterSaving(UINT nShown)
{
    // The user goes on seeing the document's menu that showed before.
    if (m_bDirtyMenu && nShown != m_nIDResourceCurrent && m_pMDIMenus->Lookup(nShown))
        SwitchMDIMenu(nShown, nullptr);
    m_bDirtyMenu = FALSE;
}

BOOL CXTPMenuBar::ShouldSerializeBar()
{
    const UINT nShown = SwitchForSaving();
    BOOL bChanged = FALSE;
    POSITION pos = m_pMDIMenus->GetStartPosition();
    while (pos)
    {
        UINT nID = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_pMDIMenus->GetNextAssoc(pos, nID, pInfo);
        bChanged |= pInfo->m_bChanged;
    }
    // A bar that cannot be customised answers FALSE whatever changed. A bar without original
    // controls counts as changed, as there is nothing to compare with.
    BOOL bResult = FALSE;
    if (IsCustomizable())
        bResult = bChanged || !m_pControls->GetOriginalControls() || m_pControls->IsChanged();
    // Not before bResult is known: after the switch m_pControls may be a document's collection
    // instead of the bar's own.
    SwitchBackAfterSaving(nShown);
    return bResult;
}

void CXTPMenuBar::DoPropExchange(CXTPPropExchange* pPX)
{
    if (!pPX->IsLoading())
    {
        // The switch comes first because the base class stores m_pControls, which must be the
        // bar's own menu at that point.
        const UINT nShown = SwitchForSaving();
        CXTPToolBar::DoPropExchange(pPX);
        XTPExchangeLong(pPX, _T("ResourceId"), m_nIDResource, 0);
        // The count stands ahead of the sections, so the changed entries are counted in a pass of
        // their own before any is written.
        DWORD nCount = 0;
        POSITION pos = m_pMDIMenus->GetStartPosition();
        while (pos)
        {
            UINT nID = 0;
            CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
            m_pMDIMenus->GetNextAssoc(pos, nID, pInfo);
            nCount += pInfo->m_bChanged ? 1 : 0;
        }
        pPX->WriteCount(nCount);
        // The index moves on for written entries alone, leaving no gaps. With three entries of
        // which the second is unchanged, the count is 2 and the sections are "MDIMenu0" and
        // "MDIMenu1".
        int nIndex = 0;
        pos = m_pMDIMenus->GetStartPosition();
        while (pos)
        {
            UINT nID = 0;
            CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
            m_pMDIMenus->GetNextAssoc(pos, nID, pInfo);
            if (!pInfo->m_bChanged)
                continue;
            CXTPLayoutSectionPtr pSection(pPX->GetSection(MDIMenuSection(nIndex++)));
            XTPExchangeLong(pSection.get(), _T("Id"), nID, 0);
            pInfo->m_pControls->DoPropExchange(pSection.get());
        }
        SwitchBackAfterSaving(nShown);
        return;
    }

    // Loading reads in the same order as the branch above writes: tool bar, resource id, count,
    // sections.
    CXTPToolBar::DoPropExchange(pPX);
    XTPExchangeLong(pPX, _T("ResourceId"), m_nIDResource, 0);
    if (pPX->m_nSchema < 5)
        return;
    // Each section is read as soon as its entry is made: a count larger than the sections present
    // ends in the archive's exception with what loaded before kept.
    const DWORD nCount = pPX->ReadCount();
    for (DWORD i = 0; i < nCount; ++i)
    {
        CXTPLayoutSectionPtr pSection(pPX->GetSection(MDIMenuSection((int)i)));
        if (!pSection)
            break;
        UINT nID = 0;
        XTPExchangeLong(pSection.get(), _T("Id"), nID, 0);
        if (m_pMDIMenus->Lookup(nID))
        {
            // The stream is read by position: the controls of an id held already are read past,
            // into a collection that is dropped, so that the values after them stay in their places.
            std::unique_ptr<CXTPControls, CXTPLayoutReleaser> pScratch(new CXTPControls);
            pScratch->SetCommandBars(GetCommandBars());
            pScratch->DoPropExchange(pSection.get());
            continue;
        }
        // The smart pointer releases the entry if reading its controls throws. Once they are read,
        // release() hands the reference to the table, as SetAt takes it over.
        std::unique_ptr<CXTPMenuBarMDIMenuInfo, CXTPLayoutReleaser> pInfo(
            new CXTPMenuBarMDIMenuInfo(GetCommandBars(), nID));
        pInfo->m_pControls->DoPropExchange(pSection.get());
        m_pMDIMenus->SetAt(nID, pInfo.release());
    }
}

void CXTPMenuBar::CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                     XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    // The bar's own controls come first; nNextID is passed by reference, so numbering runs on
    // through the document menus without repeating an id.
    CXTPToolBar::CollectCommandBars(nNextID, list, pParam);
    POSITION pos = m_pMDIMenus->GetStartPosition();
    while (pos)
    {
        UINT nID = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_pMDIMenus->GetNextAssoc(pos, nID, pInfo);
        pInfo->m_pControls->CollectCommandBars(nNextID, list, pParam);
    }
}

void CXTPMenuBar::ResolveCommandBars(CXTPCommandBarList& list)
{
    CXTPToolBar::ResolveCommandBars(list);
    POSITION pos = m_pMDIMenus->GetStartPosition();
    while (pos)
    {
        UINT nID = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_pMDIMenus->GetNextAssoc(pos, nID, pInfo);
        // The original controls hold links to bars as well and are resolved along with the current
        // ones. They may be null, which the inner loop's condition allows for.
        for (CXTPControls* pControls :
             {(CXTPControls*)pInfo->m_pControls, (CXTPControls*)pInfo->m_pControls->GetOriginalControls()})
        {
            for (int i = 0; pControls && i < pControls->GetCount(); ++i)
            {
                // A control that yields a bar has that bar resolve its own controls in turn, so
                // nested popups are linked to their full depth.
                if (CXTPCommandBar* pSub = pControls->GetAt(i)->ResolveCommandBars(list, this))
                    pSub->ResolveCommandBars(list);
            }
        }
    }
}

BOOL CXTPMenuBar::ApplySavedBar(CXTPToolBar* pSavedBar, BOOL bSilent)
{
    // Remembered before the switch, which changes m_nIDResourceCurrent. The base class then works
    // on the bar's own controls, and the document's menu returns if the table still holds it.
    const UINT nShown = m_nIDResourceCurrent;
    if (m_pMDIMenus->GetCount() > 0)
        SwitchMDIMenu(m_nIDResource, nullptr);
    const BOOL bResult = CXTPToolBar::ApplySavedBar(pSavedBar, bSilent);
    if (nShown != m_nIDResourceCurrent && m_pMDIMenus->Lookup(nShown))
        SwitchMDIMenu(nShown, nullptr);
    return bResult;
}
