// The strip of MDI tabs as a command-bar control: its size and tab position by the bar's position,
// its layout only when needed, clicks, the keyboard, tooltips and copies.
#include "tests/toolkit/tabs/workspace/TabWorkspaceTestSupport.h"

#include <cstdlib>
#include <utility>

#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"
#include "toolkit/tabs/workspace/XTPControlTabWorkspace.h"

namespace tabtest
{
namespace
{

// Puts a real strip control on a command bar and checks what it answers when the bar, the host or
// the user acts on it. SetUp places the bar on top and adds the control, and a test then binds it
// to m_client, either directly or through Fill, which also gives it tabs. Layout needs the binding
// and a SetRect call before a tab has a rectangle to click or hover.
class ControlTabWorkspace : public TabWorkspaceTest
{
protected:
    void SetUp() override
    {
        TabWorkspaceTest::SetUp();
        m_bar.SetPosition(xtpBarTop);
        m_pControl = new CXTPControlTabWorkspace();
        // The fixture does not delete the control after this; m_pControl merely points to what the
        // bar holds.
        m_bar.GetControls()->Add(m_pControl, 0);
    }
    void TearDown() override
    {
        // The bar goes before the base fixture is torn down, because its control may still point
        // to m_client.
        m_bar.DestroyBar();
        TabWorkspaceTest::TearDown();
    }
    // The control bound to the tab client, with a tab for each child.
    void Fill(const std::vector<HWND>& children)
    {
        m_pControl->SetTabClientWnd(&m_client);
        for (HWND hWnd : children)
        {
            // The index -1 appends, so tabs keep the order of the children, and GetItem(1) is the
            // second child.
            CXTPTabManagerItem* pItem = m_pControl->AddItem(-1);
            // The window handle is the link from tab to child; the click test relies on it to
            // activate the right one.
            pItem->SetData(reinterpret_cast<DWORD_PTR>(hWnd));
            char text[64] = {};
            ::GetWindowText(hWnd, text, sizeof(text));
            pItem->SetCaption(text);
        }
    }

    CXTPCommandBar m_bar;
    CXTPControlTabWorkspace* m_pControl = nullptr;
};

TEST_F(ControlTabWorkspace, IsAWideControlThatKeyboardNavigationAndCustomisingPassBy)
{
    EXPECT_EQ(m_pControl->GetWidth(), 220);
    EXPECT_EQ(m_pControl->GetFlags(), (DWORD)(xtpFlagSkipFocus | xtpFlagNoMovable));
    EXPECT_STREQ(m_pControl->GetRuntimeClass()->m_lpszClassName, "CXTPControlTabWorkspace");
    EXPECT_FALSE(m_pControl->IsLayoutDirty());
    // Without a tab client window there is no paint manager: a button's size.
    CXTPControlButton button;
    button.SetWidth(220);
    CClientDC dc(nullptr);
    EXPECT_EQ(m_pControl->GetSize(&dc), button.GetSize(&dc));

    // A copy is a strip of the same client.
    MakeChild("A");
    Attach(TRUE);
    m_pControl->SetTabClientWnd(&m_client);
    CXTPControl* pClone = m_pControl->Clone();
    auto* pCopy = dynamic_cast<CXTPControlTabWorkspace*>(pClone);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetTabClientWnd(), &m_client);
    // The copy was not added to a bar, so the test has to release it itself.
    pClone->InternalRelease();
}

TEST_F(ControlTabWorkspace, SizeAndTabPositionFollowTheBarsPosition)
{
    MakeChild("A");
    Attach(TRUE);
    m_pControl->SetTabClientWnd(&m_client);
    CXTPTabPaintManager* pPaintManager = m_client.GetPaintManager();
    const int nRow = pPaintManager->GetAppearanceSet()->GetRowHeight();
    struct Case
    {
        XTPBarPosition bar;
        XTPTabPosition tabs;
        // Turning is independent of the tab position: a popup bar keeps its tabs on top yet has
        // the strip's 220 as its height.
        BOOL bTurned;
    } cases[] = {
        {xtpBarTop, xtpTabPositionTop, FALSE},      {xtpBarBottom, xtpTabPositionBottom, FALSE},
        {xtpBarLeft, xtpTabPositionLeft, TRUE},     {xtpBarRight, xtpTabPositionRight, TRUE},
        {xtpBarFloating, xtpTabPositionTop, FALSE}, {xtpBarPopup, xtpTabPositionTop, TRUE},
    };
    CClientDC dc(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bar);
        m_bar.SetPosition(c.bar);
        EXPECT_EQ(m_pControl->GetPosition(), c.tabs);
        for (BOOL bFrame : {FALSE, TRUE})
        {
            pPaintManager->m_bStaticFrame = bFrame;
            // A static frame adds one pixel on both sides of the row: a row of 20 would give 220 x
            // 22, or 22 x 220 when turned.
            const int nHeight = nRow + (bFrame ? 2 : 0);
            EXPECT_EQ(m_pControl->GetSize(&dc), c.bTurned ? CSize(nHeight, 220) : CSize(220, nHeight));
        }
    }
}

TEST_F(ControlTabWorkspace, LaysItsTabsOutOnlyWhenTheRectangleOrTheHostLayoutChanged)
{
    Fill({MakeChild("A"), MakeChild("B")});
    Attach(TRUE);
    const CRect rc(10, 0, 230, 24);
    m_pControl->SetRect(rc);
    CXTPTabManagerItem* pItem = m_pControl->GetItem(1);
    const CRect rcLaid = pItem->GetRect();
    ASSERT_FALSE(rcLaid.IsRectEmpty());
    EXPECT_TRUE(rc.PtInRect(rcLaid.TopLeft()));

    // The emptied rectangle is a marker: a layout would fill it again, so finding it empty proves
    // that none ran.
    pItem->SetRect(CRect());
    m_pControl->SetRect(rc);
    EXPECT_TRUE(pItem->GetRect().IsRectEmpty()) << "same rectangle, clean layout: nothing laid out";
    // The notification sets the dirty flag and nothing more; the next SetRect lays out and clears
    // it, even for the same rectangle.
    m_pControl->OnHostLayoutChanged();
    EXPECT_TRUE(m_pControl->IsLayoutDirty());
    m_pControl->SetRect(rc);
    EXPECT_FALSE(m_pControl->IsLayoutDirty());
    EXPECT_EQ(Text(pItem->GetRect()), Text(rcLaid));
    pItem->SetRect(CRect());
    // The size is unchanged here, so a move by one pixel alone must be enough to lay out again.
    m_pControl->SetRect(rc + CPoint(0, 1));
    EXPECT_EQ(Text(pItem->GetRect()), Text(rcLaid + CPoint(0, 1)));
}

TEST_F(ControlTabWorkspace, AMouseClickReachesTheTabsAndTheKeyboardDoesNothing)
{
    const HWND a = MakeChild("A");
    MakeChild("B");
    Attach(TRUE);
    Fill(m_children);
    CXTPCommandBars commandBars;
    m_bar.SetCommandBars(&commandBars);
    m_client.SetAllowReorder(FALSE);
    m_pControl->SetRect(CRect(0, 0, 220, 24));
    const CPoint ptA = m_pControl->GetItem(0)->GetRect().CenterPoint();

    // TRUE stands for the keyboard. B, made last, is active at this point, so A becoming active
    // would betray a handled click.
    m_pControl->OnClick(TRUE, ptA);
    EXPECT_NE(reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)), a);
    m_pControl->OnClick(FALSE, ptA);
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)), a);
    // The bar outlives the local commandBars, so the link is cut before that object goes out of
    // scope.
    m_bar.SetCommandBars(nullptr);
}

TEST_F(ControlTabWorkspace, TooltipsShowOnlyForTabsCutShortInThatMode)
{
    Fill({MakeChild("A"), MakeChild("A much longer caption than fits")});
    Attach(TRUE);
    m_client.GetPaintManager()->SetLayout(xtpTabLayoutSizeToFit);
    m_client.GetPaintManager()->m_toolBehaviour = xtpTabToolTipShrinkedOnly;
    m_pControl->SetWidth(120);
    m_pControl->SetRect(CRect(0, 0, 120, 24));
    CXTPTabManagerItem* pShort = m_pControl->GetItem(0);
    CXTPTabManagerItem* pLong = m_pControl->GetItem(1);
    ASSERT_LT(pLong->GetLength(), pLong->GetMeasuredLength()) << "the long one is cut short";
    // The tip's index and text, or -1 and nothing.
    auto ask = [&](CXTPTabManagerItem* pItem)
    {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(TOOLINFO);
        const INT_PTR nResult = m_pControl->OnToolHitTest(pItem->GetRect().CenterPoint(), &ti);
        std::string text = ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK ? ti.lpszText : "";
        // The tip text is the caller's to free, except for the callback marker, which is no
        // allocation; freeing null does nothing.
        std::free(ti.lpszText == LPSTR_TEXTCALLBACK ? nullptr : ti.lpszText);
        return std::pair{nResult, text};
    };
    // The short tab may be squeezed as well, depending on the font, and would then rightly have a
    // tip.
    if (pShort->GetLength() >= pShort->GetMeasuredLength())
    {
        EXPECT_EQ(ask(pShort).first, -1);
    }
    EXPECT_EQ(ask(pLong), (std::pair<INT_PTR, std::string>{1, "A much longer caption than fits"}));
    // The tab and the point stay the same, so the missing tip can come from the mode alone.
    m_client.GetPaintManager()->m_toolBehaviour = xtpTabToolTipNever;
    EXPECT_EQ(ask(pLong).first, -1);
}

} // namespace
} // namespace tabtest
