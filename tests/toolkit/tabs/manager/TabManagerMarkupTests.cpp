// The tab manager's tooltips and mark-up captions, each through the foundation's entry points.
#include "tests/toolkit/tabs/TabManagerTestSupport.h"

#include <cstdlib>

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/markup/XTPMarkupEntry.h"

namespace tabtest
{
namespace
{

// What one hit test filled in, its heap copies freed.
struct ToolHit
{
    INT_PTR nResult = -1;
    CRect rect;
    UINT_PTR nId = 0;
    std::string text, title, description;
};

// Runs one hit test and returns what it reported. The text, title and description are copied into
// std::string before their buffers are freed, so a test can compare them without owning anything.
ToolHit AskTool(CTabManagerHost& host, CPoint point)
{
    TOOLINFO ti = {};
    XTP_TOOLTIP_TOOLINFO_EX extra;
    // The V2 size takes in lParam, the field through which the extra structure with title and
    // description is handed over.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.lParam = (LPARAM)&extra;
    ToolHit hit;
    hit.nResult = host.PerformToolHitTest(host.m_hWnd, point, &ti);
    hit.rect = ti.rect;
    hit.nId = ti.uId;
    for (auto [pText, pOut] :
         {std::pair{ti.lpszText, &hit.text}, {extra.lpszTitle, &hit.title}, {extra.lpszDescription, &hit.description}})
    {
        if (pText && pText != LPSTR_TEXTCALLBACK)
            *pOut = pText;
        // LPSTR_TEXTCALLBACK is a marker value, not an allocation, so it is neither read as text
        // nor freed; free does nothing with the null passed in its place.
        std::free(pText == LPSTR_TEXTCALLBACK ? nullptr : pText);
    }
    return hit;
}

using TabTooltips = TabManagerTest;

TEST_F(TabTooltips, ButtonsAndCutTabsAnswerWithTheirTips)
{
    auto host = MakeHost();
    host->AddTabs({"Tab 0", "Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 6", "Tab 7", "Tab 8", "Tab 9"});
    for (int i = 0; i < host->GetItemCount(); ++i)
        host->GetItem(i)->SetTooltip(("Tip " + std::to_string(i)).c_str());
    // The other tabs keep "Tip 0", "Tip 1" and so on; this empty one serves the last case, where
    // even the Always mode must give no answer.
    host->GetItem(2)->SetTooltip("");

    // A navigate button: its index in its list, its rectangle, its text.
    CXTPTabManagerNavigateButton* pRight = host->FindNavigateButton(xtpTabNavigateButtonRight);
    ToolHit hit = AskTool(*host, pRight->GetRect().CenterPoint());
    EXPECT_EQ(hit.nResult, 1);
    EXPECT_EQ(hit.nId, 1u);
    EXPECT_EQ(Text(hit.rect), Text(pRight->GetRect()));
    EXPECT_EQ(hit.text, "Scroll Right");
    // The same point answered a moment ago, so only the emptied text can turn the result into -1.
    pRight->SetTooltip("");
    EXPECT_EQ(AskTool(*host, pRight->GetRect().CenterPoint()).nResult, -1);

    struct Case
    {
        XTPTabToolTipBehaviour mode;
        BOOL bShrunk;
        int nItem;
        INT_PTR nResult;
    } cases[] = {
        {xtpTabToolTipNever, TRUE, 1, -1},         {xtpTabToolTipAlways, FALSE, 1, 1},
        {xtpTabToolTipShrinkedOnly, FALSE, 1, -1}, {xtpTabToolTipShrinkedOnly, TRUE, 1, 1},
        {xtpTabToolTipAlways, FALSE, 2, -1}, // an empty tip
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.bShrunk << " " << c.nItem);
        host->GetPaintManager()->m_toolBehaviour = c.mode;
        // Size-to-fit squeezes the ten tabs below their measured length, while auto-size leaves
        // them at it; the shrunk-only mode depends on that difference.
        host->GetPaintManager()->SetLayout(c.bShrunk ? xtpTabLayoutSizeToFit : xtpTabLayoutAutoSize);
        host->SetScrollOffset(0);
        CXTPTabManagerItem* pItem = host->GetItem(c.nItem);
        // Guards the case itself: if the layout did not shrink the tab as the table says, the
        // tooltip result below would prove nothing.
        ASSERT_EQ(pItem->GetLength() < pItem->GetMeasuredLength(), c.bShrunk);
        hit = AskTool(*host, pItem->GetRect().CenterPoint());
        EXPECT_EQ(hit.nResult, c.nResult);
        if (c.nResult >= 0)
        {
            EXPECT_EQ(hit.nId, (UINT_PTR)c.nItem);
            EXPECT_EQ(Text(hit.rect), Text(pItem->GetRect()));
            // The expected strings are fixed because tab 1 is the only one in the table that
            // answers; a new case that hits another tab needs its own.
            EXPECT_EQ(hit.text, "Tip 1");
            EXPECT_EQ(hit.title, "Tab 1");
            EXPECT_EQ(hit.description, "Tip 1");
        }
    }
    // The last case left the mode at Always with tab 1 in view, so it would answer here but for
    // the lock.
    host->m_bMouseLocked = TRUE;
    EXPECT_EQ(AskTool(*host, host->GetItem(1)->GetRect().CenterPoint()).nResult, -1);
}

// An entry that records its calls; its context and element are tokens.
class CRecordingMarkup : public CXTPMarkupEntryApi
{
public:
    CXTPMarkupContext* CreateContext(HWND) override
    {
        m_calls.push_back("create");
        return Context();
    }
    // Only a real release is logged: a null pointer leaves no entry. The caller's pointer is
    // cleared through the reference, so a second release of it goes unnoticed in the call list.
    void ReleaseContext(CXTPMarkupContext*& pContext) override
    {
        if (pContext)
            m_calls.push_back("release context");
        pContext = nullptr;
    }
    void ReleaseElement(CXTPMarkupUIElement*& pElement) override
    {
        if (pElement)
            m_calls.push_back("release element");
        pElement = nullptr;
    }
    // With m_bParses off this returns null, which is how a test plays a caption that is not valid
    // mark-up. The attempt is logged either way.
    CXTPMarkupUIElement* ParseText(CXTPMarkupContext*, LPCSTR lpszText) override
    {
        m_calls.push_back(std::string("parse ") + lpszText);
        return m_bParses ? Element() : nullptr;
    }
    // Keeps just the latest font and colour and adds nothing to m_calls, so the exact call lists
    // in the tests don't depend on how often it is called.
    void SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText) override
    {
        m_bContext = pContext == Context();
        m_hFont = hFont;
        m_clrText = clrText;
    }
    // A fixed size whatever the text: the 50 gives a tab length of 62, the 10 a drawn height from
    // 8 to 18.
    SIZE MeasureElement(CXTPMarkupUIElement*, int, int) override { return SIZE{50, 10}; }
    void RenderElement(CXTPMarkupUIElement*, HDC, LPCRECT lpRect) override
    {
        m_calls.push_back("render");
        m_rcRender = *lpRect;
    }

    // Made-up addresses that are compared but must never be dereferenced; they are non-null and
    // differ from each other.
    static CXTPMarkupContext* Context() { return reinterpret_cast<CXTPMarkupContext*>(0x1000); }
    static CXTPMarkupUIElement* Element() { return reinterpret_cast<CXTPMarkupUIElement*>(0x2000); }

    std::vector<std::string> m_calls;
    bool m_bParses = true;
    bool m_bContext = false;
    HFONT m_hFont = NULL;
    COLORREF m_clrText = 0;
    CRect m_rcRender;
};

// Puts the recording entry in place for the length of one test. The entry is a member of the
// fixture, so TearDown has to restore the previous one before the fixture is destroyed, or the
// global entry would dangle.
class TabMarkup : public TabManagerTest
{
protected:
    void SetUp() override
    {
        TabManagerTest::SetUp();
        m_pPrevious = XTPSetMarkupEntryApi(&m_markup);
    }
    void TearDown() override
    {
        XTPSetMarkupEntryApi(m_pPrevious);
        TabManagerTest::TearDown();
    }
    CRecordingMarkup m_markup;
    CXTPMarkupEntryApi* m_pPrevious = nullptr;
};

TEST_F(TabMarkup, MarkupCaptionsAreMeasuredAndDrawnThroughTheEntry)
{
    {
        // The inner block ends the manager's life before the last check, which looks at what its
        // destruction releases.
        CTabManagerHost host;
        host.AddTabs({"<Bold>A</Bold>"});
        EXPECT_TRUE(m_markup.m_calls.empty());
        host.EnableMarkup();
        host.Layout(CRect(0, 0, 300, 100));
        // One parse covers both enabling and layout: measuring reuses the element instead of
        // parsing the caption again.
        EXPECT_EQ(m_markup.m_calls, (std::vector<std::string>{"create", "parse <Bold>A</Bold>"}));
        // The element's width with the text margins.
        EXPECT_EQ(host.GetItem(0)->GetLength(), 50 + 12);
        EXPECT_TRUE(m_markup.m_bContext);
        EXPECT_EQ(m_markup.m_hFont, (HFONT)host.GetPaintManager()->GetFont()->GetSafeHandle());

        tktest::MemoryDC dc(300, 100);
        host.DrawInto(dc.dc());
        EXPECT_EQ(m_markup.m_clrText, XTPColorManager()->GetColor(COLOR_BTNTEXT));
        // Centred across the band (3..23) at the element's height.
        const CRect rc = host.GetItem(0)->GetRect();
        // The band is 20 high and the element 10, so 5 stay free above and below: 3 + 5 = 8 to 18.
        // Across, the 12 of margins splits into 6 on each side, leaving the element its 50.
        EXPECT_EQ(Text(m_markup.m_rcRender), Text(CRect(rc.left + 6, 8, rc.right - 6, 18)));
        m_markup.m_calls.clear();
        host.GetItem(0)->SetCaption("<Run/>");
        // A new caption takes effect at once, without a layout, and the old element goes before
        // the new one is parsed. The context is kept.
        EXPECT_EQ(m_markup.m_calls, (std::vector<std::string>{"release element", "parse <Run/>"}));
        m_markup.m_calls.clear();
    }
    // Elements must be released before the context they were parsed in.
    EXPECT_EQ(m_markup.m_calls, (std::vector<std::string>{"release element", "release context"}));
}

TEST_F(TabMarkup, TheSelectedCaptionIsBoldOnlyWhileItsManagerIsActive)
{
    // (The fixed test face looks alike in every weight: the font handed to the mark-up shows it.)
    CTabManagerHost host;
    CXTPTabPaintManager* pPaintManager = host.GetPaintManager();
    pPaintManager->m_bBoldSelected = TRUE;
    host.AddTabs({"<Bold>A</Bold>", "<Run/>"});
    host.EnableMarkup();
    host.Layout(CRect(0, 0, 300, 100));
    host.SetCurSel(0);
    tktest::MemoryDC dc(300, 100);
    // Draws this one tab rather than the whole row, since the recorder keeps only the last font
    // and the other tab's could overwrite it.
    host.GetPaintManager()->GetAppearanceSet()->DrawSingleButton(dc.dc(), host.GetItem(0));
    EXPECT_EQ(m_markup.m_hFont, (HFONT)pPaintManager->GetBoldFont(FALSE)->GetSafeHandle());
    // Nothing but the active state changes between the two draws, so the switch from bold to
    // normal font comes from it alone.
    host.SetActive(FALSE);
    host.GetPaintManager()->GetAppearanceSet()->DrawSingleButton(dc.dc(), host.GetItem(0));
    EXPECT_EQ(m_markup.m_hFont, (HFONT)pPaintManager->GetFont()->GetSafeHandle());
}

TEST_F(TabMarkup, ACaptionThatDoesNotParseShowsAsPlainText)
{
    m_markup.m_bParses = false;
    CTabManagerHost host;
    host.AddTabs({"Plain"});
    host.EnableMarkup();
    host.Layout(CRect(0, 0, 300, 100));
    // Five characters of 8 plus the margins make 52; the recorder's element would have given 62.
    EXPECT_EQ(host.GetItem(0)->GetLength(), 5 * 8 + 12);
    tktest::MemoryDC dc(300, 100);
    host.DrawInto(dc.dc());
    EXPECT_EQ(std::count(m_markup.m_calls.begin(), m_markup.m_calls.end(), "render"), 0);
    // Without an engine at all the same.
    XTPSetMarkupEntryApi(nullptr);
    // Enabling again with no entry installed must leave the manager without a context and the
    // plain length unchanged.
    host.EnableMarkup();
    EXPECT_EQ(host.GetMarkupContext(), nullptr);
    EXPECT_EQ(host.GetItem(0)->GetLength(), 5 * 8 + 12);
}

} // namespace
} // namespace tabtest

namespace tabtest
{
namespace
{

// The mark-up engine itself behind the entry.
class TabRealMarkup : public TabManagerTest
{
protected:
    void SetUp() override
    {
        TabManagerTest::SetUp();
        // Clearing the entry also hands back the previous one, which TearDown puts back after the
        // engine has been used.
        m_pPrevious = XTPSetMarkupEntryApi(nullptr);
        XTPMarkupStartup();
    }
    void TearDown() override
    {
        XTPSetMarkupEntryApi(m_pPrevious);
        TabManagerTest::TearDown();
    }
    CXTPMarkupEntryApi* m_pPrevious = nullptr;
};

TEST_F(TabRealMarkup, MarkupCaptionsAreMeasuredAndDrawnByTheEngine)
{
    CTabManagerHost host;
    // Keeps focus rectangle pixels out of the colour counts below.
    host.GetPaintManager()->m_bDrawFocusRect = FALSE;
    host.AddTabs({"<TextBlock>Tab <Run Foreground='Red'>Red</Run></TextBlock>", "Plain"});
    host.EnableMarkup();
    host.Layout(CRect(0, 0, 300, 100));
    ASSERT_NE(host.GetMarkupContext(), nullptr);
    ASSERT_NE(host.GetItem(0)->GetMarkupUIElement(), nullptr);
    EXPECT_EQ(host.GetItem(1)->GetMarkupUIElement(), nullptr) << "plain text is no mark-up";
    // "Tab Red" in the paint manager's font, 8 pixels a character, with the text margins.
    EXPECT_EQ(host.ItemLengths(), (std::vector<int>{7 * 8 + 12, 5 * 8 + 12}));

    tktest::MemoryDC dc(300, 100);
    host.DrawInto(dc.dc());
    // "Tab " in the caption colour, "Red" in red, each where its characters fall.
    const CRect rc = host.GetItem(0)->GetRect();
    const int x0 = rc.left + 6;
    // Counts pixels instead of comparing an image, so the exact glyph shapes don't matter. Red
    // left of x0 + 32, the width of "Tab " with its space, would mean the run's colour spilled
    // over or the run began too early.
    int nRed = 0, nText = 0, nRedEarly = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
    {
        for (int x = rc.left; x < rc.right; ++x)
        {
            const COLORREF clr = dc.Pixel(x, y);
            nRed += clr == RGB(255, 0, 0);
            nRedEarly += clr == RGB(255, 0, 0) && x < x0 + 4 * 8;
            // Looks only at the 24 pixels of the three letters, as the space after them draws
            // nothing.
            nText += clr == XTPColorManager()->GetColor(COLOR_BTNTEXT) && x >= x0 && x < x0 + 3 * 8;
        }
    }
    EXPECT_GT(nRed, 0);
    EXPECT_EQ(nRedEarly, 0);
    EXPECT_GT(nText, 0);
}

} // namespace
} // namespace tabtest
