// Resource dictionaries: keyed objects (styles, brushes, any object) that elements find by key
// through their logical ancestors. A style without a key is filed under its target type, which is
// how it becomes the style of every element of that type below it.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

class CXTPMarkupResourceDictionary : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupResourceDictionary)

public:
    CXTPMarkupResourceDictionary();

protected:
    ~CXTPMarkupResourceDictionary() override;

public:
    // Each item needs a key ("Objects added to Dictionary must have Key attribute ...") that is not
    // in the dictionary yet ("Dictionary key is already used. ..."). The item is taken over, also
    // when it is refused.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pItem) override;
    BOOL HasContentObject() const override { return !m_arrEntries.empty(); }

    // Stores the pair: a reference to pKey is added, pItem's is taken over. FALSE (and pItem
    // released) when the key is null or already used.
    BOOL Add(CXTPMarkupObject* pKey, CXTPMarkupObject* pItem);
    // The value stored under a key equal to pKey (borrowed), or null. Keys compare by their own
    // GetHashKey and IsEqual: two strings of the same text, or two equal numbers, are one key.
    CXTPMarkupObject* Lookup(const CXTPMarkupObject* pKey) const;
    int GetCount() const { return (int)m_arrEntries.size(); }

    // The key an object is filed under (borrowed): its x:Key, else a style's TargetType, else null.
    static CXTPMarkupObject* GetResourceKey(CXTPMarkupObject* pObject);
    // The resources of the object itself: its Resources dictionary, then those of its Style value.
    // A dictionary answers its own Lookup.
    static CXTPMarkupObject* FindOwnResource(CXTPMarkupObject* pObject, const CXTPMarkupObject* pKey);
    // The resource from the object upwards through its logical parents; a style does not look past
    // itself. Borrowed; null when none has it.
    static CXTPMarkupObject* FindResource(CXTPMarkupObject* pObject, const CXTPMarkupObject* pKey);
    // Whether any dictionary of the process holds an entry. While none does, no lookup can find
    // anything: styling a tree then skips the climbs for implicit styles.
    static BOOL AnyHoldsEntries() { return s_nFilled.load(std::memory_order_relaxed) != 0; }

private:
    // Owned references, in the order they were added.
    std::vector<std::pair<CXTPMarkupObject*, CXTPMarkupObject*>> m_arrEntries;
    // The entries' indexes by the keys' hashes.
    std::unordered_multimap<UINT, int> m_mapIndexes;
    // Dictionaries alive with at least one entry (entries are never removed).
    static std::atomic<long> s_nFilled;
};
