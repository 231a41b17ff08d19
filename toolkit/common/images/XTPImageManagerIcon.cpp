/*
 * Holds one icon of a command at one size: a normal image, optional images for other states, and
 * faded, shadow and disabled variants computed on first request. Getters return a reference to the
 * image for a state, most of them falling back to a plainer one, and Draw paints the handle it is
 * given or the slot of the image list the icon belongs to. Variants stay cached until Refresh,
 * ClearAll or a successful SetIcon drops them. The static services measure and scale icons and
 * load bitmaps from resources and files, reporting whether they carry alpha.
 */
#include "toolkit/common/images/XTPImageManagerIcon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"

using namespace XTPImagePixels;

CXTPImageManagerIcon::CXTPImageManagerIcon(UINT nID, int nWidth, int nHeight, CXTPImageManagerIconSet* pIconSet,
                                           CXTPImageManagerImageList* pImageList)
    : m_nID(nID), m_nWidth(nWidth), m_nHeight(nHeight), m_pIconSet(pIconSet), m_pImageList(pImageList)
{
    // The manager comes from the icon set, else from the image list, else stays null. It must be
    // known before InitHandles, which passes it to the handles.
    m_pImageManager = pIconSet ? pIconSet->GetImageManager() : pImageList ? pImageList->m_pImageManager : nullptr;
    InitHandles();
}

CXTPImageManagerIcon::~CXTPImageManagerIcon()
{
    ClearAll();
}

void CXTPImageManagerIcon::InitHandles()
{
    for (CXTPImageManagerIconHandle* pHandle :
         {&m_hIcon, &m_hFaded, &m_hShadow, &m_hHot, &m_hChecked, &m_hPressed, &m_hDisabled, &m_hDisabledAuto})
        pHandle->SetImageManager(m_pImageManager);
}

void CXTPImageManagerIcon::ClearAll()
{
    for (CXTPImageManagerIconHandle* pHandle :
         {&m_hIcon, &m_hFaded, &m_hShadow, &m_hHot, &m_hChecked, &m_hPressed, &m_hDisabled, &m_hDisabledAuto})
        pHandle->Clear();
}

void CXTPImageManagerIcon::Refresh()
{
    m_hFaded.Clear();
    m_hShadow.Clear();
    m_hDisabledAuto.Clear();
}

// ---- images by state -------------------------------------------------------------------------

CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetHotIcon()
{
    return !m_hHot.IsEmpty() ? m_hHot : m_hIcon;
}

CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetCheckedIcon()
{
    return !m_hChecked.IsEmpty() ? m_hChecked : GetHotIcon();
}

CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetPressedIcon()
{
    return !m_hPressed.IsEmpty() ? m_hPressed : GetHotIcon();
}

// A supplied disabled image wins over the computed one. With bCreate FALSE, or when the variant
// cannot be made, the returned handle may be empty, so callers must allow for that.
CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetDisabledIcon(BOOL bCreate)
{
    if (!m_hDisabled.IsEmpty())
        return m_hDisabled;
    if (m_hDisabledAuto.IsEmpty() && bCreate)
        CreateDisabledIcon();
    return m_hDisabledAuto;
}

BOOL CXTPImageManagerIcon::HasDisabledIcon() const
{
    return !m_hDisabled.IsEmpty() || !m_hDisabledAuto.IsEmpty();
}

CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetFadedIcon()
{
    if (m_hFaded.IsEmpty())
        CreateFadedIcon();
    // When no variant could be made the normal image stands in; GetShadowIcon has no such fallback
    // and can return an empty handle.
    return !m_hFaded.IsEmpty() ? m_hFaded : m_hIcon;
}

CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetShadowIcon()
{
    if (m_hShadow.IsEmpty())
        CreateShadowIcon();
    return m_hShadow;
}

CXTPImageManagerIconHandle& CXTPImageManagerIcon::GetIconForState(int nState)
{
    switch (nState)
    {
    case xtpImageDisabled:
        return GetDisabledIcon(TRUE);
    case xtpImageHot:
        return GetHotIcon();
    case xtpImageChecked:
        return GetCheckedIcon();
    case xtpImagePressed:
        return GetPressedIcon();
    default:
        return m_hIcon;
    }
}

BOOL CXTPImageManagerIcon::SetIcon(const CXTPImageManagerIconHandle& hIcon, XTPImageState imageState)
{
    // Copied first, so that a copy that fails leaves the icon's images as they were.
    CXTPImageManagerIconHandle hCopy;
    hCopy.SetImageManager(m_pImageManager);
    if (!hCopy.CopyHandle(hIcon))
        return FALSE;
    // A normal image replaces the whole icon: the images of the other states go too, and width and
    // height follow the new image. Set it first, and the hot, checked, pressed and disabled images
    // after it.
    if (imageState == xtpImageNormal)
    {
        ClearAll();
        m_hIcon.MoveFrom(hCopy);
        m_nWidth = hIcon.GetExtent().cx;
        m_nHeight = hIcon.GetExtent().cy;
        return TRUE;
    }
    // The other states leave the size alone. Derived images are dropped because the shadow is made
    // from the hot image.
    Refresh();
    CXTPImageManagerIconHandle* pTarget = imageState == xtpImageDisabled  ? &m_hDisabled
                                          : imageState == xtpImageHot     ? &m_hHot
                                          : imageState == xtpImageChecked ? &m_hChecked
                                                                          : &m_hPressed;
    pTarget->MoveFrom(hCopy);
    return TRUE;
}

// ---- derived images --------------------------------------------------------------------------

namespace
{

BYTE Channel(double dValue)
{
    // Truncated toward zero and kept in a byte.
    return (BYTE)std::clamp((int)dValue, 0, 255);
}

// The screen's colour depth is 1 to 8 bits per pixel.
BOOL IsPaletteScreen()
{
    HDC hScreen = ::GetDC(NULL);
    const int nBits = ::GetDeviceCaps(hScreen, BITSPIXEL);
    ::ReleaseDC(NULL, hScreen);
    return nBits >= 1 && nBits <= 8;
}

// Packs 0xAARRGGBB, the layout of a 32-bit DIB pixel. A COLORREF has red in the low byte instead,
// so the two must not be mixed.
DWORD Pixel(BYTE r, BYTE g, BYTE b, BYTE a)
{
    return (DWORD)a << 24 | (DWORD)r << 16 | (DWORD)g << 8 | b;
}

} // namespace

// Applies one of two pixel functions to a private copy of hSource: alphaFn takes and returns
// premultiplied DIB pixels, colorFn takes and returns a COLORREF. On an early return hTarget stays
// as it was, so a getter that finds it empty tries again on its next call.
template <class AlphaFn, class ColorFn>
void CXTPImageManagerIcon::MakeVariant(CXTPImageManagerIconHandle& hTarget, const CXTPImageManagerIconHandle& hSource,
                                       AlphaFn alphaFn, ColorFn colorFn)
{
    CXTPImageManagerIconHandle hCopy;
    if (!hCopy.CopyFreeStanding(hSource))
        return;
    if (hCopy.GetBitmap())
    {
        // Premultiplied pixels changed in place; fully transparent ones stay as they are.
        auto* pPixels = reinterpret_cast<DWORD*>(hCopy.PreMultiply());
        if (!pPixels)
            return;
        const size_t nCount = (size_t)hCopy.GetExtent().cx * (size_t)hCopy.GetExtent().cy;
        // The alpha test also protects the alpha function of CreateDisabledIcon, which divides by
        // the alpha.
        for (size_t i = 0; i < nCount; ++i)
            if (pPixels[i] >> 24)
                pPixels[i] = alphaFn(pPixels[i]);
    }
    else if (hCopy.GetIcon())
    {
        ICONINFO ii = {};
        if (!::GetIconInfo(hCopy.GetIcon(), &ii))
            return;
        // A monochrome icon has no colour bitmap; it skips the pixel work and the target receives
        // an unchanged copy.
        if (ii.hbmColor)
        {
            // Pixel by pixel where the mask is opaque.
            CSize sz;
            GetBitmapSize(ii.hbmColor, sz);
            CSelectedBitmap color(ii.hbmColor);
            CSelectedBitmap mask(ii.hbmMask);
            for (int y = 0; y < sz.cy; ++y)
                for (int x = 0; x < sz.cx; ++x)
                    if ((::GetPixel(mask.GetDC(), x, y) & 0x00FFFFFF) == 0)
                        ::SetPixel(color.GetDC(), x, y, colorFn(::GetPixel(color.GetDC(), x, y)));
        }
        // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeds.
        // If it fails, hCopy keeps the unchanged copy.
        HICON hIcon = ii.hbmColor ? ::CreateIconIndirect(&ii) : NULL;
        ::DeleteObject(ii.hbmMask);
        if (ii.hbmColor)
            ::DeleteObject(ii.hbmColor);
        if (hIcon)
            hCopy.Attach(hIcon);
    }
    hTarget.MoveFrom(hCopy);
}

void CXTPImageManagerIcon::CreateFadedIcon()
{
    const BOOL bPaletteScreen = IsPaletteScreen();
    MakeVariant(
        m_hFaded, m_hIcon,
        [](DWORD dw)
        {
            const BYTE a = (BYTE)(dw >> 24);
            // Mixing with 0.3 x alpha rather than 0.3 x 255 keeps a premultiplied colour no larger
            // than its alpha. With alpha 128 and colour 100 the result is 70 + 38.4, stored as
            // 108.
            auto fade = [a, dw](int nShift) { return Channel(0.7 * ((dw >> nShift) & 0xFF) + 0.3 * a); };
            return Pixel(fade(16), fade(8), fade(0), a);
        },
        [bPaletteScreen](COLORREF clr)
        {
            if (bPaletteScreen)
                return clr;
            return RGB(Channel(GetRValue(clr) * 0.7 + 0.3 * 255), Channel(GetGValue(clr) * 0.7 + 0.3 * 255),
                       Channel(GetBValue(clr) * 0.7 + 0.3 * 255));
        });
}

void CXTPImageManagerIcon::CreateShadowIcon()
{
    // The shadow is a silhouette in one colour; the source's own colours are ignored. The result
    // is cached, so a later change of colour 31 shows only once the handle has been emptied.
    const COLORREF clrBase = XTPColorManager()->GetColor(31);
    const BYTE r = Channel(GetRValue(clrBase) * 0.75), g = Channel(GetGValue(clrBase) * 0.75),
               b = Channel(GetBValue(clrBase) * 0.75);
    MakeVariant(
        m_hShadow, GetHotIcon(),
        [r, g, b](DWORD dw)
        {
            const DWORD a = dw >> 24;
            return Pixel((BYTE)(r * a / 255), (BYTE)(g * a / 255), (BYTE)(b * a / 255), (BYTE)a);
        },
        [r, g, b](COLORREF) { return RGB(r, g, b); });
}

void CXTPImageManagerIcon::CreateDisabledIcon(COLORREF clrLight, COLORREF clrDark)
{
    // An existing variant is kept whatever colours are passed, so Refresh has to come first when
    // the colours change.
    if (!m_hDisabledAuto.IsEmpty())
        return;
    const bool bTwoColors = clrLight != (COLORREF)-1 && clrDark != (COLORREF)-1;
    auto disable = [=](int nRed, int nGreen, int nBlue)
    {
        const double dLuminance = (0.299 * nRed + 0.587 * nGreen + 0.114 * nBlue) / 255.0;
        if (!bTwoColors)
        {
            const BYTE v = Channel(255 * std::sqrt(dLuminance));
            return RGB(v, v, v);
        }
        return RGB(Channel(GetRValue(clrLight) * dLuminance + GetRValue(clrDark) * (1 - dLuminance)),
                   Channel(GetGValue(clrLight) * dLuminance + GetGValue(clrDark) * (1 - dLuminance)),
                   Channel(GetBValue(clrLight) * dLuminance + GetBValue(clrDark) * (1 - dLuminance)));
    };
    MakeVariant(
        m_hDisabledAuto, m_hIcon,
        [disable](DWORD dw)
        {
            // Computed on the straight colour, then premultiplied again.
            const DWORD a = dw >> 24;
            // A grey pixel stored as 64 at alpha 128 is 127 when straight; the default formula
            // gives 179, stored again as 89. The cap handles colours larger than their alpha.
            // MakeVariant never passes alpha 0.
            auto straight = [&](int nShift) { return (int)std::min<DWORD>(((dw >> nShift) & 0xFF) * 255 / a, 255); };
            const COLORREF clr = disable(straight(16), straight(8), straight(0));
            return Pixel((BYTE)(GetRValue(clr) * a / 255), (BYTE)(GetGValue(clr) * a / 255),
                         (BYTE)(GetBValue(clr) * a / 255), (BYTE)a);
        },
        [disable](COLORREF clr) { return disable(GetRValue(clr), GetGValue(clr), GetBValue(clr)); });
}

// ---- drawing ---------------------------------------------------------------------------------

void CXTPImageManagerIcon::Draw(CDC* pDC, CPoint pt, CXTPImageManagerIconHandle& hIcon, CSize sz)
{
    if (!pDC || m_nWidth <= 0)
        return;
    const int cx = sz.cx ? sz.cx : m_nWidth;
    // With no height given the proportions are kept: a 16 x 15 icon at width 32 is 30 high. The
    // width test above keeps this from dividing by zero.
    const int cy = sz.cy ? sz.cy : (int)((LONGLONG)m_nHeight * cx / m_nWidth);
    // An icon of a registered list is painted straight from the list, at its id minus the base
    // command. hIcon is ignored, so the state makes no difference.
    if (m_pImageList)
    {
        ::ImageList_DrawEx(m_pImageList->m_hImageList, (int)(m_nID - m_pImageList->m_nBaseCommand), pDC->GetSafeHdc(),
                           pt.x, pt.y, cx, cy, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
        return;
    }
    hIcon.Draw(pDC, pt, CSize(cx, cy), m_bDrawComposited);
}

// Paints the shape of a non-alpha image in clr: the icon is drawn on a white canvas, which
// DrawState then treats as monochrome and paints with the brush. For an alpha handle nothing is
// drawn.
void CXTPImageManagerIcon::DrawMono(CDC* pDC, CPoint pt, CXTPImageManagerIconHandle& hIcon, CSize sz, COLORREF clr)
{
    if (!pDC || hIcon.IsAlpha() || m_nWidth <= 0)
        return;
    const int cx = sz.cx ? sz.cx : m_nWidth;
    const int cy = sz.cy ? sz.cy : (int)((LONGLONG)m_nHeight * cx / m_nWidth);
    if (cx <= 0 || cy <= 0)
        return;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), cx, cy);
    if (!hBitmap)
        return;
    {
        // The canvas must be deselected before DrawState, which has to select the bitmap into a DC
        // of its own.
        CSelectedBitmap canvas(hBitmap);
        ::PatBlt(canvas.GetDC(), 0, 0, cx, cy, WHITENESS);
        Draw(CDC::FromHandle(canvas.GetDC()), CPoint(0, 0), hIcon, CSize(cx, cy));
    }
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::DrawState(pDC->GetSafeHdc(), hBrush, NULL, (LPARAM)hBitmap, 0, pt.x, pt.y, cx, cy, DST_BITMAP | DSS_MONO);
    ::DeleteObject(hBrush);
    ::DeleteObject(hBitmap);
}

// ---- static services -------------------------------------------------------------------------

CSize CXTPImageManagerIcon::GetIconExtent(HICON hIcon)
{
    ICONINFO ii = {};
    if (!hIcon || !::GetIconInfo(hIcon, &ii))
        return CSize(0, 0);
    CSize sz;
    if (ii.hbmColor)
    {
        GetBitmapSize(ii.hbmColor, sz);
    }
    else
    {
        // A monochrome icon keeps its image under its mask.
        GetBitmapSize(ii.hbmMask, sz);
        // The mask of a 32 x 32 monochrome icon is 32 x 64, so half of it is the height.
        sz.cy /= 2;
    }
    ::DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    return sz;
}

// Returns a new icon that the caller must destroy, or null. szExtent is taken as the present size
// of hIcon and sets the proportions; the resizing itself is done by an image list of the new size.
HICON CXTPImageManagerIcon::ScaleIcon(HICON hIcon, CSize szExtent, int nNewWidth)
{
    if (!hIcon || nNewWidth <= 0 || szExtent.cx <= 0 || szExtent.cy <= 0)
        return NULL;
    if (nNewWidth == szExtent.cx)
        return ::CopyIcon(hIcon);
    // MulDiv rounds to nearest: 16 x 15 at width 24 gives 22.5, so 23. A very flat icon can round
    // to height 0, which is refused.
    const int nNewHeight = ::MulDiv(szExtent.cy, nNewWidth, szExtent.cx);
    if (nNewHeight <= 0)
        return NULL;
    HIMAGELIST hList = ::ImageList_Create(nNewWidth, nNewHeight, ILC_COLOR32 | ILC_MASK, 0, 1);
    if (!hList)
        return NULL;
    HICON hScaled = ::ImageList_ReplaceIcon(hList, -1, hIcon) == 0 ? ::ImageList_GetIcon(hList, 0, ILD_NORMAL) : NULL;
    ::ImageList_Destroy(hList);
    return hScaled;
}

namespace
{

const BYTE kPngSignature[4] = {0x89, 'P', 'N', 'G'};

// A 32-bit packed DIB (header, optional masks and table, bits) as a top-down DIB section.
HBITMAP CreateFromPackedDib32(const BYTE* pData, DWORD nSize)
{
    BITMAPINFOHEADER bih;
    if (nSize < sizeof(bih))
        return NULL;
    std::memcpy(&bih, pData, sizeof(bih));
    if (bih.biSize < sizeof(bih) || bih.biSize > nSize || bih.biBitCount != 32 ||
        (bih.biCompression != BI_RGB && bih.biCompression != BI_BITFIELDS) || bih.biClrUsed > 256)
        return NULL;
    // A negative height means top row first. It is widened before the sign change because the
    // lowest 32-bit value has no positive counterpart.
    const LONGLONG nHeight = bih.biHeight < 0 ? -(LONGLONG)bih.biHeight : bih.biHeight;
    if (!CXTPGraphicBitmapPng::IsWithinPixelLimit(bih.biWidth, nHeight))
        return NULL;
    // With a plain 40-byte header, BI_BITFIELDS puts three colour masks between header and pixels;
    // longer headers hold them inside. Without a colour table the pixels then start at 40 + 3 x 4
    // = 52.
    const size_t nMasks = bih.biCompression == BI_BITFIELDS && bih.biSize == sizeof(bih) ? 3 : 0;
    const size_t nBitsAt = bih.biSize + (nMasks + bih.biClrUsed) * 4;
    const size_t nRow = (size_t)bih.biWidth * 4;
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (nBitsAt > nSize || nRow * (size_t)nHeight > nSize - nBitsAt)
        return NULL;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, bih.biWidth, (int)nHeight, &pBits);
    if (!hBitmap)
        return NULL;
    for (LONGLONG y = 0; y < nHeight; ++y)
    {
        // Stored bottom row first unless the height is negative.
        const LONGLONG nSourceRow = bih.biHeight < 0 ? y : nHeight - 1 - y;
        std::memcpy(pBits + nRow * (size_t)y, pData + nBitsAt + nRow * (size_t)nSourceRow, nRow);
    }
    return hBitmap;
}

// Whether a 32-bit bitmap carries alpha: a plain colour image leaves every alpha byte 0.
BOOL HasAlphaChannel(HBITMAP hBitmap)
{
    CSize sz;
    std::vector<DWORD> pixels;
    try
    {
        return GetBitsPerPixel(hBitmap) == 32 && ReadPixels(hBitmap, sz, pixels) &&
               HasNonZeroAlpha(pixels.data(), pixels.size());
    }
    catch (std::bad_alloc&)
    {
        return FALSE;
    }
}

} // namespace

// A PNG resource takes precedence over a bitmap resource of the same name. The caller owns the
// returned bitmap; null means nothing could be loaded.
HBITMAP CXTPImageManagerIcon::LoadBitmapFromResource(HMODULE hModule, LPCTSTR lpszResource, BOOL* pbAlpha)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = NULL;
    if (HRSRC hPng = ::FindResource(hModule, lpszResource, _T("PNG")))
    {
        HGLOBAL hGlobal = ::LoadResource(hModule, hPng);
        const auto* pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
        // A resource that lacks the PNG signature falls through to the bitmap lookup. One that has
        // it ends the search, even when decoding fails and null is returned.
        if (pData && ::SizeofResource(hModule, hPng) >= sizeof(kPngSignature) &&
            std::memcmp(pData, kPngSignature, sizeof(kPngSignature)) == 0)
        {
            CXTPGraphicBitmapPng png;
            if (png.LoadFromResource(hModule, hPng))
            {
                bAlpha = png.IsAlpha();
                hBitmap = (HBITMAP)png.Detach();
            }
            if (pbAlpha)
                *pbAlpha = bAlpha;
            return hBitmap;
        }
    }
    if (HRSRC hRes = ::FindResource(hModule, lpszResource, RT_BITMAP))
    {
        HGLOBAL hGlobal = ::LoadResource(hModule, hRes);
        const auto* pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
        const DWORD nSize = ::SizeofResource(hModule, hRes);
        BITMAPINFOHEADER bih = {};
        if (pData && nSize >= sizeof(bih))
            std::memcpy(&bih, pData, sizeof(bih));
        if (bih.biBitCount == 32)
        {
            hBitmap = CreateFromPackedDib32(pData, nSize);
            bAlpha = HasAlphaChannel(hBitmap);
        }
        else if (pData)
        {
            hBitmap = (HBITMAP)::LoadImage(hModule, lpszResource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        }
    }
    if (pbAlpha)
        *pbAlpha = bAlpha;
    return hBitmap;
}

HBITMAP CXTPImageManagerIcon::LoadBitmapFromFile(LPCTSTR lpszFileName, BOOL* pbAlpha)
{
    if (pbAlpha)
        *pbAlpha = FALSE;
    CFile file;
    if (!lpszFileName || !file.Open(lpszFileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return NULL;
    BYTE header[sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)] = {};
    UINT nRead = 0;
    try
    {
        nRead = file.Read(header, sizeof(header));
    }
    catch (CException* e)
    {
        e->Delete();
        return NULL;
    }
    // Closed here because the loaders below open the file again by its name.
    file.Close();
    if (nRead >= sizeof(kPngSignature) && std::memcmp(header, kPngSignature, sizeof(kPngSignature)) == 0)
    {
        CXTPGraphicBitmapPng png;
        if (!png.LoadFromFile(lpszFileName))
            return NULL;
        if (pbAlpha)
            *pbAlpha = png.IsAlpha();
        return (HBITMAP)png.Detach();
    }
    BITMAPINFOHEADER bih = {};
    // A non-PNG file shorter than the 54 bytes of both headers keeps depth 0 and goes to the last
    // LoadImage call.
    if (nRead == sizeof(header))
        std::memcpy(&bih, header + sizeof(BITMAPFILEHEADER), sizeof(bih));
    if (bih.biBitCount == 32)
    {
        HBITMAP hBitmap = (HBITMAP)::LoadImage(NULL, lpszFileName, IMAGE_BITMAP, 0, 0,
                                               LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION);
        if (pbAlpha)
            *pbAlpha = HasAlphaChannel(hBitmap);
        return hBitmap;
    }
    return (HBITMAP)::LoadImage(NULL, lpszFileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
}
