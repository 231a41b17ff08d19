// One skin image of the image set: its pixels (32 bits each, rows bottom-up as GDI returns them),
// with its states stacked vertically as equal bands, drawn stretched in nine parts around sizing
// margins that stay unstretched.
//
// Nine-part drawing (DrawImagePart), in this order:
// 1. Nothing for an empty image, an image wider or taller than 512 pixels, an empty source, a
//    source that does not lie within the image, top + bottom margins above the source height, or an
//    empty destination.
// 2. Where source and destination have the same width, the left and right margins drop to 0; the
//    same for the height and the top and bottom margins. Left + right margins still wider than the
//    source: nothing (the centre would be mirrored).
// 3. Under the set's lock: an alpha image whose pixels are mirrored the other way than the DC's
//    layout is mirrored in place (so it shows mirrored on a right-to-left DC, as bitmaps blitted
//    there do); the source rows go into the set's 512 x 512 scratch buffer.
// 4. A destination not taller than top + bottom takes the top margin scaled in proportion
//    (MulDiv) and the rest for the bottom, so the two never overlap; the same across.
// 5. Corners at their size, edges stretched along their length, the centre both ways; empty
//    pieces are skipped. Alpha images are blended (premultiplied source-over), others copied
//    (BitBlt, or StretchBlt where the piece changes size; COLORONCOLOR).
// An alpha image drawn into a left-to-right DC in MM_TEXT keeps the part it composed from steps 4
// and 5 in the set's part cache, and blends it whole: the pieces never overlap, so the pixels are
// those of blending each piece. The buffers DrawImage and DrawImageWithAlpha draw an image without
// alpha into, for a left-to-right DC, are kept there too.
// While an alpha image's pixels are stored mirrored, every source column range is read from the
// mirrored place, so a source rectangle picks the same part of the picture and each piece keeps its
// side: on a right-to-left DC the result is the left-to-right drawing mirrored.
#pragma once

#include "platform/framework/Afx.h"

#include <memory>
#include <vector>

class CXTPOffice2007Images;

// DrawImageWithAlpha: an image without alpha is drawn opaque with its transparent colour left out
// (for controls on a glass caption).
constexpr DWORD XTP_OFFICE2007IMAGE_OPAQUEALPHA = 1;

class CXTPOffice2007Image : public CCmdTarget
{
public:
    // The set whose lock and scratch buffer the image draws through (the process-wide one when null).
    explicit CXTPOffice2007Image(CXTPOffice2007Images* pImages);
    ~CXTPOffice2007Image() override;

    // A "PNG" resource, a 32-bit alpha bitmap or any other bitmap of the module. FALSE (and the image
    // left as it was) when none loads.
    BOOL LoadFromResource(HMODULE hModule, LPCTSTR lpszBitmapFileName);

    CSize GetExtent() const { return CSize(m_nWidth, m_nHeight); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BOOL IsAlphaImage() const { return m_bAlpha; }
    // Whether the stored pixels are mirrored now (only alpha images ever are).
    BOOL IsMirrored() const { return m_bMirrored; }

    // Band nState of nCount bands: (0, nState x h, width, nState x h + h), h = height / nCount;
    // empty for an empty image or a count below 1.
    CRect GetSource(int nState = 0, int nCount = 1) const;

    // Draws the source part into the destination in nine pieces around the margins (left, top,
    // right, bottom of rcSizingMargins); see above.
    void DrawImagePart(CDC* pDC, CRect rcDest, CRect rcSrc, CRect rcSizingMargins);
    void DrawImageStretched(CDC* pDC, const CRect& rcDest, const CRect& rcSrc);
    // As DrawImagePart; an image without alpha leaves the pixels of clrTransparent (when it is not
    // -1) unpainted.
    void DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                   COLORREF clrTransparent);
    // With XTP_OFFICE2007IMAGE_OPAQUEALPHA in dwFlags, an image without alpha is drawn into a
    // 32-bit buffer where clrTransparent's pixels are fully transparent and all others opaque, and
    // the buffer is blended; otherwise as DrawImage. The form without flags uses the image's flag
    // word.
    void DrawImageWithAlpha(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                            COLORREF clrTransparent, DWORD dwFlags);
    void DrawImageWithAlpha(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                            COLORREF clrTransparent);

    // The flag word callers may set before drawing (the ribbon sets XTP_OFFICE2007IMAGE_OPAQUEALPHA
    // on images drawn in its caption).
    DWORD GetImageFlags() const { return m_dwFlags; }
    void SetImageFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

private:
    // DrawImagePart on a DC handle: the checks, then the pieces under the set's lock.
    void DrawPart(HDC hDC, const CRect& rcDest, const CRect& rcSrc, CRect rcMargins);
    // Draws into a DC with the pixels in the orientation its layout asks for; FALSE when the
    // scratch buffer cannot be had. Call under the set's lock.
    BOOL DrawPieces(HDC hDC, const CRect& rcDest, const CRect& rcSrc, CRect rcMargins);
    // An alpha image's part through the set's part cache; FALSE when the cache does not serve the DC
    // or the part. Call under the set's lock.
    BOOL DrawCached(HDC hDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcMargins);
    class CBuffer;
    // A 32-bit buffer of the destination's size with the part drawn over clrTransparent (left
    // transparent black without one), its pixels made opaque or transparent for the kind
    // kOpaqueAlpha: the part cache's entry for a left-to-right DC, else a buffer made in pMade.
    // NULL when none can be had. Call under the set's lock, which keeps an entry selected.
    HDC BufferedPart(HDC hDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcMargins, COLORREF clrTransparent,
                     int nKind, std::unique_ptr<CBuffer>& pMade);
    void MirrorPixels();

    CXTPOffice2007Images* m_pImages;
    std::vector<DWORD> m_arrPixels; // bottom-up rows
    ULONGLONG m_nPixelsId = 0;      // new for every load: the part cache's key
    int m_nWidth = 0;
    int m_nHeight = 0;
    BOOL m_bAlpha = FALSE;
    BOOL m_bMirrored = FALSE;
    DWORD m_dwFlags = 0;
};
