/*
 * Holds a single child element, owning its reference and acting as its logical parent. Parsed
 * content arrives in SetContentObject, which hands a first UI element on to SetChild and refuses
 * other content with an exception; the destructor drops the child through SetChild too.
 */
#include "toolkit/markup/panels/XTPMarkupDecorator.h"

#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

CXTPMarkupDecorator::CXTPMarkupDecorator() = default;

CXTPMarkupDecorator::~CXTPMarkupDecorator()
{
    SetChild(nullptr);
}

void CXTPMarkupDecorator::SetChild(CXTPMarkupUIElement* pChild)
{
    if (m_pChild)
    {
        // A child that has since been given another logical parent keeps that link.
        if (m_pChild->GetLogicalParent() == this)
            m_pChild->SetLogicalParent(nullptr);
        m_pChild->Release();
    }
    m_pChild = pChild;
    if (m_pChild)
        m_pChild->SetLogicalParent(this);
}

void CXTPMarkupDecorator::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    if (!pContent)
        return;
    CXTPMarkupUIElement* pElement = MarkupDynamicCast<CXTPMarkupUIElement>(pContent);
    if (pElement && !m_pChild)
    {
        SetChild(pElement);
        return;
    }
    // The class names are taken before the release, which may destroy pContent; the exception text
    // needs them afterwards.
    LPCWSTR lpszClass = GetType()->GetClassName();
    LPCWSTR lpszContentClass = pContent->GetType()->GetClassName();
    pContent->Release();
    if (pElement)
    {
        CXTPMarkupBuilder::ThrowBuilderException(
            L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.",
            {lpszClass, lpszContentClass, lpszClass});
    }
    CXTPMarkupBuilder::ThrowBuilderException(
        L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupUIElement'",
        {lpszContentClass, lpszClass});
}

CXTPMarkupVisual* CXTPMarkupDecorator::GetVisualChild(int nIndex) const
{
    return nIndex == 0 ? m_pChild : nullptr;
}
