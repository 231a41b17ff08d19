/*
 * Carries property changes from inline content to the element that lays it out. A change first
 * reaches the base class and the triggers, then the nearest framework element up the logical chain
 * is invalidated as the property's flags ask. SetValueOfNewElement is a shortcut past that route
 * for elements nobody is watching yet, and falls back to SetValue when someone could be.
 */
#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/core/XTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupFrameworkContentElement::m_pTagProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"FrameworkContentElement", CXTPMarkupFrameworkContentElement, CXTPMarkupInputElement,
                      &CXTPMarkupFrameworkContentElement::RegisterMarkupClass)

void CXTPMarkupFrameworkContentElement::RegisterMarkupClass()
{
    // The Tag pointer read next is null until the framework element's class has been registered.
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

void CXTPMarkupFrameworkContentElement::SetValueOfNewElement(CXTPMarkupDependencyProperty* pProperty,
                                                             CXTPMarkupObject* pValue)
{
    // What OnPropertyChanged would act on: the change callback, the triggers (EvaluateTriggers), the
    // framework element above.
    CXTPMarkupPropertyMetadata* pMetadata = pProperty ? pProperty->GetMetadata() : nullptr;
    // The store attempt stands last because it has an effect: it must not run once an earlier test
    // has already called for SetValue.
    if (GetLogicalParent() || HasTriggerSources() || (pMetadata && pMetadata->m_pPropertyChanged) ||
        !StoreFirstValueUnnoticed(pProperty, pValue))
    {
        SetValue(pProperty, pValue);
        return;
    }
    if (!pProperty || !(pProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited))
        return;
    // The walk only when it can reach someone: a new span's inlines are an empty collection.
    BOOL bListeners = FALSE;
    for (int i = 0, nCount = GetLogicalChildrenCount(); i < nCount && !bListeners; ++i)
    {
        CXTPMarkupObject* pChild = GetLogicalChild(i);
        // A child matters if it is of the property's owner type, or if it has children of its own
        // that might be. One such child is enough to stop the search.
        bListeners = pChild && (pChild->IsKindOf(pProperty->GetOwnerType()) || pChild->GetLogicalChildrenCount() > 0);
    }
    if (!bListeners)
        return;
    // The default stands in for the old value, since this is the element's first one.
    CXTPMarkupObject* pDefault = pMetadata ? pMetadata->m_pDefaultValue : nullptr;
    CXTPMarkupObject* pNewValue = GetValue(pProperty);
    if (pNewValue != pDefault)
        NotifyInheritedChange(pProperty, pDefault, pNewValue);
}

void CXTPMarkupFrameworkContentElement::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty,
                                                          CXTPMarkupObject* pOldValue, CXTPMarkupObject* pNewValue)
{
    CXTPMarkupInputElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    // Triggers come before the parent test, so they also run on an element that has no framework
    // element above it.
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
