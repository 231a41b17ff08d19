// Text content with the eight text properties, which every element may carry (they are attached)
// and which the content below inherits.
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"

class CXTPMarkupBrush;

class CXTPMarkupTextElement : public CXTPMarkupFrameworkContentElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupTextElement)

public:
    enum TextDecorations
    {
        textDecorationsNone = 0,
        textDecorationsUnderline = 1,
        textDecorationsStrikethrough = 2
    };
    enum FontStyle
    {
        fontStyleNormal = 0,
        fontStyleItalic = 1
    };

    // Both look the value up on each call through the static property below; nothing is cached in
    // the element.
    CXTPMarkupBrush* GetBackground() const;
    CXTPMarkupBrush* GetForeground() const;

    // One set of pointers serves the whole class, and the values themselves are kept per object
    // under these keys. CXTPMarkupTextBlock declares static members with the same names, which are
    // separate variables.
    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pForegroundProperty;
    static CXTPMarkupDependencyProperty* m_pFontSizeProperty;
    static CXTPMarkupDependencyProperty* m_pFontWeightProperty;
    static CXTPMarkupDependencyProperty* m_pFontFamilyProperty;
    static CXTPMarkupDependencyProperty* m_pFontStyleProperty;
    static CXTPMarkupDependencyProperty* m_pTextDecorationsProperty;
    static CXTPMarkupDependencyProperty* m_pFontQualityProperty;

private:
    // Run through the pointer given to the class macro, not called directly by users of the class.
    static void RegisterMarkupClass();
};
