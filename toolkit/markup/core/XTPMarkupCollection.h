// A typed list of mark-up objects that owns its items and, by default, is their logical parent.
#pragma once

#include "toolkit/markup/core/XTPMarkupBlockPool.h"
#include "toolkit/markup/core/XTPMarkupObject.h"

#include <vector>

class CXTPMarkupCollection : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupCollection)

public:
    // Items must be of pElementType or derived from it; null accepts any mark-up object.
    explicit CXTPMarkupCollection(CXTPMarkupType* pElementType = nullptr);

protected:
    ~CXTPMarkupCollection() override;

public:
    // Takes over pItem; null or an item of another type is ignored (and released).
    void Add(CXTPMarkupObject* pItem);
    // Removes and releases the item at a valid index.
    void Remove(int nIndex);
    void RemoveAll();

    int GetCount() const { return (int)m_arrItems.size(); }
    // nIndex must be within 0 and GetCount() - 1.
    CXTPMarkupObject* GetItem(int nIndex) const { return m_arrItems[nIndex]; }
    CXTPMarkupType* GetElementType() const { return m_pElementType; }
    // The indices, in order, of the items that were not marked as having nothing to style when they
    // were added (HasNothingToStyle): the style walk after a build visits these only, so the items
    // of a long text (its runs) are not reached one by one to read their marks.
    const int* GetItemsToStyle(int& nCount) const
    {
        nCount = (int)m_arrToStyle.size();
        return m_arrToStyle.data();
    }

    int GetLogicalChildrenCount() const override { return GetCount(); }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override { return GetItem(nIndex); }
    // Content of another type fails with "'%ls' object cannot be added to '%ls'. ...".
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return GetCount() > 0; }

protected:
    // Told of each item after it joined the collection.
    virtual void OnItemAdded(CXTPMarkupObject* pItem, int nIndex);

    CXTPMarkupType* m_pElementType;
    // Items get the collection as logical parent.
    BOOL m_bLogicalParent = TRUE;

private:
    void ReleaseItem(CXTPMarkupObject* pItem);

    std::vector<CXTPMarkupObject*, CXTPMarkupPoolAllocator<CXTPMarkupObject*>> m_arrItems;
    std::vector<int, CXTPMarkupPoolAllocator<int>> m_arrToStyle;
};
