// CMiniFrameWnd: a small floating frame with a tool-window caption, owned by another window.
#pragma once
#include "platform/framework/docview/FrameWnd.h"

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)

public:
    CMiniFrameWnd() = default;

    // A pop-up tool window owned by pParentWnd (its owner, not its parent).
    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, UINT nID = 0);
};
