/*
 * Records what the children of a test parent window tell it, and answers them as the test has
 * arranged. Messages reach ParentProc, which copies them into the one process-wide Log, then lets
 * the handlers set in that Log answer before the default replies do. RecordingParent ties a parent
 * window to a fresh Log, and the ControlTest fixture owns one together with a font and makes
 * controls inside it. Tests then read the Log through its filters, usually after Settle has
 * dropped the notes that setting up caused.
 */
#include "tests/support/platform/ControlTestSupport.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ctltest
{

namespace
{

const char* const kPlainClass = "CtlTestPlain";

// Flattens three message layouts into one Note. Values are copied out, because the structure
// behind a WM_NOTIFY lParam need only last as long as the send.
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
        // NMUPDOWN starts with an NMHDR, so the pointer may be read as one, but only for this
        // code; other codes carry other structures.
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
        // A scroll message packs the request into the low word and a 16-bit position into the high
        // word, read as signed: 0xFFFF becomes -1.
        note.code = LOWORD(wParam);
        note.pos = short(HIWORD(wParam));
        // Scroll bar controls pass their handle in lParam; a window's own bars pass null, so the
        // window itself is noted as the sender.
        note.from = lParam ? reinterpret_cast<HWND>(lParam) : hwnd;
    }
    log.notes.push_back(std::move(note));
}

// Works in three stages: record, ask the test's onMessage handler, then fall back to a default
// answer. WM_NOTIFY returns in the first stage, so an onMessage entry for it is never called; its
// answers go in Log::answers.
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
        // With an ignored code and no notes this wraps round to a huge value, which is harmless
        // because the index is used only when the note was kept.
        const size_t index = log.notes.size() - 1; // the answer may hear more first
        std::string detail;
        LRESULT answer = 0;
        if (auto it = log.answers.find(hdr->code); it != log.answers.end())
            answer = it->second(hdr, detail);
        // Looked up again by index, since the answer may have added notes, moving the vector's
        // storage, or cleared them, leaving the index past the end.
        if (kept && index < log.notes.size())
            log.notes[index].detail = detail;
        return answer;
    }
    case WM_COMMAND:
        // Menu and accelerator commands have a null lParam and are not recorded; only those naming
        // a control are.
        if (lParam)
            Record(hwnd, msg, wParam, lParam);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Record(hwnd, msg, wParam, lParam);
        break;
    case WM_DRAWITEM:
        // The copy outlives the message, but the hDC in it is meant for drawing during the message
        // only.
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
    // An empty optional falls through to the defaults below, so a handler can watch a message
    // without answering it.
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
        // Orders by item data alone: 3 against 7 gives -1, equal values give 0.
        const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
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

// Keeps the empty details too, so entry i belongs to the same notification as entry i of Codes().
std::vector<std::string> Log::Details() const
{
    std::vector<std::string> out;
    for (const Note& n : notes)
        if (n.msg == WM_NOTIFY)
            out.push_back(n.detail);
    return out;
}

// Returns the first match or null. The pointer goes into notes, so it holds only until a note is
// added or the notes are cleared.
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

void RegisterTestClasses()
{
    WNDCLASSA wc{};
    // Finding the parent class is taken to mean that both are registered, so the two registrations
    // must stay together.
    if (GetClassInfo(nullptr, kParentClass, &wc))
        return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = kParentClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ASSERT_NE(RegisterClass(&wc), 0);
    // The rest of wc is reused, so the plain class takes double clicks as well.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kPlainClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ASSERT_NE(RegisterClass(&wc), 0);
}

RecordingParent::RecordingParent(const RECT& rect)
{
    RegisterTestClasses();
    // Emptied before the window exists, because creating it already sends messages to ParentProc.
    TheLog() = Log{};
    m_hwnd = CreateWindowEx(0, kParentClass, "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(m_hwnd, nullptr);
    SetActiveWindow(m_hwnd);
    vextest::Pump();
    // Drops only the notes; draws, colours and the other lists keep what the first painting
    // brought.
    TheLog().notes.clear();
}

RecordingParent::~RecordingParent()
{
    // A test may have destroyed the parent itself. Otherwise the log is emptied after the window,
    // so handlers can still run during destruction and what they capture must live until then.
    if (IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    TheLog() = Log{};
}

void ControlTest::SetUp()
{
    vextest::EnterWindowTest();
    m_font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    ASSERT_NE(m_font, nullptr);
    plat::input::MoveMouse(0, 0); // away from every control, whatever ran before
    m_parent = m_recorder.emplace().hwnd();
    ASSERT_NE(m_parent, nullptr);
}

void ControlTest::TearDown()
{
    // The parent and its children go before the font, which controls may still hold from
    // WithTestFont.
    m_recorder.reset();
    DeleteObject(m_font);
    vextest::LeaveWindowTest();
}

HWND ControlTest::Child(const char* cls, DWORD style, int x, int y, int cx, int cy, UINT id, const char* text,
                        DWORD exStyle)
{
    // For a child window the menu argument carries the control id.
    HWND h = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr) << cls;
    return h;
}

HWND ControlTest::PlainChild(int x, int y, int cx, int cy, const char* text)
{
    // Plain children share the id 200, so tell several apart by handle.
    return Child(kPlainClass, 0, x, y, cx, cy, 200, text);
}

HWND ControlTest::WithTestFont(HWND control) const
{
    // Accepts null, so a failed Child call can be passed straight in.
    if (control)
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    return control;
}

void ControlTest::Settle()
{
    Pump();
    S().notes.clear();
}

void ControlTest::DrawOwnerItemsGreen()
{
    // Replaces any earlier WM_DRAWITEM handler and lasts until the log is reset; the items are
    // still recorded in draws.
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
