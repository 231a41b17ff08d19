// Keyboard access shared by the ribbon bar and the popups that show its groups (a minimised ribbon's
// tab popup, a collapsed group's popup): the key tips of the groups' controls, the tip of a control
// that its group's reduction hides, and the geometric navigation of the arrow keys.
//
// Tips stand in screen coordinates; their alignment takes DrawText's flags (DT_CENTER 1, DT_VCENTER
// 4). A tip is made for every control a tip can reach, but shown only when its control is visible
// and lies wholly inside its bar's groups area: a hidden tip still takes typed letters, so the
// controls of a collapsed group stay reachable (XTPRibbonActivateReducedControl).
#pragma once

#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "platform/framework/Afx.h"

class CXTPCommandBar;
class CXTPCommandBarKeyboardTip;
class CXTPCommandBars;
class CXTPControl;
class CXTPRibbonGroup;
class CXTPRibbonGroups;

// The tips of every group of pGroups: each control (none for one with flag 2 or with neither
// keyboard tip nor caption), the option button unless hide flag 1 hides it, then the popup button
// with the prefix "Z". pShown, when given, stands for the group pReplaced (a group popup shows a
// copy of it); then only pShown's tips are shown.
void XTPRibbonCreateGroupsKeyboardTips(CXTPCommandBars* pCommandBars, CXTPRibbonGroups* pGroups,
                                       CXTPRibbonGroup* pReplaced = nullptr, CXTPRibbonGroup* pShown = nullptr);

// The tip of one control of a group (level 2): where it stands and how it aligns to its group's body
// (the group above its caption band). Null when the control takes no tip.
CXTPCommandBarKeyboardTip* XTPRibbonCreateControlKeyboardTip(CXTPCommandBars* pCommandBars, CXTPRibbonGroup* pGroup,
                                                             CXTPControl* pControl, LPCTSTR lpszPrefix = nullptr);

// A typed tip whose control is hidden only by its group's reduction (hide flags exactly 2) on pBar:
// the group's popup button is scrolled into view and opened from the keyboard, and in the opened
// group popup the control at the same index is selected and activated (when the popup exists and
// the index lies within it). FALSE for any other tip.
BOOL XTPRibbonActivateReducedControl(CXTPCommandBar* pBar, CXTPCommandBarKeyboardTip* pTip);

// The keys of a bar of ribbon groups, before its own handling: every key but Escape hides the bar's
// tips; then the bar moves from its selected control. Enter and Space click a
// focused control from the keyboard, else activate it. An arrow selects the nearest visible
// control (without flag 2) that way whose span across meets the selected control's centre line
// (ties: the one nearer its centre), else the nearest that way anywhere; state 2 for right and
// down, 3 for left and up; handled either way. FALSE (the bar's own handling) without a selection
// or for other keys.
BOOL XTPRibbonProcessNavigationKey(CXTPCommandBar* pBar, XTPSpecialKey key);
