/*
 * Turns the sizes and limits set on columns and rows into plain numbers for a grid's layout. The
 * base class picks the column or the row property by m_bIsColumn, so layout code can treat both
 * alike. Missing values get their fallbacks here: 1* for the size, 0 and INT_MAX for the limits.
 * The preferred and the largest size combine these user values with the running minimum that the
 * layout keeps in each definition.
 */
#include "toolkit/markup/panels/XTPMarkupDefinitionBase.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/values/XTPMarkupGridLength.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <algorithm>
#include <climits>

int CXTPMarkupDefinitionBase::GetUserMinSize() const
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(GetValue(
        m_bIsColumn ? CXTPMarkupColumnDefinition::m_pMinWidthProperty : CXTPMarkupRowDefinition::m_pMinHeightProperty));
    return pValue ? std::max((int)*pValue, 0) : 0;
}

int CXTPMarkupDefinitionBase::GetUserMaxSize() const
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(GetValue(
        m_bIsColumn ? CXTPMarkupColumnDefinition::m_pMaxWidthProperty : CXTPMarkupRowDefinition::m_pMaxHeightProperty));
    // Unlike the minimum, a negative value passes through unchanged; GetMaxOrMinSize then answers
    // with the minimum size, because the maximum lies below it.
    return pValue ? (int)*pValue : INT_MAX;
}

CXTPMarkupGridLength* CXTPMarkupDefinitionBase::GetUserSize() const
{
    return MarkupDynamicCast<CXTPMarkupGridLength>(GetValue(m_bIsColumn ? CXTPMarkupColumnDefinition::m_pWidthProperty
                                                                        : CXTPMarkupRowDefinition::m_pHeightProperty));
}

int CXTPMarkupDefinitionBase::GetUserSizeUnit() const
{
    CXTPMarkupGridLength* pLength = GetUserSize();
    // Star here and 1.0 in GetUserSizeValue match the default registered for Width and Height, so
    // both getters describe the same 1* when no grid length is found.
    return pLength ? pLength->GetUnitType() : CXTPMarkupGridLength::unitTypeStar;
}

double CXTPMarkupDefinitionBase::GetUserSizeValue() const
{
    CXTPMarkupGridLength* pLength = GetUserSize();
    return pLength ? pLength->GetValue() : 1.0;
}

double CXTPMarkupDefinitionBase::GetPreferredSize() const
{
    // The layout's size type decides, not the user's unit, so a star that is being handled as Auto
    // also answers with its minimum. With a minimum of 40 and a measure size of 100, Auto gives 40
    // and the other types give 100.
    if (m_nSizeType == sizeTypeAuto)
        return m_nMinSize;
    return std::max((double)m_nMinSize, m_dMeasureSize);
}

double CXTPMarkupDefinitionBase::GetMaxOrMinSize() const
{
    const int nMax = GetUserMaxSize();
    // With a minimum size of 50, a maximum of 200 gives 200, while a maximum of 30 or none at all
    // gives 50. INT_MAX itself is not returned for an unset maximum.
    return nMax != INT_MAX && nMax >= m_nMinSize ? nMax : m_nMinSize;
}

CXTPMarkupDependencyProperty* CXTPMarkupColumnDefinition::m_pWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupColumnDefinition::m_pMinWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupColumnDefinition::m_pMaxWidthProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"ColumnDefinition", CXTPMarkupColumnDefinition, CXTPMarkupObject,
                      &CXTPMarkupColumnDefinition::RegisterMarkupClass)

void CXTPMarkupColumnDefinition::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    m_pWidthProperty =
        CXTPMarkupDependencyProperty::Register(L"Width", CXTPMarkupGridLength::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(new CXTPMarkupGridLength(1.0)));
    // The limits have no registered default; GetUserMinSize and GetUserMaxSize supply 0 and
    // INT_MAX themselves.
    m_pMinWidthProperty = CXTPMarkupDependencyProperty::Register(L"MinWidth", CXTPMarkupInt::GetMarkupType(), pType);
    m_pMaxWidthProperty = CXTPMarkupDependencyProperty::Register(L"MaxWidth", CXTPMarkupInt::GetMarkupType(), pType);
}

CXTPMarkupColumnDefinition::CXTPMarkupColumnDefinition() : CXTPMarkupDefinitionBase(TRUE)
{
    XTPMarkupInitialize();
}

CXTPMarkupDependencyProperty* CXTPMarkupRowDefinition::m_pHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRowDefinition::m_pMinHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRowDefinition::m_pMaxHeightProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"RowDefinition", CXTPMarkupRowDefinition, CXTPMarkupObject,
                      &CXTPMarkupRowDefinition::RegisterMarkupClass)

void CXTPMarkupRowDefinition::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    m_pHeightProperty =
        CXTPMarkupDependencyProperty::Register(L"Height", CXTPMarkupGridLength::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(new CXTPMarkupGridLength(1.0)));
    m_pMinHeightProperty = CXTPMarkupDependencyProperty::Register(L"MinHeight", CXTPMarkupInt::GetMarkupType(), pType);
    m_pMaxHeightProperty = CXTPMarkupDependencyProperty::Register(L"MaxHeight", CXTPMarkupInt::GetMarkupType(), pType);
}

CXTPMarkupRowDefinition::CXTPMarkupRowDefinition() : CXTPMarkupDefinitionBase(FALSE)
{
    XTPMarkupInitialize();
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupDefinitionCollection, CXTPMarkupCollection, nullptr)

CXTPMarkupDefinitionCollection::CXTPMarkupDefinitionCollection(CXTPMarkupType* pElementType)
    : CXTPMarkupCollection(pElementType)
{
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupColumnDefinitionCollection, CXTPMarkupDefinitionCollection, nullptr)

CXTPMarkupColumnDefinitionCollection::CXTPMarkupColumnDefinitionCollection()
    : CXTPMarkupDefinitionCollection(CXTPMarkupColumnDefinition::GetMarkupType())
{
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupRowDefinitionCollection, CXTPMarkupDefinitionCollection, nullptr)

CXTPMarkupRowDefinitionCollection::CXTPMarkupRowDefinitionCollection()
    : CXTPMarkupDefinitionCollection(CXTPMarkupRowDefinition::GetMarkupType())
{
}
