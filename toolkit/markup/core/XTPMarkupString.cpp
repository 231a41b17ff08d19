/*
 * Holds a wide text, its length and a terminating zero in one of three layouts: inside the object,
 * in a separate pool block, or running on past the object in one larger block. CreateValue chooses
 * between shared, inline and one-block strings, while the public constructors go through Assign,
 * which never makes the one-block layout. Release tells the layouts apart by length and pointer
 * alone, so neither may change once the string is built.
 */
#include "toolkit/markup/core/XTPMarkupString.h"

#include "toolkit/markup/core/XTPMarkupBlockPool.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <cstring>
#include <cwchar>
#include <new>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupString, CXTPMarkupObject, nullptr)

namespace
{

// The three strings every text is full of, made on first use and kept until the process ends.
struct CSharedStrings
{
    CXTPMarkupString* pEmpty = new CXTPMarkupString();
    CXTPMarkupString* pSpace = new CXTPMarkupString(L" ", 1);
    CXTPMarkupString* pNewLine = new CXTPMarkupString(L"\n", 1);

    ~CSharedStrings()
    {
        pEmpty->Release();
        pSpace->Release();
        pNewLine->Release();
    }
};

CXTPMarkupString* Shared(CXTPMarkupString* pString)
{
    // The caller gets a reference of its own to release, just as with a new string; the one
    // CSharedStrings holds keeps the object alive.
    pString->AddRef();
    return pString;
}

} // namespace

CXTPMarkupString::CXTPMarkupString()
{
    Assign(L"", 0);
}

CXTPMarkupString::CXTPMarkupString(LPCWSTR lpszValue, int nLength)
{
    if (!lpszValue)
        nLength = 0;
    else if (nLength < 0)
        nLength = (int)std::wcslen(lpszValue);
    Assign(lpszValue, nLength);
}

CXTPMarkupString::CXTPMarkupString(LPCWSTR lpszValue, int nLength, TextInBlock) : m_nLength(nLength)
{
    m_lpszValue = m_szInline;
    std::memcpy(m_lpszValue, lpszValue, nLength * sizeof(WCHAR));
    m_lpszValue[nLength] = 0;
}

void CXTPMarkupString::OnFinalRelease()
{
    // Only a one-block string is longer than kInlineLength and still points at m_szInline.
    if (m_nLength <= kInlineLength || m_lpszValue != m_szInline)
    {
        CXTPMarkupObject::OnFinalRelease();
        return;
    }
    // The size comes from m_nLength, so it is worked out before the destructor ends the object.
    const size_t nBlock = BlockSize(m_nLength);
    this->CXTPMarkupString::~CXTPMarkupString();
    CXTPMarkupBlockPool::Delete(this, nBlock);
}

CXTPMarkupString::~CXTPMarkupString()
{
    if (m_lpszValue != m_szInline)
        CXTPMarkupBlockPool::Delete(m_lpszValue, (m_nLength + 1) * sizeof(WCHAR));
}

void CXTPMarkupString::Assign(LPCWSTR lpszValue, int nLength)
{
    m_nLength = nLength;
    // 11 characters and the zero just fill m_szInline; 12 characters take a block of 13.
    m_lpszValue = nLength <= kInlineLength
                      ? m_szInline
                      : static_cast<LPWSTR>(CXTPMarkupBlockPool::New((nLength + 1) * sizeof(WCHAR)));
    if (nLength)
        std::memcpy(m_lpszValue, lpszValue, nLength * sizeof(WCHAR));
    m_lpszValue[nLength] = 0;
}

CXTPMarkupString* CXTPMarkupString::CreateValue(LPCWSTR lpszValue, int nLength)
{
    static CSharedStrings shared;
    if (!lpszValue || !lpszValue[0] || nLength == 0)
        return Shared(shared.pEmpty);
    // With a negative length, reading lpszValue[1] stays inside the text, since lpszValue[0] is
    // known not to be the terminator.
    if (nLength == 1 || (nLength < 0 && lpszValue[1] == 0))
    {
        if (lpszValue[0] == ' ')
            return Shared(shared.pSpace);
        if (lpszValue[0] == '\n')
            return Shared(shared.pNewLine);
    }
    if (nLength < 0)
        nLength = (int)std::wcslen(lpszValue);
    if (nLength <= kInlineLength)
        return new CXTPMarkupString(lpszValue, nLength);
    // The text in the string's own block: one block to make, to reach and to free.
    void* pBlock = CXTPMarkupBlockPool::New(BlockSize(nLength));
    return ::new (pBlock) CXTPMarkupString(lpszValue, nLength, TextInBlock());
}

UINT CXTPMarkupString::GetHashKey() const
{
    return XTPMarkupHashText(m_lpszValue, m_nLength);
}

BOOL CXTPMarkupString::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (!IsSameType(pObject))
        return FALSE;
    const CXTPMarkupString* pOther = static_cast<const CXTPMarkupString*>(pObject);
    // Lengths are compared first, so memcmp stays within both texts.
    return m_nLength == pOther->m_nLength &&
           std::memcmp(m_lpszValue, pOther->m_lpszValue, m_nLength * sizeof(WCHAR)) == 0;
}
