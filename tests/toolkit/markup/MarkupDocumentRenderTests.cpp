// Mark-up documents drawn whole: every document of tests/toolkit/markup/fixtures/render ("name.xaml")
// is built through the entry functions, laid out over a white 160 x 64 image and compared with the
// PNG beside it. Each document fits that image with all it draws (a test measures it with all the
// room it could want), so every reference shows the whole of it. A document whose name begins with
// "themed_" is drawn
// through the recording visual-styles library, the others in the classic look. Documents about
// text ("text_...") are set in the program's own interface face, the others in the fixed-metric
// face that makes every pixel plain arithmetic; either way the tolerance is 0.
// VEXEDIT_UPDATE_REFERENCES=1 rewrites them.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/markup/XTPMarkupEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using namespace mktest;

namespace
{

const vextest::ReferenceFolder kFolder{"tests/toolkit/markup/fixtures/render", 0, ".xaml"};
constexpr int kWidth = 160;
constexpr int kHeight = 64;

bool StartsWith(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}

// The document's element tree, in the face its name asks for; null when it does not build.
CXTPMarkupUIElement* BuildDocument(const vextest::ReferenceCase& c)
{
    // The message font the contexts start from: the program's own, or the fixed-metric face.
    if (StartsWith(c.name, "text_"))
        tktest::UseProgramFonts();
    else
        UseFixedFace();
    std::ifstream file(c.input, std::ios::binary);
    const std::string strMarkup((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, strMarkup.c_str());
    EXPECT_NE(pRoot, nullptr) << c.name << ": " << pContext->GetLastParseError();
    XTPMarkupReleaseContext(pContext);
    return pRoot;
}

HBITMAP RenderDocument(const vextest::ReferenceCase& c)
{
    const bool bThemed = StartsWith(c.name, "themed_");
    if (bThemed)
        fake_uxtheme::Install();
    CXTPMarkupUIElement* pRoot = BuildDocument(c);
    HBITMAP hBitmap = NULL;
    if (pRoot)
    {
        HDC hDC = ::CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        const RECT rc = {0, 0, kWidth, kHeight};
        ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        XTPMarkupMeasureElement(pRoot, kWidth, kHeight);
        XTPMarkupRenderElement(pRoot, hDC, &rc);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        XTPMarkupReleaseElement(pRoot);
    }
    if (bThemed)
        fake_uxtheme::Uninstall();
    return hBitmap;
}

const int kDocuments = vextest::RegisterReferenceImageTests<MarkupElementTest>(
    "MarkupDocumentsDrawAsTheirReferenceImages", kFolder, RenderDocument);

// Each document fits its image: the size it measures with all the room it could want is no larger.
TEST_F(MarkupElementTest, EveryDocumentFitsItsImage)
{
    for (const vextest::ReferenceCase& c : vextest::ListReferenceCases(kFolder))
    {
        CXTPMarkupUIElement* pRoot = BuildDocument(c);
        ASSERT_NE(pRoot, nullptr) << c.name;
        const SIZE szWanted = XTPMarkupMeasureElement(pRoot);
        XTPMarkupReleaseElement(pRoot);
        EXPECT_LE(szWanted.cx, kWidth) << c.name;
        EXPECT_LE(szWanted.cy, kHeight) << c.name;
    }
    // The runs' document ends in a span on a yellow background: drawn.
    vextest::ReferenceCase runs;
    for (const vextest::ReferenceCase& c : vextest::ListReferenceCases(kFolder))
        runs = c.name == "text_runs_and_spans" ? c : runs;
    ASSERT_FALSE(runs.name.empty());
    HBITMAP hBitmap = RenderDocument(runs);
    ASSERT_NE(hBitmap, nullptr);
    int nWidth = 0, nHeight = 0;
    const std::vector<uint32_t> pixels = vextest::BitmapPixels(hBitmap, nWidth, nHeight);
    ::DeleteObject(hBitmap);
    EXPECT_NE(std::find(pixels.begin(), pixels.end(), 0xFFFF80u), pixels.end());
}

} // namespace
