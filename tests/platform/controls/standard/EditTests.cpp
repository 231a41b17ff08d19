// Edit controls driven through messages and synthetic input on the virtual clock: the text and line
// model behind the EM_ messages, limits, notifications in order, keys, mouse selection, scrolling
// and its scroll bar, the clipboard, undo, the styles, and the pixels of caret and selection.
//
// The tests use the built-in "Vex Fixed Test" face at height 16: lines are 16 pixels high, every
// character advances 8 and draws a block over columns 0..6 and rows 1..11 of its cell. The margins
// are a quarter of the average width (2), so character i starts at x = 2 + 8 * i.
#include "platform/controls/richedit/RichEdit.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserInteraction.h"
#include "tests/support/platform/ControlTestSupport.h"

#include <cstring>
#include <random>

using namespace ctltest;

namespace
{

constexpr int kLine = 16;
constexpr int kAdvance = 8;
constexpr int kMargin = 2;

int CharX(int i)
{
    return kMargin + kAdvance * i;
}

class Edits : public ControlTest
{
protected:
    HWND MakeEdit(DWORD style, int cx, int cy, const char* text = "", int id = 7, DWORD exStyle = 0)
    {
        HWND e = Child("Edit", style, 10, 10, cx, cy, id, text, exStyle);
        SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
        plat::PumpMessages();
        S().notes.clear();
        return e;
    }
    static std::string Text(HWND e)
    {
        std::string s(size_t(GetWindowTextLength(e)) + 1, '\0');
        s.resize(size_t(GetWindowText(e, s.data(), int(s.size()))));
        return s;
    }
    static std::pair<int, int> Sel(HWND e)
    {
        DWORD a = 0, b = 0;
        SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {int(a), int(b)};
    }
    static void SetSel(HWND e, int a, int b) { SendMessage(e, EM_SETSEL, WPARAM(a), LPARAM(b)); }
    static LRESULT Send(HWND e, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(e, msg, w, l); }
    static void Replace(HWND e, const char* text)
    {
        SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
    // A key with a modifier held.
    static void With(UINT modifier, UINT vk)
    {
        plat::input::KeyDown(modifier);
        plat::input::Key(vk);
        plat::input::KeyUp(modifier);
        plat::PumpMessages();
    }
    static void Press(UINT vk)
    {
        plat::input::Key(vk);
        plat::PumpMessages();
    }
    static void Type(const std::string& s)
    {
        plat::input::Type(s);
        plat::PumpMessages();
    }
    // The notification codes the edit sent, in order.
    std::vector<UINT> EditNotes() const { return S().Codes(WM_COMMAND); }
    static std::string Clipboard()
    {
        std::string s;
        if (OpenClipboard(nullptr))
        {
            if (HANDLE h = GetClipboardData(CF_TEXT))
            {
                s = static_cast<const char*>(GlobalLock(h));
                GlobalUnlock(h);
            }
            CloseClipboard();
        }
        return s;
    }
    // The text and its terminator; without it, as another program may leave it, exactly the text.
    static void SetClipboard(const std::string& s, bool terminated = true)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, s.size() + terminated);
        std::memcpy(GlobalLock(mem), s.c_str(), s.size() + terminated);
        GlobalUnlock(mem);
        SetClipboardData(CF_TEXT, mem);
        CloseClipboard();
    }
    static std::string Lines(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "line " + std::to_string(i) + (i + 1 < n ? "\r\n" : "");
        return s;
    }
};

TEST_F(Edits, LinesAreCutAtCrLfAndTheLineMessagesAnswerFromThem)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 200, 100, "one\r\ntwo\r\n\r\nfour");
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 16);
    EXPECT_EQ(Send(e, EM_GETLINECOUNT), 4);
    struct
    {
        int line, index, length;
    } lines[] = {{0, 0, 3}, {1, 5, 3}, {2, 10, 0}, {3, 12, 4}};
    for (auto l : lines)
    {
        EXPECT_EQ(Send(e, EM_LINEINDEX, WPARAM(l.line)), l.index) << "line " << l.line;
        EXPECT_EQ(Send(e, EM_LINELENGTH, WPARAM(l.index)), l.length) << "line " << l.line;
        EXPECT_EQ(Send(e, EM_LINEFROMCHAR, WPARAM(l.index)), l.line) << "line " << l.line;
    }
    EXPECT_EQ(Send(e, EM_LINEINDEX, 4), -1) << "past the last line";
    EXPECT_EQ(Send(e, EM_LINEFROMCHAR, 4), 0) << "the CR of a line break belongs to the line it ends";
    char buffer[16] = {};
    *reinterpret_cast<WORD*>(buffer) = sizeof(buffer);
    EXPECT_EQ(Send(e, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::string(buffer, 4), "four");
    *reinterpret_cast<WORD*>(buffer) = 2;
    EXPECT_EQ(Send(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 2) << "no more than the buffer holds";
    // -1: the caret's line; EM_LINELENGTH(-1) counts the unselected characters of the selected lines.
    SetSel(e, 6, 13);
    EXPECT_EQ(Send(e, EM_LINEINDEX, WPARAM(-1)), 12);
    EXPECT_EQ(Send(e, EM_LINEFROMCHAR, WPARAM(-1)), 1) << "with a selection, the line of its start";
    EXPECT_EQ(Send(e, EM_LINELENGTH, WPARAM(-1)), 1 + 3);
    // Positions and points: character i of line n at (2 + 8i, 16n).
    EXPECT_EQ(Send(e, EM_POSFROMCHAR, 7), MAKELONG(CharX(2), kLine));
    EXPECT_EQ(Send(e, EM_POSFROMCHAR, 16), -1) << "past the last character";
    EXPECT_EQ(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(CharX(1) + 5, 3 * kLine + 2)), MAKELONG(14, 3))
        << "nearest boundary";
    EXPECT_EQ(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(150, 5)), MAKELONG(3, 0)) << "past a line's end: its end";
    EXPECT_EQ(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(5, 90)), MAKELONG(12, 3)) << "below the text: the last line";
    // The caret stands where the selection's active end is, on whichever side that is.
    SetFocus(e);
    SetSel(e, 7, 6);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{6, 7}));
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret.x, CharX(1));
    EXPECT_EQ(caret.y, kLine);
    // EM_SETSEL keeps selections off the middle of a line break and clamps; -1 deselects.
    SetSel(e, 4, 100);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{3, 16}));
    SetSel(e, -1, 0);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{16, 16}));
}

TEST_F(Edits, TheLimitHoldsTypingAndReplacementButNotSetTextAndZeroLiftsIt)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 20);
    EXPECT_EQ(Send(e, EM_GETLIMITTEXT), 32767);
    const std::string full(32765, 'x');
    SetWindowText(e, full.c_str());
    SetSel(e, -1, -1);
    SetSel(e, 32765, 32765);
    S().notes.clear();
    Replace(e, "abcdef");
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 32767) << "what fits goes in";
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
    S().notes.clear();
    SetFocus(e);
    S().notes.clear();
    Type("z");
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 32767);
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_MAXTEXT}));
    // WM_SETTEXT is not held to it.
    const std::string longer(40000, 'y');
    SetWindowText(e, longer.c_str());
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 40000);
    // Zero lifts it: the largest limit for the kind of control.
    Send(e, EM_LIMITTEXT, 0);
    EXPECT_EQ(Send(e, EM_GETLIMITTEXT), 0x7FFFFFFE);
    HWND m = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, "", 8);
    Send(m, EM_LIMITTEXT, 0);
    EXPECT_EQ(DWORD(Send(m, EM_GETLIMITTEXT)), 0xFFFFFFFFu);
    const std::string big(50000, 'q');
    Replace(m, big.c_str());
    Replace(m, "!");
    EXPECT_EQ(Send(m, WM_GETTEXTLENGTH), 50001) << "past 32,767 once lifted";
    // A smaller limit cuts a replacement, never inside a line break.
    HWND small = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, "", 9);
    Send(small, EM_LIMITTEXT, 5);
    Replace(small, "abcd\r\nef");
    EXPECT_EQ(Text(small), "abcd");
}

TEST_F(Edits, NotificationsComeInOrderWithTheControlsIdAndHandle)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 20, "", 42);
    SetFocus(e);
    Type("ab");
    SetWindowText(e, "text");
    Replace(e, "X");
    SetSel(e, 0, 2);
    SetFocus(m_parent);
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                              EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
    for (const Note& n : S().Notes(WM_COMMAND))
    {
        EXPECT_EQ(n.id, 42u);
        EXPECT_EQ(n.from, e);
    }
    EXPECT_EQ(Text(e), "Xtext");
    // Text set into a multi-line edit updates it without reporting a change.
    HWND m = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, 200, 40, "", 43);
    SetWindowText(m, "a\r\nb");
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_UPDATE}));
    // WM_SETTEXT clears the modified flag and the undo; a replacement sets the flag.
    EXPECT_FALSE(Send(m, EM_GETMODIFY));
    EXPECT_FALSE(Send(m, EM_CANUNDO));
    Replace(m, "c");
    EXPECT_TRUE(Send(m, EM_GETMODIFY));
    Send(m, EM_SETMODIFY, FALSE);
    EXPECT_FALSE(Send(m, EM_GETMODIFY));
    EXPECT_TRUE(Send(m, EM_UNDO));
    EXPECT_EQ(Text(m), "a\r\nb");
}

TEST_F(Edits, KeysMoveSelectAndEdit)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN, 300, 100);
    SetFocus(e);
    Type("alpha beta\rgamma");
    EXPECT_EQ(Text(e), "alpha beta\r\ngamma");
    struct Step
    {
        UINT modifier; // 0: none
        UINT vk;
        std::pair<int, int> sel;
        const char* what;
    } steps[] = {
        {0, VK_HOME, {12, 12}, "Home: start of the line"},
        {0, VK_LEFT, {10, 10}, "Left over a line break: before its CR"},
        {VK_CONTROL, VK_LEFT, {6, 6}, "Ctrl+Left: start of the word"},
        {VK_CONTROL, VK_LEFT, {0, 0}, "Ctrl+Left: start of the previous word"},
        {VK_CONTROL, VK_RIGHT, {6, 6}, "Ctrl+Right: start of the next word"},
        {VK_SHIFT, VK_END, {6, 10}, "Shift+End selects to the end of the line"},
        {0, VK_RIGHT, {10, 10}, "Right with a selection: its end"},
        {0, VK_DOWN, {17, 17}, "Down keeps the column where the line allows"},
        {VK_SHIFT, VK_UP, {10, 17}, "Shift+Up goes back to the column it kept"},
        {VK_CONTROL, VK_END, {17, 17}, "Ctrl+End: end of the text"},
        {VK_SHIFT, VK_HOME, {12, 17}, "Shift+Home"},
        {VK_CONTROL, VK_HOME, {0, 0}, "Ctrl+Home"},
    };
    for (const Step& s : steps)
    {
        if (s.modifier)
            With(s.modifier, s.vk);
        else
            Press(s.vk);
        EXPECT_EQ(Sel(e), s.sel) << s.what;
    }
    // Delete and Backspace take a character, or the selection.
    Press(VK_DELETE);
    EXPECT_EQ(Text(e), "lpha beta\r\ngamma");
    With(VK_CONTROL, VK_END);
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Text(e), "lpha beta\r\ngam");
    SetSel(e, 9, 11);
    Press(VK_BACK);
    EXPECT_EQ(Text(e), "lpha betagam") << "a selected line break goes whole";
    // Ctrl+A selects all; Ctrl+C copies; Ctrl+X cuts; Ctrl+V pastes; Ctrl+Z undoes and redoes.
    With(VK_CONTROL, 'A');
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 12}));
    SetSel(e, 5, 9);
    With(VK_CONTROL, 'C');
    EXPECT_EQ(Clipboard(), "beta");
    With(VK_CONTROL, 'X');
    EXPECT_EQ(Text(e), "lpha gam");
    With(VK_CONTROL, VK_END);
    With(VK_CONTROL, 'V');
    EXPECT_EQ(Text(e), "lpha gambeta");
    With(VK_CONTROL, 'Z');
    EXPECT_EQ(Text(e), "lpha gam") << "undo takes the paste back";
    With(VK_CONTROL, 'Z');
    EXPECT_EQ(Text(e), "lpha gambeta") << "and undoing the undo redoes it";
    // Typing runs undo as one; the replaced selection comes back selected.
    SetSel(e, 0, 4);
    Type("XYZ");
    EXPECT_EQ(Text(e), "XYZ gambeta");
    EXPECT_TRUE(Send(e, EM_CANUNDO));
    With(VK_CONTROL, 'Z');
    EXPECT_EQ(Text(e), "lpha gambeta");
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 4}));
    // Shift+Delete cuts, Shift+Insert pastes, Ctrl+Insert copies.
    With(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(Clipboard(), "lpha");
    EXPECT_EQ(Text(e), " gambeta");
    With(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(e), "lpha gambeta");
    // EM_REPLACESEL without undo leaves nothing to undo.
    Send(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
    EXPECT_FALSE(Send(e, EM_CANUNDO));
}

TEST_F(Edits, StylesFilterWhatIsTypedAndGuardTheText)
{
    plat::ClearSoundRecords();
    HWND number = MakeEdit(ES_NUMBER | ES_AUTOHSCROLL, 200, 20, "", 1);
    SetFocus(number);
    Type("4a2");
    EXPECT_EQ(Text(number), "42");
    EXPECT_EQ(plat::SoundRecords().size(), 1u) << "a refused character beeps";
    HWND upper = MakeEdit(ES_UPPERCASE | ES_AUTOHSCROLL, 200, 20, "", 2);
    SetFocus(upper);
    Type("MiXed");
    Replace(upper, "ok");
    EXPECT_EQ(Text(upper), "MIXEDOK");
    HWND lower = MakeEdit(ES_LOWERCASE | ES_AUTOHSCROLL, 200, 20, "ABC", 3);
    EXPECT_EQ(Text(lower), "abc");

    // A password keeps its text but shows, copies and cuts none of it.
    HWND secret = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL, 200, 20, "hunter2", 4);
    EXPECT_EQ(Text(secret), "hunter2");
    EXPECT_EQ(Send(secret, EM_GETPASSWORDCHAR), '*');
    SetClipboard("before");
    SetSel(secret, 0, -1);
    Send(secret, WM_COPY);
    Send(secret, WM_CUT);
    EXPECT_EQ(Clipboard(), "before");
    Send(secret, EM_SETPASSWORDCHAR, 0);
    EXPECT_FALSE(GetWindowLong(secret, GWL_STYLE) & ES_PASSWORD);

    // Read-only: no typing, cutting, pasting or clearing; copying works; EM_SETREADONLY switches it.
    HWND ro = MakeEdit(ES_READONLY | ES_AUTOHSCROLL, 200, 20, "fixed", 5);
    SetFocus(ro);
    SetSel(ro, 0, 2);
    Type("x");
    Send(ro, WM_CUT);
    Send(ro, WM_PASTE);
    Send(ro, WM_CLEAR);
    EXPECT_EQ(Text(ro), "fixed");
    Send(ro, WM_COPY);
    EXPECT_EQ(Clipboard(), "fi");
    EXPECT_TRUE(Send(ro, EM_SETREADONLY, FALSE));
    Type("x");
    EXPECT_EQ(Text(ro), "xxed");

    // A single-line edit without automatic scrolling takes no more than it can show: 200 - 2 * 2
    // pixels hold 24 characters.
    HWND narrow = MakeEdit(0, 200, 20, "", 6);
    SetFocus(narrow);
    S().notes.clear();
    Type(std::string(30, 'n'));
    EXPECT_EQ(Send(narrow, WM_GETTEXTLENGTH), 24);
    EXPECT_EQ(S().Codes(WM_COMMAND).back(), UINT(EN_MAXTEXT));
    // Pasting into a single-line edit stops at the first line break.
    HWND single = MakeEdit(ES_AUTOHSCROLL, 200, 20, "", 10);
    SetClipboard("first\r\nsecond");
    Send(single, WM_PASTE);
    EXPECT_EQ(Text(single), "first");
    // A text without a terminator ends with its block: nothing after it is read.
    SetClipboard("unterminated", false);
    Send(single, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Send(single, WM_PASTE);
    EXPECT_EQ(Text(single), "unterminated");
}

TEST_F(Edits, DialogsLeaveTabEscapeAndEnterToTheDialogUnlessTheEditWantsThem)
{
    HWND single = MakeEdit(ES_AUTOHSCROLL, 200, 20, "", 1);
    HWND multi = MakeEdit(ES_MULTILINE, 200, 40, "", 2);
    HWND wants = MakeEdit(ES_MULTILINE | ES_WANTRETURN, 200, 40, "", 3);
    auto code = [](HWND e, UINT vk)
    {
        MSG m{e, WM_KEYDOWN, vk, 0, 0, {}};
        return Send(e, WM_GETDLGCODE, vk, vk ? reinterpret_cast<LPARAM>(&m) : 0);
    };
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    EXPECT_EQ(code(single, 0), base);
    EXPECT_EQ(code(multi, 0), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(code(multi, VK_RETURN), base);
    EXPECT_EQ(code(multi, VK_TAB), base);
    EXPECT_EQ(code(multi, VK_ESCAPE), base);
    EXPECT_EQ(code(wants, VK_RETURN), base | DLGC_WANTALLKEYS);
}

TEST_F(Edits, ScrollingKeepsTheFirstVisibleLineAndTheScrollBarTogether)
{
    // 5 lines show in 80 pixels.
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL, 200, 80, Lines(20).c_str());
    auto info = [&]
    {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(e, SB_VERT, &si));
        return si;
    };
    SCROLLINFO si = info();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 19);
    EXPECT_EQ(si.nPage, 5u);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_TRUE(Send(e, EM_LINESCROLL, 0, 3));
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 3);
    EXPECT_EQ(info().nPos, 3);
    EXPECT_EQ(Send(e, EM_SCROLL, SB_PAGEDOWN), MAKELRESULT(5, TRUE));
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 8);
    EXPECT_EQ(Send(e, EM_LINESCROLL, 0, 100), TRUE);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 15) << "no further than the last line at the bottom";
    EXPECT_EQ(info().nPos, 15);
    EXPECT_EQ(Send(e, EM_SCROLL, SB_LINEUP), MAKELRESULT(WORD(-1), TRUE));
    EXPECT_FALSE(Send(e, EM_SCROLL, SB_TOP)) << "EM_SCROLL takes lines and pages only";
    // The caret comes into view on request; EM_SETSEL alone does not scroll.
    SetSel(e, 0, 0);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 14);
    Send(e, EM_SCROLLCARET);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
    // A click on the bar's down arrow scrolls a line and tells the parent first.
    S().notes.clear();
    RECT w;
    GetWindowRect(e, &w);
    plat::input::Click(w.right - 8, w.bottom - 8);
    plat::PumpMessages();
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_VSCROLL}));
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 1);
    // The wheel scrolls three lines a notch.
    SetFocus(e);
    S().notes.clear();
    plat::input::MoveMouse(w.left + 20, w.top + 20);
    plat::input::Wheel(-WHEEL_DELTA);
    plat::PumpMessages();
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 4);
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_VSCROLL}));
    // Horizontal scrolling goes by pixels: a page is the width of the text area.
    HWND wide = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, 200, 60, std::string(100, 'h').c_str(), 9);
    S().notes.clear();
    Send(wide, WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_HSCROLL}));
    EXPECT_EQ(GetScrollPos(wide, SB_HORZ), 200 - 2 * kMargin);
    EXPECT_EQ(SHORT(LOWORD(Send(wide, EM_POSFROMCHAR, 0))), kMargin - (200 - 2 * kMargin));
    Send(wide, WM_HSCROLL, SB_RIGHT);
    SCROLLINFO hi{sizeof(hi), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(wide, SB_HORZ, &hi);
    EXPECT_EQ(hi.nPos, hi.nMax - int(hi.nPage) + 1) << "the right end shows the last character and the caret after it";
    // A single-line edit's first visible "line" is its first visible character.
    HWND s = MakeEdit(ES_AUTOHSCROLL, 100, 20, "", 8);
    SetFocus(s);
    Type(std::string(40, 'w'));
    EXPECT_GT(Send(s, EM_GETFIRSTVISIBLELINE), 0);
    Press(VK_HOME);
    EXPECT_EQ(Send(s, EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(Edits, ReplacingAtTheEndWithTheViewAtTheBottomKeepsTheBottomVisible)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY | WS_VSCROLL | WS_HSCROLL, 200,
                      80 + GetSystemMetrics(SM_CYHSCROLL));
    Send(e, EM_LIMITTEXT, 0);
    SetWindowText(e, (Lines(12) + "\r\n").c_str());
    const int len = int(Send(e, WM_GETTEXTLENGTH));
    SetSel(e, len, len);
    Send(e, EM_SCROLLCARET);
    auto atBottom = [&]
    {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(e, SB_VERT, &si);
        return si.nPos >= si.nMax - int(si.nPage) + 1;
    };
    ASSERT_TRUE(atBottom());
    for (int i = 0; i < 3; ++i)
    {
        const int end = int(Send(e, WM_GETTEXTLENGTH));
        SetSel(e, end, end);
        Send(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("another line\r\n"));
        EXPECT_TRUE(atBottom()) << "after append " << i;
        EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), Send(e, EM_GETLINECOUNT) - 5);
    }
    // Scrolled back by the difference, the earlier first line comes back.
    Send(e, EM_LINESCROLL, 0, -3);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), Send(e, EM_GETLINECOUNT) - 8);
}

TEST_F(Edits, WordsWrapAtTheWidthWithoutAutomaticHorizontalScrolling)
{
    // 8 characters fit in 68 - 2 * 2 pixels.
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, 68, 80, "aaa bbb ccc\r\ndddddddddddd");
    EXPECT_EQ(Send(e, EM_GETLINECOUNT), 4);
    const int starts[] = {0, 8, 13, 21};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Send(e, EM_LINEINDEX, i), starts[i]) << "line " << i;
    // Typing into the first paragraph wraps it again and leaves the second alone.
    SetSel(e, 0, 0);
    Replace(e, "zz ");
    EXPECT_EQ(Send(e, EM_GETLINECOUNT), 4);
    EXPECT_EQ(Send(e, EM_LINEINDEX, 1), 7);
    EXPECT_EQ(Send(e, EM_LINEINDEX, 2), 16);
    // Narrower, it wraps more.
    SetWindowPos(e, nullptr, 0, 0, 36, 80, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(Send(e, EM_GETLINECOUNT), 5);
}

// A word that ends exactly at the width stays on its line (the space after it too), and a word
// longer than a line is cut where its characters fill the width exactly.
TEST_F(Edits, AWordEndingExactlyAtTheWidthStaysOnItsLine)
{
    // 8 characters fit in 68 - 2 * 2 pixels.
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, 68, 80, "aaa bbbb cc\r\ndddddddddddddddd");
    const int starts[] = {0, 9, 13, 21};
    ASSERT_EQ(Send(e, EM_GETLINECOUNT), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Send(e, EM_LINEINDEX, i), starts[i]) << "line " << i;
}

TEST_F(Edits, TheMouseSelectsByClickDragShiftClickAndDoubleClick)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 300, 80, "one two three\r\nfour five");
    auto at = [&](int x, int y) { return Screen(e, x, y); };
    POINT p = at(CharX(4) + 1, 5);
    plat::input::Click(p.x, p.y);
    plat::PumpMessages();
    EXPECT_EQ(GetFocus(), e) << "a click takes the focus";
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 4}));
    // Drag from "two" into the second line (not so soon that the press makes a double click).
    plat::input::Wait(1000);
    plat::input::MoveMouse(at(CharX(4), 5).x, at(CharX(4), 5).y);
    plat::input::Press();
    plat::PumpMessages();
    plat::input::MoveMouse(at(CharX(3), kLine + 5).x, at(CharX(3), kLine + 5).y);
    plat::PumpMessages();
    plat::input::Release();
    plat::PumpMessages();
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 18}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Shift+click moves the active end from the anchor.
    plat::input::KeyDown(VK_SHIFT);
    plat::input::Click(at(CharX(1), 5).x, at(CharX(1), 5).y);
    plat::input::KeyUp(VK_SHIFT);
    plat::PumpMessages();
    EXPECT_EQ(Sel(e), (std::pair<int, int>{1, 4}));
    // A double click selects the word and the space after it.
    plat::input::Wait(1000);
    plat::input::DoubleClick(at(CharX(5), 5).x, at(CharX(5), 5).y);
    plat::PumpMessages();
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 8}));
}

TEST_F(Edits, ADragHeldBelowTheTextScrollsOnTheClock)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 80, Lines(30).c_str());
    POINT p = Screen(e, CharX(1), 5);
    plat::input::MoveMouse(p.x, p.y);
    plat::input::Press();
    plat::PumpMessages();
    plat::input::MoveMouse(p.x, p.y + 100);
    plat::PumpMessages();
    const LRESULT first = Send(e, EM_GETFIRSTVISIBLELINE);
    plat::RunFor(500);
    const LRESULT later = Send(e, EM_GETFIRSTVISIBLELINE);
    EXPECT_EQ(later - first, 10) << "a line every 50 ms";
    plat::input::Release();
    plat::PumpMessages();
    plat::RunFor(500);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), later) << "and stops with the button";
    EXPECT_EQ(Sel(e).first, 1);
    EXPECT_GE(Send(e, EM_LINEFROMCHAR, WPARAM(Sel(e).second)), later + 4);
}

TEST_F(Edits, AFocusedEditShowsItsCaretAndSelectionInTheSystemColours)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 20, "hello");
    const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF inverted = ~window & 0xFFFFFF;
    EXPECT_EQ(Pixel(e, CharX(0) + 3, 5), text);
    EXPECT_EQ(Pixel(e, CharX(0) + 7, 5), window) << "the gap after a character";
    SetFocus(e);
    SetSel(e, 5, 5);
    plat::PumpMessages();
    // The caret: one pixel wide, a line high, inverting what is under it.
    EXPECT_EQ(Pixel(e, CharX(5), 0), inverted);
    EXPECT_EQ(Pixel(e, CharX(5), kLine - 1), inverted);
    EXPECT_EQ(Pixel(e, CharX(5) + 1, 5), window);
    Press(VK_HOME);
    EXPECT_EQ(Pixel(e, CharX(5), 5), window) << "the old place is clean again";
    EXPECT_EQ(Pixel(e, CharX(0), 5), ~text & 0xFFFFFF) << "over a character the caret inverts the ink";
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, CharX(0));
    // A selection: highlight behind, highlight text in front.
    SetSel(e, 1, 3);
    plat::PumpMessages();
    EXPECT_EQ(Pixel(e, CharX(1) + 7, 5), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(e, CharX(1) + 3, 5), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(Pixel(e, CharX(0) + 7, 5), window);
    EXPECT_EQ(Pixel(e, CharX(3) + 7, 5), window);
    // Without the focus the selection hides, unless ES_NOHIDESEL; the caret goes.
    SetFocus(m_parent);
    plat::PumpMessages();
    EXPECT_EQ(Pixel(e, CharX(1) + 7, 5), window);
    EXPECT_EQ(Pixel(e, CharX(3), 14), window);
    HWND keep = MakeEdit(ES_AUTOHSCROLL | ES_NOHIDESEL, 200, 20, "hello", 8);
    SetWindowPos(keep, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetSel(keep, 1, 3);
    plat::PumpMessages();
    EXPECT_EQ(Pixel(keep, CharX(1) + 7, 5), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Edits, ColoursComeFromTheParentAsEditOrStaticByState)
{
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 160));
    std::vector<UINT> asked;
    S().onMessage[WM_CTLCOLOREDIT] = [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        asked.push_back(WM_CTLCOLOREDIT);
        return reinterpret_cast<LRESULT>(green);
    };
    S().onMessage[WM_CTLCOLORSTATIC] = [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT>
    {
        asked.push_back(WM_CTLCOLORSTATIC);
        return reinterpret_cast<LRESULT>(blue);
    };
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 20, "ab");
    EXPECT_EQ(Pixel(e, 150, 5), RGB(0, 160, 0));
    Send(e, EM_SETREADONLY, TRUE);
    plat::PumpMessages();
    EXPECT_EQ(Pixel(e, 150, 5), RGB(0, 0, 160));
    Send(e, EM_SETREADONLY, FALSE);
    EnableWindow(e, FALSE);
    plat::PumpMessages();
    EXPECT_EQ(Pixel(e, 150, 5), RGB(0, 0, 160)) << "disabled asks as a static";
    EXPECT_EQ(Pixel(e, CharX(0) + 3, 5), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(asked.front(), UINT(WM_CTLCOLOREDIT));
    EXPECT_EQ(asked.back(), UINT(WM_CTLCOLORSTATIC));
    DeleteObject(green);
    DeleteObject(blue);
}

TEST_F(Edits, HundredsOfKilobytesKeepTheirLinesThroughEdits)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL, 300, 160);
    Send(e, EM_LIMITTEXT, 0);
    const std::string text = Lines(30000); // about 330 KB
    SetWindowText(e, text.c_str());
    ASSERT_EQ(Send(e, WM_GETTEXTLENGTH), LRESULT(text.size()));
    EXPECT_EQ(Send(e, EM_GETLINECOUNT), 30000);
    const LRESULT mid = Send(e, EM_LINEINDEX, 15000);
    EXPECT_EQ(std::string(text, size_t(mid), 10), "line 15000");
    // An edit in the middle moves every later line by its length, and only that.
    SetSel(e, int(mid), int(mid));
    Replace(e, "new\r\n");
    EXPECT_EQ(Send(e, EM_GETLINECOUNT), 30001);
    EXPECT_EQ(Send(e, EM_LINEINDEX, 29000), LRESULT(text.find("line 28999")) + 5);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 15001 - 10 + 1) << "the caret's line at the bottom of 10 lines";
    const int end = int(Send(e, WM_GETTEXTLENGTH));
    SetSel(e, end, end);
    Replace(e, "\r\nlast");
    EXPECT_EQ(Send(e, EM_GETLINECOUNT), 30002);
    EXPECT_EQ(Send(e, EM_LINELENGTH, WPARAM(end + 2)), 4);
}

TEST_F(Edits, TheWidestLineIsKeptThroughEditsThatAddWidenNarrowAndRemoveLines)
{
    // The horizontal range follows the widest line; after each random edit it must equal that of a
    // control given the whole text at once. Lines of a few widths, so several share the widest.
    const DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL;
    HWND e = MakeEdit(style, 200, 80);
    HWND fresh = MakeEdit(style, 200, 80, "", 8);
    auto range = [](HWND w)
    {
        SCROLLINFO si{sizeof(si), SIF_RANGE};
        GetScrollInfo(w, SB_HORZ, &si);
        return si.nMax;
    };
    std::mt19937 rng(11);
    const char* pieces[] = {"x", "wide wide wide", "\r\n", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", "\r\nab\r\n", ""};
    for (int step = 0; step < 400; ++step)
    {
        const int length = int(Send(e, WM_GETTEXTLENGTH));
        int a = length ? int(rng() % unsigned(length + 1)) : 0, b = length ? int(rng() % unsigned(length + 1)) : 0;
        if (a > b)
            std::swap(a, b);
        if (rng() % 3)
            b = a + std::min(b - a, 3); // mostly small cuts, now and then a long one
        SetSel(e, a, b);
        Replace(e, pieces[rng() % 6]);
        const std::string text = Text(e);
        SetWindowText(fresh, text.c_str());
        ASSERT_EQ(range(e), range(fresh)) << "step " << step << " text \"" << text << "\"";
    }
    SetWindowText(e, "");
    EXPECT_EQ(range(e), range(fresh = MakeEdit(style, 200, 80, "", 9))) << "nothing left: no width";
}

TEST_F(Edits, FontsMarginsAndWideText)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 20, "abc");
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(e, WM_GETFONT)), m_font);
    EXPECT_EQ(Send(e, EM_GETMARGINS), MAKELONG(kMargin, kMargin));
    Send(e, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(10, 0));
    EXPECT_EQ(Send(e, EM_GETMARGINS), MAKELONG(10, kMargin));
    EXPECT_EQ(Send(e, EM_POSFROMCHAR, 1), MAKELONG(10 + kAdvance, 0));
    RECT r{};
    Send(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 200 - kMargin);
    // Wide text goes in and comes out converted.
    SetSel(e, 3, 3);
    SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"\u00e9t\u00e9"));
    EXPECT_EQ(Text(e), "abc\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(SendMessageW(e, WM_GETTEXTLENGTH, 0, 0), 6);
    wchar_t wide[8] = {};
    EXPECT_EQ(SendMessageW(e, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(wide)), 6);
    EXPECT_EQ(std::wstring(wide), L"abc\u00e9t\u00e9");
    // The caret steps over a whole character.
    SetFocus(e);
    Press(VK_END);
    Press(VK_LEFT);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{6, 6}));
}

TEST_F(Edits, TheContextMenuOffersWhatCanBeDoneAndDoesIt)
{
    namespace ia = plat::interaction;
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 20, "one two");
    SetSel(e, 4, 7);
    ia::ClearRecords();
    ia::PushPopupMenuChoice(WM_CUT);
    POINT p = Screen(e, CharX(5), 5);
    plat::input::Click(p.x, p.y, plat::input::Button::Right);
    plat::PumpMessages();
    ASSERT_EQ(ia::Records().size(), 1u);
    EXPECT_EQ(ia::Records()[0].text, "&Undo|-|Cu&t|&Copy|&Paste|&Delete|-|Select &All");
    EXPECT_EQ(Text(e), "one ");
    EXPECT_EQ(Clipboard(), "two");
    EXPECT_EQ(GetFocus(), e);
    // Undo is offered now; from the keyboard the menu opens at the caret.
    ia::PushPopupMenuChoice(WM_UNDO);
    Press(VK_APPS);
    EXPECT_EQ(Text(e), "one two");
    ia::PushPopupMenuChoice(EM_SETSEL);
    Press(VK_APPS);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 7})) << "Select All";
    // Items that would do nothing are greyed and cannot be chosen.
    Send(e, EM_SETREADONLY, TRUE);
    ia::PushPopupMenuChoice(WM_CLEAR);
    Press(VK_APPS);
    EXPECT_EQ(Text(e), "one two");
}

TEST_F(Edits, NullPointersAbsurdValuesAndBrokenTextDoNoHarm)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL, 200, 80, "ab\r\ncd");
    Send(e, EM_REPLACESEL, TRUE, 0);
    Send(e, EM_GETSEL, 0, 0);
    Send(e, EM_GETRECT, 0, 0);
    Send(e, EM_SETTABSTOPS, 1, 0);
    EXPECT_EQ(Send(e, EM_GETLINE, 0, 0), 0);
    EXPECT_EQ(Send(e, WM_GETTEXT, 10, 0), 0);
    EXPECT_EQ(Send(e, EM_LINEINDEX, 1000000), -1);
    EXPECT_EQ(Send(e, EM_POSFROMCHAR, WPARAM(-5)), -1);
    EXPECT_EQ(Send(e, EM_LINEFROMCHAR, 1000000), 1);
    EXPECT_EQ(Send(e, EM_LINELENGTH, 1000000), 2);
    EXPECT_EQ(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(-30000, -30000)), MAKELONG(0, 0));
    EXPECT_EQ(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(30000, 30000)), MAKELONG(6, 1));
    SetSel(e, 0x7FFFFFF0, -100);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 6}));
    EXPECT_TRUE(Send(e, EM_LINESCROLL, 0, -1000000));
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
    // Bytes that are not UTF-8 are characters of their own; a cut sequence is never split further.
    SetWindowText(e, "x\xC3y\xE2\x82");
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 5);
    SetFocus(e);
    Press(VK_END);
    Press(VK_LEFT);
    EXPECT_EQ(Sel(e).first, 4);
    Press(VK_BACK);
    EXPECT_EQ(Text(e), "x\xC3y\x82");
    SetWindowText(e, nullptr);
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), 0);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(nullptr, SB_VERT, &si));
    EXPECT_FALSE(GetScrollInfo(e, SB_VERT, nullptr));
    EXPECT_EQ(SetScrollInfo(e, 7, &si, TRUE), 0);
}

TEST_F(Edits, AParentMayDestroyTheEditWhileItNotifies)
{
    for (int code : {EN_MAXTEXT, EN_UPDATE, EN_CHANGE, EN_VSCROLL})
    {
        HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 200, 40, "x");
        Send(e, EM_LIMITTEXT, 3);
        SetFocus(e);
        S().onMessage[WM_COMMAND] = [code](HWND, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
        {
            if (HIWORD(wParam) == code)
                DestroyWindow(reinterpret_cast<HWND>(lParam));
            return 0;
        };
        Type("abc");
        Send(e, WM_VSCROLL, SB_LINEDOWN);
        EXPECT_FALSE(IsWindow(e)) << "destroyed on notification " << code;
        S().onMessage.erase(WM_COMMAND);
    }
}

TEST_F(Edits, TheFrameGivesTheSunkenBorder)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, 200, 24, "ab", 7, WS_EX_CLIENTEDGE);
    RECT client;
    GetClientRect(e, &client);
    EXPECT_EQ(client.right, 200 - 4);
    EXPECT_EQ(WindowPixel(e, 0, 0), GetSysColor(COLOR_3DSHADOW)) << "outer edge, top-left: shadow";
    EXPECT_EQ(WindowPixel(e, 199, 23), GetSysColor(COLOR_3DHILIGHT)) << "outer edge, bottom-right: light";
    EXPECT_EQ(WindowPixel(e, 2 + CharX(0) + 3, 2 + 5), GetSysColor(COLOR_WINDOWTEXT)) << "the text inside it";
}

} // namespace

namespace
{

// The rich-edit library's window: an edit that draws its character format's colours on its
// background colour and sends EN_CHANGE only when its event mask asks for it.
TEST_F(Edits, TheRichEditWindowDrawsItsFormatColoursAndChangesOnlyUnderItsEventMask)
{
    HWND e = Child(RICHEDIT_CLASSA, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 120, 24, 7, "");
    ASSERT_NE(e, (HWND)NULL);
    SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    Settle();

    SetWindowText(e, "ab");
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_UPDATE})) << "no EN_CHANGE outside the event mask";
    S().notes.clear();
    EXPECT_EQ(Send(e, EM_SETEVENTMASK, 0, ENM_CHANGE), LRESULT(ENM_NONE));
    EXPECT_EQ(Send(e, EM_GETEVENTMASK), LRESULT(ENM_CHANGE));
    SetWindowText(e, "abc");
    EXPECT_EQ(EditNotes(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    Send(e, EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO);
    EXPECT_EQ(Send(e, EM_GETTEXTMODE), LRESULT(TM_PLAINTEXT | TM_SINGLELEVELUNDO));

    CHARFORMAT2A format = {};
    format.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    format.crTextColor = RGB(200, 0, 0);
    format.crBackColor = RGB(0, 0, 200);
    for (UINT cbWrong : {0u, 59u, 61u, 83u, 85u})
    {
        format.cbSize = cbWrong;
        EXPECT_EQ(Send(e, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format)), 0) << cbWrong;
    }
    Pump();
    EXPECT_EQ(Pixel(e, 100, 12), GetSysColor(COLOR_WINDOW)) << "refused formats change nothing";

    format.cbSize = sizeof(CHARFORMAT2A);
    EXPECT_EQ(Send(e, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format)), 1);
    Pump();
    EXPECT_EQ(Pixel(e, 100, 12), RGB(0, 0, 200)) << "the format's background";
    EXPECT_EQ(Pixel(e, CharX(0) + 3, 5), RGB(200, 0, 0)) << "the format's text colour";

    // The first version's format has no background: EM_SETBKGNDCOLOR gives it.
    CHARFORMATA first = {};
    first.cbSize = sizeof(CHARFORMATA);
    first.dwMask = CFM_COLOR;
    first.crTextColor = RGB(0, 150, 0);
    EXPECT_EQ(Send(e, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&first)), 1);
    EXPECT_EQ(Send(e, EM_SETBKGNDCOLOR, 0, RGB(250, 250, 0)), LRESULT(RGB(0, 0, 200)));
    Pump();
    EXPECT_EQ(Pixel(e, 100, 12), RGB(250, 250, 0));
    EXPECT_EQ(Pixel(e, CharX(1) + 3, 5), RGB(0, 150, 0));
    EXPECT_EQ(Send(e, EM_SETBKGNDCOLOR, 1, 0), LRESULT(RGB(250, 250, 0)));
    Pump();
    EXPECT_EQ(Pixel(e, 100, 12), GetSysColor(COLOR_WINDOW)) << "back to the system colour";
}

} // namespace
