/*
 * Paints a group's option button through the ribbon theme, or as an ordinary control button when
 * it has no group or the paint manager yields no ribbon theme.
 */
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"

#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/themes/XTPRibbonTheme.h"

IMPLEMENT_SERIAL(CXTPRibbonGroupOption, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

void CXTPRibbonGroupOption::Draw(CDC* pDC)
{
    CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager());
    if (GetRibbonGroup() && pTheme)
        pTheme->DrawRibbonGroupOption(pDC, this, TRUE);
    else
        CXTPControlButton::Draw(pDC);
}
