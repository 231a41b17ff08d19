/*
 * Registers eight attached text properties under the TextElement type and gives typed access to
 * two of them, the brushes. The class macro is handed RegisterMarkupClass, which fills the static
 * property pointers; the getters then use those pointers as keys for GetValue, so registration has
 * to come first. Every property is inherited, and its flags separate what alters only the painting
 * from what alters the size of the text.
 */
#include "toolkit/markup/text/XTPMarkupTextElement.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

// Null until RegisterMarkupClass has run.
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pForegroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontSizeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontWeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontFamilyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontStyleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pTextDecorationsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextElement::m_pFontQualityProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"TextElement", CXTPMarkupTextElement, CXTPMarkupFrameworkContentElement,
                      &CXTPMarkupTextElement::RegisterMarkupClass)

void CXTPMarkupTextElement::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    // Both flag sets include inheritance, which lets a value set on an outer element reach the
    // text below it. They differ in what a change affects: rendering alone, or measuring.
    const DWORD dwRender = CXTPMarkupPropertyMetadata::flagInherited | CXTPMarkupPropertyMetadata::flagAffectsRender;
    const DWORD dwMeasure = CXTPMarkupPropertyMetadata::flagInherited | CXTPMarkupPropertyMetadata::flagAffectsMeasure;
    // Shares the owner type and a null first metadata argument among all eight registrations. A
    // property that names no converter passes null for it.
    auto attached = [pType](LPCWSTR lpszName, CXTPMarkupType* pValueType, DWORD dwFlags,
                            CXTPMarkupPropertyMetadata::PFNCONVERTPROPERTYVALUE pConverter = nullptr)
    {
        return CXTPMarkupDependencyProperty::RegisterAttached(
            lpszName, pValueType, pType, new CXTPMarkupPropertyMetadata(nullptr, pConverter, dwFlags));
    };
    m_pBackgroundProperty = attached(L"Background", CXTPMarkupBrush::GetMarkupType(), dwRender);
    m_pForegroundProperty = attached(L"Foreground", CXTPMarkupBrush::GetMarkupType(), dwRender);
    // Size, weight, family and style change the extent of the glyphs, hence the measure flag; with
    // the render flag alone, a layout made for the old font could stay in use.
    m_pFontSizeProperty =
        attached(L"FontSize", CXTPMarkupInt::GetMarkupType(), dwMeasure, &CXTPMarkupBuilder::ConvertLength);
    m_pFontWeightProperty =
        attached(L"FontWeight", CXTPMarkupEnum::GetMarkupType(), dwMeasure, &CXTPMarkupBuilder::ConvertFontWeight);
    m_pFontFamilyProperty = attached(L"FontFamily", CXTPMarkupString::GetMarkupType(), dwMeasure);
    m_pFontStyleProperty =
        attached(L"FontStyle", CXTPMarkupEnum::GetMarkupType(), dwMeasure, &CXTPMarkupBuilder::ConvertFontStyle);
    // Decorations and quality are registered as affecting rendering only, so a change to them does
    // not by itself call for a new measure.
    m_pTextDecorationsProperty = attached(L"TextDecorations", CXTPMarkupEnum::GetMarkupType(), dwRender,
                                          &CXTPMarkupBuilder::ConvertTextDecorations);
    m_pFontQualityProperty =
        attached(L"FontQuality", CXTPMarkupEnum::GetMarkupType(), dwRender, &CXTPMarkupBuilder::ConvertFontQuality);
}

// The cast yields null when the value is not a brush, so callers must be ready for null. No
// reference is added here.
CXTPMarkupBrush* CXTPMarkupTextElement::GetBackground() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pBackgroundProperty));
}

CXTPMarkupBrush* CXTPMarkupTextElement::GetForeground() const
{
    return MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pForegroundProperty));
}
