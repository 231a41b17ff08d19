// The rich-edit library's windowless text services, driven as a host drives them: the module,
// streaming in, the layout's sizes told through EN_REQUESTRESIZE, pixels drawn, the host's
// properties read again, and what the object does not implement.
//
// The host's default format is the fixed-metric test face at 12 points (16 pixels at 96 DPI:
// every character advances 8, a line is 16 high, a character's block covers columns [0, 7) and
// rows [1, 12) of its cell).
#include "platform/controls/richedit/TextServ.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Runs the text services against a small host and checks the results by the sizes they ask for and
// the pixels they draw. Services creates the object on first use, so a test sets up m_host before
// that; Stream feeds text in through Source::Read, and Draw paints on the canvas. Requested draws
// once and takes the rectangle that TestHost::TxNotify kept. A change to the host after creation
// has to be announced through OnTxPropertyBitsChange before its effect is expected. Most expected
// numbers follow from the test face's 8 x 16 cell.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
// Differs from the paper, so a pixel shows whether the background was filled or left alone.
constexpr COLORREF kWindow = RGB(200, 200, 255);
constexpr COLORREF kWindowText = RGB(0, 128, 0);

// The pointer is valid only while the module stays loaded, so callers free the library after their
// last use of it.
PCreateTextServices CreateFunction(HMODULE module)
{
    return reinterpret_cast<PCreateTextServices>(reinterpret_cast<void*>(GetProcAddress(module, "CreateTextServices")));
}

// A host that answers from its members and keeps the sizes it was asked for.
class TestHost : public ITextHost
{
public:
    TestHost()
    {
        cf.cbSize = sizeof(cf);
        // The mask says which fields count. With dwEffects left at zero, bold, italic, underline
        // and strikeout are thereby stated to be off, not unknown.
        cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_COLOR | CFM_SIZE;
        // Twips: 240 / 20 = 12 points, which is 16 pixels at 96 DPI.
        cf.yHeight = 240;
        cf.crTextColor = kInk;
        std::wcscpy(cf.szFaceName, L"Vex Fixed Test");
    }

    // Tests write to these members directly; the services read them through the methods below.
    CHARFORMATW cf = {};
    DWORD bits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
    TXTBACKSTYLE backStyle = TXTBACK_TRANSPARENT;
    DWORD maxLength = 0x1000000;
    std::vector<RECT> resizes;

    STDMETHODIMP QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The host is a member of the fixture, which decides its lifetime, so the count is a constant
    // and Release destroys nothing.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP_(HDC) TxGetDC() override { return nullptr; }
    STDMETHODIMP_(INT) TxReleaseDC(HDC) override { return 0; }
    STDMETHODIMP_(BOOL) TxShowScrollBar(INT, BOOL) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxEnableScrollBar(INT, INT) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxSetScrollRange(INT, LONG, INT, BOOL) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxSetScrollPos(INT, INT, BOOL) override { return FALSE; }
    STDMETHODIMP_(void) TxInvalidateRect(LPCRECT, BOOL) override {}
    STDMETHODIMP_(void) TxViewChange(BOOL) override {}
    STDMETHODIMP_(BOOL) TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxShowCaret(BOOL) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxSetCaretPos(INT, INT) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxSetTimer(UINT, UINT) override { return FALSE; }
    STDMETHODIMP_(void) TxKillTimer(UINT) override {}
    STDMETHODIMP_(void) TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
    STDMETHODIMP_(void) TxSetCapture(BOOL) override {}
    STDMETHODIMP_(void) TxSetFocus() override {}
    STDMETHODIMP_(void) TxSetCursor(HCURSOR, BOOL) override {}
    STDMETHODIMP_(BOOL) TxScreenToClient(LPPOINT) override { return FALSE; }
    STDMETHODIMP_(BOOL) TxClientToScreen(LPPOINT) override { return FALSE; }
    STDMETHODIMP TxActivate(LONG*) override { return E_FAIL; }
    STDMETHODIMP TxDeactivate(LONG) override { return E_FAIL; }
    STDMETHODIMP TxGetClientRect(LPRECT) override { return E_FAIL; }
    // No inset, so the text starts exactly at the corner of the bounds.
    STDMETHODIMP TxGetViewInset(LPRECT prc) override
    {
        *prc = {};
        return S_OK;
    }
    STDMETHODIMP TxGetCharFormat(const CHARFORMATW** ppCF) override
    {
        *ppCF = &cf;
        return S_OK;
    }
    STDMETHODIMP TxGetParaFormat(const PARAFORMAT**) override { return E_NOTIMPL; }
    STDMETHODIMP_(COLORREF) TxGetSysColor(int nIndex) override
    {
        // Each index the tests care about has its own colour, and the odd last one matches no
        // expected pixel, so asking for a wrong index would show.
        return nIndex == COLOR_WINDOW ? kWindow : nIndex == COLOR_WINDOWTEXT ? kWindowText : RGB(1, 2, 3);
    }
    STDMETHODIMP TxGetBackStyle(TXTBACKSTYLE* pstyle) override
    {
        *pstyle = backStyle;
        return S_OK;
    }
    STDMETHODIMP TxGetMaxLength(DWORD* plength) override
    {
        *plength = maxLength;
        return S_OK;
    }
    STDMETHODIMP TxGetScrollBars(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetPasswordChar(WCHAR*) override { return S_FALSE; }
    STDMETHODIMP TxGetAcceleratorPos(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
    STDMETHODIMP OnTxCharFormatChange(const CHARFORMATW*) override { return E_FAIL; }
    STDMETHODIMP OnTxParaFormatChange(const PARAFORMAT*) override { return E_FAIL; }
    STDMETHODIMP TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) override
    {
        *pdwBits = bits & dwMask;
        return S_OK;
    }
    STDMETHODIMP TxNotify(DWORD iNotify, void* pv) override
    {
        // pv points to a REQRESIZE for this code alone, so the cast must stay behind the test. The
        // rectangle is copied, as the structure belongs to the caller.
        if (iNotify == EN_REQUESTRESIZE)
            resizes.push_back(static_cast<REQRESIZE*>(pv)->rc);
        return S_OK;
    }
    STDMETHODIMP_(HIMC) TxImmGetContext() override { return nullptr; }
    STDMETHODIMP_(void) TxImmReleaseContext(HIMC) override {}
    STDMETHODIMP TxGetSelectionBarWidth(LONG*) override { return E_NOTIMPL; }
};

// Streams from a string, `chunk` bytes at a time, failing with `error` once `failAfter` bytes went.
struct Source
{
    std::string text;
    // The default is larger than the texts used here, so they arrive in one piece unless a test
    // asks for less.
    size_t chunk = 4096;
    size_t pos = 0;
    // npos is beyond any position, so the default source does not fail.
    size_t failAfter = std::string::npos;
    DWORD error = 0;

    static DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb)
    {
        Source& s = *reinterpret_cast<Source*>(cookie);
        // Tested before copying, so a chunk isn't cut at failAfter: with a chunk of 3 and
        // failAfter 3, the first call gives three bytes and the second returns the error.
        if (s.pos >= s.failAfter)
            return s.error;
        // The smallest of the chunk, the caller's buffer and what is left. At the end of the text
        // this is 0, which tells the reader that the stream is over.
        size_t n = std::min({s.chunk, size_t(cb), s.text.size() - s.pos});
        std::memcpy(buffer, s.text.data() + s.pos, n);
        s.pos += n;
        *pcb = LONG(n);
        return 0;
    }
};

class RichTextServices : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The object goes first: its code lives in the module, and it was given a pointer to
        // m_host, which is still alive at this point.
        if (m_services)
            m_services->Release();
        if (m_module)
            FreeLibrary(m_module);
    }

    // The text object for the host as it stands.
    ITextServices* Services()
    {
        // Later calls return the same object. Creating it late is what lets a test change m_host
        // beforehand.
        if (m_services)
            return m_services;
        m_module = LoadLibraryA("riched20.dll");
        EXPECT_NE(m_module, nullptr);
        auto create = CreateFunction(m_module);
        EXPECT_NE(create, nullptr);
        IUnknown* unknown = nullptr;
        EXPECT_EQ(create(nullptr, &m_host, &unknown), S_OK);
        // QueryInterface adds a reference of its own, so the one from creation is released right
        // after, and TearDown gives back the remaining one.
        EXPECT_EQ(unknown->QueryInterface(IID_ITextServices, reinterpret_cast<void**>(&m_services)), S_OK);
        unknown->Release();
        LRESULT previous = -1;
        // Size requests are sent only under this mask, so Requested depends on it. The previous
        // value of 0 shows that a new object starts with no events.
        m_services->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &previous);
        EXPECT_EQ(previous, 0);
        return m_services;
    }

    LRESULT Stream(Source& source, WPARAM format, EDITSTREAM* out = nullptr)
    {
        // dwError starts with a value no test expects, so a 0 or 7 read afterwards must have been
        // written by the stream.
        EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&source), 0xDEAD, &Source::Read};
        LRESULT result = -1;
        EXPECT_EQ(Services()->TxSendMessage(EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es), &result), S_OK);
        if (out)
            *out = es;
        return result;
    }
    LRESULT Stream(const std::string& text, WPARAM format)
    {
        // A local is enough, because the callback runs during the call and not after it.
        Source source{text};
        return Stream(source, format);
    }

    // Repeats the bounds as the RECTL that TxDraw takes. A null update leaves the drawing limited
    // by the bounds alone.
    HRESULT Draw(const RECT& bounds, LPRECT update = nullptr)
    {
        RECTL rc = {bounds.left, bounds.top, bounds.right, bounds.bottom};
        return Services()->TxDraw(DVASPECT_CONTENT, -1, nullptr, nullptr, m_canvas.dc(), nullptr, &rc, nullptr, update,
                                  nullptr, 0, TXTVIEW_INACTIVE);
    }
    // The rectangle the text asked for when drawn into `bounds`.
    RECT Requested(const RECT& bounds)
    {
        // Earlier draws left their requests here. One draw must add exactly one, and the empty
        // rectangle avoids reading from an empty vector after a failed expectation.
        m_host.resizes.clear();
        EXPECT_EQ(Draw(bounds), S_OK);
        EXPECT_EQ(m_host.resizes.size(), 1u);
        return m_host.resizes.empty() ? RECT{} : m_host.resizes.back();
    }
    // The top is 0, so the bottom is the height itself; bounds one pixel high show that the answer
    // comes from the text and not from the space offered.
    int HeightAt(int width) { return Requested({0, 0, width, 1}).bottom; }

    TestHost m_host;
    gditest::Canvas m_canvas{160, 60, kPaper};
    HMODULE m_module = nullptr;
    ITextServices* m_services = nullptr;
};

TEST_F(RichTextServices, TheModuleIsThereUntilSwitchedOff)
{
    // The module is found in other spellings too: capitals here, and without its extension after
    // it has been switched off.
    HMODULE module = LoadLibraryA("RICHED20.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "CreateTextServices"), nullptr);
    FreeLibrary(module);
    plat::SetModuleEnabled("RICHED20.dll", false);
    EXPECT_EQ(LoadLibraryA("riched20"), nullptr);
}

TEST_F(RichTextServices, MadeOnlyForAHostAndNeverAggregated)
{
    HMODULE module = LoadLibraryA("riched20");
    auto create = CreateFunction(module);
    // Starts as a value that is not null, so the null checks below prove that the failing calls
    // cleared it.
    IUnknown* unknown = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(create(nullptr, nullptr, &unknown), E_INVALIDARG);
    EXPECT_EQ(unknown, nullptr);
    ITextServices* other = Services();
    // Passing an outer object asks for aggregation, which is refused even with a proper host.
    EXPECT_TRUE(FAILED(create(other, &m_host, &unknown)));
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(create(nullptr, &m_host, nullptr), E_INVALIDARG);
    FreeLibrary(module);
}

TEST_F(RichTextServices, AnswersItsTwoInterfacesOnly)
{
    void* p = nullptr;
    EXPECT_EQ(Services()->QueryInterface(IID_IUnknown, &p), S_OK);
    // Both interfaces must lead to the same IUnknown pointer, as COM identity requires.
    EXPECT_EQ(p, static_cast<IUnknown*>(Services()));
    static_cast<IUnknown*>(p)->Release();
    EXPECT_EQ(Services()->QueryInterface(IID_IDispatch, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}

TEST_F(RichTextServices, StreamsPlainTextAndAnswersTheCharactersRead)
{
    // One byte at a time: a character's bytes arrive in different calls.
    Source source{"\xC3\xA9\r\nab", 1};
    EDITSTREAM es = {};
    EXPECT_EQ(Stream(source, SF_TEXT, &es), 4);
    EXPECT_EQ(es.dwError, 0u);
    EXPECT_EQ(HeightAt(100), 32);
}

TEST_F(RichTextServices, AFailingSourceKeepsWhatItGaveAndItsError)
{
    // Chunk 3, position 0, failure after 3 bytes, error 7: "abc" arrives and the next call fails.
    Source source{"abc def", 3, 0, 3, 7};
    EDITSTREAM es = {};
    EXPECT_EQ(Stream(source, SF_TEXT, &es), 3);
    EXPECT_EQ(es.dwError, 7u);
    EXPECT_EQ(Requested({0, 0, 100, 1}), (RECT{0, 0, 100, 16}));
    Draw({0, 0, 100, 20});
    // x 19 lies in the third cell (16 to 24), where 'c' is inked; the fourth cell must be empty,
    // because "def" never arrived.
    EXPECT_EQ(m_canvas.At(2 * 8 + 3, 5), kInk);
    EXPECT_EQ(m_canvas.At(3 * 8 + 3, 5), kPaper);
}

TEST_F(RichTextServices, RichTextThatIsNotRichTextChangesNothing)
{
    EXPECT_EQ(Stream("one\ntwo", SF_TEXT), 7);
    // Zero characters read, and the two lines already there stay, so the height is still 32.
    EXPECT_EQ(Stream("{not rtf}", SF_RTF), 0);
    EXPECT_EQ(HeightAt(100), 32);
    // Three letters and two paragraph ends make 5 characters on three lines, 48 pixels.
    EXPECT_EQ(Stream("{\\rtf1 a\\par b\\par c}", SF_RTF), 5);
    EXPECT_EQ(HeightAt(100), 48);
    // Neither text nor rich text is named in the format, so nothing is read and the content stays.
    EXPECT_EQ(Stream("x", 0), 0);
    EXPECT_EQ(HeightAt(100), 48);
}

TEST_F(RichTextServices, TellsTheSizeOnlyUnderItsEventMask)
{
    Stream("text", SF_TEXT);
    LRESULT previous = -1;
    EXPECT_EQ(Services()->TxSendMessage(EM_SETEVENTMASK, 0, ENM_NONE, &previous), S_OK);
    EXPECT_EQ(previous, LRESULT(ENM_REQUESTRESIZE));
    // The mask was changed after creation, so the draw must still succeed but leave this list
    // empty.
    m_host.resizes.clear();
    EXPECT_EQ(Draw({0, 0, 100, 20}), S_OK);
    EXPECT_TRUE(m_host.resizes.empty());
    // S_FALSE says that the message was not handled, so a host can deal with it in its own way.
    EXPECT_EQ(Services()->TxSendMessage(WM_SETTEXT, 0, 0, &previous), S_FALSE);
}

struct LayoutCase
{
    const char* name;
    const char* text;
    int width;
    int height;
    // -1 means that the text asks for just the width it was given.
    int requestedWidth = -1; // when the text needs more than `width`
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Has the fixture's helpers and adds the case as a parameter.
class RichTextLayout : public RichTextServices, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(RichTextLayout, BreaksAsDrawTextDoes)
{
    const LayoutCase& c = GetParam();
    Stream(c.text, SF_TEXT);
    int requested = c.requestedWidth >= 0 ? c.requestedWidth : c.width;
    // Bounds that don't start at zero show that the request keeps the left and top edges and grows
    // from there.
    EXPECT_EQ(Requested({10, 20, 10 + c.width, 21}), (RECT{10, 20, 10 + requested, 20 + c.height}));
}

// Worked by the 8-pixel advance: 14 characters need 112 pixels, so at 111 the last word moves to a
// second line. "aaaa bbbb" is 72 wide and just fits at 72. A word is not split: ten letters ask
// for 80 although 40 were offered, and at width 0 the widest word asks for 8. Spaces at a break
// take no room, so 32 is enough for four letters. The last case has four line ends, hence five
// lines or 80 pixels, the empty one after the final LF included.
const LayoutCase kLayoutCases[] = {
    {"OneLineWhenItFits", "aaaa bbbb cccc", 112, 16},
    {"BreaksAtTheLastSpaceThatFits", "aaaa bbbb cccc", 111, 32},
    {"NarrowerStill", "aaaa bbbb cccc", 72, 32},
    {"EveryWordAloneAtWidthZero", "a b c", 0, 48, 8},
    {"ALongWordStaysWholeAndAsksForItsWidth", "abcdefghij", 40, 16, 80},
    {"TheWidestLineCounts", "abc abcdefghij", 40, 32, 80},
    {"SpacesAtABreakAreDropped", "aaaa      bbbb", 32, 32},
    {"AnEmptyTextIsOneLine", "", 100, 16},
    {"EveryLineEndStartsALine", "a\r\n\r\nb\rc\n", 100, 80},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(RichTextServices, RunsOfOtherSizesShareTheBaseline)
{
    // 'b' is 24 points: ascent 24, descent 8; the line is 32 high and 'a' and 'c' sit on its baseline.
    Stream("{\\rtf1 a{\\fs48 b}c}", SF_RTF);
    EXPECT_EQ(HeightAt(100), 32);
    Draw({0, 0, 100, 40});
    struct Probe
    {
        int x, y;
        COLORREF color;
    } probes[] = {
        {3, 12, kPaper},  {3, 13, kInk},  {3, 23, kInk},  {3, 24, kPaper},  // 'a': rows 13-23
        {10, 0, kPaper},  {10, 1, kInk},  {22, 23, kInk}, {23, 10, kPaper}, // 'b': columns 8-22, rows 1-23
        {27, 12, kPaper}, {27, 13, kInk}, {30, 23, kInk}, {31, 20, kPaper}, // 'c' at 24
    };
    for (const Probe& p : probes)
        EXPECT_EQ(m_canvas.At(p.x, p.y), p.color) << p.x << ", " << p.y;
}

TEST_F(RichTextServices, TabsStopEveryEightCharacterWidths)
{
    // Stops lie at multiples of 8 x 8 = 64 pixels, so b starts at 64 and c at 128; the space
    // between stays unpainted.
    Stream("a\tb\tc", SF_TEXT);
    Draw({0, 0, 160, 20});
    EXPECT_EQ(m_canvas.At(3, 5), kInk);
    EXPECT_EQ(m_canvas.At(40, 5), kPaper);
    EXPECT_EQ(m_canvas.At(64 + 3, 5), kInk);
    EXPECT_EQ(m_canvas.At(72 + 3, 5), kPaper);
    EXPECT_EQ(m_canvas.At(128 + 3, 5), kInk);
}

TEST_F(RichTextServices, ColoursComeFromTheTableOrTheHost)
{
    // Entry 0 is the empty one before the first semicolon, so \cf0 returns to the host's colour
    // and \cf1 is red. The letters sit in cells starting at 0, 8 and 16.
    Stream("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}a\\cf1 b\\cf0 c}", SF_RTF);
    Draw({0, 0, 100, 20});
    EXPECT_EQ(m_canvas.At(3, 5), kInk);
    EXPECT_EQ(m_canvas.At(11, 5), RGB(255, 0, 0));
    EXPECT_EQ(m_canvas.At(19, 5), kInk);

    // The automatic colour is the host's window text colour.
    m_host.cf.dwEffects = CFE_AUTOCOLOR;
    Services()->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
    Draw({0, 0, 100, 20});
    EXPECT_EQ(m_canvas.At(3, 5), kWindowText);
}

TEST_F(RichTextServices, DrawsOnlyInsideTheBoundsAndTheUpdateRectangle)
{
    Stream("aaaa aaaa", SF_TEXT);
    // The text is larger than these bounds in both directions. Row 9 and column 25 would be inked
    // without the clipping, and row 21 belongs to the second line.
    Draw({0, 0, 20, 8});
    EXPECT_EQ(m_canvas.At(3, 5), kInk);
    EXPECT_EQ(m_canvas.At(3, 9), kPaper);
    EXPECT_EQ(m_canvas.At(25, 5), kPaper);
    EXPECT_EQ(m_canvas.At(3, 16 + 5), kPaper);

    m_canvas.Fill(kPaper);
    // Covers exactly the second character's cell, so its neighbours on both sides must stay paper.
    RECT update = {8, 0, 16, 40};
    Draw({0, 0, 100, 40}, &update);
    EXPECT_EQ(m_canvas.At(3, 5), kPaper);
    EXPECT_EQ(m_canvas.At(11, 5), kInk);
    EXPECT_EQ(m_canvas.At(19, 5), kPaper);
}

// Only what can reach the update rectangle is drawn, overhanging italic glyphs included.
TEST_F(RichTextServices, APartOfTheRectangleGetsTheSamePixelsAsTheWhole)
{
    std::wcscpy(m_host.cf.szFaceName, L"Times New Roman");
    m_host.cf.dwMask |= CFM_ITALIC;
    m_host.cf.dwEffects = CFE_ITALIC;
    // 720 twips are 36 points or 48 pixels, large enough for slanted strokes to reach into
    // neighbouring cells.
    m_host.cf.yHeight = 720;
    Stream("fjfjfjfjfjfjfjfjfjfj", SF_TEXT);
    Draw({0, 0, 160, 60});
    // The full drawing is copied aside, because the canvas is wiped for every strip.
    gditest::Canvas whole(160, 60, kPaper);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x)
            whole.Raw(x, y) = m_canvas.Raw(x, y);
    // The strips start at places unrelated to the letters, so their edges can cut through glyphs
    // that begin outside.
    for (int stripLeft : {0, 37, 101})
    {
        m_canvas.Fill(kPaper);
        RECT strip = {stripLeft, 0, stripLeft + 9, 60};
        Draw({0, 0, 160, 60}, &strip);
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x)
            {
                bool inside = x >= strip.left && x < strip.right;
                // Inside the strip the pixel must equal the full drawing, and outside it nothing
                // may be touched.
                ASSERT_EQ(m_canvas.At(x, y), inside ? whole.At(x, y) : kPaper) << x << ", " << y;
                inked += inside && m_canvas.At(x, y) != kPaper;
            }
        // Without some ink in the strip the comparison would pass on blank paper.
        EXPECT_GT(inked, 0) << stripLeft;
    }
}

TEST_F(RichTextServices, AnOpaqueHostGetsItsWindowColourUnderTheText)
{
    m_host.backStyle = TXTBACK_OPAQUE;
    Stream("a", SF_TEXT);
    Draw({10, 10, 30, 30});
    // The fill covers 10 to 29 in both directions: right and bottom edges are exclusive, so pixel
    // 30 keeps the paper.
    EXPECT_EQ(m_canvas.At(9, 10), kPaper);
    EXPECT_EQ(m_canvas.At(10, 10), kWindow);
    EXPECT_EQ(m_canvas.At(29, 29), kWindow);
    EXPECT_EQ(m_canvas.At(30, 29), kPaper);
    EXPECT_EQ(m_canvas.At(13, 15), kInk);
}

TEST_F(RichTextServices, FollowsTheHostsPropertyBits)
{
    // Set before the first Stream call, because that creates the object, which then starts out
    // with these bits.
    m_host.bits = TXTBIT_MULTILINE;
    Stream("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 aaaa bbbb\\par c}", SF_RTF);
    // Not rich: the colour is the host's; no word wrap: a line per paragraph.
    EXPECT_EQ(HeightAt(40), 32);
    Draw({0, 0, 100, 40});
    EXPECT_EQ(m_canvas.At(3, 5), kInk);

    m_host.bits = TXTBIT_RICHTEXT | TXTBIT_WORDWRAP;
    // The bits passed here name multiline as set, but the host answers without it, and the results
    // below follow the host. The call is the signal to ask again; its values are not taken over.
    Services()->OnTxPropertyBitsChange(TXTBIT_RICHTEXT | TXTBIT_MULTILINE,
                                       TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP);
    // Single-line: the first paragraph only, wrapped.
    EXPECT_EQ(HeightAt(40), 32);
    EXPECT_EQ(HeightAt(100), 16);
    Draw({0, 0, 100, 40});
    // The text was not streamed again, so its colours were kept while the object was not rich.
    EXPECT_EQ(m_canvas.At(3, 5), RGB(255, 0, 0));
}

TEST_F(RichTextServices, TextBeyondTheHostsMaximumLengthIsCut)
{
    m_host.maxLength = 3;
    // The answer counts the characters that were kept, not those that the source offered.
    EXPECT_EQ(Stream("abcdef", SF_TEXT), 3);
    Draw({0, 0, 100, 20});
    EXPECT_EQ(m_canvas.At(2 * 8 + 3, 5), kInk);
    EXPECT_EQ(m_canvas.At(3 * 8 + 3, 5), kPaper);
    // The limit holds for text set directly as well: "wxyz" loses its z, and the fourth cell stays
    // empty.
    Services()->TxSetText(L"wxyz");
    m_canvas.Fill(kPaper);
    Draw({0, 0, 100, 20});
    EXPECT_EQ(m_canvas.At(3 * 8 + 3, 5), kPaper);
}

TEST_F(RichTextServices, ReadsTheDefaultFormatAgainWhenTold)
{
    Stream("a", SF_TEXT);
    EXPECT_EQ(HeightAt(100), 16);
    m_host.cf.yHeight = 480;
    // The format in use is a copy, so the doubled size has no effect until the notice below; then
    // 480 twips give lines of 32 pixels.
    EXPECT_EQ(HeightAt(100), 16);
    EXPECT_EQ(Services()->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE), S_OK);
    EXPECT_EQ(HeightAt(100), 32);
}

TEST_F(RichTextServices, SettingNoTextClearsIt)
{
    Stream("a\nb", SF_TEXT);
    // A null text is accepted as an empty one, which still measures one line but draws nothing.
    EXPECT_EQ(Services()->TxSetText(nullptr), S_OK);
    EXPECT_EQ(HeightAt(100), 16);
    Draw({0, 0, 100, 20});
    EXPECT_EQ(m_canvas.At(3, 5), kPaper);
}

TEST_F(RichTextServices, WhatItDoesNotImplementSaysSo)
{
    ITextServices* s = Services();
    BSTR text = nullptr;
    DWORD w = 0, h = 0;
    LONG x = 0;
    EXPECT_EQ(s->TxGetText(&text), E_NOTIMPL);
    EXPECT_EQ(s->TxGetCachedSize(&w, &h), E_NOTIMPL);
    EXPECT_EQ(s->TxGetBaseLinePos(&x), E_NOTIMPL);
    EXPECT_EQ(s->OnTxInPlaceActivate(nullptr), E_NOTIMPL);
    EXPECT_EQ(s->TxGetNaturalSize(DVASPECT_CONTENT, m_canvas.dc(), nullptr, nullptr, 0, nullptr, &x, &x), E_NOTIMPL);
    RECTL rc = {0, 0, 10, 10};
    // Only the content aspect can be drawn; the other refusal is for a missing device context,
    // with everything else as in a good call.
    EXPECT_EQ(s->TxDraw(2, -1, nullptr, nullptr, m_canvas.dc(), nullptr, &rc, nullptr, nullptr, nullptr, 0, 0),
              E_INVALIDARG);
    EXPECT_EQ(s->TxDraw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &rc, nullptr, nullptr, nullptr, 0, 0),
              E_INVALIDARG);
}

} // namespace
