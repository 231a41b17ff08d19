// The classic tab control: the common tab control with one page window per tab, painted through a
// tab theme. CXTTabCtrlBase feeds the window's messages into the mix-in; CXTTabCtrl is the class
// applications use.
#pragma once

#include "toolkit/tabs/classic/XTTabExBase.h"

class CXTTabCtrlBase : public CTabCtrl, public CXTTabExBase
{
    DECLARE_DYNAMIC(CXTTabCtrlBase)

public:
    CXTTabCtrlBase();
    ~CXTTabCtrlBase() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpWndPos);
    afx_msg BOOL OnSelchange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnSelchanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()
};

class CXTTabCtrl : public CXTTabCtrlBase
{
    DECLARE_DYNCREATE(CXTTabCtrl)

public:
    CXTTabCtrl();
    ~CXTTabCtrl() override;

    // Turns the tab tooltips on or off (FALSE without a tooltip control).
    BOOL EnableToolTips(BOOL bEnable = TRUE) { return EnableTabToolTips(bEnable); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
