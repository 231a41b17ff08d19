// CObject and run-time class information.
//
// Every class declared with DECLARE_DYNAMIC, DECLARE_DYNCREATE or DECLARE_SERIAL owns one static
// CRuntimeClass record that names its base class's record, so IsKindOf walks the chain without
// RTTI, and CreateObject makes an instance of a class known only by its record or its name.
//
// The records of all such classes form one list, for lookup by name. Records register from static
// initialisers in any translation unit; the list head is a plain pointer that is zero before any
// dynamic initialisation runs, and the records themselves are constant-initialised aggregates, so
// the order in which translation units initialise does not matter.
#pragma once
#include "platform/kernel/WinTypes.h"

#include <vector>

#define AFXAPI
#define AFX_CDECL
#define afx_msg

class CObject;
class CArchive;
class CDumpContext;

// Objects of a class that is stored with a schema of its own that or this bit may be read whatever
// the stored schema; the class's Serialize asks the archive which one it is reading.
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF for classes that are not serialisable
    CObject* (*m_pfnCreateObject)(); // null for classes that cannot be created dynamically
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // the class list

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The registered class of that name, or null.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);

    // Class records in archives: the schema (WORD), the name length (WORD) and the name.
    void Store(CArchive& ar) const;
    // The stored class, or null when no class of that name is registered; *pwSchemaNum gets the
    // stored schema. Throws CArchiveException when the record is malformed.
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Links a class record into the class list; one of these is defined for every IMPLEMENT_ macro.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

namespace plat
{

// Registers a class record as the newest of the class list. A record already in the list is moved
// there, never linked twice, so a program can register its records again in an order of its own
// after their static initialisers did.
void RegisterRuntimeClass(CRuntimeClass* pClass);
// The class list, oldest registration first.
std::vector<CRuntimeClass*> RegisteredRuntimeClasses();

} // namespace plat

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    // Objects are not copyable unless a class says how.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// A CObject pointer cast down to class_name, or null when the object is not of that kind.
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object)                                                                           \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
// The same where the caller knows the kind; a wrong kind is a programming error and stops here.
CObject* AFXAPI AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);
#define STATIC_DOWNCAST(class_name, object)                                                                            \
    (static_cast<class_name*>(AfxStaticDownCast(RUNTIME_CLASS(class_name), (object))))

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static CRuntimeClass class##class_name;                                                                            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name)                                                                                     \
    DECLARE_DYNCREATE(class_name)                                                                                      \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                           \
    CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class_name),        (UINT)(wSchema),       \
                                                   pfnNew,      RUNTIME_CLASS(base_class_name), nullptr};              \
    static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                                     \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                                 \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* PASCAL class_name::CreateObject()                                                                         \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The translation unit that uses this includes platform/framework/collections/Archive.h.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                                         \
    CObject* PASCAL class_name::CreateObject()                                                                         \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)                             \
    CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb)                                                        \
    {                                                                                                                  \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                                      \
        return ar;                                                                                                     \
    }
