// Two 1280 x 800 frames under the ribbon theme, each laid out and painted into a 32-bit bitmap every
// iteration, beside its drawing floor (a FillRect of every rectangle and a DrawText of its caption
// at the same place, in the same font):
// - CommandBarFrame: the command-bar frame of commandbars_bench (a menu row of eight popups, two
//   tool bars of 20 buttons, an open popup of 30 items); its floor covers every visible control;
// - RibbonFrame: a frame whose manager holds a ribbon of 8 tabs of the six groups of
//   RibbonLayoutBench, the first tab shown: the frame's layout (the ribbon laid out and committed by
//   its dock bar), the dock bars' backgrounds and the ribbon drawn at its place. Its floor covers
//   the bar, every tab, every group of the tab shown and every visible control.
// Goal: the ribbon frame within 4x its floor.
#include "bench/commandbars/CommandBarsFrame.h"
#include "bench/ribbon/RibbonBench.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace cbbench;
using namespace ribbonbench;

class CRibbonFrame : public CFrameHost
{
public:
    CRibbonFrame()
    {
        CXTPControlAction* pGalleryAction = AddGalleryAction(m_pCommandBars);
        m_pRibbon =
            static_cast<CXTPRibbonBar*>(m_pCommandBars->Add(_T("Ribbon"), xtpBarTop, 0, RUNTIME_CLASS(CXTPRibbonBar)));
        const char* captions[] = {"Home", "Insert", "Layout", "Entities", "Lighting", "Scripts", "Review", "View"};
        CXTPRibbonControlTab* pStrip = m_pRibbon->GetControlTab();
        for (const char* lpszCaption : captions)
        {
            auto* pTab = new CXTPRibbonTab;
            pTab->SetCaption(lpszCaption);
            pStrip->AddItem(pStrip->GetItemCount(), pTab);
            AddTabGroups(m_pRibbon, pTab->GetGroups(), pGalleryAction);
        }
        m_pRibbon->GetTab(0)->Select();
        m_pFrame->RecalcLayout();
    }

    // The frame's bar layout: the dock bar lays the ribbon out and commits it.
    void Layout() { m_pFrame->RecalcLayout(); }

    void Paint(CDC* pDC)
    {
        FillDockBars(pDC);
        CRect rcRibbon;
        m_pRibbon->GetClientRect(&rcRibbon);
        pDC->SetViewportOrg(Origin(m_pRibbon));
        m_pRibbon->DrawCommandBar(pDC, rcRibbon);
        pDC->SetViewportOrg(0, 0);
    }

    // The bar, the tabs, the shown tab's groups and the visible controls (the tab strip among them),
    // with their captions, in the frame's client coordinates.
    FrameItems Items()
    {
        FrameItems items;
        const CPoint ptOrg = Origin(m_pRibbon);
        CRect rcRibbon;
        m_pRibbon->GetClientRect(&rcRibbon);
        items.emplace_back(CString(), rcRibbon + ptOrg);
        for (int i = 0; i < m_pRibbon->GetTabCount(); ++i)
        {
            CXTPRibbonTab* pTab = m_pRibbon->GetTab(i);
            if (pTab->IsVisible())
                items.emplace_back(pTab->GetCaption(), pTab->GetRect() + ptOrg);
        }
        CXTPRibbonGroups* pGroups = m_pRibbon->GetSelectedTab()->GetGroups();
        for (int i = 0; i < pGroups->GetCount(); ++i)
        {
            CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
            if (pGroup->IsVisible())
                items.emplace_back(pGroup->GetCaption(), pGroup->GetRect() + ptOrg);
        }
        for (int i = 0; i < m_pRibbon->GetControlCount(); ++i)
        {
            CXTPControl* pControl = m_pRibbon->GetControl(i);
            if (pControl->IsVisible())
                items.emplace_back(pControl->GetCaption(), pControl->GetRect() + ptOrg);
        }
        return items;
    }

    CFont* Font() const { return m_pCommandBars->GetPaintManager()->GetRegularFont(); }

private:
    CXTPRibbonBar* m_pRibbon = nullptr;
};

// The frame under the ribbon theme, laid out and painted, or its floor.
template <class TFrame, bool bFloor>
void FrameBench(benchmark::State& state)
{
    StartRibbonTheme();
    if (!HasImages())
    {
        state.SkipWithError("the program's image set is missing");
        return;
    }
    {
        TFrame frame;
        if (bFloor)
        {
            frame.Layout();
            RunFloor(state, frame.Items(), frame.Font());
        }
        else
            RunFrame(state, frame);
    }
    CXTPPaintManager::ReleaseGlobal();
}

BENCHMARK_TEMPLATE(FrameBench, CBenchFrame, false)->Name("CommandBarFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(FrameBench, CBenchFrame, true)->Name("CommandBarFrameFloor")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(FrameBench, CRibbonFrame, false)->Name("RibbonFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(FrameBench, CRibbonFrame, true)->Name("RibbonFrameFloor")->Unit(benchmark::kMicrosecond);

} // namespace
