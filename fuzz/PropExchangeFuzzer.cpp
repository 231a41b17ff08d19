// Loads a small property-exchange schema from arbitrary bytes through the archive back end: the
// schema marker, values of every kind, blobs into a null and into a fixed buffer, class records,
// object instances and references to them, inline serialisation, sections and lists (plain and
// compact counts), nested a few levels. Any outcome but a CArchiveException (or a clean load) is a
// fault, and so is an allocation larger than the format lets the input ask for: a size or length
// read from the data must never decide how much is allocated before the data is known to be there.
//
// Seeds: fuzz/corpus/prop_exchange, written by the same exchange storing items of every kind (long
// narrow and wide strings among them) when VEX_WRITE_SEEDS names a folder.
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "fuzz/ArchiveSeeds.h"
#include "fuzz/LargestAllocation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
        else
            ar << m_nValue;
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
// The most the format lets n bytes become: a wide string's n / 2 UTF-16 units, each a wchar_t once
// converted. Everything else a reader makes is at most as large as the bytes it read.
constexpr size_t kWideGrowth = sizeof(wchar_t) / sizeof(char16_t);

// A point that serialises itself: a position and a name.
class CFuzzPoint : public CObject
{
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> m_pt >> m_strName;
        else
            ar << m_pt << m_strName;
    }
    POINT m_pt = {};
    CString m_strName;
};

struct ReleaseSection
{
    void operator()(CXTPPropExchange* pSection) const { pSection->InternalRelease(); }
};
using Section = std::unique_ptr<CXTPPropExchange, ReleaseSection>;

// One item's values. Loading fills a blank one from the data; a seed stores a chosen one. The value's
// low three bits choose what follows the name, bit 3 the compact count of the item list.
struct Item
{
    LONG nValue = 0;
    CString strName;
    std::u16string wideName; // stored instead of strName when not empty (storing never writes UTF-16)
    BOOL bFlag = FALSE;
    RECT rc = {};
    SIZE sz = {};
    std::string data;
    BYTE small[16] = {};
    DWORD nSmall = 0;
    CRuntimeClass* pClass = nullptr;
    LONG nShape = 0;
    bool bRound = false;
    POINT pt = {};
    CString strPointName;
    COleDateTime date;
    CY cy = {};
    double dReal = 0;
    std::unique_ptr<Item> pChild; // made blank when loading
    std::vector<Item> items;
};

void ExchangeItem(CXTPPropExchange* pPX, CArchive& ar, Item& item, int nDepth)
{
    const bool bLoading = pPX->IsLoading();
    XTPPropExchangeLong(pPX, "Value", &item.nValue, 0);
    if (!bLoading && !item.wideName.empty())
        fuzzsupport::StoreWideString(ar, item.wideName);
    else
        XTPPropExchangeString(pPX, "Name", &item.strName, "");
    if (pPX->m_nSchema > XTP_SCHEMA_NOMARKER)
        XTPPropExchangeBool(pPX, "Flag", &item.bFlag, FALSE);
    switch (item.nValue & 7)
    {
    case 0:
        XTPPropExchangeRect(pPX, "Rect", &item.rc, RECT{});
        XTPPropExchangeSize(pPX, "Size", &item.sz, SIZE{});
        break;
    case 1:
    {
        BYTE* pData = bLoading ? nullptr : reinterpret_cast<BYTE*>(item.data.data());
        DWORD nBytes = bLoading ? 0 : DWORD(item.data.size());
        if (XTPPropExchangeBlob(pPX, "Data", pData, nBytes) && bLoading)
            std::free(pData);
        pData = item.small;
        nBytes = bLoading ? sizeof(item.small) : item.nSmall;
        XTPPropExchangeBlob(pPX, "Small", pData, nBytes);
        break;
    }
    case 2:
        XTPPropExchangeRuntimeClass(pPX, "Class", item.pClass, RUNTIME_CLASS(CFuzzShape));
        break;
    case 3:
    {
        CObject* pObject = nullptr;
        if (!bLoading)
        {
            auto* pShape = item.bRound ? new CFuzzRound : new CFuzzShape;
            pShape->m_nValue = item.nShape;
            pObject = pShape;
        }
        if (pPX->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CFuzzShape)))
            XTPPropExchangeSerialize(pPX, "Shape", pObject);
        // A later reference to it, or to anything else the archive knows.
        if (bLoading)
            ar.ReadObject(RUNTIME_CLASS(CFuzzShape));
        else
            ar.WriteObject(pObject);
        break;
    }
    case 4:
    {
        CFuzzPoint point;
        point.m_pt = item.pt;
        point.m_strName = item.strPointName;
        XTPPropExchangeSerialize(pPX, "Point", &point);
        break;
    }
    case 5:
        pPX->ExchangeProp("Date", VT_DATE, &item.date);
        pPX->ExchangeProp("Money", VT_CY, &item.cy);
        pPX->ExchangeProp("Real", VT_R8, &item.dReal);
        break;
    default:
        break;
    }
    if (nDepth >= 3)
        return;

    if (!item.pChild)
        item.pChild = std::make_unique<Item>();
    Section pChild(pPX->GetSection("Child"));
    ExchangeItem(pChild.get(), ar, *item.pChild, nDepth + 1);
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator("Item"));
    POSITION pos = pEnumerator->GetPosition(DWORD(item.items.size()), item.nValue & 8);
    for (size_t i = 0; pos; ++i)
    {
        Section pSection(pEnumerator->GetNext(pos));
        if (bLoading)
        {
            Item loaded;
            ExchangeItem(pSection.get(), ar, loaded, nDepth + 1);
        }
        else
            ExchangeItem(pSection.get(), ar, item.items[i], nDepth + 1);
    }
}

// ---- seeds ----

Item Make(LONG nValue, const char* pszName)
{
    Item item;
    item.nValue = nValue;
    item.strName = pszName;
    return item;
}

void WriteItemSeed(const char* pszName, Item& item, bool bMarker = true)
{
    fuzzsupport::WriteArchiveSeed(pszName,
                                  [&](CArchive& ar)
                                  {
                                      CXTPPropExchangeArchive px(ar);
                                      if (bMarker)
                                          px.ExchangeSchema();
                                      else
                                          px.m_nSchema = XTP_SCHEMA_NOMARKER;
                                      ExchangeItem(&px, ar, item, 0);
                                  });
}

void WriteSeeds()
{
    {
        Item item = Make(0, "rect and size");
        item.rc = {1, 2, 300, 400};
        item.sz = {16, 15};
        item.bFlag = TRUE;
        WriteItemSeed("seed-rect-size", item);
        WriteItemSeed("seed-no-marker", item, false);
    }
    {
        Item item = Make(1, "blobs");
        item.data = "a blob of bytes\0with a zero";
        item.nSmall = 5;
        std::copy_n("small", 5, item.small);
        WriteItemSeed("seed-blobs", item);
    }
    {
        Item item = Make(2, "class");
        item.pClass = RUNTIME_CLASS(CFuzzRound);
        WriteItemSeed("seed-class", item);
    }
    {
        Item item = Make(3, "object and reference");
        item.nShape = 77;
        item.bRound = true;
        WriteItemSeed("seed-object", item);
    }
    {
        Item item = Make(4, "point");
        item.pt = {-5, 12};
        item.strPointName = "origin";
        WriteItemSeed("seed-point", item);
    }
    {
        Item item = Make(5, "date, money and a real");
        item.date = COleDateTime(38046.999976851852); // 29 February 2004, 23:59:58
        item.cy.int64 = 123456789;
        item.dReal = -0.125;
        WriteItemSeed("seed-date-money-real", item);
    }
    {
        // A tree: a child chain and lists in both count forms, with items of several kinds.
        Item item = Make(8 | 4, "tree");
        item.strPointName = "root point";
        item.pChild = std::make_unique<Item>(Make(1, "child"));
        item.pChild->data = "x";
        for (LONG n : {0, 2, 9, 5})
        {
            Item entry = Make(n, "entry");
            entry.pClass = RUNTIME_CLASS(CFuzzShape);
            entry.items.push_back(Make(3, "grandchild"));
            item.items.push_back(std::move(entry));
        }
        WriteItemSeed("seed-tree", item);
    }
    {
        // Long strings: a narrow one and wide ones with 8- and 16-bit lengths,
        // which converted to wide characters take twice the bytes they are stored in.
        Item item = Make(8, std::string(3000, 'n').c_str());
        item.pChild = std::make_unique<Item>(Make(0, ""));
        item.pChild->wideName = fuzzsupport::WideText(200);
        for (size_t nUnits : {size_t(300), size_t(4000)})
        {
            Item entry = Make(6, "");
            entry.wideName = fuzzsupport::WideText(nUnits);
            item.items.push_back(std::move(entry));
        }
        WriteItemSeed("seed-long-strings", item);
    }
    while (!g_live.empty())
        delete *g_live.begin();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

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
            Item item;
            ExchangeItem(&px, ar, item, 0);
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
    if (nLargest > size * kWideGrowth + kFixedAllowance)
    {
        std::fprintf(stderr, "an allocation of %zu bytes for %zu bytes of input\n", nLargest, size);
        std::abort();
    }
    while (!g_live.empty())
        delete *g_live.begin();
    return 0;
}
