// Off-screen drawing: a memory DC whose bitmap is copied to the destination when the guard ends,
// and a memory DC with a bitmap selected for its lifetime.
#pragma once

#include <memory>

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "toolkit/common/drawing/XTPOffscreenBuffer.h"

class CPaintDC;

// A memory DC in destination coordinates. When the memory DC or its bitmap cannot be had, the
// guard draws straight to the destination instead.
class CXTPBufferDC : public CDC
{
public:
    CXTPBufferDC(HDC hDestDC, const CRect& rcPaint);
    // Buffers the paint rectangle (a bitmap of at least 1 x 1) and clips to it.
    explicit CXTPBufferDC(CPaintDC& paintDC);
    virtual ~CXTPBufferDC();

    CXTPBufferDC(const CXTPBufferDC&) = delete;
    CXTPBufferDC& operator=(const CXTPBufferDC&) = delete;

    // TRUE when drawing goes to the off-screen bitmap.
    BOOL IsBuffered() const { return m_buffer->IsValid(); }
    // Drops what was drawn: nothing is copied back.
    void Discard() { m_bDiscard = TRUE; }
    CDC* GetDestinationDC() { return CDC::FromHandle(m_hDestDC); }

private:
    HDC m_hDestDC;
    CRect m_rect;
    std::unique_ptr<CXTPOffscreenBuffer> m_buffer;
    BOOL m_bDiscard = FALSE;
};

// A memory DC compatible with a DC (the screen when null) with a bitmap selected for its lifetime.
class CXTPCompatibleDC : public CDC
{
public:
    CXTPCompatibleDC(CDC* pDC, CBitmap* pBitmap);
    CXTPCompatibleDC(CDC* pDC, HBITMAP hBitmap);
    virtual ~CXTPCompatibleDC();

    CXTPCompatibleDC(const CXTPCompatibleDC&) = delete;
    CXTPCompatibleDC& operator=(const CXTPCompatibleDC&) = delete;

private:
    HGDIOBJ m_hOldBitmap = NULL;
};
