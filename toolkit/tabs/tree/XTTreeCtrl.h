// The tree control: the platform's tree view with the mix-in's multiple selection, colours, fonts,
// search and painting. CXTTreeCtrlBase feeds the window's messages into the mix-in; CXTTreeCtrl is
// the class applications use.
#pragma once

#include "toolkit/tabs/tree/XTTreeBase.h"

class CXTTreeCtrlBase : public CTreeCtrl, public CXTTreeBase
{
    DECLARE_DYNAMIC(CXTTreeCtrlBase)

public:
    CXTTreeCtrlBase();
    ~CXTTreeCtrlBase() override;

    // The mix-in's selection-aware forms, in place of the tree view's plain ones.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const override;
    BOOL SelectItem(HTREEITEM hItem) override;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    BYTE m_bPreSubclassInit = TRUE; // set-up runs at subclassing unless the window is created here
};

class CXTTreeCtrl : public CXTTreeCtrlBase
{
    DECLARE_DYNCREATE(CXTTreeCtrl)

public:
    CXTTreeCtrl();
    ~CXTTreeCtrl() override;
};
