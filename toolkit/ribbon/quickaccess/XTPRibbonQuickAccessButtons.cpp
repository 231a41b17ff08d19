#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/themes/XTPRibbonTheme.h"

IMPLEMENT_SERIAL(CXTPRibbonBarControlQuickAccessPopup, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_DYNCREATE(CXTPRibbonBarControlQuickAccessMorePopup, CXTPControlPopup)

CSize XTPRibbonQuickAccessButtonSize(CXTPPaintManager* pPaintManager)
{
    const int nHeight = CXTPRibbonMetrics::GetControlHeight(pPaintManager);
    return CSize(13 * nHeight / 22, nHeight);
}

CXTPRibbonBarControlQuickAccessPopup::CXTPRibbonBarControlQuickAccessPopup()
{
    m_dwFlags = xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPRibbonBarControlQuickAccessPopup::GetSize(CDC* /*pDC*/)
{
    return XTPRibbonQuickAccessButtonSize(GetPaintManager());
}

void CXTPRibbonBarControlQuickAccessPopup::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonQuickAccessButton(pDC, this);
}

CXTPRibbonBarControlQuickAccessMorePopup::CXTPRibbonBarControlQuickAccessMorePopup()
{
    m_dwFlags = xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPRibbonBarControlQuickAccessMorePopup::GetSize(CDC* /*pDC*/)
{
    return XTPRibbonQuickAccessButtonSize(GetPaintManager());
}

void CXTPRibbonBarControlQuickAccessMorePopup::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonQuickAccessMoreButton(pDC, this);
}
