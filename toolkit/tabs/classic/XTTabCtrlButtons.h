// The Office themes' scroll buttons of a single row of tabs: left and right arrows (and an optional
// close button) in a small window at the right end of the row, which takes the place of the common
// control's up-down arrows (it subclasses them when they exist).
#pragma once

#include "platform/framework/Afx.h"

class CXTTabBase;
class CXTTabCtrlButtons;

// Kind and state bits of one button.
enum XTTabButtonFlags : DWORD
{
    xtTabButtonLeft = 0x2,
    xtTabButtonRight = 0x4,
    xtTabButtonClose = 0x8,
    xtTabButtonDisabled = 0x100,
    xtTabButtonPressed = 0x1000,
    xtTabButtonHot = 0x4000,
};

// Shown-buttons mask.
enum XTTabButtonsShown : DWORD
{
    xtTabShowArrows = 0x1,
    xtTabShowClose = 0x2,
};

// The command the close button sends to the tab control.
#define XT_IDC_TAB_CLOSE 106

class CXTTabCtrlButton
{
public:
    CRect m_rc;
    DWORD m_dwFlags = 0;
    CWnd* m_pTabCtrl = nullptr;
    CXTTabCtrlButtons* m_pButtons = nullptr;

    BOOL IsKind(DWORD dwKind) const { return (m_dwFlags & dwKind) != 0; }
    BOOL IsEnabled() const { return !(m_dwFlags & xtTabButtonDisabled); }
    BOOL IsPressed() const { return (m_dwFlags & xtTabButtonPressed) != 0; }
    BOOL IsHot() const { return (m_dwFlags & xtTabButtonHot) != 0; }
    // Sets or clears state bits; TRUE when that changed something.
    BOOL SetState(DWORD dwState, BOOL bOn);
};

class CXTTabCtrlButtons : public CWnd
{
public:
    CXTTabCtrlButtons();
    ~CXTTabCtrlButtons() override;

    void SetTabCtrl(CXTTabBase* pTabCtrlBase);
    // Takes over the control's up-down child, or makes a window of its own when there is none.
    BOOL SubclassUpDown();
    void ShowButtons(BOOL bShow);
    // Which buttons are shown (xtTabShowArrows, xtTabShowClose).
    void SetShownButtons(DWORD dwShown);
    DWORD GetShownButtons() const { return m_dwFlags; }
    BOOL IsButtonsVisible() const { return m_bShow; }
    int GetButtonsWidth() const;
    // The buttons' rectangles and enabled states, for the window's current size.
    void LayoutButtons();

    CXTTabCtrlButton m_btnClose;
    CXTTabCtrlButton m_btnLeft;
    CXTTabCtrlButton m_btnRight;

protected:
    CXTTabCtrlButton* ButtonAt(CPoint point);
    BOOL IsShown(const CXTTabCtrlButton& button) const;
    void PlaceWindow();
    void UpdateHotState(CPoint point);
    // The press of one button: its capture loop.
    void TrackButton(CXTTabCtrlButton* pButton);
    // Scrolls the tabs one step for an arrow.
    void Scroll(CXTTabCtrlButton* pButton);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpWndPos);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    DWORD m_dwFlags = xtTabShowArrows;
    CWnd* m_pTabCtrl = nullptr;
    CXTTabBase* m_pTabCtrlBase = nullptr;
    BOOL m_bShow = FALSE;
    HWND m_hwndSubclassed = NULL;
    HWND m_hwndPrimary = NULL;
};
