// The API of tooltips (class "tooltips_class32"): styles, messages, notifications and structures.
#pragma once
#include "platform/controls/common/CommonControlsApi.h"
#include "platform/kernel/WinTypes.h"

#include <cstddef>

// Defines what a tooltip and its callers exchange. A caller describes a tool in TTTOOLINFOA, adds
// it with TTM_ADDTOOL and later names it by the same hwnd and uId pair. Mouse input arrives
// through TTM_RELAYEVENT or, with TTF_SUBCLASS, from the tool's window itself. The tooltip reports
// back through WM_NOTIFY, and cbSize tells it how much of the structure the caller really has.
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

// Styles.
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
#define TTS_CLOSE 0x80

// Tool flags.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_PARSELINKS 0x1000
// Read from the TTN_GETDISPINFO answer: the control stores the text and stops asking for it.
#define TTF_DI_SETITEM 0x8000

// Delays (TTM_SETDELAYTIME / TTM_GETDELAYTIME).
#define TTDT_AUTOMATIC 0
// TTDT_AUTOMATIC derives this as a fifth of the given time and autopop as ten times it: 500 gives
// 100 and 5000.
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// Title icons (TTM_SETTITLE).
#define TTI_NONE 0
#define TTI_INFO 1
#define TTI_WARNING 2
#define TTI_ERROR 3

// Messages.
#define TTM_ACTIVATE (WM_USER + 1)
// The time is the signed low word of lParam, so 32767 ms is the longest; a negative value restores
// the default based on the double-click time.
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_HITTESTA (WM_USER + 10)
#define TTM_HITTEST TTM_HITTESTA
// wParam is the buffer size with the terminator; 0 is taken as 80.
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLSA (WM_USER + 14)
#define TTM_ENUMTOOLS TTM_ENUMTOOLSA
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_GETMARGIN (WM_USER + 27)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_GETBUBBLESIZE (WM_USER + 30)
// Non-zero wParam grows a text rectangle to the window's, zero shrinks it back. A plain tip
// without margins adds 1 + 2 = 3 per side: (0, 0, 100, 16) becomes (-3, -3, 103, 19).
#define TTM_ADJUSTRECT (WM_USER + 31)
#define TTM_SETTITLEA (WM_USER + 32)
#define TTM_SETTITLE TTM_SETTITLEA
#define TTM_SETTITLEW (WM_USER + 33)
#define TTM_POPUP (WM_USER + 34)
#define TTM_GETTITLE (WM_USER + 35)

// Notifications (WM_NOTIFY to the tool's window).
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_GETDISPINFOA
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_LINKCLICK (TTN_FIRST - 3)
#define TTN_GETDISPINFOW (TTN_FIRST - 10)

// A tool's text supplied by TTN_GETDISPINFO each time it is needed: LPSTR_TEXTCALLBACK
// (platform/controls/common/CommonControlsApi.h).

typedef struct tagTOOLINFOA
{
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    // With TTF_IDISHWND this is the tool's window handle, while hwnd still receives the
    // notifications.
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    // A string, a resource id in hinst or LPSTR_TEXTCALLBACK. When a tool is read back, a real
    // pointer here must have room for 80 characters.
    LPSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
} TTTOOLINFOA, *PTOOLINFOA, *LPTTTOOLINFOA, *LPTOOLINFOA, TTTOOLINFO, *LPTOOLINFO, *PTOOLINFO;
typedef TTTOOLINFOA TOOLINFOA;

// The two sizes callers give in cbSize: the first form ends before lParam; the second holds it.
#define TTTOOLINFOA_V1_SIZE offsetof(TTTOOLINFOA, lParam)
// Reaching this size is what lets the control touch lParam. With 4-byte pointers the three sizes
// are 40, 44 and 48.
#define TTTOOLINFOA_V2_SIZE offsetof(TTTOOLINFOA, lpReserved)
#define TTTOOLINFOA_V3_SIZE sizeof(TTTOOLINFOA)
#define TTTOOLINFO_V1_SIZE TTTOOLINFOA_V1_SIZE

typedef struct tagTTHITTESTINFOA
{
    HWND hwnd;
    POINT pt;
    // Set cbSize before sending; below 40 the hit is reported but the tool isn't filled in.
    TTTOOLINFOA ti;
} TTHITTESTINFOA, TTHITTESTINFO, *LPTTHITTESTINFOA, *LPTTHITTESTINFO, *LPHITTESTINFO;

typedef struct tagNMTTDISPINFOA
{
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
} NMTTDISPINFOA, NMTTDISPINFO, *LPNMTTDISPINFOA, *LPNMTTDISPINFO, TOOLTIPTEXTA, TOOLTIPTEXT, *LPTOOLTIPTEXT;

typedef struct tagNMTTCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    UINT uDrawFlags; // the DrawText flags the tip uses
} NMTTCUSTOMDRAW, *LPNMTTCUSTOMDRAW;

typedef struct _TTGETTITLE
{
    DWORD dwSize;
    UINT uTitleBitmap;
    // Counts the terminator: 8 leaves room for 7 characters, and 0 gets nothing written.
    UINT cch;
    WCHAR* pszTitle;
} TTGETTITLE, *PTTGETTITLE;

// Sent by a control that made its own tooltip (NM_TOOLTIPSCREATED).
typedef struct tagNMTOOLTIPSCREATED
{
    NMHDR hdr;
    HWND hwndToolTips;
} NMTOOLTIPSCREATED, *LPNMTOOLTIPSCREATED;
