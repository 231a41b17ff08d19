// A button that keeps a checked state: unchecked, checked or (with IsThreeState) indeterminate,
// raising Checked, Unchecked or Indeterminate whenever IsChecked changes, and the base of the check
// box and the radio button, whose mark column it lays out.
#pragma once

#include "toolkit/markup/controls/XTPMarkupButtonBase.h"

class CXTPMarkupRoutedEventArgs;

class CXTPMarkupToggleButton : public CXTPMarkupButtonBase
{
    DECLARE_MARKUPCLASS(CXTPMarkupToggleButton)

public:
    enum CheckState
    {
        checkUnchecked = 0,
        checkChecked = 1,
        checkIndeterminate = 2
    };

    int GetChecked() const;
    void SetChecked(int nState);
    BOOL IsThreeState() const;

    // "True" 1, "False" 0 (either in any case of A to Z), the empty text 2; nothing else.
    static CXTPMarkupObject* ConvertIsChecked(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);

    static CXTPMarkupDependencyProperty* m_pIsCheckedProperty;
    static CXTPMarkupDependencyProperty* m_pIsThreeStateProperty;
    static CXTPMarkupRoutedEvent* m_pCheckedEvent;
    static CXTPMarkupRoutedEvent* m_pUncheckedEvent;
    static CXTPMarkupRoutedEvent* m_pIndeterminateEvent;

protected:
    // Toggles, then raises Click.
    void OnClick() override;
    // Checked goes to indeterminate (three states) or unchecked, the others to the next.
    virtual void OnToggle();
    virtual void OnChecked(CXTPMarkupRoutedEventArgs* pArgs);
    virtual void OnUnchecked(CXTPMarkupRoutedEventArgs* pArgs);
    virtual void OnIndeterminate(CXTPMarkupRoutedEventArgs* pArgs);

    // The mark column of the check box and the radio button: the content right of it, inside the
    // padding; an element without content is at least nMinEmptyHeight high.
    CSize MeasureWithMark(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize, int nMinEmptyHeight);
    void ArrangeWithMark(CSize szFinalSize);
    // The mark's box, centred on the height, and the state of its visual-style part.
    CRect GetMarkRect() const;
    int GetMarkThemeState() const;
    // The focus rectangle around the content, only when there is content.
    void RenderContentFocus(CXTPMarkupDrawingContext* pDC);

private:
    static void RegisterMarkupClass();
    static void OnIsCheckedChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);
};
