/*
 * Gives controls their padding, background and foreground, and lets a content control hold one
 * child. The three properties are not new ones: they are taken over from the border, the panel and
 * the text element through AddOwner. Content set from mark-up arrives in SetContentObject, which
 * checks and converts it and stores it as the Content property. The visual child functions read
 * that property back, and through them the layout code of the base control finds the child without
 * knowing about content.
 */
#include "toolkit/markup/controls/XTPMarkupControl.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupPanel.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/text/XTPMarkupTextElement.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

CXTPMarkupDependencyProperty* CXTPMarkupControl::m_pPaddingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupControl::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupControl::m_pForegroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupContentControl::m_pContentProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Control", CXTPMarkupControl, CXTPMarkupFrameworkElement,
                      &CXTPMarkupControl::RegisterMarkupClass)

void CXTPMarkupControl::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    // These three types must be registered before the lines below, which call AddOwner on their
    // static properties; those are null until their class has registered. Register is called
    // explicitly since the order of the type records does not guarantee it.
    CXTPMarkupBorder::GetMarkupType()->Register();
    CXTPMarkupPanel::GetMarkupType()->Register();
    CXTPMarkupTextElement::GetMarkupType()->Register();
    m_pPaddingProperty = CXTPMarkupBorder::m_pPaddingProperty->AddOwner(pType);
    m_pBackgroundProperty = CXTPMarkupPanel::m_pBackgroundProperty->AddOwner(pType);
    m_pForegroundProperty = CXTPMarkupTextElement::m_pForegroundProperty->AddOwner(pType);
}

CSize CXTPMarkupControl::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    // Looks at the first visual child and ignores further ones; a derived class that shows several
    // has to override both layout methods. A child that is not a CXTPMarkupUIElement counts as
    // none.
    CXTPMarkupUIElement* pChild =
        GetVisualChildrenCount() > 0 ? MarkupDynamicCast<CXTPMarkupUIElement>(GetVisualChild(0)) : nullptr;
    if (!pChild)
        return CSize(0, 0);
    pChild->Measure(pDC, szAvailableSize);
    return pChild->GetDesiredSize();
}

CSize CXTPMarkupControl::ArrangeOverride(CSize szFinalSize)
{
    CXTPMarkupUIElement* pChild =
        GetVisualChildrenCount() > 0 ? MarkupDynamicCast<CXTPMarkupUIElement>(GetVisualChild(0)) : nullptr;
    if (pChild)
        pChild->Arrange(CRect(CPoint(0, 0), szFinalSize));
    return szFinalSize;
}

CXTPMarkupThickness* CXTPMarkupControl::GetPadding() const
{
    // The cast gives null when the stored value has another type, so callers check the result
    // before using it.
    return MarkupDynamicCast<CXTPMarkupThickness>(GetValue(m_pPaddingProperty));
}

CXTPMarkupBrush* CXTPMarkupControl::GetBackground() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pBackgroundProperty));
}

CXTPMarkupBrush* CXTPMarkupControl::GetForeground() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pForegroundProperty));
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupContentControl, CXTPMarkupControl,
                      &CXTPMarkupContentControl::RegisterMarkupClass)

void CXTPMarkupContentControl::RegisterMarkupClass()
{
    // No default content; ConvertContent is the hook for converting values given to the property,
    // and a change triggers a new measure since the child decides the size.
    m_pContentProperty = CXTPMarkupDependencyProperty::Register(
        L"Content", CXTPMarkupUIElement::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertContent,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupUIElement* CXTPMarkupContentControl::GetContent() const
{
    return MarkupDynamicCast<CXTPMarkupUIElement>(GetValue(m_pContentProperty));
}

void CXTPMarkupContentControl::SetContent(CXTPMarkupUIElement* pContent)
{
    SetValue(m_pContentProperty, pContent);
}

// Owns pContent from the moment it is called: the reference is either passed on to the Content
// property or released before an exception, so the caller must not release it after a failure.
void CXTPMarkupContentControl::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    LPCWSTR lpszName = GetType()->GetClassName();
    if (HasContentObject())
    {
        // The child's name is copied before the release, because the message is built afterwards.
        const std::wstring strChild = pContent ? pContent->GetType()->GetClassName() : L"";
        if (pContent)
            pContent->Release();
        CXTPMarkupBuilder::ThrowBuilderException(
            L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.",
            {lpszName, strChild.c_str(), lpszName});
    }
    // A string is wrapped in a text block, which receives the string through its own
    // SetContentObject. From there pContent stands for the text block and passes the element check
    // below. With a context the block is created through it, otherwise directly.
    if (CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pContent))
    {
        CXTPMarkupTextBlock* pTextBlock =
            m_pMarkupContext ? static_cast<CXTPMarkupTextBlock*>(
                                   m_pMarkupContext->CreateObject(CXTPMarkupTextBlock::GetMarkupType()))
                             : new CXTPMarkupTextBlock();
        pTextBlock->SetContentObject(pBuilder, pString);
        pContent = pTextBlock;
    }
    CXTPMarkupUIElement* pElement = MarkupDynamicCast<CXTPMarkupUIElement>(pContent);
    if (!pElement)
    {
        const std::wstring strChild = pContent ? pContent->GetType()->GetClassName() : L"";
        if (pContent)
            pContent->Release();
        // Execution must not continue past this call, as pContent may already be released and
        // pElement is null.
        CXTPMarkupBuilder::ThrowBuilderException(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupUIElement'",
            {strChild.c_str(), lpszName});
    }
    SetContent(pElement);
}

BOOL CXTPMarkupContentControl::HasContentObject() const
{
    return GetContent() != nullptr;
}

int CXTPMarkupContentControl::GetVisualChildrenCount() const
{
    // Count and child both come from GetContent, so they agree: with content there is one child at
    // index 0, without it none, and other indexes give null.
    return GetContent() ? 1 : 0;
}

CXTPMarkupVisual* CXTPMarkupContentControl::GetVisualChild(int nIndex) const
{
    return nIndex == 0 ? GetContent() : nullptr;
}
