/*
 * Finds the tab-group host behind a window handle by a dynamic cast, which passes on null for an
 * unknown window.
 */
#include "toolkit/commandbars/controls/XTPControlWorkspaceActions.h"

#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlWorkspaceActions, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPWorkspaceActionsHost* CXTPControlWorkspaceActions::FindHost(HWND hWnd)
{
    return dynamic_cast<CXTPWorkspaceActionsHost*>(CWnd::FromHandlePermanent(hWnd));
}
