// The windowless rich-edit renderer: its host's answers and the calls it makes, through a recording
// stand-in of the text services, and its measuring and drawing through the platform's own.
//
// The platform's cases use the fixed-metric test face as the message font at 16 pixels (12 points):
// every character advances 8 and a line is 16 high; a character's block covers columns [0, 7) and
// rows [1, 12) of its cell.
#include "toolkit/common/drawing/XTPRichRender.h"

#include "tests/support/toolkit/TestSystem.h"

#include "platform/kernel/UserModules.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using tktest::MemoryDC;

// ---- A recording stand-in of the text services -----------------------------------------------

struct FakeState
{
    // Set when creation succeeds. A test calls it to play the part of the text services asking
    // their host.
    ITextHost* host = nullptr;
    // The calls received, in order, as text that a test compares whole.
    std::vector<std::string> calls;
    // The height the text asks for when drawn at a width; no request while unset.
    std::function<int(int)> heightAt;
    // The answers to EM_STREAMIN, this one for rich text and the next for plain text.
    LRESULT rtfResult = 0;
    LRESULT textResult = 0;
    // failCreate makes creation itself fail; refuseInterface lets it succeed and then denies
    // ITextServices, so that an object exists which the renderer has to release.
    bool failCreate = false;
    bool refuseInterface = false;
    // Goes up in the constructor and down at the last Release, so 0 after a renderer is gone means
    // that no reference was left behind.
    int liveObjects = 0;
};
// Global because the creation function is found by its exported name and has a fixed signature,
// which leaves no way to hand it a test's own state.
FakeState g_fake;

// Writes down what the renderer asks for and does just as much as the tests need: it reads
// streams, remembers the event mask and sends the size request. The methods that answer E_NOTIMPL
// leave no record.
class FakeTextServices final : public ITextServices
{
public:
    FakeTextServices() { ++g_fake.liveObjects; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || (IsEqualIID(riid, IID_ITextServices) && !g_fake.refuseInterface))
        {
            *ppv = static_cast<ITextServices*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied first because m_refs is gone once the object has deleted itself.
        ULONG n = --m_refs;
        if (n == 0)
        {
            --g_fake.liveObjects;
            delete this;
        }
        return n;
    }

    STDMETHODIMP TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) override
    {
        if (msg == EM_SETEVENTMASK)
        {
            g_fake.calls.push_back("EM_SETEVENTMASK " + std::to_string(lparam));
            // Kept for TxDraw, which sends a size request only if the mask asks for one.
            m_mask = DWORD(lparam);
            *plresult = 0;
            return S_OK;
        }
        if (msg == EM_STREAMIN)
        {
            // Read the whole stream, in small pieces, as the text services would.
            auto* es = reinterpret_cast<EDITSTREAM*>(lparam);
            std::string text;
            // Three bytes at a time force the callback to keep its place between calls: the 8
            // bytes of "{not rtf" take at least three reads. The loop ends on an error from the
            // callback or on a read of nothing.
            BYTE buffer[3];
            LONG got = 0;
            while (es->pfnCallback(es->dwCookie, buffer, sizeof(buffer), &got) == 0 && got > 0)
                text.append(reinterpret_cast<char*>(buffer), size_t(got));
            g_fake.calls.push_back(std::string(wparam == SF_RTF ? "EM_STREAMIN rtf " : "EM_STREAMIN text ") + text);
            *plresult = wparam == SF_RTF ? g_fake.rtfResult : g_fake.textResult;
            return S_OK;
        }
        return S_FALSE;
    }
    STDMETHODIMP TxDraw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC hdc, HDC, LPCRECTL rc, LPCRECTL, LPRECT,
                        BOOL(CALLBACK*)(DWORD), DWORD, LONG) override
    {
        g_fake.calls.push_back("TxDraw " + std::to_string(aspect) + " " + (hdc ? "dc " : "no-dc ") +
                               std::to_string(rc->left) + "," + std::to_string(rc->top) + "," +
                               std::to_string(rc->right) + "," + std::to_string(rc->bottom));
        // The request goes out from inside TxDraw, so the renderer has its answer when the draw
        // call returns. Without the event mask or a height function nothing is sent. Drawn at (0,
        // 0) with the width 100, text 16 high gives the rectangle (0, 0, 100, 16).
        if ((m_mask & ENM_REQUESTRESIZE) && g_fake.heightAt)
        {
            REQRESIZE request = {};
            request.nmhdr.code = EN_REQUESTRESIZE;
            request.rc = {rc->left, rc->top, rc->right, rc->top + g_fake.heightAt(rc->right - rc->left)};
            g_fake.host->TxNotify(EN_REQUESTRESIZE, &request);
        }
        return S_OK;
    }
    STDMETHODIMP TxGetHScroll(LONG*, LONG*, LONG*, LONG*, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetVScroll(LONG*, LONG*, LONG*, LONG*, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP OnTxSetCursor(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP TxQueryHitPoint(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT, DWORD*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP OnTxInPlaceActivate(LPCRECT) override { return E_NOTIMPL; }
    STDMETHODIMP OnTxInPlaceDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP OnTxUIActivate() override { return E_NOTIMPL; }
    STDMETHODIMP OnTxUIDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP TxGetText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP TxSetText(LPCWSTR text) override
    {
        // A null pointer is recorded as "other", so the clearing cases prove that an actual empty
        // string was passed.
        g_fake.calls.push_back(std::string("TxSetText ") + (text && !*text ? "empty" : "other"));
        return S_OK;
    }
    STDMETHODIMP TxGetCurTargetX(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetBaseLinePos(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetNaturalSize(DWORD, HDC, HDC, DVTARGETDEVICE*, DWORD, const SIZEL*, LONG*, LONG*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP TxGetDropTarget(IDropTarget**) override { return E_NOTIMPL; }
    STDMETHODIMP OnTxPropertyBitsChange(DWORD mask, DWORD bits) override
    {
        g_fake.calls.push_back("OnTxPropertyBitsChange " + std::to_string(mask) + " " + std::to_string(bits));
        return S_OK;
    }
    STDMETHODIMP TxGetCachedSize(DWORD*, DWORD*) override { return E_NOTIMPL; }

private:
    // Private, so that outside code has to end the object through Release.
    ~FakeTextServices() = default;
    // The first reference belongs to the caller of the creation function.
    ULONG m_refs = 1;
    DWORD m_mask = 0;
};

HRESULT WINAPI FakeCreateTextServices(IUnknown* outer, ITextHost* host, IUnknown** ppUnk)
{
    // An outer object would show in the record as aggregated; the cases expect none.
    g_fake.calls.push_back(std::string("CreateTextServices") + (outer ? " aggregated" : ""));
    *ppUnk = nullptr;
    if (g_fake.failCreate)
        return E_FAIL;
    g_fake.host = host;
    *ppUnk = new FakeTextServices;
    return S_OK;
}

class RichRenderFake : public tktest::ToolkitTest
{
protected:
    void SetUp() override
    {
        tktest::ToolkitTest::SetUp();
        // The state is reset and the module installed before a test makes its renderer, because
        // the creation function is called while the renderer is constructed.
        g_fake = FakeState();
        plat::InstallFakeModule("RICHED20.dll",
                                {{"CreateTextServices", reinterpret_cast<void*>(&FakeCreateTextServices)}});
    }
    void TearDown() override
    {
        plat::RemoveFakeModule("RICHED20.dll");
        tktest::ToolkitTest::TearDown();
    }
    // Swapping empties the record, so the next check sees just the calls made since this one.
    // Several tests call it right after making a renderer to drop the creation entry.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(g_fake.calls);
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(RichRenderFake, MakesTheTextServicesForItsHost)
{
    {
        CXTPRichRender render;
        EXPECT_NE(render.GetTextServices(), nullptr);
        EXPECT_EQ(g_fake.host, static_cast<ITextHost*>(&render.m_xTextHost));
        EXPECT_EQ(TakeCalls(), Calls({"CreateTextServices"}));
        // However many references the renderer holds, they are to one object, and its destructor
        // has to give them back.
        EXPECT_EQ(g_fake.liveObjects, 1);
    }
    EXPECT_EQ(g_fake.liveObjects, 0);
}

TEST_F(RichRenderFake, WithoutTextServicesEveryOperationDoesNothing)
{
    for (bool refuseInterface : {false, true})
    {
        // One round fails at creation, the other when the interface is asked for. In the second an
        // object was made, and liveObjects at 0 shows that it has been released again.
        g_fake.failCreate = !refuseInterface;
        g_fake.refuseInterface = refuseInterface;
        CXTPRichRender render;
        EXPECT_EQ(render.GetTextServices(), nullptr);
        EXPECT_EQ(g_fake.liveObjects, 0);
        TakeCalls();
        MemoryDC dc(20, 20);
        // Starts at (5, 5), so the zeros checked below must have been written by GetTextExtent.
        CSize size(5, 5);
        render.GetTextExtent(dc.hdc(), size, 100);
        EXPECT_EQ(size, CSize(0, 0));
        EXPECT_EQ(render.SetText("{\\rtf1 a}"), 0);
        CRect rc(0, 0, 20, 20);
        render.DrawText(dc.hdc(), rc);
        CHARFORMATW cf = render.GetDefaultCharFormat();
        render.SetDefaultCharFormat(&cf);
        EXPECT_EQ(TakeCalls(), Calls());
    }
}

TEST_F(RichRenderFake, TheHostsAnswers)
{
    CXTPRichRender render;
    ITextHost* host = g_fake.host;
    ASSERT_NE(host, nullptr);

    // With no window behind it, the host has no DC or client rectangle to offer and cannot be
    // activated.
    EXPECT_EQ(host->TxGetDC(), nullptr);
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(host->TxGetClientRect(&rc), E_FAIL);
    LONG state = 0;
    EXPECT_EQ(host->TxActivate(&state), E_FAIL);
    EXPECT_EQ(host->TxDeactivate(0), E_FAIL);
    EXPECT_EQ(host->OnTxCharFormatChange(&render.GetDefaultCharFormat()), E_FAIL);
    EXPECT_EQ(host->OnTxParaFormatChange(&render.GetDefaultParaFormat()), E_FAIL);
    EXPECT_EQ(host->TxGetViewInset(&rc), S_OK);
    EXPECT_EQ(rc, (RECT{0, 0, 0, 0}));

    const CHARFORMATW* cf = nullptr;
    EXPECT_EQ(host->TxGetCharFormat(&cf), S_OK);
    // Addresses are compared here: the host hands out the renderer's own formats, not copies.
    EXPECT_EQ(cf, &render.GetDefaultCharFormat());
    const PARAFORMAT* pf = nullptr;
    EXPECT_EQ(host->TxGetParaFormat(&pf), S_OK);
    EXPECT_EQ(pf, &render.GetDefaultParaFormat());

    TXTBACKSTYLE style = TXTBACK_OPAQUE;
    EXPECT_EQ(host->TxGetBackStyle(&style), S_OK);
    EXPECT_EQ(style, TXTBACK_TRANSPARENT);
    DWORD value = 0;
    EXPECT_EQ(host->TxGetMaxLength(&value), S_OK);
    EXPECT_EQ(value, 0x1000000u);
    value = 99;
    EXPECT_EQ(host->TxGetScrollBars(&value), S_OK);
    EXPECT_EQ(value, 0u);
    WCHAR ch = L'*';
    EXPECT_EQ(host->TxGetPasswordChar(&ch), S_FALSE);
    LONG pos = 0;
    EXPECT_EQ(host->TxGetAcceleratorPos(&pos), S_OK);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(host->TxGetPropertyBits(0xFFFFFFFF, &value), S_OK);
    EXPECT_EQ(value, DWORD(TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP));
    // Bits outside the mask are cut away, and bits asked for but not set read 0: of these three
    // the multi-line bit alone is on.
    EXPECT_EQ(host->TxGetPropertyBits(TXTBIT_MULTILINE | TXTBIT_READONLY | TXTBIT_USEPASSWORD, &value), S_OK);
    EXPECT_EQ(value, DWORD(TXTBIT_MULTILINE));
    EXPECT_EQ(host->TxGetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));

    // Only the size request is kept; other notifications change nothing.
    MemoryDC dc(10, 10);
    g_fake.heightAt = [](int) { return 30; };
    CSize size;
    render.GetTextExtent(dc.hdc(), size, 0);
    EXPECT_EQ(size, CSize(0, 30));
    REQRESIZE request = {};
    // Sent as a size request, this rectangle stands for 20 by 40. The measurement that follows
    // gets no request of its own, so without the clearing it would report that old size.
    request.rc = {5, 5, 25, 45};
    EXPECT_EQ(host->TxNotify(EN_CHANGE, &request), S_OK);
    EXPECT_EQ(host->TxNotify(EN_REQUESTRESIZE, &request), S_OK);
    g_fake.heightAt = nullptr;
    render.GetTextExtent(dc.hdc(), size, 0);
    EXPECT_EQ(size, CSize(0, 0)) << "the stored size is cleared before measuring";

    // Its references are the renderer's.
    LONG before = render.m_dwRef;
    // A reference taken on the host counts on the renderer, so the two share one lifetime and
    // Release returns the renderer's count.
    void* unknown = nullptr;
    EXPECT_EQ(host->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, static_cast<void*>(host));
    EXPECT_EQ(render.m_dwRef, before + 1);
    EXPECT_EQ(host->Release(), ULONG(before));
    EXPECT_EQ(host->QueryInterface(IID_ITextServices, &unknown), E_NOINTERFACE);
}

TEST_F(RichRenderFake, TheDefaultFormatsComeFromTheSystem)
{
    // Set before the renderer exists, because it takes the message font and the text colour when
    // it is constructed.
    tktest::SetMessageFont("Vex Fixed Test", -16);
    tktest::SetSysColors({{COLOR_BTNTEXT, RGB(10, 20, 30)}});
    CXTPRichRender render;
    const CHARFORMATW& cf = render.GetDefaultCharFormat();
    EXPECT_EQ(cf.cbSize, sizeof(CHARFORMATW));
    EXPECT_EQ(cf.dwMask, 0xE800000Fu);
    EXPECT_EQ(cf.dwEffects, 0u);
    // 16 pixels * 72 / 96 = 12 points, and a point is 20 twips, which makes 240.
    EXPECT_EQ(cf.yHeight, 240) << "16 pixels at 96 DPI in twips";
    EXPECT_EQ(cf.crTextColor, RGB(10, 20, 30));
    EXPECT_EQ(cf.bCharSet, 0);
    EXPECT_EQ(std::wstring(cf.szFaceName), L"Vex Fixed Test");

    const PARAFORMAT2& pf = render.GetDefaultParaFormat();
    EXPECT_EQ(pf.cbSize, sizeof(PARAFORMAT2));
    EXPECT_EQ(pf.dwMask, 0x8001003Fu);
    EXPECT_EQ(pf.wAlignment, PFA_LEFT);
    EXPECT_EQ(pf.dxStartIndent, 0);
    EXPECT_EQ(pf.cTabCount, 0);
}

TEST_F(RichRenderFake, ANewDefaultFormatIsCopiedAndAnnounced)
{
    CXTPRichRender render;
    TakeCalls();
    CHARFORMATW cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BOLD | CFM_COLOR;
    cf.dwEffects = CFE_BOLD;
    cf.crTextColor = RGB(1, 2, 3);
    render.SetDefaultCharFormat(&cf);
    // The renderer keeps its own copy, so a later change to the caller's structure must not reach
    // it.
    cf.crTextColor = RGB(9, 9, 9);
    EXPECT_EQ(render.GetDefaultCharFormat().crTextColor, RGB(1, 2, 3));
    EXPECT_EQ(render.GetDefaultCharFormat().dwEffects, DWORD(CFE_BOLD));
    EXPECT_EQ(TakeCalls(), Calls({"OnTxPropertyBitsChange 131072 131072"}));
    // A null format is ignored, and nothing is announced to the text services.
    render.SetDefaultCharFormat(nullptr);
    EXPECT_EQ(TakeCalls(), Calls());
}

struct SetTextCase
{
    const char* name;
    const char* text;
    LRESULT rtfResult;
    LRESULT expected;
    Calls calls;
};

// googletest finds this function by argument lookup and prints the case's name in place of the raw
// bytes of the structure.
void PrintTo(const SetTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class RichRenderSetText : public RichRenderFake, public ::testing::WithParamInterface<SetTextCase>
{
};

TEST_P(RichRenderSetText, StreamsRichTextFirstThenPlainText)
{
    const SetTextCase& c = GetParam();
    CXTPRichRender render;
    TakeCalls();
    g_fake.rtfResult = c.rtfResult;
    // No case uses 7 as its rich text answer, so a return of 7 tells that the plain text stream
    // had the last word.
    g_fake.textResult = 7;
    EXPECT_EQ(render.SetText(c.text), c.expected);
    EXPECT_EQ(TakeCalls(), c.calls);
}

// A brace in the middle of the text does not make it rich text, while one at the start gets a try.
// When that try answers 0, the same text is streamed again as plain text and the second answer is
// returned. An answer of 4 lets the rich text stand, and no second stream follows.
const SetTextCase kSetTextCases[] = {
    {"NullClears", nullptr, 0, 0, {"TxSetText empty"}},
    {"EmptyClears", "", 0, 0, {"TxSetText empty"}},
    {"PlainTextOnly", "plain {text}", 0, 7, {"EM_STREAMIN text plain {text}"}},
    {"RichText", "{\\rtf1 rich}", 4, 4, {"EM_STREAMIN rtf {\\rtf1 rich}"}},
    {"RichTextThatReadsNothingIsPlainText",
     "{not rtf",
     0,
     7,
     {"EM_STREAMIN rtf {not rtf", "EM_STREAMIN text {not rtf"}},
};

// Generated test names allow no spaces, so the case names are written as one word.
INSTANTIATE_TEST_SUITE_P(Cases, RichRenderSetText, ::testing::ValuesIn(kSetTextCases),
                         [](const ::testing::TestParamInfo<SetTextCase>& info)
                         { return std::string(info.param.name); });

struct SearchCase
{
    const char* name;
    int maxWidth;
    int fitsFrom; // narrower than this the text is two lines (32), else one (16)
    // The widths drawn, in order, beginning with the maximum.
    std::vector<int> widths;
    CSize result;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class RichRenderSearch : public RichRenderFake, public ::testing::WithParamInterface<SearchCase>
{
};

// The widths tried follow the search step by step: the first at the maximum width gives the
// reference height; taller halves move up, others down; a last pass that was taller is followed
// by one at high + 1.
TEST_P(RichRenderSearch, TriesTheWidthsOfTheBinarySearch)
{
    const SearchCase& c = GetParam();
    CXTPRichRender render;
    TakeCalls();
    g_fake.heightAt = [&](int width) { return width < c.fitsFrom ? 32 : 16; };
    MemoryDC dc(10, 10);
    CSize size;
    render.GetTextExtent(dc.hdc(), size, c.maxWidth);
    // The mask is sent once per measurement, ahead of the first draw; without it no size would
    // come back. The rectangle drawn is one pixel high because the height is taken from the
    // request, not from the rectangle.
    Calls expected = {"EM_SETEVENTMASK " + std::to_string(ENM_REQUESTRESIZE)};
    for (int w : c.widths)
        expected.push_back("TxDraw 1 dc 0,0," + std::to_string(w) + ",1");
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_EQ(size, c.result);
    // The width found must not make the text taller than it is at the maximum width.
    EXPECT_LE(size.cy, g_fake.heightAt(c.maxWidth));
}

// In the first case 100 gives the reference height 16 and the search covers 0 to 99. 49 fits, so
// high becomes 48; 24 and 36 are taller, so low becomes 37; 42 and 39 fit, so high becomes 38; 37
// fits and ends it. With the limit at 38 the pass at 37 is taller, low meets high at 38, and 39,
// which is high + 1, is drawn last.
const SearchCase kSearchCases[] = {
    {"EndsOnAPassThatFits", 100, 37, {100, 49, 24, 36, 42, 39, 37}, CSize(37, 16)},
    {"EndsOnATallerPassAndTriesHighPlusOne", 100, 38, {100, 49, 24, 36, 42, 39, 37, 39}, CSize(39, 16)},
    {"FitsEverywhere", 10, 0, {10, 4, 1}, CSize(1, 16)},
    {"ConvergesOnTheNarrowestFit", 10, 8, {10, 4, 7, 8}, CSize(8, 16)},
    {"ZeroWidthIsOnePass", 0, 5, {0}, CSize(0, 32)},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichRenderSearch, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(RichRenderFake, DrawsThroughTheTextServices)
{
    CXTPRichRender render;
    TakeCalls();
    MemoryDC dc(10, 10);
    CRect rc(3, 4, 50, 60);
    render.DrawText(dc.dc(), rc);
    // A null rectangle draws nothing: the one TxDraw in the record comes from the call above.
    render.DrawText(dc.hdc(), nullptr);
    EXPECT_EQ(TakeCalls(), Calls({"TxDraw 1 dc 3,4,50,60"}));
}

// ---- The platform's text services ------------------------------------------------------------

constexpr COLORREF kPaper = RGB(1, 2, 3);
// Unlike kPaper, so that Inked can tell text from bare canvas.
constexpr COLORREF kText = RGB(0, 0, 0);

class RichRender : public tktest::ToolkitTest
{
protected:
    void SetUp() override
    {
        tktest::ToolkitTest::SetUp();
        tktest::SetMessageFont("Vex Fixed Test", -16);
        tktest::SetSysColors({{COLOR_BTNTEXT, kText}});
        m_pRender = std::make_unique<CXTPRichRender>();
    }
    void TearDown() override
    {
        // The renderer goes before the base class's TearDown runs, the reverse of the order in
        // SetUp.
        m_pRender.reset();
        tktest::ToolkitTest::TearDown();
    }
    CSize Extent(const char* text, int maxWidth)
    {
        // Replaces the text of an earlier call, so a test can measure several texts in turn.
        m_pRender->SetText(text);
        CSize size;
        m_pRender->GetTextExtent(m_dc.hdc(), size, maxWidth);
        return size;
    }
    bool Inked(int x, int y) { return m_dc.Pixel(x, y) != kPaper; }

    // Made once the system's fonts and colours are set.
    std::unique_ptr<CXTPRichRender> m_pRender;
    MemoryDC m_dc{200, 100, kPaper};
};

TEST_F(RichRender, IsThereByDefault)
{
    EXPECT_NE(m_pRender->GetTextServices(), nullptr);
}

TEST_F(RichRender, AShortLineMeasuresItsOwnWidth)
{
    // Ten characters of 8 pixels give 80 and four give 32; the search narrows down from 200 to
    // that width.
    EXPECT_EQ(Extent("Short line", 200), CSize(80, 16));
    EXPECT_EQ(Extent("Word", 200), CSize(32, 16)) << "a word alone is as wide as it is, not 0";
}

TEST_F(RichRender, ALongParagraphMeasuresAtMostTheMaximum)
{
    // Twelve four-letter words are 472 pixels on one line. At 100 pixels two words make a line (72
    // pixels), six lines; narrower than 72 each word would take a line of its own.
    const char* text = "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd";
    // Two words and their space are nine characters; a third word would make 14, or 112 pixels,
    // which is over the maximum. Six lines of 16 give the height 96, and the 59 characters on one
    // line give 472.
    EXPECT_EQ(Extent(text, 100), CSize(72, 96));
    EXPECT_EQ(Extent(text, 500), CSize(472, 16));
}

TEST_F(RichRender, TextThatIsNotRichTextIsShownAsItStands)
{
    // The rich text attempt fails and the text goes in again as plain text: 8 characters, brace
    // included, or 64 pixels.
    EXPECT_EQ(m_pRender->SetText("{not rtf"), 8);
    CSize size;
    m_pRender->GetTextExtent(m_dc.hdc(), size, 200);
    EXPECT_EQ(size, CSize(64, 16));
    CRect rc(0, 0, 200, 50);
    m_pRender->DrawText(m_dc.hdc(), rc);
    // Column 3 and row 5 of a cell lie inside a character's block. Character 4 is the space, which
    // leaves no ink, and cell 8 lies past the end of the text.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Inked(i * 8 + 3, 5), i != 4) << "character " << i << " of \"{not rtf\"";
    EXPECT_FALSE(Inked(8 * 8 + 3, 5));
}

TEST_F(RichRender, AnEmptyTextClears)
{
    // Gives the empty text something to clear; a leftover would show in the measured width and as
    // ink.
    m_pRender->SetText("abc");
    EXPECT_EQ(m_pRender->SetText(""), 0);
    CSize size;
    m_pRender->GetTextExtent(m_dc.hdc(), size, 200);
    EXPECT_EQ(size, CSize(0, 16)) << "one empty line";
    CRect rc(0, 0, 200, 50);
    m_pRender->DrawText(m_dc.hdc(), rc);
    EXPECT_FALSE(Inked(3, 5));
}

TEST_F(RichRender, SwitchedOffItMeasuresNothingAndDrawsNothing)
{
    plat::SetModuleEnabled("RICHED20.dll", false);
    // The fixture's renderer already has its services, so a new one is made with the module
    // switched off.
    CXTPRichRender render;
    EXPECT_EQ(render.GetTextServices(), nullptr);
    EXPECT_EQ(render.SetText("Some text"), 0);
    CSize size(1, 1);
    render.GetTextExtent(m_dc.hdc(), size, 200);
    EXPECT_EQ(size, CSize(0, 0));
    CRect rc(0, 0, 200, 50);
    render.DrawText(m_dc.hdc(), rc);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            ASSERT_FALSE(Inked(x, y)) << x << ", " << y;
}

// Every run is drawn as the platform draws its text in the run's font, at its place on the line:
// a canvas drawn through TextOut piece by piece matches to the pixel.
TEST_F(RichRender, RunsAreDrawnInTheirFormatsWhereExpected)
{
    CHARFORMATW cf = m_pRender->GetDefaultCharFormat();
    std::wcscpy(cf.szFaceName, L"Arial");
    cf.yHeight = 240;
    m_pRender->SetDefaultCharFormat(&cf);
    // The blank after a control word ends that word and is not drawn, and the braces confine a
    // format to its run. Font sizes count in half points: 40 is 20 points, and 20 * 96 / 72 = 26.7
    // gives the 27 pixels below.
    m_pRender->SetText("{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}Aa{\\b Bb}{\\i Ii}{\\ul Uu}{\\strike Ss}{\\cf1 Cc}"
                       "{\\fs40 Big}z}");
    CRect rc(4, 6, 196, 94);
    m_pRender->DrawText(m_dc.hdc(), rc);

    struct Piece
    {
        const wchar_t* text;
        int height; // pixels
        int weight;
        bool italic, underline, strikeOut;
        COLORREF color;
    };
    const Piece pieces[] = {
        {L"Aa", 16, FW_NORMAL, false, false, false, kText},
        {L"Bb", 16, FW_BOLD, false, false, false, kText},
        {L"Ii", 16, FW_NORMAL, true, false, false, kText},
        {L"Uu", 16, FW_NORMAL, false, true, false, kText},
        {L"Ss", 16, FW_NORMAL, false, false, true, kText},
        {L"Cc", 16, FW_NORMAL, false, false, false, RGB(200, 0, 0)},
        {L"Big", 27, FW_NORMAL, false, false, false, kText},
        {L"z", 16, FW_NORMAL, false, false, false, kText},
    };
    MemoryDC expected(200, 100, kPaper);
    std::vector<HFONT> fonts;
    // Runs of different heights share one baseline, set by the largest ascent. It has to be known
    // before anything is drawn, hence a first pass over the fonts.
    int ascent = 0;
    for (const Piece& p : pieces)
    {
        fonts.push_back(
            ::CreateFontW(-p.height, 0, 0, 0, p.weight, p.italic, p.underline, p.strikeOut, 0, 0, 0, 0, 0, L"Arial"));
        HGDIOBJ old = ::SelectObject(expected.hdc(), fonts.back());
        TEXTMETRICW tm;
        ::GetTextMetricsW(expected.hdc(), &tm);
        ascent = std::max<int>(ascent, tm.tmAscent);
        ::SelectObject(expected.hdc(), old);
    }
    ::SetBkMode(expected.hdc(), TRANSPARENT);
    int x = rc.left;
    for (size_t i = 0; i < std::size(pieces); ++i)
    {
        HGDIOBJ old = ::SelectObject(expected.hdc(), fonts[i]);
        TEXTMETRICW tm;
        ::GetTextMetricsW(expected.hdc(), &tm);
        ::SetTextColor(expected.hdc(), pieces[i].color);
        // TextOut places text by its top, so a font with a smaller ascent starts lower by the
        // difference. x then moves on by the width of the piece, and the runs follow one another
        // without a gap.
        int n = int(std::wcslen(pieces[i].text));
        ::TextOutW(expected.hdc(), x, rc.top + ascent - tm.tmAscent, pieces[i].text, n);
        SIZE size;
        ::GetTextExtentPoint32W(expected.hdc(), pieces[i].text, n, &size);
        x += size.cx;
        ::SelectObject(expected.hdc(), old);
    }
    // The old font was selected back after each piece, so the DC no longer holds these fonts and
    // they can be deleted.
    for (HFONT font : fonts)
        ::DeleteObject(font);

    // The ink count keeps two blank canvases from passing as equal.
    int differing = 0, inked = 0;
    for (int py = 0; py < 100; ++py)
        for (int px = 0; px < 200; ++px)
        {
            differing += m_dc.Pixel(px, py) != expected.Pixel(px, py);
            inked += expected.Pixel(px, py) != kPaper;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 100);
}

} // namespace
