// PNG images (files and "PNG" resources) decoded into 32-bit top-down DIB sections with straight
// alpha, for the image manager's icons and the themed image set.
//
// Decoding: 16-bit channels are cut to 8 bits, palette and grey images become RGB, a tRNS chunk
// becomes an alpha channel; an image with a bKGD chunk is composited on that colour (and so has no
// alpha left), and a gAMA chunk is corrected for a screen gamma of 2.2. Each pixel is stored as
// blue, green, red and, for images with an alpha channel, alpha (else 0).
//
// Limits: an image of more than XTP_PNG_MAX_PIXELS pixels, or wider or taller than
// XTP_PNG_MAX_SIDE, is refused before anything is allocated for it; no chunk may make the decoder
// allocate more than XTP_PNG_MAX_CHUNK bytes, and ancillary chunks other than tRNS, bKGD and gAMA
// (sRGB and iCCP among them: only gAMA sets the gamma) are skipped unread. Every failure (a missing file, a
// short resource, a bad signature, a decoding error, no memory) answers FALSE and leaves no bitmap.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/GdiObject.h"

class CFile;

// 16 M pixels: 64 MB of bitmap, room for any image set or icon strip.
constexpr ULONGLONG XTP_PNG_MAX_PIXELS = 16ull * 1024 * 1024;
constexpr UINT XTP_PNG_MAX_SIDE = 65535;
constexpr UINT XTP_PNG_MAX_CHUNK = 4u * 1024 * 1024;

class CXTPGraphicBitmapPng : public CBitmap
{
public:
    CXTPGraphicBitmapPng() = default;

    BOOL LoadFromFile(LPCTSTR lpszFileName);
    // A resource of the module; shorter than 10 bytes is refused without decoding.
    BOOL LoadFromResource(HMODULE hModule, HRSRC hRes);
    // Decodes from the file's current position.
    BOOL LoadFromStream(CFile* pFile);

    // TRUE when the image had an alpha channel (four channels after decoding).
    BOOL IsAlpha() const { return m_bAlpha; }

    // Whether width x height stays within the loader's limits.
    static BOOL IsWithinPixelLimit(LONGLONG nWidth, LONGLONG nHeight);

protected:
    BOOL m_bAlpha = FALSE;
};
