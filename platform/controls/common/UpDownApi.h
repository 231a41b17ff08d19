// The API of up-down controls (class "msctls_updown32"): styles, messages, notifications and structures.
#pragma once
#include "platform/controls/common/CommonControlsApi.h"
#include "platform/controls/standard/ScrollBarApi.h" // the SB_ codes sent with WM_VSCROLL / WM_HSCROLL
#include "platform/kernel/WinTypes.h"
#include "platform/controls/ControlDefs.h" // the styles

#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

// Messages.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

// Notifications (WM_NOTIFY).
#define UDN_DELTAPOS (UDN_FIRST - 1)

typedef struct _UDACCEL
{
    UINT nSec; // seconds of holding the button after which nInc applies
    UINT nInc;
} UDACCEL, *LPUDACCEL;

typedef struct _NM_UPDOWN
{
    NMHDR hdr;
    int iPos;   // the position before the change
    int iDelta; // the proposed change
} NMUPDOWN, *LPNMUPDOWN, NM_UPDOWN, *LPNM_UPDOWN;

HWND CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                         HWND hBuddy, int nUpper, int nLower, int nPos);
