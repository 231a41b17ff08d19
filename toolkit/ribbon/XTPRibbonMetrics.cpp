/*
 * Answers each metric by finding out at run time which theme the paint manager is: a dynamic_cast
 * that succeeds gives the theme's own value, and one that fails, as it also does on a null
 * pointer, gives the fallback. Nothing is cached, so a change of theme shows at the next call.
 */
#include "toolkit/ribbon/XTPRibbonMetrics.h"

#include "toolkit/themes/XTPRibbonTheme.h"

CXTPRibbonTheme* CXTPRibbonMetrics::GetRibbonTheme(CXTPPaintManager* pPaintManager)
{
    return dynamic_cast<CXTPRibbonTheme*>(pPaintManager);
}

int CXTPRibbonMetrics::GetTabHeight(CXTPPaintManager* pPaintManager)
{
    CXTPRibbonTheme* pTheme = GetRibbonTheme(pPaintManager);
    return pTheme ? pTheme->m_nTabHeight : kDefaultTabHeight;
}

int CXTPRibbonMetrics::GetGroupCaptionHeight(CXTPPaintManager* pPaintManager)
{
    CXTPRibbonTheme* pTheme = GetRibbonTheme(pPaintManager);
    return pTheme ? pTheme->m_nGroupCaptionHeight : kDefaultGroupCaptionHeight;
}

int CXTPRibbonMetrics::GetCaptionHeight(CXTPPaintManager* pPaintManager)
{
    // The cast asks for the base theme only, so an Office 2007 theme that is not a ribbon theme
    // still gives its own caption height here, while GetTabHeight falls back to 23.
    auto* pTheme = dynamic_cast<CXTPOffice2007Theme*>(pPaintManager);
    return pTheme ? pTheme->m_nRibbonCaptionHeight : kDefaultCaptionHeight;
}

int CXTPRibbonMetrics::GetControlHeight(CXTPPaintManager* pPaintManager)
{
    return pPaintManager ? pPaintManager->GetControlHeight() : 22;
}

BOOL CXTPRibbonMetrics::IsHotTrackingGroups(CXTPPaintManager* pPaintManager)
{
    CXTPRibbonTheme* pTheme = GetRibbonTheme(pPaintManager);
    return pTheme ? pTheme->m_bHotTrackingGroups : FALSE;
}

CFont* CXTPRibbonMetrics::GetGroupCaptionFont(CXTPPaintManager* pPaintManager)
{
    if (CXTPRibbonTheme* pTheme = GetRibbonTheme(pPaintManager))
        return pTheme->GetRibbonFont();
    return pPaintManager ? pPaintManager->GetRegularFont() : nullptr;
}

CXTPTabPaintManager* CXTPRibbonMetrics::GetTabPaintManager(CXTPPaintManager* pPaintManager)
{
    CXTPRibbonTheme* pTheme = GetRibbonTheme(pPaintManager);
    return pTheme ? pTheme->GetTabPaintManager() : nullptr;
}
