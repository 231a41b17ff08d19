/*
 * Registers three attached properties and their metadata, and turns the text of one of them into
 * an enumeration value. Nothing here calls ConvertTabNavigation: it is handed to the TabNavigation
 * metadata as a converter. The message handler declines whatever it is given, so the object's
 * remaining duty is to give back the two focus references it may hold.
 */
#include "toolkit/markup/elements/XTPMarkupKeyboardNavigation.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <climits>

CXTPMarkupDependencyProperty* CXTPMarkupKeyboardNavigation::m_pIsTabStopProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupKeyboardNavigation::m_pTabNavigationProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupKeyboardNavigation::m_pTabIndexProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"KeyboardNavigation", CXTPMarkupKeyboardNavigation, CXTPMarkupObject,
                      &CXTPMarkupKeyboardNavigation::RegisterMarkupClass)

void CXTPMarkupKeyboardNavigation::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    m_pIsTabStopProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"IsTabStop", CXTPMarkupBool::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateTrueValue()));
    // Unlike the other two, this property has no default object; its metadata carries only the
    // converter.
    m_pTabNavigationProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"TabNavigation", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupKeyboardNavigation::ConvertTabNavigation));
    // The default is the largest int, so in ascending order an element without a TabIndex comes
    // after those with a smaller one.
    m_pTabIndexProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"TabIndex", CXTPMarkupInt::GetMarkupType(), pType, new CXTPMarkupPropertyMetadata(new CXTPMarkupInt(INT_MAX)));
}

CXTPMarkupKeyboardNavigation::CXTPMarkupKeyboardNavigation(CXTPMarkupContext* pContext) : m_pMarkupContext(pContext) {}

CXTPMarkupKeyboardNavigation::~CXTPMarkupKeyboardNavigation()
{
    // Either reference may be null; each one that is set is released once.
    if (m_pFocused)
        m_pFocused->Release();
    if (m_pLastFocused)
        m_pLastFocused->Release();
}

BOOL CXTPMarkupKeyboardNavigation::OnWndMsg(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                            LRESULT* /*pResult*/)
{
    // FALSE reports the message as not handled, and since *pResult is not written the caller must
    // not rely on it.
    return FALSE;
}

CXTPMarkupObject* CXTPMarkupKeyboardNavigation::ConvertTabNavigation(CXTPMarkupContext* /*pContext*/,
                                                                     CXTPMarkupObject* pValue)
{
    static const CXTPMarkupBuilder::NamedValue kTable[] = {
        {L"Continue", tabNavigationContinue}, {L"Once", tabNavigationOnce},           {L"Cycle", tabNavigationCycle},
        {L"None", tabNavigationNone},         {L"Contained", tabNavigationContained}, {L"Local", tabNavigationLocal},
    };
    int nValue = 0;
    // The result of the lookup has to be tested, not nValue: nValue starts at 0, which is also
    // tabNavigationContinue, so an unknown text would otherwise pass for "Continue".
    if (!CXTPMarkupBuilder::LookupNamedValue(pValue, kTable, (int)(sizeof(kTable) / sizeof(kTable[0])), nValue))
        return nullptr;
    return CXTPMarkupEnum::CreateValue(nValue);
}
