// A boxed enumeration value; texts become enumerations through the properties' converters.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupEnum : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupEnum)

public:
    explicit CXTPMarkupEnum(int nValue = 0) : m_nValue(nValue) {}

    // 0 to 7 are shared objects; any other value is a new one.
    static CXTPMarkupEnum* CreateValue(int nValue);

    operator int() const { return m_nValue; }
    int GetValue() const { return m_nValue; }

    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    int m_nValue;
};
