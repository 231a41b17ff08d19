// CXTPPopupBar: the popup menu bar (bar type 2 at the popup position), opened by a popup control
// or at a point. CXTPPopupToolBar: the same bar with type 1, its controls laid out as a tool bar's.
//
// A popup's window exists only while it tracks: Popup creates, places and shows it, and leaving
// tracking destroys it (the bar object stays with its control for the next time).
#pragma once

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPControlPopup;
class CXTPToolBar;

// A popup's tear-off drag made a floating tool bar (wParam: the bar, lParam: the popup); sent to the
// site.
#define WM_XTP_TEAROFFDONE 0x2867

// The button at the bottom of a popup that hides rarely used items; it expands the popup. Known as
// CXTPPopupBar::CControlExpandButton (run-time classes need a name of their own).
class CXTPPopupBarExpandButton : public CXTPControlButton
{
    DECLARE_DYNCREATE(CXTPPopupBarExpandButton)

public:
    CXTPPopupBarExpandButton();
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnExecute() override;
    // Resting on the button keeps it selected, so that the popup's expand timer can run out.
    void OnMouseHover() override {}
};

class CXTPPopupBar : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPPopupBar)

public:
    using CControlExpandButton = CXTPPopupBarExpandButton;
    static constexpr int kExpandButtonId = 9150;
    static constexpr int kScrollButtonHeight = 16;
    enum
    {
        kTimerScrollDown = 5001,
        kTimerScrollUp = 5002,
        kTimerTearOff = 5003,
        kTimerExpand = 5004,
    };

    CXTPPopupBar();

    // A new popup bar of the configured class (one reference, the caller's), owned by pCommandBars.
    static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);
    // The class CreatePopupBar makes; null (or a class that is no popup bar) restores CXTPPopupBar.
    static void SetPopupBarClass(CRuntimeClass* pClass);
    static CRuntimeClass* GetPopupBarClass();

    BOOL IsPopupBar() const override { return TRUE; }
    CXTPCommandBar* GetParentCommandBar() const override;
    CXTPControl* GetControlPopup() const override;
    void SetControlPopup(CXTPControlPopup* pControl) { m_pControlPopup = pControl; }
    // Popup bars take the paint manager's borders; popup tool bars their own.
    CRect GetBorders() override;
    void SetBorders(CRect rcBorders) { m_rcBorders = rcBorders; }

    BOOL IsDoubleGripper() const { return m_bDoubleGripper; }
    void SetDoubleGripper(BOOL bDouble = TRUE) { m_bDoubleGripper = bDouble; }
    BOOL IsContextMenu() const { return m_bContextMenu; }
    void SetContextMenu(BOOL bContextMenu = TRUE) { m_bContextMenu = bContextMenu; }
    BOOL GetShowShadow() const { return m_bShowShadow; }
    void SetShowShadow(BOOL bShow) { m_bShowShadow = bShow; }
    BOOL IsTearOffPopup() const { return m_bTearOffPopup; }
    void SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth = 400);
    void DisableTearOff() { m_bTearOffPopup = FALSE; }
    DWORD GetPopupFlags() const { return m_popupFlags; }
    // The opening direction of a popup shown at a point: bit 1 to the left of it, bit 2 downward.
    void SetPopupFlags(DWORD dwFlags) { m_popupFlags = dwFlags; }
    // What a modal popup menu was asked for: TPM_RIGHTBUTTON, TPM_NONOTIFY and TPM_RECURSE.
    void SetTrackPopupFlags(UINT nFlags)
    {
        m_nTrackPopupFlags = nFlags & (TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RECURSE);
    }
    UINT GetTrackPopupFlags() const { return m_nTrackPopupFlags; }

    // ---- opening and placing ----

    BOOL Popup(CXTPControlPopup* pControlPopup, BOOL bSelectFirst = FALSE) override;
    // A context menu: at (x, y), leaving lpExclude (screen coordinates) uncovered when given.
    BOOL PopupWithExcludeRect(int x, int y, LPCRECT lpExclude = nullptr);
    virtual BOOL CreatePopupWindow();
    // The opening direction and the anchor from the popup control and its bar.
    virtual void UpdateFlags();
    // The window rectangle for a popup of that size anchored at pt.
    virtual CRect CalcPopupPosition(CPoint pt, CSize sz);
    virtual void AdjustExcludeRect(CRect& rc, BOOL bVertical);
    // Places the window at CalcPopupPosition's rectangle and shows it.
    void UpdatePosition(CSize sz);
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // Sets the popup's region and plays its appearance (see GetAnimationType).
    virtual void AnimatePopup();
    // 2 unfold, 3 slide, 4 fade, 5 none: from the manager's option (none without a manager or over
    // another popup).
    int GetAnimationType() const;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL DestroyWindow() override;
    BOOL IsVisible() const override;
    void DelayRedraw() override { Redraw(); }
    void OnControlsChanged() override;
    void OnRecalcLayout() override;

    // The first visible control marked as the default item: its index (bIndex) or its id; -1 when
    // none.
    int GetDefaultItem(BOOL bIndex = TRUE) const;
    // Shows the items hidden as rarely used.
    void ExpandBar();
    // Hides the rarely used items (unless expanded or all are rarely used).
    void UpdateExpanding();
    BOOL HasHiddenItems() const { return m_bCollapsed; }
    CXTPControl* GetExpandButton() const;
    // Places the controls shown while scrolling, from the first visible one or back from the last.
    void CalcScrollLayout(BOOL bFromBottom = FALSE);
    // The scroll buttons' rectangles; empty when not shown.
    CRect GetScrollButtonRect(BOOL bTop) const { return bTop ? m_rcScrollUp : m_rcScrollDown; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisible() const { return m_nLastVisible; }
    BOOL IsTearOffSelected() const { return m_bTearOffSelected; }
    // 0 none, 1 width and height, 2 height only: the resizable gallery's.
    int GetPopupLayoutMode() const { return m_nResizeMode; }
    CRect GetResizeGripperRect() const { return m_rcResizeGripper; }
    // Whether a client point is on the resize gripper: anywhere in its strip for height only, else
    // in the square at its trailing end.
    BOOL IsResizeGripperHit(CPoint point) const;
    CRect GetTearOffGripperRect() const { return m_rcTearOffGripper; }

    BOOL SetSelected(int nSelected, int nState = FALSE) override;
    void EnsureVisible(CXTPControl* pControl) override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    BOOL IsExpanded() const { return m_bExpanded; }
    CRect GetExcludeRect() const { return m_rcExclude; }
    CPoint GetPopupPoint() const { return m_ptPopup; }
    BOOL IsScrolling() const { return m_bScrolling; }
    // The bar's own choice of size: no re-layout, no scrolling.
    void SetFixedSize(BOOL bFixed) { m_bFixedSize = bFixed; }

    // The bar's copy, then the tear-off settings, the shadow, the borders and the context-menu mark
    // (the double gripper is not copied).
    void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE) override;

    // The bar's keys, then the tear-off settings, the borders and shadow (schema 4 on), the double
    // gripper (9 on) and the context-menu mark (19 on). Data older than schema 20 shows the gripper.
    void DoPropExchange(CXTPPropExchange* pPX) override;
    CString GetTearOffCaption() const { return m_strTearOffCaption; }
    UINT GetTearOffID() const { return m_nTearOffID; }
    int GetTearOffWidth() const { return m_nTearOffWidth; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Re-layout allowed: the manager's option, or the bar's own size.
    BOOL IsRelayoutAllowed() const;
    void OnMouseMoveBar(UINT nFlags, CPoint point) override;
    void OnTimerBar(UINT_PTR nIDEvent) override;
    void OnLButtonDownBar(UINT nFlags, CPoint point) override;
    // Resizes the gallery with the mouse until the button goes up (Esc restores the size).
    void TrackResize(CPoint ptStart);
    // The tear-off drag from the gripper, until the button goes up or Esc.
    void TrackTearOff(CPoint ptStart);
    // The floating bar of the tear-off id, shown, or made with copies of the popup's controls.
    CXTPToolBar* TearOffBar();
    // The visible controls (hidden by scrolling or not), in order.
    void GetScrollControls(CArray<CXTPControl*, CXTPControl*>& arrControls) const;

    CRect m_rcScrollUp;
    CRect m_rcScrollDown;
    BOOL m_bScrollUpTimer = FALSE;
    BOOL m_bScrollDownTimer = FALSE;
    CSize m_szPopup;
    // Draws the popup as it is now into a bitmap of the window's size (selected into dc).
    void DrawPicture(CDC& dc, CBitmap& bitmap, CSize sz);

    BOOL m_bScrolling = FALSE;
    int m_nFirstVisible = 0;
    int m_nLastVisible = 0;
    BOOL m_bFixedSize = FALSE;
    CXTPControlPopup* m_pControlPopup = nullptr;
    CPoint m_ptPopup;
    CRect m_rcExclude;
    DWORD m_popupFlags = 0;
    BOOL m_bInLayout = FALSE;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bExpanding = FALSE;
    BOOL m_bTearOffPopup = FALSE;
    CRect m_rcTearOffGripper;
    CRect m_rcResizeGripper;
    int m_nResizeMode = 0;
    BOOL m_bTearOffSelected = FALSE;
    UINT_PTR m_nTearOffTimer = 0;
    BOOL m_bTearOffTracking = FALSE;
    CSize m_szTearOffBar;
    CString m_strTearOffCaption;
    UINT m_nTearOffID = 0;
    int m_nTearOffWidth = 0;
    BOOL m_bShowShadow = TRUE;
    CRect m_rcBorders = CRect(2, 4, 2, 4);
    BOOL m_bDoubleGripper = FALSE;
    BOOL m_bContextMenu = FALSE;
    UINT m_nTrackPopupFlags = 0;
};

class CXTPPopupToolBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPPopupToolBar)

public:
    CXTPPopupToolBar();
};
