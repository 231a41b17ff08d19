// One image of an icon: an HICON, a 32-bit alpha bitmap, or a slot in one of the image manager's
// shared bitmaps.
#pragma once

#include "platform/framework/Afx.h"

class CDC;
class CXTPImageManager;
class CXTPImageManagerResource;

// A slot of a shared bitmap: the slot's rectangle in the strip (top 0, bottom the image height)
// and whether it holds a premultiplied alpha image (else colour in the strip, mask in the mask).
struct XTP_IMAGERESOURCE_INFO
{
    BOOL bAlpha = FALSE;
    CRect rc;
    CXTPImageManagerResource* pResource = nullptr;
};

class CXTPImageManagerIconHandle
{
public:
    CXTPImageManagerIconHandle() = default;
    // Views of the caller's images: the handle does not own them. An alpha bitmap seen this way is
    // taken as straight alpha.
    explicit CXTPImageManagerIconHandle(HICON hIcon, BOOL bUseResources = TRUE);
    explicit CXTPImageManagerIconHandle(HBITMAP hBitmap);
    ~CXTPImageManagerIconHandle();

    CXTPImageManagerIconHandle(const CXTPImageManagerIconHandle&) = delete;
    CXTPImageManagerIconHandle& operator=(const CXTPImageManagerIconHandle&) = delete;

    // Takes ownership of an icon, or of a 32-bit bitmap: premultiplied when its bits pointer is
    // given (and then kept), straight alpha otherwise.
    void Attach(HICON hIcon);
    void Attach(HBITMAP hBitmap, LPBYTE pPremultipliedBits);
    // Takes over what hSrc holds (the image manager stays this handle's); hSrc is left empty.
    void MoveFrom(CXTPImageManagerIconHandle& hSrc);

    // Makes this handle a copy of hSrc: into the owning manager's shared bitmap of its size when
    // the manager shares and the source may be shared, else as a free-standing image of the same
    // kind (a slot is rebuilt as an alpha bitmap or an icon). FALSE when the copy could not be made;
    // the handle is empty then.
    BOOL CopyHandle(const CXTPImageManagerIconHandle& hSrc);
    // As CopyHandle, but always free-standing (what derived images are made from).
    BOOL CopyFreeStanding(const CXTPImageManagerIconHandle& hSrc);

    // Destroys or returns what the handle owns; the handle is empty afterwards.
    void Clear();

    // No image, or an image of 0 x 0.
    BOOL IsEmpty() const;
    // An alpha bitmap, or a slot that holds one.
    BOOL IsAlpha() const;
    HICON GetIcon() const { return m_hIcon; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    // An alpha bitmap whose pixels are known to be premultiplied.
    BOOL IsPremultiplied() const { return m_pBits != nullptr; }
    XTP_IMAGERESOURCE_INFO* GetResourceInfo() const { return m_pRInfo; }
    CSize GetExtent() const { return m_szIcon; }

    // An alpha bitmap without a bits pointer is replaced by a premultiplied DIB section, whose bits
    // are then kept. The premultiplied bits, or null without an alpha bitmap or on failure.
    LPBYTE PreMultiply();

    // Draws at pt in sz (see the manager's header for the rules of each kind of image).
    void Draw(CDC* pDC, CPoint pt, CSize sz, BOOL bDrawComposited);

    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }

    // FALSE: never packed into a shared bitmap.
    BOOL m_bUseResources = TRUE;

private:
    void DrawIcon(HDC hDC, CPoint pt, CSize sz, BOOL bDrawComposited);
    void DrawAlphaBitmap(HDC hDC, CPoint pt, CSize sz);
    BOOL CopyInto(const CXTPImageManagerIconHandle& hSrc, BOOL bShare);

    HICON m_hIcon = NULL;
    HBITMAP m_hBitmap = NULL;
    LPBYTE m_pBits = nullptr; // non-null: m_hBitmap holds premultiplied pixels
    XTP_IMAGERESOURCE_INFO* m_pRInfo = nullptr;
    BOOL m_bOwns = FALSE;
    CSize m_szIcon;
    CXTPImageManager* m_pImageManager = nullptr;
};
