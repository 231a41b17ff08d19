// The edit log: text from any thread taken to the control in one message, inserted at once at the
// bottom and later (on the flush timer) while the user selects or reads higher up, without moving
// the selection, the caret's side of it or the view; and the stream buffer in front of it.
#include "app/server/EditLog.h"
#include "app/server/EditStreamBuf.h"
#include "platform/controls/common/CommCtrl.h"
#include "platform/win/EditApi.h"
#include "platform/controls/standard/ScrollBarApi.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "platform/paint/WinPaint.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

int g_changes = 0;

LRESULT CALLBACK ParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        ++g_changes;
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Logs the messages below the log in the edit's chain.
class Below : public CSubclassWnd
{
public:
    std::vector<std::string> seen;

protected:
    BOOL WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_TIMER)
            seen.push_back("timer " + std::to_string(wParam));
        if (message == WM_DESTROY)
            seen.push_back("destroy");
        return CSubclassWnd::WindowProc(message, wParam, lParam, pResult);
    }
};

class EditLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::Clock::UseVirtual();
        g_changes = 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "EditLogParent";
        RegisterClass(&wc);
        m_parent = CreateWindowEx(0, "EditLogParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        // As the console's output: multi-line, read-only, scrolling both ways, vertical bar.
        m_edit = CreateWindowEx(WS_EX_CLIENTEDGE, "Edit", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                    ES_AUTOHSCROLL,
                                0, 0, 380, 200, m_parent, reinterpret_cast<HMENU>(1198), nullptr, nullptr);
        ASSERT_NE(m_edit, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
    }

    std::string Text() const
    {
        std::string text(size_t(GetWindowTextLength(m_edit)) + 1, '\0');
        text.resize(size_t(GetWindowText(m_edit, text.data(), int(text.size()))));
        return text;
    }
    int FlushMessagesQueued() const
    {
        MSG msg;
        int n = 0;
        std::vector<MSG> taken;
        while (PeekMessage(&msg, m_edit, CEditLog::kFlushMessage, CEditLog::kFlushMessage, PM_REMOVE))
            taken.push_back(msg), ++n;
        for (const MSG& m : taken)
            PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
        return n;
    }
    // Fills the log with numbered lines, inserted at once.
    void Fill(CEditLog& log, int lines, int width = 10)
    {
        std::string text;
        for (int i = 0; i < lines; ++i)
        {
            std::string line = "line " + std::to_string(i);
            line.resize(size_t(width), '.');
            text += line + "\n";
        }
        log.AddText(text.c_str());
        plat::PumpMessages();
    }
    int FirstVisible() const { return int(SendMessage(m_edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }
    std::pair<DWORD, DWORD> Selection() const
    {
        DWORD start = 0, end = 0;
        SendMessage(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    bool CaretAt(DWORD pos) const
    {
        POINT caret;
        GetCaretPos(&caret);
        const LRESULT point = SendMessage(m_edit, EM_POSFROMCHAR, pos, 0);
        return SHORT(LOWORD(point)) == caret.x && SHORT(HIWORD(point)) == caret.y;
    }

    HWND m_parent = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(EditLogTest, WritersOnSeveralThreadsPostOneMessageAndTheirTextGoesInTogether)
{
    CEditLog log(m_edit, 500);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back(
            [&log, t]
            {
                for (int i = 0; i < 50; ++i)
                    log.AddText(("writer " + std::to_string(t) + " line " + std::to_string(i) + "\n").c_str());
            });
    for (auto& w : writers)
        w.join();
    EXPECT_EQ(FlushMessagesQueued(), 1);
    EXPECT_EQ(Text(), "") << "nothing reaches the control before its thread takes the message";

    plat::PumpMessages();
    const std::string text = Text();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 50; ++i)
            EXPECT_NE(text.find("writer " + std::to_string(t) + " line " + std::to_string(i) + "\r\n"),
                      std::string::npos);
    EXPECT_EQ(g_changes, 1) << "one insertion";
    EXPECT_EQ(FlushMessagesQueued(), 0);
}

TEST_F(EditLogTest, OnlyLoneLineFeedsGetACarriageReturnEvenAcrossCalls)
{
    CEditLog log(m_edit, 500);
    log.AddText("a\nb\r\nc\r");
    log.AddText("\nd");
    log.AddText(L"\ne");
    log.AddText(static_cast<const char*>(nullptr));
    plat::PumpMessages();
    EXPECT_EQ(Text(), "a\r\nb\r\nc\r\nd\r\ne");
}

TEST_F(EditLogTest, AtTheBottomTextShowsAtOnce)
{
    CEditLog log(m_edit, 500);
    Fill(log, 100);
    const int first = FirstVisible();
    EXPECT_GT(first, 0) << "the view followed the text";
    log.AddText("more\n");
    plat::PumpMessages();
    EXPECT_EQ(Text().substr(Text().size() - 6), "more\r\n");
    EXPECT_GE(FirstVisible(), first);
}

TEST_F(EditLogTest, ReadingHigherUpTheTextWaitsForTheTimerAndTheViewStays)
{
    CEditLog log(m_edit, 500);
    Fill(log, 100);
    SendMessage(m_edit, EM_LINESCROLL, 0, -60);
    const int first = FirstVisible();
    const size_t before = Text().size();
    log.AddText("late\n");
    plat::PumpMessages();
    EXPECT_EQ(Text().size(), before) << "the reader is not disturbed";
    plat::RunFor(499);
    EXPECT_EQ(Text().size(), before);
    plat::RunFor(1);
    EXPECT_EQ(Text().size(), before + 6);
    EXPECT_EQ(FirstVisible(), first);

    // The caret stood at the end and stays there: back at the bottom, text shows at once again.
    EXPECT_EQ(Selection(), std::make_pair(DWORD(before + 6), DWORD(before + 6)));
    SendMessage(m_edit, WM_VSCROLL, SB_BOTTOM, 0);
    log.AddText("back\n");
    plat::PumpMessages();
    EXPECT_EQ(Text().substr(Text().size() - 6), "back\r\n");
    EXPECT_GT(FirstVisible(), first);
}

// A selection made by the user keeps its ends, its caret side and the view while text goes in,
// for ends before and past 64K characters (the selection ends are full positions, not 16 bits).
struct SelectionCase
{
    const char* name;
    int lines; // of 60 characters
    DWORD start;
    DWORD end;
    bool caretAtStart;
    // The ends lie a multiple of 65536 pixels apart at the same x, so their points, cut to 16 bits a
    // coordinate by EM_POSFROMCHAR, are alike.
    bool alike = false;
};

class EditLogSelection : public EditLogTest, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(EditLogSelection, TextWaitsForTheTimerAndTheSelectionCaretSideAndViewStay)
{
    const SelectionCase c = GetParam();
    CEditLog log(m_edit, 500);
    Fill(log, c.lines, 60);
    SetFocus(m_edit);
    // The anchor first: EM_SETSEL puts the caret at its second position.
    SendMessage(m_edit, EM_SETSEL, c.caretAtStart ? c.end : c.start, c.caretAtStart ? c.start : c.end);
    SendMessage(m_edit, EM_SCROLLCARET, 0, 0);
    const int first = FirstVisible();
    ASSERT_TRUE(CaretAt(c.caretAtStart ? c.start : c.end));
    ASSERT_EQ(SendMessage(m_edit, EM_POSFROMCHAR, c.start, 0) == SendMessage(m_edit, EM_POSFROMCHAR, c.end, 0),
              c.alike);
    const size_t before = Text().size();

    log.AddText("new text\n");
    plat::PumpMessages();
    EXPECT_EQ(Text().size(), before) << "waits while the user selects";
    plat::RunFor(500);
    EXPECT_EQ(Text().size(), before + 10);
    EXPECT_EQ(Selection(), std::make_pair(c.start, c.end));
    EXPECT_TRUE(CaretAt(c.caretAtStart ? c.start : c.end)) << "the caret stays on its side";
    if (!c.alike) // alike points: the caret's full height above told the ends apart
    {
        EXPECT_FALSE(CaretAt(c.caretAtStart ? c.end : c.start));
    }
    EXPECT_EQ(FirstVisible(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, EditLogSelection,
    ::testing::Values(SelectionCase{"CaretAtTheStart", 100, 620, 1300, true},
                      SelectionCase{"CaretAtTheEnd", 100, 620, 1300, false},
                      // 2250 lines of 62 characters: ends past 128K, 100 and 131172 apart by 2 x 65536
                      SelectionCase{"Past64KCaretAtTheEnd", 2250, 100, 131172, false},
                      SelectionCase{"Past64KCaretAtTheStart", 2250, 70000, 131172, true},
                      // Whole lines 0 to 4095 selected upwards: 4096 lines of 16 pixels
                      SelectionCase{"EndsWhosePointsLookAlikeCaretAtTheStart", 4200, 0, 4096 * 62, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditLogTest, TheControlsOwnTimersAndItsDestroyMessageStillReachIt)
{
    Below below;
    ASSERT_TRUE(below.SubclassWindow(m_edit, FALSE));
    CEditLog log(m_edit, 500);
    SetTimer(m_edit, 99, 100, nullptr);
    plat::RunFor(100);
    KillTimer(m_edit, 99);
    EXPECT_EQ(below.seen, std::vector<std::string>{"timer 99"});

    // The flush timer is the log's own.
    Fill(log, 100);
    SendMessage(m_edit, EM_LINESCROLL, 0, -60);
    log.AddText("x\n");
    plat::RunFor(500);
    EXPECT_EQ(below.seen, std::vector<std::string>{"timer 99"});

    DestroyWindow(m_edit);
    EXPECT_EQ(below.seen, (std::vector<std::string>{"timer 99", "destroy"}));
    EXPECT_EQ(log.GetEditWnd(), nullptr);
    EXPECT_EQ(below.GetSubclassedWnd(), nullptr);
}

TEST_F(EditLogTest, AttachingLiftsTheTextLimitAndMovesTheLogToTheNewControl)
{
    SendMessage(m_edit, EM_LIMITTEXT, 10, 0);
    CEditLog log(nullptr, 500);
    log.AddText("before a window\n");
    ASSERT_TRUE(log.Attach(m_edit));
    EXPECT_GT(SendMessage(m_edit, EM_GETLIMITTEXT, 0, 0), 10);
    const HWND other = CreateWindowEx(0, "Edit", "", WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0,
                                      50, 50, m_parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(log.Attach(other));
    EXPECT_EQ(log.GetEditWnd(), other);
    log.AddText("now\n");
    plat::PumpMessages();
    EXPECT_EQ(Text(), "");
    char text[64] = {};
    GetWindowText(other, text, sizeof text);
    EXPECT_STREQ(text, "before a window\r\nnow\r\n");
}

// ---- the stream buffer ----

TEST_F(EditLogTest, TheStreamBufferHandsOverPiecesWithALineFeedAtOnceAndCollectsTheRest)
{
    CEditLog log(m_edit, 500);
    basic_editstreambuf<char, std::char_traits<char>, 512> buffer(&log);
    EXPECT_EQ(buffer.sputn("abc", 3), 3);
    plat::PumpMessages();
    EXPECT_EQ(Text(), "") << "no line feed: it waits for a flush";
    EXPECT_EQ(buffer.pubsync(), 0);
    plat::PumpMessages();
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(buffer.sputn("def\n", 4), 4);
    plat::PumpMessages();
    EXPECT_EQ(Text(), "abcdef\r\n");
    EXPECT_EQ(buffer.sputn("", 0), 0);
}

TEST_F(EditLogTest, TheStreamBufferKeeps510CharactersAndTheNextSendsAll511)
{
    CEditLog log(m_edit, 500);
    basic_editstreambuf<char, std::char_traits<char>, 512> buffer(&log);
    for (int i = 0; i < 510; ++i)
        buffer.sputc('x');
    plat::PumpMessages();
    EXPECT_EQ(Text(), "");
    buffer.sputc('y');
    plat::PumpMessages();
    EXPECT_EQ(Text(), std::string(510, 'x') + "y");

    // A long write without a line feed goes in pieces as the buffer fills.
    EXPECT_EQ(buffer.sputn(std::string(1200, 'z').c_str(), 1200), 1200);
    plat::PumpMessages();
    EXPECT_EQ(Text().size(), 511u + 1022u) << "two full buffers";
    buffer.pubsync();
    plat::PumpMessages();
    EXPECT_EQ(Text().size(), 511u + 1200u);
}

} // namespace
