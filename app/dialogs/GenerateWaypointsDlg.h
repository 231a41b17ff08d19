// A one-number prompt with its own caption and label. Each command that asks for a number keeps one
// for the program's run, so the last value is offered again.
#pragma once

#include "platform/framework/Afx.h"

class CGenerateWaypointsDlg : public CDialog
{
public:
    CGenerateWaypointsDlg(CString title, CString label, float value, CWnd* pParent);
    BOOL OnInitDialog() override;

    float m_fValue;
    CString m_strTitle;
    CString m_strLabel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
