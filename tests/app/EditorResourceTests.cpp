// The editor's own resource script, compiled by the build into a resource-only module.
#include "platform/controls/ControlDefs.h"
#include "platform/controls/standard/StaticApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/resources/Accelerator.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserAccelerators.h"
#include "platform/win/UserTesting.h"
#include "platform/win/WinUser.h"
#include "resources/resource.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <functional>
#include <string>
#include <vector>

using namespace vextest;

namespace
{

// Checks the editor's compiled resources against written-out expectations, partly through the
// Win32 loading calls and partly by decoding the raw bytes. The string and tool bar readers are
// shared between cases, so that command ids found in a menu or a bar can be looked up in the
// string table. The accelerator cases go from matching a key in the table to real key messages
// pumped between two windows. The last case creates the server dialog itself and compares control
// positions and banner pixels with what the template promises.
std::string String(UINT id)
{
    char buf[512];
    LoadStringA(EditorModule(), id, buf, sizeof buf);
    return buf;
}

// A tool bar resource starts with four words, namely version, image width, image height and item
// count, and then holds one command id per item, with 0 for a separator.
std::vector<WORD> ToolBarButtons(int id)
{
    std::vector<uint8_t> bar = ResourceBytes(EditorModule(), RT_TOOLBAR, MAKEINTRESOURCE(id));
    std::vector<WORD> buttons;
    // Starts behind the 8-byte header. Testing i + 1 keeps both bytes of the word inside the data,
    // and a missing resource with no bytes gives an empty list. Six items make 20 bytes, read at
    // offsets 8 to 18.
    for (size_t i = 8; i + 1 < bar.size(); i += 2)
        buttons.push_back(Word(bar, i));
    return buttons;
}

TEST(EditorResources, MainMenuHasTheFrameCaptionsAndEveryCommandAPrompt)
{
    HMENU menu = LoadMenuA(EditorModule(), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_TRUE(IsMenu(menu));
    std::vector<std::string> captions;
    char buf[64];
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
    {
        GetMenuStringA(menu, UINT(i), buf, sizeof buf, MF_BYPOSITION);
        captions.push_back(buf);
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"&File", "&Objects", "Scripts", "&Pathfinding", "&View", "&Window", "&Help"}));
    // Every command of the menu has its status-bar prompt and tooltip.
    std::function<void(HMENU)> visit = [&](HMENU m)
    {
        for (int i = 0; i < GetMenuItemCount(m); ++i)
        {
            // The submenu is asked for first because GetMenuItemID returns -1 for an item that
            // opens one. A separator has id 0 and is passed over by the next test.
            if (HMENU sub = GetSubMenu(m, i))
            {
                visit(sub);
            }
            else if (UINT id = GetMenuItemID(m, i))
            {
                // One string holds both texts, the prompt before the newline and the tooltip after
                // it, as in "Run a Lua statement\nScript Command".
                EXPECT_NE(String(id).find('\n'), std::string::npos) << "command " << id;
            }
        }
    };
    visit(menu);
    DestroyMenu(menu);

    HMENU modes = LoadMenuA(EditorModule(), MAKEINTRESOURCE(IDR_VIEWMODES));
    GetMenuStringA(modes, 0, buf, sizeof buf, MF_BYPOSITION);
    EXPECT_STREQ(buf, "DropMenuClick");
    // State 0 means present, enabled and unchecked; a command missing from the menu would give -1.
    EXPECT_EQ(GetMenuState(modes, ID_RENDER_VOLUMETRICS, MF_BYCOMMAND), 0u);
    DestroyMenu(modes);
}

TEST(EditorResources, AcceleratorTableTranslatesCtrlLToTheScriptCommand)
{
    HACCEL table = LoadAcceleratorsA(EditorModule(), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // Imitates GetKeyState, which sets the high bit for a key that is down. Only 0x11, the Ctrl
    // key, is reported as held.
    auto controlDown = [](int key) { return SHORT(key == 0x11 ? 0x8000 : 0); };
    // 0x0100 is WM_KEYDOWN. The unary plus turns the captureless lambda into a plain function
    // pointer.
    auto match = plat::MatchAccelerator(table, 0x0100, 'L', +controlDown);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->command, 185);
    // With no destination buffer the call copies nothing and returns the number of entries in the
    // table.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 9);
    DestroyAcceleratorTable(table);
}

// The commands a window receives.
std::vector<std::pair<UINT, WPARAM>> g_commands;

// Both probe windows use this procedure, so a command is recorded whichever of them receives it.
// TranslateAccelerator can send either of the two messages, so both are kept.
LRESULT CALLBACK RecordCommands(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND || msg == WM_SYSCOMMAND)
        g_commands.push_back({msg, wParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(EditorResources, FrameTableTranslatesCtrlLPressedInAnyWindowOfTheThread)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordCommands;
    wc.lpszClassName = "AcceleratorProbe";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = CreateWindowEx(0, "AcceleratorProbe", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    HWND other = CreateWindowEx(0, "AcceleratorProbe", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    // The focus is on the other window, so the key messages are addressed to it while the table is
    // translated for the frame. Pumping here gets the messages of creation and activation out of
    // the way before the keys.
    SetFocus(other);
    plat::PumpMessages();
    HACCEL table = LoadAcceleratorsA(EditorModule(), MAKEINTRESOURCE(IDR_MAINFRAME));

    // The frame's message translation sees every key message of the thread, as the framework
    // arranges it: translated ones go to the frame and are not dispatched.
    std::vector<HWND> dispatchedTo;
    auto pump = [&]
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // A non-zero result means the command has already been sent to the frame. Dispatching
            // the message as well would deliver the same key a second time as ordinary input.
            if (TranslateAcceleratorA(frame, table, &msg))
                continue;
            if (msg.message == WM_KEYDOWN)
                dispatchedTo.push_back(msg.hwnd);
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
    // Ctrl goes down before L and up after it, so the key state seen while the L message is
    // translated still has Ctrl held.
    plat::input::KeyDown(VK_CONTROL);
    plat::input::Key('L');
    plat::input::KeyUp(VK_CONTROL);
    pump();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].first, UINT(WM_COMMAND));
    // The high word 1 marks a command that came from an accelerator; a menu choice would carry 0.
    EXPECT_EQ(g_commands[0].second, MAKEWPARAM(ID_SCRIPT_COMMAND, 1));
    EXPECT_EQ(dispatchedTo, std::vector<HWND>{other}); // only the Ctrl key itself

    g_commands.clear();
    plat::input::Key('L'); // without Ctrl: an ordinary key
    pump();
    EXPECT_TRUE(g_commands.empty());
    DestroyAcceleratorTable(table);
    DestroyWindow(other);
    DestroyWindow(frame);
}

TEST(EditorResources, DedicatedServerDialogHasItsControlsInPlace)
{
    std::vector<uint8_t> bytes = ResourceBytes(EditorModule(), RT_DIALOG, MAKEINTRESOURCE(IDD_DEDICATED_SERVER));
    auto t = plat::ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->cx, 281);
    EXPECT_EQ(t->cy, 263);
    EXPECT_EQ(t->typeface, "MS Shell Dlg");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->title, "Vexbane Hollow Tide - Dedicated Server");
    // Masking and comparing with the same set shows that all five styles are present and leaves
    // any other bits out of the check.
    EXPECT_EQ(t->style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME),
              DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME));
    struct Expected
    {
        // Ids, positions and sizes in the template's own order. Coordinates are dialog units, not
        // pixels; the last case in the file covers their conversion.
        int id;
        SHORT x, y, cx, cy;
    } expected[] = {{1191, 179, 248, 50, 14},
                    {2, 231, 248, 50, 14},
                    {1189, 1, 56, 279, 189},
                    {-1, 0, 0, 291, 53},
                    {1192, 2, 247, 50, 14}};
    // Fatal, because the loop and the checks after it index the items directly.
    ASSERT_EQ(t->items.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        const plat::DialogItemTemplate& item = t->items[i];
        // Template ids are unsigned 32-bit values, so the banner's -1 is converted before it is
        // compared.
        EXPECT_EQ(item.id, DWORD(expected[i].id)) << i;
        EXPECT_EQ(item.x, expected[i].x) << i;
        EXPECT_EQ(item.y, expected[i].y) << i;
        EXPECT_EQ(item.cx, expected[i].cx) << i;
        EXPECT_EQ(item.cy, expected[i].cy) << i;
    }
    // The button type is a number in the low bits and not a set of flags, so it is cut out with
    // the mask before comparing. The static control's type below is handled the same way.
    EXPECT_EQ(t->items[0].style & BS_TYPEMASK, DWORD(BS_DEFPUSHBUTTON));
    EXPECT_EQ(t->items[0].title.text, "Start");
    EXPECT_EQ(t->items[1].title.text, "Exit");
    EXPECT_EQ(strcasecmp(t->items[2].windowClass.text.c_str(), "SysTabControl32"), 0);
    EXPECT_TRUE(t->items[2].style & TCS_TOOLTIPS);
    EXPECT_EQ(t->items[3].style & (SS_TYPEMASK | SS_REALSIZEIMAGE), DWORD(SS_BITMAP | SS_REALSIZEIMAGE));
    // The banner's title is a resource number and not text: it names the bitmap to show.
    EXPECT_TRUE(t->items[3].title.isOrdinal);
    EXPECT_EQ(t->items[3].title.ordinal, IDB_BANNER);
    // The LUA button is in the template but starts out hidden.
    EXPECT_FALSE(t->items[4].style & WS_VISIBLE);
    EXPECT_EQ(t->items[4].title.text, "LUA");
}

TEST(EditorResources, EveryDialogTemplateParsesWithItsSizeAndTitle)
{
    struct Expected
    {
        int id;
        SHORT cx, cy;
        const char* title;
        const char* face;
    } dialogs[] = {{IDD_ABOUTBOX, 256, 54, "About Vexbane Hollow Tide Editor", "MS Shell Dlg"},
                   {IDD_CONNECT_WAYPOINTS, 143, 81, "Connect / Disconnect Way Points", "MS Shell Dlg"},
                   {IDD_GENERATE_WAYPOINTS, 157, 42, "Generate way points from floors", "MS Shell Dlg"},
                   {IDD_SELECT_FLOORS, 143, 62, "Select Floors", "MS Shell Dlg"},
                   {IDD_SAVE_LEVEL, 153, 41, "Create Level from Current State:", "MS Shell Dlg"},
                   {IDD_SET_VALUE, 180, 39, "Set Value", "MS Shell Dlg"},
                   {IDD_INFO, 303, 261, "Info", "MS Shell Dlg"},
                   {IDD_ACTION_EDITOR, 234, 241, "Action Editor", "MS Shell Dlg"},
                   {IDD_SERVER_GENERAL, 273, 175, "", "MS Shell Dlg"},
                   {IDD_SERVER_MAPS, 273, 175, "", "MS Shell Dlg"},
                   {IDD_SERVER_RULES, 273, 175, "", "MS Shell Dlg"},
                   {IDD_SERVER_VOTING, 273, 175, "", "MS Shell Dlg"},
                   {IDD_SERVER_CONSOLE, 272, 175, "", "MS Shell Dlg"},
                   {IDD_OUTPUT, 432, 90, "Output", "MS Shell Dlg"},
                   {IDD_FILE_SYSTEM, 407, 289, "File System Monitor", "MS Shell Dlg"},
                   {IDD_PROFILER, 221, 420, "Profiler", "Tahoma"}};
    for (const Expected& d : dialogs)
    {
        std::vector<uint8_t> bytes = ResourceBytes(EditorModule(), RT_DIALOG, MAKEINTRESOURCE(d.id));
        auto t = plat::ParseDialogTemplate(bytes.data(), bytes.size());
        // Fatal, since the template is dereferenced below; a dialog that does not parse also ends
        // the loop for those after it.
        ASSERT_TRUE(t) << d.id;
        EXPECT_EQ(t->cx, d.cx) << d.id;
        EXPECT_EQ(t->cy, d.cy) << d.id;
        EXPECT_EQ(t->title, d.title) << d.id;
        EXPECT_EQ(t->typeface, d.face) << d.id;
        // Every control lies inside its dialog (a combo box's height is that of its drop-down list;
        // the banner of 235, checked above, is the one picture its dialog may cut).
        for (const plat::DialogItemTemplate& item : t->items)
        {
            // Predefined window classes are stored as numbers and others as names, so the number
            // is compared only when there is one.
            if (item.windowClass.isOrdinal && item.windowClass.ordinal == plat::kComboBoxAtom)
                continue;
            // An edge may touch the dialog's border but not cross it. The id is printed as an int
            // so that -1 reads as -1.
            EXPECT_LE(item.x + item.cx, d.cx) << d.id << " control " << int(item.id);
            EXPECT_LE(item.y + item.cy, d.cy) << d.id << " control " << int(item.id);
        }
    }
}

TEST(EditorResources, StringsHoldTheTitleAndEveryToolBarCommandsPromptAndTooltip)
{
    EXPECT_EQ(String(AFX_IDS_APP_TITLE), "Vexbane Hollow Tide Editor");
    // Only the part before the first newline is the window title. Without a newline, find gives
    // npos and substr returns the whole string.
    EXPECT_EQ(String(IDR_MAINFRAME).substr(0, String(IDR_MAINFRAME).find('\n')), "Vexbane Hollow Tide Editor");
    EXPECT_EQ(String(ID_START_LEVEL), "Start Level\nStart Level");
    EXPECT_EQ(String(ID_SCRIPT_COMMAND), "Run a Lua statement\nScript Command");
    for (int bar : {IDR_MAINFRAME, IDR_PATHFINDING, IDR_PROPERTIES})
    {
        for (WORD id : ToolBarButtons(bar))
        {
            // A zero is a separator and has no string to look up.
            if (id)
            {
                EXPECT_NE(String(id).find('\n'), std::string::npos) << "command " << id;
            }
        }
    }
}

TEST(EditorResources, ToolBarsListTheButtonsInOrder)
{
    // Separators are compared too, so moving a button to another group fails the check even if the
    // order of the commands stays the same.
    EXPECT_EQ(
        ToolBarButtons(IDR_MAINFRAME),
        (std::vector<WORD>{57600, 0,     133, 32822, 32929, 0,     206,   32987, 32988, 0,     32826, 32771, 32926,
                           0,     127,   0,   32779, 0,     32827, 32829, 32830, 32931, 32967, 0,     32927, 0,
                           32823, 32824, 0,   32964, 32966, 32963, 0,     32925, 33002, 33001, 0,     32962, 32968}));
    EXPECT_EQ(ToolBarButtons(IDR_PATHFINDING),
              (std::vector<WORD>{131,   32798, 0,     135,   0,     149,   150,   0,     140,   32819, 144,   0,
                                 141,   138,   32817, 32807, 32808, 0,     32942, 32943, 32944, 32950, 32945, 32946,
                                 32947, 32948, 32949, 0,     32951, 32953, 0,     32956, 32957, 32958, 0,     32814,
                                 142,   32954, 0,     139,   32815, 157,   32818, 0,     32955, 32959, 32960}));
    std::vector<uint8_t> header = ResourceBytes(EditorModule(), RT_TOOLBAR, MAKEINTRESOURCE(IDR_PATHFINDING));
    EXPECT_EQ(Word(header, 0), 1);
    EXPECT_EQ(Word(header, 2), 16);
    EXPECT_EQ(Word(header, 4), 16);
    // The count in the header includes separators: the list above has 47 entries with its zeros.
    EXPECT_EQ(Word(header, 6), 47);
    EXPECT_EQ(ToolBarButtons(IDR_PROPERTIES), (std::vector<WORD>{32837, 0, 32836, 0, 32835, 32833}));
    header = ResourceBytes(EditorModule(), RT_TOOLBAR, MAKEINTRESOURCE(IDR_PROPERTIES));
    EXPECT_EQ(Word(header, 2), 16);
    EXPECT_EQ(Word(header, 4), 15);
}

TEST(EditorResources, ImagesAreThereInTheirFormats)
{
    std::vector<uint8_t> banner = ResourceBytes(EditorModule(), RT_BITMAP, MAKEINTRESOURCE(IDB_BANNER));
    // A bitmap resource begins with its 40-byte info header, without the header a file would have.
    // The width is at offset 4 and the height at offset 8, so the length is checked before they
    // are read.
    ASSERT_GE(banner.size(), 40u);
    EXPECT_EQ(Dword(banner, 4), 460u);
    EXPECT_EQ(Dword(banner, 8), 86u);
    EXPECT_NE(FindResourceA(EditorModule(), MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON), nullptr);
    EXPECT_NE(FindResourceA(EditorModule(), MAKEINTRESOURCE(IDC_DRAG_HAND), RT_GROUP_CURSOR), nullptr);
    // The sort marks: two 16-pixel images side by side.
    std::vector<uint8_t> marks = ResourceBytes(EditorModule(), RT_BITMAP, MAKEINTRESOURCE(IDB_SORT_MARKS));
    ASSERT_GE(marks.size(), 40u);
    EXPECT_EQ(Dword(marks, 4), 32u);
    EXPECT_NE(FindResourceA(EditorModule(), MAKEINTRESOURCE(IDB_SPLASH), RT_BITMAP), nullptr);
    // Each tool bar's strip holds one 16-pixel image per button.
    std::vector<uint8_t> strip = ResourceBytes(EditorModule(), RT_BITMAP, MAKEINTRESOURCE(IDR_MAINFRAME));
    // Separators have no image: the main bar lists 39 entries, 11 of them zero, which leaves 28
    // images and a strip 448 pixels wide. Adding a button therefore means widening the strip as
    // well.
    EXPECT_EQ(Dword(strip, 4), 16u * 28);
    EXPECT_EQ(Dword(strip, 8), 15u);
    strip = ResourceBytes(EditorModule(), RT_BITMAP, MAKEINTRESOURCE(IDR_PROPERTIES));
    ASSERT_GE(strip.size(), 40u);
    // The properties bar has six entries, two of them separators, so its strip is 64 pixels wide.
    EXPECT_EQ(Dword(strip, 4), 16u * 4);
    EXPECT_EQ(Dword(strip, 8), 15u);
}

} // namespace

namespace
{

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Returning TRUE for WM_INITDIALOG leaves the initial focus to the dialog manager, and FALSE for
// the rest leaves them to its default handling.
INT_PTR CALLBACK NoDlgProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

using vextest::BitmapPixel;

TEST(EditorResources, DedicatedServerDialogIsMadeWithItsControlsInPixelsOfTheDialogFont)
{
    // The tab control's class is another area's; a plain stand-in holds its place.
    WNDCLASSA wc = {};
    // The class is registered without the editor's module handle, while the dialog is created with
    // it. A global class is found all the same.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "SysTabControl32";
    // This has to come before the dialog is made, because a control whose class is unknown makes
    // the creation fail.
    RegisterClass(&wc);
    HWND dialog = CreateDialogParam(EditorModule(), MAKEINTRESOURCE(IDD_DEDICATED_SERVER), nullptr, NoDlgProc, 0);
    ASSERT_TRUE(dialog);
    // "MS Shell Dlg" 8 has base units 6 by 12: x * 6 / 4 and y * 12 / 8, rounded to nearest.
    struct Expected
    {
        int id;
        // Worked from the template units: the Start button's 179, 248, 50, 14 gives 268.5, 372,
        // 75, 21, and the half goes up to 269. The tab control's 279 by 189 becomes 419 by 284 in
        // the same way.
        RECT rect;
    } expected[] = {{1191, {269, 372, 269 + 75, 372 + 21}},
                    {IDCANCEL, {347, 372, 347 + 75, 372 + 21}},
                    {1189, {2, 84, 2 + 419, 84 + 284}},
                    {1192, {3, 371, 3 + 75, 371 + 21}}};
    for (const Expected& e : expected)
    {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, e.id), &r);
        // GetWindowRect answers in screen coordinates. Both corners are mapped into the dialog's
        // client area, hence the count of 2.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_TRUE(EqualRect(&r, &e.rect))
            << e.id << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // The banner keeps its place (SS_REALSIZEIMAGE) and shows bitmap 232 at its real size, cut by
    // the dialog (422 pixels wide).
    HWND banner = nullptr;
    // The banner's template id is -1, which is compared here as the 16-bit value 0xFFFF, so it is
    // looked for among the children and not through GetDlgItem.
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (GetDlgCtrlID(h) == 0xFFFF)
            banner = h;
    ASSERT_TRUE(banner);
    RECT r;
    GetClientRect(banner, &r);
    // The template's 291 by 53 units come to 436.5 by 79.5, rounded up to 437 by 80. That is
    // smaller than the bitmap, so a control resized to fit its picture would fail here.
    EXPECT_EQ(r.right, 437);
    EXPECT_EQ(r.bottom, 80);
    HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessage(banner, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_TRUE(shown);
    BITMAP bm;
    GetObject(shown, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 460);
    EXPECT_EQ(bm.bmHeight, 86);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen's context and not from the memory one, which starts with a monochrome
    // bitmap and would give a monochrome copy.
    HBITMAP image = CreateCompatibleBitmap(screen, 437, 80);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, image);
    // Printing only the client area puts the banner's top left corner at 0,0 of the copy, so the
    // same coordinates can be used in both bitmaps.
    PrintWindow(banner, mem, PW_CLIENTONLY);
    // The copy is taken out of the context before its pixels are read and before it is deleted,
    // since GDI restricts both while a bitmap is selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    // Equal pixels at equal coordinates show that the picture is drawn unscaled from the corner.
    // The third point lies on the last visible row, near the right edge, where a stretched picture
    // would be furthest out of place.
    for (POINT p : {POINT{10, 10}, POINT{200, 40}, POINT{420, 79}})
        EXPECT_EQ(BitmapPixel(image, p.x, p.y), BitmapPixel(shown, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(image);
    DestroyWindow(dialog);
}

} // namespace
