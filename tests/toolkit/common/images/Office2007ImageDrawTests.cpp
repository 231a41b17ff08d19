// Nine-part drawing of image-set images, probed with the coded set: every pixel of a destination
// tells which image, band and piece it came from, so a whole drawing is checked against where each
// piece must land (corners at their size, edges stretched along one axis, the centre both ways).
#include "toolkit/common/images/XTPOffice2007Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/toolkit/TestSystem.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

using namespace tktest;
using imageset::Piece;

namespace
{

const DWORD kBackground = Argb(0, 200, 210, 220);
const COLORREF kMagenta = RGB(255, 0, 255);

// What one drawing is expected to show.
struct NinePart
{
    const char* name;
    int band;
    CRect dest;
    // The margins the pieces end up with: the stated ones after dropping (same size) and scaling
    // (a destination not larger than their sum).
    CRect margins;
};

// A DIB pixel (0x00RRGGBB) of a COLORREF, as canvases read back.
COLORREF Dib(COLORREF clr)
{
    return RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr));
}

// The channel AlphaBlend gives for a premultiplied source channel over a destination channel.
int Over(int source, int alpha, int dest)
{
    return source + (dest * (255 - alpha) + 127) / 255;
}

class ImageSetDrawing : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        ASSERT_TRUE(XTPOffice2007Images()->SetHandle(CodedSetModule()));
    }

    static CXTPOffice2007Image* Image(const char* name)
    {
        CXTPOffice2007Image* pImage = XTPOffice2007Images()->LoadImage(name);
        EXPECT_NE(pImage, nullptr) << name;
        return pImage;
    }
    static CRect Source(const char* name, int band) { return Image(name)->GetSource(band, ImageRowOf(name).bands); }
    static CRect Stated(const char* name)
    {
        const imageset::Margins m = ImageRowOf(name).margins;
        return CRect(m.left, m.top, m.right, m.bottom);
    }

    // The source pixel (band-relative) that destination offset d shows along one axis, for a band of
    // `source` pixels drawn over `dest` with margins a and b: the margins map one to one, the centre
    // too when it keeps its size, else any of its pixels (the coded pieces are uniform along it).
    static int SourceOffset(int d, int dest, int source, int a, int b)
    {
        if (d < a)
            return d;
        if (d >= dest - b)
            return source - (dest - d);
        return dest - a - b == source - a - b ? d : a;
    }

    // Checks every pixel of the canvas: inside the destination the coded colour of its source pixel
    // (blended where the image has alpha; keyed corners magenta, or the background when
    // `keyedShowsBackground`), outside it the background.
    static ::testing::AssertionResult ShowsNinePart(const Canvas& canvas, const NinePart& c,
                                                    bool keyedShowsBackground = false)
    {
        const imageset::ImageRow& row = ImageRowOf(c.name);
        const int index = ImageIndex(c.name);
        int mismatches = 0;
        std::string first;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
            {
                DWORD expected = kBackground & 0x00FFFFFF;
                if (c.dest.PtInRect(CPoint(x, y)))
                {
                    const int sx =
                        SourceOffset(x - c.dest.left, c.dest.Width(), row.bandWidth, c.margins.left, c.margins.right);
                    const int sy =
                        SourceOffset(y - c.dest.top, c.dest.Height(), row.bandHeight, c.margins.top, c.margins.bottom);
                    const Piece piece = imageset::PieceAt(row, sx, sy);
                    const imageset::Rgb rgb = imageset::CodedColor(index, c.band, piece);
                    const bool cornerPixel =
                        (sx == 0 || sx == row.bandWidth - 1) && (sy == 0 || sy == row.bandHeight - 1);
                    if (row.kind == imageset::Kind::Keyed && cornerPixel)
                    {
                        if (!keyedShowsBackground)
                            expected = 0xFF00FF;
                    }
                    else
                    {
                        const int alpha = row.kind == imageset::Kind::Alpha && piece >= Piece::TopLeft
                                              ? imageset::kCodedCornerAlpha
                                              : 255;
                        expected = DWORD(Over(rgb.r, alpha, (kBackground >> 16) & 0xFF)) << 16 |
                                   DWORD(Over(rgb.g, alpha, (kBackground >> 8) & 0xFF)) << 8 |
                                   DWORD(Over(rgb.b, alpha, kBackground & 0xFF));
                    }
                }
                if (canvas.Rgb(x, y) != expected && mismatches++ == 0)
                {
                    char text[96];
                    std::snprintf(text, sizeof(text), "(%d, %d) is %06X, expected %06X", x, y, canvas.Rgb(x, y),
                                  expected);
                    first = text;
                }
            }
        if (mismatches == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mismatches << " pixels differ, first " << first;
    }

    static bool Untouched(const Canvas& canvas)
    {
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.At(x, y) != kBackground)
                    return false;
        return true;
    }
};

// ---- nine pieces -------------------------------------------------------------------------------

TEST_F(ImageSetDrawing, PiecesLandWhereTheirMarginsSayForEveryKindAndSize)
{
    const NinePart cases[] = {
        // Keyed, margins 5, 10, 22, 10: corners kept, edges stretched along one axis.
        {"ACCESSTAB", 2, CRect(3, 4, 103, 64), CRect(5, 10, 22, 10)},
        // As wide as the source: the left and right margins drop, the columns map one to one.
        {"ACCESSTAB", 1, CRect(0, 0, 40, 50), CRect(0, 10, 0, 10)},
        // As high as the source: the top and bottom margins drop.
        {"ACCESSTAB", 0, CRect(2, 2, 102, 26), CRect(5, 0, 22, 0)},
        // Not larger than the margins' sums (20 x 15 against 27 and 20): each pair shrinks in
        // proportion, the second taking the rest.
        {"ACCESSTAB", 3, CRect(2, 2, 22, 17), CRect(4, 8, 16, 7)},
        // Exactly the sum of top and bottom: nothing is left for the centre row.
        {"ACCESSTAB", 0, CRect(1, 1, 61, 21), CRect(5, 10, 22, 10)},
        // Alpha, margins 8: translucent corners blend once each, also where the margins shrink.
        {"TOOLBARBUTTONS22", 3, CRect(5, 5, 65, 45), CRect(8, 8, 8, 8)},
        {"TOOLBARBUTTONS22", 1, CRect(1, 1, 16, 16), CRect(8, 8, 7, 7)},
        {"RIBBONSYSTEMMENU", 0, CRect(0, 0, 80, 120), CRect(6, 18, 6, 29)},
    };
    for (const NinePart& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.name << " band " << c.band << " into " << c.dest.Width() << " x " << c.dest.Height());
        Canvas canvas(c.dest.right + 4, c.dest.bottom + 4, kBackground);
        Image(c.name)->DrawImagePart(canvas.dc(), c.dest, Source(c.name, c.band), Stated(c.name));
        EXPECT_TRUE(ShowsNinePart(canvas, c));
    }
}

TEST_F(ImageSetDrawing, DrawImageLeavesTheTransparentColourUnpaintedAndStretchedIgnoresMargins)
{
    const NinePart keyed{"ACCESSTAB", 2, CRect(3, 4, 103, 64), CRect(5, 10, 22, 10)};
    Canvas canvas(110, 70, kBackground);
    Image(keyed.name)->DrawImage(canvas.dc(), keyed.dest, Source(keyed.name, keyed.band), Stated(keyed.name), kMagenta);
    EXPECT_TRUE(ShowsNinePart(canvas, keyed, true));

    // An alpha image has no transparent colour: DrawImage is the nine-part drawing.
    const NinePart alpha{"TOOLBARBUTTONS22", 0, CRect(5, 5, 65, 45), CRect(8, 8, 8, 8)};
    Canvas alphaCanvas(70, 50, kBackground);
    Image(alpha.name)->DrawImage(alphaCanvas.dc(), alpha.dest, Source(alpha.name, 0), Stated(alpha.name), kMagenta);
    EXPECT_TRUE(ShowsNinePart(alphaCanvas, alpha));

    // Stretched: one piece, the band's own colours spread over the destination (12 pixels to 60: the
    // 3-pixel margins become 15).
    Canvas stretched(60, 60, kBackground);
    Image("TOOLTIPFRAME")->DrawImageStretched(stretched.dc(), CRect(0, 0, 60, 60), Source("TOOLTIPFRAME", 0));
    const struct
    {
        CPoint at;
        Piece piece;
    } probes[] = {{{30, 30}, Piece::Centre},
                  {{14, 30}, Piece::Left},
                  {{15, 30}, Piece::Centre},
                  {{30, 45}, Piece::Bottom},
                  {{50, 5}, Piece::TopRight}};
    for (const auto& probe : probes)
        EXPECT_EQ(vextest::Color(stretched.Rgb(probe.at.x, probe.at.y)),
                  vextest::Color(Dib(CodedPiece("TOOLTIPFRAME", 0, probe.piece))))
            << probe.at.x << ", " << probe.at.y;
}

TEST_F(ImageSetDrawing, OpaqueAlphaMakesTheTransparentColourClearAndEverythingElseOpaque)
{
    const NinePart keyed{"ACCESSTAB", 1, CRect(3, 4, 103, 64), CRect(5, 10, 22, 10)};
    CXTPOffice2007Image* pImage = Image(keyed.name);
    auto opaque = [&](const Canvas& canvas)
    {
        EXPECT_TRUE(ShowsNinePart(canvas, keyed, true));
        EXPECT_EQ(canvas.At(3, 4), kBackground) << "a magenta corner lets the background through";
        EXPECT_EQ(canvas.At(50, 30) >> 24, 255u) << "the rest is opaque";
    };

    Canvas byFlag(110, 70, kBackground);
    pImage->DrawImageWithAlpha(byFlag.dc(), keyed.dest, Source(keyed.name, 1), Stated(keyed.name), kMagenta,
                               XTP_OFFICE2007IMAGE_OPAQUEALPHA);
    opaque(byFlag);

    Canvas byWord(110, 70, kBackground);
    pImage->SetImageFlags(XTP_OFFICE2007IMAGE_OPAQUEALPHA);
    pImage->DrawImageWithAlpha(byWord.dc(), keyed.dest, Source(keyed.name, 1), Stated(keyed.name), kMagenta);
    opaque(byWord);

    // Without the flag it is DrawImage: the colours alone, alpha as the blit leaves it.
    Canvas plain(110, 70, kBackground), reference(110, 70, kBackground);
    pImage->DrawImageWithAlpha(plain.dc(), keyed.dest, Source(keyed.name, 1), Stated(keyed.name), kMagenta, 0);
    pImage->DrawImage(reference.dc(), keyed.dest, Source(keyed.name, 1), Stated(keyed.name), kMagenta);
    EXPECT_EQ(Pixels(plain.bitmap()), Pixels(reference.bitmap()));
}

// ---- mirroring ---------------------------------------------------------------------------------

struct MirrorCase
{
    const char* name;
    int band;
    CRect source; // band-relative; empty for the whole band
    CRect dest;
    CRect margins;
};

TEST_F(ImageSetDrawing, OnARightToLeftDCEveryImageShowsAsTheLeftToRightDrawingMirrored)
{
    const MirrorCase cases[] = {
        {"ACCESSTAB", 2, CRect(), CRect(3, 4, 103, 64), CRect(5, 10, 22, 10)},
        {"RIBBONGROUPSSCROLLLEFT", 1, CRect(), CRect(5, 2, 45, 62), CRect(4, 6, 3, 6)},
        // A part of a band: the second quarter of the status-bar switches, the progress chunk's edge.
        {"STATUSBARSWITCHES", 1, CRect(19, 0, 38, 20), CRect(10, 10, 50, 40), CRect(2, 2, 2, 2)},
        {"PROGRESSCHUNK", 0, CRect(8, 0, 12, 8), CRect(20, 5, 24, 25), CRect(0, 2, 0, 2)},
    };
    for (const MirrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPOffice2007Image* pImage = Image(c.name);
        CRect src = Source(c.name, c.band);
        if (!c.source.IsRectEmpty())
            src = CRect(c.source.left, src.top + c.source.top, c.source.right, src.top + c.source.bottom);
        Canvas ltr(120, 70, kBackground), rtl(120, 70, kBackground);
        ::SetLayout(rtl.hdc(), LAYOUT_RTL);
        for (int pass = 0; pass < 2; ++pass) // twice: the alpha pixels turn back and forth
        {
            ltr.Fill(kBackground);
            rtl.Fill(kBackground);
            pImage->DrawImage(ltr.dc(), c.dest, src, c.margins, kMagenta);
            pImage->DrawImage(rtl.dc(), c.dest, src, c.margins, kMagenta);
            int mismatches = 0;
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 120; ++x)
                    mismatches += rtl.Rgb(x, y) != ltr.Rgb(119 - x, y) ? 1 : 0;
            EXPECT_EQ(mismatches, 0) << "pass " << pass;
        }
        EXPECT_FALSE(Untouched(ltr));
    }
}

TEST_F(ImageSetDrawing, AnAlphaImageIsMirroredInPlaceForARightToLeftDCAndBackForALeftToRightOne)
{
    const DWORD columns[4] = {Argb(255, 200, 0, 0), Argb(255, 0, 200, 0), Argb(255, 0, 0, 200), Argb(255, 9, 9, 9)};
    PngSpec spec;
    spec.width = 4;
    spec.colorType = 6;
    for (DWORD p : columns)
        spec.samples.insert(spec.samples.end(), {BYTE(p >> 16), BYTE(p >> 8), BYTE(p), BYTE(p >> 24)});
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(
        RegisterResourceModule("imageset_mirror", {TestResource{"TEXTFILE", 0, Bytes{'['}, "OFFICE2007BLUE_INI"},
                                                   TestResource{"PNG", 0, WritePng(spec), "ROW"}})));
    CXTPOffice2007Image* pImage = Image("ROW");
    ASSERT_TRUE(pImage->IsAlphaImage());

    Canvas rtl(4, 1, kBackground);
    ::SetLayout(rtl.hdc(), LAYOUT_RTL);
    pImage->DrawImagePart(rtl.dc(), CRect(0, 0, 4, 1), pImage->GetSource(), CRect(0, 0, 0, 0));
    EXPECT_TRUE(pImage->IsMirrored());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(rtl.Rgb(x, 0), columns[3 - x] & 0x00FFFFFF) << x;

    Canvas ltr(4, 1, kBackground);
    pImage->DrawImagePart(ltr.dc(), CRect(0, 0, 4, 1), pImage->GetSource(), CRect(0, 0, 0, 0));
    EXPECT_FALSE(pImage->IsMirrored());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(ltr.Rgb(x, 0), columns[x] & 0x00FFFFFF) << x;
}

// ---- the part cache ----------------------------------------------------------------------------

// Sets the part cache's limit for a scope, then puts the default back.
class PartCacheLimit
{
public:
    explicit PartCacheLimit(size_t nBytes) { XTPOffice2007Images()->SetPartCacheLimit(nBytes); }
    ~PartCacheLimit() { XTPOffice2007Images()->SetPartCacheLimit(CXTPOffice2007PartCache::kDefaultLimit); }
    PartCacheLimit(const PartCacheLimit&) = delete;
    PartCacheLimit& operator=(const PartCacheLimit&) = delete;
};

// A background whose every pixel differs from its neighbours, so that a blend shows what it covers.
void FillPattern(Canvas& canvas)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.Raw(x, y) = Argb(255, BYTE(x * 37 + y), BYTE(y * 53 + x * 3), BYTE((x + y) * 11));
}

int CountDiffering(const Canvas& a, const Canvas& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return n;
}

TEST_F(ImageSetDrawing, APartFromTheCacheShowsWhatItsPiecesShowWhereverTheDCPutsAndClipsIt)
{
    enum class Draw
    {
        Part,       // DrawImagePart
        Keyed,      // DrawImage with magenta left out (an image without alpha goes through a buffer)
        OpaqueAlpha // DrawImageWithAlpha, magenta clear and the rest opaque
    };
    struct Case
    {
        const char* name;
        int band;
        CRect dest;
        Draw how;
    };
    const Case cases[] = {
        // Translucent corners, the centre stretched both ways.
        {"TOOLBARBUTTONS22", 3, CRect(5, 5, 65, 45), Draw::Part},
        {"TOOLBARBUTTONS22", 1, CRect(1, 1, 16, 16), Draw::Part}, // margins shrunk to the destination
        {"RIBBONSYSTEMMENU", 0, CRect(0, 0, 80, 120), Draw::Part},
        {"RIBBONGROUPSSCROLLLEFT", 1, CRect(5, 2, 17, 62), Draw::Part}, // as wide as the source
        // Keyed images: their magenta corners left out, or made clear.
        {"ACCESSTAB", 2, CRect(3, 4, 103, 64), Draw::Keyed},
        {"ACCESSTAB", 2, CRect(3, 4, 103, 64), Draw::OpaqueAlpha},
        {"ACCESSTAB", 1, CRect(0, 0, 40, 50), Draw::Keyed},
    };
    // The DC as it comes; moved by its viewport origin and clipped to an L.
    auto prepare = [](Canvas& canvas, bool bMoved)
    {
        FillPattern(canvas);
        if (!bMoved)
            return;
        ::SetViewportOrgEx(canvas.hdc(), 3, -2, nullptr);
        HRGN hClip = ::CreateRectRgn(0, 0, canvas.width(), canvas.height() / 2);
        HRGN hFoot = ::CreateRectRgn(0, 0, canvas.width() / 3, canvas.height());
        ::CombineRgn(hClip, hClip, hFoot, RGN_OR);
        ::SelectClipRgn(canvas.hdc(), hClip);
        ::DeleteObject(hClip);
        ::DeleteObject(hFoot);
    };
    for (bool bMoved : {false, true})
    {
        auto draw = [&](const Case& c, Canvas& canvas)
        {
            prepare(canvas, bMoved);
            CXTPOffice2007Image* pImage = Image(c.name);
            const CRect src = Source(c.name, c.band), margins = Stated(c.name);
            if (c.how == Draw::Part)
                pImage->DrawImagePart(canvas.dc(), c.dest, src, margins);
            else if (c.how == Draw::Keyed)
                pImage->DrawImage(canvas.dc(), c.dest, src, margins, kMagenta);
            else
                pImage->DrawImageWithAlpha(canvas.dc(), c.dest, src, margins, kMagenta,
                                           XTP_OFFICE2007IMAGE_OPAQUEALPHA);
        };
        auto canvasFor = [](const Case& c)
        { return std::make_unique<Canvas>(c.dest.right + 6, c.dest.bottom + 6, kBackground); };
        // Every case drawn in pieces first; then from the cache, where the entries of all of them meet.
        std::vector<std::unique_ptr<Canvas>> pieces;
        {
            PartCacheLimit none(0);
            for (const Case& c : cases)
                draw(c, *pieces.emplace_back(canvasFor(c)));
            EXPECT_EQ(XTPOffice2007Images()->GetCachedPartCount(), 0);
        }
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(::testing::Message() << c.name << " band " << c.band << " drawn " << int(c.how)
                                              << (bMoved ? ", moved and clipped" : ""));
            const auto pFirst = canvasFor(c), pAgain = canvasFor(c);
            Canvas &first = *pFirst, &again = *pAgain;
            draw(c, first);
            const int nKept = XTPOffice2007Images()->GetCachedPartCount();
            EXPECT_GE(nKept, 1);
            draw(c, again);
            EXPECT_EQ(XTPOffice2007Images()->GetCachedPartCount(), nKept) << "drawn from the entry";
            EXPECT_EQ(CountDiffering(first, *pieces[i]), 0);
            EXPECT_EQ(CountDiffering(again, *pieces[i]), 0);
        }
    }
}

TEST_F(ImageSetDrawing, ThePartCacheKeepsWithinItsLimitServesOnlyLeftToRightDCsAndEmptiesWithTheSet)
{
    CXTPOffice2007Image* pImage = Image("TOOLBARBUTTONS22");
    const CRect src = Source("TOOLBARBUTTONS22", 0), margins = Stated("TOOLBARBUTTONS22");
    const size_t nLimit = 40000;
    PartCacheLimit limit(nLimit);
    // Forty sizes of 1,600 to 6,240 bytes: the oldest go as new ones come.
    for (int i = 0; i < 40; ++i)
    {
        const NinePart c{"TOOLBARBUTTONS22", 0, CRect(2, 2, 22 + i / 2, 22 + (i + 1) / 2), margins};
        Canvas canvas(c.dest.right + 2, c.dest.bottom + 2, kBackground);
        pImage->DrawImagePart(canvas.dc(), c.dest, src, margins);
        ASSERT_TRUE(ShowsNinePart(canvas, c)) << i;
        ASSERT_LE(XTPOffice2007Images()->GetCachedPartBytes(), nLimit) << i;
    }
    const int nKept = XTPOffice2007Images()->GetCachedPartCount();
    EXPECT_GE(nKept, 6);
    EXPECT_LT(nKept, 40);

    // A part larger than a quarter of the limit is drawn but not kept; so is any part on a
    // right-to-left DC or in another mapping mode.
    const NinePart large{"TOOLBARBUTTONS22", 0, CRect(0, 0, 100, 101), margins};
    Canvas canvas(104, 104, kBackground);
    pImage->DrawImagePart(canvas.dc(), large.dest, src, margins);
    EXPECT_TRUE(ShowsNinePart(canvas, large));
    Canvas rtl(30, 30, kBackground), twips(30, 30, kBackground);
    ::SetLayout(rtl.hdc(), LAYOUT_RTL);
    pImage->DrawImagePart(rtl.dc(), CRect(0, 0, 25, 25), src, margins);
    ::SetMapMode(twips.hdc(), MM_ANISOTROPIC);
    pImage->DrawImagePart(twips.dc(), CRect(0, 0, 26, 25), src, margins);
    EXPECT_FALSE(Untouched(rtl));
    EXPECT_FALSE(Untouched(twips));
    EXPECT_EQ(XTPOffice2007Images()->GetCachedPartCount(), nKept);

    // The set's images go, and their parts with them.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(CodedSetModule()));
    EXPECT_EQ(XTPOffice2007Images()->GetCachedPartCount(), 0);
    EXPECT_EQ(XTPOffice2007Images()->GetCachedPartBytes(), 0u);
}

TEST_F(ImageSetDrawing, AnImageLoadedAgainIsNeverDrawnFromItsOldPixelsParts)
{
    auto png = [](DWORD pixel)
    {
        PngSpec spec;
        spec.width = 2;
        spec.height = 2;
        spec.colorType = 6;
        for (int i = 0; i < 4; ++i)
            spec.samples.insert(spec.samples.end(), {BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel), 255});
        return WritePng(spec);
    };
    HMODULE hModule =
        RegisterResourceModule("imageset_reload", {TestResource{"PNG", 0, png(Argb(255, 200, 0, 0)), "RED"},
                                                   TestResource{"PNG", 0, png(Argb(255, 0, 0, 200)), "BLUE"}});
    CXTPOffice2007Image image(XTPOffice2007Images());
    Canvas canvas(8, 8, kBackground);
    for (const auto& [name, pixel] : {std::pair{"RED", Argb(255, 200, 0, 0)}, std::pair{"BLUE", Argb(255, 0, 0, 200)}})
    {
        ASSERT_TRUE(image.LoadFromResource(hModule, name));
        image.DrawImagePart(canvas.dc(), CRect(1, 1, 7, 7), image.GetSource(), CRect(0, 0, 0, 0));
        EXPECT_EQ(canvas.Rgb(4, 4), pixel & 0x00FFFFFF) << name;
    }
}

// ---- what is not drawn -------------------------------------------------------------------------

TEST_F(ImageSetDrawing, MarginsWiderThanTheSourceDrawNothingUnlessSourceAndDestinationWidthsMatch)
{
    CXTPOffice2007Image* pImage = Image("ACCESSTAB");
    const CRect src = Source("ACCESSTAB", 1), margins(30, 0, 30, 0);
    Canvas wide(110, 30, kBackground);
    pImage->DrawImagePart(wide.dc(), CRect(2, 2, 102, 26), src, margins);
    EXPECT_TRUE(Untouched(wide)) << "a centre of -20 pixels would be drawn mirrored";

    Canvas same(50, 30, kBackground);
    pImage->DrawImagePart(same.dc(), CRect(2, 2, 42, 26), src, margins);
    EXPECT_TRUE(ShowsNinePart(same, {"ACCESSTAB", 1, CRect(2, 2, 42, 26), CRect(0, 0, 0, 0)}))
        << "as wide as the source, the margins drop first";
}

TEST_F(ImageSetDrawing, EmptyDestinationsAndSourcesDrawNothingWhateverTheMargins)
{
    CXTPOffice2007Image* pImage = Image("TOOLBARBUTTONS22");
    const CRect src = Source("TOOLBARBUTTONS22", 0);
    const CRect dests[] = {CRect(10, 10, 50, 10), CRect(10, 10, 10, 50), CRect(50, 10, 10, 40), CRect(10, 40, 50, 10)};
    const CRect margins[] = {CRect(0, 0, 0, 0), CRect(8, 8, 8, 8)};
    for (const CRect& dest : dests)
        for (const CRect& m : margins)
        {
            Canvas canvas(60, 60, kBackground);
            pImage->DrawImagePart(canvas.dc(), dest, src, m);
            pImage->DrawImage(canvas.dc(), dest, src, m, kMagenta);
            pImage->DrawImageWithAlpha(canvas.dc(), dest, src, m, kMagenta, XTP_OFFICE2007IMAGE_OPAQUEALPHA);
            EXPECT_TRUE(Untouched(canvas))
                << dest.left << "," << dest.top << "," << dest.right << "," << dest.bottom << " margins " << m.left;
        }

    const CRect sources[] = {CRect(0, 0, 0, 22), CRect(0, 80, 22, 100), CRect(-1, 0, 22, 22), CRect(0, 0, 23, 22),
                             CRect(0, 0, 22, 22)};
    Canvas canvas(60, 60, kBackground);
    for (size_t i = 0; i + 1 < std::size(sources); ++i)
        pImage->DrawImagePart(canvas.dc(), CRect(0, 0, 40, 40), sources[i], CRect(8, 8, 8, 8));
    EXPECT_TRUE(Untouched(canvas)) << "an empty source, or one reaching outside the image";
    pImage->DrawImagePart(canvas.dc(), CRect(0, 0, 40, 40), CRect(0, 0, 22, 22), CRect(12, 12, 0, 12));
    EXPECT_TRUE(Untouched(canvas)) << "top + bottom above the source height";
}

TEST_F(ImageSetDrawing, ImagesWiderOrTallerThan512AreNotDrawnAndBandsSplitTheHeight)
{
    auto png = [](int cx, int cy)
    {
        PngSpec spec;
        spec.width = cx;
        spec.height = cy;
        spec.colorType = 6;
        for (int i = 0; i < cx * cy; ++i)
            spec.samples.insert(spec.samples.end(), {1, 2, 3, 255});
        return WritePng(spec);
    };
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(RegisterResourceModule(
        "imageset_sizes",
        {TestResource{"TEXTFILE", 0, Bytes{';'}, "OFFICE2007BLUE_INI"}, TestResource{"PNG", 0, png(4, 513), "TALL"},
         TestResource{"PNG", 0, png(513, 4), "WIDE"}, TestResource{"PNG", 0, png(4, 512), "HIGHEST"},
         TestResource{"PNG", 0, png(5, 30), "THIRTY"}})));

    for (const char* name : {"TALL", "WIDE"})
    {
        Canvas canvas(8, 8, kBackground);
        Image(name)->DrawImagePart(canvas.dc(), CRect(0, 0, 8, 8), CRect(0, 0, 4, 4), CRect(0, 0, 0, 0));
        EXPECT_TRUE(Untouched(canvas)) << name;
    }
    Canvas canvas(8, 8, kBackground);
    Image("HIGHEST")->DrawImagePart(canvas.dc(), CRect(0, 0, 8, 8), CRect(0, 0, 4, 4), CRect(0, 0, 0, 0));
    EXPECT_EQ(canvas.Rgb(7, 7), DWORD(0x010203));

    CXTPOffice2007Image* pThirty = Image("THIRTY");
    EXPECT_EQ(pThirty->GetSource(1, 3), CRect(0, 10, 5, 20));
    EXPECT_EQ(pThirty->GetSource(), CRect(0, 0, 5, 30));
    EXPECT_EQ(pThirty->GetSource(2, 4), CRect(0, 14, 5, 21)) << "bands of height / count, whole pixels";
    EXPECT_EQ(pThirty->GetSource(0, 0), CRect(0, 0, 0, 0));
    EXPECT_EQ(CXTPOffice2007Image(XTPOffice2007Images()).GetSource(1, 3), CRect(0, 0, 0, 0)) << "no image";
}

} // namespace
