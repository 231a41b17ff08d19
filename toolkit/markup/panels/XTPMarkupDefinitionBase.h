// The columns and rows of a grid: their user sizes (Auto, pixels or star shares) with limits, and the
// figures the grid's layout keeps in them while it measures and arranges.
#pragma once

#include "toolkit/markup/core/XTPMarkupCollection.h"

class CXTPMarkupGridLength;

class CXTPMarkupDefinitionBase : public CXTPMarkupObject
{
public:
    // Size types, bits that a span of definitions combines with OR.
    enum SizeType
    {
        sizeTypePixel = 1,
        sizeTypeAuto = 2,
        sizeTypeStar = 4
    };

protected:
    explicit CXTPMarkupDefinitionBase(BOOL bIsColumn) : m_bIsColumn(bIsColumn) {}

public:
    BOOL IsColumn() const { return m_bIsColumn; }
    // MinWidth or MinHeight, 0 when unset (and below 0).
    int GetUserMinSize() const;
    // MaxWidth or MaxHeight, the infinite value when unset.
    int GetUserMaxSize() const;
    // Width or Height; 1* when unset.
    CXTPMarkupGridLength* GetUserSize() const;
    // The user size's unit (a CXTPMarkupGridLength unit type) and its value.
    int GetUserSizeUnit() const;
    double GetUserSizeValue() const;

    // The layout's running minimum, only ever raised.
    void UpdateMinSize(int nMinSize)
    {
        if (nMinSize > m_nMinSize)
            m_nMinSize = nMinSize;
    }
    // The minimum size for an Auto definition, else the larger of it and the measure size.
    double GetPreferredSize() const;
    // The user maximum when it is finite and not below the minimum size, else the minimum size.
    double GetMaxOrMinSize() const;

    int m_nMinSize = 0;
    int m_nSizeType = 0;
    double m_dMeasureSize = 0;
    // Scratch value of the star and distribution steps; the final size after arrange.
    double m_dSizeCache = 0;
    int m_nFinalOffset = 0;

private:
    BOOL m_bIsColumn;
};

class CXTPMarkupColumnDefinition : public CXTPMarkupDefinitionBase
{
    DECLARE_MARKUPCLASS(CXTPMarkupColumnDefinition)

public:
    CXTPMarkupColumnDefinition();

    static CXTPMarkupDependencyProperty* m_pWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMinWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMaxWidthProperty;

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupRowDefinition : public CXTPMarkupDefinitionBase
{
    DECLARE_MARKUPCLASS(CXTPMarkupRowDefinition)

public:
    CXTPMarkupRowDefinition();

    static CXTPMarkupDependencyProperty* m_pHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMinHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMaxHeightProperty;

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupDefinitionCollection : public CXTPMarkupCollection
{
    DECLARE_MARKUPCLASS(CXTPMarkupDefinitionCollection)

public:
    explicit CXTPMarkupDefinitionCollection(CXTPMarkupType* pElementType = nullptr);

    CXTPMarkupDefinitionBase* GetDefinition(int nIndex) const
    {
        return static_cast<CXTPMarkupDefinitionBase*>(GetItem(nIndex));
    }
};

class CXTPMarkupColumnDefinitionCollection : public CXTPMarkupDefinitionCollection
{
    DECLARE_MARKUPCLASS(CXTPMarkupColumnDefinitionCollection)

public:
    CXTPMarkupColumnDefinitionCollection();
};

class CXTPMarkupRowDefinitionCollection : public CXTPMarkupDefinitionCollection
{
    DECLARE_MARKUPCLASS(CXTPMarkupRowDefinitionCollection)

public:
    CXTPMarkupRowDefinitionCollection();
};
