/*
 * Keeps one shared object for each Boolean value and hands out counted references to it. The
 * create functions go through Shared, and text conversion goes through the create functions, so a
 * converted "true" is the same object that CreateTrueValue returns.
 */
#include "toolkit/markup/values/XTPMarkupBool.h"

#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupBool, CXTPMarkupObject, nullptr)

namespace
{

// The two values, made on first use and kept until the process ends.
struct CSharedBools
{
    CXTPMarkupBool* pTrue = new CXTPMarkupBool(TRUE);
    CXTPMarkupBool* pFalse = new CXTPMarkupBool(FALSE);

    // Drops only the holder's own references; an object still referenced elsewhere outlives it.
    ~CSharedBools()
    {
        pTrue->Release();
        pFalse->Release();
    }
};

CXTPMarkupBool* Shared(BOOL bValue)
{
    static CSharedBools shared;
    CXTPMarkupBool* pValue = bValue ? shared.pTrue : shared.pFalse;
    // This reference belongs to the caller. Without it, a caller's Release would use up the one
    // held by the struct.
    pValue->AddRef();
    return pValue;
}

} // namespace

CXTPMarkupBool* CXTPMarkupBool::CreateTrueValue()
{
    return Shared(TRUE);
}

CXTPMarkupBool* CXTPMarkupBool::CreateFalseValue()
{
    return Shared(FALSE);
}

CXTPMarkupObject* CXTPMarkupBool::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    if (lstrcmpiW(*pString, L"True") == 0)
        return CreateTrueValue();
    if (lstrcmpiW(*pString, L"False") == 0)
        return CreateFalseValue();
    return nullptr;
}

UINT CXTPMarkupBool::GetHashKey() const
{
    // Equal values give equal keys, in step with IsEqual.
    return (UINT)m_bValue;
}

BOOL CXTPMarkupBool::IsEqual(const CXTPMarkupObject* pObject) const
{
    // The type test must come first, as the static_cast checks nothing itself.
    return IsSameType(pObject) && static_cast<const CXTPMarkupBool*>(pObject)->m_bValue == m_bValue;
}
