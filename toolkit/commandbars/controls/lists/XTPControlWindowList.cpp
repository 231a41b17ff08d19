/*
 * Lists the visible MDI children of the frame as numbered buttons whose ids are the child window
 * ids. InsertItems first settles where the ids start, from the active child, then walks them
 * upwards. The start is process-wide state that IsListItem also reads, so changing it changes
 * which controls count as list items in the other window lists as well.
 */
#include "toolkit/commandbars/controls/lists/XTPControlWindowList.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/lists/XTPControlRecentFileList.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/core/AfxRes.h"
#include "platform/framework/docview/MDIFrameWnd.h"

IMPLEMENT_SERIAL(CXTPControlWindowList, CXTPControlListBase, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

UINT g_nFirstChildId = AFX_IDM_FIRST_MDICHILD;

} // namespace

UINT CXTPControlWindowList::GetFirstChildId()
{
    return g_nFirstChildId;
}

void CXTPControlWindowList::SetFirstChildId(UINT nId)
{
    g_nFirstChildId = nId;
}

BOOL CXTPControlWindowList::IsListItem(CXTPControl* pControl) const
{
    return (UINT)pControl->GetID() >= g_nFirstChildId;
}

void CXTPControlWindowList::InsertItems()
{
    CWnd* pSite = GetParent() ? GetParent()->GetSite() : nullptr;
    auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pSite);
    if (!pFrame || !pFrame->m_hWndMDIClient)
    {
        // No MDI frame: the placeholder itself shows.
        SetHideFlags(GetHideFlags() & ~(DWORD)xtpHideGeneric);
        return;
    }
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    const HWND hWndActive = pActive ? pActive->GetSafeHwnd() : NULL;
    if (hWndActive)
    {
        // The active child's id reveals the numbering in use: 32770 sets the start to 32768, and 5
        // sets it to 1. An id outside both ranges leaves the start as it was. This must precede
        // the loop, which begins at that start.
        const int nActiveId = ::GetDlgCtrlID(hWndActive);
        if (nActiveId >= 32768 && nActiveId <= 32814)
            g_nFirstChildId = 32768;
        else if (nActiveId >= 1 && nActiveId <= 46)
            g_nFirstChildId = 1;
    }

    CString strPrompt;
    strPrompt.LoadString(AFX_IDS_MDICHILD);
    int nListed = 0;
    for (UINT nId = g_nFirstChildId; nListed < kMaxWindows; ++nId)
    {
        // The client numbers its children without gaps: the first id without one ends them.
        const HWND hWndChild = ::GetDlgItem(pFrame->m_hWndMDIClient, (int)nId);
        if (!hWndChild)
            break;
        // A hidden child uses up an id but no number: with the second of three hidden, the others
        // show as 1 and 2.
        if (!::IsWindowVisible(hWndChild))
            continue;
        CString strTitle;
        CWnd::FromHandle(hWndChild)->GetWindowText(strTitle);
        CXTPControl* pItem = InsertItem(new CXTPControlButton, (int)nId);
        pItem->SetCaption(CXTPControlRecentFileList::FormatCaption(strTitle, ++nListed));
        pItem->SetChecked(hWndChild == hWndActive);
        pItem->SetPrompt(strPrompt);
    }
}
