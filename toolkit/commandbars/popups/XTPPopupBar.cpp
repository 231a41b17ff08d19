#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPPopupBar, CXTPCommandBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPPopupToolBar, CXTPPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

CRuntimeClass* g_pPopupBarClass = nullptr;

} // namespace

CXTPPopupBar::CXTPPopupBar()
{
    m_barType = xtpBarTypePopup;
    m_barPosition = xtpBarPopup;
}

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    auto* pBar = static_cast<CXTPPopupBar*>(GetPopupBarClass()->CreateObject());
    pBar->SetCommandBars(pCommandBars);
    return pBar;
}

void CXTPPopupBar::SetPopupBarClass(CRuntimeClass* pClass)
{
    g_pPopupBarClass = pClass && pClass->IsDerivedFrom(RUNTIME_CLASS(CXTPPopupBar)) ? pClass : nullptr;
}

CRuntimeClass* CXTPPopupBar::GetPopupBarClass()
{
    return g_pPopupBarClass ? g_pPopupBarClass : RUNTIME_CLASS(CXTPPopupBar);
}

CXTPCommandBar* CXTPPopupBar::GetParentCommandBar() const
{
    return m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
}

CXTPControl* CXTPPopupBar::GetControlPopup() const
{
    return m_pControlPopup;
}

CRect CXTPPopupBar::GetBorders()
{
    if (m_barType == xtpBarTypePopup)
        return GetPaintManager()->GetCommandBarBorders(this);
    return m_rcBorders;
}

void CXTPPopupBar::SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth)
{
    m_bTearOffPopup = TRUE;
    m_strTearOffCaption = lpszCaption;
    m_nTearOffID = nID;
    m_nTearOffWidth = nWidth;
}

void CXTPPopupBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    CXTPCommandBar::Copy(pBar, bRecursive);
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    if (!pPopup || pPopup == this)
        return;
    m_bTearOffPopup = pPopup->m_bTearOffPopup;
    m_strTearOffCaption = pPopup->m_strTearOffCaption;
    m_nTearOffID = pPopup->m_nTearOffID;
    m_nTearOffWidth = pPopup->m_nTearOffWidth;
    m_bShowShadow = pPopup->m_bShowShadow;
    m_rcBorders = pPopup->m_rcBorders;
    m_bContextMenu = pPopup->m_bContextMenu;
}

CXTPPopupToolBar::CXTPPopupToolBar()
{
    m_barType = xtpBarTypeNormal;
}
