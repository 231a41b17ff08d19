// The toolkit's store of command icons: every bar, control, tab and gallery asks it for the icon of
// a command id at a width. Icons come from icon groups, bitmap strips (alpha or masked), PNG images,
// image lists and archives; XTPImageManager() is the process-wide default.
//
// Model: a map of icon sets by command id (127 buckets), each a map of icons by width (17 buckets);
// an ordered array of registered image lists, asked when a command has no icon set; and the shared
// bitmaps, one per image size (key height << 16 | width), that images copied into icons are packed
// into while the share flag is set.
//
// Size choice (CXTPImageManagerIconSet::GetIcon): width 0 the narrowest icon, width 1 the widest,
// else the icon of exactly that width; failing that, when scaling, the icon of the nearest width.
// Ties go to the first icon met in the set's iteration order: the map's buckets in order (bucket
// (width >> 4) % 17), within a bucket the most recently added width first.
//
// Images (CXTPImageManagerIconHandle) are HICONs, 32-bit alpha bitmaps (premultiplied once their
// bits pointer is known) or slots of a shared bitmap. Drawing:
// - an HICON is mirrored by the mirror mode (0 never, 1 always, 2 on a right-to-left DC: the same
//   rectangle, the picture flipped); through the buffer it is drawn on magenta in a 32-bit DIB
//   section, exact magenta becomes transparent, everything else opaque, and the buffer is blended;
//   otherwise DrawIconEx;
// - an alpha bitmap is blended (AlphaBlend below); at a negative y with its own height only the
//   visible rows are blended, from the top edge;
// - an alpha slot is blended from the strip; a colour slot is drawn with its mask (SRCAND) and its
//   colour (SRCINVERT), or through a buffer built the same way and blended.
//
// Derived images start from a free-standing copy of their source. Alpha images change in place
// over their premultiplied bits (pixels with alpha 0 untouched); icons change pixel by pixel where
// their mask is opaque. Floats are truncated toward zero.
// - faded (from the normal image): alpha: c = 0.7 c + 0.3 a; icon: c = 0.7 c + 0.3 x 255, but only
//   on a screen of more than 8 bits per pixel;
// - shadow (from the hot image): S = colour index 31 x 0.75; alpha: c = S x a / 255; icon: S;
// - automatic disabled (from the normal image): l = (0.299 r + 0.587 g + 0.114 b) / 255; default
//   c = 255 sqrt(l); two colours c = light x l + dark x (1 - l); alpha pixels are un-premultiplied
//   first and premultiplied again after.
//
// Limits and refusals: an image with a width or height of 0 is refused; bulk loads stop when
// either the ids or the images run out; a 32-bit bitmap whose alpha bytes are all 0 is a plain
// colour image, not an alpha one.
#pragma once

#include "platform/framework/Afx.h"

#include <memory>
#include <vector>

#include "toolkit/common/drawing/XTPMeasureStamp.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/images/XTPImageManagerIconHandle.h"
#include "toolkit/common/images/XTPImageManagerResource.h"

class CXTPPropExchange;

// Calls fn(key, value) for every association of a map, in the map's order.
template <class Map, class Fn>
void XTPForEachAssoc(const Map& map, Fn fn)
{
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        typename Map::BASE_KEY key;
        typename Map::BASE_VALUE value;
        map.GetNextAssoc(pos, key, value);
        fn(key, value);
    }
}

// The icons of one command, by width.
class CXTPImageManagerIconSet : public CCmdTarget
{
public:
    CXTPImageManagerIconSet(UINT nID, CXTPImageManager* pImageManager);
    ~CXTPImageManagerIconSet() override;

    UINT GetID() const { return m_nID; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    int GetCount() const { return (int)m_mapIcons.GetCount(); }

    // The icon for nWidth (see the size choice above); null when none fits.
    CXTPImageManagerIcon* GetIcon(UINT nWidth, BOOL bScaled = TRUE);
    // The icon of exactly that width, made (height 15 until an image is set) when missing.
    CXTPImageManagerIcon* CreateIcon(UINT nWidth);
    // Deletes every icon.
    void RemoveAll();
    // Drops the derived images of every icon.
    void RefreshAll();

    // Every icon in the set's iteration order.
    template <class Fn>
    void ForEachIcon(Fn fn) const
    {
        XTPForEachAssoc(m_mapIcons, fn);
    }

private:
    friend class CXTPImageManager;

    UINT m_nID;
    CXTPImageManager* m_pImageManager;
    CMap<UINT, UINT, CXTPImageManagerIcon*, CXTPImageManagerIcon*> m_mapIcons;
};

// A registered image list: image i holds command m_nBaseCommand + i.
class CXTPImageManagerImageList
{
public:
    CXTPImageManagerImageList(CXTPImageManager* pImageManager, HIMAGELIST hImageList, UINT nBaseCommand,
                              BOOL bDestroyImageList);
    ~CXTPImageManagerImageList();

    CXTPImageManagerImageList(const CXTPImageManagerImageList&) = delete;
    CXTPImageManagerImageList& operator=(const CXTPImageManagerImageList&) = delete;

    BOOL Lookup(UINT nCommand) const;
    // The list's icon object for a command it holds (made on first request, then kept).
    CXTPImageManagerIcon* GetIcon(UINT nCommand);
    CSize GetIconSize() const;
    void RefreshAll();

    HIMAGELIST m_hImageList;
    BOOL m_bDestroyImageList;
    UINT m_nBaseCommand;
    CXTPImageManager* m_pImageManager;

private:
    CMap<UINT, UINT, CXTPImageManagerIcon*, CXTPImageManagerIcon*> m_mapIcons;
};

class CXTPImageManager : public CCmdTarget
{
public:
    CXTPImageManager();
    ~CXTPImageManager() override;

    // ---- lookup ----
    CXTPImageManagerIcon* GetImage(UINT nCommand, int nWidth = 16);
    BOOL HasIcon(UINT nCommand, int nWidth = 0);
    CXTPImageManagerIconSet* GetIconSet(UINT nCommand) const;
    CXTPImageManagerImageList* FindImageList(UINT nCommand) const;
    int GetIconSetCount() const { return (int)m_mapImages.GetCount(); }
    // Every icon set by command id, in map order.
    const CMap<UINT, UINT, CXTPImageManagerIconSet*, CXTPImageManagerIconSet*>& GetImages() const
    {
        return m_mapImages;
    }

    // ---- placing images ----
    // One image for a command; a size of 0 x 0 takes the image's own. FALSE for an empty image, a
    // width or height of 0, a state other than normal for a command without icons, or an image
    // that could not be copied.
    BOOL SetIcon(const CXTPImageManagerIconHandle& hIcon, UINT nCommand, CSize szIcon = CSize(0, 0),
                 XTPImageState imageState = xtpImageNormal);
    // The entries of an icon group of that size (all when szIcon is 0 x 0), else a single icon.
    BOOL SetIconFromResource(LPCTSTR lpszResource, UINT nCommand, CSize szIcon = CSize(0, 0),
                             XTPImageState imageState = xtpImageNormal);
    BOOL SetIconFromResource(HMODULE hModule, LPCTSTR lpszResource, UINT nCommand, CSize szIcon,
                             XTPImageState imageState = xtpImageNormal);
    // A bitmap or PNG resource (found through the framework's resource handle) cut into icons.
    BOOL SetIcons(UINT nIDResourceBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                  XTPImageState imageState = xtpImageNormal);
    BOOL SetIconsFromResourceBitmap(HMODULE hModule, LPCTSTR lpszResource, const UINT* pCommands, int nCount,
                                    CSize szIcon, XTPImageState imageState = xtpImageNormal);
    // A strip cut into icons: image i goes to pCommands[i] (to i without a list); a zero id uses
    // no image unless the strip holds exactly nCount images. Stops when the ids or the images run
    // out. Alpha strips must divide evenly into icons; masked strips are keyed on the mask colour.
    BOOL SetIconsFromBitmap(HBITMAP hBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                            XTPImageState imageState = xtpImageNormal, BOOL bAlpha = FALSE);
    BOOL SetIconsFromImageList(HIMAGELIST hImageList, const UINT* pCommands, int nCount, CSize szIcon,
                               XTPImageState imageState = xtpImageNormal);
    // Registers an image list whose image i is command nBaseCommand + i; the manager destroys it
    // when bDestroyImageList is set. FALSE for a null list.
    BOOL AddImageList(HIMAGELIST hImageList, UINT nBaseCommand, BOOL bDestroyImageList = FALSE);

    // -1 (the default): a masked strip's top-left pixel. The previous colour.
    COLORREF SetMaskColor(COLORREF clrMask);
    COLORREF GetMaskColor() const { return m_clrMask; }
    // Whether images copied into icons go into the shared bitmaps.
    void SetUseResources(BOOL bUseResources) { m_bUseResources = bUseResources; }
    BOOL IsUseResources() const { return m_bUseResources; }
    // 0 never mirror icons, 1 always, 2 on a right-to-left DC.
    void SetMirrorMode(int nMode) { m_nMirrorMode = nMode; }
    int GetMirrorMode() const { return m_nMirrorMode; }
    // Whether icons drawn on that DC are mirrored, by the mirror mode.
    BOOL IsMirrored(HDC hDC) const;
    UINT GetNextCustomID() const { return m_nCustomID; }

    void RefreshAll();
    void RemoveAll();

    // ---- measuring ----
    // A measure stamp (toolkit/common/drawing/XTPMeasureStamp.h) that changes whenever which
    // commands have icons may have changed: icons placed, removed or loaded, an image list added, or
    // an image list's count or icon size changed in place. Sizes measured under it hold while it stays.
    ULONGLONG GetMeasureStamp();

    // The shared bitmap of a size (made on first use); null for a size that cannot be keyed.
    CXTPImageManagerResource* GetResource(CSize szIcon);
    CXTPImageManagerResource* FindResource(CSize szIcon) const;

    // ---- persistence ----
    void Serialize(CArchive& ar) override;
    void DoPropExchange(CXTPPropExchange* pPX);
    void ExchangeIconSet(UINT nCommand, CXTPPropExchange* pPX);

    // ---- drawing services ----
    // A 32-bit top-down BI_RGB DIB section; null for an empty size or beyond the PNG loader's limit.
    static HBITMAP Create32BPPDIBSection(HDC hDC, int nWidth, int nHeight, LPBYTE* lpBits = nullptr);
    // Premultiplied source-over with constant alpha 255: msimg32's when bound, else by hand.
    static BOOL AlphaBlend(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc);
    // Pixels of clrTransparent are left out: msimg32's when bound, else through a mask.
    static BOOL TransparentBlt(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc, UINT clrTransparent);
    // The fallbacks themselves, for callers that must not depend on msimg32.
    static BOOL AlphaBlendSoftware(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc);
    static BOOL TransparentBltMasked(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc,
                                     UINT clrTransparent);

private:
    friend class CXTPImageManagerIcon;
    friend class CXTPImageManagerIconSet;

    typedef CMap<UINT, UINT, CXTPImageManagerIconSet*, CXTPImageManagerIconSet*> CIconSetMap;

    BOOL SetIconsFromStrip(HBITMAP hBitmap, const UINT* pCommands, int nCount, CSize szIcon, XTPImageState imageState);
    void RemoveIconSets(CIconSetMap& map);
    void RaiseCustomID(UINT nCommand);
    // Loads one set's icons into a new set (not registered).
    std::unique_ptr<CXTPImageManagerIconSet> LoadIconSet(UINT nCommand, CXTPPropExchange* pPX);
    void StoreIconSet(UINT nCommand, CXTPPropExchange* pPX);
    void OnIconsChanged() { m_nMeasureStamp = XTPNewMeasureStamp(); }

    CIconSetMap m_mapImages;
    std::vector<std::unique_ptr<CXTPImageManagerImageList>> m_arrImageList;
    CMap<UINT, UINT, CXTPImageManagerResource*, CXTPImageManagerResource*> m_mapResources;
    COLORREF m_clrMask = (COLORREF)-1;
    UINT m_nCustomID = 0x10AAA;
    BOOL m_bUseResources = TRUE;
    int m_nMirrorMode = 2;
    ULONGLONG m_nMeasureStamp = XTPNewMeasureStamp();
    std::vector<CSize> m_arrImageListShapes; // count and icon width of each image list, as last stamped
};

CXTPImageManager* XTPImageManager();
