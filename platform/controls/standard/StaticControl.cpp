// Static text, images and frames (class "Static").
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"

namespace plat::controls
{
namespace
{

struct Static : ControlBase
{
    explicit Static(HWND hwnd) : ControlBase(hwnd) {}
    // A bitmap of its own goes with the control (icons are loaded shared); a message still running
    // when the window went may still draw it.
    ~Static() override
    {
        // An image passed in through STM_SETIMAGE clears ownsImage, so it is left for the
        // application to free.
        if (ownsImage && image && GetObjectType(image) == OBJ_BITMAP)
            DeleteObject(image);
    }
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Null means the system font. The handle stays the application's: it is neither copied nor
    // deleted here.
    HFONT font = nullptr;
    HANDLE image = nullptr; // SS_BITMAP: HBITMAP; SS_ICON: HICON
    bool ownsImage = false; // loaded from the template's resource name: the control frees it
};

Static* StateOf(HWND hwnd)
{
    return dynamic_cast<Static*>(ModelOf(hwnd));
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

UINT Kind(HWND hwnd)
{
    // The type is a number in the low style bits, not a set of flags, so it must be masked out and
    // compared for equality.
    return Style(hwnd) & SS_TYPEMASK;
}

SIZE ImageSize(UINT kind, HANDLE image)
{
    SIZE size = {0, 0};
    // No image, or a handle that cannot be queried, measures 0 by 0.
    if (!image)
        return size;
    if (kind == SS_BITMAP)
    {
        BITMAP bm = {};
        if (GetObject(image, sizeof bm, &bm))
            size = {bm.bmWidth, bm.bmHeight};
        return size;
    }
    ICONINFO ii = {};
    // GetIconInfo creates new bitmaps for the caller, so both are deleted below; otherwise each
    // measurement would leak them.
    if (GetIconInfo(static_cast<HICON>(image), &ii))
    {
        BITMAP bm = {};
        GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
        // An icon without a colour bitmap stacks its two masks in one bitmap of double height, so
        // a 32 by 64 mask stands for a 32 by 32 icon.
        size = {bm.bmWidth, ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
        if (ii.hbmColor)
            DeleteObject(ii.hbmColor);
        if (ii.hbmMask)
            DeleteObject(ii.hbmMask);
    }
    return size;
}

// An image control takes the image's size, unless it centres the image or keeps its own size.
void FitToImage(HWND hwnd)
{
    Static* s = StateOf(hwnd);
    const DWORD style = Style(hwnd);
    if (!s->image || (style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)))
        return;
    // The frame's thickness is the window's size minus the client's. With a window 104 wide, a
    // client area 100 wide and an image 32 wide, the new width is 32 + 104 - 100 = 36.
    const SIZE size = ImageSize(style & SS_TYPEMASK, s->image);
    RECT client;
    GetClientRect(hwnd, &client);
    RECT window;
    GetWindowRect(hwnd, &window);
    // The border (SS_SUNKEN, WS_BORDER) stays around the image.
    const int cx = size.cx + (window.right - window.left) - client.right;
    const int cy = size.cy + (window.bottom - window.top) - client.bottom;
    // Only the size changes; the top-left corner stays where the template put it.
    SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HANDLE SetImage(HWND hwnd, UINT type, HANDLE image)
{
    Static* s = StateOf(hwnd);
    const UINT kind = Kind(hwnd);
    // The image's type must fit the control's style: IMAGE_BITMAP goes only with SS_BITMAP, and
    // any other type only with SS_ICON. A text or frame control fails the second half of the test
    // and keeps its state.
    if ((kind == SS_BITMAP) != (type == IMAGE_BITMAP) || (kind != SS_BITMAP && kind != SS_ICON))
        return nullptr;
    HANDLE old = s->image;
    if (s->ownsImage && old)
    {
        // The template's own image is freed when replaced; the caller's is the caller's.
        if (kind == SS_BITMAP)
            DeleteObject(old);
        // The old image was never the caller's, and a bitmap has just been deleted, so no handle
        // is returned. Otherwise the caller gets back the image it set earlier and may free it.
        old = nullptr;
    }
    s->image = image;
    // From here on the control holds an image it must not delete.
    s->ownsImage = false;
    FitToImage(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

void Notify(HWND hwnd, UINT code)
{
    // Without SS_NOTIFY the parent hears nothing, neither clicks nor enabling.
    if (!(Style(hwnd) & SS_NOTIFY))
        return;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

UINT TextFormat(DWORD style)
{
    // Builds the DrawText flags in steps: alignment and wrapping from the type first, then the
    // style bits that add to them or override them.
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK)
    {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // Text with SS_CENTERIMAGE is one line, centred vertically.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // SS_WORDELLIPSIS has both ellipsis bits set, so it serves as the mask for the field as well
    // as being one of its values.
    switch (style & SS_WORDELLIPSIS)
    {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS;
        break;
    case SS_WORDELLIPSIS:
        format |= DT_WORD_ELLIPSIS;
        break;
    }
    return format;
}

void Paint(HWND hwnd, HDC dc)
{
    Static* s = StateOf(hwnd);
    const DWORD style = Style(hwnd);
    const UINT kind = style & SS_TYPEMASK;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HWND parent = GetParent(hwnd);
    // The font goes in before the parent is asked for colours, so the parent sees the DC as the
    // text will use it. The previous font is put back at the end, as the DC may belong to a
    // caller.
    HGDIOBJ oldFont = SelectObject(dc, s->font ? static_cast<HGDIOBJ>(s->font) : GetStockObject(SYSTEM_FONT));
    // The parent can set text colours in the DC and return a background brush. A control without a
    // parent sends the message to itself, and a null answer falls back to the dialog face colour.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent ? parent : hwnd, WM_CTLCOLORSTATIC,
                                                      reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_3DFACE);

    if (style & SS_SUNKEN)
    {
        // BF_ADJUST shrinks rc to the inside of the edge, so whatever is drawn next does not cover
        // it.
        DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    switch (kind)
    {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(dc, &rc,
                 GetSysColorBrush(kind == SS_BLACKRECT  ? COLOR_3DDKSHADOW
                                  : kind == SS_GRAYRECT ? COLOR_BTNSHADOW
                                                        : COLOR_3DHILIGHT));
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(dc, &rc,
                  GetSysColorBrush(kind == SS_BLACKFRAME  ? COLOR_3DDKSHADOW
                                   : kind == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                          : COLOR_3DHILIGHT));
        break;
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
        FillRect(dc, &rc, brush);
        // The horizontal and vertical kinds are single lines, drawn as just the top or left side
        // of an etched box.
        DrawEdge(dc, &rc, EDGE_ETCHED, kind == SS_ETCHEDHORZ ? BF_TOP : kind == SS_ETCHEDVERT ? BF_LEFT : BF_RECT);
        break;
    case SS_OWNERDRAW:
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (style & WS_DISABLED) ? ODS_DISABLED : 0;
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        // The parent does all the drawing here, so without one the control stays blank.
        if (parent)
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        break;
    }
    case SS_ENHMETAFILE:
        break;
    case SS_BITMAP:
    case SS_ICON:
    {
        FillRect(dc, &rc, brush);
        if (!s->image)
            break;
        const SIZE size = ImageSize(kind, s->image);
        int x = rc.left, y = rc.top;
        if (style & SS_CENTERIMAGE)
        {
            // Centres within the area left by the edge: 100 pixels and a 32-pixel image give x 34.
            // A larger image gets a negative start and is cut equally on both sides.
            x = (rc.left + rc.right - size.cx) / 2;
            y = (rc.top + rc.bottom - size.cy) / 2;
        }
        const bool disabled = style & WS_DISABLED;
        if (kind == SS_BITMAP)
        {
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, s->image);
            BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
            // A bitmap can be selected into only one DC at a time, so it has to be released before
            // the memory DC is deleted.
            SelectObject(mem, old);
            DeleteDC(mem);
        }
        else
        {
            DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(s->image), 0, x, y, size.cx, size.cy,
                       DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
        }
        break;
    }
    default:
    {
        FillRect(dc, &rc, brush);
        // Text is drawn up to 1023 characters; the last byte holds the terminator.
        char text[1024] = {};
        GetWindowText(hwnd, text, sizeof text);
        SetBkMode(dc, TRANSPARENT);
        // This comes after WM_CTLCOLORSTATIC, so on a disabled control grey replaces the parent's
        // text colour.
        if (style & WS_DISABLED)
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, text, -1, &rc, TextFormat(style));
        break;
    }
    }
    SelectObject(dc, oldFont);
}

LRESULT StaticMessage(Static* s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LazyStyleBits kind(hwnd, SS_TYPEMASK);
    switch (msg)
    {
    case WM_CREATE:
    {
        // An image control's text names its image in the module that made it (an ordinal from a
        // dialog template, or a name).
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // IS_INTRESOURCE must be tested first: an ordinal is a number stored in the pointer, and
        // reading its first character would fault.
        if ((kind == SS_BITMAP || kind == SS_ICON) && cs && cs->lpszName &&
            (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0]))
        {
            HANDLE image = nullptr;
            if (kind == SS_BITMAP)
            {
                image = LoadBitmapA(cs->hInstance, cs->lpszName);
            }
            else
            {
                const bool real = cs->style & SS_REALSIZEIMAGE;
                // With a size of 0 by 0, LR_DEFAULTSIZE asks for the system's icon size; without
                // it the resource's own size is used, as SS_REALSIZEIMAGE requires.
                image =
                    LoadImageA(cs->hInstance, cs->lpszName, IMAGE_ICON, 0, 0, LR_SHARED | (real ? 0 : LR_DEFAULTSIZE));
                // The name may belong to a cursor instead of an icon, so that is tried second.
                if (!image)
                    image = LoadImageA(cs->hInstance, cs->lpszName, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
            }
            if (image)
            {
                s->image = image;
                // This is set for icons too, although only bitmaps are deleted. For an icon it
                // means that SetImage will not hand the shared handle to a caller. If loading
                // fails, the control is still created, just without an image.
                s->ownsImage = true;
                FitToImage(hwnd);
            }
        }
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Only a notifying static catches the mouse.
        if (!(Style(hwnd) & SS_NOTIFY))
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
        // Paint fills the background for the kinds that have one, while the frame kinds leave
        // their inside as it is.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
    {
        PAINTSTRUCT ps;
        // A DC given in wParam is used as it is. The same test guards EndPaint, so it runs only
        // after a BeginPaint.
        HDC dc = msg == WM_PAINT && !wParam ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wParam);
        Paint(hwnd, dc);
        if (msg == WM_PAINT && !wParam)
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
    {
        // An image control takes no text; the rest repaint with the new one.
        if (kind == SS_BITMAP || kind == SS_ICON)
            return TRUE;
        // DefWindowProc stores the text, which Paint reads back with GetWindowText, so the repaint
        // is asked for afterwards.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's redraw flag; without it the new font shows at the
        // next repaint.
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_LBUTTONDOWN:
        // The press is only swallowed; the click is reported when the button comes up.
        return 0;
    case WM_LBUTTONUP:
        Notify(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        Notify(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(SetImage(hwnd, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        // A mismatched type gets 0, so a caller asking for an icon is never handed a bitmap.
        if ((kind == SS_BITMAP) != (wParam == IMAGE_BITMAP))
            return 0;
        return reinterpret_cast<LRESULT>(s->image);
    case STM_SETICON:
        // Passing IMAGE_ICON makes SetImage refuse this on a bitmap control.
        return reinterpret_cast<LRESULT>(SetImage(hwnd, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return kind == SS_ICON ? reinterpret_cast<LRESULT>(s->image) : 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT Static::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return StaticMessage(this, m_hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterStaticClass()
{
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK, and with it STN_DBLCLK. The
    // redraw styles repaint everything on a size change, which centred and wrapped content needs.
    RegisterControlClass(WC_STATIC, ControlProc<Static>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls
