// Text speed: DrawText of a 60-character line with the font's glyphs cached (warm) and with a font
// never drawn before (cold), and TextOut of a short menu label, beside the floor: the same
// glyphs rendered once by FreeType (monochrome, as the drawing layer renders them) and then only
// blitted into 32-bit pixels.
#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <vector>

namespace
{

constexpr int kTextW = 800, kTextH = 40;
const char* const kLine = "The quick brown fox jumps over the lazy dog, 0123456789 ABCD";
const char* const kFaceFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

struct TextTarget
{
    HBITMAP bmp = CreateBitmap(kTextW, kTextH, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    TextTarget() { SetBkMode(dc, TRANSPARENT); }
    ~TextTarget()
    {
        SelectObject(dc, oldBmp);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
};

HFONT Tahoma(int height, int weight = FW_NORMAL, BYTE charSet = DEFAULT_CHARSET)
{
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, charSet, 0, 0, 0, 0, "Tahoma");
}

void DrawText60Chars(benchmark::State& state)
{
    TextTarget t;
    HFONT font = Tahoma(-13);
    HGDIOBJ old = SelectObject(t.dc, font);
    RECT r{0, 0, kTextW, kTextH};
    DrawText(t.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER); // warm the glyph cache
    for (auto _ : state)
    {
        DrawText(t.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER);
        benchmark::ClobberMemory();
    }
    SelectObject(t.dc, old);
    DeleteObject(font);
}
BENCHMARK(DrawText60Chars)->Unit(benchmark::kMicrosecond);

// Every iteration draws with a font no earlier iteration used, in this run or an earlier repetition
// (the weights below semi-bold and the character sets each make a font of their own on the same face
// file), so the face is opened and every glyph rendered anew.
void DrawText60CharsCold(benchmark::State& state)
{
    TextTarget t;
    RECT r{0, 0, kTextW, kTextH};
    static int i = 0;
    for (auto _ : state)
    {
        HFONT font = Tahoma(-13, 1 + i % 500, BYTE(100 + i / 500));
        ++i;
        HGDIOBJ old = SelectObject(t.dc, font);
        DrawText(t.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER);
        SelectObject(t.dc, old);
        DeleteObject(font);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawText60CharsCold)->Iterations(400)->Unit(benchmark::kMicrosecond);

void TextOutFile(benchmark::State& state)
{
    TextTarget t;
    HFONT font = Tahoma(-11);
    HGDIOBJ old = SelectObject(t.dc, font);
    TextOut(t.dc, 4, 4, "File", 4);
    for (auto _ : state)
    {
        TextOut(t.dc, 4, 4, "File", 4);
        benchmark::ClobberMemory();
    }
    SelectObject(t.dc, old);
    DeleteObject(font);
}
BENCHMARK(TextOutFile)->Unit(benchmark::kMicrosecond);

// The floor: FreeType's monochrome glyphs of the line, rendered once and kept, then each one's set
// bits written into 32-bit pixels along the baseline.
struct CachedGlyph
{
    int left, top, width, rows, pitch, advance;
    std::vector<uint8_t> bits;
};

void FreeTypeCachedBlit60Chars(benchmark::State& state)
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, kFaceFile, 0, &face) != 0)
    {
        state.SkipWithError("no FreeType face");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, 13);
    std::vector<CachedGlyph> glyphs;
    for (const char* p = kLine; *p; ++p)
    {
        FT_Load_Char(face, FT_ULong(*p), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
        const FT_GlyphSlot g = face->glyph;
        CachedGlyph c{g->bitmap_left,
                      g->bitmap_top,
                      int(g->bitmap.width),
                      int(g->bitmap.rows),
                      g->bitmap.pitch,
                      int((g->advance.x + 32) >> 6),
                      {}};
        c.bits.assign(g->bitmap.buffer, g->bitmap.buffer + size_t(c.rows) * size_t(std::abs(c.pitch)));
        glyphs.push_back(std::move(c));
    }
    std::vector<uint32_t> pixels(size_t(kTextW) * kTextH);
    const int baseline = 25;
    for (auto _ : state)
    {
        int pen = 0;
        for (const CachedGlyph& g : glyphs)
        {
            for (int y = 0; y < g.rows; ++y)
            {
                uint32_t* row = pixels.data() + size_t(baseline - g.top + y) * kTextW + pen + g.left;
                const uint8_t* bits = g.bits.data() + size_t(y) * size_t(g.pitch);
                for (int x = 0; x < g.width; ++x)
                    if (bits[x >> 3] & (0x80 >> (x & 7)))
                        row[x] = 0x00102030;
            }
            pen += g.advance;
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}
BENCHMARK(FreeTypeCachedBlit60Chars)->Unit(benchmark::kMicrosecond);

} // namespace
