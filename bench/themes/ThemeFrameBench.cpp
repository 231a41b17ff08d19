// A full 1280 x 800 frame of command bars painted by each theme into an off-screen bitmap: a menu
// bar of 10 items, two tool bars of 20 buttons with icons, and an open popup menu of 30 items, each
// bar filled, its gripper and separators drawn and every control drawn, as a bar paints itself.
// - Frame/<theme>: the theme's paint (layout done once, outside the timing), themes in the blue
//   colour scheme;
// - FrameFloor: the yardstick: a FillRect of every bar and control rectangle and a DrawText of
//   every caption at the same places, in the same font, into the same bitmap.
// Compare each theme with Frame/0 (the Default theme) and with the floor.
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr UINT kFirstIcon = 3000;

void Start()
{
    static bool bStarted = false;
    if (bStarted)
        return;
    bStarted = true;
    XTPToolkitStartup();
    XTPThemesStartup();
    // Eight 16 x 16 masked icons of their own colours.
    constexpr int nIcons = 8;
    CDC* pScreen = CDC::FromHandle(::GetDC(NULL));
    CDC dc;
    dc.CreateCompatibleDC(pScreen);
    CBitmap strip;
    strip.CreateCompatibleBitmap(pScreen, 16 * nIcons, 16);
    ::ReleaseDC(NULL, pScreen->GetSafeHdc());
    CBitmap* pOld = dc.SelectObject(&strip);
    dc.FillSolidRect(0, 0, 16 * nIcons, 16, RGB(255, 0, 255));
    UINT ids[nIcons];
    for (int i = 0; i < nIcons; ++i)
    {
        ids[i] = kFirstIcon + i;
        dc.FillSolidRect(16 * i + 2, 2, 12, 12, RGB(30 * i, 200 - 20 * i, 120));
    }
    dc.SelectObject(pOld);
    XTPImageManager()->SetMaskColor(RGB(255, 0, 255));
    XTPImageManager()->SetIconsFromBitmap((HBITMAP)strip.GetSafeHandle(), ids, nIcons, CSize(16, 16));
}

struct Canvas
{
    // The bitmap outlives the DC it is selected into: deleted while selected, it would stay.
    CBitmap bitmap;
    CDC dc;
    Canvas()
    {
        CDC* pScreen = CDC::FromHandle(::GetDC(NULL));
        dc.CreateCompatibleDC(pScreen);
        bitmap.CreateCompatibleBitmap(pScreen, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        ::ReleaseDC(NULL, pScreen->GetSafeHdc());
    }
};

// The frame's bars, each a window at its place, laid out once.
struct Frame
{
    CXTPCommandBar menuBar;
    CXTPCommandBar toolBar1;
    CXTPCommandBar toolBar2;
    CXTPCommandBar popup;

    Frame()
    {
        menuBar.SetType(xtpBarTypeMenuBar);
        for (int i = 0; i < 10; ++i)
            Add(menuBar, xtpControlPopup, "&Menu " + std::to_string(i), 0, FALSE);
        for (CXTPCommandBar* pBar : {&toolBar1, &toolBar2})
        {
            for (int i = 0; i < 20; ++i)
            {
                CXTPControl* pControl = Add(*pBar, i % 7 == 6 ? xtpControlSplitButtonPopup : xtpControlButton,
                                            "Tool " + std::to_string(i), kFirstIcon + i % 8, i % 5 == 0);
                pControl->SetStyle(xtpButtonIcon);
                pControl->SetChecked(i == 3);
                pControl->SetEnabled(i != 4);
            }
        }
        popup.SetType(xtpBarTypePopup);
        popup.SetPosition(xtpBarPopup);
        for (int i = 0; i < 30; ++i)
        {
            CXTPControl* pControl = Add(popup, i % 10 == 9 ? xtpControlPopup : xtpControlButton,
                                        "Menu item &" + std::to_string(i) + "\tCtrl+" + std::to_string(i),
                                        i % 3 ? 0 : kFirstIcon + i % 8, i % 6 == 0);
            pControl->SetChecked(i % 7 == 2);
            pControl->SetEnabled(i % 11 != 5);
        }
        Create(menuBar, CRect(0, 0, kWidth, 24));
        Create(toolBar1, CRect(0, 24, kWidth / 2, 50));
        Create(toolBar2, CRect(kWidth / 2, 24, kWidth, 50));
        Create(popup, CRect(4, 50, 300, 750));
    }
    ~Frame()
    {
        for (CXTPCommandBar* pBar : Bars())
            pBar->DestroyWindow();
    }

    std::vector<CXTPCommandBar*> Bars() { return {&menuBar, &toolBar1, &toolBar2, &popup}; }

    static CXTPControl* Add(CXTPCommandBar& bar, XTPControlType type, const std::string& caption, UINT nIcon,
                            BOOL bBeginGroup)
    {
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetType(type);
        pControl->SetCaption(caption.c_str());
        pControl->SetIconId((int)nIcon);
        pControl->SetBeginGroup(bBeginGroup);
        return pControl;
    }
    static void Create(CXTPCommandBar& bar, CRect rc)
    {
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, rc, nullptr, 0);
    }

    // Lays the bars out with the installed theme's metrics.
    void LayOut(CDC* pDC)
    {
        for (CXTPCommandBar* pBar : {&menuBar, &toolBar1, &toolBar2})
        {
            const CSize szGripper = pBar->GetPaintManager()->DrawCommandBarGripper(pDC, pBar, FALSE);
            const CRect rcClient = CXTPClientRect(pBar);
            pBar->GetControls()->CalcBarLayout(pDC, rcClient.Width(), LM_HORZDOCK | LM_COMMIT,
                                               CRect(2 + szGripper.cx, 2, 2, 2));
        }
        popup.GetControls()->CalcPopupLayout(pDC, 0, kHeight);
    }

    void Paint(CDC* pDC)
    {
        for (CXTPCommandBar* pBar : Bars())
        {
            CRect rcWindow;
            pBar->GetWindowRect(&rcWindow);
            pDC->SetViewportOrg(rcWindow.TopLeft());
            CXTPPaintManager* pPaintManager = pBar->GetPaintManager();
            pPaintManager->FillCommandBar(pDC, pBar);
            pPaintManager->DrawCommandBarGripper(pDC, pBar, TRUE);
            for (int i = 0; i < pBar->GetControlCount(); ++i)
            {
                CXTPControl* pControl = pBar->GetControl(i);
                if (!pControl->IsVisible())
                    continue;
                if (i > 0 && pControl->GetBeginGroup())
                    pPaintManager->DrawCommandBarSeparator(pDC, pBar, pControl, TRUE);
                pControl->Draw(pDC);
            }
        }
        pDC->SetViewportOrg(0, 0);
    }
};

void FrameOfTheme(benchmark::State& state)
{
    Start();
    XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeBlue);
    const auto theme = (XTPPaintTheme)state.range(0);
    CXTPPaintManager::SetTheme(theme);
    if ((theme == xtpThemeOffice2007 || theme == xtpThemeRibbon) && !XTPOffice2007Images()->IsValid())
    {
        state.SkipWithError("the program's image set is missing");
        CXTPPaintManager::ReleaseGlobal();
        return;
    }
    {
        Frame frame;
        Canvas canvas;
        frame.LayOut(&canvas.dc);
        for (auto _ : state)
            frame.Paint(&canvas.dc);
    }
    CXTPPaintManager::ReleaseGlobal();
}

void FrameFloor(benchmark::State& state)
{
    Start();
    CXTPPaintManager::SetTheme(xtpThemeDefault);
    {
        Frame frame;
        Canvas canvas;
        frame.LayOut(&canvas.dc);
        std::vector<CRect> bars;
        std::vector<std::pair<CString, CRect>> items;
        for (CXTPCommandBar* pBar : frame.Bars())
        {
            CRect rcWindow;
            pBar->GetWindowRect(&rcWindow);
            bars.push_back(rcWindow);
            for (int i = 0; i < pBar->GetControlCount(); ++i)
            {
                CXTPControl* pControl = pBar->GetControl(i);
                if (pControl->IsVisible())
                    items.emplace_back(pControl->GetCaption(), pControl->GetRect() + rcWindow.TopLeft());
            }
        }
        canvas.dc.SelectObject(XTPPaintManager()->GetRegularFont());
        canvas.dc.SetBkMode(TRANSPARENT);
        CBrush bar(RGB(236, 233, 216));
        CBrush face(RGB(255, 230, 160));
        for (auto _ : state)
        {
            for (const CRect& rc : bars)
                canvas.dc.FillRect(rc, &bar);
            for (auto& [strCaption, rc] : items)
            {
                canvas.dc.FillRect(rc, &face);
                canvas.dc.DrawText(strCaption, CRect(rc), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            }
        }
    }
    CXTPPaintManager::ReleaseGlobal();
}

// The frame made and painted N times (the second argument, 100), the theme switched before each (the
// first: how many of the eight themes take turns; 1 keeps the Office 2007 theme). The counter "peak_mb" is the
// process's peak resident memory, so each argument is run in a process of its own (bench/theme-memory.sh runs both and
// gives the ratio): switching themes should keep no more than one theme does (goal: within 1.2x).
void ThemeSwitch(benchmark::State& state)
{
    Start();
    XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeBlue);
    static const XTPPaintTheme kThemes[] = {xtpThemeOffice2007, xtpThemeDefault,         xtpThemeOffice,
                                            xtpThemeOffice2003, xtpThemeNativeXP,        xtpThemeWhidbey,
                                            xtpThemeRibbon,     xtpThemeVisualStudio2008};
    const int nThemes = (int)state.range(0);
    for (auto _ : state)
    {
        for (int i = 0; i < (int)state.range(1); ++i)
        {
            CXTPPaintManager::SetTheme(kThemes[i % nThemes]);
            Frame frame;
            Canvas canvas;
            frame.LayOut(&canvas.dc);
            frame.Paint(&canvas.dc);
        }
    }
    CXTPPaintManager::ReleaseGlobal();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = double(usage.ru_maxrss) / 1024.0;
}

// Theme values: 0 Default, 1 Office, 2 Office 2003, 3 Native XP (no visual styles here, so through
// its classic fall-backs), 4 Whidbey, 5 Office 2007 and 6 Ribbon (from the program's image set, the
// bench's own resources as in the editor), 7 Visual Studio 2008.
BENCHMARK(FrameOfTheme)
    ->Name("Frame")
    ->Arg(xtpThemeDefault)
    ->Arg(xtpThemeOffice)
    ->Arg(xtpThemeOffice2003)
    ->Arg(xtpThemeNativeXP)
    ->Arg(xtpThemeWhidbey)
    ->Arg(xtpThemeOffice2007)
    ->Arg(xtpThemeRibbon)
    ->Arg(xtpThemeVisualStudio2008)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThemeSwitch)->ArgsProduct({{1, 8}, {100}})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
