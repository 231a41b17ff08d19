/*
 * Implements a button whose checked state lives in the IsChecked property, so every way of
 * changing it ends in the same place. A click runs OnToggle, which picks the next state and stores
 * it through SetChecked; the property's change callback then picks OnChecked, OnUnchecked or
 * OnIndeterminate, and these raise the routed event. Markup text reaches the same property through
 * ConvertIsChecked. The rest is layout for derived controls that draw a mark: measuring,
 * arranging, the mark's box and the focus rectangle share one fixed column at the left edge and
 * must agree on it.
 */
#include "toolkit/markup/controls/XTPMarkupToggleButton.h"

#include "toolkit/markup/controls/XTPMarkupButton.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <algorithm>

// Null until RegisterMarkupClass has run, so none of these can be used before the class is
// registered.
CXTPMarkupDependencyProperty* CXTPMarkupToggleButton::m_pIsCheckedProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupToggleButton::m_pIsThreeStateProperty = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pCheckedEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pUncheckedEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pIndeterminateEvent = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupToggleButton, CXTPMarkupButtonBase,
                      &CXTPMarkupToggleButton::RegisterMarkupClass)

namespace
{

// The width of the mark column, and the mark's own size.
const int kMarkColumn = 16;
// GetMarkRect's offsets of 6 and 7 add up to this; change them together. It leaves 3 pixels of the
// column free beside the mark.
const int kMarkSize = 13;

// Compares by length, so lpszText needs no terminator. Both must end together: "Tru" stops with
// the word's "e" left over, and "Truex" stops at 4 of its 5 characters, so neither equals "True".
BOOL EqualsAsciiNoCase(LPCWSTR lpszText, int nLength, LPCWSTR lpszWord)
{
    int i = 0;
    for (; i < nLength && lpszWord[i]; ++i)
    {
        WCHAR a = lpszText[i], b = lpszWord[i];
        if (a >= L'A' && a <= L'Z')
            a = (WCHAR)(a - L'A' + L'a');
        if (b >= L'A' && b <= L'Z')
            b = (WCHAR)(b - L'A' + L'a');
        if (a != b)
            return FALSE;
    }
    return i == nLength && !lpszWord[i];
}

} // namespace

void CXTPMarkupToggleButton::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    const DWORD dwRender = CXTPMarkupPropertyMetadata::flagAffectsRender;
    // An enum rather than a bool, since three states must be stored. The converter serves text
    // values, and the callback is what turns a change into an event.
    m_pIsCheckedProperty = CXTPMarkupDependencyProperty::Register(
        L"IsChecked", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::CreateValue(checkUnchecked),
                                       &CXTPMarkupToggleButton::ConvertIsChecked,
                                       &CXTPMarkupToggleButton::OnIsCheckedChanged, dwRender));
    // There is no change callback: clearing IsThreeState leaves an indeterminate button as it is
    // until its next toggle.
    m_pIsThreeStateProperty = CXTPMarkupDependencyProperty::Register(
        L"IsThreeState", CXTPMarkupBool::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue(), dwRender));
    using R = CXTPMarkupRoutedEvent;
    m_pCheckedEvent = R::RegisterRoutedEvent(L"Checked", R::routingBubble, pType);
    m_pUncheckedEvent = R::RegisterRoutedEvent(L"Unchecked", R::routingBubble, pType);
    m_pIndeterminateEvent = R::RegisterRoutedEvent(L"Indeterminate", R::routingBubble, pType);
}

CXTPMarkupObject* CXTPMarkupToggleButton::ConvertIsChecked(CXTPMarkupContext* /*pContext*/, CXTPMarkupObject* pValue)
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pValue);
    if (!pString)
        return nullptr;
    const int nLength = pString->GetLength();
    // Tested on its own because empty text matches neither word below and would end as null, the
    // result for text that can't be converted.
    if (nLength == 0)
        return CXTPMarkupEnum::CreateValue(checkIndeterminate);
    if (EqualsAsciiNoCase(pString->GetBuffer(), nLength, L"True"))
        return CXTPMarkupEnum::CreateValue(checkChecked);
    if (EqualsAsciiNoCase(pString->GetBuffer(), nLength, L"False"))
        return CXTPMarkupEnum::CreateValue(checkUnchecked);
    return nullptr;
}

void CXTPMarkupToggleButton::OnIsCheckedChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs)
{
    CXTPMarkupToggleButton* pButton = MarkupDynamicCast<CXTPMarkupToggleButton>(pObject);
    if (!pButton)
        return;
    CXTPMarkupEnum* pNew = MarkupDynamicCast<CXTPMarkupEnum>(pArgs->m_pNewValue);
    // A new value that is missing or not an enum counts as unchecked, as it does in GetChecked.
    const int nState = pNew ? (int)*pNew : checkUnchecked;
    if (nState == checkChecked)
    {
        CXTPMarkupRoutedEventArgs args(m_pCheckedEvent, pButton);
        pButton->OnChecked(&args);
    }
    else if (nState == checkUnchecked)
    {
        CXTPMarkupRoutedEventArgs args(m_pUncheckedEvent, pButton);
        pButton->OnUnchecked(&args);
    }
    else
    {
        // Each args object lives on the stack for this one call, so handlers must not keep the
        // pointer. An override of the hook that doesn't call the base raises no event.
        CXTPMarkupRoutedEventArgs args(m_pIndeterminateEvent, pButton);
        pButton->OnIndeterminate(&args);
    }
}

int CXTPMarkupToggleButton::GetChecked() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pIsCheckedProperty));
    return pValue ? (int)*pValue : checkUnchecked;
}

// The state is not range-checked: OnIsCheckedChanged and OnToggle treat anything but 0 and 1 as
// indeterminate.
void CXTPMarkupToggleButton::SetChecked(int nState)
{
    SetValue(m_pIsCheckedProperty, CXTPMarkupEnum::CreateValue(nState));
}

BOOL CXTPMarkupToggleButton::IsThreeState() const
{
    CXTPMarkupBool* pValue = MarkupDynamicCast<CXTPMarkupBool>(GetValue(m_pIsThreeStateProperty));
    return pValue && (BOOL)*pValue;
}

void CXTPMarkupToggleButton::OnClick()
{
    // Toggled before the base handles the click, so that a Click handler reading GetChecked sees
    // the new state.
    OnToggle();
    CXTPMarkupButtonBase::OnClick();
}

void CXTPMarkupToggleButton::OnToggle()
{
    // With three states the cycle is 0, 1, 2, 0; with two it is 0, 1, 0. Indeterminate goes to
    // unchecked even when IsThreeState is off.
    const int nState = GetChecked();
    if (nState == checkChecked)
        SetChecked(IsThreeState() ? checkIndeterminate : checkUnchecked);
    else if (nState == checkUnchecked)
        SetChecked(checkChecked);
    else
        SetChecked(checkUnchecked);
}

void CXTPMarkupToggleButton::OnChecked(CXTPMarkupRoutedEventArgs* pArgs)
{
    RaiseEvent(pArgs);
}

void CXTPMarkupToggleButton::OnUnchecked(CXTPMarkupRoutedEventArgs* pArgs)
{
    RaiseEvent(pArgs);
}

void CXTPMarkupToggleButton::OnIndeterminate(CXTPMarkupRoutedEventArgs* pArgs)
{
    RaiseEvent(pArgs);
}

CSize CXTPMarkupToggleButton::MeasureWithMark(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize, int nMinEmptyHeight)
{
    OpenButtonTheme();
    const CSize szPadding = XTPMarkupPaddingSize(GetPadding());
    CXTPMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return CSize(szPadding.cx + kMarkColumn, std::max(szPadding.cy, nMinEmptyHeight));
    // The content is offered what padding and column leave, never less than 0. With padding totals
    // of 4 by 2 and 100 by 20 available it gets 80 by 18; if it wants 50 by 14, the result is 70
    // by 16. The height never falls below the mark's.
    pContent->Measure(pDC, CSize(std::max(0, szAvailableSize.cx - szPadding.cx - kMarkColumn),
                                 std::max(0, szAvailableSize.cy - szPadding.cy)));
    const CSize szContent = pContent->GetDesiredSize();
    return CSize(szContent.cx + szPadding.cx + kMarkColumn, std::max(szContent.cy + szPadding.cy, kMarkSize));
}

void CXTPMarkupToggleButton::ArrangeWithMark(CSize szFinalSize)
{
    CXTPMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return;
    CRect rc = CXTPMarkupThickness::DeflateRect(CRect(CPoint(0, 0), szFinalSize), GetPadding());
    // The column is added inside the padding, matching the width MeasureWithMark reserved.
    rc.left += kMarkColumn;
    pContent->Arrange(rc);
}

CRect CXTPMarkupToggleButton::GetMarkRect() const
{
    // For a height of 20 the middle is 10 and the mark runs from 4 to 17. It starts at x 0
    // whatever the padding.
    const int nMiddle = GetRenderSize().cy / 2;
    return CRect(0, nMiddle - 6, kMarkSize, nMiddle + 7);
}

int CXTPMarkupToggleButton::GetMarkThemeState() const
{
    // Pressed is tested first, so a pressed button under the mouse gives 3.
    return IsPressed() ? 3 : IsMouseOver() ? 2 : 1;
}

void CXTPMarkupToggleButton::RenderContentFocus(CXTPMarkupDrawingContext* pDC)
{
    if (!GetContent())
        return;
    // Starts one pixel left of the column's end, at 15, which keeps it clear of the 13-pixel mark.
    XTPMarkupDrawFocusRect(pDC, CRect(kMarkColumn - 1, 0, GetRenderSize().cx, GetRenderSize().cy));
}
