// A boxed Boolean; the two values are shared objects.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupBool : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupBool)

public:
    explicit CXTPMarkupBool(BOOL bValue = FALSE) : m_bValue(bValue) {}

    static CXTPMarkupBool* CreateTrueValue();
    static CXTPMarkupBool* CreateFalseValue();
    static CXTPMarkupBool* CreateValue(BOOL bValue) { return bValue ? CreateTrueValue() : CreateFalseValue(); }

    operator BOOL() const { return m_bValue; }
    BOOL GetValue() const { return m_bValue; }

    // "True" or "False", without regard to case; anything else gives null.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    BOOL m_bValue;
};
