/*
 * Ties CMenu objects to menu handles through a handle map of permanent objects, entered by Attach,
 * and temporaries, made on demand by FromHandle. Attach and Detach change m_hMenu and the map
 * together, and LoadMenu and DestroyMenu go through them.
 */
#include "platform/framework/Menu.h"
#include "platform/framework/HandleMap.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {

using MenuMap = plat::HandleMap<HMENU, CMenu>;

} // namespace

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    // A temporary wrapper also holds a handle, so the map decides whether this object owns the
    // menu.
    if (MenuMap::IsPermanent(m_hMenu, this))
        DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap::FromHandle<CMenu>(hMenu, [](HMENU h) {
        auto* pMenu = new CMenu;
        pMenu->m_hMenu = h;
        return pMenu;
    });
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    return MenuMap::Permanent(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    MenuMap::DeleteTemps();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // An object holds one menu and a menu has one permanent object; the null handle of a failed
    // load is refused too.
    if (!hMenu || m_hMenu || MenuMap::Permanent(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    MenuMap::Add(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    MenuMap::Remove(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, so the map has dropped the handle before the system can reuse its value.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Without a buffer the call answers the length alone, not counting the terminator, hence
    // nLength + 1 below.
    const int nLength = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0)
    {
        rString.Empty();
        return nLength;
    }
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(nLength), nLength + 1, nFlags);
    rString.ReleaseBuffer();
    return nLength;
}

// --- CWnd's menu members ---------------------------------------------------------------------

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // A null pMenu takes the menu bar off the window.
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}
