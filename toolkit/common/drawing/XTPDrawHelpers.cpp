/*
 * Draws two-colour gradients on a device context, converts and blends colours, and offers small
 * services for mnemonics, mirrored layouts, fonts and captions. Gradient calls funnel into
 * GradientFill, which picks a solid fill, the msimg32 function or a line-by-line loop; the clipped
 * and colour-gradient forms prepare rectangles and end up there too. The helper object holds
 * function pointers looked up at run time, while the colour and text routines keep no state. The
 * guard classes remember what the DC held before their first change and put it back when they are
 * destroyed, so the DC must outlive them.
 */
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include <algorithm>
#include <cstring>

#include "toolkit/common/drawing/XTPColorManager.h"

#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

void FillSolid(HDC hDC, const RECT& rc, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

} // namespace

// The msimg32 functions are looked up at run time. If the DLL or an export is missing, its pointer
// stays null, and GradientFill then falls back to drawing line by line.
CXTPDrawHelpers::CXTPDrawHelpers() : m_hMsImg32(::LoadLibraryA("msimg32.dll"))
{
    if (m_hMsImg32)
    {
        m_pfnAlphaBlend = XTPProcCast<PFNALPHABLEND>(::GetProcAddress(m_hMsImg32, "AlphaBlend"));
        m_pfnTransparentBlt = XTPProcCast<PFNTRANSPARENTBLT>(::GetProcAddress(m_hMsImg32, "TransparentBlt"));
        m_pfnGradientFill = XTPProcCast<PFNGRADIENTFILL>(::GetProcAddress(m_hMsImg32, "GradientFill"));
    }
}

CXTPDrawHelpers* XTPDrawHelpers()
{
    static CProcessLocal<CXTPDrawHelpers> instance;
    return instance.GetData();
}

// fAmountA is the share of crA. The result is cut, not rounded: 255 and 0 at 0.5 give 127.5,
// stored as 127. A factor outside 0 to 1 extrapolates, and the clamp keeps each channel within
// 0-255.
COLORREF CXTPDrawHelpers::BlendColors(COLORREF crA, COLORREF crB, double fAmountA)
{
    auto blend = [fAmountA](int a, int b)
    {
        const double v = a * fAmountA + b * (1.0 - fAmountA);
        return v <= 0.0 ? 0 : std::min((int)v, 255);
    };
    return RGB(blend(GetRValue(crA), GetRValue(crB)), blend(GetGValue(crA), GetGValue(crB)),
               blend(GetBValue(crA), GetBValue(crB)));
}

void CXTPDrawHelpers::GradientFill(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    if (!hDC || !lpRect || ::IsRectEmpty(lpRect))
        return;
    // A low-colour device gets crFrom alone, so there the end colour has no effect.
    if (IsLowColorDepth(hDC) || crFrom == crTo)
    {
        FillSolid(hDC, *lpRect, crFrom);
        return;
    }
    // On 9x systems msimg32 mirrors a right-to-left DC's gradient the wrong way round.
    if (m_pfnGradientFill && !(IsContextRTL(hDC) && XTPOSVersionInfo()->IsWin9x()))
        GradientFillFast(hDC, lpRect, crFrom, crTo, bHorz);
    else
        GradientFillSlow(hDC, lpRect, crFrom, crTo, bHorz);
}

void CXTPDrawHelpers::GradientFillFast(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    TRIVERTEX vert[2] = {};
    vert[0].x = lpRect->left;
    vert[0].y = lpRect->top;
    // TRIVERTEX channels are 16 bits wide, so the 8-bit value goes into the high byte: 255 becomes
    // 0xFF00.
    vert[0].Red = (COLOR16)(GetRValue(crFrom) << 8);
    vert[0].Green = (COLOR16)(GetGValue(crFrom) << 8);
    vert[0].Blue = (COLOR16)(GetBValue(crFrom) << 8);
    vert[1].x = lpRect->right;
    vert[1].y = lpRect->bottom;
    vert[1].Red = (COLOR16)(GetRValue(crTo) << 8);
    vert[1].Green = (COLOR16)(GetGValue(crTo) << 8);
    vert[1].Blue = (COLOR16)(GetBValue(crTo) << 8);
    // The two numbers are indexes into vert: the upper-left corner, then the lower-right one.
    GRADIENT_RECT gRect = {0, 1};
    m_pfnGradientFill(hDC, vert, 2, &gRect, 1, bHorz ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

// Draws one-pixel lines across the gradient's direction, blending a colour for each. An empty clip
// box counts as no limit, and the whole rectangle is drawn.
void CXTPDrawHelpers::GradientFillSlow(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    const CRect rc(lpRect);
    CRect rcClip;
    if (::GetClipBox(hDC, &rcClip) == NULLREGION || rcClip.IsRectEmpty())
        rcClip = rc;

    // In 64 bits: a rectangle may span the whole coordinate range.
    const long long start = bHorz ? rc.left : rc.top;
    // At least 1, because the loop divides by it.
    const long long extent = std::max((bHorz ? rc.right : rc.bottom) - start, 1LL);
    // Only the lines that the clip box can show are drawn.
    const long long first = std::max(0LL, (bHorz ? rcClip.left : rcClip.top) - start);
    const long long last = std::min(extent, (bHorz ? rcClip.right : rcClip.bottom) - start);
    for (long long k = first; k < last; k++)
    {
        const COLORREF clr = BlendColors(crFrom, crTo, 1.0 - (double)k / (double)extent);
        const int pos = (int)(start + k);
        const RECT line = bHorz ? RECT{pos, rc.top, pos + 1, rc.bottom} : RECT{rc.left, pos, rc.right, pos + 1};
        FillSolid(hDC, line, clr);
    }
}

void CXTPDrawHelpers::GradientFillClipped(HDC hDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz,
                                          LPCRECT lpRectClip)
{
    // Without a clip rectangle the whole gradient is drawn; a null lpRect is turned away by
    // GradientFill.
    if (!lpRect || !lpRectClip)
    {
        GradientFill(hDC, lpRect, crFrom, crTo, bHorz);
        return;
    }
    CRect rcCut;
    if (!rcCut.IntersectRect(lpRect, lpRectClip))
        return;
    // The whole gradient drawn through a clip: each pixel takes exactly the colour it has in the
    // whole gradient, so that pieces drawn apart (neighbouring bars over one dock bar's shade) join
    // without a seam. Interpolating again between the cut's end colours would round differently.
    const int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rcCut.left, rcCut.top, rcCut.right, rcCut.bottom);
    GradientFill(hDC, lpRect, crFrom, crTo, bHorz);
    ::RestoreDC(hDC, nSaved);
}

// fGradientFactor is the share of the light colour at the middle. At 0.5 the middle lies on the
// straight blend, so one fill is enough; other values need two fills that meet in clrMiddle.
void CXTPDrawHelpers::GradientFillColorGradient(HDC hDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc,
                                                BOOL bHorz, LPCRECT lpRectClip)
{
    if (!lpRect)
        return;
    const COLORREF clrLight = grc.clrLight.GetValue(), clrDark = grc.clrDark.GetValue();
    auto fill = [&](const CRect& rc, COLORREF c1, COLORREF c2)
    {
        if (lpRectClip)
            GradientFillClipped(hDC, &rc, c1, c2, bHorz, lpRectClip);
        else
            GradientFill(hDC, &rc, c1, c2, bHorz);
    };

    const CRect rc(lpRect);
    if (grc.fGradientFactor == 0.5f)
    {
        fill(rc, clrLight, clrDark);
        return;
    }
    const COLORREF clrMiddle = BlendColors(clrLight, clrDark, grc.fGradientFactor);
    // The first half takes the odd pixel.
    CRect rcFirst = rc, rcSecond = rc;
    // A span from 0 to 5 gives 5 - 2 = 3, so the halves are 3 and 2 pixels. The 64-bit arithmetic
    // keeps the subtraction from overflowing on very wide rectangles.
    auto firstHalfEnd = [](long long from, long long to) { return (LONG)(from + ((to - from) - (to - from) / 2)); };
    if (bHorz)
    {
        rcFirst.right = firstHalfEnd(rc.left, rc.right);
        rcSecond.left = rcFirst.right;
    }
    else
    {
        rcFirst.bottom = firstHalfEnd(rc.top, rc.bottom);
        rcSecond.top = rcFirst.bottom;
    }
    fill(rcFirst, clrLight, clrMiddle);
    fill(rcSecond, clrMiddle, clrDark);
}

// Integer conversion that works on a 0-255 scale and then shrinks to 0-239 for hue and 0-240 for
// the rest. Pure red gives l = 128, s = 255 * 256 / 257 = 254 and h = 0, which is returned as hue
// 0, saturation 239, lightness 120.
DWORD CXTPDrawHelpers::RGBtoHSL(COLORREF rgb)
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const int sum = mx + mn, d = mx - mn;
    const int l = (sum + 1) / 2;
    int h, s;
    if (d == 0)
    {
        // Greys have no hue; 255 scales to 239 below, and HSLtoRGB ignores it because the
        // saturation is 0.
        h = 255;
        s = 0;
    }
    else
    {
        // Neither divisor can be zero here: d > 0 makes sum at least 1, and sum stays below 510.
        // For very dark colours the second form overshoots, as RGB(1, 0, 0) gives 512, which the
        // cap at 240 below absorbs.
        s = l > 126 ? d * 256 / (512 - sum) : (d + 1) * 256 / sum;
        if (r == mx)
            h = (g - b) * 256 / d;
        else if (g == mx)
            h = (b - r) * 256 / d + 512;
        else
            h = (r - g) * 256 / d + 1024;
        h /= 6;
        // Hues between magenta and red come out negative and wrap round: magenta gives -256 / 6 =
        // -42, then 214.
        if (h < 0)
            h += 256;
    }
    const int hue = std::min(h * 239 / 255, 239);
    const int sat = std::min(s * 240 / 255, 240);
    const int light = std::min(l * 240 / 255, 240);
    return (DWORD)hue | (DWORD)sat << 8 | (DWORD)light << 16;
}

// The reverse of RGBtoHSL, but integer division loses a little both ways. Pure red, stored as 0,
// 239, 120, becomes h = 0, s = 253, l = 127 and returns as RGB(253, 0, 0).
COLORREF CXTPDrawHelpers::HSLtoRGB(DWORD hsl)
{
    const int h = (int)(hsl & 0xFF) * 255 / 239;
    const int s = (int)((hsl >> 8) & 0xFF) * 255 / 240;
    const int l = (int)((hsl >> 16) & 0xFF) * 255 / 240;
    if (s == 0)
    {
        const int v = std::min(l, 255);
        return RGB(v, v, v);
    }
    // All values below are scaled by 255.
    const int m2 = l > 127 ? (l + s - l * s / 255) * 255 : (s + 255) * l;
    const int m1 = l * 510 - m2;
    // Turns a hue position into one channel between the low level m1 and the high level m2. Red
    // and blue use the same curve, shifted by 85, a third of the circle of 255, hence the wrap at
    // both ends.
    auto channel = [m1, m2](int x)
    {
        if (x < 0)
            x += 255;
        else if (x >= 256)
            x -= 255;
        int v;
        // The curve rises over the first sixth of the circle, stays high up to a half, falls until
        // two thirds and is low for the rest.
        if (6 * x < 255)
            v = m1 + ((m2 - m1) / 255) * x * 6;
        else if (2 * x < 255)
            v = m2;
        else if (3 * x < 510)
            v = m1 + ((m2 - m1) / 255) * (170 - x) * 6;
        else
            v = m1;
        return std::clamp(v / 255, 0, 255);
    };
    return RGB(channel(h + 85), channel(h), channel(h - 85));
}

// Works in place, which is possible because the output never gets ahead of the input. "A&&B&"
// becomes "A&B".
void CXTPDrawHelpers::StripMnemonics(LPSTR lpszClear)
{
    if (!lpszClear)
        return;
    char* out = lpszClear;
    for (const char* in = lpszClear; *in; in++)
    {
        if (*in == '&')
        {
            if (in[1] != '&')
                continue; // a marker, or a trailing "&"
            in++;         // "&&" stands for one "&"
        }
        *out++ = *in;
    }
    *out = 0;
}

void CXTPDrawHelpers::StripMnemonics(CString& strClear)
{
    if (strClear.Find('&') < 0)
        return;
    // ReleaseBuffer measures the string again, as stripping may have shortened it.
    StripMnemonics(strClear.GetBuffer(strClear.GetLength()));
    strClear.ReleaseBuffer();
}

void CXTPDrawHelpers::ExcludeCorners(HDC hDC, CRect rc)
{
    if (!hDC)
        return;
    ::ExcludeClipRect(hDC, rc.left, rc.top, rc.left + 1, rc.top + 1);
    ::ExcludeClipRect(hDC, rc.right - 1, rc.top, rc.right, rc.top + 1);
    ::ExcludeClipRect(hDC, rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
    ::ExcludeClipRect(hDC, rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
}

void CXTPDrawHelpers::Triangle(HDC hDC, CPoint pt0, CPoint pt1, CPoint pt2)
{
    if (!hDC)
        return;
    const POINT pts[3] = {pt0, pt1, pt2};
    ::Polygon(hDC, pts, 3);
}

// Pixels are read from and written to the same DC, so a pair that refers to an already blurred
// pixel averages the new colour. The order of the pairs therefore matters.
void CXTPDrawHelpers::BlurPoints(HDC hDC, const POINT* pts, int nCount)
{
    if (!hDC || !pts)
        return;
    for (int i = 0; i < nCount; i++)
    {
        const POINT pt = pts[2 * i], offset = pts[2 * i + 1];
        const COLORREF a = ::GetPixel(hDC, pt.x, pt.y);
        const COLORREF b = ::GetPixel(hDC, pt.x + offset.x, pt.y + offset.y);
        ::SetPixel(hDC, pt.x, pt.y,
                   RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                       (GetBValue(a) + GetBValue(b)) / 2));
    }
}

void CXTPDrawHelpers::BindLayoutFunctions()
{
    if (m_bLayoutBound)
        return;
    // Set before the lookup, so that a failed one is not repeated on later calls.
    m_bLayoutBound = TRUE;
    if (HMODULE hGdi = ::GetModuleHandleA("GDI32.DLL"))
    {
        m_pfnGetLayout = XTPProcCast<PFNGETLAYOUT>(::GetProcAddress(hGdi, "GetLayout"));
        m_pfnSetLayout = XTPProcCast<PFNSETLAYOUT>(::GetProcAddress(hGdi, "SetLayout"));
    }
}

BOOL CXTPDrawHelpers::IsContextRTL(HDC hDC)
{
    if (!hDC)
        return FALSE;
    BindLayoutFunctions();
    return m_pfnGetLayout && (m_pfnGetLayout(hDC) & LAYOUT_RTL) ? TRUE : FALSE;
}

void CXTPDrawHelpers::SetContextRTL(HDC hDC, DWORD dwLayout)
{
    if (!hDC)
        return;
    BindLayoutFunctions();
    if (m_pfnSetLayout)
        m_pfnSetLayout(hDC, dwLayout);
}

// In a mirrored window the left and right arrow keys change places; other keys pass through
// unchanged.
void CXTPDrawHelpers::KeyToLayout(HWND hWnd, UINT& nChar)
{
    if (!hWnd || !(::GetWindowLong(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
        return;
    if (nChar == VK_LEFT)
        nChar = VK_RIGHT;
    else if (nChar == VK_RIGHT)
        nChar = VK_LEFT;
}

BOOL CXTPDrawHelpers::IsLowColorDepth(HDC hDC)
{
    return CXTPColorManager::IsLowColorDepth(hDC);
}

BOOL CXTPDrawHelpers::IsTopParentActive(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return FALSE;
    HWND hTop = hWnd;
    // GetParent also returns the owner of a popup, so the climb goes through owners as well as
    // parents.
    while (HWND hParent = ::GetParent(hTop))
        hTop = hParent;
    // Also true when a popup owned by the top window, such as a dialog, is in the foreground.
    return ::GetLastActivePopup(hTop) == ::GetForegroundWindow();
}

namespace
{

int CALLBACK FindFaceProc(const LOGFONTA* lplf, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    // Ends the enumeration (0) on a match.
    return ::strcasecmp(lplf->lfFaceName, reinterpret_cast<LPCSTR>(lParam)) == 0 ? 0 : 1;
}

} // namespace

BOOL CXTPDrawHelpers::FontExists(LPCSTR lpszFaceName)
{
    if (!lpszFaceName || !*lpszFaceName)
        return FALSE;
    HDC hDC = ::GetDC(NULL);
    if (!hDC)
        return FALSE;
    LOGFONTA lf = {};
    // With this character set and no face name, the enumeration covers the installed faces of all
    // character sets.
    lf.lfCharSet = DEFAULT_CHARSET;
    const int result = ::EnumFontFamiliesExA(hDC, &lf, FindFaceProc, (LPARAM)lpszFaceName, 0);
    ::ReleaseDC(NULL, hDC);
    // The enumeration returns the callback's last value, so 0 means that FindFaceProc stopped on a
    // match.
    return result == 0;
}

CString CXTPDrawHelpers::GetDefaultFontFaceName(BOOL bUseTahoma)
{
    LOGFONTA lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    const BYTE charset = lf.lfCharSet;
    // A GUI font with a specific non-Latin character set is kept, since its face is chosen for
    // that script. Otherwise Arial is looked for first, and Tahoma is considered only if Arial
    // exists.
    if (charset != ANSI_CHARSET && charset != DEFAULT_CHARSET && charset != SYMBOL_CHARSET &&
        XTPOSVersionInfo()->IsWin2KOrGreater() && ::strcasecmp(lf.lfFaceName, "MS Shell Dlg") != 0)
        return CString(lf.lfFaceName);
    if (FontExists("Arial"))
        return bUseTahoma && FontExists("Tahoma") ? CString("Tahoma") : CString("Arial");
    return CString(lf.lfFaceName);
}

void CXTPDrawHelpers::GetWindowCaption(HWND hWnd, CString& strWindowText)
{
    strWindowText.Empty();
    if (!hWnd || !::IsWindow(hWnd))
        return;
    // The reported length may exceed the real one, so ReleaseBuffer sets the final length from the
    // copied text.
    const int nLen = ::GetWindowTextLength(hWnd);
    if (nLen <= 0)
        return;
    ::GetWindowText(hWnd, strWindowText.GetBuffer(nLen + 1), nLen + 1);
    strWindowText.ReleaseBuffer();
}

// ---- DC guards ----

CXTPFontDC::CXTPFontDC(HDC hDC, HFONT hFont) : m_hDC(hDC)
{
    SetFont(hFont);
}

CXTPFontDC::CXTPFontDC(HDC hDC, HFONT hFont, COLORREF clrTextColor) : m_hDC(hDC)
{
    SetFont(hFont);
    SetColor(clrTextColor);
}

CXTPFontDC::~CXTPFontDC()
{
    ReleaseFont();
    // (COLORREF)-1 marks a text colour that was not changed, so there is nothing to restore.
    if (m_hDC && m_clrOldTextColor != (COLORREF)-1)
        ::SetTextColor(m_hDC, m_clrOldTextColor);
}

void CXTPFontDC::SetFont(HFONT hFont)
{
    if (!m_hDC || !hFont)
        return;
    // The font the DC already holds: selecting it changes nothing, and nothing needs putting back.
    // Measuring passes select the bar's font around every control, mostly onto itself.
    if (::GetCurrentObject(m_hDC, OBJ_FONT) == hFont)
        return;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hFont);
    if (!m_hOldFont)
        m_hOldFont = hOld;
}

void CXTPFontDC::SetColor(COLORREF clrTextColor)
{
    if (!m_hDC)
        return;
    const COLORREF clrOld = ::SetTextColor(m_hDC, clrTextColor);
    if (m_clrOldTextColor == (COLORREF)-1)
        m_clrOldTextColor = clrOld;
}

void CXTPFontDC::ReleaseFont()
{
    if (m_hDC && m_hOldFont)
        ::SelectObject(m_hDC, m_hOldFont);
    // Cleared so that the destructor does not restore twice and a later SetFont records a new font
    // to return to.
    m_hOldFont = NULL;
}

CXTPPenDC::CXTPPenDC(HDC hDC, HPEN hPen) : m_hDC(hDC)
{
    // m_hPen stays null: the caller keeps ownership of this pen, and the destructor will not
    // delete it.
    if (m_hDC && hPen)
        m_hOldPen = ::SelectObject(m_hDC, hPen);
}

CXTPPenDC::CXTPPenDC(HDC hDC, COLORREF crColor) : m_hDC(hDC)
{
    SetColor(crColor);
}

CXTPPenDC::~CXTPPenDC()
{
    // The old pen goes back first, because GDI does not delete a pen that is still selected.
    if (m_hDC && m_hOldPen)
        ::SelectObject(m_hDC, m_hOldPen);
    if (m_hPen)
        ::DeleteObject(m_hPen);
}

void CXTPPenDC::SetColor(COLORREF crColor)
{
    if (!m_hDC)
        return;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, crColor);
    if (!hPen)
        return;
    // The new pen is selected before the guard's previous one is deleted, which frees that one
    // from the DC. If creation fails, the current pen stays in place.
    HGDIOBJ hOld = ::SelectObject(m_hDC, hPen);
    if (!m_hOldPen)
        m_hOldPen = hOld;
    if (m_hPen)
        ::DeleteObject(m_hPen);
    m_hPen = hPen;
}

// Asks the DC, so the answer is the pen selected now, whoever selected it; -1 if there is no DC or
// the pen cannot be read.
COLORREF CXTPPenDC::GetColor() const
{
    LOGPEN lp = {};
    HGDIOBJ hPen = m_hDC ? ::GetCurrentObject(m_hDC, OBJ_PEN) : NULL;
    if (!hPen || !::GetObjectA(hPen, sizeof(lp), &lp))
        return (COLORREF)-1;
    return lp.lopnColor;
}

CXTPBrushDC::CXTPBrushDC(HDC hDC, COLORREF crColor) : m_hDC(hDC)
{
    SetColor(crColor);
}

CXTPBrushDC::~CXTPBrushDC()
{
    if (m_hDC && m_hOldBrush)
        ::SelectObject(m_hDC, m_hOldBrush);
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}

// Follows the same order as the pen guard: select the new brush, remember the first old one, then
// delete the brush this guard made earlier.
void CXTPBrushDC::SetColor(COLORREF crColor)
{
    if (!m_hDC)
        return;
    HBRUSH hBrush = ::CreateSolidBrush(crColor);
    if (!hBrush)
        return;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hBrush);
    if (!m_hOldBrush)
        m_hOldBrush = hOld;
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
    m_hBrush = hBrush;
}

CXTPBitmapDC::CXTPBitmapDC(HDC hDC, HBITMAP hBitmap) : m_hDC(hDC)
{
    SetBitmap(hBitmap);
}

CXTPBitmapDC::~CXTPBitmapDC()
{
    // A bitmap can be selected into one DC at a time, so this also frees it for use elsewhere.
    if (m_hDC && m_hOldBitmap)
        ::SelectObject(m_hDC, m_hOldBitmap);
}

void CXTPBitmapDC::SetBitmap(HBITMAP hBitmap)
{
    if (!m_hDC || !hBitmap)
        return;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hBitmap);
    if (!m_hOldBitmap)
        m_hOldBitmap = hOld;
}

// ---- Window rectangles ----

CXTPWindowRect::CXTPWindowRect(HWND hWnd)
{
    // A failed call leaves an empty rectangle instead of undefined coordinates.
    if (!hWnd || !::IsWindow(hWnd) || !::GetWindowRect(hWnd, this))
        SetRectEmpty();
}

CXTPClientRect::CXTPClientRect(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd) || !::GetClientRect(hWnd, this))
        SetRectEmpty();
}
