// The MDI client with plain window procedures (DefFrameProc, DefMDIChildProc): creation, the
// active child, system menus, and requests that name windows the client does not own.
#include "platform/win/Win.h"
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;

namespace
{

HWND g_client = nullptr;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

class Mdi : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "MdiTestFrame";
        RegisterClass(&wc);
        wc.lpfnWndProc = ChildProc;
        wc.lpszClassName = "MdiTestChild";
        RegisterClass(&wc);
        menu = CreateMenu();
        window = CreatePopupMenu();
        AppendMenuA(window, MF_STRING, 10, "&Cascade");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
        frame = CreateWindowEx(0, "MdiTestFrame", "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               menu, nullptr, nullptr);
        CLIENTCREATESTRUCT ccs{window, 100};
        g_client = CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, nullptr,
                                  nullptr, &ccs);
    }
    void TearDown() override
    {
        DestroyWindow(frame);
        g_client = nullptr;
        UserTest::TearDown();
    }
    HWND Child(const char* title)
    {
        return CreateMDIWindow("MdiTestChild", title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, g_client, nullptr, 0);
    }
    HMENU menu = nullptr;
    HMENU window = nullptr;
    HWND frame = nullptr;
};

} // namespace

TEST_F(Mdi, ChildrenAreNumberedListedAndActivatedByTheClient)
{
    ASSERT_NE(g_client, nullptr);
    HWND a = Child("A"), b = Child("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GetDlgCtrlID(a), 100);
    EXPECT_EQ(GetDlgCtrlID(b), 101);
    EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_MDICHILD);
    EXPECT_EQ(GetWindowLong(a, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    BOOL maximized = TRUE;
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized))),
              b);
    EXPECT_FALSE(maximized);
    EXPECT_EQ(GetMenuItemCount(window), 4); // Cascade, separator, A, B
    // Defaults cascade down the client.
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    EXPECT_GT(rb.left, ra.left);
    EXPECT_EQ(rb.right - rb.left, ra.right - ra.left);
    // The frame's window-list command activates, its SC_ commands reach the active child.
    SendMessage(frame, WM_COMMAND, 100, 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)), a);
    SendMessage(frame, WM_COMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(a));
    // Each child has a system menu with its own Close and Next items.
    HMENU sys = GetSystemMenu(a, FALSE);
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(GetSystemMenu(a, FALSE), sys);
    EXPECT_NE(GetMenuState(sys, SC_NEXTWINDOW, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_TRUE(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED); // maximised already
    EXPECT_FALSE(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
    // Closing through the frame's close button item destroys the child.
    SendMessage(frame, WM_COMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)), b);
    EXPECT_EQ(GetDlgCtrlID(b), 100);
}

TEST_F(Mdi, RequestsForWindowsTheClientDoesNotOwnChangeNothing)
{
    HWND a = Child("A");
    HWND stranger = Make("stranger", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame);
    EXPECT_EQ(SendMessage(g_client, WM_MDICREATE, 0, 0), 0);
    SendMessage(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(stranger), 0);
    SendMessage(g_client, WM_MDIDESTROY, 0, 0);
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(stranger), 0);
    SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(stranger), 0);
    EXPECT_TRUE(IsWindow(stranger));
    EXPECT_FALSE(IsZoomed(stranger));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)), a);
    // A window list beyond the command range stays unharmed when the menu is gone.
    DestroyMenu(window);
    SendMessage(g_client, WM_MDIREFRESHMENU, 0, 0);
    EXPECT_TRUE(IsWindow(a));
    // DefFrameProc without a client is DefWindowProc.
    EXPECT_EQ(DefFrameProc(frame, nullptr, WM_GETTEXTLENGTH, 0, 0), 5);
}
