/*
 * Emulates the theme library with plain functions that share one State, reached through Fake(). A
 * test sets tables and switches there and reads back the recorded calls. Each entry point first
 * goes through Record, which logs its name and may throw, and those given a theme handle then
 * resolve it with ClassOf. Buffered paint also keeps a list of open buffers, filled by
 * BeginBufferedPaint and emptied by EndBufferedPaint or by Install and Uninstall. Install comes
 * first, since it resets the State and would wipe settings made before it.
 */
#include "tests/support/toolkit/FakeUxTheme.h"

#include <algorithm>
#include <list>
#include <stdexcept>

#include "platform/kernel/UserModules.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

namespace fake_uxtheme
{

// Upper case, because OpenThemeData converts the requested name before comparing. Reordering the
// list changes the fill colours.
const std::vector<std::wstring> kKnownClasses = {L"BUTTON",  L"TREEVIEW", L"TAB",      L"SCROLLBAR", L"PROGRESS",
                                                 L"TOOLBAR", L"REBAR",    L"WINDOW",   L"HEADER",    L"EDIT",
                                                 L"STATUS",  L"GLOBALS",  L"COMBOBOX", L"SPIN",      L"MENU"};

State& Fake()
{
    static State state;
    return state;
}

COLORREF FillColor(const std::wstring& themeClass, int part, int state)
{
    // TAB is third in the list, so part 1 in state 2 gives RGB(3, 1, 2). A class not in the list
    // gets 16, one past the fifteen known ones.
    const auto it = std::find(kKnownClasses.begin(), kKnownClasses.end(), themeClass);
    return RGB(it - kKnownClasses.begin() + 1, part, state);
}

namespace
{

void Record(const char* name)
{
    // Logged before the throw, so a call that fails this way still shows in the record.
    Fake().calls.push_back(name);
    if (Fake().throwing)
        throw std::runtime_error(name);
}

// The class of a handle, or null for one this module did not give out.
const std::wstring* ClassOf(HTHEME hTheme)
{
    // Handles are positions counted from 1, so a null handle fails the range test. The returned
    // pointer goes into the vector and holds only until the next class is opened.
    const size_t index = (size_t)(UINT_PTR)hTheme;
    return index >= 1 && index <= Fake().opened.size() ? &Fake().opened[index - 1] : nullptr;
}

std::wstring Upper(LPCWSTR text)
{
    std::wstring s(text ? text : L"");
    for (auto& ch : s)
        ch = (wchar_t)towupper(ch);
    return s;
}

HTHEME WINAPI OpenThemeData(HWND, LPCWSTR pszClassList)
{
    Record("OpenThemeData");
    const std::wstring name = Upper(pszClassList);
    // The name is upper case by now, so refusedClass has to be set in upper case to match.
    if (std::find(kKnownClasses.begin(), kKnownClasses.end(), name) == kKnownClasses.end() ||
        name == Fake().refusedClass)
        return NULL;
    Fake().opened.push_back(name);
    // The size after the push is the new handle: the first open returns 1, the second 2, even for
    // the same class.
    return (HTHEME)(UINT_PTR)Fake().opened.size();
}

HRESULT WINAPI CloseThemeData(HTHEME hTheme)
{
    Record("CloseThemeData");
    // The entry stays in the list, because removing it would shift the classes of later handles.
    return ClassOf(hTheme) ? S_OK : E_INVALIDARG;
}

HRESULT WINAPI DrawThemeBackground(HTHEME hTheme, HDC hDC, int part, int state, const RECT* pRect, const RECT* pClip)
{
    Record("DrawThemeBackground");
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls || !pRect)
        return E_INVALIDARG;
    // Records the full rectangle before clipping, so a draw that is clipped away entirely still
    // counts as a call.
    Fake().draws.push_back({*cls, part, state, *pRect});
    RECT rc = *pRect;
    if (pClip && !::IntersectRect(&rc, pRect, pClip))
        return S_OK;
    HBRUSH hBrush = ::CreateSolidBrush(FillColor(*cls, part, state));
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    return S_OK;
}

HRESULT WINAPI DrawThemeTextEx(HTHEME hTheme, HDC hDC, int part, int state, LPCWSTR pszText, int cchText, DWORD dwFlags,
                               LPRECT pRect, const DTTOPTS* pOptions)
{
    Record("DrawThemeTextEx");
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls || !pRect)
        return E_INVALIDARG;
    // Text goes into draws as well as texts, so a count of draws includes it.
    Fake().draws.push_back({*cls, part, state, *pRect});
    std::wstring text;
    // A negative length means the text is null-terminated.
    if (pszText)
        text = cchText < 0 ? std::wstring(pszText) : std::wstring(pszText, (size_t)cchText);
    Fake().texts.push_back({*cls, text, dwFlags, pOptions ? pOptions->dwFlags : 0, pOptions ? pOptions->crText : 0,
                            pOptions ? pOptions->iGlowSize : 0, part, state});
    // The call is already recorded here; without a DC or text the rectangle stays as it was, even
    // with DT_CALCRECT.
    if (!hDC || text.empty())
        return S_OK;
    // The text colour: the options' own, else the style's for the part and state, else the DC's.
    constexpr DWORD kTextColorOption = 0x1;
    COLORREF clrText = ::GetTextColor(hDC);
    const auto itColor = Fake().colors.find({*cls, part, state, TMT_TEXTCOLOR});
    if (pOptions && (pOptions->dwFlags & kTextColorOption))
        clrText = pOptions->crText;
    else if (itColor != Fake().colors.end())
        clrText = itColor->second;
    // Styled text never paints a background of its own.
    const COLORREF clrOld = ::SetTextColor(hDC, clrText);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    // Draws with a copy, so the caller's rectangle changes only when DT_CALCRECT asks for the
    // measured size.
    RECT rc = *pRect;
    ::DrawTextW(hDC, text.c_str(), (int)text.size(), &rc, dwFlags);
    if (dwFlags & DT_CALCRECT)
        *pRect = rc;
    ::SetBkMode(hDC, nOldMode);
    ::SetTextColor(hDC, clrOld);
    return S_OK;
}

template <class Map, class T>
HRESULT Lookup(const Map& map, HTHEME hTheme, int part, int state, int prop, T* pValue)
{
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls || !pValue)
        return E_INVALIDARG;
    // Only an exact match of class, part, state and property counts. A missing entry gives E_FAIL
    // and leaves the output alone, while a bad handle gives E_INVALIDARG.
    const auto it = map.find({*cls, part, state, prop});
    if (it == map.end())
        return E_FAIL;
    *pValue = it->second;
    return S_OK;
}

HRESULT WINAPI GetThemeColor(HTHEME hTheme, int part, int state, int prop, COLORREF* pColor)
{
    Record("GetThemeColor");
    return Lookup(Fake().colors, hTheme, part, state, prop, pColor);
}

HRESULT WINAPI GetThemeInt(HTHEME hTheme, int part, int state, int prop, int* pValue)
{
    Record("GetThemeInt");
    return Lookup(Fake().ints, hTheme, part, state, prop, pValue);
}

BOOL WINAPI GetThemeSysBool(HTHEME hTheme, int prop)
{
    Record("GetThemeSysBool");
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls)
        return FALSE;
    const auto it = Fake().sysBools.find({*cls, prop});
    return it != Fake().sysBools.end() && it->second;
}

void CopyName(const std::wstring& from, LPWSTR to, int cch)
{
    if (!to || cch <= 0)
        return;
    // Leaves room for the terminator: with cch 5, "NormalColor" becomes "Norm".
    const size_t n = std::min(from.size(), (size_t)cch - 1);
    std::copy_n(from.begin(), n, to);
    to[n] = 0;
}

HRESULT WINAPI GetCurrentThemeName(LPWSTR file, int cchFile, LPWSTR color, int cchColor, LPWSTR size, int cchSize)
{
    Record("GetCurrentThemeName");
    // A failure set by the test returns before any of the output strings is written.
    if (FAILED(Fake().themeNameResult))
        return Fake().themeNameResult;
    CopyName(Fake().fileName, file, cchFile);
    CopyName(Fake().colorName, color, cchColor);
    CopyName(Fake().sizeName, size, cchSize);
    return S_OK;
}

BOOL WINAPI IsAppThemed()
{
    Record("IsAppThemed");
    return Fake().appThemed;
}

BOOL WINAPI IsThemeActive()
{
    Record("IsThemeActive");
    return Fake().themeActive;
}

// An open buffer: a memory DC over a 32-bit DIB of the target rectangle, whose window origin is the
// rectangle's top-left so that drawing at the target's coordinates lands in it.
struct OpenBuffer
{
    HDC hdcTarget;
    RECT rcTarget;
    HDC hdcBuffer;
    HBITMAP hBitmap;
    HGDIOBJ hOldBitmap;
    size_t nCall; // its entry in Fake().buffers
};

std::list<OpenBuffer>& OpenBuffers()
{
    // A list, because the address of an element serves as the buffer's handle and must not move
    // when other buffers open or close.
    static std::list<OpenBuffer> buffers;
    return buffers;
}

void Release(const OpenBuffer& buffer)
{
    ::SelectObject(buffer.hdcBuffer, buffer.hOldBitmap);
    ::DeleteObject(buffer.hBitmap);
    ::DeleteDC(buffer.hdcBuffer);
}

HPAINTBUFFER WINAPI BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT format,
                                       BP_PAINTPARAMS* pParams, HDC* phdc)
{
    Record("BeginBufferedPaint");
    // Cleared first, so each failing return leaves the caller with a null DC.
    if (phdc)
        *phdc = NULL;
    // Without a rectangle the buffer covers what the target may paint.
    RECT rc = {};
    if (prcTarget)
        rc = *prcTarget;
    else if (hdcTarget)
        ::GetClipBox(hdcTarget, &rc);
    if (!hdcTarget || !phdc || ::IsRectEmpty(&rc) || format == BPBF_TOPDOWNMONODIB)
        return NULL;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height puts the top row first in memory, a positive one the bottom row.
    bmi.bmiHeader.biHeight = format == BPBF_TOPDOWNDIB ? -cy : cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hdcTarget, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hdcBuffer = hBitmap ? ::CreateCompatibleDC(hdcTarget) : NULL;
    if (!hdcBuffer)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return NULL;
    }
    const HGDIOBJ hOldBitmap = ::SelectObject(hdcBuffer, hBitmap);
    const DWORD dwParamFlags = pParams ? pParams->dwFlags : 0;
    const bool bErase = (dwParamFlags & BPPF_ERASE) != 0;
    // Cleared to zero (transparent black) on request; otherwise undefined, here a telling colour.
    if (bErase)
        std::fill_n((DWORD*)pBits, (size_t)cx * (size_t)cy, 0u);
    else
    {
        // A COLORREF holds red in its low byte, while the 32-bit pixel holds blue there, so the
        // channels are swapped: RGB(91, 13, 177) is stored as 0xFF5B0DB1.
        const COLORREF clr = kStaleBufferColor;
        std::fill_n((DWORD*)pBits, (size_t)cx * (size_t)cy,
                    0xFF000000u | (DWORD)GetRValue(clr) << 16 | (DWORD)GetGValue(clr) << 8 | GetBValue(clr));
    }
    ::SetWindowOrgEx(hdcBuffer, rc.left, rc.top, nullptr);
    Fake().buffers.push_back({rc, (int)format, dwParamFlags});
    // The record was pushed just before, so size() - 1 is this buffer's own entry.
    OpenBuffers().push_back({hdcTarget, rc, hdcBuffer, hBitmap, hOldBitmap, Fake().buffers.size() - 1});
    *phdc = hdcBuffer;
    return (HPAINTBUFFER)&OpenBuffers().back();
}

HRESULT WINAPI EndBufferedPaint(HPAINTBUFFER hBuffer, BOOL fUpdateTarget)
{
    Record("EndBufferedPaint");
    auto& open = OpenBuffers();
    // The handle is only compared with the addresses of open buffers, never dereferenced, so an
    // unknown or already ended one gives E_INVALIDARG.
    const auto it =
        std::find_if(open.begin(), open.end(), [&](const OpenBuffer& b) { return (HPAINTBUFFER)&b == hBuffer; });
    if (it == open.end())
        return E_INVALIDARG;
    if (Fake().beforeBufferEnd)
        Fake().beforeBufferEnd();
    if (fUpdateTarget)
    {
        // Source and target use the same coordinates, since the buffer's window origin is the
        // rectangle's top-left corner.
        const RECT& rc = it->rcTarget;
        ::BitBlt(it->hdcTarget, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, it->hdcBuffer, rc.left, rc.top,
                 SRCCOPY);
    }
    // A test may have cleared the records while the buffer was open, and then the index has no
    // entry to update.
    if (it->nCall < Fake().buffers.size())
        Fake().buffers[it->nCall].ended = fUpdateTarget ? 1 : 0;
    Release(*it);
    open.erase(it);
    return S_OK;
}

void ReleaseOpenBuffers()
{
    for (const OpenBuffer& buffer : OpenBuffers())
        Release(buffer);
    OpenBuffers().clear();
}

} // namespace

void Install()
{
    // Goes before the reset, because open buffers refer by index to records in the old State.
    ReleaseOpenBuffers();
    Fake() = State();
    plat::InstallFakeModule("UXTHEME.DLL", {
                                               {"OpenThemeData", (void*)&OpenThemeData},
                                               {"CloseThemeData", (void*)&CloseThemeData},
                                               {"DrawThemeBackground", (void*)&DrawThemeBackground},
                                               {"DrawThemeTextEx", (void*)&DrawThemeTextEx},
                                               {"GetThemeColor", (void*)&GetThemeColor},
                                               {"GetThemeInt", (void*)&GetThemeInt},
                                               {"GetThemeSysBool", (void*)&GetThemeSysBool},
                                               {"GetCurrentThemeName", (void*)&GetCurrentThemeName},
                                               {"IsAppThemed", (void*)&IsAppThemed},
                                               {"IsThemeActive", (void*)&IsThemeActive},
                                               {"BeginBufferedPaint", (void*)&BeginBufferedPaint},
                                               {"EndBufferedPaint", (void*)&EndBufferedPaint},
                                           });
}

void Uninstall()
{
    // The State is kept, so a test can still read the recorded calls after removal.
    ReleaseOpenBuffers();
    plat::RemoveFakeModule("UXTHEME.DLL");
}

} // namespace fake_uxtheme
