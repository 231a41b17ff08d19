// A boxed colour (tag "Color"), written as "#RRGGBB", "#AARRGGBB" (alpha dropped) or a colour name.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupColor : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupColor)

public:
    explicit CXTPMarkupColor(COLORREF clr = 0) : m_clr(clr) {}

    operator COLORREF() const { return m_clr; }
    COLORREF GetValue() const { return m_clr; }

    // Reads colour text; FALSE (and clr untouched) when the text is no colour.
    static BOOL ConvertFromString(LPCWSTR lpszValue, COLORREF& clr);

    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;
    // A string content is the colour's text: <Color>Red</Color>.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    COLORREF m_clr;
};
