// The plain view's painting on its pixels, the properties pane's tool bar and tree laid out with
// the Default theme installed as the program installs it, and the editor's windows printed.
#include "app/controls/RangeSlider.h"
#include "app/controls/TLFrame.h"
#include "app/PropertiesPane.h"
#include "app/View1.h"
#include "resources/resource.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/themes/XTPDefaultTheme.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using ctltest::ControlTest;

COLORREF Toolkit(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

class ViewTest : public ControlTest
{
protected:
    // A view made from its class name, as a frame would make it, at (10, 10) in the parent.
    CView1* MakeView(int cx, int cy)
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName("CView1");
        EXPECT_NE(pClass, nullptr);
        if (!pClass)
            return nullptr;
        CObject* pObject = pClass->CreateObject();
        EXPECT_TRUE(pObject && pObject->IsKindOf(RUNTIME_CLASS(CView1)));
        auto* pView = static_cast<CView1*>(pObject);
        EXPECT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + cx, 10 + cy),
                                  CWnd::FromHandle(m_parent), 1));
        return pView;
    }
    void TearDown() override
    {
        // A view deletes itself with its window.
        if (m_pView && ::IsWindow(m_pView->GetSafeHwnd()))
            m_pView->DestroyWindow();
        ControlTest::TearDown();
    }
    CView1* m_pView = nullptr;
};

TEST_F(ViewTest, ThePaletteItDrawsWithHoldsFourDistinctColours)
{
    // The pixel checks below tell the parts apart by colour.
    const std::vector<COLORREF> colours{Toolkit(5), Toolkit(31), Toolkit(13), Toolkit(45)};
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_NE(colours[i], colours[j]) << i << " " << j;
}

TEST_F(ViewTest, PaintsTheBackgroundTheFramedBoxAndTheTextInTheToolkitsColours)
{
    m_pView = MakeView(200, 100);
    ASSERT_NE(m_pView, nullptr);
    const HWND hwnd = m_pView->GetSafeHwnd();
    // The box: 100 x 50 from (50, 25).
    struct Probe
    {
        int x, y, colour;
    } probes[] = {
        {0, 0, 5},    {199, 99, 5},  {49, 50, 5},  {150, 50, 5},  {100, 24, 5},  {100, 75, 5}, // around it
        {50, 25, 13}, {149, 25, 13}, {50, 74, 13}, {149, 74, 13}, {100, 25, 13}, {50, 50, 13}, // the frame
        {52, 27, 31}, {147, 72, 31}, {60, 50, 31}, {140, 30, 31},                              // inside
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Pixel(hwnd, p.x, p.y), Toolkit(p.colour)) << p.x << "," << p.y;

    // "View One" in the middle of the box, in colour 45, and nowhere outside it.
    int nText = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (Pixel(hwnd, x, y) == Toolkit(45))
            {
                ++nText;
                EXPECT_TRUE(x > 50 && x < 149 && y > 25 && y < 74) << x << "," << y;
            }
    EXPECT_GT(nText, 20);
}

TEST_F(ViewTest, InAWindowOnePixelWideTheBoxStillDrawsPartlyOutside)
{
    m_pView = MakeView(1, 100);
    ASSERT_NE(m_pView, nullptr);
    const HWND hwnd = m_pView->GetSafeHwnd();
    // The box spans x -50 to 49: the one column shows its top and bottom edges and its inside.
    EXPECT_EQ(Pixel(hwnd, 0, 10), Toolkit(5));
    EXPECT_EQ(Pixel(hwnd, 0, 25), Toolkit(13));
    EXPECT_EQ(Pixel(hwnd, 0, 30), Toolkit(31));
    EXPECT_EQ(Pixel(hwnd, 0, 74), Toolkit(13));
    EXPECT_EQ(Pixel(hwnd, 0, 90), Toolkit(5));
}

TEST_F(ViewTest, LeavesTheBackgroundUnerased)
{
    m_pView = MakeView(40, 40);
    ASSERT_NE(m_pView, nullptr);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(hdc, bitmap);
    const RECT rc{0, 0, 4, 4};
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hdc, &rc, red);

    EXPECT_EQ(m_pView->SendMessage(WM_ERASEBKGND, (WPARAM)hdc), 0);
    EXPECT_EQ(::GetPixel(hdc, 1, 1), RGB(255, 0, 0));

    ::SelectObject(hdc, old);
    ::DeleteObject(red);
    ::DeleteObject(bitmap);
    ::DeleteDC(hdc);
}

class PropertiesPaneTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The program's start-up: the toolkit's registrations, then the themes', so that the first
        // bar that asks gets the Default theme.
        XTPToolkitStartup();
        XTPThemesStartup();
        CXTPPaintManager::ReleaseGlobal();
    }
    void TearDown() override
    {
        m_pane.reset();
        CXTPPaintManager::ReleaseGlobal();
        ControlTest::TearDown();
    }
    void MakePane(int cx, int cy)
    {
        m_pane = std::make_unique<CPropertiesPane>();
        ASSERT_TRUE(m_pane->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                                     CWnd::FromHandle(m_parent), 1));
        Pump();
    }
    CRect InPane(CWnd& wnd) const
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        m_pane->ScreenToClient(&rc);
        return rc;
    }
    std::unique_ptr<CPropertiesPane> m_pane;
};

TEST_F(PropertiesPaneTest, TheToolBarTakesTheTopAtItsComputedHeightAndTheTreeTheRest)
{
    MakePane(300, 200);
    CXTPToolBar& bar = m_pane->GetToolBar();
    CXTTreeCtrl& tree = m_pane->GetTree();
    ASSERT_TRUE(bar.GetSafeHwnd());
    ASSERT_TRUE(tree.GetSafeHwnd());
    EXPECT_NE(dynamic_cast<CXTPDefaultTheme*>(bar.GetPaintManager()), nullptr);
    EXPECT_EQ(bar.GetDlgCtrlID(), 0xE800);
    const DWORD dwChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    EXPECT_EQ(bar.GetStyle() & dwChild, dwChild);

    // The Default theme's height for 16 x 15 buttons: more than a button, the same at every width
    // the buttons fit in.
    const int nHeight = bar.CalcToolBarLayout(300, CPropertiesPane::kToolBarLayoutMode).cy;
    EXPECT_GT(nHeight, 15);
    EXPECT_LT(nHeight, 40);
    EXPECT_EQ(InPane(bar), CRect(0, 0, 300, nHeight));
    EXPECT_EQ(InPane(tree), CRect(0, nHeight, 300, 200));
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(tree.IsWindowVisible());
    // Painted: the theme's face past the last button, the tree's window colour below its item.
    EXPECT_EQ(Pixel(m_pane->GetSafeHwnd(), 290, nHeight / 2), bar.GetPaintManager()->GetColor(COLOR_3DFACE));
    EXPECT_EQ(Pixel(m_pane->GetSafeHwnd(), 150, 190), ::GetSysColor(COLOR_WINDOW));

    // The buttons of tool bar 154 in order, the separators as group starts, inside the bar.
    struct Button
    {
        int id;
        BOOL group;
    } buttons[] = {{ID_PROPERTIES_NEW_OBJECT, FALSE},
                   {ID_PROPERTIES_REFRESH, TRUE},
                   {ID_PROPERTIES_RESET_OBJECT, TRUE},
                   {ID_PROPERTIES_SAVE_OBJECT, FALSE}};
    ASSERT_EQ(bar.GetControlCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        CXTPControl* pControl = bar.GetControls()->GetAt(i);
        EXPECT_EQ(pControl->GetID(), buttons[i].id);
        EXPECT_EQ(pControl->GetBeginGroup(), buttons[i].group) << i;
        CRect rc = pControl->GetRect();
        EXPECT_GE(rc.top, 0) << i;
        EXPECT_LE(rc.bottom, nHeight) << i;
        EXPECT_GE(rc.Height(), 15) << i;
    }

    // A narrower pane lays the same bar out again.
    m_pane->SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(InPane(bar), CRect(0, 0, 200, nHeight));
    EXPECT_EQ(InPane(tree), CRect(0, nHeight, 200, 120));
}

TEST_F(PropertiesPaneTest, TheTreeHoldsOneRootItemAndTellsThePane)
{
    MakePane(300, 200);
    CXTTreeCtrl& tree = m_pane->GetTree();
    EXPECT_EQ(tree.GetOwner(), m_pane.get());
    EXPECT_EQ(tree.GetDlgCtrlID(), 0);
    EXPECT_EQ(tree.GetCount(), 1u);
    HTREEITEM hRoot = tree.GetRootItem();
    ASSERT_NE(hRoot, nullptr);
    EXPECT_EQ(tree.GetItemText(hRoot), "dupa");
    EXPECT_EQ(tree.GetNextSiblingItem(hRoot), nullptr);
}

TEST_F(PropertiesPaneTest, WithoutAToolBarWindowTheTreeCoversTheWholeClientArea)
{
    MakePane(300, 200);
    m_pane->GetToolBar().DestroyWindow();
    m_pane->SetWindowPos(nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(InPane(m_pane->GetTree()), CRect(0, 0, 250, 150));
}

// The editor's own windows (the properties pane with its tool bar, the tree list, the range slider),
// each printed whole with its parent (WM_PRINT with children, bottom of the z-order first), show
// what the screen shows, as they stand and with each part repainted alone.
TEST_F(PropertiesPaneTest, EachOfTheEditorsWindowsPrintedWholeShowsWhatTheScreenShows)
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
             EXPECT_TRUE(pane->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, at,
                                        CWnd::FromHandle(m_parent), 1));
             return pane;
         }},
        {"tree list",
         [&]
         {
             auto frame = std::make_unique<CTLFrame>();
             EXPECT_TRUE(frame->Create(TREELIST_CLASSNAME, "list", WS_CHILD | WS_VISIBLE, at,
                                       CWnd::FromHandle(m_parent), 1000));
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
             EXPECT_TRUE(slider->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 230, 30), CWnd::FromHandle(m_parent), 77));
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

// Records the windows in the order they are destroyed.
std::vector<HWND>* g_destroyed = nullptr;
LRESULT CALLBACK RecordDestroy(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_DESTROYWND && g_destroyed)
        g_destroyed->push_back(reinterpret_cast<HWND>(wParam));
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(PropertiesPaneTest, GoingAwayDestroysTheToolBarFirstThenTheTree)
{
    MakePane(300, 200);
    const HWND hBar = m_pane->GetToolBar().GetSafeHwnd();
    const HWND hTree = m_pane->GetTree().GetSafeHwnd();
    std::vector<HWND> destroyed;
    g_destroyed = &destroyed;
    HHOOK hook = ::SetWindowsHookEx(WH_CBT, &RecordDestroy, nullptr, ::GetCurrentThreadId());
    m_pane.reset();
    ::UnhookWindowsHookEx(hook);
    g_destroyed = nullptr;
    ASSERT_GE(destroyed.size(), 2u);
    EXPECT_EQ(destroyed[0], hBar);
    EXPECT_EQ(destroyed[1], hTree);
}

} // namespace
