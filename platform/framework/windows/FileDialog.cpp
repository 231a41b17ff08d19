/*
 * Runs the system's open or save dialog through one OPENFILENAME, which the constructor fills and
 * DoModal hands over. The structure points into buffers the object itself holds, so the path
 * chosen by the user lands there and the getters read it back, GetFileName and GetFileExt by the
 * offsets set along with it.
 */
#include "platform/framework/windows/FileDialog.h"
#include "platform/framework/windows/WinApp.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn(), m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt)
    {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName)
        std::snprintf(m_szFileName, sizeof(m_szFileName), "%s", lpszFileName);
    if (lpszFilter)
    {
        // "a|b|c|d||" becomes "a\0b\0c\0d\0\0".
        m_filter.assign(lpszFilter, lpszFilter + std::strlen(lpszFilter));
        for (char& c : m_filter)
            if (c == '|')
                c = '\0';
        // Two terminators close the list even when the caller left off the final bars. The pointer
        // is taken only after the last push_back, which may move the storage.
        m_filter.push_back('\0');
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.data();
    }
}

INT_PTR CFileDialog::DoModal()
{
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = pOwner ? ::GetAncestor(pOwner->m_hWnd, GA_ROOT) : nullptr;
    const BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const
{
    return CString(m_ofn.lpstrFile + m_ofn.nFileOffset);
}

CString CFileDialog::GetFileExt() const
{
    const size_t n = std::strlen(m_ofn.lpstrFile);
    // An offset of zero means no extension; one equal to the length means the name ends in a dot.
    // Both give an empty string.
    return m_ofn.nFileExtension && m_ofn.nFileExtension < n ? CString(m_ofn.lpstrFile + m_ofn.nFileExtension)
                                                            : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // A leading dot belongs to the name: ".cfg" stays whole, while "a.tar.gz" gives "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}
