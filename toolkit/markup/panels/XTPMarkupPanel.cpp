/*
 * Holds what panels share: a child collection made with the panel, and a background brush. Content
 * set on the panel goes straight into that collection, and the visual tree reads it back by index.
 * The brush is looked up through its property on each use, and it decides both the painting in
 * OnRender and whether HitTestCore answers with the panel.
 */
#include "toolkit/markup/panels/XTPMarkupPanel.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"

CXTPMarkupUIElementCollection::CXTPMarkupUIElementCollection()
    : CXTPMarkupCollection(CXTPMarkupUIElement::GetMarkupType())
{
}

CXTPMarkupUIElement* CXTPMarkupUIElementCollection::GetElement(int nIndex) const
{
    // Add takes only UI elements: no cast to check, and nothing of the item is read (the walks over a
    // large tree ask for children ahead of visiting them).
    return static_cast<CXTPMarkupUIElement*>(GetItem(nIndex));
}

CXTPMarkupDependencyProperty* CXTPMarkupPanel::m_pBackgroundProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Panel", CXTPMarkupPanel, CXTPMarkupFrameworkElement, &CXTPMarkupPanel::RegisterMarkupClass)

void CXTPMarkupPanel::RegisterMarkupClass()
{
    m_pBackgroundProperty = CXTPMarkupDependencyProperty::Register(
        L"Background", CXTPMarkupBrush::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsRender));
}

CXTPMarkupPanel::CXTPMarkupPanel() : m_pChildren(new CXTPMarkupUIElementCollection())
{
    m_pChildren->SetLogicalParent(this);
}

CXTPMarkupPanel::~CXTPMarkupPanel()
{
    // Gives up the panel's own reference, taken when the constructor made the collection.
    m_pChildren->Release();
}

CXTPMarkupBrush* CXTPMarkupPanel::GetBackground() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pBackgroundProperty));
}

void CXTPMarkupPanel::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    m_pChildren->SetContentObject(pBuilder, pContent);
}

CXTPMarkupVisual* CXTPMarkupPanel::GetVisualChild(int nIndex) const
{
    // GetElement casts without checking, so the range is tested here first.
    if (nIndex < 0 || nIndex >= m_pChildren->GetCount())
        return nullptr;
    return m_pChildren->GetElement(nIndex);
}

void CXTPMarkupPanel::OnRender(CXTPMarkupDrawingContext* pDC)
{
    CXTPMarkupBrush* pBackground = GetBackground();
    if (pBackground && m_szRenderSize.cx > 0 && m_szRenderSize.cy > 0)
        pDC->FillRectangle(pBackground, CRect(0, 0, m_szRenderSize.cx, m_szRenderSize.cy));
}

CXTPMarkupInputElement* CXTPMarkupPanel::HitTestCore(CPoint /*point*/)
{
    // Only the presence of a brush counts, not what it paints: one that shows nothing still makes
    // the panel catch the mouse.
    return GetBackground() ? this : nullptr;
}
