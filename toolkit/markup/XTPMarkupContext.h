// The run-time host of mark-up for one owner window: the default font and text colour, the font
// cache, the elements it created (each holds a count on it), the element holding the mouse, routed
// events handled at context level with the named delegates mark-up can refer to, and the repaints of
// the owner window when elements change.
#pragma once

#include "platform/framework/Afx.h"

#include <atomic>
#include <map>
#include <string>

class CXTPMarkupDelegate;
class CXTPMarkupEventHandlerMap;
class CXTPMarkupFont;
class CXTPMarkupInputElement;
class CXTPMarkupObject;
class CXTPMarkupRoutedEvent;
class CXTPMarkupRoutedEventArgs;
class CXTPMarkupType;
class CXTPMarkupUIElement;

class CXTPMarkupContext
{
public:
    // The count is 1; the default font is the system's message font, the text colour black. Starts
    // the engine the first time.
    explicit CXTPMarkupContext(HWND hContextWnd = NULL);

protected:
    virtual ~CXTPMarkupContext();

public:
    CXTPMarkupContext(const CXTPMarkupContext&) = delete;
    CXTPMarkupContext& operator=(const CXTPMarkupContext&) = delete;

    // The context goes at 0; a count already at 0 is left alone. Answers the new count.
    LONG Release();

    // A new object of the type; an input element made here belongs to this context and holds a count
    // on it.
    CXTPMarkupObject* CreateObject(CXTPMarkupType* pType);
    // An element of this context goes: the context forgets it and lets go of its count.
    void OnElementReleased(CXTPMarkupInputElement* pElement);

    // The cached font of that description (a reference added), made on first use. Fonts are the same
    // when height, weight, italic, quality and face name (any case) are.
    CXTPMarkupFont* GetFont(const LOGFONTA* pLogFont);
    static BOOL IsSameFont(const LOGFONTA& lf, const LOGFONTA& lfOther);

    // Repaint the element's rectangle, or the whole owner window, without erasing; nothing without
    // an owner window.
    virtual void OnInvalidateVisual(CXTPMarkupUIElement* pElement);
    virtual void OnInvalidateArrange(CXTPMarkupUIElement* pElement);
    // Where the element is drawn in the owner window's coordinates; empty for anything else.
    CRect GetElementRect(CXTPMarkupInputElement* pElement) const;

    // The element that holds the mouse; the owner window takes the capture with it.
    void SetCapture(CXTPMarkupInputElement* pElement);
    void ReleaseCapture(CXTPMarkupInputElement* pElement);
    CXTPMarkupInputElement* GetMouseCapture() const { return m_pMouseCapture; }

    // Handlers of events no element handled; the context holds a reference on pDelegate.
    void AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate);
    void RaiseEvent(CXTPMarkupObject* pSource, CXTPMarkupRoutedEventArgs* pArgs);

    // The delegate mark-up names (case-sensitive), borrowed, or null.
    CXTPMarkupDelegate* LookupDelegate(LPCWSTR lpszName) const;
    // Keeps pDelegate under the name (a reference added), in place of one kept there before.
    void SetDelegate(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate);

    HWND GetOwnerWindow() const { return m_hContextWnd; }
    const LOGFONTA& GetDefaultLogFont() const { return m_logFont; }
    void SetDefaultLogFont(const LOGFONTA& lf) { m_logFont = lf; }
    COLORREF GetDefaultForeground() const { return m_clrForeground; }
    void SetDefaultForeground(COLORREF clr) { m_clrForeground = clr; }

private:
    void AddRef() { ++m_nRefCount; }
    // A font that goes leaves the cache.
    void RemoveFont(CXTPMarkupFont* pFont);

    HWND m_hContextWnd;
    COLORREF m_clrForeground = 0;
    LOGFONTA m_logFont = {};
    CXTPMarkupInputElement* m_pHotElement = nullptr;    // a reference is held
    CXTPMarkupInputElement* m_pMouseCapture = nullptr;  // not owned
    CXTPMarkupInputElement* m_pActiveElement = nullptr; // the root whose tree has the mouse; not owned
    CXTPMarkupFont* m_pFonts = nullptr;                 // the cache, oldest first, linked by m_pNextChain
    CXTPMarkupEventHandlerMap* m_pHandlers = nullptr;
    std::map<std::wstring, CXTPMarkupDelegate*> m_mapDelegates;
    std::atomic<LONG> m_nRefCount{1};

    friend class CXTPMarkupFont;
};
