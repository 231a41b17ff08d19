// CRecentFileList: the most recently used files, newest first, kept in the profile section
// lpszSection as entries lpszEntryFormat ("File%d", from 1) and shown in menus as "&1 name".
#pragma once
#include "platform/framework/core/String.h"

#include <vector>

class CCmdUI;

#define AFX_ABBREV_FILENAME_LEN 30

class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList() = default;

    // The most entries the list keeps: the entries past the names it holds now are empty.
    int GetSize() const { return m_nSize; }
    // The entry at nIndex (empty for an index out of range or an empty entry).
    CString operator[](int nIndex) const;
    // Puts the full path first; an entry naming the same file (case folded) moves up.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The name a menu shows: the file name alone when it lies in lpszCurDir (the first nCurDir
    // characters), else the path shortened to m_nMaxDisplayLength with "..." for the middle folders.
    // FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the menu items from pCmdUI's item on with "&1 name"... (a lone disabled item when
    // the list is empty).
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    int m_nSize; // the most entries kept
    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart; // the id of the first menu item
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the text of the menu's placeholder item
};

// lpszCanon shortened to at most cchMax characters by putting "..." for folders after the root;
// with bAtLeastName the file name survives even when it alone is longer.
int AFXAPI AfxAbbreviateName(CString& strName, int cchMax, BOOL bAtLeastName);
