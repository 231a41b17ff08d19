/*
 * Turns a text span into a clickable link. Registration gives the type its own style and makes it
 * an owner of the button's Click event. At run time the two mouse handlers share one pressed flag:
 * the press sets it, and a release that finds it set goes through OnClick to the event.
 */
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/controls/XTPMarkupButtonBase.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/core/XTPMarkupType.h"

CXTPMarkupRoutedEvent* CXTPMarkupHyperlink::m_pClickEvent = nullptr;

IMPLEMENT_MARKUPCLASS(L"Hyperlink", CXTPMarkupHyperlink, CXTPMarkupSpan, &CXTPMarkupHyperlink::RegisterMarkupClass)

void CXTPMarkupHyperlink::RegisterMarkupClass()
{
    // The types the style is made of have their properties before it is.
    for (CXTPMarkupType* pType :
         {CXTPMarkupButtonBase::GetMarkupType(), CXTPMarkupSolidColorBrush::GetMarkupType(),
          CXTPMarkupSetter::GetMarkupType(), CXTPMarkupTrigger::GetMarkupType(), CXTPMarkupStyle::GetMarkupType()})
        pType->Register();
    // Reached through the button's static event pointer, so the button type must be registered by
    // the loop above first.
    m_pClickEvent = CXTPMarkupButtonBase::m_pClickEvent->AddOwner(GetMarkupType());

    const COLORREF clrLink = RGB(0, 0, 255), clrHot = RGB(255, 0, 0);
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    pStyle->AddSetter(
        new CXTPMarkupSetter(m_pTextDecorationsProperty, CXTPMarkupEnum::CreateValue(textDecorationsUnderline)));
    pStyle->AddSetter(new CXTPMarkupSetter(m_pForegroundProperty, new CXTPMarkupSolidColorBrush(clrLink)));
    pStyle->AddSetter(new CXTPMarkupSetter(m_pCursorProperty, new CXTPMarkupInt(32649))); // the hand
    CXTPMarkupTrigger* pTrigger = new CXTPMarkupTrigger(m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pTrigger->AddSetter(new CXTPMarkupSetter(m_pForegroundProperty, new CXTPMarkupSolidColorBrush(clrHot)));
    pStyle->AddTrigger(pTrigger);
    GetMarkupType()->SetTypeStyle(pStyle);
}

CXTPMarkupHyperlink::CXTPMarkupHyperlink() = default;

void CXTPMarkupHyperlink::OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs)
{
    m_bPressed = TRUE;
    pArgs->SetHandled();
}

void CXTPMarkupHyperlink::OnMouseLeftButtonUp(CXTPMarkupMouseEventArgs* pArgs)
{
    // A release whose press began elsewhere finds the flag unset; it makes no click and is not
    // marked handled.
    if (!m_bPressed)
        return;
    // Cleared before OnClick, so a handler that leads back here finds the press already used up.
    m_bPressed = FALSE;
    OnClick();
    pArgs->SetHandled();
}

void CXTPMarkupHyperlink::OnClick()
{
    // The arguments live on this stack frame, so a handler must not keep a pointer to them.
    CXTPMarkupRoutedEventArgs args(m_pClickEvent, this);
    RaiseEvent(&args);
}
