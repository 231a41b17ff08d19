#include "toolkit/commandbars/controls/XTPControlPopup.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlPopup, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPControlPopup::CXTPControlPopup()
{
    m_controlType = xtpControlPopup;
}

CXTPControlPopup::~CXTPControlPopup()
{
    SetCommandBar(nullptr);
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar)
{
    if (pBar)
        pBar->InternalAddRef();
    // A popup bar finds its manager and site through the control that opens it; a bar shared by
    // several controls keeps the first.
    if (auto* pOld = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar); pOld && pOld->GetControlPopup() == this)
        pOld->SetControlPopup(nullptr);
    if (m_pCommandBar)
        m_pCommandBar->InternalRelease();
    m_pCommandBar = pBar;
    if (auto* pNew = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar); pNew && !pNew->GetControlPopup())
        pNew->SetControlPopup(this);
}

void CXTPControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
    if (!pPopup || pPopup == this)
        return;
    CXTPCommandBar* pSource = pPopup->m_pCommandBar;
    if (bRecursive && pSource)
    {
        CXTPCommandBar* pClone = pSource->Clone(bRecursive);
        SetCommandBar(pClone);
        if (pClone)
            pClone->InternalRelease();
    }
    else
    {
        SetCommandBar(pSource);
    }
}

BOOL CXTPControlPopup::Compare(CXTPControl* pOther)
{
    if (!CXTPControlButton::Compare(pOther))
        return FALSE;
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pOther);
    if (!pPopup)
        return FALSE;
    if (m_pCommandBar && pPopup->m_pCommandBar)
        return m_pCommandBar->GetControls()->Compare(pPopup->m_pCommandBar->GetControls());
    return TRUE;
}

BOOL CXTPControlPopup::IsAncestorOf(CXTPControl* pControl) const
{
    CXTPCommandBar* pTarget = pControl ? pControl->GetCommandBar() : nullptr;
    if (!pTarget || !m_pCommandBar)
        return FALSE;
    if (pTarget == m_pCommandBar)
        return TRUE;
    // The chain of popups below may lead back to itself; a bar met before is not searched again.
    CArray<CXTPCommandBar*, CXTPCommandBar*> arrSeen;
    CArray<CXTPCommandBar*, CXTPCommandBar*> arrPending;
    arrPending.Add(m_pCommandBar);
    while (arrPending.GetSize() > 0)
    {
        CXTPCommandBar* pBar = arrPending[arrPending.GetSize() - 1];
        arrPending.RemoveAt(arrPending.GetSize() - 1);
        BOOL bSeen = FALSE;
        for (INT_PTR i = 0; i < arrSeen.GetSize(); ++i)
            bSeen = bSeen || arrSeen[i] == pBar;
        if (bSeen)
            continue;
        arrSeen.Add(pBar);
        CXTPControls* pControls = pBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i)
        {
            CXTPCommandBar* pSub = pControls->GetAt(i)->GetCommandBar();
            if (!pSub)
                continue;
            if (pSub == pTarget)
                return TRUE;
            arrPending.Add(pSub);
        }
    }
    return FALSE;
}
