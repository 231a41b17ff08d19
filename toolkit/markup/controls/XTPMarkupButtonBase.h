// The base of the buttons: the pressed and mouse-over state that the mouse drives (a click is a press
// and a release over the same element), IsPressed, the bubbling Click event, which hyperlinks share,
// and the visual style of buttons.
#pragma once

#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/markup/controls/XTPMarkupControl.h"

class CXTPMarkupRoutedEvent;

class CXTPMarkupButtonBase : public CXTPMarkupContentControl
{
    DECLARE_MARKUPCLASS(CXTPMarkupButtonBase)

public:
    // Focusable.
    CXTPMarkupButtonBase();

    BOOL IsPressed() const;
    // The pressed state and IsPressed; letting go while the pointer is elsewhere also ends the
    // mouse-over look.
    void SetPressed(BOOL bPressed);

    static CXTPMarkupDependencyProperty* m_pIsPressedProperty;
    // Bubbling.
    static CXTPMarkupRoutedEvent* m_pClickEvent;

protected:
    void OnMouseLeave(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnMouseEnter(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnMouseLeftButtonUp(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnLostMouseCapture(CXTPMarkupMouseEventArgs* pArgs) override;
    // Raises Click with this element as its source.
    virtual void OnClick();

    // Opens the "BUTTON" style on the context's owner window (the layout passes call it).
    void OpenButtonTheme();
    // A visual style for buttons is open and active.
    BOOL IsButtonThemed();

    BOOL m_bPressed = FALSE;
    BOOL m_bMouseOver = FALSE;
    CXTPWinThemeWrapper m_themeButton;

private:
    static void RegisterMarkupClass();
};
