// PNG output, and a small drawing compared with its reference image.
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ImageCompare.h"

#include <filesystem>

using namespace gditest;
namespace fs = std::filesystem;

namespace
{

// Checks PNG output in two ways: one test saves a bitmap and loads it back, the other draws a
// fixed scene and compares it with a stored image. The scene packs a system colour fill, an edge,
// a hatched ellipse, a gradient, text and a line into 64 by 48 pixels, so a change in any of these
// kinds of drawing can show up in one comparison.
void DrawScene(HDC dc)
{
    RECT all{0, 0, 64, 48};
    // FillRect accepts a system colour index plus one in place of a brush; the one keeps index 0
    // distinct from a null handle.
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RECT edge{2, 2, 30, 22};
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, 34, 2, 62, 22);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    TRIVERTEX v[2] = {{2, 26, 0xFF00, 0xFF00, 0, 0}, {40, 36, 0, 0x8000, 0xFF00, 0}};
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    HFONT font = CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT text{2, 37, 62, 47};
    DrawText(dc, "&Vex", -1, &text, DT_RIGHT | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    // The red pen was selected out above, so this line uses the DC's original pen.
    MoveToEx(dc, 44, 26, nullptr);
    LineTo(dc, 62, 36);
    DeleteObject(hatch);
    DeleteObject(pen);
    DeleteObject(font);
}

} // namespace

TEST(GdiPng, SavedBitmapsReadBackPixelForPixel)
{
    Canvas c(5, 3, kRed);
    SetPixel(c.dc(), 4, 2, RGB(1, 2, 3));
    fs::path dir = fs::path(VEX_BINARY_DIR) / "test-output";
    fs::create_directories(dir);
    std::string path = (dir / "gdi_roundtrip.png").string();
    ASSERT_TRUE(plat::SavePng(c.bitmap(), path));
    HBITMAP back = plat::LoadPngForTests(path);
    ASSERT_NE(back, nullptr);
    int w, h;
    auto px = vextest::BitmapPixels(back, w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(px[0], 0x00FF0000u);
    // Pixels are stored row by row: (4, 2) is at 2 * 5 + 4 = 14.
    EXPECT_EQ(px[14], 0x00010203u);
    DeleteObject(back);
    EXPECT_EQ(plat::LoadPngForTests((dir / "missing.png").string()), nullptr);
    EXPECT_FALSE(plat::SavePng(c.bitmap(), (dir / "no-such-dir" / "x.png").string()));
}

// The reference is exact: drawing is deterministic. Set VEXEDIT_UPDATE_REFERENCES=1 to rewrite it.
TEST(GdiPng, ASmallDrawingMatchesItsReferenceImage)
{
    Canvas c(64, 48);
    DrawScene(c.dc());
    EXPECT_TRUE(vextest::CompareWithReference(c.bitmap(), "tests/platform/gdi/fixtures/gdi_scene.png", 0));
}
