// The frame paint manager of the skinned themes over a fake frame hook: the window region, the
// border columns, the caption strip and its states, the caption buttons' glyphs by width and state,
// the caption text split under FWS_ADDTOTITLE, the small icon's fallbacks and the caption font.
#include "tests/toolkit/themes/Office2007ThemeSupport.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserSettings.h"
#include "tests/support/commandbars/FakeFrameHook.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ReferenceImages.h"

#include <atomic>
#include <set>
#include <thread>

namespace themetest
{
namespace
{

using imageset::Piece;

using cbtest::CFakeFrameHook;

// Sets up the theme and its frame paint manager for each test and owns the windows the tests open.
// Both pointers are borrowed from the theme in use and are not released here.
class Office2007Frame : public Office2007Test
{
protected:
    void SetUp() override
    {
        Office2007Test::SetUp();
        m_pTheme = UseOffice2007();
        m_pFrame = m_pTheme->GetFramePaintManager();
    }
    void TearDown() override
    {
        // The windows go before the base class takes down the rest of the set-up.
        for (HWND hWnd : m_windows)
            ::DestroyWindow(hWnd);
        Office2007Test::TearDown();
    }
    // Opens a window that TearDown destroys. The style is written after creation because
    // TestWindow takes only the extended one, and it replaces the whole style.
    HWND Window(DWORD dwStyle, DWORD dwExStyle = 0, CRect rc = CRect(0, 0, 200, 150), LPCSTR lpszText = "Frame")
    {
        HWND hWnd = tktest::TestWindow(dwExStyle, rc, lpszText);
        ::SetWindowLong(hWnd, GWL_STYLE, (LONG)dwStyle);
        m_windows.push_back(hWnd);
        return hWnd;
    }
    // Turns a pixel back into the image, state and piece it was coded with, as text that compares
    // directly with Coded().
    std::string At(tktest::MemoryDC& dc, int x, int y) { return Describe(DecodeAt(dc, x, y)); }

    CXTPOffice2007Theme* m_pTheme = nullptr;
    CXTPFramePaintManager* m_pFrame = nullptr;
    std::vector<HWND> m_windows;
};

// ---- region ----

TEST_F(Office2007Frame, RegionCutsTheTopCornersAndTheBottomOnesOnlyBesideAStatusBar)
{
    const int w = 200, h = 150;
    // The top corners lose 4, 2, 1 and 1 pixels in rows 0 to 3 and nothing from row 4 on. The
    // points lie on both sides of each step, so a cut that is off by one pixel fails.
    const std::vector<CPoint> topIn = {{4, 0}, {195, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}, {199, 4}};
    const std::vector<CPoint> topOut = {{3, 0}, {196, 0}, {1, 1}, {198, 1}, {0, 2}, {0, 3}, {199, 3}};
    const std::vector<CPoint> squareBottom = {{0, h - 1}, {w - 1, h - 1}, {0, h - 4}};
    // The stepped bottom mirrors the top: the last row starts at x = 4, the one above at 2, and
    // row h - 4 at 1.
    const std::vector<CPoint> steppedIn = {{1, h - 4}, {2, h - 2}, {4, h - 1}, {w - 5, h - 1}};
    const std::vector<CPoint> steppedOut = {{0, h - 4}, {1, h - 2}, {3, h - 1}, {w - 4, h - 1}, {0, h - 1}};
    struct Case
    {
        const char* name;
        BOOL bMaximized, bStatusBar, bFrameStatusBar;
        int nBorder;
        bool bStepped;
    };
    // The bottom is stepped only when the status bar is visible, joining is switched on and the
    // border is at least 4. Each of the middle rows takes away one of these conditions, and the
    // last shows that a maximised frame gets no region.
    const Case cases[] = {
        {"plain", FALSE, FALSE, TRUE, 4, false},
        {"status bar, border 4", FALSE, TRUE, TRUE, 4, true},
        {"status bar, border 3", FALSE, TRUE, TRUE, 3, false},
        {"status bar not joined", FALSE, TRUE, FALSE, 4, false},
        {"maximised", TRUE, TRUE, TRUE, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeFrameHook hook;
        hook.m_hWnd = Window(WS_OVERLAPPEDWINDOW | (c.bMaximized ? WS_MAXIMIZE : 0));
        hook.m_bStatusBar = c.bStatusBar;
        hook.m_nBorder = c.nBorder;
        // The paint manager is shared by all the cases, so the flag is set afresh for each one.
        m_pFrame->m_bFrameStatusBar = c.bFrameStatusBar;
        HRGN hRgn = m_pFrame->CalcFrameRegion(&hook, w, h);
        if (c.bMaximized)
        {
            // No region means the window keeps its full rectangle, so there are no points to test
            // and nothing to delete.
            EXPECT_EQ(hRgn, (HRGN)NULL);
            continue;
        }
        ASSERT_NE(hRgn, (HRGN)NULL);
        for (CPoint pt : topIn)
            EXPECT_TRUE(::PtInRegion(hRgn, pt.x, pt.y)) << pt.x << "," << pt.y;
        for (CPoint pt : topOut)
            EXPECT_FALSE(::PtInRegion(hRgn, pt.x, pt.y)) << pt.x << "," << pt.y;
        for (CPoint pt : c.bStepped ? steppedIn : squareBottom)
            EXPECT_TRUE(::PtInRegion(hRgn, pt.x, pt.y)) << pt.x << "," << pt.y;
        if (c.bStepped)
        {
            for (CPoint pt : steppedOut)
                EXPECT_FALSE(::PtInRegion(hRgn, pt.x, pt.y)) << pt.x << "," << pt.y;
        }
        // The region ends at the window's width: x = w is the first column outside it.
        EXPECT_FALSE(::PtInRegion(hRgn, w, h / 2));
        ::DeleteObject(hRgn);
    }
}

// ---- borders and caption strip ----

TEST_F(Office2007Frame, BorderColumnsBottomRowsAndTheCaptionStripPerActiveState)
{
    for (BOOL bActive : {TRUE, FALSE})
        for (BOOL bMaximized : {FALSE, TRUE})
        {
            SCOPED_TRACE(std::string(bActive ? "active" : "inactive") + (bMaximized ? " maximised" : ""));
            CFakeFrameHook hook;
            hook.m_hWnd = Window(WS_OVERLAPPEDWINDOW | (bMaximized ? WS_MAXIMIZE : 0));
            hook.m_bActive = bActive;
            hook.m_nBorder = 5;
            tktest::MemoryDC dc(200, 150);
            m_pFrame->DrawFrame(dc.dc(), &hook);
            const std::string set = bActive ? "BorderActive" : "BorderInactive";
            for (int x = 0; x < 5; ++x)
            {
                // The INI has four border colours for five columns, so columns 3 and 4 share the
                // last: x = 0, 1, 2, 3, 4 take the colours 0, 1, 2, 3, 3. The right side runs
                // inwards from x = 199 in the same order.
                const COLORREF clr = CodedKey("Window", set + std::to_string(std::min(x, 3)));
                EXPECT_EQ(Color(dc.Pixel(x, 80)), Color(clr)) << "left column " << x;
                EXPECT_EQ(Color(dc.Pixel(199 - x, 80)), Color(clr)) << "right column " << x;
            }
            // Row 146 is three rows above the window's last row and has colour 3, as column 3
            // does.
            EXPECT_EQ(Color(dc.Pixel(100, 146)), Color(CodedKey("Window", set + "3")));
            // The outermost row has colour 0, except in an active maximised frame, where it takes
            // the inner colour 3.
            EXPECT_EQ(Color(dc.Pixel(100, 149)), Color(CodedKey("Window", set + (bActive && bMaximized ? "3" : "0"))));
            EXPECT_EQ(dc.Pixel(100, 80), RGB(1, 2, 3)) << "the client area is left alone";
            // The caption strip: the corner images at their own width, the centre between.
            const int nState = bActive ? 0 : 1;
            EXPECT_EQ(At(dc, 3, 12), Coded("FRAMETOPLEFT", nState));
            EXPECT_EQ(At(dc, 196, 12), Coded("FRAMETOPRIGHT", nState));
            // Rows 2, 12 and 21 fall into the top margin, the stretched middle and the bottom
            // margin of the centre image.
            EXPECT_EQ(At(dc, 100, 2), Coded("FRAMETOPCENTER", nState, Piece::Top));
            EXPECT_EQ(At(dc, 100, 12), Coded("FRAMETOPCENTER", nState));
            EXPECT_EQ(At(dc, 100, 21), Coded("FRAMETOPCENTER", nState, Piece::Bottom));
        }
}

// With m_bSystemCaption off, DrawFrame paints the side borders and a thin strip along the top, and
// leaves the rest of the caption's area untouched.
TEST_F(Office2007Frame, UnderARibbonCaptionOnlyTheTopBorderStrip)
{
    CFakeFrameHook hook;
    hook.m_hWnd = Window(WS_OVERLAPPEDWINDOW);
    hook.m_bSystemCaption = FALSE;
    hook.m_nBorder = 4;
    tktest::MemoryDC dc(200, 150);
    m_pFrame->DrawFrame(dc.dc(), &hook);
    EXPECT_EQ(At(dc, 1, 12), Coded("FRAMETOPLEFT", 0)) << "the left piece's first columns";
    EXPECT_EQ(At(dc, 198, 12), Coded("FRAMETOPRIGHT", 0)) << "the right piece's last columns";
    // Only the image's name is compared, as the strip shows just a part of the centre image.
    EXPECT_EQ(DecodeAt(dc, 100, 1).image, "FRAMETOPCENTER");
    EXPECT_EQ(dc.Pixel(100, 12), RGB(1, 2, 3)) << "the ribbon draws the caption";
    // Beyond the border of 4, so the left corner image must not show at its full width here.
    EXPECT_EQ(dc.Pixel(10, 12), RGB(1, 2, 3));
}

TEST_F(Office2007Frame, AStatusBarJoinsTheFrameWithItsPieces)
{
    CFakeFrameHook hook;
    hook.m_hWnd = Window(WS_OVERLAPPEDWINDOW);
    hook.m_bStatusBar = TRUE;
    hook.m_nStatusHeight = 22;
    m_pFrame->m_bFrameStatusBar = TRUE;
    for (BOOL bActive : {TRUE, FALSE})
    {
        // Only the corner pieces and the border columns follow the active state; the light and
        // dark status bar pieces stay in state 0.
        hook.m_bActive = bActive;
        tktest::MemoryDC dc(200, 150);
        m_pFrame->DrawFrame(dc.dc(), &hook);
        // Bottom at 146; the status bar's rows 124 ... 145, its pieces from 123.
        EXPECT_EQ(At(dc, 1, 130), Coded("STATUSBARLIGHT", 0));
        EXPECT_EQ(At(dc, 198, 130), Coded("STATUSBARDARK", 0));
        EXPECT_EQ(At(dc, 4, 146), Coded("FRAMEBOTTOMLEFT", bActive ? 0 : 1));
        EXPECT_EQ(At(dc, 195, 146), Coded("FRAMEBOTTOMRIGHT", bActive ? 0 : 1));
        EXPECT_EQ(Color(dc.Pixel(0, 100)), Color(CodedKey("Window", bActive ? "BorderActive0" : "BorderInactive0")));
    }
    // A thin border: no corner pieces.
    hook.m_nBorder = 3;
    tktest::MemoryDC thin(200, 150);
    m_pFrame->DrawFrame(thin.dc(), &hook);
    // With a border of 3 this pixel may show anything but the corner image, the same limit at
    // which the region keeps its square bottom.
    EXPECT_NE(DecodeAt(thin, 4, 148).image, "FRAMEBOTTOMLEFT");
}

// ---- caption buttons ----

TEST_F(Office2007Frame, CaptionButtonGlyphsByWidthAndCommandAndStates)
{
    struct Width
    {
        int cx, nGlyph;
    };
    // The widths sit on both sides of each change: 14 still takes the 13 pixel glyph, 15 to 26 the
    // 17 pixel one, and 27 the 23 pixel one. Command 0 stands for an unknown command and gets the
    // restore glyph.
    for (const Width& w : {Width{14, 13}, Width{15, 17}, Width{26, 17}, Width{27, 23}})
        for (const auto& [nCommand, name] : std::vector<std::pair<UINT, std::string>>{{SC_CLOSE, "CLOSE"},
                                                                                      {SC_MINIMIZE, "MINIMIZE"},
                                                                                      {SC_MAXIMIZE, "MAXIMIZE"},
                                                                                      {SC_RESTORE, "RESTORE"},
                                                                                      {0, "RESTORE"}})
        {
            tktest::MemoryDC dc(40, 40);
            m_pFrame->DrawFrameCaptionButton(dc.dc(), CRect(0, 0, w.cx, 30), nCommand, FALSE, FALSE, TRUE);
            // The glyph is centred, so the button's middle pixel belongs to it at each of the
            // widths.
            EXPECT_EQ(At(dc, w.cx / 2, 15), Coded("FRAMECAPTION" + name + std::to_string(w.nGlyph), 0))
                << w.cx << " " << name;
        }

    struct State
    {
        BOOL bHot, bPressed, bActive;
        int nGlyph, nBack; // -1: no background
    };
    // Hot or pressed alone gives glyph 1 on background 0, and both together glyph 2 on background
    // 1. An inactive frame has glyph 3 throughout, yet the background still follows hot and
    // pressed.
    for (const State& s :
         {State{FALSE, FALSE, TRUE, 0, -1}, State{TRUE, FALSE, TRUE, 1, 0}, State{FALSE, TRUE, TRUE, 1, 0},
          State{TRUE, TRUE, TRUE, 2, 1}, State{TRUE, TRUE, FALSE, 3, 1}, State{FALSE, FALSE, FALSE, 3, -1}})
    {
        // The trace reads as three digits: 110 is hot and pressed in an inactive frame.
        SCOPED_TRACE(std::to_string(s.bHot) + std::to_string(s.bPressed) + std::to_string(s.bActive));
        tktest::MemoryDC dc(40, 40);
        m_pFrame->DrawFrameCaptionButton(dc.dc(), CRect(0, 0, 20, 30), SC_CLOSE, s.bHot, s.bPressed, s.bActive);
        EXPECT_EQ(At(dc, 10, 15), Coded("FRAMECAPTIONCLOSE17", s.nGlyph));
        if (s.nBack < 0)
        {
            EXPECT_EQ(dc.Pixel(0, 15), RGB(1, 2, 3)) << "no background";
        }
        else
        {
            // Column 0 lies left of the centred glyph, so it shows the background's own left
            // margin.
            EXPECT_EQ(At(dc, 0, 15), Coded("FRAMECAPTIONBUTTON", s.nBack, Piece::Left));
        }
    }
}

// ---- caption text ----

class Office2007CaptionText : public Office2007Frame
{
protected:
    // A frame window titled "App" whose caption reads "Document - App".
    CFrameWnd* Frame(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        // Not deleted here: a CFrameWnd deletes itself when its window is destroyed, which
        // TearDown does through the stored handle.
        auto* pFrame = new CFrameWnd;
        EXPECT_TRUE(
            pFrame->Create(nullptr, "Document - App", dwStyle, CRect(0, 0, 300, 100), nullptr, nullptr, dwExStyle));
        // Create took the whole text as the frame's title too. Setting it to "App" leaves the
        // window text alone, and the two now differ as they do with a document open.
        pFrame->SetTitle("App");
        m_windows.push_back(pFrame->GetSafeHwnd());
        return pFrame;
    }
    // The pixels of each colour in the strip.
    static std::map<COLORREF, int> Colours(tktest::MemoryDC& dc, int nRight)
    {
        // Callers look colours up with operator[], which gives 0 for a colour that was not drawn.
        std::map<COLORREF, int> counts;
        for (int x = 0; x < nRight; ++x)
            for (int y = 0; y < 20; ++y)
                counts[dc.Pixel(x, y)]++;
        return counts;
    }
};

TEST_F(Office2007CaptionText, TheFrameTitleTakesItsOwnColourOnlyWhileActive)
{
    const COLORREF clrActive = CodedKey("Window", "CaptionTextActive");
    const COLORREF clrInactive = CodedKey("Window", "CaptionTextInActive");
    const COLORREF clrTitle = CodedKey("Window", "CaptionTextActiveTitle");
    struct Case
    {
        const char* name;
        DWORD dwStyle, dwExStyle;
        BOOL bActive;
        int nRight;
        bool bText, bTitle, bInactive;
    };
    // The split into two colours needs an active frame, FWS_ADDTOTITLE and a left-to-right layout.
    // Without one of the last two the whole text takes the active colour; an inactive frame uses
    // the inactive colour for all of it.
    const Case cases[] = {
        {"active", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, 0, TRUE, 300, true, true, false},
        {"inactive", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, 0, FALSE, 300, false, false, true},
        {"without FWS_ADDTOTITLE", WS_OVERLAPPEDWINDOW, 0, TRUE, 300, true, false, false},
        {"right to left", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, WS_EX_LAYOUTRTL, TRUE, 300, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a new frame, since the styles are given at creation.
        CFrameWnd* pFrame = Frame(c.dwStyle, c.dwExStyle);
        tktest::MemoryDC dc(300, 20);
        m_pFrame->DrawCaptionText(dc.dc(), CRect(0, 0, c.nRight, 20), pFrame, c.bActive);
        auto counts = Colours(dc, 300);
        EXPECT_EQ(counts[clrActive] > 0, c.bText);
        EXPECT_EQ(counts[clrTitle] > 0, c.bTitle);
        EXPECT_EQ(counts[clrInactive] > 0, c.bInactive);
    }

    // The title starts right of the first part; it is left out when it would start within 5 pixels
    // of the right edge.
    CFrameWnd* pFrame = Frame(WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
    CClientDC measure(pFrame);
    // The first part must be measured in the font DrawCaptionText uses, or the limits below would
    // be off by some pixels.
    CFont* pOld = measure.SelectObject(&m_pFrame->m_fntFrameCaption);
    const int nFirst = measure.GetTextExtent("Document - ").cx;
    measure.SelectObject(pOld);
    // Two right edges one pixel apart. If the first part is 60 wide, the title would start at 62:
    // an edge at 68 leaves 6 pixels and the title is drawn, one at 67 leaves 5 and it is dropped.
    for (int nRight : {nFirst + 2 + 6, nFirst + 2 + 5})
    {
        tktest::MemoryDC dc(300, 20);
        m_pFrame->DrawCaptionText(dc.dc(), CRect(0, 0, nRight, 20), pFrame, TRUE);
        auto counts = Colours(dc, 300);
        EXPECT_EQ(counts[clrTitle] > 0, nRight > nFirst + 2 + 5) << nRight;
        // Starts at the canvas width, which stands for no title pixel found.
        int nLeftmostTitle = 300;
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 20; ++y)
                if (dc.Pixel(x, y) == clrTitle)
                    nLeftmostTitle = std::min(nLeftmostTitle, x);
        if (counts[clrTitle] > 0)
        {
            // Not an exact match, because the first letter may have empty columns before its ink.
            EXPECT_GE(nLeftmostTitle, nFirst + 2);
        }
    }
}

// ---- icons ----

LRESULT CALLBACK DragIconProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answers only the drag icon query; the other messages get their default handling, so
    // WM_GETICON still reports no icon.
    if (message == WM_QUERYDRAGICON)
        return (LRESULT)::LoadIcon(NULL, IDI_APPLICATION);
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(Office2007Frame, SmallIconFallbacks)
{
    const HICON hOwn = ::LoadIcon(NULL, IDI_QUESTION);
    HWND hWithIcon = Window(WS_OVERLAPPEDWINDOW);
    ::SendMessage(hWithIcon, WM_SETICON, ICON_SMALL, (LPARAM)hOwn);
    // An icon set with WM_SETICON is returned as it is, before any fallback.
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(hWithIcon), hOwn);

    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(Window(WS_POPUP | WS_CAPTION)), (HICON)NULL) << "no system menu";
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(Window(WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW)), (HICON)NULL);
    // This one has a system menu, but WS_DLGFRAME without WS_BORDER is a dialog frame and not a
    // full caption.
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(Window(WS_POPUP | WS_DLGFRAME | WS_SYSMENU)), (HICON)NULL);
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(Window(WS_OVERLAPPEDWINDOW, WS_EX_DLGMODALFRAME)), (HICON)NULL);
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(Window(WS_OVERLAPPEDWINDOW)), ::LoadIcon(NULL, IDI_WINLOGO))
        << "a frame without icons and no drag icon";

    // The same style as the frame before it, so only the answer to WM_QUERYDRAGICON makes the
    // difference between the two results.
    HWND hDrag = Window(WS_OVERLAPPEDWINDOW);
    ::SetWindowLongPtr(hDrag, GWLP_WNDPROC, (LONG_PTR)&DragIconProc);
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(hDrag), ::LoadIcon(NULL, IDI_APPLICATION));

    // The large icon does not fall back to the small one; it stays NULL until ICON_BIG is set.
    EXPECT_EQ(CXTPFramePaintManager::GetFrameLargeIcon(hWithIcon), (HICON)NULL) << "only a small one was set";
    ::SendMessage(hWithIcon, WM_SETICON, ICON_BIG, (LPARAM)hOwn);
    EXPECT_EQ(CXTPFramePaintManager::GetFrameLargeIcon(hWithIcon), hOwn);
}

// A frame on another thread that is slow to answer for its drag icon: after 100 ms of the virtual
// clock the system's application icon stands in.
LRESULT CALLBACK SlowDragIconProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYDRAGICON)
    {
        ::Sleep(1000);
        // This answer comes after 1000 ms, ten times the limit, and must not be the icon the
        // caller gets.
        return (LRESULT)::LoadIcon(NULL, IDI_APPLICATION);
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(Office2007Frame, ASlowFrameGetsTheApplicationIconAfterTheDragIconTimeOut)
{
    // Must come before the worker starts, so that its Sleep and the caller's time-out run on the
    // same clock.
    plat::Clock::UseVirtual();
    std::atomic<HWND> hSlow{nullptr};
    std::atomic<DWORD> nThread{0};
    std::atomic<bool> bDone{false};
    std::thread worker(
        [&]
        {
            // Paired with UnregisterCurrentThread at the end of the worker, after its window is
            // gone.
            plat::RegisterCurrentThread();
            HWND hWnd = tktest::TestWindow(0, CRect(0, 0, 50, 50), "Slow");
            ::SetWindowLong(hWnd, GWL_STYLE, WS_OVERLAPPEDWINDOW);
            ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)&SlowDragIconProc);
            nThread = ::GetCurrentThreadId();
            // Stored last. The test waits for this handle, so once it is seen the window procedure
            // is in place and nThread is valid for PostThreadMessage.
            hSlow = hWnd;
            MSG msg;
            // Ends on 0, which is WM_QUIT, and also on -1, which GetMessage returns on an error.
            while (::GetMessage(&msg, NULL, 0, 0) > 0)
                ::DispatchMessage(&msg);
            ::DestroyWindow(hWnd);
            plat::UnregisterCurrentThread();
            bDone = true;
        });
    while (!hSlow)
        std::this_thread::yield();
    // Read only after the worker's window exists, so that setting it up does not count towards the
    // wait.
    const uint64_t nStart = plat::Clock::NowMs();
    // The time-out gives IDI_WINLOGO, the icon of a frame that has no drag icon, while the late
    // answer would have been IDI_APPLICATION.
    EXPECT_EQ(CXTPFramePaintManager::GetFrameSmallIcon(hSlow), ::LoadIcon(NULL, IDI_WINLOGO));
    // An exact comparison is possible only because the clock is virtual; real time would add some
    // scheduling delay.
    EXPECT_EQ(plat::Clock::NowMs(), nStart + 100) << "it waited its 100 ms";
    ::PostThreadMessage(nThread, WM_QUIT, 0, 0);
    // Waiting on the platform's clock lets the frame finish its late answer.
    while (!bDone)
        ::Sleep(10);
    worker.join();
    // Only after the join, so that the worker does not see the clock change under its Sleep.
    plat::Clock::UseReal();
}

// On a mirrored caption the small icon keeps its own orientation.
TEST_F(Office2007Frame, TheSmallIconKeepsItsOrientationOnAMirroredCaption)
{
    // An icon red in its left half, blue in its right.
    gditest::Canvas colour(16, 16, RGB(255, 0, 0));
    ::FillRect(colour.dc(), CRect(8, 0, 16, 16), (HBRUSH)::GetStockObject(WHITE_BRUSH));
    CBrush blue(RGB(0, 0, 255));
    ::FillRect(colour.dc(), CRect(8, 0, 16, 16), (HBRUSH)blue.GetSafeHandle());
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    // Detach hands the bitmap over to the test, which then has to delete it.
    HBITMAP hColour = colour.Detach();
    ICONINFO info{TRUE, 0, 0, hMask, hColour};
    // CreateIconIndirect copies both bitmaps, so they can be deleted at once while the icon lives
    // on until DestroyIcon.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hMask);
    ::DeleteObject(hColour);

    CFakeFrameHook hook;
    hook.m_hWnd = Window(WS_OVERLAPPEDWINDOW);
    ::SendMessage(hook.m_hWnd, WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
    for (DWORD dwLayout : {DWORD(0), DWORD(LAYOUT_RTL)})
    {
        SCOPED_TRACE(dwLayout);
        tktest::MemoryDC dc(200, 150);
        ::SetLayout(dc.hdc(), dwLayout);
        // Drawn under the layout being tested. The layout is set back to 0 afterwards, so that the
        // pixels are read in plain left-to-right coordinates.
        m_pFrame->DrawFrame(dc.dc(), &hook);
        ::SetLayout(dc.hdc(), 0);
        // Logical x 7 ... 23 at the caption's middle (border 4, caption 23: rows 4 ... 23).
        const int nLeft = dwLayout ? 200 - 23 : 7;

        // Red is still on the left in both layouts. Had the icon been mirrored with the caption, x
        // = 179 would be blue and x = 190 red.
        EXPECT_EQ(Color(dc.Pixel(nLeft + 2, 13)), Color(RGB(255, 0, 0)));
        EXPECT_EQ(Color(dc.Pixel(nLeft + 13, 13)), Color(RGB(0, 0, 255)));
    }
    ::DestroyIcon(hIcon);
}

// ---- caption font ----

TEST_F(Office2007Frame, CaptionFontRules)
{
    // Reads the font anew at each call, because RefreshMetrics may have rebuilt it in between.
    auto logFont = [&]()
    {
        LOGFONT lf{};
        m_pFrame->m_fntFrameCaption.GetLogFont(&lf);
        return lf;
    };
    auto setCaptionFont = [](const char* face, int height)
    {
        plat::SystemSettings settings = plat::GetSystemSettings();
        // Weight 700 is bold on purpose: the check for FW_NORMAL below shows that the system's
        // weight is not taken over.
        settings.captionFont = plat::FontSpec{face, height, 700, false};
        plat::ChangeSystemSettings(settings);
    };
    struct Case
    {
        int nSystem, nExpected;
    };
    // Negative heights smaller than 11 pixels are raised to -11, so -10 and -1 both end there
    // while -14 stays. A positive height passes through unchanged.
    for (const Case& c : {Case{-10, -11}, Case{-1, -11}, Case{-11, -11}, Case{-14, -14}, Case{12, 12}})
    {
        setCaptionFont("Tahoma", c.nSystem);
        m_pFrame->RefreshMetrics();
        EXPECT_EQ(logFont().lfHeight, c.nExpected) << c.nSystem;
        EXPECT_EQ(logFont().lfWeight, FW_NORMAL);
    }

    // The owner's face when installed, else the system's.
    setCaptionFont("Arial", -12);
    // Tahoma may not be installed where the test runs, so the expected face is decided by the same
    // FontExists query.
    m_pTheme->m_strStandardFace = "Tahoma";
    m_pFrame->RefreshMetrics();
    EXPECT_STREQ(logFont().lfFaceName, CXTPPaintManager::FontExists("Tahoma") ? "Tahoma" : "Arial");
    m_pTheme->m_strStandardFace = "No Such Face";
    m_pFrame->RefreshMetrics();
    EXPECT_STREQ(logFont().lfFaceName, "Arial");

    // ClearType only when asked for.
    m_pTheme->m_bClearTypeTextQuality = TRUE;
    m_pFrame->RefreshMetrics();
    // Asking for ClearType is not enough: where the system does not support it the quality stays
    // 0, the default.
    EXPECT_EQ(logFont().lfQuality, XTPOSVersionInfo()->IsClearTypeTextQualitySupported() ? CLEARTYPE_QUALITY : 0);

    // A font the application set stays.
    LOGFONT lfOwn{};
    // Differs from the system's -12, so the last check can tell a kept font from a rebuilt one.
    lfOwn.lfHeight = -20;
    strcpy(lfOwn.lfFaceName, "Arial");
    m_pFrame->m_fntFrameCaption.SetCustomFont(&lfOwn);
    m_pFrame->RefreshMetrics();
    EXPECT_EQ(logFont().lfHeight, -20);
}

} // namespace
} // namespace themetest

namespace themetest
{
namespace
{

// A frame of 320 x 200 drawn with the look set: caption with icon, text and buttons, borders, a
// status bar joining the frame and the workspace in the client area; active or inactive.
HBITMAP RenderFrame(const vextest::ReferenceCase& c)
{
    // The case name selects the state; the other registered name, frame_inactive, gives FALSE.
    const BOOL bActive = c.name == "frame_active";
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    CXTPPaintManager::SetTheme(xtpThemeOffice2007);
    auto* pTheme = static_cast<CXTPOffice2007Theme*>(XTPPaintManager());
    CXTPFramePaintManager* pFrame = pTheme->GetFramePaintManager();
    pFrame->m_bFrameStatusBar = TRUE;

    auto* pWnd = new CFrameWnd;
    if (!pWnd->Create(nullptr, "Level1 - Editor", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 320, 200)))
        return nullptr;
    // With FWS_ADDTOTITLE and this title the active caption is drawn in two parts, "Level1 - " and
    // "Editor", each in its own colour.
    pWnd->SetTitle("Editor");
    ::SendMessage(pWnd->GetSafeHwnd(), WM_SETICON, ICON_SMALL, (LPARAM)::LoadIcon(NULL, IDI_APPLICATION));

    CFakeFrameHook hook;
    hook.m_hWnd = pWnd->GetSafeHwnd();
    hook.m_bActive = bActive;
    hook.m_nBorder = 4;
    // The caption height the hook reports includes the top border of 4.
    hook.m_nCaption = pFrame->m_nFrameCaptionHeight + 4;
    hook.m_bStatusBar = TRUE;
    hook.m_nStatusHeight = 22;
    const UINT commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (int i = 0; i < 3; ++i)
    {
        XTP_FRAME_CAPTION_BUTTON button;
        // Buttons are 20 wide with a gap of 1: they start at 252, 273 and 294, and the last ends
        // at 314, inside the right border at 316.
        button.rc = CRect(252 + 21 * i, 5, 252 + 21 * i + 20, 22);
        button.nCommand = commands[i];
        // One button for each look: minimise plain, maximise hot, close pressed.
        button.bHot = i == 1;
        button.bPressed = i == 2;
        hook.m_buttons.push_back(button);
    }

    gditest::Canvas canvas(320, 200, RGB(255, 255, 255));
    CDC* pDC = CDC::FromHandle(canvas.dc());
    // The workspace ends at 174, where the status bar's 22 rows begin; these end at 196 and leave
    // the bottom border its 4 rows.
    pTheme->FillWorkspace(pDC, CRect(4, hook.m_nCaption, 316, 174));
    CXTPStatusBar statusBar;
    statusBar.SetClientRect(CRect(4, 174, 316, 196));
    pTheme->FillStatusBar(pDC, &statusBar);
    pTheme->DrawStatusBarGripper(pDC, statusBar.GetClientRect());
    // Comes after the workspace and the status bar, because the frame's status bar pieces reach
    // into the client area and would otherwise be painted over.
    pFrame->DrawFrame(pDC, &hook);
    // Destroying the window also deletes the CFrameWnd, and the hook's handle goes stale, so this
    // must follow the last drawing.
    pWnd->DestroyWindow();
    // The caller takes over the bitmap; the canvas no longer owns it.
    return canvas.Detach();
}

// The constant exists for its initialiser, which registers one image test for each case name
// during static initialisation, before the tests run.
const int kFrameCases = vextest::RegisterReferenceImageTests<ThemeTest>(
    "Office2007FrameLooksAsBefore", {"tests/toolkit/themes/fixtures/frame", 0, "", {"frame_active", "frame_inactive"}},
    RenderFrame);

} // namespace
} // namespace themetest
