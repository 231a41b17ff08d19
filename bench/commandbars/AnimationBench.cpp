// One button of a 20-button bar changing its look, redrawn through the cross-fade (the redraw that
// draws the first step, then the five timer steps to the final look) beside the same change
// redrawn without animation (an invalidation and the paint of that rectangle through the off-screen
// buffer). Both draw into the bar's window on the headless screen.
#include "bench/commandbars/CommandBarsBench.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace cbbench;

class CBenchBar : public CXTPCommandBar
{
public:
    CBenchBar()
    {
        SetPosition(xtpBarTop);
        CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 30), nullptr, 0);
        for (int i = 0; i < 20; ++i)
            GetControls()->Add(new CXTPControlButton, 100 + i)->SetCaption(("Item " + std::to_string(i)).c_str());
        CClientDC dc(this);
        GetControls()->CalcBarLayout(&dc, 800, LM_HORZDOCK | LM_COMMIT, CRect(2, 2, 2, 2));
    }
    ~CBenchBar() override { DestroyBar(); }
};

void Redraw(benchmark::State& state, BOOL bAnimate)
{
    Start();
    CBenchBar bar;
    bar.EnableAnimation(bAnimate);
    CXTPCommandBarAnimation* pAnimation = bar.GetAnimation();
    {
        // The first paint keeps the bar's bitmap the cross-fade starts from.
        CClientDC dc(&bar);
        pAnimation->OnPaint(&dc, CXTPClientRect(&bar));
    }
    CXTPControl* pButton = bar.GetControl(3);
    const CRect rc = pButton->GetRect();
    for (auto _ : state)
    {
        pButton->SetChecked(!pButton->GetChecked());
        pAnimation->RedrawRect(rc, bAnimate);
        if (bAnimate)
        {
            for (int nStep = 0; nStep < 10 && pAnimation->GetAnimationCount() > 0; ++nStep)
                pAnimation->OnAnimationTimer();
        }
        else
        {
            CClientDC dc(&bar);
            dc.IntersectClipRect(rc);
            pAnimation->OnPaint(&dc, rc);
        }
    }
}

void RedrawAnimated(benchmark::State& state)
{
    Redraw(state, TRUE);
}

void RedrawPlain(benchmark::State& state)
{
    Redraw(state, FALSE);
}

} // namespace

BENCHMARK(RedrawAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawPlain)->Unit(benchmark::kMicrosecond);
