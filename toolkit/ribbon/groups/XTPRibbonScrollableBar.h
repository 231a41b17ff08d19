// CXTPRibbonScrollableBar: what a bar that shows ribbon groups keeps besides its own data (the ribbon
// bar, and the popups that show a tab's or a group's copy): how far the groups are scrolled, the two
// buttons that scroll them, and the group the mouse lights up. A second base of those bars.
//
// CXTPRibbonScrollableBarControlGroupsScroll (known as
// CXTPRibbonScrollableBar::CControlGroupsScroll): one of the two scroll buttons, 1 for the left one
// (towards the start), 0 for the right one. Temporary; flag word 0x12.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPCommandBar;
class CXTPRibbonGroup;

class CXTPRibbonScrollableBarControlGroupsScroll : public CXTPControlButton
{
    DECLARE_DYNCREATE(CXTPRibbonScrollableBarControlGroupsScroll)

public:
    explicit CXTPRibbonScrollableBarControlGroupsScroll(BOOL bScrollLeft = FALSE);

    // 1 scrolls towards the start, 0 towards the end.
    int GetDirection() const { return m_nDirection; }
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // The ribbon theme's scroll button; the button's own look under another theme.
    void Draw(CDC* pDC) override;
    // While the left button is held: one step at once, another after 4/5 of the double-click
    // time, then one every tenth of it, until the button goes up, the bar loses the capture or
    // its window, or the button hides (the groups reached their end).
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;

    static constexpr UINT_PTR kScrollTimer = 17821;

protected:
    int m_nDirection;
};

class CXTPRibbonScrollableBar
{
public:
    using CControlGroupsScroll = CXTPRibbonScrollableBarControlGroupsScroll;

    CXTPRibbonScrollableBar() = default;
    virtual ~CXTPRibbonScrollableBar() = default;

    CXTPRibbonScrollableBar(const CXTPRibbonScrollableBar&) = delete;
    CXTPRibbonScrollableBar& operator=(const CXTPRibbonScrollableBar&) = delete;

    // Makes the two scroll buttons (the right one first) at the end of the bar's controls; offset 0.
    void InitScrolling(CXTPCommandBar* pBar);

    // One step towards the start (bLeft) or the end.
    virtual void ScrollGroups(BOOL bLeft) = 0;
    // The area the groups occupy, in the bar's client coordinates.
    virtual CRect GetGroupsRect() const = 0;
    // The group under the point, or null.
    virtual CXTPRibbonGroup* HitTestGroup(CPoint point) const = 0;

    // Scrolls the groups so that a control's rectangle (bar coordinates) shows beside the scroll
    // buttons; the bar lays itself out again when the offset changed.
    void EnsureGroupsVisible(const CRect& rcControl);

    // Redraws the group lit up before and the new one (null: none).
    void HighlightGroup(CXTPRibbonGroup* pGroup);
    // The mouse is over the group (null: over none): it lights up while nothing else has the
    // mouse (no capture lock, no tracking lock on this bar, no selected control), the top-level
    // window is active and the ribbon theme lights groups up; a newly lit group waits for the
    // mouse to leave the bar.
    void TrackGroupHighlight(CXTPRibbonGroup* pGroup);
    CXTPRibbonGroup* GetHighlightedGroup() const { return m_pHighlightedGroup; }

    int GetGroupsScrollPos() const { return m_nGroupsScrollPos; }
    // The groups' layout stores the offset it clamped.
    void SetGroupsScrollPos(int nScrollPos) { m_nGroupsScrollPos = nScrollPos; }
    // Shows or hides (hide flag 8) each scroll button; a shown one stands 12 pixels into the
    // groups rectangle at its side, 1 pixel beyond it.
    void ShowScrollButtons(BOOL bLeft, BOOL bRight);
    CXTPCommandBar* GetScrollingBar() const { return m_pScrollingBar; }
    CControlGroupsScroll* GetScrollButtonLeft() const { return m_pControlScrollGroupsLeft; }
    CControlGroupsScroll* GetScrollButtonRight() const { return m_pControlScrollGroupsRight; }
    // Whether the control is one of the two scroll buttons.
    BOOL IsScrollButton(const CXTPControl* pControl) const;

    // The mix-in of a bar that carries one; null for any other bar.
    static CXTPRibbonScrollableBar* GetScrollableBar(CXTPCommandBar* pBar);

    // After a bar's own tool hit test found tool nHit over pControl: a control of a group has its
    // tip placed below the groups rectangle, where the record carries the toolkit's extension (the
    // record's size reaches past lParam).
    static void PlaceGroupControlTip(const CXTPControl* pControl, TOOLINFO* pTI, INT_PTR nHit, const CRect& rcGroups);

protected:
    int m_nGroupsScrollPos = 0;
    CXTPCommandBar* m_pScrollingBar = nullptr;
    CControlGroupsScroll* m_pControlScrollGroupsLeft = nullptr;  // held by the bar's controls
    CControlGroupsScroll* m_pControlScrollGroupsRight = nullptr; // held by the bar's controls
    CXTPRibbonGroup* m_pHighlightedGroup = nullptr;
};
