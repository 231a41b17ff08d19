/*
 * Fetches pictures by name from the shared image set and paints one of their bands, either
 * stretched over a rectangle or at its own size about a centre. LoadImage's result can be passed
 * straight on, because both drawing functions ignore a null image.
 */
#include "toolkit/themes/XTPOffice2007Drawing.h"

#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

namespace XTPOffice2007Drawing
{

CXTPOffice2007Image* LoadImage(LPCTSTR lpszImageFile)
{
    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    return pImages ? pImages->LoadImage(lpszImageFile) : nullptr;
}

void DrawBand(CDC* pDC, CXTPOffice2007Image* pImage, const CRect& rcDest, int nState, int nCount,
              const CRect& rcMargins)
{
    if (!pImage || rcDest.IsRectEmpty())
        return;
    pImage->DrawImage(pDC, rcDest, pImage->GetSource(nState, nCount), rcMargins, kTransparent);
}

void DrawBandCentred(CDC* pDC, CXTPOffice2007Image* pImage, const CRect& rcCentre, int nState, int nCount)
{
    if (!pImage)
        return;
    const CRect rcSrc = pImage->GetSource(nState, nCount);
    // With an empty rcCentre at x = 50 and a band 16 wide, left is 50 + (0 - 16) / 2 = 42.
    const CPoint pt(rcCentre.left + (rcCentre.Width() - rcSrc.Width()) / 2,
                    rcCentre.top + (rcCentre.Height() - rcSrc.Height()) / 2);
    pImage->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0), kTransparent);
}

} // namespace XTPOffice2007Drawing
