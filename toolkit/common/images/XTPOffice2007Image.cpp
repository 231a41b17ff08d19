/*
 * Keeps one bitmap resource as 32-bit pixels and draws parts of it in up to nine pieces. The
 * public draw methods end in DrawPart, which checks the rectangles and takes the set's lock, and
 * then in DrawPieces, which copies the source rows into the set's shared scratch buffer and blits
 * from there. Alpha images try DrawCached first, which composes a part once and blends it whole.
 * Images without alpha that leave a colour out are composed by BufferedPart and then blitted in
 * one go. The pixel id given at load ties cached parts to the pixels they came from.
 */
#include "toolkit/common/images/XTPOffice2007Image.h"

#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstring>
#include <new>

namespace
{

// The scratch buffer's side: nothing larger is drawn.
constexpr int kMaxSide = 512;

// A DIB pixel (0x00RRGGBB) of a COLORREF (0x00BBGGRR).
DWORD PixelOf(COLORREF clr)
{
    // Swaps red and blue: RGB(0x12, 0x34, 0x56) is the COLORREF 0x00563412 and becomes 0x00123456.
    // The top byte comes out 0.
    return DWORD(GetRValue(clr)) << 16 | DWORD(GetGValue(clr)) << 8 | GetBValue(clr);
}

} // namespace

// A memory DC over a new 32-bit top-down buffer of the destination's size, laid out as the
// destination is (so what is drawn into it turns as it would there).
class CXTPOffice2007Image::CBuffer
{
public:
    CBuffer(HDC hDCDest, int cx, int cy)
    {
        m_hDC = ::CreateCompatibleDC(hDCDest);
        // A failure here or below leaves m_pBits null, so GetDC answers NULL; the destructor frees
        // just the handles that were made.
        if (!m_hDC)
            return;
        LPBYTE pBits = nullptr;
        m_hBitmap = CXTPImageManager::Create32BPPDIBSection(m_hDC, cx, cy, &pBits);
        if (!m_hBitmap)
            return;
        m_pBits = reinterpret_cast<LPDWORD>(pBits);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::SetLayout(m_hDC, ::GetLayout(hDCDest));
    }
    ~CBuffer()
    {
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    // A copy would delete the same GDI handles a second time.
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // Tests the pixels and not the DC, since the DC exists even when making the bitmap failed.
    HDC GetDC() const { return m_pBits ? m_hDC : NULL; }
    LPDWORD GetBits() const { return m_pBits; }

private:
    HDC m_hDC = NULL;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
    LPDWORD m_pBits = nullptr;
};

namespace
{

// A bitmap's pixels as 32-bit bottom-up rows: an alpha bitmap read as it is (32 bits per pixel only),
// any other drawn into a 32-bit buffer first.
bool ReadPixels(HBITMAP hBitmap, BOOL bAlpha, std::vector<DWORD>& pixels, int& cx, int& cy)
{
    BITMAP bm = {};
    if (!::GetObject(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
        !CXTPGraphicBitmapPng::IsWithinPixelLimit(bm.bmWidth, bm.bmHeight))
        return false;
    // GetDIBits would convert another depth to 32 bits too, but would find no alpha byte there to
    // read.
    if (bAlpha && bm.bmBitsPixel != 32)
        return false;
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    try
    {
        // The pixel limit above bounds this size. Running out of memory becomes a plain false, so
        // the load fails without an exception.
        pixels.assign(size_t(cx) * size_t(cy), 0);
    }
    catch (std::bad_alloc&)
    {
        return false;
    }
    HDC hDC = ::CreateCompatibleDC(NULL);
    if (!hDC)
        return false;
    bool bRead = false;
    if (bAlpha)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = cy; // bottom-up
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        // GetDIBits returns the number of rows it copied; fewer than cy counts as a failure.
        bRead = ::GetDIBits(hDC, hBitmap, 0, UINT(cy), pixels.data(), &bmi, DIB_RGB_COLORS) == cy;
    }
    else
    {
        LPBYTE pBits = nullptr;
        HBITMAP hDib = CXTPImageManager::Create32BPPDIBSection(hDC, cx, cy, &pBits);
        if (hDib)
        {
            HGDIOBJ hOld = ::SelectObject(hDC, hDib);
            bRead = ::DrawState(hDC, NULL, NULL, (LPARAM)hBitmap, 0, 0, 0, cx, cy, DST_BITMAP) != FALSE;
            // The buffer is top-down; the image keeps its rows bottom-up.
            const auto* pTopDown = reinterpret_cast<const DWORD*>(pBits);
            // With cy = 3, buffer row 0 (the top) goes to pixel row 2 and buffer row 2 to pixel
            // row 0.
            for (int y = 0; bRead && y < cy; ++y)
                std::memcpy(&pixels[size_t(cy - 1 - y) * size_t(cx)], pTopDown + size_t(y) * size_t(cx),
                            size_t(cx) * 4);
            ::SelectObject(hDC, hOld);
            ::DeleteObject(hDib);
        }
    }
    ::DeleteDC(hDC);
    return bRead;
}

} // namespace

// The set is held as a plain pointer without a reference, so it must outlive any drawing done
// through this image.
CXTPOffice2007Image::CXTPOffice2007Image(CXTPOffice2007Images* pImages)
    : m_pImages(pImages ? pImages : XTPOffice2007Images())
{
}

CXTPOffice2007Image::~CXTPOffice2007Image() = default;

BOOL CXTPOffice2007Image::LoadFromResource(HMODULE hModule, LPCTSTR lpszBitmapFileName)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(hModule, lpszBitmapFileName, &bAlpha);
    if (!hBitmap)
        return FALSE;
    // Whatever can fail works on these locals. The members change together from the swap on, so a
    // failed load keeps the earlier picture with its size and id.
    std::vector<DWORD> pixels;
    int cx = 0, cy = 0;
    const bool bRead = ReadPixels(hBitmap, bAlpha, pixels, cx, cy);
    ::DeleteObject(hBitmap);
    if (!bRead)
        return FALSE;
    // One counter serves all images, because the images of a set share one part cache. It is
    // atomic as images may load on different threads, and starts at 1 since 0 is the id of an
    // image that was never loaded.
    static std::atomic<ULONGLONG> s_nNextPixelsId{1};
    m_arrPixels.swap(pixels);
    m_nPixelsId = s_nNextPixelsId++;
    m_nWidth = cx;
    m_nHeight = cy;
    m_bAlpha = bAlpha;
    // The new pixels are in resource order, so a flag left over from mirrored old ones would make
    // DrawPieces read the wrong columns.
    m_bMirrored = FALSE;
    return TRUE;
}

CRect CXTPOffice2007Image::GetSource(int nState, int nCount) const
{
    if (m_arrPixels.empty() || nCount < 1)
        return CRect(0, 0, 0, 0);
    // The division drops the remainder: a height of 50 with 4 states gives bands of 12, state 2
    // covers rows 24 to 36, and rows 48 and 49 belong to no band. nState is taken as it comes;
    // DrawPart draws nothing for a band that leaves the image.
    const int nHeight = m_nHeight / nCount;
    return CRect(0, nState * nHeight, m_nWidth, nState * nHeight + nHeight);
}

// Reverses each row in place, so a second call restores the picture. It leaves m_bMirrored to the
// caller, which must flip the flag with it, under the set's lock.
void CXTPOffice2007Image::MirrorPixels()
{
    for (int y = 0; y < m_nHeight; ++y)
    {
        auto row = m_arrPixels.begin() + ptrdiff_t(y) * m_nWidth;
        std::reverse(row, row + m_nWidth);
    }
}

void CXTPOffice2007Image::DrawImagePart(CDC* pDC, CRect rcDest, CRect rcSrc, CRect rcSizingMargins)
{
    if (pDC)
        DrawPart(pDC->GetSafeHdc(), rcDest, rcSrc, rcSizingMargins);
}

void CXTPOffice2007Image::DrawPart(HDC hDC, const CRect& rcDest, const CRect& rcSrc, CRect rcMargins)
{
    if (!hDC || m_arrPixels.empty())
        return;
    rcMargins.left = std::max<LONG>(rcMargins.left, 0);
    rcMargins.top = std::max<LONG>(rcMargins.top, 0);
    rcMargins.right = std::max<LONG>(rcMargins.right, 0);
    rcMargins.bottom = std::max<LONG>(rcMargins.bottom, 0);
    // The sum is taken in 64 bits so that huge margins cannot wrap around and pass. The size limit
    // looks at the whole image, even if the source part is small.
    if (m_nWidth > kMaxSide || m_nHeight > kMaxSide || rcSrc.IsRectEmpty() ||
        LONGLONG(rcMargins.top) + rcMargins.bottom > rcSrc.Height())
        return;
    // The source is read straight from the pixels, so it must lie within them.
    if (rcSrc.left < 0 || rcSrc.top < 0 || rcSrc.right > m_nWidth || rcSrc.bottom > m_nHeight)
        return;
    // An empty destination has nothing to scale the margins to.
    if (rcDest.IsRectEmpty())
        return;
    // With nothing to stretch across, one column of pieces does the work of three. This comes
    // before the width check below, so side margins wider than the source still draw at equal
    // width.
    if (rcSrc.Width() == rcDest.Width())
        rcMargins.left = rcMargins.right = 0;
    if (rcSrc.Height() == rcDest.Height())
        rcMargins.top = rcMargins.bottom = 0;
    // Margins wider than the source would leave a centre of negative width.
    if (LONGLONG(rcMargins.left) + rcMargins.right > rcSrc.Width())
        return;

    // Guards the scratch buffer, the part cache and the in-place mirroring of the pixels.
    // BufferedPart gets here with the lock already held, which a critical section allows its
    // owning thread.
    CXTPLockGuard lock(m_pImages->m_cs);
    if (m_bAlpha && DrawCached(hDC, rcDest, rcSrc, rcMargins))
        return;
    DrawPieces(hDC, rcDest, rcSrc, rcMargins);
}

BOOL CXTPOffice2007Image::DrawCached(HDC hDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcMargins)
{
    // Another layout or mapping would place or mirror the pieces apart from the whole.
    if (::GetLayout(hDC) != 0 || ::GetMapMode(hDC) != MM_TEXT)
        return FALSE;
    CXTPOffice2007PartCache& cache = m_pImages->m_partCache;
    // The key holds the destination's size but not its position, so a 100 x 24 part drawn at (10,
    // 10) is found again for (10, 40). The kind keeps these entries apart from those of
    // BufferedPart.
    const CXTPOffice2007PartCache::Key key = {m_nPixelsId,   rcSrc,        rcMargins,
                                              rcDest.Size(), (COLORREF)-1, CXTPOffice2007PartCache::kAlphaPart};
    const CRect rcPart(CPoint(0, 0), rcDest.Size());
    HDC hPart = cache.Find(key);
    if (!hPart)
    {
        LPDWORD pBits = nullptr;
        hPart = cache.Add(key, &pBits);
        if (!hPart)
            return FALSE;
        // Blended over transparent black, each piece keeps its own pixels.
        if (!DrawPieces(hPart, rcPart, rcSrc, rcMargins))
        {
            // An entry left here without its picture would be found by the next call and blended
            // as if finished.
            cache.Remove(key);
            return FALSE;
        }
    }
    CXTPImageManager::AlphaBlend(hDC, rcDest, hPart, rcPart);
    return TRUE;
}

BOOL CXTPOffice2007Image::DrawPieces(HDC hDC, const CRect& rcDest, const CRect& rcSrc, CRect m)
{
    const BOOL bRTL = (::GetLayout(hDC) & LAYOUT_RTL) != 0;
    // Both sides are 0 or 1, so they compare directly. The pixels stay mirrored until a drawing
    // with the other layout turns them back.
    if (m_bAlpha && m_bMirrored != bRTL)
    {
        MirrorPixels();
        m_bMirrored = !m_bMirrored;
    }
    LPDWORD pScratch = nullptr;
    HDC hScratch = m_pImages->GetScratchDC(&pScratch);
    if (!hScratch)
        return FALSE;

    // The source part goes to the scratch buffer's top-left; mirrored pixels hold it at the
    // mirrored columns.
    const int sw = rcSrc.Width(), sh = rcSrc.Height();
    // In an image 100 wide, source columns 10 to 30 start at 100 - 30 = 70 once the rows are
    // reversed.
    const int nLeft = m_bMirrored ? m_nWidth - rcSrc.right : rcSrc.left;
    // Row 0 of the picture is the last row stored, hence the flipped index. DrawPart has made sure
    // that the source lies within the image and the image within 512 x 512, so neither side of the
    // copy runs out.
    for (int y = 0; y < sh; ++y)
        std::memcpy(pScratch + size_t(y) * kMaxSide,
                    &m_arrPixels[size_t(m_nHeight - 1 - (rcSrc.top + y)) * size_t(m_nWidth) + size_t(nLeft)],
                    size_t(sw) * 4);

    // A destination not larger than its two margins takes them in proportion, the second getting
    // what the first leaves, so no row or column is drawn twice.
    const int dw = rcDest.Width(), dh = rcDest.Height();
    // Margins of 6 and 4 in a height of 5 become MulDiv(6, 5, 10) = 3 and 5 - 3 = 2. The height is
    // at least 1 here, so two zero margins never reach the division.
    if (dh <= m.top + m.bottom)
    {
        const int nTop = ::MulDiv(m.top, dh, m.top + m.bottom);
        m.bottom = dh - nTop;
        m.top = nTop;
    }
    if (dw <= m.left + m.right)
    {
        const int nLeftMargin = ::MulDiv(m.left, dw, m.left + m.right);
        m.right = dw - nLeftMargin;
        m.left = nLeftMargin;
    }

    // The cuts between the pieces. A source 20 wide with margins 4 and 6, drawn 100 wide at x =
    // 10, gives xs = 0, 4, 14, 20 and xd = 10, 14, 104, 110: the middle 10 columns stretch to 90.
    // Mirrored, the left piece is read from columns 16 to 20. Margins reduced above also shorten
    // the source pieces, so corners are cropped at their inner side and not squeezed.
    const int xs[4] = {0, int(m.left), sw - int(m.right), sw};
    const int ys[4] = {0, int(m.top), sh - int(m.bottom), sh};
    const int xd[4] = {rcDest.left, rcDest.left + int(m.left), rcDest.right - int(m.right), rcDest.right};
    const int yd[4] = {rcDest.top, rcDest.top + int(m.top), rcDest.bottom - int(m.bottom), rcDest.bottom};
    // COLORONCOLOR mixes no colours, so stretched pixels still match the transparent colour
    // exactly. The DC may be the caller's, so its old mode is put back at the end.
    const int nOldMode = ::SetStretchBltMode(hDC, COLORONCOLOR);
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            const CRect rd(xd[col], yd[row], xd[col + 1], yd[row + 1]);
            // Mirrored pixels hold each piece at the mirrored columns, so it keeps its side.
            const CRect rs = m_bMirrored ? CRect(sw - xs[col + 1], ys[row], sw - xs[col], ys[row + 1])
                                         : CRect(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            // Zero margins give pieces without width or height, and so does the centre when the
            // margins fill a small destination.
            if (rd.IsRectEmpty() || rs.IsRectEmpty())
                continue;
            if (m_bAlpha)
                CXTPImageManager::AlphaBlend(hDC, rd, hScratch, rs);
            else if (rd.Size() == rs.Size())
                ::BitBlt(hDC, rd.left, rd.top, rd.Width(), rd.Height(), hScratch, rs.left, rs.top, SRCCOPY);
            else
                ::StretchBlt(hDC, rd.left, rd.top, rd.Width(), rd.Height(), hScratch, rs.left, rs.top, rs.Width(),
                             rs.Height(), SRCCOPY);
        }
    }
    ::SetStretchBltMode(hDC, nOldMode);
    return TRUE;
}

void CXTPOffice2007Image::DrawImageStretched(CDC* pDC, const CRect& rcDest, const CRect& rcSrc)
{
    // With zero margins the middle piece is the whole part and the other eight are empty.
    DrawImagePart(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0));
}

HDC CXTPOffice2007Image::BufferedPart(HDC hDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcMargins,
                                      COLORREF clrTransparent, int nKind, std::unique_ptr<CBuffer>& pMade)
{
    const CSize sz = rcDest.Size();
    const CRect rcBuffer(CPoint(0, 0), sz);
    const size_t nPixels = size_t(sz.cx) * size_t(sz.cy);
    const DWORD dwKey = PixelOf(clrTransparent);
    // Over the transparent colour (transparent black without one), as the destination lays out.
    auto compose = [&](HDC hBuffer, LPDWORD pBits)
    {
        // The fill comes first because the image is copied over it. If DrawPart refuses the
        // rectangles, the buffer holds nothing but the transparent colour.
        if (clrTransparent != (COLORREF)-1)
            std::fill_n(pBits, nPixels, dwKey);
        // Both callers send alpha images elsewhere, so this goes straight to DrawPieces and does
        // not touch the cache whose entry is being filled.
        DrawPart(hBuffer, rcBuffer, rcSrc, rcMargins);
        if (nKind != CXTPOffice2007PartCache::kOpaqueAlpha)
            return;
        // The transparent colour's pixels become fully transparent, every other pixel opaque.
        for (size_t i = 0; i < nPixels; ++i)
        {
            const DWORD rgb = pBits[i] & 0x00FFFFFF;
            // With RGB(255, 0, 255) as the colour, 0x00FF00FF becomes 0 and 0x00123456 becomes
            // 0xFF123456. Full alpha needs no premultiplying. The top byte was masked off first so
            // that it cannot spoil the comparison.
            pBits[i] = clrTransparent != (COLORREF)-1 && rgb == dwKey ? 0 : rgb | 0xFF000000;
        }
    };
    // A buffer takes the destination's layout, so only left-to-right ones are alike.
    if (::GetLayout(hDC) == 0)
    {
        CXTPOffice2007PartCache& cache = m_pImages->m_partCache;
        const CXTPOffice2007PartCache::Key key = {m_nPixelsId, rcSrc, rcMargins, sz, clrTransparent, nKind};
        if (HDC hPart = cache.Find(key))
            return hPart;
        LPDWORD pBits = nullptr;
        if (HDC hPart = cache.Add(key, &pBits))
        {
            compose(hPart, pBits);
            return hPart;
        }
    }
    // Reached for a right-to-left DC or when the cache takes no entry. The caller owns the buffer
    // through pMade and must keep it until its blit is done, as the returned DC dies with it.
    pMade = std::make_unique<CBuffer>(hDC, sz.cx, sz.cy);
    if (!pMade->GetDC())
        return NULL;
    compose(pMade->GetDC(), pMade->GetBits());
    return pMade->GetDC();
}

void CXTPOffice2007Image::DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                                    COLORREF clrTransparent)
{
    // An alpha image carries its own transparency, so the colour is ignored for it.
    if (clrTransparent == (COLORREF)-1 || m_bAlpha)
    {
        DrawImagePart(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    if (!pDC || !pDC->GetSafeHdc() || rcDest.IsRectEmpty() || m_arrPixels.empty())
        return;
    const HDC hDC = pDC->GetSafeHdc();
    // The cache's buffer stays selected until the blit is done.
    CXTPLockGuard lock(m_pImages->m_cs);
    // Declared after the lock, so the buffer is freed before the lock is let go, and both outlast
    // the blit.
    std::unique_ptr<CBuffer> pMade;
    HDC hBuffer =
        BufferedPart(hDC, rcDest, rcSrc, rcSizingMargins, clrTransparent, CXTPOffice2007PartCache::kKeyed, pMade);
    if (hBuffer)
        CXTPImageManager::TransparentBlt(hDC, rcDest, hBuffer, CRect(CPoint(0, 0), rcDest.Size()), clrTransparent);
}

void CXTPOffice2007Image::DrawImageWithAlpha(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                             const CRect& rcSizingMargins, COLORREF clrTransparent, DWORD dwFlags)
{
    if (m_bAlpha)
    {
        DrawImagePart(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    if (!(dwFlags & XTP_OFFICE2007IMAGE_OPAQUEALPHA))
    {
        DrawImage(pDC, rcDest, rcSrc, rcSizingMargins, clrTransparent);
        return;
    }
    // BufferedPart relies on these checks: it asks the DC for its layout and multiplies the
    // destination's sides.
    if (!pDC || !pDC->GetSafeHdc() || rcDest.IsRectEmpty() || m_arrPixels.empty())
        return;
    const HDC hDC = pDC->GetSafeHdc();
    CXTPLockGuard lock(m_pImages->m_cs);
    std::unique_ptr<CBuffer> pMade;
    HDC hBuffer =
        BufferedPart(hDC, rcDest, rcSrc, rcSizingMargins, clrTransparent, CXTPOffice2007PartCache::kOpaqueAlpha, pMade);
    if (hBuffer)
        CXTPImageManager::AlphaBlend(hDC, rcDest, hBuffer, CRect(CPoint(0, 0), rcDest.Size()));
}

void CXTPOffice2007Image::DrawImageWithAlpha(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                             const CRect& rcSizingMargins, COLORREF clrTransparent)
{
    DrawImageWithAlpha(pDC, rcDest, rcSrc, rcSizingMargins, clrTransparent, m_dwFlags);
}
