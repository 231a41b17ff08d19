/*
 * Boxes enumeration values and hands out shared boxes for the small ones. CreateValue gives the
 * caller one reference whether the box is shared or new.
 */
#include "toolkit/markup/values/XTPMarkupEnum.h"

#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupEnum, CXTPMarkupObject, nullptr)

namespace
{

// The small values every enumeration property uses, made on first use and kept until the process ends.
struct CSharedEnums
{
    CXTPMarkupEnum* pValues[8];

    CSharedEnums()
    {
        for (int i = 0; i < 8; ++i)
            pValues[i] = new CXTPMarkupEnum(i);
    }
    ~CSharedEnums()
    {
        for (CXTPMarkupEnum* pValue : pValues)
            pValue->Release();
    }
};

} // namespace

CXTPMarkupEnum* CXTPMarkupEnum::CreateValue(int nValue)
{
    static CSharedEnums shared;
    // The bounds match the eight slots; negative values must leave here, before they index the
    // array.
    if (nValue < 0 || nValue > 7)
        return new CXTPMarkupEnum(nValue);
    // This reference is the caller's; the table keeps its own until its destructor releases it.
    shared.pValues[nValue]->AddRef();
    return shared.pValues[nValue];
}

UINT CXTPMarkupEnum::GetHashKey() const
{
    return (UINT)m_nValue;
}

BOOL CXTPMarkupEnum::IsEqual(const CXTPMarkupObject* pObject) const
{
    return IsSameType(pObject) && static_cast<const CXTPMarkupEnum*>(pObject)->m_nValue == m_nValue;
}
