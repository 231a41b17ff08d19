// The whole mark-up path in cumulative stages over two generated documents of about 1,000 elements
// each: the panel document (nested stack panels, grids and borders with backgrounds and frames,
// holding text blocks of a few words) and the controls document (the same panels holding buttons,
// check boxes, radio buttons, shapes and images, part of it in a scroll viewer). Stage 0 reads the
// tokens, 1 parses and builds the tree, 2 adds measure and arrange in 1280 x 800, 3 adds rendering
// into a 1280 x 800 32-bit bitmap; each stage runs on both documents in the same run. The goal: the
// whole path at least twice as fast as litehtml (when its package is installed) laying out and
// rendering the panel document in HTML into the same bitmap, through a container that draws with the
// same GDI calls and the same font as the mark-up.
#include "bench/markup/MarkupBenchDocuments.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"

#include <benchmark/benchmark.h>
#ifdef VEX_HAVE_LITEHTML
#include <litehtml/litehtml.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

const int kWidth = 1280, kHeight = 800;

// A 1280 x 800 32-bit bitmap selected into a memory DC, for one benchmark's run.
class CBenchBitmap
{
public:
    CBenchBitmap() : m_hDC(::CreateCompatibleDC(NULL))
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~CBenchBitmap()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CBenchBitmap(const CBenchBitmap&) = delete;
    CBenchBitmap& operator=(const CBenchBitmap&) = delete;

    HDC GetDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

const std::string& ControlsDocument()
{
    static const std::string document = []
    {
        std::string text = "<StackPanel Background=\"White\">\n <ScrollViewer Height=\"300\">\n  <StackPanel>\n";
        int nElements = 3;
        for (int i = 0; nElements < 1000; ++i)
        {
            const std::string n = std::to_string(i);
            if (i == 20)
                text += "  </StackPanel>\n </ScrollViewer>\n";
            text += "  <Border BorderBrush=\"#336699\" BorderThickness=\"1\" Padding=\"1\">"
                    "<StackPanel Orientation=\"Horizontal\">\n";
            text += "   <Button Padding=\"2\">Run " + n + "</Button>\n";
            text += "   <CheckBox IsChecked=\"" +
                    std::string(i % 3 == 0   ? "True"
                                : i % 3 == 1 ? "False"
                                             : "") +
                    "\">Check " + n + "</CheckBox>\n";
            text += "   <RadioButton IsChecked=\"" + std::string(i % 2 ? "True" : "False") + "\">Pick " + n +
                    "</RadioButton>\n";
            text += "   <Ellipse Width=\"16\" Height=\"12\" Fill=\"Orange\" Stroke=\"Black\"/>\n";
            text += "   <Polyline Points=\"0,0 6,10 12,0 18,10\" Stroke=\"Green\" StrokeThickness=\"2\"/>\n";
            text += "   <Rectangle Width=\"12\" Height=\"12\" Fill=\"Teal\" Stroke=\"Navy\"/>\n";
            text += "   <Image Source=\"" + std::to_string(1000 + i) + "\" Width=\"16\" Height=\"16\"/>\n";
            text += "  </StackPanel></Border>\n";
            nElements += 12; // the border, the row, three buttons with their texts, four shapes and an image
        }
        text += "</StackPanel>\n";
        return text;
    }();
    return document;
}

void MarkupStages(benchmark::State& state)
{
    const int nStage = (int)state.range(0);
    const bool bControls = state.range(1) != 0;
    const std::string& text = bControls ? ControlsDocument() : markupbench::LayoutDocument();
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CBenchBitmap bitmap;
    HDC hDC = bitmap.GetDC();
    const RECT rc = {0, 0, kWidth, kHeight};

    for (auto _ : state)
    {
        if (nStage == 0)
        {
            CXTPMarkupParser parser;
            parser.SetBuffer(text.data(), text.data() + text.size());
            int nToken;
            while ((nToken = parser.GetToken()) > 0)
                benchmark::DoNotOptimize(nToken);
            continue;
        }
        CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, text.c_str());
        if (!pRoot)
        {
            state.SkipWithError(pContext->GetLastParseError());
            break;
        }
        if (nStage >= 2)
            XTPMarkupMeasureElement(pRoot, kWidth, kHeight);
        if (nStage == 2)
            pRoot->Arrange(CRect(rc));
        if (nStage >= 3)
            XTPMarkupRenderElement(pRoot, hDC, &rc);
        XTPMarkupReleaseElement(pRoot);
    }

    XTPMarkupReleaseContext(pContext);
    state.SetLabel(std::string(bControls ? "controls " : "panels ") + (nStage == 0   ? "parse"
                                                                       : nStage == 1 ? "+build"
                                                                       : nStage == 2 ? "+measure, arrange"
                                                                                     : "+render"));
}
BENCHMARK(MarkupStages)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// About 10 MB of the panel document, end to end in each iteration: parsed, built, measured and
// arranged in 1280 x 800, rendered into the bitmap and released, beside expat's parse of the same
// bytes. The goals: within 20x expat's time, and a peak memory (the counter, the document itself
// included; run in a process of its own: bench/markup-memory.sh) within 20x the document's size.
const std::string& LargeDocument()
{
    static const std::string document = markupbench::PanelDocumentOfSize(10 * 1024 * 1024);
    return document;
}

void MarkupDocument10MB(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CBenchBitmap bitmap;
    const RECT rc = {0, 0, kWidth, kHeight};
    for (auto _ : state)
    {
        CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, text.c_str());
        if (!pRoot)
        {
            state.SkipWithError(pContext->GetLastParseError());
            break;
        }
        XTPMarkupMeasureElement(pRoot, kWidth, kHeight);
        XTPMarkupRenderElement(pRoot, bitmap.GetDC(), &rc);
        XTPMarkupReleaseElement(pRoot);
    }
    XTPMarkupReleaseContext(pContext);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
    state.counters["document_mb"] = double(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_mb"] = markupbench::PeakMegabytes();
}
BENCHMARK(MarkupDocument10MB)->Unit(benchmark::kMillisecond);

void ExpatYardstick10MB(benchmark::State& state)
{
    markupbench::ExpatYardstick(state, LargeDocument());
}
BENCHMARK(ExpatYardstick10MB)->Unit(benchmark::kMillisecond);

#ifdef VEX_HAVE_LITEHTML

// litehtml's drawing and measuring, done as the mark-up does them: the mark-up context's default font
// (the system's message font) at the size asked, ExtTextOutW for text, opaque ExtTextOutA for fills.
class CGdiHtmlContainer : public litehtml::document_container
{
public:
    explicit CGdiHtmlContainer(HDC hDC) : m_hDC(hDC)
    {
        NONCLIENTMETRICSA ncm = {};
        ncm.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
        ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
        m_logFont = ncm.lfMessageFont;
        ::SetBkMode(m_hDC, TRANSPARENT);
    }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* /*faceName*/, int size, int weight,
                                   litehtml::font_style italic, unsigned int /*decoration*/,
                                   litehtml::font_metrics* fm) override
    {
        LOGFONTA lf = m_logFont;
        lf.lfHeight = -size;
        lf.lfWeight = weight;
        lf.lfItalic = italic == litehtml::fontStyleItalic;
        HFONT hFont = ::CreateFontIndirectA(&lf);
        HGDIOBJ hOld = ::SelectObject(m_hDC, hFont);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(m_hDC, &tm);
        ::SelectObject(m_hDC, hOld);
        if (fm)
        {
            fm->height = tm.tmHeight;
            fm->ascent = tm.tmAscent;
            fm->descent = tm.tmDescent;
            fm->x_height = tm.tmAscent / 2;
            fm->draw_spaces = false;
        }
        return (litehtml::uint_ptr)hFont;
    }
    void delete_font(litehtml::uint_ptr hFont) override { ::DeleteObject((HFONT)hFont); }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override
    {
        const std::wstring& strText = Widen(text);
        ::SelectObject(m_hDC, (HFONT)hFont);
        SIZE sz = {};
        ::GetTextExtentPoint32W(m_hDC, strText.c_str(), (int)strText.size(), &sz);
        return sz.cx;
    }
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override
    {
        const std::wstring& strText = Widen(text);
        ::SelectObject((HDC)hdc, (HFONT)hFont);
        ::SetTextColor((HDC)hdc, RGB(color.red, color.green, color.blue));
        ::ExtTextOutW((HDC)hdc, pos.x, pos.y, 0, NULL, strText.c_str(), (UINT)strText.size(), NULL);
    }
    int pt_to_px(int pt) const override { return ::MulDiv(pt, ::GetDeviceCaps(m_hDC, LOGPIXELSY), 72); }
    int get_default_font_size() const override { return std::abs((int)m_logFont.lfHeight); }
    const litehtml::tchar_t* get_default_font_name() const override { return m_logFont.lfFaceName; }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override
    {
        if (bg.color.alpha)
            Fill((HDC)hdc, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height, bg.color);
    }
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& pos,
                      bool /*root*/) override
    {
        HDC hDC = (HDC)hdc;
        if (IsDrawn(borders.top))
            Fill(hDC, pos.x, pos.y, pos.width, borders.top.width, borders.top.color);
        if (IsDrawn(borders.bottom))
            Fill(hDC, pos.x, pos.bottom() - borders.bottom.width, pos.width, borders.bottom.width,
                 borders.bottom.color);
        if (IsDrawn(borders.left))
            Fill(hDC, pos.x, pos.y, borders.left.width, pos.height, borders.left.color);
        if (IsDrawn(borders.right))
            Fill(hDC, pos.right() - borders.right.width, pos.y, borders.right.width, pos.height, borders.right.color);
    }
    void get_client_rect(litehtml::position& client) const override
    {
        client = litehtml::position(0, 0, kWidth, kHeight);
    }
    void get_media_features(litehtml::media_features& media) const override
    {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = kWidth;
        media.height = media.device_height = kHeight;
        media.color = 8;
        media.resolution = ::GetDeviceCaps(m_hDC, LOGPIXELSY);
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override
    {
        language = "en";
        culture.clear();
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override
    {
        return nullptr;
    }

    // The document has no lists, images, links, scripts or clipping.
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override
    {
        sz = litehtml::size();
    }
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}

private:
    static bool IsDrawn(const litehtml::border& border)
    {
        return border.width > 0 && border.style != litehtml::border_style_none &&
               border.style != litehtml::border_style_hidden;
    }
    // A solid fill as the mark-up's brushes make it.
    static void Fill(HDC hDC, int x, int y, int cx, int cy, litehtml::web_color color)
    {
        const RECT rc = {x, y, x + cx, y + cy};
        const COLORREF clrOld = ::SetBkColor(hDC, RGB(color.red, color.green, color.blue));
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
        ::SetBkColor(hDC, clrOld);
    }
    // UTF-8 to the UTF-16 the mark-up draws and measures with.
    const std::wstring& Widen(const char* text)
    {
        const int nLength = (int)std::strlen(text);
        m_strWide.resize(nLength);
        const int nWide = ::MultiByteToWideChar(CP_UTF8, 0, text, nLength, m_strWide.data(), nLength);
        m_strWide.resize(nWide > 0 ? nWide : 0);
        return m_strWide;
    }

    HDC m_hDC;
    LOGFONTA m_logFont = {};
    std::wstring m_strWide;
};

// litehtml's own default style sheet is not installed with it: the document needs only which
// elements are blocks and which are never shown.
const char kMasterStyleSheet[] = "html, body, div, p { display: block; }\n"
                                 "head, style, title, script { display: none; }\n";

void LitehtmlYardstick(benchmark::State& state)
{
    const std::string& text = markupbench::LayoutHtmlDocument();
    CBenchBitmap bitmap;
    CGdiHtmlContainer container(bitmap.GetDC());
    litehtml::context context;
    context.load_master_stylesheet(kMasterStyleSheet);
    const litehtml::position clip(0, 0, kWidth, kHeight);

    for (auto _ : state)
    {
        litehtml::document::ptr pDocument = litehtml::document::createFromUTF8(text.c_str(), &container, &context);
        pDocument->render(kWidth);
        pDocument->draw((litehtml::uint_ptr)bitmap.GetDC(), 0, 0, &clip);
    }
    state.SetLabel("parse, build, lay out, render");
}
BENCHMARK(LitehtmlYardstick)->Unit(benchmark::kMillisecond);

#endif

} // namespace
