// Sizes a popup bar keeps from one layout to the next: a second layout with nothing changed
// measures nothing again, and every change that can alter a measured size shows in the next layout.
// Each case lays the popup out, changes one thing, lays it out again and checks the layout against
// the sizes measured afresh, and that it is not the layout before the change.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/images/XTPImageManager.h"

#include "tests/support/platform/FrameworkPrinters.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

constexpr int kNew = 101;
constexpr int kOpen = 102;
constexpr int kSave = 103;

// A theme whose popup items measure wider than the test theme's.
class CWideTheme : public CTestTheme
{
public:
    CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override
    {
        return CTestTheme::DrawPopupBarControl(pDC, pControl, bDraw) + CSize(bDraw ? 0 : 40, 0);
    }
};

class PopupKeptSizes;

struct PopupKeptSizeCase
{
    const char* name;
    std::function<void(PopupKeptSizes&)> change; // between the two layouts
};

class PopupKeptSizes : public CommandBarsTest, public testing::WithParamInterface<PopupKeptSizeCase>
{
public:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        m_dc.CreateCompatibleDC(nullptr);
        m_pBar = CXTPPopupBar::CreatePopupBar(nullptr);
        AddSolidIcon((UINT)kNew, RGB(0, 128, 255));
        Controls()->AddNew(xtpControlButton, kNew)->SetCaption(_T("&New"));
        Controls()->AddNew(xtpControlPopup, kOpen)->SetCaption(_T("&Open"));
        Controls()->AddNew(xtpControlButton, kSave)->SetCaption(_T("&Save\tCtrl+S"));
    }
    void TearDown() override
    {
        m_pBar->InternalRelease();
        CommandBarsTest::TearDown();
    }

    CXTPControls* Controls() const { return m_pBar->GetControls(); }
    CXTPControl* Item(int nId) const { return Controls()->FindControlById(nId); }
    CTestTheme* Theme() const { return dynamic_cast<CTestTheme*>(XTPPaintManager()); }
    CSize Layout() { return Controls()->CalcPopupLayout(&m_dc, 0, 1000); }
    // The popup's size and its items' rectangles.
    std::vector<CRect> Snapshot(CSize sz) const
    {
        std::vector<CRect> rects{CRect(CPoint(0, 0), sz)};
        for (int i = 0; i < Controls()->GetCount(); ++i)
            rects.push_back(Controls()->GetAt(i)->GetRect());
        return rects;
    }
    // The layout holds what the items measure now: one column as wide as the widest item, each item
    // as high as it measures.
    void ExpectMeasuredAfresh(CSize sz)
    {
        const CRect rcBorders = m_pBar->GetBorders();
        int nWidth = 0;
        for (int i = 0; i < Controls()->GetCount(); ++i)
        {
            CXTPControl* pControl = Controls()->GetAt(i);
            if (!pControl->IsVisible())
                continue;
            const CSize szItem = pControl->GetSize(&m_dc);
            nWidth = std::max(nWidth, (int)szItem.cx);
            EXPECT_EQ(pControl->GetRect().Height(), szItem.cy) << "item " << pControl->GetID();
        }
        EXPECT_EQ(sz.cx, std::max(nWidth, 24) + rcBorders.left + rcBorders.right);
    }
    // The items measured since the last call.
    int Measures()
    {
        int n = 0;
        for (const ThemeCall& call : Theme()->CallsOf("DrawPopupBarControl"))
            n += call.args.size() > 1 && call.args[1] == 0;
        Theme()->m_calls.clear();
        return n;
    }

    CDC m_dc;
    CXTPPopupBar* m_pBar = nullptr;
};

TEST_P(PopupKeptSizes, AChangeShowsInTheNextLayout)
{
    const PopupKeptSizeCase& c = GetParam();
    CSize sz = Layout();
    ExpectMeasuredAfresh(sz);
    Measures();
    // A second layout with nothing changed measures nothing and lays out the same.
    const std::vector<CRect> before = Snapshot(sz);
    EXPECT_EQ(Snapshot(Layout()), before);
    EXPECT_EQ(Measures(), 0) << "sizes kept";

    c.change(*this);
    sz = Layout();
    EXPECT_NE(Snapshot(sz), before) << "the change alters no size: the case shows nothing";
    ExpectMeasuredAfresh(sz);
}

LOGFONT RegularFont()
{
    LOGFONT lf = {};
    XTPPaintManager()->GetRegularFont()->GetLogFont(&lf);
    return lf;
}

const PopupKeptSizeCase kCases[] = {
    // The item's own state.
    {"Caption", [](PopupKeptSizes& t) { t.Item(kOpen)->SetCaption(_T("&Open a level from the archive")); }},
    {"ShortcutText", [](PopupKeptSizes& t) { t.Item(kNew)->SetShortcutText(_T("Ctrl+Shift+Alt+N")); }},
    // The text the bar finds for the command, set again on every layout.
    {"AutoShortcutText", [](PopupKeptSizes& t) { t.Item(kNew)->SetShortcutTextAuto(_T("Ctrl+Shift+Alt+N")); }},
    {"Hidden", [](PopupKeptSizes& t) { t.Item(kSave)->SetVisible(FALSE); }},
    {"ReplacedAtItsPlace",
     [](PopupKeptSizes& t)
     {
         t.Controls()->Remove(t.Item(kOpen));
         t.Controls()->AddNew(xtpControlButton, kOpen + 10, nullptr, 1)->SetCaption(_T("&Open everything there is"));
     }},
    // The bar.
    {"BarIconSize", [](PopupKeptSizes& t) { t.m_pBar->SetIconSize(CSize(32, 32)); }},
    // The fonts, the metrics and the theme.
    {"Font",
     [](PopupKeptSizes&)
     {
         LOGFONT lf = RegularFont();
         lf.lfHeight = -24;
         XTPPaintManager()->SetFontIndirect(&lf);
     }},
    {"FontsRefreshed",
     [](PopupKeptSizes&)
     {
         // The system's fonts grow, as with a new DPI, and the theme takes them in.
         UseFixedTestFonts(-20);
         XTPPaintManager()->RefreshMetrics();
     }},
    {"Theme", [](PopupKeptSizes&) { CXTPPaintManager::SetCustomTheme(new CWideTheme); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, PopupKeptSizes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PopupKeptSizeCase>& info)
                         { return std::string(info.param.name); });

} // namespace
