// CXTPDialogBar: a tool bar that hosts one child window below a caption band. The caption shows a
// title and, when it has commands, opens a popup bar of them; a hide button closes the bar. Docked
// or floating, the bar is resized by dragging its free edges, never below its minimum size.
#pragma once

#include "toolkit/commandbars/bars/XTPToolBar.h"

class CXTPPopupBar;

// The caption band's control: shows the caption text and opens the caption popup when that holds
// controls. Known as CXTPDialogBar::CControlCaptionPopup.
class CXTPDialogBarControlCaptionPopup : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CXTPDialogBarControlCaptionPopup)

public:
    CXTPDialogBarControlCaptionPopup();
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

    BOOL HasPopup() const { return m_bHasPopup; }
    void SetHasPopup(BOOL bHasPopup) { m_bHasPopup = bHasPopup; }

private:
    BOOL m_bHasPopup = FALSE;
};

// The caption's close button: hides the bar. Known as CXTPDialogBar::CControlButtonHide.
class CXTPDialogBarControlButtonHide : public CXTPToolBarControlButtonHide
{
    DECLARE_DYNCREATE(CXTPDialogBarControlButtonHide)

public:
    void Draw(CDC* pDC) override;
    // The button never begins a group.
    void SetBeginGroup(BOOL /*bBeginGroup*/) override {}
};

class CXTPDialogBar : public CXTPToolBar
{
    DECLARE_SERIAL(CXTPDialogBar)

public:
    using CControlCaptionPopup = CXTPDialogBarControlCaptionPopup;
    using CControlButtonHide = CXTPDialogBarControlButtonHide;

    static constexpr int kCaptionPopupId = XTP_ID_DIALOGBAR_CAPTION;
    // The floating form's length: wide enough never to wrap.
    static constexpr int kFloatingLength = 32000;

    CXTPDialogBar();
    ~CXTPDialogBar() override;

    BOOL IsDialogBar() const override { return TRUE; }

    // ---- the child and the caption ----

    // The bar keeps only the window's handle; the layout places the window inside the borders.
    void SetChild(CWnd* pChildWnd);
    HWND GetChildHwnd() const { return m_hwndChild; }
    // Shown in the caption; the bar's title when empty.
    void SetCaption(LPCTSTR lpszCaption);
    CString GetCaption() const { return m_strCaption; }
    void SetCaptionVisible(BOOL bVisible) { m_bCaptionVisible = bVisible; }
    BOOL IsCaptionVisible() const { return m_bCaptionVisible; }
    void EnableCaptionPopup(BOOL bEnable) { m_bCaptionPopup = bEnable; }
    BOOL IsCaptionPopupEnabled() const { return m_bCaptionPopup; }
    // The commands the caption opens.
    CXTPPopupBar* GetCaptionPopupBar() const { return m_pPopupBar; }
    int GetCaptionHeight() const { return m_nDialogCaptionHeight; }

    // ---- sizes ----

    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
    BOOL IsResizable() const { return m_bResizable; }
    void SetMinimumSize(CSize szMin) { m_szMinSize = szMin; }
    CSize GetMinimumSize() const { return m_szMinSize; }
    void SetChildBorders(CRect rcBorders) { m_rcBorders = rcBorders; }
    // The child area's size when docked and when floating.
    void SetSize(CSize szChild) { m_szDockingClient = m_szFloatingClient = szChild; }
    CSize GetDockingClientSize() const { return m_szDockingClient; }
    CSize GetFloatingClientSize() const { return m_szFloatingClient; }
    // The child borders with the caption band added to the top.
    CRect GetClientBorders();

    // The focus is in the bar or its child (updated by the idle pass).
    BOOL IsActive() const { return m_bActive; }

    // ---- overrides ----

    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CSize CalcToolBarLayout(int nLength, DWORD dwMode) override;
    // A dragged edge: sizes below the minimum are ignored.
    void SetTrackedSize(CRect rcWindow, int nHitTest) override;
    // Only the caption band is the bar's: 1 there, -2 elsewhere (the child takes its own input).
    int IsPointInside(CPoint point) override;
    void OnIdleUpdate() override;
    void Copy(CXTPCommandBar* pBar, BOOL bRecursive = FALSE) override;
    CXTPCommandBar* Clone(BOOL bRecursive = FALSE) override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;

    // The sizing code of a screen point (WM_NCHITTEST of a resizable bar); -2 when no edge is there.
    LRESULT HitTestSizing(CPoint ptScreen) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Both layouts, from the child area's size.
    CSize CalcDialogBarLayout(int nLength, DWORD dwMode, CSize szClient);
    // The caption band as the paint manager measures it in the bar's font: the gripper's width at
    // the band's left and the band's height.
    CSize MeasureCaptionBand();
    // Places the hide button and the caption control on the caption band of a bar of width cx, the
    // caption right of a gripper nGripper wide.
    void PlaceCaptionControls(int cx, int nGripper);
    // Moves the child inside the client borders.
    void PlaceChild();

    CRect m_rcBorders{3, 3, 3, 3};
    BOOL m_bResizable = TRUE;
    CSize m_szMinSize{50, 50};
    BOOL m_bCaptionVisible = TRUE;
    BOOL m_bCaptionPopup = TRUE;
    int m_nDialogCaptionHeight = 0;
    CSize m_szDockingClient{200, 200};
    CSize m_szFloatingClient{200, 200};
    HWND m_hwndChild = NULL;
    CString m_strCaption;
    CXTPPopupBar* m_pPopupBar = nullptr;
    BOOL m_bActive = FALSE;
};
