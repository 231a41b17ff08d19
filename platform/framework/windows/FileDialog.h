// CFileDialog: the file open or save dialog. The filter is "description|pattern|...||" as callers
// write it; DoModal answers IDOK with the chosen path (GetPathName) or IDCANCEL.
#pragma once
#include "platform/framework/windows/Dialog.h"
#include "platform/shell/CommDlg.h"

#include <vector>

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    OPENFILENAME m_ofn;

    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    std::vector<char> m_filter;
    char m_szFileName[260 * 4] = {};
    char m_szFileTitle[260] = {};
};
