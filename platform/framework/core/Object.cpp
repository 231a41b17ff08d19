/*
 * Keeps the class records in one linked list threaded through m_pNextClass and answers questions
 * about an object's kind by following m_pBaseClass. Static AFX_CLASSINIT objects push records at
 * the head; FromName searches from there, and CreateObject calls the record's factory. The cast
 * helpers and IsKindOf start from the virtual GetRuntimeClass, so an object counts as the class
 * whose record it returns.
 */
#include "platform/framework/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Zero-initialised before any static initialiser runs, so registration order does not matter.
CRuntimeClass* g_pFirstClass = nullptr;

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    plat::RegisterRuntimeClass(pNewClass);
}

namespace plat
{

// Unlinks the record before pushing it, because a record linked twice would close the list into a
// loop. With the list C, B, A, registering A again gives A, C, B.
void RegisterRuntimeClass(CRuntimeClass* pClass)
{
    // ppLink addresses the link rather than the record, so the head is unlinked the same way as a
    // middle record.
    for (CRuntimeClass** ppLink = &g_pFirstClass; *ppLink; ppLink = &(*ppLink)->m_pNextClass)
        if (*ppLink == pClass)
        {
            *ppLink = pClass->m_pNextClass;
            break;
        }
    pClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pClass;
}

std::vector<CRuntimeClass*> RegisteredRuntimeClasses()
{
    std::vector<CRuntimeClass*> classes;
    // The list runs newest first; inserting at the front turns C, B, A into A, B, C.
    for (CRuntimeClass* pClass = g_pFirstClass; pClass; pClass = pClass->m_pNextClass)
        classes.insert(classes.begin(), pClass);
    return classes;
}

} // namespace plat

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// A class counts as derived from itself. A null pBaseClass gives FALSE, since the walk ends before
// comparing null.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass)
        if (pClass == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // Of two records with the same name, the one registered last is found.
    for (CRuntimeClass* pClass = g_pFirstClass; pClass; pClass = pClass->m_pNextClass)
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    return nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

CObject* AFXAPI AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    // A null object passes through as null; only an object of the wrong kind aborts.
    if (pObject && !pObject->IsKindOf(pClass))
    {
        std::fprintf(stderr, "STATIC_DOWNCAST: a %s is not a %s\n", pObject->GetRuntimeClass()->m_lpszClassName,
                     pClass->m_lpszClassName);
        std::abort();
    }
    return pObject;
}
