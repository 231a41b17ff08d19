// Windowless text services: the rich-edit library's text object, which a host without a window
// drives (ITextServices) and which asks the host for everything a window would give it (ITextHost).
// Declared by us in the interfaces' own method order. The library exports
// "CreateTextServices" (PCreateTextServices), which makes the object for a host; the object holds
// the host without a reference, so the host outlives it.
#pragma once

#include "platform/controls/richedit/RichEdit.h"
#include "platform/kernel/WinTypes.h"
#include "platform/win/ComBase.h"
#include "platform/win/OleAuto.h"

struct IDropTarget;
struct DVTARGETDEVICE;
typedef struct HIMC__* HIMC;

// What is drawn (TxDraw): the content.
#define DVASPECT_CONTENT 1

// The view TxDraw draws: the host's active view, or another (an inactive, windowless one).
#define TXTVIEW_ACTIVE 0
#define TXTVIEW_INACTIVE (-1)

// Property bits (TxGetPropertyBits, OnTxPropertyBitsChange).
#define TXTBIT_RICHTEXT 0x00000001
#define TXTBIT_MULTILINE 0x00000002
#define TXTBIT_READONLY 0x00000004
#define TXTBIT_SHOWACCELERATOR 0x00000008
#define TXTBIT_USEPASSWORD 0x00000010
#define TXTBIT_HIDESELECTION 0x00000020
#define TXTBIT_SAVESELECTION 0x00000040
#define TXTBIT_AUTOWORDSEL 0x00000080
#define TXTBIT_VERTICAL 0x00000100
#define TXTBIT_SELBARCHANGE 0x00000200
#define TXTBIT_WORDWRAP 0x00000400
#define TXTBIT_ALLOWBEEP 0x00000800
#define TXTBIT_DISABLEDRAG 0x00001000
#define TXTBIT_VIEWINSETCHANGE 0x00002000
#define TXTBIT_BACKSTYLECHANGE 0x00004000
#define TXTBIT_MAXLENGTHCHANGE 0x00008000
#define TXTBIT_SCROLLBARCHANGE 0x00010000
#define TXTBIT_CHARFORMATCHANGE 0x00020000
#define TXTBIT_PARAFORMATCHANGE 0x00040000
#define TXTBIT_EXTENTCHANGE 0x00080000
#define TXTBIT_CLIENTRECTCHANGE 0x00100000

enum TXTBACKSTYLE
{
    TXTBACK_TRANSPARENT = 0,
    TXTBACK_OPAQUE = 1
};

struct ITextHost : IUnknown
{
    STDMETHOD_(HDC, TxGetDC)() PURE;
    STDMETHOD_(INT, TxReleaseDC)(HDC hdc) PURE;
    STDMETHOD_(BOOL, TxShowScrollBar)(INT fnBar, BOOL fShow) PURE;
    STDMETHOD_(BOOL, TxEnableScrollBar)(INT fuSBFlags, INT fuArrowflags) PURE;
    STDMETHOD_(BOOL, TxSetScrollRange)(INT fnBar, LONG nMinPos, INT nMaxPos, BOOL fRedraw) PURE;
    STDMETHOD_(BOOL, TxSetScrollPos)(INT fnBar, INT nPos, BOOL fRedraw) PURE;
    STDMETHOD_(void, TxInvalidateRect)(LPCRECT prc, BOOL fMode) PURE;
    STDMETHOD_(void, TxViewChange)(BOOL fUpdate) PURE;
    STDMETHOD_(BOOL, TxCreateCaret)(HBITMAP hbmp, INT xWidth, INT yHeight) PURE;
    STDMETHOD_(BOOL, TxShowCaret)(BOOL fShow) PURE;
    STDMETHOD_(BOOL, TxSetCaretPos)(INT x, INT y) PURE;
    STDMETHOD_(BOOL, TxSetTimer)(UINT idTimer, UINT uTimeout) PURE;
    STDMETHOD_(void, TxKillTimer)(UINT idTimer) PURE;
    STDMETHOD_(void, TxScrollWindowEx)
    (INT dx, INT dy, LPCRECT lprcScroll, LPCRECT lprcClip, HRGN hrgnUpdate, LPRECT lprcUpdate, UINT fuScroll) PURE;
    STDMETHOD_(void, TxSetCapture)(BOOL fCapture) PURE;
    STDMETHOD_(void, TxSetFocus)() PURE;
    STDMETHOD_(void, TxSetCursor)(HCURSOR hcur, BOOL fText) PURE;
    STDMETHOD_(BOOL, TxScreenToClient)(LPPOINT lppt) PURE;
    STDMETHOD_(BOOL, TxClientToScreen)(LPPOINT lppt) PURE;
    STDMETHOD(TxActivate)(LONG* plOldState) PURE;
    STDMETHOD(TxDeactivate)(LONG lNewState) PURE;
    STDMETHOD(TxGetClientRect)(LPRECT prc) PURE;
    STDMETHOD(TxGetViewInset)(LPRECT prc) PURE;
    STDMETHOD(TxGetCharFormat)(const CHARFORMATW** ppCF) PURE;
    // *ppPF may be a PARAFORMAT2; its cbSize tells.
    STDMETHOD(TxGetParaFormat)(const PARAFORMAT** ppPF) PURE;
    STDMETHOD_(COLORREF, TxGetSysColor)(int nIndex) PURE;
    STDMETHOD(TxGetBackStyle)(TXTBACKSTYLE* pstyle) PURE;
    STDMETHOD(TxGetMaxLength)(DWORD* plength) PURE;
    STDMETHOD(TxGetScrollBars)(DWORD* pdwScrollBar) PURE;
    STDMETHOD(TxGetPasswordChar)(WCHAR* pch) PURE;
    STDMETHOD(TxGetAcceleratorPos)(LONG* pcp) PURE;
    STDMETHOD(TxGetExtent)(LPSIZEL lpExtent) PURE;
    STDMETHOD(OnTxCharFormatChange)(const CHARFORMATW* pcf) PURE;
    STDMETHOD(OnTxParaFormatChange)(const PARAFORMAT* ppf) PURE;
    STDMETHOD(TxGetPropertyBits)(DWORD dwMask, DWORD* pdwBits) PURE;
    STDMETHOD(TxNotify)(DWORD iNotify, void* pv) PURE;
    STDMETHOD_(HIMC, TxImmGetContext)() PURE;
    STDMETHOD_(void, TxImmReleaseContext)(HIMC himc) PURE;
    STDMETHOD(TxGetSelectionBarWidth)(LONG* lSelBarWidth) PURE;

protected:
    ~ITextHost() = default;
};

struct ITextServices : IUnknown
{
    STDMETHOD(TxSendMessage)(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) PURE;
    STDMETHOD(TxDraw)
    (DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcDraw, HDC hicTargetDev,
     LPCRECTL lprcBounds, LPCRECTL lprcWBounds, LPRECT lprcUpdate, BOOL(CALLBACK* pfnContinue)(DWORD), DWORD dwContinue,
     LONG lViewId) PURE;
    STDMETHOD(TxGetHScroll)(LONG* plMin, LONG* plMax, LONG* plPos, LONG* plPage, BOOL* pfEnabled) PURE;
    STDMETHOD(TxGetVScroll)(LONG* plMin, LONG* plMax, LONG* plPos, LONG* plPage, BOOL* pfEnabled) PURE;
    STDMETHOD(OnTxSetCursor)
    (DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcDraw, HDC hicTargetDev,
     LPCRECT lprcClient, INT x, INT y) PURE;
    STDMETHOD(TxQueryHitPoint)
    (DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcDraw, HDC hicTargetDev,
     LPCRECT lprcClient, INT x, INT y, DWORD* pHitResult) PURE;
    STDMETHOD(OnTxInPlaceActivate)(LPCRECT prcClient) PURE;
    STDMETHOD(OnTxInPlaceDeactivate)() PURE;
    STDMETHOD(OnTxUIActivate)() PURE;
    STDMETHOD(OnTxUIDeactivate)() PURE;
    STDMETHOD(TxGetText)(BSTR* pbstrText) PURE;
    STDMETHOD(TxSetText)(LPCWSTR pszText) PURE;
    STDMETHOD(TxGetCurTargetX)(LONG* px) PURE;
    STDMETHOD(TxGetBaseLinePos)(LONG* pBaseLinePos) PURE;
    STDMETHOD(TxGetNaturalSize)
    (DWORD dwAspect, HDC hdcDraw, HDC hicTargetDev, DVTARGETDEVICE* ptd, DWORD dwMode, const SIZEL* psizelExtent,
     LONG* pwidth, LONG* pheight) PURE;
    STDMETHOD(TxGetDropTarget)(IDropTarget** ppDropTarget) PURE;
    STDMETHOD(OnTxPropertyBitsChange)(DWORD dwMask, DWORD dwBits) PURE;
    STDMETHOD(TxGetCachedSize)(DWORD* pdwWidth, DWORD* pdwHeight) PURE;

protected:
    ~ITextServices() = default;
};

// {8D33F740-CF58-11CE-A89D-00AA006CADC5}
inline constexpr IID IID_ITextServices = {0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

// The library's export "CreateTextServices": a text object for the host, its IUnknown in *ppUnk
// (punkOuter must be null: the object is never aggregated).
typedef HRESULT(WINAPI* PCreateTextServices)(IUnknown* punkOuter, ITextHost* pITextHost, IUnknown** ppUnk);
