// The custom control: a window of the program's hosted in a bar. Its size, the child's placement,
// showing and enabling with the control, vertical layouts, removal, drawing and clicks while the
// child shows, the hooked child's mouse moves, creation, copies and the stored layout.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlCustom.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <cstdlib>
#include <vector>

using namespace cbtest;

namespace
{

constexpr UINT kChildId = 501;
constexpr int kCommandId = 200;
const CRect kBorders(1, 2, 3, 4);

class ControlCustom : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        ASSERT_TRUE(m_site.CreateSite());
        m_commandBars.SetSite(&m_site);
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetPosition(xtpBarTop);
        ASSERT_TRUE(
            m_bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 60), &m_site, 0));
        ASSERT_TRUE(m_child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 45, 25), &m_site,
                                     kChildId));
        m_pCustom = new CXTPControlCustom;
        m_bar.GetControls()->Add(m_pCustom, kCommandId);
        m_pCustom->SetControl(&m_child);
        m_pCustom->SetBorders(kBorders);
        m_dc.CreateCompatibleDC(nullptr);
    }
    void TearDown() override
    {
        m_bar.DestroyBar();
        if (m_child.GetSafeHwnd())
            m_child.DestroyWindow();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }

    // Lays the bar out as a tool bar row (vertical: as a bar docked at the side) and commits it.
    void LayOut(BOOL bVertical = FALSE)
    {
        const DWORD dwMode = LM_COMMIT | (bVertical ? LM_VERTDOCK : LM_HORZDOCK | LM_HORZ);
        m_bar.GetControls()->CalcBarLayout(&m_dc, 32000, dwMode, CRect(0, 0, 0, 0));
    }
    CRect ChildRectInBar() const
    {
        CRect rc;
        m_child.GetWindowRect(&rc);
        m_bar.ScreenToClient(&rc);
        return rc;
    }
    BOOL ChildShows() const { return ::IsWindowVisible(m_child.GetSafeHwnd()); }
    // The size of a plain button with the custom control's caption and id.
    CSize ButtonSize()
    {
        CXTPControlButton* pButton =
            static_cast<CXTPControlButton*>(m_bar.GetControls()->AddControl(new CXTPControlButton));
        pButton->SetID(kCommandId);
        pButton->SetCaption(m_pCustom->GetCaption());
        const CSize sz = pButton->GetSize(&m_dc);
        m_bar.GetControls()->Remove(pButton);
        return sz;
    }

    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CXTPCommandBar m_bar;
    CWnd m_child;
    CXTPControlCustom* m_pCustom = nullptr;
    CDC m_dc;
};

TEST_F(ControlCustom, TheChildMovesIntoTheBarInsideTheBorders)
{
    EXPECT_EQ(m_pCustom->GetFlags(), 16u);
    EXPECT_EQ(m_pCustom->GetControlId(), kChildId);
    EXPECT_EQ(m_pCustom->GetSize(&m_dc), CSize(40 + 1 + 3, 20 + 2 + 4));

    ::SetWindowLongPtr(m_child.GetSafeHwnd(), GWL_STYLE, WS_POPUP | WS_VISIBLE);
    LayOut();
    const CRect rcControl = m_pCustom->GetRect();
    EXPECT_EQ(rcControl.Size(), CSize(44, 26));
    EXPECT_EQ(::GetParent(m_child.GetSafeHwnd()), m_bar.GetSafeHwnd());
    const LONG_PTR dwStyle = ::GetWindowLongPtr(m_child.GetSafeHwnd(), GWL_STYLE);
    EXPECT_TRUE(dwStyle & WS_CHILD);
    EXPECT_FALSE(dwStyle & WS_POPUP);
    CRect rcExpected = rcControl;
    rcExpected.DeflateRect(kBorders);
    EXPECT_EQ(ChildRectInBar(), rcExpected);
    EXPECT_TRUE(ChildShows());

    // A new rectangle moves the child along.
    m_pCustom->SetRect(rcControl + CPoint(10, 3));
    EXPECT_EQ(ChildRectInBar(), rcExpected + CPoint(10, 3));

    // Borders wider than the control leave the child empty, at the borders' corner.
    m_pCustom->SetBorders(CRect(30, 20, 30, 20));
    m_pCustom->SetRect(CRect(0, 0, 40, 30));
    EXPECT_EQ(ChildRectInBar(), CRect(30, 20, 30, 20));
}

TEST_F(ControlCustom, WithoutAChildItSizesAsAPlainButton)
{
    auto* pLoose = new CXTPControlCustom;
    m_bar.GetControls()->Add(pLoose, kCommandId);
    pLoose->SetBorders(kBorders);
    pLoose->SetSize(CSize(40, 20));
    EXPECT_EQ(pLoose->GetSize(&m_dc), ButtonSize());

    // And so does one whose child may not show.
    m_pCustom->SetVerticalOptions(xtpVerticalButton);
    m_pCustom->OnBeforeLayout(LM_VERTDOCK);
    EXPECT_EQ(m_pCustom->GetSize(&m_dc), ButtonSize());
}

TEST_F(ControlCustom, VerticalLayoutsFollowTheVerticalOption)
{
    struct Case
    {
        XTPControlCustomVerticalOptions options;
        BOOL bVertical;
        BOOL bHideFlag4; // the control is hidden by the layout
        BOOL bChildShows;
    };
    const Case cases[] = {
        {xtpVerticalHide, FALSE, FALSE, TRUE},   {xtpVerticalHide, TRUE, TRUE, FALSE},
        {xtpVerticalShow, FALSE, FALSE, TRUE},   {xtpVerticalShow, TRUE, FALSE, TRUE},
        {xtpVerticalButton, FALSE, FALSE, TRUE}, {xtpVerticalButton, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        m_pCustom->SetVerticalOptions(c.options);
        m_bar.SetPosition(c.bVertical ? xtpBarLeft : xtpBarTop);
        LayOut(c.bVertical);
        EXPECT_EQ((m_pCustom->GetHideFlags() & 4) != 0, c.bHideFlag4) << c.options << c.bVertical;
        EXPECT_EQ(m_pCustom->IsVisible(), !c.bHideFlag4) << c.options << c.bVertical;
        EXPECT_EQ(ChildShows(), c.bChildShows) << c.options << c.bVertical;
        // Back to a horizontal row between cases.
        m_bar.SetPosition(xtpBarTop);
        LayOut();
        EXPECT_TRUE(ChildShows());
    }
}

TEST_F(ControlCustom, TheChildShowsAndHidesWithTheControl)
{
    LayOut();
    ASSERT_TRUE(ChildShows());
    m_pCustom->SetVisible(FALSE);
    EXPECT_FALSE(ChildShows());
    m_pCustom->SetVisible(TRUE);
    EXPECT_TRUE(ChildShows());

    // While the collection is rebuilt the child is left as it is.
    m_bar.GetControls()->SetTemporaryState(TRUE);
    m_pCustom->SetVisible(FALSE);
    EXPECT_TRUE(ChildShows());
    m_bar.GetControls()->SetTemporaryState(FALSE);
    m_pCustom->ShowChild();
    EXPECT_FALSE(ChildShows());
    m_pCustom->SetVisible(TRUE);

    // An action made invisible hides it too.
    m_commandBars.EnableActions();
    CXTPControlAction* pAction = m_commandBars.CreateAction(kCommandId);
    ASSERT_NE(pAction, nullptr);
    m_pCustom->SetAction(pAction);
    pAction->SetVisible(FALSE);
    EXPECT_FALSE(ChildShows());
    pAction->SetVisible(TRUE);
    EXPECT_TRUE(ChildShows());
}

TEST_F(ControlCustom, AChildOutsideTheBarIsNotShownOrHidden)
{
    // Not laid out yet: the child still belongs to the site.
    m_pCustom->SetVisible(FALSE);
    EXPECT_TRUE(ChildShows());
    EXPECT_EQ(::GetParent(m_child.GetSafeHwnd()), m_site.GetSafeHwnd());
}

TEST_F(ControlCustom, EnablingReachesTheChild)
{
    m_pCustom->SetEnabled(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(m_child.GetSafeHwnd()));
    m_pCustom->SetEnabled(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(m_child.GetSafeHwnd()));
}

TEST_F(ControlCustom, RemovingTheControlHidesTheChildAndUnhooksIt)
{
    LayOut();
    XTPHookManager()->SetHook(m_child.GetSafeHwnd(), m_pCustom);
    m_bar.GetControls()->Remove(m_pCustom);
    m_pCustom = nullptr;
    EXPECT_FALSE(ChildShows());
    // The control is gone with its hook: the child's messages reach no dead receiver.
    m_child.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(m_bar.GetSelected(), nullptr);
}

TEST_F(ControlCustom, NothingIsDrawnAndClicksAreIgnoredWhileTheChildShows)
{
    auto* pTheme = static_cast<CTestTheme*>(m_bar.GetPaintManager());
    LayOut();
    ASSERT_TRUE(ChildShows());
    auto drawCalls = [&]
    {
        int n = 0;
        for (const ThemeCall& call : pTheme->CallsOf("DrawToolBarControl"))
            n += call.args.at(0) == kCommandId && call.args.at(1) == TRUE;
        return n;
    };
    const int nBefore = drawCalls();
    m_pCustom->Draw(&m_dc);
    EXPECT_EQ(drawCalls(), nBefore);
    m_pCustom->OnClick(TRUE);
    EXPECT_TRUE(m_site.m_log.empty());

    // Hidden, it is a button again.
    m_child.ShowWindow(SW_HIDE);
    m_pCustom->Draw(&m_dc);
    EXPECT_EQ(drawCalls(), nBefore + 1);
    m_pCustom->OnClick(TRUE);
    EXPECT_FALSE(m_site.m_log.empty());
}

TEST_F(ControlCustom, OnlyPopupBarsTakeItInCustomiseMode)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(&m_commandBars);
    EXPECT_TRUE(m_pCustom->CanCustomizeDrop(pPopup));
    EXPECT_FALSE(m_pCustom->CanCustomizeDrop(&m_bar));
    EXPECT_FALSE(m_pCustom->CanCustomizeDrop(nullptr));
    pPopup->InternalRelease();
}

TEST_F(ControlCustom, MouseMovesOverAHookedChildHotTrackTheBar)
{
    LayOut();
    ::SetActiveWindow(m_bar.GetSafeHwnd());
    XTPHookManager()->SetHook(m_child.GetSafeHwnd(), m_pCustom);
    ASSERT_EQ(m_bar.GetSelected(), nullptr);
    m_child.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(m_bar.GetSelected(), m_pCustom);
}

TEST_F(ControlCustom, CreatedByClassNameAndClonedAsItsOwnClass)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CXTPControlCustom");
    ASSERT_NE(pClass, nullptr);
    CXTPControl* pNew = m_bar.GetControls()->AddNew(xtpControlCustom, 300);
    ASSERT_NE(pNew, nullptr);
    EXPECT_TRUE(pNew->IsKindOf(RUNTIME_CLASS(CXTPControlCustom)));
    EXPECT_EQ(pNew->GetFlags(), 16u);

    m_pCustom->SetVerticalOptions(xtpVerticalButton);
    CXTPControl* pClone = m_pCustom->Clone();
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPControlCustom)));
    auto* pCustomClone = static_cast<CXTPControlCustom*>(pClone);
    EXPECT_EQ(pCustomClone->GetControlHwnd(), m_child.GetSafeHwnd());
    EXPECT_EQ(pCustomClone->GetBorders(), kBorders);
    EXPECT_EQ(pCustomClone->GetControlSize(), CSize(40, 20));
    EXPECT_EQ(pCustomClone->GetVerticalOptions(), xtpVerticalButton);
    EXPECT_EQ(pCustomClone->GetControlId(), kChildId);
    EXPECT_EQ(pCustomClone->GetID(), kCommandId);
    pClone->InternalRelease();
}

// Stores the control with the schema and loads a new one on the bar from what was stored.
CXTPControlCustom* RoundTrip(CXTPControlCustom* pControl, CXTPCommandBar* pBar, UINT nSchema)
{
    auto* pLoaded = new CXTPControlCustom;
    // As a loading collection does: the control knows its bar before its keys load.
    pLoaded->SetParent(pBar);
    StoreAndLoad(pControl, pLoaded, nSchema);
    return pLoaded;
}

TEST_F(ControlCustom, ALoadedLayoutFindsTheChildAgainByItsId)
{
    m_pCustom->SetSize(CSize(50, 22));
    m_pCustom->SetVerticalOptions(xtpVerticalButton);

    struct Case
    {
        const char* name;
        UINT nSchema;
        HWND hwndParent; // where the child window lives (null: it is gone)
        BOOL bFound;
    };
    const Case cases[] = {
        {"among the site's children", XTP_SCHEMA_CURRENT, m_site.GetSafeHwnd(), TRUE},
        {"among a bar's children", XTP_SCHEMA_CURRENT, m_bar.GetSafeHwnd(), TRUE},
        {"gone", XTP_SCHEMA_CURRENT, NULL, FALSE},
        {"schema 6", 6, m_site.GetSafeHwnd(), TRUE},
        {"schema 5 keeps no id", 5, m_site.GetSafeHwnd(), FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A window that is gone: no window has the id any more.
        ::SetParent(m_child.GetSafeHwnd(), c.hwndParent ? c.hwndParent : m_site.GetSafeHwnd());
        if (!c.hwndParent)
            ::SetWindowLongPtr(m_child.GetSafeHwnd(), GWLP_ID, kChildId + 1);
        CXTPControlCustom* pLoaded = RoundTrip(m_pCustom, &m_bar, c.nSchema);
        EXPECT_EQ(pLoaded->GetBorders(), kBorders);
        EXPECT_EQ(pLoaded->GetControlSize(), CSize(50, 22));
        EXPECT_EQ(pLoaded->GetVerticalOptions(), xtpVerticalButton);
        EXPECT_EQ(pLoaded->GetControlId(), c.nSchema >= 6 ? kChildId : 0u);
        EXPECT_EQ(pLoaded->GetControlHwnd(), c.bFound ? m_child.GetSafeHwnd() : HWND(NULL));
        if (!c.bFound)
        {
            m_bar.GetControls()->AddControl(pLoaded);
            EXPECT_EQ(pLoaded->GetSize(&m_dc), ButtonSize());
            m_bar.GetControls()->Remove(pLoaded);
        }
        else
        {
            pLoaded->InternalRelease();
        }
        ::SetWindowLongPtr(m_child.GetSafeHwnd(), GWLP_ID, kChildId);
    }
}

// A stored id may name a window the bar lies in (its dock) or the bar's own: such a window can never
// be the bar's child, and placing the control must neither move nor restyle it.
TEST_F(ControlCustom, ALoadedIdNamingTheBarOrAWindowAroundItLeavesAPlainButton)
{
    constexpr UINT kDockId = 700, kBarId = 701;
    struct Case
    {
        const char* name;
        BOOL bInDock; // the bar lies in a dock window of the site, else directly in the site
        UINT nStoredId;
    };
    const Case cases[] = {
        {"the dock the bar lies in", TRUE, kDockId},
        {"the bar itself", FALSE, kBarId},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWnd dock;
        ASSERT_TRUE(dock.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 160),
                                  &m_site, kDockId));
        CXTPCommandBar bar;
        bar.SetCommandBars(&m_commandBars);
        bar.SetPosition(xtpBarTop);
        ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 40),
                                 c.bInDock ? &dock : &m_site, kBarId));
        const HWND hwndNamed = c.nStoredId == kDockId ? dock.GetSafeHwnd() : bar.GetSafeHwnd();
        const HWND hwndParent = ::GetParent(hwndNamed);
        CRect rcBefore;
        ::GetWindowRect(hwndNamed, &rcBefore);
        const LONG_PTR dwStyle = ::GetWindowLongPtr(hwndNamed, GWL_STYLE);

        auto* pStored = new CXTPControlCustom;
        pStored->SetParent(&bar);
        pStored->SetControl(CWnd::FromHandle(hwndNamed));
        ASSERT_EQ(pStored->GetControlId(), c.nStoredId);
        CXTPControlCustom* pLoaded = RoundTrip(pStored, &bar, XTP_SCHEMA_CURRENT);
        pStored->InternalRelease();
        bar.GetControls()->AddControl(pLoaded);
        pLoaded->SetRect(CRect(10, 5, 60, 25));

        EXPECT_EQ(pLoaded->GetControlHwnd(), HWND(NULL));
        CRect rcAfter;
        ::GetWindowRect(hwndNamed, &rcAfter);
        EXPECT_EQ(rcAfter, rcBefore);
        EXPECT_EQ(::GetWindowLongPtr(hwndNamed, GWL_STYLE), dwStyle);
        EXPECT_EQ(::GetParent(hwndNamed), hwndParent);
        bar.DestroyBar();
        dock.DestroyWindow();
    }
}

// The search for a loaded id passes over the window the bar lies in and goes on to the next window
// of that id: here a child of another bar of the manager.
TEST_F(ControlCustom, ALoadedIdNamingTheWindowAroundTheBarFindsTheNextWindowOfThatId)
{
    constexpr UINT kDockId = 700;
    CWnd dock;
    ASSERT_TRUE(
        dock.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 160), &m_site, kDockId));
    CXTPCommandBar bar;
    bar.SetCommandBars(&m_commandBars);
    bar.SetPosition(xtpBarTop);
    ASSERT_TRUE(
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 40), &dock, kDockId + 1));
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 20), &m_bar, kDockId));

    auto* pStored = new CXTPControlCustom;
    pStored->SetParent(&bar);
    pStored->SetControl(&dock);
    CXTPControlCustom* pLoaded = RoundTrip(pStored, &bar, XTP_SCHEMA_CURRENT);
    pStored->InternalRelease();
    bar.GetControls()->AddControl(pLoaded);
    pLoaded->SetRect(CRect(10, 5, 60, 25));
    EXPECT_EQ(pLoaded->GetControlHwnd(), other.GetSafeHwnd());
    EXPECT_EQ(::GetParent(dock.GetSafeHwnd()), m_site.GetSafeHwnd());
    bar.DestroyBar();
    dock.DestroyWindow();
}

TEST_F(ControlCustom, ATruncatedLayoutEndsInAnErrorAndLeavesTheControlAsItWas)
{
    // The stream ends after the schema.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.ExchangeSchema();
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + nLength);
    std::free(pBytes);
    CMemFile input(bytes.data(), (UINT)bytes.size());
    CArchive ar(&input, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    px.ExchangeSchema();
    CXTPControlCustom loaded;
    BOOL bThrew = FALSE;
    try
    {
        loaded.DoPropExchange(&px);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        bThrew = TRUE;
    }
    EXPECT_TRUE(bThrew);
    EXPECT_EQ(loaded.GetControlHwnd(), HWND(NULL));
    EXPECT_EQ(loaded.GetBorders(), CRect(0, 0, 0, 0));
    EXPECT_EQ(loaded.GetControlSize(), CSize(0, 0));
    EXPECT_EQ(loaded.GetVerticalOptions(), xtpVerticalHide);
}

} // namespace

namespace
{

// Borders and sizes whose sums overflow come only from damaged data: such a layout is refused and
// the control keeps what it had.
TEST(ControlCustomLayout, BordersAndSizesBeyondTheirBoundsRefuseTheLayout)
{
    struct Case
    {
        const char* name;
        CRect rcBorders;
        CSize szControl;
        bool bRefused;
    };
    const Case cases[] = {
        {"ordinary", CRect(1, 2, 3, 4), CSize(80, 22), false},
        {"border at its bound", CRect(1024, 0, -1024, 0), CSize(4096, 1), false},
        {"huge border", CRect(1852143174, 0, 1718187119, 0), CSize(10, 10), true},
        {"huge width", CRect(0, 0, 0, 0), CSize(100000, 10), true},
        {"negative height", CRect(0, 0, 0, 0), CSize(10, -1), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPControlCustom source;
        source.SetBorders(c.rcBorders);
        source.SetSize(c.szControl);
        const std::vector<BYTE> bytes = cbtest::StoreControl(&source, XTP_SCHEMA_CURRENT);
        CXTPControlCustom loaded;
        const int nCause = cbtest::LoadControl(&loaded, bytes);
        EXPECT_EQ(nCause != -1, c.bRefused);
        EXPECT_EQ(loaded.GetBorders(), c.bRefused ? CRect(0, 0, 0, 0) : c.rcBorders);
        EXPECT_EQ(loaded.GetControlSize(), c.bRefused ? CSize(0, 0) : c.szControl);
    }
}

} // namespace
