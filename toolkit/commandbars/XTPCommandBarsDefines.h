// The values the command bars share: bar types and positions, control types, button styles, hide
// and behaviour flags of controls, the paint themes, and the messages bars and controls send to the
// frame that hosts them.
#pragma once

#include "platform/framework/Afx.h"

class CXTPControl;

enum XTPBarType
{
    xtpBarTypeMenuBar = 0,
    xtpBarTypeNormal = 1,
    xtpBarTypePopup = 2,
    xtpBarTypeRibbon = 3,
};

enum XTPBarPosition
{
    xtpBarTop = 0,
    xtpBarBottom = 1,
    xtpBarLeft = 2,
    xtpBarRight = 3,
    xtpBarFloating = 4,
    xtpBarPopup = 5,
    xtpBarListBox = 6, // a place apart: the bar takes no customise drops
    xtpBarNone = 7,
};

inline BOOL XTPIsVerticalPosition(XTPBarPosition position)
{
    return position == xtpBarLeft || position == xtpBarRight;
}

enum XTPControlType
{
    xtpControlError = 0,
    xtpControlButton = 1,
    xtpControlPopup = 2,
    xtpControlButtonPopup = 3,
    xtpControlSplitButtonPopup = 4,
    xtpControlComboBox = 5,
    xtpControlEdit = 6,
    xtpControlCustom = 7,
    xtpControlLabel = 8,
    xtpControlCheckBox = 9,
    xtpControlGallery = 10,
    xtpControlRadioButton = 11,
};

enum XTPButtonStyle : int // int: -1 marks "no custom style"
{
    xtpButtonAutomatic = 0,
    xtpButtonCaption = 1,
    xtpButtonIcon = 2,
    xtpButtonIconAndCaption = 3,
    xtpButtonIconAndCaptionBelow = 4, // large icon, caption below
    xtpButtonCaptionAndDescription = 5,
};

// Why a control is hidden (its hide flags).
enum XTPControlHideFlags
{
    xtpNoHide = 0,
    xtpHideGeneric = 1,      // SetVisible
    xtpHideWrap = 2,         // the bar wrapped or ran out of room
    xtpHideRibbon = 4,       // a derived bar's own layout
    xtpHidePopup = 8,        // a popup bar's layout
    xtpHideExpand = 32,      // among a popup bar's rarely used items
    xtpHideDocTemplate = 64, // the active document template is not the control's
    xtpHideRibbonTab = 128,  // its ribbon group is not on the selected tab (or not visible)
};

// How a control behaves (its flags).
enum XTPControlFlags
{
    xtpFlagRightAlign = 1,
    xtpFlagSkipFocus = 2, // keyboard navigation and keyboard tips pass it by
    xtpFlagLeftPopup = 4,
    xtpFlagManualUpdate = 8, // idle command-UI updates pass it by
    xtpFlagNoMovable = 16,   // stays where it is in customise mode
    xtpFlagControlStretched = 32,
    xtpFlagWrapRow = 128,
};

// What is pending for a bar's next idle pass (its idle flags).
enum XTPCommandBarIdleFlags
{
    xtpIdleLayout = 1,
    xtpIdleRedraw = 2,
};

// The bars' own buttons the paint manager measures and draws.
enum XTPSpecialControl
{
    xtpButtonExpandToolbar = 0,
    xtpButtonExpandMenu = 1,
    xtpButtonHideFloating = 2,
    xtpButtonExpandFloating = 3,
};

enum XTPPaintTheme
{
    xtpThemeDefault = 0,
    xtpThemeOffice = 1,
    xtpThemeOffice2003 = 2,
    xtpThemeNativeXP = 3,
    xtpThemeWhidbey = 4,
    xtpThemeOffice2007 = 5,
    xtpThemeRibbon = 6,
    xtpThemeVisualStudio2008 = 7,
    xtpThemeCustom = 8,
};

// Toolkit messages to the frame that hosts a bar.
#define WM_XTP_CONTROLSELECTED 0x2856 // wParam: selected, lParam: the control, 0 when deselected
#define WM_XTP_DRAGCONTROLCHANGED 0x2857
#define WM_XTP_COMMAND 0x2862 // wParam: the control id, lParam: NMXTPCONTROL*; non-zero: handled
// A menu bar enters tracking (lParam: the bar).
#define WM_XTP_INITMENUTRACKING 0x2858
// The right button went up over a control (wParam: the client point packed as MAKELPARAM, lParam:
// the control); an answer of 1 stops the bar's own handling.
#define WM_XTP_CONTROLRBUTTONUP 0x2859
// A tracking bar is about to handle a key (lParam: XTP_COMMANDBARS_KEYDOWN*).
#define WM_XTP_TRACKINGKEYDOWN 0x285A
// A popup bar is about to show (sent to the bar's owner window, no arguments).
#define WM_XTP_POPUPBARSHOWING 0x285B
// A popup bar ended its tracking and lost its window (lParam: the bar).
#define WM_XTP_POPUPBARCLOSED 0x285D
// The tool-bar context menu was built (wParam: the bar or null, lParam: the popup bar); the site
// may change it before it shows.
#define WM_XTP_TOOLBARCONTEXTMENU 0x285C
// The tool-bar list placeholder's id.
#define XTP_ID_TOOLBARLIST 59392
// Menu conversion asks the site for a control of its own (lParam: XTP_COMMANDBARS_CREATECONTROL*;
// non-zero: the record's control, type, caption, id and style are taken), then tells it of the
// control made (same record).
#define WM_XTP_BEFORECREATECONTROL 0x285E
#define WM_XTP_AFTERCREATECONTROL 0x285F
// A popup control asks the site for its popup bar (lParam: XTP_COMMANDBARS_CREATEBAR*; the answer is
// the bar, or 0).
#define WM_XTP_CREATECOMMANDBAR 0x2861

// Notification codes of a control.
#define CBN_XTP_EXECUTE 100

class CXTPCommandBar;

// The record of WM_XTP_BEFORECREATECONTROL and WM_XTP_AFTERCREATECONTROL.
struct XTP_COMMANDBARS_CREATECONTROL
{
    CXTPCommandBar* pCommandBar; // the bar being filled
    int nIndex;                  // the menu item's position
    UINT nID;
    CXTPControl* pControl; // the site's control (before), the control made (after)
    HMENU hMenu;           // the menu converted
    CString strCaption;
    XTPControlType controlType; // 2 for an item with a sub-menu, else 1
    XTPButtonStyle buttonStyle;
    BOOL bToolBar; // FALSE: from a menu
};

// The record of WM_XTP_CREATECOMMANDBAR.
struct XTP_COMMANDBARS_CREATEBAR
{
    int nCode; // 1: the popup bar of a popup control
    UINT nID;
    CXTPCommandBar* pCommandBar; // unused by the toolkit; the answer is the result
};

// The record of WM_XTP_TRACKINGKEYDOWN.
struct XTP_COMMANDBARS_KEYDOWN
{
    UINT nChar;
    CXTPCommandBar* pCommandBar;
};

// The record of a control's notifications: hwndFrom 0, idFrom the control id, code the notification.
struct NMXTPCONTROL
{
    NMHDR hdr;
    CXTPControl* pControl;
};

// The bar timer that repeats a held button's command.
constexpr UINT_PTR XTP_TID_EXECUTEONPRESS = 4269;
// The bar timer that gives a control hovered by the mouse its hover call.
constexpr UINT_PTR XTP_TID_HOVER = 112223;
// The bar timer that shows a popup's hidden items after a while.
constexpr UINT_PTR XTP_TID_SHOWFULLMENUS = 112224;
// The bar timer of an animation step.
constexpr UINT_PTR XTP_TID_ANIMATION = 0xACD43;
// The bar timer that shows the keyboard tips.
constexpr UINT_PTR XTP_TID_KEYBOARDTIPS = 52426;

// Key codes of a tracking bar (ProcessSpecialKey).
enum XTPSpecialKey
{
    xtpKeyNext = 0,
    xtpKeyPrev = 1,
    xtpKeyBack = 2,
    xtpKeyPopup = 3,
    xtpKeyEscape = 4,
    xtpKeyReturn = 5,
    xtpKeyHome = 6,
    xtpKeyEnd = 7,
    xtpKeyLeft = 8,
    xtpKeyRight = 9,
    xtpKeySpace = 10,
};

// The search of the next element of a list, nDirection at a time, that bTakes(index) accepts: from
// -1 the list is searched once, from an element the search wraps once and answers that element
// itself when no other is taken; -1 when none is.
template <class Takes>
int XTPNextWrapping(int nIndex, int nDirection, int nCount, Takes bTakes)
{
    if (nCount == 0)
        return -1;
    int nNext = (nIndex == -1 && nDirection < 0) ? nCount - 1 : nIndex + nDirection;
    BOOL bWrapped = FALSE;
    for (;;)
    {
        if (nNext == nIndex)
            return nIndex;
        if (nNext < 0 || nNext >= nCount)
        {
            if (nIndex == -1 || bWrapped)
                return -1;
            bWrapped = TRUE;
            nNext = nNext < 0 ? nCount - 1 : 0;
            continue;
        }
        if (bTakes(nNext))
            return nNext;
        nNext += nDirection;
    }
}
