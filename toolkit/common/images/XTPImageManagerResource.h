// A shared bitmap of the image manager: many images of one size side by side in one 32-bit DIB
// strip, with a 1-bit mask strip for the colour images. Slots freed are reused newest first; a
// full strip grows by exactly one image; when every slot is free the strips are released and the
// next image starts a one-image strip again. Everything is guarded by the resource's own lock.
#pragma once

#include "platform/framework/Afx.h"

#include <memory>
#include <vector>

#include "toolkit/common/images/XTPImageManagerIconHandle.h"

class CXTPImageManagerResource
{
public:
    // A memory DC that holds one of the strips at a time.
    class CBitmapDC
    {
    public:
        CBitmapDC();
        ~CBitmapDC();
        CBitmapDC(const CBitmapDC&) = delete;
        CBitmapDC& operator=(const CBitmapDC&) = delete;

        HDC Select(HBITMAP hBitmap);
        void Unselect();

    private:
        HDC m_hDC = NULL;
        HGDIOBJ m_hOldBitmap = NULL;
    };

    CXTPImageManagerResource(CXTPImageManager* pImageManager, CSize szIcon);
    ~CXTPImageManagerResource();

    CXTPImageManagerResource(const CXTPImageManagerResource&) = delete;
    CXTPImageManagerResource& operator=(const CXTPImageManagerResource&) = delete;

    // Copies a free-standing image of the resource's size into a slot; null when it is of another
    // size, holds no icon or bitmap, or the strip cannot grow.
    XTP_IMAGERESOURCE_INFO* Add(const CXTPImageManagerIconHandle& hHandle);
    // Returns a slot; releases the strips when no slot is in use any more.
    void Remove(XTP_IMAGERESOURCE_INFO* pRInfo);
    // A free-standing copy of a slot: a premultiplied alpha bitmap, or an icon of colour and mask.
    BOOL CopyOut(const XTP_IMAGERESOURCE_INFO* pRInfo, CXTPImageManagerIconHandle& hOut);
    void Draw(CDC* pDC, const XTP_IMAGERESOURCE_INFO* pRInfo, CPoint pt, CSize sz, BOOL bDrawComposited);

    CSize GetExtent() const { return m_szIcon; }
    // The strip's width in images (0 while released), and the slots in use.
    int GetAllocatedCount() const { return m_nAllocCount; }
    int GetUsedCount() const { return (int)m_arrUsed.size(); }
    HBITMAP GetStrip() const { return m_hbmpImage; }

private:
    XTP_IMAGERESOURCE_INFO* AllocSlot();
    BOOL Grow();
    void DeleteStrips();
    void ReleaseStrips();
    BOOL CopyPremultiplied(const CXTPImageManagerIconHandle& hHandle, const XTP_IMAGERESOURCE_INFO& slot);
    void DrawColorSlot(HDC hDC, const XTP_IMAGERESOURCE_INFO& slot, CPoint pt, CSize sz, BOOL bDrawComposited);

    CXTPImageManager* m_pImageManager;
    CSize m_szIcon;
    HBITMAP m_hbmpImage = NULL;
    LPBYTE m_pBits = nullptr;
    HBITMAP m_hbmpMask = NULL;
    CBitmapDC m_dc;
    CBitmapDC m_dcMask;
    int m_nAllocCount = 0;
    std::vector<std::unique_ptr<XTP_IMAGERESOURCE_INFO>> m_arrUsed;
    std::vector<std::unique_ptr<XTP_IMAGERESOURCE_INFO>> m_arrFree; // the most recently freed last
    CRITICAL_SECTION m_cs;
};
