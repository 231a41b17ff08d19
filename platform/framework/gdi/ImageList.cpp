// CImageList.
#include "platform/framework/gdi/ImageList.h"

#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "platform/framework/core/HandleMap.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "platform/framework/core/HandleMap.h"
#include "platform/framework/core/Resources.h"

namespace
{
using ImageListMap = plat::HandleMap<HIMAGELIST, CImageList>;

// Turns a null wrapper into a null handle, which is how ImageList_Add is told that there is no
// mask. The handle is only read, so the CBitmap goes on owning it.
HBITMAP BitmapOf(CBitmap* pBitmap)
{
    return pBitmap ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr;
}
HDC DcOf(CDC* pDC)
{
    return pDC ? pDC->GetSafeHdc() : nullptr;
}
} // namespace

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList()
{
    DeleteImageList();
}

// Image lists have a map of their own, apart from that of the GDI objects, so
// CGdiObject::DeleteTempMap does not release these temporaries.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return ImageListMap::FromHandle<CImageList>(hImageList,
                                                [](HIMAGELIST h)
                                                {
                                                    CImageList* p = new CImageList;
                                                    p->m_hImageList = h; // not attached: a temporary owns nothing
                                                    return p;
                                                });
}

void PASCAL CImageList::DeleteTempMap()
{
    ImageListMap::DeleteTemps();
}

// Both ways of creating a list pass their result straight in, so a null from a failed call becomes
// FALSE. A wrapper that holds a list refuses another; empty it with DeleteImageList or Detach
// first.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap::Add(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h)
        ImageListMap::Remove(h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Only the owner destroys; a temporary just lets go.
    const bool owner = ImageListMap::IsPermanent(m_hImageList, this);
    // Comes after the ownership test, which needs the map entry that Detach removes, and before
    // the destroy, so that the map does not list a dead handle.
    HIMAGELIST h = Detach();
    return owner ? ::ImageList_Destroy(h) : FALSE;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

// The bitmap is a strip cut into images cx wide: 64 pixels with a cx of 16 give 4 images. A
// numeric ID arrives here in pointer form from the overload above.
BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(::ImageList_LoadBitmap(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask));
}

int CImageList::GetImageCount() const
{
    return ::ImageList_GetImageCount(m_hImageList);
}
BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}
COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ::ImageList_SetBkColor(m_hImageList, cr);
}
COLORREF CImageList::GetBkColor() const
{
    return ::ImageList_GetBkColor(m_hImageList);
}

// Returns the index of the first new image, or -1 on failure.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Add(m_hImageList, BitmapOf(pbmImage), BitmapOf(pbmMask));
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, BitmapOf(pbmImage), crMask);
}
// An index of -1 makes ImageList_ReplaceIcon append; Replace uses the same call with an existing
// index to overwrite that image.
int CImageList::Add(HICON hIcon)
{
    return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}
int CImageList::Replace(int nImage, HICON hIcon)
{
    return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}
// Later images move down by one, so stored indexes must follow: after Remove(2), the old image 3
// is image 2.
BOOL CImageList::Remove(int nImage)
{
    return ::ImageList_Remove(m_hImageList, nImage);
}
// Makes a new icon that the caller must free with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage)
{
    return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, DcOf(pDC), pt.x, pt.y, nStyle);
}
BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return ::ImageList_DrawEx(m_hImageList, nImage, DcOf(pDC), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
