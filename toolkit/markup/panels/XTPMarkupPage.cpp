/*
 * Gives the one child of a page the whole area: measured with all the available size, arranged
 * from 0, 0 over the final size; without a child the page asks for no room at all.
 */
#include "toolkit/markup/panels/XTPMarkupPage.h"

#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(L"Page", CXTPMarkupPage, CXTPMarkupFrameworkElement, nullptr)

CXTPMarkupPage::CXTPMarkupPage() = default;

CSize CXTPMarkupPage::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    if (!m_pChild)
        return CSize(0, 0);
    m_pChild->Measure(pDC, szAvailableSize);
    return m_pChild->GetDesiredSize();
}

CSize CXTPMarkupPage::ArrangeOverride(CSize szFinalSize)
{
    if (m_pChild)
        m_pChild->Arrange(CRect(0, 0, szFinalSize.cx, szFinalSize.cy));
    return szFinalSize;
}

CXTPMarkupInputElement* CXTPMarkupPage::HitTestCore(CPoint /*point*/)
{
    return nullptr;
}
