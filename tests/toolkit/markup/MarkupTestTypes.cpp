/*
 * Provides mark-up classes whose behaviour tests can observe from outside. Property changes go to
 * a shared notice list, the callback property also writes to a text log, and constructors and
 * destructors keep a count of live objects. These records last for the whole process and nothing
 * here empties them, so a test has to start from a known state. The property pointers are null
 * until RegisterTestTypes has run, so that call comes before any use of them.
 */
#include "tests/toolkit/markup/MarkupTestTypes.h"

#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <cwchar>

namespace mktest
{

std::vector<Notice>& Notices()
{
    static std::vector<Notice> notices;
    return notices;
}

int& LiveObjects()
{
    static int nLive = 0;
    return nLive;
}

std::vector<std::wstring>& CallbackLog()
{
    static std::vector<std::wstring> log;
    return log;
}

namespace
{

// Gives "null" for whatever is not a CXTPMarkupInt, so a change from 3 to 7 is logged as "3->7"
// and one from no value as "null->7".
std::wstring IntText(CXTPMarkupObject* pValue)
{
    CXTPMarkupInt* pInt = MarkupDynamicCast<CXTPMarkupInt>(pValue);
    return pInt ? std::to_wstring(pInt->GetValue()) : L"null";
}

void OnCallbackPropertyChanged(CXTPMarkupObject* /*pObject*/, CXTPMarkupPropertyChangedEventArgs* pArgs)
{
    CallbackLog().push_back(IntText(pArgs->m_pOldValue) + L"->" + IntText(pArgs->m_pNewValue));
}

// Only the exact text "seven" converts; "Seven", "7" or another type gives null, meaning no
// conversion.
CXTPMarkupObject* ConvertSeven(CXTPMarkupContext* /*pContext*/, CXTPMarkupObject* pValue)
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pValue);
    return pString && std::wcscmp(*pString, L"seven") == 0 ? new CXTPMarkupInt(7) : nullptr;
}

// Gives back the one reference per child that AddChild took over.
void ReleaseAll(std::vector<CXTPMarkupObject*>& arrChildren)
{
    for (CXTPMarkupObject* pChild : arrChildren)
        pChild->Release();
    arrChildren.clear();
}

} // namespace

CXTPMarkupDependencyProperty* CTestElement::m_pInheritedProperty = nullptr;
CXTPMarkupDependencyProperty* CTestElement::m_pPlainProperty = nullptr;
CXTPMarkupDependencyProperty* CTestElement::m_pCallbackProperty = nullptr;
CXTPMarkupDependencyProperty* CTestDerived::m_pDerivedProperty = nullptr;

// The last argument is the function that creates the class's properties; CTestOther has none of
// its own and passes null.
IMPLEMENT_MARKUPCLASS(L"TestElement", CTestElement, CXTPMarkupObject, &CTestElement::RegisterMarkupClass)
IMPLEMENT_MARKUPCLASS(L"TestDerived", CTestDerived, CTestElement, &CTestDerived::RegisterMarkupClass)
IMPLEMENT_MARKUPCLASS(nullptr, CTestOther, CXTPMarkupObject, nullptr)

void CTestElement::RegisterMarkupClass()
{
    m_pInheritedProperty = CXTPMarkupDependencyProperty::Register(
        L"Inherited", CXTPMarkupInt::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(new CXTPMarkupInt(7), CXTPMarkupPropertyMetadata::flagInherited));
    m_pPlainProperty =
        CXTPMarkupDependencyProperty::Register(L"Plain", CXTPMarkupInt::GetMarkupType(), GetMarkupType());
    // The null default leaves this property without a value until one is set, unlike the inherited
    // one with its 7.
    m_pCallbackProperty = CXTPMarkupDependencyProperty::Register(
        L"Callback", CXTPMarkupInt::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, &ConvertSeven, &OnCallbackPropertyChanged));
}

void CTestDerived::RegisterMarkupClass()
{
    m_pDerivedProperty =
        CXTPMarkupDependencyProperty::Register(L"Derived", CXTPMarkupInt::GetMarkupType(), GetMarkupType());
}

CTestElement::CTestElement()
{
    // A CTestDerived passes through here too and so counts once.
    ++LiveObjects();
}

CTestElement::~CTestElement()
{
    ReleaseAll(m_arrChildren);
    --LiveObjects();
}

void CTestElement::AddChild(CXTPMarkupObject* pChild)
{
    // No reference is added: the caller's own passes to this element, which releases it in its
    // destructor.
    pChild->SetLogicalParent(this);
    m_arrChildren.push_back(pChild);
}

void CTestElement::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                     CXTPMarkupObject* pNewValue)
{
    // The notice holds bare pointers, so logging keeps no value alive; they may be followed only
    // while the objects exist.
    Notices().push_back({this, pProperty, pOldValue, pNewValue});
    CXTPMarkupObject::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

CTestOther::CTestOther()
{
    ++LiveObjects();
}

CTestOther::~CTestOther()
{
    ReleaseAll(m_arrChildren);
    --LiveObjects();
}

void CTestOther::AddChild(CXTPMarkupObject* pChild)
{
    pChild->SetLogicalParent(this);
    m_arrChildren.push_back(pChild);
}

void CTestOther::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                   CXTPMarkupObject* pNewValue)
{
    Notices().push_back({this, pProperty, pOldValue, pNewValue});
}

CTestStringCollection::CTestStringCollection(BOOL bAdopt) : CXTPMarkupCollection(CXTPMarkupString::GetMarkupType())
{
    // With FALSE the collection leaves the logical parent of its items alone.
    m_bLogicalParent = bAdopt;
}

void CTestStringCollection::OnItemAdded(CXTPMarkupObject* pItem, int nIndex)
{
    m_arrAdded.emplace_back(pItem, nIndex);
}

void RegisterTestTypes()
{
    XTPMarkupInitialize();
    // CTestElement is not named because registering the derived class registers its base first.
    CTestDerived::GetMarkupType()->Register();
    CTestOther::GetMarkupType()->Register();
}

} // namespace mktest
