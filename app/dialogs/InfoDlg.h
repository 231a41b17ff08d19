// The display settings of the running engine: the resolution stored in Cfg.Resolution, and mouse
// inversion and shadows switched at once.
#pragma once

#include "platform/framework/Afx.h"

class CInfoDlg : public CDialog
{
public:
    explicit CInfoDlg(CWnd* pParent = nullptr);

    CString m_strInfo;
    CComboBox m_cmbResolution;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChangeResolution();
    afx_msg void OnInverseMouse();
    afx_msg void OnShadows();
    DECLARE_MESSAGE_MAP()
};
