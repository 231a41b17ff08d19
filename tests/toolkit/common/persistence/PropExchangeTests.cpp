// Property exchange over an archive: the exact bytes of every type, schema marker, counts, blobs,
// sections, lists, classes and objects; what a truncated or corrupt stream does; and the key-based
// default behaviours, shown through a small keyed back end.
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Classes for the class and object records: a versionable base with schema 33, as the toolkit's
// classes are, a class derived from it, and one that is not. Outside the anonymous namespace, so
// that their archive operators need no caller.
class CPxShape : public CObject
{
    // Provides the runtime class and the archive operator that class records and object references
    // depend on.
    DECLARE_SERIAL(CPxShape)
public:
    // The class has no Serialize of its own, so this field is not written with the object. The
    // tests exchange it as a separate property after the object's class record.
    LONG m_nSize = 0;
};
// VERSIONABLE_SCHEMA lets the archive accept a record whose schema differs from the class's own
// instead of throwing. The record with schema 20 further down loads because of it.
IMPLEMENT_SERIAL(CPxShape, CObject, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

class CPxCircle : public CPxShape
{
    DECLARE_SERIAL(CPxCircle)
};
IMPLEMENT_SERIAL(CPxCircle, CPxShape, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

class CPxOther : public CObject
{
    DECLARE_SERIAL(CPxOther)
};
// Registered like the others but derived straight from CObject, so looking it up by name succeeds
// and the check against CPxShape is what has to refuse it.
IMPLEMENT_SERIAL(CPxOther, CObject, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

using Bytes = std::vector<BYTE>;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// fn on an archive exchange that stores into memory; the bytes written.
Bytes Store(const std::function<void(CXTPPropExchange&, CArchive&)>& fn)
{
    CMemFile file;
    {
        // The archive lives in an inner block and is closed there, because it buffers: bytes still
        // in its buffer would be absent from the file when the length is taken.
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        fn(px, ar);
        ar.Close();
    }
    // Taken before Detach, which hands the buffer over and leaves the file empty. From then on the
    // buffer belongs to this function, and it is released with free because CMemFile allocates
    // from the C heap.
    const UINT nLength = (UINT)file.GetLength();
    BYTE* p = file.Detach();
    Bytes bytes(p, p + nLength);
    std::free(p);
    return bytes;
}

Bytes Store(const std::function<void(CXTPPropExchange&)>& fn)
{
    return Store([&](CXTPPropExchange& px, CArchive&) { fn(px); });
}

// fn on an archive exchange that loads the bytes; the archive exception's cause, or -1.
int Load(Bytes bytes, const std::function<void(CXTPPropExchange&, CArchive&)>& fn)
{
    // The file reads straight from the caller's memory without copying it. The bytes are taken by
    // value, so the buffer lasts as long as the file and the archive do.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    try
    {
        fn(px, ar);
    }
    catch (CArchiveException* e)
    {
        // MFC throws exceptions by pointer and the catcher has to delete them, so the cause is
        // copied out first. Other kinds of exception pass through to the test.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    // No cause has the value -1, as they count up from 0, so a test can tell a load without an
    // exception from each of them.
    return -1;
}

int Load(Bytes bytes, const std::function<void(CXTPPropExchange&)>& fn)
{
    return Load(std::move(bytes), [&](CXTPPropExchange& px, CArchive&) { fn(px); });
}

// Lowest byte first, whatever the machine's own order: 0x12345678 gives 78 56 34 12.
Bytes Le32(DWORD value)
{
    return {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
}

// What ExchangeSchema writes at the start of a stream: BF AD F0 0F for the marker and 21 00 00 00
// for schema 33.
const Bytes kMarker33 = Concat({Le32(0x0FF0ADBF), Le32(33)});

// Serialises itself: two values.
class CTestPoint : public CObject
{
public:
    LONG x = 0, y = 0;
    // Writes two 32-bit values and nothing else, 8 bytes in all. The class is not declared serial,
    // so it can be exchanged through Serialize but not through a class record.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << x << y;
        else
            ar >> x >> y;
    }
};

// Stores v, checks the bytes, loads them back into a fresh T and stores that again: the same bytes.
template <class T>
void ExpectEncoding(const char* name, VARTYPE vt, T v, const Bytes& expect)
{
    EXPECT_EQ(Store([&](CXTPPropExchange& px) { EXPECT_TRUE(px.ExchangeProp("Key", vt, &v)); }), expect) << name;
    // Starts from an empty value, so what is stored afterwards can only come from the stream.
    // Storing it again and comparing bytes also spares T a comparison operator.
    T read{};
    EXPECT_EQ(Load(expect, [&](CXTPPropExchange& px) { EXPECT_TRUE(px.ExchangeProp("Key", vt, &read)); }), -1) << name;
    EXPECT_EQ(Store([&](CXTPPropExchange& px) { px.ExchangeProp("Key", vt, &read); }), expect) << name;
}

TEST(PropExchangeArchive, EveryTypeHasItsExactBytes)
{
    CY cy;
    // Two different halves show the order: the low 32 bits, 1, come first and the high 32 bits, 2,
    // after them.
    cy.int64 = 0x0000000200000001ll;
    COleDateTime date(2.5);
    // A date is written as its status in 4 bytes and then its double. The status is set to
    // invalid, which is 1, so that these bytes are not all zero; 2.5 follows as 00 00 00 00 00 00
    // 04 40.
    date.SetStatus(COleDateTime::invalid);

    ExpectEncoding<SHORT>("VT_I2", VT_I2, -2, {0xFE, 0xFF});
    ExpectEncoding<LONG>("VT_I4", VT_I4, 0x12345678, {0x78, 0x56, 0x34, 0x12});
    ExpectEncoding<float>("VT_R4", VT_R4, 1.5f, {0x00, 0x00, 0xC0, 0x3F});
    ExpectEncoding<double>("VT_R8", VT_R8, -2.25, {0, 0, 0, 0, 0, 0, 0x02, 0xC0});
    ExpectEncoding<CY>("VT_CY", VT_CY, cy, {0x01, 0, 0, 0, 0x02, 0, 0, 0});
    ExpectEncoding<COleDateTime>("VT_DATE", VT_DATE, date, {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40});
    ExpectEncoding<BOOL>("VT_BOOL", VT_BOOL, TRUE, {0x01, 0, 0, 0});
    ExpectEncoding<BYTE>("VT_UI1", VT_UI1, 0xAB, {0xAB});
    // One length byte and the characters, without a terminating zero.
    ExpectEncoding<CString>("VT_LPSTR", VT_LPSTR, CString("abc"), {0x03, 'a', 'b', 'c'});
    ExpectEncoding<RECT>("RECT", XTP_VT_RECT, RECT{1, -2, 3, 4}, Concat({Le32(1), Le32((DWORD)-2), Le32(3), Le32(4)}));
    ExpectEncoding<SIZE>("SIZE", XTP_VT_SIZE, SIZE{5, -6}, Concat({Le32(5), Le32((DWORD)-6)}));
}

TEST(PropExchangeArchive, TypesWithoutAnEncodingMoveNothingAndFail)
{
    VARIANT v;
    VariantInit(&v);
    LONG nOther = 9;
    // A mixture of standard types the archive has no form for and numbers outside its list. 0x4003
    // is VT_BYREF with VT_I4, which shows that the flag is not stripped to reach the plain type.
    const VARTYPE unencoded[] = {VT_VARIANT, VT_BSTR, VT_EMPTY, 99, 102, 0x4003};
    EXPECT_EQ(Store(
                  [&](CXTPPropExchange& px)
                  {
                      // The pointer has to suit the type passed with it, so VT_VARIANT gets a real
                      // VARIANT. The others can share a LONG, as nothing is read from it.
                      for (VARTYPE vt : unencoded)
                          EXPECT_FALSE(px.ExchangeProp("Key", vt, vt == VT_VARIANT ? (void*)&v : &nOther)) << vt;
                  }),
              Bytes{});
    // Loading consumes nothing either: the next value is still the first in the stream.
    EXPECT_EQ(Load(Le32(7),
                   [&](CXTPPropExchange& px)
                   {
                       for (VARTYPE vt : unencoded)
                           EXPECT_FALSE(px.ExchangeProp("Key", vt, &nOther));
                       // A refused load must not write to the target either: the 9 is still there
                       // until the valid exchange below replaces it with the 7.
                       EXPECT_EQ(nOther, 9);
                       EXPECT_TRUE(XTPPropExchangeLong(&px, "Key", &nOther, 0));
                       EXPECT_EQ(nOther, 7);
                   }),
              -1);
}

TEST(PropExchangeArchive, SavesTheMarkerTheSchemaAndThenTheValuesInCallOrderWithoutKeys)
{
    const Bytes bytes = Store(
        [](CXTPPropExchange& px)
        {
            // Called before any value, because the loading side looks for the marker at the point
            // where it calls ExchangeSchema itself.
            px.ExchangeSchema();
            LONG nBarID = 7;
            BOOL bVisible = TRUE;
            CString strTitle = "Tools";
            SIZE size = {10, 20};
            RECT rect = {1, 2, 3, 4};
            XTPPropExchangeLong(&px, "BarID", &nBarID, 0);
            XTPPropExchangeBool(&px, "Visible", &bVisible, FALSE);
            XTPPropExchangeString(&px, "Title", &strTitle, "");
            XTPPropExchangeSize(&px, "Size", &size, SIZE{0, 0});
            XTPPropExchangeRect(&px, "Rect", &rect, RECT{});
        });
    // BOOL 4 bytes, SIZE 8, RECT 16.
    EXPECT_EQ(
        bytes,
        Concat(
            {kMarker33, Le32(7), Le32(1), {5}, Text("Tools"), Le32(10), Le32(20), Le32(1), Le32(2), Le32(3), Le32(4)}));

    // A schema the caller set is what is written.
    EXPECT_EQ(Store(
                  [](CXTPPropExchange& px)
                  {
                      px.m_nSchema = 40;
                      px.ExchangeSchema();
                  }),
              Concat({Le32(0x0FF0ADBF), Le32(40)}));

    EXPECT_EQ(Load(bytes,
                   [](CXTPPropExchange& px)
                   {
                       // Cleared first, so the 33 found afterwards must have come from the stream
                       // and not from the exchange's own starting value.
                       px.m_nSchema = 0;
                       px.ExchangeSchema();
                       EXPECT_EQ(px.m_nSchema, 33u);
                       LONG nBarID = 0;
                       // Reading the first value correctly shows that exactly the 8 bytes of
                       // marker and schema were consumed.
                       EXPECT_TRUE(XTPPropExchangeLong(&px, "BarID", &nBarID, 0));
                       EXPECT_EQ(nBarID, 7);
                   }),
              -1);
}

// ExchangeSchema has to look at the first four bytes to recognise the marker. When they are
// something else it settles on schema 17 and the bytes must still be there for the next read.
TEST(PropExchangeArchive, AStreamWithoutTheMarkerLoadsWithSchema17AndKeepsItsFirstWord)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // The second case begins 0F F0 AD BF, which reads as 0xBFADF00F and so is no marker. The third
    // has a single byte, so the look ahead must not fail at the end of the data.
    const Case cases[] = {
        {"a value first", Le32(5)},
        {"the marker's bytes in another order", Concat({{0x0F, 0xF0, 0xAD, 0xBF}, Le32(5)})},
        {"shorter than a word", {0x05}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Load(c.bytes,
                       [&](CXTPPropExchange& px)
                       {
                           px.ExchangeSchema();
                           EXPECT_EQ(px.m_nSchema, 17u) << c.name;
                           BYTE first = 0;
                           // One byte is read rather than a word, so that the same check fits the
                           // stream that is a single byte long.
                           EXPECT_TRUE(px.ExchangeProp("First", VT_UI1, &first));
                           EXPECT_EQ(first, c.bytes[0]) << c.name;
                       }),
                  -1)
            << c.name;
    }
}

TEST(PropExchangeArchive, StringLengthPrefixesChangeAtTheirBoundaries)
{
    struct Case
    {
        int nLength;
        Bytes prefix;
    };
    // Up to 254 the length is one byte. From 255 it is FF and a 16-bit length, 300 being FF 2C 01.
    // From 0xFFFE it is FF FF FF and a 32-bit length, because MFC reads FFFE in the 16-bit place
    // as the mark of a wide string.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases)
    {
        CString str(std::string((size_t)c.nLength, 'x').c_str());
        const Bytes bytes = Store([&](CXTPPropExchange& px) { XTPPropExchangeString(&px, "S", &str, ""); });
        EXPECT_EQ(bytes, Concat({c.prefix, Bytes((size_t)c.nLength, 'x')})) << c.nLength;
        // Not empty to begin with, so the case of length 0 shows that a loaded empty string
        // replaces the old text.
        CString read = "old";
        EXPECT_EQ(Load(bytes, [&](CXTPPropExchange& px) { XTPPropExchangeStringNoDefault(&px, "S", &read); }), -1);
        EXPECT_EQ(read.GetLength(), c.nLength);
    }
}

TEST(PropExchangeArchive, CountsEscapeTo32BitsFrom0xFFFF)
{
    struct Case
    {
        DWORD nCount;
        Bytes bytes;
    };
    // 0xFFFF is itself the escape, so a count of just that value already needs the long form: FF
    // FF and then four bytes. This is one later than for string lengths, where 0xFFFE is the first
    // to change.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Store([&](CXTPPropExchange& px) { px.WriteCount(c.nCount); }), c.bytes) << c.nCount;
        DWORD nRead = 0;
        EXPECT_EQ(Load(c.bytes, [&](CXTPPropExchange& px) { nRead = px.ReadCount(); }), -1);
        EXPECT_EQ(nRead, c.nCount);
    }
}

TEST(PropExchangeArchive, AListIsItsCountAndItsItemsWithoutSectionNames)
{
    for (BOOL bCompact : {FALSE, TRUE})
    {
        const Bytes bytes = Store(
            [&](CXTPPropExchange& px)
            {
                // GetEnumerator hands over an object that the caller has to delete, hence the
                // unique_ptr.
                std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(px.GetEnumerator("Item"));
                // When storing, GetPosition writes the count, so it must be called before the
                // first item and with the true number. GetNext moves pos on and sets it to null
                // after the last item, which ends the loop.
                POSITION pos = pEnum->GetPosition(3, bCompact);
                for (LONG n = 10; pos; ++n)
                {
                    CXTPPropExchange* pSection = pEnum->GetNext(pos);
                    XTPPropExchangeLong(pSection, "Value", &n, 0);
                    // A section from GetNext carries a reference that belongs to the caller, and
                    // it is given back once the item's values have been exchanged.
                    pSection->InternalRelease();
                }
            });
        // The compact form uses the same 16-bit count as WriteCount, the other a plain 32-bit one.
        // The stream does not say which was used, so both sides must pass the same flag.
        const Bytes count = bCompact ? Bytes{0x03, 0x00} : Le32(3);
        EXPECT_EQ(bytes, Concat({count, Le32(10), Le32(11), Le32(12)})) << bCompact;

        std::vector<LONG> read;
        EXPECT_EQ(Load(bytes,
                       [&](CXTPPropExchange& px)
                       {
                           std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(px.GetEnumerator("Item"));
                           // The 0 is no limit when loading: the number of items comes from the
                           // stream, here 3.
                           POSITION pos = pEnum->GetPosition(0, bCompact);
                           while (pos)
                           {
                               CXTPPropExchange* pSection = pEnum->GetNext(pos);
                               LONG n = 0;
                               XTPPropExchangeLong(pSection, "Value", &n, 0);
                               read.push_back(n);
                               pSection->InternalRelease();
                           }
                       }),
                  -1);
        EXPECT_EQ(read, (std::vector<LONG>{10, 11, 12}));
    }
    // An empty list is its count alone; nothing to walk.
    EXPECT_EQ(Store(
                  [](CXTPPropExchange& px)
                  {
                      std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(px.GetEnumerator("Item"));
                      // A null position at once, so the usual loop runs zero times. With the
                      // second argument left out the count is the 32-bit one, as the four zero
                      // bytes show.
                      EXPECT_EQ(pEnum->GetPosition(0), nullptr);
                  }),
              Le32(0));
}

TEST(PropExchangeArchive, SectionsWriteNothingAndInheritTheOwnerTheSchemaAndTheFlags)
{
    int owner = 0;
    const Bytes bytes = Store(
        [&](CXTPPropExchange& px)
        {
            px.m_pOwner = &owner;
            px.m_pContext = &owner;
            px.m_nSchema = 20;
            px.SetInheritedFlag();
            px.m_bInheritedOption1 = FALSE;
            CXTPPropExchange* pSection = px.GetSection("Controls");
            ASSERT_NE(pSection, nullptr);
            EXPECT_EQ(pSection->m_pOwner, &owner);
            // The context is the exception: the owner, the schema and the flags pass to a section,
            // but m_pContext starts empty.
            EXPECT_EQ(pSection->m_pContext, nullptr);
            EXPECT_EQ(pSection->m_nSchema, 20u);
            EXPECT_TRUE(pSection->m_bInheritedFlag);
            EXPECT_FALSE(pSection->m_bInheritedOption1);
            EXPECT_TRUE(pSection->m_bInheritedOption2);
            EXPECT_TRUE(pSection->m_bChildSection);
            EXPECT_FALSE(px.m_bChildSection);
            EXPECT_FALSE(pSection->IsLoading());
            LONG n = 4;
            XTPPropExchangeLong(pSection, "N", &n, 0);
            // Each option is its own: the other way round, the section follows again.
            px.m_bInheritedOption1 = TRUE;
            px.m_bInheritedOption2 = FALSE;
            CXTPPropExchange* pNested = pSection->GetSection("Nested");
            // The section took its options when it was created, so changing px afterwards does not
            // reach it. Nested therefore gets FALSE from its parent, while Other, created from px
            // after the change, gets TRUE.
            EXPECT_FALSE(pNested->m_bInheritedOption1) << "a section inherits from its own parent";
            pNested->InternalRelease();
            pSection->InternalRelease();
            pSection = px.GetSection("Other");
            EXPECT_TRUE(pSection->m_bInheritedOption1);
            EXPECT_FALSE(pSection->m_bInheritedOption2);
            pSection->InternalRelease();
        });
    // Sections leave no trace in the stream: the one value exchanged inside Controls makes up all
    // of its 4 bytes.
    EXPECT_EQ(bytes, Le32(4));
    EXPECT_EQ(Load(bytes,
                   [](CXTPPropExchange& px)
                   {
                       CXTPPropExchange* pSection = px.GetSection("Controls");
                       EXPECT_TRUE(pSection->IsLoading());
                       pSection->InternalRelease();
                   }),
              -1);
}

TEST(PropExchangeArchive, BlobsAreACountAndTheirBytes)
{
    const Bytes stored = Store(
        [](CXTPPropExchange& px)
        {
            BYTE data[] = {1, 2, 3};
            // The exchange takes the pointer and the size by reference, as it may set both when
            // loading, so an array has to be passed through a pointer variable.
            BYTE* p = data;
            DWORD n = sizeof(data);
            EXPECT_TRUE(XTPPropExchangeBlob(&px, "Blob", p, n));
            LONG after = 99;
            XTPPropExchangeLong(&px, "After", &after, 0);
        });
    // The count has the form WriteCount gives it, here 03 00. The value after the blob is there
    // for the loading checks, which use it to see where the stream stands.
    EXPECT_EQ(stored, Concat({{0x03, 0x00, 1, 2, 3}, Le32(99)}));

    // A null buffer is allocated for the caller.
    EXPECT_EQ(Load(stored,
                   [](CXTPPropExchange& px)
                   {
                       BYTE* p = nullptr;
                       DWORD n = 0;
                       ASSERT_TRUE(XTPPropExchangeBlob(&px, "Blob", p, n));
                       ASSERT_NE(p, nullptr);
                       EXPECT_EQ(Bytes(p, p + n), (Bytes{1, 2, 3}));
                       // The buffer now belongs to the caller and comes from the C heap, so it is
                       // released with free and not with delete.
                       std::free(p);
                   }),
              -1);
    // An exact fit.
    EXPECT_EQ(Load(stored,
                   [](CXTPPropExchange& px)
                   {
                       BYTE buffer[3] = {};
                       BYTE* p = buffer;
                       // With a buffer supplied, the size is its capacity on entry. A blob of
                       // exactly that size is accepted.
                       DWORD n = sizeof(buffer);
                       EXPECT_TRUE(XTPPropExchangeBlob(&px, "Blob", p, n));
                       EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{1, 2, 3}));
                   }),
              -1);
    // Too small: refused and untouched, and the stream stays in line for the next value.
    EXPECT_EQ(Load(stored,
                   [](CXTPPropExchange& px)
                   {
                       BYTE buffer[2] = {7, 7};
                       BYTE* p = buffer;
                       DWORD n = sizeof(buffer);
                       // The count of 3 is read and found too large for 2 bytes. The blob's bytes
                       // are then skipped, not left in the stream; otherwise the LONG below would
                       // be put together from them and could not be 99.
                       EXPECT_FALSE(XTPPropExchangeBlob(&px, "Blob", p, n));
                       EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{7, 7}));
                       EXPECT_EQ(n, 2u);
                       LONG after = 0;
                       XTPPropExchangeLong(&px, "After", &after, 0);
                       EXPECT_EQ(after, 99);
                   }),
              -1);
}

TEST(PropExchangeArchive, SizesAndLengthsBeyondTheDataLeftFailBeforeAnyAllocation)
{
    // Were these allocated, the sanitizer would stop the test at the allocation.
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // In the first case the escape FF FF is followed by a count of 0xFFFFFFFF, with two bytes
    // left. In the third, FF FF FF leads to a length of 0x7FFFFFF0, with one left. The other two
    // are short by a single byte.
    const Case cases[] = {
        {"blob of 0xFFFFFFFF bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
        {"blob one byte short", {0x03, 0x00, 1, 2}},
        {"string of 0x7FFFFFF0 bytes", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a'}},
        {"string one byte short", {0x03, 'a', 'b'}},
    };
    for (const Case& c : cases)
    {
        // The case's name selects the call: those beginning with "string" go through the string
        // exchange, the others through the blob exchange. A new case has to keep to this.
        const bool bString = c.name[0] == 's';
        BYTE* p = nullptr;
        DWORD n = 0;
        CString str = "kept";
        EXPECT_EQ(Load(c.bytes,
                       [&](CXTPPropExchange& px)
                       {
                           if (bString)
                               XTPPropExchangeStringNoDefault(&px, "S", &str);
                           else
                               XTPPropExchangeBlob(&px, "B", p, n);
                       }),
                  CArchiveException::endOfFile)
            << c.name;
        // On failure neither a buffer nor a size is handed out, so there is nothing for the caller
        // to free.
        EXPECT_EQ(p, nullptr) << c.name;
        EXPECT_EQ(n, 0u) << c.name;
        EXPECT_EQ(str, "kept") << c.name;
    }
}

TEST(PropExchangeArchive, AValueWhoseReadFailsIsLeftAsItWas)
{
    RECT rect = {1, 2, 3, 4};
    // Three of the rectangle's four numbers are present. Were they read straight into the target,
    // left would already be 9 when the fourth fails; the value must be written after all of it has
    // been read.
    EXPECT_EQ(Load(Concat({Le32(9), Le32(9), Le32(9)}),
                   [&](CXTPPropExchange& px) { XTPPropExchangeRect(&px, "R", &rect, RECT{}); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);

    SIZE size = {5, 6};
    EXPECT_EQ(Load(Le32(9), [&](CXTPPropExchange& px) { XTPPropExchangeSize(&px, "S", &size, SIZE{}); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(size.cx, 5);

    COleDateTime date(1.0);
    // The four bytes are enough for the status but not for the double that follows, so the date
    // must keep both of its old parts.
    EXPECT_EQ(Load(Le32(0), [&](CXTPPropExchange& px) { px.ExchangeProp("D", VT_DATE, &date); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(date.m_dt, 1.0);

    LONG n = 3;
    EXPECT_EQ(Load({1, 2}, [&](CXTPPropExchange& px) { XTPPropExchangeLong(&px, "N", &n, 0); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(n, 3);
}

// An archive opened for loading throws readOnly when something is written to it. The exchange lets
// this through to the caller and does not turn it into a FALSE.
TEST(PropExchangeArchive, TheWrongDirectionGivesTheArchiveException)
{
    EXPECT_EQ(Load(Le32(1), [](CXTPPropExchange& px) { px.WriteCount(1); }), CArchiveException::readOnly);
    EXPECT_EQ(Load(Le32(1), [](CXTPPropExchange& px) { px.Write("W", "ab", 2); }), CArchiveException::readOnly);
}

TEST(PropExchangeArchive, ClassRecordsRoundTripAndCarryTheirSchema)
{
    const Bytes bytes = Store(
        [](CXTPPropExchange& px)
        {
            CRuntimeClass* pClass = RUNTIME_CLASS(CPxCircle);
            // The last argument is the base class that the class has to derive from. In the keyed
            // exchange it is also the default for a missing key.
            EXPECT_TRUE(XTPPropExchangeRuntimeClass(&px, "Class", pClass, RUNTIME_CLASS(CPxShape)));
        });
    // The archive's class record: new-class tag, schema 33, the name.
    EXPECT_EQ(bytes, Concat({{0xFF, 0xFF, 33, 0x00, 9, 0x00}, Text("CPxCircle")}));

    EXPECT_EQ(Load(bytes,
                   [](CXTPPropExchange& px)
                   {
                       // A value that no record here uses, so the 33 afterwards shows that reading
                       // a class record sets the exchange's schema as well, without any call to
                       // ExchangeSchema.
                       px.m_nSchema = 5;
                       CRuntimeClass* pClass = nullptr;
                       EXPECT_TRUE(XTPPropExchangeRuntimeClass(&px, "Class", pClass, RUNTIME_CLASS(CPxShape)));
                       EXPECT_EQ(pClass, RUNTIME_CLASS(CPxCircle));
                       EXPECT_EQ(px.m_nSchema, 33u);
                   }),
              -1);
    // A record written with an older schema gives the exchange that schema.
    EXPECT_EQ(Load(Concat({{0xFF, 0xFF, 20, 0x00, 9, 0x00}, Text("CPxCircle")}),
                   [](CXTPPropExchange& px)
                   {
                       CRuntimeClass* pClass = nullptr;
                       EXPECT_TRUE(XTPPropExchangeRuntimeClass(&px, "Class", pClass, RUNTIME_CLASS(CPxShape)));
                       EXPECT_EQ(px.m_nSchema, 20u);
                   }),
              -1);
}

TEST(PropExchangeArchive, AnUnknownClassOrAWrongBaseGivesBadClassAndKeepsTheValue)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // Both records are well formed. CPxSquare names no registered class, and CPxOther names one
    // that does not derive from CPxShape, so the first fails in the lookup and the second in the
    // check of the base.
    const Case cases[] = {
        {"unknown class", Concat({{0xFF, 0xFF, 33, 0x00, 9, 0x00}, Text("CPxSquare")})},
        {"not a shape", Concat({{0xFF, 0xFF, 33, 0x00, 8, 0x00}, Text("CPxOther")})},
    };
    for (const Case& c : cases)
    {
        CRuntimeClass* pClass = RUNTIME_CLASS(CPxShape);
        CObject* pObject = nullptr;
        EXPECT_EQ(Load(c.bytes, [&](CXTPPropExchange& px)
                       { XTPPropExchangeRuntimeClass(&px, "Class", pClass, RUNTIME_CLASS(CPxShape)); }),
                  CArchiveException::badClass)
            << c.name;
        // The class variable is assigned after the checks, so the caller still holds the value it
        // had before the exception.
        EXPECT_EQ(pClass, RUNTIME_CLASS(CPxShape)) << c.name;
        EXPECT_EQ(
            Load(c.bytes, [&](CXTPPropExchange& px) { px.ExchangeObjectInstance(pObject, RUNTIME_CLASS(CPxShape)); }),
            CArchiveException::badClass)
            << c.name;
        // The same record read as an object instance must fail before an object is created or
        // handed out; nothing is left for the caller to delete.
        EXPECT_EQ(pObject, nullptr) << c.name;
    }
}

TEST(PropExchangeArchive, AnObjectInstanceIsCreatedAndMappedSoALaterReferenceResolves)
{
    CPxCircle circle;
    circle.m_nSize = 12;
    const Bytes bytes = Store(
        [&](CXTPPropExchange& px, CArchive& ar)
        {
            CObject* pObject = &circle;
            // Writes the class record and enters the object in the archive's map, but none of its
            // fields. Those are exchanged separately, as the next line does.
            EXPECT_TRUE(px.ExchangeObjectInstance(pObject, RUNTIME_CLASS(CPxShape)));
            XTPPropExchangeLong(&px, "Size", &circle.m_nSize, 0);
            // The archive finds the object in its map and writes its index alone. If
            // ExchangeObjectInstance had not entered it there, a second complete record would
            // follow here.
            ar << static_cast<CObject*>(&circle); // a reference: the object is already mapped
        });
    // Class record (map index 1), the size, then a reference to map index 2: the object.
    EXPECT_EQ(bytes, Concat({{0xFF, 0xFF, 33, 0x00, 9, 0x00}, Text("CPxCircle"), Le32(12), {0x02, 0x00}}));

    EXPECT_EQ(Load(bytes,
                   [](CXTPPropExchange& px, CArchive& ar)
                   {
                       CObject* pObject = nullptr;
                       // The object is created from the class in the record and mapped at once, as
                       // index 2 after the class, before any field is read. Loading thus numbers
                       // things as storing did.
                       ASSERT_TRUE(px.ExchangeObjectInstance(pObject, RUNTIME_CLASS(CPxShape)));
                       std::unique_ptr<CObject> owned(pObject);
                       ASSERT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CPxCircle));
                       auto* pCircle = static_cast<CPxCircle*>(pObject);
                       XTPPropExchangeLong(&px, "Size", &pCircle->m_nSize, 0);
                       EXPECT_EQ(pCircle->m_nSize, 12);
                       CObject* pReference = nullptr;
                       // Gives back the pointer already in the map, not a second object, so it
                       // must not be deleted on its own; owned holds the only object created.
                       ar >> pReference;
                       EXPECT_EQ(pReference, pObject);
                   }),
              -1);
}

TEST(PropExchangeArchive, SerializableObjectsWriteInlineThroughTheExchangesOwnArchive)
{
    CTestPoint point;
    point.x = 3;
    point.y = 4;
    const Bytes bytes = Store(
        [&](CXTPPropExchange& px, CArchive& ar)
        {
            // The exchange returns the archive it was built on and not one of its own. The point's
            // 8 bytes therefore stand in the stream directly, without the count a blob would have.
            EXPECT_EQ(px.GetArchive("Point"), &ar);
            EXPECT_TRUE(XTPPropExchangeSerialize(&px, "Point", &point));
        });
    EXPECT_EQ(bytes, Concat({Le32(3), Le32(4)}));
    CTestPoint read;
    EXPECT_EQ(Load(bytes, [&](CXTPPropExchange& px) { EXPECT_TRUE(XTPPropExchangeSerialize(&px, "Point", &read)); }),
              -1);
    EXPECT_EQ(read.y, 4);
}

TEST(PropExchangeArchive, TheArchiveIsPositionalAndWritesEveryProperty)
{
    Store(
        [](CXTPPropExchange& px)
        {
            EXPECT_TRUE(px.IsPositional());
            // Without keys a value is known by its place alone. Were one equal to its default left
            // out, the values after it would be read into the wrong properties.
            EXPECT_FALSE(px.CanOmitDefaults());
            EXPECT_FALSE(px.m_bExchanged);
            LONG n = 0;
            XTPPropExchangeLong(&px, "N", &n, 0);
            // Set although the value equals its default, which shows that the exchange took place.
            EXPECT_TRUE(px.m_bExchanged);
        });
}

TEST(PropExchange, EveryFunctionIsFalseForANullExchange)
{
    LONG n = 1;
    BOOL b = TRUE;
    CString s = "s";
    RECT rc = {};
    SIZE sz = {};
    CRuntimeClass* pClass = nullptr;
    BYTE* p = nullptr;
    DWORD nBytes = 0;
    CTestPoint point;
    EXPECT_FALSE(XTPPropExchangeLong(nullptr, "N", &n, 0));
    EXPECT_FALSE(XTPPropExchangeLongNoDefault(nullptr, "N", &n));
    EXPECT_FALSE(XTPPropExchangeBool(nullptr, "B", &b, FALSE));
    EXPECT_FALSE(XTPPropExchangeString(nullptr, "S", &s, ""));
    EXPECT_FALSE(XTPPropExchangeStringNoDefault(nullptr, "S", &s));
    EXPECT_FALSE(XTPPropExchangeRect(nullptr, "R", &rc, rc));
    EXPECT_FALSE(XTPPropExchangeSize(nullptr, "Z", &sz, sz));
    EXPECT_FALSE(XTPPropExchangeRuntimeClass(nullptr, "C", pClass, nullptr));
    EXPECT_FALSE(XTPPropExchangeBlob(nullptr, "X", p, nBytes));
    EXPECT_FALSE(XTPPropExchangeSerialize(nullptr, "P", &point));
    // The variables passed in must come through a refused call unchanged, even those for which a
    // default was given.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s, "s");
}

// --- the key-based default behaviours ----------------------------------------------------------

using KeyStore = std::map<std::string, std::string>;

// Stores 32-bit integers and strings as text under their keys; a section's keys get its name and a
// backslash in front. A missing key gives the default, or fails without one.
class CKeyedExchange : public CXTPPropExchange
{
public:
    // The map is held by reference and has to outlive the exchange. Sections get the same map, so
    // all levels write to one flat store and differ in their prefix alone.
    CKeyedExchange(KeyStore& store, BOOL bLoading, std::string prefix = "")
        : m_store(store), m_strPrefix(std::move(prefix))
    {
        m_bLoading = bLoading;
    }

    // Together with GetSection this is all the back end supplies. Counts, blobs, classes,
    // archives, lists and the schema come from the base class, which expresses them through these
    // two.
    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override
    {
        const std::string key = m_strPrefix + pszPropName;
        if (vtProp != VT_I4 && vtProp != VT_LPSTR)
            return FALSE;
        if (!m_bLoading)
        {
            // Assigning through the index replaces an earlier value under the same key. The
            // default is not looked at when storing.
            m_store[key] = vtProp == VT_I4 ? std::to_string(*static_cast<LONG*>(pvProp))
                                           : std::string(*static_cast<CString*>(pvProp));
            return TRUE;
        }
        const auto it = m_store.find(key);
        // Without a default a missing key has to be reported and the target left alone. With one,
        // the call succeeds and a caller cannot tell that the key was absent.
        if (it == m_store.end() && !pvDefault)
            return FALSE;
        // The type decides what the default points to: a LONG for VT_I4, but for VT_LPSTR the
        // characters themselves and not a CString.
        if (vtProp == VT_I4)
            *static_cast<LONG*>(pvProp) =
                it != m_store.end() ? std::stol(it->second) : *static_cast<const LONG*>(pvDefault);
        else
            *static_cast<CString*>(pvProp) = it != m_store.end() ? it->second.c_str() : static_cast<LPCTSTR>(pvDefault);
        return TRUE;
    }

    CXTPPropExchange* GetSection(LPCTSTR pszSection) override
    {
        // The prefix grows with each level: section "Item0" turns the key "Value" into
        // "Item0\Value". The caller owns the new exchange and gives it back with InternalRelease.
        auto* pSection = new CKeyedExchange(m_store, m_bLoading, m_strPrefix + pszSection + "\\");
        pSection->InheritFrom(this);
        return pSection;
    }

private:
    KeyStore& m_store;
    std::string m_strPrefix;
};

TEST(PropExchangeKeyed, BlobsAreLetterPairsAToP)
{
    KeyStore store;
    CKeyedExchange storing(store, FALSE);
    BYTE data[] = {0x12, 0xAB, 0x00, 0xFF};
    BYTE* p = data;
    DWORD n = sizeof(data);
    EXPECT_TRUE(XTPPropExchangeBlob(&storing, "Blob", p, n));
    // Each byte becomes two letters, the low half first and A standing for 0: 0x12 gives C for 2
    // and B for 1, 0xAB gives L for 11 and K for 10.
    EXPECT_EQ(store["Blob"], "CBLKAAPP");

    CKeyedExchange loading(store, TRUE);
    BYTE* pRead = nullptr;
    DWORD nRead = 0;
    ASSERT_TRUE(XTPPropExchangeBlob(&loading, "Blob", pRead, nRead));
    EXPECT_EQ(Bytes(pRead, pRead + nRead), Bytes(data, data + 4));
    std::free(pRead);
    // One byte less than the blob's four, so the call must refuse it without filling in the part
    // that would fit.
    BYTE small[3] = {9, 9, 9};
    pRead = small;
    nRead = sizeof(small);
    EXPECT_FALSE(XTPPropExchangeBlob(&loading, "Blob", pRead, nRead));
    EXPECT_EQ(small[0], 9);

    // Odd lengths and letters outside A to P are refused, the buffer untouched.
    for (const char* text : {"ABC", "AQ", "ab", "A@"})
    {
        store["Bad"] = text;
        BYTE buffer[4] = {7, 7, 7, 7};
        // Set again on every pass, because the exchange takes both by reference and could have
        // changed them.
        pRead = buffer;
        nRead = sizeof(buffer);
        EXPECT_FALSE(XTPPropExchangeBlob(&loading, "Bad", pRead, nRead)) << text;
        EXPECT_EQ(buffer[0], 7) << text;
        EXPECT_EQ(nRead, 4u) << text;
    }
    EXPECT_FALSE(XTPPropExchangeBlob(&loading, "Missing", pRead, nRead));
}

TEST(PropExchangeKeyed, ClassesAreStoredByNameAndFoundAmongTheRegisteredClasses)
{
    KeyStore store;
    CKeyedExchange storing(store, FALSE);
    CRuntimeClass* pClass = RUNTIME_CLASS(CPxCircle);
    EXPECT_TRUE(XTPPropExchangeRuntimeClass(&storing, "Class", pClass, RUNTIME_CLASS(CPxShape)));
    // The name alone is kept, without the schema number that an archive's class record carries.
    EXPECT_EQ(store["Class"], "CPxCircle");

    CKeyedExchange loading(store, TRUE);
    pClass = nullptr;
    EXPECT_TRUE(XTPPropExchangeRuntimeClass(&loading, "Class", pClass, RUNTIME_CLASS(CPxShape)));
    EXPECT_EQ(pClass, RUNTIME_CLASS(CPxCircle));
    // A missing key gives the default class.
    EXPECT_TRUE(XTPPropExchangeRuntimeClass(&loading, "Missing", pClass, RUNTIME_CLASS(CPxShape)));
    EXPECT_EQ(pClass, RUNTIME_CLASS(CPxShape));
    // Unknown (names compare exactly) or not derived from the default: refused, the value kept.
    for (const char* name : {"CPxSquare", "cpxcircle", "CPxOther"})
    {
        store["Bad"] = name;
        EXPECT_FALSE(XTPPropExchangeRuntimeClass(&loading, "Bad", pClass, RUNTIME_CLASS(CPxShape))) << name;
        EXPECT_EQ(pClass, RUNTIME_CLASS(CPxShape)) << name;
    }

    // An object instance through its class under "Class".
    CObject* pObject = nullptr;
    // Uses the entry CPxCircle stored under "Class" at the start of this test, so that entry has
    // to be there still. The caller owns the object returned.
    ASSERT_TRUE(loading.ExchangeObjectInstance(pObject, RUNTIME_CLASS(CPxShape)));
    EXPECT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CPxCircle));
    delete pObject;
}

TEST(PropExchangeKeyed, ArchivesAreMemoryFilesStoredAsBlobs)
{
    KeyStore store;
    CKeyedExchange storing(store, FALSE);
    CTestPoint point;
    point.x = 1;
    point.y = 0x20;
    EXPECT_TRUE(XTPPropExchangeSerialize(&storing, "Point", &point));
    // The 8 bytes of the two numbers as letter pairs: 1 is 01 00 00 00 and gives BAAAAAAA, 0x20 is
    // 20 00 00 00 and gives ACAAAAAA.
    EXPECT_EQ(store["Point"], "BAAAAAAAACAAAAAA");

    CKeyedExchange loading(store, TRUE);
    CTestPoint read;
    EXPECT_TRUE(XTPPropExchangeSerialize(&loading, "Point", &read));
    EXPECT_EQ(read.x, 1);
    EXPECT_EQ(read.y, 0x20);
    EXPECT_FALSE(XTPPropExchangeSerialize(&loading, "Missing", &read));
}

TEST(PropExchangeKeyed, CountsListsAndTheSchemaHaveKeysOfTheirOwn)
{
    KeyStore store;
    CKeyedExchange storing(store, FALSE);
    EXPECT_TRUE(storing.CanOmitDefaults());
    EXPECT_FALSE(storing.IsPositional());
    storing.ExchangeSchema();
    storing.WriteCount(5);
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(storing.GetEnumerator("Item"));
    // The list stores its number of items under the same key "Count" as WriteCount, so the 5
    // written above is replaced by 2. A separate count and a list cannot share one section.
    POSITION pos = pEnum->GetPosition(2);
    for (LONG n = 1; pos; ++n)
    {
        CXTPPropExchange* pSection = pEnum->GetNext(pos);
        XTPPropExchangeLong(pSection, "Value", &n, 0);
        pSection->InternalRelease();
    }
    // Comparing the whole map also shows that nothing else was stored. The items become sections
    // by adding their index, from 0, to the name given to GetEnumerator.
    EXPECT_EQ(store, (KeyStore{{"Schema", "33"}, {"Count", "2"}, {"Item0\\Value", "1"}, {"Item1\\Value", "2"}}));

    CKeyedExchange loading(store, TRUE);
    loading.ExchangeSchema();
    EXPECT_EQ(loading.m_nSchema, 33u);
    EXPECT_EQ(loading.ReadCount(), 2u);
    KeyStore empty;
    CKeyedExchange loadingNothing(empty, TRUE);
    loadingNothing.ExchangeSchema();
    // A missing "Schema" key gives 32 here, while an archive without the marker gives 17. The
    // absent count is 0, so a list in an empty store has no items.
    EXPECT_EQ(loadingNothing.m_nSchema, 32u);
    EXPECT_EQ(loadingNothing.ReadCount(), 0u);

    // Raw bytes go in as a blob.
    storing.Write("Raw", "\x01\x02", 2);
    EXPECT_EQ(store["Raw"], "BACA");
    BYTE raw[4] = {};
    // Returns how many bytes were read, which may be fewer than the buffer holds. When the buffer
    // is too small the result is 0 and not a part of the data.
    EXPECT_EQ(loading.Read("Raw", raw, sizeof(raw)), 2u);
    EXPECT_EQ(raw[1], 2);
    EXPECT_EQ(loading.Read("Raw", raw, 1), 0u) << "does not fit";
}

} // namespace
