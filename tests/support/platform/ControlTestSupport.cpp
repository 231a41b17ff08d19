#include "tests/support/platform/ControlTestSupport.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ctltest
{

namespace
{

const char* const kPlainClass = "CtlTestPlain";

void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log& log = TheLog();
    Note note;
    note.msg = msg;
    note.wParam = wParam;
    note.at = plat::Clock::NowMs();
    if (msg == WM_NOTIFY)
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        note.code = hdr->code;
        note.from = hdr->hwndFrom;
        note.id = hdr->idFrom;
        if (hdr->code == UDN_DELTAPOS)
        {
            note.iPos = reinterpret_cast<const NMUPDOWN*>(lParam)->iPos;
            note.iDelta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        }
    }
    else if (msg == WM_COMMAND)
    {
        // Codes are signed 16-bit values (LBN_ERRSPACE is -2).
        note.code = UINT(int(short(HIWORD(wParam))));
        note.id = LOWORD(wParam);
        note.from = reinterpret_cast<HWND>(lParam);
    }
    else
    {
        note.code = LOWORD(wParam);
        note.pos = short(HIWORD(wParam));
        note.from = lParam ? reinterpret_cast<HWND>(lParam) : hwnd;
    }
    log.notes.push_back(std::move(note));
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log& log = TheLog();
    switch (msg)
    {
    case WM_NOTIFY:
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        const bool kept = std::find(log.ignored.begin(), log.ignored.end(), hdr->code) == log.ignored.end();
        if (kept)
            Record(hwnd, msg, wParam, lParam);
        const size_t index = log.notes.size() - 1; // the answer may hear more first
        std::string detail;
        LRESULT answer = 0;
        if (auto it = log.answers.find(hdr->code); it != log.answers.end())
            answer = it->second(hdr, detail);
        if (kept && index < log.notes.size())
            log.notes[index].detail = detail;
        return answer;
    }
    case WM_COMMAND:
        if (lParam)
            Record(hwnd, msg, wParam, lParam);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Record(hwnd, msg, wParam, lParam);
        break;
    case WM_DRAWITEM:
        log.draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        break;
    case WM_MEASUREITEM:
        log.measures.push_back(*reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam));
        break;
    case WM_DELETEITEM:
        log.deletes.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
        break;
    case WM_COMPAREITEM:
        log.compares.push_back(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam));
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        log.colors.emplace_back(msg, reinterpret_cast<HWND>(lParam));
        break;
    default:
        break;
    }
    if (auto it = log.onMessage.find(msg); it != log.onMessage.end())
        if (std::optional<LRESULT> answer = it->second(hwnd, wParam, lParam))
            return *answer;
    switch (msg)
    {
    case WM_DRAWITEM:
    case WM_DELETEITEM:
        return TRUE;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = log.measuredHeight;
        return TRUE;
    case WM_COMPAREITEM:
    {
        const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

COLORREF ToColor(uint32_t p)
{
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

} // namespace

std::vector<UINT> Log::Codes(UINT msg) const
{
    std::vector<UINT> codes;
    for (const Note& n : notes)
        if (n.msg == msg)
            codes.push_back(n.code);
    return codes;
}

std::vector<UINT> Log::CodesFrom(UINT_PTR id) const
{
    std::vector<UINT> codes;
    for (const Note& n : notes)
        if (n.msg == WM_COMMAND && n.id == id)
            codes.push_back(n.code);
    return codes;
}

std::vector<Note> Log::Notes(UINT msg) const
{
    std::vector<Note> out;
    for (const Note& n : notes)
        if (n.msg == msg)
            out.push_back(n);
    return out;
}

std::vector<Command> Log::Commands() const
{
    std::vector<Command> out;
    for (const Note& n : notes)
        if (n.msg == WM_COMMAND)
            out.push_back({n.id, n.code, n.from});
    return out;
}

std::vector<std::string> Log::Details() const
{
    std::vector<std::string> out;
    for (const Note& n : notes)
        if (n.msg == WM_NOTIFY)
            out.push_back(n.detail);
    return out;
}

const Note* Log::Find(UINT code) const
{
    for (const Note& n : notes)
        if (n.msg == WM_NOTIFY && n.code == code)
            return &n;
    return nullptr;
}

Log& TheLog()
{
    static Log log;
    return log;
}

void ControlTest::SetUp()
{
    plat::Clock::UseVirtual(100000);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    WNDCLASSA wc{};
    if (!GetClassInfo(nullptr, kParentClass, &wc))
    {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = kParentClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kPlainClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    S() = Log{};
    m_font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    ASSERT_NE(m_font, nullptr);
    plat::input::MoveMouse(0, 0); // away from every control, whatever ran before
    m_parent = CreateWindowEx(0, kParentClass, "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    SetActiveWindow(m_parent);
    Pump();
    S().notes.clear();
}

void ControlTest::TearDown()
{
    if (IsWindow(m_parent))
        DestroyWindow(m_parent);
    DeleteObject(m_font);
    S() = Log{};
    plat::SetDeadlockHandler(nullptr);
}

HWND ControlTest::Child(const char* cls, DWORD style, int x, int y, int cx, int cy, UINT id, const char* text,
                        DWORD exStyle)
{
    HWND h = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr) << cls;
    return h;
}

HWND ControlTest::PlainChild(int x, int y, int cx, int cy, const char* text)
{
    return Child(kPlainClass, 0, x, y, cx, cy, 200, text);
}

HWND ControlTest::WithTestFont(HWND control) const
{
    if (control)
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    return control;
}

void ControlTest::Pump()
{
    plat::PumpMessages();
}

void ControlTest::Settle()
{
    Pump();
    S().notes.clear();
}

void ControlTest::PumpDialog(HWND dialog)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (IsWindow(dialog) && IsDialogMessage(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

POINT ControlTest::Screen(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

POINT ControlTest::CentreOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ControlTest::Click(HWND hwnd, int x, int y, plat::input::Button b)
{
    plat::input::Wait(GetDoubleClickTime() + 1);
    POINT p = Screen(hwnd, x, y);
    plat::input::Click(p.x, p.y, b);
    Pump();
}

void ControlTest::DoubleClick(HWND hwnd, int x, int y)
{
    plat::input::Wait(GetDoubleClickTime() + 1);
    POINT p = Screen(hwnd, x, y);
    plat::input::DoubleClick(p.x, p.y);
    Pump();
}

void ControlTest::ClickOn(HWND hwnd)
{
    POINT c = CentreOf(hwnd);
    plat::input::Click(c.x, c.y);
    Pump();
}

void ControlTest::Drag(POINT from, int dx, int dy, plat::input::Button b)
{
    plat::input::Wait(GetDoubleClickTime() + 1);
    plat::input::MoveMouse(from.x, from.y);
    plat::input::Press(b);
    plat::input::MoveMouse(from.x + dx, from.y + dy);
    plat::input::Release(b);
    Pump();
}

void ControlTest::Key(UINT vk)
{
    plat::input::Key(vk);
    Pump();
}

COLORREF ControlTest::Pixel(HWND hwnd, int x, int y)
{
    Pump();
    return PixelNow(hwnd, x, y);
}

COLORREF ControlTest::PixelNow(HWND hwnd, int x, int y)
{
    POINT p = Screen(hwnd, x, y);
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT r;
    GetWindowRect(top, &r);
    return ToColor(plat::SurfacePixel(*plat::display::GetWindowImage(top).pixels, p.x - r.left, p.y - r.top));
}

COLORREF ControlTest::WindowPixel(HWND hwnd, int x, int y)
{
    Pump();
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT w, t;
    GetWindowRect(hwnd, &w);
    GetWindowRect(top, &t);
    return ToColor(
        plat::SurfacePixel(*plat::display::GetWindowImage(top).pixels, w.left - t.left + x, w.top - t.top + y));
}

Image ControlTest::Render(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    Image img;
    img.width = rc.right;
    img.height = rc.bottom;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, img.width, img.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return img;
}

HBITMAP ControlTest::Screenshot(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, rc.right - rc.left, rc.bottom - rc.top);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PrintWindow(hwnd, dc, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

void ControlTest::DrawOwnerItemsGreen()
{
    S().onMessage[WM_DRAWITEM] = [](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
    {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dis->hDC, &dis->rcItem, green);
        DeleteObject(green);
        return TRUE;
    };
}

} // namespace ctltest
