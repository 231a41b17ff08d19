// The value store of a mark-up object: one owned reference per property index.
#pragma once

#include "toolkit/markup/core/XTPMarkupBlockPool.h"
#include "toolkit/markup/core/XTPMarkupObject.h"

#include <utility>

class CXTPMarkupProperties : public CXTPMarkupObject
{
public:
    // Room for the properties registered now; values get pOwner as logical parent.
    explicit CXTPMarkupProperties(CXTPMarkupObject* pOwner);

protected:
    ~CXTPMarkupProperties() override;

public:
    // The entry at the property's index (borrowed); null outside the store.
    CXTPMarkupObject* Get(CXTPMarkupDependencyProperty* pProperty) const;
    // Takes over pValue (may be null) in place of the entry, which loses its logical parent and is
    // released. An index outside the store does nothing (pValue is released).
    void Set(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);
    // The same by the property's index.
    void SetAt(int nIndex, CXTPMarkupObject* pValue);
    // Every value of pOther at the same index here, with a reference added.
    void Copy(const CXTPMarkupProperties* pOther);

    int GetCount() const { return m_nCount; }

private:
    typedef std::pair<int, CXTPMarkupObject*> Entry;

    // Takes over pValue at a valid index.
    void Store(int nIndex, CXTPMarkupObject* pValue);
    void Detach(CXTPMarkupObject* pValue) const;
    // The position of the first entry at nIndex or after it.
    int LowerBound(int nIndex) const;
    // Room for one more entry.
    void Grow();

    enum
    {
        kInlineEntries = 4
    };

    // The values set, in the order of their indices: an object holds a handful of the hundreds of
    // properties, and a store is made for nearly every element. The first few lie in the store
    // itself, so that most stores are one block, made and released at once with their owner.
    Entry* m_pEntries = m_arrInline;
    int m_nEntries = 0;
    int m_nCapacity = kInlineEntries;
    int m_nCount = 0;
    CXTPMarkupObject* m_pOwner; // not owned
    Entry m_arrInline[kInlineEntries];
};
