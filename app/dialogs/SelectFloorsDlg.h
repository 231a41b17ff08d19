// The parameters of selecting floors by area, above or below a size.
#pragma once

#include "platform/framework/Afx.h"

class CSelectFloorsDlg : public CDialog
{
public:
    CSelectFloorsDlg(BOOL select, BOOL lower, float area, CWnd* pParent);

    float m_fArea;
    BOOL m_bSelect;
    BOOL m_bLower;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
