// The plain special controls: creation by class name and cloning, labels (never hot, silent clicks),
// the mark-up label through a recording stand-in of the mark-up entry and through the engine itself,
// the bitmap control, the hyperlink's colours, cursor and opening, and the selector's hovering,
// growth, execution and stored keys.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlBitmap.h"
#include "toolkit/commandbars/controls/XTPControlCheckBox.h"
#include "toolkit/commandbars/controls/XTPControlHyperlink.h"
#include "toolkit/commandbars/controls/XTPControlLabel.h"
#include "toolkit/commandbars/controls/XTPControlMarkupLabel.h"
#include "toolkit/commandbars/controls/XTPControlSelector.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/markup/XTPMarkupEntry.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/shell/ShellExecute.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// Drives label, bitmap, hyperlink and selector controls on a real bar and checks their sizes,
// pixels and what reaches the site. The fixture links a recording site, the command bars and a
// test bar in that order, and Add puts a control of the wanted class on the bar. Tests then call
// the control's handlers directly and read the site's log, a memory bitmap or the recorded shell
// calls. The derived fixtures add a recording mark-up entry or a laid-out selector. Mark-up entry,
// key state and shell record are shared beyond one test, so they are put back or cleared around
// it.
class SpecialControls : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        ASSERT_TRUE(m_site.CreateSite());
        m_commandBars.SetSite(&m_site);
        // The bar gets its command bars and position before its window is created, so creation
        // already finds both.
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetPosition(xtpBarTop);
        ASSERT_TRUE(
            m_bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), &m_site, 0));
        m_dc.CreateCompatibleDC(nullptr);
        // The record of shell calls outlives a test; the hyperlink test counts on starting from
        // none.
        plat::shellexec::ClearCalls();
    }
    void TearDown() override
    {
        // The bar's window has the site's as its parent, so it goes first.
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }
    template <class T>
    T* Add(int nId, LPCTSTR lpszCaption = _T(""))
    {
        // The collection holds the control from here on; tests that use Add do not release it. The
        // cast is valid because Add hands back the object just passed in.
        auto* pControl = static_cast<T*>(m_bar.GetControls()->Add(new T, nId));
        pControl->SetCaption(lpszCaption);
        return pControl;
    }

    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CTestBar m_bar;
    CDC m_dc;
};

TEST_F(SpecialControls, EachClassIsCreatedByNameAndClonedAsItself)
{
    struct Case
    {
        const char* name;
        XTPControlType type;
    };
    // The type does not identify the class: both the mark-up label and the bitmap report
    // xtpControlLabel, and the hyperlink and the selector share xtpControlError. The tests below
    // therefore compare runtime classes.
    const Case cases[] = {
        {"CXTPControlLabel", xtpControlLabel},
        {"CXTPControlCheckBox", xtpControlCheckBox},
        {"CXTPControlRadioButton", xtpControlRadioButton},
        {"CXTPControlMarkupLabel", xtpControlLabel},
        {"CXTPControlBitmap", xtpControlLabel},
        {"CXTPControlHyperlink", xtpControlError},
        {"CXTPControlSelector", xtpControlError},
    };
    for (const Case& c : cases)
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
        ASSERT_NE(pClass, nullptr) << c.name;
        auto* pControl = static_cast<CXTPControl*>(pClass->CreateObject());
        ASSERT_NE(pControl, nullptr) << c.name;
        EXPECT_EQ(pControl->GetType(), c.type) << c.name;
        if (c.type == xtpControlLabel)
        {
            EXPECT_EQ(pControl->GetFlags(), 26u) << c.name;
        }
        CXTPControl* pClone = pControl->Clone();
        // A class that did not provide its own cloning would yield an object of a base class and
        // fail here.
        EXPECT_EQ(pClone->GetRuntimeClass(), pClass) << c.name;
        // Neither object was given to a collection, so the test drops both references itself.
        pClone->InternalRelease();
        pControl->InternalRelease();
    }
    // The collection makes the real classes for their types.
    EXPECT_TRUE(m_bar.GetControls()->AddNew(xtpControlLabel, 1)->IsKindOf(RUNTIME_CLASS(CXTPControlLabel)));
    EXPECT_TRUE(m_bar.GetControls()->AddNew(xtpControlCheckBox, 2)->IsKindOf(RUNTIME_CLASS(CXTPControlCheckBox)));
    EXPECT_TRUE(m_bar.GetControls()->AddNew(xtpControlRadioButton, 3)->IsKindOf(RUNTIME_CLASS(CXTPControlRadioButton)));
}

TEST_F(SpecialControls, LabelsAreNeverHotAndTheirClicksDoNothing)
{
    auto* pLabel = Add<CXTPControlLabel>(300, _T("Label"));
    auto* pBitmap = Add<CXTPControlBitmap>(301);
    // The casts give the braced list a single element type, which the loop needs.
    for (CXTPControl* pControl : {static_cast<CXTPControl*>(pLabel), static_cast<CXTPControl*>(pBitmap)})
    {
        // Selecting is what makes a control hot; a label has to ignore the request and stay at 0.
        pControl->OnSetSelected(TRUE);
        EXPECT_EQ(pControl->GetSelected(), 0);
        pControl->OnClick(FALSE, CPoint(5, 5));
        pControl->OnClick(TRUE);
    }
    // The log takes commands and notifications alike, so an empty one shows that neither click
    // sent anything.
    EXPECT_TRUE(m_site.m_log.empty());
}

// ---- the mark-up label ----

// Stands in for the mark-up engine: records each call; a text holding "bad" does not parse; an
// element measures as (10 x its text's length, 20).
class CRecordingMarkup : public CXTPMarkupEntryApi
{
public:
    std::vector<std::string> m_log;
    // Goes up in CreateContext and down in ReleaseContext; 0 at the end means that each context
    // was given back. m_nElements does the same for parsed elements.
    int m_nContexts = 0; // live references
    int m_nElements = 0;

    CXTPMarkupContext* CreateContext(HWND hOwner) override
    {
        m_log.push_back(hOwner ? "create owned" : "create");
        ++m_nContexts;
        // The pointer is only a non-null token and must not be dereferenced. All contexts share
        // this address, so leaks show in the counter, not in the pointers.
        return reinterpret_cast<CXTPMarkupContext*>(&m_context);
    }
    void ReleaseContext(CXTPMarkupContext*& pContext) override
    {
        // A null pointer leaves log and counter alone, so the log holds only real releases. The
        // reference is set to null afterwards, so releasing the same variable twice counts once.
        if (!pContext)
            return;
        m_log.push_back("release context");
        --m_nContexts;
        pContext = nullptr;
    }
    void ReleaseElement(CXTPMarkupUIElement*& pElement) override
    {
        if (!pElement)
            return;
        m_log.push_back("release element");
        --m_nElements;
        pElement = nullptr;
    }
    CXTPMarkupUIElement* ParseText(CXTPMarkupContext*, LPCSTR lpszText) override
    {
        m_text = lpszText;
        m_log.push_back("parse " + m_text);
        // The failure comes after the attempt is logged and before an element is counted. The
        // context exists by then, so the caller still has to release it.
        if (m_text.find("bad") != std::string::npos)
            return nullptr;
        ++m_nElements;
        return reinterpret_cast<CXTPMarkupUIElement*>(&m_element);
    }
    void SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText) override
    {
        // The cast through int prints a colour with all bits set as -1 instead of a large unsigned
        // number.
        m_log.push_back(std::string("font ") + (pContext ? "context " : "none ") + (hFont ? "font " : "null ") +
                        std::to_string((long)(int)clrText));
        m_hFont = hFont;
    }
    SIZE MeasureElement(CXTPMarkupUIElement*, int cx, int cy) override
    {
        m_log.push_back("measure " + std::to_string(cx) + " " + std::to_string(cy));
        // Uses the text parsed last, whichever element is passed, so sizes are meaningful only
        // while one label is being measured.
        return SIZE{(LONG)(10 * m_text.size()), 20};
    }
    void RenderElement(CXTPMarkupUIElement*, HDC, LPCRECT lpRect) override
    {
        m_log.push_back("render " + std::to_string(lpRect->left) + " " + std::to_string(lpRect->top));
    }

    HFONT m_hFont = NULL;
    std::string m_text;

private:
    int m_context = 0;
    int m_element = 0;
};

class MarkupLabel : public SpecialControls
{
protected:
    void SetUp() override
    {
        SpecialControls::SetUp();
        // The entry is shared by the process; the one replaced is kept so that TearDown can put it
        // back.
        m_pPrevious = XTPSetMarkupEntryApi(&m_markup);
    }
    void TearDown() override
    {
        // The bar goes down while the recorder is still installed, so pointers released on the way
        // return to the entry that issued them.
        SpecialControls::TearDown();
        XTPSetMarkupEntryApi(m_pPrevious);
    }
    CRecordingMarkup m_markup;
    CXTPMarkupEntryApi* m_pPrevious = nullptr;
};

TEST_F(MarkupLabel, IsMeasuredAndDrawnThroughTheEntry)
{
    auto* pLabel = Add<CXTPControlMarkupLabel>(310, _T("<TextBlock>Hi</TextBlock>"));
    ASSERT_NE(pLabel->GetMarkupElement(), nullptr);
    // Setting the caption is enough to parse the text: a context is created first, and nothing is
    // measured or drawn yet.
    EXPECT_EQ(m_markup.m_log, (std::vector<std::string>{"create", "parse <TextBlock>Hi</TextBlock>"}));

    m_markup.m_log.clear();
    // The text has 25 characters, so the recorder answers 250 by 20. The label asks with the
    // largest int in both directions, that is, without a limit, and sets the font with colour -1,
    // since measuring needs no colour.
    EXPECT_EQ(pLabel->GetSize(&m_dc), CSize(250, 20));
    EXPECT_EQ(m_markup.m_log, (std::vector<std::string>{"font context font -1", "measure 2147483647 2147483647"}));
    EXPECT_EQ(m_markup.m_hFont, (HFONT)m_bar.GetPaintManager()->GetRegularFont()->GetSafeHandle());

    m_markup.m_log.clear();
    // The rectangle has the measured size and starts at (7, 9), the corner the render call has to
    // report.
    pLabel->SetRect(CRect(7, 9, 257, 29));
    pLabel->Draw(&m_dc);
    // Unlike measuring, drawing passes the paint manager's text colour for this very control.
    const COLORREF clrText = m_bar.GetPaintManager()->GetControlTextColor(pLabel);
    EXPECT_EQ(m_markup.m_log,
              (std::vector<std::string>{"font context font " + std::to_string((long)(int)clrText), "render 7 9"}));

    // A new caption: the old element and its context go first.
    m_markup.m_log.clear();
    pLabel->SetCaption(_T("<TextBlock>Other</TextBlock>"));
    EXPECT_EQ(m_markup.m_log, (std::vector<std::string>{"release element", "release context", "create",
                                                        "parse <TextBlock>Other</TextBlock>"}));
    // Removing the label has to give back the last element and context, which brings both counters
    // to 0.
    m_bar.GetControls()->Remove(pLabel);
    EXPECT_EQ(m_markup.m_nElements, 0);
    EXPECT_EQ(m_markup.m_nContexts, 0);
}

TEST_F(MarkupLabel, AMalformedTextLeavesAPlainLabel)
{
    // The plain label with the same text is the yardstick for the fallback.
    auto* pPlain = Add<CXTPControlLabel>(311, _T("<bad"));
    auto* pLabel = Add<CXTPControlMarkupLabel>(312, _T("<bad"));
    EXPECT_EQ(pLabel->GetMarkupElement(), nullptr);
    // The context made for the failed parse must not be kept.
    EXPECT_EQ(m_markup.m_nContexts, 0);
    // Creation logged the parse attempt; after this line an entry could only come from measuring
    // or drawing.
    m_markup.m_log.clear();
    EXPECT_EQ(pLabel->GetSize(&m_dc), pPlain->GetSize(&m_dc));
    pLabel->Draw(&m_dc);
    EXPECT_TRUE(m_markup.m_log.empty());
}

TEST_F(SpecialControls, AMarkupLabelWithoutAnEngineIsAPlainLabel)
{
    // With no entry installed there is nothing to parse with, so the label has to fall back to its
    // caption as plain text. The entry found here is put back at the end.
    CXTPMarkupEntryApi* pPrevious = XTPSetMarkupEntryApi(nullptr);
    auto* pPlain = Add<CXTPControlLabel>(311, _T("<TextBlock>Hi</TextBlock>"));
    auto* pLabel = Add<CXTPControlMarkupLabel>(312, _T("<TextBlock>Hi</TextBlock>"));
    EXPECT_EQ(pLabel->GetMarkupElement(), nullptr);
    EXPECT_EQ(pLabel->GetSize(&m_dc), pPlain->GetSize(&m_dc));
    XTPSetMarkupEntryApi(pPrevious);
}

TEST_F(SpecialControls, AMarkupLabelDrawsARealMarkupText)
{
    // Starts from no entry, under which a mark-up label has no element; the element asserted below
    // therefore depends on the start-up call.
    CXTPMarkupEntryApi* pPrevious = XTPSetMarkupEntryApi(nullptr);
    XTPMarkupStartup();
    auto* pLabel =
        Add<CXTPControlMarkupLabel>(313, _T("<TextBlock>Ab <Run Foreground='#FF0000'>Red</Run></TextBlock>"));
    ASSERT_NE(pLabel->GetMarkupElement(), nullptr);
    const CSize sz = pLabel->GetSize(&m_dc);
    // The bounds are loose because the exact size depends on the font.
    EXPECT_GT(sz.cx, 10);
    EXPECT_GT(sz.cy, 5);
    tktest::MemoryDC dc(200, 40, RGB(255, 255, 255));
    pLabel->SetRect(CRect(CPoint(2, 2), sz));
    pLabel->Draw(dc.dc());
    // Counts pixels of exactly the run's colour. Blended glyph edges do not match, and a low
    // threshold is enough to show that the inline colour was applied.
    int nRed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            nRed += dc.Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(nRed, 5);
    // The element goes back while the engine that made it is still installed; only then is the
    // entry switched.
    m_bar.GetControls()->Remove(pLabel);
    XTPSetMarkupEntryApi(pPrevious);
}

// ---- bitmap and hyperlink ----

TEST_F(SpecialControls, TheBitmapShowsItsWidestIconAtItsNaturalSize)
{
    // The same id first gets a green icon and then a blue one 24 pixels wide; blue pixels and a
    // size of 24 show that the wider one was chosen.
    AddSolidIcon(320, RGB(0, 200, 0));
    {
        gditest::Canvas image(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                image.Raw(x, y) = 0xFF0000C8u;
        // Detach hands the bitmap to the test, which deletes it below, before the control draws;
        // the image manager cannot depend on this handle.
        HBITMAP hBitmap = image.Detach();
        const UINT nId = 320;
        EXPECT_TRUE(XTPImageManager()->SetIconsFromBitmap(hBitmap, &nId, 1, CSize(24, 24), xtpImageNormal, TRUE));
        ::DeleteObject(hBitmap);
    }
    auto* pBitmap = Add<CXTPControlBitmap>(320);
    EXPECT_EQ(pBitmap->GetSize(&m_dc), CSize(24, 24));
    tktest::MemoryDC dc(60, 60, RGB(255, 255, 255));
    pBitmap->SetRect(CRect(10, 12, 34, 36));
    pBitmap->Draw(dc.dc());
    // Right and bottom are exclusive: (33, 35) is the last pixel of the 24 by 24 image and (34,
    // 36) is still background. The raw value 0xFF0000C8 is opaque with blue 0xC8 = 200.
    EXPECT_EQ(dc.Pixel(10, 12), RGB(0, 0, 200));
    EXPECT_EQ(dc.Pixel(33, 35), RGB(0, 0, 200));
    EXPECT_EQ(dc.Pixel(34, 36), RGB(255, 255, 255));

    // No icon was registered under 321, so the control takes no room.
    auto* pNone = Add<CXTPControlBitmap>(321);
    EXPECT_EQ(pNone->GetSize(&m_dc), CSize(0, 0));
}

TEST_F(SpecialControls, TheHyperlinkColoursCursorAndOpening)
{
    auto* pLink = Add<CXTPControlHyperlink>(330, _T("WWWWWW"));
    pLink->SetTooltip(_T("https://example.org/a b;c&d|e`f`$(g)"));
    const CSize sz = pLink->GetSize(&m_dc);
    {
        // The font is selected only inside this block and the device context gets its old one back
        // at the end, so the comparison uses the bar's font without affecting later measuring.
        CXTPFontDC font(&m_dc, m_bar.GetPaintManager()->GetRegularFont());
        EXPECT_EQ(sz, m_dc.GetTextExtent(_T("WWWWWW")));
    }
    pLink->SetRect(CRect(CPoint(0, 0), sz));
    struct Case
    {
        const char* name;
        BOOL bEnabled;
        BOOL bSelected;
        COLORREF clr;
    };
    // Disabled takes the system's grey text colour from the colour manager instead of a fixed
    // value.
    const Case cases[] = {
        {"normal", TRUE, FALSE, RGB(0, 0, 255)},
        {"hot", TRUE, TRUE, RGB(255, 0, 0)},
        {"disabled", FALSE, FALSE, XTPColorManager()->GetColor(COLOR_GRAYTEXT)},
    };
    for (const Case& c : cases)
    {
        pLink->SetEnabled(c.bEnabled);
        pLink->OnSetSelected(c.bSelected);
        // The background matches none of the text colours, so each pixel can be told apart as
        // text, background or something else.
        tktest::MemoryDC dc(sz.cx, sz.cy, RGB(1, 2, 3));
        pLink->Draw(dc.dc());
        int nText = 0, nOther = 0;
        for (int y = 0; y < sz.cy; ++y)
            for (int x = 0; x < sz.cx; ++x)
            {
                const COLORREF clr = dc.Pixel(x, y);
                nText += clr == c.clr;
                nOther += clr != c.clr && clr != RGB(1, 2, 3);
            }
        EXPECT_GT(nText, 20) << c.name;
        // Not one pixel may have a third colour: the text is drawn without blended edges and
        // nothing fills the area behind it.
        EXPECT_EQ(nOther, 0) << c.name;
    }
    // The last case left the link disabled; the cursor and the click below are tested on an
    // enabled one.
    pLink->SetEnabled(TRUE);
    pLink->OnSetSelected(FALSE);

    pLink->OnMouseMove(CPoint(2, 2));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_HAND));
    EXPECT_EQ(pLink->GetHandCursor(), ::LoadCursor(NULL, IDC_HAND));

    // A click opens the tooltip text as one target, shell characters and all.
    pLink->OnClick(FALSE, CPoint(2, 2));
    const auto calls = plat::shellexec::Calls();
    // Stops the test when there is no call, because the lines below index the first one.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].verb, "open");
    EXPECT_EQ(calls[0].file, "https://example.org/a b;c&d|e`f`$(g)");
    EXPECT_EQ(calls[0].parameters, "");
    EXPECT_EQ(calls[0].show, SW_SHOW);
}

// ---- the selector ----

class Selector : public SpecialControls
{
protected:
    void SetUp() override
    {
        SpecialControls::SetUp();
        m_pSelector = Add<CXTPControlSelector>(340);
        // Layout brings the grid to its initial count of cells, and the size depends on the grid,
        // so this precedes GetSize.
        m_pSelector->OnBeforeLayout(0);
        m_pSelector->SetRect(CRect(CPoint(10, 10), m_pSelector->GetSize(&m_dc)));
        // Whatever the set-up sent to the site is dropped, so the counts in the tests start at 0.
        m_site.m_log.clear();
    }
    void TearDown() override
    {
        // DragOut leaves the left button marked as down; clearing the keys keeps that from the
        // next test.
        BYTE keys[256] = {};
        ::SetKeyboardState(keys);
        SpecialControls::TearDown();
    }
    // Counts only this selector's notification line; commands and other entries in the log do not
    // matter.
    int Notifications() const
    {
        int n = 0;
        for (const std::string& line : m_site.m_log)
            n += line == "notify 340 4102";
        return n;
    }
    // The button held and the pointer at a client point of the bar; then the pointer leaves.
    void DragOut(CPoint ptClient)
    {
        BYTE keys[256] = {};
        // The high bit of a key's byte marks it as pressed.
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
        CPoint pt = ptClient;
        m_bar.ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        // Growth happens on leaving, when the selection is taken away with the button down, so the
        // control has to be selected first.
        m_pSelector->OnSetSelected(TRUE);
        m_pSelector->OnSetSelected(FALSE);
    }
    CXTPControlSelector* m_pSelector = nullptr;
};

TEST_F(Selector, HoverSelectsTheCellsUpToThePointerAndTellsTheSite)
{
    // A cell is 28 pixels each way: 5 * 28 = 140 and 4 * 28 = 112.
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(5, 4));
    EXPECT_EQ(m_pSelector->GetSize(&m_dc), CSize(140, 112));
    struct Case
    {
        CPoint pt;
        CSize expected;
    };
    // The grid starts at (10, 10) and a started cell counts in full. x = 38 is 28 pixels in and
    // still one cell, x = 39 is 29 pixels in and makes two. Points before the origin select
    // nothing; points past the end are limited to 5 by 4.
    const Case cases[] = {
        {CPoint(5, 5), CSize(0, 0)},   {CPoint(11, 11), CSize(1, 1)},   {CPoint(38, 11), CSize(1, 1)},
        {CPoint(39, 40), CSize(2, 2)}, {CPoint(149, 121), CSize(5, 4)}, {CPoint(400, 400), CSize(5, 4)},
    };
    for (const Case& c : cases)
    {
        m_pSelector->OnMouseMove(c.pt);
        EXPECT_EQ(m_pSelector->GetSelectedSize(), c.expected) << c.pt.x << "," << c.pt.y;
    }
    // Only changes tell the site: (0,0) was already selected, (38, 11) lies on the second cell's
    // left edge; three changes.
    EXPECT_EQ(Notifications(), 3);
    m_pSelector->OnMouseMove(CPoint(400, 400));
    EXPECT_EQ(Notifications(), 3);

    // Selected cells in the highlight, the others in the window colour.
    tktest::MemoryDC dc(200, 200);
    m_pSelector->OnMouseMove(CPoint(39, 40));
    m_pSelector->Draw(dc.dc());
    CXTPPaintManager* pPaintManager = m_bar.GetPaintManager();
    // With 2 by 2 cells selected, 24 and 52 are the centres of the first and second cell (10 + 14,
    // then 28 more), and x = 80 is the centre of the third column, outside the selection.
    EXPECT_EQ(dc.Pixel(24, 24), pPaintManager->GetColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(dc.Pixel(52, 52), pPaintManager->GetColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(dc.Pixel(80, 24), pPaintManager->GetColor(COLOR_WINDOW));
    EXPECT_EQ(dc.Pixel(11, 11), pPaintManager->GetColor(43));
}

TEST_F(Selector, DraggingOutGrowsTheGridUpToItsMaximum)
{
    // The point is 171 pixels across and 59 down from the origin, which is inside the seventh
    // column and the third row. The grid widens to 7 but keeps its 4 rows, since growing never
    // shrinks a side.
    DragOut(CPoint(10 + 6 * 28 + 3, 10 + 2 * 28 + 3));
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(7, 4));
    EXPECT_EQ(m_pSelector->GetSelectedSize(), CSize(7, 3));
    // Far outside, both sides stop at the maximum of 12.
    DragOut(CPoint(2000, 2000));
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(12, 12));
    EXPECT_EQ(m_pSelector->GetSelectedSize(), CSize(12, 12));
    // No further: the selection is cleared instead.
    DragOut(CPoint(2000, 2000));
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(12, 12));
    EXPECT_EQ(m_pSelector->GetSelectedSize(), CSize(0, 0));
    // Without the button nothing grows.
    BYTE keys[256] = {};
    ::SetKeyboardState(keys);
    // Layout returns the grid to 5 by 4. The pointer is still far outside, so only the released
    // button can keep the grid from growing again.
    m_pSelector->OnBeforeLayout(0);
    m_pSelector->OnSetSelected(TRUE);
    m_pSelector->OnSetSelected(FALSE);
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(5, 4));
}

TEST_F(Selector, ReleasingExecutesWithTheChosenSize)
{
    // The point lies before the grid's origin, so no cell is selected and the release must not run
    // a command; notifications alone are tolerated.
    m_pSelector->OnLButtonUp(CPoint(5, 5));
    EXPECT_EQ(m_pSelector->GetChosenSize(), CSize(0, 0));
    EXPECT_TRUE(m_site.m_log.empty() || Notifications() == (int)m_site.m_log.size());
    // 60 pixels across and 30 down select 3 by 2 cells. The log is cleared after the move, so the
    // command found later comes from the release.
    m_pSelector->OnMouseMove(CPoint(70, 40));
    m_site.m_log.clear();
    m_pSelector->OnLButtonUp(CPoint(70, 40));
    EXPECT_EQ(m_pSelector->GetChosenSize(), CSize(3, 2));
    // Searches the log instead of comparing it whole, because other entries may stand beside the
    // command.
    EXPECT_NE(std::find(m_site.m_log.begin(), m_site.m_log.end(), "command 340"), m_site.m_log.end());
}

TEST_F(Selector, AZeroItemSizeDividesByNothing)
{
    m_pSelector->SetItemSize(CSize(0, 0));
    m_pSelector->OnBeforeLayout(0);
    m_pSelector->SetRect(CRect(10, 10, 10, 10));
    EXPECT_EQ(m_pSelector->GetSize(&m_dc), CSize(0, 0));
    // 3 pixels across and 2 down count as 3 by 2 cells, which fit in the 5 by 4 grid, so it does
    // not grow.
    DragOut(CPoint(13, 12));
    // Each pixel past the origin counts as a cell, up to the maximum.
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(5, 4));
    // 20 pixels each way would be 20 cells; the maximum holds the grid at 12.
    DragOut(CPoint(30, 30));
    EXPECT_EQ(m_pSelector->GetGridSize(), CSize(12, 12));
    tktest::MemoryDC dc(40, 40);
    m_pSelector->Draw(dc.dc());
}

// Stores the selector and loads a new one from what was stored (or from the bytes given).
std::vector<BYTE> Store(CXTPControl* pControl)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        // The schema goes first in the stream, and Load reads it in the same place; both sides
        // have to keep this order.
        px.ExchangeSchema();
        pControl->DoPropExchange(&px);
        // Closing flushes what the archive still buffers; the length taken below would otherwise
        // miss it.
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    // Detach passes the buffer to the caller, so it is copied into the vector and then freed here.
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + nLength);
    std::free(pBytes);
    return bytes;
}

void Load(CXTPControl* pControl, std::vector<BYTE> bytes)
{
    // The file reads straight from the vector's memory. The parameter is a copy of its own and
    // outlives the file and the archive, even when loading throws.
    CMemFile input(bytes.data(), (UINT)bytes.size());
    CArchive ar(&input, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    px.ExchangeSchema();
    pControl->DoPropExchange(&px);
}

TEST_F(Selector, StoredKeysRoundTripAndBadValuesAreBounded)
{
    struct Case
    {
        const char* name;
        CSize count, max, item;
        CSize loadedCount, loadedMax, loadedItem;
    };
    // Loaded negatives become 0, counts and maxima stop at 256 and item sizes at 4096. The largest
    // side is then 256 * 4096 = 1048576, which fits an int, while the stored huge values would
    // overflow when multiplied.
    const Case cases[] = {
        {"ordinary", {3, 2}, {9, 8}, {20, 18}, {3, 2}, {9, 8}, {20, 18}},
        {"zero", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {"negative", {-3, -1}, {-9, 4}, {-20, 5}, {0, 0}, {0, 4}, {0, 5}},
        {"huge", {100000, 7}, {0x7FFFFFFF, 12}, {0x7FFFFFFF, 28}, {256, 7}, {256, 12}, {4096, 28}},
    };
    for (const Case& c : cases)
    {
        CXTPControlSelector stored;
        stored.SetItemsCount(c.count);
        stored.SetItemsMax(c.max);
        stored.SetItemSize(c.item);
        // A fresh object with its own defaults, so matching values can only come from the stream.
        CXTPControlSelector loaded;
        Load(&loaded, Store(&stored));
        EXPECT_EQ(loaded.GetItemsCount(), c.loadedCount) << c.name;
        EXPECT_EQ(loaded.GetItemsMax(), c.loadedMax) << c.name;
        EXPECT_EQ(loaded.GetItemSize(), c.loadedItem) << c.name;
        loaded.OnBeforeLayout(0);
        const CSize sz = loaded.GetSize(&m_dc);
        EXPECT_GE(sz.cx, 0) << c.name;
        EXPECT_GE(sz.cy, 0) << c.name;
    }

    // A stream cut short ends in the archive's error.
    std::vector<BYTE> bytes = Store(m_pSelector);
    // Without its last 5 bytes the stream ends before the final value is complete, so reading runs
    // into the end of the file.
    bytes.resize(bytes.size() - 5);
    CXTPControlSelector cut;
    BOOL bThrew = FALSE;
    try
    {
        Load(&cut, bytes);
    }
    catch (CArchiveException* e)
    {
        // The framework throws this exception by pointer, so the handler has to free it.
        e->Delete();
        bThrew = TRUE;
    }
    EXPECT_TRUE(bThrew);
}

} // namespace
