// Elements with exactly one child: the decorator base (no type record of its own), which the
// border and the page build on.
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

class CXTPMarkupDecorator : public CXTPMarkupFrameworkElement
{
public:
    CXTPMarkupDecorator();

protected:
    ~CXTPMarkupDecorator() override;

public:
    CXTPMarkupUIElement* GetChild() const { return m_pChild; }
    // The old child loses its logical parent and is released; pChild's reference is taken over.
    void SetChild(CXTPMarkupUIElement* pChild);

    // A UI element becomes the child when there is none; a second one is "'%ls' already has a child
    // and cannot add '%ls'. ...", anything else "'%ls' object cannot be added to '%ls'. ...".
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_pChild != nullptr; }

    int GetVisualChildrenCount() const override { return m_pChild ? 1 : 0; }
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;

protected:
    CXTPMarkupUIElement* m_pChild = nullptr;
};
