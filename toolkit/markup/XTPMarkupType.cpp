/*
 * Keeps one record per mark-up class and answers questions about it: which class a tag names, what
 * it derives from, how to make an object. A record enters the process-wide registry from its
 * constructor; XTPMarkupInitialize later walks the registry and registers each type after its
 * base. Base type, depth and ancestor chain are worked out on first use and then kept in the
 * record. The styled object count and the engine record mark are kept per thread.
 */
#include "toolkit/markup/core/XTPMarkupType.h"

#include "toolkit/markup/controls/XTPMarkupButton.h"
#include "toolkit/markup/controls/XTPMarkupScrollViewer.h"
#include "toolkit/markup/controls/XTPMarkupToggleButton.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/controls/XTPMarkupButtonBase.h"
#include "toolkit/markup/controls/XTPMarkupControl.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/drawing/XTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/shapes/XTPMarkupImage.h"
#include "toolkit/markup/shapes/XTPMarkupPolygon.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/text/XTPMarkupTextElement.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupCanvas.h"
#include "toolkit/markup/panels/XTPMarkupDefinitionBase.h"
#include "toolkit/markup/panels/XTPMarkupGrid.h"
#include "toolkit/markup/panels/XTPMarkupPage.h"
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"
#include "toolkit/markup/panels/XTPMarkupWrapPanel.h"

#include <string_view>
#include <unordered_map>

namespace
{

// Set while the registry releases its records at the end of the process.
bool s_bReleasing = false;

// Set while this thread makes the engine's own records.
thread_local bool t_bMakingEngineRecords = false;

// Goes up only, through CountStyledObject, and is not lowered when an object goes.
thread_local UINT t_nStyledObjects = 0;

} // namespace

// The process-wide registry: tags to types (case-sensitive) and the list of all types, newest first.
// It lives until the process ends, when it releases every record; it is not a framework exit handler,
// since the classes keep their records and properties in static pointers for the process's life.
class CXTPMarkupTypeRegistry
{
public:
    ~CXTPMarkupTypeRegistry()
    {
        // Set before the first Release, so that code run by a record's destruction can already ask
        // IsRegistryReleasing.
        s_bReleasing = true;
        CXTPMarkupType* pType = m_pFirstType;
        m_pFirstType = nullptr;
        while (pType)
        {
            // Read before Release, which may delete the record and its link with it.
            CXTPMarkupType* pNext = pType->m_pNextType;
            pType->Release();
            pType = pNext;
        }
    }

    void Add(CXTPMarkupType* pType)
    {
        // A type without a tag is reachable through the list only. When two types share a tag, the
        // later one answers the lookup, while both stay in the list.
        if (pType->m_lpszTag && pType->m_lpszTag[0])
            m_mapTags[pType->m_lpszTag] = pType;
        pType->m_pNextType = m_pFirstType;
        m_pFirstType = pType;
    }

    CXTPMarkupType* Lookup(std::wstring_view strTag) const
    {
        auto it = m_mapTags.find(strTag);
        return it == m_mapTags.end() ? nullptr : it->second;
    }

    CXTPMarkupType* m_pFirstType = nullptr;

private:
    struct TextHash
    {
        size_t operator()(std::wstring_view str) const { return XTPMarkupHashText(str.data(), str.size()); }
    };
    // The keys are views of the records' own tag text, not copies, so that text must stay in place
    // as long as the map is used.
    std::unordered_map<std::wstring_view, CXTPMarkupType*, TextHash> m_mapTags;
};

namespace
{

// Built on first use, so a record constructed during static initialisation of another source file
// already finds the registry ready.
CXTPMarkupTypeRegistry& Registry()
{
    static CXTPMarkupTypeRegistry registry;
    return registry;
}

} // namespace

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupType, CXTPMarkupObject, nullptr)

CXTPMarkupType::CXTPMarkupType(LPCWSTR lpszTag, LPCWSTR lpszClassName, PFNCREATEOBJECT pfnCreateObject,
                               PFNGETBASETYPE pfnGetBaseType, PFNREGISTERTYPE pfnRegisterType)
    : m_lpszTag(lpszTag), m_lpszClassName(lpszClassName ? lpszClassName : L""), m_pfnCreateObject(pfnCreateObject),
      m_pfnGetBaseType(pfnGetBaseType), m_pfnRegisterType(pfnRegisterType), m_bEngineType(t_bMakingEngineRecords)
{
    // No count is added here: the registry's destructor releases one count per record, the one the
    // record starts with.
    Registry().Add(this);
}

// Leaves the record out of the registry, so neither a tag lookup nor a walk over the types finds
// it.
CXTPMarkupType::CXTPMarkupType() = default;

CXTPMarkupType::~CXTPMarkupType()
{
    if (m_pTypeStyle)
        m_pTypeStyle->Release();
}

// Takes over the caller's count on pStyle: none is added, and a later call or the destructor
// releases it. Null leaves the type without a style.
void CXTPMarkupType::SetTypeStyle(CXTPMarkupStyle* pStyle)
{
    if (m_pTypeStyle)
        m_pTypeStyle->Release();
    m_pTypeStyle = pStyle;
    if (m_pTypeStyle)
        m_pTypeStyle->Seal();
}

// Null for a type without a create function. An engine type counts only while it has a type style;
// a type made outside CreateEngineRecords counts even without one.
CXTPMarkupObject* CXTPMarkupType::CreateObject() const
{
    CXTPMarkupObject* pObject = m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
    // Asked after the object is made: the first element of a class registers its built-in style.
    if (pObject && (m_pTypeStyle || !m_bEngineType))
        CountStyledObject();
    return pObject;
}

// The figure covers the calling thread only; objects made on other threads do not show in it.
UINT CXTPMarkupType::GetStyledObjectCount()
{
    return t_nStyledObjects;
}

void CXTPMarkupType::CountStyledObject()
{
    ++t_nStyledObjects;
}

// The constructor copies the flag into m_bEngineType, so exactly the records that pfnMake
// constructs on this thread are marked. A record that already exists when pfnMake asks for it
// keeps its old mark.
void CXTPMarkupType::CreateEngineRecords(void (*pfnMake)())
{
    t_bMakingEngineRecords = true;
    pfnMake();
    t_bMakingEngineRecords = false;
}

// The base is fetched through a function rather than passed to the constructor, so a record can be
// made before its base's record. A type without that function is a root and answers null.
CXTPMarkupType* CXTPMarkupType::GetBaseType() const
{
    // Records are made once and live as long as the program.
    if (!m_pBaseType && m_pfnGetBaseType)
        m_pBaseType = m_pfnGetBaseType();
    return m_pBaseType;
}

// A root has depth 0, and m_arrChain[i] is the ancestor at depth i, ending with the type itself:
// for A, B derived from A and C derived from B, C has depth 2 and the chain A, B, C. Types deeper
// than the array keep only its first kChainLength ancestors.
int CXTPMarkupType::GetDepth() const
{
    int nDepth = m_nDepth.load(std::memory_order_acquire);
    if (nDepth >= 0)
        return nDepth;
    const CXTPMarkupType* pBase = GetBaseType();
    // Asking the base for its depth also fills the base's chain, which the loop below copies.
    nDepth = pBase ? pBase->GetDepth() + 1 : 0;
    // Threads that make it at once write the same chain.
    for (int i = 0; i < nDepth && i < kChainLength; ++i)
        m_arrChain[i] = pBase->m_arrChain[i];
    if (nDepth < kChainLength)
        m_arrChain[nDepth] = this;
    // Stored last, with release order: a thread that reads a depth of 0 or more with the acquire
    // load above also sees the finished chain.
    m_nDepth.store(nDepth, std::memory_order_release);
    return nDepth;
}

// TRUE for the type itself as well; pType must not be null.
BOOL CXTPMarkupType::IsDerivedFromSlow(const CXTPMarkupType* pType) const
{
    const int nDepth = GetDepth(), nTypeDepth = pType->GetDepth();
    // One comparison settles it when both depths fit the array. A type at depth 3 asked about one
    // at depth 1 compares m_arrChain[1]; asked about one at depth 4 it is FALSE before the
    // unfilled slot is read.
    if (nDepth < kChainLength && nTypeDepth < kChainLength)
        return nTypeDepth <= nDepth && m_arrChain[nTypeDepth] == pType;
    for (const CXTPMarkupType* pBase = this; pBase; pBase = pBase->GetBaseType())
    {
        if (pBase == pType)
            return TRUE;
    }
    return FALSE;
}

void CXTPMarkupType::Register()
{
    if (m_bRegistered)
        return;
    CXTPMarkupType* pBaseType = GetBaseType();
    // The base goes first, so whatever its register function sets up is there when the derived
    // type's function runs.
    if (pBaseType && !pBaseType->m_bRegistered)
        pBaseType->Register();
    // Set before the function is called, so a call that comes back to this type from inside it
    // returns at once.
    m_bRegistered = TRUE;
    if (m_pfnRegisterType)
        m_pfnRegisterType();
}

// Turns a string holding a tag, in exact case, into its type, with a count added for the caller.
// Null for an object that is not a string and for an unknown tag.
CXTPMarkupObject* CXTPMarkupType::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    CXTPMarkupType* pType = Registry().Lookup(std::wstring_view(pString->GetBuffer(), pString->GetLength()));
    if (pType)
        pType->AddRef();
    return pType;
}

BOOL CXTPMarkupType::IsRegistryReleasing()
{
    return s_bReleasing;
}

CXTPMarkupType* CXTPMarkupType::LookupTag(LPCWSTR lpszTag)
{
    // The records must exist before the map is searched, or a valid tag would not be found.
    XTPMarkupEnsureTypeRecords();
    return lpszTag ? Registry().Lookup(lpszTag) : nullptr;
}

// Start of a walk with GetNextType. A record added meanwhile goes in front of the head, so a walk
// under way does not meet it.
CXTPMarkupType* CXTPMarkupType::GetFirstType()
{
    XTPMarkupEnsureTypeRecords();
    return Registry().m_pFirstType;
}

void XTPMarkupInitialize()
{
    static BOOL bInitialized = FALSE;
    if (bInitialized)
        return;
    // Set before the work, so a nested call from a register function returns instead of starting a
    // second walk.
    bInitialized = TRUE;

    // The list runs newest first, but the order does not matter for bases, as Register brings in
    // an unregistered base before the type itself.
    for (CXTPMarkupType* pType = CXTPMarkupType::GetFirstType(); pType; pType = pType->GetNextType())
        pType->Register();

    // The engine fixes the order of these; each is a no-op when the walk above already registered
    // it.
    const std::initializer_list<CXTPMarkupType* (*)()> explicitOrder = {
        &CXTPMarkupSetter::GetMarkupType,
        &CXTPMarkupFrameworkElement::GetMarkupType,
        &CXTPMarkupUIElement::GetMarkupType,
        &CXTPMarkupTextElement::GetMarkupType,
        &CXTPMarkupBorder::GetMarkupType,
        &CXTPMarkupCanvas::GetMarkupType,
        &CXTPMarkupSolidColorBrush::GetMarkupType,
        &CXTPMarkupGradientStop::GetMarkupType,
        &CXTPMarkupLinearGradientBrush::GetMarkupType,
        &CXTPMarkupColumnDefinition::GetMarkupType,
        &CXTPMarkupRowDefinition::GetMarkupType,
        &CXTPMarkupGrid::GetMarkupType,
        &CXTPMarkupImage::GetMarkupType,
        &CXTPMarkupPanel::GetMarkupType,
        &CXTPMarkupControl::GetMarkupType,
        &CXTPMarkupContentControl::GetMarkupType,
        &CXTPMarkupButtonBase::GetMarkupType,
        &CXTPMarkupToggleButton::GetMarkupType,
        &CXTPMarkupButton::GetMarkupType,
        &CXTPMarkupFrameworkContentElement::GetMarkupType,
        &CXTPMarkupInline::GetMarkupType,
        &CXTPMarkupRun::GetMarkupType,
        &CXTPMarkupHyperlink::GetMarkupType,
        &CXTPMarkupInputElement::GetMarkupType,
        &CXTPMarkupPage::GetMarkupType,
        &CXTPMarkupShape::GetMarkupType,
        &CXTPMarkupPolygon::GetMarkupType,
        &CXTPMarkupPolyline::GetMarkupType,
        &CXTPMarkupLine::GetMarkupType,
        &CXTPMarkupStackPanel::GetMarkupType,
        &CXTPMarkupWrapPanel::GetMarkupType,
        &CXTPMarkupTextBlock::GetMarkupType,
        &CXTPMarkupScrollViewer::GetMarkupType,
        &CXTPMarkupStyle::GetMarkupType,
    };
    for (CXTPMarkupType* (*pfnGetType)() : explicitOrder)
        pfnGetType()->Register();
}
