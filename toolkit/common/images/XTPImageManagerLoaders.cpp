// The image manager's bulk loaders: icon groups, bitmap strips (alpha or masked), image lists and
// bitmap or PNG resources.
#include "toolkit/common/images/XTPImageManager.h"

#include <cstring>
#include <new>

#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"

using namespace XTPImagePixels;

namespace
{

// Which image of a strip goes to which command: image i to pCommands[i] (to i without a list);
// a zero id uses no image unless there is one image per entry. Stops when either runs out.
// place(image, command) answers FALSE for an image it could not place; the result is FALSE when
// any was.
template <class Place>
BOOL PlaceStripImages(int nImages, const UINT* pCommands, int nCount, Place place)
{
    // The result is gathered with the call to place on the left of the &&, so a failed image
    // doesn't keep the later ones from being placed.
    BOOL bAll = TRUE;
    if (!pCommands)
    {
        // A count of zero or less, or one beyond the strip, means all images.
        const int nUsed = nCount > 0 && nCount < nImages ? nCount : nImages;
        for (int i = 0; i < nUsed; ++i)
            bAll = place(i, (UINT)i) && bAll;
        return bAll;
    }
    // With commands 10, 0, 11, 12 and three images, the zero is skipped and 11 gets image 1. With
    // four images the zero uses up image 1 and 11 gets image 2.
    const bool bOnePerEntry = nImages == nCount;
    int nImage = 0;
    for (int nEntry = 0; nEntry < nCount && nImage < nImages; ++nEntry)
    {
        const UINT nCommand = pCommands[nEntry];
        if (nCommand == 0 && !bOnePerEntry)
            continue;
        if (nCommand != 0)
            bAll = place(nImage, nCommand) && bAll;
        ++nImage;
    }
    return bAll;
}

// A resource's bytes, or null.
const BYTE* ResourceBytes(HMODULE hModule, HRSRC hRes, DWORD& nSize)
{
    // The bytes belong to the loaded module, so callers neither free nor change them. A null
    // result comes with a size of 0.
    HGLOBAL hGlobal = hRes ? ::LoadResource(hModule, hRes) : NULL;
    const auto* pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    nSize = pData ? ::SizeofResource(hModule, hRes) : 0;
    return pData;
}

// A 32-bit icon image whose colour part carries alpha, as a top-down alpha bitmap (straight
// alpha); null for any other image, which the system's icon loader takes.
HBITMAP AlphaBitmapFromIconImage(const BYTE* pData, DWORD nSize)
{
    BITMAPINFOHEADER bih;
    if (nSize < sizeof(bih))
        return NULL;
    std::memcpy(&bih, pData, sizeof(bih));
    // A PNG-compressed icon image fails the header size test and so goes to the system's loader. A
    // height of zero or less is refused because the code below expects rows stored bottom-up.
    if (bih.biSize != sizeof(bih) || bih.biBitCount != 32 || bih.biCompression != BI_RGB || bih.biHeight <= 0)
        return NULL;
    // The height in an icon image counts the colour rows and the mask rows together: a header of
    // 32 x 64 describes a 32 x 32 picture.
    const LONG nWidth = bih.biWidth, nHeight = bih.biHeight / 2;
    if (!CXTPGraphicBitmapPng::IsWithinPixelLimit(nWidth, nHeight) || bih.biClrUsed > 256)
        return NULL;
    // The pixels follow the header and any colour table. The limits checked above keep this sum
    // and the row sizes below small enough to compute.
    const size_t nBitsAt = bih.biSize + (size_t)bih.biClrUsed * 4;
    const size_t nRow = (size_t)nWidth * 4;
    // The offset is tested first, so the subtraction can't wrap below zero. A 32 x 32 image needs
    // 128 * 32 = 4096 bytes after the offset.
    if (nBitsAt > nSize || nRow * (size_t)nHeight > nSize - nBitsAt)
        return NULL;
    const auto* pColor = reinterpret_cast<const DWORD*>(pData + nBitsAt);
    // When every alpha byte is zero, transparency lies in the mask alone; taken as alpha, the
    // picture would be invisible.
    if (!HasNonZeroAlpha(pColor, (size_t)nWidth * nHeight))
        return NULL;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, nWidth, nHeight, &pBits);
    if (!hBitmap)
        return NULL;
    // Turns the rows over: in a 32-row image, target row 0 takes source row 31. The mask that
    // follows the colour rows is not read.
    for (LONG y = 0; y < nHeight; ++y)
        std::memcpy(pBits + nRow * y, pData + nBitsAt + nRow * (nHeight - 1 - y), nRow);
    return hBitmap;
}

} // namespace

BOOL CXTPImageManager::SetIconFromResource(LPCTSTR lpszResource, UINT nCommand, CSize szIcon, XTPImageState imageState)
{
    HMODULE hModule = ::AfxFindResourceHandle(lpszResource, RT_GROUP_ICON);
    // The lookup for the group type yields a module even when the resource is not in it, so the
    // result is probed before the search is repeated for a single icon image.
    if (!::FindResource(hModule, lpszResource, RT_GROUP_ICON))
        hModule = ::AfxFindResourceHandle(lpszResource, RT_ICON);
    return SetIconFromResource(hModule, lpszResource, nCommand, szIcon, imageState);
}

BOOL CXTPImageManager::SetIconFromResource(HMODULE hModule, LPCTSTR lpszResource, UINT nCommand, CSize szIcon,
                                           XTPImageState imageState)
{
    // One image of the group: alpha bitmaps for 32-bit images with alpha, icons for the rest.
    auto placeImage = [&](HRSRC hImage) -> BOOL
    {
        DWORD nSize = 0;
        const BYTE* pData = ResourceBytes(hModule, hImage, nSize);
        if (!pData)
            return FALSE;
        if (HBITMAP hBitmap = AlphaBitmapFromIconImage(pData, nSize))
        {
            // The temporary handle is only a view, and the bitmap is deleted here as soon as
            // SetIcon returns. The size passed is 0 x 0, not szIcon.
            const BOOL bPlaced = SetIcon(CXTPImageManagerIconHandle(hBitmap), nCommand, CSize(0, 0), imageState);
            ::DeleteObject(hBitmap);
            return bPlaced;
        }
        // A requested size of 0 x 0 keeps the size stored in the resource; otherwise the system
        // scales the image to szIcon.
        HICON hIcon =
            ::CreateIconFromResourceEx(const_cast<BYTE*>(pData), nSize, TRUE, 0x30000, szIcon.cx, szIcon.cy, 0);
        if (!hIcon)
            return FALSE;
        const BOOL bPlaced = SetIcon(CXTPImageManagerIconHandle(hIcon), nCommand, CSize(0, 0), imageState);
        ::DestroyIcon(hIcon);
        return bPlaced;
    };

    HRSRC hGroup = ::FindResource(hModule, lpszResource, RT_GROUP_ICON);
    // Without a group, the name is tried as a single image. Its size is not compared with szIcon,
    // unlike the entries of a group.
    if (!hGroup)
    {
        HRSRC hImage = ::FindResource(hModule, lpszResource, RT_ICON);
        return hImage && placeImage(hImage);
    }
    DWORD nSize = 0;
    const BYTE* pData = ResourceBytes(hModule, hGroup, nSize);
    const size_t nHeader = offsetof(GRPICONDIR, idEntries);
    if (!pData || nSize < nHeader)
        return FALSE;
    WORD nEntries = 0;
    std::memcpy(&nEntries, pData + offsetof(GRPICONDIR, idCount), sizeof(nEntries));
    // Checks the whole entry table once against the resource size, so the loop below can read each
    // entry without a further test.
    if (nHeader + (size_t)nEntries * sizeof(GRPICONDIRENTRY) > nSize)
        return FALSE;
    BOOL bPlaced = FALSE;
    for (WORD i = 0; i < nEntries; ++i)
    {
        GRPICONDIRENTRY entry;
        std::memcpy(&entry, pData + nHeader + (size_t)i * sizeof(entry), sizeof(entry));
        // The directory stores each dimension in one byte, where 0 stands for 256.
        const int nWidth = entry.bWidth ? entry.bWidth : 256, nHeight = entry.bHeight ? entry.bHeight : 256;
        // A size of 0 x 0 takes every image of the group; otherwise both dimensions must match
        // exactly. A request for 16 x 0 therefore matches nothing, as no entry has height 0 here.
        if ((szIcon.cx != 0 || szIcon.cy != 0) && (nWidth != szIcon.cx || nHeight != szIcon.cy))
            continue;
        // One image that can't be found or placed ends the load with FALSE, but those placed
        // before it stay.
        if (!placeImage(::FindResource(hModule, MAKEINTRESOURCE(entry.nID), RT_ICON)))
            return FALSE;
        bPlaced = TRUE;
    }
    // A group without an image of the size asked for places nothing: that is no success.
    return bPlaced;
}

BOOL CXTPImageManager::SetIcons(UINT nIDResourceBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                XTPImageState imageState)
{
    LPCTSTR lpszResource = MAKEINTRESOURCE(nIDResourceBitmap);
    HMODULE hModule = ::AfxFindResourceHandle(lpszResource, _T("PNG"));
    // The PNG type is probed first, in the same order in which the bitmap loader looks for the
    // resource, and the module of a plain bitmap is used only if there is none.
    if (!::FindResource(hModule, lpszResource, _T("PNG")))
        hModule = ::AfxFindResourceHandle(lpszResource, RT_BITMAP);
    return SetIconsFromResourceBitmap(hModule, lpszResource, pCommands, nCount, szIcon, imageState);
}

BOOL CXTPImageManager::SetIconsFromResourceBitmap(HMODULE hModule, LPCTSTR lpszResource, const UINT* pCommands,
                                                  int nCount, CSize szIcon, XTPImageState imageState)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(hModule, lpszResource, &bAlpha);
    if (!hBitmap)
        return FALSE;
    // The loaded strip belongs to this method and is deleted whatever the result;
    // SetIconsFromBitmap leaves its bitmap to the caller.
    const BOOL bResult = SetIconsFromBitmap(hBitmap, pCommands, nCount, szIcon, imageState, bAlpha);
    ::DeleteObject(hBitmap);
    return bResult;
}

BOOL CXTPImageManager::SetIconsFromBitmap(HBITMAP hBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                          XTPImageState imageState, BOOL bAlpha)
{
    CSize szBitmap;
    if (!GetBitmapSize(hBitmap, szBitmap) || szBitmap.cx <= 0 || szBitmap.cy <= 0)
        return FALSE;
    // Without a width, the strip is divided by the count: 96 pixels and 6 commands give icons 16
    // wide. That is why a positive count is required here.
    if (szIcon.cx == 0)
    {
        if (nCount <= 0)
            return FALSE;
        szIcon = CSize(szBitmap.cx / nCount, szBitmap.cy);
    }
    if (szIcon.cy == 0)
        szIcon.cy = szBitmap.cy;
    // Also catches a count larger than the strip is wide, for which the division above gives 0.
    if (szIcon.cx <= 0 || szIcon.cy <= 0)
        return FALSE;
    if (!bAlpha)
        return SetIconsFromStrip(hBitmap, pCommands, nCount, szIcon, imageState);

    // An alpha strip must divide evenly into columns: 96 pixels fit icons 16 wide, 100 pixels are
    // refused before anything is placed.
    if (szBitmap.cx % szIcon.cx != 0)
        return FALSE;
    try
    {
        CSize szRead;
        std::vector<DWORD> pixels;
        if (!ReadPixels(hBitmap, szRead, pixels))
            return FALSE;
        // Icons taller than the strip copy only the rows that exist, which keeps the reads inside
        // the pixel array.
        const int nRows = szIcon.cy < szBitmap.cy ? szIcon.cy : szBitmap.cy;
        return PlaceStripImages(
            szBitmap.cx / szIcon.cx, pCommands, nCount,
            [&](int nImage, UINT nCommand) -> BOOL
            {
                // One DIB section per column, straight alpha as in the strip.
                LPBYTE pBits = nullptr;
                HBITMAP hImage = Create32BPPDIBSection(NULL, szIcon.cx, szIcon.cy, &pBits);
                if (!hImage)
                    return FALSE;
                // Row y of an image starts at strip width * y + image * icon width: in a strip 96
                // wide, row 3 of image 2 with width 16 starts at 96 * 3 + 2 * 16 = 320.
                for (int y = 0; y < nRows; ++y)
                    std::memcpy(pBits + (size_t)szIcon.cx * 4 * y,
                                &pixels[(size_t)szBitmap.cx * y + (size_t)nImage * szIcon.cx], (size_t)szIcon.cx * 4);
                const BOOL bPlaced = SetIcon(CXTPImageManagerIconHandle(hImage), nCommand, szIcon, imageState);
                ::DeleteObject(hImage);
                return bPlaced;
            });
    }
    catch (std::bad_alloc&)
    {
        return FALSE;
    }
}

BOOL CXTPImageManager::SetIconsFromStrip(HBITMAP hBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                         XTPImageState imageState)
{
    // A temporary list cuts the strip into columns and builds the masks, and its images then take
    // the same path as those of a caller's list.
    HIMAGELIST hImageList = ::ImageList_Create(szIcon.cx, szIcon.cy, ILC_COLOR24 | ILC_MASK, 0, 1);
    if (!hImageList)
        return FALSE;
    COLORREF clrMask = m_clrMask;
    // A mask colour of -1 means the strip's own top left pixel gives the transparent colour. The
    // block ends before the bitmap goes to the image list, which needs it free of any other device
    // context.
    if (clrMask == (COLORREF)-1)
    {
        CSelectedBitmap strip(hBitmap);
        clrMask = ::GetPixel(strip.GetDC(), 0, 0);
    }
    BOOL bResult = FALSE;
    // Adding answers -1 on failure; the first image index, 0, is a success.
    if (::ImageList_AddMasked(hImageList, hBitmap, clrMask) >= 0)
        bResult = SetIconsFromImageList(hImageList, pCommands, nCount, szIcon, imageState);
    ::ImageList_Destroy(hImageList);
    return bResult;
}

BOOL CXTPImageManager::SetIconsFromImageList(HIMAGELIST hImageList, const UINT* pCommands, int nCount, CSize szIcon,
                                             XTPImageState imageState)
{
    const int nImages = ::ImageList_GetImageCount(hImageList);
    if (nImages <= 0)
        return FALSE;
    // Only a missing command list turns a count of 0 into all images. With a list and a count of 0
    // nothing is placed and the result is still TRUE.
    if (nCount == 0 && !pCommands)
        nCount = nImages;
    // The size is taken from the first image, as all images of a list have the same one. It is
    // looked up only when both dimensions are 0.
    if (szIcon.cx == 0 && szIcon.cy == 0)
    {
        IMAGEINFO info = {};
        if (!::ImageList_GetImageInfo(hImageList, 0, &info))
            return FALSE;
        szIcon = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    }
    return PlaceStripImages(nImages, pCommands, nCount,
                            [&](int nImage, UINT nCommand) -> BOOL
                            {
                                // Each call creates a new icon that must be destroyed here, while
                                // the image list itself stays the caller's.
                                HICON hIcon = ::ImageList_GetIcon(hImageList, nImage, ILD_NORMAL);
                                if (!hIcon)
                                    return FALSE;
                                const BOOL bPlaced =
                                    SetIcon(CXTPImageManagerIconHandle(hIcon), nCommand, szIcon, imageState);
                                ::DestroyIcon(hIcon);
                                return bPlaced;
                            });
}
