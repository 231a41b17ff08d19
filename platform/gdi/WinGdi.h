// Drawing: device contexts, GDI objects, regions, blits, text, icons, image lists.
//
// Pixels: 32-bit surfaces store bytes B, G, R, A (a pixel read as a little-endian DWORD is
// 0xAARRGGBB); COLORREF is 0x00BBGGRR. Fills, lines and text write alpha 0. 1-bit surfaces store
// rows of packed bits, most significant bit first (1 = white).
#pragma once
#include "platform/gdi/SysColorDefs.h"
#include "platform/kernel/WinTypes.h"

// ---- Structures --------------------------------------------------------------------------------

typedef struct tagRGBQUAD
{
    // Blue comes first, as in the 32-bit surfaces, so an entry read as a little-endian DWORD is
    // 0x00RRGGBB. COLORREF has red and blue the other way round: pure red is 0x00FF0000 here and
    // 0x000000FF there, so convert channel by channel rather than casting.
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes from one row to the next, padding included. Step through rows by this value and not by
    // bmWidth * bmBitsPixel / 8, which falls short for padded rows.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// Forty bytes with 32-bit LONG and DWORD: nine 4-byte members and two WORDs. biSize must hold that
// size, since it tells a reader which header it has and where the colour table begins.
typedef struct tagBITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    // The sign gives the row order: a positive height means the first row in memory is the bottom
    // one, a negative height means it is the top one. Take the absolute value before computing
    // sizes.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    // Placeholder for a table of variable length. A 1-bit DIB needs two entries, so 40 + 2 * 4 =
    // 48 bytes, while sizeof(BITMAPINFO) is 44; allocate for the real count. With BI_BITFIELDS
    // three DWORD colour masks stand here instead.
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

#pragma pack(push, 2)
// The 2-byte packing keeps bfSize at offset 2 and bfOffBits at offset 10, for 14 bytes in total,
// as a .bmp file stores them. Natural alignment would move bfSize to offset 4 and make the
// structure 16 bytes, so a direct read would misplace the fields.
typedef struct tagBITMAPFILEHEADER
{
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagDIBSECTION
{
    // Comes first so that the start of a DIBSECTION can be read as a plain BITMAP, which is what a
    // caller of GetObject passing sizeof(BITMAP) expects.
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *LPDIBSECTION;

typedef struct tagLOGPEN
{
    UINT lopnStyle;
    // A POINT, but the pen's width is its x; y carries nothing.
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH
{
    UINT lbStyle;
    COLORREF lbColor;
    // Read according to lbStyle: an HS_ value for a hatched brush, a bitmap handle for BS_PATTERN,
    // a pointer to a packed DIB for BS_DIBPATTERNPT. It is pointer-sized for that reason, so don't
    // narrow it to a DWORD.
    ULONG_PTR lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

typedef struct tagEXTLOGPEN
{
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    // First of elpNumEntries dash and gap lengths; a pen with more than one needs a buffer larger
    // than sizeof(EXTLOGPEN).
    DWORD elpStyleEntry[1];
} EXTLOGPEN, *LPEXTLOGPEN;

// Counts characters, terminator included, so a face name has at most 31. The array takes 32 bytes
// in LOGFONTA and twice that in LOGFONTW with a 2-byte WCHAR.
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

typedef struct tagLOGFONTA
{
    // Negative asks for a character height, positive for a cell height that includes the internal
    // leading, 0 for a default. A 9 point font at 96 dpi is -(9 * 96 / 72) = -12.
    LONG lfHeight;
    LONG lfWidth;
    // In tenths of a degree, counterclockwise: 900 makes the text run upwards.
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // Two fields in one byte: the pitch in the low two bits, the FF_ family in the high four.
    // FF_SWISS | VARIABLE_PITCH is 0x20 | 0x02 = 0x22.
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *LPLOGFONTA;

// Agrees with LOGFONTA up to lfFaceName, but the sizes differ (28 + 64 = 92 bytes against 28 + 32
// = 60, with a 2-byte WCHAR). Casting one to the other garbles the name and can read past the end.
typedef struct tagLOGFONTW
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *LPLOGFONTW;
// The names without a suffix mean the ANSI forms here whether or not UNICODE is defined, so code
// working with wide text has to name the W types and functions itself.
typedef LOGFONTA LOGFONT;
typedef LPLOGFONTA LPLOGFONT;

typedef struct tagTEXTMETRICA
{
    // Equals tmAscent + tmDescent and already contains tmInternalLeading. tmExternalLeading lies
    // outside it, so the distance between lines is tmHeight + tmExternalLeading.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICA, *LPTEXTMETRICA;

typedef struct tagTEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    // The four character members are WCHARs here and BYTEs in TEXTMETRICA, so the members from
    // this one on lie at different offsets and the two structures can't be cast to each other.
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW, *LPTEXTMETRICW;
typedef TEXTMETRICA TEXTMETRIC;
typedef LPTEXTMETRICA LPTEXTMETRIC;

typedef struct tagNEWTEXTMETRICA
{
    // The metrics are a nested member, reached as ntm.tm.tmHeight. Being first, it lets a pointer
    // to this structure stand in for the TEXTMETRICA pointer that a FONTENUMPROCA takes.
    TEXTMETRICA tm;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
} NEWTEXTMETRICA;
typedef struct tagNEWTEXTMETRICW
{
    TEXTMETRICW tm;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
} NEWTEXTMETRICW;

typedef struct tagENUMLOGFONTEXA
{
    // First member, so that a pointer to the whole structure is also a valid LOGFONTA pointer for
    // a FONTENUMPROCA.
    LOGFONTA elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
    BYTE elfScript[LF_FACESIZE];
} ENUMLOGFONTEXA;
typedef struct tagENUMLOGFONTEXW
{
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
    WCHAR elfScript[LF_FACESIZE];
} ENUMLOGFONTEXW;
typedef ENUMLOGFONTEXA ENUMLOGFONTEX;

// Called once per font found. The DWORD is the font type (RASTER_FONTTYPE and its neighbours), the
// LPARAM is the value given to the enumeration. Returning 0 ends the enumeration, nonzero goes on.
typedef int(CALLBACK* FONTENUMPROCA)(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM);
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);
typedef FONTENUMPROCA FONTENUMPROC;

// The advance of a character is abcA + abcB + abcC. A and C are signed because a glyph may reach
// into its neighbours. B is unsigned and turns the sum unsigned: -3 + 2 + 0 gives 4294967295, not
// -1, so cast abcB to int first.
typedef struct _ABC
{
    int abcA;
    UINT abcB;
    int abcC;
} ABC, *LPABC;

typedef struct tagDRAWTEXTPARAMS
{
    // Set to sizeof(DRAWTEXTPARAMS) before the call. uiLengthDrawn is the one member that carries
    // a result back, the number of characters processed.
    UINT cbSize;
    int iTabLength;
    int iLeftMargin;
    int iRightMargin;
    UINT uiLengthDrawn;
} DRAWTEXTPARAMS, *LPDRAWTEXTPARAMS;

typedef struct _RGNDATAHEADER
{
    // Size of this header alone, 4 * 4 + 16 = 32 bytes. nRgnSize is the size of the rectangles
    // that follow it, and nCount is their number.
    DWORD dwSize;
    DWORD iType;
    DWORD nCount;
    DWORD nRgnSize;
    RECT rcBound;
} RGNDATAHEADER;

typedef struct _RGNDATA
{
    RGNDATAHEADER rdh;
    // Holds nCount RECTs from offset 32 on, so n rectangles take 32 + 16 * n bytes: 64 for two.
    // sizeof(RGNDATA) is 36 because of this one byte and its padding, so don't use it as the
    // header's size.
    char Buffer[1];
} RGNDATA, *LPRGNDATA;

typedef struct _XFORM
{
    // x' = x * eM11 + y * eM21 + eDx and y' = x * eM12 + y * eM22 + eDy. The identity has eM11 =
    // eM22 = 1 and the rest 0; a zero-filled XFORM collapses the shape to one point.
    FLOAT eM11, eM12, eM21, eM22, eDx, eDy;
} XFORM;

typedef struct _BLENDFUNCTION
{
    BYTE BlendOp;
    BYTE BlendFlags;
    // 255 leaves the source as it is, since (src * 255 + 127) / 255 = src. With 128, no
    // AC_SRC_ALPHA, source 200 and destination 100: (200 * 128 + 127) / 255 = 100, plus (100 * 127
    // + 127) / 255 = 50, gives 150.
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
} BLENDFUNCTION, *PBLENDFUNCTION;

// An 8-bit channel goes into the high byte: 0xFF becomes 0xFF00. Storing 0xFF unshifted gives a
// value whose high byte is 0, which draws as black.
typedef USHORT COLOR16;
typedef struct _TRIVERTEX
{
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
} TRIVERTEX, *PTRIVERTEX;
typedef struct _GRADIENT_RECT
{
    // Both members are indices into the TRIVERTEX array passed to GradientFill, not coordinates,
    // and must be below nVertex.
    ULONG UpperLeft;
    ULONG LowerRight;
} GRADIENT_RECT;
typedef struct _GRADIENT_TRIANGLE
{
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
} GRADIENT_TRIANGLE;

typedef struct _ICONINFO
{
    // TRUE for an icon, FALSE for a cursor. The hotspot members matter for a cursor; an icon's
    // hotspot is its centre.
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    // Null for a black and white icon. hbmMask is then twice as high, with the AND mask in its
    // upper half and the XOR mask in its lower: a 32 x 32 icon has a 32 x 64 mask. Halve the
    // mask's height before taking it as the icon's.
    HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

typedef struct _IMAGEINFO
{
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    // Where the image lies inside hbmImage, which holds the list's images together. The two
    // bitmaps belong to the image list, so a caller must not delete them.
    RECT rcImage;
} IMAGEINFO, *LPIMAGEINFO;

typedef struct _IMAGELISTDRAWPARAMS
{
    // Must be set to sizeof(IMAGELISTDRAWPARAMS) before ImageList_DrawIndirect. dwRop counts when
    // fStyle has ILD_ROP, and rgbFg when it has one of the blend bits.
    DWORD cbSize;
    HIMAGELIST himl;
    int i;
    HDC hdcDst;
    int x;
    int y;
    int cx;
    int cy;
    int xBitmap;
    int yBitmap;
    COLORREF rgbBk;
    COLORREF rgbFg;
    UINT fStyle;
    DWORD dwRop;
    DWORD fState;
    DWORD Frame;
    COLORREF crEffect;
} IMAGELISTDRAWPARAMS;

// Icon resources: the group directory as stored in a resource (2-byte packing).
#pragma pack(push, 2)
typedef struct
{
    // A byte can't hold 256, so 0 stands for 256 here and in bHeight. Map it before comparing
    // sizes, or the largest image looks like the smallest.
    BYTE bWidth;
    BYTE bHeight;
    BYTE bColorCount;
    BYTE bReserved;
    WORD wPlanes;
    WORD wBitCount;
    DWORD dwBytesInRes;
    // Resource id of the image itself. It ends the entry at 14 bytes; without the 2-byte packing
    // the entry would grow to 16 and idEntries[1] onwards would be read from the wrong place. An
    // .ico file has a 4-byte file offset here, so its entries are 16 bytes.
    WORD nID;
} GRPICONDIRENTRY;
typedef struct
{
    WORD idReserved;
    // 1 for a group of icons, 2 for a group of cursors.
    WORD idType;
    WORD idCount;
    // First of idCount entries. Entry n starts at 6 + 14 * n, so a directory of three takes 6 + 42
    // = 48 bytes; check the resource's size against that before walking it.
    GRPICONDIRENTRY idEntries[1];
} GRPICONDIR;
#pragma pack(pop)

// ---- Constants ---------------------------------------------------------------------------------

#define CLR_INVALID 0xFFFFFFFF
// The same 32 bits as CLR_INVALID. Keep the result in a DWORD for the comparison: where long is 64
// bits wide, an int holding -1 does not equal this constant.
#define GDI_ERROR 0xFFFFFFFFL
// The cast through LONG_PTR widens -1 to the full pointer size. The result is not null, so a plain
// null test takes it for a good handle.
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// Object types (GetObjectType)
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
// A memory DC has a type of its own, so a test for a device context must accept both OBJ_DC and
// OBJ_MEMDC. Pens are split in the same way into OBJ_PEN and OBJ_EXTPEN.
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11

// Stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
// This brush and DC_PEN have no fixed colour: they draw in what SetDCBrushColor and SetDCPenColor
// last set on the DC, which saves creating and deleting an object per colour.
#define DC_BRUSH 18
#define DC_PEN 19

// Bitmaps
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define BI_JPEG 4L
#define BI_PNG 5L
#define DIB_RGB_COLORS 0
// The colour table then holds WORD indices into the DC's palette instead of RGBQUADs, so it takes
// 2 bytes per entry and not 4.
#define DIB_PAL_COLORS 1
// Tells CreateDIBitmap to fill the new bitmap from pjBits; without it the bits are not used.
#define CBM_INIT 0x04L

// GetDeviceCaps
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
#define SHADEBLENDCAPS 120
// A value of GetDeviceCaps(TECHNOLOGY), unrelated to the DrawText flags that share its prefix; as
// a format flag it would equal DT_CENTER.
#define DT_RASDISPLAY 1
#define RC_BITBLT 1
#define RC_BITMAP64 8
#define RC_DI_BITMAP 0x0080
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000
#define RC_PALETTE 0x0100

// Background modes, ROP2, fill modes, stretch modes, map modes
#define TRANSPARENT 1
#define OPAQUE 2
// A mode less 1 is its truth table, with bit index P*2 + D. R2_COPYPEN: 13 - 1 = 1100 in binary,
// set where P is 1. R2_XORPEN: 7 - 1 = 0110, set where P and D differ. The modes run from 1 to 16,
// which leaves 0 free to report failure.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
// The two rules differ where an outline crosses itself. A five-pointed star drawn in one stroke
// has an empty centre with ALTERNATE, which counts crossings as odd or even, and a filled one with
// WINDING.
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// In this mode and MM_ANISOTROPIC the program chooses the scale through SetWindowExtEx and
// SetViewportExtEx; the modes before them have fixed scales. MM_TEXT is one pixel per unit with y
// downwards, while MM_LOMETRIC to MM_TWIPS have y upwards.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define LAYOUT_RTL 0x00000001
#define LAYOUT_BTT 0x00000002
#define LAYOUT_VBH 0x00000004
#define LAYOUT_BITMAPORIENTATIONPRESERVED 0x00000008
// A modifier to be ORed into a raster operation, like CAPTUREBLT. Both sit in the top byte, so
// take the truth table as (rop >> 16) & 0xFF and not as rop >> 16.
#define NOMIRRORBITMAP 0x80000000

// Raster operations (the high word's low byte is the truth table, bit index = P*4 + S*2 + D)
#define SRCCOPY 0x00CC0020
// With P = 0xF0, S = 0xCC and D = 0xAA, the table byte is the operation worked out on those
// constants. Here 0xCC | 0xAA = 0xEE; SRCAND is 0xCC & 0xAA = 0x88; SRCERASE is S & ~D = 0xCC &
// 0x55 = 0x44.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
// P | ~S | D: 0xF0 | 0x33 | 0xAA = 0xFB. Despite the PAT in its name it reads the source, so it
// doesn't suit PatBlt.
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
#define CAPTUREBLT 0x40000000
// Joins two operations for MaskBlt: fore applies where the mask is 1, back where it is 0. The
// shift lifts back's table byte from bits 16-23 to bits 24-31. MAKEROP4(SRCCOPY, PATCOPY) is
// 0xF0000000 | 0x00CC0020 = 0xF0CC0020.
#define MAKEROP4(fore, back) (DWORD)((((back) << 8) & 0xFF000000) | (fore))

// Pens
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// A pen style packs four fields: line style, end cap, join and type. A flat, mitred, geometric
// dash is 0x10000 | 0x2000 | 0x200 | 1 = 0x12201. PS_SOLID, the round cap and join and PS_COSMETIC
// are 0, so apply the field's mask and compare instead of testing a bit.
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// Brushes
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Regions
#define ERROR 0
// The region is empty, yet the value is nonzero: a test for nonzero finds out that the call
// worked, not that there is something to draw. Compare with NULLREGION for that.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The first source less the second, so unlike AND, OR and XOR the order of the sources matters.
// RGN_COPY takes the first source and ignores the second.
#define RGN_DIFF 4
#define RGN_COPY 5
#define RDH_RECTANGLES 1

// Text
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains TA_RIGHT's bit, as TA_BASELINE (24) contains TA_BOTTOM's (8). Test (align & TA_CENTER)
// == TA_CENTER; a plain align & TA_RIGHT is true for centred text too.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000
// lpDx then holds two values per character, a horizontal and a vertical advance, so the array must
// be twice as long.
#define ETO_PDY 0x2000

// Fonts
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
// Not 0: a zero-filled LOGFONT asks for ANSI_CHARSET, so code that wants the default has to set
// lfCharSet itself.
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)
// Means the reverse of its name: in tmPitchAndFamily the bit is set for a variable-pitch font and
// clear for a fixed-pitch one.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// DrawText
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// This and DT_BOTTOM take effect together with DT_SINGLELINE; text of several lines stays at the
// top.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
// Bits 8 to 15 of the format then give the tab width in characters, the same bits that DT_NOCLIP
// to DT_END_ELLIPSIS use. A width of 4 is 0x0400, which is also DT_CALCRECT, so those flags can't
// be combined with this one.
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
// Measures without drawing: the rectangle passed in is changed to fit the text, so pass a copy if
// the original is still needed.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// DrawEdge
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
// An outer and an inner line of opposite kinds: sunken outside and raised inside (0x0002 | 0x0004
// = 0x0006) looks like a groove, and EDGE_BUMP (0x0001 | 0x0008 = 0x0009) like a ridge.
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
// Next to BF_DIAGONAL the side bits name the corner where the line ends, not sides to draw. This
// is BF_TOPRIGHT plus 0x0010, so check for BF_DIAGONAL before reading the sides.
#define BF_DIAGONAL_ENDTOPRIGHT (BF_DIAGONAL | BF_TOP | BF_RIGHT)
#define BF_DIAGONAL_ENDTOPLEFT (BF_DIAGONAL | BF_TOP | BF_LEFT)
#define BF_DIAGONAL_ENDBOTTOMLEFT (BF_DIAGONAL | BF_BOTTOM | BF_LEFT)
#define BF_DIAGONAL_ENDBOTTOMRIGHT (BF_DIAGONAL | BF_BOTTOM | BF_RIGHT)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// DrawFrameControl
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5
// The low values depend on the DFC_ type: 0x0001 is a minimize box, a check mark, a down arrow or
// a radio image. Some are numbers rather than bits, as DFCS_CAPTIONRESTORE (3) is not MIN and MAX
// together, so mask and compare. From DFCS_INACTIVE up the bits are states shared by the types.
#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_CAPTIONHELP 0x0004
#define DFCS_MENUARROW 0x0000
#define DFCS_MENUCHECK 0x0001
#define DFCS_MENUBULLET 0x0002
#define DFCS_MENUARROWRIGHT 0x0004
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_SCROLLSIZEGRIPRIGHT 0x0010
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// DrawState
#define DST_COMPLEX 0x0000
// The DST_ kinds are numbers in the low four bits, not flags: DST_ICON (3) equals DST_TEXT |
// DST_PREFIXTEXT. Take uFlags & 0x000F and compare. The DSS_ states are separate bits above them.
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000
typedef BOOL(CALLBACK* DRAWSTATEPROC)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
typedef BOOL(CALLBACK* GRAYSTRINGPROC)(HDC, LPARAM, int);

// msimg32
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001
#define GRADIENT_FILL_TRIANGLE 0x00000002

// Icons and cursors
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_DEFAULTSIZE 0x00000040
// The icon is shared with other users of the same resource, so whoever gets it must not destroy
// it.
#define LR_SHARED 0x00008000

// Image lists
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
// Covers the whole colour field, bits 1 to 7; bit 0 is ILC_MASK. The depths are the plain numbers
// 4 to 32, and ILC_COLOR24 is ILC_COLOR16 | ILC_COLOR8, so compare flags & 0xFE and don't test
// single bits.
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
// Four bits holding the number of an overlay, counted from 1, with 0 for none: overlay 2 is 2 << 8
// = 0x0200.
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50
#define CLR_NONE 0xFFFFFFFFL
// The nonzero top byte keeps it apart from real colours, which are 0x00BBGGRR. CLR_NONE has the
// same value as CLR_INVALID, so a returned 0xFFFFFFFF may be either, depending on the function.
#define CLR_DEFAULT 0xFF000000L
#define CLR_HILIGHT CLR_DEFAULT

// ---- Objects, bitmaps and DCs ------------------------------------------------------------------

HGDIOBJ GetStockObject(int i);
// The object must not be selected into a DC at the time: select the previous one back first. Stock
// objects need no deleting.
BOOL DeleteObject(HGDIOBJ ho);
DWORD GetObjectType(HGDIOBJ h);
// c is the size of the buffer and the result is the number of bytes stored, 0 on failure. With a
// null pv the result is the size needed. The A and W forms differ for fonts, which come back as
// LOGFONTA or LOGFONTW.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv);
int GetObjectW(HGDIOBJ h, int c, LPVOID pv);
// A plain macro, like the other names without a suffix, so it replaces the word wherever it
// appears after this header. A class method called GetObject becomes GetObjectA as well, and its
// declaration and its callers must both see the macro or both not.
#define GetObject GetObjectA
BOOL UnrealizeObject(HGDIOBJ h);
BOOL GdiFlush();

HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* plpen);
HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP hbm);
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);

// Rows in lpBits are padded to 2 bytes, not to the 4 of a DIB: a 1-bit row 33 pixels wide takes 6
// bytes here and 8 there.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
HBITMAP CreateBitmapIndirect(const BITMAP* pbm);
// Takes its format from the bitmap selected in hdc. A new memory DC holds a 1 x 1 monochrome
// bitmap, so passing it gives a monochrome result; pass the window's or source DC for colour.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateDiscardableBitmap(HDC hdc, int cx, int cy);
// *ppvBits receives the address of the pixels, which belong to the bitmap and go away with
// DeleteObject. With a null hSection the memory is allocated by the call.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi,
                       UINT iUsage);
// Without bits: biBitCount 0 asks for the bitmap's own format. With bits: 32-bit DIBs, or 1-bit ones
// (the table becomes black and white, each pixel the nearer of the two).
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage);
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
              UINT ColorUse);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse);
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);
LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits);
BOOL GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize);
// Works on the DIB section selected in hdc, not on a bitmap handle, so select the bitmap first.
UINT GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* prgbq);
UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq);

HDC CreateCompatibleDC(HDC hdc);
HDC CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const void* pdm);
#define CreateDC CreateDCA
BOOL DeleteDC(HDC hdc);
// Returns the number of the saved state, 0 on failure. RestoreDC takes that number, or a negative
// one counted back from the latest: -1 undoes the last SaveDC. Going back to an older state drops
// the ones saved after it.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int nSavedDC);
// Returns the object of the same kind that was selected before. Keep it and select it back before
// deleting the new object or the DC. A bitmap can be selected into one DC at a time.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
int GetDeviceCaps(HDC hdc, int index);
HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd);
UINT RealizePalette(HDC hdc);

// Returns the previous colour, or CLR_INVALID on failure, so a caller can put it back after
// drawing.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF GetDCBrushColor(HDC hdc);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
COLORREF GetDCPenColor(HDC hdc);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
int SetMapMode(HDC hdc, int iMode);
int GetMapMode(HDC hdc);
// A logical x becomes (x - window origin) * viewport extent / window extent + viewport origin.
// With window origin 10, viewport origin 5 and equal extents, 30 becomes 25. Moving the window
// origin right therefore moves the drawing left.
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppoint);
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsize);
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsize);
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c);
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c);
DWORD SetLayout(HDC hdc, DWORD l);
DWORD GetLayout(HDC hdc);
int SetGraphicsMode(HDC hdc, int iMode);
int GetGraphicsMode(HDC hdc);

// ---- Regions and clipping ----------------------------------------------------------------------

HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreateRectRgnIndirect(const RECT* lprect);
HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2);
HRGN CreateEllipticRgnIndirect(const RECT* lprect);
HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode);
// pptl holds the points of the polygons one after another and pc the number in each: counts of 3
// and 4 need seven points.
HRGN CreatePolyPolygonRgn(const POINT* pptl, const INT* pc, int cPoly, int iMode);
// hrgnDst must be an existing region, whose contents are replaced; it may also be one of the
// sources.
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
int OffsetRgn(HRGN hrgn, int x, int y);
BOOL PtInRegion(HRGN hrgn, int x, int y);
BOOL RectInRegion(HRGN hrgn, const RECT* lprect);
int GetRgnBox(HRGN hrgn, LPRECT lprc);
BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2);
// With a null lpRgnData the result is the size needed in bytes, so call it twice: once for the
// size, once for the data.
DWORD GetRegionData(HRGN hrgn, DWORD nCount, LPRGNDATA lpRgnData);
HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData);
BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h);
BOOL InvertRgn(HDC hdc, HRGN hrgn);
BOOL PaintRgn(HDC hdc, HRGN hrgn);

// The DC takes a copy, so the caller still owns hrgn and has to delete it. A null hrgn removes the
// clipping. The region is in device coordinates, unlike IntersectClipRect's logical ones.
int SelectClipRgn(HDC hdc, HRGN hrgn);
int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
// Can shrink the clipping but not widen it, so put SaveDC and RestoreDC around it when later
// drawing needs the old area.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int x, int y);
int GetClipBox(HDC hdc, LPRECT lprect);
// Returns 1 when there is a clip region, 0 when there is none and -1 on error, not the region
// kinds above. hrgn must already exist and is left alone when the result is 0.
int GetClipRgn(HDC hdc, HRGN hrgn);
BOOL RectVisible(HDC hdc, const RECT* lprect);
BOOL PtVisible(HDC hdc, int x, int y);

// ---- Drawing -----------------------------------------------------------------------------------

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
BOOL InvertRect(HDC hDC, const RECT* lprc);
// There is no source here, so rop must not depend on S: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS
// and WHITENESS qualify.
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz);
BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt);
BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
// Leaves out the end point and makes it the current position: from (0, 0) to (5, 0) it draws x = 0
// to 4. Joined lines thus don't draw a shared point twice, which would matter with R2_XORPEN.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID when the point lies outside the clipping area, so check for it before splitting the
// result into channels.
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF GetNearestColor(HDC hdc, COLORREF color);

// Drawn by XOR, so a second call with the same rectangle removes the first. Calls have to be
// paired.
BOOL DrawFocusRect(HDC hDC, const RECT* lprc);
// qrc is not const because BF_ADJUST shrinks it to the area inside the edges.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);
BOOL DrawStateA(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT uFlags);
BOOL DrawStateW(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT uFlags);
#define DrawState DrawStateA
BOOL GrayStringA(HDC hDC, HBRUSH hBrush, GRAYSTRINGPROC lpOutputFunc, LPARAM lpData, int nCount, int X, int Y,
                 int nWidth, int nHeight);
#define GrayString GrayStringA

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop);
BOOL MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc, HBITMAP hbmMask,
             int xMask, int yMask, DWORD rop);

// msimg32. The blend rounds every channel once: with s = SourceConstantAlpha and a source pixel
// (already premultiplied when AC_SRC_ALPHA is set),
//   src' = (src * s + 127) / 255           (every channel, alpha included)
//   dst  = src' + (dst * (255 - a') + 127) / 255   where a' is src' alpha with AC_SRC_ALPHA, else s
// Results above 255 are clamped. GradientFill interpolates each 16-bit channel linearly and keeps
// the high byte; a rectangle's first and last column (row) take exactly the end colours.
BOOL AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                int yoriginSrc, int wSrc, int hSrc, BLENDFUNCTION ftn);
// Source pixels equal to crTransparent, a COLORREF, leave the destination unchanged; the others
// are copied without blending.
BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent);
// nMesh counts rectangles or triangles, not indices, and ulMode decides which of the two pMesh
// points to. A simple top to bottom gradient is two vertices, one GRADIENT_RECT of 0 and 1, nMesh
// 1 and GRADIENT_FILL_RECT_V.
BOOL GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh, ULONG ulMode);

// ---- Fonts and text ----------------------------------------------------------------------------

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName);
HFONT CreateFontIndirectA(const LOGFONTA* lplf);
HFONT CreateFontIndirectW(const LOGFONTW* lplf);
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
#define GetTextMetrics GetTextMetricsA
typedef struct tagFONTSIGNATURE
{
    DWORD fsUsb[4];
    DWORD fsCsb[2];
} FONTSIGNATURE, *LPFONTSIGNATURE;

// The character set of the font selected in the DC (DEFAULT_CHARSET, 1, for an unknown DC); the
// signature, when asked for, is zero-filled: the fonts here carry no Unicode ranges.
int GetTextCharsetInfo(HDC hdc, LPFONTSIGNATURE lpSig, DWORD dwFlags);
int GetTextCharset(HDC hdc);
int GetTextFaceA(HDC hdc, int c, LPSTR lpName);
int GetTextFaceW(HDC hdc, int c, LPWSTR lpName);
#define GetTextFace GetTextFaceA
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPointA GetTextExtentPoint32A
#define GetTextExtentPointW GetTextExtentPoint32W
#define GetTextExtentPoint GetTextExtentPoint32A
// lpnFit receives how many characters fit in nMaxExtent, and lpnDx the running widths, not single
// ones. For widths 5, 6 and 7 and a limit of 12, two fit and lpnDx starts 5, 11. lpnDx needs room
// for cchString values.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                           LPSIZE lpSize);
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                           LPSIZE lpSize);
#define GetTextExtentExPoint GetTextExtentExPointA
// Both ends are included, so lpBuffer needs iLast - iFirst + 1 entries: 26 for 'A' to 'Z'.
BOOL GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
BOOL GetCharWidth32W(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
#define GetCharWidth32 GetCharWidth32A
#define GetCharWidthA GetCharWidth32A
#define GetCharWidthW GetCharWidth32W
#define GetCharWidth GetCharWidth32A
BOOL GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
BOOL GetCharABCWidthsW(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
#define GetCharABCWidths GetCharABCWidthsA
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
#define TextOut TextOutA
// With ETO_OPAQUE and c = 0 it fills lprect in the background colour without needing a brush.
// lpDx, when given, sets the advance of each character; null uses the font's own widths.
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c, const INT* lpDx);
#define ExtTextOut ExtTextOutA
LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                    const INT* lpnTabStopPositions, int nTabOrigin);
LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int chCount, int nTabPositions,
                    const INT* lpnTabStopPositions, int nTabOrigin);
#define TabbedTextOut TabbedTextOutA
// Width in the low word and height in the high one: 200 wide and 16 high is 0x001000C8.
// TabbedTextOut returns its size in the same form.
DWORD GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions, const INT* lpnTabStopPositions);
DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR lpString, int chCount, int nTabPositions, const INT* lpnTabStopPositions);
#define GetTabbedTextExtent GetTabbedTextExtentA
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD dwFlags);
int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD dwFlags);
#define EnumFontFamiliesEx EnumFontFamiliesExA
int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
#define DrawText DrawTextA
// Takes a writable string because DT_MODIFYSTRING stores the shortened text with its ellipsis in
// it. Don't pass a literal with that flag, and leave room for a few more characters than the text
// has.
int DrawTextExA(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp);
int DrawTextExW(HDC hdc, LPWSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp);
#define DrawTextEx DrawTextExA

// ---- Icons and cursors -------------------------------------------------------------------------

HICON CreateIconIndirect(PICONINFO piconinfo);
HICON CopyIcon(HICON hIcon);
#define CopyCursor(pcur) ((HCURSOR)CopyIcon((HICON)(pcur)))
// Creates new bitmaps in hbmMask and hbmColor, which the caller must delete; forgetting them leaks
// up to two bitmaps per call.
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);
BOOL DestroyIcon(HICON hIcon);
BOOL DestroyCursor(HCURSOR hCursor);
// Takes the data of one image, not the group directory. For a cursor (fIcon FALSE) that data
// begins with two WORDs giving the hotspot, ahead of the image.
HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer);
HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired, int cyDesired,
                               UINT Flags);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
// A width or height of 0 means the system's default size with DI_DEFAULTSIZE and the icon's own
// size without it.
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags);

// ---- Image lists -------------------------------------------------------------------------------

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
// One bitmap may hold several images side by side: 64 pixels across with images 16 wide adds four.
// Returns the index of the first one, or -1 on failure.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// An index of -1 appends the icon, which is how ImageList_AddIcon works; the result is the index
// used, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// The images after the removed one move down by one, so remove several from the highest index to
// the lowest and refresh stored indices. An index of -1 empties the list.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
// Makes a new icon, which the caller has to destroy.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// Also removes the images in the list, since they have the old size.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk, COLORREF rgbFg,
                      UINT fStyle);
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);
BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags);
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);
// A list made from a bitmap resource (uType IMAGE_BITMAP; the others give null): images cx wide,
// as high as the bitmap, as many as fit across it; pixels of crMask become transparent unless it is
// CLR_NONE. The list grows by cGrow.
HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                                UINT uFlags);
#define ImageList_LoadImage ImageList_LoadImageA
// Passes 0 with its name in a comment, so a user of the macro doesn't need a definition of
// IMAGE_BITMAP.
#define ImageList_LoadBitmap(hi, lpbmp, cx, cGrow, crMask)                                                             \
    ImageList_LoadImageA(hi, lpbmp, cx, cGrow, crMask, 0 /* IMAGE_BITMAP */, 0)
#define ILCF_MOVE 0x00000000
#define ILCF_SWAP 0x00000001

// The fonts of the window frames (SystemParametersInfo SPI_GETNONCLIENTMETRICS).
typedef struct tagNONCLIENTMETRICSA
{
    // Set before the call to the size of the structure. It also tells the A and W layouts apart:
    // 344 bytes here and 504 in the W form with a 2-byte WCHAR.
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
    // Stands last so that a cbSize 4 bytes smaller (340) describes the same structure without it;
    // keep new members out of the space before it.
    int iPaddedBorderWidth;
} NONCLIENTMETRICSA, *LPNONCLIENTMETRICSA;
typedef struct tagNONCLIENTMETRICSW
{
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
} NONCLIENTMETRICSW, *LPNONCLIENTMETRICSW;
// ANSI like the other unsuffixed names, so cbSize must come from the type really passed:
// sizeof(NONCLIENTMETRICS) is wrong for the W form.
typedef NONCLIENTMETRICSA NONCLIENTMETRICS;
typedef LPNONCLIENTMETRICSA LPNONCLIENTMETRICS;
