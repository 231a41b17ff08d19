/*
 * Holds a range and a position, and leaves drawing them to the progress paint manager. Changing a
 * value through a setter redraws the bar at once, while copying and loading write the members
 * directly and redraw nothing. No value is checked or clamped against the others, so whoever draws
 * must cope with a position outside the range.
 */
#include "toolkit/commandbars/controls/XTPControlProgress.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlProgress, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

void CXTPProgressBase::SetRange(int nLower, int nUpper)
{
    // Setting equal values again costs no redraw, which keeps frequent updates cheap.
    if (nLower == m_nLower && nUpper == m_nUpper)
        return;
    m_nLower = nLower;
    m_nUpper = nUpper;
    RedrawProgress();
}

void CXTPProgressBase::SetPos(int nPos)
{
    if (nPos == m_nPos)
        return;
    m_nPos = nPos;
    RedrawProgress();
}

CXTPControlProgress::CXTPControlProgress()
{
    m_nWidth = 100;
}

CXTPProgressPaintManager* CXTPControlProgress::GetProgressPaintManager() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetProgressPaintManager() : nullptr;
}

CSize CXTPControlProgress::GetSize(CDC* /*pDC*/)
{
    CXTPProgressPaintManager* pProgressPaintManager = GetProgressPaintManager();
    // A height set on the control wins, then the paint manager's. With m_nHeight 0 and no progress
    // paint manager the size is 100 by 16 for the default width.
    const int nHeight = m_nHeight > 0 ? m_nHeight : (pProgressPaintManager ? pProgressPaintManager->m_cyProgress : 16);
    return CSize(m_nWidth, nHeight);
}

void CXTPControlProgress::Draw(CDC* pDC)
{
    if (CXTPProgressPaintManager* pProgressPaintManager = GetProgressPaintManager())
        pProgressPaintManager->DrawProgress(pDC, this);
}

void CXTPControlProgress::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    if (CXTPControlProgress* pProgress = DYNAMIC_DOWNCAST(CXTPControlProgress, pControl))
    {
        m_nLower = pProgress->m_nLower;
        m_nUpper = pProgress->m_nUpper;
        m_nPos = pProgress->m_nPos;
    }
}

void CXTPControlProgress::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    // The values pass through LONG copies, which are written back only when loading. The defaults
    // are 0, 100 and 0.
    LONG nLower = m_nLower;
    LONG nUpper = m_nUpper;
    LONG nPos = m_nPos;
    XTPPropExchangeLong(pPX, _T("Min"), &nLower, 0);
    XTPPropExchangeLong(pPX, _T("Max"), &nUpper, 100);
    XTPPropExchangeLong(pPX, _T("Pos"), &nPos, 0);
    if (pPX->IsLoading())
    {
        m_nLower = (int)nLower;
        m_nUpper = (int)nUpper;
        m_nPos = (int)nPos;
    }
}
