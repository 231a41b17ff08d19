// CCmdUI: one user-interface item (menu item, tool-bar button, control) whose state the update
// handlers of the command with its id set. DoUpdate routes the item through a command target; with
// bDisableIfNoHndler, an item that no update handler touched is enabled exactly when some target
// handles its command.
//
// The base class acts on the menu item (m_pMenu, m_nIndex, by position) or window (m_pOther) it
// stands for; bars and other owners derive their own kinds.
#pragma once
#include "platform/framework/windows/CmdTarget.h"

class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;           // menu item or other index
    CMenu* m_pMenu = nullptr;    // the menu that holds the item, if a menu item
    CMenu* m_pSubMenu = nullptr; // the item's popup, if it opens one
    CWnd* m_pOther = nullptr;    // the window of the item, if not a menu item
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // From an update handler: let the next target in the route update the item too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
