// A boxed wide text: the source form of every attribute value and of text content.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupString : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupString)

public:
    // The empty string.
    CXTPMarkupString();
    // A copy of nLength characters (-1: up to the terminating zero).
    explicit CXTPMarkupString(LPCWSTR lpszValue, int nLength = -1);

protected:
    ~CXTPMarkupString() override;
    // A string CreateValue made with its text in the same block gives that block back whole.
    void OnFinalRelease() override;

public:
    // A null or empty text and a zero length give the shared empty string, " " and "\n" shared
    // strings of their own; anything else a new string.
    static CXTPMarkupString* CreateValue(LPCWSTR lpszValue, int nLength = -1);

    operator LPCWSTR() const { return m_lpszValue; }
    LPCWSTR GetBuffer() const { return m_lpszValue; }
    int GetLength() const { return m_nLength; }

    // The text hash (h * 33 + c).
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    enum
    {
        // Attribute values are mostly this short (numbers, colours, names): kept in the object, they
        // cost no allocation of their own.
        kInlineLength = 11
    };

    struct TextInBlock
    {
    };
    // nLength characters that run on past m_szInline, in a block of BlockSize(nLength).
    CXTPMarkupString(LPCWSTR lpszValue, int nLength, TextInBlock);
    static size_t BlockSize(int nLength)
    {
        // m_szInline ends the object: at most the object's padding follows it.
        return sizeof(CXTPMarkupString) - sizeof(m_szInline) + (size_t(nLength) + 1) * sizeof(WCHAR);
    }

    void Assign(LPCWSTR lpszValue, int nLength);

    // m_szInline; for a longer text a block of its own, or (CreateValue's) m_szInline running on
    // to the end of the string's own block, so that a text costs one block, not two.
    LPWSTR m_lpszValue = nullptr;
    int m_nLength = 0;
    WCHAR m_szInline[kInlineLength + 1];
};
