// Text: font creation, metrics, extents, TextOut/ExtTextOut, tabbed text, font enumeration.
//
// 8-bit text is UTF-8 (a byte that does not start a valid sequence stands for itself as Latin-1);
// counts and positions reported for 8-bit strings are in characters. Extents are the sums of the
// advances plus the character extra, without kerning. Escapement rotates text about its reference
// point, counter-clockwise in tenths of a degree; multiples of 900 are exact, other angles map each
// pixel to its nearest rotated position.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace plat
{

// A negative len means s runs up to its NUL, which is why the reserve then measures it with
// strlen. Each decoded character becomes one wchar_t, with no surrogate pairs, so the result's
// size is the character count that the 8-bit entry points pass on.
std::wstring Utf8ToWide(const char* s, int len)
{
    std::wstring out;
    // Never more characters than bytes: one allocation.
    out.reserve(!s ? 0 : len < 0 ? std::strlen(s) : size_t(len));
    ForEachUtf8(s, len, [&](char32_t c) { out.push_back(wchar_t(c)); });
    return out;
}

// Takes each wchar_t as a whole code point and does not join surrogate pairs. U+20AC, for example,
// takes the three-byte branch: 0x20AC >> 12 is 2, giving E2, the middle six bits give 82 and the
// low six give AC.
std::string WideToUtf8(const std::wstring& w)
{
    std::string out;
    for (wchar_t wc : w)
    {
        auto c = uint32_t(wc);
        if (c < 0x80)
        {
            out.push_back(char(c));
        }
        else if (c < 0x800)
        {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
        else
        {
            // Caps the value at the last Unicode code point, so the lead byte is F4 at most. A
            // wchar_t that is negative becomes a huge unsigned number above and ends here too.
            c = std::min<uint32_t>(c, 0x10FFFF);
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Looks for the realised font in three places: the DC's own pointer, then the font object's weak
// pointer shared by DCs that select it, then RealizeFont. A pointer already set in the DC is used
// without comparing it to dc.st.font, so code that changes the font must clear it. The returned
// reference is good for as long as the caller keeps hold.
FontInstance& DcFont(DcObject& dc, std::shared_ptr<FontInstance>& hold)
{
    if (!dc.st.fontInstance)
    {
        FontObject* f = dc.st.font.get();
        if (!f)
        {
            dc.st.fontInstance = RealizeFont(LOGFONTW{});
        }
        else
        {
            {
                // The font object does not own the instance, so lock() yields null once its last
                // user has let go, and the font is then realised again below.
                std::lock_guard<ShortLock> g(f->realizedLock);
                dc.st.fontInstance = f->realized.lock();
            }
            if (!dc.st.fontInstance)
            {
                // Realised outside the lock (it may load a face); two threads doing so at once get
                // the font cache's one instance.
                dc.st.fontInstance = RealizeFont(f->lf);
                std::lock_guard<ShortLock> g(f->realizedLock);
                f->realized = dc.st.fontInstance;
            }
        }
    }
    // A second owner for the caller: the instance survives even if the DC drops its own pointer
    // while the reference is in use.
    hold = dc.st.fontInstance;
    return *hold;
}

namespace
{

// The pen's move after character i: the caller's spacing, else the glyph's advance.
int AdvanceAt(const DcObject& dc, FontInstance& f, std::wstring_view text, const INT* dx, size_t i)
{
    // With a spacing array the character extra is not added, and dx must have an entry for each
    // wide character of text.
    return dx ? dx[i] : f.Advance(char32_t(text[i])) + dc.st.charExtra;
}

// Rotated text, and any text when the generic raster path is asked for: the run is rasterised into
// a mask over its frame (u0, v0 from the reference point x, y), which lands as a region. Kept out of
// DrawTextRun, whose upright path every caption takes between other drawing.
[[gnu::noinline]] void DrawMaskedRun(DcObject& dc, FontInstance& font, int x, int y, UINT options, const RECT* rect,
                                     std::wstring_view text, const INT* dx, int width, int u0, int v0, int esc)
{
    const LOGFONTW& lf = dc.st.font->lf;
    const TEXTMETRICW& tm = font.tm;
    auto advance = [&](size_t i) { return AdvanceAt(dc, font, text, dx, i); };
    // A caller's spacing can add up to a negative width. Clamped to zero, it gives an empty mask
    // instead of a huge allocation.
    int mw = std::max(width, 0), mh = tm.tmHeight;
    std::vector<uint8_t> mask(size_t(mw) * mh, 0);
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const GlyphBitmap& g = font.Glyph(char32_t(text[i]));
        for (int gy = 0; gy < g.height; ++gy)
        {
            // g.top counts rows from the baseline up to the glyph's first row. With an ascent of
            // 12 and a top of 9 the glyph starts in mask row 3. Rows and columns outside the frame
            // are dropped.
            int my = tm.tmAscent - g.top + gy;
            if (my < 0 || my >= mh)
                continue;
            for (int gx = 0; gx < g.width; ++gx)
            {
                int mx = pen + g.left + gx;
                if (mx >= 0 && mx < mw && g.bits[size_t(gy) * g.width + gx])
                    mask[size_t(my) * mw + mx] = 1;
            }
        }
        pen += advance(i);
    }
    // Underline and strikeout go into the mask too, across the full run width, so they rotate and
    // clip together with the glyphs.
    auto line = [&](int top)
    {
        for (int t = 0; t < font.lineThickness; ++t)
            if (top + t >= 0 && top + t < mh)
                std::fill_n(mask.begin() + size_t(top + t) * mw, mw, uint8_t(1));
    };
    if (lf.lfUnderline)
        line(tm.tmAscent + font.underlineTop);
    if (lf.lfStrikeOut)
        line(tm.tmAscent - font.strikeTop);

    // Place the frame on the surface. Unrotated text goes through the DC's mapping as a box, so
    // mirrored DCs place it mirrored with its glyphs upright.
    POINT ref = dc.ToDevice(x, y);
    RECT box{};
    std::vector<std::vector<std::pair<int, int>>> rows;
    Region shape;
    if (esc == 0)
    {
        // The box comes back in device coordinates; adding dc.origin below turns them into surface
        // coordinates, which the region is built in.
        box = dc.ToDeviceRect(x + u0, y + v0, x + u0 + mw, y + v0 + mh);
        rows.resize(size_t(mh));
        for (int my = 0; my < mh; ++my)
            for (int mx = 0; mx < mw; ++mx)
                if (mask[size_t(my) * mw + mx])
                {
                    int sx = box.left + mx + dc.origin.x;
                    // Joins neighbouring pixels into one half-open span: pixels 3, 4 and 5 grow
                    // from (3,4) to (3,5) to (3,6).
                    if (!rows[size_t(my)].empty() && rows[size_t(my)].back().second == sx)
                        rows[size_t(my)].back().second = sx + 1;
                    else
                        rows[size_t(my)].emplace_back(sx, sx + 1);
                }
        shape = Region::FromSpans(box.top + dc.origin.y, rows);
        // With ETO_OPAQUE the caller's rectangle has already been filled, so the run's own
        // background is painted only without it.
        if (dc.st.bkMode == OPAQUE && !(options & ETO_OPAQUE))
            FillDeviceRect(dc, box, SolidPaint(dc, dc.st.bkColor), 0xF0);
    }
    else
    {
        double a = esc * M_PI / 1800.0;
        double ca = std::cos(a), sa = std::sin(a);
        // cos and sin of a multiple of 90 degrees come out a hair off 0 or 1. Rounding them makes
        // these turns exact, so floor below cannot push a pixel into the neighbouring row or
        // column.
        if (esc % 900 == 0)
        {
            ca = std::lround(ca);
            sa = std::lround(sa);
        }
        // Ordered by surface row, so the first and last keys give the top and the height of the
        // region.
        std::map<int, std::vector<std::pair<int, int>>> byRow;
        for (int my = 0; my < mh; ++my)
            for (int mx = 0; mx < mw; ++mx)
            {
                if (!mask[size_t(my) * mw + mx])
                    continue;
                // Pixel centre in the frame, rotated counter-clockwise on screen (y down).
                double u = u0 + mx + 0.5, v = v0 + my + 0.5;
                // At 900, ca is 0 and sa is 1: the centre (10.5, 0.5) goes to px 0.5, py -10.5, so
                // text that ran right now runs up.
                double px = u * ca + v * sa, py = -u * sa + v * ca;
                // floor rounds down on both sides of zero, where a plain cast would pull negative
                // coordinates toward zero and double up a row or column there.
                int sx = int(std::floor(ref.x + px)) + dc.origin.x, sy = int(std::floor(ref.y + py)) + dc.origin.y;
                // Pixels arrive in mask order, so a row's spans need not be sorted by x, and at
                // odd angles two mask pixels can land on the same spot.
                byRow[sy].emplace_back(sx, sx + 1);
            }
        if (!byRow.empty())
        {
            // FromSpans takes one list per row starting at top. Rows that received no pixel keep
            // an empty list, so the index still matches the row.
            int top = byRow.begin()->first;
            rows.resize(size_t(byRow.rbegin()->first - top + 1));
            for (auto& [ry, spans] : byRow)
                rows[size_t(ry - top)] = std::move(spans);
            shape = Region::FromSpans(top, rows);
        }
    }
    // Both sides of the intersection have to be in surface coordinates, hence the extra conversion
    // of the clipping rectangle.
    if (rect && (options & ETO_CLIPPED))
        shape = shape.Intersect(DeviceToSurface(dc, dc.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom)));
    FillRegion(dc, shape, SolidPaint(dc, dc.st.textColor), 0xF0);
}

} // namespace

// The result has one entry per wide character, so its indexes line up with the text and with the
// caller's position arrays.
std::vector<int> Advances(DcObject& dc, FontInstance& f, std::wstring_view text, const INT* dx)
{
    std::vector<int> adv(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        adv[i] = AdvanceAt(dc, f, text, dx, i);
    return adv;
}

// Measures the run first and hands font and width to the overload below, for callers that have
// neither at hand. hold keeps the font alive until the drawing is done.
bool DrawTextRun(DcObject& dc, int x, int y, UINT options, const RECT* rect, std::wstring_view text, const INT* dx)
{
    if (!dc.Target())
        return false;
    std::shared_ptr<FontInstance> hold;
    FontInstance& font = DcFont(dc, hold);
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += AdvanceAt(dc, font, text, dx, i);
    return DrawTextRun(dc, font, x, y, options, rect, text, dx, width);
}

// width must be the sum of the advances for this font, text and dx. Alignment, the current
// position, the opaque background and the frame that glyphs are cut to are all derived from it, so
// too small a value cuts off the end of the run.
bool DrawTextRun(DcObject& dc, FontInstance& font, int x, int y, UINT options, const RECT* rect, std::wstring_view text,
                 const INT* dx, int width)
{
    // The fills and the glyph painter below bring the pixels in (a first opaque fill covers them).
    if (!dc.Target())
        return false;
    const LOGFONTW& lf = dc.st.font->lf;
    const TEXTMETRICW& tm = font.tm;
    auto advance = [&](size_t i) { return AdvanceAt(dc, font, text, dx, i); };
    UINT align = dc.st.textAlign;
    // In this mode the caller's x and y are ignored and the DC's current position is the reference
    // point.
    if (align & TA_UPDATECP)
    {
        x = dc.st.curPos.x;
        y = dc.st.curPos.y;
    }
    // The text's frame: u along the baseline direction, v down across it, from the reference point.
    int u0 = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_CENTER) == TA_RIGHT ? -width : 0;
    // The alignment values share bits (TA_CENTER contains TA_RIGHT's, TA_BASELINE contains
    // TA_BOTTOM's), so the whole field is masked and compared. With an ascent of 12, baseline
    // alignment gives v0 = -12, which puts the baseline itself at y.
    int v0 = (align & TA_BASELINE) == TA_BASELINE ? -tm.tmAscent
             : (align & TA_BASELINE) == TA_BOTTOM ? -tm.tmHeight
                                                  : 0;
    // Left-aligned text moves the position right by its width, right-aligned text moves it left,
    // and centred text leaves it. x and y were read above, so this does not shift the run being
    // drawn.
    if (align & TA_UPDATECP)
        dc.st.curPos.x += (align & TA_CENTER) == TA_RIGHT ? -width : (align & TA_CENTER) == TA_CENTER ? 0 : width;

    // ETO_OPAQUE fills the rectangle with the background colour, as FillSolidRect relies on.
    if (rect && (options & ETO_OPAQUE))
        FillDeviceRect(dc, dc.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom),
                       SolidPaint(dc, dc.st.bkColor), 0xF0);
    // Must stay after the fill: a call with ETO_OPAQUE and no text is a plain rectangle fill.
    if (text.empty())
        return true;

    // Brings the angle into 0..3599, since % keeps the sign in C++: -900 becomes 2700, and 3600
    // becomes 0 and counts as upright.
    int esc = ((lf.lfEscapement % 3600) + 3600) % 3600;
    if (esc == 0 && !GenericRaster())
    {
        // Upright text: each glyph's runs go straight into the destination rows, cut to the run's
        // frame (what the mask below covers), the clipping rectangle and the DC's clip.
        const int mw = std::max(width, 0), mh = tm.tmHeight;
        const RECT box = dc.ToDeviceRect(x + u0, y + v0, x + u0 + mw, y + v0 + mh);
        // Only the corner comes from the mapped box; the size is the unmapped width and height.
        // Glyphs are thus laid out left to right, pixel for pixel, even when the DC is mirrored.
        const RECT frame = DeviceToSurface(dc, {box.left, box.top, box.left + mw, box.top + mh});
        if (dc.st.bkMode == OPAQUE && !(options & ETO_OPAQUE))
            FillDeviceRect(dc, box, SolidPaint(dc, dc.st.bkColor), 0xF0);
        RECT limit = frame;
        if (rect && (options & ETO_CLIPPED))
            limit = IntersectRects(
                limit, DeviceToSurface(dc, dc.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom)));
        // The painter receives the limit as well as the DC, and its Box() is what the loop below
        // tests glyphs against before rendering them.
        ClipPainter ink(dc, SolidPaint(dc, dc.st.textColor), 0xF0, &limit);
        const RECT& reach = ink.Box();
        // The pen runs in surface coordinates from here on, unlike the mask path, where it starts
        // at 0.
        int pen = frame.left;
        for (size_t i = 0; i < text.size(); ++i)
        {
            // A glyph that cannot reach the clip is not rendered: at the largest sizes rendering
            // costs far more than anything else here.
            const GlyphExtent& e = font.Extent(char32_t(text[i]));
            const int ex = pen + e.left, ey = frame.top + tm.tmAscent - e.top;
            // The skip is taken only when the extent is marked bounded; otherwise the glyph is
            // rendered and left to the painter to cut. Empty glyphs such as blanks can leave here
            // too.
            if (e.bounded && (ex >= reach.right || ex + e.width <= reach.left || ey >= reach.bottom ||
                              ey + e.height <= reach.top || e.width <= 0 || e.height <= 0))
            {
                // A skipped glyph still moves the pen, or the characters after it would shift
                // left.
                pen += advance(i);
                continue;
            }
            const GlyphBitmap& g = font.Glyph(char32_t(text[i]));
            const int gx = pen + g.left, gy = frame.top + tm.tmAscent - g.top;
            for (const GlyphBitmap::Run& r : g.runs)
                ink.Span(gy + r.y, gx + r.x0, gx + r.x1);
            pen += advance(i);
        }
        auto line = [&](int top)
        {
            // Cuts the line to the frame's rows. With a height of 15, a top of 14 and a thickness
            // of 2, only row 14 is drawn.
            const int t0 = std::max(top, 0), t1 = std::min(top + font.lineThickness, mh);
            if (t0 < t1)
                ink.Rect({frame.left, frame.top + t0, frame.right, frame.top + t1});
        };
        if (lf.lfUnderline)
            line(tm.tmAscent + font.underlineTop);
        if (lf.lfStrikeOut)
            line(tm.tmAscent - font.strikeTop);
        return true;
    }

    DrawMaskedRun(dc, font, x, y, options, rect, text, dx, width, u0, v0, esc);
    return true;
}

} // namespace plat

using namespace plat;

namespace
{

// The two structures have the same layout up to the face name, so that part is copied whole. The
// name is converted separately, and strnlen copes with one that fills its array without a NUL. As
// w starts zeroed and at most LF_FACESIZE - 1 characters are copied, the result is terminated.
LOGFONTW WideLogFont(const LOGFONTA& a)
{
    LOGFONTW w{};
    std::memcpy(&w, &a, offsetof(LOGFONTA, lfFaceName));
    std::wstring face = Utf8ToWide(a.lfFaceName, int(strnlen(a.lfFaceName, LF_FACESIZE)));
    std::wcsncpy(w.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return w;
}

// The fields before tmFirstChar match in both structures and are copied as a block. The four
// character fields shrink to a byte, so they are capped: 0x2022 becomes 255, where a bare cast
// would give 0x22, an unrelated character.
void NarrowTextMetric(const TEXTMETRICW& w, TEXTMETRICA& a)
{
    std::memcpy(&a, &w, offsetof(TEXTMETRICA, tmFirstChar));
    a.tmFirstChar = BYTE(std::min<WCHAR>(w.tmFirstChar, 255));
    a.tmLastChar = BYTE(std::min<WCHAR>(w.tmLastChar, 255));
    a.tmDefaultChar = BYTE(std::min<WCHAR>(w.tmDefaultChar, 255));
    a.tmBreakChar = BYTE(std::min<WCHAR>(w.tmBreakChar, 255));
    a.tmItalic = w.tmItalic;
    a.tmUnderlined = w.tmUnderlined;
    a.tmStruckOut = w.tmStruckOut;
    a.tmPitchAndFamily = w.tmPitchAndFamily;
    a.tmCharSet = w.tmCharSet;
}

// A negative count means the string runs to its NUL; a null pointer gives an empty string whatever
// the count.
std::wstring Text(LPCWSTR s, int c)
{
    if (!s)
        return {};
    return c < 0 ? std::wstring(s) : std::wstring(s, size_t(c));
}

SIZE Extent(DcObject& dc, const std::wstring& text)
{
    std::shared_ptr<FontInstance> hold;
    FontInstance& f = DcFont(dc, hold);
    int w = 0;
    for (int a : Advances(dc, f, text, nullptr))
        w += a;
    return {w, f.tm.tmHeight};
}

// Expands tabs for TabbedTextOut and GetTabbedTextExtent; returns the extent and, when drawing,
// draws each tab-free piece.
SIZE TabbedRun(DcObject& dc, int x, int y, const std::wstring& text, int nTabs, const INT* tabs, int origin, bool draw)
{
    std::shared_ptr<FontInstance> hold;
    FontInstance& f = DcFont(dc, hold);
    // Tabs stop every eight average character widths unless the caller passes exactly one positive
    // stop, which then serves as the repeating interval.
    int defTab = 8 * f.tm.tmAveCharWidth;
    if (nTabs == 1 && tabs && tabs[0] > 0)
        defTab = tabs[0];
    // Distance of the pen from x, not an absolute position; it is also the width returned at the
    // end.
    int pos = 0;
    size_t start = 0;
    // Goes one step past the last character so that the piece after the final tab is drawn and
    // measured as well.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != L'\t')
            continue;
        std::wstring piece = text.substr(start, i - start);
        if (draw && !piece.empty())
            DrawTextRun(dc, x + pos, y, 0, nullptr, piece, nullptr);
        pos += Extent(dc, piece).cx;
        if (i < text.size())
        {
            // The next stop right of the pen, counted from the tab origin.
            int abs = x + pos - origin;
            int next = -1;
            if (nTabs > 1 && tabs)
            {
                // Takes the first stop in array order that lies beyond the pen, so the stops are
                // expected in ascending order. A negative stop counts by its magnitude.
                for (int t = 0; t < nTabs && next < 0; ++t)
                    if (std::abs(tabs[t]) > abs)
                        next = std::abs(tabs[t]);
            }
            // Reached when no listed stop lies ahead. The step is strictly forward: with an
            // interval of 40, a pen at 45 goes to 80, and so does one at exactly 40. A zero
            // interval would divide by zero, so the tab then adds nothing.
            if (next < 0)
                next = defTab > 0 ? (abs / defTab + 1) * defTab : abs;
            // Turns the stop, counted from the tab origin, back into a distance from x.
            pos = next + origin - x;
        }
        start = i + 1;
    }
    return {pos, f.tm.tmHeight};
}

} // namespace

// Only records the description; DcFont realises the font when a DC first needs it. The last
// character of the name is forced to zero because the caller's array may be full.
HFONT CreateFontIndirectW(const LOGFONTW* lplf)
{
    if (!lplf)
        return nullptr;
    auto f = std::make_shared<FontObject>();
    f->lf = *lplf;
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(AddObject(f));
}

HFONT CreateFontIndirectA(const LOGFONTA* lplf)
{
    if (!lplf)
        return nullptr;
    LOGFONTW w = WideLogFont(*lplf);
    return CreateFontIndirectW(&w);
}

// The structure starts zeroed and at most LF_FACESIZE - 1 characters of the name are copied, so a
// long name is cut and stays terminated. Without a name the face stays empty.
HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName)
{
    LOGFONTW lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = BYTE(bItalic);
    lf.lfUnderline = BYTE(bUnderline);
    lf.lfStrikeOut = BYTE(bStrikeOut);
    lf.lfCharSet = BYTE(iCharSet);
    lf.lfOutPrecision = BYTE(iOutPrecision);
    lf.lfClipPrecision = BYTE(iClipPrecision);
    lf.lfQuality = BYTE(iQuality);
    lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
    if (pszFaceName)
        std::wcsncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    std::wstring face = Utf8ToWide(pszFaceName, -1);
    return CreateFontW(cHeight, cWidth, cEscapement, cOrientation, cWeight, bItalic, bUnderline, bStrikeOut, iCharSet,
                       iOutPrecision, iClipPrecision, iQuality, iPitchAndFamily, face.c_str());
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm)
{
    auto dc = FindDC(hdc);
    if (!dc || !lptm)
        return FALSE;
    std::shared_ptr<FontInstance> hold;
    *lptm = DcFont(*dc, hold).tm;
    return TRUE;
}

// The signature is only zeroed, never filled in. A failure is reported as DEFAULT_CHARSET, which
// callers cannot tell from a font that has that charset.
int GetTextCharsetInfo(HDC hdc, LPFONTSIGNATURE lpSig, DWORD /*dwFlags*/)
{
    if (lpSig)
        *lpSig = FONTSIGNATURE{};
    TEXTMETRICW tm;
    if (!GetTextMetricsW(hdc, &tm))
        return DEFAULT_CHARSET;
    return tm.tmCharSet;
}

int GetTextCharset(HDC hdc)
{
    return GetTextCharsetInfo(hdc, nullptr, 0);
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm)
{
    TEXTMETRICW w;
    if (!lptm || !GetTextMetricsW(hdc, &w))
        return FALSE;
    NarrowTextMetric(w, *lptm);
    return TRUE;
}

// Without a buffer the result is the size needed, including the NUL; with one it is the number of
// characters copied, without it. For "Arial" that is 6 for a null buffer, while c = 4 stores "Ari"
// and returns 3.
int GetTextFaceW(HDC hdc, int c, LPWSTR lpName)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    std::shared_ptr<FontInstance> hold;
    const std::wstring& face = DcFont(*dc, hold).face;
    if (!lpName)
        return int(face.size()) + 1;
    if (c <= 0)
        return 0;
    size_t n = std::min(face.size(), size_t(c - 1));
    std::wmemcpy(lpName, face.c_str(), n);
    lpName[n] = 0;
    return int(n);
}

// Works as GetTextFaceW does, but the size and the result count bytes of the UTF-8 name.
int GetTextFaceA(HDC hdc, int c, LPSTR lpName)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    std::shared_ptr<FontInstance> hold;
    std::string face = WideToUtf8(DcFont(*dc, hold).face);
    if (!lpName)
        return int(face.size()) + 1;
    if (c <= 0)
        return 0;
    size_t n = std::min(face.size(), size_t(c - 1));
    std::memcpy(lpName, face.c_str(), n);
    lpName[n] = 0;
    return int(n);
}

// The extent of the characters `each` gives, summed as they come: measuring makes no copy of the
// text, as layouts measure every caption each time they run.
template <class ForEach>
BOOL MeasureExtent(HDC hdc, LPSIZE psizl, ForEach&& each)
{
    // each is handed a function and calls it once per character, which lets the wide and 8-bit
    // callers share this sum while walking their text in their own way.
    auto dc = FindDC(hdc);
    if (!dc || !psizl)
        return FALSE;
    std::shared_ptr<FontInstance> hold;
    FontInstance& f = DcFont(*dc, hold);
    const int extra = dc->st.charExtra;
    int w = 0;
    each([&](char32_t ch) { w += f.Advance(ch) + extra; });
    *psizl = {w, f.tm.tmHeight};
    return TRUE;
}

// A null string is accepted with a count of 0; the result is then zero width and the font's full
// height.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl)
{
    if (c < 0 || (!lpString && c > 0))
        return FALSE;
    return MeasureExtent(hdc, psizl,
                         [&](auto&& add)
                         {
                             for (int i = 0; i < c; ++i)
                                 add(char32_t(lpString[i]));
                         });
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    if (c < 0 || (!lpString && c > 0))
        return FALSE;
    return MeasureExtent(hdc, psizl, [&](auto&& add) { ForEachUtf8(lpString, c, add); });
}

// lpnDx gets the running total for every character, including those that do not fit, and lpSize
// covers the whole string. With advances 7, 5 and 6 and a limit of 12 the totals are 7, 12 and 18,
// so two characters fit. A negative limit means no limit.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                           LPSIZE lpSize)
{
    auto dc = FindDC(hdc);
    if (!dc || !lpSize || cchString < 0 || (!lpszString && cchString > 0))
        return FALSE;
    std::wstring text = Text(lpszString, cchString);
    std::shared_ptr<FontInstance> hold;
    FontInstance& f = DcFont(*dc, hold);
    std::vector<int> adv = Advances(*dc, f, text, nullptr);
    int total = 0, fit = 0;
    for (size_t i = 0; i < adv.size(); ++i)
    {
        total += adv[i];
        if (lpnDx)
            lpnDx[i] = total;
        if (total <= nMaxExtent || nMaxExtent < 0)
            fit = int(i) + 1;
    }
    if (lpnFit)
        *lpnFit = fit;
    *lpSize = {total, f.tm.tmHeight};
    return TRUE;
}

// The fit count and the positions are per decoded character, not per byte. There are never more
// characters than bytes, so an lpnDx array of cchString entries is large enough.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                           LPSIZE lpSize)
{
    if (cchString < 0 || (!lpszString && cchString > 0))
        return FALSE;
    std::wstring w = Utf8ToWide(lpszString, cchString);
    return GetTextExtentExPointW(hdc, w.c_str(), int(w.size()), nMaxExtent, lpnFit, lpnDx, lpSize);
}

BOOL GetCharWidth32W(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    auto dc = FindDC(hdc);
    // The order test comes before the subtraction, which is unsigned and would wrap for a reversed
    // range. The buffer needs iLast - iFirst + 1 entries.
    if (!dc || !lpBuffer || iLast < iFirst || iLast - iFirst > 0x10000)
        return FALSE;
    std::shared_ptr<FontInstance> hold;
    FontInstance& f = DcFont(*dc, hold);
    // These are bare glyph advances; the DC's character extra is not included, unlike in the
    // extent functions.
    for (UINT c = iFirst; c <= iLast; ++c)
        lpBuffer[c - iFirst] = f.Advance(char32_t(c));
    return TRUE;
}

// The codes go through unchanged as code points, so 0x80 to 0xFF mean Latin-1 characters here.
BOOL GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    return GetCharWidth32W(hdc, iFirst, iLast, lpBuffer);
}

// Splits each advance into space before, ink width and space after, so that A + B + C equals the
// advance. A glyph 6 wide with a left of 1 and an advance of 8 gives 1, 6, 1; one without ink
// gives 0, 0 and the whole advance in C.
BOOL GetCharABCWidthsW(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    auto dc = FindDC(hdc);
    if (!dc || !lpABC || wLast < wFirst || wLast - wFirst > 0x10000)
        return FALSE;
    std::shared_ptr<FontInstance> hold;
    FontInstance& f = DcFont(*dc, hold);
    for (UINT c = wFirst; c <= wLast; ++c)
    {
        const GlyphBitmap& g = f.Glyph(char32_t(c));
        ABC& abc = lpABC[c - wFirst];
        abc.abcA = g.width ? g.left : 0;
        abc.abcB = UINT(g.width ? g.width : 0);
        abc.abcC = g.advance - abc.abcA - int(abc.abcB);
    }
    return TRUE;
}

BOOL GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    return GetCharABCWidthsW(hdc, wFirst, wLast, lpABC);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c, const INT* lpDx)
{
    auto dc = FindDC(hdc);
    if (!dc || (!lpString && c > 0))
        return FALSE;
    return DrawTextRun(*dc, x, y, options, lprect, std::wstring_view(lpString, c), lpDx) ? TRUE : FALSE;
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx)
{
    if (!lpString && c > 0)
        return FALSE;
    std::wstring w = Utf8ToWide(lpString, int(c));
    // The spacing array has one entry per byte; take the entry of each character's first byte.
    std::vector<INT> dx;
    if (lpDx)
    {
        // Bytes of the form 10xxxxxx continue a character and their spacing is dropped, except at
        // the very start. For C3 A9 61 with spacings 7, 0, 6 this leaves 7, 6 for two characters.
        const auto* p = reinterpret_cast<const unsigned char*>(lpString);
        for (UINT i = 0; i < c; ++i)
            if ((p[i] & 0xC0) != 0x80 || i == 0)
                dx.push_back(lpDx[i]);
        // DrawTextRun indexes the array by character without a bound, so its length must equal the
        // decoded text's.
        dx.resize(w.size(), 0);
    }
    return ExtTextOutW(hdc, x, y, options, lprect, w.c_str(), UINT(w.size()), lpDx ? dx.data() : nullptr);
}

// Here a negative count is refused rather than read as "up to the NUL", because the cast to UINT
// would turn it into a huge length.
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c)
{
    return c >= 0 ? ExtTextOutW(hdc, x, y, 0, nullptr, lpString, UINT(c), nullptr) : FALSE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    return c >= 0 ? ExtTextOutA(hdc, x, y, 0, nullptr, lpString, UINT(c), nullptr) : FALSE;
}

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int chCount, int nTabPositions,
                    const INT* lpnTabStopPositions, int nTabOrigin)
{
    auto dc = FindDC(hdc);
    if (!dc || chCount < 0 || (!lpString && chCount > 0))
        return 0;
    SIZE s = TabbedRun(*dc, x, y, Text(lpString, chCount), nTabPositions, lpnTabStopPositions, nTabOrigin, true);
    // The width goes into the low word and the height into the high word; 0 is what a refused call
    // returns.
    return MAKELONG(s.cx, s.cy);
}

LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                    const INT* lpnTabStopPositions, int nTabOrigin)
{
    if (chCount < 0 || (!lpString && chCount > 0))
        return 0;
    std::wstring w = Utf8ToWide(lpString, chCount);
    return TabbedTextOutW(hdc, x, y, w.c_str(), int(w.size()), nTabPositions, lpnTabStopPositions, nTabOrigin);
}

DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR lpString, int chCount, int nTabPositions, const INT* lpnTabStopPositions)
{
    auto dc = FindDC(hdc);
    if (!dc || chCount < 0 || (!lpString && chCount > 0))
        return 0;
    // Measures with x and the tab origin both at 0, so stops count from the start of the text.
    // Drawing with an origin other than x can therefore give a different width.
    SIZE s = TabbedRun(*dc, 0, 0, Text(lpString, chCount), nTabPositions, lpnTabStopPositions, 0, false);
    return DWORD(MAKELONG(s.cx, s.cy));
}

DWORD GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions, const INT* lpnTabStopPositions)
{
    if (chCount < 0 || (!lpString && chCount > 0))
        return 0;
    std::wstring w = Utf8ToWide(lpString, chCount);
    return GetTabbedTextExtentW(hdc, w.c_str(), int(w.size()), nTabPositions, lpnTabStopPositions);
}

// The DC is only checked for validity; the list comes from KnownFaces. The result is the
// callback's last return value, or 1 if it was never called, as with an unknown name.
int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD dwFlags)
{
    if (!FindDC(hdc) || !lpLogfont || !lpProc)
        return 0;
    std::wstring want(lpLogfont->lfFaceName, wcsnlen(lpLogfont->lfFaceName, LF_FACESIZE));
    int result = 1;
    const auto& faces = KnownFaces();
    // Every family, or only the one asked for (an unknown name enumerates nothing).
    for (const std::wstring& face : faces)
    {
        // The comparison is exact, including upper and lower case.
        if (!want.empty() && want != face)
            continue;
        ENUMLOGFONTEXW elf{};
        elf.elfLogFont.lfHeight = -12;
        elf.elfLogFont.lfWeight = FW_NORMAL;
        elf.elfLogFont.lfCharSet = face == L"Marlett" ? SYMBOL_CHARSET : ANSI_CHARSET;
        std::wcsncpy(elf.elfLogFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        std::wcsncpy(elf.elfFullName, face.c_str(), LF_FULLFACESIZE - 1);
        std::wcsncpy(elf.elfStyle, L"Regular", LF_FACESIZE - 1);
        // Each family is realised at this one nominal size so that the callback gets real metrics.
        auto inst = RealizeFont(elf.elfLogFont);
        NEWTEXTMETRICW ntm{};
        ntm.tm = inst->tm;
        // The callback gets pointers to the first members of larger structures, which it may cast
        // back to reach the full name and style. They live in this iteration's locals and must be
        // copied to be kept.
        result = lpProc(&elf.elfLogFont, &ntm.tm, TRUETYPE_FONTTYPE, lParam);
        if (!result)
            break;
    }
    return result;
}

namespace
{
// Carries the caller's 8-bit callback and its own lParam through the wide enumeration's single
// lParam.
struct EnumA
{
    FONTENUMPROCA proc;
    LPARAM lParam;
};
// Converts each wide record to its 8-bit form before calling the caller's function, and returns
// that function's result so that a 0 still stops the enumeration.
int CALLBACK EnumThunk(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM lp)
{
    auto* e = reinterpret_cast<EnumA*>(lp);
    ENUMLOGFONTEXA elf{};
    std::memcpy(&elf.elfLogFont, lf, offsetof(LOGFONTA, lfFaceName));
    std::string face = WideToUtf8(lf->lfFaceName);
    // elf starts zeroed and one element is held back, so both name copies stay terminated even
    // when the UTF-8 form is longer than the array.
    std::strncpy(elf.elfLogFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    std::strncpy(reinterpret_cast<char*>(elf.elfFullName), face.c_str(), LF_FULLFACESIZE - 1);
    NEWTEXTMETRICA ntm{};
    NarrowTextMetric(*tm, ntm.tm);
    return e->proc(&elf.elfLogFont, &ntm.tm, type, e->lParam);
}
} // namespace

int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD dwFlags)
{
    if (!lpLogfont || !lpProc)
        return 0;
    LOGFONTW w = WideLogFont(*lpLogfont);
    // May live on the stack because the enumeration calls back before it returns and does not keep
    // the pointer.
    EnumA e{lpProc, lParam};
    return EnumFontFamiliesExW(hdc, &w, EnumThunk, reinterpret_cast<LPARAM>(&e), dwFlags);
}
