/*
 * Packs equally sized images into a colour strip and a parallel 1-bit mask strip, then draws them
 * or copies them out by slot. Add takes a slot, growing both strips when none is free, and fills
 * it either with premultiplied pixels written straight into the DIB bits or with an icon drawn
 * through two memory DCs. The slot's bAlpha flag records which, and CopyOut and Draw branch on it.
 * Add, Remove, CopyOut and Draw share the strips, slot lists and DCs under the critical section;
 * the private helpers take no lock and rely on their caller holding it.
 */
#include "toolkit/common/images/XTPImageManagerResource.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

using namespace XTPImagePixels;

// ---- CBitmapDC -------------------------------------------------------------------------------

CXTPImageManagerResource::CBitmapDC::CBitmapDC() = default;

CXTPImageManagerResource::CBitmapDC::~CBitmapDC()
{
    Unselect();
    if (m_hDC)
        ::DeleteDC(m_hDC);
}

HDC CXTPImageManagerResource::CBitmapDC::Select(HBITMAP hBitmap)
{
    if (!m_hDC)
        m_hDC = ::CreateCompatibleDC(NULL);
    // The previous bitmap goes out first, so m_hOldBitmap holds the DC's original bitmap and not a
    // strip.
    Unselect();
    if (m_hDC && hBitmap)
        m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
    return m_hDC;
}

void CXTPImageManagerResource::CBitmapDC::Unselect()
{
    if (m_hOldBitmap)
        ::SelectObject(m_hDC, m_hOldBitmap);
    m_hOldBitmap = NULL;
}

// ---- the strips ------------------------------------------------------------------------------

namespace
{

// A set mask bit means transparent. CreateBitmap without initial bits leaves the contents
// undefined, so the mask is whitened explicitly; the guard's scope ends before the handle is
// returned unselected.
HBITMAP CreateWhiteMask(int nWidth, int nHeight)
{
    HBITMAP hMask = ::CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    if (hMask)
    {
        CSelectedBitmap mask(hMask);
        ::PatBlt(mask.GetDC(), 0, 0, nWidth, nHeight, WHITENESS);
    }
    return hMask;
}

} // namespace

CXTPImageManagerResource::CXTPImageManagerResource(CXTPImageManager* pImageManager, CSize szIcon)
    : m_pImageManager(pImageManager), m_szIcon(szIcon)
{
    ::InitializeCriticalSection(&m_cs);
}

CXTPImageManagerResource::~CXTPImageManagerResource()
{
    // The member DCs are destroyed only after this body, so the strips must be unselected and
    // deleted here, while the DCs still exist.
    ReleaseStrips();
    ::DeleteCriticalSection(&m_cs);
}

void CXTPImageManagerResource::DeleteStrips()
{
    // GDI does not delete a bitmap that is still selected into a DC, so both strips are taken out
    // first.
    m_dc.Unselect();
    m_dcMask.Unselect();
    if (m_hbmpImage)
        ::DeleteObject(m_hbmpImage);
    if (m_hbmpMask)
        ::DeleteObject(m_hbmpMask);
    m_hbmpImage = NULL;
    m_hbmpMask = NULL;
    m_pBits = nullptr;
}

// Besides the bitmaps this destroys the slot records, so any slot pointer still held by a caller
// dangles afterwards.
void CXTPImageManagerResource::ReleaseStrips()
{
    DeleteStrips();
    m_nAllocCount = 0;
    m_arrUsed.clear();
    m_arrFree.clear();
}

// Both new strips are complete before the old ones are touched, so a failure leaves the existing
// images and m_nAllocCount unchanged.
BOOL CXTPImageManagerResource::Grow()
{
    const int nCount = m_nAllocCount + 1;
    // The limit applies to the whole strip, not to one image; the widening to LONGLONG keeps the
    // product from overflowing an int.
    if (!CXTPGraphicBitmapPng::IsWithinPixelLimit((LONGLONG)m_szIcon.cx * nCount, m_szIcon.cy))
        return FALSE;
    LPBYTE pBits = nullptr;
    HBITMAP hImage = CXTPImageManager::Create32BPPDIBSection(NULL, m_szIcon.cx * nCount, m_szIcon.cy, &pBits);
    HBITMAP hMask = hImage ? CreateWhiteMask(m_szIcon.cx * nCount, m_szIcon.cy) : NULL;
    if (!hMask)
    {
        if (hImage)
            ::DeleteObject(hImage);
        return FALSE;
    }
    if (m_hbmpImage)
    {
        // The earlier images keep their place at the left.
        const size_t nOldRow = (size_t)m_szIcon.cx * m_nAllocCount * 4;
        // The row length changes with the count, so the copy goes row by row: with 16-pixel
        // images, growing from two to three takes a row from 128 to 192 bytes, and row 5 moves
        // from offset 640 to 960.
        const size_t nNewRow = (size_t)m_szIcon.cx * nCount * 4;
        for (int y = 0; y < m_szIcon.cy; ++y)
            std::memcpy(pBits + nNewRow * y, m_pBits + nOldRow * y, nOldRow);
        CSelectedBitmap mask(hMask);
        ::BitBlt(mask.GetDC(), 0, 0, m_szIcon.cx * m_nAllocCount, m_szIcon.cy, m_dcMask.Select(m_hbmpMask), 0, 0,
                 SRCCOPY);
    }
    // This also takes the old mask out of m_dcMask, where the copy above left it selected.
    DeleteStrips();
    m_hbmpImage = hImage;
    m_hbmpMask = hMask;
    m_pBits = pBits;
    m_nAllocCount = nCount;
    return TRUE;
}

XTP_IMAGERESOURCE_INFO* CXTPImageManagerResource::AllocSlot()
{
    // A freed slot keeps its rectangle, which stays valid because growth only appends at the
    // right.
    if (!m_arrFree.empty())
    {
        m_arrUsed.push_back(std::move(m_arrFree.back()));
        m_arrFree.pop_back();
        return m_arrUsed.back().get();
    }
    if (!Grow())
        return nullptr;
    auto pSlot = std::make_unique<XTP_IMAGERESOURCE_INFO>();
    pSlot->pResource = this;
    // Grow has already raised the count, so the new slot is the last one: at 16 pixels and a count
    // of 3 it spans x 32 to 48.
    pSlot->rc = CRect(m_szIcon.cx * (m_nAllocCount - 1), 0, m_szIcon.cx * m_nAllocCount, m_szIcon.cy);
    m_arrUsed.push_back(std::move(pSlot));
    return m_arrUsed.back().get();
}

BOOL CXTPImageManagerResource::CopyPremultiplied(const CXTPImageManagerIconHandle& hHandle,
                                                 const XTP_IMAGERESOURCE_INFO& slot)
{
    CSize sz;
    std::vector<DWORD> pixels;
    BOOL bPremultiplied = FALSE;
    if (HBITMAP hBitmap = hHandle.GetBitmap())
    {
        if (!ReadPixels(hBitmap, sz, pixels))
            return FALSE;
        bPremultiplied = hHandle.IsPremultiplied();
    }
    else
    {
        ICONINFO ii = {};
        // GetIconInfo hands out new bitmaps that the caller must delete, on the failure path too.
        if (!::GetIconInfo(hHandle.GetIcon(), &ii))
            return FALSE;
        const BOOL bRead = ReadPixels(ii.hbmColor, sz, pixels);
        ::DeleteObject(ii.hbmMask);
        if (ii.hbmColor)
            ::DeleteObject(ii.hbmColor);
        if (!bRead)
            return FALSE;
    }
    // The loops below are bounded by the size actually read, so it must equal the slot's size or
    // they would write into neighbouring images.
    if (sz != m_szIcon)
        return FALSE;
    const size_t nStride = (size_t)m_szIcon.cx * m_nAllocCount;
    auto* pStrip = reinterpret_cast<DWORD*>(m_pBits);
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x)
        {
            const DWORD dw = pixels[(size_t)y * sz.cx + x];
            // Strip offsets are in pixels here: with three 16-pixel images, pixel (1, 2) of the
            // slot at 32 is 48 * 2 + 32 + 1 = 129. A straight pixel with alpha 128 and red 200 is
            // stored with red 100.
            pStrip[nStride * y + slot.rc.left + x] = bPremultiplied ? dw : PreMultiplyPixel(dw);
        }
    return TRUE;
}

namespace
{

// An icon whose colour part is 32-bit with some alpha, on common controls that draw such icons.
BOOL IsAlphaIcon(HICON hIcon)
{
    if (XTPGetComCtlVersion() < MAKELONG(0, 6))
        return FALSE;
    ICONINFO ii = {};
    if (!::GetIconInfo(hIcon, &ii))
        return FALSE;
    CSize sz;
    std::vector<DWORD> pixels;
    // Icons whose alpha bytes are all zero must take the mask path, because premultiplying would
    // turn each of their pixels into 0.
    const BOOL bAlpha = ii.hbmColor && GetBitsPerPixel(ii.hbmColor) == 32 && ReadPixels(ii.hbmColor, sz, pixels) &&
                        HasNonZeroAlpha(pixels.data(), pixels.size());
    ::DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    return bAlpha;
}

} // namespace

XTP_IMAGERESOURCE_INFO* CXTPImageManagerResource::Add(const CXTPImageManagerIconHandle& hHandle)
{
    if (hHandle.GetExtent() != m_szIcon || (!hHandle.GetIcon() && !hHandle.GetBitmap()))
        return nullptr;
    CXTPLockGuard lock(m_cs);
    XTP_IMAGERESOURCE_INFO* pSlot = nullptr;
    BOOL bAdded = FALSE;
    try
    {
        pSlot = AllocSlot();
        if (!pSlot)
            return nullptr;
        if (hHandle.GetBitmap() || IsAlphaIcon(hHandle.GetIcon()))
        {
            // Set on both paths, since a reused slot still carries the flag of its former image.
            // The mask strip is left alone here because alpha slots are drawn and copied without
            // it.
            pSlot->bAlpha = TRUE;
            bAdded = CopyPremultiplied(hHandle, *pSlot);
        }
        else
        {
            pSlot->bAlpha = FALSE;
            // A reused slot is cleared first: the icon is drawn over black, its mask over white.
            HDC hImageDC = m_dc.Select(m_hbmpImage);
            HDC hMaskDC = m_dcMask.Select(m_hbmpMask);
            const CRect& rc = pSlot->rc;
            ::PatBlt(hImageDC, rc.left, 0, rc.Width(), rc.Height(), BLACKNESS);
            ::PatBlt(hMaskDC, rc.left, 0, rc.Width(), rc.Height(), WHITENESS);
            // Over black, DI_NORMAL leaves black in the transparent areas, which the XOR in
            // DrawColorSlot needs to keep the background unchanged.
            bAdded =
                ::DrawIconEx(hImageDC, rc.left, 0, hHandle.GetIcon(), rc.Width(), rc.Height(), 0, NULL, DI_NORMAL) &&
                ::DrawIconEx(hMaskDC, rc.left, 0, hHandle.GetIcon(), rc.Width(), rc.Height(), 0, NULL, DI_MASK);
            m_dc.Unselect();
            m_dcMask.Unselect();
        }
    }
    catch (std::bad_alloc&)
    {
        bAdded = FALSE;
    }
    if (!bAdded && pSlot)
    {
        // Remove enters the same critical section again, which the owning thread may do. If this
        // was the only slot in use, the strips are released as well.
        Remove(pSlot);
        return nullptr;
    }
    return pSlot;
}

void CXTPImageManagerResource::Remove(XTP_IMAGERESOURCE_INFO* pRInfo)
{
    CXTPLockGuard lock(m_cs);
    // The pointer is only compared, so null or a slot already freed is ignored.
    auto it = std::find_if(m_arrUsed.begin(), m_arrUsed.end(), [pRInfo](const auto& p) { return p.get() == pRInfo; });
    if (it == m_arrUsed.end())
        return;
    m_arrFree.push_back(std::move(*it));
    m_arrUsed.erase(it);
    // Used and free slots together make up the strip, so three free out of three means none is in
    // use.
    if ((int)m_arrFree.size() >= m_nAllocCount)
        ReleaseStrips();
}

BOOL CXTPImageManagerResource::CopyOut(const XTP_IMAGERESOURCE_INFO* pRInfo, CXTPImageManagerIconHandle& hOut)
{
    CXTPLockGuard lock(m_cs);
    if (!pRInfo || !m_hbmpImage)
        return FALSE;
    const CRect& rc = pRInfo->rc;
    LPBYTE pBits = nullptr;
    HBITMAP hColor = CXTPImageManager::Create32BPPDIBSection(NULL, rc.Width(), rc.Height(), &pBits);
    if (!hColor)
        return FALSE;
    const size_t nStride = (size_t)m_szIcon.cx * m_nAllocCount * 4;
    for (int y = 0; y < rc.Height(); ++y)
        std::memcpy(pBits + (size_t)rc.Width() * 4 * y, m_pBits + nStride * y + (size_t)rc.left * 4,
                    (size_t)rc.Width() * 4);
    if (pRInfo->bAlpha)
    {
        // hColor is not deleted on this path, as hOut takes it over.
        hOut.Attach(hColor, pBits);
        return TRUE;
    }
    HBITMAP hMask = CreateWhiteMask(rc.Width(), rc.Height());
    HICON hIcon = NULL;
    if (hMask)
    {
        {
            // The inner scope ends before CreateIconIndirect, whose bitmaps must not be selected
            // into a DC. That call copies them, so both are deleted afterwards.
            CSelectedBitmap mask(hMask);
            ::BitBlt(mask.GetDC(), 0, 0, rc.Width(), rc.Height(), m_dcMask.Select(m_hbmpMask), rc.left, 0, SRCCOPY);
            m_dcMask.Unselect();
        }
        ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
        hIcon = ::CreateIconIndirect(&ii);
        ::DeleteObject(hMask);
    }
    ::DeleteObject(hColor);
    if (!hIcon)
        return FALSE;
    hOut.Attach(hIcon);
    return TRUE;
}

void CXTPImageManagerResource::Draw(CDC* pDC, const XTP_IMAGERESOURCE_INFO* pRInfo, CPoint pt, CSize sz,
                                    BOOL bDrawComposited)
{
    CXTPLockGuard lock(m_cs);
    if (!pDC || !pRInfo || !m_hbmpImage)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    if (pRInfo->bAlpha)
    {
        CXTPImageManager::AlphaBlend(hDC, CRect(pt, sz), m_dc.Select(m_hbmpImage), pRInfo->rc);
        m_dc.Unselect();
        return;
    }
    DrawColorSlot(hDC, *pRInfo, pt, sz, bDrawComposited);
}

void CXTPImageManagerResource::DrawColorSlot(HDC hDC, const XTP_IMAGERESOURCE_INFO& slot, CPoint pt, CSize sz,
                                             BOOL bDrawComposited)
{
    const CRect& rc = slot.rc;
    HDC hImageDC = m_dc.Select(m_hbmpImage);
    HDC hMaskDC = m_dcMask.Select(m_hbmpMask);
    if (bDrawComposited)
    {
        LPBYTE pBits = nullptr;
        HBITMAP hBuffer =
            sz.cx > 0 && sz.cy > 0 ? CXTPImageManager::Create32BPPDIBSection(hDC, sz.cx, sz.cy, &pBits) : NULL;
        if (hBuffer)
        {
            CSelectedBitmap buffer(hBuffer);
            ::StretchBlt(buffer.GetDC(), 0, 0, sz.cx, sz.cy, hMaskDC, rc.left, 0, rc.Width(), rc.Height(), SRCCOPY);
            // Transparent where the mask is white, opaque black where it is black; then the colour.
            auto* pPixels = reinterpret_cast<DWORD*>(pBits);
            // The top byte is ignored in the test. The XOR that follows fills in the colour:
            // 0xFF000000 with 0x00336699 gives 0xFF336699, while a transparent 0 with black stays
            // 0.
            for (size_t i = 0, n = (size_t)sz.cx * sz.cy; i < n; ++i)
                pPixels[i] = (pPixels[i] & 0x00FFFFFF) == 0x00FFFFFF ? 0 : 0xFF000000;
            ::StretchBlt(buffer.GetDC(), 0, 0, sz.cx, sz.cy, hImageDC, rc.left, 0, rc.Width(), rc.Height(), SRCINVERT);
            CXTPImageManager::AlphaBlend(hDC, CRect(pt, sz), buffer.GetDC(), CRect(0, 0, sz.cx, sz.cy));
        }
        // Deleted outside the block above, once the guard has deselected the buffer.
        if (hBuffer)
            ::DeleteObject(hBuffer);
    }
    else
    {
        int x = pt.x, cx = sz.cx;
        if (m_pImageManager->IsMirrored(hDC))
        {
            // A negative width starting at the far edge flips the image to cancel the DC's
            // mirroring: x 10 and width 16 become x 26 and width -16.
            x += cx;
            cx = -cx;
        }
        // A 1-bit source takes the text colour for 0 bits and the background colour for 1 bits.
        // Black and white make SRCAND blacken the opaque pixels and keep the rest, so SRCINVERT
        // then drops the colour in; the caller's colours are restored afterwards.
        const COLORREF clrOldText = ::SetTextColor(hDC, 0);
        const COLORREF clrOldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
        ::StretchBlt(hDC, x, pt.y, cx, sz.cy, hMaskDC, rc.left, 0, rc.Width(), rc.Height(), SRCAND);
        ::StretchBlt(hDC, x, pt.y, cx, sz.cy, hImageDC, rc.left, 0, rc.Width(), rc.Height(), SRCINVERT);
        ::SetTextColor(hDC, clrOldText);
        ::SetBkColor(hDC, clrOldBk);
    }
    m_dc.Unselect();
    m_dcMask.Unselect();
}
