// The engine's entry functions: contexts made and released, the default font, parsing, measuring
// and rendering an element through them (and nothing for null arguments), and the start-up
// registration that lets the layers below the engine reach it, as the mark-up tip does.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/tooltip/XTPToolTipContextLooks.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"

#include <gtest/gtest.h>

using namespace mktest;

namespace
{

using MarkupEntry = MarkupElementTest;

TEST_F(MarkupEntry, AContextIsMadeWithItsOwnerAndReleasedThroughThePointer)
{
    // The second context stands beside the fixture's m_pContext, and the window is destroyed only
    // after that context has been released.
    const HWND hOwner = tktest::TestWindow(0, CRect(0, 0, 50, 50));
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(hOwner);
    ASSERT_NE(pContext, nullptr);
    EXPECT_EQ(pContext->GetOwnerWindow(), hOwner);
    EXPECT_EQ(pContext->GetDefaultForeground(), 0u);
    // Both contexts take their default from the message font, which the fixture has replaced with
    // the fixed face, so equal names show that a new context reads it too.
    EXPECT_STREQ(pContext->GetDefaultLogFont().lfFaceName, m_pContext->GetDefaultLogFont().lfFaceName)
        << "the message font";
    XTPMarkupReleaseContext(pContext);
    EXPECT_EQ(pContext, nullptr);
    XTPMarkupReleaseContext(pContext); // a null pointer is left alone

    CXTPMarkupUIElement* pElement = nullptr;
    XTPMarkupReleaseElement(pElement);
    EXPECT_EQ(pElement, nullptr);
    ::DestroyWindow(hOwner);
}

TEST_F(MarkupEntry, TheDefaultFontAndColourChangeOnlyWhereGiven)
{
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    XTPMarkupSetDefaultFont(m_pContext, (HFONT)font.GetSafeHandle(), RGB(1, 2, 3));
    EXPECT_EQ(m_pContext->GetDefaultLogFont().lfHeight, -20);
    EXPECT_EQ(m_pContext->GetDefaultLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(m_pContext->GetDefaultForeground(), RGB(1, 2, 3));

    // NULL and (COLORREF)-1 each mean "keep what is there": the height stays -20 and the colour
    // RGB(1, 2, 3) from the call above.
    XTPMarkupSetDefaultFont(m_pContext, NULL, (COLORREF)-1);
    EXPECT_EQ(m_pContext->GetDefaultLogFont().lfHeight, -20);
    EXPECT_EQ(m_pContext->GetDefaultForeground(), RGB(1, 2, 3));

    // With no context there is nothing to read back; the check is that the call returns.
    XTPMarkupSetDefaultFont(nullptr, (HFONT)font.GetSafeHandle(), 0);
}

TEST_F(MarkupEntry, TextsParseAndNullArgumentsDoNothing)
{
    CXTPMarkupUIElement* pParsed = XTPMarkupParseText(m_pContext, "<TextBlock>x</TextBlock>");
    EXPECT_NE(pParsed, nullptr);
    XTPMarkupReleaseElement(pParsed);
    EXPECT_EQ(XTPMarkupParseText(m_pContext, nullptr), nullptr);
    EXPECT_EQ(XTPMarkupParseText(nullptr, "<TextBlock/>"), nullptr);

    // Without an element the result is 0x0, not the 100x100 on offer.
    const SIZE sz = XTPMarkupMeasureElement(nullptr, 100, 100);
    EXPECT_EQ(CSize(sz), CSize(0, 0));
    tktest::MemoryDC dc(10, 10);
    const CRect rc(0, 0, 10, 10);
    // Each of the three render calls lacks one argument: the element, then the device context,
    // then the rectangle. No expectation follows them, so returning normally is the check.
    XTPMarkupRenderElement(nullptr, dc.hdc(), &rc);
    CXTPMarkupTextBlock* pText = CreateTextBlock(L"ab");
    XTPMarkupRenderElement(pText, NULL, &rc);
    XTPMarkupRenderElement(pText, dc.hdc(), nullptr);
    // The release function sets the caller's pointer to null, so it needs a variable of the base
    // pointer type. pText keeps the old address and must not be used afterwards.
    CXTPMarkupUIElement* pElement = pText;
    XTPMarkupReleaseElement(pElement);
}

TEST_F(MarkupEntry, AnElementIsMeasuredAndRenderedThroughTheEntry)
{
    CXTPMarkupTextBlock* pText = CreateTextBlock(L"abc");
    // 0x7FFFFFFF is INT_MAX, so nothing limits the text: three characters of 8 give 24, and one
    // line is 16 high.
    const SIZE sz = XTPMarkupMeasureElement(pText, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_EQ(CSize(sz), CSize(24, 16));

    tktest::MemoryDC dc(60, 30, RGB(255, 255, 255));
    // The rectangle is 40x20, larger than the 24x16 text, so the final rectangle shows that
    // rendering arranges the element in the space given and not in its desired size.
    const CRect rc(10, 5, 50, 25);
    XTPMarkupRenderElement(pText, dc.hdc(), &rc);
    EXPECT_EQ(pText->GetFinalRect(), rc);
    EXPECT_EQ(dc.Pixel(10, 6), RGB(0, 0, 0)) << "the first character's block in the rectangle";
    EXPECT_EQ(dc.Pixel(9, 6), RGB(255, 255, 255));
    CXTPMarkupUIElement* pElement = pText;
    XTPMarkupReleaseElement(pElement);
}

TEST_F(MarkupEntry, TheStartUpInstallsTheEntryForTheLayersBelow)
{
    // The entry is shared by the whole process. Emptying it first proves that the start-up call
    // installs it, and the previous one is put back at the end.
    CXTPMarkupEntryApi* pPrevious = XTPSetMarkupEntryApi(nullptr);
    XTPMarkupStartup();
    CXTPMarkupEntryApi* pEntry = XTPMarkupEntryApi();
    ASSERT_NE(pEntry, nullptr);
    XTPMarkupStartup();
    EXPECT_EQ(XTPMarkupEntryApi(), pEntry) << "a second call changes nothing";

    // The mark-up tip: a context of its own, and a text that is no mark-up shows as plain text.
    CXTPToolTipContext context;
    CXTPToolTipContext::CMarkupToolTip markupTip(&context);
    ASSERT_TRUE(markupTip.Create(nullptr, TTS_NOPREFIX));
    EXPECT_NE(markupTip.GetMarkupContext(), nullptr);
    CXTPToolTipContextToolTip plainTip(&context);
    ASSERT_TRUE(plainTip.Create(nullptr, TTS_NOPREFIX));
    CXTPToolTipContextToolTip::TOOLITEM item;
    item.strText = "<Bold>A span is no root</Bold>";
    // The plain tip on the same context is the yardstick: equal sizes and no element mean the text
    // was measured as plain characters, tags included.
    EXPECT_EQ(markupTip.CalcToolSize(&item), plainTip.CalcToolSize(&item));
    EXPECT_EQ(markupTip.GetMarkupElement(), nullptr);

    // Mark-up text: the element, measured in the tip's font, and drawn in the tip's text colour.
    CFont font;
    font.CreateFontIndirect(&m_pContext->GetDefaultLogFont());
    // The tip gets the fixed face, so its size can be worked out: "Bold tip" has 8 characters, 8 x
    // 8 = 64 wide and 16 high, and the bold part advances no further than the rest.
    markupTip.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle());
    markupTip.SendMessage(TTM_SETTIPTEXTCOLOR, RGB(0, 0, 160));
    item.strText = "<TextBlock><Bold>Bold</Bold> tip</TextBlock>";
    const CSize szTip = markupTip.CalcToolSize(&item);
    ASSERT_NE(markupTip.GetMarkupElement(), nullptr);
    EXPECT_EQ(XTPMarkupElementContext(markupTip.GetMarkupElement()), markupTip.GetMarkupContext());
    EXPECT_EQ(CSize(markupTip.GetMarkupElement()->GetDesiredSize()), CSize(64, 16)) << "\"Bold tip\"";
    EXPECT_EQ(szTip, CSize(64 + 6, 16 + 6)) << "the element and the tip's frame, without margins";
    tktest::MemoryDC dc(100, 40, RGB(255, 255, 255));
    markupTip.DrawEntry(dc.dc(), &item, CRect(0, 0, szTip.cx, szTip.cy));
    // The canvas is larger than the 70x22 tip. Only exact matches of the text colour count, so the
    // white ground and a frame in another colour add nothing.
    int nText = 0;
    for (int x = 0; x < 100; ++x)
    {
        for (int y = 0; y < 40; ++y)
            nText += dc.Pixel(x, y) == RGB(0, 0, 160);
    }
    EXPECT_GT(nText, 100) << "the text drawn in the tip's colour";
    XTPSetMarkupEntryApi(pPrevious);
}

} // namespace
