/*
 * The constructor picks buffered or direct drawing once, and the destructor copies or lets go to
 * match.
 */
#include "app/controls/MemDC.h"

CMemDC::CMemDC(CDC* pDC) : m_pDC(pDC), m_bMemDC(!pDC->IsPrinting())
{
    if (!m_bMemDC)
    {
        // Borrowed: the target keeps its handles.
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        m_bPrinting = TRUE;
        return;
    }
    pDC->GetClipBox(&m_rect);
    CreateCompatibleDC(pDC);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_pOldBitmap = SelectObject(&m_bitmap);
    // With a clip box starting at (40, 10), target point (40, 10) lands on bitmap pixel (0, 0).
    SetWindowOrg(m_rect.left, m_rect.top);
    FillSolidRect(m_rect, pDC->GetBkColor());
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC)
    {
        // Otherwise the base destructor would delete the target's handle.
        m_hDC = m_hAttribDC = nullptr;
        return;
    }
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    // GDI cannot delete a bitmap while it is selected.
    SelectObject(m_pOldBitmap);
}
