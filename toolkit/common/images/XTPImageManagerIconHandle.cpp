/*
 * Holds one image in one of three forms, a system icon, a 32-bit bitmap or a slot in a shared
 * strip, and copies, moves, premultiplies and draws it. Both public copy methods end in CopyInto,
 * which tries a shared slot first when sharing is wanted and otherwise builds a separate image.
 * Clear is the one place that gives everything back, so whatever replaces the content calls it
 * first. A bitmap becomes premultiplied no later than its first draw, and a non-null m_pBits
 * records that this has happened.
 */
#include "toolkit/common/images/XTPImageManagerIconHandle.h"

#include <cstring>
#include <new>

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"

using namespace XTPImagePixels;

// The ownership flag stays FALSE, so the destructor leaves the caller's icon alone; the caller
// must keep it alive as long as this view is used. A null icon leaves the size at 0 x 0, which
// counts as empty.
CXTPImageManagerIconHandle::CXTPImageManagerIconHandle(HICON hIcon, BOOL bUseResources)
    : m_bUseResources(bUseResources), m_hIcon(hIcon)
{
    if (hIcon)
        m_szIcon = CXTPImageManagerIcon::GetIconExtent(hIcon);
}

// Leaves m_pBits null, so the first PreMultiply reads the caller's bitmap and switches this handle
// to its own converted copy without changing the original.
CXTPImageManagerIconHandle::CXTPImageManagerIconHandle(HBITMAP hBitmap) : m_hBitmap(hBitmap)
{
    GetBitmapSize(hBitmap, m_szIcon);
}

CXTPImageManagerIconHandle::~CXTPImageManagerIconHandle()
{
    Clear();
}

void CXTPImageManagerIconHandle::Attach(HICON hIcon)
{
    // The old content goes first, so hIcon must not be an icon this handle already owns: it would
    // be destroyed before being stored.
    Clear();
    m_hIcon = hIcon;
    m_bOwns = hIcon != NULL;
    if (hIcon)
        m_szIcon = CXTPImageManagerIcon::GetIconExtent(hIcon);
}

void CXTPImageManagerIconHandle::Attach(HBITMAP hBitmap, LPBYTE pPremultipliedBits)
{
    Clear();
    m_hBitmap = hBitmap;
    // The bits pointer is dropped when there is no bitmap, so that an empty handle can't report
    // itself as premultiplied.
    m_pBits = hBitmap ? pPremultipliedBits : nullptr;
    m_bOwns = hBitmap != NULL;
    GetBitmapSize(hBitmap, m_szIcon);
}

void CXTPImageManagerIconHandle::MoveFrom(CXTPImageManagerIconHandle& hSrc)
{
    // Without this test, moving a handle onto itself would destroy its own image in Clear.
    if (&hSrc == this)
        return;
    Clear();
    m_hIcon = hSrc.m_hIcon;
    m_hBitmap = hSrc.m_hBitmap;
    m_pBits = hSrc.m_pBits;
    m_pRInfo = hSrc.m_pRInfo;
    m_bOwns = hSrc.m_bOwns;
    m_szIcon = hSrc.m_szIcon;
    m_bUseResources = hSrc.m_bUseResources;
    // The source gives up every reference, otherwise both destructors would release the same image
    // or slot.
    hSrc.m_hIcon = NULL;
    hSrc.m_hBitmap = NULL;
    hSrc.m_pBits = nullptr;
    hSrc.m_pRInfo = nullptr;
    hSrc.m_bOwns = FALSE;
    hSrc.m_szIcon = CSize(0, 0);
}

void CXTPImageManagerIconHandle::Clear()
{
    // A slot goes back to the strip it came from whatever m_bOwns says; the flag only decides
    // about the icon and the bitmap. The manager pointer and m_bUseResources survive, so the
    // handle can be filled again with the same settings.
    if (m_pRInfo)
        m_pRInfo->pResource->Remove(m_pRInfo);
    if (m_bOwns && m_hIcon)
        ::DestroyIcon(m_hIcon);
    if (m_bOwns && m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_pRInfo = nullptr;
    m_hIcon = NULL;
    m_hBitmap = NULL;
    m_pBits = nullptr;
    m_bOwns = FALSE;
    m_szIcon = CSize(0, 0);
}

BOOL CXTPImageManagerIconHandle::IsEmpty() const
{
    // Both dimensions must be zero for the size to count as empty: 16 x 0 with an image is not
    // empty.
    return (!m_hIcon && !m_hBitmap && !m_pRInfo) || (m_szIcon.cx == 0 && m_szIcon.cy == 0);
}

BOOL CXTPImageManagerIconHandle::IsAlpha() const
{
    // A bitmap counts as alpha whether or not it has been premultiplied yet.
    return m_hBitmap != NULL || (m_pRInfo && m_pRInfo->bAlpha);
}

BOOL CXTPImageManagerIconHandle::CopyHandle(const CXTPImageManagerIconHandle& hSrc)
{
    return CopyInto(hSrc, TRUE);
}

BOOL CXTPImageManagerIconHandle::CopyFreeStanding(const CXTPImageManagerIconHandle& hSrc)
{
    return CopyInto(hSrc, FALSE);
}

BOOL CXTPImageManagerIconHandle::CopyInto(const CXTPImageManagerIconHandle& hSrc, BOOL bShare)
{
    if (&hSrc == this)
        return TRUE;
    Clear();
    // Copying an empty source succeeds and leaves this handle empty, so FALSE means a real
    // failure.
    if (hSrc.IsEmpty())
        return TRUE;

    const CSize szIcon = hSrc.m_szIcon;
    BOOL bCopied = FALSE;
    try
    {
        CXTPImageManagerResource* pResource = nullptr;
        // Sharing needs four things at once: a caller that allows it, a manager on this handle, a
        // manager that shares, and a source not excluded from it. The target's manager decides,
        // not the source's.
        if (bShare && m_pImageManager && m_pImageManager->IsUseResources() && hSrc.m_bUseResources)
            pResource = m_pImageManager->GetResource(szIcon);
        if (pResource)
        {
            if (hSrc.m_pRInfo)
            {
                // A slot is taken out first: the strips hold images of one size side by side.
                CXTPImageManagerIconHandle hOut;
                if (hSrc.m_pRInfo->pResource->CopyOut(hSrc.m_pRInfo, hOut))
                    m_pRInfo = pResource->Add(hOut);
            }
            else
            {
                m_pRInfo = pResource->Add(hSrc);
            }
            bCopied = m_pRInfo != nullptr;
        }
        // Reached without a shared strip and also when adding to one failed, so a failed Add falls
        // back to a separate image.
        if (!bCopied && hSrc.m_hIcon)
        {
            m_hIcon = ::CopyIcon(hSrc.m_hIcon);
            bCopied = m_hIcon != NULL;
        }
        else if (!bCopied && hSrc.m_hBitmap)
        {
            CSize sz;
            std::vector<DWORD> pixels;
            LPBYTE pBits = nullptr;
            if (ReadPixels(hSrc.m_hBitmap, sz, pixels))
                m_hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, sz.cx, sz.cy, &pBits);
            if (m_hBitmap)
            {
                std::memcpy(pBits, pixels.data(), pixels.size() * sizeof(DWORD));
                // Premultiplied stays premultiplied; straight alpha is premultiplied on first use.
                m_pBits = hSrc.m_pBits ? pBits : nullptr;
                bCopied = TRUE;
            }
        }
        else if (!bCopied && hSrc.m_pRInfo)
        {
            CXTPImageManagerIconHandle hOut;
            if (hSrc.m_pRInfo->pResource->CopyOut(hSrc.m_pRInfo, hOut))
            {
                MoveFrom(hOut);
                bCopied = TRUE;
            }
        }
        // Set for a slot too, where it has no effect because the icon and bitmap handles are null.
        m_bOwns = TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        bCopied = FALSE;
    }
    catch (std::bad_alloc&)
    {
        bCopied = FALSE;
    }
    if (!bCopied)
    {
        // Drops whatever was partly built, which keeps the promise that a failed copy leaves the
        // handle empty.
        Clear();
        return FALSE;
    }
    m_szIcon = szIcon;
    m_bUseResources = hSrc.m_bUseResources;
    return TRUE;
}

LPBYTE CXTPImageManagerIconHandle::PreMultiply()
{
    if (!m_hBitmap)
        return nullptr;
    // Already premultiplied pixels must not be multiplied again, as that would darken every partly
    // transparent pixel.
    if (m_pBits)
        return m_pBits;
    try
    {
        CSize sz;
        std::vector<DWORD> pixels;
        if (!ReadPixels(m_hBitmap, sz, pixels))
            return nullptr;
        LPBYTE pBits = nullptr;
        HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, sz.cx, sz.cy, &pBits);
        if (!hBitmap)
            return nullptr;
        auto* pOut = reinterpret_cast<DWORD*>(pBits);
        for (size_t i = 0; i < pixels.size(); ++i)
            pOut[i] = PreMultiplyPixel(pixels[i]);
        // The old bitmap is deleted only after its replacement exists, and only if owned. On an
        // earlier failure the handle still holds its original image.
        if (m_bOwns)
            ::DeleteObject(m_hBitmap);
        m_hBitmap = hBitmap;
        m_pBits = pBits;
        m_bOwns = TRUE;
    }
    catch (std::bad_alloc&)
    {
        return nullptr;
    }
    return m_pBits;
}

void CXTPImageManagerIconHandle::Draw(CDC* pDC, CPoint pt, CSize sz, BOOL bDrawComposited)
{
    if (!pDC || IsEmpty())
        return;
    if (m_pRInfo)
        m_pRInfo->pResource->Draw(pDC, m_pRInfo, pt, sz, bDrawComposited);
    else if (m_hIcon)
        DrawIcon(pDC->GetSafeHdc(), pt, sz, bDrawComposited);
    else if (m_hBitmap)
        DrawAlphaBitmap(pDC->GetSafeHdc(), pt, sz);
}

void CXTPImageManagerIconHandle::DrawIcon(HDC hDC, CPoint pt, CSize sz, BOOL bDrawComposited)
{
    // A handle that was never given a manager asks the global one about mirroring.
    CXTPImageManager* pImageManager = m_pImageManager ? m_pImageManager : XTPImageManager();
    const BOOL bMirror = pImageManager->IsMirrored(hDC);
    if (!bDrawComposited)
    {
        // Mirrored: the same rectangle, drawn from its right edge with a negative width.
        if (bMirror)
            ::DrawIconEx(hDC, pt.x + sz.cx, pt.y, m_hIcon, -sz.cx, sz.cy, 0, NULL, DI_NORMAL);
        else
            ::DrawIconEx(hDC, pt.x, pt.y, m_hIcon, sz.cx, sz.cy, 0, NULL, DI_NORMAL);
        return;
    }
    if (sz.cx <= 0 || sz.cy <= 0)
        return;
    LPBYTE pBits = nullptr;
    HBITMAP hBuffer = CXTPImageManager::Create32BPPDIBSection(hDC, sz.cx, sz.cy, &pBits);
    if (!hBuffer)
        return;
    auto* pPixels = reinterpret_cast<DWORD*>(pBits);
    const size_t nCount = (size_t)sz.cx * (size_t)sz.cy;
    // Magenta marks the pixels the icon doesn't touch, since drawing an icon through its mask
    // doesn't leave a usable alpha channel in the buffer.
    for (size_t i = 0; i < nCount; ++i)
        pPixels[i] = 0x00FF00FF;
    {
        CSelectedBitmap buffer(hBuffer);
        if (bMirror)
            ::DrawIconEx(buffer.GetDC(), sz.cx, 0, m_hIcon, -sz.cx, sz.cy, 0, NULL, DI_NORMAL);
        else
            ::DrawIconEx(buffer.GetDC(), 0, 0, m_hIcon, sz.cx, sz.cy, 0, NULL, DI_NORMAL);
    }
    // What the icon left magenta is transparent, everything it drew opaque.
    for (size_t i = 0; i < nCount; ++i)
        pPixels[i] = (pPixels[i] & 0x00FFFFFF) == 0x00FF00FF ? 0 : (pPixels[i] | 0xFF000000);
    {
        CSelectedBitmap buffer(hBuffer);
        CXTPImageManager::AlphaBlend(hDC, CRect(pt, sz), buffer.GetDC(), CRect(0, 0, sz.cx, sz.cy));
    }
    ::DeleteObject(hBuffer);
}

void CXTPImageManagerIconHandle::DrawAlphaBitmap(HDC hDC, CPoint pt, CSize sz)
{
    // Must come before the bitmap is selected, because it may replace m_hBitmap. When the
    // conversion fails nothing is drawn.
    if (!PreMultiply())
        return;
    const CSize szBitmap = m_szIcon;
    CSelectedBitmap source(m_hBitmap);
    // Applies only when the height isn't scaled, so that rows of source and target match one to
    // one. With y -4 and height 16, source rows 4 to 16 go to target rows 0 to 12; at y -16 or
    // above that nothing is left to draw.
    if (pt.y < 0 && sz.cy == szBitmap.cy)
    {
        // Only the rows that show: from the top edge down.
        if (sz.cy + pt.y <= 0)
            return;
        CXTPImageManager::AlphaBlend(hDC, CRect(pt.x, 0, pt.x + sz.cx, sz.cy + pt.y), source.GetDC(),
                                     CRect(0, -pt.y, szBitmap.cx, szBitmap.cy));
        return;
    }
    CXTPImageManager::AlphaBlend(hDC, CRect(pt, sz), source.GetDC(), CRect(CPoint(0, 0), szBitmap));
}
