// CXTPControlCustom: a window of the program's placed in a command bar as if it were a control. The
// bar lays it out at the child's size plus the borders; when the control takes its rectangle the
// child becomes a child window of the bar, moved inside the borders, and it is shown and hidden,
// enabled and disabled with the control. While the child shows, it paints itself and takes the
// clicks; without one (or with it hidden) the control sizes and draws as a plain button.
//
// In a vertical layout the vertical option decides: 0 hides the control (hide flag 4), 1 changes
// nothing, 2 keeps its place but hides the child.
//
// Its hookable part serves an owner that hooks the child (CXTPHookManager::SetHook): the child's
// mouse moves then reach the bar, so that hot tracking follows the mouse over the child.
//
// A stored layout keeps the child's window id; loading finds the window again by that id among the
// children of the manager's site, then of the manager's bars.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/common/hooks/XTPHookManager.h"

class CXTPPropExchange;

// What a vertical layout does to a custom control.
enum XTPControlCustomVerticalOptions
{
    xtpVerticalHide = 0,   // the control is hidden
    xtpVerticalShow = 1,   // nothing changes
    xtpVerticalButton = 2, // the control keeps its place, the child is hidden
};

class CXTPControlCustom : public CXTPControlButton, public CXTPHookManagerHookAble
{
    DECLARE_SERIAL(CXTPControlCustom)

public:
    CXTPControlCustom();
    ~CXTPControlCustom() override;

    // The hosted window (null: none); its size and window id become the control's.
    void SetControl(CWnd* pWnd);
    HWND GetControlHwnd() const { return m_hwndClient; }
    // Space around the child inside the control (each side's width).
    void SetBorders(const CRect& rcBorders) { m_rcBorders = rcBorders; }
    CRect GetBorders() const { return m_rcBorders; }
    void SetSize(CSize szControl) { m_szControl = szControl; }
    CSize GetControlSize() const { return m_szControl; }
    void SetVerticalOptions(XTPControlCustomVerticalOptions options) { m_nVerticalOptions = options; }
    // An XTPControlCustomVerticalOptions value (a stored layout may hold another, which changes nothing).
    int GetVerticalOptions() const { return m_nVerticalOptions; }
    UINT GetControlId() const { return m_nControlId; }
    // Whether the child may show (cleared on removal and, with option 2, in vertical layouts).
    BOOL IsChildShown() const { return m_bChildShown; }

    // Shows the child when the control is visible on a bar with a window, else hides it; only a child
    // of the bar's window, and not while the collection is being rebuilt.
    void ShowChild();

    void SetEnabled(BOOL bEnabled) override;
    BOOL SetHideFlags(DWORD dwFlags) override;
    void SetRect(CRect rcControl) override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnBeforeLayout(DWORD dwMode) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void OnRemoved() override;
    void OnActionChanged(int nProperty) override;
    // Only popup bars take a custom control.
    BOOL CanCustomizeDrop(CXTPCommandBar* pTargetBar) const override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

    // Mouse moves of a hooked child go to the bar; every message goes on to the window.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

protected:
    // The child shows now (a window, visible).
    BOOL IsChildVisible() const;
    // The window of the id among the children of the manager's site, then of its bars; never the
    // window hwndBar or one that holds it.
    static HWND FindChildWindow(CXTPCommandBars* pCommandBars, UINT nId, HWND hwndBar);

    HWND m_hwndClient = NULL;
    CRect m_rcBorders;
    BOOL m_bChildShown = TRUE;
    CSize m_szControl;
    int m_nVerticalOptions = xtpVerticalHide;
    UINT m_nControlId = 0;
};
