// A pane of object properties: a tool bar of object commands across the top and a tree below it.
// No window of the editor makes one.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/tabs/tree/XTTreeCtrl.h"

class CPropertiesPane : public CWnd
{
public:
    // The tool bar's layout mode: horizontal, docked along the top, and committed.
    static constexpr DWORD kToolBarLayoutMode = LM_HORZ | LM_HORZDOCK | LM_COMMIT;

    CPropertiesPane();
    ~CPropertiesPane() override;

    CXTTreeCtrl& GetTree() { return m_wndTree; }
    CXTPToolBar& GetToolBar() { return m_wndToolBar; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // In this order, so that the tool bar goes first and the tree after it.
    CXTTreeCtrl m_wndTree;
    CXTPToolBar m_wndToolBar;
};
