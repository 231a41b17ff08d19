/*
 * Turns mouse events into a pressed state and a Click event. Two things are tracked apart:
 * m_bPressed says that a press is under way, while the IsPressed property says whether it should
 * show, which also needs the pointer to be over the element. Button down starts the press and
 * captures the mouse; button up, or loss of the capture, ends it through SetPressed. Click is
 * raised on button up if the pointer is still inside.
 */
#include "toolkit/markup/controls/XTPMarkupButtonBase.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/values/XTPMarkupBool.h"

CXTPMarkupDependencyProperty* CXTPMarkupButtonBase::m_pIsPressedProperty = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupButtonBase::m_pClickEvent = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupButtonBase, CXTPMarkupContentControl,
                      &CXTPMarkupButtonBase::RegisterMarkupClass)

void CXTPMarkupButtonBase::RegisterMarkupClass()
{
    // Affects arrange because a button's ArrangeOverride shifts its content by a pixel while
    // pressed.
    m_pIsPressedProperty = CXTPMarkupDependencyProperty::Register(
        L"IsPressed", CXTPMarkupBool::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue(),
                                       CXTPMarkupPropertyMetadata::flagAffectsArrange));
    m_pClickEvent =
        CXTPMarkupRoutedEvent::RegisterRoutedEvent(L"Click", CXTPMarkupRoutedEvent::routingBubble, GetMarkupType());
}

CXTPMarkupButtonBase::CXTPMarkupButtonBase()
{
    SetValue(m_pFocusableProperty, CXTPMarkupBool::CreateTrueValue());
}

BOOL CXTPMarkupButtonBase::IsPressed() const
{
    CXTPMarkupBool* pValue = MarkupDynamicCast<CXTPMarkupBool>(GetValue(m_pIsPressedProperty));
    return pValue && (BOOL)*pValue;
}

void CXTPMarkupButtonBase::SetPressed(BOOL bPressed)
{
    // Acts on changes alone, so a second call with the same value does nothing.
    if (bPressed && !m_bPressed)
    {
        m_bPressed = TRUE;
        SetValue(m_pIsPressedProperty, CXTPMarkupBool::CreateTrueValue());
    }
    else if (!bPressed && m_bPressed)
    {
        m_bPressed = FALSE;
        SetValue(m_pIsPressedProperty, CXTPMarkupBool::CreateFalseValue());
        // OnMouseLeave skips the base class during a press, which leaves IsMouseOver set; it is
        // cleared here once the press ends outside.
        if (!m_bMouseOver && IsMouseOver())
        {
            SetValue(m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
            InvalidateVisual();
        }
    }
}

void CXTPMarkupButtonBase::OnMouseLeave(CXTPMarkupMouseEventArgs* pArgs)
{
    m_bMouseOver = FALSE;
    if (m_bPressed)
    {
        // The press goes on with m_bPressed still set, so coming back in shows it again.
        SetValue(m_pIsPressedProperty, CXTPMarkupBool::CreateFalseValue());
        return;
    }
    CXTPMarkupContentControl::OnMouseLeave(pArgs);
    InvalidateVisual();
}

void CXTPMarkupButtonBase::OnMouseEnter(CXTPMarkupMouseEventArgs* pArgs)
{
    m_bMouseOver = TRUE;
    if (m_bPressed)
    {
        SetValue(m_pIsPressedProperty, CXTPMarkupBool::CreateTrueValue());
        return;
    }
    CXTPMarkupContentControl::OnMouseEnter(pArgs);
    InvalidateVisual();
}

void CXTPMarkupButtonBase::OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs)
{
    // The toolkit has no keyboard focus to hand over here: a pressed button does not take it.
    SetPressed(TRUE);
    pArgs->SetHandled();
    CaptureMouse();
}

void CXTPMarkupButtonBase::OnMouseLeftButtonUp(CXTPMarkupMouseEventArgs* pArgs)
{
    // A release without a press here is left unhandled for others.
    if (!m_bPressed)
        return;
    // A handler of Click may let go of the tree.
    AddRef();
    // If this leads to OnLostMouseCapture, that handler ends the press and the SetPressed below
    // finds nothing to do.
    ReleaseMouseCapture();
    SetPressed(FALSE);
    if (m_bMouseOver)
        OnClick();
    pArgs->SetHandled();
    Release();
}

void CXTPMarkupButtonBase::OnLostMouseCapture(CXTPMarkupMouseEventArgs* /*pArgs*/)
{
    SetPressed(FALSE);
}

void CXTPMarkupButtonBase::OnClick()
{
    CXTPMarkupRoutedEventArgs args(m_pClickEvent, this);
    RaiseEvent(&args);
}

void CXTPMarkupButtonBase::OpenButtonTheme()
{
    // Without a context the style is opened for no particular window.
    m_themeButton.OpenThemeData(m_pMarkupContext ? m_pMarkupContext->GetOwnerWindow() : NULL, L"BUTTON");
}

BOOL CXTPMarkupButtonBase::IsButtonThemed()
{
    return m_themeButton.GetThemeHandle() && m_themeButton.IsAppThemed();
}
