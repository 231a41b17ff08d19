/*
 * Paints a horizontal slider from the theme's image set and takes its metrics from the same
 * images. RefreshMetrics sets the button width and bar height; DrawScrollBar reads positions,
 * pressed part and hot part from the scroll object and changes none of them. It paints from back
 * to front (track, ticks, buttons, thumb), so the thumb covers the track and ticks beneath it.
 */
#include "toolkit/themes/XTPSliderOffice2007Theme.h"

#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/themes/XTPOffice2007Drawing.h"

#include <algorithm>

using namespace XTPOffice2007Drawing;

namespace
{

// Ticks keep this far from the track's ends.
constexpr int kTickInset = 6;

} // namespace

void CXTPSliderOffice2007Theme::RefreshMetrics()
{
    // The base runs first so that the image's size overrides its values; without the image the
    // base's metrics stay.
    CXTPSliderPaintManager::RefreshMetrics();
    if (CXTPOffice2007Image* pUp = LoadImage("SLIDERUP"))
    {
        const CRect rcBand = pUp->GetSource(0, 3);
        m_cxHScroll = rcBand.Width();
        m_cyHScroll = rcBand.Height();
    }
}

void CXTPSliderOffice2007Theme::DrawScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (!pDC || !pScroll)
        return;
    const SCROLLBARPOSINFO& spi = pScroll->GetPosInfo();
    if (spi.rc.IsRectEmpty())
        return;
    // The images are drawn for a horizontal slider; a vertical one keeps the plain drawing.
    if (spi.fVert)
    {
        CXTPSliderPaintManager::DrawScrollBar(pDC, pScroll);
        return;
    }
    const int nPressed = pScroll->GetPressedHit();
    const int nHot = pScroll->GetHotHit();
    // For a horizontal bar pxLeft and pxRight run across its height, so this is a y coordinate.
    const int nMiddle = (spi.pxLeft + spi.pxRight) / 2;

    // The track at its own height between the buttons.
    const CRect rcTrack(spi.pxUpArrow, spi.rc.top, spi.pxDownArrow, spi.rc.bottom);
    if (CXTPOffice2007Image* pTrack = LoadImage("SLIDERTRACK"))
    {
        // Centred on the middle line: with nMiddle 12 and a band 5 high, the track covers y 10 to
        // 15.
        const int cy = pTrack->GetSource(0, 1).Height();
        DrawBand(pDC, pTrack, CRect(rcTrack.left, nMiddle - cy / 2, rcTrack.right, nMiddle - cy / 2 + cy), 0, 1);
    }

    // Ticks strictly inside the narrowed track, or one at its middle.
    if (CXTPOffice2007Image* pTick = LoadImage("SLIDERTICK"))
    {
        const std::vector<int> ticks = pScroll->GetTickMarks();
        const int nLower = spi.posMin, nUpper = spi.posMax;
        // An empty range would divide by zero below; ticks with such a range draw nothing.
        if (!ticks.empty() && nUpper > nLower)
        {
            const int nLeft = rcTrack.left + kTickInset;
            const int nWidth = rcTrack.Width() - 2 * kTickInset;
            for (int nTick : ticks)
            {
                // Widened to 64 bits so the product can't overflow. For a range of 0 to 100 and
                // nWidth 88, tick 50 lands at 44, while ticks 0 and 100 give 0 and 88 and are
                // dropped.
                const long long nOffset = ((long long)nTick - nLower) * nWidth / ((long long)nUpper - nLower);
                if (nOffset > 0 && nOffset < nWidth)
                    DrawBandCentred(pDC, pTick, CRect(nLeft + (int)nOffset, nMiddle, nLeft + (int)nOffset, nMiddle), 0,
                                    1);
            }
        }
        else if (ticks.empty())
        {
            DrawBandCentred(pDC, pTick, CRect(rcTrack.CenterPoint(), CSize(0, 0)), 0, 1);
        }
    }

    // The minus and plus buttons over their parts.
    const CRect rcButtons[2] = {CRect(spi.pxTop, spi.rc.top, spi.pxUpArrow, spi.rc.bottom),
                                CRect(spi.pxDownArrow, spi.rc.top, spi.pxBottom, spi.rc.bottom)};
    const LPCTSTR lpszButtons[2] = {"SLIDERUP", "SLIDERDOWN"};
    const int nHits[2] = {XTP_HTSCROLLUP, XTP_HTSCROLLDOWN};
    for (int i = 0; i < 2; ++i)
    {
        // Pressed wins over hot when both name the same button.
        const int nState = nPressed == nHits[i] ? 2 : nHot == nHits[i] ? 1 : 0;
        DrawBand(pDC, LoadImage(lpszButtons[i]), rcButtons[i], nState, 3);
    }

    // The thumb, only while the slider takes input.
    if (pScroll->IsScrollBarEnabled() && spi.cpxThumb > 0)
    {
        // Pressing the track beside the thumb shows the thumb as hot, not pressed.
        const BOOL bTrack = nPressed == XTP_HTSCROLLUPPAGE || nPressed == XTP_HTSCROLLDOWNPAGE;
        const BOOL bHotPart = nHot == XTP_HTSCROLLTHUMB || nHot == XTP_HTSCROLLUPPAGE || nHot == XTP_HTSCROLLDOWNPAGE;
        const int nState = nPressed == XTP_HTSCROLLTHUMB ? 2 : (bTrack || bHotPart) ? 1 : 0;
        const CRect rcThumb(spi.pxThumbTop, spi.rc.top, spi.pxThumbTop + spi.cpxThumb, spi.rc.bottom);
        DrawBandCentred(pDC, LoadImage("SLIDERTHUMB"), rcThumb, nState, 3);
    }
}
