// The API of progress bars (class "msctls_progress32"): styles, messages, notifications and structures.
#pragma once
#include "platform/controls/common/CommonControlsApi.h"
#include "platform/kernel/WinTypes.h"
#include "platform/controls/ControlDefs.h" // the styles

// Names the window class, the message numbers and the range structure through which a program
// drives a progress bar by SendMessage; there is no executable code here.
#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA

// Messages.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_GETSTEP (WM_USER + 13)
#define PBM_GETBKCOLOR (WM_USER + 14)
#define PBM_GETBARCOLOR (WM_USER + 15)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

// Full 32-bit limits, filled in by PBM_GETRANGE when its lParam is not null.
typedef struct
{
    int iLow;
    int iHigh;
} PBRANGE, *PPBRANGE;
