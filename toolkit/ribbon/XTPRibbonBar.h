// CXTPRibbonBar: the ribbon. A menu bar (it stands where the frame's menu would) that shows, from top
// to bottom, an optional caption row (the frame's title, the quick access toolbar and the headers of
// context tabs), the tab row (the system button, the tab strip and further controls) and the groups
// of the selected tab; the quick access toolbar may instead stand in a row of its own below the
// groups. It can be minimised: then only the tab row shows.
//
// Its second base scrolls the groups when they do not fit. Its controls collection is a
// CXTPRibbonControls, its quick access toolbar a CXTPRibbonQuickAccessControls; it owns its tab
// strip (a temporary control with id 9604) and the two quick access buttons (9603, 9611). It draws
// only through the ribbon theme (the queries of IXTPRibbonBarPaint); under another theme it keeps
// its metrics as CXTPRibbonMetrics says.
#pragma once

#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/ribbon/groups/XTPRibbonScrollableBar.h"
#include "toolkit/ribbon/tabs/XTPRibbonTabContextHeader.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"

class CXTPFrameHook;
class CXTPRibbonBarControlCaptionButton;
class CXTPRibbonBarControlQuickAccessCommand;
class CXTPRibbonBarControlQuickAccessMorePopup;
class CXTPRibbonBarControlQuickAccessPopup;
class CXTPRibbonControlTab;
class CXTPRibbonGroup;
class CXTPRibbonQuickAccessControls;
class CXTPRibbonTab;
class CXTPTabPaintManager;

// The record of a tab change the ribbon tells its site of (TCN_SELCHANGING, TCN_SELCHANGE).
struct NMXTPTABCHANGE
{
    NMXTPCONTROL hdr;
    CXTPRibbonTab* pTab;
};

class CXTPRibbonBar : public CXTPMenuBar,
                      public CXTPRibbonScrollableBar,
                      public IXTPRibbonBarPaint,
                      public IXTPRibbonControlGroupsPaint
{
    DECLARE_SERIAL(CXTPRibbonBar)

public:
    using CControlQuickAccessMorePopup = CXTPRibbonBarControlQuickAccessMorePopup;
    using CControlQuickAccessCommand = CXTPRibbonBarControlQuickAccessCommand;
    using CControlCaptionButton = CXTPRibbonBarControlCaptionButton;

    static constexpr int kGroupScrollStep = 40;

    CXTPRibbonBar();
    ~CXTPRibbonBar() override;

    // ---- the parts ----

    CXTPRibbonControlTab* GetControlTab() const { return m_pControlTab; }
    CXTPRibbonQuickAccessControls* GetQuickAccessControls() const { return m_pQuickAccessControls; }
    CXTPRibbonBarControlQuickAccessPopup* GetControlQuickAccess() const { return m_pControlQuickAccess; }
    CXTPRibbonBarControlQuickAccessMorePopup* GetControlQuickAccessMore() const { return m_pControlQuickAccessMore; }
    // The application button; null without one.
    CXTPControl* GetSystemButton() const { return m_pControlSystemButton; }
    CXTPRibbonTabContextHeaders* GetContextHeaders() { return &m_arrContextHeaders; }

    // ---- tabs and groups ----

    // The tab strip's selected tab; null without one.
    CXTPRibbonTab* GetSelectedTab() const;
    // Null out of range.
    CXTPRibbonTab* GetTab(int nIndex) const;
    int GetTabCount() const;
    // The first group with that id over all tabs, in order.
    CXTPRibbonGroup* FindGroup(int nId) const;
    // Selects a tab through the tab strip (the index clamped to the tabs).
    void SetCurSel(int nIndex);
    // Shows the groups of the tab: every group control gets hide flag 0x80 unless its group lies on
    // that tab and is Visible (null: none does); other controls lose the flag. The groups scroll
    // back to the start.
    void ShowTabGroups(CXTPRibbonTab* pTab);

    // ---- state ----

    BOOL IsRibbonMinimized() const { return m_bMinimized; }
    // The quick access toolbar in a row of its own below the groups, or above the ribbon; the
    // layout and the skinned frame follow.
    void ShowQuickAccessBelowRibbon(BOOL bBelow);
    // Restoring without a selected tab selects the first visible, enabled one.
    virtual void SetRibbonMinimized(BOOL bMinimized);
    // A frame hook exists: the ribbon skins its frame.
    BOOL IsFrameThemeEnabled() const override { return m_pFrameHook != nullptr; }
    // The frame hook reports desktop composition.
    BOOL IsDwmEnabled() const override;
    // Frame skinning, or the caption is shown.
    BOOL IsCaptionVisible() const override;
    // The groups are shown, a tab is selected and the ribbon is not minimised.
    BOOL IsGroupsVisible() const override;
    BOOL IsTabRowVisible() const override { return m_bTabRowVisible; }
    BOOL IsQuickAccessVisible() const override { return m_bShowQuickAccess; }
    BOOL IsQuickAccessBelowRibbon() const override { return m_bShowQuickAccessBelow; }
    // The customise or the more button, or, for a control of no group, a quick access entry.
    BOOL IsQuickAccessControl(CXTPControl* pControl) const;
    // The ribbon theme's tab paint manager; null under another theme.
    CXTPTabPaintManager* GetTabPaintManager() const;

    // ---- heights ----

    // 2 while the tab row is hidden, else the tab height.
    virtual int GetTabsHeight() const;
    // GetFullGroupsHeight while the groups show, else 0.
    virtual int GetGroupsHeight() const;
    // A fixed value when set, else three control heights.
    virtual int GetGroupClientHeight() const;
    // A fixed value when set, else the client height + the group caption height + 10.
    virtual int GetFullGroupsHeight() const;
    // 0 without a caption, else the caption height, raised to the quick access toolbar's height
    // and the tab row's (less 2) while the toolbar stands above.
    int GetCaptionHeight() const;
    int GetQuickAccessHeight() const override { return m_nQuickAccessHeight; }
    // The frame hook's border while it uses desktop composition, else 0.
    int GetExtendedFrameBorder() const;

    // ---- tab changes ----

    // TCN_SELCHANGING to the tab strip's site: non-zero refuses the change.
    virtual BOOL OnTabChanging(CXTPRibbonTab* pTab);
    // TCN_SELCHANGE to the tab strip's site.
    virtual void OnTabChanged(CXTPRibbonTab* pTab);

    // ---- the command bar ----

    BOOL IsRibbonBar() const override { return TRUE; }
    // The bar's own size, else the options' icon size, else the automatic one.
    CSize GetIconSize() const override;
    // The bar's own size, else a square of the control height.
    CSize GetButtonSize() const override;
    // TRUE without a manager; FALSE while the options' keyboard-cue switch is set; else the
    // manager's cue state.
    BOOL IsKeyboardCuesVisible() const override;
    // The quick access list emptied, the tabs and headers deleted, then the bar's destruction.
    void DestroyBar() override;
    // The ribbon's size for the length: nothing below the minimum width (the ribbon hides), else
    // its caption, tab row, groups and a quick access row below them. The quick access height is
    // measured here. A pending redraw that waited for the layout happens once it commits.
    CSize CalcToolBarLayout(int nLength, DWORD dwMode) override;
    CRect GetRibbonCaptionRect() const override { return m_rcCaption; }

    // ---- copies and persistence ----

    // Quick access below and the minimised state (a minimised copy has no selected tab); from a
    // customizable source also the menu bar's copy, the tabs and the system button. The quick
    // access controls become clones of the source's.
    void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE) override;
    CXTPCommandBar* Clone(BOOL bRecursive = FALSE) override;
    // The stored ribbon copied over this one.
    BOOL ApplySavedBar(CXTPToolBar* pSavedBar, BOOL bSilent = FALSE) override;
    // A ribbon is always stored: its quick access toolbar is the user's.
    BOOL ShouldSerializeBar() override { return TRUE; }
    // "ShowQuickAccessBelow", "Minimized" (schema 19 on), "Customizable" (schema 24 on); for a
    // customizable ribbon the menu bar's keys, section "SystemButton" (a stored FALSE keeps the
    // current button) and section "Tabs"; then section "QuickAccessControls".
    void DoPropExchange(CXTPPropExchange* pPX) override;
    // The menu bar's when customizable; else the bar once and the quick access controls' bars.
    void CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                            XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam) override;
    void ResolveCommandBars(CXTPCommandBarList& list) override;
    // The background, the caption row, the selected tab's group row, the tab strip, then the groups
    // and the controls of no group (a begin-group mark draws a separator first) that meet the clip
    // box.
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    // The tab strip's hot tab is cleared, and the highlighted group unless the bar neither tracks
    // nor starts to.
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // The tab strip looks active while the bar tracks, and more of the ribbon follows the state:
    // the whole bar is redrawn when tracking ends, the strip when tracking starts with it focused.
    void RedrawTrackingChange() override;
    // The tab strip's tip first; a group control's tip is placed below the groups (in the tool
    // information's extension, when the record is long enough to carry one).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // A drop on a control of a group inserts a copy into that group (after the target by the drop
    // side), which becomes the drag control; elsewhere the bar's own placing.
    void OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrag, CPoint ptDrop) override;
    // A control of a group on another tab selects that tab; the groups scroll it into view.
    void EnsureVisible(CXTPControl* pControl) override;
    // While the bar tracks: context menus of the site are eaten, and the wheel moves the tab
    // selection one tab (towards the end for a delta of 0 or less) unless a popup is tracked or
    // keyboard tips show.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The idle update enables the bar's own parts (the tab strip, the quick access customise and
    // more buttons), which no frame handles.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- keyboard access (keyboard/XTPRibbonBarKeyboard.cpp) ----

    // With Ctrl up: Alt (with a tab) starts keyboard tracking at level-1 tips; a digit 1 to 9
    // activates that visible, enabled quick access control; any other key (or a digit without
    // one) selects the first visible, enabled tab whose mnemonic it types.
    BOOL PreviewKeyboardTip(UINT nVirtKey) override;
    // Level 1: the quick access controls ("1" to "9", "01" to "09"), the tabs while the tab row
    // shows, the system button. Level 2: the controls of the selected tab's groups.
    void CreateKeyboardTips() override;
    // A tab's tip opens that tab (its popup when minimised, else its level-2 tips); a control
    // hidden by its group's reduction opens the group's popup at its twin.
    void OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip) override;
    // Every key but Escape hides the tips; then the groups' geometric navigation, else the menu
    // bar's handling.
    BOOL ProcessSpecialKey(XTPSpecialKey key) override;

    // ---- the quick access toolbar's customisation (quickaccess/XTPRibbonBarQuickAccess.cpp) ----

    // Whether the control may go onto the quick access toolbar: not when duplicates are not allowed
    // and the toolbar already holds it (FindDuplicate); a group's popup button with a positive id;
    // any other control unless fixed (flag 16).
    virtual BOOL IsAllowQuickAccessControl(CXTPControl* pControl);
    // The context menu of a control (the caller's reference), or null when its menu resource is
    // missing: menu 9601 for the customise button, 9602 for any other control, its entries shown,
    // enabled and checked for the control and the ribbon's state, with the list of tool bars and the
    // commands the toolbar may show; the manager's own tool-bar menu while the toolbar is hidden.
    // The site hears of it (WM_XTP_TOOLBARCONTEXTMENU) and may adjust it.
    virtual CXTPPopupBar* CreateContextMenu(CXTPControl* pControl);
    // The more button's popup: copies of the quick access controls that did not fit, then of the
    // customise button; 300 pixels wide.
    virtual CXTPPopupBar* CreateMoreQuickAccessControlsPopup();
    // Tracks the control's context menu at the point (the client point of the control's bar) when
    // it has a visible entry; the mouse manager's lock is lowered by one meanwhile.
    void ShowContextMenu(CPoint point, CXTPControl* pControl);
    // A context request at a client point of the ribbon or of one of its popup bars, while the
    // quick access toolbar shows: the control under it, else the popup button of the group whose
    // caption band holds it. Popups of the quick access buttons ask for nothing.
    virtual void ContextMenu(CXTPCommandBar* pBar, CPoint point);

    // ---- the groups' scrolling ----

    void ScrollGroups(BOOL bLeft) override;
    CRect GetGroupsRect() const override { return m_rcGroups; }
    CXTPRibbonGroup* HitTestGroup(CPoint point) const override;
    // A group's layout found it collapsed when the pass began and left it expanded.
    BOOL IsGroupExpanded() const { return m_bGroupExpanded; }
    void SetGroupExpanded(BOOL bExpanded) { m_bGroupExpanded = bExpanded; }

    // ---- what the ribbon theme draws from ----

    using CWnd::GetClientRect;
    CRect GetClientRect() const override;
    CRect GetCaptionRect() const override { return m_rcCaption; }
    // The title's rectangle while the ribbon skins its frame (the theme writes the title there),
    // else the caption text area.
    CRect GetCaptionTextRect() const override;
    CRect GetQuickAccessRect() const override { return m_rcQuickAccess; }
    BOOL HasVisibleQuickAccessControls() const override;
    BOOL HasSystemButton() const override { return m_pControlSystemButton != nullptr; }
    int GetContextHeaderCount() const override { return m_arrContextHeaders.GetSize(); }
    IXTPRibbonContextHeaderPaint* GetContextHeader(int nIndex) const override;
    int GetFrameBorder() const override;
    // The site frame.
    CWnd* GetFrameWnd() const override;
    // The control's segment among its group's joined buttons (CXTPRibbonGroup::GetControlSegment).
    Segment GetControlSegment(const CXTPControl* pControl) const override;

    // ---- the skinned frame ----

    // Skins the site frame (FALSE gives it back): a frame hook takes over its non-client area, the
    // ribbon draws the caption with the frame's buttons and title. Off unless a program asks.
    void EnableFrameTheme(BOOL bEnable = TRUE);
    CXTPFrameHook* GetFrameHook() const { return m_pFrameHook; }
    // FALSE while narrower than the minimum width.
    BOOL IsRibbonBarVisible() const { return m_bRibbonBarVisible; }
    // Where the frame's title stands in the caption (empty without frame skinning).
    CRect GetTitleRect() const { return m_rcTitle; }
    CRect GetCaptionTextArea() const { return m_rcCaptionText; }
    // The tool bar's; a change of visibility lays the skinned frame out anew.
    void SetVisible(BOOL bVisible) override;
    // The menu bar's; a new frame title asks for a layout of the skinned caption.
    void RefreshMDIButtons() override;

protected:
    friend class CXTPRibbonControls;

    // The skinned caption: the caption text area, the caption buttons by the frame's styles (made
    // and removed), and the title centred in it.
    void LayoutCaption();
    // The caption buttons removed, then the hook deleted (the frame gets its own non-client area).
    void ReleaseFrameHook();
    // After the caption changed: with composition the window updated and the frame's extension
    // made anew, else the skinned frame repainted.
    void RefreshFrame();
    // The frame-skinning messages (WM_NCHITTEST, WM_SETCURSOR, WM_SHOWWINDOW); TRUE with lResult
    // when answered here.
    BOOL OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

    // The quick access list emptied, the tabs deleted, the headers deleted (destruction and
    // DestroyBar).
    void ReleaseParts();
    // The button height + 4, raised to each visible quick access control's height + 4.
    int CalcQuickAccessHeight();
    // Lays the controls out for the bar's size: the caption row, the system button, the tab row's
    // controls, the quick access toolbar (what does not fit goes to its more button), the tab
    // strip, the selected tab's groups and, with a caption, the context headers.
    void Reposition(int nLength, int nHeight);
    // The headers of neighbouring context tabs of one colour and caption, fitted into the caption
    // text area with at least 40 pixels each (else none); the title moves out of their span.
    void RepositionContextHeaders();
    // Every header deleted, and the tabs' links to them cleared.
    void RemoveContextHeaders();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The entries of the quick access menus executed (WM_XTP_COMMAND): add (9606), remove (9605),
    // customise (9607, passed on to the site) and minimise (9612); 1 when handled.
    LRESULT OnQuickAccessCommand(UINT nId, NMXTPCONTROL* pNM);
    // WM_COMMAND 9608 to 9610: the toolbar moves below (9608) or above the ribbon; TRUE when handled.
    BOOL OnQuickAccessPosition(UINT nId);
    // 0 (none), HTCAPTION or HTTOP (the top band of a sizeable, not maximised frame): only with
    // frame skinning, outside customise mode, in the caption away from controls and headers.
    int HitTestCaption(CPoint point) const;
    // Selects the tab and tracks from the keyboard with the tab strip selected and focused; then the
    // tab's popup opens on a minimised ribbon, else its level-2 tips show.
    void OpenTabFromKeyboard(CXTPRibbonTab* pTab);
    // Group highlighting and tab hot tracking while nothing else holds the mouse.
    void OnMouseMoveRibbon(CPoint point);
    // TRUE when the press was handled here.
    BOOL OnLButtonDownRibbon(WPARAM wParam, LPARAM lParam, CPoint point);
    // A double click on the selected tab toggles minimised (on a minimised ribbon, or after a
    // press on the already selected tab); TRUE when handled here, as always over the tab strip.
    BOOL OnLButtonDblClkRibbon(CPoint point);
    // A control under the point is offered to the site first (WM_XTP_CONTROLRBUTTONUP); TRUE when
    // handled here.
    BOOL OnRButtonUpRibbon(LPARAM lParam, CPoint point);

    CRect m_rcTabControl;            // where the tab strip stands
    CRect m_rcGroups;                // where the selected tab's groups stand
    CRect m_rcCaption;               // the caption row
    CRect m_rcTitle;                 // where the frame's title is drawn
    CRect m_rcCaptionText;           // the caption row between the quick access toolbar and the caption buttons
    CRect m_rcQuickAccess;           // the quick access toolbar's area
    BOOL m_bRibbonBarVisible = TRUE; // FALSE while narrower than the minimum width
    BOOL m_bGroupsVisible = TRUE;
    BOOL m_bTabRowVisible = TRUE;
    BOOL m_bShowQuickAccessBelow = FALSE;
    BOOL m_bShowQuickAccess = TRUE;
    BOOL m_bAllowQuickAccessDuplicates = FALSE;
    BOOL m_bAllowQuickAccessCustomization = TRUE;
    BOOL m_bGroupExpanded = FALSE; // a group's layout asks the bar's layout for a command-state update
    int m_nQuickAccessHeight = 0;
    BOOL m_bAllowMinimize = TRUE;
    CXTPRibbonQuickAccessControls* m_pQuickAccessControls;                         // one reference held
    CXTPRibbonControlTab* m_pControlTab = nullptr;                                 // held by the controls
    CXTPRibbonBarControlQuickAccessPopup* m_pControlQuickAccess = nullptr;         // held by the controls
    CXTPRibbonBarControlQuickAccessMorePopup* m_pControlQuickAccessMore = nullptr; // held by the controls
    CXTPControl* m_pControlSystemButton = nullptr;                                 // held by the controls
    BOOL m_bTabSelectedClicked = FALSE;
    int m_nMinVisibleWidth = 250;
    CXTPFrameHook* m_pFrameHook = nullptr; // owned; null while the ribbon skins no frame
    CXTPRibbonTabContextHeaders m_arrContextHeaders;
    int m_nGroupsHeight = 0; // fixed; 0 computes it
    int m_nClientHeight = 0; // fixed; 0 computes it
    BOOL m_bMinimized = FALSE;
    BOOL m_bShowCaption = TRUE;
    CString m_strCaptionText; // the frame's text at the last caption layout
};
