// A 40-control tool bar and a 30-item popup, laid out and drawn into an off-screen bitmap by the
// paint-manager base, beside the drawing floor: a FillRect of every control's rectangle and a
// DrawText of its caption at the same place, into the same bitmap, in the same font.
// - ToolBar / Popup: CalcBarLayout (CalcPopupLayout), then every control's Draw;
// - ToolBarFloor / PopupFloor: the yardsticks.
// - PopupOpen / PopupOpenFloor: a 500-item popup menu from Popup to its first paint (layout, scrolling
//   set up, position, window, shadow, drawing; no animation), beside a FillRect of the popup's whole
//   rectangle, DrawText of the captions it shows at their places and an AlphaBlend of its shadow's
//   strips, into a bitmap of the popup's size (goal: within 5x).
// - MenuBarPopupOpen / MenuBarPopupOpenFloor: a 30-item popup opened from a menu bar as a click opens
//   it, to its first paint, beside the same kind of floor (goal: within 3x).
// The theme paints each face in one flat colour, so the figures are the base's own work.
#include "bench/commandbars/CommandBarsBench.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace cbbench;

constexpr int kWidth = 1600;
constexpr int kHeight = 800;

// Forty controls of the kinds a tool bar holds: buttons, popups and split buttons, groups.
void FillToolBar(CXTPCommandBar& bar)
{
    for (int i = 0; i < 40; ++i)
    {
        const XTPControlType type = i % 10 == 3   ? xtpControlPopup
                                    : i % 10 == 7 ? xtpControlSplitButtonPopup
                                                  : xtpControlButton;
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetType(type);
        pControl->SetCaption(("Command &" + std::to_string(i)).c_str());
        pControl->SetBeginGroup(i % 8 == 0);
    }
}

void FillPopup(CXTPCommandBar& bar)
{
    for (int i = 0; i < 30; ++i)
    {
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetCaption(("Menu item &" + std::to_string(i) + "\tCtrl+" + std::to_string(i)).c_str());
        pControl->SetBeginGroup(i % 6 == 0);
    }
}

void Lay(CXTPCommandBar& bar, CDC* pDC, BOOL bPopup)
{
    if (bPopup)
        bar.GetControls()->CalcPopupLayout(pDC, 0, kHeight);
    else
        bar.GetControls()->CalcBarLayout(pDC, kWidth, LM_HORZDOCK | LM_COMMIT, CRect(2, 2, 2, 2));
}

void Run(benchmark::State& state, CXTPCommandBar& bar, BOOL bPopup)
{
    Canvas canvas(kWidth, kHeight);
    canvas.dc.SetBkMode(TRANSPARENT);
    for (auto _ : state)
    {
        Lay(bar, &canvas.dc, bPopup);
        for (int i = 0; i < bar.GetControlCount(); ++i)
            bar.GetControl(i)->Draw(&canvas.dc);
    }
}

// Every control's rectangle filled and its caption drawn where the layout puts it.
void RunFloor(benchmark::State& state, CXTPCommandBar& bar, BOOL bPopup)
{
    Canvas canvas(kWidth, kHeight);
    Lay(bar, &canvas.dc, bPopup);
    std::vector<std::pair<CString, CRect>> items;
    for (int i = 0; i < bar.GetControlCount(); ++i)
        items.emplace_back(bar.GetControl(i)->GetCaption(), bar.GetControl(i)->GetRect());
    canvas.dc.SelectObject(bar.GetPaintManager()->GetRegularFont());
    canvas.dc.SetBkMode(TRANSPARENT);
    CBrush brush(RGB(236, 233, 216));
    for (auto _ : state)
    {
        for (auto& [strCaption, rc] : items)
        {
            canvas.dc.FillRect(rc, &brush);
            canvas.dc.DrawText(strCaption, CRect(rc), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
}

void ToolBar(benchmark::State& state)
{
    Start();
    CXTPCommandBar bar;
    FillToolBar(bar);
    Run(state, bar, FALSE);
}

void ToolBarFloor(benchmark::State& state)
{
    Start();
    CXTPCommandBar bar;
    FillToolBar(bar);
    RunFloor(state, bar, FALSE);
}

void Popup(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    FillPopup(bar);
    Run(state, bar, TRUE);
}

void PopupFloor(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    FillPopup(bar);
    RunFloor(state, bar, TRUE);
}

void FillLongPopup(CXTPCommandBar& bar)
{
    for (int i = 0; i < 500; ++i)
    {
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetCaption(("Item &" + std::to_string(i) + "\tCtrl+" + std::to_string(i % 10)).c_str());
    }
}

// The floor of opening a popup: a FillRect of its whole window rectangle, a DrawText of every caption
// it shows at its place, and an AlphaBlend of its shadow's two strips (4 pixels deep, right and
// below, as the shadow manager lays them), into a bitmap of the popup's size with the shadow's room.
class OpenFloor
{
public:
    explicit OpenFloor(CXTPPopupBar& bar)
    {
        bar.GetWindowRect(&m_rcWindow);
        for (int i = 0; i < bar.GetControlCount(); ++i)
            if (bar.GetControl(i)->IsVisible())
                m_items.emplace_back(bar.GetControl(i)->GetCaption(), bar.GetControl(i)->GetRect());
        m_pFont = bar.GetPaintManager()->GetRegularFont();
    }

    void Run(benchmark::State& state)
    {
        const int cx = m_rcWindow.Width(), cy = m_rcWindow.Height();
        Canvas canvas(cx + kShadow, cy + kShadow);
        canvas.dc.SelectObject(m_pFont);
        canvas.dc.SetBkMode(TRANSPARENT);
        Strip right(kShadow, cy - kShadow), bottom(cx, kShadow);
        CBrush brush(RGB(236, 233, 216));
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        for (auto _ : state)
        {
            canvas.dc.FillRect(CRect(0, 0, cx, cy), &brush);
            for (auto& [strCaption, rc] : m_items)
                canvas.dc.DrawText(strCaption, CRect(rc), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            ::AlphaBlend(canvas.dc, cx, kShadow, kShadow, cy - kShadow, right.dc, 0, 0, kShadow, cy - kShadow, blend);
            ::AlphaBlend(canvas.dc, kShadow, cy, cx, kShadow, bottom.dc, 0, 0, cx, kShadow, blend);
        }
        state.counters["items_shown"] = double(m_items.size());
        state.counters["pixels"] = double(cx) * cy;
    }

private:
    static constexpr int kShadow = 4;
    // A premultiplied strip of shadow (a quarter-dark grey).
    struct Strip
    {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ old;
        Strip(int cx, int cy)
        {
            BITMAPINFO bmi = {};
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = cx;
            bmi.bmiHeader.biHeight = -cy;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = 32;
            void* pBits = nullptr;
            dc = ::CreateCompatibleDC(NULL);
            bitmap = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
            std::fill_n(static_cast<DWORD*>(pBits), size_t(cx) * cy, 0x40101010u);
            old = ::SelectObject(dc, bitmap);
        }
        ~Strip()
        {
            ::SelectObject(dc, old);
            ::DeleteObject(bitmap);
            ::DeleteDC(dc);
        }
    };
    CRect m_rcWindow;
    std::vector<std::pair<CString, CRect>> m_items;
    CFont* m_pFont = nullptr;
};

void PopupOpen(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    bar.SetFixedSize(FALSE);
    FillLongPopup(bar);
    for (auto _ : state)
    {
        bar.PopupWithExcludeRect(100, 100);
        bar.UpdateWindow();
        state.PauseTiming();
        bar.OnTrackLost();
        state.ResumeTiming();
    }
}

void PopupOpenFloor(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    FillLongPopup(bar);
    bar.PopupWithExcludeRect(100, 100);
    OpenFloor floor(bar);
    bar.OnTrackLost();
    floor.Run(state);
}

// A menu bar of one menu, its 30-item popup opened from it as a click does, and closed again.
struct MenuBarFrame
{
    CXTPCommandBar menuBar;
    CXTPControlPopup* pMenu = nullptr;

    MenuBarFrame()
    {
        menuBar.SetType(xtpBarTypeMenuBar);
        pMenu = (CXTPControlPopup*)menuBar.GetControls()->AddNew(xtpControlPopup, 0);
        pMenu->SetCaption("&File");
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
        FillPopup(*pPopup);
        pMenu->SetCommandBar(pPopup);
        pPopup->InternalRelease();
        menuBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 24), nullptr, 0);
        CClientDC dc(&menuBar);
        menuBar.GetControls()->CalcBarLayout(&dc, 800, LM_HORZDOCK | LM_COMMIT, CRect(2, 2, 2, 2));
    }
    ~MenuBarFrame() { menuBar.DestroyWindow(); }
    CXTPPopupBar& Popup() { return *(CXTPPopupBar*)pMenu->GetCommandBar(); }
    void Open()
    {
        menuBar.SetTrackingMode(TRUE, FALSE);
        menuBar.SetPopuped(pMenu->GetIndex());
        Popup().UpdateWindow();
    }
    void Close() { menuBar.SetTrackingMode(FALSE); }
};

void MenuBarPopupOpen(benchmark::State& state)
{
    Start();
    MenuBarFrame frame;
    bool bOpened = true;
    for (auto _ : state)
    {
        frame.Open();
        state.PauseTiming();
        bOpened = bOpened && frame.Popup().IsWindowVisible();
        frame.Close();
        state.ResumeTiming();
    }
    if (!bOpened)
        state.SkipWithError("the popup did not open");
}

void MenuBarPopupOpenFloor(benchmark::State& state)
{
    Start();
    MenuBarFrame frame;
    frame.Open();
    OpenFloor floor(frame.Popup());
    frame.Close();
    floor.Run(state);
}

BENCHMARK(ToolBar)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToolBarFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(Popup)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopupFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopupOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopupOpenFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuBarPopupOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuBarPopupOpenFloor)->Unit(benchmark::kMicrosecond);

} // namespace
