/*
 * Paints rectangles in one colour and turns colour text into a brush that can do so. The base
 * brush paints nothing itself but lends its subclasses the GDI fill. The solid brush keeps its
 * colour as a dependency property value, and painting, colour queries, comparison and hashing all
 * read it back from there, so the property must be registered before a brush can be given a
 * colour.
 */
#include "toolkit/markup/drawing/XTPMarkupBrush.h"

#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupBrush, CXTPMarkupObject, nullptr)

void CXTPMarkupBrush::FillRect(CXTPMarkupDrawingContext* /*pDC*/, CRect /*rc*/) {}

COLORREF CXTPMarkupBrush::GetColor() const
{
    return 0;
}

CXTPMarkupObject* CXTPMarkupBrush::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    COLORREF clr;
    if (!pString || !CXTPMarkupColor::ConvertFromString(*pString, clr))
        return nullptr;
    return new CXTPMarkupSolidColorBrush(clr);
}

void CXTPMarkupBrush::FillSolid(CXTPMarkupDrawingContext* pDC, const CRect& rc, COLORREF clr)
{
    HDC hDC = pDC->GetSafeHdc();
    // With no text and ETO_OPAQUE, ExtTextOut just floods the rectangle with the background
    // colour, so no GDI brush has to be made and deleted.
    const COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}

CXTPMarkupDependencyProperty* CXTPMarkupSolidColorBrush::m_pColorProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"SolidColorBrush", CXTPMarkupSolidColorBrush, CXTPMarkupBrush,
                      &CXTPMarkupSolidColorBrush::RegisterMarkupClass)

void CXTPMarkupSolidColorBrush::RegisterMarkupClass()
{
    m_pColorProperty =
        CXTPMarkupDependencyProperty::Register(L"Color", CXTPMarkupColor::GetMarkupType(), GetMarkupType());
}

CXTPMarkupSolidColorBrush::CXTPMarkupSolidColorBrush() = default;

CXTPMarkupSolidColorBrush::CXTPMarkupSolidColorBrush(COLORREF clr)
{
    // The colour needs its property, whoever makes the first brush.
    XTPMarkupInitialize();
    SetValue(m_pColorProperty, new CXTPMarkupColor(clr));
}

void CXTPMarkupSolidColorBrush::FillRect(CXTPMarkupDrawingContext* pDC, CRect rc)
{
    if (CXTPMarkupColor* pColor = MarkupDynamicCast<CXTPMarkupColor>(GetValue(m_pColorProperty)))
        FillSolid(pDC, rc, *pColor);
}

COLORREF CXTPMarkupSolidColorBrush::GetColor() const
{
    CXTPMarkupColor* pColor = MarkupDynamicCast<CXTPMarkupColor>(GetValue(m_pColorProperty));
    return pColor ? (COLORREF)*pColor : 0;
}

BOOL CXTPMarkupSolidColorBrush::IsEqual(const CXTPMarkupObject* pObject) const
{
    // The type test must come first: the cast behind it is unchecked. An unset colour reads as 0,
    // so it equals black here.
    return IsSameType(pObject) && static_cast<const CXTPMarkupSolidColorBrush*>(pObject)->GetColor() == GetColor();
}

UINT CXTPMarkupSolidColorBrush::GetHashKey() const
{
    return (UINT)GetColor();
}
