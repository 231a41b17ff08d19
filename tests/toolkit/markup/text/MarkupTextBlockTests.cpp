// The text block on the fixed-metric face (every character 8 wide, lines 16 high with descent 4), so
// sizes are plain arithmetic: its lines, wrapping, trimming, justification, baselines, decorations,
// hyperlinks, elements in the text, content errors and layouts that always end.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace mktest;

namespace
{

using TB = CXTPMarkupTextBlock;

// Adds spans and line breaks to the builders of the base fixture. The helpers are public because
// the size table's functions call them through a MarkupTextBlock reference, which protected access
// from the derived test class would not allow. A test releases the text block alone; the inlines
// put into it go with it.
class MarkupTextBlock : public MarkupElementTest
{
public:
    // Creates the span through its markup type, so one helper serves Bold, Underline, Hyperlink
    // and the like. The cast is unchecked: pType must be CXTPMarkupSpan or a type derived from it.
    // The inlines are added in the order given.
    CXTPMarkupSpan* CreateSpan(CXTPMarkupType* pType, std::initializer_list<CXTPMarkupObject*> arrInlines)
    {
        CXTPMarkupSpan* pSpan = static_cast<CXTPMarkupSpan*>(m_pContext->CreateObject(pType));
        for (CXTPMarkupObject* pInline : arrInlines)
            pSpan->GetInlines()->Add(pInline);
        return pSpan;
    }
    CXTPMarkupLineBreak* CreateLineBreak() { return Create<CXTPMarkupLineBreak>(); }
};

// Enum properties take a boxed value, not a plain int.
void SetEnum(CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty, int nValue)
{
    pObject->SetValue(pProperty, CXTPMarkupEnum::CreateValue(nValue));
}

// Each line's text, part after part ("|" between parts when bParts).
std::vector<std::wstring> LineTexts(CXTPMarkupTextBlock* pTextBlock, BOOL bParts = FALSE)
{
    std::vector<std::wstring> arrLines;
    for (const auto& pLine : pTextBlock->GetLines())
    {
        std::wstring strLine;
        for (const auto& pPart : pLine->arrParts)
        {
            // The bar is added only once the line has text, so a leading part without text leaves
            // no bar in front.
            if (bParts && !strLine.empty())
                strLine += L"|";
            if (CXTPMarkupRun* pRun = MarkupDynamicCast<CXTPMarkupRun>(pPart->pInline))
            {
                // nEnd is exclusive. A part without a valid range adds nothing, so a line with no
                // characters reads as an empty string instead of reading outside the run's text.
                if (pPart->nStart >= 0 && pPart->nEnd >= pPart->nStart)
                    strLine += std::wstring(pRun->GetText() + pPart->nStart, pPart->nEnd - pPart->nStart);
            }
            else
            {
                // Anything that is not a run, such as a container for an element, shows up under
                // this fixed name.
                strLine += L"[element]";
            }
        }
        arrLines.push_back(strLine);
    }
    return arrLines;
}

// One row of the size table. The tree is built only when its row is run, by calling build with the
// running test, and the loop then owns the text block and releases it.
struct SizeCase
{
    const char* lpszName;
    std::function<CXTPMarkupTextBlock*(MarkupTextBlock&)> build;
    int nWidth; // measured in (nWidth, infinite)
    std::vector<std::wstring> arrLines;
    CSize szDesired;
};

} // namespace

// The size table: trees built in code, measured in unlimited space unless a width is given.
TEST_F(MarkupTextBlock, LinesAndSizesOfTheSizeTable)
{
    const int inf = INT_MAX;
    // Returns a builder, not a text block. The inner function runs after this one has returned, so
    // it captures by value; lpszText is copied as a pointer only, which is enough for the string
    // literals passed here.
    auto text = [](LPCWSTR lpszText, int nWrapping = TB::textNoWrap, int nTrimming = TB::textTrimmingNone)
    {
        return [=](MarkupTextBlock& t)
        {
            CXTPMarkupTextBlock* pTextBlock = t.CreateTextBlock(lpszText);
            SetEnum(pTextBlock, TB::m_pTextWrappingProperty, nWrapping);
            SetEnum(pTextBlock, TB::m_pTextTrimmingProperty, nTrimming);
            return pTextBlock;
        };
    };
    // Widths are characters times 8 and heights lines times 16. At 60, "aaa bbb" takes 56 and "
    // ccc" would end at 88, so it moves down without its space. At 36 a long word breaks after 4
    // characters, since 5 need 40. With an ellipsis the three dots take 24: a width of 50 leaves
    // 26, room for "abc", and 48 in all. By words at 70, 46 is left, too little for "aaa bbb" at
    // 56, so "aaa..." remains. An overflowing word reports the width offered, 36, not its own 80.
    const SizeCase cases[] = {
        {"Hello", text(L"Hello"), inf, {L"Hello"}, {40, 16}},
        {"empty: the placeholder space", [](MarkupTextBlock& t) { return t.CreateTextBlock({}); }, inf, {L""}, {0, 16}},
        {"two line breaks",
         [](MarkupTextBlock& t) {
             // The line between the two breaks has no text but keeps its height, so three lines
             // make 48. The widest line is one character, 8.
             return t.CreateTextBlock({t.CreateRun(L"a"), t.CreateLineBreak(), t.CreateLineBreak(), t.CreateRun(L"b")});
         },
         inf,
         {L"a", L"", L"b"},
         {8, 48}},
        {"two line feeds in one run", text(L"a\n\nb"), inf, {L"a", L"", L"b"}, {8, 48}},
        {"word wrap drops the wrapped line's leading space",
         text(L"aaa bbb ccc", TB::textWrap),
         60,
         {L"aaa bbb", L"ccc"},
         {56, 32}},
        // Exact fits: a line's last word, a broken word's last character, the whole text.
        {"a line's last word ends at the width",
         text(L"aaa bbb ccc", TB::textWrap),
         56,
         {L"aaa bbb", L"ccc"},
         {56, 32}},
        {"the whole text fits the width", text(L"aaa bbb ccc", TB::textWrap), 88, {L"aaa bbb ccc"}, {88, 16}},
        {"a word broken where its characters fit exactly",
         text(L"abcdefghij", TB::textWrap),
         32,
         {L"abcd", L"efgh", L"ij"},
         {32, 48}},
        {"leading spaces stay on the first line", text(L"  aa  bb", TB::textWrap), 40, {L"  aa ", L"bb"}, {40, 32}},
        {"a word longer than the line is broken",
         text(L"abcdefghij", TB::textWrap),
         36,
         {L"abcd", L"efgh", L"ij"},
         {32, 48}},
        {"or overflows", text(L"abcdefghij", TB::textWrapWithOverflow), 36, {L"abcdefghij"}, {36, 16}},
        {"a line feed still breaks a wrapped text", text(L"ab\ncd", TB::textWrap), 100, {L"ab", L"cd"}, {16, 32}},
        // The word is on its line before the feed: nothing is left to move down, so no blank line.
        {"a line feed after an overflowing word",
         text(L"abcdefghij\nxy", TB::textWrapWithOverflow),
         36,
         {L"abcdefghij", L"xy"},
         {36, 32}},
        {"character ellipsis",
         text(L"abcdefghij", TB::textNoWrap, TB::textTrimmingCharacterEllipsis),
         50,
         {L"abc..."},
         {48, 16}},
        {"no ellipsis where the text fits exactly",
         text(L"abcdefghij", TB::textNoWrap, TB::textTrimmingCharacterEllipsis),
         80,
         {L"abcdefghij"},
         {80, 16}},
        {"character ellipsis where the dots end at the width",
         text(L"abcdefghij", TB::textNoWrap, TB::textTrimmingCharacterEllipsis),
         48,
         {L"abc..."},
         {48, 16}},
        {"word ellipsis where the dots end at the width",
         text(L"aaa bbb ccc", TB::textNoWrap, TB::textTrimmingWordEllipsis),
         80,
         {L"aaa bbb..."},
         {80, 16}},
        {"word ellipsis",
         text(L"aaa bbb ccc", TB::textNoWrap, TB::textTrimmingWordEllipsis),
         70,
         {L"aaa..."},
         {48, 16}},
        {"word ellipsis in one long word",
         text(L"abcdefghij", TB::textNoWrap, TB::textTrimmingWordEllipsis),
         50,
         {L"abc..."},
         {48, 16}},
        // The word that does not fit is in an inline of its own after another: it goes whole.
        {"word ellipsis after another inline",
         [](MarkupTextBlock& t)
         {
             // Together the runs need 80, more than 60. The dots leave 36: "aa" takes 16, and
             // although two of the b's would still fit, their word is dropped whole, giving 16 +
             // 24 = 40. Compare the single long word above, which is cut by characters because it
             // is the first on its line.
             CXTPMarkupTextBlock* pTextBlock = t.CreateTextBlock({t.CreateRun(L"aa"), t.CreateRun(L"bbbbbbbb")});
             SetEnum(pTextBlock, TB::m_pTextTrimmingProperty, TB::textTrimmingWordEllipsis);
             return pTextBlock;
         },
         60,
         {L"aa..."},
         {40, 16}},
        {"trimming is off while wrapping",
         text(L"abcdefghij", TB::textWrap, TB::textTrimmingCharacterEllipsis),
         36,
         {L"abcd", L"efgh", L"ij"},
         {32, 48}},
        {"margin 5",
         [](MarkupTextBlock& t)
         {
             CXTPMarkupTextBlock* pTextBlock = t.CreateTextBlock(L"Hi");
             // The margin counts on both sides in each direction: 2 * 8 + 10 = 26 wide and 16 + 10
             // = 26 high.
             pTextBlock->SetValue(CXTPMarkupFrameworkElement::m_pMarginProperty, new CXTPMarkupThickness(5));
             return pTextBlock;
         },
         inf,
         {L"Hi"},
         {26, 26}},
        {"a word across three inlines moves as one",
         [](MarkupTextBlock& t)
         {
             // "xx aa" takes 40 and would fit into 50 by itself, so deciding inline by inline
             // would leave "aa" on the first line. The word only ends after "cc": its 6 characters
             // take 48 and go down together.
             CXTPMarkupTextBlock* pTextBlock = t.CreateTextBlock(
                 {t.CreateRun(L"xx aa"), t.CreateSpan(CXTPMarkupBold::GetMarkupType(), {t.CreateRun(L"bb")}),
                  t.CreateRun(L"cc")});
             SetEnum(pTextBlock, TB::m_pTextWrappingProperty, TB::textWrap);
             return pTextBlock;
         },
         50,
         {L"xx", L"aabbcc"},
         {48, 32}},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        CXTPMarkupTextBlock* pTextBlock = c.build(*this);
        // Made without a device context: measuring does not need one here.
        CXTPMarkupDrawingContext dc;
        // Measure alone makes the lines; the text block is not arranged before they are read.
        pTextBlock->Measure(&dc, CSize(c.nWidth, INT_MAX));
        EXPECT_EQ(LineTexts(pTextBlock), c.arrLines);
        EXPECT_EQ(pTextBlock->GetDesiredSize(), c.szDesired);
        pTextBlock->Release();
    }
}

TEST_F(MarkupTextBlock, AnOverflowingWordIsLaidOutWholeAndClipped)
{
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock(L"abcdefghij");
    SetEnum(pTextBlock, TB::m_pTextWrappingProperty, TB::textWrapWithOverflow);
    // The word needs 80 but is offered and given only 36. The desired size is held to the 36
    // offered, while the render size keeps the full 80 and the clip cuts the drawing back to the
    // arranged box.
    Layout(pTextBlock, CSize(36, INT_MAX), CRect(0, 0, 36, 16));
    EXPECT_EQ(pTextBlock->GetDesiredSize(), CSize(36, 16));
    EXPECT_TRUE(pTextBlock->IsClipped());
    EXPECT_EQ(pTextBlock->GetRenderSize(), CSize(80, 16)) << "the layout's own size";
    CRect rcClip;
    ASSERT_TRUE(pTextBlock->GetLayoutClip(rcClip));
    EXPECT_EQ(rcClip, CRect(0, 0, 36, 16));
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, BaselinesMeetAcrossFontSizes)
{
    CXTPMarkupRun* pBig = CreateRun(L"b");
    // At size 32 the fixed face doubles: a character is 16 wide and 32 high with descent 8.
    pBig->SetValue(CXTPMarkupTextElement::m_pFontSizeProperty, new CXTPMarkupInt(32));
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({CreateRun(L"a"), pBig});
    Layout(pTextBlock);
    EXPECT_EQ(pTextBlock->GetDesiredSize(), CSize(24, 32));
    ASSERT_EQ(pTextBlock->GetLines().size(), 1u);
    const auto& line = *pTextBlock->GetLines()[0];
    EXPECT_EQ(line.nHeight, 32);
    // The big run puts the baseline at 32 - 8 = 24. The small one has 16 - 4 = 12 above its own
    // baseline, so it starts at 24 - 12 = 12 and ends at 28.
    EXPECT_EQ(line.arrParts[0]->GetRect(), CRect(0, 12, 8, 28)) << "a sits on b's baseline";
    EXPECT_EQ(line.arrParts[1]->GetRect(), CRect(8, 0, 24, 32));

    // The other alignments, against the same line (height 32, largest descent 8): the small run (16
    // high, descent 4) and the big one (32 high, descent 8).
    const struct
    {
        // For the small run, top gives 0, bottom 32 - 16 = 16 and center half of that, 8. A
        // superscript may rise above the line, hence the negative top of the big run.
        int nPart;
        int nAlignment;
        int nTop;
    } alignments[] = {{0, CXTPMarkupInline::baselineTop, 0},         {0, CXTPMarkupInline::baselineTextTop, 0},
                      {0, CXTPMarkupInline::baselineBottom, 16},     {0, CXTPMarkupInline::baselineTextBottom, 16},
                      {0, CXTPMarkupInline::baselineCenter, 8},      {0, CXTPMarkupInline::baselineSubscript, 16},
                      {0, CXTPMarkupInline::baselineSuperscript, 0}, {1, CXTPMarkupInline::baselineSubscript, 4},
                      {1, CXTPMarkupInline::baselineSuperscript, -4}};
    for (const auto& a : alignments)
    {
        SCOPED_TRACE(testing::Message() << "part " << a.nPart << ", alignment " << a.nAlignment);
        // The line is fetched anew for the change and again for the check, so neither depends on a
        // reference taken before the property was set.
        SetEnum(pTextBlock->GetLines()[0]->arrParts[a.nPart]->pInline, CXTPMarkupInline::m_pBaselineAlignmentProperty,
                a.nAlignment);
        EXPECT_EQ(pTextBlock->GetLines()[0]->arrParts[a.nPart]->GetRect().top, a.nTop);
    }
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, JustifyStretchesWrappedLinesOnlyAndNeverIntoThePadding)
{
    // A part starts with the space before its word, so a stretched gap shows in the left edge of
    // the part after it. Padding 10 on both sides leaves 60 - 20 = 40, exactly the 5 characters of
    // "aa bb", and the parts stay at 10 and 10 + 16 = 26. In the last row the parts would start at
    // 0, 8, 24 and 40; the gained pixels add up along the line, giving 8 + 1, 24 + 2 and 40 + 3.
    const struct
    {
        LPCWSTR lpszText;
        int nWidth;
        int nPadding;
        std::vector<std::wstring> arrLines;
        std::vector<int> arrLeft; // of every part, line after line
    } cases[] = {
        // Line 1 gets the 20 free pixels between its two parts; the last line none.
        {L"aa bb cc", 60, 0, {L"aa| bb", L"cc"}, {0, 36, 0}},
        // The padding leaves no free pixel: nothing moves.
        {L"aa bb cc", 60, 10, {L"aa| bb", L"cc"}, {10, 26, 10}},
        // One free pixel for three gaps: each gap still gains its one pixel.
        {L"a b c d eeeeeee", 57, 0, {L"a| b| c| d", L"eeeeeee"}, {0, 9, 26, 43, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nWidth << ", padding " << c.nPadding);
        CXTPMarkupTextBlock* pTextBlock = CreateTextBlock(c.lpszText);
        SetEnum(pTextBlock, TB::m_pTextWrappingProperty, TB::textWrap);
        SetEnum(pTextBlock, TB::m_pTextAlignmentProperty, TB::textAlignmentJustify);
        pTextBlock->SetValue(TB::m_pPaddingProperty, new CXTPMarkupThickness(c.nPadding));
        // The height is two lines of 16 plus the padding above and below.
        Layout(pTextBlock, CSize(c.nWidth, INT_MAX), CRect(0, 0, c.nWidth, 32 + 2 * c.nPadding));
        // Read with the bars, because the expected left edges are listed part by part and depend
        // on where the line is split.
        EXPECT_EQ(LineTexts(pTextBlock, TRUE), c.arrLines);
        std::vector<int> arrLeft;
        for (const auto& pLine : pTextBlock->GetLines())
            for (const auto& pPart : pLine->arrParts)
                arrLeft.push_back(pPart->GetRect().left);
        EXPECT_EQ(arrLeft, c.arrLeft);
        pTextBlock->Release();
    }
}

TEST_F(MarkupTextBlock, RightAndCenterAlignmentShareOutTheFreeRoom)
{
    // The right padding of 4 leaves 60 of the 64, and "ab" takes 16. The free room is 44: all of
    // it goes before the text for right alignment and half of it, 22, for center.
    for (auto [nAlignment, nLeft] : {std::pair{TB::textAlignmentRight, 44}, {TB::textAlignmentCenter, 22}})
    {
        CXTPMarkupTextBlock* pTextBlock = CreateTextBlock(L"ab");
        SetEnum(pTextBlock, TB::m_pTextAlignmentProperty, nAlignment);
        pTextBlock->SetValue(TB::m_pPaddingProperty, new CXTPMarkupThickness(0, 0, 4, 0));
        Layout(pTextBlock, CSize(64, 16), CRect(0, 0, 64, 16));
        EXPECT_EQ(pTextBlock->GetLines()[0]->arrParts[0]->GetRect().left, nLeft);
        pTextBlock->Release();
    }
}

TEST_F(MarkupTextBlock, UnderlineAndStrikethroughAreBandsInTheTextColour)
{
    // No Foreground anywhere: text and bands take the context's text colour.
    const COLORREF clrText = RGB(0, 128, 0), clrPaper = RGB(255, 255, 255);
    // Set on the context before the text blocks are created, and the only source of colour in this
    // test.
    m_pContext->SetDefaultForeground(clrText);
    // The underline starts one band thickness below the baseline: 12 + 1 = 13 at size 16 and 24 +
    // 2 = 26 at size 32. At size 16 the thickness is max(1, 4 / 3) = 1.
    const struct
    {
        const char* lpszName;
        BOOL bStrike;
        int nFontSize;
        int nTop, nThickness;
    } cases[] = {
        {"underline", FALSE, 16, 13, 1},
        {"strikethrough", TRUE, 16, 10, 1},
        // At 32 the descent is 8: the bands are max(1, 8 / 3) = 2 rows thick.
        {"underline at 32", FALSE, 32, 26, 2},
        {"strikethrough at 32", TRUE, 32, 20, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        CXTPMarkupTextBlock* pTextBlock;
        // The two ways to ask for a decoration are both covered: the property set on the run
        // itself, and a span type that brings it along for the run inside.
        if (c.bStrike)
        {
            CXTPMarkupRun* pRun = CreateRun(L"a b");
            SetEnum(pRun, CXTPMarkupTextElement::m_pTextDecorationsProperty,
                    CXTPMarkupTextElement::textDecorationsStrikethrough);
            pTextBlock = CreateTextBlock({pRun});
        }
        else
        {
            pTextBlock = CreateTextBlock({CreateSpan(CXTPMarkupUnderline::GetMarkupType(), {CreateRun(L"a b")})});
        }
        // Set on the text block only; the run and its band must take the size from there.
        pTextBlock->SetValue(CXTPMarkupTextElement::m_pFontSizeProperty, new CXTPMarkupInt(c.nFontSize));
        Layout(pTextBlock);
        tktest::MemoryDC mem(60, 40, clrPaper);
        {
            // The drawing context ends with this block, before the pixels are read.
            CXTPMarkupDrawingContext dc(mem.hdc());
            pTextBlock->Render(&dc);
        }
        // The middle of the space: only the band marks it.
        const int nAdvance = c.nFontSize / 2, nSpace = nAdvance * 3 / 2;
        // Every row is checked, so a band that is too thick, shifted or doubled fails as well as
        // an absent one. The column is 8 * 3 / 2 = 12 at size 16, halfway through the space that
        // covers 8 to 15, where no letter can colour it.
        for (int y = 0; y < 40; ++y)
            EXPECT_EQ(mem.Pixel(nSpace, y), y >= c.nTop && y < c.nTop + c.nThickness ? clrText : clrPaper)
                << "row " << y;
        // The band covers all three characters, the space included, and its end is exclusive: at
        // size 16 the last coloured column is 23 and column 24 is paper again.
        EXPECT_EQ(mem.Pixel(0, c.nTop), clrText);
        EXPECT_EQ(mem.Pixel(3 * nAdvance - 1, c.nTop), clrText);
        EXPECT_EQ(mem.Pixel(3 * nAdvance, c.nTop), clrPaper) << "the band ends with the text";
        EXPECT_EQ(mem.Pixel(2, 5), clrText) << "the text itself";
        pTextBlock->Release();
    }
}

TEST_F(MarkupTextBlock, ABandTakesTheForegroundOfTheElementThatAsksForIt)
{
    const COLORREF clrSpan = RGB(255, 0, 0), clrRun = RGB(0, 128, 0), clrPaper = RGB(255, 255, 255);
    CXTPMarkupRun* pRun = CreateRun(L"a b");
    // The run gets a colour of its own so that the band and the letters can be told apart: the
    // span asks for the underline, the run draws the text.
    pRun->SetValue(CXTPMarkupTextElement::m_pForegroundProperty, new CXTPMarkupSolidColorBrush(clrRun));
    CXTPMarkupSpan* pUnderline = CreateSpan(CXTPMarkupUnderline::GetMarkupType(), {pRun});
    pUnderline->SetValue(CXTPMarkupTextElement::m_pForegroundProperty, new CXTPMarkupSolidColorBrush(clrSpan));
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({pUnderline});
    Layout(pTextBlock);
    tktest::MemoryDC mem(30, 20, clrPaper);
    {
        CXTPMarkupDrawingContext dc(mem.hdc());
        pTextBlock->Render(&dc);
    }
    // Column 12 is the middle of the space and row 13 the underline at size 16, so this pixel can
    // only come from the band.
    EXPECT_EQ(mem.Pixel(12, 13), clrSpan) << "the underline asked for by the span";
    EXPECT_EQ(mem.Pixel(2, 5), clrRun) << "the text in the run's own colour";
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, BoldItalicAndUnderlineSetTheirPropertyForWhatTheyHold)
{
    // The plain span is the baseline: normal weight, upright, no decoration. Each of the other
    // rows differs from it in one column only, so a span type that sets more than its own property
    // fails.
    const struct
    {
        // A pointer to the type's own getter, which is called only when the row is run.
        CXTPMarkupType* (*pfnType)();
        LONG nWeight;
        BYTE nItalic;
        int nDecorations;
    } cases[] = {
        {&CXTPMarkupSpan::GetMarkupType, 400, 0, 0},
        {&CXTPMarkupBold::GetMarkupType, 700, 0, 0},
        {&CXTPMarkupItalic::GetMarkupType, 400, 1, 0},
        {&CXTPMarkupUnderline::GetMarkupType, 400, 0, CXTPMarkupTextElement::textDecorationsUnderline},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pfnType()->GetClassName())));
        CXTPMarkupRun* pRun = CreateRun(L"a");
        CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({CreateSpan(c.pfnType(), {pRun})});
        Layout(pTextBlock);
        LOGFONTA lf;
        // Asked of the run inside, not of the span: what the span sets must be inherited to have
        // an effect on the text.
        ASSERT_TRUE(pRun->GetLogFont(&lf));
        EXPECT_EQ(lf.lfWeight, c.nWeight);
        EXPECT_EQ(lf.lfItalic, c.nItalic);
        CXTPMarkupEnum* pDecorations =
            MarkupDynamicCast<CXTPMarkupEnum>(pRun->GetValue(CXTPMarkupTextElement::m_pTextDecorationsProperty));
        // Without a decoration the property may have no value at all, which counts as 0.
        EXPECT_EQ(pDecorations ? (int)*pDecorations : 0, c.nDecorations);
        pTextBlock->Release();
    }
}

TEST_F(MarkupTextBlock, AHyperlinkIsBlueUnderlinedAndAHandRedUnderTheMouseAndClicksOnce)
{
    CXTPMarkupHyperlink* pLink =
        static_cast<CXTPMarkupHyperlink*>(CreateSpan(CXTPMarkupHyperlink::GetMarkupType(), {CreateRun(L"go")}));
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({CreateRun(L"a "), pLink});
    // The colour, underline and cursor checked next come from the link's style; nothing in this
    // test sets them, and no layout is needed for them.
    pTextBlock->ApplyStyles();
    CXTPMarkupInline* pLinkRun = pLink->GetInlines()->GetItem(0);

    auto foreground = [](CXTPMarkupTextElement* pElement) { return pElement->GetForeground()->GetColor(); };
    // A COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 is blue and
    // 0x0000FF, expected under the mouse, is red.
    EXPECT_EQ(foreground(pLink), 0xFF0000u);
    EXPECT_EQ(foreground(pLinkRun), 0xFF0000u) << "inherited by what the link holds";
    CXTPMarkupEnum* pDecorations =
        MarkupDynamicCast<CXTPMarkupEnum>(pLink->GetValue(CXTPMarkupTextElement::m_pTextDecorationsProperty));
    ASSERT_NE(pDecorations, nullptr);
    EXPECT_EQ((int)*pDecorations, CXTPMarkupTextElement::textDecorationsUnderline);
    CXTPMarkupInt* pCursor =
        MarkupDynamicCast<CXTPMarkupInt>(pLink->GetValue(CXTPMarkupInputElement::m_pCursorProperty));
    ASSERT_NE(pCursor, nullptr);
    EXPECT_EQ((int)*pCursor, 32649);

    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseEnterEvent, pLink);
    // The handlers are called directly, so the test needs neither a window nor real mouse input.
    pLink->OnMouseEnter(&args);
    EXPECT_EQ(foreground(pLink), 0x0000FFu);
    // The run has no colour of its own and must follow the link's change at once.
    EXPECT_EQ(foreground(pLinkRun), 0x0000FFu);
    pLink->OnMouseLeave(&args);
    EXPECT_EQ(foreground(pLink), 0xFF0000u);

    int nClicks = 0;
    CXTPMarkupDelegate* pDelegate = new CFunctionDelegate(
        [&](CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs)
        {
            // The handler sits on the text block, so the sender is where the event is handled,
            // while the source remains the link that raised it.
            EXPECT_EQ(pSender, pTextBlock) << "bubbled up to the text block";
            EXPECT_EQ(pArgs->GetSource(), pLink);
            ++nClicks;
        });
    pTextBlock->AddHandler(CXTPMarkupHyperlink::m_pClickEvent, pDelegate);
    // The local reference is given up here although the delegate is called later: the text block's
    // handler list must hold its own.
    pDelegate->Release();
    CXTPMarkupMouseEventArgs up(CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent, pLink);
    // Order matters from here on. A release with no press before it must neither click nor mark
    // the event as handled, so that others can still use it.
    pLink->OnMouseLeftButtonUp(&up);
    EXPECT_EQ(nClicks, 0) << "a release without a press";
    EXPECT_FALSE(up.IsHandled());
    CXTPMarkupMouseEventArgs down(CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent, pLink);
    // The press is taken by the link, and only now may a release count as a click.
    pLink->OnMouseLeftButtonDown(&down);
    EXPECT_TRUE(down.IsHandled());
    CXTPMarkupMouseEventArgs up2(CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent, pLink);
    pLink->OnMouseLeftButtonUp(&up2);
    // The button is released twice after a single press; the second one must not click again.
    pLink->OnMouseLeftButtonUp(&up2);
    EXPECT_EQ(nClicks, 1);
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, PartsAreHitAsTheirInlinesAndAnElementInTheTextAsItself)
{
    CProbeElement* pProbe = Create<CProbeElement>();
    // A fixed size gives the element a place that can be worked out: it follows three characters,
    // so it covers 24 to 44.
    pProbe->m_szContent = CSize(20, 10);
    CXTPMarkupHyperlink* pLink =
        static_cast<CXTPMarkupHyperlink*>(CreateSpan(CXTPMarkupHyperlink::GetMarkupType(), {CreateRun(L"go")}));
    // The null at the end of the list adds no part, as the line's text below shows.
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({CreateRun(L"a"), pLink, nullptr});
    pTextBlock->SetContentObject(nullptr, pProbe); // an element becomes a container of its own
    // Wider than the 44 that the content takes, so there is room past the text to hit.
    pTextBlock->SetValue(CXTPMarkupFrameworkElement::m_pWidthProperty, new CXTPMarkupInt(100));
    Layout(pTextBlock);
    EXPECT_EQ(LineTexts(pTextBlock, TRUE), (std::vector<std::wstring>{L"a|go|[element]"}));
    // On the baseline: 16 high line, descent 4, so the element's bottom is at 12.
    EXPECT_EQ(pProbe->GetVisualOffset(), CPoint(24, 2));
    // A hit gives the innermost inline: over "go" it is the run inside the link, not the link.
    EXPECT_EQ(pTextBlock->InputHitTest(CPoint(2, 5)), pTextBlock->GetInlines()->GetItem(0));
    EXPECT_EQ(pTextBlock->InputHitTest(CPoint(10, 5)), pLink->GetInlines()->GetItem(0));
    EXPECT_EQ(pTextBlock->InputHitTest(CPoint(30, 5)), pProbe);
    // The element ends at row 12 but the line goes on to 16. Those last rows belong to the text
    // block.
    EXPECT_EQ(pTextBlock->InputHitTest(CPoint(30, 14)), pTextBlock) << "below the element";
    EXPECT_EQ(pTextBlock->InputHitTest(CPoint(80, 5)), pTextBlock) << "past the text";
    // An inline's rectangle is that of its parts: "go" covers columns 8 to 24 over the full height
    // of the line.
    EXPECT_EQ(m_pContext->GetElementRect(pLink), CRect(8, 0, 24, 16));
    EXPECT_EQ(m_pContext->GetElementRect(pProbe), CRect(24, 2, 44, 12));
    // The parent bounds are those of the whole text block, not of the line's parts.
    EXPECT_EQ(pLink->GetParentBounds(), CRect(0, 0, 100, 16));
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, ContentIsTextInlinesOrElementsAndAnythingElseIsRefusedByName)
{
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({});
    // Plain text is wrapped in a run made by the text block, which must also pass on its own
    // context, as checked below.
    pTextBlock->SetContentObject(nullptr, new CXTPMarkupString(L"text"));
    ASSERT_EQ(pTextBlock->GetInlines()->GetCount(), 1);
    EXPECT_EQ(pTextBlock->GetInlines()->GetItem(0)->GetType(), CXTPMarkupRun::GetMarkupType());
    EXPECT_EQ(pTextBlock->GetInlines()->GetItem(0)->GetMarkupContext(), m_pContext);
    // BuilderError gives the message raised by the call. The message names the class of the
    // refused object, the class that refuses it and the type that was needed.
    EXPECT_EQ(BuilderError([&] { pTextBlock->SetContentObject(nullptr, new CXTPMarkupSolidColorBrush(0)); }),
              "'CXTPMarkupSolidColorBrush' object cannot be added to 'CXTPMarkupTextBlock'. Object cannot be "
              "converted to type 'CXTPMarkupInline'");
    CXTPMarkupSpan* pBold = CreateSpan(CXTPMarkupBold::GetMarkupType(), {});
    pTextBlock->SetContentObject(nullptr, pBold);
    // The message must name the actual class, Bold, although the span was created through the
    // shared helper.
    EXPECT_EQ(BuilderError([&] { pBold->SetContentObject(nullptr, new CXTPMarkupInt(1)); }),
              "'CXTPMarkupInt' object cannot be added to 'CXTPMarkupBold'. Object cannot be converted to type "
              "'CXTPMarkupInline'");
    // Never put into the text block, so it has to be released by hand.
    CXTPMarkupInlineUIContainer* pContainer = Create<CXTPMarkupInlineUIContainer>();
    // Text is welcome in a text block but not here: the container takes a UI element and does not
    // wrap a string into a run.
    EXPECT_EQ(BuilderError([&] { pContainer->SetContentObject(nullptr, new CXTPMarkupString(L"x")); }),
              "'CXTPMarkupString' object cannot be added to 'CXTPMarkupInlineUIContainer'. Object cannot be "
              "converted to type 'CXTPMarkupUIElement'");
    pContainer->Release();
    // The two that remain are the run made from "text" and the bold span.
    EXPECT_EQ(pTextBlock->GetInlines()->GetCount(), 2) << "nothing refused stays";

    // Text replaces the inlines by one run of its own.
    pTextBlock->SetText(L"new");
    ASSERT_EQ(pTextBlock->GetInlines()->GetCount(), 1);
    EXPECT_STREQ(static_cast<CXTPMarkupRun*>(pTextBlock->GetInlines()->GetItem(0))->GetText(), L"new");
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, AChangedRunLaysTheTextOutAgainAndAWidthAloneOnlyWhenWrapping)
{
    CXTPMarkupRun* pRun = CreateRun(L"abc def");
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({pRun});
    CXTPMarkupDrawingContext dc;
    pTextBlock->Measure(&dc, CSize(100, 100));
    // Kept only to compare addresses: if the same line object is still there, the text was not
    // laid out again.
    const TB::CLine* pFirst = pTextBlock->GetLines()[0].get();
    // The text takes 56, more than this width, but without wrapping the width has no influence on
    // the lines.
    pTextBlock->Measure(&dc, CSize(40, 100));
    EXPECT_EQ(pTextBlock->GetLines()[0].get(), pFirst) << "no wrapping: the lines stay";

    SetEnum(pTextBlock, TB::m_pTextWrappingProperty, TB::textWrap);
    // The same width as before, yet now the lines must change, because the wrapping has. "abc def"
    // needs 56 and is split at the space.
    pTextBlock->Measure(&dc, CSize(40, 100));
    EXPECT_EQ(LineTexts(pTextBlock), (std::vector<std::wstring>{L"abc", L"def"}));

    // No Measure follows this call: the change must reach the text block by itself and reuse the
    // last size, 40. "abcdef" breaks after 5 characters, and "f ghij" would need 48, so "ghij"
    // gets a line of its own, three lines of 16 in all.
    pRun->SetText(L"abcdef ghij");
    EXPECT_EQ(LineTexts(pTextBlock), (std::vector<std::wstring>{L"abcde", L"f", L"ghij"}))
        << "the run's change measured the text block again";
    EXPECT_EQ(pTextBlock->GetDesiredSize(), CSize(40, 48));
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, ALayoutMadeOnADeviceDependentContextIsNotKept)
{
    // Each layout prepares the run's font once.
    class CCountingRun : public CXTPMarkupRun
    {
    public:
        void PrepareFont(CXTPMarkupDrawingContext* pDC) override
        {
            // Counted before handing on to the real work, so the run still behaves like any other
            // and the count equals the number of layouts.
            ++m_nLayouts;
            CXTPMarkupRun::PrepareFont(pDC);
        }
        int m_nLayouts = 0;
    };
    CCountingRun* pRun = new CCountingRun();
    pRun->SetText(L"abc");
    CXTPMarkupTextBlock* pTextBlock = CreateTextBlock({pRun});
    CXTPMarkupDrawingContext dc;
    CDeviceDependentContext ddc;
    pTextBlock->Measure(&dc, CSize(100, 100));
    EXPECT_EQ(pRun->m_nLayouts, 1);
    // Lines made on the device-dependent context may not be reused even for an identical request,
    // so these two passes raise the count from 1 to 3.
    pTextBlock->Measure(&ddc, CSize(100, 100));
    pTextBlock->Measure(&ddc, CSize(100, 100));
    EXPECT_EQ(pRun->m_nLayouts, 3) << "laid out on every pass";
    pTextBlock->Measure(&dc, CSize(100, 100));
    EXPECT_EQ(pRun->m_nLayouts, 4) << "the same width, but the lines were made for the device";
    pTextBlock->Measure(&dc, CSize(100, 100));
    // Both the width and the kind of context match the previous pass, so this time the lines are
    // kept.
    EXPECT_EQ(pRun->m_nLayouts, 4);
    pTextBlock->Release();
}

TEST_F(MarkupTextBlock, LayoutEndsWithACharacterOnEveryLineAtAnyWidth)
{
    // Declared before the table, which holds a pointer into it.
    const std::wstring strLong(100000, L'w');
    const struct
    {
        const wchar_t* lpszText;
        int nWidth;
        // At widths 0 and 1 no character fits, so each gets a line of its own and the space is
        // dropped: 4 lines for "ab cd". At 36 four characters fit on a line, and 100000 / 4 =
        // 25000.
        size_t nLines;
    } cases[] = {{L"ab cd", 0, 4}, {L"ab cd", 1, 4}, {strLong.c_str(), 36, 25000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nWidth);
        CXTPMarkupTextBlock* pTextBlock = CreateTextBlock(c.lpszText);
        SetEnum(pTextBlock, TB::m_pTextWrappingProperty, TB::textWrap);
        CXTPMarkupDrawingContext dc;
        pTextBlock->Measure(&dc, CSize(c.nWidth, INT_MAX));
        EXPECT_EQ(pTextBlock->GetLines().size(), c.nLines);
        size_t nCharacters = 0;
        for (const auto& pLine : pTextBlock->GetLines())
        {
            int nLine = 0;
            for (const auto& pPart : pLine->arrParts)
                nLine += pPart->nEnd - pPart->nStart;
            // A line that took no character would make no progress, and the layout would never
            // end.
            ASSERT_GE(nLine, 1);
            nCharacters += nLine;
        }
        // The sum shows that nothing is lost or repeated at the breaks. The comparison with
        // strLong is by content: that text has no space, so all 100000 characters count, while "ab
        // cd" keeps 5 - 1 = 4.
        EXPECT_EQ(nCharacters, std::wcslen(c.lpszText) - (c.lpszText == strLong ? 0 : 1)) << "all but the space";
        pTextBlock->Release();
    }
}
