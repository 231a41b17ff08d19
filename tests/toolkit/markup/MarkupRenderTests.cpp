// Element trees drawn whole, compared with reference images: one PNG per case in
// tests/toolkit/markup/fixtures/elements, named after the case, each case a test of its own. The
// fixed-metric face makes every pixel plain arithmetic, so the tolerance is 0.
// VEXEDIT_UPDATE_REFERENCES=1 rewrites them.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"
#include "tests/support/platform/ReferenceImages.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/drawing/XTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/values/XTPMarkupPoint.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace mktest;

namespace
{

using TB = CXTPMarkupTextBlock;

// The case builders are free lambdas that receive this fixture, so the helpers they call have to
// be public.
class MarkupRender : public MarkupElementTest
{
public:
    // Builds the case's tree in this fixture's context and draws it.
    HBITMAP RenderElementTree(const vextest::ReferenceCase& c);

    // Makes the span from its runtime type, so one helper serves underlines, hyperlinks and bold
    // text. The cast is unchecked: pType must be CXTPMarkupSpan or a class derived from it.
    CXTPMarkupSpan* Span(CXTPMarkupType* pType, std::initializer_list<CXTPMarkupObject*> arrInlines)
    {
        CXTPMarkupSpan* pSpan = static_cast<CXTPMarkupSpan*>(m_pContext->CreateObject(pType));
        for (CXTPMarkupObject* pInline : arrInlines)
            pSpan->GetInlines()->Add(pInline);
        return pSpan;
    }

    // Lays the element out in the image's size and draws it over white into a 32-bit bitmap.
    HBITMAP Render(CXTPMarkupUIElement* pElement, int nWidth, int nHeight)
    {
        HDC hDC = ::CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        // The negative height makes the bitmap top-down, so its first row in memory is the top row
        // of the image.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        const RECT rc = {0, 0, nWidth, nHeight};
        ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        // Available size and final rectangle are both the whole image, so wrapping and trimming
        // work against the image's width unless a parent gives its child less. Layout has to come
        // before Render, which draws what was arranged.
        Layout(pElement, CSize(nWidth, nHeight), CRect(0, 0, nWidth, nHeight));
        {
            // The block ends the drawing context's life while hDC still exists and the bitmap is
            // still selected in it.
            CXTPMarkupDrawingContext dc(hDC);
            pElement->Render(&dc);
        }
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        // The bitmap was taken out of the device context before that was deleted, so it stays
        // valid, and the caller now owns it.
        return hBitmap;
    }
};

// Makes a two-stop gradient, clrFrom at offset 0 and clrTo at offset 1. Only the end point is set;
// the start point keeps its default. The caller receives the new brush.
CXTPMarkupLinearGradientBrush* Gradient(COLORREF clrFrom, COLORREF clrTo, double dEndX, double dEndY)
{
    CXTPMarkupLinearGradientBrush* pBrush = new CXTPMarkupLinearGradientBrush();
    pBrush->SetValue(CXTPMarkupLinearGradientBrush::m_pEndPointProperty, new CXTPMarkupPoint(dEndX, dEndY));
    pBrush->SetContentObject(nullptr, new CXTPMarkupGradientStop(clrFrom, 0));
    pBrush->SetContentObject(nullptr, new CXTPMarkupGradientStop(clrTo, 1));
    return pBrush;
}

// The image size in pixels and the function that builds the tree. The builder runs inside the
// test, when the fixture's context exists, and hands its root to the caller to release.
struct RenderCase
{
    int nWidth, nHeight;
    std::function<CXTPMarkupUIElement*(MarkupRender&)> build;
};

// The cases by the name of their reference.
const std::map<std::string, RenderCase>& RenderCases()
{
    // A static inside the function is built on first use. That matters because kCases asks for the
    // names while the program's globals are still being initialised.
    static const std::map<std::string, RenderCase> cases = {
        {"text_background_underline_gradient",
         {120, 56,
          [](MarkupRender& t)
          {
              // A gradient behind the block, a solid one behind a run, an underline in the link's
              // colour, a strikethrough in the context's, a bold line after a break.
              CXTPMarkupRun* pMarked = t.CreateRun(L"on");
              pMarked->SetValue(CXTPMarkupTextElement::m_pBackgroundProperty,
                                new CXTPMarkupSolidColorBrush(RGB(255, 255, 0)));
              CXTPMarkupRun* pStruck = t.CreateRun(L"old");
              pStruck->SetValue(CXTPMarkupTextElement::m_pTextDecorationsProperty,
                                CXTPMarkupEnum::CreateValue(CXTPMarkupTextElement::textDecorationsStrikethrough));
              // The lines are "Hi you on", "link old" and "end", at most 9 x 8 = 72 wide. Three
              // lines of 16 and the padding of 4 above and below make 56, exactly the image's
              // height.
              CXTPMarkupTextBlock* pTextBlock = t.CreateTextBlock(
                  {t.CreateRun(L"Hi "), t.Span(CXTPMarkupUnderline::GetMarkupType(), {t.CreateRun(L"you")}),
                   t.CreateRun(L" "), pMarked, t.Create<CXTPMarkupLineBreak>(),
                   t.Span(CXTPMarkupHyperlink::GetMarkupType(), {t.CreateRun(L"link")}), t.CreateRun(L" "), pStruck,
                   t.Create<CXTPMarkupLineBreak>(), t.Span(CXTPMarkupBold::GetMarkupType(), {t.CreateRun(L"end")})});
              pTextBlock->SetValue(TB::m_pBackgroundProperty, Gradient(RGB(0, 128, 255), RGB(255, 255, 255), 1, 0));
              pTextBlock->SetValue(TB::m_pPaddingProperty, new CXTPMarkupThickness(4));
              pTextBlock->ApplyStyles();
              return pTextBlock;
          }}},
        {"wrap_justify_trim_and_an_element",
         {120, 72,
          [](MarkupRender& t)
          {
              // The probe only places the three blocks, so that one image covers them all.
              CProbeElement* pRoot = t.Create<CProbeElement>();
              CXTPMarkupTextBlock* pWrapped = t.CreateTextBlock(L"aa bb cc dd ee ff");
              // In a width of 60, "aa bb" takes 40 but "aa bb cc" would take 64, so the text
              // breaks into three lines, 48 high like its rectangle. The 20 pixels left over give
              // justification something to spread.
              pWrapped->SetValue(TB::m_pTextWrappingProperty, CXTPMarkupEnum::CreateValue(TB::textWrap));
              pWrapped->SetValue(TB::m_pTextAlignmentProperty, CXTPMarkupEnum::CreateValue(TB::textAlignmentJustify));
              pWrapped->SetValue(TB::m_pBackgroundProperty, new CXTPMarkupSolidColorBrush(RGB(220, 220, 220)));
              pWrapped->SetValue(TB::m_pForegroundProperty, new CXTPMarkupSolidColorBrush(RGB(0, 0, 160)));
              CXTPMarkupTextBlock* pTrimmed = t.CreateTextBlock(L"trimmed words here");
              // The 18 characters need 144 pixels and the rectangle has 120, so the trimming takes
              // effect.
              pTrimmed->SetValue(TB::m_pTextTrimmingProperty,
                                 CXTPMarkupEnum::CreateValue(TB::textTrimmingWordEllipsis));
              CProbeElement* pBox = t.Create<CProbeElement>();
              pBox->m_szContent = CSize(12, 8);
              pBox->m_clrFill = RGB(200, 0, 0);
              CXTPMarkupRun* pBig = t.CreateRun(L"B");
              // A run larger than its neighbour makes the line cope with two font heights at once.
              pBig->SetValue(CXTPMarkupTextElement::m_pFontSizeProperty, new CXTPMarkupInt(24));
              CXTPMarkupTextBlock* pMixed = t.CreateTextBlock({t.CreateRun(L"x"), pBig});
              // The box is an element and not an inline, so it goes in as content, after the two
              // runs.
              pMixed->SetContentObject(nullptr, pBox);
              // The rectangles leave gaps of 4 pixels and don't overlap, so the order in which the
              // children are drawn doesn't affect the image.
              pRoot->AddChild(pWrapped, CRect(0, 0, 60, 48));
              pRoot->AddChild(pMixed, CRect(64, 0, 120, 32));
              pRoot->AddChild(pTrimmed, CRect(0, 52, 120, 68));
              return pRoot;
          }}},
    };
    return cases;
}

HBITMAP MarkupRender::RenderElementTree(const vextest::ReferenceCase& c)
{
    // The lookup throws for an unknown name, but the registered names come from this same map.
    const RenderCase& rc = RenderCases().at(c.name);
    CXTPMarkupUIElement* pElement = rc.build(*this);
    HBITMAP hBitmap = Render(pElement, rc.nWidth, rc.nHeight);
    // The pixels are already in the bitmap, so the tree can go. It has to be released before
    // TearDown, as it belongs to the fixture's context.
    pElement->Release();
    return hBitmap;
}

// Taking the names from the map means that a new entry there becomes a test without being listed
// again.
std::vector<std::string> RenderCaseNames()
{
    std::vector<std::string> names;
    for (const auto& [name, c] : RenderCases())
        names.push_back(name);
    return names;
}

// The variable exists for its initialiser, which registers the tests before main runs.
const int kCases = vextest::RegisterReferenceImageTests<MarkupRender>(
    "ElementTreesDrawAsTheirReferenceImages", {"tests/toolkit/markup/fixtures/elements", 0, "", RenderCaseNames()},
    &MarkupRender::RenderElementTree);

} // namespace
