// Text: exact layout on the fixed-metric face, and a few checks on the real fonts.
#include "tests/support/platform/GdiTestSupport.h"

#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace gditest;

namespace
{

// The fixed-metric face at cell height 16: ascent 12, descent 4, every advance 8.
HFONT FixedFont(int height = 16, int escapement = 0)
{
    return CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                      "Vex Fixed Test");
}

HFONT RealFont(const char* face, int height, int weight = FW_NORMAL, int escapement = 0)
{
    return CreateFont(height, 0, escapement, escapement, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

struct InkBox
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

InkBox Ink(const Canvas& c, COLORREF ink)
{
    InkBox b;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.At(x, y) == ink)
            {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

} // namespace

TEST(GdiText, TheFixedFaceHasPlainArithmeticMetrics)
{
    Canvas c(4, 4);
    Selected font(c.dc(), FixedFont());
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 12);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    SIZE s;
    ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "abc d", 5, &s));
    EXPECT_EQ(s.cx, 40);
    EXPECT_EQ(s.cy, 16);
    int fit = 0, dx[3] = {};
    GetTextExtentExPoint(c.dc(), "abc", 3, 20, &fit, dx, &s);
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(dx[2], 24);
    SetTextCharacterExtra(c.dc(), 2);
    GetTextExtentPoint32(c.dc(), "abc", 3, &s);
    EXPECT_EQ(s.cx, 30);
    SetTextCharacterExtra(c.dc(), 0);
    int widths[2];
    GetCharWidth32(c.dc(), 'a', 'b', widths);
    EXPECT_EQ(widths[1], 8);
    char face[32];
    EXPECT_EQ(GetTextFace(c.dc(), sizeof(face), face), int(std::strlen("Vex Fixed Test")));
    EXPECT_STREQ(face, "Vex Fixed Test");
    // Negative heights are em heights; the face has no internal leading, so they agree.
    Selected odd(c.dc(), FixedFont(-11));
    GetTextMetrics(c.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 11);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    // Eight-bit text is UTF-8: two bytes, one character.
    GetTextExtentPoint32(c.dc(), "\xC3\xA9", 2, &s);
    EXPECT_EQ(s.cx, 6);
    // A byte that starts no whole sequence within the count stands for itself.
    GetTextExtentPoint32(c.dc(), "\xC3\xA9", 1, &s);
    EXPECT_EQ(s.cx, 6);
    GetTextExtentPoint32(c.dc(), "\xE2\x82x", 3, &s);
    EXPECT_EQ(s.cx, 18);
}

TEST(GdiText, DrawTextCalcRectGivesTheWidestLineAndTheLineCount)
{
    struct Case
    {
        const char* text;
        UINT format;
        int width;
        SIZE expect;
    } cases[] = {
        {"Hello", DT_SINGLELINE, 100, {40, 16}},
        {"ab\ncde", 0, 100, {24, 32}},
        {"ab\r\ncde\rf", 0, 100, {24, 48}},
        {"ab\ncde", DT_SINGLELINE, 100, {48, 16}},
        {"aa bbb cc", DT_WORDBREAK, 50, {48, 32}},
        {"aa bbb cc", DT_WORDBREAK, 48, {48, 32}},                    // a line's last word ends at the width
        {"aa bbb cc", DT_WORDBREAK, 72, {72, 16}},                    // the whole text fits exactly
        {"abcdefghijk", DT_WORDBREAK | DT_EDITCONTROL, 32, {32, 48}}, // cut where four characters fit exactly
        {"abcdefghij", DT_WORDBREAK, 30, {80, 16}},                   // a long word is not split
        {"abcdefghij", DT_WORDBREAK | DT_EDITCONTROL, 30, {24, 64}},  // ...unless like an edit control
        {"a  b", DT_WORDBREAK, 16, {8, 32}},                          // spaces at the break are dropped
        {"a\tb", DT_EXPANDTABS, 200, {72, 16}},                       // tabs every 8 average widths
        {"&File", 0, 100, {32, 16}},
        {"A&&B", 0, 100, {24, 16}},
        {"&File", DT_NOPREFIX, 100, {40, 16}},
        {"", 0, 100, {0, 16}},
        {"&File", DT_SINGLELINE, 100, {32, 16}},
        {"&File", DT_SINGLELINE | DT_NOPREFIX, 100, {40, 16}},
        {"a\tb", DT_SINGLELINE | DT_EXPANDTABS, 200, {72, 16}},
        {"", DT_SINGLELINE, 100, {0, 16}},
    };
    Canvas c(4, 4);
    Selected font(c.dc(), FixedFont());
    for (const Case& k : cases)
    {
        RECT r{10, 20, 10 + k.width, 20};
        int h = DrawText(c.dc(), k.text, -1, &r, k.format | DT_CALCRECT);
        EXPECT_EQ(h, k.expect.cy) << k.text;
        EXPECT_EQ(r.right - r.left, k.expect.cx) << k.text;
        EXPECT_EQ(r.bottom - r.top, k.expect.cy) << k.text;
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
    }
    // DRAWTEXTPARAMS: tab length in average widths.
    DRAWTEXTPARAMS p{sizeof(p), 3, 0, 0, 0};
    RECT r{0, 0, 200, 0};
    char text[] = "a\tb";
    DrawTextEx(c.dc(), text, -1, &r, DT_EXPANDTABS | DT_CALCRECT, &p);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(p.uiLengthDrawn, 3u);
    // ...and margins, on one line too.
    for (UINT nLines : {0u, UINT(DT_SINGLELINE)})
    {
        DRAWTEXTPARAMS margins{sizeof(margins), 3, 2, 5, 0};
        RECT rc{0, 0, 200, 0};
        EXPECT_EQ(DrawTextEx(c.dc(), text, -1, &rc, nLines | DT_EXPANDTABS | DT_CALCRECT, &margins), 16);
        EXPECT_EQ(rc.right, 2 + 32 + 5);
        EXPECT_EQ(margins.uiLengthDrawn, 3u);
    }
}

TEST(GdiText, EllipsesCutLinesToFitAndModifyTheStringWhenAsked)
{
    struct Case
    {
        const char* text;
        UINT format;
        int width;
        const char* shown;
    } cases[] = {
        {"abcdefghij", DT_END_ELLIPSIS, 60, "abcd..."},
        {"abcdefghij", DT_END_ELLIPSIS, 56, "abcd..."}, // the cut text and its dots fill the width exactly
        {"abcdefgh", DT_END_ELLIPSIS, 64, "abcdefgh"},  // the text itself fills it exactly
        {"aa bb cc dd", DT_WORD_ELLIPSIS, 60, "aa..."},
        {"aa bb cc dd", DT_WORD_ELLIPSIS, 64, "aa bb..."},
        {"c:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 120, "c:\\...\\file.txt"},
        {"short", DT_END_ELLIPSIS, 60, "short"},
    };
    Canvas c(200, 20);
    Selected font(c.dc(), FixedFont());
    for (const Case& k : cases)
    {
        char buf[64];
        std::strcpy(buf, k.text);
        RECT r{0, 0, k.width, 16};
        DrawTextEx(c.dc(), buf, -1, &r, k.format | DT_SINGLELINE | DT_MODIFYSTRING, nullptr);
        EXPECT_STREQ(buf, k.shown);
        RECT calc{0, 0, k.width, 16};
        std::strcpy(buf, k.text);
        DrawText(c.dc(), buf, -1, &calc, k.format | DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(calc.right, int(std::strlen(k.shown)) * 8) << k.text;
        EXPECT_STREQ(buf, k.text); // DrawText leaves the caller's text alone
    }
}

TEST(GdiText, DrawTextAlignsClipsAndUnderlinesThePrefix)
{
    Canvas c(40, 40);
    Selected font(c.dc(), FixedFont());
    SetTextColor(c.dc(), kBlack);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT r{0, 0, 40, 40};
    // A glyph of the fixed face is a block over columns [0, 7) and rows [1, 12) of its cell.
    int h = DrawText(c.dc(), "A", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(h, 28);
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return x >= 16 && x < 23 && y >= 13 && y < 24; }));
    c.Fill(kWhite);
    h = DrawText(c.dc(), "A", 1, &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    EXPECT_EQ(h, 40);
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return x >= 32 && x < 39 && y >= 25 && y < 36; }));
    // The prefix character is underlined one row below the baseline.
    c.Fill(kWhite);
    DrawText(c.dc(), "&A", 2, &r, DT_LEFT);
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return (x < 7 && y >= 1 && y < 12) || (x < 8 && y == 13); }));
    c.Fill(kWhite);
    DrawText(c.dc(), "&A", 2, &r, DT_LEFT | DT_PREFIXONLY);
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return x < 8 && y == 13; }));
    c.Fill(kWhite);
    DrawText(c.dc(), "&A", 2, &r, DT_LEFT | DT_HIDEPREFIX);
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return x < 7 && y >= 1 && y < 12; }));
    // DT_TABSTOP takes the tab length from bits 8-15 (so it cannot go with DT_CALCRECT).
    c.Fill(kWhite);
    DrawText(c.dc(), "a\tb", 3, &r, DT_EXPANDTABS | DT_TABSTOP | (2 << 8));
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return (x < 7 || (x >= 16 && x < 23)) && y >= 1 && y < 12; }));
    // Text is clipped to the rectangle unless DT_NOCLIP.
    c.Fill(kWhite);
    RECT small{0, 0, 4, 40};
    DrawText(c.dc(), "A", 1, &small, DT_LEFT);
    EXPECT_TRUE(c.Covers(kBlack, [](int x, int y) { return x < 4 && y >= 1 && y < 12; }));
    c.Fill(kWhite);
    DrawText(c.dc(), "A", 1, &small, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(c.At(6, 5), kBlack);
}

// Where DrawText puts each line (and each tab piece) for its format, on the fixed face: a visible
// glyph is a block over columns [0, 7) and rows [1, 12) of its 8 x 16 cell, the prefix's underline
// is row 13 of its cell, and an opaque background fills each piece's cells. Right and centred
// lines are placed by their width after any ellipsis and with the character extra.
TEST(GdiText, DrawTextPlacesEveryLineAndPieceByItsFormat)
{
    struct Piece
    {
        int x, y;
        const char* glyphs; // as drawn: prefixes removed, ellipsis added
        int underline = -1; // index in glyphs
    };
    struct Case
    {
        const char* text;
        UINT format;
        RECT rc;
        std::vector<Piece> pieces;
        bool opaque = false;
        int extra = 0;                       // the character extra
        int leftMargin = 0, rightMargin = 0; // DRAWTEXTPARAMS, when either is set
    };
    const Case cases[] = {
        {"ab", DT_LEFT, {2, 2, 70, 40}, {{2, 2, "ab"}}},
        {"ab\ncde", DT_CENTER, {0, 0, 64, 48}, {{24, 0, "ab"}, {20, 16, "cde"}}},
        {"ab\ncde", DT_RIGHT, {0, 0, 64, 48}, {{48, 0, "ab"}, {40, 16, "cde"}}},
        {"ab\ncd", DT_VCENTER, {0, 0, 64, 48}, {{0, 0, "ab"}, {0, 16, "cd"}}}, // several lines: no centring
        {"ab", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {0, 0, 64, 40}, {{48, 24, "ab"}}},
        {"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE | DT_RIGHT, {0, 0, 60, 16}, {{4, 0, "abcd..."}}},
        {"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE | DT_CENTER | DT_VCENTER, {0, 0, 60, 40}, {{2, 12, "abcd..."}}},
        {"abcdefghij\nab", DT_END_ELLIPSIS | DT_RIGHT, {0, 0, 60, 48}, {{4, 0, "abcd..."}, {44, 16, "ab"}}},
        {"c:\\d\\file", DT_PATH_ELLIPSIS | DT_SINGLELINE | DT_RIGHT, {0, 0, 68, 16}, {{4, 0, "...\\file"}}},
        {"aa bb cc dd", DT_WORD_ELLIPSIS | DT_SINGLELINE | DT_RIGHT, {0, 0, 60, 16}, {{20, 0, "aa..."}}},
        {"a\tb", DT_EXPANDTABS | DT_RIGHT | DT_SINGLELINE, {0, 0, 80, 16}, {{8, 0, "a"}, {72, 0, "b"}}},
        {"&ab", DT_CENTER | DT_SINGLELINE, {0, 0, 64, 16}, {{24, 0, "ab", 0}}},
        {"x&yz", DT_RIGHT, {0, 0, 64, 16}, {{40, 0, "xyz", 1}}},
        {"&ab", DT_CENTER | DT_SINGLELINE | DT_PREFIXONLY, {0, 0, 64, 16}, {{24, 0, "  ", 0}}},
        {"aa bbb cc", DT_WORDBREAK | DT_CENTER, {0, 0, 50, 48}, {{1, 0, "aa bbb"}, {17, 16, "cc"}}},
        {"abcdefghij", DT_LEFT | DT_SINGLELINE, {0, 0, 20, 16}, {{0, 0, "abcdefghij"}}}, // clipped at 20
        {"\xC3\xA9"
         "a",
         DT_RIGHT | DT_SINGLELINE,
         {0, 0, 64, 16},
         {{48, 0, "ea"}}},
        {"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE | DT_RIGHT, {0, 0, 62, 16}, {{6, 0, "abcd..."}}, true},
        {"a\tb", DT_EXPANDTABS | DT_SINGLELINE, {0, 0, 80, 16}, {{0, 0, "a"}, {64, 0, "b"}}, true},
        {"ab\ncd", DT_RIGHT, {0, 0, 64, 48}, {{44, 0, "ab"}, {44, 16, "cd"}}, false, 2},
        {"ab", DT_RIGHT | DT_SINGLELINE, {0, 0, 64, 16}, {{43, 0, "ab"}}, false, 0, 2, 5},
    };
    const COLORREF kInk = RGB(0, 0, 0), kBack = RGB(0, 0, 255), kPaper = RGB(255, 255, 255);
    for (const Case& k : cases)
    {
        Canvas c(80, 48, kPaper);
        Selected font(c.dc(), FixedFont());
        SetTextColor(c.dc(), kInk);
        SetBkColor(c.dc(), kBack);
        SetBkMode(c.dc(), k.opaque ? OPAQUE : TRANSPARENT);
        SetTextCharacterExtra(c.dc(), k.extra);
        RECT rc = k.rc;
        std::vector<char> text(k.text, k.text + std::strlen(k.text) + 1);
        if (k.leftMargin || k.rightMargin)
        {
            DRAWTEXTPARAMS p{sizeof(p), 0, k.leftMargin, k.rightMargin, 0};
            DrawTextEx(c.dc(), text.data(), -1, &rc, k.format, &p);
        }
        else
        {
            DrawText(c.dc(), text.data(), -1, &rc, k.format);
        }
        // The expected picture, cut to the rectangle.
        std::string want(size_t(c.width() + 1) * c.height(), '.');
        for (int y = 0; y < c.height(); ++y)
            want[size_t(y) * (c.width() + 1) + c.width()] = '\n';
        auto fill = [&](int l, int t, int r, int b, char what)
        {
            for (int y = std::max(t, int(k.rc.top)); y < std::min(b, int(k.rc.bottom)); ++y)
                for (int x = std::max(l, int(k.rc.left)); x < std::min(r, int(k.rc.right)); ++x)
                    want[size_t(y) * (c.width() + 1) + x] = what;
        };
        const int advance = 8 + k.extra;
        for (const Piece& p : k.pieces)
        {
            const int n = int(std::strlen(p.glyphs));
            if (k.opaque)
                fill(p.x, p.y, p.x + n * advance, p.y + 16, 'o');
            for (int i = 0; i < n; ++i)
                if (p.glyphs[i] != ' ')
                    fill(p.x + i * advance, p.y + 1, p.x + i * advance + 7, p.y + 12, '#');
            if (p.underline >= 0)
                fill(p.x + p.underline * advance, p.y + 13, p.x + p.underline * advance + 8, p.y + 14, '#');
        }
        std::string got = c.Picture([&](COLORREF px) { return px != kPaper; });
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.At(x, y) == kBack)
                    got[size_t(y) * (c.width() + 1) + x] = 'o';
        EXPECT_EQ(got, want) << k.text << " format " << std::hex << k.format;
    }
}

TEST(GdiText, TextOutFollowsTheAlignmentAndTheCurrentPosition)
{
    Canvas c(60, 40);
    Selected font(c.dc(), FixedFont());
    SetBkMode(c.dc(), TRANSPARENT);
    struct Case
    {
        UINT align;
        RECT ink; // of "AB" drawn at (30, 20)
    } cases[] = {
        {TA_LEFT | TA_TOP, {30, 21, 45, 32}},
        {TA_RIGHT | TA_TOP, {14, 21, 29, 32}},
        {TA_CENTER | TA_BASELINE, {22, 9, 37, 20}},
        {TA_LEFT | TA_BOTTOM, {30, 5, 45, 16}},
    };
    for (const Case& k : cases)
    {
        c.Fill(kWhite);
        SetTextAlign(c.dc(), k.align);
        TextOut(c.dc(), 30, 20, "AB", 2);
        InkBox b = Ink(c, kBlack);
        EXPECT_EQ(b.left, k.ink.left) << k.align;
        EXPECT_EQ(b.top, k.ink.top) << k.align;
        EXPECT_EQ(b.right, k.ink.right) << k.align;
        EXPECT_EQ(b.bottom, k.ink.bottom) << k.align;
    }
    SetTextAlign(c.dc(), TA_UPDATECP);
    MoveToEx(c.dc(), 5, 0, nullptr);
    TextOut(c.dc(), 0, 0, "AB", 2);
    POINT cur;
    GetCurrentPositionEx(c.dc(), &cur);
    EXPECT_EQ(cur.x, 21);
    SetTextAlign(c.dc(), TA_LEFT | TA_TOP);

    // ETO_OPAQUE fills the rectangle with the background colour, which stays set.
    c.Fill(kWhite);
    SetBkColor(c.dc(), kRed);
    RECT r{2, 2, 10, 6};
    ExtTextOut(c.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_TRUE(c.Covers(kRed, [](int x, int y) { return x >= 2 && x < 10 && y >= 2 && y < 6; }));
    EXPECT_EQ(c.Raw(2, 2) >> 24, 0u);
    EXPECT_EQ(GetBkColor(c.dc()), kRed);
    // A spacing array places each character.
    c.Fill(kWhite);
    INT dx[2] = {20, 8};
    ExtTextOut(c.dc(), 0, 0, 0, nullptr, "AB", 2, dx);
    EXPECT_EQ(c.At(20, 5), kBlack);
    EXPECT_EQ(c.At(10, 5), kWhite);
    // Opaque background mode paints the cell behind the text.
    c.Fill(kWhite);
    SetBkMode(c.dc(), OPAQUE);
    TextOut(c.dc(), 0, 0, "A", 1);
    EXPECT_EQ(c.At(7, 0), kRed);
    EXPECT_EQ(c.At(3, 5), kBlack);
}

TEST(GdiText, TabbedTextUsesTheGivenStopsOrEightAverageWidths)
{
    Canvas c(120, 20);
    Selected font(c.dc(), FixedFont());
    INT stops[] = {40};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\tb", 3, 1, stops)), 48);
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\tb", 3, 0, nullptr)), 72);
    INT two[] = {20, 50};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\tb\tc", 5, 2, two)), 58);
    SetBkMode(c.dc(), TRANSPARENT);
    LONG ext = TabbedTextOut(c.dc(), 0, 0, "a\tb", 3, 1, stops, 0);
    EXPECT_EQ(LOWORD(ext), 48);
    EXPECT_EQ(HIWORD(ext), 16);
    EXPECT_EQ(c.At(41, 5), kBlack);
    EXPECT_EQ(c.At(20, 5), kWhite);
}

TEST(GdiText, RealFontsDrawInsideTheirExtentBoldIsWiderAndEscapementRotates)
{
    Canvas c(200, 200);
    SetBkMode(c.dc(), TRANSPARENT);
    {
        Selected font(c.dc(), RealFont("Arial", -20));
        SIZE s;
        GetTextExtentPoint32(c.dc(), "Wg", 2, &s);
        TextOut(c.dc(), 10, 10, "Wg", 2);
        InkBox b = Ink(c, kBlack);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.left, 10);
        EXPECT_GE(b.top, 10);
        EXPECT_LE(b.right, 10 + s.cx);
        EXPECT_LE(b.bottom, 10 + s.cy);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc(), &tm);
        EXPECT_GT(tm.tmInternalLeading, 0); // -20 is the em height; the cell is taller
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    }
    {
        Selected font(c.dc(), RealFont("Arial", 20));
        TEXTMETRIC tm;
        GetTextMetrics(c.dc(), &tm);
        EXPECT_NEAR(tm.tmHeight, 20, 1); // a positive height is the cell height
    }
    SIZE normal, bold;
    {
        Selected font(c.dc(), RealFont("Tahoma", -13));
        GetTextExtentPoint32(c.dc(), "Hello world", 11, &normal);
    }
    {
        Selected font(c.dc(), RealFont("Tahoma", -13, FW_BOLD));
        GetTextExtentPoint32(c.dc(), "Hello world", 11, &bold);
    }
    EXPECT_GT(bold.cx, normal.cx);
    // Escapement 900: the text runs upwards from the reference point, its top towards the left.
    c.Fill(kWhite);
    {
        Selected font(c.dc(), RealFont("Arial", -16, FW_NORMAL, 900));
        TextOut(c.dc(), 100, 150, "Hello world", 11);
    }
    InkBox b = Ink(c, kBlack);
    ASSERT_FALSE(b.empty());
    EXPECT_GT(b.bottom - b.top, 2 * (b.right - b.left));
    EXPECT_LE(b.bottom, 151);
    EXPECT_GE(b.left, 100);
    EXPECT_LT(b.right, 125);
}

TEST(GdiText, MarlettDrawsItsSymbolsAtAnySize)
{
    for (int size : {9, 16, 31})
    {
        Canvas c(40, 40);
        Selected font(c.dc(), CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett"));
        SetBkMode(c.dc(), TRANSPARENT);
        SIZE s;
        GetTextExtentPoint32(c.dc(), "r", 1, &s);
        EXPECT_EQ(s.cx, size);
        EXPECT_EQ(s.cy, size);
        for (char ch : std::string("0123456789rstuwahino"))
        {
            c.Fill(kWhite);
            TextOut(c.dc(), 0, 0, &ch, 1);
            InkBox b = Ink(c, kBlack);
            EXPECT_FALSE(b.empty()) << ch << " at " << size;
            EXPECT_LE(b.right, size);
            EXPECT_LE(b.bottom, size);
        }
        // The down arrow points down: its widest row is above its narrowest.
        c.Fill(kWhite);
        TextOut(c.dc(), 0, 0, "6", 1);
        InkBox b = Ink(c, kBlack);
        auto rowWidth = [&](int y)
        {
            int n = 0;
            for (int x = 0; x < 40; ++x)
                n += c.At(x, y) == kBlack;
            return n;
        };
        EXPECT_GT(rowWidth(b.top), rowWidth(b.bottom - 1));
    }
}

TEST(GdiText, FontEnumerationAnswersFromTheMappingTable)
{
    Canvas c(4, 4);
    std::vector<std::string> faces;
    auto collect = [](const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM lp) -> int
    {
        reinterpret_cast<std::vector<std::string>*>(lp)->push_back(lf->lfFaceName);
        return 1;
    };
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesEx(c.dc(), &lf, collect, reinterpret_cast<LPARAM>(&faces), 0);
    for (const char* want : {"Arial", "Tahoma", "Times New Roman", "Courier New", "Marlett", "Vex Fixed Test"})
        EXPECT_NE(std::find(faces.begin(), faces.end(), want), faces.end()) << want;
    faces.clear();
    std::strcpy(lf.lfFaceName, "Segoe UI");
    EnumFontFamiliesEx(c.dc(), &lf, collect, reinterpret_cast<LPARAM>(&faces), 0);
    EXPECT_EQ(faces, std::vector<std::string>{"Segoe UI"});
    faces.clear();
    std::strcpy(lf.lfFaceName, "No Such Face");
    EnumFontFamiliesEx(c.dc(), &lf, collect, reinterpret_cast<LPARAM>(&faces), 0);
    EXPECT_TRUE(faces.empty());
}

TEST(GdiText, AGlyphIsRenderedOncePerFaceSizeAndStyle)
{
    LOGFONTW lf{};
    lf.lfHeight = -13;
    std::wcscpy(lf.lfFaceName, L"Arial");
    auto first = plat::RealizeFont(lf);
    auto again = plat::RealizeFont(lf); // another font object of the same description
    ASSERT_EQ(first, again);
    const plat::GlyphBitmap& glyph = first->Glyph(U'A');
    EXPECT_EQ(&again->Glyph(U'A'), &glyph) << "the cached glyph, not a new rendering";
    EXPECT_GT(glyph.width, 0);

    lf.lfWeight = FW_BOLD;
    EXPECT_NE(plat::RealizeFont(lf), first);
    lf.lfWeight = FW_NORMAL;
    lf.lfHeight = -20;
    EXPECT_NE(plat::RealizeFont(lf), first);
}

// The realised font is looked up by the fields of the description that select it: each keeps its
// own font, however little it changes, and the same description finds the same font again.
TEST(GdiText, EachFieldThatSelectsAFontKeepsItsOwnRealisation)
{
    LOGFONTW base{};
    base.lfHeight = -12;
    base.lfWeight = FW_NORMAL;
    std::wcscpy(base.lfFaceName, L"Arial");
    const auto baseFont = plat::RealizeFont(base);
    const struct
    {
        const char* field;
        void (*change)(LOGFONTW&);
    } cases[] = {
        {"height", [](LOGFONTW& lf) { lf.lfHeight = -13; }},
        {"height's sign", [](LOGFONTW& lf) { lf.lfHeight = 12; }},
        {"weight", [](LOGFONTW& lf) { lf.lfWeight = FW_MEDIUM; }}, // the same file as the base's
        {"italic", [](LOGFONTW& lf) { lf.lfItalic = TRUE; }},
        {"underline", [](LOGFONTW& lf) { lf.lfUnderline = TRUE; }},
        {"strike-out", [](LOGFONTW& lf) { lf.lfStrikeOut = TRUE; }},
        {"character set", [](LOGFONTW& lf) { lf.lfCharSet = DEFAULT_CHARSET; }},
        {"face", [](LOGFONTW& lf) { std::wcscpy(lf.lfFaceName, L"Times New Roman"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        LOGFONTW lf = base;
        c.change(lf);
        const auto font = plat::RealizeFont(lf);
        EXPECT_NE(font, baseFont);
        EXPECT_EQ(plat::RealizeFont(lf), font);
        EXPECT_EQ(font->tm.tmWeight, lf.lfWeight);
        EXPECT_EQ(bool(font->tm.tmItalic), bool(lf.lfItalic));
        EXPECT_EQ(bool(font->tm.tmUnderlined), bool(lf.lfUnderline));
        EXPECT_EQ(bool(font->tm.tmStruckOut), bool(lf.lfStrikeOut));
        EXPECT_EQ(font->tm.tmCharSet, lf.lfCharSet);
    }
    LOGFONTW cell = base;
    cell.lfHeight = 0;
    const auto byDefault = plat::RealizeFont(cell);
    cell.lfHeight = 16;
    EXPECT_EQ(plat::RealizeFont(cell), byDefault) << "the default height is the 16-pixel cell";
}

// Text is measured without its glyphs being rendered (at the largest sizes rendering costs far more
// than laying out), yet every advance is the one the rendered glyph has, and the box measured holds
// the rendered glyph's mask, at every size, face and style: measuring and drawing never disagree.
TEST(GdiText, ExtentsMeasuredWithoutRenderingHoldTheRenderedGlyphs)
{
    std::u32string small;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        small += c;
    small += U"\u00E9\u00DF\u00C9\u20AC\u2026\uFFFD\U0001F600";
    const std::u32string huge = U" Wg\u00C9";
    int nFont = 0;
    for (const wchar_t* face :
         {L"Arial", L"Times New Roman", L"Courier New", L"Other Face", L"Marlett", L"Vex Fixed Test"})
        for (LONG height : {-7L, -11L, -13L, -16L, 15L, 0L, -37L, -100000L})
            for (bool bold : {false, true})
            {
                if (height < -100 && bold)
                    continue; // rendering the largest glyphs takes long
                LOGFONTW lf{};
                lf.lfHeight = height;
                // A weight of its own: a font no other test realised, nothing of it cached.
                lf.lfWeight = (bold ? FW_BOLD : FW_NORMAL) + 1;
                lf.lfItalic = nFont++ % 3 == 0;
                std::wcscpy(lf.lfFaceName, face);
                const auto font = plat::RealizeFont(lf);
                for (char32_t c : std::abs(height) > 100 ? huge : small)
                {
                    SCOPED_TRACE(testing::Message()
                                 << plat::WideToUtf8(face) << " " << height << (bold ? " bold " : " ") << int(c));
                    const plat::GlyphExtent measured = font->Extent(c);
                    const plat::GlyphBitmap& g = font->Glyph(c);
                    EXPECT_EQ(measured.advance, g.advance);
                    EXPECT_EQ(font->Advance(c), g.advance);
                    // Every pixel the glyph covers lies in the box.
                    for (const plat::GlyphBitmap::Run& run : g.runs)
                    {
                        ASSERT_TRUE(measured.bounded);
                        EXPECT_LE(measured.left, g.left + run.x0);
                        EXPECT_GE(measured.left + measured.width, g.left + run.x1);
                        EXPECT_GE(measured.top, g.top - run.y);
                        EXPECT_LT(measured.top - measured.height, g.top - run.y);
                    }
                }
            }
}

TEST(GdiText, TheFontCacheStaysBoundedAndNeverReleasesAFontALiveDcHolds)
{
    auto realise = [](HDC dc, HFONT f)
    {
        HGDIOBJ old = SelectObject(dc, f);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        std::weak_ptr<plat::FontInstance> used = plat::FindDC(dc)->st.fontInstance;
        SelectObject(dc, old);
        return used;
    };
    // One font stays selected in a live DC; another is realised and let go.
    Canvas live(4, 4);
    LOGFONTW keptFont{};
    keptFont.lfHeight = -9;
    keptFont.lfWeight = 1;
    std::wcscpy(keptFont.lfFaceName, L"Vex Fixed Test");
    HFONT kept = CreateFontIndirectW(&keptFont);
    SelectObject(live.dc(), kept);
    TEXTMETRIC tm;
    GetTextMetrics(live.dc(), &tm);
    const plat::FontInstance* keptInstance = plat::FindDC(live.dc())->st.fontInstance.get();
    HFONT loose = CreateFont(-9, 0, 0, 0, 2, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
    Canvas scratch(4, 4);
    std::weak_ptr<plat::FontInstance> looseInstance = realise(scratch.dc(), loose);
    EXPECT_FALSE(looseInstance.expired()) << "the cache holds it";
    // Twice the bound of other fonts, each realised once.
    for (size_t i = 0; i < 2 * plat::kFontCacheSize; ++i)
    {
        HFONT f = CreateFont(-10, 0, 0, 0, int(10 + i), 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test");
        realise(scratch.dc(), f);
        DeleteObject(f);
    }
    EXPECT_LE(plat::CachedFontCount(), plat::kFontCacheSize);
    EXPECT_TRUE(looseInstance.expired()) << "the least recently used font that nothing holds is released";
    EXPECT_EQ(plat::FindDC(live.dc())->st.fontInstance.get(), keptInstance);
    EXPECT_EQ(plat::RealizeFont(keptFont).get(), keptInstance) << "the cache still has the font a live DC holds";
    // The released font comes back (cold) when it is drawn with again, with the same metrics.
    TEXTMETRIC again;
    SelectObject(scratch.dc(), loose);
    GetTextMetrics(scratch.dc(), &again);
    EXPECT_EQ(again.tmHeight, 9);
    SelectObject(scratch.dc(), GetStockObject(SYSTEM_FONT));
    SelectObject(live.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(loose);
    DeleteObject(kept);
}
