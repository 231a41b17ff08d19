/*
 * Draws tab parts given in the figure coordinates u and v wherever the row lies on the DC. Map
 * decides where a position puts the figure; Point, the polyline and the polygon fill go through
 * it, so a change there moves them together. DrawTurned serves drawing code that knows only an
 * upright row: it has that code paint into a bitmap and carries the pixels over one by one through
 * Point. The DC is only borrowed and must outlive the figure.
 */
#include "toolkit/tabs/paint/XTPTabTurnedFigure.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"

// Half-open rectangles stay half-open: a mirrored side swaps its two v edges, so an ordered input
// gives an ordered CRect. For a bottom row with m_rc.bottom 30, v from 0 to 2 becomes y from 28 to
// 30.
CRect CXTPTabTurnedFigure::Map(int u0, int v0, int u1, int v1) const
{
    switch (m_position)
    {
    case xtpTabPositionLeft:
        return CRect(m_rc.left + v0, m_rc.top + u0, m_rc.left + v1, m_rc.top + u1);
    case xtpTabPositionBottom:
        return CRect(m_rc.left + u0, m_rc.bottom - v1, m_rc.left + u1, m_rc.bottom - v0);
    case xtpTabPositionRight:
        return CRect(m_rc.right - v1, m_rc.top + u0, m_rc.right - v0, m_rc.top + u1);
    default:
        return CRect(m_rc.left + u0, m_rc.top + v0, m_rc.left + u1, m_rc.top + v1);
    }
}

CPoint CXTPTabTurnedFigure::Point(int u, int v) const
{
    // Mapping a unit rectangle instead of a bare corner takes care of the mirrored sides: with
    // m_rc.bottom 30, v = 0 gives y = 29, the last line inside, not 30.
    return Map(u, v, u + 1, v + 1).TopLeft();
}

std::vector<POINT> CXTPTabTurnedFigure::MapPoints(std::initializer_list<CPoint> points) const
{
    std::vector<POINT> mapped;
    mapped.reserve(points.size());
    for (const CPoint& pt : points)
        mapped.push_back(Point(pt.x, pt.y));
    return mapped;
}

void CXTPTabTurnedFigure::Polyline(std::initializer_list<CPoint> points, COLORREF clr) const
{
    if (!CXTPTabPaintManager::HasValue(clr) || points.size() < 2)
        return;
    const std::vector<POINT> mapped = MapPoints(points);
    CXTPPenDC pen(m_pDC->GetSafeHdc(), clr);
    m_pDC->Polyline(mapped.data(), (int)mapped.size());
}

HRGN CXTPTabTurnedFigure::CreatePolygonRegion(std::initializer_list<CPoint> points) const
{
    // The polygon is filled in the figure's own space, where its points were written, and its
    // rectangles are then turned. Turning the points instead would move pixels on the edges: the
    // fill takes a pixel on a left or top edge and leaves one on a right or bottom edge, and a
    // mirrored figure has its top edges at the bottom.
    const std::vector<POINT> upright(points.begin(), points.end());
    HRGN hFigure = ::CreatePolygonRgn(upright.data(), (int)upright.size(), ALTERNATE);
    if (!hFigure)
        return NULL;
    // The first call only returns the size needed in bytes; zero leaves the vector empty and
    // counts as failure below.
    std::vector<char> data(::GetRegionData(hFigure, 0, NULL));
    LPRGNDATA pData = reinterpret_cast<LPRGNDATA>(data.data());
    const BOOL bData = !data.empty() && ::GetRegionData(hFigure, (DWORD)data.size(), pData) != 0;
    ::DeleteObject(hFigure);
    if (!bData)
        return NULL;
    // Starts empty and collects the turned rectangles. The region belongs to the caller, who must
    // delete it.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const RECT* pRects = reinterpret_cast<const RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (DWORD i = 0; hRgn && i < pData->rdh.nCount; ++i)
    {
        const CRect rc = Map(pRects[i].left, pRects[i].top, pRects[i].right, pRects[i].bottom);
        HRGN hPart = ::CreateRectRgnIndirect(&rc);
        if (hPart)
        {
            ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
            ::DeleteObject(hPart);
        }
    }
    return hRgn;
}

void CXTPTabTurnedFigure::FillPolygon(std::initializer_list<CPoint> points,
                                      const std::function<void(CRect)>& fill) const
{
    HRGN hRgn = CreatePolygonRegion(points);
    if (!hRgn)
        return;
    RECT rcBounds = {};
    ::GetRgnBox(hRgn, &rcBounds);
    // RGN_AND only narrows the clip that is already set, and RestoreDC brings that clip back after
    // fill.
    const int nSaved = m_pDC->SaveDC();
    ::ExtSelectClipRgn(m_pDC->GetSafeHdc(), hRgn, RGN_AND);
    fill(CRect(rcBounds));
    m_pDC->RestoreDC(nSaved);
    ::DeleteObject(hRgn);
}

void CXTPTabTurnedFigure::DrawTurned(CDC* pDC, CRect rc, XTPTabPosition position,
                                     const std::function<void(CDC*, CRect)>& draw)
{
    if (rc.IsRectEmpty())
        return;
    if (position == xtpTabPositionTop)
    {
        draw(pDC, rc);
        return;
    }
    const CXTPTabTurnedFigure figure(pDC, rc, position);
    const int nLength = figure.Length();
    const int nDepth = figure.Depth();
    HDC hDC = pDC->GetSafeHdc();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    // Made compatible with hDC, because a new memory DC holds a monochrome bitmap and would give
    // one without colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, nLength, nDepth);
    if (!hMemDC || !hBitmap)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMemDC)
            ::DeleteDC(hMemDC);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    for (int v = 0; v < nDepth; ++v)
    {
        for (int u = 0; u < nLength; ++u)
        {
            const CPoint pt = figure.Point(u, v);
            ::SetPixel(hMemDC, u, v, ::GetPixel(hDC, pt.x, pt.y));
        }
    }
    draw(CDC::FromHandle(hMemDC), CRect(0, 0, nLength, nDepth));
    for (int v = 0; v < nDepth; ++v)
    {
        for (int u = 0; u < nLength; ++u)
        {
            const CPoint pt = figure.Point(u, v);
            ::SetPixel(hDC, pt.x, pt.y, ::GetPixel(hMemDC, u, v));
        }
    }
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}
