// Resource keys that stand for a system colour and for a system brush ("{x:Static
// SystemColors.HighlightBrushKey}"): a resource lookup that finds nothing else under them answers
// the system's own value.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupColorKey : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupColorKey)

public:
    explicit CXTPMarkupColorKey(int nIndex = 0) : m_nIndex(nIndex) {}

    // The GetSysColor index.
    int GetIndex() const { return m_nIndex; }

    // Keys of the same kind and index are one key.
    UINT GetHashKey() const override { return (UINT)m_nIndex; }
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    int m_nIndex;
};

class CXTPMarkupBrushKey : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupBrushKey)

public:
    explicit CXTPMarkupBrushKey(int nIndex = 0) : m_nIndex(nIndex) {}

    int GetIndex() const { return m_nIndex; }

    UINT GetHashKey() const override { return (UINT)m_nIndex; }
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    int m_nIndex;
};
