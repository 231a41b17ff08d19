// The run-time host of mark-up for one owner window: the default font and text colour, the font
// cache, the elements it created (each holds a count on it), the element under the mouse and the one
// holding it, the owner window's mouse, cursor and keyboard messages turned into routed events,
// routed events handled at context level with the named delegates mark-up can refer to, and the
// repaints of the owner window when elements change. The rest of the program reaches it through the
// entry functions (XTPMarkupEntry.h).
#pragma once

#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/markup/core/XTPMarkupCollection.h"

#include "platform/framework/Afx.h"

#include <atomic>
#include <map>
#include <string>

class CXTPMarkupDelegate;
class CXTPMarkupEventHandlerMap;
class CXTPMarkupFont;
class CXTPMarkupInputElement;
class CXTPMarkupKeyboardNavigation;
class CXTPMarkupMouseEventArgs;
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

    // The tips of the owner window, in the mark-up look: the tool under the mouse is the innermost
    // element of the hot element's chain whose ToolTip is a string.
    class CTooltipContext : public CXTPToolTipContext
    {
    public:
        explicit CTooltipContext(CXTPMarkupContext* pMarkupContext);
        // The element's rectangle in the owner window, the element as the tool's id and its text;
        // -1 when no element under the mouse has a tip.
        INT_PTR OnToolHitTest(CWnd* pWndOwner, CPoint point, TOOLINFO* pToolInfo) override;

    private:
        CXTPMarkupContext* m_pMarkupContext; // the owner of this object
    };

    // Input elements held for one pass over them (a reference each), without becoming their parent.
    class CInputElementCollection : public CXTPMarkupCollection
    {
    public:
        CInputElementCollection();
        CXTPMarkupInputElement* GetItem(int nIndex) const;
    };

    // The root element of the text (a reference for the caller), or null: for a null text and for
    // text that does not build, whose message GetLastParseError then tells. 8-bit text in the ANSI
    // code page, or UTF-8 when it says so.
    CXTPMarkupUIElement* Parse(LPCSTR lpszText);
    // The message of the last Parse that failed ("... Line 3, position 6"), "" after one that built.
    LPCSTR GetLastParseError() const { return m_strLastParseError.c_str(); }

    // A message of the owner window for the tree under pRoot: mouse moves, leaves, buttons, the
    // wheel and the cursor become routed events along the element under the mouse and its
    // ancestors; keyboard and focus messages go to the keyboard navigation. TRUE when handled, with
    // *pResult what the window procedure answers.
    virtual BOOL OnWndMsg(CXTPMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The element under the mouse (borrowed), or null.
    CXTPMarkupInputElement* GetHotElement() const { return m_pHotElement; }
    CXTPMarkupKeyboardNavigation* GetKeyboardNavigation() const { return m_pKeyboardNavigation; }
    CTooltipContext* GetToolTipContext() const { return m_pTooltipContext; }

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
    // Release, nReleases times over.
    LONG ReleaseCount(LONG nReleases);
    // A font that goes leaves the cache.
    void RemoveFont(CXTPMarkupFont* pFont);

    // pElement and its logical ancestors that are input elements, innermost first.
    static void BuildChain(CXTPMarkupInputElement* pElement, CInputElementCollection* pChain);
    BOOL HandleMessage(CXTPMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void HandleMouseMove(CXTPMarkupUIElement* pRoot, CPoint point);
    // Leave events along the old element's chain, then enter events along the new one's, ancestors
    // they share left out.
    void SetHotElement(CXTPMarkupInputElement* pElement, CPoint point);
    BOOL HandleMouseButton(UINT message, CPoint point);
    BOOL HandleSetCursor();
    BOOL HandleMouseWheel(int nDelta);
    void HandleCaptureChanged();
    // Where the mouse is in the owner window now.
    CPoint GetMousePosition() const;
    void InitArgs(CXTPMarkupMouseEventArgs& args, CPoint point) const;

    HWND m_hContextWnd;
    COLORREF m_clrForeground = 0;
    LOGFONTA m_logFont = {};
    CXTPMarkupInputElement* m_pHotElement = nullptr;    // a reference is held
    CXTPMarkupInputElement* m_pMouseCapture = nullptr;  // not owned
    CXTPMarkupInputElement* m_pActiveElement = nullptr; // the root whose tree has the mouse; not owned
    CXTPMarkupFont* m_pFonts = nullptr;                 // the cache, oldest first, linked by m_pNextChain
    CXTPMarkupEventHandlerMap* m_pHandlers = nullptr;
    std::map<std::wstring, CXTPMarkupDelegate*> m_mapDelegates;
    CXTPMarkupKeyboardNavigation* m_pKeyboardNavigation = nullptr; // owned
    CTooltipContext* m_pTooltipContext = nullptr;                  // owned
    std::string m_strLastParseError;
    std::atomic<LONG> m_nRefCount{1};

    friend class CXTPMarkupFont;
};
