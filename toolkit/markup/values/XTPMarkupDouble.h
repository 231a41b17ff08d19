// A boxed 64-bit floating-point number.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupDouble : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupDouble)

public:
    explicit CXTPMarkupDouble(double dValue = 0.0) : m_dValue(dValue) {}

    operator double() const { return m_dValue; }
    double GetValue() const { return m_dValue; }

    // The whole text as one number of the builder's number reader (spaces around it allowed).
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    double m_dValue;
};
