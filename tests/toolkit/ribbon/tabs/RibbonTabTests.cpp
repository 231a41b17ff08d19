// Ribbon tabs: hiding the selected tab, copies (the copy selected as its source was, its groups its
// own), the context getters and what a tab reports to the ribbon theme, removal, and the ribbon's
// context headers.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/tabs/XTPRibbonTabContextHeader.h"

#include <string>

namespace ribbontest
{
namespace
{

// Each case starts with a ribbon in m_pRibbon that has no tabs yet, so the tab counts and
// selections below come from the case's own calls.
class RibbonTabs : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
    }
};

TEST_F(RibbonTabs, HidingTheSelectedTabSelectsTheFirstVisibleEnabledOne)
{
    CXTPRibbonTab* pA = AddTab(m_pRibbon, _T("A"));
    CXTPRibbonTab* pB = AddTab(m_pRibbon, _T("B"));
    CXTPRibbonTab* pC = AddTab(m_pRibbon, _T("C"));
    CXTPRibbonTab* pD = AddTab(m_pRibbon, _T("D"));
    // A stays visible but is disabled, so the search for a replacement has to pass over it even
    // though it comes first in the strip.
    pA->SetEnabled(FALSE);
    pC->Select();

    // Hiding B leaves the selection alone and also takes B out of the running. When C goes next, A
    // is disabled and B hidden, which leaves D.
    pB->SetVisible(FALSE);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pC) << "not the selected tab";
    pC->SetVisible(FALSE);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pD) << "the first visible, enabled one";
    EXPECT_FALSE(pC->IsVisible());
    // No tab is both visible and enabled now: A is disabled, B and C are hidden. The selection
    // therefore rests on a hidden tab, so a selected tab must not be taken for a visible one.
    pD->SetVisible(FALSE);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pD) << "none other: the selection stays";
    EXPECT_FALSE(pD->IsVisible());
    pD->SetVisible(FALSE);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pD) << "unchanged: nothing happens";
    // B is eligible again here, yet the hidden D keeps the selection: only hiding the selected tab
    // starts a search.
    pB->SetVisible(TRUE);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pD) << "showing a tab selects nothing";
}

TEST_F(RibbonTabs, TheContextGettersAndTheGroupsCollection)
{
    CXTPRibbonTab* pTab = AddTab(m_pRibbon, _T("Design"));
    EXPECT_EQ(pTab->GetRibbonBar(), m_pRibbon);
    EXPECT_EQ(pTab->GetParent(), m_pRibbon);
    EXPECT_EQ(pTab->GetGroups()->GetRibbonTab(), pTab);
    // These are the values of a fresh tab. The context header stays null even after a colour and a
    // caption are set, until a header object is attached.
    EXPECT_EQ(pTab->GetID(), 0);
    EXPECT_EQ(pTab->GetContextColor(), 0);
    EXPECT_EQ(pTab->GetContextCaption(), "");
    EXPECT_EQ(pTab->GetKeyboardTip(), "") << "nothing sets it";
    EXPECT_EQ(pTab->GetContextHeader(), nullptr);
    pTab->SetContextColor(5);
    pTab->SetContextCaption(_T("Table Tools"));
    pTab->SetID(42);
    EXPECT_EQ(pTab->GetContextColor(), 5);
    EXPECT_EQ(pTab->GetContextCaption(), "Table Tools");
    EXPECT_EQ(pTab->GetID(), 42);
    // A tab added to a strip off any bar knows no ribbon.
    CXTPRibbonControlTab strip;
    auto* pLoose = new CXTPRibbonTab;
    strip.AddItem(0, pLoose);
    EXPECT_EQ(pLoose->GetRibbonBar(), nullptr);
    EXPECT_EQ(pLoose->GetParent(), nullptr);
    // The strip gives up the tab while it is still in scope. The test has no delete of its own for
    // pLoose, which must not be used after this.
    strip.DeleteAllItems();
}

TEST_F(RibbonTabs, ACopyTakesTheSourcesSettingsItsSelectionAndCopiesOfItsGroups)
{
    // The source sits on a second bar, so the copy has to enter its groups and controls in the bar
    // it lands on, not in the one it came from.
    CTestRibbonBar source;
    CXTPRibbonTab* pFirst = AddTab(&source, _T("First"));
    CXTPRibbonTab* pSource = AddTab(&source, _T("&Source"));
    pSource->SetContextColor(3);
    pSource->SetContextCaption(_T("Tools"));
    pSource->SetID(7);
    pSource->SetTooltip(_T("Its tip"));
    CXTPRibbonGroup* pGroup = AddGroup(pSource, _T("Font"), 10);
    AddButton(pGroup, 100, _T("Bold"));
    // Copy carries this state over: the copy becomes the selected tab of its own bar because its
    // source is the selected tab of the other.
    pSource->Select();

    CXTPRibbonTab* pOther = AddTab(m_pRibbon, _T("Other"));
    // Another tab holds the selection first, so the later check sees Copy move it and not a
    // selection that was there already.
    pOther->Select();
    CXTPRibbonTab* pCopy = AddTab(m_pRibbon, _T("Copy"));
    pCopy->Copy(pSource);
    EXPECT_EQ(pCopy->GetCaption(), "&Source");
    EXPECT_EQ(pCopy->GetContextColor(), 3);
    EXPECT_EQ(pCopy->GetContextCaption(), "Tools");
    EXPECT_EQ(pCopy->GetID(), 7);
    EXPECT_EQ(pCopy->GetTooltip(), "Its tip");
    EXPECT_TRUE(pCopy->IsVisible());
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pCopy) << "its source was the selected tab";
    ASSERT_EQ(pCopy->GetGroups()->GetCount(), 1);
    CXTPRibbonGroup* pCopiedGroup = pCopy->GetGroups()->GetAt(0);
    // The group has the same caption and buttons but is a separate object. Sharing the source's
    // group would leave the copy with a dead pointer once the source bar is destroyed.
    EXPECT_NE(pCopiedGroup, pGroup);
    EXPECT_EQ(pCopiedGroup->GetCaption(), "Font");
    EXPECT_EQ(GroupControlNames(pCopiedGroup), (std::vector<std::string>{"Bold"}));
    EXPECT_TRUE(m_pRibbon->GetControls()->Contains(pCopiedGroup->GetAt(0)));

    // A tab that is not selected copies no selection; an empty tooltip stays empty.
    pFirst->SetVisible(FALSE);
    // The source here is hidden and not selected. The copy takes over the hidden state, while the
    // selection stays on the earlier copy.
    CXTPRibbonTab* pSecond = AddTab(m_pRibbon, _T("Second"));
    pSecond->Copy(pFirst);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pCopy);
    EXPECT_FALSE(pSecond->IsVisible());
    EXPECT_EQ(pSecond->GetCaption(), "First");
    EXPECT_EQ(pSecond->GetTooltip(), "First") << "the strip answers the caption for a tab without a tip";
    // Naming the base class skips the strip's own answer, which falls back to the caption, and
    // shows that the stored tip is still empty.
    EXPECT_EQ(m_pRibbon->GetControlTab()->CXTPTabManager::GetItemTooltip(pSecond), "");

    // The copy's groups are its own: they stay when the source goes.
    source.DestroyBar();
    // The source bar has been destroyed, so pSource, pFirst and pGroup are off limits from here
    // on. Only the copied group and its tab are looked at.
    EXPECT_EQ(pCopiedGroup->GetRibbonTab(), pCopy);
    EXPECT_EQ(pCopiedGroup->GetRibbonBar(), m_pRibbon);
    pCopy->Select();
    EXPECT_TRUE(pCopiedGroup->IsVisible());
}

TEST_F(RibbonTabs, RemovingATabTakesItsGroupsAndTheirControlsOutOfTheBar)
{
    CXTPRibbonTab* pTab = AddTab(m_pRibbon, _T("Home"));
    CXTPRibbonGroup* pGroup = AddGroup(pTab, _T("Font"), 10);
    CXTPControl* pBold = AddButton(pGroup, 100, _T("Bold"));
    // The extra references keep the button and the tab alive through Remove, so that both can
    // still be examined. Each is given back at the end of the case.
    pBold->InternalAddRef();
    pTab->InternalAddRef();
    pTab->Remove();
    EXPECT_EQ(m_pRibbon->GetTabCount(), 0);
    EXPECT_EQ(pTab->GetGroups()->GetCount(), 0);
    EXPECT_EQ(m_pRibbon->GetControlCount(), 5) << "only the bar's own parts";
    EXPECT_EQ(pBold->GetRibbonGroup(), nullptr);
    pTab->InternalRelease();
    pBold->InternalRelease();
}

TEST_F(RibbonTabs, ATabReportsItsContextAndItsStripToTheRibbonTheme)
{
    CXTPRibbonTab* pA = AddTab(m_pRibbon, _T("A"));
    CXTPRibbonTab* pB = AddTab(m_pRibbon, _T("B"));
    CXTPRibbonTab* pC = AddTab(m_pRibbon, _T("C"));
    for (CXTPRibbonTab* pTab : {pA, pB, pC})
    {
        pTab->SetContextColor(2);
        pTab->SetContextCaption(_T("Tools"));
    }
    // One header over A to C, as the ribbon's rebuild makes it.
    auto* pHeader = new CXTPRibbonTabContextHeader(pA);
    // The constructor makes its tab both the first and the last and links only that tab to the
    // header. The far end and the links from B and C are therefore set by hand.
    pHeader->m_pLastTab = pC;
    pB->SetContextHeader(pHeader);
    pC->SetContextHeader(pHeader);
    m_pRibbon->GetContextHeaders()->Add(pHeader);

    struct Case
    {
        CXTPRibbonTab* pTab;
        BOOL bFirst, bLast;
    };
    // All three tabs share one header. A is its first tab and C its last, while B in the middle
    // must answer FALSE to both questions.
    for (const Case& c : {Case{pA, TRUE, FALSE}, Case{pB, FALSE, FALSE}, Case{pC, FALSE, TRUE}})
    {
        IXTPRibbonTabPaint* pPaint = c.pTab;
        EXPECT_EQ(pPaint->GetContextColor(), 2);
        EXPECT_EQ(pPaint->IsFirstInContextGroup(), c.bFirst) << std::string(c.pTab->GetCaption());
        EXPECT_EQ(pPaint->IsLastInContextGroup(), c.bLast) << std::string(c.pTab->GetCaption());
        EXPECT_FALSE(pPaint->IsPopupOpen());
    }
    IXTPRibbonTabPaint* pPaint = pA;
    EXPECT_FALSE(pPaint->IsRibbonMinimized());
    m_pRibbon->SetRibbonMinimized(TRUE);
    EXPECT_TRUE(pPaint->IsRibbonMinimized());
    EXPECT_FALSE(pPaint->IsTabControlSelected());
    // Being selected is a state of the tab control on the bar, so the strip is selected by its
    // index among the bar's controls and the answer is then read through a single tab.
    m_pRibbon->SetSelected(m_pRibbon->GetControlTab()->GetIndex(), 0);
    EXPECT_TRUE(pPaint->IsTabControlSelected());
    // Without a header a tab is neither.
    CXTPRibbonTab* pPlain = AddTab(m_pRibbon, _T("Plain"));
    EXPECT_FALSE(pPlain->IsFirstInContextGroup());
    EXPECT_FALSE(pPlain->IsLastInContextGroup());
}

TEST_F(RibbonTabs, TheContextHeadersHitTestAndRefuseAnIndexOutOfRange)
{
    CXTPRibbonTab* pA = AddTab(m_pRibbon, _T("A"));
    CXTPRibbonTab* pB = AddTab(m_pRibbon, _T("B"));
    pA->SetContextColor(1);
    pA->SetContextCaption(_T("Picture"));
    pB->SetContextColor(6);
    pB->SetContextCaption(_T("Chart"));
    CXTPRibbonTabContextHeaders* pHeaders = m_pRibbon->GetContextHeaders();

    auto* pFirst = new CXTPRibbonTabContextHeader(pA);
    EXPECT_EQ(pFirst->GetCaption(), "Picture");
    EXPECT_EQ(pFirst->GetColor(), 1);
    EXPECT_EQ(pFirst->GetFirstTab(), pA);
    EXPECT_EQ(pFirst->GetLastTab(), pA);
    // A new header has no place until a layout gives it one, so the case fills in the rectangles
    // itself below.
    EXPECT_TRUE(pFirst->GetRect().IsRectNull());
    EXPECT_EQ(pA->GetContextHeader(), pFirst);
    auto* pSecond = new CXTPRibbonTabContextHeader(pB);
    // The two rectangles meet at x = 60, so a point on that edge shows which of them owns it.
    pFirst->m_rcHeader = CRect(10, 4, 60, 24);
    pSecond->m_rcHeader = CRect(60, 4, 90, 24);
    pHeaders->Add(pFirst);
    pHeaders->Add(pSecond);
    EXPECT_EQ(pHeaders->GetSize(), 2);
    EXPECT_EQ(pHeaders->GetAt(1), pSecond);

    struct Case
    {
        CPoint pt;
        CXTPRibbonTabContextHeader* pExpected;
    };
    // Left and top edges count as inside, right and bottom edges as outside. So (59, 23) is the
    // first header's last pixel, (60, 10) already belongs to the second, and (90, 10) and (30, 24)
    // hit nothing.
    for (const Case& c : {Case{CPoint(10, 4), pFirst}, Case{CPoint(59, 23), pFirst}, Case{CPoint(60, 10), pSecond},
                          Case{CPoint(90, 10), nullptr}, Case{CPoint(30, 24), nullptr}, Case{CPoint(9, 10), nullptr}})
        EXPECT_EQ(pHeaders->HitTest(c.pt), c.pExpected) << c.pt.x << "," << c.pt.y;

    // With two headers the valid indexes are 0 and 1, so 2 is the nearest one past the end and -1
    // the nearest before the start.
    for (int nIndex : {-1, 2, 100})
    {
        bool bThrown = false;
        try
        {
            pHeaders->GetAt(nIndex);
        }
        catch (CInvalidArgException* e)
        {
            // The framework throws its exceptions as pointers, and a handler that does not pass
            // one on has to free it with Delete.
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << nIndex;
    }
    // The point tested afterwards, (20, 10), lay inside the first header, so a miss shows that its
    // rectangle is gone too.
    pHeaders->RemoveAll();
    EXPECT_EQ(pHeaders->GetSize(), 0);
    EXPECT_EQ(pHeaders->HitTest(CPoint(20, 10)), nullptr);
}

} // namespace
} // namespace ribbontest
