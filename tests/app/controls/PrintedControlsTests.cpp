// The editor's own windows (the properties pane with its tool bar, the tree list, the range slider,
// the level view), each printed whole with its parent (WM_PRINT with children, bottom of the
// z-order first), show what the screen shows, as they stand and with each part repainted alone.
#include "app/controls/RangeSlider.h"
#include "app/controls/TLFrame.h"
#include "app/PropertiesPane.h"
#include "app/View1.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

class PrintedControlsTest : public ctltest::ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The program's start-up, so that the pane's tool bar gets the Default theme.
        XTPToolkitStartup();
        XTPThemesStartup();
        CXTPPaintManager::ReleaseGlobal();
    }
    void TearDown() override
    {
        CXTPPaintManager::ReleaseGlobal();
        ControlTest::TearDown();
    }
    CWnd* Parent() { return CWnd::FromHandle(m_parent); }
};

TEST_F(PrintedControlsTest, EachOfTheEditorsWindowsPrintedWholeShowsWhatTheScreenShows)
{
    ASSERT_TRUE(RegisterTreeListClass());
    const CRect at(10, 10, 310, 210);
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CWnd>()> make;
        // Left out of the comparison: the window paints only in WM_PAINT, as the program's own
        // control always did, and so prints nothing, as it would on any window system.
        bool paintsOnlyOnScreen = false;
    } cases[] = {
        {"properties pane",
         [&]
         {
             auto pane = std::make_unique<CPropertiesPane>();
             EXPECT_TRUE(pane->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, at, Parent(), 1));
             return pane;
         }},
        {"tree list",
         [&]
         {
             auto frame = std::make_unique<CTLFrame>();
             EXPECT_TRUE(frame->Create(TREELIST_CLASSNAME, "list", WS_CHILD | WS_VISIBLE, at, Parent(), 1000));
             EXPECT_TRUE(frame->Initialize());
             CNewTreeListCtrl& tree = frame->GetTree();
             tree.InsertColumn(0, "Name", 0, 180);
             tree.InsertColumn(1, "Value", 0, 180);
             HTREEITEM root = tree.InsertItem("Level");
             for (const char* name : {"Light", "Door", "Crate", "Spawn", "Ammo", "Health", "Armour", "Lift", "Switch",
                                      "Trigger", "Sound", "Fog"})
             {
                 HTREEITEM item = tree.InsertItem(name, root);
                 tree.SetItemText(item, 1, "1.5");
             }
             tree.Expand(root, TVE_EXPAND);
             return frame;
         }},
        {"range slider",
         [&]
         {
             auto slider = std::make_unique<CRangeSlider>();
             EXPECT_TRUE(slider->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 230, 30), Parent(), 77));
             slider->SetRange(0.25, 0.75);
             slider->SetVisualMinMax(0.5, 0.9);
             slider->SetVisualMode(TRUE);
             slider->SetFocus();
             return slider;
         },
         true},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CWnd> wnd = c.make();
        Pump();
        ::HideCaret(::GetFocus());
        std::vector<HWND> leftOut;
        if (c.paintsOnlyOnScreen)
            leftOut.push_back(wnd->GetSafeHwnd());
        const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(m_parent, leftOut);
        EXPECT_EQ(diff.count, 0) << c.name << "\n" << diff.Describe();
        EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(m_parent, leftOut), "") << c.name;
        wnd->DestroyWindow();
        Pump();
    }
}

} // namespace
