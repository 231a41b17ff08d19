// CXTPCommandBars: the command-bars manager of a frame. It owns the frame's tool bars, the actions,
// the options, the customise state, the paint and image managers (each optional: without one the
// process-wide one serves) and the keyboard tips. Here: what bars and controls call of it.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"

#include <memory>

class CXTPCommandBar;
class CXTPCommandBarKeyboardTip;
class CXTPControl;
class CXTPControlAction;
class CXTPControlActions;
class CXTPCustomizeDropSource;
class CXTPDockBar;
class CXTPImageManager;
class CXTPMenuBar;
class CXTPMouseManager;
class CXTPPaintManager;
class CXTPPopupBar;
class CXTPToolBar;
class CXTPToolTipContext;

// The manager's options.
class CXTPCommandBarsOptions : public CCmdTarget
{
public:
    CXTPCommandBarsOptions();

    // Marks the command used, for menus that hide rarely used commands.
    void SetCommandUsed(UINT nID) { m_mapUsedCommands.SetAt(nID, TRUE); }
    BOOL IsCommandUsed(UINT nID) const;
    // Marks the command as one that menus may hide until it is used.
    void SetCommandRarelyUsed(UINT nID) { m_mapRarelyUsedCommands.SetAt(nID, TRUE); }

    BOOL bDirty = FALSE; // set after every docking change, drag or customisation
    CMap<UINT, UINT, BOOL, BOOL> m_mapUsedCommands;
    CMap<UINT, UINT, BOOL, BOOL> m_mapRarelyUsedCommands;
    BOOL bAlwaysShowFullMenus = TRUE;
    BOOL bExpandHoverDelay = TRUE; // resting on a menu's expand button expands it
    BOOL bAutoUpdateShortcuts = TRUE;
    BOOL bShowContextMenuAccelerators = FALSE;
    // 0 the system's choice, 1 random, 2 unfold, 3 slide, 4 fade, 5 none.
    int animationType = 0;
    BOOL bShowFullAfterDelay = TRUE;
    BOOL bShowKeyboardCues = TRUE;
    BOOL bAltDragCustomization = TRUE;
    BOOL bDblClickFloat = FALSE;
    BOOL bDisableCommandIfNoHandler = TRUE;
    BOOL bLargeIcons = FALSE;
    BOOL bShowTextBelowIcons = FALSE;
    CSize szIcons;                       // (0, 0): automatic
    CSize szLargeIcons;                  // (0, 0): automatic
    CSize szPopupIcons;                  // (0, 0): automatic
    BOOL bSavePopupBits = TRUE;          // popup windows save the screen under them (CS_SAVEBITS)
    BOOL bAllowRelayoutPopups = TRUE;    // a popup that does not fit is laid out again rather than scrolled
    BOOL bShowExpandButtonAlways = TRUE; // floating tool bars show their expand button too

    // ---- the keyboard ----

    // Keyboard tips show the letters that reach each control (ShowKeyboardTips).
    BOOL bShowKeyboardTips = FALSE;
    // Where ALT+key finds its control (xtpAccessKeys...).
    int nAccessKeys = 0;
    // ALT+digit of the numeric keypad counts as an access key.
    BOOL bUseAltNumPadKeys = FALSE;
    // A caption without a marked letter offers its first letter to ALT+key.
    BOOL bUseFirstLetterAccessKeys = TRUE;
    // Docked bars that may hide what does not fit do so only while the first is clear or the
    // second set (both off by default).
    BOOL bShowHiddenWrappedControls = FALSE;
    BOOL bHideWrappedControlsAlways = FALSE;
};

// Where ALT+key looks for its control (CXTPCommandBarsOptions::nAccessKeys).
enum XTPAccessKeys
{
    xtpAccessKeysMenuBar = 0,  // the menu bar, else the tool bar that tracks
    xtpAccessKeysToolBars = 1, // every visible tool bar as well
    xtpAccessKeysNone = 2,
};

class CXTPCommandBars : public CCmdTarget
{
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;

    CXTPCommandBars(const CXTPCommandBars&) = delete;
    CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

    CWnd* GetSite() const { return m_pFrame; }
    void SetSite(CWnd* pFrame) { m_pFrame = pFrame; }

    // ---- actions ----

    CXTPControlActions* GetActions() const { return m_pActions; }
    // The action of the id, made in id order on first request; null outside the actions' id range.
    CXTPControlAction* CreateAction(int nId);
    CXTPControlAction* FindAction(int nId) const;
    void EnableActions(BOOL bEnable = TRUE) { m_bEnableActions = bEnable; }
    BOOL IsActionsEnabled() const { return m_bEnableActions; }

    CXTPCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }

    // ---- customising ----

    // Marks the options changed, clears the control being customised and redraws.
    void SetCustomizeMode(BOOL bMode);
    BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
    // The program offers its customisation (a command that opens it): menus may show an entry for
    // it. Off by default.
    void EnableCustomization(BOOL bEnable) { m_bCustomizeAvail = bEnable; }
    BOOL IsCustomizeAvail() const { return m_bCustomizeAvail; }
    // Controls customise even where their bar or their flags do not allow it.
    void SetDesignerMode(BOOL bDesignerMode) { m_bDesignerMode = bDesignerMode; }
    BOOL IsDesignerMode() const { return m_bDesignerMode; }
    // Replaces the control being customised (both are redrawn) and tells the site.
    void SetDragControl(CXTPControl* pControl);
    CXTPControl* GetDragControl() const { return m_pDragSelected; }
    // The drag engine of customise mode (owned; the manager makes its own, a program may replace it).
    CXTPCustomizeDropSource* GetDropSource() const { return m_pDropSource.get(); }
    void SetDropSource(std::unique_ptr<CXTPCustomizeDropSource> pDropSource);

    // The bars that take customise drops: each registers when its window is made and leaves when
    // it goes.
    void RegisterDropTarget(CXTPCommandBar* pBar);
    void UnregisterDropTarget(CXTPCommandBar* pBar);
    const CArray<CXTPCommandBar*, CXTPCommandBar*>& GetDropTargets() const { return m_arrDropTargets; }

    // Whether captions underline their mnemonics now (always in customise mode).
    BOOL IsKeyboardCuesVisible() const { return m_bCustomizeMode || m_bKeyboardCuesVisible; }

    // ---- managers ----

    // Own, else the process-wide one.
    CXTPPaintManager* GetPaintManager() const;
    // Takes a reference; null returns to the process-wide one.
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPImageManager* GetImageManager() const;
    void SetImageManager(CXTPImageManager* pImageManager);
    // The calling thread's mouse manager.
    CXTPMouseManager* GetMouseManager() const;
    // Every bar the mouse manager tracks loses its tracking.
    void ClosePopups();

    // ---- tool bars and docking ----

    // Attaches the manager to a frame: the four dock bars (top, bottom, left, right) become children
    // of the frame and take part in its bar layout (WM_SIZEPARENT). FALSE when they could not be made.
    BOOL AttachFrame(CFrameWnd* pFrame);
    // Destroys the tool bars and the dock bars (the destructor does it too).
    void DetachFrame();
    // A new tool bar in the manager's list (the manager owns it), with that title and bar id, docked
    // at a side (0 to 3) or floating (4); null when its window could not be made.
    CXTPToolBar* Add(LPCTSTR lpszName, XTPBarPosition barPosition, UINT nBarID = 0,
                     CRuntimeClass* pToolBarClass = nullptr);
    // Takes a tool bar into the list (one reference, given by the caller).
    void AddToolBar(CXTPToolBar* pToolBar);
    // Takes the bar out of the list and destroys it.
    void Remove(CXTPToolBar* pToolBar);
    // Destroys every tool bar of the list.
    void RemoveAll();

    int GetCount() const { return (int)m_arrBars.GetSize(); }
    // Null out of range.
    CXTPToolBar* GetAt(int nIndex) const;
    // The tool bar with that bar id; none for id 0.
    CXTPToolBar* GetToolBar(UINT nBarID) const;
    // -1 when the bar is not in the list.
    int FindIndex(CXTPToolBar* pToolBar) const;
    // The tool bar after (nDirection 1) or before (-1) nIndex, wrapping once; -1 when none.
    int GetNextToolBar(int nIndex, int nDirection) const;
    // The manager's dock bar of a side (0 to 3); null otherwise.
    CXTPDockBar* GetDockBar(int nSide) const;

    // The site reads right to left (WS_EX_LAYOUTRTL), else the stored switch.
    BOOL IsLayoutRTL() const;
    void SetLayoutRTL(BOOL bRightToLeft) { m_bRightToLeft = bRightToLeft; }
    // Redraws every visible tool bar that has a window.
    void RedrawCommandBars();
    // Hides a tool bar of the list; a docked one leaves its dock bar.
    void HideCommandBar(CXTPToolBar* pToolBar);
    // Docks the bar in pDockBar at lpRect (its preferred rectangle, screen); FALSE without a dock bar.
    BOOL DockCommandBar(CXTPToolBar* pToolBar, LPCRECT lpRect, CXTPDockBar* pDockBar);
    BOOL DockCommandBarAt(CXTPToolBar* pToolBar, XTPBarPosition barPosition);
    // Re-creates the bar's window floating; it leaves its dock bar and its position becomes 4.
    BOOL FloatCommandBar(CXTPToolBar* pToolBar);
    // Without bDelay: carries out a pending layout of the site frame at once. With bDelay: asks the
    // frame for a layout at its next idle pass.
    void RecalcFrameLayout(BOOL bDelay = FALSE);
    // Shows or hides the tool bar of that index and marks the layout changed.
    void ToggleVisible(int nIndex);
    // Keyboard tracking on the bar with its first selectable control selected (nDirection 0), as
    // ActivateToolBar.
    void TrackBarByKeyboard(CXTPToolBar* pToolBar, int nDirection);
    // The menu bar's access key (ProcessAccessKey): TRUE when it selected a control.
    BOOL OnFrameAccel(UINT nChar);
    // The tool-bar list as a popup menu at the point (screen); the site hears of it first
    // (WM_XTP_TOOLBARCONTEXTMENU, wParam the bar or null, lParam the popup bar) and may change it.
    virtual void ContextMenu(CXTPToolBar* pToolBar, CPoint ptScreen);
    // The popup bar ContextMenu shows, new (the caller's reference): the list of the tool bars.
    CXTPPopupBar* CreateToolbarsPopup();

    // ---- the menu bar ----

    // Makes the menu bar (in the list, at the start of the top dock bar's first row) from the menu
    // resource; the frame loses its own menu. Null when the bar or its controls cannot be made.
    CXTPMenuBar* SetMenu(LPCTSTR lpszName, UINT nID);
    // The menu bar of the list; null when there is none.
    CXTPMenuBar* GetMenuBar() const;
    // On: each document type's menu keeps its own (customised) controls; off: the menu bar is
    // built again from each new menu.
    void SetKeepMenus(BOOL bKeep) { m_bKeepMenus = bKeep; }
    BOOL IsKeepMenus() const { return m_bKeepMenus; }
    // The dock bar under a screen point: pCurrent while the point lies within its rectangle
    // enlarged by 20 pixels, else the first (top, bottom, left, right) whose enlarged rectangle
    // holds it; null when none.
    CXTPDockBar* FindDockBar(CPoint pt, CXTPDockBar* pCurrent = nullptr) const;

    // ---- saved layouts (XTPCommandBarsLayout.cpp, XTPCommandBarsLayout.h) ----

    // Stores the tool bars as one layout: the schema, then every bar that CollectCommandBars
    // gathers from the tool bars (popup bars take ids from 0x1000000 up), each as its run-time
    // class and its keys. The archive's exceptions pass to the caller.
    void SaveLayout(CArchive& ar, BOOL bSaveOriginalControls = TRUE);
    // Loads a layout that SaveLayout stored. The bars load into fresh objects, resolve, and only
    // then go into place: each stored tool bar goes on the program's bar of its id (ApplySavedBar,
    // bSilent as there), a stored bar the user made (not built in) joins the manager at its
    // position, and custom icons go to the image manager. Any archive exception, a failed exchange
    // or sub-bars nested deeper than XTP_COMMANDBARS_MAX_NESTING refuse the layout as a whole:
    // FALSE, the exception's cause (CArchiveException::endOfFile, badClass...) in *pnCause, and the
    // bars, controls, icons and docking in use stay exactly as they were.
    BOOL LoadLayout(CArchive& ar, int* pnCause = nullptr, BOOL bSilent = FALSE);
    // The first half of LoadLayout: the stored bars read and resolved into the list (emptied first),
    // belonging to this manager but in no place of it; custom icons go to pIcons (null: the image
    // manager). FALSE, the cause in *pnCause and an empty list when the layout is refused.
    BOOL ReadLayout(CArchive& ar, class CXTPCommandBarList& list, int* pnCause = nullptr,
                    CXTPImageManager* pIcons = nullptr);

    // The customise context menu for a control right-clicked in customise mode; the customisation
    // that shows it lives outside the bars, so here the request is only kept.
    virtual void ContextMenuCustomize(CXTPControl* pControl, CPoint ptScreen)
    {
        m_pCustomizeMenuControl = pControl;
        m_ptCustomizeMenu = ptScreen;
    }
    CXTPControl* m_pCustomizeMenuControl = nullptr;
    CPoint m_ptCustomizeMenu;

    // Whether a popup may hide the control as rarely used: a command marked so and not used yet.
    virtual BOOL IsControlRarelyUsed(CXTPControl* pControl) const;
    // Popups of the calling thread open expanded once one was expanded.
    static BOOL IsMenusExpanded();
    static void SetMenusExpanded(BOOL bExpanded);
    // The shortcut text the manager knows for a command (empty when none).
    CString GetShortcutText(int nId) const;
    void SetShortcutText(int nId, LPCTSTR lpszText) { m_mapShortcuts.SetAt(nId, lpszText); }

    // The menu resource of the active MDI child's document template (0: none); on another frame
    // the one set. Bars show the controls assigned to it.
    UINT GetActiveDocTemplate() const;
    void SetActiveDocTemplate(UINT nDocTemplate) { m_nActiveDocTemplate = nDocTemplate; }
    UINT m_nActiveDocTemplate = 0;

    // The help id of the control selected last (0 when none).
    int m_nIDHelpTracking = 0;

protected:
    BOOL m_bRightToLeft = FALSE;
    BOOL m_bKeepMenus = TRUE;
    CArray<CXTPToolBar*, CXTPToolBar*> m_arrBars;
    CXTPDockBar* m_pDocks[4] = {};
    CWnd* m_pFrame = nullptr;
    CXTPControlActions* m_pActions;
    BOOL m_bEnableActions = FALSE;
    CXTPCommandBarsOptions* m_pOptions;
    BOOL m_bCustomizeMode = FALSE;
    BOOL m_bCustomizeAvail = FALSE;
    CXTPControl* m_pDragSelected = nullptr; // one reference held
    CArray<CXTPCommandBarKeyboardTip*, CXTPCommandBarKeyboardTip*> m_keyboardTips;
    int m_nKeyboardTipsTyped = 0;
    CXTPCommandBar* m_pKeyboardTipsBar = nullptr;
    BOOL m_bKeyboardCuesVisible = FALSE;
    CXTPPaintManager* m_pPaintManager = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
    std::unique_ptr<CXTPCustomizeDropSource> m_pDropSource;
    BOOL m_bDesignerMode = FALSE;
    CMap<int, int, CString, LPCTSTR> m_mapShortcuts;
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrDropTargets;

public:
    // ---- the keyboard: modal popup menus, tool-bar activation, access keys, cues and tips ----

    // Shows the popup at (x, y), keeping lpExclude (screen coordinates) uncovered, and runs the
    // thread's messages until it closes. TPM_RETURNCMD: the chosen command's id, 0 when none; else 1
    // once the menu closed. 0 without a popup or when it could not open. TPM_RECURSE keeps the menus
    // already open; TPM_RIGHTALIGN (added for a right-to-left owner) opens it to the left of x.
    // pWndOwner: the window told of the popup's events, else the popup's site.
    static int TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndOwner = nullptr,
                              LPCRECT lpExclude = nullptr);

    // Keyboard tracking on the tool bar (nDirection 0), or on the next (1) or previous (-1) one of
    // the list after it, wrapping. FALSE when there is none to move to.
    BOOL ActivateToolBar(CXTPToolBar* pToolBar, int nDirection);
    // ALT+key outside tracking: selects (and, when unique, activates) the control with that access
    // key on the menu bar, the tracking tool bar or, with xtpAccessKeysToolBars, every visible tool
    // bar. TRUE when a control was selected.
    BOOL ProcessAccessKey(UINT nVirtKey);
    // Whether a bar that is no popup has taken keyboard navigation since the menus last closed.
    BOOL IsKeyboardUsed() const { return m_bKeyboardUsed; }

    // Mnemonic underlines on (with the show-keyboard-cues option); every visible tool bar redraws
    // when that changes.
    void ShowKeyboardCues(BOOL bShow);

    // The keyboard tips of the bar at the level given (the ribbon has two levels), replacing those
    // shown; nothing unless the options enable tips and the bar has a window. The bar takes the
    // focus.
    void ShowKeyboardTips(CXTPCommandBar* pBar, int nLevel = 1);
    void HideKeyboardTips();
    // The tips' level when this bar shows them, else 0.
    int GetKeyboardTipsLevel(const CXTPCommandBar* pBar) const;
    // The bar that shows the tips now; null when none.
    CXTPCommandBar* GetKeyboardTipsBar() const { return m_pKeyboardTipsBar; }
    // Adds a tip to those being made (a bar's CreateKeyboardTips calls it).
    void AddKeyboardTip(CXTPCommandBarKeyboardTip* pTip);
    const CArray<CXTPCommandBarKeyboardTip*, CXTPCommandBarKeyboardTip*>& GetKeyboardTips() const
    {
        return m_keyboardTips;
    }
    // A key typed while a bar shows tips: the tip whose letters it completes is passed to the bar's
    // OnKeyboardTip (a disabled one beeps); a partial match hides the tips that no longer match; a
    // key no tip takes beeps (SHIFT and CTRL never do).
    void OnKeyboardTipKey(UINT nVirtKey);

    // The tooltips of the manager's bars: each bar holds a reference while its window lives.
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

    // A bar entered (bMode non-zero) or left tracking. Leaving takes away the tips the bar showed,
    // and the keyboard cues once no bar tracks.
    virtual void OnTrackingModeChanged(CXTPCommandBar* pBar, int bMode);

protected:
    // Keyboard tracking on the tool bar with the control of index nSelect selected (-1: the first
    // the keyboard reaches), after closing the popups when asked.
    void TrackByKeyboard(CXTPToolBar* pToolBar, int nSelect, BOOL bClosePopups);
    // Gives each tip its letters: the explicit ones, else the marked letter of the caption (a tip
    // without either goes), and a second letter where the first is shared.
    void AssignKeyboardTipTexts();

    int m_nKeyboardTipsLevel = 0;
    BOOL m_bKeyboardUsed = FALSE;
    CXTPToolTipContext* m_pToolTipContext;
};
