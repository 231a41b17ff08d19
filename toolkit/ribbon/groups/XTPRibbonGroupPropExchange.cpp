// Layout persistence of a ribbon group: its keys, its controls (those that are not temporary) and
// its two buttons.
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"

#include <memory>

void CXTPRibbonGroup::DoPropExchange(CXTPPropExchange* pPX)
{
    const BOOL bLoading = pPX->IsLoading();

    // A stored group always has both ids: data without them is older than the -1 of a new group.
    XTPExchangeLong(pPX, _T("Id"), m_nId, 0);
    XTPExchangeLong(pPX, _T("IconId"), m_nIconId, 0);
    XTPPropExchangeBool(pPX, _T("ShowOptionButton"), &m_bShowOptionButton, FALSE);
    XTPPropExchangeString(pPX, _T("Caption"), &m_strCaption, _T(""));
    XTPPropExchangeBool(pPX, _T("ControlsGrouping"), &m_bControlsGrouping, FALSE);
    XTPPropExchangeBool(pPX, _T("ControlsCentering"), &m_bControlsCentering, FALSE);
    XTPPropExchangeBool(pPX, _T("Visible"), &m_bVisible, TRUE);

    if (bLoading)
    {
        if (m_pGroups)
        {
            m_pRibbonBar = m_pGroups->GetRibbonBar();
            m_pParent = m_pGroups->GetParentBar();
        }
        RemoveAll();
    }

    if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("Controls"))})
    {
        std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pSection->GetEnumerator(_T("Control")));
        if (!bLoading)
        {
            DWORD nCount = 0;
            for (int i = 0; i < GetCount(); ++i)
            {
                if (!m_arrControls[i]->IsTemporary())
                    ++nCount;
            }
            POSITION pos = pEnumerator->GetPosition(nCount);
            for (int i = 0; i < GetCount() && pos; ++i)
            {
                CXTPControl* pControl = m_arrControls[i];
                if (pControl->IsTemporary())
                    continue;
                CXTPLayoutSectionPtr pControlSection(pEnumerator->GetNext(pos));
                CObject* pObject = pControl;
                pControlSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CXTPControl));
                pControl->DoPropExchange(pControlSection.get());
            }
        }
        else
        {
            CXTPControls* pControls = m_pParent ? m_pParent->GetControls() : nullptr;
            POSITION pos = pEnumerator->GetPosition(0);
            while (pos)
            {
                CXTPLayoutSectionPtr pControlSection(pEnumerator->GetNext(pos));
                std::unique_ptr<CXTPControl, CXTPLayoutReleaser> pLoaded(
                    static_cast<CXTPControl*>(XTPLoadLayoutObject(pControlSection.get(), RUNTIME_CLASS(CXTPControl))));
                // Loading reaches the bar's manager and site through the parent.
                pLoaded->SetParent(m_pParent);
                pLoaded->DoPropExchange(pControlSection.get());
                CXTPControl* pControl = pLoaded.release();
                pControl->SetRibbonGroup(this);
                // Before the option button as the bar holds it now: while the group is not yet in
                // its collection the button is not in the bar, and the group's controls go to the
                // end, where the button follows them once the group is added.
                if (pControls)
                {
                    pControls->InsertAt(pControl, GetInsertIndex());
                    pControl->InternalAddRef();
                }
                m_arrControls.Add(pControl);
            }
        }
    }

    if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("ControlGroupOption"))})
        m_pControlGroupOption->DoPropExchange(pSection.get());
    if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("ControlGroupPopup"))})
        m_pControlGroupPopup->DoPropExchange(pSection.get());
}
