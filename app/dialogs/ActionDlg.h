// The action editor: lists the game's Lua actions and shows the description of the chosen one
// from TXT.Actions. Nothing in the program fills its lists.
#pragma once

#include "platform/framework/Afx.h"

class CActionDlg : public CDialog
{
public:
    explicit CActionDlg(CWnd* pParent = nullptr);

    CString m_strAction; // the chosen action; the entry beginning with it is selected at the start
    CString m_strArguments;
    CListBox m_lstActions;
    CComboBox m_cmbFilter;
    CString m_strDescription;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChangeActions();
    DECLARE_MESSAGE_MAP()
};
