// The layout of one ribbon tab as the window narrows, beside a tool bar laying out the same controls:
// - RibbonGroups: the tab's six groups (large buttons, stacked buttons, a resizable gallery beside
//   large buttons, a grouped row of icon buttons, more large buttons, stacked and large ones) laid
//   out by RepositionGroups at every width from 1280 down to 300 in 10-pixel steps (99 layouts per
//   iteration), with the reductions, the gallery growth and the scrolling those widths bring;
// - ToolBar: the yardstick: a tool bar holding copies of the same controls, in the same order and
//   shown as the ribbon shows them at full width (large buttons with their captions below, the
//   others with icon and caption, the grouped row icon only), laid out by CalcDynamicLayout at the
//   same 99 widths, docked at the top.
// Both under the ribbon theme over the program's image set, as the editor draws. Goal: the ribbon no
// slower per layout than the tool bar (the ratio of the two times at most 1.0).
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/XTPRibbonControlTab.h"
#include "toolkit/ribbon/XTPRibbonGroup.h"
#include "toolkit/ribbon/XTPRibbonGroups.h"
#include "toolkit/ribbon/XTPRibbonTab.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

constexpr int kWidestLayout = 1280;
constexpr int kNarrowestLayout = 300;
constexpr int kStep = 10;
constexpr int kLayouts = (kWidestLayout - kNarrowestLayout) / kStep + 1;
constexpr int kGalleryId = 5000;

// A solid 32-bit icon of that size for the command.
void AddIcon(CXTPImageManager* pImageManager, UINT nId, int nSize)
{
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, nSize, nSize, &pBits);
    auto* pPixels = reinterpret_cast<DWORD*>(pBits);
    for (int i = 0; i < nSize * nSize; ++i)
        pPixels[i] = 0xFF000000u | (nId * 2654435761u >> 8);
    pImageManager->SetIcon(CXTPImageManagerIconHandle(hBitmap), nId, CSize(nSize, nSize));
    ::DeleteObject(hBitmap);
}

// One control of the tab: a button (large when it has a large icon) or the gallery.
struct ControlSpec
{
    int nId;
    BOOL bLarge;
    BOOL bBeginGroup;
    XTPButtonStyle style; // its own style (automatic: the ribbon's choice)
};

struct GroupSpec
{
    const char* caption;
    BOOL bGrouping;
    std::vector<ControlSpec> controls;
};

std::vector<GroupSpec> TabSpec()
{
    std::vector<GroupSpec> groups;
    auto large = [](int nId) { return ControlSpec{nId, TRUE, FALSE, xtpButtonAutomatic}; };
    auto stacked = [](int nId) { return ControlSpec{nId, FALSE, FALSE, xtpButtonAutomatic}; };
    groups.push_back({"Clipboard", FALSE, {large(1000), large(1001), large(1002)}});
    groups.push_back({"Font", FALSE, {}});
    for (int i = 0; i < 6; ++i)
        groups.back().controls.push_back(stacked(1100 + i));
    groups.push_back({"Styles", FALSE, {{kGalleryId, FALSE, FALSE, xtpButtonAutomatic}, large(1200), large(1201)}});
    groups.push_back({"Paragraph", TRUE, {}});
    for (int i = 0; i < 9; ++i)
        groups.back().controls.push_back({1300 + i, FALSE, i % 3 == 0 && i > 0, xtpButtonIcon});
    groups.push_back({"Insert", FALSE, {}});
    for (int i = 0; i < 5; ++i)
        groups.back().controls.push_back(large(1400 + i));
    groups.push_back({"Editing", FALSE, {stacked(1500), stacked(1501), stacked(1502), large(1503), large(1504)}});
    return groups;
}

// The source control of a spec (one reference for the caller).
CXTPControl* MakeControl(const ControlSpec& spec, CXTPControlAction* pGalleryAction)
{
    CXTPControl* pControl = nullptr;
    if (spec.nId == kGalleryId)
    {
        auto* pGallery = new CXTPControlGallery;
        pGallery->SetAction(pGalleryAction);
        pGallery->ShowBorders(TRUE);
        pGallery->SetResizable(TRUE);
        pGallery->SetWidth(200);
        pGallery->SetHeight(60);
        pControl = pGallery;
    }
    else
    {
        pControl = new CXTPControlButton;
        pControl->SetID(spec.nId);
        pControl->SetCaption(("Command " + std::to_string(spec.nId)).c_str());
    }
    pControl->SetBeginGroup(spec.bBeginGroup);
    pControl->SetStyle(spec.style);
    return pControl;
}

class CBench
{
public:
    CBench()
    {
        XTPToolkitStartup();
        XTPThemesStartup();
        CXTPPaintManager::SetTheme(xtpThemeRibbon);
        m_pCommandBars = new CXTPCommandBars;
        m_pCommandBars->EnableActions();
        CXTPControlAction* pGalleryAction = m_pCommandBars->CreateAction(kGalleryId);
        CXTPControlGalleryItems* pItems = CXTPControlGalleryItems::CreateItems(pGalleryAction);
        pItems->SetItemSize(CSize(40, 30));
        for (int i = 0; i < 20; ++i)
            pItems->AddItem(6000 + i, ("Style " + std::to_string(i)).c_str());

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

        CXTPImageManager* pImageManager = m_pRibbon->GetImageManager();
        const int nLarge = m_pRibbon->GetLargeIconSize().cx;
        int nGroupId = 100;
        for (const GroupSpec& groupSpec : TabSpec())
        {
            auto* pGroup = new CXTPRibbonGroup;
            pGroup->SetCaption(groupSpec.caption);
            pGroup->SetID(nGroupId++);
            pGroup->SetControlsGrouping(groupSpec.bGrouping);
            m_pGroups->InsertAt(-1, pGroup);
            for (const ControlSpec& spec : groupSpec.controls)
            {
                if (spec.nId != kGalleryId)
                    AddIcon(pImageManager, (UINT)spec.nId, 16);
                if (spec.bLarge)
                    AddIcon(pImageManager, (UINT)spec.nId, nLarge);
                CXTPControl* pSource = MakeControl(spec, pGalleryAction);
                pGroup->InsertControlCopy(pSource);
                // The tool bar shows each control as the ribbon does at full width, so that both
                // measure the same captions.
                CXTPControl* pCopy = m_pToolBar->GetControls()->AddClone(pSource, -1, FALSE);
                if (spec.style == xtpButtonAutomatic && spec.nId != kGalleryId)
                    pCopy->SetStyle(spec.bLarge ? xtpButtonIconAndCaptionBelow : xtpButtonIconAndCaption);
                pSource->InternalRelease();
            }
        }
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
    void ToolBarSweep()
    {
        for (int nWidth = kWidestLayout; nWidth >= kNarrowestLayout; nWidth -= kStep)
            benchmark::DoNotOptimize(
                m_pToolBar->CalcDynamicLayout(nWidth, LM_HORZ | LM_HORZDOCK | LM_COMMIT | LM_STRETCH));
    }
    BOOL HasImages() const { return XTPOffice2007Images()->IsValid(); }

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
    if (!bench.HasImages())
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
BENCHMARK_TEMPLATE(SweepBench, &CBench::ToolBarSweep)->Name("ToolBar")->Unit(benchmark::kMicrosecond);

} // namespace
