/*
 * Makes, measures and frees counted wide strings, and empties variants. A string is one malloc
 * block of length, characters and terminating zero; callers hold a pointer to the characters, and
 * Header steps back from it to read the length or free the block. VariantClear picks what to free
 * or release by the variant's type.
 */
#include "platform/win/OleAuto.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace
{

// The byte length sits in the 4 bytes before the characters.
UINT* Header(BSTR bstr)
{
    return reinterpret_cast<UINT*>(bstr) - 1;
}

} // namespace

void VariantInit(VARIANTARG* pvarg)
{
    if (pvarg)
        pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    switch (pvarg->vt)
    {
    case VT_BSTR:
        SysFreeString(pvarg->bstrVal);
        break;
    case VT_UNKNOWN:
        if (pvarg->punkVal)
            pvarg->punkVal->Release();
        break;
    case VT_DISPATCH:
        if (pvarg->pdispVal)
            pvarg->pdispVal->Release();
        break;
    default:
        break; // values, and references the variant does not own
    }
    // With the type reset, a second clear frees nothing.
    pvarg->vt = VT_EMPTY;
    return S_OK;
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch)
{
    // Keeps the block within 0x7FFFFFFF bytes, so neither the size nor the stored byte length can
    // wrap.
    if (cch > (0x7FFFFFFFu - sizeof(UINT)) / sizeof(OLECHAR) - 1)
        return nullptr;
    auto* pHeader = static_cast<UINT*>(std::malloc(sizeof(UINT) + (cch + 1) * sizeof(OLECHAR)));
    if (!pHeader)
        return nullptr;
    *pHeader = cch * (UINT)sizeof(OLECHAR);
    BSTR bstr = reinterpret_cast<BSTR>(pHeader + 1);
    if (pch)
        std::memcpy(bstr, pch, cch * sizeof(OLECHAR));
    bstr[cch] = 0;
    return bstr;
}

BSTR SysAllocString(const OLECHAR* psz)
{
    return psz ? SysAllocStringLen(psz, (UINT)std::wcslen(psz)) : nullptr;
}

void SysFreeString(BSTR bstr)
{
    if (bstr)
        std::free(Header(bstr));
}

UINT SysStringByteLen(BSTR bstr)
{
    return bstr ? *Header(bstr) : 0;
}

UINT SysStringLen(BSTR bstr)
{
    return SysStringByteLen(bstr) / (UINT)sizeof(OLECHAR);
}
