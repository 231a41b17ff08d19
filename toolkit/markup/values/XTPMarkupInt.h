// A boxed 32-bit integer.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupInt : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupInt)

public:
    explicit CXTPMarkupInt(int nValue = 0) : m_nValue(nValue) {}

    operator int() const { return m_nValue; }
    int GetValue() const { return m_nValue; }

    // The text's leading decimal integer (optional sign; 0 when there is none); null when it does
    // not fit 32 bits.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    int m_nValue;
};
