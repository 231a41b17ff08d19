#include "toolkit/ribbon/tabs/XTPRibbonTabContextHeader.h"

#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

CXTPRibbonTabContextHeader::CXTPRibbonTabContextHeader(CXTPRibbonTab* pFirstTab)
    : m_pFirstTab(pFirstTab), m_pLastTab(pFirstTab), m_strCaption(pFirstTab->GetContextCaption()),
      m_nColor(pFirstTab->GetContextColor())
{
    pFirstTab->SetContextHeader(this);
}

CXTPRibbonTabContextHeader* CXTPRibbonTabContextHeaders::HitTest(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arrHeaders.GetSize(); ++i)
    {
        if (m_arrHeaders[i]->m_rcHeader.PtInRect(point))
            return m_arrHeaders[i];
    }
    return nullptr;
}

void CXTPRibbonTabContextHeaders::RemoveAll()
{
    // The tabs' links to the headers are valid only until the next rebuild, which sets them anew.
    for (INT_PTR i = 0; i < m_arrHeaders.GetSize(); ++i)
        delete m_arrHeaders[i];
    m_arrHeaders.RemoveAll();
}
