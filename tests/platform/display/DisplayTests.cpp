// The headless display: the screen's size and the visible top-level windows in z-order, and the
// back-end interface that hears of every change.
#include "platform/display/Display.h"
#include "platform/win/UserSettings.h"
#include "tests/support/platform/UserTestSupport.h"

#include <set>

using namespace usertest;

namespace
{

class Display : public UserTest
{
};

// Notes the windows in a set owned by the test, so repeated notices for one window count once. The
// set must outlive the back end, which holds a bare pointer to it.
struct RecordingBackend : plat::display::Backend
{
    std::set<HWND>* changed;
    explicit RecordingBackend(std::set<HWND>* c) : changed(c) {}
    void WindowChanged(HWND hwnd) override { changed->insert(hwnd); }
};

} // namespace

TEST_F(Display, HeadlessShowsTheVisibleTopLevelWindowsInZOrder)
{
    EXPECT_TRUE(plat::display::WantsHeadless()) << "the tests run with VEXEDIT_HEADLESS=1";
    EXPECT_TRUE(plat::display::IsHeadless());
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    Make("hidden", WS_POPUP, 0, 0, 10, 10);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, b);
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
    // Raises a above b, though it was made earlier, but not above the topmost window. The expected
    // list also leaves out the hidden window and the child.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(plat::display::VisibleTopLevelWindows(), (std::vector<HWND>{top, a, b}));

    auto monitors = plat::DefaultMonitors();
    monitors[0].rect = RECT{0, 0, 1024, 768};
    // The work area is kept equal to the monitor, so no part counts as reserved.
    monitors[0].work = monitors[0].rect;
    plat::SetMonitors(monitors);
    SIZE size = plat::display::ScreenSize();
    EXPECT_EQ(size.cx, 1024);
    EXPECT_EQ(size.cy, 768);
}

TEST_F(Display, ABackEndHearsOfShowingMovingAndDestroying)
{
    std::set<HWND> changed;
    plat::display::SetBackend(std::make_unique<RecordingBackend>(&changed));
    // Installing a back end alone ends the headless state.
    EXPECT_FALSE(plat::display::IsHeadless());
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // Cleared before each action, so a notice left from an earlier one can't satisfy the next
    // check.
    changed.clear();
    ShowWindow(w, SW_SHOWNA);
    EXPECT_TRUE(changed.count(w));
    changed.clear();
    MoveWindow(w, 5, 5, 20, 20, TRUE);
    EXPECT_TRUE(changed.count(w));
    changed.clear();
    DestroyWindow(w);
    // The destroyed handle serves only as a key here.
    EXPECT_TRUE(changed.count(w));
    // Removes the back end while the set it points to still exists.
    plat::display::SetBackend(nullptr);
    EXPECT_TRUE(plat::display::IsHeadless());
}
