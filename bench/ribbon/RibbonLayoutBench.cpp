// The layout of one ribbon tab as the window narrows, beside a tool bar laying out the same controls:
// - RibbonGroups: the tab's six groups (large buttons, stacked buttons, a resizable gallery beside
//   large buttons, a grouped row of icon buttons, more large buttons, stacked and large ones) laid
//   out by RepositionGroups at every width from 1280 down to 300 in 10-pixel steps (99 layouts per
//   iteration), with the reductions, the gallery growth and the scrolling those widths bring;
// - RibbonGroupsCold: the same sweep with nothing kept from one pass to the next (a metric of the
//   paint manager that no ribbon control reads changes before each pass): what every pass cost
//   before the groups kept their measured sizes, and what the first pass after a change costs;
// - ToolBar: the yardstick: a tool bar holding copies of the same controls, in the same order and
//   shown as the ribbon shows them at full width (large buttons with their captions below, the
//   others with icon and caption, the grouped row icon only), laid out by CalcDynamicLayout at the
//   same 99 widths, docked at the top.
// Both under the ribbon theme over the program's image set, as the editor draws. Goal: the ribbon no
// slower per layout than the tool bar (the ratio of the two times at most 1.0).
#include "bench/ribbon/RibbonBench.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace ribbonbench;

constexpr int kWidestLayout = 1280;
constexpr int kNarrowestLayout = 300;
constexpr int kStep = 10;
constexpr int kLayouts = (kWidestLayout - kNarrowestLayout) / kStep + 1;

class CBench
{
public:
    CBench()
    {
        StartRibbonTheme();
        m_pCommandBars = new CXTPCommandBars;
        CXTPControlAction* pGalleryAction = AddGalleryAction(m_pCommandBars);

        m_pRibbon = new CXTPRibbonBar;
        m_pRibbon->SetCommandBars(m_pCommandBars);
        m_pRibbon->SetPosition(xtpBarTop);
        Create(*m_pRibbon, CRect(0, 0, kWidestLayout, 160));
        auto* pTab = new CXTPRibbonTab;
        pTab->SetCaption(_T("Home"));
        m_pRibbon->GetControlTab()->AddItem(0, pTab);
        pTab->Select();
        m_pGroups = pTab->GetGroups();

        m_pToolBar = new CXTPToolBar;
        m_pToolBar->SetCommandBars(m_pCommandBars);
        m_pToolBar->SetPosition(xtpBarTop);
        Create(*m_pToolBar, CRect(0, 200, kWidestLayout, 240));

        // The tool bar shows each control as the ribbon does at full width, so that both measure
        // the same captions.
        AddTabGroups(m_pRibbon, m_pGroups, pGalleryAction,
                     [this](const ControlSpec& spec, CXTPControl* pSource)
                     {
                         CXTPControl* pCopy = m_pToolBar->GetControls()->AddClone(pSource, -1, FALSE);
                         if (spec.style == xtpButtonAutomatic && spec.nId != kGalleryId)
                             pCopy->SetStyle(spec.bLarge ? xtpButtonIconAndCaptionBelow : xtpButtonIconAndCaption);
                     });
    }
    ~CBench()
    {
        for (CXTPCommandBar* pBar : {static_cast<CXTPCommandBar*>(m_pRibbon), static_cast<CXTPCommandBar*>(m_pToolBar)})
        {
            pBar->DestroyBar();
            pBar->InternalRelease();
        }
        m_pCommandBars->InternalRelease();
        CXTPPaintManager::ReleaseGlobal();
    }

    void RibbonSweep()
    {
        CClientDC dc(m_pRibbon);
        CXTPFontDC font(&dc, m_pRibbon->GetPaintManager()->GetCommandBarFont(m_pRibbon));
        for (int nWidth = kWidestLayout; nWidth >= kNarrowestLayout; nWidth -= kStep)
            m_pGroups->RepositionGroups(&dc, nWidth, CRect(4, 3, 6, 0));
    }
    void ColdRibbonSweep()
    {
        CClientDC dc(m_pRibbon);
        CXTPPaintManager* pPaintManager = m_pRibbon->GetPaintManager();
        CXTPFontDC font(&dc, pPaintManager->GetCommandBarFont(m_pRibbon));
        for (int nWidth = kWidestLayout; nWidth >= kNarrowestLayout; nWidth -= kStep)
        {
            pPaintManager->m_nPopupBarTextPadding ^= 1;
            m_pGroups->RepositionGroups(&dc, nWidth, CRect(4, 3, 6, 0));
        }
    }
    void ToolBarSweep()
    {
        for (int nWidth = kWidestLayout; nWidth >= kNarrowestLayout; nWidth -= kStep)
            benchmark::DoNotOptimize(
                m_pToolBar->CalcDynamicLayout(nWidth, LM_HORZ | LM_HORZDOCK | LM_COMMIT | LM_STRETCH));
    }

private:
    static void Create(CXTPCommandBar& bar, CRect rc)
    {
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, rc, nullptr, 0);
    }

    CXTPCommandBars* m_pCommandBars;
    CXTPRibbonBar* m_pRibbon;
    CXTPRibbonGroups* m_pGroups;
    CXTPToolBar* m_pToolBar;
};

template <void (CBench::*Sweep)()>
void SweepBench(benchmark::State& state)
{
    CBench bench;
    if (!HasImages())
    {
        state.SkipWithError("the program's image set is missing");
        return;
    }
    for (auto _ : state)
        (bench.*Sweep)();
    // The time of one layout: an iteration's time over its 99 layouts.
    state.counters["per_layout"] = benchmark::Counter(double(kLayouts), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(SweepBench, &CBench::RibbonSweep)->Name("RibbonGroups")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(SweepBench, &CBench::ColdRibbonSweep)->Name("RibbonGroupsCold")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(SweepBench, &CBench::ToolBarSweep)->Name("ToolBar")->Unit(benchmark::kMicrosecond);

} // namespace
