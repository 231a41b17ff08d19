// Window-message entries for the message maps of CWnd and its descendants, written in the scheme
// described at the top of CmdTarget.h: each ON_WM_xxx() macro makes an entry {message, 0, 0, 0}
// whose thunk unpacks wParam/lParam into the handler's arguments and stores its result.
//
// Handlers have the framework's signatures and names (ON_WM_SIZE() calls OnSize(UINT, int, int)).
// Handlers that take a CDC*, CMenu* or CScrollBar* name those classes only when the entry is
// used, so the translation unit that uses such an entry includes their headers.
#pragma once
#include "platform/framework/windows/CmdTarget.h"
#include "platform/framework/core/Types.h"
#include "platform/win/WinUser.h"

// Turns Windows messages into typed handler calls by giving a class's message map one table entry
// for each message it wants. An entry pairs a message number, or the address of a variable holding
// one, with a captureless thunk that casts the target to ThisClass, takes wParam and lParam from
// the AFX_MSGCALL, calls the handler and writes its answer to pResult. The thunk then returns TRUE
// whatever the handler did, so the handler's own result travels only through pResult. Small helper
// macros build the call, and the ON_ macros choose the message, signature and unpacking. They
// expand correctly only where ThisClass names the class that owns the map.
class CWnd;
class CDC;
class CMenu;
class CScrollBar;

// Structures of the drawing and control areas that handlers receive by pointer.
typedef struct tagDRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
typedef struct tagMEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
// Declared without a pointer typedef because OnHelpInfo takes HELPINFO*. Repeating such a typedef
// is legal as long as it names the same struct.
typedef struct tagHELPINFO HELPINFO;

// What a WM_CTLCOLORxxx message carries, as its entries (ON_WM_CTLCOLOR, ON_WM_CTLCOLOR_REFLECT)
// receive it: the entries answer WM_CTLCOLOR with a pointer to this in lParam.
struct AFX_CTLCOLOR
{
    // The control about to be drawn, not the window that receives the message.
    HWND hWnd;
    HDC hDC;
    // For example, WM_CTLCOLOREDIT (0x0133) less WM_CTLCOLORMSGBOX (0x0132) gives 1,
    // CTLCOLOR_EDIT, and WM_CTLCOLORSTATIC (0x0138) gives 6, CTLCOLOR_STATIC.
    UINT nCtlType; // CTLCOLOR_xxx: the WM_CTLCOLORxxx message less WM_CTLCOLORMSGBOX
};

namespace plat
{

// U named through T, so that a class only forward-declared here is looked up when the entry is used.
template <class T, class U>
struct Later
{
    using type = U;
};

// Lets the entries turn a handle into a CWnd* while CWnd is still an incomplete type here, so this
// header does not have to include Wnd.h.
CWnd* WndFromHandle(HWND hWnd);

} // namespace plat

// A window-message entry whose thunk runs `body` with pTarget (a ThisClass*), call (AFX_MSGCALL&),
// wParam and lParam in scope and returns the message's result.
#define AFX_WM_ENTRY(message, Sig, pmf, body)                                                                          \
    {(UINT)(message),                                                                                                  \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     nullptr,                                                                                                          \
     [](CCmdTarget* p, AFX_MSGCALL& call) -> BOOL                                                                      \
     {                                                                                                                 \
         ThisClass* pTarget = plat::HandlerOf<ThisClass, Sig, pmf>(p);                                                 \
         const WPARAM wParam = call.wParam;                                                                            \
         const LPARAM lParam = call.lParam;                                                                            \
         (void)pTarget;                                                                                                \
         (void)wParam;                                                                                                 \
         (void)lParam;                                                                                                 \
         *call.pResult = (LRESULT)(body);                                                                              \
         return TRUE;                                                                                                  \
     }},

// Naming the member through ThisClass lets a map use a protected handler inherited from a base
// class, which C++ refuses when the address is taken through the base's name. The result must be a
// constant, since it is also passed as a template argument.
#define AFX_PMF(name) &ThisClass::name
// A call through a member pointer still dispatches virtually, so an override in a further derived
// class runs. The handler name must not be overloaded in ThisClass, because ->* gives the compiler
// no signature to choose by. The variadic part may contain commas outside parentheses, as in
// Later<ThisClass, CDC>: the preprocessor splits there, and __VA_ARGS__ joins the pieces again.
#define AFX_CALL(name, ...) (pTarget->*AFX_PMF(name))(__VA_ARGS__)
// The comma operator runs a void handler and then yields 0, so that AFX_WM_ENTRY always has a
// value to cast to LRESULT. The outer parentheses keep that comma inside a single expression.
#define AFX_VOID(expr) ((expr), (LRESULT)0)
#define AFX_WND(h) plat::WndFromHandle((HWND)(h))
// The GET_ macros sign-extend each half. On a monitor to the left of the primary one, x can be
// 0xFFF6, which must become -10; plain LOWORD would give 65526.
#define AFX_POINT(l) CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))

// The int result is widened with its sign, so -1 reaches Windows as -1 and makes the creation of
// the window fail. A handler returns 0 to let creation go on.
#define ON_WM_CREATE()                                                                                                 \
    AFX_WM_ENTRY(WM_CREATE, int(LPCREATESTRUCT), AFX_PMF(OnCreate), AFX_CALL(OnCreate, (LPCREATESTRUCT)lParam))
// Child windows still exist when this arrives. By WM_NCDESTROY they are gone, so work that needs
// them belongs here.
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, void(), AFX_PMF(OnDestroy), AFX_VOID(AFX_CALL(OnDestroy)))
// The last message a window normally receives, and so the place for cleanup that must follow
// everything else.
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, void(), AFX_PMF(OnNcDestroy), AFX_VOID(AFX_CALL(OnNcDestroy)))
// The handler must validate the update region, normally by constructing a CPaintDC, whose
// constructor and destructor call BeginPaint and EndPaint. While the region stays invalid, Windows
// keeps producing WM_PAINT.
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, void(), AFX_PMF(OnPaint), AFX_VOID(AFX_CALL(OnPaint)))
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, void(), AFX_PMF(OnNcPaint), AFX_VOID(AFX_CALL(OnNcPaint)))
// The entry reports the message as handled, so the window is destroyed only if the handler does it
// or passes the message on to the default processing.
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, void(), AFX_PMF(OnClose), AFX_VOID(AFX_CALL(OnClose)))
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, void(), AFX_PMF(OnCancelMode), AFX_VOID(AFX_CALL(OnCancelMode)))
// Windows posts this only after a TrackMouseEvent request with TME_LEAVE, and each request is used
// up by one message, so tracking has to be asked for again when the mouse returns.
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, void(), AFX_PMF(OnMouseLeave), AFX_VOID(AFX_CALL(OnMouseLeave)))
#define ON_WM_SYSCOLORCHANGE()                                                                                         \
    AFX_WM_ENTRY(WM_SYSCOLORCHANGE, void(), AFX_PMF(OnSysColorChange), AFX_VOID(AFX_CALL(OnSysColorChange)))
// The handler's BOOL is the message's answer: nonzero says the background is done, while zero
// leaves fErase set in the PAINTSTRUCT that the next BeginPaint fills.
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_WM_ENTRY(WM_ERASEBKGND, BOOL(CDC*), AFX_PMF(OnEraseBkgnd),                                                     \
                 AFX_CALL(OnEraseBkgnd, plat::Later<ThisClass, CDC>::type::FromHandle((HDC)wParam)))
// Width and height of the client area are never negative, so the words are taken unsigned, unlike
// the coordinates of WM_MOVE.
#define ON_WM_SIZE()                                                                                                   \
    AFX_WM_ENTRY(WM_SIZE, void(UINT, int, int), AFX_PMF(OnSize),                                                       \
                 AFX_VOID(AFX_CALL(OnSize, (UINT)wParam, LOWORD(lParam), HIWORD(lParam))))
// The short casts keep the sign of the client area's position: a low word of 0xFFF6 arrives as
// -10, not 65526.
#define ON_WM_MOVE()                                                                                                   \
    AFX_WM_ENTRY(WM_MOVE, void(int, int), AFX_PMF(OnMove),                                                             \
                 AFX_VOID(AFX_CALL(OnMove, (short)LOWORD(lParam), (short)HIWORD(lParam))))
// Only the timer's identifier is passed on. The callback address that lParam may carry is not
// given to the handler.
#define ON_WM_TIMER()                                                                                                  \
    AFX_WM_ENTRY(WM_TIMER, void(UINT_PTR), AFX_PMF(OnTimer), AFX_VOID(AFX_CALL(OnTimer, (UINT_PTR)wParam)))

// Shared by the client-area mouse messages, which have the same layout: MK_ key flags in wParam
// and a point in client coordinates in lParam. The point can be negative while the mouse is
// captured.
#define AFX_MOUSE_ENTRY(message, name)                                                                                 \
    AFX_WM_ENTRY(message, void(UINT, CPoint), AFX_PMF(name), AFX_VOID(AFX_CALL(name, (UINT)wParam, AFX_POINT(lParam))))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Sent only to windows whose class has CS_DBLCLKS. It replaces the second button-down message, so
// the order is down, up, double-click, up, and a handler that counts presses needs both entries.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// The high word is the signed wheel distance, so 0xFF88 becomes -120, one notch towards the user.
// The point is in screen coordinates, unlike that of the other client mouse messages, and the
// result is the handler's own.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, BOOL(UINT, short, CPoint), AFX_PMF(OnMouseWheel),                                      \
                 AFX_CALL(OnMouseWheel, (UINT)LOWORD(wParam), (short)HIWORD(wParam), AFX_POINT(lParam)))

// Splits lParam into repeat count and flags. For example, 0xC0410001 gives a count of 1 and flags
// of 0xC041, whose two top bits mark a key being released that was down before.
#define AFX_KEY_ENTRY(message, name)                                                                                   \
    AFX_WM_ENTRY(message, void(UINT, UINT, UINT), AFX_PMF(name),                                                       \
                 AFX_VOID(AFX_CALL(name, (UINT)wParam, (UINT)LOWORD(lParam), (UINT)HIWORD(lParam))))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// The first argument is a character code here, while the key-down and key-up entries pass a
// virtual-key code in the same place.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)

// wParam is the window losing the focus; in WM_KILLFOCUS it is the one gaining it. Either handle
// can be null when no window of this thread is involved.
#define ON_WM_SETFOCUS()                                                                                               \
    AFX_WM_ENTRY(WM_SETFOCUS, void(CWnd*), AFX_PMF(OnSetFocus), AFX_VOID(AFX_CALL(OnSetFocus, AFX_WND(wParam))))
#define ON_WM_KILLFOCUS()                                                                                              \
    AFX_WM_ENTRY(WM_KILLFOCUS, void(CWnd*), AFX_PMF(OnKillFocus), AFX_VOID(AFX_CALL(OnKillFocus, AFX_WND(wParam))))
// The two halves of wParam go to separate arguments: the low word says how the window is activated
// or deactivated, the high word is nonzero if it is minimized. The other window comes from lParam.
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_WM_ENTRY(WM_ACTIVATE, void(UINT, CWnd*, BOOL), AFX_PMF(OnActivate),                                            \
                 AFX_VOID(AFX_CALL(OnActivate, (UINT)LOWORD(wParam), AFX_WND(lParam), (BOOL)HIWORD(wParam))))
// The handler's int is an MA_ code, which decides whether the window is activated and whether the
// click is then delivered.
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, int(CWnd*, UINT, UINT), AFX_PMF(OnMouseActivate),                                   \
                 AFX_CALL(OnMouseActivate, AFX_WND(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)))
// The result matters: when a parent is offered the message first and answers TRUE, the child does
// not get to set its own cursor.
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_WM_ENTRY(WM_SETCURSOR, BOOL(CWnd*, UINT, UINT), AFX_PMF(OnSetCursor),                                          \
                 AFX_CALL(OnSetCursor, AFX_WND(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)))
// The window gaining the capture is in lParam here, not in wParam as with the focus messages.
#define ON_WM_CAPTURECHANGED()                                                                                         \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, void(CWnd*), AFX_PMF(OnCaptureChanged),                                            \
                 AFX_VOID(AFX_CALL(OnCaptureChanged, AFX_WND(lParam))))
// The second argument is zero when the message comes from a direct call of ShowWindow, and
// otherwise an SW_ status code giving the reason.
#define ON_WM_SHOWWINDOW()                                                                                             \
    AFX_WM_ENTRY(WM_SHOWWINDOW, void(BOOL, UINT), AFX_PMF(OnShowWindow),                                               \
                 AFX_VOID(AFX_CALL(OnShowWindow, (BOOL)wParam, (UINT)lParam)))
// The pointer refers to the sender's own structure, so changes the handler makes to it alter the
// position, size or order that Windows then applies.
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, void(WINDOWPOS*), AFX_PMF(OnWindowPosChanging),                                 \
                 AFX_VOID(AFX_CALL(OnWindowPosChanging, (WINDOWPOS*)lParam)))
// DefWindowProc sends WM_SIZE and WM_MOVE while processing this message, so a handler that does
// not pass it on also silences those two.
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, void(WINDOWPOS*), AFX_PMF(OnWindowPosChanged),                                   \
                 AFX_VOID(AFX_CALL(OnWindowPosChanged, (WINDOWPOS*)lParam)))
// The handler changes the limits in place. Windows can send this before WM_CREATE, so the handler
// must not count on anything OnCreate sets up.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, void(MINMAXINFO*), AFX_PMF(OnGetMinMaxInfo),                                        \
                 AFX_VOID(AFX_CALL(OnGetMinMaxInfo, (MINMAXINFO*)lParam)))
// The point is in screen coordinates, and the LRESULT is the HT code that decides how Windows
// treats the mouse at that spot.
#define ON_WM_NCHITTEST()                                                                                              \
    AFX_WM_ENTRY(WM_NCHITTEST, LRESULT(CPoint), AFX_PMF(OnNcHitTest), AFX_CALL(OnNcHitTest, AFX_POINT(lParam)))
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, UINT(), AFX_PMF(OnGetDlgCode), AFX_CALL(OnGetDlgCode))
// The shape of the structure depends on the flag: when it is FALSE, lParam points to a single
// RECT, so only the first rectangle of NCCALCSIZE_PARAMS may be touched. The entry always answers
// 0.
#define ON_WM_NCCALCSIZE()                                                                                             \
    AFX_WM_ENTRY(WM_NCCALCSIZE, void(BOOL, NCCALCSIZE_PARAMS*), AFX_PMF(OnNcCalcSize),                                 \
                 AFX_VOID(AFX_CALL(OnNcCalcSize, (BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam)))
// Here wParam is a hit-test code and not MK_ flags, and the point is in screen coordinates, which
// is why AFX_MOUSE_ENTRY is not used although the signature is the same.
#define ON_WM_NCLBUTTONDOWN()                                                                                          \
    AFX_WM_ENTRY(WM_NCLBUTTONDOWN, void(UINT, CPoint), AFX_PMF(OnNcLButtonDown),                                       \
                 AFX_VOID(AFX_CALL(OnNcLButtonDown, (UINT)wParam, AFX_POINT(lParam))))
#define ON_WM_NCMOUSEMOVE()                                                                                            \
    AFX_WM_ENTRY(WM_NCMOUSEMOVE, void(UINT, CPoint), AFX_PMF(OnNcMouseMove),                                           \
                 AFX_VOID(AFX_CALL(OnNcMouseMove, (UINT)wParam, AFX_POINT(lParam))))
// The position is only 16 bits wide, so it stops at 65535; GetScrollInfo gives the full value. The
// static_cast needs CScrollBar to be a complete class derived from CWnd, and lParam is zero when
// the window's own scroll bar is used.
#define ON_WM_HSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_HSCROLL, void(UINT, UINT, CScrollBar*), AFX_PMF(OnHScroll),                                        \
                 AFX_VOID(AFX_CALL(OnHScroll, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam),                              \
                                   static_cast<plat::Later<ThisClass, CScrollBar>::type*>(AFX_WND(lParam)))))
#define ON_WM_VSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_VSCROLL, void(UINT, UINT, CScrollBar*), AFX_PMF(OnVScroll),                                        \
                 AFX_VOID(AFX_CALL(OnVScroll, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam),                              \
                                   static_cast<plat::Later<ThisClass, CScrollBar>::type*>(AFX_WND(lParam)))))
// The WM_CTLCOLORxxx messages, answered with a brush.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_WM_ENTRY(WM_CTLCOLOR, HBRUSH(CDC*, CWnd*, UINT), AFX_PMF(OnCtlColor),                                          \
                 AFX_CALL(OnCtlColor, plat::Later<ThisClass, CDC>::type::FromHandle(((AFX_CTLCOLOR*)lParam)->hDC),     \
                          AFX_WND(((AFX_CTLCOLOR*)lParam)->hWnd), ((AFX_CTLCOLOR*)lParam)->nCtlType))
// Adding WM_REFLECT_BASE keeps the control's own colour request apart from the WM_CTLCOLOR it gets
// as a parent, so one class can handle both. The handler takes no CWnd* because the control is
// itself the target.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, HBRUSH(CDC*, UINT), AFX_PMF(CtlColor),                                 \
                 AFX_CALL(CtlColor, plat::Later<ThisClass, CDC>::type::FromHandle(((AFX_CTLCOLOR*)lParam)->hDC),       \
                          ((AFX_CTLCOLOR*)lParam)->nCtlType))
#define ON_WM_SETTINGCHANGE()                                                                                          \
    AFX_WM_ENTRY(WM_SETTINGCHANGE, void(UINT, LPCTSTR), AFX_PMF(OnSettingChange),                                      \
                 AFX_VOID(AFX_CALL(OnSettingChange, (UINT)wParam, (LPCTSTR)lParam)))
// When the menu is asked for from the keyboard, lParam is -1 and the point becomes (-1, -1), so
// the handler has to choose a position itself.
#define ON_WM_CONTEXTMENU()                                                                                            \
    AFX_WM_ENTRY(WM_CONTEXTMENU, void(CWnd*, CPoint), AFX_PMF(OnContextMenu),                                          \
                 AFX_VOID(AFX_CALL(OnContextMenu, AFX_WND(wParam), AFX_POINT(lParam))))
// wParam is passed whole, though Windows uses its low four bits internally. A handler masks before
// comparing: 0xF012 & 0xFFF0 gives 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND()                                                                                             \
    AFX_WM_ENTRY(WM_SYSCOMMAND, void(UINT, LPARAM), AFX_PMF(OnSysCommand),                                             \
                 AFX_VOID(AFX_CALL(OnSysCommand, (UINT)wParam, lParam)))
#define ON_WM_ENABLE()                                                                                                 \
    AFX_WM_ENTRY(WM_ENABLE, void(BOOL), AFX_PMF(OnEnable), AFX_VOID(AFX_CALL(OnEnable, (BOOL)wParam)))
// The cast to int restores the negative index: GWL_STYLE arrives as -16 and GWL_EXSTYLE as -20.
#define ON_WM_STYLECHANGED()                                                                                           \
    AFX_WM_ENTRY(WM_STYLECHANGED, void(int, LPSTYLESTRUCT), AFX_PMF(OnStyleChanged),                                   \
                 AFX_VOID(AFX_CALL(OnStyleChanged, (int)wParam, (LPSTYLESTRUCT)lParam)))
// The low word of lParam is the position of the item that opens the popup, and the high word is
// nonzero for the window menu.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, void(CMenu*, UINT, BOOL), AFX_PMF(OnInitMenuPopup),                                 \
                 AFX_VOID(AFX_CALL(OnInitMenuPopup, plat::Later<ThisClass, CMenu>::type::FromHandle((HMENU)wParam),    \
                                   (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam))))
#define ON_WM_ENTERIDLE()                                                                                              \
    AFX_WM_ENTRY(WM_ENTERIDLE, void(UINT, CWnd*), AFX_PMF(OnEnterIdle),                                                \
                 AFX_VOID(AFX_CALL(OnEnterIdle, (UINT)wParam, AFX_WND(lParam))))
// Owner-drawn items answer TRUE.
#define ON_WM_DRAWITEM()                                                                                               \
    AFX_WM_ENTRY(WM_DRAWITEM, void(int, LPDRAWITEMSTRUCT), AFX_PMF(OnDrawItem),                                        \
                 (AFX_CALL(OnDrawItem, (int)wParam, (LPDRAWITEMSTRUCT)lParam), (LRESULT)TRUE))
// The handler is void and answers by filling in the structure; the parenthesised comma expression
// then supplies TRUE. For a menu, wParam is 0 instead of a control identifier.
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_MEASUREITEM, void(int, LPMEASUREITEMSTRUCT), AFX_PMF(OnMeasureItem),                               \
                 (AFX_CALL(OnMeasureItem, (int)wParam, (LPMEASUREITEMSTRUCT)lParam), (LRESULT)TRUE))
// wParam is passed whole: its low word is the event, and for creation and destruction its high
// word is the child's identifier, so a handler must take LOWORD before comparing.
#define ON_WM_PARENTNOTIFY()                                                                                           \
    AFX_WM_ENTRY(WM_PARENTNOTIFY, void(UINT, LPARAM), AFX_PMF(OnParentNotify),                                         \
                 AFX_VOID(AFX_CALL(OnParentNotify, (UINT)wParam, lParam)))
#define ON_WM_HELPINFO()                                                                                               \
    AFX_WM_ENTRY(WM_HELP, BOOL(HELPINFO*), AFX_PMF(OnHelpInfo), AFX_CALL(OnHelpInfo, (HELPINFO*)lParam))

// Any message, registered messages (the variable holds the number RegisterWindowMessage gave), and
// messages posted to a thread (in a CWinThread's map).
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    AFX_WM_ENTRY(message, LRESULT(WPARAM, LPARAM), memberFxn, (pTarget->*memberFxn)(wParam, lParam))
// The number of a registered message is known only at run time, so the entry has 0 as its message
// and stores the variable's address, which is a constant. nMessageVariable must therefore be an
// object that lives as long as the map, not an expression or a literal.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     &(nMessageVariable),                                                                                              \
     [](CCmdTarget* p, AFX_MSGCALL& call) -> BOOL                                                                      \
     {                                                                                                                 \
         *call.pResult = (plat::HandlerOf<ThisClass, LRESULT(WPARAM, LPARAM), memberFxn>(p)->*memberFxn)(call.wParam,  \
                                                                                                         call.lParam); \
         return TRUE;                                                                                                  \
     }},
// Posted messages have no sender waiting for an answer, so the handler returns void and the result
// is set to 0.
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                          \
    AFX_WM_ENTRY(message, void(WPARAM, LPARAM), memberFxn, AFX_VOID((pTarget->*memberFxn)(wParam, lParam)))
// Differs from ON_REGISTERED_MESSAGE only in its void handler, so the thunk has to store the 0
// itself.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                                      \
    {0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     &(nMessageVariable),                                                                                              \
     [](CCmdTarget* p, AFX_MSGCALL& call) -> BOOL                                                                      \
     {                                                                                                                 \
         (plat::HandlerOf<ThisClass, void(WPARAM, LPARAM), memberFxn>(p)->*memberFxn)(call.wParam, call.lParam);       \
         *call.pResult = 0;                                                                                            \
         return TRUE;                                                                                                  \
     }},

// Messages reflected back to the control that caused them.
#define ON_WM_DRAWITEM_REFLECT()                                                                                       \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, void(LPDRAWITEMSTRUCT), AFX_PMF(DrawItem),                             \
                 (AFX_CALL(DrawItem, (LPDRAWITEMSTRUCT)lParam), (LRESULT)TRUE))
// The control fills in its own measurements, and TRUE is answered as in ON_WM_MEASUREITEM. The
// identifier in wParam is dropped, since the control is the target.
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, void(LPMEASUREITEMSTRUCT), AFX_PMF(MeasureItem),                    \
                 (AFX_CALL(MeasureItem, (LPMEASUREITEMSTRUCT)lParam), (LRESULT)TRUE))
// The scroll bar's pointer is left out because the target is the scrolling control itself.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, void(UINT, UINT), AFX_PMF(HScroll),                                     \
                 AFX_VOID(AFX_CALL(HScroll, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam))))
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, void(UINT, UINT), AFX_PMF(VScroll),                                     \
                 AFX_VOID(AFX_CALL(VScroll, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam))))
#define ON_WM_PARENTNOTIFY_REFLECT()                                                                                   \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_PARENTNOTIFY, void(UINT, LPARAM), AFX_PMF(ParentNotify),                         \
                 AFX_VOID(AFX_CALL(ParentNotify, (UINT)wParam, lParam)))

// Frames.
#define ON_WM_MDIACTIVATE()                                                                                            \
    AFX_WM_ENTRY(WM_MDIACTIVATE, void(BOOL, CWnd*, CWnd*), AFX_PMF(OnMDIActivate),                                     \
                 AFX_VOID(AFX_CALL(OnMDIActivate, (HWND)lParam == pTarget->m_hWnd, AFX_WND(lParam), AFX_WND(wParam))))
// When the menu closes, the flags are 0xFFFF and the menu handle is null. For an item that opens a
// popup, the first argument is its index and not a command identifier.
#define ON_WM_MENUSELECT()                                                                                             \
    AFX_WM_ENTRY(WM_MENUSELECT, void(UINT, UINT, HMENU), AFX_PMF(OnMenuSelect),                                        \
                 AFX_VOID(AFX_CALL(OnMenuSelect, (UINT)LOWORD(wParam), (UINT)HIWORD(wParam), (HMENU)lParam)))
// The answer counts when wParam is FALSE: returning FALSE then prevents the window from being
// deactivated, while TRUE lets the change go ahead.
#define ON_WM_NCACTIVATE()                                                                                             \
    AFX_WM_ENTRY(WM_NCACTIVATE, BOOL(BOOL), AFX_PMF(OnNcActivate), AFX_CALL(OnNcActivate, (BOOL)wParam))
#define ON_WM_CHILDACTIVATE()                                                                                          \
    AFX_WM_ENTRY(WM_CHILDACTIVATE, void(), AFX_PMF(OnChildActivate), AFX_VOID(AFX_CALL(OnChildActivate)))
