/*
 * Hosts controls in a window whose procedure writes each request to one shared log and answers
 * from settings in that same log. A test calls MakeHost, then Make for its controls, and sets the
 * log's brush, height or callback to steer the answers. SetUp and TearDown both replace the log,
 * so neither records nor settings pass from one test to the next.
 */
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {

HostLog& Host()
{
    static HostLog log;
    return log;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HostLog& log = Host();
    switch (msg) {
    case WM_COMMAND:
        if (lParam) {
            // The cast through short keeps negative codes negative: LBN_ERRSPACE arrives as 65534
            // in the high word and is recorded as -2.
            const Note note{LOWORD(wParam), static_cast<int>(static_cast<short>(HIWORD(wParam))), reinterpret_cast<HWND>(lParam)};
            log.notes.push_back(note);
            // The callback gets the local note, not the list's element, since it may cause further
            // notifications that make the list reallocate.
            if (log.onNote)
                log.onNote(note);
        }
        return 0;
    case WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        log.draws.push_back({d->CtlType, d->CtlID, static_cast<int>(d->itemID), d->itemAction, d->itemState, d->hwndItem, d->rcItem, d->itemData});
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Recorded before the height is filled in, so the log shows the request as the control
        // sent it.
        log.measures.push_back(*m);
        // Items whose data is 7 come out 10 pixels taller, 30 against the default 20, which gives
        // tests a list of uneven heights.
        m->itemHeight = log.measuredHeight + (m->itemData == 7 ? 10 : 0);
        return TRUE;
    }
    case WM_DELETEITEM:
        log.deletes.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMPAREITEM: {
        const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        log.compares.push_back(*c);
        // Orders items by their data, ascending, whatever their text.
        return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        log.colors.emplace_back(msg, reinterpret_cast<HWND>(lParam));
        // Without a brush the request is still logged but gets the default answer. The background
        // colour is applied only together with a brush.
        if (log.brush) {
            if (log.bk != CLR_INVALID)
                SetBkColor(reinterpret_cast<HDC>(wParam), log.bk);
            return reinterpret_cast<LRESULT>(log.brush);
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ControlTest::SetUp()
{
    plat::Clock::UseVirtual(100000);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "CtlHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    ASSERT_NE(RegisterClass(&wc), 0);
    Host() = HostLog{};
    m_font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Vex Fixed Test");
}

void ControlTest::TearDown()
{
    // The window goes first, while the font and brush its controls use still exist. The log is
    // reset after that, because destroying controls can still send messages that are recorded
    // there.
    if (m_host)
        DestroyWindow(m_host);
    DeleteObject(m_font);
    if (Host().brush)
        DeleteObject(Host().brush);
    Host() = HostLog{};
    plat::SetDeadlockHandler(nullptr);
}

HWND ControlTest::MakeHost(int cx, int cy)
{
    m_host = CreateWindowEx(0, "CtlHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(m_host, nullptr);
    SetActiveWindow(m_host);
    return m_host;
}

HWND ControlTest::Make(const char* cls, DWORD style, int x, int y, int cx, int cy, int id, HWND parent)
{
    // A null parent means the host, so MakeHost has to come first. For a child window the menu
    // argument carries the control's id.
    HWND h = CreateWindowEx(0, cls, "", style, x, y, cx, cy, parent ? parent : m_host,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr) << cls;
    if (h)
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    return h;
}

HFONT ControlTest::TestFont()
{
    return m_font;
}

COLORREF ControlTest::At(int x, int y)
{
    // The surface keeps red in bits 16 to 23, whereas a COLORREF has it in the lowest byte:
    // 0xFF8000 becomes RGB(255, 128, 0).
    const uint32_t p = plat::SurfacePixel(*plat::display::GetWindowImage(m_host).pixels, x, y);
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

void ControlTest::Settle()
{
    // Pumping first means notifications raised by the pending messages are forgotten too. Only the
    // notes are cleared; draws, measures and the other records stay.
    plat::PumpMessages();
    Host().notes.clear();
}

} // namespace ctltest
