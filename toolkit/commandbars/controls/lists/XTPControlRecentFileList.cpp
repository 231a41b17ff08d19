/*
 * Fills a menu with one numbered button per recent file. OnBeforeLayout goes on to the base only
 * when the application keeps a list. InsertItems gives the buttons consecutive ids from
 * GetFirstMruID and IsListItem recognises them by the same range, so the two must agree on both
 * getters. FormatCaption needs no instance; the window list numbers its captions with it too.
 */
#include "toolkit/commandbars/controls/lists/XTPControlRecentFileList.h"

#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/docview/RecentFileList.h"
#include "platform/framework/windows/WinApp.h"

#include <cstring>

IMPLEMENT_SERIAL(CXTPControlRecentFileList, CXTPControlListBase, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// The first recent-file command of the framework.
constexpr int kFirstMruId = 57616;

} // namespace

CString CXTPControlRecentFileList::FormatCaption(LPCTSTR lpszName, int nIndex)
{
    CString strName(lpszName ? lpszName : _T(""));
    // A lone ampersand would make the next letter an access key: "R&D.txt" becomes "R&&D.txt" and
    // shows as typed.
    strName.Replace(_T("&"), _T("&&"));
    CString strCaption;
    // An access key is one character, so 1 to 9 and the 0 of 10 serve the first ten entries; from
    // 11 on there is none.
    if (nIndex <= 0)
        strCaption = strName;
    else if (nIndex < 10)
        strCaption.Format(_T("&%i %s"), nIndex, (LPCTSTR)strName);
    else if (nIndex == 10)
        strCaption.Format(_T("1&0 %s"), (LPCTSTR)strName);
    else
        strCaption.Format(_T("%i %s"), nIndex, (LPCTSTR)strName);
    return strCaption;
}

CRecentFileList* CXTPControlRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pRecentFileList : nullptr;
}

int CXTPControlRecentFileList::GetFirstMruID()
{
    return kFirstMruId;
}

void CXTPControlRecentFileList::OnBeforeLayout(DWORD dwMode)
{
    // Without a list the placeholder stays as it is.
    if (!GetRecentFileList())
        return;
    CXTPControlListBase::OnBeforeLayout(dwMode);
    if (IsCustomizeMode())
        SetEnabled(TRUE);
}

BOOL CXTPControlRecentFileList::IsListItem(CXTPControl* pControl) const
{
    auto* pThis = const_cast<CXTPControlRecentFileList*>(this);
    CRecentFileList* pList = pThis->GetRecentFileList();
    const int nFirst = pThis->GetFirstMruID();
    return pList && pControl->GetID() >= nFirst && pControl->GetID() < nFirst + pList->GetSize();
}

BOOL CXTPControlRecentFileList::IsFirstItemBeginGroup() const
{
    return GetIndex() != 0;
}

void CXTPControlRecentFileList::InsertItems()
{
    CRecentFileList* pList = GetRecentFileList();
    if (!pList)
        return;
    // The size counts slots, not files, and names fill them from the front, so an empty first name
    // means an empty list.
    if (pList->GetSize() == 0 || (*pList)[0].IsEmpty())
    {
        // Nothing to list: the placeholder shows, greyed.
        SetHideFlags(GetHideFlags() & ~(DWORD)xtpHideGeneric);
        SetEnabled(FALSE);
        return;
    }
    TCHAR szCurDir[MAX_PATH + 2] = {};
    DWORD nCurDir = ::GetCurrentDirectory(MAX_PATH, szCurDir);
    // A result above MAX_PATH is the size the buffer would have needed, not a length; it counts as
    // no folder, like the 0 of a failure.
    if (nCurDir > MAX_PATH)
        nCurDir = 0;
    szCurDir[nCurDir] = 0;
    // The folder ends in its separator (the one its path already uses), so that only names inside
    // it are shortened to the file name.
    if (nCurDir > 0 && szCurDir[nCurDir - 1] != '\\' && szCurDir[nCurDir - 1] != '/')
    {
        // "C:\Work" (7 characters) becomes "C:\Work\" (8); a root such as "C:\" already ends in
        // its separator and skips this.
        szCurDir[nCurDir] = strchr(szCurDir, '\\') ? '\\' : '/';
        szCurDir[++nCurDir] = 0;
    }
    const int nFirst = GetFirstMruID();
    for (int i = 0; i < pList->GetSize(); ++i)
    {
        CString strName;
        if (!pList->GetDisplayName(strName, i, szCurDir, (int)nCurDir) || strName.IsEmpty())
            break;
        // A display name is a path: never longer than one.
        if (strName.GetLength() > MAX_PATH)
            strName = strName.Left(MAX_PATH);
        // Ids count from 0 and captions from 1: the first file gets the first id and "&1".
        CXTPControl* pItem = InsertItem(new CXTPControlButton, nFirst + i);
        pItem->SetCaption(FormatCaption(strName, i + 1));
    }
}
