// Feeds arbitrary bytes to CArchive's readers: object graphs with back-references and versioned
// schemas, strings of every length class, counts, and the collections the toolkit stores. Any
// outcome but a CArchiveException (or a clean read) is a fault.
#include "platform/framework/Afx.h"

#include <cstdint>
#include <cstdlib>
#include <set>

// Every node made while reading, so that a run can free them all whatever the archive's
// back-references made of the graph.
static std::set<CObject*> g_live;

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
    switch (op % 8)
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
