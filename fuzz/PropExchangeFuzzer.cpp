// Loads a small property-exchange schema from arbitrary bytes through the archive back end: the
// schema marker, values of every kind, blobs into a null and into a fixed buffer, class records,
// object instances and references to them, inline serialisation, sections and lists (plain and
// compact counts), nested a few levels. Any outcome but a CArchiveException (or a clean load) is a
// fault, and so is an allocation larger than the input beyond the archive's own small buffer: a
// size or length read from the data must never decide how much is allocated before the data is
// known to be there.
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "fuzz/LargestAllocation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

// Every object made while loading, so that a run can free them whatever the references made of them.
static std::set<CObject*> g_live;

class CFuzzShape : public CObject
{
    DECLARE_SERIAL(CFuzzShape)
public:
    CFuzzShape() { g_live.insert(this); }
    ~CFuzzShape() override { g_live.erase(this); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> m_nValue;
    }
    LONG m_nValue = 0;
};
IMPLEMENT_SERIAL(CFuzzShape, CObject, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

class CFuzzRound : public CFuzzShape
{
    DECLARE_SERIAL(CFuzzRound)
};
IMPLEMENT_SERIAL(CFuzzRound, CFuzzShape, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// What the archive itself allocates whatever the data: its buffer and bookkeeping.
constexpr size_t kFixedAllowance = 1024;

// A point that serialises itself: a position and a name.
class CFuzzPoint : public CObject
{
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> m_pt >> m_strName;
    }
    POINT m_pt = {};
    CString m_strName;
};

struct ReleaseSection
{
    void operator()(CXTPPropExchange* pSection) const { pSection->InternalRelease(); }
};
using Section = std::unique_ptr<CXTPPropExchange, ReleaseSection>;

void LoadItem(CXTPPropExchange* pPX, CArchive& ar, int nDepth)
{
    LONG nValue = 0;
    XTPPropExchangeLong(pPX, "Value", &nValue, 0);
    CString strName;
    XTPPropExchangeString(pPX, "Name", &strName, "");
    if (pPX->m_nSchema > XTP_SCHEMA_NOMARKER)
    {
        BOOL bFlag = FALSE;
        XTPPropExchangeBool(pPX, "Flag", &bFlag, FALSE);
    }
    switch (nValue & 7)
    {
    case 0:
    {
        RECT rc = {};
        SIZE sz = {};
        XTPPropExchangeRect(pPX, "Rect", &rc, rc);
        XTPPropExchangeSize(pPX, "Size", &sz, sz);
        break;
    }
    case 1:
    {
        BYTE* pData = nullptr;
        DWORD nBytes = 0;
        if (XTPPropExchangeBlob(pPX, "Data", pData, nBytes))
            std::free(pData);
        BYTE buffer[16];
        pData = buffer;
        nBytes = sizeof(buffer);
        XTPPropExchangeBlob(pPX, "Small", pData, nBytes);
        break;
    }
    case 2:
    {
        CRuntimeClass* pClass = nullptr;
        XTPPropExchangeRuntimeClass(pPX, "Class", pClass, RUNTIME_CLASS(CFuzzShape));
        break;
    }
    case 3:
    {
        CObject* pObject = nullptr;
        if (pPX->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CFuzzShape)))
            XTPPropExchangeSerialize(pPX, "Shape", pObject);
        // A later reference to it, or to anything else the archive knows.
        ar.ReadObject(RUNTIME_CLASS(CFuzzShape));
        break;
    }
    case 4:
    {
        CFuzzPoint point;
        XTPPropExchangeSerialize(pPX, "Point", &point);
        break;
    }
    case 5:
    {
        COleDateTime date;
        CY cy;
        double d;
        pPX->ExchangeProp("Date", VT_DATE, &date);
        pPX->ExchangeProp("Money", VT_CY, &cy);
        pPX->ExchangeProp("Real", VT_R8, &d);
        break;
    }
    default:
        break;
    }
    if (nDepth >= 3)
        return;

    Section pChild(pPX->GetSection("Child"));
    LoadItem(pChild.get(), ar, nDepth + 1);
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator("Item"));
    POSITION pos = pEnumerator->GetPosition(0, nValue & 8);
    while (pos)
    {
        Section pItem(pEnumerator->GetNext(pos));
        LoadItem(pItem.get(), ar, nDepth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemFile file(const_cast<BYTE*>(data), (UINT)size);
    size_t nLargest = 0;
    {
        CArchive ar(&file, CArchive::load, 128);
        CXTPPropExchangeArchive px(ar);
        fuzzsupport::LargestAllocation::Start();
        try
        {
            px.ExchangeSchema();
            LoadItem(&px, ar, 0);
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
        catch (CException* e)
        {
            // Only archive exceptions may come out of loading.
            e->Delete();
            std::abort();
        }
        nLargest = fuzzsupport::LargestAllocation::Stop();
    }
    if (nLargest > size + kFixedAllowance)
    {
        std::fprintf(stderr, "an allocation of %zu bytes for %zu bytes of input\n", nLargest, size);
        std::abort();
    }
    while (!g_live.empty())
        delete *g_live.begin();
    return 0;
}
