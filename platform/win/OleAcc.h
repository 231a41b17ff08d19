// The accessibility interface that clients ask windows and their parts for, declared by us in the
// interface's method order, with the object and child ids that go with it. The library that turns
// an accessibility object into a message result and back ("oleacc.dll") is optional: callers bind
// its functions by name at run time.
#pragma once

#include "platform/win/OleAuto.h"

inline constexpr IID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Object ids of WM_GETOBJECT and NotifyWinEvent.
#define OBJID_WINDOW ((LONG)0x00000000)
#define OBJID_SYSMENU ((LONG)0xFFFFFFFF)
#define OBJID_MENU ((LONG)0xFFFFFFFD)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#define CHILDID_SELF 0

// Roles an object reports (get_accRole), as the interface numbers them.
#define ROLE_SYSTEM_MENUBAR 0x02
#define ROLE_SYSTEM_MENUPOPUP 0x0B
#define ROLE_SYSTEM_MENUITEM 0x0C
#define ROLE_SYSTEM_TOOLBAR 0x16
#define ROLE_SYSTEM_LIST 0x21
#define ROLE_SYSTEM_LISTITEM 0x22
#define ROLE_SYSTEM_PAGETAB 0x25
#define ROLE_SYSTEM_PUSHBUTTON 0x2B
#define ROLE_SYSTEM_BUTTONMENU 0x39
#define ROLE_SYSTEM_PAGETABLIST 0x3C

// States an object reports (get_accState), bits.
#define STATE_SYSTEM_SELECTED 0x00000002
#define STATE_SYSTEM_FOCUSED 0x00000004
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_FOCUSABLE 0x00100000
#define STATE_SYSTEM_SELECTABLE 0x00200000

// The 21 methods keep the interface's order; LONG stands for the interface's 32-bit integers.
struct IAccessible : IDispatch
{
    STDMETHOD(get_accParent)(IDispatch** ppdispParent) PURE;
    STDMETHOD(get_accChildCount)(LONG* pcountChildren) PURE;
    STDMETHOD(get_accChild)(VARIANT varChild, IDispatch** ppdispChild) PURE;
    STDMETHOD(get_accName)(VARIANT varChild, BSTR* pszName) PURE;
    STDMETHOD(get_accValue)(VARIANT varChild, BSTR* pszValue) PURE;
    STDMETHOD(get_accDescription)(VARIANT varChild, BSTR* pszDescription) PURE;
    STDMETHOD(get_accRole)(VARIANT varChild, VARIANT* pvarRole) PURE;
    STDMETHOD(get_accState)(VARIANT varChild, VARIANT* pvarState) PURE;
    STDMETHOD(get_accHelp)(VARIANT varChild, BSTR* pszHelp) PURE;
    STDMETHOD(get_accHelpTopic)(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic) PURE;
    STDMETHOD(get_accKeyboardShortcut)(VARIANT varChild, BSTR* pszKeyboardShortcut) PURE;
    STDMETHOD(get_accFocus)(VARIANT* pvarChild) PURE;
    STDMETHOD(get_accSelection)(VARIANT* pvarChildren) PURE;
    STDMETHOD(get_accDefaultAction)(VARIANT varChild, BSTR* pszDefaultAction) PURE;
    STDMETHOD(accSelect)(LONG flagsSelect, VARIANT varChild) PURE;
    STDMETHOD(accLocation)(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) PURE;
    STDMETHOD(accNavigate)(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) PURE;
    STDMETHOD(accHitTest)(LONG xLeft, LONG yTop, VARIANT* pvarChild) PURE;
    STDMETHOD(accDoDefaultAction)(VARIANT varChild) PURE;
    STDMETHOD(put_accName)(VARIANT varChild, BSTR szName) PURE;
    STDMETHOD(put_accValue)(VARIANT varChild, BSTR szValue) PURE;

protected:
    ~IAccessible() = default;
};

// The optional library's entry points, as callers bind them.
typedef HRESULT(WINAPI* LPFNACCESSIBLEOBJECTFROMWINDOW)(HWND hwnd, DWORD dwObjectID, REFIID riid, void** ppvObject);
typedef LRESULT(WINAPI* LPFNLRESULTFROMOBJECT)(REFIID riid, WPARAM wParam, LPUNKNOWN punk);
