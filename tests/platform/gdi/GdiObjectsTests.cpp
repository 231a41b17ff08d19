// Handles, stock objects, bitmaps, DCs, saved states and coordinate mapping.
#include "tests/support/platform/GdiTestSupport.h"

#include "platform/gdi/GdiInternal.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace gditest;

// Exercises the GDI object layer through its public calls: tests create DCs, bitmaps, pens,
// brushes and fonts, then read the outcome back from pixels, GetObject or return values. An object
// is normally selected out of its DC before it is deleted, because a bitmap still selected refuses
// to go. Some tests step below the API into plat:: to watch a DC object's lifetime, change the
// screen's size and depth, or draw on a surface. Those screen settings outlast the test's DC, so
// the test that changes them puts them back.
TEST(GdiObjects, StockObjectsAreSharedAndSurviveDeleteObject)
{
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), DWORD(OBJ_BRUSH));
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, DC_BRUSH})
        EXPECT_EQ(GetObjectType(GetStockObject(i)), DWORD(OBJ_BRUSH)) << i;
    for (int i : {WHITE_PEN, BLACK_PEN, NULL_PEN, DC_PEN})
        EXPECT_EQ(GetObjectType(GetStockObject(i)), DWORD(OBJ_PEN)) << i;
    for (int i : {DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT, OEM_FIXED_FONT, DEVICE_DEFAULT_FONT,
                  SYSTEM_FIXED_FONT})
        EXPECT_EQ(GetObjectType(GetStockObject(i)), DWORD(OBJ_FONT)) << i;
    // Index 9 is a gap in the numbering, between NULL_PEN (8) and OEM_FIXED_FONT (10), so it
    // yields null and not a neighbour.
    EXPECT_EQ(GetStockObject(9), nullptr);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfEachKind)
{
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    // The DC still holds its defaults, so the first selection of each kind hands back the stock
    // pen and brush.
    EXPECT_EQ(SelectObject(c.dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(c.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BITMAP), c.bitmap());
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(BLACK_PEN)), pen);
    // A region selected becomes the clip, and the call answers the region's type.
    HRGN rgn = CreateRectRgn(1, 1, 3, 3);
    // The result is a region type and not a handle, so it must not be selected back later as an
    // old object would be.
    EXPECT_EQ(SelectObject(c.dc(), rgn), reinterpret_cast<HGDIOBJ>(SIMPLEREGION));
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 1);
    // Right edges are exclusive: the clip covers columns 1 and 2, and the box reports 3.
    EXPECT_EQ(box.right, 3);
    // Frees the brush for deletion; the pen was already replaced when the stock black one went
    // back in.
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(rgn);
}

TEST(GdiObjects, AFreshMemoryDcHoldsAMonoBitmapSoCompatibleBitmapsAreMono)
{
    // CreateCompatibleBitmap follows the bitmap held by the DC it is given, and a new memory DC
    // starts with a monochrome one.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(mem, 8, 8);
    BITMAP bm{};
    ASSERT_EQ(GetObject(mono, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2); // device bitmap rows are word aligned

    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 8, 8);
    ASSERT_EQ(GetObject(colour, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A bitmap lives in one DC at a time, and cannot be deleted while selected.
    HGDIOBJ old = SelectObject(mem, colour);
    HDC other = CreateCompatibleDC(nullptr);
    // Null means the selection was refused, as the bitmap is still held by the first DC.
    EXPECT_EQ(SelectObject(other, colour), nullptr);
    EXPECT_FALSE(DeleteObject(colour));
    // Putting the old bitmap back releases the colour one, so the delete that failed a moment ago
    // now succeeds.
    SelectObject(mem, old);
    EXPECT_TRUE(DeleteObject(colour));
    DeleteDC(other);
    DeleteDC(mem);
    DeleteDC(screen);
    DeleteObject(mono);
}

TEST(GdiObjects, DibSectionsKeepALiveBitsPointerTopDownAndBottomUp)
{
    // The sign goes into biHeight: negative asks for top-down rows, positive for bottom-up ones.
    for (int sign : {-1, 1})
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, sign * 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bmp, nullptr);
        static_cast<uint32_t*>(bits)[0] = 0x00112233; // first row of the buffer
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        int firstRowY = sign < 0 ? 0 : 1; // bottom-up buffers start with the bottom row
        EXPECT_EQ(GetPixel(dc, 0, firstRowY), RGB(0x11, 0x22, 0x33)) << sign;
        // Writes to the other picture row, which is the second row of the buffer for both signs: y
        // is 1 top-down and 0 bottom-up.
        SetPixel(dc, 2, 1 - firstRowY, RGB(1, 2, 3));
        // Rows are three 32-bit pixels without padding, so index 3 + 2 is the second row's last
        // pixel. Red sits above green and blue in the stored value, the reverse of a COLORREF.
        EXPECT_EQ(static_cast<uint32_t*>(bits)[3 + 2], 0x00010203u) << sign;
        DIBSECTION ds{};
        ASSERT_EQ(GetObject(bmp, sizeof(ds), &ds), int(sizeof(ds)));
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBmih.biHeight, sign * 2);
        // GetDIBits reads 32-bit rows in the order the header asks for.
        uint32_t out[6] = {};
        BITMAPINFO q{};
        q.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        EXPECT_EQ(GetDIBits(dc, bmp, 0, 2, out, &q, DIB_RGB_COLORS), 2);
        // The query is always top-down, so the index follows the picture row: the pixel is at
        // out[0] for a top-down section and out[3] for a bottom-up one.
        EXPECT_EQ(out[firstRowY * 3], 0x00112233u);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
}

TEST(GdiObjects, GetDibitsWritesOneBitDibsWithABlackAndWhiteTable)
{
    // A mono bitmap keeps its bits; a colour one takes the nearer of black and white.
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, nullptr);
    HBITMAP colour = CreateBitmap(3, 2, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    for (HBITMAP bmp : {mono, colour})
    {
        HGDIOBJ old = SelectObject(dc, bmp);
        // The greys 200 and 100 lie on either side of the midpoint, so the colour bitmap has to
        // choose the nearer end; the mono one gets pure values. Both should give the same bits.
        const COLORREF light = bmp == mono ? RGB(255, 255, 255) : RGB(200, 200, 200);
        const COLORREF dark = bmp == mono ? RGB(0, 0, 0) : RGB(100, 100, 100);
        const COLORREF pixels[6] = {RGB(0, 0, 0), RGB(255, 255, 255), light, dark, RGB(255, 255, 255), RGB(0, 0, 0)};
        for (int i = 0; i < 6; ++i)
            SetPixel(dc, i % 3, i / 3, pixels[i]);
        SelectObject(dc, old);
        // BITMAPINFO has room for one colour entry, but a 1-bit DIB gets a table of two, so the
        // header is followed by space for both.
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD colors[2];
        } info = {};
        info.header = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
        uint8_t bits[8];
        // A non-zero fill exposes bytes the call leaves untouched, the row padding included, since
        // the comparison covers all eight.
        std::memset(bits, 0xAA, sizeof bits);
        ASSERT_EQ(GetDIBits(dc, bmp, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
        // Bottom-up rows of 4 bytes, the first pixel in the top bit.
        const uint8_t expected[8] = {0x40, 0, 0, 0, 0x60, 0, 0, 0};
        EXPECT_EQ(std::memcmp(bits, expected, sizeof bits), 0) << (bmp == mono ? "mono" : "colour");
        // OR gives 0 only if all three channels are 0; the AND below gives 255 only if all three
        // are 255.
        EXPECT_EQ(info.colors[0].rgbRed | info.colors[0].rgbGreen | info.colors[0].rgbBlue, 0);
        EXPECT_EQ(info.colors[1].rgbRed & info.colors[1].rgbGreen & info.colors[1].rgbBlue, 255);
    }
    DeleteDC(dc);
    DeleteObject(mono);
    DeleteObject(colour);
}

TEST(GdiObjects, GetObjectDescribesPensBrushesFontsAndExtendedPens)
{
    HPEN pen = CreatePen(PS_DASH, 1, kRed);
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof(lp), &lp), int(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, kRed);
    LOGBRUSH lb{BS_SOLID, kBlue, 0};
    // An extended pen takes its colour from the LOGBRUSH. The same variable is reused further down
    // to receive the hatch brush's description.
    HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb, 0, nullptr);
    EXPECT_EQ(GetObjectType(ext), DWORD(OBJ_EXTPEN));
    EXTLOGPEN elp{};
    ASSERT_EQ(GetObject(ext, sizeof(elp), &elp), int(sizeof(elp)));
    EXPECT_EQ(elp.elpWidth, 5u);
    EXPECT_EQ(elp.elpColor, kBlue);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, kRed);
    ASSERT_EQ(GetObject(hatch, sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_CROSS));
    LOGFONT lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirect(&lf);
    LOGFONT back{};
    ASSERT_EQ(GetObject(font, sizeof(back), &back), int(sizeof(back)));
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_STREQ(back.lfFaceName, "Tahoma");
    LOGFONTW wide{};
    // One font handle answers both structures: created from the narrow LOGFONT, it also describes
    // itself with a wide face name.
    ASSERT_EQ(GetObjectW(font, sizeof(wide), &wide), int(sizeof(wide)));
    EXPECT_EQ(std::wstring(wide.lfFaceName), L"Tahoma");
    // With no buffer the call returns the size the caller has to provide.
    EXPECT_EQ(GetObject(pen, 0, nullptr), int(sizeof(LOGPEN)));
    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(ext), HGDIOBJ(hatch), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(GdiObjects, SaveDcAndRestoreDcWithAbsoluteAndRelativeLevels)
{
    Canvas c(2, 2);
    SetTextColor(c.dc(), RGB(1, 1, 1));
    int level1 = SaveDC(c.dc());
    SetTextColor(c.dc(), RGB(2, 2, 2));
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(c.dc(), pen);
    int level2 = SaveDC(c.dc());
    SetTextColor(c.dc(), RGB(3, 3, 3));
    SaveDC(c.dc());
    EXPECT_EQ(level2, level1 + 1);
    // Pops the third save, taken while the colour was already 3, so nothing visible changes. The
    // next pop reaches level2, saved with colour 2 and the red pen selected.
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(3, 3, 3));
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(2, 2, 2));
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), pen);
    // An absolute level restores that state and drops it from the stack, leaving nothing for the
    // two calls below, absolute or relative, to restore.
    EXPECT_TRUE(RestoreDC(c.dc(), level1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(c.dc(), 1));
    EXPECT_FALSE(RestoreDC(c.dc(), -1));
    // The restore brought the stock pen back, so this one is no longer selected.
    DeleteObject(pen);
}

TEST(GdiObjects, TheHandleTableServesSeveralThreadsAtOnce)
{
    // The workers count their failures in an atomic, and the main thread makes the assertion after
    // joining them.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    std::vector<HBRUSH> gone[4]; // each thread's brushes, deleted: their handles name nothing after
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t, &failures, &gone]
            {
                for (int i = 0; i < 300; ++i)
                {
                    HDC dc = CreateCompatibleDC(nullptr);
                    HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
                    // The colour carries the thread number and the iteration, so a pixel painted
                    // with another thread's brush would not match.
                    HBRUSH brush = CreateSolidBrush(RGB(t, i & 255, 0));
                    // Each thread appends only to its own vector, so no lock is needed; the main
                    // thread reads them after the joins.
                    gone[t].push_back(brush);
                    HGDIOBJ oldBmp = SelectObject(dc, bmp);
                    HGDIOBJ oldBrush = SelectObject(dc, brush);
                    RECT r{0, 0, 4, 4};
                    FillRect(dc, &r, brush);
                    if (GetPixel(dc, 3, 3) != RGB(t, i & 255, 0))
                        ++failures;
                    SelectObject(dc, oldBrush);
                    SelectObject(dc, oldBmp);
                    if (!DeleteObject(brush) || !DeleteObject(bmp) || !DeleteDC(dc))
                        ++failures;
                }
            });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    // Created before the old handles are checked, so a deleted handle value given out again for
    // this brush would show up as a live object.
    HBRUSH kept = CreateSolidBrush(RGB(1, 2, 3));
    for (const auto& handles : gone)
        for (HBRUSH h : handles)
            ASSERT_EQ(GetObjectType(h), 0u);
    EXPECT_EQ(GetObjectType(kept), DWORD(OBJ_BRUSH));
    DeleteObject(kept);
}

// Each thread keeps the DCs it drew with last; a DC deleted goes at once all the same, and one
// deleted by another thread is unknown to the thread that drew with it.
TEST(GdiObjects, ADeletedDcIsGoneForEveryThreadThatDrewWithIt)
{
    const RECT r{0, 0, 4, 4};
    // The bitmap's handle is not kept; it can be recovered only from the DC's selection, which is
    // why release asks for it before deleting the DC.
    auto drawn = []
    {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateBitmap(4, 4, 1, 32, nullptr));
        return dc;
    };
    auto release = [](HDC dc)
    {
        HGDIOBJ bmp = GetCurrentObject(dc, OBJ_BITMAP);
        EXPECT_TRUE(DeleteDC(dc));
        DeleteObject(bmp);
    };

    // Deleted by the thread that drew with it: the object goes with the handle.
    HDC own = drawn();
    // A weak pointer watches the object without keeping it alive, so expired() shows that no owner
    // is left, including whatever the drawing thread keeps.
    std::weak_ptr<plat::DcObject> ownObject = plat::Find<plat::DcObject>(own, OBJ_DC);
    EXPECT_TRUE(FillRect(own, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    release(own);
    EXPECT_TRUE(ownObject.expired());
    EXPECT_EQ(SetBkMode(own, TRANSPARENT), 0);

    // Deleted by another thread.
    HDC shared = drawn();
    std::weak_ptr<plat::DcObject> sharedObject = plat::Find<plat::DcObject>(shared, OBJ_DC);
    EXPECT_TRUE(FillRect(shared, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    EXPECT_EQ(GetPixel(shared, 1, 1), RGB(255, 255, 255));
    // Joining at once means the delete has finished before this thread, the one that drew with the
    // DC, uses the handle again.
    std::thread([&] { release(shared); }).join();
    EXPECT_EQ(GetObjectType(shared), 0u);
    EXPECT_EQ(GetPixel(shared, 1, 1), CLR_INVALID);
    EXPECT_EQ(SetTextColor(shared, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_FALSE(FillRect(shared, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // Checked after the failed calls on this thread, whereas the first half checks straight after
    // the delete.
    EXPECT_TRUE(sharedObject.expired());
}

TEST(GdiObjects, DeviceCapsReportTheScreenAndTheLowColourSwitch)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    // The screen's size is the display's: put back, or the next screen DC would be made on a
    // surface the next composition replaces.
    const int cx = GetDeviceCaps(dc, HORZRES), cy = GetDeviceCaps(dc, VERTRES);
    // The DC already exists, so the new size has to be read at the time of the query and not
    // stored at creation.
    plat::SetScreenSize(800, 600);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
    plat::SetScreenSize(cx, cy);
    plat::SetScreenBitsPerPixel(8);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    plat::SetScreenBitsPerPixel(32);
    DeleteDC(dc);
}

TEST(GdiObjects, WindowAndViewportOriginsAndExtentsMapLogicalCoordinates)
{
    Canvas c(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    SetViewportOrgEx(c.dc(), 5, 0, nullptr);
    SetWindowOrgEx(c.dc(), 0, -3, nullptr);
    RECT r{0, 0, 2, 2};
    FillRect(c.dc(), &r, red);
    // Device = logical - window origin + viewport origin: x is 0 - 0 + 5 = 5 and y is 0 + 3 + 0 =
    // 3.
    EXPECT_TRUE(c.Covers(kRed, [](int x, int y) { return x >= 5 && x < 7 && y >= 3 && y < 5; }));
    POINT p{0, 0};
    LPtoDP(c.dc(), &p, 1);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 3);
    OffsetViewportOrgEx(c.dc(), 1, 1, nullptr);
    OffsetWindowOrgEx(c.dc(), 1, 0, nullptr);
    p = {1, 0};
    LPtoDP(c.dc(), &p, 1);
    // The origins are now viewport (6, 1) and window (1, -3), so (1, 0) maps to 1 - 1 + 6 = 6 and
    // 0 + 3 + 1 = 4.
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 4);

    c.Fill(kWhite);
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    SetWindowOrgEx(c.dc(), 0, 0, nullptr);
    // The mode comes first because extents can be set only in the isotropic and anisotropic modes.
    // The 2 by 2 rectangle then scales by 3 and 2 to 6 by 4 pixels.
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(c.dc(), 1, 1, nullptr);
    SetViewportExtEx(c.dc(), 3, 2, nullptr);
    FillRect(c.dc(), &r, red);
    EXPECT_TRUE(c.Covers(kRed, [](int x, int y) { return x < 6 && y < 4; }));
    // Isotropic mapping keeps units square: the larger scale gives way.
    SetMapMode(c.dc(), MM_ISOTROPIC);
    SetWindowExtEx(c.dc(), 10, 10, nullptr);
    // The scales would be 20/10 = 2 across and 40/10 = 4 down; the smaller wins, so the height
    // shrinks to 20. The window extent must be set before the viewport's for this adjustment.
    SetViewportExtEx(c.dc(), 20, 40, nullptr);
    SIZE vp;
    GetViewportExtEx(c.dc(), &vp);
    EXPECT_EQ(vp.cx, 20);
    EXPECT_EQ(vp.cy, 20);
    DeleteObject(red);
}

TEST(GdiObjects, RightToLeftLayoutMirrorsDrawingAndBlitsUnlessOrientationIsPreserved)
{
    Canvas c(10, 1);
    HBRUSH red = CreateSolidBrush(kRed);
    SetLayout(c.dc(), LAYOUT_RTL);
    EXPECT_EQ(GetLayout(c.dc()), DWORD(LAYOUT_RTL));
    RECT r{0, 0, 3, 1};
    FillRect(c.dc(), &r, red);
    // Logical column x lands on device column 9 - x, so columns 0 to 2 become 9 to 7.
    EXPECT_TRUE(c.Covers(kRed, [](int x, int) { return x >= 7; }));
    SetPixel(c.dc(), 0, 0, kBlue);
    EXPECT_EQ(c.At(9, 0), kBlue);

    // A two-pixel source [blue, red] lands mirrored in place and in content...
    Canvas src(2, 1);
    SetPixel(src.dc(), 0, 0, kBlue);
    SetPixel(src.dc(), 1, 0, kRed);
    c.Fill(kWhite);
    BitBlt(c.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(9, 0), kBlue);
    EXPECT_EQ(c.At(8, 0), kRed);
    // ...and only in place when bitmaps keep their orientation.
    SetLayout(c.dc(), LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    c.Fill(kWhite);
    BitBlt(c.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY);
    // The block still occupies columns 8 and 9, but its left pixel stays on the left.
    EXPECT_EQ(c.At(8, 0), kBlue);
    EXPECT_EQ(c.At(9, 0), kRed);
    DeleteObject(red);
}

TEST(GdiObjects, SurfaceDcsDrawAtTheirOriginClippedToTheirVisibleRegion)
{
    auto surface = plat::CreateSurface(20, 10);
    HRGN visible = CreateRectRgn(0, 0, 3, 10); // DC coordinates
    HDC dc = plat::CreateSurfaceDC(surface, {10, 2}, 6, 4, visible);
    // The clip still applies to the drawing below, so the DC does not depend on the caller's
    // region handle.
    DeleteObject(visible);
    // Far larger than the DC, so only clipping limits the fill: the region allows 3 columns and
    // the DC's height 4 rows, giving x 10 to 12 and y 2 to 5 on the surface.
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(plat::SurfacePixel(*surface, x, y), (x >= 10 && x < 13 && y >= 2 && y < 6) ? 0x00FFFFFFu : 0u)
                << x << "," << y;
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(box.bottom, 4);
    // A null region lifts the restriction, and the clip box returns to the DC's own width of 6.
    plat::SetDCVisibleRegion(dc, nullptr);
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 6);
    DeleteDC(dc);
}
