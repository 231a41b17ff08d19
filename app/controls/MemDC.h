// A device context that collects a control's painting off-screen and copies it to the target when
// it goes, so the control never flickers. Callers draw in the target's coordinates. A printing
// target is drawn on directly.
#pragma once

#include "platform/framework/Afx.h"

class CMemDC : public CDC
{
public:
    explicit CMemDC(CDC* pDC);
    ~CMemDC() override;
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // The target's clip box that this DC covers.
    const CRect& GetRect() const { return m_rect; }
    BOOL IsMemDC() const { return m_bMemDC; }

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC;
};
