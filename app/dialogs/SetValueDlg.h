// A one-line text prompt (the Lua command line of Script Command and of the server console).
#pragma once

#include "platform/framework/Afx.h"

class CSetValueDlg : public CDialog
{
public:
    CSetValueDlg(CWnd* pParent, CString title);
    BOOL OnInitDialog() override;

    CString m_strTitle;
    CString m_strValue;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
