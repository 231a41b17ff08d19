// The appearance and colour sets draw every tab as the figure of a row at the top and turn it for
// the row's position: u runs along the row from the row start, v across it from the outer edge
// toward the client. A bottom row is the figure mirrored top to bottom, a left row the figure
// transposed, a right row transposed and mirrored left to right.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "toolkit/tabs/paint/XTPTabPaintManager.h"

class CXTPTabTurnedFigure
{
public:
    CXTPTabTurnedFigure(CDC* pDC, CRect rc, XTPTabPosition position) : m_pDC(pDC), m_rc(rc), m_position(position) {}

    BOOL IsHorizontal() const { return m_position == xtpTabPositionTop || m_position == xtpTabPositionBottom; }
    int Length() const { return IsHorizontal() ? m_rc.Width() : m_rc.Height(); }
    int Depth() const { return IsHorizontal() ? m_rc.Height() : m_rc.Width(); }
    XTPTabPosition GetPosition() const { return m_position; }

    // The rectangle [u0, u1) x [v0, v1) of the figure where it lies on the DC.
    CRect Map(int u0, int v0, int u1, int v1) const;
    // The pixel (u, v) of the figure on the DC.
    CPoint Point(int u, int v) const;
    // A line along the row (u from u0, n long) or across it (v from v0, n long); a colour without
    // value draws nothing.
    void Along(int u0, int v, int n, COLORREF clr) const { Fill(Map(u0, v, u0 + n, v + 1), clr, n); }
    void Across(int u, int v0, int n, COLORREF clr) const { Fill(Map(u, v0, u + 1, v0 + n), clr, n); }
    // A one-pixel polyline through figure points (the last point not drawn, as GDI draws them);
    // nothing for a colour without value.
    void Polyline(std::initializer_list<CPoint> points, COLORREF clr) const;
    // Paints fill(bounds) clipped to the polygon of figure points (alternate filling).
    void FillPolygon(std::initializer_list<CPoint> points, const std::function<void(CRect)>& fill) const;

    // Draws what draw paints into the rectangle (0, 0, length, depth) of a row at the top, turned
    // into rc for the position, through an off-screen bitmap that starts with rc's pixels (so that
    // what draw leaves untouched stays as it was).
    static void DrawTurned(CDC* pDC, CRect rc, XTPTabPosition position, const std::function<void(CDC*, CRect)>& draw);

private:
    void Fill(const CRect& rc, COLORREF clr, int n) const
    {
        if (n > 0 && CXTPTabPaintManager::HasValue(clr))
            m_pDC->FillSolidRect(rc, clr);
    }
    std::vector<POINT> MapPoints(std::initializer_list<CPoint> points) const;
    // The polygon of figure points as a region on the DC (alternate filling); null if none made.
    HRGN CreatePolygonRegion(std::initializer_list<CPoint> points) const;

    CDC* m_pDC;
    CRect m_rc;
    XTPTabPosition m_position;
};
