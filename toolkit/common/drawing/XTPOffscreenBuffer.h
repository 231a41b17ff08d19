// The off-screen bitmap behind CXTPBufferDC and CXTMemDC: a memory DC compatible with a
// destination, with a bitmap of its own selected. It is valid only when the memory DC and the
// bitmap were both created and the bitmap selected; a partly made buffer is torn down at once, so
// that nothing (such as a memory DC's default 1 x 1 bitmap) is ever copied to the destination.
#pragma once

#include "platform/win/Win.h"

class CXTPOffscreenBuffer
{
public:
    CXTPOffscreenBuffer(HDC hDestDC, int cx, int cy);
    ~CXTPOffscreenBuffer();

    CXTPOffscreenBuffer(const CXTPOffscreenBuffer&) = delete;
    CXTPOffscreenBuffer& operator=(const CXTPOffscreenBuffer&) = delete;

    BOOL IsValid() const { return m_hMemDC != NULL; }
    // The memory DC; null when the buffer is not valid.
    HDC GetSafeHdc() const { return m_hMemDC; }
    // Copies the rectangle rcDest's size from the buffer at ptSrc (logical coordinates of the
    // buffer) to rcDest in the destination. FALSE when the buffer is not valid.
    BOOL CopyTo(const RECT& rcDest, POINT ptSrc) const;

private:
    HDC m_hDestDC;
    HDC m_hMemDC = NULL;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOldBitmap = NULL;
};
