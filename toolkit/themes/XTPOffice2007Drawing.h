// What the skinned theme's paint managers share about drawing the image set's pictures: every
// image is fetched by name from the process-wide set, holds its states as equal bands and is drawn
// with magenta (255, 0, 255) as its transparent colour.
#pragma once

#include "platform/framework/Afx.h"

class CXTPOffice2007Image;

namespace XTPOffice2007Drawing
{

constexpr COLORREF kTransparent = RGB(255, 0, 255);

// The image of that name, or null (no set, no module, no such image).
CXTPOffice2007Image* LoadImage(LPCTSTR lpszImageFile);
// Band nState of nCount stretched over rcDest around the sizing margins.
void DrawBand(CDC* pDC, CXTPOffice2007Image* pImage, const CRect& rcDest, int nState, int nCount,
              const CRect& rcMargins = CRect(0, 0, 0, 0));
// Band nState of nCount at its own size, centred on rcCentre (a point when empty).
void DrawBandCentred(CDC* pDC, CXTPOffice2007Image* pImage, const CRect& rcCentre, int nState, int nCount);

} // namespace XTPOffice2007Drawing
