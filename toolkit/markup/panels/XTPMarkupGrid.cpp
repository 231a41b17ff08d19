/*
 * Lays out children in a table of columns and rows. Measuring takes references to the definitions,
 * resets their layout figures, sorts the children into four groups and measures these in an order
 * that settles Auto sizes before the star shares that depend on them. Each child's desired size
 * raises the minimum sizes of the definitions it covers. Arranging turns those minimums and the
 * user sizes into final sizes and offsets, so it relies on the cells and definitions left by the
 * last measure. With no definitions at all, the children share the whole area.
 */
#include "toolkit/markup/panels/XTPMarkupGrid.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/panels/XTPMarkupDefinitionBase.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupGridLength.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <algorithm>

using XTPMarkupLayout::Saturate;
using XTPMarkupLayout::Truncate;

CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pColumnProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pRowProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pColumnSpanProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pRowSpanProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pColumnDefinitionsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pRowDefinitionsProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Grid", CXTPMarkupGrid, CXTPMarkupPanel, &CXTPMarkupGrid::RegisterMarkupClass)

namespace
{

typedef CXTPMarkupDefinitionBase CDefinition;

const double kInfinite = INT_MAX;

// An attached integer of a child, or nDefault when unset.
int AttachedInt(CXTPMarkupUIElement* pChild, CXTPMarkupDependencyProperty* pProperty, int nDefault)
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pChild->GetValue(pProperty));
    return pValue ? (int)*pValue : nDefault;
}

// A star definition's share; one that is not positive shares nothing.
double StarValue(const CDefinition* pDefinition)
{
    const double dStar = pDefinition->GetUserSizeValue();
    // The test is written so that a NaN value also ends up as 0.
    return dStar > 0 ? dStar : 0;
}

// Star definitions before their share is given out: the star in the measure size, and in the size
// cache the most each star unit can take; then, in that order, the running sums of the stars from
// the last one back.
void PrepareStars(std::vector<CDefinition*>& arrStars)
{
    for (CDefinition* pDefinition : arrStars)
    {
        const double dStar = StarValue(pDefinition);
        pDefinition->m_dMeasureSize = dStar;
        pDefinition->m_dSizeCache = dStar == 0 ? 0 : pDefinition->GetMaxOrMinSize() / dStar;
    }
    // The stars that reach their limit first must be served first, so that what they cannot take
    // goes to the rest. Take 1* with a maximum of 50 and 2* with a maximum of 400: the size caches
    // are 50 and 200, so 1* leads.
    std::stable_sort(arrStars.begin(), arrStars.end(),
                     [](const CDefinition* a, const CDefinition* b) { return a->m_dSizeCache < b->m_dSizeCache; });
    double dSum = 0;
    for (auto it = arrStars.rbegin(); it != arrStars.rend(); ++it)
    {
        // Each cache ends up with the stars of its own definition and of those after it. In the
        // example above, 2* gets 2 and 1* gets 3. With a room of 300, StarSize first offers 1* 300
        // * 1 / 3 = 100, cut to 50, and then offers 2* 250 * 2 / 2 = 250.
        dSum += (*it)->m_dMeasureSize;
        (*it)->m_dSizeCache = dSum;
    }
}

// A star's share of the room, within its limits.
int StarSize(const CDefinition* pDefinition, double dRoom)
{
    const double dStar = StarValue(pDefinition);
    // Leaving here keeps a zero sum out of the division below; a positive star is part of its own
    // sum, so that divisor is positive.
    if (dStar == 0)
        return pDefinition->m_nMinSize;
    int nSize = Truncate(std::max(dRoom, 0.0) * dStar / pDefinition->m_dSizeCache);
    nSize = std::min(nSize, pDefinition->GetUserMaxSize());
    // The minimum is applied last and therefore wins over a smaller user maximum.
    return std::max(nSize, pDefinition->m_nMinSize);
}

} // namespace

void CXTPMarkupGrid::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    auto attached = [pType](LPCWSTR lpszName)
    {
        // There is no default value, so BuildCells supplies its own: 0 for a position and 1 for a
        // span.
        return CXTPMarkupDependencyProperty::RegisterAttached(
            lpszName, CXTPMarkupInt::GetMarkupType(), pType,
            new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupGrid::OnCellAttachedChanged));
    };
    m_pColumnProperty = attached(L"Column");
    m_pRowProperty = attached(L"Row");
    m_pColumnSpanProperty = attached(L"ColumnSpan");
    m_pRowSpanProperty = attached(L"RowSpan");
    m_pColumnDefinitionsProperty = CXTPMarkupDependencyProperty::Register(
        L"ColumnDefinitions", CXTPMarkupColumnDefinitionCollection::GetMarkupType(), pType);
    m_pRowDefinitionsProperty = CXTPMarkupDependencyProperty::Register(
        L"RowDefinitions", CXTPMarkupRowDefinitionCollection::GetMarkupType(), pType);
}

CXTPMarkupGrid::CXTPMarkupGrid()
    : m_pColumnDefinitions(new CXTPMarkupColumnDefinitionCollection()),
      m_pRowDefinitions(new CXTPMarkupRowDefinitionCollection())
{
    m_pColumnDefinitions->SetLogicalParent(this);
    m_pRowDefinitions->SetLogicalParent(this);
}

CXTPMarkupGrid::~CXTPMarkupGrid()
{
    // The effective arrays hold references of their own, apart from those of the two collections,
    // so both sets have to be released.
    ReleaseEffectiveDefinitions();
    m_pColumnDefinitions->Release();
    m_pRowDefinitions->Release();
}

void CXTPMarkupGrid::OnCellAttachedChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* /*pArgs*/)
{
    CXTPMarkupUIElement* pElement = MarkupDynamicCast<CXTPMarkupUIElement>(pObject);
    // Cells are rebuilt only during measure, so a changed position or span needs a new one. The
    // value may sit on an object whose visual parent is no grid; then nothing happens.
    if (CXTPMarkupGrid* pGrid = MarkupDynamicCast<CXTPMarkupGrid>(pElement ? pElement->GetVisualParent() : nullptr))
        pGrid->InvalidateMeasure();
}

void CXTPMarkupGrid::SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                       CXTPMarkupObject* pValue)
{
    if (pProperty == m_pColumnDefinitionsProperty || pProperty == m_pRowDefinitionsProperty)
    {
        // Checked before any conversion: a text would otherwise fail with the conversion message.
        const BOOL bColumns = pProperty == m_pColumnDefinitionsProperty;
        CXTPMarkupCollection* pCollection =
            bColumns ? (CXTPMarkupCollection*)MarkupDynamicCast<CXTPMarkupColumnDefinitionCollection>(pValue)
                     : (CXTPMarkupCollection*)MarkupDynamicCast<CXTPMarkupRowDefinitionCollection>(pValue);
        if (!pCollection)
        {
            // A refused value is released before the exception leaves, because the caller's
            // reference has been handed to this method.
            if (pValue)
                pValue->Release();
            // The code below relies on this call not returning, since pCollection is null here.
            CXTPMarkupBuilder::ThrowBuilderException(bColumns ? L"CXTPMarkupColumnDefinitionCollection class expected"
                                                              : L"CXTPMarkupRowDefinitionCollection class expected");
        }
        // Puts the new collection in place and takes over its reference. Definitions used by the
        // last measure outlive the old collection, as the effective arrays still hold them until
        // the next measure.
        auto replace = [this](auto*& pMember, auto* pNew)
        {
            pMember->SetLogicalParent(nullptr);
            pMember->Release();
            pMember = pNew;
            pMember->SetLogicalParent(this);
        };
        if (bColumns)
            replace(m_pColumnDefinitions, static_cast<CXTPMarkupColumnDefinitionCollection*>(pCollection));
        else
            replace(m_pRowDefinitions, static_cast<CXTPMarkupRowDefinitionCollection*>(pCollection));
        return;
    }
    CXTPMarkupPanel::SetPropertyObject(pBuilder, pProperty, pValue);
}

CXTPMarkupDefinitionBase* CXTPMarkupGrid::GetEffectiveColumn(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetEffectiveColumnCount() ? m_arrColumns[nIndex] : nullptr;
}

CXTPMarkupDefinitionBase* CXTPMarkupGrid::GetEffectiveRow(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetEffectiveRowCount() ? m_arrRows[nIndex] : nullptr;
}

void CXTPMarkupGrid::ReleaseEffectiveDefinitions()
{
    for (CDefinitions* pDefinitions : {&m_arrColumns, &m_arrRows})
    {
        for (CDefinition* pDefinition : *pDefinitions)
            pDefinition->Release();
        // Emptying the arrays matters as much as the releases: ArrangeOverride reads an empty
        // column array as a grid without definitions.
        pDefinitions->clear();
    }
}

void CXTPMarkupGrid::SetEffectiveDefinitions(CDefinitions& arrTarget, CXTPMarkupCollection* pCollection, BOOL bColumns)
{
    // An axis without definitions still gets one, so BuildCells can clamp positions to a range
    // that is never empty. The new object's first reference belongs to the array, just like the
    // ones added with AddRef below, and ReleaseEffectiveDefinitions gives back both kinds alike.
    if (pCollection->GetCount() == 0)
    {
        // One default definition: 1*.
        arrTarget.push_back(bColumns ? (CDefinition*)new CXTPMarkupColumnDefinition()
                                     : (CDefinition*)new CXTPMarkupRowDefinition());
        return;
    }
    arrTarget.reserve(pCollection->GetCount());
    for (int i = 0; i < pCollection->GetCount(); ++i)
    {
        CDefinition* pDefinition = static_cast<CDefinition*>(pCollection->GetItem(i));
        pDefinition->AddRef();
        arrTarget.push_back(pDefinition);
    }
}

void CXTPMarkupGrid::InitializeDefinitions(CDefinitions& arrDefinitions, BOOL bTreatStarAsAuto)
{
    for (CDefinition* pDefinition : arrDefinitions)
    {
        // UpdateMinSize can only raise the minimum, so the value from an earlier measure has to be
        // cleared before it is called below.
        pDefinition->m_nMinSize = 0;
        pDefinition->m_nSizeType = 0;
        pDefinition->m_dMeasureSize = 0;
        double dMin = pDefinition->GetUserMinSize();
        const double dMax = pDefinition->GetUserMaxSize();
        // Auto and star leave this infinite, so that only the user's limits bound their measure
        // size at first.
        double dUserValue = kInfinite;
        switch (pDefinition->GetUserSizeUnit())
        {
        case CXTPMarkupGridLength::unitTypeAuto:
            pDefinition->m_nSizeType = CDefinition::sizeTypeAuto;
            break;
        case CXTPMarkupGridLength::unitTypePixel:
            pDefinition->m_nSizeType = CDefinition::sizeTypePixel;
            dUserValue = Truncate(pDefinition->GetUserSizeValue());
            // A pixel size becomes the minimum too. A size of 100 with a maximum of 80 gives 80
            // for both the minimum and the measure size; a user minimum of 120 would raise both to
            // 120.
            dMin = std::max(dMin, std::min(dUserValue, dMax));
            break;
        default:
            // Only the layout's type changes to Auto. The user's unit stays star, and
            // EnsureMinSize and SetFinalSize go by that unit, so the definition takes a star share
            // again when it is arranged.
            pDefinition->m_nSizeType = bTreatStarAsAuto ? CDefinition::sizeTypeAuto : CDefinition::sizeTypeStar;
            break;
        }
        pDefinition->UpdateMinSize(Truncate(dMin));
        pDefinition->m_dMeasureSize = std::max(dMin, std::min(dUserValue, dMax));
    }
}

void CXTPMarkupGrid::BuildCells()
{
    const int nColumns = (int)m_arrColumns.size(), nRows = (int)m_arrRows.size();
    // Null children get a cell as well, left invalid, so that a cell and its child share the same
    // index.
    m_arrCells.assign(m_pChildren->GetCount(), CCell());
    for (std::vector<int>& arrGroup : m_arrGroups)
        arrGroup.clear();
    m_bHasStarCellsU = m_bHasStarCellsV = m_bHasGroup3CellsInAutoRows = FALSE;

    for (int i = 0; i < m_pChildren->GetCount(); ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        if (!pChild)
            continue;
        CCell& cell = m_arrCells[i];
        cell.bValid = TRUE;
        // Positions outside the grid move to the nearest edge: column 5 of three columns becomes
        // 2, and a negative one becomes 0.
        cell.nColumn = std::clamp(AttachedInt(pChild, m_pColumnProperty, 0), 0, nColumns - 1);
        cell.nRow = std::clamp(AttachedInt(pChild, m_pRowProperty, 0), 0, nRows - 1);
        // A span is at least 1 and stops at the last column. A span of 5 starting at column 1 of
        // three columns becomes 2.
        cell.nColumnSpan =
            std::min(std::max(AttachedInt(pChild, m_pColumnSpanProperty, 1), 1), nColumns - cell.nColumn);
        cell.nRowSpan = std::min(std::max(AttachedInt(pChild, m_pRowSpanProperty, 1), 1), nRows - cell.nRow);
        // The types of all the definitions a cell covers are combined, so one star or Auto column
        // among them is enough to set its bit.
        for (int c = cell.nColumn; c < cell.nColumn + cell.nColumnSpan; ++c)
            cell.nSizeTypeU |= m_arrColumns[c]->m_nSizeType;
        for (int r = cell.nRow; r < cell.nRow + cell.nRowSpan; ++r)
            cell.nSizeTypeV |= m_arrRows[r]->m_nSizeType;

        const BOOL bStarU = (cell.nSizeTypeU & CDefinition::sizeTypeStar) != 0;
        const BOOL bStarV = (cell.nSizeTypeV & CDefinition::sizeTypeStar) != 0;
        int nGroup;
        // The group tells what a cell has to wait for. Group 0 touches no star, group 2 only star
        // columns, and group 1 star rows together with Auto but no star columns. Group 3 takes the
        // other cells in star rows, whose columns are either partly star or all pixels.
        if (!bStarV)
        {
            nGroup = bStarU ? 2 : 0;
            // Such a cell sets the height of an Auto row but first needs the width of its star
            // columns. This flag makes MeasureOverride settle the columns before the rows.
            if (bStarU && (cell.nSizeTypeV & CDefinition::sizeTypeAuto))
                m_bHasGroup3CellsInAutoRows = TRUE;
        }
        else
            nGroup = (cell.nSizeTypeU & CDefinition::sizeTypeAuto) && !bStarU ? 1 : 3;
        m_arrGroups[nGroup].push_back(i);
        m_bHasStarCellsU |= bStarU;
        m_bHasStarCellsV |= bStarV;
    }
}

void CXTPMarkupGrid::MeasureCell(CXTPMarkupDrawingContext* pDC, int nCell, BOOL bForceInfinityV)
{
    const CCell& cell = m_arrCells[nCell];
    // A span's room: the Auto definitions' minimum sizes and the others' measure sizes; infinite
    // where only Auto definitions (no star) are spanned.
    auto room = [](const CDefinitions& arrDefinitions, int nStart, int nCount, int nSizeType)
    {
        // A span of Auto and pixel definitions counts as infinite too, since only a star bit turns
        // this off.
        if ((nSizeType & CDefinition::sizeTypeAuto) && !(nSizeType & CDefinition::sizeTypeStar))
            return INT_MAX;
        // An Auto definition with a minimum of 40 and a star resolved to 160 offer a child 200.
        // Stars in the span must therefore have been through ResolveStar before this.
        double dSum = 0;
        for (int i = nStart; i < nStart + nCount; ++i)
        {
            const CDefinition* pDefinition = arrDefinitions[i];
            dSum += pDefinition->m_nSizeType == CDefinition::sizeTypeAuto ? pDefinition->m_nMinSize
                                                                          : pDefinition->m_dMeasureSize;
        }
        return std::max(Truncate(dSum), 0);
    };
    const int nWidth = room(m_arrColumns, cell.nColumn, cell.nColumnSpan, cell.nSizeTypeU);
    // The forced infinite height serves a first pass made while the star rows have no size yet.
    const int nHeight = bForceInfinityV ? INT_MAX : room(m_arrRows, cell.nRow, cell.nRowSpan, cell.nSizeTypeV);
    m_pChildren->GetElement(nCell)->Measure(pDC, CSize(nWidth, nHeight));
}

void CXTPMarkupGrid::MeasureCellsGroup(CXTPMarkupDrawingContext* pDC, const std::vector<int>& arrGroup, BOOL bIgnoreU,
                                       BOOL bForceInfinityV, BOOL bIgnoreV)
{
    struct CSpan
    {
        BOOL bColumns;
        int nStart, nCount, nSize;
    };
    // Spans wait until the cells covering a single definition have raised the minimums. They then
    // have to spread only what is still missing, and the result depends less on the order of the
    // children.
    std::vector<CSpan> arrSpans;
    for (int nCell : arrGroup)
    {
        MeasureCell(pDC, nCell, bForceInfinityV);
        const CCell& cell = m_arrCells[nCell];
        const CSize szDesired = m_pChildren->GetElement(nCell)->GetDesiredSize();
        // A cell that is measured a second time leaves the column minimums as the first pass set
        // them.
        if (!bIgnoreU)
        {
            if (cell.nColumnSpan == 1)
                m_arrColumns[cell.nColumn]->UpdateMinSize(szDesired.cx);
            else
                arrSpans.push_back({TRUE, cell.nColumn, cell.nColumnSpan, (int)szDesired.cx});
        }
        // Heights measured with infinite room are not passed on to the rows.
        if (!bIgnoreV)
        {
            if (cell.nRowSpan == 1)
                m_arrRows[cell.nRow]->UpdateMinSize(szDesired.cy);
            else
                arrSpans.push_back({FALSE, cell.nRow, cell.nRowSpan, (int)szDesired.cy});
        }
    }
    for (const CSpan& span : arrSpans)
        EnsureMinSize(span.bColumns ? m_arrColumns : m_arrRows, span.nStart, span.nCount, span.nSize);
}

// Raises the minimum sizes of a run of definitions until together they hold nRequested. It picks
// one of three ways, by whether the request fits within the preferred sizes, within the largest
// sizes, or in neither.
void CXTPMarkupGrid::EnsureMinSize(CDefinitions& arrDefinitions, int nStart, int nCount, int nRequested)
{
    if (nRequested <= 0 || nCount <= 0)
        return;
    // The pointers are copied so that the sorting below does not reorder the grid's own columns or
    // rows.
    CDefinitions arrRange(arrDefinitions.begin() + nStart, arrDefinitions.begin() + nStart + nCount);
    double dRangeMin = 0, dRangePreferred = 0, dRangeMax = 0, dLargest = 0;
    int nAutoCount = 0;
    for (CDefinition* pDefinition : arrRange)
    {
        dRangeMin += pDefinition->m_nMinSize;
        dRangePreferred += pDefinition->GetPreferredSize();
        // From here on the cache holds the most each definition may take, which the last two cases
        // read.
        pDefinition->m_dSizeCache = pDefinition->GetMaxOrMinSize();
        dRangeMax += pDefinition->m_dSizeCache;
        dLargest = std::max(dLargest, pDefinition->m_dSizeCache);
        if (pDefinition->GetUserSizeUnit() == CXTPMarkupGridLength::unitTypeAuto)
            ++nAutoCount;
    }
    const double dRequested = nRequested;
    auto isAuto = [](const CDefinition* p) { return p->GetUserSizeUnit() == CXTPMarkupGridLength::unitTypeAuto; };

    if (dRequested <= dRangeMin)
        return;
    if (dRequested <= dRangePreferred)
    {
        // The Auto definitions first (by minimum size), then the others by preferred size.
        std::stable_sort(arrRange.begin(), arrRange.end(),
                         [&](const CDefinition* a, const CDefinition* b)
                         {
                             if (isAuto(a) != isAuto(b))
                                 return isAuto(a);
                             return isAuto(a) ? a->m_nMinSize < b->m_nMinSize
                                              : a->GetPreferredSize() < b->GetPreferredSize();
                         });
        double dRemaining = dRequested;
        // Auto definitions keep their minimums here, and the others cover the rest. For a request
        // of 100, an Auto with a minimum of 20 leaves 80 for a star with a minimum of 10 and a
        // preferred size of 200; the star's minimum becomes 80.
        for (int i = 0; i < nAutoCount; ++i)
            dRemaining -= arrRange[i]->m_nMinSize;
        for (int i = nAutoCount; i < nCount; ++i)
        {
            // The smallest preferred size comes first, so its unused part moves on. With 90 left
            // for preferred sizes of 30 and 100, the first takes 30 and the second 60.
            const double dNew = std::min(dRemaining / (nCount - i), arrRange[i]->GetPreferredSize());
            if (dNew > arrRange[i]->m_nMinSize)
                arrRange[i]->UpdateMinSize(Truncate(dNew));
            dRemaining -= dNew;
        }
    }
    else if (dRequested <= dRangeMax)
    {
        // The others first, then the Auto ones, each by its most.
        std::stable_sort(arrRange.begin(), arrRange.end(),
                         [&](const CDefinition* a, const CDefinition* b)
                         {
                             if (isAuto(a) != isAuto(b))
                                 return !isAuto(a);
                             return a->m_dSizeCache < b->m_dSizeCache;
                         });
        const int nOthers = nCount - nAutoCount;
        // Everyone gets the preferred size, and only the amount beyond it is shared out. For a
        // request of 150, take a star with a preferred size of 50 and a most of 80, and an Auto
        // with a minimum of 40 and a most of 100. Of the extra 60, the star takes 30 and reaches
        // 80; the Auto takes the other 30 and reaches 70.
        double dRemaining = dRequested - dRangePreferred;
        for (int i = 0; i < nCount; ++i)
        {
            CDefinition* pDefinition = arrRange[i];
            const double dBase = i < nOthers ? pDefinition->GetPreferredSize() : (double)pDefinition->m_nMinSize;
            const int nLeft = i < nOthers ? nOthers - i : nCount - i;
            const double dNew = std::min(dBase + dRemaining / nLeft, pDefinition->m_dSizeCache);
            pDefinition->UpdateMinSize(Truncate(dNew));
            // The whole-number minimum is subtracted, not dNew, so a fraction lost by truncation
            // passes on to the next definition.
            dRemaining -= pDefinition->m_nMinSize - dBase;
        }
    }
    else
    {
        const double dEqual = dRequested / nCount;
        // This is the sum of all the gaps up to the largest size, so shares in proportion to the
        // gaps add up to the excess. For a request of 180 and mosts of 50 and 100, the excess is
        // 30 and the sum is 50. The first grows by 50 * 30 / 50 to 80, and the second stays at
        // 100.
        const double dDenominator = dLargest * nCount - dRangeMax;
        for (CDefinition* pDefinition : arrRange)
        {
            double dNew = dEqual;
            // Once an equal part reaches the largest size, all get that part: a request of 300
            // over the same two gives 150 each.
            if (dEqual < dLargest)
            {
                dNew = pDefinition->m_dSizeCache;
                if (dDenominator > 0)
                    dNew += (dLargest - pDefinition->m_dSizeCache) * (dRequested - dRangeMax) / dDenominator;
            }
            pDefinition->UpdateMinSize(Truncate(dNew));
        }
    }
}

// Gives the star definitions what the pixel and Auto ones leave. It has to run after the cells
// that can still raise Auto minimums on this axis, because the result is not corrected afterwards.
void CXTPMarkupGrid::ResolveStar(CDefinitions& arrDefinitions, double dAvailable)
{
    double dTaken = 0;
    CDefinitions arrStars;
    for (CDefinition* pDefinition : arrDefinitions)
    {
        if (pDefinition->m_nSizeType == CDefinition::sizeTypePixel)
            dTaken += pDefinition->m_dMeasureSize;
        else if (pDefinition->m_nSizeType == CDefinition::sizeTypeAuto)
            dTaken += pDefinition->m_nMinSize;
        else if (pDefinition->m_nSizeType == CDefinition::sizeTypeStar)
            arrStars.push_back(pDefinition);
    }
    PrepareStars(arrStars);
    for (CDefinition* pDefinition : arrStars)
    {
        const int nSize = StarSize(pDefinition, dAvailable - dTaken);
        pDefinition->m_dMeasureSize = nSize;
        // The room shrinks with each star served, in step with the running sums, so the last one
        // receives what truncation left over. Three equal stars in 100 get 33, 33 and 34.
        dTaken += nSize;
    }
}

// Reads only the minimum sizes and the user's values, which it leaves alone, so it can run again
// for another final size without a new measure.
void CXTPMarkupGrid::SetFinalSize(CDefinitions& arrDefinitions, int nFinalSize)
{
    CDefinitions arrStars, arrOthers;
    double dPreferredTotal = 0;
    for (CDefinition* pDefinition : arrDefinitions)
    {
        if (pDefinition->GetUserSizeUnit() == CXTPMarkupGridLength::unitTypeStar)
            arrStars.push_back(pDefinition);
    }
    // Walking backwards puts the last definitions first in arrOthers, and so earlier in the order
    // used for giving back.
    for (auto it = arrDefinitions.rbegin(); it != arrDefinitions.rend(); ++it)
    {
        CDefinition* pDefinition = *it;
        const int nUnit = pDefinition->GetUserSizeUnit();
        if (nUnit == CXTPMarkupGridLength::unitTypeStar)
            continue;
        const double dUserValue = nUnit == CXTPMarkupGridLength::unitTypeAuto
                                      ? (double)pDefinition->m_nMinSize
                                      : (double)Truncate(pDefinition->GetUserSizeValue());
        // The measured minimum wins over the user's maximum here as well.
        pDefinition->m_dSizeCache =
            std::max((double)pDefinition->m_nMinSize, std::min(dUserValue, (double)pDefinition->GetUserMaxSize()));
        dPreferredTotal += pDefinition->m_dSizeCache;
        arrOthers.push_back(pDefinition);
    }

    PrepareStars(arrStars);
    for (CDefinition* pDefinition : arrStars)
    {
        const int nSize = StarSize(pDefinition, nFinalSize - dPreferredTotal);
        pDefinition->m_dSizeCache = nSize;
        dPreferredTotal += nSize;
    }

    // Minimums can push the stars past the room. Two 1* definitions with minimums of 0 and 80 in a
    // size of 100 get 50 and 80, which makes 130.
    if (dPreferredTotal > nFinalSize)
    {
        // Too much: every definition gives back its part of the excess, as far as its minimum lets
        // it, the stars with the least room to give first.
        std::stable_sort(arrStars.begin(), arrStars.end(),
                         [](const CDefinition* a, const CDefinition* b)
                         { return a->m_dSizeCache - a->m_nMinSize < b->m_dSizeCache - b->m_nMinSize; });
        CDefinitions arrOrder(arrStars);
        arrOrder.insert(arrOrder.end(), arrOthers.begin(), arrOthers.end());
        double dToDistribute = nFinalSize - dPreferredTotal;
        const int nCount = (int)arrOrder.size();
        for (int i = 0; i < nCount; ++i)
        {
            CDefinition* pDefinition = arrOrder[i];
            // The amount is negative, and what one definition cannot give falls to those after it.
            // In the example, the star at 80 is already at its minimum and gives nothing, so the
            // other gives all 30 and ends at 20. If all are at their minimums, the total stays
            // larger than the final size.
            double dNew = pDefinition->m_dSizeCache + dToDistribute / (nCount - i);
            dNew = std::max(dNew, (double)pDefinition->m_nMinSize);
            // No definition may grow in this step.
            dNew = std::min(dNew, pDefinition->m_dSizeCache);
            dToDistribute -= dNew - pDefinition->m_dSizeCache;
            pDefinition->m_dSizeCache = dNew;
        }
    }

    long long nOffset = 0;
    for (CDefinition* pDefinition : arrDefinitions)
    {
        pDefinition->m_nFinalOffset = Saturate(nOffset);
        // Sizes are truncated one by one, exactly as ArrangeOverride does for the right and bottom
        // edges, so neighbouring cells meet without gaps. The wide sum keeps large sizes from
        // overflowing before Saturate.
        nOffset += Truncate(pDefinition->m_dSizeCache);
    }
}

CSize CXTPMarkupGrid::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    // The arrays stay empty when there are no definitions, which is how ArrangeOverride recognises
    // that case.
    ReleaseEffectiveDefinitions();
    m_arrCells.clear();
    if (m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0)
    {
        // Without definitions the children overlay one another.
        CSize szDesired(0, 0);
        for (int i = 0; i < m_pChildren->GetCount(); ++i)
        {
            CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
            if (!pChild)
                continue;
            pChild->Measure(pDC, szAvailableSize);
            szDesired.cx = std::max(szDesired.cx, pChild->GetDesiredSize().cx);
            szDesired.cy = std::max(szDesired.cy, pChild->GetDesiredSize().cy);
        }
        return szDesired;
    }

    SetEffectiveDefinitions(m_arrColumns, m_pColumnDefinitions, TRUE);
    SetEffectiveDefinitions(m_arrRows, m_pRowDefinitions, FALSE);
    // An axis offered 32001 or more sizes its stars by content instead of sharing out the room;
    // each axis decides for itself. This has to come before BuildCells, which reads the size types
    // set here.
    InitializeDefinitions(m_arrColumns, szAvailableSize.cx >= 32001);
    InitializeDefinitions(m_arrRows, szAvailableSize.cy >= 32001);
    BuildCells();

    // These cells depend on no star share, and their sizes feed the Auto minimums that ResolveStar
    // subtracts.
    MeasureCellsGroup(pDC, m_arrGroups[0], FALSE, FALSE, FALSE);
    if (!m_bHasGroup3CellsInAutoRows)
    {
        // No Auto row is waiting for a star column, so the rows can be settled first. Group 1 then
        // has its heights and can set the Auto widths, after which the star columns are resolved
        // for group 2.
        if (m_bHasStarCellsV)
            ResolveStar(m_arrRows, szAvailableSize.cy);
        MeasureCellsGroup(pDC, m_arrGroups[1], FALSE, FALSE, FALSE);
        if (m_bHasStarCellsU)
            ResolveStar(m_arrColumns, szAvailableSize.cx);
        MeasureCellsGroup(pDC, m_arrGroups[2], FALSE, FALSE, FALSE);
    }
    else if (m_arrGroups[1].empty())
    {
        // With no cell in group 1, no Auto column is waiting for a star row. The columns go first,
        // and group 2 then gives the Auto rows their heights before the star rows share the rest.
        if (m_bHasStarCellsU)
            ResolveStar(m_arrColumns, szAvailableSize.cx);
        MeasureCellsGroup(pDC, m_arrGroups[2], FALSE, FALSE, FALSE);
        if (m_bHasStarCellsV)
            ResolveStar(m_arrRows, szAvailableSize.cy);
    }
    else
    {
        // Both kinds of cell are present and wait for each other: group 1 needs star heights,
        // while group 2 needs widths that depend on group 1. Measuring group 1 with infinite
        // height, for its widths alone, breaks the circle.
        MeasureCellsGroup(pDC, m_arrGroups[1], FALSE, TRUE, TRUE);
        if (m_bHasStarCellsU)
            ResolveStar(m_arrColumns, szAvailableSize.cx);
        MeasureCellsGroup(pDC, m_arrGroups[2], FALSE, FALSE, FALSE);
        if (m_bHasStarCellsV)
            ResolveStar(m_arrRows, szAvailableSize.cy);
        // The star rows are now known, so group 1 is measured again with its real heights, and
        // only the rows take up the result.
        MeasureCellsGroup(pDC, m_arrGroups[1], TRUE, FALSE, FALSE);
    }
    MeasureCellsGroup(pDC, m_arrGroups[3], FALSE, FALSE, FALSE);

    // The desired size adds up the minimums, not the star shares: a lone 1* column offered 500
    // with a child 60 wide asks for 60.
    long long nWidth = 0, nHeight = 0;
    for (CDefinition* pDefinition : m_arrColumns)
        nWidth += pDefinition->m_nMinSize;
    for (CDefinition* pDefinition : m_arrRows)
        nHeight += pDefinition->m_nMinSize;
    return CSize(Saturate(nWidth), Saturate(nHeight));
}

CSize CXTPMarkupGrid::ArrangeOverride(CSize szFinalSize)
{
    const int nChildren = m_pChildren->GetCount();
    // A child count that differs from the last measure means the cells no longer match the
    // children by index, so they are not used.
    if (m_arrColumns.empty() || (int)m_arrCells.size() != nChildren)
    {
        for (int i = 0; i < nChildren; ++i)
        {
            if (CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i))
                pChild->Arrange(CRect(0, 0, szFinalSize.cx, szFinalSize.cy));
        }
        return szFinalSize;
    }

    // Both axes are settled before any child is placed, as each rectangle needs offsets and sizes
    // from both.
    SetFinalSize(m_arrColumns, szFinalSize.cx);
    SetFinalSize(m_arrRows, szFinalSize.cy);
    // Returns the far edge of a span, not its length, because CRect takes right and bottom. An
    // offset of 30 with sizes of 50 and 20 gives 100.
    auto extent = [](const CDefinitions& arrDefinitions, int nStart, int nCount)
    {
        long long nSum = arrDefinitions[nStart]->m_nFinalOffset;
        for (int i = nStart; i < nStart + nCount; ++i)
            nSum += Truncate(arrDefinitions[i]->m_dSizeCache);
        return Saturate(nSum);
    };
    for (int i = 0; i < nChildren; ++i)
    {
        CXTPMarkupUIElement* pChild = m_pChildren->GetElement(i);
        const CCell& cell = m_arrCells[i];
        // A slot that was null during measure has no position, even if it holds a child by now.
        if (!pChild || !cell.bValid)
            continue;
        pChild->Arrange(CRect(m_arrColumns[cell.nColumn]->m_nFinalOffset, m_arrRows[cell.nRow]->m_nFinalOffset,
                              extent(m_arrColumns, cell.nColumn, cell.nColumnSpan),
                              extent(m_arrRows, cell.nRow, cell.nRowSpan)));
    }
    return szFinalSize;
}
