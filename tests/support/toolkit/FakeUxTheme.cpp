#include "tests/support/toolkit/FakeUxTheme.h"

#include <algorithm>
#include <stdexcept>

#include "platform/kernel/UserModules.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

namespace fake_uxtheme
{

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
    const auto it = std::find(kKnownClasses.begin(), kKnownClasses.end(), themeClass);
    return RGB(it - kKnownClasses.begin() + 1, part, state);
}

namespace
{

void Record(const char* name)
{
    Fake().calls.push_back(name);
    if (Fake().throwing)
        throw std::runtime_error(name);
}

// The class of a handle, or null for one this module did not give out.
const std::wstring* ClassOf(HTHEME hTheme)
{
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
    if (std::find(kKnownClasses.begin(), kKnownClasses.end(), name) == kKnownClasses.end() ||
        name == Fake().refusedClass)
        return NULL;
    Fake().opened.push_back(name);
    return (HTHEME)(UINT_PTR)Fake().opened.size();
}

HRESULT WINAPI CloseThemeData(HTHEME hTheme)
{
    Record("CloseThemeData");
    return ClassOf(hTheme) ? S_OK : E_INVALIDARG;
}

HRESULT WINAPI DrawThemeBackground(HTHEME hTheme, HDC hDC, int part, int state, const RECT* pRect, const RECT* pClip)
{
    Record("DrawThemeBackground");
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls || !pRect)
        return E_INVALIDARG;
    Fake().draws.push_back({*cls, part, state, *pRect});
    RECT rc = *pRect;
    if (pClip && !::IntersectRect(&rc, pRect, pClip))
        return S_OK;
    HBRUSH hBrush = ::CreateSolidBrush(FillColor(*cls, part, state));
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    return S_OK;
}

HRESULT WINAPI DrawThemeTextEx(HTHEME hTheme, HDC, int part, int state, LPCWSTR pszText, int cchText, DWORD dwFlags,
                               LPRECT pRect, const DTTOPTS* pOptions)
{
    Record("DrawThemeTextEx");
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls || !pRect)
        return E_INVALIDARG;
    Fake().draws.push_back({*cls, part, state, *pRect});
    std::wstring text;
    if (pszText)
        text = cchText < 0 ? std::wstring(pszText) : std::wstring(pszText, (size_t)cchText);
    Fake().texts.push_back({*cls, text, dwFlags, pOptions ? pOptions->dwFlags : 0, pOptions ? pOptions->crText : 0,
                            pOptions ? pOptions->iGlowSize : 0, part, state});
    return S_OK;
}

template <class Map, class T>
HRESULT Lookup(const Map& map, HTHEME hTheme, int part, int state, int prop, T* pValue)
{
    const std::wstring* cls = ClassOf(hTheme);
    if (!cls || !pValue)
        return E_INVALIDARG;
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
    const size_t n = std::min(from.size(), (size_t)cch - 1);
    std::copy_n(from.begin(), n, to);
    to[n] = 0;
}

HRESULT WINAPI GetCurrentThemeName(LPWSTR file, int cchFile, LPWSTR color, int cchColor, LPWSTR size, int cchSize)
{
    Record("GetCurrentThemeName");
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

HPAINTBUFFER WINAPI BeginBufferedPaint(HDC hdcTarget, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* phdc)
{
    Record("BeginBufferedPaint");
    // Paints straight into the target: the buffer is the target itself.
    if (phdc)
        *phdc = hdcTarget;
    return (HPAINTBUFFER)hdcTarget;
}

HRESULT WINAPI EndBufferedPaint(HPAINTBUFFER hBuffer, BOOL)
{
    Record("EndBufferedPaint");
    return hBuffer ? S_OK : E_INVALIDARG;
}

} // namespace

void Install()
{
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
    plat::RemoveFakeModule("UXTHEME.DLL");
}

} // namespace fake_uxtheme
