// The "Static" control: text alignment, images, frames, and clicks with SS_NOTIFY.
#include "platform/controls/standard/StaticApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/DialogTestSupport.h"
#include "tests/platform/win/fixtures/DialogFixture.h"

#include <vector>

using namespace ctltest;
namespace input = plat::input;

namespace
{

// The tests make a static control with Static(), draw it to an Image with Render(), and compare
// single pixels with system colours. InkColumns() reduces an image to the horizontal extent of its
// text, so alignment can be checked without knowing the font's exact widths.
class StaticTest : public ControlTest
{
protected:
    HWND Static(const char* text, DWORD style, int id = 1, int cx = 200, int cy = 20)
    {
        // The caller's style is added to WS_CHILD | WS_VISIBLE. For a child window the menu
        // argument carries the control id, which comes back in WM_COMMAND and in the owner-draw
        // data.
        return CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, m_parent,
                              (HMENU)(UINT_PTR)id, nullptr, nullptr);
    }
    // The leftmost and rightmost columns that hold text-coloured pixels (-1 when none).
    static std::pair<int, int> InkColumns(const Image& img)
    {
        int first = -1, last = -1;
        // Columns are scanned from left to right, so the first hit fixes the left edge and each
        // later one moves the right edge. Only an exact match with the text colour counts; blended
        // edge pixels would be missed.
        for (int x = 0; x < img.width; ++x)
            for (int y = 0; y < img.height; ++y)
                if (img.At(x, y) == GetSysColor(COLOR_WINDOWTEXT))
                {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
};

TEST_F(StaticTest, TextIsAlignedAsItsStyleSays)
{
    auto left = InkColumns(Render(Static("Wide", SS_LEFT)));
    auto centre = InkColumns(Render(Static("Wide", SS_CENTER)));
    auto right = InkColumns(Render(Static("Wide", SS_RIGHT)));
    // Without this check a control that drew nothing would pass the next line, since its -1 is
    // also less than 3.
    ASSERT_GE(left.first, 0);
    EXPECT_LT(left.first, 3);
    EXPECT_GT(right.second, 195);
    const int width = left.second - left.first;
    // Centred ink leaves equal margins: 30 columns of ink in 200 would start near (200 - 30) / 2 =
    // 85, give or take 2.
    EXPECT_NEAR(centre.first, (200 - width) / 2, 2);
    // The background is the dialog colour the parent's WM_CTLCOLORSTATIC gives.
    EXPECT_EQ(Render(Static("", SS_LEFT)).At(5, 5), GetSysColor(COLOR_3DFACE));
    // "&" marks a mnemonic unless SS_NOPREFIX; its text holds no ink of its own.
    auto prefixed = InkColumns(Render(Static("&&", SS_LEFT)));
    auto plain = InkColumns(Render(Static("&&", SS_LEFT | SS_NOPREFIX)));
    // With prefixes processed, "&&" draws one ampersand; SS_NOPREFIX draws both, so its ink spans
    // more columns.
    EXPECT_LT(prefixed.second - prefixed.first, plain.second - plain.first);
}

TEST_F(StaticTest, NotifyingStaticsReportClicksOthersLetTheMouseThrough)
{
    HWND quiet = Static("Quiet", SS_LEFT, 1);
    EXPECT_EQ(SendMessage(quiet, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    ClickOn(quiet);
    EXPECT_TRUE(S().Commands().empty());
    DestroyWindow(quiet);

    HWND loud = Static("Loud", SS_LEFT | SS_NOTIFY, 2);
    ClickOn(loud);
    POINT c = CentreOf(loud);
    // The pause keeps the earlier click from pairing with the next press, which would turn it into
    // a double click too soon.
    input::Wait(1000);
    input::DoubleClick(c.x, c.y);
    plat::PumpMessages();
    EnableWindow(loud, FALSE);
    // The first entry is the single click. The double click gives the next three, with STN_CLICKED
    // on both sides of STN_DBLCLK, and disabling the window gives the last.
    EXPECT_EQ(S().Commands(), (std::vector<Command>{{2, STN_CLICKED, loud},
                                                    {2, STN_CLICKED, loud},
                                                    {2, STN_DBLCLK, loud},
                                                    {2, STN_CLICKED, loud},
                                                    {2, STN_DISABLE, loud}}));
    EXPECT_EQ(SendMessage(loud, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));
}

TEST_F(StaticTest, ABitmapControlTakesTheBitmapsSizeUnlessItCentresIt)
{
    // A 3 by 2 bitmap with a red pixel at (1, 1).
    HDC screen = GetDC(nullptr);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would lose the red.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, 3, 2};
    FillRect(mem, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetPixel(mem, 1, 1, RGB(255, 0, 0));
    // The bitmap must leave the memory DC before the control uses it, as a bitmap can be selected
    // into only one DC at a time.
    SelectObject(mem, old);
    DeleteDC(mem);

    HWND fitted = Static("", SS_BITMAP, 1, 50, 50);
    // STM_SETIMAGE returns the previous image, so 0 here means there was none.
    EXPECT_EQ(SendMessage(fitted, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap), 0);
    RECT r;
    GetClientRect(fitted, &r);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 2);
    EXPECT_EQ(Render(fitted).At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(SendMessage(fitted, STM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)bitmap);
    // The wrong kind of image is refused.
    EXPECT_EQ(SendMessage(fitted, STM_SETIMAGE, IMAGE_ICON, (LPARAM)bitmap), 0);
    EXPECT_EQ(SendMessage(fitted, STM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)bitmap);

    HWND centred = Static("", SS_BITMAP | SS_CENTERIMAGE, 2, 11, 10);
    SendMessage(centred, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
    GetClientRect(centred, &r);
    EXPECT_EQ(r.right, 11);
    Image img = Render(centred);
    // The 3 by 2 bitmap is placed at ((11 - 3) / 2, (10 - 2) / 2) = (4, 4), so its red pixel (1,
    // 1) lands on (5, 5).
    EXPECT_EQ(img.At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(img.At(0, 0), GetSysColor(COLOR_3DFACE));
    DestroyWindow(fitted);
    DestroyWindow(centred);
    // The bitmap still belongs to the test, and is deleted only once both controls showing it are
    // gone.
    DeleteObject(bitmap);
}

TEST_F(StaticTest, FramesAndEtchedLinesUseTheThreeDColours)
{
    Image etched = Render(Static("", SS_ETCHEDHORZ, 1, 50, 2));
    EXPECT_EQ(etched.At(10, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(etched.At(10, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    Image sunken = Render(Static("", SS_LEFT | SS_SUNKEN, 2, 50, 20));
    EXPECT_EQ(sunken.At(10, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(sunken.At(10, 19), GetSysColor(COLOR_BTNHIGHLIGHT));
    Image gray = Render(Static("", SS_GRAYRECT, 3, 10, 10));
    EXPECT_EQ(gray.At(5, 5), GetSysColor(COLOR_BTNSHADOW));
    // An owner-drawn static is drawn by its parent.
    DrawOwnerItemsGreen();
    // Rendering makes the parent receive the draw request, so the recorded draws can be read only
    // after this line.
    Image owner = Render(Static("", SS_OWNERDRAW, 4, 10, 10));
    EXPECT_EQ(owner.At(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(S().draws.back().CtlType, UINT(ODT_STATIC));
    EXPECT_EQ(S().draws.back().CtlID, 4u);
    EXPECT_EQ(S().draws.back().itemState, 0u);
}

TEST_F(StaticTest, AnIconFromADialogTemplateIsLoadedFromItsModuleInTheSystemSize)
{
    dialogtest::RegisterTestEdit();
    // Answering FALSE to every message leaves all handling to the dialog manager, so the icon can
    // come only from the template.
    INT_PTR(CALLBACK * proc)(HWND, UINT, WPARAM, LPARAM) = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    HWND dialog = CreateDialogParam(dialogtest::FixtureModule(), MAKEINTRESOURCE(IDD_LABELS), m_parent, proc, 0);
    ASSERT_TRUE(dialog);
    HWND icon = GetDlgItem(dialog, IDC_PICTURE);
    EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0);
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.bottom, 32);
    // Image controls keep no text.
    SetWindowText(icon, "text");
    char buf[8] = {};
    GetWindowText(icon, buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    DestroyWindow(dialog);
}

} // namespace
