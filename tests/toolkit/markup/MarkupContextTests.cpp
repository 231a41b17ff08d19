// The context elements call: its count, the elements it makes, the font cache, the mouse capture,
// the repaints of its owner window and the named delegates.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/panels/XTPMarkupPanel.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupFont.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace mktest;

namespace
{

using MarkupContext = MarkupElementTest;

} // namespace

// SetUp chooses the fixed message face before it makes m_pContext, and the context's default font
// comes from that choice, so the two steps can't be swapped. The negative lfHeight is the GDI way
// of giving a character height rather than a cell height, and a colour of 0 is RGB(0, 0, 0).
TEST_F(MarkupContext, TheDefaultFontIsTheMessageFontAndTheTextColourBlack)
{
    EXPECT_STREQ(m_pContext->GetDefaultLogFont().lfFaceName, "Vex Fixed Test");
    EXPECT_EQ(m_pContext->GetDefaultLogFont().lfHeight, -16);
    EXPECT_EQ(m_pContext->GetDefaultForeground(), 0u);
}

TEST_F(MarkupContext, ElementsHoldTheContextAliveAfterTheCallerLetsGo)
{
    // The test makes its own context instead of using m_pContext, so the counts that Release
    // returns below belong to this test alone.
    CXTPMarkupContext* pContext = new CXTPMarkupContext();
    CXTPMarkupTextBlock* pTextBlock =
        static_cast<CXTPMarkupTextBlock*>(pContext->CreateObject(CXTPMarkupTextBlock::GetMarkupType()));
    EXPECT_EQ(pTextBlock->GetMarkupContext(), pContext);
    // SetText makes a run for the text, and that run is a second element holding the context.
    pTextBlock->SetText(L"Hello");
    EXPECT_EQ(pTextBlock->GetInlines()->GetItem(0)->GetMarkupContext(), pContext) << "the run it made too";
    CXTPMarkupString* pValue =
        static_cast<CXTPMarkupString*>(pContext->CreateObject(CXTPMarkupString::GetMarkupType()));
    // The string value goes before the context's count is read, so the 2 below can only stand for
    // the text block and its run.
    pValue->Release();

    EXPECT_EQ(pContext->Release(), 2) << "the text block and its run";
    // Still usable: the text block measures in the context's font.
    Layout(pTextBlock);
    // In the fixed face at height 16 a character is 8 wide, so the five of "Hello" give 5 * 8 = 40
    // by one line of 16.
    EXPECT_EQ(pTextBlock->GetDesiredSize(), CSize(40, 16));
    pTextBlock->Release(); // the context goes with it (the leak check sees it)

    CXTPMarkupContext* pOther = new CXTPMarkupContext();
    // With no element made from it, the caller's count is the only one and the first Release ends
    // the context.
    EXPECT_EQ(pOther->Release(), 0);
}

namespace
{

// A panel of nBorders borders: nBorders + 1 elements.
std::string PanelOfBorders(int nBorders)
{
    std::string text = "<StackPanel>";
    // Widths run from 0 to 6 and then start again, so the border at index 1 has Width 1, which the
    // two-context test relies on.
    for (int i = 0; i < nBorders; ++i)
        text += "<Border Width='" + std::to_string(i % 7) + "'/>";
    return text + "</StackPanel>";
}

} // namespace

TEST_F(MarkupContext, EachElementABuildLeavesHoldsOneCountWhateverTheBuildsSizeOrOutcome)
{
    // More elements than a build takes counts for at once, and a build that fails half-way.
    CXTPMarkupContext* pContext = new CXTPMarkupContext();
    // 699 borders and their panel are 700 elements, each of which has to hold one count once the
    // build is over.
    CXTPMarkupUIElement* pRoot = pContext->Parse(PanelOfBorders(699).c_str());
    ASSERT_NE(pRoot, nullptr);
    // The panel is complete before the parser meets the unclosed tag, so 301 elements' worth of
    // mark-up precedes the error. Whatever the build took from the context has to be given back,
    // or the total below would come out above 701.
    EXPECT_EQ(pContext->Parse((PanelOfBorders(300) + "<Broken").c_str()), nullptr);
    // Here the mark-up is well formed, and the failure comes from an element name that has no
    // type.
    EXPECT_EQ(pContext->Parse("<StackPanel><Border/><Unknown/></StackPanel>"), nullptr);
    CXTPMarkupUIElement* pSmall = pContext->Parse("<Border/>");
    // 700 from the large tree and 1 from the single border. Release drops the caller's own count
    // first, so pContext stays valid after this line only through those elements.
    EXPECT_EQ(pContext->Release(), 701) << "the panel, its borders and the small one";
    pRoot->Release();
    // Releasing the large tree gave back 700 counts in one go. The small border's single count
    // must survive that, or the context would already be gone here.
    EXPECT_EQ(XTPMarkupElementContext(pSmall), pContext) << "still there for the last element";
    pSmall->Release(); // the context goes with it (the leak check sees it)
}

TEST_F(MarkupContext, ATreeOfTwoContextsElementsLetsGoOfEachContextAsItGoes)
{
    // Elements of two contexts in turn under one root: each context's counts are all given back
    // when the tree goes, and an element the program keeps keeps its context.
    CXTPMarkupContext* pFirst = new CXTPMarkupContext();
    CXTPMarkupContext* pSecond = new CXTPMarkupContext();
    auto* pRoot = static_cast<CXTPMarkupPanel*>(pFirst->Parse("<StackPanel/>"));
    ASSERT_NE(pRoot, nullptr);
    CXTPMarkupUIElement* pKept = nullptr;
    for (int i = 0; i < 6; ++i)
    {
        // Even turns build in the first context and odd ones in the second, three elements each
        // time: a panel and two borders.
        CXTPMarkupUIElement* pChild = (i % 2 ? pSecond : pFirst)->Parse(PanelOfBorders(2).c_str());
        ASSERT_NE(pChild, nullptr);
        if (i == 3)
        {
            // Turn 3 is an odd one, so the kept border belongs to the second context. Item 1 is
            // the border whose Width is 1.
            pKept = MarkupDynamicCast<CXTPMarkupUIElement>(
                static_cast<CXTPMarkupPanel*>(pChild)->GetChildren()->GetItem(1));
            // The tree releases its children when it goes, so the test needs a reference of its
            // own to use the border afterwards.
            pKept->AddRef();
        }
        // The collection takes over the reference that Parse returned, which is why pChild is not
        // released here.
        pRoot->GetChildren()->Add(pChild);
    }
    // The root and three panels of three elements: 1 + 3 * 3 = 10. The second context has no root,
    // so its count is 3 * 3 = 9.
    EXPECT_EQ(pFirst->Release(), 10);
    EXPECT_EQ(pSecond->Release(), 9);
    pRoot->Release(); // the first context goes with it
    // Of the nine elements that held the second context only this border is left, and its one
    // count must be enough to keep the context.
    EXPECT_EQ(XTPMarkupElementContext(pKept), pSecond);
    EXPECT_EQ(XTPMarkupMeasureElement(pKept, 100, 100).cx, 1) << "its Width";
    pKept->Release(); // and the second with the last of its elements
}

TEST_F(MarkupContext, ThreadsBuildAndReleaseTreesOfOneContextAtOnce)
{
    // Each thread builds trees; it releases some, the others go after the threads end, here.
    CXTPMarkupContext* pContext = new CXTPMarkupContext();
    const std::string text = PanelOfBorders(299);
    const int kThreads = 4, kTrees = 12;
    // The outer vector gets its full size before a thread starts, and each thread appends only to
    // its own entry, so the lists need no lock.
    std::vector<std::vector<CXTPMarkupUIElement*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                // The lambda holds t by value because the loop goes on changing it while threads
                // run. The rest is held by reference, which is sound only because the threads are
                // joined before these locals go.
                for (int i = 0; i < kTrees; ++i)
                {
                    CXTPMarkupUIElement* pRoot = pContext->Parse(text.c_str());
                    // Turns 0, 3, 6 and 9 keep their tree, 4 of the 12; the other trees are
                    // released while other threads are still building. A null root is skipped, so
                    // a failed build doesn't crash the thread.
                    if (pRoot && i % 3 == 0)
                        kept[t].push_back(pRoot);
                    else if (pRoot)
                        pRoot->Release();
                }
            });
    // All threads must have ended before the lists are read and the context's count is compared.
    for (std::thread& thread : threads)
        thread.join();
    size_t nKept = 0;
    for (const auto& trees : kept)
        nKept += trees.size();
    EXPECT_EQ(nKept, size_t(kThreads * 4));
    // 4 threads with 4 kept trees make 16, and 16 * 300 elements leave 4800 counts. A count lost
    // or doubled between threads would show as a different number.
    EXPECT_EQ(pContext->Release(), LONG(nKept * 300));
    for (const auto& trees : kept)
        for (CXTPMarkupUIElement* pRoot : trees)
            pRoot->Release(); // the last takes the context (the leak check sees it)
}

TEST_F(MarkupContext, FontsAreSharedByTheirDescriptionAndLeaveTheCacheWhenLastReleased)
{
    LOGFONTA lf = m_pContext->GetDefaultLogFont();
    CXTPMarkupFont* pFont = m_pContext->GetFont(&lf);
    ASSERT_NE(pFont, nullptr);
    ASSERT_NE(pFont->m_hFont, nullptr);

    // Every case starts from a fresh copy of lf and changes only what it names. bSame tells
    // whether the cache must still hand out pFont for the changed description.
    const struct
    {
        const char* lpszName;
        std::function<void(LOGFONTA&)> change;
        BOOL bSame;
    } cases[] = {
        {"the face in another case", [](LOGFONTA& f) { std::strcpy(f.lfFaceName, "VEX FIXED TEST"); }, TRUE},
        {"width, charset and underline are not compared",
         [](LOGFONTA& f)
         {
             f.lfWidth = 3;
             f.lfCharSet = 2;
             f.lfUnderline = 1;
             f.lfStrikeOut = 1;
         },
         TRUE},
        {"height", [](LOGFONTA& f) { f.lfHeight = -17; }, FALSE},
        {"weight", [](LOGFONTA& f) { f.lfWeight = 700; }, FALSE},
        {"italic", [](LOGFONTA& f) { f.lfItalic = 1; }, FALSE},
        {"quality", [](LOGFONTA& f) { f.lfQuality = 5; }, FALSE},
        {"face", [](LOGFONTA& f) { std::strcpy(f.lfFaceName, "Tahoma"); }, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        LOGFONTA lfOther = lf;
        c.change(lfOther);
        CXTPMarkupFont* pOther = m_pContext->GetFont(&lfOther);
        EXPECT_EQ(pOther == pFont, c.bSame);
        // GetFont gives a reference even when it finds a listed font, so this balances the call in
        // both outcomes and leaves pFont with the one taken at the start.
        pOther->Release();
    }

    // Released by all, a font leaves the cache: the next request makes a new one.
    LOGFONTA lfBig = lf;
    lfBig.lfHeight = -40;
    // Two requests for one description give one font with two references, so it takes both
    // releases below to remove it from the cache.
    CXTPMarkupFont* pBig = m_pContext->GetFont(&lfBig);
    CXTPMarkupFont* pBigAgain = m_pContext->GetFont(&lfBig);
    EXPECT_EQ(pBig, pBigAgain);
    pBig->Release();
    pBigAgain->Release();
    CXTPMarkupFont* pBigNew = m_pContext->GetFont(&lfBig);
    // Comparing the pointer with pBig would prove nothing, as a freed address may be handed out
    // again. The height shows that the entry is a properly made font.
    EXPECT_EQ(pBigNew->m_lf.lfHeight, -40);
    // This request adds a second reference to pFont, hence the two releases of it below.
    EXPECT_EQ(m_pContext->GetFont(&lf), pFont) << "the others stay listed";
    pFont->Release();
    pBigNew->Release();
    pFont->Release();
}

TEST_F(MarkupContext, RunsMeasureInTheFontOfTheirTextProperties)
{
    CXTPMarkupRun* pRun = CreateRun(L"ab");
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({pRun});
    // Size and family are set on the text block only, weight, style, quality and decorations on
    // the run. The run's LOGFONT must combine its own values with those it inherits.
    pTextBlock->SetValue(CXTPMarkupTextElement::m_pFontSizeProperty, new CXTPMarkupInt(32));
    pTextBlock->SetValue(CXTPMarkupTextElement::m_pFontFamilyProperty, new CXTPMarkupString(L"Vex Fixed Test"));
    pRun->SetValue(CXTPMarkupTextElement::m_pFontWeightProperty, CXTPMarkupEnum::CreateValue(700));
    pRun->SetValue(CXTPMarkupTextElement::m_pFontStyleProperty, CXTPMarkupEnum::CreateValue(1));
    pRun->SetValue(CXTPMarkupTextElement::m_pFontQualityProperty, CXTPMarkupEnum::CreateValue(5));
    pRun->SetValue(CXTPMarkupTextElement::m_pTextDecorationsProperty, CXTPMarkupEnum::CreateValue(1));
    Layout(pTextBlock);
    // At size 32 a fixed-face character is 16 wide, so two of them measure 2 * 16 = 32 by 32.
    EXPECT_EQ(pTextBlock->GetDesiredSize(), CSize(32, 32));
    LOGFONTA lf;
    ASSERT_TRUE(pRun->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -32);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    // The quality where the system has ClearType quality, as this one says it does.
    ASSERT_TRUE(XTPOSVersionInfo()->IsClearTypeTextQualitySupported());
    EXPECT_EQ(lf.lfQuality, 5);
    EXPECT_EQ(lf.lfUnderline, 0) << "decorations are drawn, not asked of the font";
    EXPECT_STREQ(lf.lfFaceName, "Vex Fixed Test");

    // A family longer than a LOGFONT holds keeps its first 31 characters.
    pRun->SetValue(CXTPMarkupTextElement::m_pFontFamilyProperty, new CXTPMarkupString(std::wstring(40, L'F').c_str()));
    ASSERT_TRUE(pRun->GetLogFont(&lf));
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'F'));
    pTextBlock->Release();
}

TEST_F(MarkupContext, AnElementReleasedWhileItHoldsTheMouseTakesTheCaptureWithIt)
{
    // UseOwnerWindow replaces m_pContext, so it has to come before the elements are made; earlier
    // ones would belong to the context without a window.
    UseOwnerWindow();
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->CaptureMouse();
    EXPECT_EQ(m_pContext->GetMouseCapture(), pProbe);
    EXPECT_EQ(::GetCapture(), m_hOwner);
    // The probe goes without ReleaseMouseCapture, so both the context's pointer and the window's
    // capture have to be cleared by its destruction.
    pProbe->Release();
    EXPECT_EQ(m_pContext->GetMouseCapture(), nullptr) << "no dangling element for the next button-up";
    EXPECT_EQ(::GetCapture(), nullptr);

    // Released in the ordinary way.
    CProbeElement* pOther = Create<CProbeElement>();
    pOther->CaptureMouse();
    CProbeElement* pStranger = Create<CProbeElement>();
    pStranger->ReleaseMouseCapture();
    EXPECT_EQ(m_pContext->GetMouseCapture(), pOther) << "only the holder lets go";
    pOther->ReleaseMouseCapture();
    EXPECT_EQ(m_pContext->GetMouseCapture(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    pOther->Release();
    pStranger->Release();
}

TEST_F(MarkupContext, RepaintsTheElementsRectangleOfTheOwnerWindowWithoutErasing)
{
    UseOwnerWindow(100, 60);
    CProbeElement* pRoot = Create<CProbeElement>();
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock(L"ab");
    // The probe takes over the text block's reference and arranges it in this rectangle, so
    // releasing pRoot later releases both.
    pRoot->AddChild(pTextBlock, CRect(20, 10, 60, 40));
    Layout(pRoot, CSize(100, 60), CRect(0, 0, 100, 60));
    // Creating and laying out the elements may have invalidated the window already. Emptying the
    // update region here leaves only what the colour change adds.
    TakeUpdateRect();

    pTextBlock->SetValue(CXTPMarkupTextElement::m_pForegroundProperty, new CXTPMarkupSolidColorBrush(RGB(1, 2, 3)));
    PAINTSTRUCT ps = {};
    ::BeginPaint(m_hOwner, &ps);
    // The repaint covers the whole 40 x 30 rectangle the element was arranged in, not just the 16
    // x 16 its two characters need.
    EXPECT_EQ(CRect(ps.rcPaint), CRect(20, 10, 60, 40));
    EXPECT_FALSE(ps.fErase);
    ::EndPaint(m_hOwner, &ps);
    pRoot->Release();

    // Without an owner window nothing is asked of any window.
    CXTPMarkupContext* pContext = new CXTPMarkupContext();
    CXTPMarkupTextBlock* pLone =
        static_cast<CXTPMarkupTextBlock*>(pContext->CreateObject(CXTPMarkupTextBlock::GetMarkupType()));
    Layout(pLone);
    pLone->InvalidateVisual();
    pLone->SetText(L"longer");
    // The fixture's window still exists and BeginPaint has emptied its update region, so an empty
    // rectangle shows that the lone element did not reach it.
    EXPECT_EQ(TakeUpdateRect(), CRect());
    pLone->Release();
    pContext->Release();
}
