#include "toolkit/common/images/XTPGraphicBitmapPng.h"

#include "toolkit/common/images/XTPImageManagerPixels.h"

#include <csetjmp>
#include <cstdlib>
#include <new>

#include <png.h>

namespace
{

// libpng reports through these; both stay quiet, and an error ends the decode through its jump.
void OnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Reads from the framework file; fewer bytes than asked for (or a file error) is a decoding error.
void ReadFromFile(png_structp png, png_bytep pOut, png_size_t nCount)
{
    auto* pFile = static_cast<CFile*>(png_get_io_ptr(png));
    bool bComplete = false;
    try
    {
        bComplete = nCount <= UINT_MAX && pFile->Read(pOut, (UINT)nCount) == nCount;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    if (!bComplete)
        png_error(png, "truncated PNG data");
}

// Everything the decoder allocates, reachable after a jump out of libpng.
struct DecodeState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* pRows = nullptr;
    HBITMAP hBitmap = NULL;
    BOOL bAlpha = FALSE;

    void Release(BOOL bKeepBitmap)
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::free(pRows);
        pRows = nullptr;
        if (hBitmap && !bKeepBitmap)
            ::DeleteObject(hBitmap);
        if (!bKeepBitmap)
            hBitmap = NULL;
    }
};

// The decode proper. Only plain data lives in this frame, so libpng may jump out of it; what
// must be freed after a jump is kept in the state.
bool Decode(CFile* pFile, DecodeState& s)
{
    // The state is libpng's error pointer, so what it holds is in memory whenever libpng runs.
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnPngError, OnPngWarning);
    if (!s.png)
        return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info || setjmp(png_jmpbuf(s.png)))
    {
        s.Release(FALSE);
        return false;
    }
    // A chunk may not make libpng allocate more than this, whatever length it declares. libpng
    // only warns about a chunk over the limit and then allocates for it all the same, so the
    // ancillary chunks the decode has no use for are skipped unread, unknown ones as well.
    png_set_user_limits(s.png, XTP_PNG_MAX_SIDE, XTP_PNG_MAX_SIDE);
    png_set_chunk_malloc_max(s.png, XTP_PNG_MAX_CHUNK);
    png_set_chunk_cache_max(s.png, 128);
    static const png_byte kSkipped[] = "cHRM\0iCCP\0sRGB\0sBIT\0hIST\0pHYs\0oFFs\0pCAL\0sCAL\0sPLT\0tIME\0tEXt\0"
                                       "zTXt\0iTXt\0eXIf";
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, kSkipped, (int)(sizeof(kSkipped) / 5));
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_read_fn(s.png, pFile, ReadFromFile);
    png_set_sig_bytes(s.png, 8);
    png_read_info(s.png, s.info);

    const png_uint_32 nWidth = png_get_image_width(s.png, s.info);
    const png_uint_32 nHeight = png_get_image_height(s.png, s.info);
    if (!CXTPGraphicBitmapPng::IsWithinPixelLimit(nWidth, nHeight))
        png_error(s.png, "PNG image too large");
    const int nColorType = png_get_color_type(s.png, s.info);
    const int nBitDepth = png_get_bit_depth(s.png, s.info);

    if (nBitDepth == 16)
        png_set_strip_16(s.png);
    if (nColorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(s.png);
    if (nColorType == PNG_COLOR_TYPE_GRAY && nBitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(s.png);
    bool bAlpha = (nColorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(s.png, s.info, PNG_INFO_tRNS))
    {
        png_set_tRNS_to_alpha(s.png);
        bAlpha = true;
    }
    if (nColorType == PNG_COLOR_TYPE_GRAY || nColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s.png);
    png_color_16p pBackground = nullptr;
    if (png_get_bKGD(s.png, s.info, &pBackground) && pBackground)
    {
        // Composited on the file's background: no alpha channel is left.
        png_set_background(s.png, pBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        bAlpha = false;
    }
    double dFileGamma = 0;
    if (png_get_gAMA(s.png, s.info, &dFileGamma))
        png_set_gamma(s.png, 2.2, dFileGamma);
    // Straight into the bitmap's layout: B, G, R, then alpha or a 0 byte.
    png_set_bgr(s.png);
    if (!bAlpha)
        png_set_filler(s.png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    const ULONGLONG nRowBytes = (ULONGLONG)nWidth * 4;
    if (png_get_rowbytes(s.png, s.info) != nRowBytes)
        png_error(s.png, "unexpected PNG row layout");

    LPBYTE pBits = nullptr;
    s.hBitmap = XTPImagePixels::CreateTopDownDib(NULL, (int)nWidth, (int)nHeight, &pBits);
    s.pRows = static_cast<png_bytep*>(std::malloc((size_t)nHeight * sizeof(png_bytep)));
    if (!s.hBitmap || !s.pRows)
        png_error(s.png, "out of memory");
    for (png_uint_32 y = 0; y < nHeight; ++y)
        s.pRows[y] = pBits + nRowBytes * y;
    png_read_image(s.png, s.pRows);
    png_read_end(s.png, nullptr);
    s.bAlpha = bAlpha;
    s.Release(TRUE);
    return true;
}

} // namespace

BOOL CXTPGraphicBitmapPng::IsWithinPixelLimit(LONGLONG nWidth, LONGLONG nHeight)
{
    return nWidth > 0 && nHeight > 0 && nWidth <= XTP_PNG_MAX_SIDE && nHeight <= XTP_PNG_MAX_SIDE &&
           (ULONGLONG)nWidth * (ULONGLONG)nHeight <= XTP_PNG_MAX_PIXELS;
}

BOOL CXTPGraphicBitmapPng::LoadFromFile(LPCTSTR lpszFileName)
{
    DeleteObject();
    m_bAlpha = FALSE;
    CFile file;
    if (!lpszFileName || !file.Open(lpszFileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return FALSE;
    return LoadFromStream(&file);
}

BOOL CXTPGraphicBitmapPng::LoadFromResource(HMODULE hModule, HRSRC hRes)
{
    DeleteObject();
    m_bAlpha = FALSE;
    if (!hRes)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hModule, hRes);
    auto* pData = hGlobal ? static_cast<BYTE*>(::LockResource(hGlobal)) : nullptr;
    const DWORD nSize = ::SizeofResource(hModule, hRes);
    if (!pData || nSize < 10)
        return FALSE;
    // Read only: a memory file without growth never writes to the resource.
    CMemFile file(pData, nSize);
    return LoadFromStream(&file);
}

BOOL CXTPGraphicBitmapPng::LoadFromStream(CFile* pFile)
{
    DeleteObject();
    m_bAlpha = FALSE;
    if (!pFile)
        return FALSE;
    BYTE signature[8];
    UINT nRead = 0;
    try
    {
        nRead = pFile->Read(signature, sizeof(signature));
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    if (nRead != sizeof(signature) || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        return FALSE;

    DecodeState state;
    if (!Decode(pFile, state))
        return FALSE;
    Attach(state.hBitmap);
    m_bAlpha = state.bAlpha;
    return TRUE;
}
