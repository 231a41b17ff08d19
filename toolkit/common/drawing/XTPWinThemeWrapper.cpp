/*
 * Looks up theme and composition functions by name at run time and forwards calls to them. The
 * forwarding methods go through GuardedCall, which takes the address from a CLibraryBinding and
 * turns a missing function or an exception into a failure value. A wrapper object holds just a
 * theme handle and a mode flag; the bindings are shared across the process. OpenThemeData has to
 * come before the calls that draw with the handle or query it.
 */
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

// Indexes into kThemeFunctionNames and the address slots. The order must match the names, and a
// new entry goes before fnThemeFunctionCount, which sizes both arrays.
enum ThemeFunction
{
    fnOpenThemeData,
    fnCloseThemeData,
    fnDrawThemeBackground,
    fnDrawThemeTextEx,
    fnGetThemeColor,
    fnGetThemeInt,
    fnGetThemeSysBool,
    fnGetCurrentThemeName,
    fnIsAppThemed,
    fnIsThemeActive,
    fnBeginBufferedPaint,
    fnEndBufferedPaint,
    fnThemeFunctionCount
};

// A name left out at the end would still compile and leave a null pointer in its place.
constexpr const char* kThemeFunctionNames[fnThemeFunctionCount] = {
    "OpenThemeData", "CloseThemeData", "DrawThemeBackground", "DrawThemeTextEx",
    "GetThemeColor", "GetThemeInt",    "GetThemeSysBool",     "GetCurrentThemeName",
    "IsAppThemed",   "IsThemeActive",  "BeginBufferedPaint",  "EndBufferedPaint"};

// Paired by position with kDwmFunctionNames in the same way.
enum DwmFunction
{
    fnDwmDefWindowProc,
    fnDwmExtendFrameIntoClientArea,
    fnDwmIsCompositionEnabled,
    fnDwmFunctionCount
};

constexpr const char* kDwmFunctionNames[fnDwmFunctionCount] = {"DwmDefWindowProc", "DwmExtendFrameIntoClientArea",
                                                               "DwmIsCompositionEnabled"};

constexpr const char kUxThemeName[] = "UXTHEME.DLL";
constexpr const char kDwmName[] = "dwmapi.dll";

// A library loaded once, with its entry points looked up by name the first time each is needed.
template <int N>
class CLibraryBinding
{
public:
    CLibraryBinding(const char* name, const char* const (&functionNames)[N])
        : m_hModule(::LoadLibraryA(name)), m_functionNames(functionNames)
    {
    }

    // fn must be below N. Only a found address is remembered: a missing function is looked up
    // again at the next call, and with no library the slot stays null.
    FARPROC Get(int fn)
    {
        if (m_hModule && !m_slots[fn])
            m_slots[fn] = ::GetProcAddress(m_hModule, m_functionNames[fn]);
        return m_slots[fn];
    }

    // Forgets every entry point when the library now loaded is not the one bound.
    void Rebind(HMODULE hModule)
    {
        // The cached addresses point into the old module, so they are kept only for the same
        // handle. A null handle also clears them, after which calls give their failure values.
        if (hModule == m_hModule)
            return;
        m_hModule = hModule;
        for (auto& slot : m_slots)
            slot = nullptr;
    }

private:
    HMODULE m_hModule;
    // Refers to the caller's table instead of copying it, so the table must outlive the binding;
    // the two tables above have static lifetime.
    const char* const (&m_functionNames)[N];
    FARPROC m_slots[N] = {};
};

// Calls a bound entry point; a missing one, or one that throws, gives the failure value.
template <class Fn, class R, class Binding, class... Args>
R GuardedCall(Binding& binding, int fn, R failure, Args... args)
{
    // R is deduced from the failure argument, which is why callers cast it: a bare NULL would not
    // give a handle type.
    auto pfn = XTPProcCast<Fn>(binding.Get(fn));
    if (!pfn)
        return failure;
    try
    {
        return (R)pfn(args...);
    }
    catch (...)
    {
        return failure;
    }
}

class CDwmFunctions : public CLibraryBinding<fnDwmFunctionCount>
{
public:
    CDwmFunctions() : CLibraryBinding(kDwmName, kDwmFunctionNames) {}
};

CDwmFunctions& DwmFunctions()
{
    // One binding serves all the static composition methods, since they need no wrapper object.
    static CProcessLocal<CDwmFunctions> instance;
    return *instance.GetData();
}

} // namespace

// The theme binding together with the common controls version, which is read once at construction
// and tested by IsAppThemeReady.
class CXTPWinThemeWrapper::CThemeFunctions : public CLibraryBinding<fnThemeFunctionCount>
{
public:
    CThemeFunctions() : CLibraryBinding(kUxThemeName, kThemeFunctionNames)
    {
        XTPOSVersionInfo();
        m_dwComCtlVersion = XTPGetComCtlVersion();
    }

    DWORD m_dwComCtlVersion = 0;
};

CXTPWinThemeWrapper::CXTPWinThemeWrapper(BOOL bReloadable) : m_bReloadable(bReloadable) {}

CXTPWinThemeWrapper::~CXTPWinThemeWrapper()
{
    CloseThemeData();
}

// Keeps two bindings, so that a rebind by a reloadable wrapper cannot disturb the addresses used
// by the others. Wrappers of the same kind share one binding, and a rebind therefore takes effect
// for all reloadable ones.
CXTPWinThemeWrapper::CThemeFunctions& CXTPWinThemeWrapper::Functions() const
{
    static CProcessLocal<CThemeFunctions> reloadable;
    static CProcessLocal<CThemeFunctions> fixed;
    return *(m_bReloadable ? reloadable.GetData() : fixed.GetData());
}

void CXTPWinThemeWrapper::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    // Rebinding comes first, so that both the close and the open below use the library that is
    // loaded now.
    if (m_bReloadable)
        Functions().Rebind(::GetModuleHandleA(kUxThemeName));
    CloseThemeData();
    m_hTheme = GuardedCall<PFNOPENTHEMEDATA>(Functions(), fnOpenThemeData, (HTHEME)NULL, hWnd, pszClassList);
}

// The handle is forgotten even when closing fails, so a repeated call, such as the one from the
// destructor, does nothing.
void CXTPWinThemeWrapper::CloseThemeData()
{
    if (m_hTheme)
        GuardedCall<PFNCLOSETHEMEDATA>(Functions(), fnCloseThemeData, (HRESULT)E_FAIL, m_hTheme);
    m_hTheme = NULL;
}

HRESULT CXTPWinThemeWrapper::DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect,
                                                 const RECT* pClipRect)
{
    return GuardedCall<PFNDRAWTHEMEBACKGROUND>(Functions(), fnDrawThemeBackground, (HRESULT)E_FAIL, m_hTheme, hDC,
                                               iPartId, iStateId, pRect, pClipRect);
}

HRESULT CXTPWinThemeWrapper::DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                                             DWORD dwTextFlags, LPRECT pRect, const DTTOPTS* pOptions)
{
    return GuardedCall<PFNDRAWTHEMETEXTEX>(Functions(), fnDrawThemeTextEx, (HRESULT)E_FAIL, m_hTheme, hDC, iPartId,
                                           iStateId, pszText, cchText, dwTextFlags, pRect, pOptions);
}

// If the entry point is missing, the colour is not written, so the result must be tested before
// pColor is used.
HRESULT CXTPWinThemeWrapper::GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor)
{
    return GuardedCall<PFNGETTHEMECOLOR>(Functions(), fnGetThemeColor, (HRESULT)E_FAIL, m_hTheme, iPartId, iStateId,
                                         iPropId, pColor);
}

HRESULT CXTPWinThemeWrapper::GetThemeInt(int iPartId, int iStateId, int iPropId, int* piVal)
{
    return GuardedCall<PFNGETTHEMEINT>(Functions(), fnGetThemeInt, (HRESULT)E_FAIL, m_hTheme, iPartId, iStateId,
                                       iPropId, piVal);
}

BOOL CXTPWinThemeWrapper::GetThemeSysBool(int iBoolId)
{
    return GuardedCall<PFNGETTHEMESYSBOOL>(Functions(), fnGetThemeSysBool, (BOOL)FALSE, m_hTheme, iBoolId);
}

// Asks about the theme in use on the system, so it needs no handle from OpenThemeData.
HRESULT CXTPWinThemeWrapper::GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                                 int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars)
{
    return GuardedCall<PFNGETCURRENTTHEMENAME>(Functions(), fnGetCurrentThemeName, (HRESULT)E_FAIL, pszThemeFileName,
                                               cchMaxNameChars, pszColorBuff, cchMaxColorChars, pszSizeBuff,
                                               cchMaxSizeChars);
}

// The handle is tested first because the application can be themed while this wrapper has no theme
// data open.
BOOL CXTPWinThemeWrapper::IsAppThemed()
{
    if (!m_hTheme)
        return FALSE;
    return GuardedCall<PFNISAPPTHEMED>(Functions(), fnIsAppThemed, (BOOL)FALSE);
}

BOOL CXTPWinThemeWrapper::IsThemeActive()
{
    return GuardedCall<PFNISTHEMEACTIVE>(Functions(), fnIsThemeActive, (BOOL)FALSE);
}

BOOL CXTPWinThemeWrapper::IsAppThemeReady()
{
    // The high word is the major version: 6.10 is stored as 0x0006000A and passes, while 5.82,
    // stored as 0x00050052, does not.
    return IsThemeActive() && HIWORD(Functions().m_dwComCtlVersion) >= 6;
}

// A null result means that no buffer was started: phdc must not be relied on, and there is nothing
// to hand to EndBufferedPaint.
HPAINTBUFFER CXTPWinThemeWrapper::BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                                     BP_PAINTPARAMS* pPaintParams, HDC* phdc)
{
    return GuardedCall<PFNBEGINBUFFEREDPAINT>(Functions(), fnBeginBufferedPaint, (HPAINTBUFFER)NULL, hdcTarget,
                                              prcTarget, dwFormat, pPaintParams, phdc);
}

// Takes the handle from BeginBufferedPaint and ends that buffer; fUpdateTarget says whether its
// contents are copied to the target first.
HRESULT CXTPWinThemeWrapper::EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget)
{
    return GuardedCall<PFNENDBUFFEREDPAINT>(Functions(), fnEndBufferedPaint, (HRESULT)E_FAIL, hBufferedPaint,
                                            fUpdateTarget);
}

HRESULT CXTPWinThemeWrapper::DwmDefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult)
{
    return GuardedCall<PFNDWMDEFWINDOWPROC>(DwmFunctions(), fnDwmDefWindowProc, (HRESULT)E_FAIL, hWnd, msg, wParam,
                                            lParam, plResult);
}

HRESULT CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(HWND hWnd, int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    // MARGINS puts both widths before both heights, unlike the parameters: left 1, top 2, right 3,
    // bottom 4 becomes {1, 3, 2, 4}.
    const MARGINS margins = {cxLeft, cxRight, cyTop, cyBottom};
    return GuardedCall<PFNDWMEXTENDFRAMEINTOCLIENTAREA>(DwmFunctions(), fnDwmExtendFrameIntoClientArea, (HRESULT)E_FAIL,
                                                        hWnd, &margins);
}

BOOL CXTPWinThemeWrapper::IsCompositionEnabled()
{
    BOOL bEnabled = FALSE;
    const HRESULT hr =
        GuardedCall<PFNDWMISCOMPOSITIONENABLED>(DwmFunctions(), fnDwmIsCompositionEnabled, (HRESULT)E_FAIL, &bEnabled);
    // Both tests are needed: the call can succeed and report that composition is off, and a failed
    // call says nothing about the flag.
    return SUCCEEDED(hr) && bEnabled;
}
