// The image manager's blits: per-pixel alpha blending and transparent colour keying, through
// msimg32 when it is bound and by hand otherwise.
#include "toolkit/common/images/XTPImageManager.h"

#include <algorithm>

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

using namespace XTPImagePixels;

// Blends hdcSrc over hdcDest through the bound msimg32 function, or hands the same arguments to
// AlphaBlendSoftware when that function is missing or not usable for this system, DC or pair of
// rectangles.
BOOL CXTPImageManager::AlphaBlend(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc)
{
    CXTPOSVersionInfo* pVersion = XTPOSVersionInfo();
    CXTPDrawHelpers* pDrawHelpers = XTPDrawHelpers();
    // The 9x system's blend mirrors a laid-out DC the wrong way.
    const BOOL bSoftware = pVersion->IsWin9x() && pDrawHelpers->IsContextRTL(hdcDest);
    PFNALPHABLEND pfnAlphaBlend = pDrawHelpers->m_pfnAlphaBlend;
    // Before Windows 2000 the bound function is used only for a source rectangle that starts at
    // (0, 0) and a destination that does not start at a negative y. A slot at left 16 of a strip,
    // for instance, takes the software path there.
    if (!bSoftware && pfnAlphaBlend &&
        (pVersion->IsWin2KOrGreater() || (rcSrc.left == 0 && rcSrc.top == 0 && rcDest.top >= 0)))
    {
        const BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return pfnAlphaBlend(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hdcSrc, rcSrc.left,
                             rcSrc.top, rcSrc.Width(), rcSrc.Height(), bf);
    }
    return AlphaBlendSoftware(hdcDest, rcDest, hdcSrc, rcSrc);
}

BOOL CXTPImageManager::AlphaBlendSoftware(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc)
{
    const int cx = rcDest.Width(), cy = rcDest.Height();
    if (cx <= 0 || cy <= 0 || rcSrc.Width() <= 0 || rcSrc.Height() <= 0)
        return FALSE;
    LPBYTE pSrcBits = nullptr, pDestBits = nullptr;
    HBITMAP hSrc = Create32BPPDIBSection(hdcDest, cx, cy, &pSrcBits);
    HBITMAP hDest = hSrc ? Create32BPPDIBSection(hdcDest, cx, cy, &pDestBits) : NULL;
    BOOL bResult = FALSE;
    if (hDest)
    {
        // The selections end with this block, ahead of the DeleteObject calls, because GDI will
        // not delete a bitmap that is selected into a DC.
        CSelectedBitmap source(hSrc);
        CSelectedBitmap dest(hDest);
        // The source at the destination's size, sampled as StretchBlt does.
        const int nOldMode = ::SetStretchBltMode(source.GetDC(), COLORONCOLOR);
        ::StretchBlt(source.GetDC(), 0, 0, cx, cy, hdcSrc, rcSrc.left, rcSrc.top, rcSrc.Width(), rcSrc.Height(),
                     SRCCOPY);
        ::SetStretchBltMode(source.GetDC(), nOldMode);
        ::BitBlt(dest.GetDC(), 0, 0, cx, cy, hdcDest, rcDest.left, rcDest.top, SRCCOPY);
        // Premultiplied source over: s + d x (255 - source alpha) / 255 on every byte.
        const size_t nBytes = (size_t)cx * cy * 4;
        for (size_t i = 0; i < nBytes; i += 4)
        {
            // With source byte 100, alpha 128 and destination 200, the result is 100 + 200 x 127 /
            // 255 = 199. The cap at 255 matters for a source whose colour exceeds its alpha, where
            // the sum could wrap in a byte.
            const UINT nInverse = 255 - pSrcBits[i + 3];
            for (size_t c = 0; c < 4; ++c)
                pDestBits[i + c] = (BYTE)std::min<UINT>(pSrcBits[i + c] + pDestBits[i + c] * nInverse / 255, 255);
        }
        // On a right-to-left DC the finished buffer must not be flipped when it is copied back,
        // hence NOMIRRORBITMAP.
        const DWORD dwRop = XTPDrawHelpers()->IsContextRTL(hdcDest) ? SRCCOPY | NOMIRRORBITMAP : SRCCOPY;
        bResult = ::BitBlt(hdcDest, rcDest.left, rcDest.top, cx, cy, dest.GetDC(), 0, 0, dwRop);
    }
    if (hSrc)
        ::DeleteObject(hSrc);
    if (hDest)
        ::DeleteObject(hDest);
    return bResult;
}

BOOL CXTPImageManager::TransparentBlt(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc,
                                      UINT clrTransparent)
{
    PFNTRANSPARENTBLT pfnTransparentBlt = XTPDrawHelpers()->m_pfnTransparentBlt;
    if (XTPOSVersionInfo()->IsWin2KOrGreater() && pfnTransparentBlt)
    {
        return pfnTransparentBlt(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hdcSrc, rcSrc.left,
                                 rcSrc.top, rcSrc.Width(), rcSrc.Height(), clrTransparent);
    }
    return TransparentBltMasked(hdcDest, rcDest, hdcSrc, rcSrc, clrTransparent);
}

BOOL CXTPImageManager::TransparentBltMasked(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc,
                                            UINT clrTransparent)
{
    // Unlike in AlphaBlendSoftware, the buffers have the source's size and are stretched only in
    // the last two steps, both with the same rectangles, so that mask and image line up.
    const int cx = rcSrc.Width(), cy = rcSrc.Height();
    if (cx <= 0 || cy <= 0 || rcDest.Width() <= 0 || rcDest.Height() <= 0)
        return FALSE;
    // One bit per pixel: copying a colour DC into it turns pixels equal to the source's background
    // colour white and the others black.
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    HBITMAP hImage = hMask ? Create32BPPDIBSection(hdcDest, cx, cy) : NULL;
    BOOL bResult = FALSE;
    if (hImage)
    {
        CSelectedBitmap mask(hMask);
        CSelectedBitmap image(hImage);
        // The mask: white where the source has the transparent colour.
        const COLORREF clrOldSrcBk = ::SetBkColor(hdcSrc, clrTransparent);
        ::BitBlt(mask.GetDC(), 0, 0, cx, cy, hdcSrc, rcSrc.left, rcSrc.top, SRCCOPY);
        ::SetBkColor(hdcSrc, clrOldSrcBk);
        // The image with those pixels black, so that it can be ORed in.
        ::BitBlt(image.GetDC(), 0, 0, cx, cy, hdcSrc, rcSrc.left, rcSrc.top, SRCCOPY);
        ::SetBkColor(image.GetDC(), RGB(0, 0, 0));
        ::SetTextColor(image.GetDC(), RGB(255, 255, 255));
        ::BitBlt(image.GetDC(), 0, 0, cx, cy, mask.GetDC(), 0, 0, SRCAND);
        // The destination cut out where the image is opaque, then the image.
        const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
        // A monochrome source takes the text colour for 0 bits and the background colour for 1
        // bits. Transparent pixels thus AND the destination with white and keep it, opaque ones
        // AND it with black and clear it.
        const COLORREF clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
        ::StretchBlt(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), mask.GetDC(), 0, 0, cx, cy,
                     SRCAND);
        // A transparent pixel ORs black into the kept destination, an opaque one ORs its colour
        // into black. Only this last step's result is returned.
        bResult = ::StretchBlt(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), image.GetDC(), 0, 0,
                               cx, cy, SRCPAINT);
        ::SetTextColor(hdcDest, clrOldText);
        ::SetBkColor(hdcDest, clrOldBk);
    }
    if (hMask)
        ::DeleteObject(hMask);
    if (hImage)
        ::DeleteObject(hImage);
    return bResult;
}
