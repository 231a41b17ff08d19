/*
 * Registers dependency properties and finds them again by name and owner type. Registration fills
 * in a property object, gives it a slot index unless it is an event, and enters it in a
 * process-wide map. A lookup climbs from the asked type through its base types and keeps each hit
 * in a small per-thread table. The map's generation counter ties the two together: a kept answer
 * counts only while no entry has been set since. The map and the property counter take no lock, so
 * registration must not overlap other registrations or lookups.
 */
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"

#include "toolkit/markup/core/XTPMarkupType.h"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

// Properties by (name, owner type). The map holds one reference per entry and releases them when the
// process ends; a property replaced under its key stays alive until then, since its owner class may
// still point at it.
class CPropertyFromNameMap
{
public:
    ~CPropertyFromNameMap()
    {
        // A property entered under several owners is released once per entry, matching the
        // reference each entry took.
        for (auto& [key, pProperty] : m_map)
            pProperty->Release();
        for (CXTPMarkupDependencyProperty* pProperty : m_arrReplaced)
            pProperty->Release();
    }

    void Set(CXTPMarkupDependencyProperty* pProperty, const CXTPMarkupType* pOwnerType)
    {
        // When the key already exists, operator[] keeps the old key, whose name view points into
        // the replaced property. That property must therefore stay alive in m_arrReplaced, or
        // later lookups would compare against freed text.
        CXTPMarkupDependencyProperty*& pEntry = m_map[Key{pProperty->GetName(), pOwnerType}];
        if (pEntry)
            m_arrReplaced.push_back(pEntry);
        pEntry = pProperty;
        m_nGeneration.fetch_add(1, std::memory_order_release);
    }

    // Changes whenever an entry is set, so that answers kept from the map can tell they are old.
    UINT GetGeneration() const { return m_nGeneration.load(std::memory_order_acquire); }

    // A name asked of several owner types (a type and its bases): hashed once.
    struct Name
    {
        explicit Name(std::wstring_view str) : strName(str), nHash(XTPMarkupHashText(str.data(), str.size())) {}
        std::wstring_view strName;
        size_t nHash;
    };

    CXTPMarkupDependencyProperty* Lookup(const Name& name, const CXTPMarkupType* pOwnerType) const
    {
        // The probe carries the hash already computed, so a climb through several bases does not
        // hash the text again at each one.
        auto it = m_map.find(Probe{&name, pOwnerType});
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    // The name views point into the properties' own names, which live as long as the map.
    struct Key
    {
        std::wstring_view strName;
        const CXTPMarkupType* pOwnerType;
    };
    struct Probe
    {
        const Name* pName;
        const CXTPMarkupType* pOwnerType;
    };
    struct KeyHash
    {
        using is_transparent = void;
        static size_t Combine(size_t nNameHash, const CXTPMarkupType* pOwnerType)
        {
            // Key and Probe must both hash through here: if their results differed for the same
            // pair, Lookup would miss entries that exist.
            return nNameHash ^ std::hash<const void*>()(pOwnerType);
        }
        size_t operator()(const Key& key) const
        {
            return Combine(XTPMarkupHashText(key.strName.data(), key.strName.size()), key.pOwnerType);
        }
        size_t operator()(const Probe& probe) const { return Combine(probe.pName->nHash, probe.pOwnerType); }
    };
    struct KeyEqual
    {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const
        {
            return a.pOwnerType == b.pOwnerType && a.strName == b.strName;
        }
        bool operator()(const Probe& a, const Key& b) const
        {
            return a.pOwnerType == b.pOwnerType && a.pName->strName == b.strName;
        }
        bool operator()(const Key& a, const Probe& b) const { return (*this)(b, a); }
    };
    std::unordered_map<Key, CXTPMarkupDependencyProperty*, KeyHash, KeyEqual> m_map;
    std::vector<CXTPMarkupDependencyProperty*> m_arrReplaced;
    // Starts at 1 because the zeroed slots of t_arrFound hold generation 0; an unused slot, whose
    // property is null, then fails the generation test.
    std::atomic<UINT> m_nGeneration{1};
};

CPropertyFromNameMap& PropertyFromNameMap()
{
    static CPropertyFromNameMap map;
    return map;
}

// The next free slot index, which is also the number of indexed properties; events do not advance
// it.
int s_nPropertyCount = 0;

// FindProperty's recent answers on this thread, by the type asked and the name's hash: a builder
// asks the same few names of the same few types over and over, and each answer otherwise climbs the
// type's bases with a map lookup at each.
struct CFoundProperty
{
    const CXTPMarkupType* pType;
    size_t nHash;
    UINT nGeneration;
    CXTPMarkupDependencyProperty* pProperty;
};
// Must stay a power of two, since FindProperty masks with this value minus 1 to pick a slot.
const size_t kFoundProperties = 256;
thread_local CFoundProperty t_arrFound[kFoundProperties];

} // namespace

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, DWORD dwFlags)
    : CXTPMarkupPropertyMetadata(pDefaultValue, nullptr, nullptr, dwFlags)
{
}

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue,
                                                       PFNCONVERTPROPERTYVALUE pConverter, DWORD dwFlags)
    : CXTPMarkupPropertyMetadata(pDefaultValue, pConverter, nullptr, dwFlags)
{
}

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue,
                                                       PFNPROPERTYCHANGED pPropertyChanged, DWORD dwFlags)
    : CXTPMarkupPropertyMetadata(pDefaultValue, nullptr, pPropertyChanged, dwFlags)
{
}

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue,
                                                       PFNCONVERTPROPERTYVALUE pConverter,
                                                       PFNPROPERTYCHANGED pPropertyChanged, DWORD dwFlags)
    : m_pDefaultValue(pDefaultValue), m_pConverter(pConverter), m_pPropertyChanged(pPropertyChanged), m_dwFlags(dwFlags)
{
}

CXTPMarkupPropertyMetadata::~CXTPMarkupPropertyMetadata()
{
    if (m_pDefaultValue)
        m_pDefaultValue->Release();
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupDependencyProperty, CXTPMarkupObject, nullptr)

CXTPMarkupDependencyProperty::~CXTPMarkupDependencyProperty()
{
    // Also releases the default value, through the metadata's destructor.
    delete m_pMetadata;
}

BOOL CXTPMarkupDependencyProperty::IsEvent() const
{
    return FALSE;
}

int CXTPMarkupDependencyProperty::GetPropertyCount()
{
    return s_nPropertyCount;
}

CXTPMarkupDependencyProperty*
CXTPMarkupDependencyProperty::RegisterCommon(CXTPMarkupDependencyProperty* pProperty, LPCWSTR lpszName,
                                             CXTPMarkupType* pPropertyType, CXTPMarkupType* pOwnerType,
                                             CXTPMarkupPropertyMetadata* pMetadata, BOOL bAttached)
{
    // Set before the map entry is made, because the map's key views this string; the name must not
    // change afterwards.
    pProperty->m_strName = lpszName ? lpszName : L"";
    pProperty->m_pPropertyType = pPropertyType;
    pProperty->m_pOwnerType = pOwnerType;
    pProperty->m_bAttached = bAttached;
    // With three properties registered, the next gets index 3 and the count becomes 4. An event
    // keeps -1, which CanHold refuses, so SetValue stores nothing for it.
    if (!pProperty->IsEvent())
        pProperty->m_nIndex = s_nPropertyCount++;
    // The map takes over the reference the property was created with; no further one is added for
    // the returned pointer.
    PropertyFromNameMap().Set(pProperty, pOwnerType);
    pProperty->m_pMetadata = pMetadata;
    return pProperty;
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::Register(LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                                                                     CXTPMarkupType* pOwnerType,
                                                                     CXTPMarkupPropertyMetadata* pMetadata)
{
    return RegisterCommon(new CXTPMarkupDependencyProperty(), lpszName, pPropertyType, pOwnerType, pMetadata, FALSE);
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::RegisterAttached(LPCWSTR lpszName,
                                                                             CXTPMarkupType* pPropertyType,
                                                                             CXTPMarkupType* pOwnerType,
                                                                             CXTPMarkupPropertyMetadata* pMetadata)
{
    return RegisterCommon(new CXTPMarkupDependencyProperty(), lpszName, pPropertyType, pOwnerType, pMetadata, TRUE);
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::AddOwner(CXTPMarkupType* pOwnerType)
{
    // Set takes over a reference, so the new entry needs its own. Index, metadata and m_pOwnerType
    // stay those of the first registration, so inherited-change notices still go by the original
    // owner type.
    AddRef();
    PropertyFromNameMap().Set(this, pOwnerType);
    return this;
}

CXTPMarkupDependencyProperty* CXTPMarkupDependencyProperty::FindProperty(CXTPMarkupType* pType, LPCWSTR lpszName)
{
    if (!lpszName)
        return nullptr;
    const CPropertyFromNameMap::Name name{std::wstring_view(lpszName)};
    CPropertyFromNameMap& map = PropertyFromNameMap();
    // Read before the climb, so that an answer found is never filed under a generation newer than
    // the map it came from.
    const UINT nGeneration = map.GetGeneration();
    // The shift drops low address bits, which vary little between aligned records. For hash 0x1234
    // and address 0x5670, 0x1234 ^ 0x567 is 0x1753, and the mask leaves slot 0x53.
    CFoundProperty& found =
        t_arrFound[(name.nHash ^ (reinterpret_cast<uintptr_t>(pType) >> 4)) & (kFoundProperties - 1)];
    // The text is compared as well because different names can share a hash: "ab" and "bA" both
    // give 3299. It comes last, as pProperty may be read only once the generation has matched.
    if (found.pType == pType && found.nHash == name.nHash && found.nGeneration == nGeneration &&
        found.pProperty->m_strName == name.strName)
        return found.pProperty;
    // The nearest type wins, so an entry on a derived type hides one of the same name on its base.
    // A null pType skips the loop and yields null.
    for (CXTPMarkupType* pOwner = pType; pOwner; pOwner = pOwner->GetBaseType())
    {
        if (CXTPMarkupDependencyProperty* pProperty = map.Lookup(name, pOwner))
        {
            // Filed under the type asked, not the base that had the entry, so the next such call
            // skips the climb. It overwrites whatever shared the slot; misses are not kept and
            // climb again each time.
            found = {pType, name.nHash, nGeneration, pProperty};
            return pProperty;
        }
    }
    return nullptr;
}
