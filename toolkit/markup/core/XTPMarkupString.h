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
    void Assign(LPCWSTR lpszValue, int nLength);

    LPWSTR m_lpszValue = nullptr;
    int m_nLength = 0;
};
