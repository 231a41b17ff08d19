// Feeds arbitrary bytes to CArchive's readers: object graphs with back-references and versioned
// schemas, strings of every length class, counts, and the collections the toolkit stores. Class
// records may name any serialisable class the program has (the framework's collections, whose
// object collections hold further objects), as a stored file of the program can, besides a
// versioned class of the fuzzer's own. Any outcome but a CArchiveException (or a clean read) is a
// fault.
#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPPaintManagerColor.h"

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

void ReadOne(CArchive& ar, BYTE op)
{
    switch (op % 12)
    {
    case 0:
        ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
        break;
    case 1:
    {
        CString s;
        ar >> s;
        break;
    }
    case 2:
        ar.ReadCount();
        break;
    case 3:
    {
        CStringArray strings;
        strings.Serialize(ar);
        break;
    }
    case 4:
    {
        CDWordArray dwords;
        dwords.Serialize(ar);
        break;
    }
    case 5:
    {
        CMapStringToString map;
        map.Serialize(ar);
        break;
    }
    case 6:
    {
        CString line;
        ar.ReadString(line);
        break;
    }
    case 7:
        // Whatever class the record names.
        ar.ReadObject(nullptr);
        break;
    case 8:
    {
        CObArray objects;
        objects.Serialize(ar);
        break;
    }
    case 9:
    {
        CObList objects;
        objects.Serialize(ar);
        break;
    }
    case 10:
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

} // namespace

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
