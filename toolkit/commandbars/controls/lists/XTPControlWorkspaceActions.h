// CXTPControlWorkspaceActions: the placeholder of the MDI tab groups' commands in a menu (new
// horizontal or vertical group, move to the previous or next group). Each layout lists the commands
// the tab client window allows now after it. The tab client window lives in a layer above the
// command bars, so the control reaches it only through CXTPWorkspaceActionsHost, which that window
// implements.
#pragma once

#include "toolkit/commandbars/controls/lists/XTPControlListBase.h"

// What a window that owns tab groups answers about their commands.
class CXTPWorkspaceActionsHost
{
public:
    virtual ~CXTPWorkspaceActionsHost() = default;
    // Whether the group command (ids 9155 to 9158) can be carried out now.
    virtual BOOL IsWorkspaceCommandEnabled(UINT nID) const = 0;
};

class CXTPControlWorkspaceActions : public CXTPControlListBase
{
    DECLARE_SERIAL(CXTPControlWorkspaceActions)

public:
    // The id a menu gives the placeholder.
    static constexpr int kPlaceholderId = 35002;

    CXTPControlWorkspaceActions() = default;

    // The tab-group window behind a window (an MDI client that implements the host), else null.
    static CXTPWorkspaceActionsHost* FindHost(HWND hWnd);

protected:
    BOOL IsListItem(CXTPControl* pControl) const override;
    void InsertItems() override;
    // The site's tab client: its MDI client's, or the site itself when it is one (the groups' own
    // menu).
    CXTPWorkspaceActionsHost* FindSiteHost() const;
};
