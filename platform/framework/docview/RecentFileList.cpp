/*
 * Keeps a bounded list of file paths, newest first, and moves it between the application's profile
 * and a menu. ReadList fills the list, Add and Remove change it in memory only, and WriteList
 * stores it, so changes last only if WriteList follows. UpdateMenu takes its texts from
 * GetDisplayName, which shortens long paths with AfxAbbreviateName. The list may hold fewer names
 * than m_nSize; reading past them gives an empty string, which the loops use as their end.
 */
#include "platform/framework/docview/RecentFileList.h"
#include "platform/framework/windows/CmdUI.h"
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/windows/WinApp.h"
#include "platform/kernel/WinBase.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The full form of a path, so that two spellings of one file are one entry.
CString FullPath(LPCTSTR lpszPathName)
{
    char szBuffer[1024];
    LPSTR lpszFilePart = nullptr;
    const DWORD n = ::GetFullPathNameA(lpszPathName, sizeof(szBuffer), szBuffer, &lpszFilePart);
    // 0 means failure, and a value of the buffer's size or more means the result did not fit;
    // either way the path is kept as it was given.
    if (n == 0 || n >= sizeof(szBuffer))
        return CString(lpszPathName);
    return CString(szBuffer);
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

// Shortens strName in place and returns its new length. A cchMax of 0 or less means no limit.
int AFXAPI AfxAbbreviateName(CString& strName, int cchMax, BOOL bAtLeastName)
{
    const int nLength = strName.GetLength();
    if (cchMax <= 0 || nLength <= cchMax)
        return strName.GetLength();
    // The file name alone, when even it does not fit or there is no folder.
    int nName = nLength;
    while (nName > 0 && !IsSeparator(strName[nName - 1]))
        --nName;
    const CString strFile = strName.Mid(nName);
    // A name that exactly fills cchMax counts as too long too, since no room is left for a root
    // and "..." before it.
    if (strFile.GetLength() >= cchMax || nName == 0)
    {
        strName = bAtLeastName ? strFile : CString();
        return strName.GetLength();
    }
    // The root ("c:\" or "\\server\share\" or "/") stays; folders after it give way to "...",
    // from the first on, until the rest fits.
    int nRoot = 0;
    if (nLength > 2 && strName[1] == ':' && IsSeparator(strName[2]))
        nRoot = 3;
    else if (nLength > 1 && IsSeparator(strName[0]) && IsSeparator(strName[1]))
    {
        int nParts = 0;
        nRoot = 2;
        // Passes the separators after server and share. If the path ends before the second one,
        // nRoot reaches its end, the loop below does not run and the file name alone is used.
        while (nRoot < nLength && nParts < 2)
            if (IsSeparator(strName[nRoot++]))
                ++nParts;
    }
    else if (IsSeparator(strName[0]))
        nRoot = 1;
    const CString strRoot = strName.Left(nRoot);
    for (int nCut = nRoot; nCut < nName;)
    {
        // Skip one more folder.
        int nNext = nCut;
        while (nNext < nName && !IsSeparator(strName[nNext]))
            ++nNext;
        nCut = nNext + 1;
        // Mid starts at the separator before the next part. For "c:\docs\work\plan\a.txt" and a
        // limit of 20, the first try "c:\...\work\plan\a.txt" has 22 characters, the second
        // "c:\...\plan\a.txt" has 17 and is taken.
        const CString strTry = strRoot + "..." + strName.Mid(nCut - 1);
        if (strTry.GetLength() <= cchMax)
        {
            strName = strTry;
            return strName.GetLength();
        }
    }
    strName = bAtLeastName ? strFile : CString();
    return strName.GetLength();
}

// A negative size becomes 0, and with 0 Add does nothing.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(std::max(0, nSize)), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_arrNames.size())
        return CString();
    return m_arrNames[(size_t)nIndex];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    const CString strPath = FullPath(lpszPathName);
    // The old entry goes before the new one is put in front, so a file already listed pushes
    // nothing out: adding c to a, b, c, d gives c, a, b, d. A new file e in a full list of four
    // drops the last.
    auto it = std::find_if(m_arrNames.begin(), m_arrNames.end(),
                           [&](const CString& s) { return s.CompareNoCase(strPath) == 0; });
    if (it != m_arrNames.end())
        m_arrNames.erase(it);
    m_arrNames.insert(m_arrNames.begin(), strPath);
    if ((int)m_arrNames.size() > m_nSize)
        m_arrNames.resize((size_t)m_nSize);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < (int)m_arrNames.size())
        m_arrNames.erase(m_arrNames.begin() + nIndex);
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= (int)m_arrNames.size() || m_arrNames[(size_t)nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[(size_t)nIndex];
    // In the current folder, the name alone.
    if (lpszCurDir && nCurDir > 0 && strPath.GetLength() > nCurDir &&
        strPath.Left(nCurDir).CompareNoCase(CString(lpszCurDir).Left(nCurDir)) == 0)
    {
        CString strRest = strPath.Mid(nCurDir);
        // A root such as "c:\" already ends in a separator, so there is none left to drop.
        if (!strRest.IsEmpty() && IsSeparator(strRest[0]))
            strRest = strRest.Mid(1);
        // A separator still in the rest means a subfolder; such a path is shown in its shortened
        // form instead.
        if (strRest.Find('\\') < 0 && strRest.Find('/') < 0)
        {
            strName = strRest;
            return TRUE;
        }
    }
    strName = strPath;
    if (m_nMaxDisplayLength > 0)
        AfxAbbreviateName(strName, m_nMaxDisplayLength, bAtLeastName);
    return !strName.IsEmpty();
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu)
    {
        // Without a menu there is nothing to list, so the item is just enabled when a newest file
        // exists.
        pCmdUI->Enable(!(*this)[0].IsEmpty());
        return;
    }
    // Read on the first update, while the item still has its placeholder text; later the first
    // file takes over the same ID.
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if ((*this)[0].IsEmpty())
    {
        // The placeholder item, disabled.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    // Drop the old entries, then put the list in their place.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + (UINT)i, MF_BYCOMMAND);
    char szCurDir[1024] = {};
    const DWORD nCurDir = ::GetCurrentDirectoryA(sizeof(szCurDir) - 1, szCurDir);
    for (int i = 0; i < GetSize(); ++i)
    {
        CString strName;
        if (!GetDisplayName(strName, i, szCurDir, (int)nCurDir))
            break;
        // Ampersands in names must not become mnemonics.
        strName.Replace("&", "&&");
        CString strItem;
        // The tenth entry gets the mnemonic 0, and the eleventh starts again at 1.
        strItem.Format("&%d %s", (i + 1) % 10, (LPCTSTR)strName);
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }
    // The items stand where the update loop expects the next one.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    m_arrNames.clear();
    for (int i = 0; i < m_nSize; ++i)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        const CString strPath = pApp->GetProfileString(m_strSectionName, strEntry);
        // Gaps close up: with only entries 1 and 3 stored, they become indexes 0 and 1.
        if (strPath.IsEmpty())
            continue;
        m_arrNames.push_back(strPath);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // The section holds exactly the list.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize() && !(*this)[i].IsEmpty(); ++i)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, (*this)[i]);
    }
}
