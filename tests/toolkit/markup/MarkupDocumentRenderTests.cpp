// Mark-up documents drawn whole: every document of tests/toolkit/markup/fixtures/render ("name.xaml")
// is built through the entry functions, laid out over a white 160 x 64 image and compared with the
// PNG beside it; a document whose name begins with "themed_" is drawn through the recording
// visual-styles library, the others in the classic look. The fixed-metric face makes every pixel plain arithmetic, so
// the tolerance is 0. VEXEDIT_UPDATE_REFERENCES=1 rewrites them.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/XTPMarkupEntry.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/FakeUxTheme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace mktest;

namespace
{

HBITMAP RenderDocument(const vextest::ReferenceCase& c)
{
    const bool bThemed = c.name.rfind("themed_", 0) == 0;
    if (bThemed)
        fake_uxtheme::Install();
    std::ifstream file(c.input, std::ios::binary);
    const std::string strMarkup((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, strMarkup.c_str());
    EXPECT_NE(pRoot, nullptr) << c.name << ": " << pContext->GetLastParseError();
    XTPMarkupReleaseContext(pContext);
    if (!pRoot)
    {
        if (bThemed)
            fake_uxtheme::Uninstall();
        return NULL;
    }

    const int nWidth = 160, nHeight = 64;
    HDC hDC = ::CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc = {0, 0, nWidth, nHeight};
    ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    XTPMarkupMeasureElement(pRoot, nWidth, nHeight);
    XTPMarkupRenderElement(pRoot, hDC, &rc);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    XTPMarkupReleaseElement(pRoot);
    if (bThemed)
        fake_uxtheme::Uninstall();
    return hBitmap;
}

const int kDocuments = vextest::RegisterReferenceImageTests<MarkupElementTest>(
    "MarkupDocumentsDrawAsTheirReferenceImages", {"tests/toolkit/markup/fixtures/render", 0, ".xaml"}, RenderDocument);

} // namespace
