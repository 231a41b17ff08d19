// The visual-styles calls (UXTHEME.DLL) and three desktop-composition calls (dwmapi.dll), bound at
// run time. Every call fails quietly (E_FAIL, null or FALSE) when the library or the entry point is
// missing or the call throws, so callers fall back to the classic look.
#pragma once

#include <memory>

#include "platform/win/Win.h"

// Types of the visual-styles interface, declared here because no platform header has them: the
// library is optional and only ever reached through GetProcAddress.
typedef HANDLE HPAINTBUFFER;

typedef int(WINAPI* DTT_CALLBACK_PROC)(HDC, LPWSTR, int, LPRECT, UINT, LPARAM);

typedef struct _DTTOPTS
{
    DWORD dwSize;
    DWORD dwFlags;
    COLORREF crText;
    COLORREF crBorder;
    COLORREF crShadow;
    int iTextShadowType;
    POINT ptShadowOffset;
    int iBorderSize;
    int iFontPropId;
    int iColorPropId;
    int iStateId;
    BOOL fApplyOverlay;
    int iGlowSize;
    DTT_CALLBACK_PROC pfnDrawTextCallback;
    LPARAM lParam;
} DTTOPTS, *PDTTOPTS;

typedef struct _BP_PAINTPARAMS
{
    DWORD cbSize;
    DWORD dwFlags;
    const RECT* prcExclude;
    const void* pBlendFunction;
} BP_PAINTPARAMS, *PBP_PAINTPARAMS;

// BP_PAINTPARAMS flags: the buffer starts cleared (otherwise its contents are undefined).
#define BPPF_ERASE 0x0001

typedef enum _BP_BUFFERFORMAT
{
    BPBF_COMPATIBLEBITMAP,
    BPBF_DIB,
    BPBF_TOPDOWNDIB,
    BPBF_TOPDOWNMONODIB
} BP_BUFFERFORMAT;

typedef struct _MARGINS
{
    int cxLeftWidth;
    int cxRightWidth;
    int cyTopHeight;
    int cyBottomHeight;
} MARGINS, *PMARGINS;

#define TMT_BORDERCOLOR 3801
#define TMT_TEXTCOLOR 3803

// Signatures of the bound entry points, as the libraries export them.
typedef HTHEME(WINAPI* PFNOPENTHEMEDATA)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* PFNCLOSETHEMEDATA)(HTHEME);
typedef HRESULT(WINAPI* PFNDRAWTHEMEBACKGROUND)(HTHEME, HDC, int, int, const RECT*, const RECT*);
typedef HRESULT(WINAPI* PFNDRAWTHEMETEXTEX)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*);
typedef HRESULT(WINAPI* PFNGETTHEMECOLOR)(HTHEME, int, int, int, COLORREF*);
typedef HRESULT(WINAPI* PFNGETTHEMEINT)(HTHEME, int, int, int, int*);
typedef BOOL(WINAPI* PFNGETTHEMESYSBOOL)(HTHEME, int);
typedef HRESULT(WINAPI* PFNGETCURRENTTHEMENAME)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
typedef BOOL(WINAPI* PFNISAPPTHEMED)();
typedef BOOL(WINAPI* PFNISTHEMEACTIVE)();
typedef HPAINTBUFFER(WINAPI* PFNBEGINBUFFEREDPAINT)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC*);
typedef HRESULT(WINAPI* PFNENDBUFFEREDPAINT)(HPAINTBUFFER, BOOL);
typedef BOOL(WINAPI* PFNDWMDEFWINDOWPROC)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
typedef HRESULT(WINAPI* PFNDWMEXTENDFRAMEINTOCLIENTAREA)(HWND, const MARGINS*);
typedef HRESULT(WINAPI* PFNDWMISCOMPOSITIONENABLED)(BOOL*);

class CXTPWinThemeWrapper
{
public:
    // A reloadable wrapper notices when the visual-styles library was unloaded and loaded again.
    explicit CXTPWinThemeWrapper(BOOL bReloadable = TRUE);
    virtual ~CXTPWinThemeWrapper();

    CXTPWinThemeWrapper(const CXTPWinThemeWrapper&) = delete;
    CXTPWinThemeWrapper& operator=(const CXTPWinThemeWrapper&) = delete;

    void OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
    void CloseThemeData();
    HTHEME GetThemeHandle() const { return m_hTheme; }

    HRESULT DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect);
    HRESULT DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText, DWORD dwTextFlags,
                            LPRECT pRect, const DTTOPTS* pOptions);
    HRESULT GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor);
    HRESULT GetThemeInt(int iPartId, int iStateId, int iPropId, int* piVal);
    BOOL GetThemeSysBool(int iBoolId);
    HRESULT GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff, int cchMaxColorChars,
                                LPWSTR pszSizeBuff, int cchMaxSizeChars);
    // FALSE while this wrapper holds no theme handle, whatever the desktop's state.
    BOOL IsAppThemed();
    BOOL IsThemeActive();
    // Themed drawing can be used: a theme is active and the common controls are version 6 or later.
    BOOL IsAppThemeReady();
    HPAINTBUFFER BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                    BP_PAINTPARAMS* pPaintParams, HDC* phdc);
    HRESULT EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget);

    static HRESULT DwmDefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
    static HRESULT DwmExtendFrameIntoClientArea(HWND hWnd, int cxLeft, int cyTop, int cxRight, int cyBottom);
    // Desktop composition is on: the library answers so; FALSE when it is missing or fails.
    static BOOL IsCompositionEnabled();

    class CThemeFunctions;

private:
    CThemeFunctions& Functions() const;

    HTHEME m_hTheme = NULL;
    BOOL m_bReloadable;
};
