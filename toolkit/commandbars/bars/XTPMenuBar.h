// CXTPMenuBar: the tool bar that takes the place of the main frame's own menu. It turns a menu
// resource into controls, follows the MDI client so that each document type shows its own menu
// (kept per menu resource in CXTPMenuBarMDIMenus), shows a maximised child's system menu and its
// minimise, restore and close buttons, and opens by keyboard when ALT is pressed alone.
//
// Collections of controls are shared by reference count between the bar and the table's entries:
// the bar holds one reference on the controls it shows, each entry one on its own.
#pragma once

#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

class CXTPMenuBar;

// The toolkit messages the menu bar sends and answers.
#define WM_XTP_GETWINDOWICON 0x2860
#define WM_XTP_CUSTOMIZATION_RESETTOOLBAR 0x2864

// The bar flags the menu bar reads.
enum XTPMenuBarFlags : DWORD
{
    xtpFlagNoMDIMinimizeButton = 0x100,
    xtpFlagNoMDIRestoreButton = 0x200,
    xtpFlagIgnoreSetMenuMessage = 0x400,
    xtpFlagNoMDICloseButton = 0x1000,
    xtpFlagAddMDISysPopup = 0x2000,
};

// One document type's menu: its controls (one reference held), the template's names and icon.
class CXTPMenuBarMDIMenuInfo : public CCmdTarget
{
public:
    CXTPMenuBarMDIMenuInfo(CXTPCommandBars* pCommandBars, UINT nIDResource);
    ~CXTPMenuBarMDIMenuInfo() override;

    // Takes a reference on pControls and gives up the one on the old collection.
    void SetControls(CXTPControls* pControls);

    CXTPControls* m_pControls = nullptr;
    CString m_strTitle;    // the document template's string 1
    CString m_strFileType; // its string 6
    HICON m_hIcon = NULL;
    UINT m_nIDResource = 0;
    BOOL m_bChanged = FALSE;
};

// Menu resource id -> entry; one reference held on each entry.
class CXTPMenuBarMDIMenus : public CCmdTarget
{
public:
    explicit CXTPMenuBarMDIMenus(CXTPMenuBar* pMenuBar) : m_pMenuBar(pMenuBar) { m_map.InitHashTable(10); }
    ~CXTPMenuBarMDIMenus() override { RemoveAll(); }

    int GetCount() const { return (int)m_map.GetCount(); }
    CXTPMenuBarMDIMenuInfo* Lookup(UINT nID) const;
    // Takes over the caller's reference; an entry held under that id before is released.
    void SetAt(UINT nID, CXTPMenuBarMDIMenuInfo* pInfo);
    void Remove(UINT nID);
    void RemoveAll();
    // The entries in map order.
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextAssoc(POSITION& pos, UINT& nID, CXTPMenuBarMDIMenuInfo*& pInfo) const
    {
        m_map.GetNextAssoc(pos, nID, pInfo);
    }

protected:
    CMap<UINT, UINT, CXTPMenuBarMDIMenuInfo*, CXTPMenuBarMDIMenuInfo*> m_map;
    CXTPMenuBar* m_pMenuBar;
};

// A maximised child's minimise, restore or close button at the bar's end (the id tells which),
// drawn as a glyph of the "Marlett" symbol font. Known as CXTPMenuBar::CControlMDIButton.
class CXTPMenuBarControlMDIButton : public CXTPControlButton
{
    DECLARE_DYNCREATE(CXTPMenuBarControlMDIButton)

public:
    CXTPMenuBarControlMDIButton();
    CSize GetSize(CDC* pDC) override { return CSize(16, 16); }
    void SetBeginGroup(BOOL /*bBeginGroup*/) override {}
    void Draw(CDC* pDC) override;
    // WM_SYSCOMMAND of the button's command to the active child.
    void OnExecute() override;
};

// The popup bar of a child's system menu; shortcuts come from the menu's own texts.
class CXTPMenuBarSysMenuPopupBar : public CXTPPopupBar
{
    DECLARE_DYNCREATE(CXTPMenuBarSysMenuPopupBar)

public:
    void UpdateShortcuts() override {}
};

// A maximised child's system menu, shown as its icon at the bar's start. Known as
// CXTPMenuBar::CControlMDISysMenuPopup.
class CXTPMenuBarControlMDISysMenuPopup : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CXTPMenuBarControlMDISysMenuPopup)

public:
    CXTPMenuBarControlMDISysMenuPopup();
    ~CXTPMenuBarControlMDISysMenuPopup() override;

    // The child's icon and the popup's controls from the child's system menu.
    void SetMDISysMenu(HWND hWndChild, HMENU hSysMenu);
    HMENU GetSysMenu() const { return m_hSysMenu; }
    HICON GetIcon() const { return m_hIcon; }

    CSize GetSize(CDC* pDC) override { return CSize(16, 16); }
    void Draw(CDC* pDC) override;
    void UpdateShadow() override {}
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

    // The icon the child offers: the toolkit's question, its small and big icons, its class's small
    // icon, the system's window icon; null when all fail.
    static HICON GetChildIcon(HWND hWndChild);

protected:
    HMENU m_hSysMenu = NULL;
    HICON m_hIcon = NULL; // owned, 16 pixels wide
};

class CXTPMenuBar : public CXTPToolBar
{
    DECLARE_SERIAL(CXTPMenuBar)

public:
    using CControlMDIButton = CXTPMenuBarControlMDIButton;
    using CControlMDISysMenuPopup = CXTPMenuBarControlMDISysMenuPopup;

    // The timer the hook posts (never set) so that the MDI buttons follow the child.
    static constexpr UINT_PTR kRefreshTimerId = 12223;
    static constexpr DWORD kDefaultFlags = 0x5F;

    CXTPMenuBar();
    ~CXTPMenuBar() override;

    // Builds the controls from the menu resource (id 0: keeps the controls), hooks the frame and
    // its MDI client, registers the system commands' icons and takes the frame's own menu away.
    // FALSE, with nothing changed, when the resource does not load.
    virtual BOOL LoadMenuBar(UINT nIDResource);
    // Shows the controls of menu resource nID: kept ones from the table, else built from pMenu.
    virtual void SwitchMDIMenu(UINT nID, CMenu* pMenu = nullptr);
    // Adds or removes the maximised child's buttons and system-menu popup.
    virtual void RefreshMDIButtons();

    void SetupHook();
    // The active MDI child (null when none or no MDI frame) and whether it is maximised.
    HWND GetActiveMdiChild(BOOL* pbMaximized = nullptr) const;
    void UpdateHookedChild();
    // The hooked child, then the MDI buttons while the bar is shown.
    void RefreshMenuBar();
    void OnMDISetMenu(HMENU hMenu);

    UINT GetResourceId() const { return m_nIDResource; }
    UINT GetCurrentMenuId() const { return m_nIDResourceCurrent; }
    CXTPMenuBarMDIMenus* GetMDIMenus() const { return m_pMDIMenus; }
    HWND GetHookedChild() const { return m_hWndActiveChild; }
    BOOL IsMDIFrame() const { return m_bMdiApp; }

    // Copies the tool bar, the resource id, and shares the source's document menus.
    void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE) override;
    CXTPCommandBar* Clone(BOOL bRecursive = FALSE) override;
    // The originals when the bar keeps them; else, after asking (string 9173) when bAsk, the
    // current menu's resource again; the site hears 0x2864.
    void Reset(BOOL bAsk = FALSE) override;
    // TRUE when any document menu or the bar's own controls changed (judged on the bar's own menu).
    BOOL ShouldSerializeBar() override;
    // The tool bar's keys, "ResourceId", then the changed document menus: their count and the
    // sections "MDIMenu0"... with "Id" and the controls (loaded from schema 5 on; an id held
    // already is read past). Stored with the bar's own controls under its keys.
    void DoPropExchange(CXTPPropExchange* pPX) override;
    // The bars below the document menus' controls join the list, and are linked back on loading.
    void CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                            XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam) override;
    void ResolveCommandBars(CXTPCommandBarList& list) override;
    // A stored menu bar goes on the bar's own menu, not on a document's menu showing now; that one
    // shows again afterwards.
    BOOL ApplySavedBar(CXTPToolBar* pSavedBar, BOOL bSilent = FALSE) override;

    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The controls collection the bar shows now, with its parent set to the bar (one reference
    // taken).
    void TakeControls(CXTPControls* pControls);
    // Lays the bar and its frame out again.
    void RecalcMenuLayout();
    // Builds the controls from a menu resource; FALSE when it does not load.
    BOOL LoadMenuResource(UINT nID);
    CXTPControl* FindTemporary(int nId) const;
    // Saving goes by the bar's own menu: switches to it (the document menus' changed marks
    // refreshed) and answers the menu shown before, which SwitchBackAfterSaving shows again.
    UINT SwitchForSaving();
    void SwitchBackAfterSaving(UINT nShown);

    BOOL m_bMdiApp = FALSE;
    HWND m_hWndActiveChild = NULL;
    HMENU m_hMenuDefault = NULL;
    BOOL m_bOwnsMenuDefault = FALSE; // not when the frame destroys it itself
    UINT m_nIDResource = 0;
    UINT m_nIDResourceCurrent = 0;
    CXTPMenuBarMDIMenus* m_pMDIMenus;
    BOOL m_bDirtyMenu = FALSE; // switched back to its own menu for saving
    // The windows the bar is hooked onto, so that it leaves them all.
    HWND m_hWndHookedFrame = NULL;
    HWND m_hWndHookedClient = NULL;
};
