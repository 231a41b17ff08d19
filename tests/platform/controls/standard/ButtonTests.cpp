// The "Button" control: kinds, checking, notifications, mouse and keyboard, and its painting.
#include "platform/win/ButtonApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/ControlTestSupport.h"

#include <vector>

using namespace ctltest;
namespace input = plat::input;

namespace
{

// These tests create real "Button" windows inside the parent window, drive them by messages or
// simulated input, and compare three things: the state the button reports, the notifications the
// parent recorded, and the pixels it painted. Button makes each control, the input calls act on it
// at screen positions, and PumpMessages lets the resulting messages run before anything is read.
// The parent's records are reached through S(), and tests with several phases clear its notes
// between them, because Commands() is compared as a whole list. Button positions are relative to
// the parent, while pixels taken from Render are relative to the button.
class ButtonTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The check of the notifying button, read when each notification arrives.
        S().onMessage[WM_COMMAND] = [this](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
        {
            // For a control's notification, lParam is the control's handle. The check is read
            // while the button is still waiting for its parent to answer, so a button that toggled
            // only after notifying would leave the old value here. Returning no result leaves the
            // normal recording in place.
            m_checkSeen.push_back(UINT(SendMessage(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0)));
            return std::nullopt;
        };
    }
    // The id travels in the menu parameter, as it does for child windows. Tests that use the mouse
    // on several buttons at once must give them different positions, or the default ones would
    // overlap.
    HWND Button(const char* text, DWORD style, int id, int x = 10, int y = 10, int cx = 100, int cy = 24)
    {
        return CreateWindowEx(0, "Button", text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                              (HMENU)(UINT_PTR)id, nullptr, nullptr);
    }
    UINT Check(HWND b) { return UINT(SendMessage(b, BM_GETCHECK, 0, 0)); }

    // One entry for each WM_COMMAND, in order of arrival. The test framework builds a new fixture
    // for each test, so it starts empty.
    std::vector<UINT> m_checkSeen;
};

TEST_F(ButtonTest, ClickingAnAutomaticCheckBoxTogglesItThenNotifies)
{
    HWND box = Button("Check", BS_AUTOCHECKBOX, 5);
    ClickOn(box);
    EXPECT_EQ(Check(box), UINT(BST_CHECKED));
    EXPECT_EQ(S().Commands(), (std::vector<Command>{{5, BN_CLICKED, box}}));
    // The second click must undo the first, so both directions of the toggle are covered.
    ClickOn(box);
    EXPECT_EQ(Check(box), UINT(BST_UNCHECKED));
    EXPECT_EQ(S().Commands().size(), 2u);
    // The check was changed before the parent heard of the click.
    EXPECT_EQ(m_checkSeen, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED}));
}

TEST_F(ButtonTest, EachKindAnswersItsCheckAndDialogCode)
{
    // Each row gives a kind, its check after one and after two clicks, and its dialog code.
    // BS_AUTO3STATE, for example, goes from unchecked to checked to indeterminate, while BS_3STATE
    // stays unchecked because a kind that is not automatic leaves the check to its owner.
    struct Case
    {
        DWORD style;
        UINT afterOneClick;
        UINT afterTwoClicks;
        LRESULT dlgCode;
    } cases[] = {
        {BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED, DLGC_BUTTON},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED, DLGC_BUTTON},
        {BS_3STATE, BST_UNCHECKED, BST_UNCHECKED, DLGC_BUTTON},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, BST_UNCHECKED, BST_UNCHECKED, DLGC_STATIC},
        {BS_OWNERDRAW, BST_UNCHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    };
    // Raised before use, so the ten kinds get the ids 101 to 110.
    int id = 100;
    for (const Case& c : cases)
    {
        // WS_GROUP makes each button start a group of its own, and each is destroyed before the
        // next is made, so no row can affect another.
        HWND b = Button("x", c.style | WS_GROUP, ++id, 10, 10);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.dlgCode) << c.style;
        // BM_CLICK clicks by message, so the mouse position and what lies under it do not matter.
        SendMessage(b, BM_CLICK, 0, 0);
        EXPECT_EQ(Check(b), c.afterOneClick) << c.style;
        SendMessage(b, BM_CLICK, 0, 0);
        EXPECT_EQ(Check(b), c.afterTwoClicks) << c.style;
        DestroyWindow(b);
    }
    // A 3-state box takes "indeterminate"; a two-state one takes it as checked.
    HWND three = Button("3", BS_3STATE, 1);
    HWND two = Button("2", BS_CHECKBOX, 2);
    SendMessage(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(two, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(Check(three), UINT(BST_INDETERMINATE));
    EXPECT_EQ(Check(two), UINT(BST_CHECKED));
}

TEST_F(ButtonTest, AutomaticRadioButtonsClearTheRestOfTheirGroupOnly)
{
    // A group runs in creation order from one WS_GROUP button up to the next. A, B and C form the
    // first group here and D starts the second, so changing the order of these four calls changes
    // what is tested.
    HWND a = Button("A", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10);
    HWND b = Button("B", BS_AUTORADIOBUTTON, 2, 10, 40);
    HWND hidden = Button("C", BS_AUTORADIOBUTTON, 3, 10, 70);
    HWND other = Button("D", BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 100);
    // A hidden button still belongs to its group. It and D are checked beforehand, so the clicks
    // have one check to clear and one to leave alone.
    ShowWindow(hidden, SW_HIDE);
    SendMessage(hidden, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    ClickOn(a);
    ClickOn(b);
    EXPECT_EQ(Check(a), UINT(BST_UNCHECKED));
    EXPECT_EQ(Check(b), UINT(BST_CHECKED));
    EXPECT_EQ(Check(hidden), UINT(BST_UNCHECKED));
    EXPECT_EQ(Check(other), UINT(BST_CHECKED));
    // The checked radio button is its group's tab stop.
    EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP);
    // Neither button was created with WS_TABSTOP, so the bit on B comes from its being checked,
    // and A has none left after losing its check.
    EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, AClickCountsOnlyWhenTheButtonIsReleasedOverIt)
{
    HWND push = Button("Push", BS_PUSHBUTTON, 7);
    POINT c = CentreOf(push);
    input::MoveMouse(c.x, c.y);
    input::Press();
    // The state may be read only after the messages caused by the press have been handled.
    plat::PumpMessages();
    // The state also carries other bits, such as the one for the focus the press has just given,
    // so the pushed bit is masked out.
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(GetFocus(), push);
    // The button is 100 pixels wide and the mouse starts at its centre, so 200 pixels to the right
    // is 150 beyond its edge. The button must keep following the mouse out there to show itself
    // released.
    input::MoveMouse(c.x + 200, c.y);
    plat::PumpMessages();
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    input::Release();
    plat::PumpMessages();
    EXPECT_TRUE(S().Commands().empty());
    // Back over it before the release: a click.
    input::MoveMouse(c.x, c.y);
    input::Press();
    input::MoveMouse(c.x + 200, c.y);
    input::MoveMouse(c.x, c.y);
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(S().Commands(), (std::vector<Command>{{7, BN_CLICKED, push}}));
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonOnItsRelease)
{
    HWND box = Button("Check", BS_AUTOCHECKBOX, 5);
    SetFocus(box);
    input::KeyDown(VK_SPACE);
    plat::PumpMessages();
    // The whole state is compared, not just one bit: pushed and focused, with the check still
    // clear. Space going down must not toggle the box yet.
    EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0), LRESULT(BST_PUSHED | BST_FOCUS));
    EXPECT_TRUE(S().Commands().empty());
    input::KeyUp(VK_SPACE);
    plat::PumpMessages();
    EXPECT_EQ(Check(box), UINT(BST_CHECKED));
    EXPECT_EQ(S().Commands().size(), 1u);
    // Losing the focus while Space is held lets go without a click.
    input::KeyDown(VK_SPACE);
    plat::PumpMessages();
    // The focus moves before the key is released, so the release no longer goes to the box.
    SetFocus(m_parent);
    input::KeyUp(VK_SPACE);
    plat::PumpMessages();
    EXPECT_EQ(S().Commands().size(), 1u);
    // Only the check from the first press remains. A pushed or focus bit left behind would make
    // this fail.
    EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0), LRESULT(BST_CHECKED));
}

TEST_F(ButtonTest, DoubleClicksAndFocusAreReportedWhereTheKindAsksForIt)
{
    // Two kinds without BS_NOTIFY are set against each other, since a radio button reports
    // double-clicks without that style and a push button does not. The third button has the style,
    // for the focus notifications.
    HWND radio = Button("Radio", BS_RADIOBUTTON, 1, 10, 10);
    HWND push = Button("Push", BS_PUSHBUTTON, 2, 10, 50);
    HWND notify = Button("Notify", BS_PUSHBUTTON | BS_NOTIFY, 3, 10, 90);
    POINT r = CentreOf(radio);
    input::DoubleClick(r.x, r.y);
    POINT p = CentreOf(push);
    input::DoubleClick(p.x, p.y);
    plat::PumpMessages();
    // The radio button reports its click and the double-click; the push button two clicks.
    EXPECT_EQ(S().Commands(),
              (std::vector<Command>{
                  {1, BN_CLICKED, radio}, {1, BN_DOUBLECLICKED, radio}, {2, BN_CLICKED, push}, {2, BN_CLICKED, push}}));
    S().notes.clear();
    // The focus goes to the notifying button and then on to the plain one. The plain button's gain
    // of focus must not appear in the list, as it lacks BS_NOTIFY.
    SetFocus(notify);
    SetFocus(push);
    EXPECT_EQ(S().Commands(), (std::vector<Command>{{3, BN_SETFOCUS, notify}, {3, BN_KILLFOCUS, notify}}));
    // A disabled button is not clicked by BM_CLICK.
    S().notes.clear();
    EnableWindow(push, FALSE);
    SendMessage(push, BM_CLICK, 0, 0);
    EXPECT_TRUE(S().Commands().empty());
}

TEST_F(ButtonTest, SetStyleSwitchesBetweenDefaultAndPlainAndKeepsTheOtherBits)
{
    // BS_NOTIFY and WS_TABSTOP lie outside BS_TYPEMASK. The message below passes neither, so
    // finding them afterwards shows that only the type bits were replaced.
    HWND b = Button("OK", BS_DEFPUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 1);
    SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & (BS_TYPEMASK | BS_NOTIFY | WS_TABSTOP),
              LONG(BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP));
    // The dialog code follows the new type, from default to plain, without the window being
    // created again.
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    // Images: BM_SETIMAGE hands back the one before.
    HBITMAP one = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP two = CreateBitmap(4, 4, 1, 32, nullptr);
    // There was no image before, so the first call returns 0.
    EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)one), 0);
    EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)two), (LRESULT)one);
    EXPECT_EQ(SendMessage(b, BM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)two);
    // The bitmaps still belong to the test. The button goes first, so that it never holds a
    // deleted handle, and then they are deleted here.
    DestroyWindow(b);
    DeleteObject(one);
    DeleteObject(two);
}

TEST_F(ButtonTest, ACheckedCheckBoxShowsItsMarkInAWhiteBox)
{
    HWND box = Button("Check", BS_CHECKBOX, 1, 10, 10, 100, 20);
    // The 13-pixel box sits at the left, centred vertically: (0, 3) to (13, 16).
    auto inkInBox = [&]
    {
        // Renders afresh on each call, so the count reflects the state the box has at that moment.
        Image img = Render(box);
        int ink = 0;
        // The box's inside without its two-pixel edge: columns 2 to 10 and rows 5 to 13, 81 pixels
        // in all.
        for (int y = 5; y < 14; ++y)
            for (int x = 2; x < 11; ++x)
                ink += img.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        return ink;
    };
    // The box is 13 pixels tall in a 20-pixel window, so it starts at (20 - 13) / 2 = 3. Column 6
    // is its middle, where rows 3 and 4 are the two lines of its top edge.
    Image unchecked = Render(box);
    EXPECT_EQ(unchecked.At(6, 3), GetSysColor(COLOR_BTNSHADOW));  // the sunken edge's outer line
    EXPECT_EQ(unchecked.At(6, 4), GetSysColor(COLOR_3DDKSHADOW)); // and its inner one
    EXPECT_EQ(unchecked.At(6, 9), GetSysColor(COLOR_WINDOW));     // the box's inside
    EXPECT_EQ(unchecked.At(50, 1), GetSysColor(COLOR_3DFACE));    // the background
    EXPECT_EQ(inkInBox(), 0);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    // A lower limit rather than an exact count, so the mark's precise shape is left open.
    EXPECT_GE(inkInBox(), 6);
    // Disabled: the box turns to the face colour and the mark to grey.
    EnableWindow(box, FALSE);
    Image disabled = Render(box);
    // (3, 6) lies just inside the edge, near the top left corner of the box.
    EXPECT_EQ(disabled.At(3, 6), GetSysColor(COLOR_3DFACE));
}

TEST_F(ButtonTest, PushButtonsAreRaisedAndTheDefaultOneHasADarkFrame)
{
    // Without a caption the centre shows the plain face. At 60 by 24 the last pixel is (59, 23).
    HWND push = Button("", BS_PUSHBUTTON, 1, 10, 10, 60, 24);
    HWND def = Button("", BS_DEFPUSHBUTTON, 2, 10, 50, 60, 24);
    Image p = Render(push);
    EXPECT_EQ(p.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(p.At(59, 23), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(p.At(30, 12), GetSysColor(COLOR_3DFACE));
    Image d = Render(def);
    // The frame takes the outermost pixel on both corners, which pushes the raised edge in to (1,
    // 1).
    EXPECT_EQ(d.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(d.At(59, 23), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(d.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Held down: sunken.
    SendMessage(push, BM_SETSTATE, TRUE, 0);
    Image held = Render(push);
    EXPECT_NE(held.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ButtonTest, ABitmapButtonShowsItsImageCentredInsteadOfText)
{
    // The bitmap is made compatible with the screen and not with the memory DC, because a new
    // memory DC holds a monochrome bitmap and would give a monochrome copy.
    HDC screen = GetDC(nullptr);
    HBITMAP red = CreateCompatibleBitmap(screen, 8, 8);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, red);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    RECT all = {0, 0, 8, 8};
    FillRect(mem, &all, brush);
    // The bitmap has to leave this DC before the button paints it, since a bitmap can be selected
    // into only one DC at a time.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(brush);
    HWND b = Button("text", BS_PUSHBUTTON | BS_BITMAP, 1, 10, 10, 40, 30);
    SendMessage(b, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)red);
    Image img = Render(b);
    // An 8 by 8 image centred in a 40 by 30 button starts at ((40 - 8) / 2, (30 - 8) / 2) = (16,
    // 11) and ends at (23, 18). (10, 15) is left of it and shows the face.
    EXPECT_EQ(img.At(20, 15), RGB(255, 0, 0));
    EXPECT_EQ(img.At(16, 11), RGB(255, 0, 0));
    EXPECT_EQ(img.At(10, 15), GetSysColor(COLOR_3DFACE));
    DestroyWindow(b);
    // An icon the same, at its own size.
    const BYTE opaque[8 * 2] = {};
    // A clear mask bit means the icon's colour is drawn, so all bits clear makes it fully opaque.
    // Each row of 8 pixels needs one byte, padded to two because CreateBitmap expects rows aligned
    // to a word.
    HBITMAP mask = CreateBitmap(8, 8, 1, 1, opaque);
    ICONINFO info = {TRUE, 0, 0, mask, red};
    // CreateIconIndirect copies both bitmaps, so the test still owns the mask and the red one and
    // deletes them at the end.
    HICON icon = CreateIconIndirect(&info);
    HWND i = Button("text", BS_PUSHBUTTON | BS_ICON, 2, 10, 50, 40, 30);
    SendMessage(i, BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
    EXPECT_EQ(SendMessage(i, BM_GETIMAGE, IMAGE_ICON, 0), (LRESULT)icon);
    img = Render(i);
    EXPECT_EQ(img.At(16, 11), RGB(255, 0, 0));
    // The image's last pixel. With (25, 15) still showing the face, this proves the icon was not
    // stretched to the system's icon size.
    EXPECT_EQ(img.At(23, 18), RGB(255, 0, 0));
    EXPECT_EQ(img.At(25, 15), GetSysColor(COLOR_3DFACE));
    DestroyWindow(i);
    DestroyIcon(icon);
    DeleteObject(mask);
    DeleteObject(red);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheirParentToDrawThem)
{
    // Set up before the first render, because the button's appearance comes entirely from the
    // parent's answer.
    DrawOwnerItemsGreen();
    HWND b = Button("", BS_OWNERDRAW, 9, 10, 10, 40, 20);
    Image img = Render(b);
    EXPECT_EQ(img.At(20, 10), RGB(0, 255, 0));
    // Both states are set between the two renders. These calls may ask for drawing of their own,
    // so only the first and the last request are compared.
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    SetFocus(b);
    Render(b);
    const DRAWITEMSTRUCT& first = S().draws.front();
    EXPECT_EQ(first.CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(first.CtlID, 9u);
    EXPECT_EQ(first.itemState, 0u);
    EXPECT_EQ(S().draws.back().itemState, UINT(ODS_SELECTED | ODS_FOCUS));
}

TEST_F(ButtonTest, AGroupBoxDrawsAnEtchedFrameBelowHalfItsTitle)
{
    HWND group = Button("", BS_GROUPBOX, 1, 10, 10, 100, 60);
    Image g = Render(group);
    // The frame's height depends on the title's font, so column 50 is searched downwards for the
    // first shadow pixel. The value stays -1 if there is none.
    int top = -1;
    for (int y = 0; y < 60 && top < 0; ++y)
        if (g.At(50, y) == GetSysColor(COLOR_BTNSHADOW))
            top = y;
    // Stops the test when no line was found or it lies in the top row, since the next checks read
    // the row below it and the strip above it.
    ASSERT_GE(top, 1);
    EXPECT_EQ(g.At(50, top + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(g.At(50, 0), GetSysColor(COLOR_3DFACE));
    // The mouse passes through a group box to what lies under it.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(CentreOf(group).x, CentreOf(group).y)), HTTRANSPARENT);
}

TEST_F(ButtonTest, AGroupBoxRedrawnAloneLeavesTheControlsInsideItShowing)
{
    // As in a dialog, the group box comes first and lies above the controls inside it.
    HWND group = Button("Options", BS_GROUPBOX, 1, 10, 10, 200, 100);
    HWND box = Button("Check", BS_AUTOCHECKBOX, 2, 20, 40, 150, 20);
    Pump();
    // The check box's 13-pixel box, beside its text, is the window colour inside its sunken edge.
    const COLORREF inside = At(20 + 6, 40 + 10);
    // If the inside did not have this colour to begin with, the later comparisons with it would
    // prove nothing.
    ASSERT_EQ(inside, GetSysColor(COLOR_WINDOW));
    // Repaints the group box at once and leaves the check box without a paint of its own, so any
    // painting over it would stay visible.
    RedrawWindow(group, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(At(20 + 6, 40 + 10), inside);
    // Disabling changes how the title is drawn, which is a second way to make the group box
    // repaint itself.
    EnableWindow(group, FALSE);
    EXPECT_EQ(At(20 + 6, 40 + 10), inside);
    // The title's strip is still the group box's own.
    EXPECT_EQ(At(12, 12), GetSysColor(COLOR_3DFACE));
}

} // namespace
