// Type records of the mark-up classes and the process-wide registry that finds them by tag.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupStyle;

class CXTPMarkupType : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupType)

public:
    typedef CXTPMarkupObject* (*PFNCREATEOBJECT)();
    typedef CXTPMarkupType* (*PFNGETBASETYPE)();
    typedef void (*PFNREGISTERTYPE)();

    // Fills the record and enters it into the registry: under its tag when it has one (a later type
    // with the same tag takes the tag over) and always at the head of the list of all types. The
    // texts are static.
    CXTPMarkupType(LPCWSTR lpszTag, LPCWSTR lpszClassName, PFNCREATEOBJECT pfnCreateObject,
                   PFNGETBASETYPE pfnGetBaseType, PFNREGISTERTYPE pfnRegisterType);

protected:
    ~CXTPMarkupType() override;

private:
    // The blank record the type's own creator makes: the builder converts a style's TargetType text
    // by asking a default object for ConvertFrom, and that object must not join the registry.
    CXTPMarkupType();

public:
    LPCWSTR GetTag() const { return m_lpszTag; }
    LPCWSTR GetClassName() const { return m_lpszClassName; }
    // A new object of the class (count 1), or null for a class that cannot be created.
    CXTPMarkupObject* CreateObject() const;
    // Null for the root.
    CXTPMarkupType* GetBaseType() const;
    // This record or one of its bases is pType; FALSE for a null pType. Inline: every cast asks it.
    BOOL IsDerivedFrom(const CXTPMarkupType* pType) const
    {
        if (pType == this)
            return TRUE;
        if (!pType)
            return FALSE;
        const int nDepth = m_nDepth.load(std::memory_order_acquire),
                  nTypeDepth = pType->m_nDepth.load(std::memory_order_acquire);
        if (nDepth >= 0 && nDepth < kChainLength && nTypeDepth >= 0 && nTypeDepth < kChainLength)
            return nTypeDepth <= nDepth && m_arrChain[nTypeDepth] == pType;
        return IsDerivedFromSlow(pType);
    }

    // Runs the property registration once, after the base type's.
    void Register();
    BOOL IsRegistered() const { return m_bRegistered; }

    // The class's built-in style, which elements of exactly this class fall back on: the old one is
    // released, pStyle's reference is taken over and the style sealed.
    void SetTypeStyle(CXTPMarkupStyle* pStyle);
    CXTPMarkupStyle* GetTypeStyle() const { return m_pTypeStyle; }

    // A string is looked up as a tag: the type found, with a reference added, else null.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;

    // The registered type with that tag (case-sensitive), or null. No reference is added.
    static CXTPMarkupType* LookupTag(LPCWSTR lpszTag);
    // TRUE once the process ends and the records with their properties are being released.
    static BOOL IsRegistryReleasing();
    // The list of all types, newest first.
    static CXTPMarkupType* GetFirstType();
    CXTPMarkupType* GetNextType() const { return m_pNextType; }

    // Objects made or styled on this thread so far that a style walk must reach: each object of a
    // type with a built-in style or of a program's own type (whose elements may style themselves),
    // and each Style value set on an element. A build that adds none while no resource dictionary
    // holds entries has nothing to style, and skips the walk over its tree.
    static UINT GetStyledObjectCount();
    static void CountStyledObject();
    // Makes the engine's own records (pfnMake), marking them as the engine's.
    static void CreateEngineRecords(void (*pfnMake)());

private:
    LPCWSTR m_lpszTag = nullptr;
    LPCWSTR m_lpszClassName = L"";
    CXTPMarkupType* m_pNextType = nullptr;
    BOOL m_bRegistered = FALSE;
    PFNCREATEOBJECT m_pfnCreateObject = nullptr;
    PFNGETBASETYPE m_pfnGetBaseType = nullptr;
    // The base's record, asked of m_pfnGetBaseType once: every cast climbs through it.
    mutable CXTPMarkupType* m_pBaseType = nullptr;
    PFNREGISTERTYPE m_pfnRegisterType = nullptr;
    CXTPMarkupStyle* m_pTypeStyle = nullptr;
    BOOL m_bEngineType = FALSE;

    // The records from the root (0) down to this one, made at the first cast through it, so that a
    // cast is one comparison instead of a climb (deeper chains climb).
    enum
    {
        kChainLength = 12
    };
    int GetDepth() const;
    // IsDerivedFrom before the chains are made, or through a chain too deep for them.
    BOOL IsDerivedFromSlow(const CXTPMarkupType* pType) const;
    mutable const CXTPMarkupType* m_arrChain[kChainLength] = {};
    mutable std::atomic<int> m_nDepth{-1};

    friend class CXTPMarkupTypeRegistry;
};

// The engine's one-time start: every type in the list of all types is registered (bases first), then
// the types whose order the engine fixes. Property indices therefore never depend on a mark-up text.
void XTPMarkupInitialize();
