// The file-system monitor: every file the engine's file manager knows with the pack that holds it,
// and every pack with its files. It only shows them.
#pragma once

#include "platform/framework/Afx.h"

class FileSystemDlg : public CDialog
{
public:
    explicit FileSystemDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    CListCtrl m_FileList;
    CTreeCtrl m_PackTree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
