// The manager's tool bars and docking: its attachment to a frame, the tool-bar list and the
// operations that dock, float and hide its bars.
#include "toolkit/commandbars/bars/XTPCommandBars.h"

#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"

BOOL CXTPCommandBars::AttachFrame(CFrameWnd* /*pFrame*/)
{
    return FALSE;
}

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR /*lpszName*/, XTPBarPosition /*barPosition*/, UINT /*nBarID*/,
                                  CRuntimeClass* /*pToolBarClass*/)
{
    return nullptr;
}

void CXTPCommandBars::AddToolBar(CXTPToolBar* /*pToolBar*/) {}

void CXTPCommandBars::Remove(CXTPToolBar* /*pToolBar*/) {}

void CXTPCommandBars::RemoveAll() {}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT /*nBarID*/) const
{
    return nullptr;
}

int CXTPCommandBars::FindIndex(CXTPToolBar* /*pToolBar*/) const
{
    return -1;
}

int CXTPCommandBars::GetNextToolBar(int /*nIndex*/, int /*nDirection*/) const
{
    return -1;
}

CXTPDockBar* CXTPCommandBars::GetDockBar(int nSide) const
{
    return nSide >= 0 && nSide < 4 ? m_pDocks[nSide] : nullptr;
}

BOOL CXTPCommandBars::IsLayoutRTL() const
{
    return m_bRightToLeft;
}

void CXTPCommandBars::RedrawCommandBars() {}

void CXTPCommandBars::HideCommandBar(CXTPToolBar* /*pToolBar*/) {}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* /*pToolBar*/, LPCRECT /*lpRect*/, CXTPDockBar* /*pDockBar*/)
{
    return FALSE;
}

BOOL CXTPCommandBars::DockCommandBarAt(CXTPToolBar* /*pToolBar*/, XTPBarPosition /*barPosition*/)
{
    return FALSE;
}

BOOL CXTPCommandBars::FloatCommandBar(CXTPToolBar* /*pToolBar*/)
{
    return FALSE;
}

void CXTPCommandBars::RecalcFrameLayout() {}

CXTPDockBar* CXTPCommandBars::FindDockBar(CPoint /*pt*/, CXTPDockBar* /*pCurrent*/) const
{
    return nullptr;
}
