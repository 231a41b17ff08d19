/*
 * Turns platform values into the text that a failed GoogleTest assertion shows. The plain
 * rectangle, point and size overloads write their fields straight to the stream, and the CRect,
 * CPoint and CSize ones hand over to them. Messages and colours get their text from MessageName
 * and ColorName, which return strings and so can also be called on their own. Nothing is kept
 * between calls except MessageName's table.
 */
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/FrameworkPrinters.h"

#include "platform/gdi/WinGdi.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <map>

void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

void PrintTo(const POINT& p, std::ostream* os)
{
    *os << "(" << p.x << "," << p.y << ")";
}

void PrintTo(const SIZE& s, std::ostream* os)
{
    *os << s.cx << " x " << s.cy;
}

// The derived class needs an overload of its own: for a CRect, GoogleTest's generic PrintTo
// template is an exact match and would win over the conversion to const RECT&.
void PrintTo(const CRect& rc, std::ostream* os)
{
    // The cast picks the RECT overload; without it the call would resolve to this same function
    // and recurse without end.
    PrintTo(static_cast<const RECT&>(rc), os);
}

void PrintTo(const CPoint& pt, std::ostream* os)
{
    PrintTo(static_cast<const POINT&>(pt), os);
}

void PrintTo(const CSize& sz, std::ostream* os)
{
    PrintTo(static_cast<const SIZE&>(sz), os);
}

void PrintTo(const MSG& m, std::ostream* os)
{
    char numbers[96];
    // The text closes the brace that the stream opens below. With 64-bit values it takes at most
    // about 73 characters, so 96 leaves room. The casts give %llX the width it expects; an lParam
    // of -1 prints as sixteen F digits.
    std::snprintf(numbers, sizeof numbers, " %p wParam 0x%llX lParam 0x%llX}", static_cast<void*>(m.hwnd),
                  static_cast<unsigned long long>(m.wParam), static_cast<unsigned long long>(m.lParam));
    *os << "{" << vextest::MessageName(m.message) << numbers;
}

namespace vextest
{

void PrintTo(const Color& c, std::ostream* os)
{
    *os << ColorName(c.value);
}

std::string ColorName(COLORREF c)
{
    char text[32];
    if (c == CLR_INVALID)
        return "CLR_INVALID";
    // CLR_INVALID (0xFFFFFFFF) also has a high byte, so it has to be tested before this.
    // 0x01000005 prints as "0x01000005", while 0x000000FF prints as "RGB(255, 0, 0)", because a
    // COLORREF keeps red in its lowest byte.
    if (c >> 24)
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c));
    else
        std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

std::string MessageName(UINT msg)
{
    // Built once, on the first call. The map holds one name per number, so a second entry for a
    // number already listed is dropped without an error.
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "CREATE"},
        {WM_DESTROY, "DESTROY"},
        {WM_MOVE, "MOVE"},
        {WM_SIZE, "SIZE"},
        {WM_ACTIVATE, "ACTIVATE"},
        {WM_SETFOCUS, "SETFOCUS"},
        {WM_KILLFOCUS, "KILLFOCUS"},
        {WM_ENABLE, "ENABLE"},
        {WM_SETTEXT, "SETTEXT"},
        {WM_GETTEXT, "GETTEXT"},
        {WM_PAINT, "PAINT"},
        {WM_CLOSE, "CLOSE"},
        {WM_QUIT, "QUIT"},
        {WM_SHOWWINDOW, "SHOWWINDOW"},
        {WM_ACTIVATEAPP, "ACTIVATEAPP"},
        {WM_CANCELMODE, "CANCELMODE"},
        {WM_SETCURSOR, "SETCURSOR"},
        {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
        {WM_GETMINMAXINFO, "GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WINDOWPOSCHANGED"},
        {WM_STYLECHANGING, "STYLECHANGING"},
        {WM_STYLECHANGED, "STYLECHANGED"},
        {WM_NCCREATE, "NCCREATE"},
        {WM_NCDESTROY, "NCDESTROY"},
        {WM_NCCALCSIZE, "NCCALCSIZE"},
        {WM_NCHITTEST, "NCHITTEST"},
        {WM_NCACTIVATE, "NCACTIVATE"},
        {WM_NCMOUSEMOVE, "NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "NCLBUTTONUP"},
        {WM_NCLBUTTONDBLCLK, "NCLBUTTONDBLCLK"},
        {WM_KEYDOWN, "KEYDOWN"},
        {WM_KEYUP, "KEYUP"},
        {WM_CHAR, "CHAR"},
        {WM_SYSKEYDOWN, "SYSKEYDOWN"},
        {WM_SYSKEYUP, "SYSKEYUP"},
        {WM_SYSCHAR, "SYSCHAR"},
        {WM_COMMAND, "COMMAND"},
        {WM_SYSCOMMAND, "SYSCOMMAND"},
        {WM_TIMER, "TIMER"},
        {WM_MOUSEMOVE, "MOUSEMOVE"},
        {WM_LBUTTONDOWN, "LBUTTONDOWN"},
        {WM_LBUTTONUP, "LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "RBUTTONDOWN"},
        {WM_RBUTTONUP, "RBUTTONUP"},
        {WM_MOUSEWHEEL, "MOUSEWHEEL"},
        {WM_PARENTNOTIFY, "PARENTNOTIFY"},
        {WM_SIZING, "SIZING"},
        {WM_CAPTURECHANGED, "CAPTURECHANGED"},
        {WM_MOVING, "MOVING"},
        {WM_ENTERSIZEMOVE, "ENTERSIZEMOVE"},
        {WM_EXITSIZEMOVE, "EXITSIZEMOVE"},
        {WM_MOUSEHOVER, "MOUSEHOVER"},
        {WM_MOUSELEAVE, "MOUSELEAVE"},
        {WM_NCMOUSELEAVE, "NCMOUSELEAVE"},
        {WM_SYSCOLORCHANGE, "SYSCOLORCHANGE"},
        {WM_SETTINGCHANGE, "SETTINGCHANGE"},
        {WM_CONTEXTMENU, "CONTEXTMENU"},
        {WM_ERASEBKGND, "ERASEBKGND"},
        {WM_CHILDACTIVATE, "CHILDACTIVATE"},
        {WM_DISPLAYCHANGE, "DISPLAYCHANGE"},
        {WM_NCPAINT, "NCPAINT"},
        {WM_GETDLGCODE, "GETDLGCODE"},
        {WM_INITDIALOG, "INITDIALOG"},
        {WM_SETFONT, "SETFONT"},
        {WM_NOTIFY, "NOTIFY"},
        {WM_HSCROLL, "HSCROLL"},
        {WM_VSCROLL, "VSCROLL"},
        {WM_DRAWITEM, "DRAWITEM"},
        {WM_MEASUREITEM, "MEASUREITEM"},
        {WM_INITMENUPOPUP, "INITMENUPOPUP"},
        {WM_MENUSELECT, "MENUSELECT"},
        {WM_CTLCOLOREDIT, "CTLCOLOREDIT"},
        {WM_CTLCOLORLISTBOX, "CTLCOLORLISTBOX"},
        {WM_CTLCOLORBTN, "CTLCOLORBTN"},
        {WM_CTLCOLORSTATIC, "CTLCOLORSTATIC"},
        {WM_PRINT, "PRINT"},
        {WM_PRINTCLIENT, "PRINTCLIENT"},
        {WM_USER, "USER"},
        {WM_USER + 1, "USER+1"},
        {WM_USER + 2, "USER+2"},
        {WM_USER + 3, "USER+3"},
    };
    if (auto it = names.find(msg); it != names.end())
        return it->second;
    // Unlisted messages fall back to at least four hex digits: WM_USER + 4 gives "0x0404". The
    // longest result, "0xFFFFFFFF", fits with its terminator.
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", msg);
    return number;
}

} // namespace vextest
