// A boxed grid length: a size that is automatic (fits the content), fixed in pixels, or a star share
// of the room the other sizes leave.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupGridLength : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupGridLength)

public:
    enum GridUnitType
    {
        unitTypeAuto = 0,
        unitTypePixel = 1,
        unitTypeStar = 2
    };

    explicit CXTPMarkupGridLength(double dValue = 1.0, int nUnitType = unitTypeStar)
        : m_dValue(dValue), m_nUnitType(nUnitType)
    {
    }

    double GetValue() const { return m_dValue; }
    int GetUnitType() const { return m_nUnitType; }

    // "Auto" (any case), "*", a number followed by "*", or a number of pixels; null for anything
    // else, the empty text included.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    double m_dValue;
    int m_nUnitType;
};
