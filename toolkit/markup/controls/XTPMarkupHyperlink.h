// A span that reacts to the mouse: blue and underlined with the hand cursor by its type's style, red
// while the mouse is over it, and a Click for a press and release on it.
#pragma once

#include "toolkit/markup/text/XTPMarkupInline.h"

class CXTPMarkupRoutedEvent;

class CXTPMarkupHyperlink : public CXTPMarkupSpan
{
    DECLARE_MARKUPCLASS(CXTPMarkupHyperlink)

public:
    CXTPMarkupHyperlink();

    void OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnMouseLeftButtonUp(CXTPMarkupMouseEventArgs* pArgs) override;
    // Raises Click with the link as its source.
    virtual void OnClick();

    // The button's Click, added to this type.
    static CXTPMarkupRoutedEvent* m_pClickEvent;

private:
    static void RegisterMarkupClass();

    BOOL m_bPressed = FALSE;
};
