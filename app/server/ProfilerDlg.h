// The profiler window: the engine profiler's text and the network byte counters, renewed on every
// timer message of its window. One object exists for the whole program (app/ProgramObjects.h);
// nothing in the program makes its window.
#pragma once

#include "platform/framework/Afx.h"

class CProfilerDlg : public CDialog
{
public:
    CProfilerDlg();

    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    // How many bar letters fit across the text.
    size_t BarCapacity();
};
