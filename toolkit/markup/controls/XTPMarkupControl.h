// Controls: a framework element with padding, background and foreground, and the content control
// that hosts exactly one child element (a string given as its content becomes a text block).
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

class CXTPMarkupBrush;
class CXTPMarkupThickness;

class CXTPMarkupControl : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupControl)

public:
    // The first visual child takes the whole space; without one the control wants nothing.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    // The padding (the zero thickness when unset; null only for a value of another type), the
    // background (null when unset) and the foreground, inherited like the text's.
    CXTPMarkupThickness* GetPadding() const;
    CXTPMarkupBrush* GetBackground() const;
    CXTPMarkupBrush* GetForeground() const;

    static CXTPMarkupDependencyProperty* m_pPaddingProperty;
    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pForegroundProperty;

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupContentControl : public CXTPMarkupControl
{
    DECLARE_MARKUPCLASS(CXTPMarkupContentControl)

public:
    // The Content value (borrowed), or null.
    CXTPMarkupUIElement* GetContent() const;
    // Takes over pContent.
    void SetContent(CXTPMarkupUIElement* pContent);

    // The one child: a second one, or one that is neither a string nor an element, is refused and
    // the first stays.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    int GetVisualChildrenCount() const override;
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;

    static CXTPMarkupDependencyProperty* m_pContentProperty;

private:
    static void RegisterMarkupClass();
};
