// A memory DC over a rectangle of a destination, optionally pre-filled with a gradient, copied back
// when it ends. When the memory DC or its bitmap cannot be had it draws straight to the destination.
#pragma once

#include <memory>

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "toolkit/common/drawing/XTPOffscreenBuffer.h"
#include "toolkit/common/drawing/XTPPaintManagerColor.h"

class CXTMemDC : public CDC
{
public:
    // An empty rectangle stands for the destination's clip box. Unless the background's dark colour
    // is unset, the bitmap starts filled with the background gradient.
    CXTMemDC(CDC* pDC, const CRect& rect = CRect(0, 0, 0, 0),
             const CXTPPaintManagerColorGradient& clrBack = CXTPPaintManagerColorGradient(), BOOL bHorz = FALSE);
    virtual ~CXTMemDC();

    CXTMemDC(const CXTMemDC&) = delete;
    CXTMemDC& operator=(const CXTMemDC&) = delete;

    // TRUE when drawing goes to the off-screen bitmap and will be copied back.
    BOOL IsValid() const { return m_bValid; }
    void Discard() { m_bValid = FALSE; }
    CDC* GetDestinationDC() { return m_pDC; }

private:
    CDC* m_pDC;
    BOOL m_bValid = FALSE;
    CRect m_rect;
    std::unique_ptr<CXTPOffscreenBuffer> m_buffer;
};
