// The model behind each standard control window; the common controls' notifications, fonts and
// painting.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/Clock.h"

namespace plat::controls
{

namespace
{

// The window's extra bytes hold a heap-allocated shared pointer to its model.
using Holder = std::shared_ptr<ControlBase>;

// Null until DispatchToModel fills the slot at WM_NCCREATE, and null again from WM_NCDESTROY on,
// so callers test the result before using it.
Holder* HolderOf(HWND hwnd)
{
    return reinterpret_cast<Holder*>(GetWindowLongPtr(hwnd, 0));
}

} // namespace

// Copies the shared pointer, so the model outlives its window for as long as the caller keeps the
// copy. The extra bytes are taken for a Holder without a check, so hwnd must belong to a class
// whose windows keep a model.
std::shared_ptr<ControlBase> HoldModel(HWND hwnd)
{
    Holder* h = hwnd && IsWindow(hwnd) ? HolderOf(hwnd) : nullptr;
    return h ? *h : nullptr;
}

ControlBase* ModelOf(HWND hwnd)
{
    return HoldModel(hwnd).get(); // the window's holder keeps it
}

struct ModelDispatch
{
    // On the window's own thread the model is let go at WM_NCDESTROY only once every message of
    // the window under way there has returned: the messages are counted, without a reference
    // count per message.
    static LRESULT OnOwnThread(ControlBase& model, Holder* holder, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        struct Frame
        {
            ControlBase& model;
            ~Frame()
            {
                // Moving the reference into a local lets the model, m_self included, be destroyed
                // as gone leaves scope. Example: a parent destroys the control during a
                // notification. The outer message has depth 1 and WM_NCDESTROY raises it to 2; its
                // return leaves 1, so the model stays until the outer message returns and the
                // depth reaches 0.
                if (--model.m_depth == 0 && model.m_self)
                    Holder gone = std::move(model.m_self);
            }
        } frame{model};
        ++model.m_depth;
        if (msg == WM_NCDESTROY)
        {
            // Cleared first, so that a message arriving from here on finds no holder and goes to
            // DefWindowProc.
            SetWindowLongPtr(hwnd, 0, 0);
            // The reference moves to the model itself before the holder is deleted, since this
            // message and those around it still run on the model.
            model.m_self = std::move(*holder);
            delete holder;
            model.MarkDestroyed();
        }
        return model.Handle(msg, wParam, lParam);
    }
    static void Created(ControlBase& model) { model.m_thread = CurrentThreadId(); }
    static bool OwnThread(const ControlBase& model) { return model.m_thread == CurrentThreadId(); }
};

LRESULT DispatchToModel(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ModelFactory make)
{
    if (msg == WM_NCCREATE && !HolderOf(hwnd))
    {
        // The model is made before WM_NCCREATE is handled, so that this message already reaches
        // its Handle below.
        auto* created = new Holder(make(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam)));
        if (*created)
            ModelDispatch::Created(**created);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(created));
    }
    Holder* holder = HolderOf(hwnd);
    // Messages before WM_NCCREATE or after WM_NCDESTROY have no model and get the default
    // handling.
    if (!holder || !*holder)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (ModelDispatch::OwnThread(**holder))
        return ModelDispatch::OnOwnThread(**holder, holder, hwnd, msg, wParam, lParam);
    // Another thread calling the procedure directly holds the model for the message.
    Holder keep = *holder; // survives the window's destruction during this message
    if (msg == WM_NCDESTROY)
    {
        SetWindowLongPtr(hwnd, 0, 0);
        delete holder;
        keep->MarkDestroyed();
    }
    return keep->Handle(msg, wParam, lParam);
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT classStyle, HBRUSH background, LPCSTR cursor)
{
    WNDCLASSA wc{};
    wc.style = classStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    // Room for the Holder pointer that HolderOf reads at offset 0.
    wc.cbWndExtra = sizeof(void*);
    // The cursor comes as a resource number in pointer form, like IDC_ARROW, so the cast gets the
    // number back; a name string would not work here.
    wc.hCursor = SystemCursor(int(reinterpret_cast<uintptr_t>(cursor)));
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

LRESULT ControlBase::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_SETFONT:
        // Just the handle is kept and it is not deleted here, so the sender must keep the font
        // alive while the control uses it.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_PRINTCLIENT:
        ForgetErase();
        if (wParam)
            Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        ForgetErase();
        PaintMessage(m_hwnd, wParam, [this](HDC hdc, const RECT*) { Paint(hdc); });
        return 0;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

LRESULT ControlBase::Notify(UINT code, NMHDR* hdr, HWND to) const
{
    return NotifyWithId(code, hdr, to ? to : GetParent(m_hwnd), static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd)));
}

// The receiver casts lParam to the structure that the code implies, so hdr must be the first
// member of any larger structure. If either window is gone, hdr stays unfilled and the answer is
// 0, which reads like an owner with no objection.
LRESULT ControlBase::NotifyWithId(UINT code, NMHDR* hdr, HWND to, UINT_PTR id) const
{
    if (!to || !IsWindow(to) || !IsWindow(m_hwnd))
        return 0;
    hdr->hwndFrom = m_hwnd;
    hdr->idFrom = id;
    hdr->code = code;
    return SendMessage(to, WM_NOTIFY, id, reinterpret_cast<LPARAM>(hdr));
}

LRESULT ControlBase::Notify(UINT code) const
{
    NMHDR hdr{};
    return Notify(code, &hdr);
}

HFONT ControlBase::Font() const
{
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT ControlBase::Client() const
{
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    return rc;
}

void ControlBase::Redraw() const
{
    // A hidden window needs no invalidation, as it is painted when it is shown.
    if (IsWindowVisible(m_hwnd))
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

void RelayToToolTip(HWND tip, HWND from, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!tip || !IsWindow(tip))
        return;
    MSG m{};
    m.hwnd = from;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // This is the time of the last message taken from the queue, while the position below is the
    // cursor's current one.
    m.time = DWORD(GetMessageTime());
    GetCursorPos(&m.pt);
    SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

std::string StripPrefixes(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '&')
        {
            // The second '&' is skipped together with the first, so "Save && E&xit" gives "Save &
            // Exit". A lone '&' at the end is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF colour)
{
    // The DC's own brush, its colour given back after: no brush object made and deleted per fill.
    const COLORREF old = SetDCBrushColor(hdc, colour);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(hdc, old);
}

void Frame3D(HDC hdc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    // The DC's brush takes each colour once for its two sides.
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const COLORREF old = SetDCBrushColor(hdc, topLeft);
    // Top and left stop one pixel short, which leaves the far corners to the bottom-right colour.
    // For a box from 0,0 to 10,10 the top line covers x 0 to 8, and column 9 belongs to the right
    // side from row 0 down.
    const RECT top{rc.left, rc.top, rc.right - 1, rc.top + 1}, left{rc.left, rc.top, rc.left + 1, rc.bottom - 1};
    FillRect(hdc, &top, brush);
    FillRect(hdc, &left, brush);
    SetDCBrushColor(hdc, bottomRight);
    const RECT right{rc.right - 1, rc.top, rc.right, rc.bottom}, bottom{rc.left, rc.bottom - 1, rc.right, rc.bottom};
    FillRect(hdc, &right, brush);
    FillRect(hdc, &bottom, brush);
    SetDCBrushColor(hdc, old);
}

} // namespace plat::controls
