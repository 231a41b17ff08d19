#include "toolkit/markup/core/XTPMarkupObject.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupBlockPool.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupProperties.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <utility>
#include <vector>

CXTPMarkupDependencyProperty* CXTPMarkupObject::m_pNameProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupObject::m_pKeyProperty = nullptr;

XTP_IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupObject, nullptr, &CXTPMarkupObject::RegisterMarkupClass)

void CXTPMarkupObject::RegisterMarkupClass()
{
    m_pNameProperty =
        CXTPMarkupDependencyProperty::Register(L"x:Name", CXTPMarkupString::GetMarkupType(), GetMarkupType());
    m_pKeyProperty =
        CXTPMarkupDependencyProperty::Register(L"x:Key", CXTPMarkupObject::GetMarkupType(), GetMarkupType());
}

CXTPMarkupObject::CXTPMarkupObject() = default;

void* CXTPMarkupObject::operator new(size_t nSize)
{
    return CXTPMarkupBlockPool::New(nSize);
}

void CXTPMarkupObject::operator delete(void* pObject, size_t nSize)
{
    CXTPMarkupBlockPool::Delete(pObject, nSize);
}

CXTPMarkupObject::~CXTPMarkupObject()
{
    if (m_nOnlyIndex >= 0)
        DropOnlyValue();
    else if (CXTPMarkupProperties* pProperties = std::exchange(m_pProperties, nullptr))
        pProperties->Release();
}

void CXTPMarkupObject::DropOnlyValue()
{
    // Taken out first: the value's release (which may set values here) never finds it still here.
    CXTPMarkupObject* pValue = m_pOnlyValue;
    m_nOnlyIndex = -1;
    m_pProperties = nullptr;
    DetachValue(pValue);
    pValue->Release();
}

void CXTPMarkupObject::DetachValue(CXTPMarkupObject* pValue) const
{
    // Shared values (Booleans, small enumerations...) are held by many objects; only the one it
    // names lets go of it.
    if (pValue->GetLogicalParent() == this)
        pValue->SetLogicalParent(nullptr);
}

void CXTPMarkupObject::StoreValue(int nIndex, CXTPMarkupObject* pValue)
{
    if (m_nOnlyIndex == nIndex)
        DropOnlyValue();
    if (!pValue)
    {
        if (m_nOnlyIndex < 0 && m_pProperties)
            m_pProperties->SetAt(nIndex, nullptr);
        return;
    }
    if (m_nOnlyIndex < 0 && !m_pProperties)
    {
        m_pOnlyValue = pValue;
        m_nOnlyIndex = nIndex;
        pValue->SetLogicalParent(this);
        return;
    }
    if (m_nOnlyIndex >= 0)
    {
        // A second value: both go into a store of the object's own.
        CXTPMarkupProperties* pProperties;
        try
        {
            pProperties = new CXTPMarkupProperties(this);
        }
        catch (...)
        {
            // The value was handed over.
            pValue->Release();
            throw;
        }
        CXTPMarkupObject* pFirst = m_pOnlyValue;
        const int nFirst = m_nOnlyIndex;
        m_nOnlyIndex = -1;
        m_pProperties = pProperties;
        pProperties->SetAt(nFirst, pFirst);
    }
    m_pProperties->SetAt(nIndex, pValue);
}

LONG CXTPMarkupObject::AddRef()
{
    return ++m_nRefCount;
}

LONG CXTPMarkupObject::Release()
{
    LONG nCount = m_nRefCount.load(std::memory_order_acquire);
    if (nCount == 1)
    {
        // The last reference is the caller's: no other thread can take or drop one now, so the
        // count is not decremented with a locked instruction (most objects go this way).
        m_nRefCount.store(0, std::memory_order_relaxed);
        OnFinalRelease();
        return 0;
    }
    do
    {
        // Released once too often: leave the object alone rather than free it again.
        if (nCount == 0)
            return 0;
    } while (!m_nRefCount.compare_exchange_weak(nCount, nCount - 1));
    if (nCount - 1 == 0)
        OnFinalRelease();
    return nCount - 1;
}

void CXTPMarkupObject::OnFinalRelease()
{
    delete this;
}

CXTPMarkupObject* CXTPMarkupObject::GetValueCore(CXTPMarkupDependencyProperty* pProperty) const
{
    if (m_nOnlyIndex >= 0)
        return pProperty && pProperty->GetIndex() == m_nOnlyIndex ? m_pOnlyValue : nullptr;
    return m_pProperties ? m_pProperties->Get(pProperty) : nullptr;
}

UINT CXTPMarkupObject::GetHashKey() const
{
    const uintptr_t nAddress = reinterpret_cast<uintptr_t>(this);
    return (UINT)(nAddress ^ (nAddress >> 32));
}

BOOL CXTPMarkupObject::IsEqual(const CXTPMarkupObject* pObject) const
{
    return pObject == this;
}

int CXTPMarkupObject::GetLogicalChildrenCount() const
{
    return 0;
}

CXTPMarkupObject* CXTPMarkupObject::GetLogicalChild(int /*nIndex*/) const
{
    return nullptr;
}

void CXTPMarkupObject::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    // Take the names before the content goes: the message needs them, the caller no longer does.
    const CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pContent);
    std::wstring strText = pString ? std::wstring(pString->GetBuffer(), pString->GetLength()) : std::wstring();
    if (pContent)
        pContent->Release();
    if (pString)
        CXTPMarkupBuilder::ThrowBuilderException(L"Cannot convert the string '%ls' into a '%ls' object",
                                                 {strText.c_str(), GetType()->GetClassName()});
    CXTPMarkupBuilder::ThrowBuilderException(L"Cannot add content to an object of type '%ls'",
                                             {GetType()->GetClassName()});
}

void CXTPMarkupObject::SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                         CXTPMarkupObject* pValue)
{
    if (pProperty && pValue && !pValue->IsKindOf(pProperty->GetPropertyType()))
    {
        CXTPMarkupObject* pConverted = nullptr;
        try
        {
            pConverted = pBuilder->ConvertValue(pProperty, pValue);
        }
        catch (...)
        {
            // The value was handed over: it must not outlive a failed build.
            pValue->Release();
            throw;
        }
        pValue->Release();
        pValue = pConverted;
    }
    SetValue(pProperty, pValue);
}

CXTPMarkupObject* CXTPMarkupObject::ConvertFrom(CXTPMarkupObject* /*pObject*/) const
{
    return nullptr;
}

BOOL CXTPMarkupObject::HasContentObject() const
{
    return FALSE;
}

BOOL CXTPMarkupObject::AcceptsTextContent() const
{
    return FALSE;
}

void CXTPMarkupObject::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                         CXTPMarkupObject* pNewValue)
{
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata && pMetadata->m_pPropertyChanged)
    {
        CXTPMarkupPropertyChangedEventArgs args = {pProperty, pOldValue, pNewValue};
        pMetadata->m_pPropertyChanged(this, &args);
    }
}

BOOL CXTPMarkupObject::IsKindOf(const CXTPMarkupType* pType) const
{
    return GetType()->IsDerivedFrom(pType);
}

CXTPMarkupObject* CXTPMarkupObject::FindValueSource(CXTPMarkupDependencyProperty* pProperty) const
{
    if (!pProperty)
        return nullptr;
    if (GetValueCore(pProperty))
        return const_cast<CXTPMarkupObject*>(this);
    if (!(pProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited))
        return nullptr;
    for (CXTPMarkupObject* pParent = m_pLogicalParent; pParent; pParent = pParent->m_pLogicalParent)
    {
        if (pParent->GetValueCore(pProperty))
            return pParent;
    }
    return nullptr;
}

CXTPMarkupObject* CXTPMarkupObject::GetValue(CXTPMarkupDependencyProperty* pProperty) const
{
    // FindValueSource's walk, keeping the value it finds: each store is asked once.
    if (!pProperty)
        return nullptr;
    if (CXTPMarkupObject* pValue = GetValueCore(pProperty))
        return pValue;
    if (pProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited)
    {
        for (CXTPMarkupObject* pParent = m_pLogicalParent; pParent; pParent = pParent->m_pLogicalParent)
        {
            if (CXTPMarkupObject* pValue = pParent->GetValueCore(pProperty))
                return pValue;
        }
    }
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    return pMetadata ? pMetadata->m_pDefaultValue : nullptr;
}

BOOL CXTPMarkupObject::CanHold(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    if (!pProperty || (pValue && !pValue->IsKindOf(pProperty->GetPropertyType())))
        return FALSE;
    const int nIndex = pProperty->GetIndex();
    return nIndex >= 0 && nIndex < CXTPMarkupDependencyProperty::GetPropertyCount();
}

BOOL CXTPMarkupObject::StoreFirstValueUnnoticed(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    if (!CanHold(pProperty, pValue))
    {
        if (pValue)
            pValue->Release();
        return TRUE;
    }
    // A value already here is replaced by SetValue, whose old value someone may still hold.
    if (CXTPMarkupObject::GetValueCore(pProperty))
        return FALSE;
    if (pValue)
        StoreValue(pProperty->GetIndex(), pValue);
    return TRUE;
}

void CXTPMarkupObject::SetValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    if (!CanHold(pProperty, pValue))
    {
        if (pValue)
            pValue->Release();
        return;
    }
    const int nIndex = pProperty->GetIndex();

    CXTPMarkupObject* pOldValue = GetValue(pProperty);
    // The old value may be the one the object lets go of: keep it alive for the notifications.
    if (pOldValue)
        pOldValue->AddRef();
    try
    {
        StoreValue(nIndex, pValue);
    }
    catch (...)
    {
        if (pOldValue)
            pOldValue->Release();
        throw;
    }
    CXTPMarkupObject* pNewValue = GetValue(pProperty);

    if (pOldValue || pNewValue)
    {
        OnPropertyChanged(pProperty, pOldValue, pNewValue);
        if (pProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited)
            NotifyInheritedChange(pProperty, pOldValue, pNewValue);
    }
    if (pOldValue)
        pOldValue->Release();
}

void CXTPMarkupObject::NotifyInheritedChange(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                             CXTPMarkupObject* pNewValue)
{
    // Every descendant of the owner type hears of it, also one that holds a value of its own (its
    // effective value does not change; the notice only invalidates). Walked with a list of its own,
    // so a deep tree cannot exhaust the stack.
    // The first levels on this frame: most values are set on elements with few or no descendants
    // yet (the builder sets attributes at the start tag), and the heap would cost more than the walk.
    CXTPMarkupType* pOwnerType = pProperty->GetOwnerType();
    struct Level // plain, so that the frame's levels are not cleared at every call
    {
        const CXTPMarkupObject* pObject;
        int nNext; // the next child to visit
    };
    const size_t kLocalLevels = 16;
    Level arrLocal[kLocalLevels];
    std::vector<Level> arrDeeper;
    size_t nDepth = 0;
    auto level = [&](size_t i) -> Level& { return i < kLocalLevels ? arrLocal[i] : arrDeeper[i - kLocalLevels]; };
    auto push = [&](const CXTPMarkupObject* pObject)
    {
        if (nDepth < kLocalLevels)
            arrLocal[nDepth] = {pObject, 0};
        else if (nDepth - kLocalLevels < arrDeeper.size())
            arrDeeper[nDepth - kLocalLevels] = {pObject, 0};
        else
            arrDeeper.push_back({pObject, 0});
        ++nDepth;
    };
    push(this);
    while (nDepth)
    {
        auto& [pParent, nNext] = level(nDepth - 1);
        if (nNext >= pParent->GetLogicalChildrenCount())
        {
            --nDepth;
            continue;
        }
        CXTPMarkupObject* pChild = pParent->GetLogicalChild(nNext++);
        if (!pChild)
            continue;
        if (pChild->IsKindOf(pOwnerType))
            pChild->OnPropertyChanged(pProperty, pOldValue, pNewValue);
        push(pChild);
    }
}

CXTPMarkupObject* MarkupDynamicCast(const CXTPMarkupType* pType, CXTPMarkupObject* pObject)
{
    return pObject && pObject->IsKindOf(pType) ? pObject : nullptr;
}
