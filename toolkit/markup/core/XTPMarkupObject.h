// The base of everything a mark-up text can name: a reference-counted object with a logical parent
// and a store of dependency-property values.
//
// Ownership: a function that returns an object returns a reference the caller owns (creators,
// converters, ConvertFrom, CreateValue); GetValue and collection access return borrowed pointers;
// SetValue, CXTPMarkupProperties::Set, CXTPMarkupCollection::Add, SetContentObject and
// SetPropertyObject take over the reference they are given (the last two also when they throw).
#pragma once

#include "platform/framework/Afx.h"

#include <atomic>
#include <cstddef>
#include <type_traits>

class CXTPMarkupType;
class CXTPMarkupDependencyProperty;
class CXTPMarkupProperties;
class CXTPMarkupBuilder;

// The text hash of the mark-up maps and strings: h = h * 33 + c over the characters, wrapping.
inline UINT XTPMarkupHashText(const WCHAR* lpszText, size_t nLength)
{
    UINT nHash = 0;
    for (size_t i = 0; i < nLength; ++i)
        nHash = nHash * 33 + (UINT)lpszText[i];
    return nHash;
}

// Creates every type record of the engine, once, in creation order (XTPMarkupTypeRecords.cpp).
void XTPMarkupEnsureTypeRecords();

// In the body of every mark-up class that has a type record of its own (before any member).
#define DECLARE_MARKUPCLASS(theClass)                                                                                  \
public:                                                                                                                \
    /* Asked at every cast: a record once made is answered at once. */                                                 \
    static CXTPMarkupType* GetMarkupType()                                                                             \
    {                                                                                                                  \
        return s_pMarkupType ? s_pMarkupType : MakeMarkupType();                                                       \
    }                                                                                                                  \
    CXTPMarkupType* GetType() const override;                                                                          \
    /* Makes the record, once; the registry calls it in creation order. */                                             \
    static void CreateMarkupType();                                                                                    \
                                                                                                                       \
private:                                                                                                               \
    static CXTPMarkupType* MakeMarkupType();                                                                           \
    static CXTPMarkupObject* CreateMarkupObject();                                                                     \
    static CXTPMarkupType* s_pMarkupType;                                                                              \
                                                                                                                       \
public:

// The record's parts: the tag (null when the class cannot be written as an element), the base-type
// getter (null only for the root) and the routine that registers the class's properties (null when it
// adds none). An abstract class gets no creator.
#define XTP_IMPLEMENT_MARKUPCLASS(lpszTag, theClass, pfnGetBaseType, pfnRegister)                                      \
    CXTPMarkupType* theClass::s_pMarkupType = nullptr;                                                                 \
    CXTPMarkupType* theClass::MakeMarkupType()                                                                         \
    {                                                                                                                  \
        XTPMarkupEnsureTypeRecords();                                                                                  \
        /* A class outside the engine's list (a program's own) makes its record on first use. */                       \
        if (!s_pMarkupType)                                                                                            \
            CreateMarkupType();                                                                                        \
        return s_pMarkupType;                                                                                          \
    }                                                                                                                  \
    CXTPMarkupType* theClass::GetType() const                                                                          \
    {                                                                                                                  \
        return GetMarkupType();                                                                                        \
    }                                                                                                                  \
    CXTPMarkupObject* theClass::CreateMarkupObject()                                                                   \
    {                                                                                                                  \
        if constexpr (std::is_abstract_v<theClass>)                                                                    \
            return nullptr;                                                                                            \
        else                                                                                                           \
            return new theClass();                                                                                     \
    }                                                                                                                  \
    void theClass::CreateMarkupType()                                                                                  \
    {                                                                                                                  \
        if (!s_pMarkupType)                                                                                            \
            s_pMarkupType = new CXTPMarkupType(lpszTag, L"" #theClass, &theClass::CreateMarkupObject, pfnGetBaseType,  \
                                               pfnRegister);                                                           \
    }

// In the class's source file.
#define IMPLEMENT_MARKUPCLASS(lpszTag, theClass, theBase, pfnRegister)                                                 \
    XTP_IMPLEMENT_MARKUPCLASS(lpszTag, theClass, &theBase::GetMarkupType, pfnRegister)

class CXTPMarkupObject
{
public:
    CXTPMarkupObject();

    // The record of this class (the root's; the others come from DECLARE_MARKUPCLASS).
    static CXTPMarkupType* GetMarkupType() { return s_pMarkupType ? s_pMarkupType : MakeMarkupType(); }
    static void CreateMarkupType();
    // The record of the object's own class.
    virtual CXTPMarkupType* GetType() const;

protected:
    // Objects die through Release.
    virtual ~CXTPMarkupObject();

public:
    // Interlocked; each returns the new count. Release of a count already at 0 does nothing.
    LONG AddRef();
    LONG Release();

    // The value in the object's own store, or null.
    virtual CXTPMarkupObject* GetValueCore(CXTPMarkupDependencyProperty* pProperty) const;
    // Hash for maps: the address here; value classes hash their value, so equal values hash alike.
    virtual UINT GetHashKey() const;
    // Identity here; value classes compare their value with an object of exactly their type.
    virtual BOOL IsEqual(const CXTPMarkupObject* pObject) const;

    // Whether the builder marked the object as having nothing to style in its subtree (input
    // elements; never here).
    virtual bool HasNothingToStyle() const { return false; }

    virtual int GetLogicalChildrenCount() const;
    virtual CXTPMarkupObject* GetLogicalChild(int nIndex) const;

    // Receives what stands between the element's tags. Here every content fails: a string with
    // "Cannot convert the string ...", anything else with "Cannot add content ...".
    virtual void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent);
    // Stores an attribute or property-element value, converting it through the builder first when it
    // is not of the property's type.
    virtual void SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                   CXTPMarkupObject* pValue);
    // A new value of this class made from another object (as a rule a string), or null.
    virtual CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const;
    virtual BOOL HasContentObject() const;
    // Whether text between the tags becomes content.
    virtual BOOL AcceptsTextContent() const;
    // Calls the metadata's change callback; element classes act on the metadata flags as well.
    virtual void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                   CXTPMarkupObject* pNewValue);

protected:
    // Deletes the object; called when the count reaches zero.
    virtual void OnFinalRelease();
    // pObject is non-null and of exactly this object's type (the value classes' IsEqual).
    BOOL IsSameType(const CXTPMarkupObject* pObject) const { return pObject && pObject->GetType() == GetType(); }

public:
    BOOL IsKindOf(const CXTPMarkupType* pType) const;

    // The effective value (borrowed): the object's own, else, for an inherited property, the nearest
    // logical ancestor's, else the metadata's default.
    CXTPMarkupObject* GetValue(CXTPMarkupDependencyProperty* pProperty) const;
    // The object that holds the effective local or inherited value, or null.
    CXTPMarkupObject* FindValueSource(CXTPMarkupDependencyProperty* pProperty) const;
    // Takes over pValue; null clears the local value. A value of the wrong type is dropped unseen.
    void SetValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    CXTPMarkupObject* GetLogicalParent() const { return m_pLogicalParent; }
    void SetLogicalParent(CXTPMarkupObject* pParent) { m_pLogicalParent = pParent; }

    // x:Name (a string) and x:Key (any object), registered by the root class.
    static CXTPMarkupDependencyProperty* m_pNameProperty;
    static CXTPMarkupDependencyProperty* m_pKeyProperty;

    CXTPMarkupObject(const CXTPMarkupObject&) = delete;
    CXTPMarkupObject& operator=(const CXTPMarkupObject&) = delete;

    // Objects are blocks of the engine's chunks (XTPMarkupBlockPool.h): a tree of them lies side by
    // side and is made and released without the general heap.
    static void* operator new(size_t nSize);
    static void operator delete(void* pObject, size_t nSize);

private:
    static void RegisterMarkupClass();
    static CXTPMarkupType* MakeMarkupType();
    static CXTPMarkupObject* CreateMarkupObject();
    static CXTPMarkupType* s_pMarkupType;

protected:
    // Tells the descendants of an inherited property's change, depth first in child order.
    void NotifyInheritedChange(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                               CXTPMarkupObject* pNewValue);

    // For an object nobody can observe yet (the caller knows why): when the object holds no value of
    // its own for the property, stores pValue without any change notification and returns TRUE, the
    // value taken (or dropped, as SetValue drops a value of the wrong type). FALSE leaves pValue the
    // caller's and the object unchanged.
    BOOL StoreFirstValueUnnoticed(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // Whether the values set have a store of their own (a second value made one).
    BOOL HasValueStore() const { return m_nOnlyIndex < 0 && m_pProperties; }

    CXTPMarkupObject* m_pLogicalParent = nullptr; // not owned

private:
    // Whether SetValue takes pValue (may be null) for the property: a registered property and a value
    // of its type.
    static BOOL CanHold(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);
    // Takes over pValue (may be null) as the value at nIndex, a valid property index.
    void StoreValue(int nIndex, CXTPMarkupObject* pValue);
    // pValue leaves the object: it loses its logical parent when that is this object.
    void DetachValue(CXTPMarkupObject* pValue) const;
    // The value kept in the object (m_nOnlyIndex >= 0) leaves it and is released.
    void DropOnlyValue();

    // The values set (all owned). Most objects hold one value or none (a run its text, a span its
    // weight), so the first is kept here, at m_nOnlyIndex, and the object needs no store; a second
    // value moves both into a store of the object's own, which it keeps from then on.
    union
    {
        CXTPMarkupProperties* m_pProperties = nullptr; // while m_nOnlyIndex < 0; null until a second value
        CXTPMarkupObject* m_pOnlyValue;                // while m_nOnlyIndex >= 0
    };

protected:
    std::atomic<LONG> m_nRefCount{1};

private:
    int m_nOnlyIndex = -1;
};

// The object when it is non-null and of that type (or derived from it), else null.
CXTPMarkupObject* MarkupDynamicCast(const CXTPMarkupType* pType, CXTPMarkupObject* pObject);

template <class T>
T* MarkupDynamicCast(CXTPMarkupObject* pObject)
{
    return static_cast<T*>(MarkupDynamicCast(T::GetMarkupType(), pObject));
}
