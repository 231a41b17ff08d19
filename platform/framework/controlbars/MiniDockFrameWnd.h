// CMiniDockFrameWnd: the mini frame a control bar floats in. It sizes itself to the bar it holds
// (the child with id AFX_IDW_DOCKBAR_FLOAT, or any control-bar child), and its parent frame is
// the frame the bar belongs to.
#pragma once
#include "platform/framework/docview/MiniFrameWnd.h"

class CControlBar;

class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)

public:
    CMiniDockFrameWnd() = default;

    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // Puts pBar into this frame (it keeps its owner, so its commands still reach the dock site).
    void FloatControlBar(CControlBar* pBar);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    DWORD m_dwBarStyle = 0;
};
