#include "toolkit/commandbars/bars/XTPDockContext.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"

CXTPDockContext::CXTPDockContext(CXTPToolBar* pBar) : m_pBar(pBar) {}

void CXTPDockContext::StartDrag(CPoint /*pt*/) {}

void CXTPDockContext::StartResize(int /*nHitTest*/, CPoint /*pt*/) {}

BOOL CXTPDockContext::ToggleDocking()
{
    return FALSE;
}

BOOL CXTPDockContext::Track()
{
    return FALSE;
}

void CXTPDockContext::MoveRectToPoint(CRect& /*rect*/, CPoint /*pt*/) {}

void CXTPDockContext::KeepRectOnScreen(CRect& /*rect*/) {}

void CXTPDockContext::OnDragMove(CPoint /*pt*/) {}

void CXTPDockContext::OnDynamicResize(CPoint /*pt*/) {}

void CXTPDockContext::OnDialogBarResize(CPoint /*pt*/) {}

CXTPDockBar* CXTPDockContext::FindDockBar(CPoint /*pt*/) const
{
    return nullptr;
}

void CXTPDockContext::TouchWorkArea(CRect& /*rect*/) {}
