// The rich-edit library's API as its callers use it: character and paragraph formats, streaming
// text in, the event mask and the resize request. The library itself ("RICHED20.dll") provides
// windowless text services (TextServ.h), loaded at run time.
//
// Wide text is wchar_t (32 bits here), so the wide character format is larger than on the
// 32-bit system; callers size formats with sizeof, never with the older fixed byte counts.
#pragma once

#include "platform/gdi/WinGdi.h"
#include "platform/kernel/WinTypes.h"
#include "platform/win/WinUserDefs.h"

// Messages (sent to the text services through TxSendMessage, or to a rich-edit window).
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_STREAMIN (WM_USER + 73)
#define EM_SETTEXTMODE (WM_USER + 89)
#define EM_GETTEXTMODE (WM_USER + 90)

// The rich-edit window class of the library (an edit window that keeps a character format, a
// background colour, an event mask and a text mode).
#define RICHEDIT_CLASSA "RichEdit20A"

// EM_SETCHARFORMAT's targets (wParam).
#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_ALL 0x0004

// EM_SETTEXTMODE's modes.
#define TM_PLAINTEXT 1
#define TM_RICHTEXT 2
#define TM_SINGLELEVELUNDO 4
#define TM_MULTILEVELUNDO 8

// Notifications (through the host's TxNotify) and their bits in the event mask.
#define EN_REQUESTRESIZE 0x0701
#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_REQUESTRESIZE 0x00040000

// EM_STREAMIN formats (wParam).
#define SF_TEXT 0x0001
#define SF_RTF 0x0002

// CHARFORMAT: what dwMask says is valid, and the effects in dwEffects.
#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_LINK 0x00000020
#define CFM_BACKCOLOR 0x04000000
#define CFM_CHARSET 0x08000000
#define CFM_OFFSET 0x10000000
#define CFM_FACE 0x20000000
#define CFM_COLOR 0x40000000
#define CFM_SIZE 0x80000000
#define CFE_BOLD 0x00000001
#define CFE_ITALIC 0x00000002
#define CFE_UNDERLINE 0x00000004
#define CFE_STRIKEOUT 0x00000008
#define CFE_PROTECTED 0x00000010
#define CFE_LINK 0x00000020
#define CFE_AUTOCOLOR 0x40000000     // the system's window text colour instead of crTextColor
#define CFE_AUTOBACKCOLOR 0x04000000 // the window's background instead of crBackColor

// PARAFORMAT: what dwMask says is valid, and the alignments.
#define PFM_STARTINDENT 0x00000001
#define PFM_RIGHTINDENT 0x00000002
#define PFM_OFFSET 0x00000004
#define PFM_ALIGNMENT 0x00000008
#define PFM_TABSTOPS 0x00000010
#define PFM_NUMBERING 0x00000020
#define PFM_RTLPARA 0x00010000
#define PFM_OFFSETINDENT 0x80000000
#define PFA_LEFT 1
#define MAX_TAB_STOPS 32

// A character format. Heights are in twips (1/1440 inch), yOffset raises the baseline.
typedef struct _charformatA
{
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];
} CHARFORMATA;

typedef struct _charformatW
{
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR szFaceName[LF_FACESIZE];
} CHARFORMATW;
typedef CHARFORMATA CHARFORMAT;

// The second version's character format: the first's fields, then weight, spacing, background
// colour and the rest.
typedef struct _charformat2a
{
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];
    WORD wWeight;
    SHORT sSpacing;
    COLORREF crBackColor;
    LCID lcid;
    DWORD dwReserved;
    SHORT sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bReserved1;
} CHARFORMAT2A;
typedef CHARFORMAT2A CHARFORMAT2;
static_assert(sizeof(CHARFORMATA) == 60 && sizeof(CHARFORMAT2A) == 84, "the formats' sizes callers pass");

// A paragraph format; indents in twips. PARAFORMAT2 extends it (cbSize tells which a caller gave).
typedef struct _paraformat
{
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wEffects;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
} PARAFORMAT;

typedef struct _paraformat2 : _paraformat
{
    LONG dySpaceBefore;
    LONG dySpaceAfter;
    LONG dyLineSpacing;
    SHORT sStyle;
    BYTE bLineSpacingRule;
    BYTE bOutlineLevel;
    WORD wShadingWeight;
    WORD wShadingStyle;
    WORD wNumberingStart;
    WORD wNumberingStyle;
    WORD wNumberingTab;
    WORD wBorderSpace;
    WORD wBorderWidth;
    WORD wBorders;
} PARAFORMAT2;

// EM_STREAMIN's source: the callback is asked for up to cb bytes at a time and answers how many it
// wrote (0 at the end); a non-zero return ends the stream and is kept in dwError.
typedef DWORD(CALLBACK* EDITSTREAMCALLBACK)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
typedef struct _editstream
{
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
} EDITSTREAM;

// EN_REQUESTRESIZE: the rectangle the text needs.
typedef struct _reqresize
{
    NMHDR nmhdr;
    RECT rc;
} REQRESIZE;
