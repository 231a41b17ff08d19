/*
 * Paints a progress bar from the skin's pictures in three layers: the track, the filled body and a
 * short edge at the fill's end. DrawProgress asks the control for its rectangle, range and
 * position on each call and stops early when a picture or the room for it is missing.
 */
#include "toolkit/themes/XTPProgressOffice2007Theme.h"

#include "toolkit/commandbars/controls/XTPProgressBase.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/themes/XTPOffice2007Drawing.h"

#include <algorithm>

using namespace XTPOffice2007Drawing;

CXTPProgressOffice2007Theme::CXTPProgressOffice2007Theme(CXTPPaintManager* pPaintManager)
    : CXTPProgressPaintManager(pPaintManager)
{
    m_cyProgress = 12;
}

void CXTPProgressOffice2007Theme::DrawProgress(CDC* pDC, CXTPProgressBase* pProgress)
{
    if (!pDC || !pProgress)
        return;
    CRect rc;
    pProgress->GetProgressRect(rc);
    CXTPOffice2007Image* pTrack = LoadImage("PROGRESSTRACK");
    if (!pTrack || rc.IsRectEmpty())
        return;
    DrawBand(pDC, pTrack, rc, 0, 1, CRect(2, 2, 2, 2));

    CRect rcInner(rc);
    rcInner.DeflateRect(2, 2);
    CXTPOffice2007Image* pChunk = LoadImage("PROGRESSCHUNK");
    if (!pChunk || rcInner.IsRectEmpty())
        return;
    int nLower = 0, nUpper = 0;
    pProgress->GetRange(nLower, nUpper);
    // Within 0 ... inner width whatever the range and position.
    const int nFill = GetFillLength(nLower, nUpper, pProgress->GetPos(), rcInner.Width());

    // The chunk picture is cut in two: a 20-pixel one gives 16 columns of body and 4 of edge.
    const CRect rcSrc = pChunk->GetSource(0, 1);
    const int nEdge = std::min(kEdgeWidth, rcSrc.Width());
    CRect rcBody(rcSrc.left, rcSrc.top, rcSrc.right - nEdge, rcSrc.bottom);
    if (nFill > 0 && !rcBody.IsRectEmpty())
    {
        // A fill narrower than the body takes the body's rightmost columns.
        if (nFill < rcBody.Width())
            rcBody.left = rcBody.right - nFill;
        pChunk->DrawImage(pDC, CRect(rcInner.left, rcInner.top, rcInner.left + nFill, rcInner.bottom), rcBody,
                          CRect(2, 2, 2, 2), kTransparent);
    }

    const int nEdgeLeft = rcInner.left + nFill;
    // The edge needs at least two free columns, so a full bar ends with the body.
    if (nEdge > 0 && nEdgeLeft < rcInner.right - 1)
    {
        // Near the end the edge is cut, not squeezed: with 3 columns left, its first 3 are drawn.
        const int cx = std::min(nEdge, (int)rcInner.right - nEdgeLeft);
        const CRect rcEdge(rcSrc.right - nEdge, rcSrc.top, rcSrc.right - nEdge + cx, rcSrc.bottom);
        pChunk->DrawImage(pDC, CRect(nEdgeLeft, rcInner.top, nEdgeLeft + cx, rcInner.bottom), rcEdge, CRect(0, 2, 0, 2),
                          kTransparent);
    }
}
