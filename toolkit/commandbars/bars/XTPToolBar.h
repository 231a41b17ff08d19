// CXTPToolBar: the dockable bar of buttons. It docks in one of its frame's four dock bars or floats
// in a window of its own (a caption with a hide button), is dragged and resized by its dock context,
// loads its buttons and icons from a tool-bar resource and keeps its original controls for Reset.
// CreateToolBar makes one a plain child window of a dialog or view that neither docks nor floats.
//
// Its own buttons are temporary controls: the hide button on a floating bar's caption and the expand
// button at its end, whose popup offers the controls that did not fit.
#pragma once

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/common/XTPResource.h"

#include <vector>

class CXTPDockBar;
class CXTPDockContext;
class CXTPPropExchange;

// A tool bar was shown or hidden (wParam: the bar, lParam: its new state); sent to the site.
#define WM_XTP_TOOLBARVISIBLECHANGED 0x2855

// The button on a floating bar's caption that hides the bar. Known as CXTPToolBar::CControlButtonHide
// (run-time classes need a name of their own).
class CXTPToolBarControlButtonHide : public CXTPControlButton
{
    DECLARE_DYNCREATE(CXTPToolBarControlButtonHide)

public:
    CXTPToolBarControlButtonHide();
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Hides the bar (through its manager when it has one).
    void OnExecute() override;
};

// The button at the end of a tool bar offering the controls that did not fit, and the bar's own
// entries. Known as CXTPToolBar::CControlButtonExpand.
class CXTPToolBarControlButtonExpand : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CXTPToolBarControlButtonExpand)

public:
    CXTPToolBarControlButtonExpand();
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Fills the popup from the bar's hidden controls before it opens.
    BOOL OnSetPopup(BOOL bPopup) override;

    // Rebuilds the popup's controls: copies of the controls the layout hid for want of room, then
    // "Add or Remove Buttons" for a customisable bar.
    void BuildExpandPopup();
};

class CXTPToolBar : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPToolBar)

public:
    using CControlButtonHide = CXTPToolBarControlButtonHide;
    using CControlButtonExpand = CXTPToolBarControlButtonExpand;

    static constexpr int kHideButtonId = XTP_ID_TOOLBAR_HIDE;
    static constexpr int kExpandButtonId = XTP_ID_TOOLBAR_EXPAND;
    static constexpr int kAddRemoveButtonsId = XTP_IDS_CUSTOMIZE_ADDORREMOVE;
    static constexpr int kResetToolbarId = XTP_IDS_CUSTOMIZE_RESET;
    // The floating form's border on every side, and the room of the docked expand button.
    static constexpr int kFloatingBorder = 3;
    static constexpr int kExpandButtonSize = 11;
    // The bar's own message (its window class's range) that resets it when it arrives.
    static constexpr UINT WM_RESETTOOLBAR = WM_USER + 0x100;
    // Every docking side, floating, and 32: the bar may hide what does not fit its row.
    static constexpr DWORD kDefaultFlags = 63;

    CXTPToolBar();
    ~CXTPToolBar() override;

    // ---- creation ----

    // A plain child window of a dialog or view: keeps dwStyle & CBRS_ALL as the bar style, the
    // window gets the other bits; no dock context, so the bar neither docks nor floats.
    BOOL CreateToolBar(DWORD dwStyle, CWnd* pParentWnd, UINT nID = AFX_IDW_TOOLBAR);
    // Creates the window when there is none, for the docked (child of pSite) or the floating form.
    virtual BOOL CreateToolBarWindow(CWnd* pSite, BOOL bFloating);

    // ---- buttons ----

    // The RT_TOOLBAR resource of that id and the bitmap of the same id. Id 0 empties the bar and
    // returns FALSE; a missing or short resource returns FALSE and leaves the controls as they were.
    virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
    // The button size and the ids (0 a separator) of RT_TOOLBAR bytes: version, width, height and
    // count words, then the count's ids. FALSE when the bytes are too short for the header or the ids.
    static BOOL ReadToolBarResource(const BYTE* p, DWORD cbSize, CSize& szButton, std::vector<UINT>& ids);
    // Replaces the controls by buttons for the ids (0 begins a group with the next one); the owner
    // site may supply its own control for each (WM_XTP_BEFORECREATECONTROL / AFTERCREATECONTROL).
    BOOL SetButtons(const UINT* pButtons, int nCount);
    // Restores the original controls (the kept set, else the resource) and lays the bar out again.
    // bAsk: the user may be asked first (bars that ask do so).
    virtual void Reset(BOOL bAsk = FALSE);
    // Keeps a copy of the controls as they are now as the originals.
    void CreateOriginalControls();

    // ---- visibility and docking ----

    void SetVisible(BOOL bVisible) override;
    BOOL IsVisible() const override { return m_bVisible; }
    // 0 to 3 dock at the manager's dock bar of that side, 4 floats; FALSE otherwise or without a
    // manager.
    BOOL CanDock(XTPBarPosition barPosition) override;
    CXTPDockBar* GetDockBar() const { return m_pDockBar; }
    void SetDockBar(CXTPDockBar* pDockBar) { m_pDockBar = pDockBar; }
    CXTPDockContext* GetDockContext() const { return m_pDockContext; }
    BOOL IsFloating() const { return m_barPosition == xtpBarFloating; }
    BOOL IsDocked() const { return m_barPosition <= xtpBarRight && m_pDockBar != nullptr; }

    // ---- switches ----

    BOOL IsBuiltIn() const { return m_bBuiltIn; }
    void SetBuiltIn(BOOL bBuiltIn) { m_bBuiltIn = bBuiltIn; }
    BOOL IsTearOff() const { return m_bTearOff; }
    void SetTearOff(BOOL bTearOff) { m_bTearOff = bTearOff; }
    BOOL IsCloseable() const { return m_bCloseable; }
    void SetCloseable(BOOL bCloseable) { m_bCloseable = bCloseable; }
    BOOL IsContextMenuPresent() const { return m_bContextMenuPresent; }
    void SetContextMenuPresent(BOOL bPresent) { m_bContextMenuPresent = bPresent; }
    BOOL IsCustomizeDialogPresent() const { return m_bCustomizeDialogPresent; }
    void SetCustomizeDialogPresent(BOOL bPresent) { m_bCustomizeDialogPresent = bPresent; }
    BOOL IsShowExpandButton() const { return m_bShowExpandButton; }
    void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; }

    // ---- layout ----

    // Floating: 3 pixels each side; docked: the paint manager's borders and the gripper.
    CRect GetBorders() override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // Lays the controls out (with the bar's own buttons) and answers the bar's size.
    virtual CSize CalcToolBarLayout(int nLength, DWORD dwMode);
    // Recomputes the size and lays the frame out again.
    void OnRecalcLayout() override;
    // The hide and expand buttons when the bar has them (null otherwise).
    CXTPControl* GetHideButton() const;
    CXTPControl* GetExpandButton() const;
    // The floating caption's rectangle (client coordinates); empty when docked.
    CRect GetCaptionRect() const;
    // The gripper's rectangle of a docked bar that shows one (client coordinates); else empty.
    CRect GetGripperRect() const;
    // The size a dialog bar (IsDialogBar) takes while its edge (nHitTest) is dragged: here the window rectangle.
    virtual void SetTrackedSize(CRect rcWindow, int /*nHitTest*/) { MoveWindow(rcWindow); }

    // ---- keys and copies ----

    // Without a dock context (a child of a dialog) TAB and SHIFT+TAB move the dialog's focus.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE) override;
    CXTPCommandBar* Clone(BOOL bRecursive = FALSE) override;

    // ---- layout persistence (XTPToolBarPropExchange.cpp) ----

    // The bar's keys, then "BuiltIn", "TearOff", "Closeable" (schema 7 on), "ContextMenuPresent"
    // (8 on) and "CustomizeDialogPresent" (17 on). A menu bar from schema 16 or older is not
    // closeable.
    void DoPropExchange(CXTPPropExchange* pPX) override;
    // FALSE for a bar that may not be customised; else TRUE when it keeps no original controls or
    // its controls differ from them.
    virtual BOOL ShouldSerializeBar();
    // Puts a stored copy of this program-made bar on it. When both keep original controls and those
    // differ (the program changed the bar since): silently nothing (FALSE); a stored bar the user
    // never changed is left out; else the user is asked (string 9177) whether to take the new bar
    // (Yes: nothing changes) or keep the customised one (No: the stored bar is copied, this bar's
    // originals stay). Otherwise the stored bar is copied, with its originals when it has them.
    virtual BOOL ApplySavedBar(CXTPToolBar* pSavedBar, BOOL bSilent = FALSE);

    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDownBar(UINT nFlags, CPoint point) override;
    // The floating window's edge under a screen point (HTTOP, HTBOTTOM, HTLEFT, HTRIGHT); -2 none.
    LRESULT OnNcHitTestBar(CPoint ptScreen);
    // The user may move the bar: it has a dock context and may dock somewhere or float.
    BOOL IsMovable() const;
    // The bar's own button of that id and class, added once as a temporary control at the end.
    CXTPControl* EnsureOwnButton(int nId, CRuntimeClass* pClass);
    // Places the hide and expand buttons on a floating bar's caption.
    void PlaceCaptionButtons(CSize szBar, CXTPControl* pHide, CXTPControl* pExpand);
    // Registers the "XTPToolBar" class (CS_DBLCLKS) once.
    static void RegisterWindowClass();

    CXTPDockBar* m_pDockBar = nullptr;
    CXTPDockContext* m_pDockContext;
    BOOL m_bBuiltIn = TRUE;
    BOOL m_bTearOff = FALSE;
    UINT m_nResourceId = 0; // the tool-bar resource the bar was loaded from
    BOOL m_bInRecalcLayout = FALSE;
    int m_nCaptionHeight = 0; // the floating caption's height, from the last layout
    BOOL m_bShowExpandButton = TRUE;
    BOOL m_bContextMenuPresent = TRUE;
    BOOL m_bVisible = TRUE;
    BOOL m_bCloseable = TRUE;
    BOOL m_bCustomizeDialogPresent = TRUE;

    friend class CXTPDockContext;
    friend class CXTPCommandBars;
};
