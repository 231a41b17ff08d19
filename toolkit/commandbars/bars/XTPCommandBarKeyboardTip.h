// A keyboard tip: a small window beside a control or a tool bar showing the letters that activate
// it while the user navigates by keyboard. The paint manager draws it (DrawKeyboardTip).
//
// The manager keeps the tips of the bar that shows them (CXTPCommandBars::ShowKeyboardTips) and
// destroys them with HideKeyboardTips.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBars;

class CXTPCommandBarKeyboardTip : public CWnd
{
public:
    // pTarget: the control or tool bar the tip activates. pt: the anchor in screen coordinates;
    // dwAlign places the tip at it like DrawText's flags: DT_CENTER or DT_RIGHT across, DT_VCENTER
    // or DT_BOTTOM down (0: the tip's top-left corner at pt).
    CXTPCommandBarKeyboardTip(CXTPCommandBars* pCommandBars, CCmdTarget* pTarget, LPCTSTR lpszCaption, CPoint pt,
                              DWORD dwAlign, BOOL bEnabled);

    // The window's rectangle for a tip of that size, placed at its anchor and kept on the monitor.
    CRect CalcTipRect(CSize sz) const;
    // Makes the tip's window (a topmost tool window owned by pOwner, never active) at rc and shows
    // it.
    BOOL CreateTipWindow(CWnd* pOwner, const CRect& rc);

    CString m_strCaption; // the target's caption
    CString m_strTip;     // the letters shown
    CString m_strPrefix;  // goes before the letters taken from the caption
    CCmdTarget* m_pTarget;
    CPoint m_pt;
    BOOL m_bEnabled;
    BOOL m_bVisible = TRUE; // shown; a tip made not visible still takes its letters
    CXTPCommandBars* m_pCommandBars;
    DWORD m_dwAlign;
    int m_nState = 0; // 1 once the letters typed no longer lead to it

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
