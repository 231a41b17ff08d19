#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/core/XTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupFrameworkContentElement::m_pTagProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"FrameworkContentElement", CXTPMarkupFrameworkContentElement, CXTPMarkupInputElement,
                      &CXTPMarkupFrameworkContentElement::RegisterMarkupClass)

void CXTPMarkupFrameworkContentElement::RegisterMarkupClass()
{
    CXTPMarkupFrameworkElement::GetMarkupType()->Register();
    m_pTagProperty = CXTPMarkupFrameworkElement::m_pTagProperty->AddOwner(GetMarkupType());
}

CXTPMarkupFrameworkElement* CXTPMarkupFrameworkContentElement::GetParent() const
{
    for (CXTPMarkupObject* pParent = GetLogicalParent(); pParent; pParent = pParent->GetLogicalParent())
    {
        if (CXTPMarkupFrameworkElement* pElement = MarkupDynamicCast<CXTPMarkupFrameworkElement>(pParent))
            return pElement;
    }
    return nullptr;
}

CRect CXTPMarkupFrameworkContentElement::GetParentBounds() const
{
    CXTPMarkupFrameworkElement* pParent = GetParent();
    return pParent ? pParent->GetBounds() : CRect();
}

void CXTPMarkupFrameworkContentElement::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty,
                                                          CXTPMarkupObject* pOldValue, CXTPMarkupObject* pNewValue)
{
    CXTPMarkupInputElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    EvaluateTriggers(pProperty, pNewValue);
    CXTPMarkupFrameworkElement* pParent = GetParent();
    if (!pParent)
        return;
    const DWORD dwFlags = pProperty->GetFlags();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsMeasure)
        pParent->InvalidateMeasure();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsArrange)
        pParent->InvalidateArrange();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsRender)
        pParent->InvalidateVisual();
}
