// Shared drawing services: gradients (msimg32 when present, else line by line), colour
// conversions, mnemonics, right-to-left helpers, fonts; the DC guards that select an object for a
// scope; and rectangles taken from a window.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPPaintManagerColor.h"

class CDC;
class CWnd;
class CFont;
class CPen;
class CBitmap;

typedef BOOL(WINAPI* PFNALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* PFNTRANSPARENTBLT)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
typedef BOOL(WINAPI* PFNGRADIENTFILL)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

class CXTPDrawHelpers
{
public:
    CXTPDrawHelpers();

    CXTPDrawHelpers(const CXTPDrawHelpers&) = delete;
    CXTPDrawHelpers& operator=(const CXTPDrawHelpers&) = delete;

    // c1 at the left (horizontal) or top, c2 at the other end.
    void GradientFill(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);
    // As GradientFill, drawing only the part inside lpRectClip, with the colours it has in the
    // whole gradient.
    void GradientFillClipped(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz, LPCRECT lpRectClip);
    void GradientFillClipped(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz, LPCRECT lpRectClip);
    // Light to dark; a factor other than 0.5 passes through the blend of the two at the middle.
    void GradientFillColorGradient(HDC hDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                                   LPCRECT lpRectClip = nullptr);
    void GradientFillColorGradient(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                                   LPCRECT lpRectClip = nullptr);

    // Per channel trunc(c1·f + c2·(1 − f)), capped at 255.
    static COLORREF BlendColors(COLORREF crA, COLORREF crB, double fAmountA);
    // hue (0-239) | saturation (0-240) << 8 | lightness (0-240) << 16.
    static DWORD RGBtoHSL(COLORREF rgb);
    static COLORREF HSLtoRGB(DWORD hsl);

    // "&" goes, "&&" becomes "&", a trailing "&" goes.
    static void StripMnemonics(CString& strClear);
    static void StripMnemonics(LPSTR lpszClear);

    static void ExcludeCorners(HDC hDC, CRect rc);
    static void ExcludeCorners(CDC* pDC, CRect rc);
    static void Triangle(HDC hDC, CPoint pt0, CPoint pt1, CPoint pt2);
    static void Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2);
    // pts holds nCount pairs (pixel, offset): each pixel becomes the average of itself and the
    // pixel at pixel + offset.
    static void BlurPoints(HDC hDC, const POINT* pts, int nCount);
    static void BlurPoints(CDC* pDC, const POINT* pts, int nCount);

    BOOL IsContextRTL(HDC hDC);
    BOOL IsContextRTL(CDC* pDC);
    void SetContextRTL(HDC hDC, DWORD dwLayout);
    void SetContextRTL(CDC* pDC, DWORD dwLayout);
    static void KeyToLayout(HWND hWnd, UINT& nChar);
    static void KeyToLayout(CWnd* pWnd, UINT& nChar);

    static BOOL IsLowColorDepth(HDC hDC);
    static BOOL IsLowColorDepth(CDC* pDC);
    static BOOL IsTopParentActive(HWND hWnd);
    static BOOL RegisterWndClass(HINSTANCE hInstance, LPCSTR lpszClassName, UINT style, HICON hIcon = NULL,
                                 HBRUSH hbrBackground = NULL);
    static BOOL FontExists(LPCSTR lpszFaceName);
    static CString GetDefaultFontFaceName(BOOL bUseTahoma = TRUE);
    static void GetWindowCaption(HWND hWnd, CString& strWindowText);

    BOOL IsGradientFillAvailable() const { return m_pfnGradientFill != nullptr; }
    PFNALPHABLEND m_pfnAlphaBlend = nullptr;
    PFNTRANSPARENTBLT m_pfnTransparentBlt = nullptr;

private:
    void GradientFillFast(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);
    void GradientFillSlow(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);
    void BindLayoutFunctions();

    PFNGRADIENTFILL m_pfnGradientFill = nullptr;
    HMODULE m_hMsImg32 = NULL;

    typedef DWORD(WINAPI* PFNGETLAYOUT)(HDC);
    typedef DWORD(WINAPI* PFNSETLAYOUT)(HDC, DWORD);
    BOOL m_bLayoutBound = FALSE;
    PFNGETLAYOUT m_pfnGetLayout = nullptr;
    PFNSETLAYOUT m_pfnSetLayout = nullptr;
};

CXTPDrawHelpers* XTPDrawHelpers();

// Selects a font (and optionally a text colour) for a scope.
class CXTPFontDC
{
public:
    explicit CXTPFontDC(HDC hDC, HFONT hFont = NULL);
    CXTPFontDC(HDC hDC, HFONT hFont, COLORREF clrTextColor);
    CXTPFontDC(CDC* pDC, CFont* pFont = nullptr);
    CXTPFontDC(CDC* pDC, CFont* pFont, COLORREF clrTextColor);
    virtual ~CXTPFontDC();

    CXTPFontDC(const CXTPFontDC&) = delete;
    CXTPFontDC& operator=(const CXTPFontDC&) = delete;

    // Only the first change records what to put back.
    void SetFont(HFONT hFont);
    void SetFont(CFont* pFont);
    void SetColor(COLORREF clrTextColor);
    void SetFontColor(CFont* pFont, COLORREF clrTextColor);
    void ReleaseFont();

private:
    HDC m_hDC;
    HGDIOBJ m_hOldFont = NULL;
    COLORREF m_clrOldTextColor = (COLORREF)-1;
};

// Selects a pen for a scope: an existing one, or a solid one-pixel pen it creates.
class CXTPPenDC
{
public:
    CXTPPenDC(HDC hDC, HPEN hPen);
    CXTPPenDC(HDC hDC, COLORREF crColor);
    CXTPPenDC(CDC* pDC, CPen* pPen);
    virtual ~CXTPPenDC();

    CXTPPenDC(const CXTPPenDC&) = delete;
    CXTPPenDC& operator=(const CXTPPenDC&) = delete;

    // Replaces the guard's own pen by a solid one-pixel pen of that colour.
    void SetColor(COLORREF crColor);
    COLORREF GetColor() const;

private:
    HDC m_hDC;
    HPEN m_hPen = NULL; // created and owned here
    HGDIOBJ m_hOldPen = NULL;
};

// Selects a solid brush it creates for a scope.
class CXTPBrushDC
{
public:
    CXTPBrushDC(HDC hDC, COLORREF crColor);
    virtual ~CXTPBrushDC();

    CXTPBrushDC(const CXTPBrushDC&) = delete;
    CXTPBrushDC& operator=(const CXTPBrushDC&) = delete;

    void SetColor(COLORREF crColor);

private:
    HDC m_hDC;
    HBRUSH m_hBrush = NULL; // created and owned here
    HGDIOBJ m_hOldBrush = NULL;
};

// Selects a bitmap for a scope.
class CXTPBitmapDC
{
public:
    CXTPBitmapDC(HDC hDC, HBITMAP hBitmap);
    CXTPBitmapDC(CDC* pDC, CBitmap* pBitmap);
    virtual ~CXTPBitmapDC();

    CXTPBitmapDC(const CXTPBitmapDC&) = delete;
    CXTPBitmapDC& operator=(const CXTPBitmapDC&) = delete;

    void SetBitmap(HBITMAP hBitmap);

private:
    HDC m_hDC;
    HGDIOBJ m_hOldBitmap = NULL;
};

class CXTPEmptyRect : public CRect
{
public:
    CXTPEmptyRect() { SetRectEmpty(); }
};

// The window rectangle in screen coordinates; empty for a null or destroyed window.
class CXTPWindowRect : public CRect
{
public:
    explicit CXTPWindowRect(HWND hWnd);
    explicit CXTPWindowRect(const CWnd* pWnd);
};

// The client rectangle; empty for a null or destroyed window.
class CXTPClientRect : public CRect
{
public:
    explicit CXTPClientRect(HWND hWnd);
    explicit CXTPClientRect(const CWnd* pWnd);
};
