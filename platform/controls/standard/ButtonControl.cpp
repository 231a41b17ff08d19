// Push, default, check, radio buttons and group boxes (class "Button").
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>
#include <strings.h>

namespace plat::controls
{
namespace
{

// Draws and runs the push, check and radio buttons and the group boxes of one window class, with
// the style's type bits choosing the behaviour on each message. Messages reach ButtonMessage
// through Handle; the mouse, Space and BM_SETSTATE move the pressed look through SetPushed, and a
// completed press goes through Click, which changes the check state first and then tells the
// parent. The check, pressed, focus and capture flags live in the control object, while text, kind
// and enabled state are read from the window when needed. Painting changes none of this state; it
// is asked for by invalidating the window.
struct Button : ControlBase
{
    explicit Button(HWND hwnd) : ControlBase(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // One of the BST_ values 0 to 2. SetCheck is the one place that writes it, so the clamping
    // there holds for readers such as the 3-state cycle.
    UINT check = BST_UNCHECKED;
    bool pushed = false; // drawn pressed (mouse held inside, Space held)
    // Follows WM_SETFOCUS and WM_KILLFOCUS, so painting and BM_GETSTATE need not ask for the focus
    // window.
    bool focused = false;
    bool tracking = false; // the left button went down on it and has the capture
    // Null stands for the system font (see FontOf). The handle belongs to whoever sent WM_SETFONT
    // and is not deleted here.
    HFONT font = nullptr;
    HANDLE image = nullptr; // BS_BITMAP / BS_ICON
};

// Null when the window has no model or the model is another kind of control, which is why the
// helpers that take a bare HWND test the result before using it.
Button* StateOf(HWND hwnd)
{
    return dynamic_cast<Button*>(ModelOf(hwnd));
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

UINT Kind(HWND hwnd)
{
    // Read afresh from the window, because BM_SETSTYLE can change the kind during the control's
    // life.
    return Style(hwnd) & BS_TYPEMASK;
}

// The type bits are a number, not flags, so kinds are compared whole. BS_PUSHLIKE lies outside
// them: a check box drawn as a push button is still a check kind here, and Paint tests that flag
// separately.
bool IsPushKind(UINT kind)
{
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW || kind == BS_USERBUTTON ||
           kind == BS_PUSHBOX;
}
bool IsCheckKind(UINT kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool IsRadioKind(UINT kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Sends WM_COMMAND with the control's id in the low word, the code in the high word and the window
// in lParam. The send is synchronous, so the parent's handler runs to its end, and may even
// destroy the button, before this returns. Without a parent nothing is sent.
void Notify(HWND hwnd, UINT code)
{
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void Repaint(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Sets the state without telling the parent, so programs and ClickAction can share it. Values are
// brought into the range the kind allows: 2 stays 2 on a 3-state box but becomes 1 on a check box
// or radio button, and 5 becomes 1 everywhere.
void SetCheck(HWND hwnd, UINT check)
{
    Button* b = StateOf(hwnd);
    if (!b)
        return;
    const UINT kind = Kind(hwnd);
    // Two-state boxes treat "indeterminate" as checked.
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (check > BST_INDETERMINATE)
        check = BST_CHECKED;
    if (IsRadioKind(kind))
    {
        // The checked radio button of a group is its tab stop.
        const DWORD style = Style(hwnd);
        // Done even when the check state does not change, so the tab stop is brought into line on
        // each call. Unchecking takes the button out of the Tab order.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(check ? style | WS_TABSTOP : style & ~WS_TABSTOP));
    }
    // An unchanged state causes no repaint.
    if (b->check != check)
    {
        b->check = check;
        Repaint(hwnd);
    }
}

// What a click does before the parent hears of it.
void ClickAction(HWND hwnd)
{
    Button* b = StateOf(hwnd);
    if (!b)
        return;
    switch (Kind(hwnd))
    {
    case BS_AUTOCHECKBOX:
        // Any nonzero state counts as on, so the box toggles between 0 and 1.
        SetCheck(hwnd, b->check ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate and back: 0 to 1, 1 to 2, and (2 + 1) % 3 = 0.
        SetCheck(hwnd, (b->check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
    {
        SetCheck(hwnd, BST_CHECKED);
        // The other automatic radio buttons of its group go off, hidden and disabled ones too.
        HWND first = hwnd;
        // Siblings are walked backwards to the window that carries WS_GROUP, which opens the
        // group. If none does, the first sibling serves as the start. A button that has WS_GROUP
        // itself is its own start.
        while (!(Style(first) & WS_GROUP))
        {
            HWND prev = GetWindow(first, GW_HWNDPREV);
            if (!prev)
                break;
            first = prev;
        }
        for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT))
        {
            // The next window with WS_GROUP opens another group and ends the walk. The start is
            // exempt, since it normally has that style itself.
            if (h != first && (Style(h) & WS_GROUP))
                break;
            if (h == hwnd)
                continue;
            // A longer class name is cut to 15 characters and so cannot compare equal to "Button".
            // The class must be checked before the kind, because the low style bits mean something
            // else in other classes.
            char cls[16] = {};
            GetClassName(h, cls, sizeof cls);
            if (strcasecmp(cls, "Button") == 0 && Kind(h) == BS_AUTORADIOBUTTON)
                SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        break;
    }
    }
}

// The gate for the pressed look. Returning early on an unchanged state means that a mouse moving
// inside the button neither repaints it nor repeats BN_HILITE; with BS_NOTIFY the parent hears of
// real transitions alone.
void SetPushed(HWND hwnd, bool pushed)
{
    Button* b = StateOf(hwnd);
    if (!b || b->pushed == pushed)
        return;
    b->pushed = pushed;
    Repaint(hwnd);
    if (Style(hwnd) & BS_NOTIFY)
        Notify(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
}

// The check state changes before the parent is told, so a BN_CLICKED handler that asks for
// BM_GETCHECK gets the new value. Notify comes last because the handler may destroy the window.
void Click(HWND hwnd)
{
    ClickAction(hwnd);
    Notify(hwnd, BN_CLICKED);
}

HFONT FontOf(Button* b)
{
    return b && b->font ? b->font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The image or the text of a button, in the rectangle given.
void DrawLabel(HWND hwnd, HDC dc, RECT r, UINT format, bool disabled)
{
    Button* b = StateOf(hwnd);
    const DWORD style = Style(hwnd);
    if ((style & (BS_BITMAP | BS_ICON)) && b->image)
    {
        // The image is drawn at its own size, so its width and height must be found before it can
        // be centred.
        int w = 0, h = 0;
        if (style & BS_BITMAP)
        {
            BITMAP bm = {};
            GetObject(b->image, sizeof bm, &bm);
            w = bm.bmWidth;
            h = bm.bmHeight;
        }
        else
        {
            // 32 by 32 is the size used if the icon cannot be queried.
            w = h = 32;
            ICONINFO ii = {};
            if (GetIconInfo(static_cast<HICON>(b->image), &ii))
            {
                BITMAP bm = {};
                GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
                w = bm.bmWidth;
                // An icon without a colour bitmap keeps its two masks stacked in one bitmap, so
                // the real height is half: a 32 by 64 mask gives a 32 by 32 icon.
                h = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
                // GetIconInfo hands out new bitmaps that the caller owns; without these deletes
                // each repaint would leak GDI objects.
                if (ii.hbmColor)
                    DeleteObject(ii.hbmColor);
                if (ii.hbmMask)
                    DeleteObject(ii.hbmMask);
            }
        }
        // Centres the image: in a rectangle from 0 to 100 a 32-pixel image starts at (100 - 32) /
        // 2 = 34. An image larger than the rectangle starts before its edge.
        const int x = (r.left + r.right - w) / 2;
        const int y = (r.top + r.bottom - h) / 2;
        const UINT how = (style & BS_BITMAP ? DST_BITMAP : DST_ICON) | (disabled ? DSS_DISABLED : DSS_NORMAL);
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(b->image), 0, x, y, w, h, how);
        return;
    }
    // Text beyond 511 characters is cut off when drawn.
    char text[512] = {};
    GetWindowText(hwnd, text, sizeof text);
    if (!(style & BS_MULTILINE))
        format |= DT_SINGLELINE;
    else
        format |= DT_WORDBREAK;
    SetBkMode(dc, TRANSPARENT);
    if (disabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (format & DT_SINGLELINE)
    {
        DrawTextA(dc, text, -1, &r, format);
    }
    else
    {
        // Multi-line text is centred vertically as a block.
        RECT calc = r;
        // DT_VCENTER works for single lines alone, so the wrapped height is measured first and the
        // top moved by hand. With r from 2 to 42 and 26 pixels of text, the top becomes (44 - 26)
        // / 2 = 9. The measuring works on a copy because DT_CALCRECT overwrites its rectangle.
        DrawTextA(dc, text, -1, &calc, format | DT_CALCRECT);
        const int h = calc.bottom - calc.top;
        if (format & DT_VCENTER)
            r.top = (r.top + r.bottom - h) / 2;
        DrawTextA(dc, text, -1, &r, format & ~DT_VCENTER);
    }
}

// BS_CENTER is the left and right bits together, so it serves as the mask as well. With neither
// bit set the caller's fallback applies: centred for push buttons, left for check and radio
// buttons.
UINT HorizontalFormat(DWORD style, UINT fallback)
{
    switch (style & BS_CENTER)
    {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    }
    return fallback;
}

// BS_VCENTER is the top and bottom bits together. Both bits or neither give DT_VCENTER, so unlike
// the horizontal case no fallback is needed.
UINT VerticalFormat(DWORD style)
{
    switch (style & BS_VCENTER)
    {
    case BS_TOP:
        return DT_TOP;
    case BS_BOTTOM:
        return DT_BOTTOM;
    }
    return DT_VCENTER;
}

void Paint(HWND hwnd, HDC dc)
{
    Button* b = StateOf(hwnd);
    if (!b)
        return;
    const DWORD style = Style(hwnd);
    const UINT kind = style & BS_TYPEMASK;
    const bool disabled = style & WS_DISABLED;
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The font goes in before the parent is asked for its brush and before any owner drawing, so
    // both find the button's font in the DC. The old one is put back at the end.
    HGDIOBJ oldFont = SelectObject(dc, FontOf(b));
    HWND parent = GetParent(hwnd);
    // The parent gets the DC along with the question and may set colours in it. A window without a
    // parent asks itself, and a null answer falls back to the system face colour.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent ? parent : hwnd, WM_CTLCOLORBTN,
                                                      reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_3DFACE);

    if (kind == BS_OWNERDRAW)
    {
        // The owner draws it, in the button's DC.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        // The owner learns the state from these bits, as nothing else is drawn for this kind, not
        // even a focus rectangle.
        dis.itemState = (b->pushed ? ODS_SELECTED : 0) | (b->focused ? ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        if (parent)
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    else if (IsPushKind(kind) || (style & BS_PUSHLIKE))
    {
        // The plain raised button; the default one has a dark frame around it.
        const bool down = b->pushed || ((style & BS_PUSHLIKE) && b->check);
        // The frame control below paints every pixel of the face, and the default button's dark
        // frame the ring around it; only a pushed default button, framed by a thin line, shows face
        // that nothing else paints.
        const bool framedOnly = down && kind == BS_DEFPUSHBUTTON;
        if (framedOnly)
            FillRect(dc, &rc, GetSysColorBrush(COLOR_3DFACE));
        RECT face = rc;
        if (kind == BS_DEFPUSHBUTTON)
        {
            HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
            FrameRect(dc, &face, frame);
            // The default button gives up one pixel on each side to its dark frame, so its face,
            // label and focus rectangle are all computed from the smaller rectangle.
            InflateRect(&face, -1, -1);
        }
        if (framedOnly)
        {
            FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
        }
        else
        {
            DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        }
        RECT text = face;
        InflateRect(&text, -2, -2);
        // The label moves one pixel right and down with the press.
        if (down)
            OffsetRect(&text, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawLabel(hwnd, dc, text, HorizontalFormat(style, DT_CENTER) | VerticalFormat(style), disabled);
        if (b->focused)
        {
            RECT focus = face;
            InflateRect(&focus, -3, -3);
            DrawFocusRect(dc, &focus);
        }
    }
    else if (kind == BS_GROUPBOX)
    {
        // Only the strip above the frame is the group box's own: inside the frame lie the controls it
        // groups, which come after it and so below it, and what shows between them is the parent's.
        char text[256] = {};
        // Text beyond 255 characters is cut off.
        GetWindowText(hwnd, text, sizeof text);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        RECT frame = rc;
        // The frame's top edge runs through the middle of the caption: with a 13-pixel font it
        // lies 6 pixels down.
        frame.top += tm.tmHeight / 2;
        const RECT strip{rc.left, rc.top, rc.right, frame.top};
        FillRect(dc, &strip, brush);
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (text[0])
        {
            RECT label = {rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
            RECT calc = label;
            DrawTextA(dc, text, -1, &calc, DT_SINGLELINE | DT_CALCRECT);
            // The caption's background is cut to its text, or the frame line would vanish across
            // the whole width. With rc.left 0 and 40 pixels of text, calc.right is 48, so the gap
            // runs from 6 to 50 and the text starts at 8. A long caption is held 8 pixels short of
            // the right edge.
            label.right = std::min(label.right, calc.right + 2);
            label.left -= 2;
            FillRect(dc, &label, brush);
            label.left += 2;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            DrawTextA(dc, text, -1, &label, DT_SINGLELINE | DT_LEFT | DT_TOP);
        }
    }
    else if (IsCheckKind(kind) || IsRadioKind(kind))
    {
        // A 13-pixel box beside the text (on the right with BS_LEFTTEXT).
        FillRect(dc, &rc, brush);
        constexpr int box = 13;
        const bool right = style & BS_LEFTTEXT;
        RECT boxRect;
        boxRect.left = right ? rc.right - box : rc.left;
        boxRect.right = boxRect.left + box;
        const UINT v = VerticalFormat(style);
        // In a client area 20 pixels high the centred box starts at (20 - 13) / 2 = 3 and ends at
        // 16.
        boxRect.top = v == DT_TOP ? rc.top : v == DT_BOTTOM ? rc.bottom - box : (rc.top + rc.bottom - box) / 2;
        boxRect.bottom = boxRect.top + box;
        UINT state = IsRadioKind(kind) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
        if (b->check == BST_CHECKED)
            state |= DFCS_CHECKED;
        // Indeterminate needs both flags: the 3-state flag picks the shape and the checked flag
        // its filled look.
        if (b->check == BST_INDETERMINATE)
            state |= DFCS_CHECKED | DFCS_BUTTON3STATE;
        if (b->pushed)
            state |= DFCS_PUSHED;
        if (disabled)
            state |= DFCS_INACTIVE;
        DrawFrameControl(dc, &boxRect, DFC_BUTTON, state);
        RECT text = rc;
        // Four pixels separate box and text, so with the box at the left edge the text starts at
        // 13 + 4 = 17.
        if (right)
            text.right = boxRect.left - 4;
        else
            text.left = boxRect.right + 4;
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawLabel(hwnd, dc, text, HorizontalFormat(style, DT_LEFT) | VerticalFormat(style), disabled);
        if (b->focused)
        {
            // The focus rectangle surrounds the text.
            char label[512] = {};
            GetWindowText(hwnd, label, sizeof label);
            RECT calc = text;
            DrawTextA(dc, label, -1, &calc, DT_SINGLELINE | DT_CALCRECT);
            // The rectangle lies one pixel outside the measured text. With text 13 high in a
            // 20-pixel client area, the top is 3 - 1 = 2 and the bottom 2 + 13 + 2 = 17. It is
            // then clipped to the client area, since long text would carry it past the edge.
            RECT focus = {text.left - 1, (text.top + text.bottom - (calc.bottom - calc.top)) / 2 - 1,
                          text.left + (calc.right - calc.left) + 1, 0};
            focus.bottom = focus.top + (calc.bottom - calc.top) + 2;
            IntersectRect(&focus, &focus, &rc);
            DrawFocusRect(dc, &focus);
        }
    }
    // The selected font is not the button's own, so it must not stay in a DC that goes back to its
    // caller.
    SelectObject(dc, oldFont);
}

LRESULT ButtonMessage(Button* b, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LazyStyleBits kind(hwnd, BS_TYPEMASK);
    switch (msg)
    {
    case WM_GETDLGCODE:
        // The dialog manager moves the default-button look and the arrow keys by these answers. A
        // group box answers as static, so it is not treated as a button.
        switch (kind)
        {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
        case BS_PUSHBOX:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        }
        return DLGC_BUTTON;
    case WM_NCHITTEST:
        // A group box lets the mouse through to the controls inside it.
        if (kind == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
        // Claims the background as erased. Paint fills what each kind needs, and erasing first
        // would flicker and, for a group box, wipe the area it leaves to its parent.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
    {
        PAINTSTRUCT ps;
        // A WM_PAINT that carries a DC in wParam is drawn into that DC, as WM_PRINTCLIENT is.
        // BeginPaint and EndPaint must stay paired under the same condition.
        HDC dc = msg == WM_PAINT && !wParam ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wParam);
        Paint(hwnd, dc);
        if (msg == WM_PAINT && !wParam)
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
    {
        // The default procedure stores the text, so the repaint has to follow it.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        Repaint(hwnd);
        return r;
    }
    case WM_SETFONT:
        b->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Repaint(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(b->font);
    case WM_ENABLE:
        Repaint(hwnd);
        return 0;
    case WM_SETFOCUS:
        b->focused = true;
        Repaint(hwnd);
        // Owner-drawn buttons report focus changes without BS_NOTIFY as well.
        if ((Style(hwnd) & BS_NOTIFY) || kind == BS_OWNERDRAW)
            Notify(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        b->focused = false;
        // Losing the focus cancels a press in progress. Because pushed is cleared here, releasing
        // Space or the mouse button afterwards does not click.
        if (b->tracking && GetCapture() == hwnd)
            ReleaseCapture();
        b->tracking = false;
        SetPushed(hwnd, false);
        Repaint(hwnd);
        if ((Style(hwnd) & BS_NOTIFY) || kind == BS_OWNERDRAW)
            Notify(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Radio buttons, owner-drawn buttons and BS_NOTIFY report double-clicks; others take a
        // second press.
        if (IsRadioKind(kind) || kind == BS_OWNERDRAW || (Style(hwnd) & BS_NOTIFY))
        {
            // A reported double-click replaces the second press, so no capture starts. For the
            // other kinds the second press must fall through to WM_LBUTTONDOWN, or two quick
            // clicks would count as one.
            Notify(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (kind == BS_GROUPBOX)
            return 0;
        // The capture keeps moves and the release coming here after the mouse has left the button.
        SetCapture(hwnd);
        b->tracking = true;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        SetPushed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (b->tracking)
        {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // Dragging out lifts the button and dragging back presses it again. The coordinates
            // are read as signed, since they go negative to the left of or above the window under
            // capture.
            SetPushed(hwnd, PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        }
        return 0;
    case WM_LBUTTONUP:
    {
        if (!b->tracking)
            return 0;
        // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds no
        // press to cancel.
        b->tracking = false;
        // Kept because the next line clears the flag that decides whether this release is a click.
        const bool wasPushed = b->pushed;
        SetPushed(hwnd, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (wasPushed && PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            Click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the press ends without a click. When the capture
        // passes to this same window the press goes on.
        if (b->tracking && reinterpret_cast<HWND>(lParam) != hwnd)
        {
            b->tracking = false;
            SetPushed(hwnd, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && kind != BS_GROUPBOX)
        {
            // Auto-repeat sends this many times, but SetPushed acts on the first.
            SetPushed(hwnd, true);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        // Space clicks on release, and only if the press is still standing and is not the mouse's:
        // a held mouse button finishes through WM_LBUTTONUP.
        if (wParam == VK_SPACE && b->pushed && !b->tracking)
        {
            SetPushed(hwnd, false);
            Click(hwnd);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        // Check boxes take '+'/'=' and '-' as on and off.
        if ((kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) && (wParam == '+' || wParam == '=' || wParam == '-'))
        {
            const UINT want = wParam == '-' ? BST_UNCHECKED : BST_CHECKED;
            // A key that asks for the present state does nothing. A plain BS_CHECKBOX is not
            // changed here but still reports the click, which leaves the change to the parent.
            if (b->check != want)
            {
                if (kind == BS_AUTOCHECKBOX)
                    SetCheck(hwnd, want);
                Notify(hwnd, BN_CLICKED);
            }
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case BM_GETCHECK:
        // Push buttons and group boxes answer unchecked whatever is stored, even a push-like one
        // that BM_SETCHECK has set.
        return (IsCheckKind(kind) || IsRadioKind(kind)) ? b->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (IsCheckKind(kind) || IsRadioKind(kind) || (Style(hwnd) & BS_PUSHLIKE))
            SetCheck(hwnd, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return ((IsCheckKind(kind) || IsRadioKind(kind)) ? b->check : 0) | (b->pushed ? BST_PUSHED : 0) |
               (b->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE:
    {
        // The button kind changes (a default button becoming a plain one and back).
        const DWORD style = Style(hwnd);
        // Only the type bits come from wParam; WS_TABSTOP, BS_NOTIFY, the alignment and the other
        // bits are kept.
        const DWORD newStyle = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        if (newStyle != style)
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(newStyle));
        if (lParam)
        {
            Repaint(hwnd);
            UpdateWindow(hwnd);
        }
        return 0;
    }
    case BM_CLICK:
    {
        if (!IsWindowEnabled(hwnd) || kind == BS_GROUPBOX)
            return 0;
        // Goes through the mouse messages, so focus, capture and notifications run as for a real
        // click. lParam 0 is the point (0, 0), which lies inside a client area that is not empty.
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        // The press can set the focus and notify the parent, whose handlers may destroy the button
        // before the release is sent.
        if (IsWindow(hwnd))
            SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(b->image);
    case BM_SETIMAGE:
    {
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON)
            return 0;
        // The previous image goes back to the caller, which has to dispose of it; nothing here
        // deletes an image. The new one is shown only if the style has BS_BITMAP or BS_ICON.
        HANDLE old = b->image;
        b->image = reinterpret_cast<HANDLE>(lParam);
        Repaint(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_SETDONTCLICK:
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT Button::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ButtonMessage(this, m_hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterButtonClass()
{
    // Must run before the first button is created. CS_DBLCLKS makes the double-click messages
    // arrive, and the redraw flags repaint the whole button on a resize, since labels and boxes
    // are placed relative to its size.
    RegisterControlClass(WC_BUTTON, ControlProc<Button>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls
