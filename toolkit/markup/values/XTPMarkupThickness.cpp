/*
 * Boxes the four sides of a thickness, reads them from text and takes them off rectangles. One
 * zero thickness is shared by the callers of CreateValue, each of which gets its own reference.
 * Hashing and comparing use all four sides in their places.
 */
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <algorithm>
#include <climits>
#include <cwchar>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupThickness, CXTPMarkupObject, nullptr)

namespace
{

// The zero thickness, made on first use and kept until the process ends.
struct CSharedThickness
{
    // Holds the reference made by new, so the callers' releases do not bring the count to zero.
    CXTPMarkupThickness* pZero = new CXTPMarkupThickness();
    ~CSharedThickness() { pZero->Release(); }
};

int Clamp(long long nValue)
{
    // The result always fits an int, which makes the cast lossless.
    return (int)std::clamp<long long>(nValue, INT_MIN, INT_MAX);
}

} // namespace

CXTPMarkupThickness::CXTPMarkupThickness(int nThickness)
    : m_nLeft(nThickness), m_nTop(nThickness), m_nRight(nThickness), m_nBottom(nThickness)
{
}

CXTPMarkupThickness::CXTPMarkupThickness(int nLeft, int nTop, int nRight, int nBottom)
    : m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom)
{
}

CXTPMarkupThickness* CXTPMarkupThickness::CreateValue()
{
    static CSharedThickness shared;
    shared.pZero->AddRef();
    return shared.pZero;
}

CRect CXTPMarkupThickness::DeflateRect(CRect rc, const CXTPMarkupThickness* pThickness)
{
    if (!pThickness)
        return rc;
    // In 64 bits, so that sides near the 32-bit limits clamp instead of wrapping around.
    const long long nWidth = (long long)rc.right - rc.left - pThickness->m_nLeft - pThickness->m_nRight;
    const long long nHeight = (long long)rc.bottom - rc.top - pThickness->m_nTop - pThickness->m_nBottom;
    const long long nLeft = (long long)rc.left + pThickness->m_nLeft, nTop = (long long)rc.top + pThickness->m_nTop;
    rc.left = Clamp(nLeft);
    rc.top = Clamp(nTop);
    // Measured from the clamped left edge, so right is not less than left. A box from 0 to 10 with
    // sides 8 and 5 has a width of -3, taken as 0, and ends with left and right both at 8.
    rc.right = Clamp(rc.left + std::max(0LL, nWidth));
    rc.bottom = Clamp(rc.top + std::max(0LL, nHeight));
    return rc;
}

CXTPMarkupObject* CXTPMarkupThickness::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    LPCWSTR lpszValue = *pString;
    int nSides[4];
    // The comma decides the form: "4" sets all four sides to 4, while "4,4" takes the other path
    // and fails for want of a third number.
    if (!std::wcschr(lpszValue, ','))
    {
        if (!CXTPMarkupBuilder::ReadInteger(lpszValue, 0, nSides[0]))
            return nullptr;
        return new CXTPMarkupThickness(nSides[0]);
    }
    // "%i, %i, %i, %i": each number as "%i" reads it (white space before it skipped), a comma right
    // after each of the first three; anything after the fourth is ignored.
    for (int i = 0; i < 4; ++i)
    {
        // Each read has to leave lpszValue just after its number. The test also steps over the
        // comma; at the end of the text it meets the terminator and returns at once, so nothing
        // beyond is read.
        if (i > 0 && *lpszValue++ != ',')
            return nullptr;
        if (!CXTPMarkupBuilder::ReadInteger(lpszValue, 0, nSides[i]))
            return nullptr;
    }
    return new CXTPMarkupThickness(nSides[0], nSides[1], nSides[2], nSides[3]);
}

UINT CXTPMarkupThickness::GetHashKey() const
{
    // Rotates the sides by 0, 8, 16 and 24 bits before mixing them, so equal sides do not cancel
    // out: 1,1,1,1 gives 0x01010101 where a plain XOR would give 0. The casts to UINT keep the
    // shifts of negative sides well defined.
    return (UINT)m_nLeft ^ ((UINT)m_nTop << 8 | (UINT)m_nTop >> 24) ^ ((UINT)m_nRight << 16 | (UINT)m_nRight >> 16) ^
           ((UINT)m_nBottom << 24 | (UINT)m_nBottom >> 8);
}

BOOL CXTPMarkupThickness::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (!IsSameType(pObject))
        return FALSE;
    const CXTPMarkupThickness* pOther = static_cast<const CXTPMarkupThickness*>(pObject);
    return m_nLeft == pOther->m_nLeft && m_nTop == pOther->m_nTop && m_nRight == pOther->m_nRight &&
           m_nBottom == pOther->m_nBottom;
}
