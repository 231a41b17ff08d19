// Menu conversion: every item of a menu becomes a control of the collection.
//
// Items with a sub-menu become popup controls whose popup bars load the sub-menu; a popup item
// without one (a site may make any item a popup) loads the first sub-menu of the menu resource of
// its id. The resources being converted are kept up the chain: a resource met again (a menu that
// leads back to itself) gives its popup an empty bar instead of converting without end.
#include "toolkit/commandbars/controls/XTPControls.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/common/system/XTPResourceManager.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The item that menus use as the place of the MDI child's system menu.
constexpr UINT kMdiSystemMenuId = 0xFF00;
constexpr int kMaxMenuText = 1024;

} // namespace

BOOL CXTPControls::LoadMenu(CMenu* pMenu)
{
    if (!pMenu)
        return FALSE;
    std::vector<UINT> chain;
    return LoadMenu(pMenu->GetSafeHmenu(), chain);
}

void CXTPControls::LoadMenu(CMenu* pMenu, int nIndex)
{
    if (!pMenu || !::IsMenu(pMenu->GetSafeHmenu()) || nIndex < 0 || nIndex >= ::GetMenuItemCount(pMenu->GetSafeHmenu()))
        return;
    std::vector<UINT> chain;
    AddMenuItem(pMenu->GetSafeHmenu(), nIndex, chain);
}

BOOL CXTPControls::LoadMenu(HMENU hMenu, std::vector<UINT>& chain)
{
    if (!::IsMenu(hMenu))
        return FALSE;
    BOOL bBeginGroup = FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        MENUITEMINFO mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STATE | MIIM_TYPE;
        if (!::GetMenuItemInfo(hMenu, (UINT)i, TRUE, &mii))
            continue;
        const BOOL bSubMenu = ::GetSubMenu(hMenu, i) != NULL;
        if ((mii.fType & MFT_SEPARATOR) || (!bSubMenu && ::GetMenuItemID(hMenu, i) == 0))
        {
            bBeginGroup = TRUE;
            continue;
        }
        const int nBefore = GetCount();
        AddMenuItem(hMenu, i, chain);
        CXTPControl* pControl = GetCount() > nBefore ? GetAt(GetCount() - 1) : nullptr;
        if (!pControl)
            continue;
        if (mii.fType & (MFT_MENUBREAK | MFT_MENUBARBREAK))
        {
            pControl->SetFlags(pControl->GetFlags() | xtpFlagWrapRow);
            pControl->SetBeginGroup((mii.fType & MFT_MENUBARBREAK) != 0);
        }
        if (bBeginGroup)
            pControl->SetBeginGroup(TRUE);
        bBeginGroup = FALSE;
        if (!pControl->GetAction())
        {
            if (mii.fState & MFS_CHECKED)
                pControl->SetChecked(TRUE);
            if (mii.fState & (MFS_DISABLED | MFS_GRAYED))
                pControl->SetEnabled(FALSE);
        }
    }
    return TRUE;
}

void CXTPControls::AddMenuItem(HMENU hMenu, int nIndex, std::vector<UINT>& chain)
{
    HMENU hSubMenu = ::GetSubMenu(hMenu, nIndex);
    // Items with a sub-menu have no command id of their own (the platform answers -1 for them).
    UINT nId = hSubMenu ? 0 : ::GetMenuItemID(hMenu, nIndex);
    if (nId == kMdiSystemMenuId)
        return;
    const BOOL bDefault = ::GetMenuDefaultItem(hMenu, TRUE, GMDI_USEDISABLED) == (UINT)nIndex;

    char szText[kMaxMenuText + 1] = {};
    ::GetMenuString(hMenu, (UINT)nIndex, szText, kMaxMenuText, MF_BYPOSITION);
    CString strCaption(szText);
    if (hSubMenu)
    {
        // "Title\t<id>" gives a sub-menu's popup a command id of its own.
        const int nTab = strCaption.Find('\t');
        if (nTab > 0)
        {
            const UINT nPopupId = (UINT)std::atoi(strCaption.Mid(nTab + 1));
            if (nPopupId != 0)
                nId = nPopupId;
            strCaption = strCaption.Left(nTab);
        }
    }

    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.pCommandBar = m_pParent;
    cs.nIndex = nIndex;
    cs.nID = nId;
    cs.pControl = nullptr;
    cs.hMenu = hMenu;
    cs.strCaption = strCaption;
    cs.controlType = hSubMenu ? xtpControlPopup : xtpControlButton;
    cs.buttonStyle = xtpButtonAutomatic;
    cs.bToolBar = FALSE;

    CWnd* pSite = GetOwnerSite();
    const BOOL bSite = pSite && pSite->GetSafeHwnd();
    if (bSite && pSite->SendMessage(WM_XTP_BEFORECREATECONTROL, 0, (LPARAM)&cs) != 0)
    {
        nId = cs.nID;
        strCaption = cs.strCaption;
    }

    CXTPControl* pControl = cs.pControl;
    if (!pControl)
    {
        pControl = CreateControl(cs.controlType, (int)nId, TRUE, strCaption);
        if (!pControl)
            return;
        if (CXTPCommandBar* pBar = pControl->GetCommandBar())
        {
            if (hSubMenu)
                pBar->GetControls()->LoadMenu(hSubMenu, chain);
            else if (nId != 0)
                LoadMenuResource(pBar, nId, chain);
        }
    }
    pControl->SetType(cs.controlType);
    pControl->SetStyle(cs.buttonStyle);

    MENUITEMINFO mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA;
    if (::GetMenuItemInfo(hMenu, (UINT)nIndex, TRUE, &mii))
        pControl->SetTag(mii.dwItemData);

    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPControlAction* pAction = pCommandBars ? pCommandBars->FindAction((int)nId) : nullptr;
    if (!pAction && pCommandBars && pCommandBars->IsActionsEnabled() && nId != 0 && nId < 0x0FFFFFFF)
        pAction = pCommandBars->CreateAction((int)nId);
    if (pAction)
    {
        pControl->SetAction(pAction);
        if (pAction->GetCaption().IsEmpty())
            pAction->SetCaption(strCaption);
    }
    else
    {
        pControl->SetID((int)nId);
        pControl->SetCaption(strCaption);
    }

    if (bDefault)
        pControl->SetItemDefault(TRUE);
    AddControl(pControl);
    if (bSite)
    {
        cs.pControl = pControl;
        pSite->SendMessage(WM_XTP_AFTERCREATECONTROL, 0, (LPARAM)&cs);
    }
}

void CXTPControls::LoadMenuResource(CXTPCommandBar* pBar, UINT nId, std::vector<UINT>& chain, CString* pCaption)
{
    if (!pBar || std::find(chain.begin(), chain.end(), nId) != chain.end())
        return;
    CMenu menu;
    if (!XTPResourceManager()->LoadMenu(&menu, nId))
        return;
    HMENU hSubMenu = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    if (!hSubMenu)
        return;
    if (pCaption)
    {
        char szText[kMaxMenuText + 1] = {};
        ::GetMenuString(menu.GetSafeHmenu(), 0, szText, kMaxMenuText, MF_BYPOSITION);
        *pCaption = szText;
    }
    chain.push_back(nId);
    pBar->GetControls()->LoadMenu(hSubMenu, chain);
    chain.pop_back();
}
