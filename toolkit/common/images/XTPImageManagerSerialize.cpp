// Icon sets through property exchange. In the archive back end, per set: "Id" (32-bit), "CheckSum"
// (the string "CXTPImageManagerIcons"), the compact count of icons and per icon "Width" (32-bit)
// and "Data", the icon record:
//
//   height (32-bit), schema (32-bit, written 33), then image records: normal, disabled, hot,
//   checked (schema > 7), pressed (schema > 16).
//   Image record: two bitmap records: an icon's colour and mask, an alpha bitmap (premultiplied)
//   and an empty record, or two empty records.
//   Bitmap record: count N and N bytes of BITMAPINFO (the 40-byte header as GDI reports the bitmap
//   and a colour table of 16 entries for 4 bits per pixel, 256 for 8 and 3 for any other depth, so
//   N is 104, 1064 or 52), count M and M bytes of bits; empty: the single count 0.
//
// Loading checks what the stream says before it uses it: an icon's width and height lie between 1
// and the PNG loader's side limit, N must match its own header (biSize 40,
// the right N for the depth, biClrUsed no larger than the table it holds), and N and M no larger
// than the bytes left, else the archive exception; a bitmap of more pixels than the PNG loader's
// limit, or of a format that cannot be made, gives no image, its bytes read past all the same. At
// most the bitmap's real size is copied. Alpha bitmaps of schema 24 or less were stored straight.
// Loading replaces the manager's icons only once the whole stream was read: a stream that ends
// in the archive exception leaves them as they were.
#include "toolkit/common/images/XTPImageManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

using namespace XTPImagePixels;

namespace
{

const TCHAR kCheckSum[] = _T("CXTPImageManagerIcons");
constexpr UINT kIconSchema = 33;
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

// The colour table the record holds for a depth.
DWORD TableEntries(WORD nBitCount)
{
    return nBitCount == 4 ? 16 : nBitCount == 8 ? 256 : 3;
}

ULONGLONG RowBytes(LONGLONG nWidth, WORD nBitCount)
{
    return ((ULONGLONG)nWidth * nBitCount + 31) / 32 * 4;
}

[[noreturn]] void ThrowArchive(CArchive& ar, int nCause)
{
    CFile* pFile = ar.GetFile();
    AfxThrowArchiveException(nCause, pFile ? (LPCTSTR)pFile->GetFilePath() : nullptr);
}

DWORD ReadCheckedCount(CArchive& ar)
{
    const DWORD_PTR nCount = ar.ReadCount();
    if (nCount > ar.GetBytesLeft())
        ThrowArchive(ar, CArchiveException::endOfFile);
    return (DWORD)nCount;
}

void SkipBytes(CArchive& ar, ULONGLONG nBytes)
{
    BYTE skip[1024];
    while (nBytes > 0)
    {
        const UINT nStep = (UINT)std::min<ULONGLONG>(nBytes, sizeof(skip));
        ar.EnsureRead(skip, nStep);
        nBytes -= nStep;
    }
}

// Deletes a bitmap unless it was handed on.
struct CBitmapHolder
{
    HBITMAP hBitmap = NULL;
    LPBYTE pBits = nullptr;
    ~CBitmapHolder()
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
    }
    HBITMAP Detach()
    {
        HBITMAP h = hBitmap;
        hBitmap = NULL;
        return h;
    }
};

void WriteBitmap(CArchive& ar, HBITMAP hBitmap)
{
    std::vector<BYTE> info(kInfoHeaderSize + 256 * sizeof(RGBQUAD), 0);
    auto* pbmi = reinterpret_cast<BITMAPINFO*>(info.data());
    pbmi->bmiHeader.biSize = kInfoHeaderSize;
    std::vector<BYTE> bits;
    HDC hDC = ::CreateCompatibleDC(NULL);
    BOOL bRead = hBitmap && ::GetDIBits(hDC, hBitmap, 0, 0, nullptr, pbmi, DIB_RGB_COLORS);
    const BITMAPINFOHEADER& bih = pbmi->bmiHeader;
    if (bRead)
    {
        const ULONGLONG nSize =
            bih.biSizeImage ? bih.biSizeImage : (ULONGLONG)bih.biWidth * (ULONGLONG)std::abs(bih.biHeight) * 4;
        bRead = nSize <= 0xFFFFFFFF && bih.biHeight != 0;
        if (bRead)
        {
            bits.assign((size_t)nSize, 0);
            bRead = ::GetDIBits(hDC, hBitmap, 0, (UINT)std::abs(bih.biHeight), bits.data(), pbmi, DIB_RGB_COLORS) ==
                    std::abs(bih.biHeight);
        }
    }
    ::DeleteDC(hDC);
    if (!bRead)
    {
        ar.WriteCount(0);
        return;
    }
    const DWORD nInfo = kInfoHeaderSize + TableEntries(bih.biBitCount) * sizeof(RGBQUAD);
    ar.WriteCount(nInfo);
    ar.Write(info.data(), nInfo);
    ar.WriteCount(bits.size());
    ar.Write(bits.data(), (UINT)bits.size());
}

// One bitmap record; no bitmap for an empty record or one that cannot be made.
void ReadBitmap(CArchive& ar, CBitmapHolder& out)
{
    const DWORD nInfo = ReadCheckedCount(ar);
    if (nInfo == 0)
        return;
    if (nInfo != 52 && nInfo != 104 && nInfo != 1064)
        ThrowArchive(ar, CArchiveException::genericException);
    std::vector<BYTE> info(nInfo);
    ar.EnsureRead(info.data(), nInfo);
    const auto* pbmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    const BITMAPINFOHEADER& bih = pbmi->bmiHeader;
    const DWORD nEntries = TableEntries(bih.biBitCount);
    // The header must describe the record that holds it, or the table would be read past its end.
    if (bih.biSize != kInfoHeaderSize || nInfo != kInfoHeaderSize + nEntries * sizeof(RGBQUAD) ||
        bih.biClrUsed > nEntries)
        ThrowArchive(ar, CArchiveException::genericException);
    const DWORD nBits = ReadCheckedCount(ar);

    const LONGLONG nWidth = bih.biWidth;
    const LONGLONG nHeight = bih.biHeight < 0 ? -(LONGLONG)bih.biHeight : bih.biHeight;
    const WORD nBitCount = bih.biBitCount;
    const BOOL bCanMake =
        CXTPGraphicBitmapPng::IsWithinPixelLimit(nWidth, nHeight) && bih.biCompression == BI_RGB &&
        (nBitCount == 1 || nBitCount == 4 || nBitCount == 8 || nBitCount == 16 || nBitCount == 24 || nBitCount == 32);
    if (!bCanMake)
    {
        SkipBytes(ar, nBits);
        return;
    }
    const ULONGLONG nRow = RowBytes(nWidth, nBitCount);
    const ULONGLONG nCopy = std::min<ULONGLONG>(nBits, nRow * (ULONGLONG)nHeight);
    // Whole rows for the rows the record covers; a short record leaves the rest of the bitmap 0.
    const ULONGLONG nRows = (nCopy + nRow - 1) / nRow;
    std::vector<BYTE> bits((size_t)(nRows * nRow), 0);
    ar.EnsureRead(bits.data(), (UINT)nCopy);
    SkipBytes(ar, nBits - nCopy);
    if (nRows == 0)
        return;

    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = nBitCount == 1 ? ::CreateBitmap((int)nWidth, (int)nHeight, 1, 1, nullptr)
                                     : CXTPImageManager::Create32BPPDIBSection(NULL, (int)nWidth, (int)nHeight, &pBits);
    if (!hBitmap)
        return;
    // The rows the record holds, in its own order: a short bottom-up record fills the bottom rows.
    HDC hDC = ::CreateCompatibleDC(NULL);
    const int nWritten = ::SetDIBits(hDC, hBitmap, 0, (UINT)nRows, bits.data(), pbmi, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    if (nWritten != (int)nRows)
    {
        ::DeleteObject(hBitmap);
        return;
    }
    out.hBitmap = hBitmap;
    out.pBits = nBitCount == 32 ? pBits : nullptr;
}

} // namespace

// ---- the icon record -------------------------------------------------------------------------

void CXTPImageManagerIcon::SerializeImage(CArchive& ar, CXTPImageManagerIconHandle& hIcon, UINT nSchema)
{
    if (ar.IsStoring())
    {
        // Stored free-standing; alpha pixels always premultiplied.
        CXTPImageManagerIconHandle hFree;
        hFree.CopyFreeStanding(hIcon);
        if (hFree.GetIcon())
        {
            ICONINFO ii = {};
            if (!::GetIconInfo(hFree.GetIcon(), &ii))
            {
                ar.WriteCount(0);
                ar.WriteCount(0);
                return;
            }
            WriteBitmap(ar, ii.hbmColor);
            WriteBitmap(ar, ii.hbmMask);
            ::DeleteObject(ii.hbmMask);
            if (ii.hbmColor)
                ::DeleteObject(ii.hbmColor);
        }
        else if (hFree.GetBitmap() && hFree.PreMultiply())
        {
            WriteBitmap(ar, hFree.GetBitmap());
            ar.WriteCount(0);
        }
        else
        {
            ar.WriteCount(0);
            ar.WriteCount(0);
        }
        return;
    }

    CBitmapHolder first, second;
    ReadBitmap(ar, first);
    ReadBitmap(ar, second);
    CXTPImageManagerIconHandle hLoaded;
    if (first.hBitmap && second.hBitmap)
    {
        // Colour and mask make an icon; a 32-bit list only for colour that carries alpha, since an
        // ordinary icon's colour has every alpha byte 0 and would draw invisible through one.
        CSize sz;
        std::vector<DWORD> pixels;
        const BOOL bAlpha = GetBitsPerPixel(first.hBitmap) == 32 && ReadPixels(first.hBitmap, sz, pixels) &&
                            HasNonZeroAlpha(pixels.data(), pixels.size());
        GetBitmapSize(first.hBitmap, sz);
        HIMAGELIST hList = ::ImageList_Create(sz.cx, sz.cy, (bAlpha ? ILC_COLOR32 : ILC_COLOR24) | ILC_MASK, 0, 1);
        if (hList)
        {
            if (::ImageList_Add(hList, first.hBitmap, second.hBitmap) >= 0)
                hLoaded.Attach(::ImageList_GetIcon(hList, 0, ILD_NORMAL));
            ::ImageList_Destroy(hList);
        }
    }
    else if (first.hBitmap)
    {
        // Premultiplied since schema 25; straight before, premultiplied on first use.
        LPBYTE pBits = nSchema > 24 ? first.pBits : nullptr;
        hLoaded.Attach(first.Detach(), pBits);
    }
    hIcon.CopyHandle(hLoaded);
}

void CXTPImageManagerIcon::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (DWORD)m_nHeight << (DWORD)kIconSchema;
        for (CXTPImageManagerIconHandle* pHandle : {&m_hIcon, &m_hDisabled, &m_hHot, &m_hChecked, &m_hPressed})
            SerializeImage(ar, *pHandle, kIconSchema);
        return;
    }
    DWORD nHeight = 0, nSchema = 0;
    ar >> nHeight >> nSchema;
    if (nHeight < 1 || nHeight > XTP_PNG_MAX_SIDE)
        ThrowArchive(ar, CArchiveException::genericException);
    m_nHeight = (int)nHeight;
    SerializeImage(ar, m_hIcon, nSchema);
    SerializeImage(ar, m_hDisabled, nSchema);
    SerializeImage(ar, m_hHot, nSchema);
    if (nSchema > 7)
        SerializeImage(ar, m_hChecked, nSchema);
    if (nSchema > 16)
        SerializeImage(ar, m_hPressed, nSchema);
}

// ---- icon sets -------------------------------------------------------------------------------

namespace
{

// Releases a reference-counted toolkit object that was never handed on.
struct CReleaser
{
    void operator()(CCmdTarget* pTarget) const
    {
        if (pTarget)
            pTarget->InternalRelease();
    }
};
using CSectionPtr = std::unique_ptr<CXTPPropExchange, CReleaser>;

} // namespace

void CXTPImageManager::Serialize(CArchive& ar)
{
    CXTPPropExchangeArchive px(ar);
    DoPropExchange(&px);
}

void CXTPImageManager::StoreIconSet(UINT nCommand, CXTPPropExchange* pPX)
{
    CString strCheckSum = kCheckSum;
    XTPPropExchangeString(pPX, _T("CheckSum"), &strCheckSum, kCheckSum);
    CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand);
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("Icon")));
    POSITION posEnum = pEnumerator->GetPosition(pIconSet ? (DWORD)pIconSet->GetCount() : 0, TRUE);
    if (!pIconSet)
        return;
    pIconSet->ForEachIcon(
        [&](UINT nWidth, CXTPImageManagerIcon* pIcon)
        {
            CSectionPtr pSection(pEnumerator->GetNext(posEnum));
            LONG nIconWidth = (LONG)nWidth;
            XTPPropExchangeLong(pSection.get(), _T("Width"), &nIconWidth, 16);
            XTPPropExchangeSerialize(pSection.get(), _T("Data"), pIcon);
        });
}

std::unique_ptr<CXTPImageManagerIconSet> CXTPImageManager::LoadIconSet(UINT nCommand, CXTPPropExchange* pPX)
{
    CString strCheckSum;
    XTPPropExchangeString(pPX, _T("CheckSum"), &strCheckSum, kCheckSum);
    if (strCheckSum != kCheckSum)
        AfxThrowArchiveException(CArchiveException::badClass);

    auto pIconSet = std::make_unique<CXTPImageManagerIconSet>(nCommand, this);
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("Icon")));
    POSITION posEnum = pEnumerator->GetPosition(0, TRUE);
    while (posEnum)
    {
        CSectionPtr pSection(pEnumerator->GetNext(posEnum));
        LONG nWidth = 16;
        XTPPropExchangeLong(pSection.get(), _T("Width"), &nWidth, 16);
        // No writer stores an icon without width, or wider than any image; drawing would size
        // itself by it.
        if (nWidth < 1 || (ULONGLONG)nWidth > XTP_PNG_MAX_SIDE)
            AfxThrowArchiveException(CArchiveException::genericException);
        std::unique_ptr<CXTPImageManagerIcon, CReleaser> pIcon(
            new CXTPImageManagerIcon(nCommand, (int)nWidth, 15, pIconSet.get()));
        XTPPropExchangeSerialize(pSection.get(), _T("Data"), pIcon.get());
        CXTPImageManagerIcon* pOld = nullptr;
        if (pIconSet->m_mapIcons.Lookup((UINT)nWidth, pOld))
            pOld->InternalRelease();
        pIconSet->m_mapIcons.SetAt((UINT)nWidth, pIcon.release());
    }
    return pIconSet;
}

void CXTPImageManager::ExchangeIconSet(UINT nCommand, CXTPPropExchange* pPX)
{
    RaiseCustomID(nCommand);
    if (!pPX->IsLoading())
    {
        StoreIconSet(nCommand, pPX);
        return;
    }
    std::unique_ptr<CXTPImageManagerIconSet> pLoaded = LoadIconSet(nCommand, pPX);
    OnIconsChanged();
    // The set's icons change only now that all of them were read.
    CXTPImageManagerIconSet* pOld = GetIconSet(nCommand);
    m_mapImages.SetAt(nCommand, pLoaded.release());
    if (pOld)
        pOld->InternalRelease();
}

void CXTPImageManager::DoPropExchange(CXTPPropExchange* pPX)
{
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("IconSet")));
    if (!pPX->IsLoading())
    {
        POSITION posEnum = pEnumerator->GetPosition((DWORD)m_mapImages.GetCount(), TRUE);
        XTPForEachAssoc(m_mapImages,
                        [&](UINT nCommand, CXTPImageManagerIconSet*)
                        {
                            CSectionPtr pSection(pEnumerator->GetNext(posEnum));
                            LONG nId = (LONG)nCommand;
                            XTPPropExchangeLongNoDefault(pSection.get(), _T("Id"), &nId);
                            ExchangeIconSet(nCommand, pSection.get());
                        });
        return;
    }

    // Read whole into sets of their own, in stream order (a repeated id takes its first place).
    std::vector<std::pair<UINT, std::unique_ptr<CXTPImageManagerIconSet>>> loaded;
    POSITION posEnum = pEnumerator->GetPosition(0, TRUE);
    while (posEnum)
    {
        CSectionPtr pSection(pEnumerator->GetNext(posEnum));
        LONG nId = 0;
        XTPPropExchangeLong(pSection.get(), _T("Id"), &nId, 0);
        const UINT nCommand = (UINT)nId;
        RaiseCustomID(nCommand);
        std::unique_ptr<CXTPImageManagerIconSet> pIconSet = LoadIconSet(nCommand, pSection.get());
        auto it = std::find_if(loaded.begin(), loaded.end(), [nCommand](const auto& e) { return e.first == nCommand; });
        if (it != loaded.end())
            it->second = std::move(pIconSet);
        else
            loaded.emplace_back(nCommand, std::move(pIconSet));
    }
    OnIconsChanged();
    RemoveIconSets(m_mapImages);
    m_arrImageList.clear();
    for (auto& [nCommand, pIconSet] : loaded)
        m_mapImages.SetAt(nCommand, pIconSet.release());
}
