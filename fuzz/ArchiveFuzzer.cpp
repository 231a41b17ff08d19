// Feeds arbitrary bytes to CArchive's readers: object graphs with back-references and versioned
// schemas, strings of every length class, counts, and the collections the toolkit stores. Class
// records may name any serialisable class the program has (the framework's collections, whose
// object collections hold further objects), as a stored file of the program can, besides a
// versioned class of the fuzzer's own. Any outcome but a CArchiveException (or a clean read) is a
// fault.
//
// Seeds: fuzz/corpus/archive, a record of every kind the target reads, each after its operation
// byte, stored by the archive itself (VEX_WRITE_SEEDS names the folder to write them to).
#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPPaintManagerColor.h"

#include "fuzz/ArchiveSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <set>

// Every object made while reading, so that a run can free them all whatever the archive's
// back-references made of the graph (object collections do not own their elements, and an
// exception leaves the elements read so far to their reader).
static std::set<CObject*> g_live;

// What the archive makes for a class record of the program's class T: a T that tells g_live when
// it goes. Its run-time class, and so everything the archive checks, is T's.
template <class T>
class Tracked : public T
{
public:
    Tracked() { g_live.insert(this); }
    ~Tracked() override { g_live.erase(this); }
    static CObject* Create() { return new Tracked<T>; }
};

template <class T>
void Track(CRuntimeClass* pClass)
{
    pClass->m_pfnCreateObject = &Tracked<T>::Create;
}

// The serialisable classes of the program (IMPLEMENT_SERIAL), all in the framework's collections.
bool TrackTheProgramsClasses()
{
    Track<CObArray>(RUNTIME_CLASS(CObArray));
    Track<CByteArray>(RUNTIME_CLASS(CByteArray));
    Track<CWordArray>(RUNTIME_CLASS(CWordArray));
    Track<CDWordArray>(RUNTIME_CLASS(CDWordArray));
    Track<CStringArray>(RUNTIME_CLASS(CStringArray));
    Track<CObList>(RUNTIME_CLASS(CObList));
    Track<CStringList>(RUNTIME_CLASS(CStringList));
    Track<CMapStringToOb>(RUNTIME_CLASS(CMapStringToOb));
    Track<CMapStringToString>(RUNTIME_CLASS(CMapStringToString));
    return true;
}

class CFuzzNode : public CObject
{
    DECLARE_SERIAL(CFuzzNode)
public:
    CFuzzNode() { g_live.insert(this); }
    ~CFuzzNode() override { g_live.erase(this); }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_nValue << m_strName;
            m_points.Serialize(ar);
            ar.WriteCount(m_children.GetSize());
            for (INT_PTR i = 0; i < m_children.GetSize(); ++i)
                ar.WriteObject(static_cast<CObject*>(m_children[i]));
            ar.SerializeClass(RUNTIME_CLASS(CFuzzNode));
            return;
        }
        const UINT nSchema = ar.GetObjectSchema();
        ar >> m_nValue >> m_strName;
        if (nSchema >= 2)
            m_points.Serialize(ar);
        const DWORD_PTR nChildren = ar.ReadCount();
        for (DWORD_PTR i = 0; i < nChildren; ++i)
            m_children.Add(ar.ReadObject(RUNTIME_CLASS(CFuzzNode)));
        ar.SerializeClass(RUNTIME_CLASS(CFuzzNode));
    }

    LONG m_nValue = 0;
    CString m_strName;
    CArray<CPoint, CPoint> m_points;
    CPtrArray m_children; // not owned: g_live owns every node
};
IMPLEMENT_SERIAL(CFuzzNode, CObject, 2 | VERSIONABLE_SCHEMA)

namespace
{

// What an operation byte reads (its value modulo 12).
enum Op : BYTE
{
    opNode,
    opString,
    opCount,
    opStringArray,
    opDWordArray,
    opStringMap,
    opLine,
    opAnyObject,
    opObArray,
    opObList,
    opGradient,
    opNumbers
};

void ReadOne(CArchive& ar, BYTE op)
{
    switch (op % 12)
    {
    case opNode:
        ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
        break;
    case opString:
    {
        CString s;
        ar >> s;
        break;
    }
    case opCount:
        ar.ReadCount();
        break;
    case opStringArray:
    {
        CStringArray strings;
        strings.Serialize(ar);
        break;
    }
    case opDWordArray:
    {
        CDWordArray dwords;
        dwords.Serialize(ar);
        break;
    }
    case opStringMap:
    {
        CMapStringToString map;
        map.Serialize(ar);
        break;
    }
    case opLine:
    {
        CString line;
        ar.ReadString(line);
        break;
    }
    case opAnyObject:
        // Whatever class the record names.
        ar.ReadObject(nullptr);
        break;
    case opObArray:
    {
        CObArray objects;
        objects.Serialize(ar);
        break;
    }
    case opObList:
    {
        CObList objects;
        objects.Serialize(ar);
        break;
    }
    case opGradient:
    {
        CXTPPaintManagerColorGradient gradient;
        gradient.Serialize(ar);
        break;
    }
    default:
    {
        double d;
        LONGLONG ll;
        ar >> d >> ll;
        break;
    }
    }
}

// ---- seeds: each record after the operation byte that reads it ----

void FreeLive()
{
    while (!g_live.empty())
        delete *g_live.begin();
}

void WriteSeeds()
{
    using fuzzsupport::WriteArchiveSeed;
    // A graph: a root with two children, the second twice (a back-reference), each with points.
    WriteArchiveSeed("seed-node-graph",
                     [](CArchive& ar)
                     {
                         auto* pRoot = new CFuzzNode;
                         pRoot->m_nValue = 1;
                         pRoot->m_strName = "root";
                         pRoot->m_points.Add(CPoint(3, -4));
                         for (const char* pszName : {"left", "right"})
                         {
                             auto* pChild = new CFuzzNode;
                             pChild->m_strName = pszName;
                             pChild->m_points.Add(CPoint(1, 1));
                             pChild->m_points.Add(CPoint(2, 2));
                             pRoot->m_children.Add(pChild);
                         }
                         pRoot->m_children.Add(pRoot->m_children[1]);
                         ar << BYTE(opNode);
                         ar.WriteObject(pRoot);
                         ar << BYTE(opNode);
                         ar.WriteObject(pRoot); // the whole graph again, as a reference
                     });
    WriteArchiveSeed("seed-strings",
                     [](CArchive& ar)
                     {
                         ar << BYTE(opString) << CString("short");
                         ar << BYTE(opString) << CString(std::string(300, 'm').c_str());
                         ar << BYTE(opString);
                         fuzzsupport::StoreWideString(ar, fuzzsupport::WideText(40));
                         ar << BYTE(opString);
                         fuzzsupport::StoreWideString(ar, fuzzsupport::WideText(1000));
                         ar << BYTE(opLine);
                         ar.WriteString("a line of text\r\n");
                     });
    WriteArchiveSeed("seed-counts",
                     [](CArchive& ar)
                     {
                         for (DWORD_PTR n : {DWORD_PTR(3), DWORD_PTR(0xFFFE), DWORD_PTR(0xFFFF), DWORD_PTR(0x12345678)})
                         {
                             ar << BYTE(opCount);
                             ar.WriteCount(n);
                         }
                     });
    WriteArchiveSeed("seed-collections",
                     [](CArchive& ar)
                     {
                         CStringArray strings;
                         strings.Add("one");
                         strings.Add("");
                         strings.Add("three");
                         ar << BYTE(opStringArray);
                         strings.Serialize(ar);
                         CDWordArray dwords;
                         for (DWORD dw : {0u, 7u, 0xFFFFFFFFu})
                             dwords.Add(dw);
                         ar << BYTE(opDWordArray);
                         dwords.Serialize(ar);
                         CMapStringToString map;
                         map["key"] = "value";
                         map["empty"] = "";
                         ar << BYTE(opStringMap);
                         map.Serialize(ar);
                     });
    WriteArchiveSeed("seed-objects",
                     [](CArchive& ar)
                     {
                         // Collections of objects holding nodes and collections, and classes named
                         // by their records alone.
                         auto* pNode = new CFuzzNode;
                         pNode->m_strName = "in a collection";
                         auto* pStrings = new CStringList;
                         pStrings->AddTail("listed");
                         CObArray array;
                         array.Add(pNode);
                         array.Add(pStrings);
                         array.Add(pNode);
                         ar << BYTE(opObArray);
                         array.Serialize(ar);
                         CObList list;
                         list.AddTail(pStrings);
                         list.AddTail(new CWordArray);
                         ar << BYTE(opObList);
                         list.Serialize(ar);
                         auto* pMap = new CMapStringToOb;
                         pMap->SetAt("node", pNode);
                         ar << BYTE(opAnyObject);
                         ar.WriteObject(pMap);
                         delete pMap;
                         delete list.GetTail();
                         delete pStrings;
                     });
    WriteArchiveSeed("seed-gradient-numbers",
                     [](CArchive& ar)
                     {
                         CXTPPaintManagerColorGradient gradient;
                         gradient.SetStandardValue(RGB(1, 2, 3), RGB(200, 100, 50), 0.25f);
                         gradient.SetCustomValue(RGB(9, 9, 9), RGB(8, 8, 8));
                         ar << BYTE(opGradient);
                         gradient.Serialize(ar);
                         ar << BYTE(opNumbers) << 1.5 << LONGLONG(-1);
                     });
    FreeLive();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool tracked = TrackTheProgramsClasses();
    (void)tracked;
    CMemFile file(const_cast<BYTE*>(data), (UINT)size);
    {
        CArchive ar(&file, CArchive::load, 128);
        try
        {
            BYTE op;
            while (ar.Read(&op, 1) == 1)
                ReadOne(ar, op);
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
        catch (CException* e)
        {
            // Only archive exceptions may come out of reading.
            e->Delete();
            std::abort();
        }
    }
    while (!g_live.empty())
        delete *g_live.begin();
    return 0;
}
