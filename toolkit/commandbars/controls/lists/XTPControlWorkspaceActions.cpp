/*
 * Lists the tab-group commands that can be carried out now. InsertItems finds the host through
 * FindSiteHost, asks it about each command and adds a button for those it allows; IsListItem
 * recognises the buttons by their id range.
 */
#include "toolkit/commandbars/controls/lists/XTPControlWorkspaceActions.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/docview/MDIFrameWnd.h"

IMPLEMENT_SERIAL(CXTPControlWorkspaceActions, CXTPControlListBase, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPWorkspaceActionsHost* CXTPControlWorkspaceActions::FindHost(HWND hWnd)
{
    // Permanent lookup finds only windows that already have a C++ object; for others it gives
    // null, which the cast passes on. The cast also gives null for a window that is no host.
    return dynamic_cast<CXTPWorkspaceActionsHost*>(CWnd::FromHandlePermanent(hWnd));
}

CXTPWorkspaceActionsHost* CXTPControlWorkspaceActions::FindSiteHost() const
{
    CWnd* pSite = GetParent() ? GetParent()->GetSite() : nullptr;
    if (!pSite)
        return nullptr;
    if (auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pSite))
        return pFrame->m_hWndMDIClient ? FindHost(pFrame->m_hWndMDIClient) : nullptr;
    return FindHost(pSite->GetSafeHwnd());
}

BOOL CXTPControlWorkspaceActions::IsListItem(CXTPControl* pControl) const
{
    // Relies on the four ids being consecutive, with "move previous" the lowest and "new vertical"
    // the highest.
    return pControl->GetID() >= XTP_ID_WORKSPACE_MOVEPREVIOUS && pControl->GetID() <= XTP_ID_WORKSPACE_NEWVERTICAL;
}

void CXTPControlWorkspaceActions::InsertItems()
{
    CXTPWorkspaceActionsHost* pHost = FindSiteHost();
    if (!pHost)
    {
        // No tab groups here: the placeholder shows as it is.
        SetHideFlags(GetHideFlags() & ~(DWORD)xtpHideGeneric);
        return;
    }
    // This is the menu order, not the id order: new groups come before moves.
    for (UINT nId : {XTP_ID_WORKSPACE_NEWHORIZONTAL, XTP_ID_WORKSPACE_NEWVERTICAL, XTP_ID_WORKSPACE_MOVEPREVIOUS,
                     XTP_ID_WORKSPACE_MOVENEXT})
    {
        if (pHost->IsWorkspaceCommandEnabled(nId))
            InsertItem(new CXTPControlButton, (int)nId);
    }
}
