// Automation types: counted wide strings (BSTR), currency, dates and the VARIANT that carries any of
// them, declared by us.
//
// A BSTR points at its characters; the length in bytes is kept in the 4 bytes before them and a
// terminating zero follows them. Only SysAllocString and friends make or free one.
#pragma once

#include "platform/win/ComBase.h"

typedef OLECHAR* BSTR;
typedef WORD VARTYPE;
typedef short VARIANT_BOOL;
typedef double DOUBLE;
// Days since 30 December 1899, the time of day as the fraction.
typedef double DATE;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// A fixed-point amount in units of 1/10000.
typedef union tagCY
{
    struct
    {
        ULONG Lo;
        LONG Hi;
    };
    LONGLONG int64;
} CY;

enum VARENUM
{
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_LPSTR = 30,
    VT_BYREF = 0x4000,
};

struct tagVARIANT
{
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union
    {
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        VARIANT* pvarVal;
        void* byref;
    };
};
typedef VARIANT* LPVARIANT;
typedef VARIANT VARIANTARG;

// VT_EMPTY, nothing else touched.
void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (its string, its reference to an interface; nothing for VT_BYREF)
// and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANTARG* pvarg);

// Null for a null source (SysAllocString) or when memory runs out.
BSTR SysAllocString(const OLECHAR* psz);
// cch characters of pch, or cch uninitialised characters when pch is null.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch);
void SysFreeString(BSTR bstr);
// In characters; 0 for a null string.
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);
