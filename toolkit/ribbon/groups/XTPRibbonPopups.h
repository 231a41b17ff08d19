// The popup tool bars that show ribbon content outside the ribbon bar. Each holds what it shows as a
// copy of its own, so that the ribbon's objects stay where they are; the copy is removed and
// released with the popup.
//
// - CXTPRibbonTabPopupToolBar: the groups of a minimised ribbon's tab, opened by the tab strip
//   under the tab. It stands as wide as the ribbon (cut to the monitor's work area), scrolls its
//   groups like the ribbon bar and lights up the group under the mouse.
// - CXTPRibbonGroupPopupToolBar: a collapsed group shown whole, opened by the group's popup button.
// - CXTPRibbonBarMorePopupToolBar: the quick access controls that do not fit on the ribbon.
//
// All three take the ribbon bar's icon and button sizes; the first two its keyboard cues and its
// animation setting too, and they open downward under a control of theirs (flag 0x200000).
#pragma once

#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/ribbon/groups/XTPRibbonScrollableBar.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"

class CXTPControlPopup;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonTab;

// What the ribbon's popup controls do to open: the control takes a new popup bar (and the caller's
// reference; the bar before is released), the bar gets the manager of the control's bar and opens
// for the control, with keyboard selection when that bar was entered from the keyboard. FALSE when
// it could not open.
BOOL XTPRibbonOpenPopupBar(CXTPControlPopup* pControl, CXTPPopupBar* pPopupBar);

class CXTPRibbonTabPopupToolBar : public CXTPPopupToolBar,
                                  public CXTPRibbonScrollableBar,
                                  public IXTPRibbonControlGroupsPaint
{
    DECLARE_DYNAMIC(CXTPRibbonTabPopupToolBar)

public:
    // Groups are laid out with these margins: where the first starts, their top, the room kept on
    // the right.
    static constexpr int kMarginLeft = 4;
    static constexpr int kMarginTop = 3;
    static constexpr int kMarginRight = 6;

    // Shows a copy of the tab (of its run-time class) with the tab's rectangle.
    explicit CXTPRibbonTabPopupToolBar(CXTPRibbonTab* pRibbonTab);
    // The copy's groups leave the bar and the copy is released.
    ~CXTPRibbonTabPopupToolBar() override;

    CXTPRibbonTab* GetRibbonTab() const { return m_pRibbonTab; }
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

    // ---- the groups ----

    // Closes an open control popup; 40 pixels either way, never below 0 (the next layout clamps
    // the other end).
    void ScrollGroups(BOOL bLeft) override;
    CRect GetGroupsRect() const override { return m_rcGroups; }
    // Inside the groups rectangle, the copy's group under the point.
    CXTPRibbonGroup* HitTestGroup(CPoint point) const override;

    // ---- the popup ----

    // As wide as the ribbon bar's window and as high as its groups, under the tab (above it when
    // there is no room below), cut to the work area of the tab's monitor; the groups laid out in
    // it. Also places the popup.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // The rectangle CalcDynamicLayout chose, unchanged.
    CRect CalcPopupPosition(CPoint pt, CSize sz) override;
    // The excluded rectangle is the tab's, not the whole strip's.
    void UpdateFlags() override;
    // A control of a group scrolls into view while the groups overflow.
    void EnsureVisible(CXTPControl* pControl) override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // The tip of a group's control goes below the groups.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The control's segment among its group's joined buttons.
    Segment GetControlSegment(const CXTPControl* pControl) const override;

    // ---- keyboard access (keyboard/XTPRibbonPopupsKeyboard.cpp) ----

    // The ribbon's tips of the copy's groups; those of collapsed groups' controls are made, not
    // shown.
    void CreateKeyboardTips() override;
    // A control hidden by its group's reduction opens the group's popup at its twin.
    void OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip) override;
    // Every key but Escape hides the tips; then the groups' navigation. Escape ends the tracking of
    // every bar when the ribbon did not enter tracking from the keyboard (its keyboard-select word
    // is 0); else the popup bar's handling.
    BOOL ProcessSpecialKey(XTPSpecialKey key) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMoveBar(UINT nFlags, CPoint point) override;

    CXTPRibbonTab* m_pRibbonTab = nullptr; // the copy; one reference held
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CRect m_rcGroups;
};

class CXTPRibbonGroupPopupToolBar : public CXTPPopupToolBar,
                                    public CXTPRibbonScrollableBar,
                                    public IXTPRibbonControlGroupsPaint
{
    DECLARE_SERIAL(CXTPRibbonGroupPopupToolBar)

public:
    // Shows a copy of the group (of its run-time class) whole. Without a group (a clone's start)
    // it shows nothing.
    explicit CXTPRibbonGroupPopupToolBar(CXTPRibbonGroup* pGroup = nullptr);
    // The copy's controls leave the bar and the copy is released.
    ~CXTPRibbonGroupPopupToolBar() override;

    CXTPRibbonGroup* GetRibbonGroup() const { return m_pRibbonGroup; }
    CXTPRibbonGroup* GetSourceGroup() const { return m_pParentGroup; }
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

    // Nothing scrolls here: the group is shown whole.
    void ScrollGroups(BOOL /*bLeft*/) override {}
    CRect GetGroupsRect() const override;
    // The copy when the point lies in its rectangle.
    CXTPRibbonGroup* HitTestGroup(CPoint point) const override;

    // The copy laid out in full at the bar's origin; the popup is the group's width within the
    // borders, and as high as the group.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    // The control's segment among its group's joined buttons.
    Segment GetControlSegment(const CXTPControl* pControl) const override;

    // ---- keyboard access (keyboard/XTPRibbonPopupsKeyboard.cpp) ----

    // The tips of every group of the source group's tab, the copy standing for the source; only the
    // copy's show.
    void CreateKeyboardTips() override;
    // Every key but Escape hides the tips; then the groups' navigation, else the popup bar's.
    BOOL ProcessSpecialKey(XTPSpecialKey key) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMoveBar(UINT nFlags, CPoint point) override;

    CXTPRibbonGroup* m_pRibbonGroup = nullptr; // the copy; one reference held
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CXTPRibbonGroup* m_pParentGroup = nullptr; // the group shown
};

class CXTPRibbonBarMorePopupToolBar : public CXTPPopupToolBar
{
    DECLARE_DYNAMIC(CXTPRibbonBarMorePopupToolBar)

public:
    explicit CXTPRibbonBarMorePopupToolBar(CXTPRibbonBar* pRibbonBar);

    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    void FillCommandBar(CDC* pDC) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;

protected:
    CXTPRibbonBar* m_pRibbonBar;
};
