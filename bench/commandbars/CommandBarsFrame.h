// The 1280 x 800 frame of the frame benchmarks (commandbars_bench, ribbon_bench): a frame window,
// its view and its manager with a menu row of eight popups, two tool bars of 20 buttons docked at
// the top and a popup menu of 30 items open under the first menu title; laid out and painted into
// an off-screen bitmap. Beside it the drawing floor those benchmarks measure a frame against: a
// FillRect of every rectangle and a DrawText of its caption at the same place, in the same font.
// The frame paints with the theme installed when it is made.
#pragma once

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

#include <string>
#include <utility>
#include <vector>

namespace cbbench
{

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 800;

// Captions and rectangles in the frame's client coordinates.
using FrameItems = std::vector<std::pair<CString, CRect>>;

// A frame window of the benchmarks' size with its view and a manager attached to it; the frames
// below fill its manager.
class CFrameHost
{
public:
    CFrameHost(const CFrameHost&) = delete;
    CFrameHost& operator=(const CFrameHost&) = delete;

protected:
    CFrameHost()
    {
        m_pFrame = new CFrameWnd;
        m_pFrame->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kFrameWidth, kFrameHeight));
        m_view.Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST);
        m_pCommandBars = new CXTPCommandBars;
        m_pCommandBars->AttachFrame(m_pFrame);
    }
    ~CFrameHost()
    {
        m_pCommandBars->InternalRelease();
        m_view.DestroyWindow();
        m_pFrame->DestroyWindow();
    }

    // The window's top-left corner in the frame's client coordinates.
    CPoint Origin(CWnd* pWnd) const
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc.TopLeft();
    }

    // The dock bars' backgrounds, each at its place (what a frame paints under its bars).
    void FillDockBars(CDC* pDC)
    {
        CXTPPaintManager* pPaintManager = m_pCommandBars->GetPaintManager();
        for (int nSide = 0; nSide < 4; ++nSide)
        {
            CXTPDockBar* pDockBar = m_pCommandBars->GetDockBar(nSide);
            pDC->SetViewportOrg(Origin(pDockBar));
            pPaintManager->FillDockBar(pDC, pDockBar);
        }
        pDC->SetViewportOrg(0, 0);
    }

    CFrameWnd* m_pFrame = nullptr;
    CWnd m_view;
    CXTPCommandBars* m_pCommandBars = nullptr;
};

// A frame (with Layout, Paint and Items) laid out and painted into a 32-bit canvas of its size each
// iteration.
template <class TFrame>
void RunFrame(benchmark::State& state, TFrame& frame)
{
    Canvas canvas(kFrameWidth, kFrameHeight);
    canvas.dc.SetBkMode(TRANSPARENT);
    for (auto _ : state)
    {
        frame.Layout();
        frame.Paint(&canvas.dc);
    }
    state.counters["items"] = double(frame.Items().size());
}

// A 32-bit canvas of the frame's size with the floor's font and mode, the items drawn each
// iteration.
inline void RunFloor(benchmark::State& state, const FrameItems& items, CFont* pFont)
{
    Canvas canvas(kFrameWidth, kFrameHeight);
    canvas.dc.SelectObject(pFont);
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
    state.counters["items"] = double(items.size());
}

// The frame, its view, its manager with the menu row and two tool bars of 20 buttons docked at the
// top, and a popup menu of 30 items open under the first menu title.
class CBenchFrame : public CFrameHost
{
public:
    CBenchFrame()
    {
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
        FillDockBars(pDC);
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
    FrameItems Items()
    {
        FrameItems items;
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
    CXTPPopupBar* m_pPopup = nullptr;
};

} // namespace cbbench
