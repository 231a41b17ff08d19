/*
 * Checks the collection classes: arrays, lists, maps and their typed-pointer wrappers. Two helpers
 * copy a container into a std::vector, so that one comparison covers both contents and order. Each
 * test builds its own containers, and its steps build on each other: most expected values depend
 * on the calls before them. The map tests also pin the hash values, since these decide the
 * iteration order.
 */
#include "platform/framework/Afx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

template <class T>
std::vector<T> Items(const CArray<T, T>& a)
{
    return std::vector<T>(a.GetData(), a.GetData() + a.GetSize());
}

// KEY and VALUE appear in no parameter, so they can't be deduced and callers spell out all three
// arguments. GetNextAssoc moves pos on, and a null pos ends the walk, so an empty map gives an
// empty vector.
template <class MAP, class KEY, class VALUE>
std::vector<KEY> KeysInOrder(const MAP& map)
{
    std::vector<KEY> keys;
    for (POSITION pos = map.GetStartPosition(); pos;)
    {
        KEY key;
        VALUE value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

TEST(Array, GrowsInsertsAndRemoves)
{
    CArray<int, int> a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    a.Add(1);
    a.Add(2);
    // Index 5 lies past the two elements, so the size becomes 6 and slots 2 to 4 are filled with
    // zeros.
    a.SetAtGrow(5, 6);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 0, 6}));
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 0, 0, 0, 6}));
    a.RemoveAt(3, 4);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 6}));
    a.InsertAt(6, 7); // past the end: grows first
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 6, 0, 0, 7}));
    a[0] = 5;
    a.ElementAt(1) = 8;
    a.SetAt(2, 4);
    EXPECT_EQ(a.GetAt(0) + a[1] + a[2], 17);

    CArray<int, int> b;
    b.Copy(a);
    // Append returns the index of the first element added, which is the old size: 7 here, then 14
    // when b is appended to itself.
    EXPECT_EQ(b.Append(a), 7);
    EXPECT_EQ(b.Append(b), 14);
    EXPECT_EQ(b.GetCount(), 28);
    a.SetSize(2, 32);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 8}));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(Array, BadIndexesThrowInsteadOfCorrupting)
{
    CStringArray a;
    a.Add("x");
    // These exceptions are thrown as pointers, so the handler has to release them with Delete.
    // ADD_FAILURE doesn't stop the test, so the remaining cases still run.
    auto expectInvalid = [](auto fn)
    {
        try
        {
            fn();
            ADD_FAILURE() << "no exception";
        }
        catch (CInvalidArgException* e)
        {
            e->Delete();
        }
    };
    expectInvalid([&] { a.GetAt(1); });
    expectInvalid([&] { a.SetAt(-1, "y"); });
    // The start index is valid here; the count of 2 runs past the single element.
    expectInvalid([&] { a.RemoveAt(0, 2); });
    expectInvalid([&] { a.SetSize(-1); });
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(List, KeepsOrderThroughInsertionsAndRemovals)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // This position is used until the end of the removals, so it must survive insertions on both
    // sides and the change of its value.
    POSITION posC = list.AddTail("c");
    list.InsertBefore(posC, "b2");
    list.InsertAfter(posC, "d");
    EXPECT_EQ(list.GetCount(), 5);

    std::vector<CString> forward;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        forward.push_back(list.GetNext(pos));
    EXPECT_EQ(forward, (std::vector<CString>{"a", "b", "b2", "c", "d"}));
    std::vector<CString> backward;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backward.push_back(list.GetPrev(pos));
    EXPECT_EQ(backward, (std::vector<CString>{"d", "c", "b2", "b", "a"}));

    EXPECT_EQ(list.Find("c"), posC);
    // The search begins after the given position, so the "c" at posC itself isn't found again.
    EXPECT_EQ(list.Find("c", posC), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), "b2");
    EXPECT_EQ(list.FindIndex(5), nullptr);
    list.SetAt(posC, "C");
    list.RemoveAt(list.Find("b2"));
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "d");
    EXPECT_EQ(list.GetHead(), "b");
    EXPECT_EQ(list.GetTail(), "C");
    // The list holds b and C here. Adding it to itself must copy just those two and not chase the
    // nodes it is appending.
    list.AddTail(&list);
    EXPECT_EQ(list.GetCount(), 4);
    list.RemoveAll();
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    try
    {
        list.RemoveHead();
        ADD_FAILURE() << "removed from an empty list";
    }
    catch (CInvalidArgException* e)
    {
        e->Delete();
    }
}

TEST(Map, IteratesBucketsInOrderNewestFirstWithinABucket)
{
    // Integer keys hash to key >> 4; 17 buckets: 0 -> 0, 16 -> 1, 272 -> 17 % 17 = 0, 32 -> 2, 1 -> 0.
    CMap<int, int, int, int> ints;
    for (int key : {16, 0, 272, 32, 1})
        ints[key] = key * 10;
    using IntKeys = std::vector<int>;
    // Bucket 0 receives 0, 272 and 1 in that order and gives them back reversed; 16 and 32 follow
    // from buckets 1 and 2.
    EXPECT_EQ((KeysInOrder<CMap<int, int, int, int>, int, int>(ints)), (IntKeys{1, 272, 0, 16, 32}));

    // Strings hash to (h << 5) + h + c: "a" 97 -> 12, "b" 98 -> 13, "ab" 3299 -> 1, "ba" 3331 -> 16,
    // "r" 114 -> 12.
    CMapStringToString strings;
    for (const char* key : {"a", "ba", "ab", "r", "b"})
        strings.SetAt(key, CString(key) + "!");
    using StringKeys = std::vector<CString>;
    EXPECT_EQ((KeysInOrder<CMapStringToString, CString, CString>(strings)), (StringKeys{"ab", "r", "a", "b", "ba"}));

    // With 7 buckets: "a" -> 6, "b" -> 0, "ab" -> 2, "ba" -> 6, "r" -> 2.
    CMapStringToString seven;
    // The size is set while the map is empty, because it decides which bucket each key goes to.
    seven.InitHashTable(7);
    for (const char* key : {"a", "ba", "ab", "r", "b"})
        seven[key] = key;
    EXPECT_EQ((KeysInOrder<CMapStringToString, CString, CString>(seven)), (StringKeys{"b", "r", "ab", "ba", "a"}));
    EXPECT_EQ(seven.GetHashTableSize(), 7u);

    // Characters past ASCII count as signed bytes.
    EXPECT_EQ(HashKey<LPCTSTR>("\xC3\xA9"), 4294965196u);
    // The key is shifted as an unsigned value: 0xFFFFFFFF >> 4 is 0x0FFFFFFF, while a signed shift
    // would leave -1.
    EXPECT_EQ(HashKey<int>(-1), 0x0FFFFFFFu);
}

TEST(Map, LooksUpReplacesAndRemoves)
{
    CMapStringToString map;
    CString value;
    EXPECT_FALSE(map.Lookup("k", value));
    EXPECT_FALSE(map.RemoveKey("k"));
    map.SetAt("k", "v1");
    map["k"] = "v2";
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.Lookup("k", value));
    EXPECT_EQ(value, "v2");
    // Removing one key of a shared bucket keeps the others.
    map["a"] = "1";
    // "r" joins "a" in bucket 12 and sits ahead of it, so removing "a" has to unlink an entry
    // behind another.
    map["r"] = "2";
    EXPECT_TRUE(map.RemoveKey("a"));
    EXPECT_TRUE(map.Lookup("r", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(map.Lookup("a", value));
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(TypedPtrCollections, HandOutTypedPointers)
{
    struct CItem : CObject
    {
        int n = 0;
    };
    // Declared before the collections, which hold just their addresses, so the items outlive them.
    CItem one, two;
    one.n = 1;
    two.n = 2;

    CTypedPtrArray<CObArray, CItem*> array;
    array.Add(&one);
    array.Add(&one);
    array[1] = &two;
    EXPECT_EQ(array[1]->n, 2);
    CItem* pFirst = array.GetAt(0);
    EXPECT_EQ(pFirst, &one);

    CTypedPtrList<CPtrList, CItem*> list;
    list.AddTail(&two);
    list.AddHead(&one);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos)->n, 1);
    EXPECT_EQ(list.GetNext(pos)->n, 2);

    CTypedPtrMap<CMapStringToPtr, CString, CItem*> map;
    map.SetAt("one", &one);
    map["two"] = &two;
    CItem* pFound = nullptr;
    EXPECT_TRUE(map.Lookup("two", pFound));
    EXPECT_EQ(pFound, &two);
    CString key;
    CItem* pValue = nullptr;
    POSITION mpos = map.GetStartPosition();
    map.GetNextAssoc(mpos, key, pValue);
    // Either entry may come first; what matters is that the key and the pointer belong together.
    EXPECT_TRUE((key == "one" && pValue == &one) || (key == "two" && pValue == &two));
}

} // namespace
