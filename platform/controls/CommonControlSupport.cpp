// What the tree view, list view and header share inside the platform.
#include "platform/controls/CommonControlSupport.h"

#include "platform/gdi/GdiPlatform.h"

#include <algorithm>
#include <cstdlib>

namespace plat::controls {

// Carries a control window's messages to its object and its notifications to the parent, and
// supplies the press loop, label comparisons and drawing helpers around them. Dispatch counts
// nested handler calls in m_depth; WM_NCDESTROY marks the object destroyed, and it is deleted once
// the count is back at zero. Notify reads the same mark and sends nothing after it.
ControlWindow::ControlWindow(HWND hwnd, const CREATESTRUCT* cs)
    : m_hwnd(hwnd), m_notifyParent(cs ? cs->hwndParent : nullptr)
{
}

HWND ControlWindow::NotifyWindow() const
{
    return IsWindow(m_notifyParent) ? m_notifyParent : GetParent(m_hwnd);
}

LRESULT ControlWindow::Notify(UINT code, NMHDR* hdr)
{
    hdr->hwndFrom = m_hwnd;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    hdr->code = code;
    HWND to = NotifyWindow();
    if (!to || m_destroyed)
        return 0;
    // The parent runs inside this call and may destroy the window, so a handler checks Dead()
    // before it goes on.
    return SendMessage(to, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT ControlWindow::CustomDraw(NMCUSTOMDRAW* cd, DWORD stage, HDC hdc, const RECT& rc)
{
    cd->dwDrawStage = stage;
    cd->hdc = hdc;
    cd->rc = rc;
    return Notify(NM_CUSTOMDRAW, &cd->hdr);
}

HFONT ControlWindow::Font() const
{
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void ControlWindow::RegisterControlClass(const char* className, UINT style, WNDPROC proc)
{
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    // Room for the object pointer at offset 0; the system zeroes it, so Proc finds null until
    // WM_NCCREATE stores the object.
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = plat::SystemCursor(32512); // IDC_ARROW
    wc.lpszClassName = className;
    RegisterClass(&wc);
}

LRESULT ControlWindow::Dispatch(ControlWindow* self, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // If a handler at depth 1 notifies the parent and that destroys the window, WM_NCDESTROY runs
    // at depth 2 and leaves 1: the object stays until the outer handler returns.
    ++self->m_depth;
    LRESULT result = self->Handle(msg, wParam, lParam);
    --self->m_depth;
    if (msg == WM_NCDESTROY) {
        // With the slot cleared, Proc sends later messages to DefWindowProc instead of the object.
        SetWindowLongPtr(self->m_hwnd, 0, 0);
        self->m_destroyed = true;
    }
    if (self->m_destroyed && self->m_depth == 0)
        delete self;
    return result;
}

PressOutcome TrackPress(HWND hwnd, POINT at, UINT upMessage)
{
    SetCapture(hwnd);
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    PressOutcome outcome = PressOutcome::Cancelled;
    MSG msg;
    while (GetCapture() == hwnd) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue; posting it again lets the outer message
            // loop end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
            int x = GET_X_LPARAM(msg.lParam), y = GET_Y_LPARAM(msg.lParam);
            // The distance itself still counts as a click: with a drag width of 4, moving 4 pixels
            // is no drag, 5 is.
            if (std::abs(x - at.x) > cx || std::abs(y - at.y) > cy) {
                outcome = PressOutcome::Drag;
                break;
            }
            continue;
        }
        // The release is consumed here and not dispatched, so the control's own handler doesn't
        // see it.
        if (msg.message == upMessage) {
            outcome = PressOutcome::Click;
            break;
        }
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_LBUTTONDOWN ||
            msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // A dispatched message may have given the capture to another window, which must keep it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return outcome;
}

int CompareLabels(const std::string& a, const std::string& b)
{
    return lstrcmpi(a.c_str(), b.c_str());
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    return CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), static_cast<int>(prefix.size()),
                         prefix.data(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF colour)
{
    COLORREF old = SetBkColor(hdc, colour);
    // An opaque ExtTextOut without text fills the rectangle with the background colour, so no
    // brush is needed.
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkColor(hdc, old);
}

SIZE TextExtent(HDC hdc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    // Empty text measures zero high; the font's height keeps an empty label as tall as others.
    if (text.empty()) {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

COLORREF ColourOr(COLORREF colour, int index)
{
    return (colour == CLR_DEFAULT || colour == CLR_NONE) ? GetSysColor(index) : colour;
}

HFONT DeriveFont(HFONT font, LONG weight, bool underline)
{
    LOGFONT lf{};
    // GetObject gives 0 for a null or invalid font; the default GUI font then serves as the base.
    if (!GetObject(font, sizeof(lf), &lf))
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = weight;
    lf.lfUnderline = underline ? TRUE : FALSE;
    return CreateFontIndirect(&lf);
}

} // namespace plat::controls
