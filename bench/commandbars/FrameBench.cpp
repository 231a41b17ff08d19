// A 1280 x 800 frame with its command bars, laid out and painted into an off-screen bitmap, beside
// the drawing floor:
// - Frame: the frame's bar layout (the dock bars and every docked bar laid out again and placed),
//   the open popup menu's layout, then the dock bars' backgrounds, the three tool bars and the popup
//   drawn at their places. The menu's row is the menu bar, loaded from a menu of eight popups.
// - FrameFloor: a FillRect of every control's rectangle and a DrawText of its caption at the same
//   place, into a bitmap of the same size, in the same font.
// The theme paints each face in one flat colour, so the figures are the toolkit's own work.
#include "bench/commandbars/CommandBarsBench.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/docview/FrameWnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace cbbench;

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 800;

// The frame, its view, its manager with the menu row and two tool bars of 20 buttons docked at the
// top, and a popup menu of 30 items open under the first menu title.
class CBenchFrame
{
public:
    CBenchFrame()
    {
        m_pFrame = new CFrameWnd;
        m_pFrame->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kFrameWidth, kFrameHeight));
        m_view.Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST);
        m_pCommandBars = new CXTPCommandBars;
        m_pCommandBars->AttachFrame(m_pFrame);

        CMenu menu;
        menu.CreateMenu();
        const char* titles[] = {"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools", "&Window", "&Help"};
        for (int nTitle = 0; nTitle < 8; ++nTitle)
        {
            HMENU hPopup = ::CreatePopupMenu();
            for (int i = 0; i < 5; ++i)
                ::AppendMenuA(hPopup, MF_STRING, 3000 + nTitle * 10 + i, ("Item " + std::to_string(i)).c_str());
            menu.AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)hPopup, titles[nTitle]);
        }
        auto* pMenu = static_cast<CXTPMenuBar*>(m_pCommandBars->Add("Menu", xtpBarTop, 1, RUNTIME_CLASS(CXTPMenuBar)));
        pMenu->LoadMenu(&menu, TRUE);
        pMenu->LoadMenuBar(0);
        pMenu->GetDockBar()->MoveToFirstRow(pMenu);
        menu.DestroyMenu();
        for (int nBar = 0; nBar < 2; ++nBar)
        {
            CXTPToolBar* pBar = m_pCommandBars->Add(nBar ? "Format" : "Standard", xtpBarTop, 2 + nBar);
            for (int i = 0; i < 20; ++i)
            {
                CXTPControl* pControl = pBar->GetControls()->AddNew(xtpControlButton, 1000 + nBar * 100 + i);
                pControl->SetCaption(("Cmd " + std::to_string(i)).c_str());
                pControl->SetStyle(xtpButtonCaption);
                pControl->SetBeginGroup(i % 5 == 0);
            }
        }
        m_pFrame->RecalcLayout();

        m_pPopup = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
        for (int i = 0; i < 30; ++i)
        {
            CXTPControl* pControl = m_pPopup->GetControls()->AddNew(xtpControlButton, 2000 + i);
            pControl->SetCaption(("Menu item &" + std::to_string(i) + "\tCtrl+" + std::to_string(i % 10)).c_str());
            pControl->SetBeginGroup(i % 6 == 0);
        }
        CXTPControl* pFile = pMenu->GetControl(0);
        CRect rcFile = pFile->GetRect();
        pMenu->ClientToScreen(&rcFile);
        m_pPopup->PopupWithExcludeRect(rcFile.left, rcFile.bottom, rcFile);
    }
    ~CBenchFrame()
    {
        m_pPopup->OnTrackLost();
        m_pPopup->DestroyWindow();
        m_pPopup->InternalRelease();
        m_pCommandBars->InternalRelease();
        m_view.DestroyWindow();
        m_pFrame->DestroyWindow();
    }

    // The bars' and the popup's layouts.
    void Layout()
    {
        m_pFrame->RecalcLayout();
        m_pPopup->CalcDynamicLayout(0, 0);
    }

    // Each window's drawing at its place in the frame's client area.
    void Paint(CDC* pDC)
    {
        CXTPPaintManager* pPaintManager = m_pCommandBars->GetPaintManager();
        for (int nSide = 0; nSide < 4; ++nSide)
        {
            CXTPDockBar* pDockBar = m_pCommandBars->GetDockBar(nSide);
            const CPoint ptOrg = Origin(pDockBar);
            pDC->SetViewportOrg(ptOrg);
            pPaintManager->FillDockBar(pDC, pDockBar);
        }
        for (int i = 0; i < m_pCommandBars->GetCount(); ++i)
        {
            CXTPToolBar* pBar = m_pCommandBars->GetAt(i);
            pDC->SetViewportOrg(Origin(pBar));
            pBar->DrawCommandBar(pDC, CRect(0, 0, 0, 0));
        }
        pDC->SetViewportOrg(Origin(m_pPopup));
        m_pPopup->DrawCommandBar(pDC, CRect(0, 0, 0, 0));
        pDC->SetViewportOrg(0, 0);
    }

    // Every control's caption and rectangle in the frame's client coordinates.
    std::vector<std::pair<CString, CRect>> Items()
    {
        std::vector<std::pair<CString, CRect>> items;
        auto add = [&](CXTPCommandBar* pBar)
        {
            const CPoint ptOrg = Origin(pBar);
            for (int i = 0; i < pBar->GetControlCount(); ++i)
            {
                CXTPControl* pControl = pBar->GetControl(i);
                if (pControl->IsVisible())
                    items.emplace_back(pControl->GetCaption(), pControl->GetRect() + ptOrg);
            }
        };
        for (int i = 0; i < m_pCommandBars->GetCount(); ++i)
            add(m_pCommandBars->GetAt(i));
        add(m_pPopup);
        return items;
    }

    CFont* Font() const { return m_pCommandBars->GetPaintManager()->GetRegularFont(); }

private:
    CPoint Origin(CWnd* pWnd) const
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc.TopLeft();
    }

    CFrameWnd* m_pFrame = nullptr;
    CWnd m_view;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPPopupBar* m_pPopup = nullptr;
};

void Frame(benchmark::State& state)
{
    Start();
    CBenchFrame frame;
    Canvas canvas(kFrameWidth, kFrameHeight);
    canvas.dc.SetBkMode(TRANSPARENT);
    for (auto _ : state)
    {
        frame.Layout();
        frame.Paint(&canvas.dc);
    }
    state.counters["controls"] = double(frame.Items().size());
}

void FrameFloor(benchmark::State& state)
{
    Start();
    CBenchFrame frame;
    frame.Layout();
    const std::vector<std::pair<CString, CRect>> items = frame.Items();
    Canvas canvas(kFrameWidth, kFrameHeight);
    canvas.dc.SelectObject(frame.Font());
    canvas.dc.SetBkMode(TRANSPARENT);
    CBrush brush(RGB(236, 233, 216));
    for (auto _ : state)
    {
        for (const auto& [strCaption, rc] : items)
        {
            canvas.dc.FillRect(rc, &brush);
            canvas.dc.DrawText(strCaption, CRect(rc), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
    state.counters["controls"] = double(items.size());
}

BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameFloor)->Unit(benchmark::kMicrosecond);

} // namespace
