/*
 * Pins down the byte format and the failure behaviour of CArchive by comparing what it writes with
 * hand-written byte tables. Two helpers carry the tests: Store runs a function on a storing
 * archive and returns the bytes, and Load runs one on a loading archive and turns an archive
 * exception into its cause. A test usually checks the stored bytes first, then feeds them or a
 * damaged variant to Load. CNode, CVersioned and CPlain supply an object graph, a class with two
 * schemas and a class without one. Reads must follow the order of the writes, since values carry
 * no type marks.
 */
#include "platform/framework/Afx.h"
#include "tests/support/platform/FrameworkPrinters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<BYTE>;

// Runs fn on a storing archive over a memory file and returns the bytes written.
Bytes Store(const std::function<void(CArchive&)>& fn)
{
    // The inner scope destroys the archive before the file's buffer is taken. Close has already
    // pushed the archive's buffered bytes into the file by then.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    // The length is read before Detach, because the file gives up its buffer there. The buffer
    // then belongs to this function, which copies it and frees it.
    const UINT nLength = (UINT)file.GetLength();
    BYTE* p = file.Detach();
    Bytes bytes(p, p + nLength);
    free(p);
    return bytes;
}

// Runs fn on a loading archive over the bytes; returns the archive exception's cause, or -1.
int Load(Bytes bytes, const std::function<void(CArchive&)>& fn)
{
    // The file reads straight from the vector's memory. Taking bytes by value keeps that memory
    // alive until the archive and the file are gone, even when the caller passes a temporary.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        fn(ar);
    }
    catch (CArchiveException* e)
    {
        // The exception object is thrown by pointer and belongs to the handler, so the cause is
        // copied out before Delete. Other exception types are not caught here and reach the test.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Lets an expected record be written as numeric bytes and class names side by side.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Leaves out the terminating zero, since class names in an archive are given by length.
Bytes Text(const char* s)
{
    return Bytes(s, s + strlen(s));
}

// A node of an object graph: a value, a child it owns, and a reference it does not own.
class CNode : public CObject
{
    // Declares the runtime class and the typed >> operator that the tests use to read a CNode
    // pointer.
    DECLARE_SERIAL(CNode)
public:
    // Loading needs the default constructor: the archive makes an empty node first and then lets
    // Serialize fill it.
    CNode() = default;
    explicit CNode(LONG nValue) : m_nValue(nValue) {}
    // Frees the chain of children recursively. m_pRef must stay out of this, since it can point
    // back to an ancestor that is already being destroyed.
    ~CNode() override { delete m_pChild; }

    // Both branches must keep the same field order. The child goes before the reference, so when
    // StoreGraph's root writes m_pRef the child already has an index and the reference takes two
    // bytes.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue << m_pChild << m_pRef;
        else
            ar >> m_nValue >> m_pChild >> m_pRef;
    }

    LONG m_nValue = 0;
    CNode* m_pChild = nullptr;
    CNode* m_pRef = nullptr;
};
// The 1 is the schema number that appears after the new-class tag. Without VERSIONABLE_SCHEMA
// another number in the data is refused.
IMPLEMENT_SERIAL(CNode, CObject, 1)

// A class whose stored data changed between schemas 1 and 2.
class CVersioned : public CObject
{
    DECLARE_SERIAL(CVersioned)
public:
    // Storing writes both fields. Loading must ask for the schema first, because it decides
    // whether m_b is in the data at all; with schema 1 m_b keeps its default of 0.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_a << m_b;
            return;
        }
        m_nSchemaSeen = ar.GetObjectSchema();
        ar >> m_a;
        if (m_nSchemaSeen >= 2)
            ar >> m_b;
    }
    LONG m_a = 0;
    LONG m_b = 0;
    // Kept so that a test can see which schema reached Serialize; 0 means that nothing was loaded.
    UINT m_nSchemaSeen = 0;
};
// VERSIONABLE_SCHEMA lets data with an older schema through to Serialize instead of failing as a
// mismatch.
IMPLEMENT_SERIAL(CVersioned, CObject, 2 | VERSIONABLE_SCHEMA)

// Not serialisable: may not appear in an archive.
class CPlain : public CObject
{
    // Gives a runtime class that can be found by name and created, but no schema, and that is what
    // the archive refuses.
    DECLARE_DYNCREATE(CPlain)
};
IMPLEMENT_DYNCREATE(CPlain, CObject)

TEST(Archive, WritesEveryPrimitiveLittleEndianWithFixedWidths)
{
    // The literal types choose the operators, so each cast fixes a width: 1, 1, 1, 2, 2, 4, 4, 4,
    // 4, 8, 8, 4 and 8 bytes, 51 in all.
    const Bytes bytes = Store(
        [](CArchive& ar)
        {
            ar << (BYTE)0xAB << 'c' << true << (WORD)0x1234 << (short)-2 << (LONG)-3 << (DWORD)0xA1B2C3D4u << 5 << 6u
               << (LONGLONG)-7 << (ULONGLONG)0x0102030405060708ull << 1.5f << -2.25;
        });
    // Low bytes come first: 0x1234 gives 34 12, and (short)-2 gives FE FF. The float 1.5 is
    // 0x3FC00000 and ends in C0 3F; the double -2.25 ends in 02 C0.
    const Bytes expect = {0xAB, 'c',  0x01, 0x34, 0x12, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xD4, 0xC3,
                          0xB2, 0xA1, 0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0xF9, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                          0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0};
    EXPECT_EQ(bytes, expect);

    BYTE by;
    char ch;
    bool b;
    WORD w;
    short sh;
    LONG l;
    DWORD dw;
    int n;
    UINT u;
    LONGLONG ll;
    ULONGLONG ull;
    float f;
    double d;
    // One chain reads all values back, so a wrong width in one operator would shift all those
    // after it.
    EXPECT_EQ(
        Load(bytes, [&](CArchive& ar) { ar >> by >> ch >> b >> w >> sh >> l >> dw >> n >> u >> ll >> ull >> f >> d; }),
        -1);
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(ch, 'c');
    EXPECT_TRUE(b);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(dw, 0xA1B2C3D4u);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(u, 6u);
    EXPECT_EQ(ll, -7);
    EXPECT_EQ(ull, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
}

TEST(Archive, StringLengthPrefixesChangeAtEachClassBoundary)
{
    struct Case
    {
        int nLength;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. From 255 an FF byte is followed by a WORD, and from 0xFFFE
    // by the WORD FFFF and a DWORD. 0xFFFE cannot use the WORD form, because FF FE FF marks a
    // UTF-16 string.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        // The text repeats every 26 letters, so most lost or shifted blocks would make the later
        // comparison fail.
        CString original;
        for (int i = 0; i < c.nLength; ++i)
            original += (char)('a' + i % 26);
        // The extra byte after the string shows on loading that the read stopped exactly at the
        // string's end.
        const Bytes bytes = Store([&](CArchive& ar) { ar << original << (BYTE)0x5A; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.nLength + 1) << c.nLength;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.nLength;
        CString loaded;
        BYTE marker = 0;
        EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> loaded >> marker; }), -1);
        EXPECT_EQ(loaded, original) << c.nLength;
        EXPECT_EQ(marker, 0x5A) << c.nLength;
    }
}

TEST(Archive, ReadsUtf16StringsAsUtf8)
{
    // 0xFF 0xFFFE marks UTF-16; then the length in characters: "hé" and U+1F600 as a surrogate pair.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x04, 'h', 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
    CString loaded;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> loaded; }), -1);
    // The length 4 counts UTF-16 units: one for h, one for é and two for the surrogate pair D83D
    // DE00. In UTF-8 they become 1, 2 and 4 bytes.
    EXPECT_EQ(loaded, "h\xC3\xA9\xF0\x9F\x98\x80");
    // A lone surrogate is replaced, not passed on.
    EXPECT_EQ(Load({0xFF, 0xFE, 0xFF, 0x01, 0x00, 0xDC}, [&](CArchive& ar) { ar >> loaded; }), -1);
    // EF BF BD is U+FFFD in UTF-8. It stands in for 0xDC00, the second half of a pair whose first
    // half is absent.
    EXPECT_EQ(loaded, "\xEF\xBF\xBD");
}

TEST(Archive, CountsEscapeToADwordFrom0xFFFF)
{
    const Bytes bytes = Store(
        [](CArchive& ar)
        {
            ar.WriteCount(0xFFFE);
            ar.WriteCount(0xFFFF);
            ar.WriteCount(0x12345678);
        });
    // 0xFFFE still fits the plain WORD. 0xFFFF does not, since that WORD announces a DWORD, so it
    // is written as FF FF followed by FF FF 00 00.
    EXPECT_EQ(bytes, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}));
    std::vector<DWORD_PTR> counts;
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar)
                   {
                       for (int i = 0; i < 3; ++i)
                           counts.push_back(ar.ReadCount());
                   }),
              -1);
    EXPECT_EQ(counts, (std::vector<DWORD_PTR>{0xFFFE, 0xFFFF, 0x12345678}));
}

// root(1) -> child(2) -> grandchild(3); the grandchild refers back to root and the child to null.
Bytes StoreGraph()
{
    // The root lives on the stack and its destructor frees both nodes made with new, so the graph
    // is gone once the bytes are returned.
    CNode root(1);
    root.m_pChild = new CNode(2);
    root.m_pChild->m_pChild = new CNode(3);
    root.m_pChild->m_pChild->m_pRef = &root;
    // The root now reaches the child twice, by ownership and by reference. The second time only an
    // index may be written, not another copy.
    root.m_pRef = root.m_pChild;
    return Store([&](CArchive& ar) { ar << &root; });
}

TEST(Archive, ObjectRecordsUseClassTagsAndBackReferences)
{
    const Bytes bytes = StoreGraph();
    // A new class is the WORD FFFF, the schema, the name's length and the name. Classes and
    // objects take indices from one sequence as they first appear: class 1, root 2, child 3,
    // grandchild 4. A tag with the top bit set names a class and starts a new object, as 0x8001
    // does; without it the tag refers to an object already seen, and 0 is null.
    const Bytes expect = Concat({
        {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00},
        Text("CNode"),            // new class (index 1)
        {0x01, 0x00, 0x00, 0x00}, // root (index 2): value
        {0x01, 0x80},             // child: class index 1, object index 3
        {0x02, 0x00, 0x00, 0x00}, //   value
        {0x01, 0x80},             //   grandchild (index 4)
        {0x03, 0x00, 0x00, 0x00}, //     value
        {0x00, 0x00},             //     no child
        {0x02, 0x00},             //     ref: root
        {0x00, 0x00},             //   child's ref: null
        {0x03, 0x00},             // root's ref: the child
    });
    EXPECT_EQ(bytes, expect);

    CNode* pRoot = nullptr;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> pRoot; }), -1);
    ASSERT_NE(pRoot, nullptr);
    // Owning the root is enough, as its destructor deletes the child and the grandchild.
    std::unique_ptr<CNode> owner(pRoot);
    ASSERT_NE(pRoot->m_pChild, nullptr);
    ASSERT_NE(pRoot->m_pChild->m_pChild, nullptr);
    EXPECT_EQ(pRoot->m_nValue + pRoot->m_pChild->m_nValue + pRoot->m_pChild->m_pChild->m_nValue, 6);
    // These compare addresses: a reference must lead to the very node that was loaded, including
    // the cycle back to the root.
    EXPECT_EQ(pRoot->m_pRef, pRoot->m_pChild);
    EXPECT_EQ(pRoot->m_pChild->m_pChild->m_pRef, pRoot);
    EXPECT_EQ(pRoot->m_pChild->m_pRef, nullptr);
}

TEST(Archive, VersionableSchemasReachSerializeAndOthersMustMatch)
{
    // A CVersioned stored with schema 1: one field.
    const Bytes oldVersion = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Text("CVersioned"), {0x07, 0, 0, 0}});
    CVersioned* pLoaded = nullptr;
    EXPECT_EQ(Load(oldVersion, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    std::unique_ptr<CVersioned> owner(pLoaded);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->m_nSchemaSeen, 1u);
    EXPECT_EQ(pLoaded->m_a, 7);

    // The current schema round-trips.
    CVersioned current;
    current.m_a = 1;
    current.m_b = 2;
    const Bytes bytes = Store([&](CArchive& ar) { ar << &current; });
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar)
                   {
                       // ReadObject returns a plain CObject after checking it against the class
                       // asked for, which is what makes the static casts below valid.
                       CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVersioned));
                       std::unique_ptr<CObject> o(pOb);
                       EXPECT_EQ(static_cast<CVersioned*>(pOb)->m_nSchemaSeen, 2u);
                       EXPECT_EQ(static_cast<CVersioned*>(pOb)->m_b, 2);
                   }),
              -1);
}

TEST(Archive, CorruptOrTruncatedArchivesThrowArchiveExceptions)
{
    // The graph takes 35 bytes, so the loop cuts it at 0 to 34. That covers an empty archive and
    // cuts inside tags, names and values.
    const Bytes graph = StoreGraph();
    auto readNode = [](CArchive& ar)
    {
        CNode* pNode = nullptr;
        ar >> pNode;
        delete pNode;
    };

    // Every truncation ends in endOfFile.
    for (size_t n = 0; n < graph.size(); ++n)
        EXPECT_EQ(Load(Bytes(graph.begin(), graph.begin() + n), readNode), CArchiveException::endOfFile) << n;

    struct Case
    {
        const char* name;
        Bytes bytes;
        int expectCause;
    };
    // A valid start for the cases below: it defines the class as index 1 and begins the root as
    // index 2, so the next tag can name either slot.
    const Bytes nodeClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CNode")});
    // Each entry spoils one thing. The 80-letter name is complete in the data, so badClass comes
    // from the name and not from missing bytes. Schema 9 meets a class of schema 1. In the two
    // big-index cases the WORD 0x7FFF announces a DWORD index, here 0x00010000 for an object and
    // 0x80000007 for a class, where the DWORD's top bit marks a class.
    const Case cases[] = {
        {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CNada")}), CArchiveException::badClass},
        {"class name too long", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x50, 0x00}, Bytes(0x50, 'A')}),
         CArchiveException::badClass},
        {"schema mismatch", Concat({{0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00}, Text("CNode")}),
         CArchiveException::badSchema},
        {"class index never defined", {0x05, 0x80}, CArchiveException::badIndex},
        {"class index 0", {0x00, 0x80}, CArchiveException::badIndex},
        {"object index never defined", {0x09, 0x00}, CArchiveException::badIndex},
        {"big object index", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"big class index", {0xFF, 0x7F, 0x07, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        // The child's tag names slot 1, which holds the class, as an object.
        {"class slot used as object", Concat({nodeClass, {0x01, 0, 0, 0}, {0x01, 0x00}}), CArchiveException::badIndex},
        // The child's tag names slot 2, which holds the root object, as a class.
        {"object slot used as class", Concat({nodeClass, {0x01, 0, 0, 0}, {0x02, 0x80}}), CArchiveException::badIndex},
        {"wrong class requested",
         Concat({{0xFF, 0xFF, 0x02, 0x80, 0x0A, 0x00}, Text("CVersioned"), {0, 0, 0, 0, 0, 0, 0, 0}}),
         CArchiveException::badClass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.bytes, readNode), c.expectCause) << c.name;

    // A class known by name but without a schema is not made from an archive.
    EXPECT_EQ(Load(Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x00}, Text("CPlain")}),
                   [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
              CArchiveException::badClass);

    // Huge lengths and counts fail at the end of the data without allocating for them.
    CString s;
    // The prefix announces 0x7FFFFFFE bytes and a single one follows.
    EXPECT_EQ(Load({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'x'}, [&](CArchive& ar) { ar >> s; }),
              CArchiveException::endOfFile);
    // A DWORD of FFFFFFFF leads on to an eight-byte length, here 0x7FFFFFFFFFFFFFFF. It fails with
    // genericException, so callers can tell it from data that merely ends early.
    EXPECT_EQ(Load({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                   [&](CArchive& ar) { ar >> s; }),
              CArchiveException::genericException);
    CStringArray strings;
    // The count is 0x7FFFFFFF. One string, "a", can be read and the second meets the end of the
    // data.
    EXPECT_EQ(Load({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'a'}, [&](CArchive& ar) { strings.Serialize(ar); }),
              CArchiveException::endOfFile);
    CDWordArray dwords;
    // The same count, with two bytes left, which is less than one DWORD.
    EXPECT_EQ(Load({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00}, [&](CArchive& ar) { dwords.Serialize(ar); }),
              CArchiveException::endOfFile);
}

TEST(Archive, PeeksWithoutConsumingAndCountsTheBytesLeft)
{
    // More than the archive's buffer holds, so the count spans buffer and file.
    Bytes bytes = {0xBF, 0xAD, 0xF0, 0x0F};
    // Pads the four known bytes to 300.
    bytes.resize(300, 0x11);
    EXPECT_EQ(Load(bytes,
                   [](CArchive& ar)
                   {
                       DWORD dw = 0;
                       EXPECT_EQ(ar.GetBytesLeft(), 300u);
                       ASSERT_TRUE(ar.PeekDWORD(dw));
                       // The bytes BF AD F0 0F read low byte first give 0x0FF0ADBF. The count
                       // stays at 300 afterwards, and the real read that follows must return the
                       // same value.
                       EXPECT_EQ(dw, 0x0FF0ADBFu);
                       EXPECT_EQ(ar.GetBytesLeft(), 300u);
                       DWORD read;
                       ar >> read;
                       EXPECT_EQ(read, dw);
                       EXPECT_EQ(ar.GetBytesLeft(), 296u);
                       // 296 bytes are left after the DWORD, so skipping 293 leaves three, one too
                       // few for another peek.
                       BYTE skip[293];
                       ar.EnsureRead(skip, sizeof(skip));
                       EXPECT_EQ(ar.GetBytesLeft(), 3u);
                       // A known value shows that a failed peek leaves its argument untouched.
                       dw = 5;
                       EXPECT_FALSE(ar.PeekDWORD(dw)); // three bytes are not a value
                       EXPECT_EQ(dw, 5u);
                       EXPECT_EQ(ar.GetBytesLeft(), 3u);
                   }),
              -1);
}

TEST(Archive, DatesAndCurrencyKeepTheirFieldOrder)
{
    COleDateTime date(2.5);
    // The value 2.5 stays set beside the null status, so the test can see that both are stored
    // whatever the status says.
    date.SetStatus(COleDateTime::null);
    CY cy;
    // The halves differ, low 1 and high 2, so swapped halves would show.
    cy.int64 = 0x0000000200000001ll;
    const Bytes bytes = Store([&](CArchive& ar) { ar << date << cy; });
    // The date is its status as a DWORD, 2 for null, and then the double 2.5, which ends in 04 40.
    // The currency follows with its low half first.
    const Bytes expect = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0x01, 0, 0, 0, 0x02, 0, 0, 0};
    EXPECT_EQ(bytes, expect);
    COleDateTime dateRead;
    CY cyRead = {};
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> dateRead >> cyRead; }), -1);
    EXPECT_EQ(dateRead.m_dt, 2.5);
    EXPECT_EQ(dateRead.GetStatus(), COleDateTime::null);
    EXPECT_EQ(cyRead.int64, cy.int64);
}

TEST(Archive, AStringLongerThanTheDataLeftFailsBeforeItsBytesAreRead)
{
    // 0x8000 bytes announced, three there.
    CString s = "kept";
    EXPECT_EQ(Load({0xFF, 0x00, 0x80, 'a', 'b', 'c'}, [&](CArchive& ar) { ar >> s; }), CArchiveException::endOfFile);
    // The target is replaced only once the whole string is known to be there, so a failed read
    // keeps its old text.
    EXPECT_EQ(s, "kept");
    // Exactly what is left still reads.
    EXPECT_EQ(Load({0x03, 'a', 'b', 'c'}, [&](CArchive& ar) { ar >> s; }), -1);
    EXPECT_EQ(s, "abc");
}

TEST(Archive, MappedObjectsAreWrittenAndReadAsReferences)
{
    CNode shared(4);
    const Bytes bytes = Store(
        [&](CArchive& ar)
        {
            // Mapping writes no bytes; it only gives the object an index. The store that follows
            // therefore emits the two-byte index and never the value 4.
            ar.MapObject(&shared); // index 1
            ar << &shared;
        });
    EXPECT_EQ(bytes, (Bytes{0x01, 0x00}));
    CObject* pRead = nullptr;
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar)
                   {
                       // The loader must map the same objects in the same order before reading, or
                       // index 1 would stand for nothing or for another object.
                       ar.MapObject(&shared);
                       ar >> pRead;
                   }),
              -1);
    // The result is the mapped object itself, not a new one, so there is nothing to delete.
    EXPECT_EQ(pRead, &shared);
}

TEST(Archive, RefusesClassesThatAreNotSerialisable)
{
    CPlain plain;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Storing is refused with CNotSupportedException, which Load does not catch, so this test
    // drives the archive directly.
    try
    {
        ar << &plain;
        ADD_FAILURE() << "stored a class without a schema";
    }
    catch (CNotSupportedException* e)
    {
        e->Delete();
    }
}

TEST(Archive, CollectionsRoundTrip)
{
    // Covers an empty string and one of 300 characters, which needs the longer length prefix.
    CStringArray strings;
    strings.Add("one");
    strings.Add("");
    strings.Add(CString('x', 300));
    // 5000 distinct values make 20000 bytes, so the array cannot pass through in one small piece.
    CDWordArray dwords;
    for (DWORD i = 0; i < 5000; ++i)
        dwords.Add(i * 7919u);
    CArray<CPoint, CPoint> points;
    points.Add(CPoint(-1, 2));
    CMapStringToString map;
    map["k1"] = "v1";
    map["k2"] = "v2";
    CNode node(9);
    CObArray objects;
    // The same node goes in twice with a null between, so the second entry has to become a back
    // reference.
    objects.Add(&node);
    objects.Add(nullptr);
    objects.Add(&node);

    // All collections share one archive, so one that wrote or read too much would spoil those
    // after it. The loading side must use this same order.
    const Bytes bytes = Store(
        [&](CArchive& ar)
        {
            strings.Serialize(ar);
            dwords.Serialize(ar);
            points.Serialize(ar);
            map.Serialize(ar);
            objects.Serialize(ar);
        });

    CStringArray strings2;
    CDWordArray dwords2;
    CArray<CPoint, CPoint> points2;
    CMapStringToString map2;
    CObArray objects2;
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar)
                   {
                       strings2.Serialize(ar);
                       dwords2.Serialize(ar);
                       points2.Serialize(ar);
                       map2.Serialize(ar);
                       objects2.Serialize(ar);
                   }),
              -1);
    ASSERT_EQ(strings2.GetSize(), 3);
    EXPECT_EQ(strings2[2], strings[2]);
    ASSERT_EQ(dwords2.GetSize(), 5000);
    EXPECT_EQ(dwords2[4999], 4999u * 7919u);
    EXPECT_EQ(points2[0], CPoint(-1, 2));
    CString value;
    EXPECT_TRUE(map2.Lookup("k2", value));
    EXPECT_EQ(value, "v2");
    ASSERT_EQ(objects2.GetSize(), 3);
    EXPECT_EQ(objects2[1], nullptr);
    EXPECT_EQ(objects2[0], objects2[2]);
    EXPECT_EQ(static_cast<CNode*>(objects2[0])->m_nValue, 9);
    // Entries 0 and 2 are one object and the array does not own its elements, so it is deleted
    // exactly once.
    delete objects2[0];
}

TEST(Archive, BuffersWritesUntilFlushAndReadsLines)
{
    CMemFile file;
    // The buffer of 256 bytes holds the first 19 but not the 300-character string that follows.
    CArchive ar(&file, CArchive::store, 256);
    ar.WriteString("first line\r\nsecond\n");
    EXPECT_EQ(file.GetLength(), 0u); // still in the archive's buffer
    ar.Flush();
    EXPECT_EQ(file.GetLength(), 19u);
    ar << CString('z', 300); // more than the buffer holds
    ar.Close();
    // WriteString adds no length, whereas << puts three bytes, FF 2C 01, before the 300
    // characters. The total is 322.
    EXPECT_EQ(file.GetLength(), 19u + 3 + 300);

    // The loading archive reads from the file's current position, which is at the end after the
    // writes.
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    CString line;
    // ReadString strips the line ending, be it CR LF as here or the lone LF of the second line.
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "first line");
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "second");
    CString tail;
    in >> tail;
    EXPECT_EQ(tail.GetLength(), 300);
    EXPECT_TRUE(in.IsBufferEmpty());
    // With nothing left, FALSE tells the end of the data apart from an empty line.
    EXPECT_FALSE(in.ReadString(line));
}

TEST(Exceptions, TryCatchMacrosDeleteUnlessRethrown)
{
    // Counts living exception objects, so a missing or a second deletion shows as a wrong number.
    static int s_nLive = 0;
    struct CCounted : CException
    {
        CCounted() { ++s_nLive; }
        ~CCounted() override { --s_nLive; }
    };
    int nCaught = 0;
    TRY
    {
        THROW(new CCounted);
    }
    // CCounted is not a CFileException, so this handler must be passed over in favour of the next.
    CATCH(CFileException, e)
    {
        ADD_FAILURE() << "wrong handler";
    }
    AND_CATCH_ALL(e)
    {
        ++nCaught;
        // The exception is still alive inside the handler. The closing macro deletes it, and the
        // count is 0 after the block.
        EXPECT_EQ(s_nLive, 1);
    }
    END_CATCH_ALL
    EXPECT_EQ(nCaught, 1);
    EXPECT_EQ(s_nLive, 0);

    try
    {
        TRY
        {
            AfxThrowFileException(CFileException::fileNotFound, 2, "x.lvl");
        }
        CATCH(CFileException, e)
        {
            // Rethrowing must keep the macro from deleting the exception, because the outer
            // handler still reads it and then deletes it itself.
            THROW_LAST();
        }
        END_CATCH
    }
    catch (CFileException* e)
    {
        char message[128];
        EXPECT_TRUE(e->GetErrorMessage(message, sizeof(message)));
        EXPECT_STREQ(message, "x.lvl was not found.");
        // A size of 6 leaves room for five characters and the terminator, so the message is cut to
        // "x.lvl".
        EXPECT_TRUE(e->GetErrorMessage(message, 6));
        EXPECT_STREQ(message, "x.lvl");
        e->Delete();
    }
}

} // namespace
