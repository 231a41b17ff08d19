// A keyboard tip: a small window beside a control or a tool bar showing the letters that activate
// it while the user navigates by keyboard. The paint manager draws it (DrawKeyboardTip).
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBars;

class CXTPCommandBarKeyboardTip : public CWnd
{
public:
    // pTarget: the control or tool bar the tip activates.
    CXTPCommandBarKeyboardTip(CXTPCommandBars* pCommandBars, CCmdTarget* pTarget, LPCTSTR lpszCaption, CPoint pt,
                              DWORD dwAlign, BOOL bEnabled);

    CString m_strCaption; // the target's caption
    CString m_strTip;     // the letters shown
    CString m_strPrefix;
    CCmdTarget* m_pTarget;
    CPoint m_pt;
    BOOL m_bEnabled;
    BOOL m_bVisible = TRUE;
    CXTPCommandBars* m_pCommandBars;
    DWORD m_dwAlign;
    int m_nState = 0;
};
