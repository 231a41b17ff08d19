// Message boxes, file dialogs and popup menus as real windows (what a desktop shows), forced
// headless and driven with synthetic input from the modal loops' idle hook, on the virtual clock.
#include "platform/controls/standard/ListBoxApi.h"
#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/WinBase.h"
#include "platform/paint/PaintServices.h"
#include "platform/resources/WinRes.h"
#include "platform/shell/CommDlg.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/ScratchTree.h"
#include "tests/support/platform/UserTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <functional>
#include <string>
#include <vector>

using usertest::Log;
namespace input = plat::input;
namespace ia = plat::interaction;

namespace
{

// Steps run one per idle turn of the modal loop, each given the window the loop runs (the dialog,
// or the deepest open menu). A loop that idles again after the last step has nothing more to come:
// the deadlock report fails the test.
class Driver
{
public:
    // The hook captures this, so a Driver has to stay alive and unmoved for as long as a modal
    // loop can idle. Tests therefore build it on the stack just before the call that opens the
    // window. The steps are taken by value and moved in, so the caller's vector may change or go
    // away afterwards.
    explicit Driver(std::vector<std::function<void(HWND)>> steps) : m_steps(std::move(steps))
    {
        ia::SetModalIdleHook(
            [this](HWND window)
            {
                // The window is recorded before the step runs, because the step may close it, and
                // it is recorded even on turns that have no step left. The index moves on before
                // the call: if a step's own input makes a nested loop idle, that turn gets the
                // next step instead of the same one again.
                windows.push_back(window);
                if (m_next < m_steps.size())
                    m_steps[m_next++](window);
            });
    }
    // The hook is set to null, not put back to an earlier one. With two Drivers in one scope, the
    // first gets no more turns once the second is destroyed.
    ~Driver() { ia::SetModalIdleHook(nullptr); }
    // Tests compare this with the number of steps they passed in. A smaller value means the loop
    // ended early, for example because a box closed on a key that should have left it open.
    size_t StepsRun() const { return m_next; }

    std::vector<HWND> windows; // the window of every idle turn

private:
    // Each step runs at most once, in order, and m_next is the index of the next one to run.
    std::vector<std::function<void(HWND)>> m_steps;
    size_t m_next = 0;
};

// The pixel of a top-level window's image, in window coordinates.
COLORREF Pixel(HWND top, int x, int y)
{
    // The surface keeps red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has
    // them the other way round, so the channels are taken apart and rebuilt. For example 0xC00000
    // on the surface becomes RGB(0xC0, 0, 0), which can be compared directly with GetSysColor.
    const uint32_t p = plat::SurfacePixel(*plat::display::GetWindowImage(top).pixels, x, y);
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

// A child's rectangle in its top-level window's coordinates.
RECT InWindow(HWND top, HWND child)
{
    RECT t, c;
    GetWindowRect(top, &t);
    GetWindowRect(child, &c);
    // Both rectangles come back in screen coordinates, so taking off the top-level window's origin
    // leaves an offset that counts the caption and frame. A child at screen x 50 in a window at x
    // 30 gives 20. That is the coordinate system Pixel expects.
    OffsetRect(&c, -t.left, -t.top);
    return c;
}

// The result is in screen coordinates, ready for input::Click. It must not be passed to Pixel,
// which works in window coordinates.
POINT Centre(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The buffer starts zeroed, so a window without text gives an empty string. Text longer than 511
// characters is cut off.
std::string TextOf(HWND hwnd)
{
    char text[512] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// Fixture that makes message boxes, dialogs and menus open as windows for the length of one test.
// A test that opens one needs a Driver with steps that close it, since nobody else answers.
class RealWindows : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // An answer left in the queue would be taken instead of showing a box, and the Driver's
        // steps would then not run. Old records would upset the tests that count them or read the
        // first one.
        ia::ClearAnswers();
        ia::ClearRecords();
        ia::ForceRealWindows(true);
    }
    void TearDown() override
    {
        // The switch outlasts the fixture object, so it is turned off here before the base class
        // cleans up. Otherwise later tests that rely on the headless path would open windows.
        ia::ForceRealWindows(false);
        UserTest::TearDown();
    }
};

// ---- Message boxes -------------------------------------------------------------------------------

TEST_F(RealWindows, MessageBoxKeysChooseAsOnTheDesktop)
{
    // One row per box: its type flags, the keys to press, the button id MessageBox must return,
    // and the rule it shows, which is printed on failure.
    struct Case
    {
        UINT type;
        std::vector<UINT> keys; // one a turn; the box must still be open before each
        int expected;
        const char* what;
    };
    // The rows with two keys show that the first one left the box open. With MB_YESNO, Esc finds
    // no Cancel button, the loop idles again and Enter then presses Yes. In the Tab row the first
    // key moves from Yes to No, so Enter returns IDNO. With MB_CANCELTRYCONTINUE, Right moves from
    // Cancel to Try Again.
    const Case cases[] = {
        {MB_OKCANCEL, {VK_RETURN}, IDOK, "Enter presses the default button"},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDNO, "the default button is the one MB_DEFBUTTON2 names"},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL, "Esc is Cancel"},
        {MB_OK, {VK_ESCAPE}, IDOK, "Esc closes a box with OK alone"},
        {MB_YESNO, {VK_ESCAPE, VK_RETURN}, IDYES, "Esc does nothing in a box without Cancel"},
        {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO, "Tab takes the focus and the default to the next button"},
        {MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE, "a button's mnemonic presses it"},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, {VK_SPACE}, IDCANCEL, "Space presses the focused button"},
        {MB_CANCELTRYCONTINUE, {VK_RIGHT, VK_RETURN}, IDTRYAGAIN, "the arrows move through the buttons"},
    };
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    for (const Case& c : cases)
    {
        // Each key becomes a step of its own, so the box handles one key completely and idles
        // again before the next arrives.
        std::vector<std::function<void(HWND)>> steps;
        for (UINT key : c.keys)
            steps.push_back(
                [key](HWND box)
                {
                    // A failed ASSERT inside a lambda leaves only that lambda: the key is not
                    // sent, but the test function itself goes on.
                    ASSERT_TRUE(IsWindow(box));
                    input::Key(key);
                });
        // Built inside the loop, so each case starts at step 0 and the hook is cleared before the
        // next case installs its own.
        Driver driver(steps);
        EXPECT_EQ(MessageBox(owner, "Question?", "Box", c.type), c.expected) << c.what;
        EXPECT_EQ(driver.StepsRun(), c.keys.size()) << c.what;
        // The handle was stored while the box was open; here it is only tested for having been
        // destroyed.
        EXPECT_FALSE(IsWindow(driver.windows.front())) << "the box is gone: " << c.what;
    }
}

TEST_F(RealWindows, MessageBoxShowsIconTextAndButtonsAndAClickAnswers)
{
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    // The box is opened with this child as its parent argument, yet the step expects the top-level
    // window to be the owner and to be disabled. The child also takes the focus first, so that its
    // return after the box closes can be checked.
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner);
    SetFocus(child);
    HWND seen = nullptr;
    Driver driver({[&](HWND box)
                   {
                       // Kept outside the step so the test can check after MessageBox returns that
                       // this window is gone.
                       seen = box;
                       EXPECT_EQ(TextOf(box), "Editor");
                       EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
                       EXPECT_FALSE(IsWindowEnabled(owner)) << "the box is modal to its owner";
                       EXPECT_EQ(GetActiveWindow(), box);
                       HWND no = GetDlgItem(box, IDNO);
                       ASSERT_TRUE(no);
                       EXPECT_EQ(TextOf(no), "&No");
                       EXPECT_EQ(GetFocus(), GetDlgItem(box, IDYES)) << "the default button has the focus";
                       // The error icon: a red disc at the top left of the box's client area.
                       HWND icon = GetDlgItem(box, 20);
                       ASSERT_TRUE(icon);
                       // Window coordinates, because the icon's colour is read from the box's
                       // image. The click at the end of the step needs screen coordinates and uses
                       // Centre instead.
                       const RECT ir = InWindow(box, icon);
                       EXPECT_EQ(Pixel(box, ir.left + 16, ir.top + 4), RGB(0xC0, 0, 0));
                       // The text stands right of the icon and below the buttons' row top.
                       HWND text = GetDlgItem(box, 0xFFFF);
                       EXPECT_EQ(TextOf(text), "The level has changed.\nSave it?");
                       const RECT tr = InWindow(box, text);
                       EXPECT_GT(tr.left, ir.right);
                       EXPECT_LT(tr.bottom, InWindow(box, no).top);
                       // The text is drawn: some pixel of its rectangle is in the window text colour.
                       bool inked = false;
                       // The search stops at the first pixel that has exactly the text colour. One
                       // is enough to show that something was drawn; the wording itself was
                       // checked through TextOf above.
                       for (int y = tr.top; y < tr.bottom && !inked; ++y)
                           for (int x = tr.left; x < tr.right && !inked; ++x)
                               inked = Pixel(box, x, y) == GetSysColor(COLOR_WINDOWTEXT);
                       EXPECT_TRUE(inked);
                       const POINT p = Centre(no);
                       input::Click(p.x, p.y);
                   }});
    // MB_YESNO without a MB_DEFBUTTON flag makes Yes the default, so a result of IDNO can only
    // come from the click and not from a stray default.
    EXPECT_EQ(MessageBox(child, "The level has changed.\nSave it?", "Editor", MB_YESNO | MB_ICONHAND), IDNO);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), child) << "the focus goes back where it was";
    const auto records = ia::Records();
    ASSERT_EQ(records.size(), 1u);
    // The record holds the answer as decimal text: IDNO is 7. The answerQueued flag is false
    // because a button gave the answer, in contrast to the next test.
    EXPECT_EQ(records[0].answer, "7");
    EXPECT_FALSE(records[0].answerQueued);
}

TEST_F(RealWindows, AQueuedAnswerIsTakenWithoutShowingTheBox)
{
    // A Driver without steps merely records windows. SetUp has forced real windows, so an empty
    // list shows that a queued answer takes precedence over that switch.
    Driver driver({});
    ia::PushMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Quit?", "Box", MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(driver.windows.empty());
    EXPECT_TRUE(ia::Records().at(0).answerQueued);
}

// The title's ink in the caption font: how many pixels the whole title covers.
int TitleInk(const std::string& title)
{
    // The title is drawn in white on a black bitmap with the system's caption font, and the pure
    // white pixels are counted. The caller counts pure caption-text pixels in the real caption, so
    // equal numbers mean no letter was cut off or replaced by dots. The title has to fit the 2000
    // by 40 canvas, or the count comes out too small.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(2000, 40, 1, 32, nullptr);
    // The previous bitmap and font are kept because a GDI object must not be deleted while it is
    // selected. They are selected back in before the two created here are deleted.
    HGDIOBJ oldBitmap = SelectObject(dc, canvas);
    HFONT font = CreateFontIndirectA(&ncm.lfCaptionFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all = {0, 0, 2000, 40};
    // A bitmap created without bits has undefined contents, so it is painted black first. Stray
    // white pixels would otherwise be counted as ink.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(dc, RGB(255, 255, 255));
    // Only the strokes of the letters are painted, and the black around them stays.
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 0, 0, title.c_str(), static_cast<int>(title.size()));
    int ink = 0;
    // The comparison yields 0 or 1, so each pure white pixel adds one. Blended edge pixels would
    // not be counted.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 2000; ++x)
            ink += GetPixel(dc, x, y) == RGB(255, 255, 255);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(canvas);
    DeleteDC(dc);
    return ink;
}

TEST_F(RealWindows, AMessageBoxShowsItsWholeCaptionCentredOnItsOwnersWorkArea)
{
    // The primary monitor right of a second one that holds the screen's origin.
    plat::MonitorSpec side, primary;
    side.rect = {0, 0, 1280, 1024};
    // The work area is 40 pixels shorter than the monitor. A box centred on the whole monitor
    // would have gaps above and below that differ by 40, far beyond the one pixel allowed below,
    // so the test can tell the two apart.
    side.work = {0, 0, 1280, 984};
    side.device = "\\\\.\\DISPLAY2";
    primary.rect = {1280, 0, 3200, 1080};
    primary.work = {1280, 0, 3200, 1040};
    primary.primary = true;
    plat::SetMonitors({side, primary});
    HWND onPrimary = Make("primary", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1400, 100, 400, 300);
    // This owner sits near the left edge and low on the side monitor. A box centred on its owner
    // instead of on the work area would therefore fail the checks.
    HWND onSide = Make("side", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 600, 400, 300);
    // 300 wide letters are meant to need more than the 1280 pixels of the work area, so the box
    // reaches its greatest width.
    const std::string longTitle(300, 'W');
    struct Case
    {
        HWND owner;
        std::string title;
        RECT work;
        const char* what;
    };
    const Case cases[] = {
        {onSide, "Vexbane Hollow Tide Editor", side.work, "a short text under a longer caption"},
        {onPrimary, "Vexbane Hollow Tide Editor", primary.work, "an owner on the primary monitor"},
        {nullptr, "Vexbane Hollow Tide Editor", primary.work, "no owner: the primary monitor"},
        {onSide, longTitle, side.work, "a caption wider than the work area"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Driver driver({[&](HWND box)
                       {
                           RECT r;
                           GetWindowRect(box, &r);
                           // Compares the gap on the left with the gap on the right. An odd amount
                           // of spare room cannot be halved: a box 201 wide in 1280 leaves 1079,
                           // so the gaps are 539 and 540, hence the tolerance of 1.
                           EXPECT_LE(std::abs((r.left - c.work.left) - (c.work.right - r.right)), 1)
                               << "centred across";
                           EXPECT_LE(std::abs((r.top - c.work.top) - (c.work.bottom - r.bottom)), 1) << "centred down";
                           EXPECT_LE(r.right - r.left, c.work.right - c.work.left);
                           // The caption writes the whole title, not a shortened one.
                           const RECT text = plat::CaptionTextRect(plat::GetNonClientLayout(box));
                           int ink = 0;
                           for (int y = text.top; y < text.bottom; ++y)
                               for (int x = text.left; x < text.right; ++x)
                                   ink += Pixel(box, x, y) == GetSysColor(COLOR_CAPTIONTEXT);
                           // The long title cannot be shown whole, so its ink is not compared.
                           // What is checked instead is that the box grew to exactly the width of
                           // the work area.
                           if (c.title != longTitle)
                               EXPECT_EQ(ink, TitleInk(c.title));
                           else
                               EXPECT_EQ(r.right - r.left, c.work.right - c.work.left) << "as wide as it may be";
                           input::Key(VK_RETURN);
                       }});
        EXPECT_EQ(MessageBox(c.owner, "Saved.", c.title.c_str(), MB_OK), IDOK);
        EXPECT_EQ(driver.StepsRun(), 1u);
    }
}

// ---- Popup menus ---------------------------------------------------------------------------------

class RealMenus : public RealWindows
{
protected:
    // 0 Open (10, with an accelerator), 1 separator, 2 Close (11, grayed), 3 Recent > {One (12),
    // Two (13)}, 4 Exit (14), 5 Checked (15, checked).
    HMENU MakeMenu()
    {
        // Each call builds a new menu that the caller owns. The Recent submenu belongs to it once
        // appended, so a single DestroyMenu on the result, or on a bar that holds it, frees both.
        HMENU menu = CreatePopupMenu();
        // The tab separates the label from the accelerator text. The number 10 is the command id;
        // the position is 0. The tests use both, and they differ: Recent has position 3 but no
        // command id of its own.
        AppendMenuA(menu, MF_STRING, 10, "&Open\tCtrl+O");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | MF_GRAYED, 11, "&Close");
        HMENU recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, 12, "One");
        AppendMenuA(recent, MF_STRING, 13, "&Two");
        AppendMenuA(menu, MF_POPUP, (UINT_PTR)recent, "&Recent");
        AppendMenuA(menu, MF_STRING, 14, "E&xit");
        AppendMenuA(menu, MF_STRING | MF_CHECKED, 15, "C&hecked");
        return menu;
    }
    // The menu messages the owner got, with the keys and mouse messages that reached it.
    static std::vector<std::string> MenuTrace(HWND hwnd)
    {
        // The Mark option makes keys and mouse messages that reach the window show up in the
        // trace, so tests can prove that an open menu kept them to itself.
        return usertest::MenuTrace(hwnd, usertest::MenuInput::Mark);
    }
    // Turns a list of keys into one step per key. Each lambda holds its own copy of the key, since
    // the vector is gone by the time the steps run.
    static std::vector<std::function<void(HWND)>> Keys(std::vector<UINT> keys)
    {
        std::vector<std::function<void(HWND)>> steps;
        for (UINT key : keys)
            steps.push_back([key](HWND) { input::Key(key); });
        return steps;
    }
};

TEST_F(RealMenus, KeysMoveOpenAndChooseAsOnTheDesktop)
{
    struct Case
    {
        std::vector<UINT> keys;
        UINT expected;
        const char* what;
    };
    // The long row in steps: Down selects Open, Down skips the separator to the grayed Close,
    // Enter there does nothing, Down selects Recent, Right opens its submenu at One, Down selects
    // Two, and Enter returns 13. An expected value of 0 means the menu ended without a choice.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, 10, "Down selects the first item, Enter chooses it"},
        {{VK_UP, VK_RETURN}, 15, "Up from nothing selects the last item"},
        {{VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN},
         13,
         "the separator is passed over, Enter on a grayed item does nothing, Right opens a submenu at its first item"},
        {{VK_END, VK_HOME, VK_RETURN}, 10, "Home and End"},
        {{'X'}, 14, "a mnemonic chooses its item"},
        {{'R', VK_RETURN}, 12, "the mnemonic of a submenu opens it"},
        {{'R', VK_LEFT, VK_RETURN}, 0, "Left closes the submenu; Enter on its item opens it again"},
        {{VK_ESCAPE}, 0, "Esc dismisses the menu"},
        {{'R', VK_ESCAPE, VK_ESCAPE}, 0, "Esc closes a submenu first"},
        {{VK_DOWN, VK_MENU}, 0, "Alt dismisses the whole menu"},
    };
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    for (const Case& c : cases)
    {
        HMENU menu = MakeMenu();
        // Only the row R, Left, Enter gets the extra closing step below. Its Enter opens the
        // submenu again and chooses nothing, so without EndMenu the loop would idle with no step
        // left. The other rows expecting 0 end in Esc or Alt, which close the menu themselves.
        std::vector<std::function<void(HWND)>> steps = Keys(c.keys);
        // A case that ends with a menu still open closes it from the last turn.
        if (c.expected == 0 && c.keys.back() != VK_ESCAPE && c.keys.back() != VK_MENU)
            steps.push_back([](HWND) { EndMenu(); });
        Driver driver(steps);
        // With TPM_RETURNCMD the BOOL returned is the id of the chosen item, or 0 if there was
        // none, so it can be compared with the expected id.
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 40, 40, 0, owner, nullptr), BOOL(c.expected)) << c.what;
        EXPECT_EQ(driver.StepsRun(), steps.size()) << c.what;
        // The list holds the window of each idle turn, so it includes submenus as well as the
        // first menu.
        for (HWND w : driver.windows)
            EXPECT_FALSE(IsWindow(w)) << "every menu window is gone: " << c.what;
        EXPECT_NE(GetCapture(), driver.windows.front());
        DestroyMenu(menu);
    }
}

TEST_F(RealMenus, TheOwnerHearsWhatTheHeadlessPathSendsAndTheCommandIsPosted)
{
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HMENU menu = MakeMenu();
    // Down three times goes through Open, the grayed Close and Recent, Right enters the submenu at
    // One, Down goes to Two, and Enter chooses it. In the trace, items that open a submenu appear
    // by position (select:3, initpopup:3) and the others by command id.
    Driver driver(Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}));
    // Creating the owner has already logged messages. Clearing here leaves only what the menu
    // sends.
    Log().Clear();
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 40, 40, 0, owner, nullptr));
    // Without TPM_RETURNCMD the command is posted instead of returned, so it reaches the owner
    // only when the queue is pumped. That is why it stands last in the trace, after "exit".
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(owner),
              (std::vector<std::string>{"enter", "initmenu", "initpopup:0", "select:10", "select:11", "select:3",
                                        "initpopup:3", "select:12", "select:13", "select:0", "exit", "command:13"}))
        << "the keys go to the menu, not to the owner";
    const auto records = ia::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].answer, "13");
    EXPECT_FALSE(records[0].answerQueued);

    Log().Clear();
    // The first driver is still in scope but has used up its steps, so it is the hook installed
    // here that supplies the X. The key chooses Exit, and the call returns true even though the
    // owner hears nothing of it.
    Driver quiet(Keys({'X'}));
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_NONOTIFY, 40, 40, 0, owner, nullptr));
    plat::PumpMessages();
    EXPECT_TRUE(MenuTrace(owner).empty()) << "TPM_NONOTIFY: no message at all, no command";
    DestroyMenu(menu);
}

TEST_F(RealMenus, TheMouseHighlightsOpensAndChoosesAndAClickOutsideDismisses)
{
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HMENU menu = MakeMenu();
    HMENU recent = GetSubMenu(menu, 3);
    // Gives the middle of an item in screen coordinates. It is called from within the steps, while
    // the menu is open and its items have a place on the screen.
    auto centre = [](HMENU m, UINT pos)
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(nullptr, m, pos, &r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // Stored by the first step so that the second can tell the submenu from the menu it opened
    // from.
    HWND top = nullptr;
    Driver driver({
        [&](HWND w)
        {
            top = w;
            char cls[32] = {};
            GetClassName(w, cls, sizeof cls);
            // "#32768" is the window class name Windows uses for popup menus.
            EXPECT_STREQ(cls, "#32768");
            RECT r;
            GetWindowRect(w, &r);
            // The menu's corner is the point passed to TrackPopupMenu, (40, 50). The pixel check
            // in the next step subtracts the same two numbers.
            EXPECT_EQ(r.left, 40);
            EXPECT_EQ(r.top, 50);
            EXPECT_NE(GetActiveWindow(), w) << "a menu does not take the activation";
            EXPECT_EQ(GetCapture(), w);
            EXPECT_EQ(Pixel(w, 5, 5), GetSysColor(COLOR_MENU)) << "nothing is selected at first";
            // The pointer is only moved onto Recent, without a click, so the submenu that the next
            // step finds was opened by hovering.
            const POINT p = centre(menu, 3);
            input::MoveMouse(p.x, p.y);
        },
        [&](HWND w)
        {
            EXPECT_NE(w, top) << "hovering the submenu item opened it";
            RECT item, sub;
            GetMenuItemRect(nullptr, menu, 3, &item);
            GetWindowRect(w, &sub);
            // The item's rectangle is in screen coordinates. Taking off the menu's corner (40, 50)
            // gives window coordinates for Pixel, and the extra 2 moves the sample just inside the
            // item, away from its text.
            EXPECT_EQ(Pixel(top, item.left - 40 + 2, item.top - 50 + 2), GetSysColor(COLOR_HIGHLIGHT))
                << "the hovered item is highlighted";
            EXPECT_GE(sub.left, item.right - 3) << "the submenu opens beside its item";
            EXPECT_EQ(sub.top, item.top - 3);
            // Position 1 of the submenu is Two, whose id 13 is what the call below returns.
            const POINT p = centre(recent, 1);
            input::Click(p.x, p.y);
        },
    });
    Log().Clear();
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 40, 50, 0, owner, nullptr), 13);
    EXPECT_EQ(driver.StepsRun(), 2u);

    // A press outside closes the menu and reaches no window; the right button chooses only with
    // TPM_RIGHTBUTTON.
    Driver outside({[&](HWND)
                    {
                        const POINT p = centre(menu, 0);
                        input::MoveMouse(p.x, p.y);
                        // Without TPM_RIGHTBUTTON a right click on Open chooses nothing and leaves
                        // the menu up. The second step depends on that: it runs only if the loop
                        // idles again.
                        input::Press(input::Button::Right);
                        input::Release(input::Button::Right);
                    },
                    [&](HWND) { input::Click(300, 250); }});
    Log().Clear();
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 40, 50, 0, owner, nullptr), 0);
    EXPECT_EQ(outside.StepsRun(), 2u);
    // The click at (300, 250) lies within the owner's 400 by 300 rectangle, so if the menu let it
    // through, the owner's trace would contain "mouse".
    for (const std::string& m : MenuTrace(owner))
        EXPECT_NE(m, "mouse");
    Driver right({[&](HWND)
                  {
                      const POINT p = centre(menu, 0);
                      input::MoveMouse(p.x, p.y);
                      input::Press(input::Button::Right);
                      input::Release(input::Button::Right);
                  }});
    // The same right click as before, but with the flag set it chooses Open, whose id is 10.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 40, 50, 0, owner, nullptr), 10);
    DestroyMenu(menu);
}

TEST_F(RealMenus, AClickOnTheMenuBarOrAnAltMnemonicOpensTheMenuUnderItsItemTheKeyboardAtItsFirstItem)
{
    // The window is placed away from the screen's origin, so mixing up window and screen
    // coordinates would make the position checks fail.
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 20, 400, 300);
    HMENU bar = CreateMenu();
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, 20, "&Undo");
    AppendMenuA(edit, MF_STRING, 21, "&Redo");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)MakeMenu(), "&File");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)edit, "&Edit");
    SetMenu(owner, bar);
    std::vector<RECT> items = plat::MenuBarItemRects(owner);
    ASSERT_EQ(items.size(), 2u);
    RECT item = items[1];
    // The bar's item rectangles are in window coordinates. Adding the window's position (30, 20)
    // turns this one into the screen coordinates needed for the click and for comparing with the
    // menu's position.
    OffsetRect(&item, 30, 20);
    // Opened from the keyboard the menu starts at its first item (Down then goes to Redo); opened by
    // the mouse, at none (Down goes to Undo).
    struct Case
    {
        // Each case carries its own way of opening the Edit menu, so both go through the same
        // checks.
        std::function<void()> open;
        bool firstSelected;
        UINT afterDown;
        const char* what;
    };
    const Case cases[] = {
        {[&] { input::Click((item.left + item.right) / 2, (item.top + item.bottom) / 2); }, false, 20,
         "a click on the item"},
        {[]
         {
             input::KeyDown(VK_MENU);
             input::Key('E');
             input::KeyUp(VK_MENU);
         },
         true, 21, "Alt and the item's mnemonic"},
    };
    for (const Case& c : cases)
    {
        // Both cases use the same window, so the records are cleared to let each case expect
        // exactly one.
        ia::ClearRecords();
        Driver driver({[&](HWND w)
                       {
                           RECT r;
                           GetWindowRect(w, &r);
                           EXPECT_EQ(r.left, item.left) << c.what;
                           EXPECT_EQ(r.top, item.bottom) << c.what;
                           RECT undo{};
                           ASSERT_TRUE(GetMenuItemRect(nullptr, edit, 0, &undo));
                           // The item's rectangle less the window's corner gives window
                           // coordinates, and 2 pixels further in is background without text. Undo
                           // is highlighted there if the keyboard opened the menu, and plain if
                           // the mouse did.
                           EXPECT_EQ(Pixel(w, undo.left - r.left + 2, undo.top - r.top + 2),
                                     GetSysColor(c.firstSelected ? COLOR_HIGHLIGHT : COLOR_MENU))
                               << c.what;
                           // Both keys go out in one step, so the loop needs a single idle turn.
                           // Starting from no selection they choose Undo (20); starting from Undo
                           // they choose Redo (21).
                           input::Key(VK_DOWN);
                           input::Key(VK_RETURN);
                       }});
        Log().Clear();
        // The driver must be installed by now, because the input and the pump after it are what
        // bring the menu up and run it to its end.
        c.open();
        plat::PumpMessages();
        EXPECT_EQ(driver.StepsRun(), 1u) << c.what;
        const std::vector<std::string> trace = MenuTrace(owner);
        ASSERT_FALSE(trace.empty()) << c.what;
        EXPECT_EQ(trace.back(), "command:" + std::to_string(c.afterDown)) << c.what;
        const auto records = ia::Records();
        ASSERT_EQ(records.size(), 1u) << c.what;
        // A menu opened from the bar is recorded under this fixed caption, with the chosen command
        // id as its answer.
        EXPECT_EQ(records[0].caption, "menu bar");
        EXPECT_EQ(records[0].answer, std::to_string(c.afterDown));
    }
}

// A bar of three menus on a captioned window at (30, 20): File (MakeMenu), Edit (Undo 20, Redo 21),
// View (Grid 40).
class RealMenuBar : public RealMenus
{
protected:
    void SetUp() override
    {
        // The base class goes first because it switches real windows on. The owner is then made
        // active and given the focus so that F10, Alt and the arrow keys reach it. The queue is
        // pumped before the bar is measured, which also keeps messages from the setup out of the
        // tests.
        RealMenus::SetUp();
        owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 20, 400, 300);
        HMENU bar = CreateMenu();
        HMENU edit = CreatePopupMenu();
        AppendMenuA(edit, MF_STRING, 20, "&Undo");
        AppendMenuA(edit, MF_STRING, 21, "&Redo");
        HMENU view = CreatePopupMenu();
        AppendMenuA(view, MF_STRING, 40, "&Grid");
        AppendMenuA(bar, MF_POPUP, (UINT_PTR)MakeMenu(), "&File");
        AppendMenuA(bar, MF_POPUP, (UINT_PTR)edit, "&Edit");
        AppendMenuA(bar, MF_POPUP, (UINT_PTR)view, "&View");
        SetMenu(owner, bar);
        SetActiveWindow(owner);
        SetFocus(owner);
        plat::PumpMessages();
        items = plat::MenuBarItemRects(owner);
        ASSERT_EQ(items.size(), 3u);
    }
    // Whether the bar's item is drawn as the selection (inside, away from its text).
    bool Lit(int i) { return Pixel(owner, items[i].left + 2, items[i].top + 2) == GetSysColor(COLOR_HIGHLIGHT); }
    // Where the item's menu drops: below the item, on the screen.
    POINT Below(int i) { return {items[i].left + 30, items[i].bottom + 20}; }
    // Screen coordinates, the same as Below returns, so a menu's corner can be compared with the
    // place under its item.
    static POINT TopLeft(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        return {r.left, r.top};
    }
    // Keeps only the trace entries that start with "command:", in order. An rfind limited to
    // position 0 is a test for a prefix. An empty result means nothing was chosen.
    std::vector<std::string> Commands()
    {
        std::vector<std::string> out;
        for (const std::string& m : MenuTrace(owner))
            if (m.rfind("command:", 0) == 0)
                out.push_back(m);
        return out;
    }

    HWND owner = nullptr;
    // Index 0 is File, 1 is Edit and 2 is View. Lit uses these as they are, while screen positions
    // need the window's corner (30, 20) added.
    std::vector<RECT> items; // window coordinates
};

TEST_F(RealMenuBar, F10OrALoneAltSelectTheBarAndTheKeysMoveAcrossItsMenusWithTheItemDrawnHighlighted)
{
    struct Case
    {
        UINT key;
        const char* what;
    };
    // Both keys run against the same window, so the second pass also shows that the first left the
    // bar in its resting state.
    for (const Case& c : {Case{VK_F10, "F10"}, Case{VK_MENU, "a lone Alt"}})
    {
        SCOPED_TRACE(c.what);
        // Set when File's menu opens and compared in later steps, to tell that menu from its
        // submenu and to see when it is destroyed.
        HWND file = nullptr;
        Driver driver({
            [&](HWND w)
            {
                // While the bar is selected and no menu is open, the loop runs on the bar's own
                // window, so the step is given the owner instead of a menu.
                EXPECT_EQ(w, owner) << "the bar waits, no menu open";
                EXPECT_TRUE(Lit(0));
                EXPECT_FALSE(Lit(1));
                input::Key(VK_LEFT);
            },
            [&](HWND w)
            {
                EXPECT_EQ(w, owner);
                EXPECT_TRUE(Lit(2)) << "Left from the first item wraps to the last";
                EXPECT_FALSE(Lit(0));
                input::Key(VK_DOWN);
            },
            [&](HWND w)
            {
                // The assertion ends this step at once if no menu has opened. The position checks
                // that follow would make no sense for the owner.
                ASSERT_NE(w, owner);
                EXPECT_EQ(TopLeft(w).x, Below(2).x) << "View's menu drops below its item";
                EXPECT_EQ(TopLeft(w).y, Below(2).y);
                EXPECT_TRUE(Lit(2)) << "the open menu's item stays highlighted";
                // Grid has no submenu, so Right leaves View's menu and goes on to the next item of
                // the bar, wrapping from 2 to 0.
                input::Key(VK_RIGHT);
            },
            [&](HWND w)
            {
                file = w;
                EXPECT_EQ(TopLeft(w).x, Below(0).x) << "Right wraps to File's menu";
                EXPECT_TRUE(Lit(0));
                EXPECT_FALSE(Lit(2));
                // Up from Open to Recent (past Checked and Exit), then into its submenu.
                for (UINT key : {VK_UP, VK_UP, VK_UP, VK_RIGHT})
                    input::Key(key);
            },
            [&](HWND w)
            {
                EXPECT_NE(w, file) << "Right opened Recent's submenu";
                EXPECT_TRUE(IsWindow(file));
                // The three Esc presses in this and the next two steps each go back one level:
                // submenu to File's menu, menu to the selected bar, and bar to normal. The window
                // passed to each following step shows which level is left.
                input::Key(VK_ESCAPE);
            },
            [&](HWND w)
            {
                EXPECT_EQ(w, file) << "Esc closed the submenu only";
                input::Key(VK_ESCAPE);
            },
            [&](HWND w)
            {
                EXPECT_EQ(w, owner) << "Esc closed the menu";
                EXPECT_FALSE(IsWindow(file));
                EXPECT_TRUE(Lit(0)) << "its item stays selected";
                input::Key(VK_ESCAPE);
            },
        });
        Log().Clear();
        input::Key(c.key);
        plat::PumpMessages();
        // Seven turns for seven steps: the last Esc ended the loop, and none of the keys closed it
        // sooner.
        EXPECT_EQ(driver.StepsRun(), 7u);
        EXPECT_FALSE(Lit(0)) << "leaving the bar draws it plain again";
        EXPECT_TRUE(Commands().empty());
    }
}

TEST_F(RealMenuBar, AClickedItemStaysHighlightedAndTheMenuFollowsTheKeysAndThePointerAcrossTheBar)
{
    // Adds the window's position (30, 20) to the bar's window coordinates, because the mouse input
    // works on the screen.
    auto centre = [&](int i) {
        return POINT{(items[i].left + items[i].right) / 2 + 30, (items[i].top + items[i].bottom) / 2 + 20};
    };
    Driver driver({
        [&](HWND w)
        {
            EXPECT_EQ(TopLeft(w).x, Below(1).x);
            EXPECT_TRUE(Lit(1));
            input::Key(VK_RIGHT);
        },
        [&](HWND w)
        {
            EXPECT_EQ(TopLeft(w).x, Below(2).x) << "Right moved to View";
            EXPECT_TRUE(Lit(2));
            EXPECT_FALSE(Lit(1));
            // The pointer still rests on Edit from the click: over View (the open item) first.
            const POINT v = centre(2), e = centre(1);
            input::MoveMouse(v.x, v.y);
            input::MoveMouse(e.x, e.y);
        },
        [&](HWND w)
        {
            EXPECT_EQ(TopLeft(w).x, Below(1).x) << "the pointer over Edit took the menu there";
            EXPECT_TRUE(Lit(1));
            // A menu opened by the pointer has nothing selected, so the first Down selects Undo,
            // the second Redo, and Enter sends 21. If Undo had been selected from the start, the
            // two keys would have wrapped back to it and sent 20.
            input::Key(VK_DOWN);
            input::Key(VK_DOWN);
            input::Key(VK_RETURN);
        },
    });
    Log().Clear();
    const POINT p = centre(1);
    input::Click(p.x, p.y);
    plat::PumpMessages();
    EXPECT_EQ(driver.StepsRun(), 3u);
    EXPECT_EQ(Commands(), std::vector<std::string>{"command:21"});
    EXPECT_FALSE(Lit(1));

    // A click on the open menu's item closes everything.
    Driver again({[&](HWND)
                  {
                      const POINT q = centre(1);
                      // This click lands on the same spot as the one that opened the menu. Letting
                      // a second pass on the virtual clock keeps the two from being taken for a
                      // double-click.
                      input::Wait(1000);
                      input::Click(q.x, q.y);
                  }});
    Log().Clear();
    input::Wait(1000); // not a double-click
    input::Click(p.x, p.y);
    plat::PumpMessages();
    // One turn only: the click closed the menu and left the bar too, so the loop did not idle
    // again.
    EXPECT_EQ(again.StepsRun(), 1u);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(Lit(1));
}

TEST_F(RealMenus, AMenuStaysOnTheScreenAndDrawsItsMarks)
{
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HMENU menu = MakeMenu();
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    Driver driver({[&](HWND w)
                   {
                       RECT r;
                       GetWindowRect(w, &r);
                       // The menu is tracked at the last pixel of the work area, where there is no
                       // room to the right or below. Its right and bottom edges then fall on the
                       // point itself.
                       EXPECT_EQ(r.right, work.right - 1) << "near the right edge it opens left of the point";
                       EXPECT_EQ(r.bottom, work.bottom - 1) << "near the bottom it opens above the point";
                       // The check mark of "Checked" is drawn in the menu text colour in the left column; the
                       // grayed item in the gray text colour.
                       auto inked = [&](UINT pos, COLORREF colour, int from, int to)
                       {
                           // Looks for the exact colour in a strip of the item. The rectangle is
                           // moved from screen to window coordinates for Pixel, and from and to
                           // count pixels from the item's left edge, with to excluded.
                           RECT item;
                           GetMenuItemRect(nullptr, menu, pos, &item);
                           OffsetRect(&item, -r.left, -r.top);
                           for (int y = item.top; y < item.bottom; ++y)
                               for (int x = item.left + from; x < item.left + to; ++x)
                                   if (Pixel(w, x, y) == colour)
                                       return true;
                           return false;
                       };
                       EXPECT_TRUE(inked(5, GetSysColor(COLOR_MENUTEXT), 0, 19)) << "the check mark";
                       // The counterpart to the check above: the same strip of an unchecked item
                       // has none of the text colour. The pixels found for the checked item are
                       // thus its mark and not the start of its label.
                       EXPECT_FALSE(inked(4, GetSysColor(COLOR_MENUTEXT), 0, 19)) << "no mark on an unchecked item";
                       EXPECT_TRUE(inked(2, GetSysColor(COLOR_GRAYTEXT), 19, 60)) << "a grayed item";
                       input::Key(VK_ESCAPE);
                   }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, work.right - 1, work.bottom - 1, 0, owner, nullptr), 0);
    DestroyMenu(menu);
}

// ---- File dialogs --------------------------------------------------------------------------------

class RealFileDialogs : public RealWindows
{
protected:
    // levels/{a.lev, b.lev, notes.txt, sub/}, other/
    void SetUp() override
    {
        RealWindows::SetUp();
        // Creating the nested folder makes its parent levels as well, so the files can be written
        // there straight away.
        std::filesystem::create_directories(m_temp / "levels/sub");
        std::filesystem::create_directories(m_temp / "other");
        for (const char* f : {"levels/a.lev", "levels/b.lev", "levels/notes.txt"})
            std::ofstream(m_temp / f) << "x";
        char cwd[4096];
        // A dialog without OFN_NOCHANGEDIR changes the current directory of the whole process. It
        // is saved here and put back in TearDown, so the next test does not start in this one's
        // temporary folder.
        GetCurrentDirectoryA(sizeof cwd, cwd);
        m_cwd = cwd;
        m_owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_cwd.c_str());
        RealWindows::TearDown();
    }
    // The structure returned points into the fixture: m_file receives the result and m_initialDir
    // holds the starting folder. It is valid only while the fixture lives, and a second call
    // assigns m_initialDir anew.
    OPENFILENAMEA Ofn(DWORD flags, const char* defExt = nullptr)
    {
        OPENFILENAMEA ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = m_owner;
        // Pairs of label and pattern, each ended by a null. The list has to end in a double null,
        // and the second one is the terminator the compiler adds to the literal.
        ofn.lpstrFilter = "Levels (*.lev)\0*.lev\0All files (*.*)\0*.*\0";
        // Filters are numbered from 1, so this is the *.lev pair. The dialog writes the last one
        // used back into this field.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = m_file;
        ofn.nMaxFile = sizeof m_file;
        m_initialDir = m_temp / "levels";
        ofn.lpstrInitialDir = m_initialDir.c_str();
        ofn.Flags = flags;
        ofn.lpstrDefExt = defExt;
        ofn.lpstrTitle = "Level";
        return ofn;
    }
    // Reads the dialog's list box row by row, in the order shown. The tests rely on that order
    // when they address a row by its index.
    static std::vector<std::string> Listed(HWND dialog)
    {
        std::vector<std::string> out;
        HWND list = GetDlgItem(dialog, 0x0460);
        const int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
        {
            char text[256] = {};
            SendMessage(list, LB_GETTEXT, i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }
    // The text is copied into the step because it runs later, once the dialog is open. A trailing
    // \r in the text works as Enter.
    static std::function<void(HWND)> Typing(const std::string& text)
    {
        return [text](HWND) { input::Type(text); };
    }

    // The order matters: members are initialised as declared, and m_root reads its path from
    // m_temp.
    vextest::TempFolder m_temp;
    std::string m_root = m_temp.Path();
    std::string m_initialDir;
    std::string m_cwd;
    HWND m_owner = nullptr;
    char m_file[512] = {};
};

TEST_F(RealFileDialogs, OpenListsFoldersAndMatchingFilesAndFollowsTheFilterFoldersAndAClick)
{
    HWND dialog = nullptr;
    Driver driver({
        [&](HWND w)
        {
            dialog = w;
            EXPECT_EQ(TextOf(w), "Level");
            EXPECT_EQ(GetWindow(w, GW_OWNER), m_owner);
            EXPECT_EQ(TextOf(GetDlgItem(w, 0x0440)), m_root + "/levels") << "the initial folder";
            // The parent entry and the folders come first, in brackets, and then the files that
            // match. notes.txt is missing because the first filter lets only *.lev through.
            EXPECT_EQ(Listed(w), (std::vector<std::string>{"[..]", "[sub]", "a.lev", "b.lev"}));
            EXPECT_EQ(GetFocus(), GetDlgItem(w, 0x0480)) << "the name field has the focus";
            EXPECT_EQ(TextOf(GetDlgItem(w, IDOK)), "&Open");
            // To the type combo box, and its next filter.
            input::Key(VK_TAB);
            input::Key(VK_DOWN);
        },
        [&](HWND w)
        {
            EXPECT_EQ(GetFocus(), GetDlgItem(w, 0x0470));
            EXPECT_EQ(Listed(w), (std::vector<std::string>{"[..]", "[sub]", "a.lev", "b.lev", "notes.txt"}));
            input::Key(VK_TAB);
            input::Key(VK_TAB);
            input::Key(VK_TAB);
            input::Key(VK_TAB); // round to the name field
            // Typing a folder's name and pressing Enter goes into that folder instead of ending
            // the dialog, so the loop idles again with the new list.
            input::Type("sub\r");
        },
        [&](HWND w)
        {
            EXPECT_EQ(TextOf(GetDlgItem(w, 0x0440)), m_root + "/levels/sub") << "a folder's name typed opens it";
            EXPECT_EQ(Listed(w), (std::vector<std::string>{"[..]"}));
            EXPECT_EQ(TextOf(GetDlgItem(w, 0x0480)), "");
            // The parent entry, double-clicked.
            RECT r;
            HWND list = GetDlgItem(w, 0x0460);
            // LB_GETITEMRECT answers in the list box's own coordinates. Mapping to a null window
            // converts to the screen, and the count of 2 treats the rectangle as its two corner
            // points.
            SendMessage(list, LB_GETITEMRECT, 0, (LPARAM)&r);
            MapWindowPoints(list, nullptr, (POINT*)&r, 2);
            input::DoubleClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        },
        [&](HWND w)
        {
            EXPECT_EQ(TextOf(GetDlgItem(w, 0x0440)), m_root + "/levels");
            // One click on b.lev selects it (drawn highlighted) and names it in the field.
            RECT r;
            HWND list = GetDlgItem(w, 0x0460);
            // Row 3 is b.lev, after [..], [sub] and a.lev, since the *.* filter chosen earlier is
            // still in use.
            SendMessage(list, LB_GETITEMRECT, 3, (LPARAM)&r);
            MapWindowPoints(list, nullptr, (POINT*)&r, 2);
            // The list was double-clicked just before. The pause keeps this click from being
            // counted together with those.
            input::Wait(1000);
            input::Click(r.left + 40, (r.top + r.bottom) / 2);
        },
        [&](HWND w)
        {
            EXPECT_EQ(TextOf(GetDlgItem(w, 0x0480)), "b.lev");
            HWND list = GetDlgItem(w, 0x0460);
            RECT r;
            SendMessage(list, LB_GETITEMRECT, 3, (LPARAM)&r);
            MapWindowPoints(list, w, (POINT*)&r, 2);
            RECT client;
            GetWindowRect(w, &client);
            POINT origin = {0, 0};
            // The row was mapped to the dialog's client coordinates, but Pixel counts from the
            // window's corner. The client area's screen origin minus the window's, held in client,
            // is the missing offset. The sample is near the row's right end, where a short name
            // leaves only background.
            ClientToScreen(w, &origin);
            EXPECT_EQ(Pixel(w, origin.x - client.left + r.right - 2, origin.y - client.top + r.top + 1),
                      GetSysColor(COLOR_HIGHLIGHT));
            input::Key(VK_RETURN);
        },
    });
    OPENFILENAMEA ofn = Ofn(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(driver.StepsRun(), 5u);
    EXPECT_FALSE(IsWindow(dialog));
    const std::string chosen = m_root + "/levels/b.lev";
    EXPECT_EQ(std::string(m_file), chosen);
    // nFileOffset is the index in the path at which the file name begins, so adding it to the
    // buffer skips the folder.
    EXPECT_EQ(std::string(m_file + ofn.nFileOffset), "b.lev");
    EXPECT_EQ(ofn.nFilterIndex, 2u) << "the filter in use when it ended";
    char cwd[4096];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    EXPECT_EQ(std::string(cwd), m_root + "/levels") << "without OFN_NOCHANGEDIR the folder becomes the current one";
    EXPECT_EQ(ia::Records().back().answer, chosen);
}

TEST_F(RealFileDialogs, ANameTheFlagsRefuseIsExplainedAndTheDialogStays)
{
    std::vector<std::string> boxes;
    // Builds a step that notes the text of a message box and closes it with the given key. The key
    // is copied because the parameter is gone when the step runs, while boxes is used by reference
    // and outlives the driver.
    auto answerBox = [&](UINT key)
    {
        return [&, key](HWND box)
        {
            boxes.push_back(TextOf(GetDlgItem(box, 0xFFFF)));
            input::Key(key);
        };
    };
    // The steps alternate between two windows: the dialog gets the typed name, and then the box it
    // raised gets Enter. If a name were accepted, or a box did not appear, the steps would land on
    // the wrong window and the checks below would fail.
    Driver driver({
        Typing("missing\r"),
        answerBox(VK_RETURN),
        Typing("nowhere/x.lev\r"),
        answerBox(VK_RETURN),
        [](HWND) { input::Key(VK_ESCAPE); },
    });
    OPENFILENAMEA ofn = Ofn(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR, "lev");
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // GetOpenFileName returns false both on cancel and on error. An extended error of 0 is what
    // marks a cancel.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancelled, not failed";
    EXPECT_EQ(driver.StepsRun(), 5u);
    // "missing" gets the default extension before it is looked up, so the message names
    // missing.lev. For the second name the folder is checked first, so the message gives the
    // folder and says nothing about the file.
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "missing.lev\nFile not found.\nCheck the file name and try again.",
                         m_root + "/levels/nowhere/\nPath does not exist.\nCheck the path and try again."}));
    EXPECT_EQ(ia::Records().back().answer, "cancel");
}

TEST_F(RealFileDialogs, SaveAsksBeforeReplacingAndAddsTheDefaultExtension)
{
    std::string question;
    // "a" becomes a.lev, which exists, so the question appears, and N answers No through the
    // button's mnemonic. Then "c" becomes c.lev, which does not exist, so the dialog ends without
    // asking and there are only three steps.
    Driver driver({
        Typing("a\r"),
        [&](HWND box)
        {
            question = TextOf(GetDlgItem(box, 0xFFFF));
            EXPECT_EQ(TextOf(box), "Level");
            input::Key('N');
        },
        [&](HWND dialog)
        {
            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), "&Save");
            EXPECT_TRUE(IsWindowVisible(dialog)) << "declining leaves the dialog open";
            input::Type("c\r"); // the name is selected again: typing replaces it
        },
    });
    OPENFILENAMEA ofn = Ofn(OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, "lev");
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(question, m_root + "/levels/a.lev already exists.\nDo you want to replace it?");
    EXPECT_EQ(std::string(m_file), m_root + "/levels/c.lev");
    char cwd[4096];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    // The dialog browsed the levels folder, but with this flag the directory saved in SetUp must
    // still be the current one.
    EXPECT_EQ(std::string(cwd), m_cwd) << "OFN_NOCHANGEDIR";
}

} // namespace
