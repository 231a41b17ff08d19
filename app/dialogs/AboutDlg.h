// The About box.
#pragma once

#include "platform/framework/Afx.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    BOOL OnInitDialog() override;

protected:
    // Control 1219, when a template has it, holds a format for the engine's build number.
    void ShowBuildNumber();
    DECLARE_MESSAGE_MAP()
};
