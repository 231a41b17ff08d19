// The menu bar's model: loading, the document menus and their switching, the hooks on the frame,
// its MDI client and the active child, reset and copies. The MDI buttons are in
// XTPMenuBarMDIButtons.cpp.
#include "toolkit/commandbars/bars/XTPMenuBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/system/XTPResourceManager.h"

#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/docview/MDIFrameWnd.h"
#include "platform/framework/windows/WinApp.h"

// VERSIONABLE_SCHEMA lets the reading code look at the stored schema number itself, instead of the
// archive rejecting a number that differs. The macro also supplies the run-time class that
// DYNAMIC_DOWNCAST needs in Copy.
IMPLEMENT_SERIAL(CXTPMenuBar, CXTPToolBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

// ---- the document menus ----

CXTPMenuBarMDIMenuInfo::CXTPMenuBarMDIMenuInfo(CXTPCommandBars* pCommandBars, UINT nIDResource)
    : m_pControls(new CXTPControls), m_nIDResource(nIDResource)
{
    m_pControls->SetCommandBars(pCommandBars);
    if (CWinApp* pApp = AfxGetApp())
    {
        POSITION pos = pApp->GetFirstDocTemplatePosition();
        while (pos)
        {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
            // The first document template with this resource id supplies the title and file type.
            // If none matches, both strings stay empty.
            if (pTemplate && pTemplate->GetResourceID() == nIDResource)
            {
                pTemplate->GetDocString(m_strTitle, CDocTemplate::docName);
                pTemplate->GetDocString(m_strFileType, CDocTemplate::regFileTypeName);
                break;
            }
        }
    }
    // LoadIcon returns a shared icon, which is why the destructor does not destroy it.
    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

CXTPMenuBarMDIMenuInfo::~CXTPMenuBarMDIMenuInfo()
{
    if (m_pControls)
        m_pControls->InternalRelease();
}

// The entry holds its own reference to the controls and the caller keeps its own. The new set is
// referenced before the old one is released, in case the old set was what kept the new one alive.
void CXTPMenuBarMDIMenuInfo::SetControls(CXTPControls* pControls)
{
    if (pControls == m_pControls)
        return;
    if (pControls)
        pControls->InternalAddRef();
    if (m_pControls)
        m_pControls->InternalRelease();
    m_pControls = pControls;
}

CXTPMenuBarMDIMenuInfo* CXTPMenuBarMDIMenus::Lookup(UINT nID) const
{
    CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
    return m_map.Lookup(nID, pInfo) ? pInfo : nullptr;
}

// The table takes over the caller's reference and adds none. A newly created entry can be passed
// directly, while an entry shared with another table needs a reference added first, as Copy does.
void CXTPMenuBarMDIMenus::SetAt(UINT nID, CXTPMenuBarMDIMenuInfo* pInfo)
{
    CXTPMenuBarMDIMenuInfo* pOld = Lookup(nID);
    m_map.SetAt(nID, pInfo);
    // Storing the same entry again must not release it, since the table holds a single reference
    // for it.
    if (pOld && pOld != pInfo)
        pOld->InternalRelease();
}

void CXTPMenuBarMDIMenus::Remove(UINT nID)
{
    // Releasing the entry may destroy it and drop its reference to the controls. A caller that
    // goes on using those controls must hold a reference of its own by then.
    if (CXTPMenuBarMDIMenuInfo* pInfo = Lookup(nID))
    {
        m_map.RemoveKey(nID);
        pInfo->InternalRelease();
    }
}

void CXTPMenuBarMDIMenus::RemoveAll()
{
    POSITION pos = m_map.GetStartPosition();
    while (pos)
    {
        UINT nID = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_map.GetNextAssoc(pos, nID, pInfo);
        pInfo->InternalRelease();
    }
    // The entries were released in the loop above, so the map's pointers must not be used between
    // that loop and this call.
    m_map.RemoveAll();
}

// ---- the bar ----

CXTPMenuBar::CXTPMenuBar() : m_pMDIMenus(new CXTPMenuBarMDIMenus(this))
{
    m_barType = xtpBarTypeMenuBar;
    m_nBarID = 1;
    m_dwFlags = kDefaultFlags;
    m_bCloseable = FALSE;
}

CXTPMenuBar::~CXTPMenuBar()
{
    // The hooks go before the window: a message to the frame must not reach a bar half gone.
    XTPHookManager()->RemoveAll(this);
    m_pMDIMenus->RemoveAll();
    m_pMDIMenus->InternalRelease();
    // A menu that the frame destroys itself is left alone, and so is a handle that no longer names
    // a menu.
    if (m_bOwnsMenuDefault && m_hMenuDefault && ::IsMenu(m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CXTPMenuBar::LoadMenuResource(UINT nID)
{
    CMenu menu;
    if (!menu.LoadMenu(LOWORD(nID)))
        return FALSE;
    // The menu resource is needed just while the controls are built from it and is destroyed
    // straight afterwards, whether or not loading succeeded.
    const BOOL bLoaded = LoadMenu(&menu, TRUE);
    menu.DestroyMenu();
    return bLoaded;
}

BOOL CXTPMenuBar::LoadMenuBar(UINT nIDResource)
{
    // An id of 0 loads nothing, but the hooks, the icons and the takeover of the site's own menu
    // below still happen.
    if (nIDResource != 0)
    {
        if (!LoadMenuResource(nIDResource))
            return FALSE;
        // The default menu and the shown menu start out the same. As long as the current id is 0,
        // SwitchMDIMenu does nothing.
        m_nIDResource = m_nIDResourceCurrent = nIDResource;
    }
    SetupHook();

    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        static const UINT kSysCommands[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
        pCommandBars->GetImageManager()->SetIcons(XTP_IDB_MENUBAR_ICONS, kSysCommands, 4, CSize(16, 16));
    }

    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd())
    {
        // The window's native menu is remembered and then detached, so that it does not appear
        // beside this bar. SetMenu does not destroy the detached menu, so OnMDISetMenu can still
        // recognise its handle. On a later call the window normally has no menu and the remembered
        // one stays.
        HMENU hMenu = ::GetMenu(pSite->m_hWnd);
        if (hMenu && hMenu != m_hMenuDefault)
        {
            if (m_bOwnsMenuDefault && m_hMenuDefault && ::IsMenu(m_hMenuDefault))
                ::DestroyMenu(m_hMenuDefault);
            m_hMenuDefault = hMenu;
            // A frame destroys the menu it was loaded with itself; destroying it here too would
            // destroy it twice, or destroy a menu made later under the same handle.
            auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pSite);
            m_bOwnsMenuDefault = !pFrame || pFrame->m_hMenuDefault != hMenu;
        }
        ::SetMenu(pSite->m_hWnd, NULL);
    }
    return TRUE;
}

// This can be called repeatedly: a hook moves only when the window behind it has changed. Without
// a site window the existing hooks stay as they are.
void CXTPMenuBar::SetupHook()
{
    CWnd* pSite = GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pSite);
    m_bMdiApp = pMDIFrame != nullptr;
    if (m_hWndHookedFrame != pSite->m_hWnd)
    {
        if (m_hWndHookedFrame)
            XTPHookManager()->RemoveHook(m_hWndHookedFrame, this);
        m_hWndHookedFrame = pSite->m_hWnd;
        XTPHookManager()->SetHook(m_hWndHookedFrame, this);
    }
    // A frame that is not an MDI frame has no client window, so a client hooked earlier is
    // unhooked and none takes its place.
    HWND hWndClient = pMDIFrame ? pMDIFrame->m_hWndMDIClient : NULL;
    if (hWndClient != m_hWndHookedClient)
    {
        if (m_hWndHookedClient)
            XTPHookManager()->RemoveHook(m_hWndHookedClient, this);
        m_hWndHookedClient = hWndClient;
        if (hWndClient)
            XTPHookManager()->SetHook(hWndClient, this);
    }
}

HWND CXTPMenuBar::GetActiveMdiChild(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = FALSE;
    // This relies on SetupHook having recorded the client window. The caller's flag is cleared
    // before this test, so it is defined on the early return too.
    if (!m_bMdiApp || !m_hWndHookedClient || !::IsWindow(m_hWndHookedClient))
        return NULL;
    BOOL bMaximized = FALSE;
    HWND hWndChild = (HWND)::SendMessage(m_hWndHookedClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
    if (pbMaximized)
        *pbMaximized = hWndChild ? bMaximized : FALSE;
    return hWndChild;
}

void CXTPMenuBar::UpdateHookedChild()
{
    // Documents edited in place by another program's item are not here: the child is always ours.
    HWND hWndChild = GetActiveMdiChild();
    // At most one child is hooked at a time. When the last child has closed, the new handle is
    // null: the old hook goes and no new one is set.
    if (hWndChild == m_hWndActiveChild)
        return;
    if (m_hWndActiveChild)
        XTPHookManager()->RemoveHook(m_hWndActiveChild, this);
    m_hWndActiveChild = hWndChild;
    if (hWndChild)
        XTPHookManager()->SetHook(hWndChild, this);
}

void CXTPMenuBar::RefreshMenuBar()
{
    // The hook follows the active child even while the bar is hidden; just the buttons wait for a
    // visible bar.
    UpdateHookedChild();
    if (IsVisible())
        RefreshMDIButtons();
}

// The pointer is overwritten without a release, so the caller must already have let go of the
// previous controls.
void CXTPMenuBar::TakeControls(CXTPControls* pControls)
{
    pControls->InternalAddRef();
    m_pControls = pControls;
    pControls->SetParent(this);
}

void CXTPMenuBar::RecalcMenuLayout()
{
    OnRecalcLayout();
}

// Shows the menu for another document type. Either the bar's controls are reloaded in place, or
// the current set is parked in the table under its id and another set is taken from there or
// created. For example, with a default menu 128, switching to 129 stores entries for both;
// switching back shows the kept 128 controls and removes that entry, and the next switch away
// stores it again.
void CXTPMenuBar::SwitchMDIMenu(UINT nID, CMenu* pMenu)
{
    if (nID == 0 || m_nIDResourceCurrent == 0 || m_nIDResourceCurrent == nID)
        return;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPMenuBarMDIMenuInfo* pInfo = m_pMDIMenus->Lookup(nID);

    // When the manager does not keep menus and no entry exists for this id, the contents are
    // replaced in place and the table is not touched.
    if (pCommandBars && !pCommandBars->IsKeepMenus() && !pInfo)
    {
        if (pMenu)
            LoadMenu(pMenu, TRUE);
        RecalcMenuLayout();
        m_nIDResourceCurrent = nID;
        return;
    }
    if (!pMenu && !pInfo)
        return;

    if (!m_pMDIMenus->Lookup(m_nIDResourceCurrent))
    {
        auto* pCurrent = new CXTPMenuBarMDIMenuInfo(pCommandBars, m_nIDResourceCurrent);
        // The entry adds its own reference here. Without it, the bar's release below could destroy
        // controls that are meant to come back.
        pCurrent->SetControls(m_pControls);
        m_pMDIMenus->SetAt(m_nIDResourceCurrent, pCurrent);
    }

    // The bar lets go of what it showed; the table's entry keeps it.
    SetSelected(-1);
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = nullptr;

    if (pInfo)
    {
        // The bar takes its reference before the entry can be removed below, which would otherwise
        // drop what may be the last one.
        TakeControls(pInfo->m_pControls);
        // Kept controls may have come without a set to reset to, so one is built from the menu at
        // hand. The local reference is dropped once the set has been handed over.
        if (!m_pControls->GetOriginalControls() && pMenu)
        {
            auto* pOriginal = new CXTPOriginalControls;
            pOriginal->SetCommandBars(pCommandBars);
            pOriginal->LoadMenu(pMenu);
            m_pControls->SetOriginalControls(pOriginal);
            pOriginal->InternalRelease();
        }
        // While the default menu is shown, the bar holds its controls without a table entry.
        // Leaving it finds no entry for the current id and stores a new one.
        if (nID == m_nIDResource)
            m_pMDIMenus->Remove(nID);
    }
    else
    {
        // The bar and the new entry share one empty set of controls. Loading the menu into the bar
        // therefore fills the entry's set as well.
        pInfo = new CXTPMenuBarMDIMenuInfo(pCommandBars, nID);
        TakeControls(pInfo->m_pControls);
        if (pMenu)
            LoadMenu(pMenu, TRUE);
        // This must follow the loading, so that the set Reset goes back to contains the menu's
        // controls.
        m_pControls->CreateOriginalControls();
        m_pMDIMenus->SetAt(nID, pInfo);
    }
    RecalcMenuLayout();
    m_nIDResourceCurrent = nID;
}

void CXTPMenuBar::OnMDISetMenu(HMENU hMenu)
{
    UINT nID = 0;
    // A menu handle carries no resource id. The default menu is recognised by its handle; for any
    // other, the active document's template supplies the id.
    if (hMenu == m_hMenuDefault)
        nID = m_nIDResource;
    else if (CXTPCommandBars* pCommandBars = GetCommandBars())
        nID = pCommandBars->GetActiveDocTemplate();
    if (nID == 0 || m_nIDResourceCurrent == 0 || m_nIDResourceCurrent == nID)
        return;
    // SwitchMDIMenu accepts a missing menu when the table has an entry, but here a null, invalid
    // or empty menu leaves the bar unchanged.
    if (!hMenu || !::IsMenu(hMenu) || ::GetMenuItemCount(hMenu) < 1)
        return;
    SwitchMDIMenu(nID, CMenu::FromHandle(hMenu));
}

// A return of 1 means the message is finished, with lResult as its answer. Messages not settled
// here go on to the base class, except for one WM_MDISETMENU case that returns 0 directly.
int CXTPMenuBar::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (hWnd && m_hWnd)
    {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        const BOOL bCustomize = pCommandBars && pCommandBars->IsCustomizeMode();
        switch (nMessage)
        {
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of wParam internally, so they are masked off. An
            // lParam of 0 means Alt or F10 was pressed without a character.
            if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0)
            {
                CRect rcBar;
                GetWindowRect(&rcBar);
                const BOOL bShown = (GetStyle() & WS_VISIBLE) && !rcBar.IsRectEmpty();
                const BOOL bTracking = XTPMouseManager()->GetTrackArray().GetSize() > 0;
                const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
                if (bShown && !bTracking && !bShift && !bCustomize)
                {
                    // If the keyboard tip takes the key, no tracking starts, yet the message still
                    // counts as handled.
                    if (!PreviewKeyboardTip(VK_MENU))
                    {
                        if (pCommandBars)
                            pCommandBars->TrackBarByKeyboard(this, 0);
                        else
                            SetTrackingMode(TRUE, TRUE, TRUE);
                    }
                    lResult = 0;
                    return 1;
                }
            }
            // Alt and a character: the frame's menu mnemonics are the menu bar's access keys (Space
            // and '-' still open the system menus).
            if ((wParam & 0xFFF0) == SC_KEYMENU && lParam != 0 && lParam != ' ' && lParam != '-' && pCommandBars &&
                !bCustomize && XTPMouseManager()->GetTrackArray().GetSize() == 0 &&
                pCommandBars->ProcessAccessKey(LOBYTE(::VkKeyScan((CHAR)lParam))))
            {
                // Reached when the access key was taken; otherwise the message goes on to the base
                // class.
                lResult = 0;
                return 1;
            }
            break;
        case WM_SIZE:
        case WM_WINDOWPOSCHANGED:
            // The refresh is posted, not called, so it runs from the message queue after this hook
            // has returned. Sizes of other windows are ignored.
            if (hWnd == m_hWndActiveChild)
                PostMessage(WM_TIMER, kRefreshTimerId);
            break;
        case WM_MDICREATE:
        case WM_MDIDESTROY:
        case WM_MDIACTIVATE:
            // The active child may be changing while these messages are handled, so it is looked
            // up later, when the posted message arrives.
            PostMessage(WM_TIMER, kRefreshTimerId);
            break;
        case WM_MDISETMENU:
        {
            CWnd* pSite = GetSite();
            const HWND hWndFrame = pSite ? pSite->GetSafeHwnd() : NULL;
            // A visible bar replaces the frame's native menu, so it answers the message itself and
            // keeps that menu detached. In customize mode it does the same but leaves its controls
            // alone, so that a menu being edited is not switched away.
            if (IsVisible() && !bCustomize)
            {
                // A null handle in the message stands for the default menu.
                if (!(m_dwFlags & xtpFlagIgnoreSetMenuMessage))
                    OnMDISetMenu(wParam ? (HMENU)wParam : m_hMenuDefault);
                if (hWndFrame)
                    ::SetMenu(hWndFrame, NULL);
                RefreshMenuBar();
                lResult = 0;
                return 1;
            }
            if (IsVisible())
            {
                if (hWndFrame)
                    ::SetMenu(hWndFrame, NULL);
                lResult = 0;
                return 1;
            }
            // A hidden bar swallows the message if the frame has no native menu, so none appears.
            // If the frame has one, returning 0 lets the message through.
            if (hWndFrame && !::GetMenu(hWndFrame))
            {
                lResult = 0;
                return 1;
            }
            return 0;
        }
        default:
            break;
        }
    }
    return CXTPToolBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}

LRESULT CXTPMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These messages come from the PostMessage calls in OnHookMessage. Several may be queued for
    // one change, which does no harm since a refresh reads the current state.
    if (message == WM_TIMER && wParam == kRefreshTimerId)
        RefreshMenuBar();
    return CXTPToolBar::WindowProc(message, wParam, lParam);
}

void CXTPMenuBar::Reset(BOOL bAsk)
{
    // Controls with a stored original set are reset by the base class. Otherwise the menu is
    // loaded again from the resource of the menu now shown, after the user has agreed if bAsk is
    // set; declining leaves everything as it was.
    if (m_pControls->GetOriginalControls())
    {
        CXTPToolBar::Reset(bAsk);
    }
    else if (m_nIDResourceCurrent != 0)
    {
        if (bAsk)
        {
            CString strFormat;
            XTPResourceManager()->LoadString(&strFormat, XTP_IDS_CONFIRM_RESETTOOLBAR);
            CString strMessage;
            strMessage.Format(strFormat, (LPCTSTR)m_strTitle);
            const int nAnswer = XTPResourceManager()->ShowMessageBox(strMessage, MB_OKCANCEL | MB_ICONEXCLAMATION);
            if (nAnswer != IDOK)
                return;
        }
        LoadMenuResource(m_nIDResourceCurrent);
        CWnd* pSite = GetSite();
        // The message hands the site this bar after the reload, so the site can make its own
        // adjustments before the refresh below.
        if (pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_XTP_CUSTOMIZATION_RESETTOOLBAR, 0, (LPARAM)this);
    }
    RefreshMenuBar();
    OnIdleUpdate();
    OnRecalcLayout();
}

void CXTPMenuBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    CXTPToolBar::Copy(pBar, bRecursive);
    auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, pBar);
    // A source that is no menu bar has no document menus to give. Copying a bar onto itself also
    // stops here.
    if (!pMenuBar || pMenuBar == this)
        return;
    m_nIDResource = pMenuBar->m_nIDResource;
    POSITION pos = pMenuBar->m_pMDIMenus->GetStartPosition();
    while (pos)
    {
        UINT nID = 0;
        CXTPMenuBarMDIMenuInfo* pSource = nullptr;
        pMenuBar->m_pMDIMenus->GetNextAssoc(pos, nID, pSource);
        if (CXTPMenuBarMDIMenuInfo* pInfo = m_pMDIMenus->Lookup(nID))
        {
            // The program's original menu stays with the user's controls that replace it.
            if (!pSource->m_pControls->GetOriginalControls())
                pSource->m_pControls->SetOriginalControls(pInfo->m_pControls->GetOriginalControls());
            // Only the controls are replaced, shared by reference; this entry keeps its own title,
            // file type and icon.
            pInfo->SetControls(pSource->m_pControls);
        }
        else
        {
            // Both tables now hold the same entry. SetAt takes over a reference, so one is added
            // for this table.
            pSource->InternalAddRef();
            m_pMDIMenus->SetAt(nID, pSource);
        }
    }
}

CXTPCommandBar* CXTPMenuBar::Clone(BOOL bRecursive)
{
    // The constructor gives the new bar a table of its own, and Copy fills it with entries shared
    // with this bar. The caller receives the new bar.
    auto* pBar = new CXTPMenuBar;
    pBar->Copy(this, bRecursive);
    return pBar;
}
