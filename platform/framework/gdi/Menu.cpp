/*
 * Ties CMenu objects to menu handles through a map of owning and temporary wrappers. Attach enters
 * a menu in the map and Detach takes it out. DestroyMenu, which the destructor also calls,
 * destroys the menu only for its owner. Menu text is read in two calls, one to measure and one to
 * copy.
 */
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/core/HandleMap.h"
#include "platform/framework/core/Resources.h"

namespace
{
using MenuMap = plat::HandleMap<HMENU, CMenu>;
}

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap::FromHandle<CMenu>(hMenu,
                                      [](HMENU h)
                                      {
                                          auto* p = new CMenu;
                                          p->m_hMenu = h;
                                          return p;
                                      });
}

void PASCAL CMenu::DeleteTempMap()
{
    MenuMap::DeleteTemps();
}

// Also refuses a menu that another CMenu already owns, since two owners would both destroy it.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu || MenuMap::Permanent(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    MenuMap::Add(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    if (hMenu)
        MenuMap::Remove(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // A temporary wrapper owns nothing: only the permanent one destroys its menu.
    const bool bOwner = MenuMap::IsPermanent(m_hMenu, this);
    // Detach erases the map entry, so ownership is read before it.
    const HMENU hMenu = Detach();
    return bOwner ? ::DestroyMenu(hMenu) : FALSE;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // This call only measures, without the terminator. The second one passes nLen + 1 to count it
    // in: 5 for a text of 4 characters.
    const int nLen = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0)
    {
        rString.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}
