/*
 * Gives the mark-up tests a fixed-metric face, a probe element that logs its layout and drawing,
 * and fixtures that own the context, the owner window and the parsed tree. A test's SetUp picks
 * the face and then makes the context, whose elements are measured and arranged through Layout or
 * drawn to an image by Render. Probe elements all write to one shared log, which is emptied before
 * each test. Teardown runs the other way round: tree, context, window, then the toolkit's own
 * state.
 */
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include "platform/win/UserSettings.h"

#include <algorithm>

namespace mktest
{

namespace
{

// The engine's start-up registration, once before the first test, beside the toolkit's own (made
// by the toolkit's test support, which every toolkit test program links).
class MarkupEnvironment : public ::testing::Environment
{
public:
    // GoogleTest takes ownership of a registered environment and deletes it itself, so nothing
    // here does.
    void SetUp() override { XTPMarkupStartup(); }
};
::testing::Environment* const g_pMarkupEnvironment = ::testing::AddGlobalTestEnvironment(new MarkupEnvironment);

} // namespace

// Changes only the message font and writes the other settings back as they were. Call it before
// making a context that should start from this face.
void UseFixedFace(int nHeight)
{
    plat::SystemSettings settings = plat::GetSystemSettings();
    settings.messageFont = plat::FontSpec{"Vex Fixed Test", nHeight, 400, false};
    plat::ChangeSystemSettings(settings);
}

// Returns the message of the builder exception fn throws, or an empty string when it throws none;
// other exceptions pass through. The exception arrives as a pointer, so the text is copied before
// Delete frees it.
std::string BuilderError(const std::function<void()>& fn)
{
    try
    {
        fn();
    }
    catch (CXTPMarkupBuilderException* e)
    {
        std::string strMessage = e->GetMessage();
        e->Delete();
        return strMessage;
    }
    return "";
}

// The log is made at the first call and shared by all probes, so its entries show the order of
// calls across a whole tree.
std::vector<std::string>& LayoutLog()
{
    static std::vector<std::string> log;
    return log;
}

XTP_IMPLEMENT_MARKUPCLASS(nullptr, CProbeElement, &CXTPMarkupFrameworkElement::GetMarkupType, nullptr)

CProbeElement::CProbeElement() = default;

CProbeElement::~CProbeElement()
{
    // A child may outlive the probe when someone else holds a reference, so its parent link is
    // cleared before the release; otherwise it would point at a destroyed element.
    for (auto& [pChild, rc] : m_arrChildren)
    {
        pChild->SetLogicalParent(nullptr);
        pChild->Release();
    }
}

// Takes over the caller's reference: there is no AddRef here, and the destructor releases the
// child. An all-zero rcChild means the child gets whatever size the probe itself is given.
void CProbeElement::AddChild(CXTPMarkupUIElement* pChild, CRect rcChild)
{
    pChild->SetLogicalParent(this);
    m_arrChildren.emplace_back(pChild, rcChild);
}

// nIndex must be that of an added child, as the vector's operator[] does not check it.
CXTPMarkupVisual* CProbeElement::GetVisualChild(int nIndex) const
{
    return m_arrChildren[nIndex].first;
}

CSize CProbeElement::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    ++m_nMeasureCount;
    m_szLastAvailable = szAvailableSize;
    LayoutLog().push_back("measure " + m_strName + " " + std::to_string(szAvailableSize.cx) + "x" +
                          std::to_string(szAvailableSize.cy));
    // The answer starts from m_szContent and grows only with m_bSizeToChildren: content 10 x 10
    // with children of 40 x 16 and 20 x 30 gives 40 x 30. Children are measured in either case,
    // since they must be before they are arranged.
    CSize szDesired = m_szContent;
    for (auto& [pChild, rc] : m_arrChildren)
    {
        pChild->Measure(pDC, rc.IsRectNull() ? szAvailableSize : rc.Size());
        if (m_bSizeToChildren)
            szDesired.SetSize(std::max(szDesired.cx, pChild->GetDesiredSize().cx),
                              std::max(szDesired.cy, pChild->GetDesiredSize().cy));
    }
    return szDesired;
}

CSize CProbeElement::ArrangeOverride(CSize szFinalSize)
{
    LayoutLog().push_back("arrange " + m_strName + " " + std::to_string(szFinalSize.cx) + "x" +
                          std::to_string(szFinalSize.cy));
    for (auto& [pChild, rc] : m_arrChildren)
        pChild->Arrange(rc.IsRectNull() ? CRect(CPoint(0, 0), szFinalSize) : rc);
    return szFinalSize;
}

void CProbeElement::OnRender(CXTPMarkupDrawingContext* pDC)
{
    LayoutLog().push_back("render " + m_strName);
    // A fill of -1 means none, but the call is logged all the same. The rectangle starts at 0, 0
    // because drawing is in the element's own coordinates.
    if (m_clrFill != (COLORREF)-1)
        pDC->FillSolidRect(CRect(CPoint(0, 0), m_szRenderSize), m_clrFill);
}

void CProbeElement::OnRenderFocusVisual(CXTPMarkupDrawingContext* /*pDC*/)
{
    LayoutLog().push_back("focus " + m_strName);
}

void MarkupElementTest::SetUp()
{
    tktest::ToolkitTest::SetUp();
    UseFixedFace();
    LayoutLog().clear();
    m_pContext = new CXTPMarkupContext();
}

void MarkupElementTest::TearDown()
{
    // The context knows the owner window, so it is released while that window still exists.
    m_pContext->Release();
    if (m_hOwner)
        ::DestroyWindow(m_hOwner);
    tktest::ToolkitTest::TearDown();
}

CXTPMarkupRun* MarkupElementTest::CreateRun(LPCWSTR lpszText)
{
    CXTPMarkupRun* pRun = Create<CXTPMarkupRun>();
    pRun->SetText(lpszText);
    return pRun;
}

// The text block takes over the inlines' references, so the caller releases just the block.
CXTPMarkupTextBlock* MarkupElementTest::CreateTextBlock(std::initializer_list<CXTPMarkupObject*> arrInlines)
{
    CXTPMarkupTextBlock* pTextBlock = Create<CXTPMarkupTextBlock>();
    for (CXTPMarkupObject* pInline : arrInlines)
        pTextBlock->GetInlines()->Add(pInline);
    return pTextBlock;
}

CXTPMarkupTextBlock* MarkupElementTest::CreateTextBlock(LPCWSTR lpszText)
{
    return CreateTextBlock({CreateRun(lpszText)});
}

void MarkupElementTest::Layout(CXTPMarkupUIElement* pElement, CSize szAvailable, CRect rcFinal)
{
    CXTPMarkupDrawingContext dc;
    pElement->Measure(&dc, szAvailable);
    // GetDesiredSize is the result of the Measure above, so the order matters. Without a final
    // rectangle the element is placed at the origin in the size it asked for.
    pElement->Arrange(rcFinal.IsRectNull() ? CRect(CPoint(0, 0), pElement->GetDesiredSize()) : rcFinal);
}

void MarkupElementTest::UseOwnerWindow(int nWidth, int nHeight)
{
    m_hOwner = tktest::TestWindow(0, CRect(0, 0, nWidth, nHeight));
    ::ShowWindow(m_hOwner, SW_SHOWNA);
    ::ValidateRect(m_hOwner, NULL);
    // A context gets its window when it is made, so the old one is replaced. Elements created
    // earlier stay with the old context.
    m_pContext->Release();
    m_pContext = new CXTPMarkupContext(m_hOwner);
}

// Returns the box around the invalid region, empty if there is none, and validates the window so
// that the next call sees only newer repaints.
CRect MarkupElementTest::TakeUpdateRect()
{
    CRect rc;
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetUpdateRgn(m_hOwner, hrgn, FALSE) != NULLREGION)
        ::GetRgnBox(hrgn, &rc);
    ::DeleteObject(hrgn);
    ::ValidateRect(m_hOwner, NULL);
    return rc;
}

} // namespace mktest

namespace mktest
{

void MarkupDocumentTest::TearDown()
{
    // The tree goes before the base class releases the context its elements were made in.
    XTPMarkupReleaseElement(m_pRoot);
    m_pRoot = nullptr;
    MarkupElementTest::TearDown();
}

// The fixture keeps ownership of the tree: callers must not release it, and it lasts only until
// the next Parse or the teardown.
CXTPMarkupUIElement* MarkupDocumentTest::Parse(const std::string& strMarkup)
{
    XTPMarkupReleaseElement(m_pRoot);
    m_pRoot = XTPMarkupParseText(m_pContext, strMarkup.c_str());
    EXPECT_NE(m_pRoot, nullptr) << strMarkup << ": " << m_pContext->GetLastParseError();
    return m_pRoot;
}

// Gives an empty string when the mark-up builds after all; m_pRoot is left as it was.
std::string MarkupDocumentTest::ParseError(const std::string& strMarkup)
{
    CXTPMarkupUIElement* pRoot = XTPMarkupParseText(m_pContext, strMarkup.c_str());
    XTPMarkupReleaseElement(pRoot);
    return pRoot ? std::string() : std::string(m_pContext->GetLastParseError());
}

void MarkupDocumentTest::Render(CXTPMarkupUIElement* pElement, CSize szCanvas, CSize szAvailable, CRect rcFinal)
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    // The negative height makes the image top-down, with row 0 at the top.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), szCanvas.cx, -szCanvas.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rcCanvas = {0, 0, szCanvas.cx, szCanvas.cy};
    ::FillRect(hDC, &rcCanvas, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    {
        CXTPMarkupDrawingContext dc(hDC);
        pElement->Measure(&dc, szAvailable);
        // Unlike Layout, this also takes a rectangle with no width or no height as a request for
        // the desired size.
        pElement->Arrange(rcFinal.IsRectEmpty() ? CRect(CPoint(0, 0), pElement->GetDesiredSize()) : rcFinal);
        pElement->UpdateBounds();
        pElement->Render(&dc);
    }
    m_nCanvasWidth = szCanvas.cx;
    // Pixels are stored row by row, so on a canvas 100 wide the pixel (3, 2) is at 2 * 100 + 3 =
    // 203.
    m_arrPixels.assign((size_t)szCanvas.cx * szCanvas.cy, 0);
    for (int y = 0; y < szCanvas.cy; ++y)
    {
        for (int x = 0; x < szCanvas.cx; ++x)
            m_arrPixels[(size_t)y * szCanvas.cx + x] = ::GetPixel(hDC, x, y);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

COLORREF MarkupDocumentTest::Pixel(int x, int y) const
{
    // Only the combined index is checked, so x must be below the canvas width: on a canvas 100
    // wide, (100, 0) would read the first pixel of row 1.
    return m_arrPixels.at((size_t)y * m_nCanvasWidth + x);
}

} // namespace mktest
