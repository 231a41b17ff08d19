/*
 * Measures, paints and opens a button that stands in for a ribbon group. Measuring and painting go
 * to the ribbon theme, or to the base popup control when the paint manager yields none. The shown
 * group, a plain pointer that is never released here, decides both visibility and what opens, and
 * copying may point it at another ribbon bar's group. It is separate from the ribbon group the
 * button belongs to, which leads to the ribbon bar when the parent is not one.
 */
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"

#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/themes/XTPRibbonTheme.h"

IMPLEMENT_SERIAL(CXTPRibbonGroupControlPopup, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPRibbonGroupControlPopup::CXTPRibbonGroupControlPopup(CXTPRibbonGroup* pGroup) : m_pShownGroup(pGroup)
{
    m_controlType = xtpControlButtonPopup;
    m_dwFlags = xtpFlagManualUpdate;
    m_pRibbonGroup = pGroup;
    SetFallbackStyle(xtpButtonIconAndCaptionBelow);
    CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(nullptr);
    SetCommandBar(pPopupBar);
    // Released only after SetCommandBar, so the new bar still holds its creation reference while
    // it is handed over.
    pPopupBar->InternalRelease();
}

CXTPRibbonBar* CXTPRibbonGroupControlPopup::GetRibbonBar() const
{
    if (auto* pRibbonBar = dynamic_cast<CXTPRibbonBar*>(m_pParent))
        return pRibbonBar;
    // On a popup that shows ribbon groups, the ribbon those groups come from.
    CXTPRibbonGroup* pGroup = CXTPControl::GetRibbonGroup();
    return pGroup ? pGroup->GetRibbonBar() : nullptr;
}

IXTPRibbonGroupPaint* CXTPRibbonGroupControlPopup::GetRibbonGroup() const
{
    return CXTPControl::GetRibbonGroup();
}

CSize CXTPRibbonGroupControlPopup::GetSize(CDC* pDC)
{
    // FALSE measures and TRUE in Draw paints; keep both on the same theme routine so size and
    // picture agree.
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        return pTheme->DrawRibbonGroupPopupButton(pDC, this, FALSE);
    return CXTPControlPopup::GetSize(pDC);
}

void CXTPRibbonGroupControlPopup::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonGroupPopupButton(pDC, this, TRUE);
    else
        CXTPControlPopup::Draw(pDC);
}

BOOL CXTPRibbonGroupControlPopup::IsVisible(DWORD dwSkipFlags) const
{
    if (!CXTPControlPopup::IsVisible(dwSkipFlags))
        return FALSE;
    return !m_pShownGroup || m_pShownGroup->GetVisible();
}

void CXTPRibbonGroupControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlPopup::Copy(pControl, bRecursive);
    auto* pSource = DYNAMIC_DOWNCAST(CXTPRibbonGroupControlPopup, pControl);
    if (!pSource || pSource == this)
        return;
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    CXTPRibbonBar* pSourceRibbonBar = pSource->GetRibbonBar();
    // A parented button without a ribbon bar, copied from one under a ribbon bar, ends up with no
    // shown group.
    if (!m_pParent || !pSource->m_pParent || pRibbonBar == pSourceRibbonBar)
        m_pShownGroup = pSource->m_pShownGroup;
    else
        m_pShownGroup = pRibbonBar ? pRibbonBar->FindGroup(GetID()) : nullptr;
}

BOOL CXTPRibbonGroupControlPopup::OnSetPopup(BOOL bPopup)
{
    if (!bPopup)
        return CXTPControlPopup::OnSetPopup(FALSE);
    // Set before the opening starts, so every failing exit below must set it back to FALSE.
    m_bPopup = TRUE;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
    {
        m_bPopup = FALSE;
        return FALSE;
    }
    CXTPPopupToolBar* pPopupBar = m_pShownGroup ? new CXTPRibbonGroupPopupToolBar(m_pShownGroup) : new CXTPPopupToolBar;
    if (!XTPRibbonOpenPopupBar(this, pPopupBar))
    {
        m_bPopup = FALSE;
        return FALSE;
    }
    RedrawParent();
    return TRUE;
}
