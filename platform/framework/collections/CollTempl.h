// The framework's collection templates: CArray, CList, CMap, and the typed-pointer wrappers.
//
// CMap keeps the framework's hashing and iteration order, because callers' output order depends on
// it: a fixed number of buckets (17 unless InitHashTable says otherwise; the table never grows),
// HashKey(key) % buckets picks the bucket, and iteration visits buckets in order and, within a
// bucket, the most recently inserted key first.
//
// Loading from an archive grows a collection as elements arrive, so a corrupt count fails at the
// end of the data instead of allocating for it.
#pragma once
#include "platform/framework/collections/Archive.h"
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/core/Object.h"
#include "platform/framework/core/String.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// An opaque iteration position of a list or map; null before the first and after the last element.
struct __POSITION
{
};
// Provides an array over std::vector, a doubly linked list, a chained hash map and thin wrappers
// that cast untyped pointers to a given type. A POSITION is the address of a list node or map
// entry seen through its empty base, so it is usable only while that element exists. Map calls
// find a bucket through HashKey and an entry through CompareElements, so keys that compare equal
// must hash alike. Each Serialize handles a count, then leaves the elements to SerializeElements;
// loading replaces an array's contents but adds to a list or map.
typedef __POSITION* POSITION;

// Stands for an iteration of a non-empty map that has not started yet. It is not null, so a loop
// testing the position is entered, but it points to no entry and must be compared for before a
// position is dereferenced.
#define BEFORE_START_POSITION ((POSITION)-1L)

// --- hashing ---------------------------------------------------------------------------------

// Integers as 32-bit values shifted right by 4; pointers by their address.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    using K = std::remove_cvref_t<ARG_KEY>;
    // K has references and const removed, so const int& is accepted like int. A class type used as
    // a key stops the build here unless it has its own specialisation.
    static_assert(std::is_integral_v<K> || std::is_pointer_v<K> || std::is_enum_v<K>,
                  "give this key type a HashKey specialisation");
    // Neighbouring integers share a hash: 0 to 15 all give 0, 0x20 gives 2 and 0x130 gives 19. A
    // pointer is shifted before it is cut to 32 bits, so on a 64-bit build address bits 4 to 35
    // count.
    if constexpr (std::is_pointer_v<K>)
        return (UINT)((UINT_PTR)key >> 4);
    else
        return ((DWORD)key) >> 4;
}

// (h << 5) + h + c over the characters, with the characters as signed bytes.
inline UINT AFXAPI HashKeyString(LPCTSTR key)
{
    // The sum wraps modulo 2^32. For "ab" it is 97, then 97 * 33 + 98 = 3299, which lands in
    // bucket 1 of 17. A byte from 0x80 up is added as a negative number (0xE9 as -23); reading it
    // as unsigned would move keys to other buckets and change the iteration order.
    UINT nHash = 0;
    // A null key skips the loop and hashes to 0, the same as an empty string.
    for (; key && *key; ++key)
        nHash = (nHash << 5) + nHash + (UINT)(int)(signed char)*key;
    return nHash;
}

// Without this specialisation the pointer branch above would hash the address, and the same text
// in two buffers would usually miss.
template <>
inline UINT AFXAPI HashKey<LPCTSTR>(LPCTSTR key)
{
    return HashKeyString(key);
}

// LPTSTR is a distinct type from LPCTSTR, and a specialisation is chosen by exact type, so it
// needs its own entry.
template <>
inline UINT AFXAPI HashKey<LPTSTR>(LPTSTR key)
{
    return HashKeyString(key);
}

// CMap calls HashKey<ARG_KEY> with the type spelled out, so the reference and the by-value form of
// CString each need a specialisation. Both must agree with the LPCTSTR hash.
template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return HashKeyString(key);
}

template <>
inline UINT AFXAPI HashKey<CString>(CString key)
{
    return HashKeyString(key);
}

// The two types may differ: a CString element is compared with an LPCTSTR argument through
// CString's operator==, by text. Pointer elements compare by address. Types with no fitting ==
// need their own overload or specialisation.
template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// --- element serialisation -------------------------------------------------------------------

// Plain values are stored as their bytes (fixed-width types only: a pointer-sized element would
// make the format depend on the build); strings through their operators, CObject pointers as object
// records. Other pointers, and types that are not plain values, cannot be stored unless a
// specialisation of SerializeElements says how (they throw CNotSupportedException).
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_same_v<TYPE, CString> || std::is_same_v<TYPE, CObject*>)
    {
        // These types go one at a time because each record has its own length; the direction is
        // asked of the archive, so storing and loading share one element order.
        for (INT_PTR i = 0; i < nCount; ++i)
        {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    }
    else if constexpr (std::is_pointer_v<TYPE> || !std::is_trivially_copyable_v<TYPE>)
    {
        // This is a run-time throw and not a static_assert because Serialize is virtual and gets
        // instantiated even for collections that are never stored, such as CPtrArray.
        AfxThrowNotSupportedException();
    }
    else
    {
        // The whole run is copied as one block, padding included if TYPE is a struct. EnsureRead
        // throws on a short read, so a partly filled run is not taken for a complete one.
        if (ar.IsStoring())
            ar.Write(pElements, (UINT)(nCount * sizeof(TYPE)));
        else
            ar.EnsureRead(pElements, (UINT)(nCount * sizeof(TYPE)));
    }
}

namespace plat
{

// Elements loaded per step when a collection reads a count it cannot trust.
constexpr INT_PTR kLoadChunk = 4096;

} // namespace plat

// --- CArray ----------------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    // An array starts empty and with the automatic growth rule. Copying is deleted, so contents
    // are duplicated explicitly through Copy or Append.
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // An empty array gives -1, so a loop running up to and including the upper bound does nothing.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // nGrowBy: how many elements to make room for beyond a new size (-1 keeps the current rule,
    // 0 picks one from the size).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if ((size_t)nNewSize > m_data.capacity())
        {
            // The automatic step is an eighth of the current size, held between 4 and 1024. A full
            // array of 100 growing to 101 reserves max(101, 100 + 12) = 112; one of 10000 adds
            // 1024, not 1250.
            INT_PTR nGrow = m_nGrowBy;
            if (nGrow == 0)
                nGrow = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, GetSize() / 8));
            m_data.reserve(std::max<size_t>((size_t)nNewSize, m_data.size() + (size_t)nGrow));
        }
        // New elements are value-initialised, so numbers are 0 and pointers null. Shrinking
        // destroys the tail but keeps the capacity; FreeExtra or RemoveAll asks for it back.
        m_data.resize((size_t)nNewSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll()
    {
        m_data.clear();
        m_data.shrink_to_fit();
    }

    // Out-of-range indexes throw CInvalidArgException.
    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[CheckIndex(nIndex)]; }
    // Assigns in place and does not grow the array; use SetAtGrow for an index at or past the end.
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    // The pointer is valid until the array next reallocates, which growing, FreeExtra or RemoveAll
    // can cause.
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // An index past the end fills the gap with value-initialised elements: with 2 elements,
    // SetAtGrow(4, x) leaves 5, of which 2 and 3 are empty.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= GetSize())
        {
            TYPE copy(newElement); // newElement may live in this array
            SetSize(nIndex + 1);
            m_data[(size_t)nIndex] = std::move(copy);
        }
        else
            m_data[(size_t)nIndex] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // Returns the index where the first appended element lands, which is the old size even when
    // src is empty.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR nOldSize = GetSize();
        std::vector<TYPE> copy(src.m_data); // src may be this array
        SetSize(nOldSize + (INT_PTR)copy.size());
        std::move(copy.begin(), copy.end(), m_data.begin() + nOldSize);
        return nOldSize;
    }
    // Replaces the elements only; this array keeps its own growth setting.
    void Copy(const CArray& src)
    {
        if (this != &src)
            m_data = src.m_data;
    }

    // Inserting past the end grows the array first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            AfxThrowInvalidArgException();
        // The copy is taken before any growth, since newElement may refer to an element that
        // SetSize moves. With 2 elements, InsertAt(5, x) first grows to 5 and then inserts,
        // leaving 6.
        TYPE copy(newElement);
        if (nIndex > GetSize())
            SetSize(nIndex);
        m_data.insert(m_data.begin() + nIndex, (size_t)nCount, copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            AfxThrowInvalidArgException();
        // pNewArray may be this array, and a vector cannot insert a range of its own elements, so
        // the source is copied first.
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    // Both ends of the range must lie inside the array, or nothing is removed and it throws. A
    // count of 0 is accepted here, unlike in InsertAt.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)GetSize());
            SerializeElements<TYPE>(ar, GetData(), GetSize());
            return;
        }
        // The count is read before the array is emptied, so a failure in ReadCount leaves the old
        // contents in place.
        const DWORD_PTR nCount = ar.ReadCount();
        SetSize(0);
        for (DWORD_PTR nDone = 0; nDone < nCount;)
        {
            // A count of 10000 is loaded as 4096, 4096 and 1808 elements. If a step throws, the
            // array keeps the steps already loaded plus the current one, whose unread elements may
            // still be value-initialised.
            const INT_PTR nStep = (INT_PTR)std::min<DWORD_PTR>(nCount - nDone, plat::kLoadChunk);
            SetSize((INT_PTR)nDone + nStep);
            SerializeElements<TYPE>(ar, GetData() + nDone, nStep);
            nDone += nStep;
        }
    }

private:
    // The test is made on the signed index; cast first, a negative one would become a huge size_t.
    size_t CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return (size_t)nIndex;
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;
};

// --- CList -----------------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    // Deriving from __POSITION lets a node pointer be handed out as a POSITION and cast back by
    // NodeOf. The constructor converts from ARG_TYPE, which is where an LPCTSTR becomes an owned
    // CString.
    struct CNode : __POSITION
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
        CNode(CNode* prev, CNode* next, ARG_TYPE value) : pNext(next), pPrev(prev), data(value) {}
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    // The list owns its nodes through raw pointers, so a member-wise copy would delete them twice.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // An empty list has a null head, which NodeOf turns into CInvalidArgException; the same holds
    // for the tail.
    TYPE& GetHead() { return NodeOf(m_pHead)->data; }
    const TYPE& GetHead() const { return NodeOf(m_pHead)->data; }
    TYPE& GetTail() { return NodeOf(m_pTail)->data; }
    const TYPE& GetTail() const { return NodeOf(m_pTail)->data; }

    POSITION AddHead(ARG_TYPE newElement) { return Link(nullptr, m_pHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(m_pTail, nullptr, newElement); }
    void AddHead(const CList* pNewList)
    {
        CollectValues(pNewList,
                      [this](const std::vector<TYPE>& values)
                      {
                          // Values are pushed in reverse so that they keep their order: adding 1,
                          // 2 in front of 3 pushes 2, then 1, and gives 1, 2, 3.
                          for (auto it = values.rbegin(); it != values.rend(); ++it)
                              AddHead(*it);
                      });
    }
    void AddTail(const CList* pNewList)
    {
        CollectValues(pNewList,
                      [this](const std::vector<TYPE>& values)
                      {
                          for (const TYPE& value : values)
                              AddTail(value);
                      });
    }

    // Removing from an empty list throws CInvalidArgException.
    TYPE RemoveHead()
    {
        CNode* pNode = NodeOf(m_pHead);
        // The value must be moved out first, because Unlink deletes the node that holds it.
        TYPE value = std::move(pNode->data);
        Unlink(pNode);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = NodeOf(m_pTail);
        TYPE value = std::move(pNode->data);
        Unlink(pNode);
        return value;
    }
    void RemoveAll()
    {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }
    // Returns the element at rPosition and moves rPosition to the next (or previous) one.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = NodeOf(rPosition);
        // After the last element the position becomes null, which ends a loop on it. As it has
        // already moved on, the element just returned may be removed without disturbing the loop.
        rPosition = pNode->pNext;
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = NodeOf(rPosition);
        rPosition = pNode->pNext;
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = NodeOf(rPosition);
        rPosition = pNode->pPrev;
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = NodeOf(rPosition);
        rPosition = pNode->pPrev;
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return NodeOf(position)->data; }
    const TYPE& GetAt(POSITION position) const { return NodeOf(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { NodeOf(pos)->data = newElement; }
    // Only the removed element's position becomes invalid; positions of other elements still hold.
    void RemoveAt(POSITION position) { Unlink(NodeOf(position)); }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // A null position means the head here and the tail in InsertAfter, so both also work on an
        // empty list.
        if (!position)
            return AddHead(newElement);
        CNode* pNode = NodeOf(position);
        return Link(pNode->pPrev, pNode, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddTail(newElement);
        CNode* pNode = NodeOf(position);
        return Link(pNode, pNode->pNext, newElement);
    }

    // The first element equal to searchValue after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search starts after startAfter, so passing the last hit back in finds the next equal
        // element. It is a linear walk.
        CNode* pNode = startAfter ? NodeOf(startAfter)->pNext : m_pHead;
        for (; pNode; pNode = pNode->pNext)
            if (CompareElements(&pNode->data, &searchValue))
                return pNode;
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        // An index out of range answers null instead of throwing, unlike CArray's access by index.
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pHead;
        while (nIndex--)
            pNode = pNode->pNext;
        return pNode;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (CNode* pNode = m_pHead; pNode; pNode = pNode->pNext)
                SerializeElements<TYPE>(ar, &pNode->data, 1);
            return;
        }
        const DWORD_PTR nCount = ar.ReadCount();
        // Elements are appended to what the list already holds; clear it first if the archive
        // should replace them. When a read throws, the elements loaded before it stay.
        for (DWORD_PTR i = 0; i < nCount; ++i)
        {
            TYPE value{};
            SerializeElements<TYPE>(ar, &value, 1);
            AddTail(value);
        }
    }

private:
    // The node of a position; a null position is a programming error reported as a bad argument.
    static CNode* NodeOf(POSITION position)
    {
        // Only these two values are caught. A position of a removed element or of another list is
        // not detected, so callers must not keep one.
        if (!position || position == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return static_cast<CNode*>(position);
    }
    CNode* Link(CNode* pPrev, CNode* pNext, ARG_TYPE value)
    {
        // The node is built before any link changes, so if allocation or the value's copy throws,
        // the list is as it was. A null neighbour means the end of the list, and then the head or
        // tail pointer is updated instead.
        CNode* pNode = new CNode(pPrev, pNext, value);
        (pPrev ? pPrev->pNext : m_pHead) = pNode;
        (pNext ? pNext->pPrev : m_pTail) = pNode;
        ++m_nCount;
        return pNode;
    }
    void Unlink(CNode* pNode)
    {
        (pNode->pPrev ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
        (pNode->pNext ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
        --m_nCount;
        delete pNode;
    }
    // Copies the other list's values first, so adding a list to itself is safe.
    template <class Fn>
    void CollectValues(const CList* pList, Fn fn)
    {
        if (!pList)
            AfxThrowInvalidArgException();
        // Iterating the source while adding to it would never finish if it were this list, as each
        // step would add another node.
        std::vector<TYPE> values;
        for (CNode* pNode = pList->m_pHead; pNode; pNode = pNode->pNext)
            values.push_back(pNode->data);
        fn(values);
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

// --- CMap ------------------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
protected:
    struct CAssoc : __POSITION
    {
        CAssoc* pNext;
        // Kept so that iteration can tell which bucket an entry is in without hashing its key
        // again.
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets; only while the map is empty (later calls are ignored).
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        // Changing the bucket count with entries present would leave them in the wrong buckets,
        // and 0 would make the modulo divide by zero.
        if (m_nCount != 0 || hashSize == 0)
            return;
        m_buckets.clear();
        m_nHashTableSize = hashSize;
        // Otherwise the table stays empty until the first insertion allocates it with the size set
        // here.
        if (bAllocNow)
            m_buckets.assign(hashSize, nullptr);
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nBucket, nHash;
        const CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        // On a miss rValue is left untouched, so a caller may preset a default.
        if (!pAssoc)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    // The value of key, inserted with a default value when missing.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nBucket, nHash;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (!pAssoc)
        {
            if (m_buckets.empty())
                m_buckets.assign(m_nHashTableSize, nullptr);
            // nBucket is already valid even if the table was only just allocated, because
            // GetAssocAt derives it from m_nHashTableSize. The returned reference holds until the
            // key is removed, as entries do not move when others are added.
            pAssoc = new CAssoc{{}, m_buckets[nBucket], nHash, KEY(key), VALUE()};
            m_buckets[nBucket] = pAssoc; // newest first within its bucket
            ++m_nCount;
        }
        return pAssoc->value;
    }
    // For an existing key only the value changes; the entry keeps its place in the iteration order
    // and the count stays the same.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_buckets.empty())
            return FALSE;
        const UINT nHash = HashKey<ARG_KEY>(key);
        // ppAssoc points at the link that leads to the entry, either the bucket head or a previous
        // pNext, so one assignment unhooks the entry in both cases.
        for (CAssoc** ppAssoc = &m_buckets[nHash % m_nHashTableSize]; *ppAssoc; ppAssoc = &(*ppAssoc)->pNext)
        {
            if (CompareElements(&(*ppAssoc)->key, &key))
            {
                CAssoc* pAssoc = *ppAssoc;
                *ppAssoc = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        for (CAssoc*& pBucket : m_buckets)
            while (pBucket)
            {
                CAssoc* pNext = pBucket->pNext;
                delete pBucket;
                pBucket = pNext;
            }
        // The bucket count set by InitHashTable survives; the next insertion allocates the table
        // again with it.
        m_buckets.clear();
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        // The start marker becomes the first entry of the lowest used bucket. On an empty map that
        // search gives null, which throws like a null position.
        const CAssoc* pAssoc =
            rNextPosition == BEFORE_START_POSITION ? FirstFrom(0) : static_cast<const CAssoc*>(rNextPosition);
        if (!pAssoc)
            AfxThrowInvalidArgException();
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        // At the end of a chain the search resumes in the next bucket. With 17 buckets, 0x20 and
        // 0x130 hash to 2 and 19 and share bucket 2: inserted in that order, 0x130 comes first,
        // then 0x20, then the scan goes on from bucket 3. The next entry is found now, so the
        // returned key may be removed during the loop, but the next one may not.
        const CAssoc* pNext = pAssoc->pNext ? pAssoc->pNext : FirstFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
        rNextPosition = const_cast<CAssoc*>(pNext);
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (POSITION pos = GetStartPosition(); pos;)
            {
                KEY key;
                VALUE value;
                GetNextAssoc(pos, key, value);
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
            }
            return;
        }
        const DWORD_PTR nCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < nCount; ++i)
        {
            KEY key{};
            VALUE value{};
            SerializeElements<KEY>(ar, &key, 1);
            SerializeElements<VALUE>(ar, &value, 1);
            // Entries already in the map stay, and a repeated key takes the later value. Each
            // insertion goes to the front of its chain, so loading into an empty map with the same
            // bucket count reverses the order within a bucket.
            SetAt(key, value);
        }
    }

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nBucket, UINT& nHash) const
    {
        // Both outputs are set before the early return, because operator[] needs them to insert a
        // missing key.
        nHash = HashKey<ARG_KEY>(key);
        nBucket = nHash % m_nHashTableSize;
        if (m_buckets.empty())
            return nullptr;
        for (CAssoc* pAssoc = m_buckets[nBucket]; pAssoc; pAssoc = pAssoc->pNext)
            if (CompareElements(&pAssoc->key, &key))
                return pAssoc;
        return nullptr;
    }
    const CAssoc* FirstFrom(UINT nBucket) const
    {
        // A start bucket past the end, or a table not yet allocated, skips the loop and gives
        // null, which ends the iteration.
        for (; nBucket < m_buckets.size(); ++nBucket)
            if (m_buckets[nBucket])
                return m_buckets[nBucket];
        return nullptr;
    }

    std::vector<CAssoc*> m_buckets;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// --- typed pointer collections ---------------------------------------------------------------

namespace plat
{

// A stored untyped pointer seen as a TYPE: reads cast it, assignments store the pointer. It stands
// where the typed collections would hand out a reference to their element.
template <class STORED, class TYPE>
class TypedPtrRef
{
public:
    // Holds a reference to the collection's own slot, so it must not outlive that slot: an array
    // that reallocates or a map entry that is removed leaves it dangling. The casts make no
    // run-time check of the type.
    explicit TypedPtrRef(STORED& stored) : m_stored(stored) {}
    operator TYPE() const { return (TYPE)m_stored; }
    TYPE operator->() const { return (TYPE)m_stored; }
    TypedPtrRef& operator=(TYPE ptr)
    {
        m_stored = ptr;
        return *this;
    }

private:
    STORED& m_stored;
};

} // namespace plat

// An array of TYPE pointers over an untyped one (CPtrArray or CObArray).
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
    using Stored = std::remove_reference_t<decltype(std::declval<BASE_CLASS&>().ElementAt(0))>;

public:
    // The const forms return the pointer by value; the non-const ElementAt and operator[] return a
    // TypedPtrRef, so assigning to the result writes into the array.
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    plat::TypedPtrRef<Stored, TYPE> ElementAt(INT_PTR nIndex)
    {
        return plat::TypedPtrRef<Stored, TYPE>(BASE_CLASS::ElementAt(nIndex));
    }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    plat::TypedPtrRef<Stored, TYPE> operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    // Advances the position exactly as the base does, and returns the pointer by value, so the
    // element is changed through SetAt.
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const
    {
        return BASE_CLASS::Find(searchValue, startAfter);
    }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base fills a variable of the stored type, since a VALUE& cannot bind to an untyped
        // pointer. The cast happens only on a hit, so a miss leaves rValue as it was.
        typename BASE_CLASS::BASE_VALUE value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = (VALUE)value;
        return TRUE;
    }
    // Inserts a null pointer when the key is missing, even if the result is only read; Lookup
    // tests for a key without adding it.
    plat::TypedPtrRef<typename BASE_CLASS::BASE_VALUE, VALUE> operator[](typename BASE_CLASS::BASE_ARG_KEY key)
    {
        return plat::TypedPtrRef<typename BASE_CLASS::BASE_VALUE, VALUE>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};
