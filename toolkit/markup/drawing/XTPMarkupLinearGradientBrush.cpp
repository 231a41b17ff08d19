/*
 * Paints a rectangle with a colour blend by working out the visible pixels in memory and copying
 * the result to the DC. FillRect scales the start and end points to the box, cuts the work down to
 * the clip box, sorts a private copy of the stops by offset, and asks ColorAt for the colour at a
 * position along the line. Rows or columns of one colour are filled or copied rather than computed
 * pixel by pixel. The brush holds its stop collection from construction to destruction and takes
 * new stops as content.
 */
#include "toolkit/markup/drawing/XTPMarkupLinearGradientBrush.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/values/XTPMarkupDouble.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/values/XTPMarkupPoint.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <algorithm>
#include <cstring>
#include <vector>

CXTPMarkupDependencyProperty* CXTPMarkupGradientStop::m_pColorProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGradientStop::m_pOffsetProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"GradientStop", CXTPMarkupGradientStop, CXTPMarkupObject,
                      &CXTPMarkupGradientStop::RegisterMarkupClass)

void CXTPMarkupGradientStop::RegisterMarkupClass()
{
    m_pColorProperty =
        CXTPMarkupDependencyProperty::Register(L"Color", CXTPMarkupColor::GetMarkupType(), GetMarkupType());
    m_pOffsetProperty =
        CXTPMarkupDependencyProperty::Register(L"Offset", CXTPMarkupDouble::GetMarkupType(), GetMarkupType());
}

CXTPMarkupGradientStop::CXTPMarkupGradientStop() = default;

CXTPMarkupGradientStop::CXTPMarkupGradientStop(COLORREF clr, double dOffset)
{
    // SetValue below needs both property pointers, which are null until the class is registered.
    XTPMarkupInitialize();
    SetValue(m_pColorProperty, new CXTPMarkupColor(clr));
    SetValue(m_pOffsetProperty, new CXTPMarkupDouble(dOffset));
}

COLORREF CXTPMarkupGradientStop::GetColor() const
{
    CXTPMarkupColor* pColor = MarkupDynamicCast<CXTPMarkupColor>(GetValue(m_pColorProperty));
    return pColor ? (COLORREF)*pColor : 0;
}

double CXTPMarkupGradientStop::GetOffset() const
{
    CXTPMarkupDouble* pOffset = MarkupDynamicCast<CXTPMarkupDouble>(GetValue(m_pOffsetProperty));
    return pOffset ? (double)*pOffset : 0.0;
}

CXTPMarkupGradientStops::CXTPMarkupGradientStops() : CXTPMarkupCollection(CXTPMarkupGradientStop::GetMarkupType()) {}

CXTPMarkupDependencyProperty* CXTPMarkupLinearGradientBrush::m_pStartPointProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLinearGradientBrush::m_pEndPointProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"LinearGradientBrush", CXTPMarkupLinearGradientBrush, CXTPMarkupBrush,
                      &CXTPMarkupLinearGradientBrush::RegisterMarkupClass)

void CXTPMarkupLinearGradientBrush::RegisterMarkupClass()
{
    m_pStartPointProperty =
        CXTPMarkupDependencyProperty::Register(L"StartPoint", CXTPMarkupPoint::GetMarkupType(), GetMarkupType());
    m_pEndPointProperty =
        CXTPMarkupDependencyProperty::Register(L"EndPoint", CXTPMarkupPoint::GetMarkupType(), GetMarkupType());
}

CXTPMarkupLinearGradientBrush::CXTPMarkupLinearGradientBrush() : m_pGradientStops(new CXTPMarkupGradientStops())
{
    m_pGradientStops->SetLogicalParent(this);
}

CXTPMarkupLinearGradientBrush::~CXTPMarkupLinearGradientBrush()
{
    m_pGradientStops->Release();
}

void CXTPMarkupLinearGradientBrush::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    m_pGradientStops->Add(pContent);
}

BOOL CXTPMarkupLinearGradientBrush::HasContentObject() const
{
    return m_pGradientStops->GetCount() > 0;
}

CXTPMarkupObject* CXTPMarkupLinearGradientBrush::GetLogicalChild(int nIndex) const
{
    return nIndex == 0 ? m_pGradientStops : nullptr;
}

namespace
{

struct GradientStop
{
    // Blue, green, red: the order of the bytes in a 32-bit DIB pixel.
    BYTE b, g, r;
    double dOffset;
    int nIndex;       // in the written order: the tie-break of equal offsets
    double dDistance; // to the previous stop's offset
};

// The colour at t as a 32-bit DIB pixel. Channels blend to the nearest whole value, halves rounding
// up.
DWORD ColorAt(const std::vector<GradientStop>& arrStops, double t)
{
    auto pixel = [](BYTE r, BYTE g, BYTE b) { return (DWORD)b | (DWORD)g << 8 | (DWORD)r << 16; };
    const GradientStop& first = arrStops.front();
    const GradientStop& last = arrStops.back();
    if (t < first.dOffset)
        return pixel(first.r, first.g, first.b);
    if (t >= last.dOffset)
        return pixel(last.r, last.g, last.b);
    for (size_t i = 1; i < arrStops.size(); ++i)
    {
        const GradientStop& stop = arrStops[i];
        // The first stop beyond t ends the segment. Of stops that share an offset the later
        // written one starts the next segment, which gives a hard edge: with red and then blue
        // both at 0.5 and a last stop at 1, t = 0.5 passes both and is pure blue.
        if (t < stop.dOffset && stop.dDistance != 0)
        {
            const GradientStop& prev = arrStops[i - 1];
            // f is the previous stop's share: between 0 at offset 0 and 255 at offset 1, t = 0.25
            // gives f = 0.75 and a channel of 255 * 0.25 + 0.5 = 64.25, stored as 64.
            const double f = (stop.dOffset - t) / stop.dDistance;
            auto blend = [f](BYTE c, BYTE cPrev) { return (BYTE)(c * (1 - f) + cPrev * f + 0.5); };
            return pixel(blend(stop.r, prev.r), blend(stop.g, prev.g), blend(stop.b, prev.b));
        }
    }
    return pixel(last.r, last.g, last.b);
}

} // namespace

void CXTPMarkupLinearGradientBrush::FillRect(CXTPMarkupDrawingContext* pDC, CRect rc)
{
    const int nCount = m_pGradientStops->GetCount();
    const int w = rc.Width(), h = rc.Height();
    if (nCount == 0 || w <= 0 || h <= 0)
        return;
    if (nCount == 1)
    {
        // A lone stop has nothing to blend with, so its offset and the two points do not matter.
        FillSolid(pDC, rc, m_pGradientStops->GetItem(0)->GetColor());
        return;
    }

    CXTPMarkupPoint* pStart = MarkupDynamicCast<CXTPMarkupPoint>(GetValue(m_pStartPointProperty));
    CXTPMarkupPoint* pEnd = MarkupDynamicCast<CXTPMarkupPoint>(GetValue(m_pEndPointProperty));
    const double sx = (pStart ? pStart->x : 0.0) * w, sy = (pStart ? pStart->y : 0.0) * h;
    const double ex = (pEnd ? pEnd->x : 1.0) * w, ey = (pEnd ? pEnd->y : 1.0) * h;
    // Coinciding points give a line of length zero, and the projection below divides by the square
    // of that length.
    if (sx == ex && sy == ey)
        return;

    CRect rcClip = pDC->GetClipBox();
    if (pDC->IsDeviceDependent())
        rcClip.InflateRect(1, 1);
    // Now relative to the box's corner, like the points: a clip from 150 to 400 over a box from
    // 100 to 300 becomes 50 to 300, and the visible part 50 to 200.
    rcClip.OffsetRect(-rc.left, -rc.top);
    CRect rcVisible;
    if (!rcVisible.IntersectRect(rcClip, CRect(0, 0, w, h)))
        return;

    std::vector<GradientStop> arrStops((size_t)nCount);
    for (int i = 0; i < nCount; ++i)
    {
        CXTPMarkupGradientStop* pStop = m_pGradientStops->GetItem(i);
        const COLORREF clr = pStop->GetColor();
        arrStops[i] = {GetBValue(clr), GetGValue(clr), GetRValue(clr), pStop->GetOffset(), i, 0};
    }
    // Stable, so stops of equal offset keep their written order. The distances must wait for the
    // sorted order, and the first stop's stays 0.
    std::stable_sort(arrStops.begin(), arrStops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.dOffset < b.dOffset; });
    for (size_t i = 1; i < arrStops.size(); ++i)
        arrStops[i].dDistance = arrStops[i].dOffset - arrStops[i - 1].dOffset;

    HDC hDC = pDC->GetSafeHdc();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    const int cx = rcVisible.Width(), cy = rcVisible.Height();
    LPBYTE pBytes = nullptr;
    HBITMAP hBitmap = hMemDC ? CXTPImageManager::Create32BPPDIBSection(hMemDC, cx, cy, &pBytes) : NULL;
    DWORD* pBits = reinterpret_cast<DWORD*>(pBytes);
    if (!hBitmap || !pBits)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMemDC)
            ::DeleteDC(hMemDC);
        return;
    }

    // t is the point's projection on the start-to-end line: 0 at the start, 1 at the end.
    const double dx = ex - sx, dy = ey - sy, dLength2 = dx * dx + dy * dy;
    // For a box of 100 by 50 and the default diagonal, dLength2 is 12500; the centre (50, 25)
    // gives (5000 + 1250) / 12500 = 0.5. Beyond the ends of the line t falls below 0 or rises
    // above 1, which ColorAt accepts.
    auto parameter = [&](int x, int y) { return ((x - sx) * dx + (y - sy) * dy) / dLength2; };
    auto row = [&](int y) { return pBits + (size_t)(y - rcVisible.top) * cx; }; // top-down rows
    for (int y = rcVisible.top; y < rcVisible.bottom; ++y)
    {
        DWORD* pRow = row(y);
        if (dx == 0)
        {
            // One colour per row.
            std::fill(pRow, pRow + cx, ColorAt(arrStops, parameter(rcVisible.left, y)));
        }
        else if (dy == 0 && y > rcVisible.top)
        {
            // One colour per column: every row is the first.
            std::memcpy(pRow, row(rcVisible.top), (size_t)cx * sizeof(DWORD));
        }
        else
        {
            // Also computes the first row of a horizontal gradient, which the rows below it copy.
            for (int x = rcVisible.left; x < rcVisible.right; ++x)
                pRow[x - rcVisible.left] = ColorAt(arrStops, parameter(x, y));
        }
    }

    // The bitmap has to be selected to be copied from, and deselected again before it is deleted,
    // since GDI does not delete a bitmap that a DC still holds.
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hDC, rc.left + rcVisible.left, rc.top + rcVisible.top, cx, cy, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}
