// CXTPControlWorkspaceActions: the placeholder of a menu that stands for the commands of the MDI tab
// groups (new horizontal or vertical group, move to the previous or next group). The MDI tab client
// window lives in a layer above the command bars, so the control reaches it only through
// CXTPWorkspaceActionsHost, which that window implements.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

// What a window that owns tab groups answers about their commands.
class CXTPWorkspaceActionsHost
{
public:
    virtual ~CXTPWorkspaceActionsHost() = default;
    // Whether the group command (ids 9155 to 9158) can be carried out now.
    virtual BOOL IsWorkspaceCommandEnabled(UINT nID) const = 0;
};

class CXTPControlWorkspaceActions : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlWorkspaceActions)

public:
    // The id a menu gives the placeholder.
    static constexpr int kPlaceholderId = 35002;

    CXTPControlWorkspaceActions() = default;

    // The tab-group window behind a window (an MDI client that implements the host), else null.
    static CXTPWorkspaceActionsHost* FindHost(HWND hWnd);
};
