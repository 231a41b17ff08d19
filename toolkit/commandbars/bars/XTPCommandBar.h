// CXTPCommandBar: the window every bar derives from (tool bars, popup bars, the menu bar, the
// ribbon). It owns a controls collection, keeps the selected (hot) control and the control whose
// popup is open, finds its manager, paint manager, image manager and site through its parents, and
// redraws through its animation object.
//
// Redrawing: while the update lock is held a redraw only marks the bar (idle flag 2); a visible
// bar invalidates through its animation object. Layout changes are marked (idle flag 1) for the
// next idle pass.
//
// Tracking: while it tracks, the bar is one of the thread mouse manager's tracked bars (clicks
// outside end it) and one of its keyboard manager's receivers (keys reach OnHookKeyDown first).
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPAccessible.h"

class CXTPCommandBarAnimation;
class CXTPCommandBarList;
class CXTPCommandBarKeyboardTip;
class CXTPCommandBars;
class CXTPControl;
class CXTPControlPopup;
class CXTPControls;
class CXTPImageManager;
class CXTPPaintManager;
class CXTPPropExchange;
struct XTP_COMMANDBARS_PROPEXCHANGE_PARAM;
class CXTPToolTipContext;

// An access-key search over one bar or several: the first control whose marked letter matches and
// how many do, the same for first letters. A marked match wins; a second match of the winning
// strength makes the result ambiguous.
struct XTP_ACCESSKEY_SEARCH
{
    CXTPControl* pMarked = nullptr;
    int nMarked = 0;
    CXTPControl* pFirstLetter = nullptr;
    int nFirstLetter = 0;

    CXTPControl* GetResult(BOOL& bUnique) const;
};

class CXTPCommandBar : public CWnd, public CXTPHookManagerHookAble, public CXTPTrackableBar, public CXTPAccessible
{
    DECLARE_SERIAL(CXTPCommandBar)

public:
    CXTPCommandBar();
    ~CXTPCommandBar() override;

    // The last reference gone, the bar goes, and its window with it: a bar is never left to a window
    // that its own DestroyWindow may keep (a combo box's list only hides there), nor outlives it.
    void OnFinalRelease() override;

    // ---- controls ----

    CXTPControls* GetControls() const { return m_pControls; }
    int GetControlCount() const;
    // Null out of range.
    CXTPControl* GetControl(int nIndex) const;

    // ---- identity ----

    XTPBarType GetType() const { return m_barType; }
    void SetType(XTPBarType barType) { m_barType = barType; }
    XTPBarPosition GetPosition() const { return m_barPosition; }
    void SetPosition(XTPBarPosition barPosition) { m_barPosition = barPosition; }
    UINT GetBarID() const { return m_nBarID; }
    void SetBarID(UINT nID) { m_nBarID = nID; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    DWORD GetFlags() const { return m_dwFlags; }
    // flags = (flags | dwAdd) & ~dwRemove
    void SetFlags(DWORD dwAdd, DWORD dwRemove = 0);
    XTPButtonStyle GetDefaultButtonStyle() const { return m_buttonStyle; }
    void SetDefaultButtonStyle(XTPButtonStyle style) { m_buttonStyle = style; }
    // 0 by position, 1 vertical, 2 horizontal.
    int GetTextOrientation() const { return m_nTextOrientation; }
    void SetTextOrientation(int nOrientation) { m_nTextOrientation = nOrientation; }

    int GetMRUWidth() const { return m_nMRUWidth; }
    void SetMRUWidth(int nMRUWidth) { m_nMRUWidth = nMRUWidth; }
    // The icon column of a popup bar, the gripper of a tool bar (CBRS_GRIPPER).
    BOOL GetShowGripper() const { return (m_dwStyle & CBRS_GRIPPER) != 0; }
    void SetShowGripper(BOOL bShow);
    // 0 or 1, or 2 to follow the manager's option.
    void SetShowTextBelowIcons(int nShow) { m_nShowTextBelowIcons = nShow; }
    // The bar's own setting, else the manager's option (FALSE without a manager).
    BOOL IsTextBelowIcons() const;
    // Set by the popup layout when the controls needed more than one column.
    BOOL IsMultiColumn() const { return m_bMultiColumn; }
    void SetMultiColumn(BOOL bMultiColumn) { m_bMultiColumn = bMultiColumn; }

    // ---- owners ----

    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    // The manager: the first bar up the parent chain that has one.
    CXTPCommandBars* GetCommandBars() const;
    virtual CXTPCommandBar* GetParentCommandBar() const { return nullptr; }
    // The top bar of the popup chain.
    CXTPCommandBar* GetRootParent() const;
    // The control whose popup this bar is; none for bars that are not popups.
    virtual CXTPControl* GetControlPopup() const { return nullptr; }
    // Own, else the manager's, else the root bar's, else the process-wide one.
    CXTPPaintManager* GetPaintManager() const;
    // Takes a reference; null returns to the inherited one.
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPImageManager* GetImageManager() const;
    void SetImageManager(CXTPImageManager* pImageManager);
    // The frame that hosts the bar: the manager's site, else the root bar's own site, else its
    // owner or parent window, else the application's main window.
    CWnd* GetSite() const;
    void SetSite(CWnd* pSite) { m_pSite = pSite; }
    // The window told of the bar's events: the owner set (SetOwner) on the first bar up the chain
    // that has one, else the site.
    CWnd* GetOwnerSite() const;

    // ---- state ----

    virtual BOOL IsCustomizable() const { return m_bCustomizable; }
    void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
    // The manager is in customise mode.
    BOOL IsCustomizeMode() const;
    // The window reads right to left (WS_EX_LAYOUTRTL or WS_EX_RTLREADING).
    BOOL IsLayoutRTL() const;
    BOOL IsTrackingMode() const { return m_nTrackingMode != 0; }
    virtual BOOL IsPopupBar() const { return FALSE; }
    // A tool bar hosting one child window below a caption band; the themes draw its gripper as
    // that band, and it resizes by its own rule while dragged by an edge.
    virtual BOOL IsDialogBar() const { return FALSE; }
    virtual BOOL IsVisible() const { return FALSE; }
    // Shows or hides a bar that can be (tool bars); nothing here.
    virtual void SetVisible(BOOL /*bVisible*/) {}
    // Whether the bar may go to that position; FALSE here.
    virtual BOOL CanDock(XTPBarPosition /*barPosition*/) { return FALSE; }
    // The bar's size for that length and CalcDynamicLayout mode (LM_ bits); (0, 0) here.
    virtual CSize CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/) { return CSize(0, 0); }
    // Loads buttons from a tool-bar resource (tool bars); FALSE here.
    virtual BOOL LoadToolBar(UINT /*nIDResource*/, BOOL /*bLoadIcons*/ = TRUE) { return FALSE; }
    // Captions underline their mnemonics: TRUE without a manager, else the manager's cue state.
    virtual BOOL IsKeyboardCuesVisible() const;

    // ---- sizes ----

    virtual CSize GetIconSize() const;
    void SetIconSize(CSize szIcon) { m_szIcon = szIcon; }
    virtual CSize GetButtonSize() const;
    void SetButtonSize(CSize szButton) { m_szButton = szButton; }
    // The icon size of large buttons: the options' large icon size, else the automatic large one.
    CSize GetLargeIconSize() const;
    virtual CRect GetBorders();

    // ---- redrawing ----

    // The whole bar without a rectangle.
    virtual void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = TRUE);
    // Marks the bar for a redraw at the next idle pass.
    virtual void DelayRedraw();
    // Tracking mode has just started or ended (the mode is already stored). The controls whose
    // state changes redraw themselves and the manager redraws the keyboard cues, so here only a
    // running cross-fade is cut when tracking ends; a bar that draws more by the tracking state
    // redraws that here.
    virtual void RedrawTrackingChange();
    // Marks the bar for a new layout at the next idle pass.
    void DelayLayout() { m_nIdleFlags |= xtpIdleLayout; }
    // While locked, redraws only mark the bar.
    void LockRedraw() { ++m_nLockRedraw; }
    void UnlockRedraw();
    DWORD GetIdleFlags() const { return m_nIdleFlags; }
    void EnableAnimation(BOOL bEnable = TRUE) { m_bAnimate = bEnable; }
    BOOL IsAnimationEnabled() const { return m_bAnimate; }
    // The kind of animation the bar asks for (the ribbon sets 1); kept, read by nothing yet.
    void SetAnimationType(int nType) { m_nAnimationType = nType; }
    int GetAnimationType() const { return m_nAnimationType; }
    CXTPCommandBarAnimation* GetAnimation() const { return m_pAnimation; }
    // Whether the next popup opened from this bar animates: set when a bar that is no popup enters
    // tracking, cleared once a popup animated, so that popups opened meanwhile appear at once.
    BOOL IsAnimateNextPopup() const { return m_bAnimateNextPopup; }
    void SetAnimateNextPopup(BOOL bAnimate) { m_bAnimateNextPopup = bAnimate; }

    // ---- selection ----

    // The controls changed: layout pending, nothing selected or open.
    virtual void OnControlsChanged();
    // nState: 0 by the mouse, else by the keyboard (at least 2). FALSE when nothing changed.
    virtual BOOL SetSelected(int nSelected, int nState = FALSE);
    int GetSelectedIndex() const { return m_nSelected; }
    CXTPControl* GetSelected() const { return GetControl(m_nSelected); }
    void ClearSelection() override { SetSelected(-1); }
    // Tells the site, sets the manager's help id and the status text.
    virtual void OnControlSelected(int bSelected, CXTPControl* pControl);
    // -1 closes the open popup; opening one enters tracking mode 2. FALSE when nothing changed or
    // the control could not open.
    BOOL SetPopuped(int nPopuped, BOOL bKeyboard = FALSE);
    int GetPopupedIndex() const { return m_nPopuped; }
    int GetLastPressed() const { return m_nLastPressed; }
    void SetLastPressed(int nIndex) { m_nLastPressed = nIndex; }

    // ---- tracking ----

    // Shows the bar as the popup of the control (popup bars only); FALSE here.
    virtual BOOL Popup(CXTPControlPopup* /*pControlPopup*/, BOOL /*bSelectFirst*/ = FALSE) { return FALSE; }

    // 0 leaves tracking, 1 tracks, 2 tracks with a popup open. FALSE when nothing changed (a bar
    // already tracking only stores the new mode).
    virtual BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE);
    int GetTrackingMode() const { return m_nTrackingMode; }
    // Ends the bar's tracking.
    void OnTrackLost() override { SetTrackingMode(FALSE); }
    virtual void OnRecalcLayout() {}
    virtual void EnsureVisible(CXTPControl* /*pControl*/) {}
    // The command-state pass of the idle loop (visible bar windows only): document-template
    // visibility, the controls' command UI, then the pending redraw and layout.
    virtual void OnIdleUpdate();
    // The key of a tracking bar: 1 consumed, 2 passed on.
    virtual int OnHookKeyDown(UINT nChar, LPARAM lParam);
    // A key code (XTPSpecialKey); FALSE when the bar has no use for it.
    virtual BOOL ProcessSpecialKey(XTPSpecialKey key);
    // Whether the frame shows the bar in its caption (a ribbon's frame does).
    virtual BOOL IsFrameCaptionBar() const { return FALSE; }
    // A ribbon bar answers for its caption: whether it is one, whether desktop composition shows
    // its frame as glass, and the caption area in client coordinates.
    virtual BOOL IsRibbonBar() const { return FALSE; }
    virtual BOOL IsDwmEnabled() const { return FALSE; }
    virtual CRect GetRibbonCaptionRect() const { return CRect(0, 0, 0, 0); }
    // Whether the command-UI routing of this root bar and its sub-bars is held back (a bar whose
    // controls are being rebuilt answers TRUE); the controls' own idle updates still run.
    virtual BOOL IsUpdateSuspended() const { return FALSE; }
    // A screen point inside the window rectangle (and its region, when it has one).
    BOOL IsPointInsideBar(CPoint point) const;
    void SetInputLock(int nLock) { m_nInputLock = nLock; }
    // The window that had the focus when tracking began (it gets it back when tracking ends).
    HWND GetFocusWnd() const { return m_hwndFocus; }
    void SetFocusWnd(HWND hWnd) { m_hwndFocus = hWnd; }
    BOOL IsMouseStartedTracking() const { return m_bMouseStartedTracking; }
    int GetKeyboardSelect() const { return m_nKeyboardSelect; }
    // Horizontal for keys: docked top or bottom, floating, or a popup tool bar.
    BOOL IsHorizontalKeys() const;
    // The control that the typed character selects, from after the selection; bUnique when no other
    // control offers the same key with the same strength.
    CXTPControl* FindAccelControl(TCHAR chKey, BOOL& bUnique) const;
    // Adds this bar's controls that offer the key to the search, visiting them once from after the
    // selection (else from the first control). Captions without a marked letter offer their first
    // letter when bFirstLetters; bShownCaptionsOnly passes over controls whose caption does not show.
    void SearchAccessKey(TCHAR chKey, XTP_ACCESSKEY_SEARCH& search, BOOL bFromSelected = TRUE,
                         BOOL bFirstLetters = TRUE, BOOL bShownCaptionsOnly = FALSE) const;

    // Gives the controls the manager's shortcut texts for their commands (when asked to).
    virtual void UpdateShortcuts();

    // ---- keyboard tips and tooltips ----

    // Adds the tips of this bar to the manager's (AddKeyboardTip): one per control with a caption
    // that keyboard navigation reaches, and on a root bar one per other visible tool bar.
    virtual void CreateKeyboardTips();
    // The tip's letters were typed: its control is activated from the keyboard, its tool bar takes
    // keyboard tracking.
    virtual void OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip);
    // Whether the bar's own tips take the key first (the ribbon's do).
    virtual BOOL PreviewKeyboardTip(UINT /*nVirtKey*/) { return FALSE; }
    // The manager's tips, when this bar shows them, go.
    void HideKeyboardTips();
    // The level of the tips this bar shows; 0 when it shows none.
    int GetKeyboardTipsLevel() const;
    // The control under the point, with its tooltip and description.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The manager's tooltips while the window lives; null without a manager.
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

    // ---- customise drag and drop ----

    // The index a control dropped at the point (client coordinates) takes, whether it falls after
    // that control, and the insert mark's rectangle; -1 when the bar has no customisable control.
    int FindDropIndex(CPoint point, CRect& rcMarker, BOOL& bAfter) const;
    // Whether the bar takes the control (it does here); the insert mark follows the point.
    virtual BOOL OnCustomizeDragEnter(CXTPControl* pDataObject, CPoint point);
    virtual void OnCustomizeDragLeave();
    virtual void OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point);
    // Drops (a copy of) pDataObject at ptDrop (dragged from ptDrag, client coordinates); dropEffect
    // becomes DROPEFFECT_LINK | DROPEFFECT_COPY (5)
    // when only the grouping changed.
    virtual void OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrag, CPoint ptDrop);
    CRect GetInsertMark() const { return m_rcMarker; }

    // ---- painting ----

    // Background, then each visible control, then the insert mark.
    virtual void DrawCommandBar(CDC* pDC, CRect rcClipBox);
    virtual void FillCommandBar(CDC* pDC);

    // ---- the mouse manager's side ----

    HWND GetTrackHwnd() const override { return m_hWnd; }
    int IsPointInside(CPoint point) override { return IsPointInsideBar(point) ? 1 : 0; }
    void OnTrackMouseMove(CPoint point) override { OnMouseMoveBar(0, point); }
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // Leaves tracking, removes every control and destroys the window.
    virtual void DestroyBar();

    // Where a modally tracked popup stores the chosen command; null when nobody waits.
    void SetReturnCmd(int* pReturnCmd) { m_pReturnCmd = pReturnCmd; }
    int* GetReturnCmd() const { return m_pReturnCmd; }

    // ---- menus and copies ----

    // Converts a menu into controls (after removing every control with bRemoveAll); FALSE for a
    // handle that is no menu. The frame then lays out again.
    virtual BOOL LoadMenu(CMenu* pMenu, BOOL bRemoveAll = TRUE);
    // Type, position, id, flags, style, title and sizes, then the controls.
    virtual void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE);
    // A new bar of the same run-time class copied from this one (one reference, the caller's).
    virtual CXTPCommandBar* Clone(BOOL bRecursive = FALSE);

    // ---- layout persistence (XTPCommandBarsLayout.h) ----

    // The bar's keys in their stored order, ending in the "Controls" section. Loading with a
    // parameter record makes the record's manager the bar's.
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // Adds the bar (once) and every bar below it to the list. A bar that is not a tool bar and
    // whose id is 0 or a collected one takes the next id from nNextID.
    virtual void CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                    XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam);
    // Links the popups of the controls, then of the original controls, to the bars of the list
    // their loaded ids name; each bar linked resolves in turn.
    virtual void ResolveCommandBars(CXTPCommandBarList& list);

    // ---- accessibility ----

    CCmdTarget* GetCmdTarget() override { return this; }
    IUnknown* GetInterface(const void* iid) override;
    HRESULT GetAccessibleChildCount(LONG* pcountChildren) override;
    // Child n is the control at index n - 1.
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    // Outside the window: nothing; else the control under the point, or the bar itself.
    HRESULT AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnMouseMoveBar(UINT nFlags, CPoint point);
    virtual void OnLButtonDownBar(UINT nFlags, CPoint point);
    virtual void OnTimerBar(UINT_PTR nIDEvent);
    void OnPaintBar();
    void OnIdleUpdateCmdUI();
    // The control under a client point.
    CXTPControl* HitTestControl(CPoint point) const;

    BOOL m_bHoverSelect = TRUE;
    BOOL m_bHideCaret = TRUE;
    int m_nMRUWidth = 32767;
    int m_nSelected = -1;
    int m_nPopuped = -1;
    HWND m_hwndFocus = NULL;
    UINT m_nBarID = 0;
    int m_nTrackingMode = 0;
    DWORD m_nIdleFlags = 0;
    DWORD m_dwFlags = 0;
    DWORD m_dwStyle;
    CString m_strTitle;
    XTPBarType m_barType = xtpBarTypeNormal;
    CXTPControls* m_pControls;
    XTPBarPosition m_barPosition = xtpBarNone;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CSize m_szIcon;
    CSize m_szButton;
    int m_nShowTextBelowIcons = 2; // 2: the manager's setting
    int m_nInputLock = 0;
    int m_nKeyboardSelect = 0;
    BOOL m_bCustomizable = TRUE;
    CRect m_rcMarker;
    int* m_pReturnCmd = nullptr;
    BOOL m_bMouseStartedTracking = FALSE;
    int m_nLockRedraw = 0;
    CXTPImageManager* m_pImageManager = nullptr;
    CXTPPaintManager* m_pPaintManager = nullptr;
    XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
    CXTPCommandBarAnimation* m_pAnimation;
    int m_nLastPressed = -1;
    int m_nTextOrientation = 0;
    BOOL m_bAnimate = FALSE;
    int m_nAnimationType = 0;
    BOOL m_bAnimateNextPopup = FALSE;
    CWnd* m_pSite = nullptr;
    BOOL m_bMultiColumn = FALSE;
    CXTPToolTipContext* m_pToolTipContext = nullptr; // one reference held
};
