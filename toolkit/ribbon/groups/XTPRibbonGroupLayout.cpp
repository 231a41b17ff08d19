// The layout of one ribbon group: its controls as columns of large or stacked buttons, or as
// tool-bar-like rows (ControlsGrouping), and the steps that make a group narrower when the groups of
// a tab do not fit.
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"

#include <algorithm>

namespace
{

// A grouped layout that never wraps by width.
constexpr int kNoLimit = 32000;
// The room between the columns of two control groups, and between two control groups in a row.
constexpr int kColumnGroupGap = 6;
constexpr int kRowGroupGap = 3;
// A group whose controls are narrower than this gives up no caption width.
constexpr int kMinCaptionReduceWidth = 17;

using Records = std::vector<XTP_RIBBON_CONTROL_LAYOUT>;

BOOL IsGallery(const XTP_RIBBON_CONTROL_LAYOUT& record)
{
    return record.pControl->GetType() == xtpControlGallery;
}

// Whether the image manager holds an icon of that width for the control.
BOOL HasLargeIcon(CXTPControl* pControl, int nLargeWidth)
{
    const int nIconId = pControl->GetResolvedIconId();
    if (nIconId < 1)
        return FALSE;
    CXTPImageManager* pImageManager = pControl->GetImageManager();
    return pImageManager && pImageManager->HasIcon((UINT)nIconId, nLargeWidth);
}

// Marks where the rows start. A record may start a row when it allows a break: always with
// xtpFlagWrapRow, else once its run no longer fits under the limit (bOnce: only the first such).
int Wrap(Records& records, int nLimit, BOOL bOnce)
{
    int x = 0;
    int nBreaks = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        XTP_RIBBON_CONTROL_LAYOUT& record = records[i];
        record.bWrap = FALSE;
        BOOL bBreak = FALSE;
        if (i > 0 && record.bBreakAllowed)
        {
            if (record.pControl->GetFlags() & xtpFlagWrapRow)
                bBreak = TRUE;
            else if (x + record.nRunWidth >= nLimit)
                bBreak = !bOnce || nBreaks == 0;
        }
        if (bBreak)
        {
            record.bWrap = TRUE;
            ++nBreaks;
            x = record.szControl.cx;
        }
        else
        {
            x += (record.bBeginGroup && i > 0 ? kRowGroupGap : 0) + record.szControl.cx;
        }
    }
    return nBreaks;
}

// Places the records in the rows Wrap marked; the widest row + 4.
int RowLayout(Records& records)
{
    int x = 0;
    int y = 0;
    int nTallest = 0;
    int nWidest = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        XTP_RIBBON_CONTROL_LAYOUT& record = records[i];
        if (record.bWrap)
        {
            y += nTallest;
            x = 0;
        }
        else if (record.bBeginGroup && i > 0)
        {
            x += kRowGroupGap;
        }
        record.rcControl.SetRect(x + 2, y, x + 2 + record.szControl.cx, y + record.szControl.cy);
        x += record.szControl.cx;
        nTallest = std::max(nTallest, (int)record.szControl.cy);
        nWidest = std::max(nWidest, x);
    }
    return nWidest + 4;
}

// Three rows as even as the break points allow: the smallest width limit that still gives no more
// than two breaks. FALSE when the records cannot make three rows.
BOOL ThreeRows(Records& records)
{
    const int nSingle = RowLayout(records);
    const int nBreaks = Wrap(records, 0, FALSE);
    if (nBreaks < 2)
        return FALSE;
    if (nBreaks == 2 || nSingle < 1)
        return TRUE;
    int nLow = 0;
    int nHigh = nSingle;
    while (nLow < nHigh)
    {
        const int nMid = (nLow + nHigh) / 2;
        if (Wrap(records, nMid, FALSE) >= 3)
        {
            if (nLow == nMid)
            {
                Wrap(records, nHigh, FALSE);
                return TRUE;
            }
            nLow = nMid;
        }
        else
        {
            nHigh = nMid;
        }
    }
    return TRUE;
}

// Scans the runs of nRows adjacent records from the right end leftwards: a run ends at a record of
// index 2 or more that allows no break, no record of it but the leftmost allows one, and it holds
// no gallery. The first run the predicate accepts: its first index, else -1.
template <class Pred>
int FindRun(const Records& records, int nRows, Pred pred)
{
    const int nCount = (int)records.size();
    for (int nLast = nCount - 1; nLast >= 2; --nLast)
    {
        const int nFirst = nLast - nRows + 1;
        if (nFirst < 0)
            break;
        BOOL bRun = TRUE;
        for (int i = nFirst; i <= nLast && bRun; ++i)
        {
            if ((i > nFirst && records[i].bBreakAllowed) || IsGallery(records[i]))
                bRun = FALSE;
        }
        if (bRun && pred(nFirst, nLast))
            return nFirst;
    }
    return -1;
}

void SetRunStyle(Records& records, int nFirst, int nRows, XTPButtonStyle style)
{
    for (int i = nFirst; i < nFirst + nRows; ++i)
        records[i].pControl->SetFallbackStyle(style);
}

} // namespace

// ---- measures ----

void CXTPRibbonGroup::InitLayoutMetrics(XTP_RIBBON_GROUP_LAYOUT& layout) const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    layout.nCaptionHeight = GetCaptionHeight();
    layout.nRowHeight = CXTPRibbonMetrics::GetControlHeight(pPaintManager);
    layout.nGroupsHeight =
        m_pRibbonBar ? m_pRibbonBar->GetFullGroupsHeight() : 3 * layout.nRowHeight + layout.nCaptionHeight + 10;
    layout.nAreaHeight = layout.nGroupsHeight - 9 - layout.nCaptionHeight;
    const int nButtonHeight = m_pRibbonBar ? m_pRibbonBar->GetButtonSize().cy : layout.nRowHeight;
    // The button size comes from outside: a height below 1 leaves one row per column.
    layout.nRowsPerColumn = nButtonHeight < 1 ? 1 : (layout.nGroupsHeight - 2 - layout.nCaptionHeight) / nButtonHeight;
}

// ---- sizes kept between passes ----

void CXTPRibbonGroup::SetMeasureContext(const XTP_MEASURE_CONTEXT& context)
{
    m_bMeasureContextGiven = TRUE;
    if (context == m_measureContext)
        return;
    m_measureContext = context;
    m_arrMeasured.clear();
    m_nMeasuredMinWidth = -1;
    m_nMeasuredPopupWidth = -1;
}

XTP_RIBBON_MEASURED_CONTROL* CXTPRibbonGroup::GetMeasured(int nIndex, CXTPControl* pControl)
{
    if (!m_pLayout || !m_pLayout->bKeepSizes || !XTPIsSizeKept(pControl))
        return nullptr;
    if (nIndex >= (int)m_arrMeasured.size())
        m_arrMeasured.resize(GetCount());
    XTP_RIBBON_MEASURED_CONTROL& measured = m_arrMeasured[nIndex];
    // Stamps are never handed out twice: an equal stamp is the same control, unchanged.
    if (measured.nStamp != pControl->GetMeasureStamp())
    {
        measured = XTP_RIBBON_MEASURED_CONTROL();
        measured.nStamp = pControl->GetMeasureStamp();
    }
    return &measured;
}

CSize CXTPRibbonGroup::MeasureControl(CDC* pDC, const XTP_RIBBON_CONTROL_LAYOUT& record)
{
    CXTPControl* pControl = record.pControl;
    XTP_RIBBON_MEASURED_CONTROL* pMeasured = GetMeasured(record.nIndex, pControl);
    if (!pMeasured)
        return pControl->GetSize(pDC);
    const XTPButtonStyle style = pControl->GetStyle();
    for (int i = 0; i < pMeasured->nSizes; ++i)
    {
        if (pMeasured->styles[i] == style)
            return pMeasured->sizes[i];
    }
    const CSize size = pControl->GetSize(pDC);
    // Kept only when measuring changed nothing it was keyed on.
    if (pMeasured->nStamp == pControl->GetMeasureStamp() && pMeasured->nSizes < (int)std::size(pMeasured->styles))
    {
        pMeasured->styles[pMeasured->nSizes] = style;
        pMeasured->sizes[pMeasured->nSizes] = size;
        ++pMeasured->nSizes;
    }
    return size;
}

BOOL CXTPRibbonGroup::HasLargeIconKept(int nIndex, CXTPControl* pControl, int nLargeWidth)
{
    XTP_RIBBON_MEASURED_CONTROL* pMeasured = GetMeasured(nIndex, pControl);
    if (!pMeasured)
        return HasLargeIcon(pControl, nLargeWidth);
    if (pMeasured->nLargeIcon < 0)
        pMeasured->nLargeIcon = HasLargeIcon(pControl, nLargeWidth) ? 1 : 0;
    return pMeasured->nLargeIcon;
}

int CXTPRibbonGroup::MeasureMinimumWidth(CDC* pDC)
{
    // A group class of its own may measure its caption from state of its own.
    if (!m_pLayout->bKeepSizes || GetRuntimeClass() != RUNTIME_CLASS(CXTPRibbonGroup))
        return GetMinimumWidth(pDC);
    if (m_nMeasuredMinWidth < 0 || m_strMeasuredCaption != m_strCaption ||
        m_bMeasuredOptionButton != m_bShowOptionButton)
    {
        m_nMeasuredMinWidth = GetMinimumWidth(pDC);
        m_strMeasuredCaption = m_strCaption;
        m_bMeasuredOptionButton = m_bShowOptionButton;
        m_nMeasuredPopupWidth = -1; // measured from the same caption
    }
    return m_nMeasuredMinWidth;
}

int CXTPRibbonGroup::MeasurePopupWidth(CDC* pDC)
{
    CXTPControl* pPopup = m_pControlGroupPopup;
    if (!m_pLayout->bKeepSizes || pPopup->GetRuntimeClass() != RUNTIME_CLASS(CXTPRibbonGroupControlPopup) ||
        m_strMeasuredCaption != m_strCaption)
        return pPopup->GetSize(pDC).cx;
    if (m_nMeasuredPopupWidth < 0 || m_nMeasuredPopupStamp != pPopup->GetMeasureStamp())
    {
        const ULONGLONG nStamp = pPopup->GetMeasureStamp();
        m_nMeasuredPopupWidth = pPopup->GetSize(pDC).cx;
        m_nMeasuredPopupStamp = nStamp;
    }
    return m_nMeasuredPopupWidth;
}

// ---- the pass ----

void CXTPRibbonGroup::BeginLayout(CDC* pDC)
{
    m_pLayout = std::make_unique<XTP_RIBBON_GROUP_LAYOUT>();
    if (!m_bMeasureContextGiven)
        SetMeasureContext(XTP_MEASURE_CONTEXT::Of(m_pParent));
    m_bMeasureContextGiven = FALSE;
    // Sizes are kept only for the bar the context was read from, and for a pass on some DC.
    m_pLayout->bKeepSizes = pDC && m_measureContext.bValid && m_measureContext.pBar == m_pParent;
    InitLayoutMetrics(*m_pLayout);
    m_pLayout->nMinWidth = MeasureMinimumWidth(pDC);
    m_pLayout->bWasCollapsed = m_bCollapsed;

    const int nLargeWidth = m_pParent ? m_pParent->GetLargeIconSize().cx : 32;
    Records& records = m_pLayout->records;
    records.reserve(m_arrControls.GetSize());
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible(xtpHideWrap))
            continue;
        pControl->SetFallbackStyle(xtpButtonAutomatic);
        if (!m_bControlsGrouping && pControl->GetOwnStyle() == xtpButtonAutomatic &&
            pControl->GetType() != xtpControlGallery)
        {
            pControl->SetFallbackStyle(HasLargeIconKept(i, pControl, nLargeWidth) ? xtpButtonIconAndCaptionBelow
                                                                                  : xtpButtonIconAndCaption);
        }
        XTP_RIBBON_CONTROL_LAYOUT record;
        record.rcControl = pControl->GetRect();
        record.rcRow.SetRectEmpty();
        record.pControl = pControl;
        record.nIndex = i;
        record.szControl = MeasureControl(pDC, record);
        record.bBeginGroup = pControl->GetBeginGroup();
        record.bBreakAllowed = record.bBeginGroup || (pControl->GetFlags() & xtpFlagWrapRow) != 0;
        record.style = pControl->GetStyle();
        records.push_back(record);
    }
    m_bCollapsed = FALSE;
    m_nRowCount = 2;
}

int CXTPRibbonGroup::CalcWidth(CDC* pDC)
{
    if (!m_pLayout)
        return 0;
    m_pLayout->nSpentLevels = 0;
    if (m_bCollapsed)
    {
        if (m_pLayout->nPopupWidth < 0)
            m_pLayout->nPopupWidth = MeasurePopupWidth(pDC);
        m_pLayout->nContentWidth = m_pLayout->nPopupWidth - 5;
        return m_pLayout->nContentWidth;
    }
    m_pLayout->nContentWidth = m_bControlsGrouping ? CalcGroupedLayout() : CalcColumnLayout(pDC);
    return std::max(m_pLayout->nContentWidth, m_pLayout->nMinWidth);
}

int CXTPRibbonGroup::CalcColumnLayout(CDC* pDC)
{
    Records& records = m_pLayout->records;
    const int nAreaHeight = m_pLayout->nAreaHeight;
    int x = 2;
    int nColumnWidth = 0;
    int nRight = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        XTP_RIBBON_CONTROL_LAYOUT& record = records[i];
        const XTPButtonStyle style = record.pControl->GetStyle();
        if (style != record.style)
        {
            record.style = style;
            record.szControl = MeasureControl(pDC, record);
        }
        if (record.bBeginGroup && i > 0)
            x += kColumnGroupGap;
        const int cx = record.szControl.cx;
        const int cy = record.szControl.cy;
        int nTop = 0;
        if (i > 0 && !record.bBreakAllowed && style != xtpButtonIconAndCaptionBelow &&
            records[i - 1].rcControl.bottom + cy <= nAreaHeight)
        {
            nTop = records[i - 1].rcControl.bottom;
            nColumnWidth = std::max(nColumnWidth, cx);
        }
        else
        {
            x += nColumnWidth;
            nColumnWidth = cx;
        }
        record.rcControl.SetRect(x, nTop, x + cx, nTop + cy);
        nRight = std::max(nRight, (int)record.rcControl.right);
    }
    return nRight + 2;
}

int CXTPRibbonGroup::CalcGroupedLayout()
{
    Records& records = m_pLayout->records;
    int nRun = 0;
    for (size_t i = records.size(); i-- > 0;)
    {
        nRun += records[i].szControl.cx;
        records[i].nRunWidth = nRun;
        if (records[i].bBreakAllowed)
            nRun = 0;
    }

    const int nAreaHeight = m_pLayout->nAreaHeight;
    const int nRowHeight = m_pLayout->nRowHeight;
    int nRows = Wrap(records, kNoLimit, TRUE) + 1;
    if (nRows == 1)
    {
        const int nSingle = RowLayout(records);
        if (nAreaHeight < 2 * nRowHeight)
            Wrap(records, kNoLimit, TRUE);
        else if (nAreaHeight >= 3 * nRowHeight && m_nRowCount == 3 && ThreeRows(records))
            nRows = 3;
        else
            nRows = Wrap(records, nSingle / 2, TRUE) + 1;
    }
    const int nContent = RowLayout(records);

    // The spare height goes evenly above, between and below the rows.
    const int nSpare = nAreaHeight - nRows * nRowHeight;
    int nOffset = (nSpare + 1) / (nRows + 1);
    int nRemaining = nRows;
    for (size_t i = 0; i < records.size(); ++i)
    {
        if (i > 0 && records[i].bWrap && nRemaining > 0)
        {
            nOffset += (nSpare - nOffset) / nRemaining;
            --nRemaining;
        }
        records[i].rcControl.OffsetRect(0, nOffset);
    }
    return nContent;
}

BOOL CXTPRibbonGroup::Reduce(int nLevel, int nExcess)
{
    if (!m_pLayout || nLevel < 0 || nLevel > 3 || (m_pLayout->nSpentLevels & (1u << nLevel)))
        return FALSE;
    if (ReduceStep(nLevel, nExcess))
    {
        m_pLayout->nSpentLevels = 0;
        return TRUE;
    }
    m_pLayout->nSpentLevels |= 1u << nLevel;
    return FALSE;
}

BOOL CXTPRibbonGroup::ReduceStep(int nLevel, int nExcess)
{
    XTP_RIBBON_GROUP_LAYOUT& layout = *m_pLayout;
    Records& records = layout.records;

    // A caption wider than the controls only gives up its own width.
    if (layout.nContentWidth < layout.nMinWidth)
    {
        if (nLevel != 2 || layout.nContentWidth < kMinCaptionReduceWidth)
            return FALSE;
        layout.nMinWidth = std::max(layout.nContentWidth, layout.nMinWidth - nExcess);
        return TRUE;
    }

    const int nRows = layout.nRowsPerColumn;
    // How many controls of the run [nFirst, nLast] have the style.
    auto countOfStyle = [&](int nFirst, int nLast, XTPButtonStyle style)
    {
        int nCount = 0;
        for (int i = nFirst; i <= nLast; ++i)
            nCount += records[i].pControl->GetStyle() == style ? 1 : 0;
        return nCount;
    };
    // Gives the first run the predicate accepts the style; whether there was one.
    auto restyleRun = [&](auto pred, XTPButtonStyle style)
    {
        const int nFirst = FindRun(records, nRows, pred);
        if (nFirst < 0)
            return FALSE;
        SetRunStyle(records, nFirst, nRows, style);
        return TRUE;
    };

    switch (nLevel)
    {
    case 0:
        if (m_bControlsGrouping || m_nAllowReduceLevel < 1 || nRows < 2)
            return FALSE;
        return restyleRun([&](int nFirst, int nLast)
                          { return countOfStyle(nFirst, nLast, xtpButtonIconAndCaptionBelow) == nRows; },
                          xtpButtonIconAndCaption);
    case 1:
        if (m_bControlsGrouping)
        {
            if (m_nRowCount != 2 || m_nAllowReduceLevel < 2)
                return FALSE;
            m_nRowCount = 3;
            return TRUE;
        }
        if (m_nAllowReduceLevel <= 1 || nRows <= 1)
            return FALSE;
        return restyleRun([&](int nFirst, int nLast)
                          { return countOfStyle(nFirst, nLast, xtpButtonIconAndCaptionBelow) > 0; },
                          xtpButtonIconAndCaption);
    case 2:
    {
        if (m_bControlsGrouping)
            return FALSE;
        // A column of stacked buttons becomes icons only.
        auto isStackedColumn = [&](int nFirst, int nLast)
        {
            for (int i = nFirst + 1; i <= nLast; ++i)
            {
                if (records[i].rcControl.left != records[nFirst].rcControl.left)
                    return false;
            }
            return countOfStyle(nFirst, nLast, xtpButtonIconAndCaption) == nRows;
        };
        if (m_nAllowReduceLevel > 2 && nRows >= 2 && (int)records.size() > nRows &&
            restyleRun(isStackedColumn, xtpButtonIcon))
            return TRUE;
        if (m_nAllowReduceLevel < 3)
            return FALSE;
        for (size_t i = records.size(); i-- > 0;)
        {
            if (IsGallery(records[i]) && records[i].pControl->GetStyle() != xtpButtonIconAndCaptionBelow)
            {
                records[i].pControl->SetFallbackStyle(xtpButtonIconAndCaptionBelow);
                return TRUE;
            }
        }
        return FALSE;
    }
    case 3:
        if (records.size() < 2 || m_bCollapsed || m_nAllowReduceLevel <= 3)
            return FALSE;
        m_bCollapsed = TRUE;
        for (XTP_RIBBON_CONTROL_LAYOUT& record : records)
            record.bHide = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CXTPRibbonGroup::ExpandGallery(int nSpare)
{
    if (!m_pLayout)
        return FALSE;
    Records& records = m_pLayout->records;
    for (size_t i = records.size(); i-- > 0;)
    {
        auto* pGallery = DYNAMIC_DOWNCAST(CXTPControlGallery, records[i].pControl);
        // Resizable across: bit 0 of the resize flags (the gallery answers none while shown as a
        // button or without items).
        if (!pGallery || pGallery->IsShowAsButton() || pGallery->GetItemCount() < 1 ||
            !(pGallery->IsCustomizeResizeAllowed() & 1))
            continue;
        const int nItemWidth = pGallery->GetItems() ? pGallery->GetItems()->GetItemSize().cx : 0;
        const CRect rcBorders = pGallery->GetBorders();
        const int nMaxWidth = pGallery->GetItemCount() * nItemWidth + rcBorders.left + rcBorders.right;
        const int nWidth = records[i].szControl.cx;
        if (nItemWidth < 1 || nItemWidth > nSpare || nWidth + nItemWidth > nMaxWidth)
            return FALSE;
        records[i].szControl.cx = std::min(nWidth + nSpare / nItemWidth * nItemWidth, nMaxWidth);
        return TRUE;
    }
    return FALSE;
}

void CXTPRibbonGroup::Reposition(int nWidth, int x, int y)
{
    if (!m_pLayout)
        return;
    XTP_RIBBON_GROUP_LAYOUT& layout = *m_pLayout;
    const int nGroupsHeight = layout.nGroupsHeight;
    const int nCaptionHeight = layout.nCaptionHeight;

    int nOffsetX = 2;
    // Controls narrower than a caption of the group's full width stand centred under it.
    if (m_bControlsCentering && layout.nContentWidth < layout.nMinWidth && nWidth == layout.nMinWidth)
        nOffsetX = (layout.nMinWidth - layout.nContentWidth) / 2 + 2;

    const CRect rcArea(x, y, x + nWidth, y + nGroupsHeight - 7 - nCaptionHeight);
    for (XTP_RIBBON_CONTROL_LAYOUT& record : layout.records)
    {
        if (record.bHide)
            continue;
        record.rcControl.OffsetRect(x + nOffsetX, y + 2);
        record.rcRow = rcArea;
    }

    if (m_bControlsCentering && !m_bControlsGrouping)
    {
        // Each column's controls spread evenly over the height.
        const int nHeight = nGroupsHeight - 7 - nCaptionHeight - 3;
        Records& records = layout.records;
        for (size_t nFirst = 0; nFirst < records.size();)
        {
            size_t nEnd = nFirst;
            int nSum = 0;
            while (nEnd < records.size() && records[nEnd].rcControl.left == records[nFirst].rcControl.left)
                nSum += records[nEnd++].rcControl.Height();
            if (!records[nFirst].bHide && nSum < nHeight)
            {
                const int nGap = (nHeight - nSum) / (int)(nEnd - nFirst + 1);
                for (size_t k = nFirst; k < nEnd; ++k)
                    records[k].rcControl.OffsetRect(0, (int)(k - nFirst + 1) * nGap);
            }
            nFirst = nEnd;
        }
    }

    SetRect(CRect(x, y, x + nWidth + 5, y + nGroupsHeight - 7));
}

void CXTPRibbonGroup::EndLayout()
{
    if (!m_pLayout)
        return;
    const Records& records = m_pLayout->records;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const XTP_RIBBON_CONTROL_LAYOUT& record = records[i];
        CXTPControl* pControl = record.pControl;
        pControl->SetHideFlag(xtpHideWrap, record.bHide);
        pControl->SetRowRect(record.rcRow);
        if (!record.bHide)
            pControl->SetRect(record.rcControl);
        pControl->SetWrap(i == 0 || record.bWrap);
    }
    if (m_pLayout->bWasCollapsed && !m_bCollapsed && m_pRibbonBar)
        m_pRibbonBar->SetGroupExpanded(TRUE);
    m_pLayout.reset();
}

// ---- joined buttons ----

IXTPRibbonControlGroupsPaint::Segment CXTPRibbonGroup::GetControlSegment(const CXTPControl* pControl)
{
    const CXTPRibbonGroup* pGroup = pControl ? pControl->GetRibbonGroup() : nullptr;
    if (!pGroup || !pGroup->m_bControlsGrouping || !pControl->IsVisible())
        return IXTPRibbonControlGroupsPaint::segmentNone;
    // The segment's neighbours: the visible controls before and after it, unless a segment
    // starts at them.
    BOOL bFound = FALSE;
    BOOL bFirst = TRUE;
    BOOL bLast = TRUE;
    BOOL bStart = TRUE; // the next visible control starts a segment
    for (int i = 0; i < pGroup->GetCount(); ++i)
    {
        CXTPControl* pItem = pGroup->m_arrControls[i];
        if (!pItem->IsVisible())
            continue;
        const BOOL bStartsSegment = bStart || pItem->GetBeginGroup() || pItem->GetWrap();
        bStart = FALSE;
        if (bFound)
        {
            bLast = bStartsSegment;
            break;
        }
        if (pItem == pControl)
        {
            bFound = TRUE;
            bFirst = bStartsSegment;
        }
    }
    if (!bFound)
        return IXTPRibbonControlGroupsPaint::segmentNone;
    if (bFirst && bLast)
        return IXTPRibbonControlGroupsPaint::segmentSingle;
    if (bFirst)
        return IXTPRibbonControlGroupsPaint::segmentLeft;
    return bLast ? IXTPRibbonControlGroupsPaint::segmentRight : IXTPRibbonControlGroupsPaint::segmentCenter;
}
