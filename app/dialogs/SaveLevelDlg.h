// The name of a new level: checked, then saved by the game's scripts.
#pragma once

#include "platform/framework/Afx.h"

class CSaveLevelDlg : public CDialog
{
public:
    CSaveLevelDlg(CWnd* pParent, CString title);
    BOOL OnInitDialog() override;

    CString m_strName;
    CString m_strTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// A name that can be one level folder: not empty, no path separator, drive colon, wildcard, quote,
// angle bracket, bar or control character, not "." or "..", and not "NoName" (which every save
// command takes for an unnamed level).
bool IsValidLevelFolderName(const CString& name);
