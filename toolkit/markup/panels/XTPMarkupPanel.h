// Panels: framework elements that own a list of child elements and place them. The panel itself
// paints its background and is transparent to the mouse without one.
#pragma once

#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

#include <climits>

class CXTPMarkupBrush;

// The children of a panel: UI elements only. It has no type record of its own, so it answers the
// collection's, and its refusals name 'CXTPMarkupCollection'.
class CXTPMarkupUIElementCollection : public CXTPMarkupCollection
{
public:
    CXTPMarkupUIElementCollection();

    // The element at a valid index, or null for one that is no UI element.
    CXTPMarkupUIElement* GetElement(int nIndex) const;
};

class CXTPMarkupPanel : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupPanel)

public:
    CXTPMarkupPanel();

protected:
    ~CXTPMarkupPanel() override;

public:
    CXTPMarkupUIElementCollection* GetChildren() const { return m_pChildren; }
    CXTPMarkupBrush* GetBackground() const;

    // Content goes to the children.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_pChildren->HasContentObject(); }

    int GetVisualChildrenCount() const override { return m_pChildren->GetCount(); }
    // Null out of range.
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;

protected:
    // The background over the whole render size.
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // The panel itself only where it paints a background.
    CXTPMarkupInputElement* HitTestCore(CPoint point) override;

    CXTPMarkupUIElementCollection* m_pChildren;

private:
    static void RegisterMarkupClass();
};

// Layout arithmetic of the panels, in 64 bits: sums stop at the infinite value instead of wrapping.
namespace XTPMarkupLayout
{
inline int Saturate(long long nValue)
{
    return nValue > INT_MAX ? INT_MAX : nValue < INT_MIN ? INT_MIN : (int)nValue;
}
// A double truncated to an integer as a size: NaN is 0, values beyond 32 bits stop at the limits.
inline int Truncate(double dValue)
{
    if (!(dValue == dValue))
        return 0;
    return dValue >= (double)INT_MAX ? INT_MAX : dValue <= (double)INT_MIN ? INT_MIN : (int)dValue;
}
} // namespace XTPMarkupLayout
