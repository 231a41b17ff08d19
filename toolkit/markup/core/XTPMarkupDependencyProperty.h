// Dependency properties: named slots that every mark-up object can hold a value in, with metadata
// (default value, string converter, change callback, flags) and a process-wide map by name and owner.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

#include <string>

class CXTPMarkupContext;
class CXTPMarkupDependencyProperty;

// What a change callback is told.
struct CXTPMarkupPropertyChangedEventArgs
{
    CXTPMarkupDependencyProperty* m_pProperty;
    CXTPMarkupObject* m_pOldValue;
    CXTPMarkupObject* m_pNewValue;
};

class CXTPMarkupPropertyMetadata
{
public:
    // Returns a new object of the property's type made from pValue, or null.
    typedef CXTPMarkupObject* (*PFNCONVERTPROPERTYVALUE)(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    typedef void (*PFNPROPERTYCHANGED)(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);

    enum
    {
        flagInherited = 1, // for routed events: bubbling
        flagAffectsArrange = 2,
        flagAffectsMeasure = 4,
        flagAffectsRender = 32,
    };

    // Each takes over the default value's reference.
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, DWORD dwFlags = 0);
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNCONVERTPROPERTYVALUE pConverter, DWORD dwFlags = 0);
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNPROPERTYCHANGED pPropertyChanged, DWORD dwFlags = 0);
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNCONVERTPROPERTYVALUE pConverter,
                               PFNPROPERTYCHANGED pPropertyChanged, DWORD dwFlags = 0);
    virtual ~CXTPMarkupPropertyMetadata();

    CXTPMarkupPropertyMetadata(const CXTPMarkupPropertyMetadata&) = delete;
    CXTPMarkupPropertyMetadata& operator=(const CXTPMarkupPropertyMetadata&) = delete;

    CXTPMarkupObject* m_pDefaultValue;
    PFNCONVERTPROPERTYVALUE m_pConverter;
    PFNPROPERTYCHANGED m_pPropertyChanged;
    DWORD m_dwFlags;
};

class CXTPMarkupDependencyProperty : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupDependencyProperty)

protected:
    CXTPMarkupDependencyProperty() = default;
    ~CXTPMarkupDependencyProperty() override;

public:
    // Creates the property with the next index, enters it into the name map under (name, owner
    // type), replacing an entry with that key, and takes over the metadata. The map holds the
    // property; the returned pointer is the owner class's to keep.
    static CXTPMarkupDependencyProperty* Register(LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                                                  CXTPMarkupType* pOwnerType,
                                                  CXTPMarkupPropertyMetadata* pMetadata = nullptr);
    // The same for a property meant to be set on objects of other classes ("Owner.Name").
    static CXTPMarkupDependencyProperty* RegisterAttached(LPCWSTR lpszName, CXTPMarkupType* pPropertyType,
                                                          CXTPMarkupType* pOwnerType,
                                                          CXTPMarkupPropertyMetadata* pMetadata = nullptr);

    // Enters this property also under (its name, pOwnerType); the map holds another reference.
    CXTPMarkupDependencyProperty* AddOwner(CXTPMarkupType* pOwnerType);

    // (name, type) in the name map, else the same up the base types; null when no class has it.
    static CXTPMarkupDependencyProperty* FindProperty(CXTPMarkupType* pType, LPCWSTR lpszName);

    // The number of indexed properties registered so far: the size of a value store made now.
    static int GetPropertyCount();

    LPCWSTR GetName() const { return m_strName.c_str(); }
    CXTPMarkupType* GetPropertyType() const { return m_pPropertyType; }
    CXTPMarkupType* GetOwnerType() const { return m_pOwnerType; }
    CXTPMarkupPropertyMetadata* GetMetadata() const { return m_pMetadata; }
    DWORD GetFlags() const { return m_pMetadata ? m_pMetadata->m_dwFlags : 0; }
    BOOL IsAttached() const { return m_bAttached; }
    // The slot in every value store; -1 for events, which share the name map but hold no value.
    int GetIndex() const { return m_nIndex; }

    virtual BOOL IsEvent() const;

protected:
    // Registers a property made by a derived class (routed events).
    static CXTPMarkupDependencyProperty* RegisterCommon(CXTPMarkupDependencyProperty* pProperty, LPCWSTR lpszName,
                                                        CXTPMarkupType* pPropertyType, CXTPMarkupType* pOwnerType,
                                                        CXTPMarkupPropertyMetadata* pMetadata, BOOL bAttached);

private:
    std::wstring m_strName;
    CXTPMarkupType* m_pPropertyType = nullptr;
    CXTPMarkupType* m_pOwnerType = nullptr;
    CXTPMarkupPropertyMetadata* m_pMetadata = nullptr;
    BOOL m_bAttached = FALSE;
    int m_nIndex = -1;
};
