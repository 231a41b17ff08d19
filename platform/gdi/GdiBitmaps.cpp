// Bitmaps: device bitmaps, DIB sections, DIB conversion, the screen surface.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace plat
{
namespace
{

// Guards the g_screen pointer, not the pixels behind it. Callers receive their own shared_ptr, so
// a surface that SetScreenSize replaces lives on until its last holder lets go.
std::mutex g_screenLock;
std::shared_ptr<Surface> g_screen;
int g_screenBpp = 32;

// Rounds the row's bits up to whole units of align bytes. For 33 pixels at 1 bit, align 4 gives
// (33 + 31) / 32 = 2 units, 8 bytes; align 2 gives (33 + 15) / 16 = 3 units, 6 bytes.
int RowBytes(int width, int bpp, int align)
{
    return ((width * bpp + align * 8 - 1) / (align * 8)) * align;
}

// Reads one DIB row of any uncompressed depth into pixels 0xAARRGGBB.
void DecodeRow(const uint8_t* src, int width, int bpp, const RGBQUAD* colors, int ncolors, uint32_t* out)
{
    // An index past the table reads as 0, so colors may be null as long as ncolors is 0.
    auto pal = [&](int i) -> uint32_t
    {
        if (i >= ncolors)
            return 0;
        return uint32_t(colors[i].rgbRed) << 16 | uint32_t(colors[i].rgbGreen) << 8 | colors[i].rgbBlue;
    };
    for (int x = 0; x < width; ++x)
    {
        switch (bpp)
        {
        case 1:
            // The leftmost pixel sits in the high bit: x = 10 reads byte 1 shifted right by 5.
            out[x] = pal(src[x >> 3] >> (7 - (x & 7)) & 1);
            break;
        case 4:
            out[x] = pal(x & 1 ? src[x >> 1] & 15 : src[x >> 1] >> 4);
            break;
        case 8:
            out[x] = pal(src[x]);
            break;
        case 16:
        {
            unsigned v = src[2 * x] | src[2 * x + 1] << 8;
            unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // Widens 5 bits to 8 by repeating the top three bits at the bottom, so the range keeps
            // both ends: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
            out[x] = (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
            break;
        }
        case 24:
            out[x] = uint32_t(src[3 * x + 2]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x];
            break;
        default:
            std::memcpy(&out[x], src + 4 * x, 4);
            break;
        }
    }
}

bool SupportedDepth(int bpp)
{
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

int ColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8)
        return 0;
    // A zero biClrUsed means a full table, 16 entries at 4 bits. The clamp is done on the DWORD
    // before the cast, so a huge count cannot turn into a negative int.
    return h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount)) : 1 << h.biBitCount;
}

// Writes DIB rows [start, start+lines) (in the DIB's own row order) into the surface.
int WriteDibRows(Surface& s, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi)
{
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (!bits || h.biCompression != BI_RGB || !SupportedDepth(h.biBitCount) || h.biWidth <= 0 || h.biHeight == 0)
        return 0;
    bool bottomUp = h.biHeight > 0;
    int height = bottomUp ? h.biHeight : -h.biHeight;
    // DIB rows are padded to 4 bytes whatever the surface's own row alignment is.
    int stride = RowBytes(h.biWidth, h.biBitCount, 4);
    std::vector<uint32_t> row(size_t(h.biWidth));
    int done = 0;
    for (UINT i = 0; i < lines; ++i)
    {
        int dibRow = int(start + i);
        if (dibRow >= height)
            break;
        // The flip uses the DIB's height, not the surface's: in a bottom-up DIB of 10 rows, row 0
        // lands on y = 9.
        int y = bottomUp ? height - 1 - dibRow : dibRow;
        // The bits begin at row start, so the source offset counts from i while the target row
        // counts from start + i.
        DecodeRow(static_cast<const uint8_t*>(bits) + size_t(i) * stride, h.biWidth, h.biBitCount, bmi->bmiColors,
                  ColorCount(h), row.data());
        if (y < s.height)
            for (int x = 0; x < std::min<int>(h.biWidth, s.width); ++x)
                s.Set(x, y, s.bpp == 32 ? row[x] : (ColorIsWhite(PixelToColor(row[x])) ? ~0u : 0u));
        // Rows that fall below the surface are not drawn but still count, because the result is
        // the number of DIB rows consumed.
        ++done;
    }
    return done;
}

} // namespace

namespace
{

// Blocks smaller than this come from the allocator; larger ones go through the pool.
constexpr size_t kPooledMinimum = size_t(64) << 10;
// The pool keeps at most this many blocks of one size.
constexpr size_t kPooledPerSize = 4;

// Idle blocks waiting for reuse. The map owns the memory and order holds plain pointers to the
// same blocks, so each block must enter and leave both together, with bytes adjusted by its size,
// all under the lock.
struct MemoryPool
{
    std::mutex lock;
    std::multimap<size_t, std::unique_ptr<uint8_t[]>> blocks; // by size
    std::deque<std::pair<size_t, uint8_t*>> order;            // oldest first
    size_t bytes = 0;
};

MemoryPool& Pool()
{
    // Never deleted, so a surface released while statics are being destroyed can still hand its
    // block back.
    static auto* pool = new MemoryPool;
    return *pool;
}

// Returns a block with undefined contents; a reused one still holds its former pixels. Only an
// exact size match is reused, because the size is also the key under which GiveBlock files the
// block again.
uint8_t* TakeBlock(size_t size)
{
    if (size >= kPooledMinimum)
    {
        MemoryPool& pool = Pool();
        std::lock_guard<std::mutex> g(pool.lock);
        if (auto it = pool.blocks.find(size); it != pool.blocks.end())
        {
            // Ownership has to leave the unique_ptr before the erase, which would otherwise free
            // the block being handed out.
            uint8_t* p = it->second.release();
            pool.blocks.erase(it);
            // A leftover entry here would later make the eviction loop in GiveBlock subtract the
            // size of a block the pool no longer holds.
            pool.order.erase(std::find(pool.order.begin(), pool.order.end(), std::make_pair(size, p)));
            pool.bytes -= size;
            return p;
        }
    }
    return new uint8_t[size];
}

// Takes ownership of p and either pools or frees it. The size must be the one given to TakeBlock,
// since it picks the pool key and keeps the byte count right.
void GiveBlock(uint8_t* p, size_t size)
{
    // Blocks over half the limit are freed at once, so a single one cannot push most of the others
    // out.
    if (size < kPooledMinimum || size > SurfaceMemory::kPoolLimit / 2)
    {
        delete[] p;
        return;
    }
    MemoryPool& pool = Pool();
    // Declared before the guard so that it is destroyed after it: the evicted blocks are freed
    // once the lock is released.
    std::vector<std::unique_ptr<uint8_t[]>> dropped; // freed outside the lock
    std::lock_guard<std::mutex> g(pool.lock);
    if (pool.blocks.count(size) >= kPooledPerSize)
    {
        delete[] p;
        return;
    }
    pool.blocks.emplace(size, std::unique_ptr<uint8_t[]>(p));
    pool.order.emplace_back(size, p);
    pool.bytes += size;
    // Evicts by age, whatever the size. The block just added is last in line and at most half the
    // limit, so the loop stops before reaching it.
    while (pool.bytes > SurfaceMemory::kPoolLimit)
    {
        // Copies the pair rather than referring to it, because pop_front destroys the entry.
        const auto [oldSize, oldest] = pool.order.front();
        pool.order.pop_front();
        auto range = pool.blocks.equal_range(oldSize);
        // Several blocks can share one size, so the pointer decides which of them is the oldest.
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.get() == oldest)
            {
                dropped.push_back(std::move(it->second));
                pool.blocks.erase(it);
                break;
            }
        pool.bytes -= oldSize;
    }
}

// Fills in the geometry only, with no memory yet. Negative sizes become 0. A depth other than 32
// is laid out as 1 bit per pixel, and align1 matters only to those rows.
std::shared_ptr<Surface> MakeSurface(int width, int height, int bpp, int align1)
{
    auto s = std::make_shared<Surface>();
    s->width = std::max(width, 0);
    s->height = std::max(height, 0);
    s->bpp = bpp;
    s->stride = bpp == 32 ? ptrdiff_t(s->width) * 4 : RowBytes(s->width, 1, align1);
    return s;
}

// The surface's memory, its contents undefined.
void TakeMemory(Surface& s)
{
    // The stride must still be positive here; NewBitmap flips it only afterwards. The 4 extra
    // bytes keep the block from being empty when the width or height is 0.
    s.storage = SurfaceMemory(size_t(s.stride) * s.height + 4);
    s.top = s.storage.data();
}

} // namespace

// Remembers the size along with the block because Release has to pass the same number back to the
// pool.
SurfaceMemory::SurfaceMemory(size_t bytes) : m_data(TakeBlock(bytes)), m_size(bytes) {}

SurfaceMemory& SurfaceMemory::operator=(SurfaceMemory&& o) noexcept
{
    if (this != &o)
    {
        // The block held so far goes back first, and the source is emptied afterwards so that the
        // moved block is returned only once.
        Release();
        m_data = o.m_data;
        m_size = o.m_size;
        o.m_data = nullptr;
        o.m_size = 0;
    }
    return *this;
}

// Clearing both members makes a second call do nothing.
void SurfaceMemory::Release()
{
    if (m_data)
        GiveBlock(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

// Counts idle blocks only; memory in use by surfaces is not included.
size_t SurfaceMemory::PooledBytes()
{
    MemoryPool& pool = Pool();
    std::lock_guard<std::mutex> g(pool.lock);
    return pool.bytes;
}

std::shared_ptr<Surface> NewSurface(int width, int height, int bpp, int align1)
{
    auto s = MakeSurface(width, height, bpp, align1);
    TakeMemory(*s);
    // Needed even for a fresh surface, since a pooled block comes back with the pixels of its last
    // user.
    std::memset(s->storage.data(), 0, s->storage.size());
    return s;
}

// The caller must write each pixel before reading it: the memory may hold another surface's old
// contents.
std::shared_ptr<Surface> NewUnclearedSurface(int width, int height)
{
    auto s = MakeSurface(width, height, 32, 2);
    TakeMemory(*s);
    return s;
}

// Takes no memory. EnsurePixels does that at first use and then tracks which parts still have to
// be zeroed.
std::shared_ptr<Surface> NewDeferredSurface(int width, int height)
{
    auto s = MakeSurface(width, height, 32, 2);
    s->deferred = true;
    return s;
}

// Gives a deferred surface its memory and zeroes only what nobody has drawn. The written region is
// what the caller is about to overwrite in full, as it will not be zeroed later; reach limits
// zeroing to the area the caller touches. On a 100 by 100 surface, a written region of rows 0 to
// 59 without reach leaves rows 60 to 99 pending, and a later call with neither argument zeroes
// those rows and ends the deferral.
void EnsurePixels(Surface& s, const Region* written, const RECT* reach)
{
    static std::mutex lock;
    // One lock serves all surfaces. Callers may test deferred without it, so the flag is tested
    // again once the lock is held.
    std::lock_guard<std::mutex> g(lock);
    if (!s.deferred)
        return;
    const RECT all{0, 0, s.width, s.height};
    if (!s.top)
    {
        TakeMemory(s);
        // The tracking below clears through 32-bit rows, so a surface of another depth is zeroed
        // whole at once.
        if (s.bpp != 32)
        {
            std::memset(s.storage.data(), 0, s.storage.size());
            s.deferred = false;
            return;
        }
        s.unzeroed = std::make_unique<Region>(all);
        s.partialAccesses = 0;
    }
    Region& pending = *s.unzeroed;
    if (written)
        pending = Region::Combine(pending, *written, RGN_DIFF);
    // A surface that stays partly drawn for long is zeroed whole rather than tracked further.
    constexpr int kMostPartialAccesses = 32;
    // Only calls with a written region and no reach are counted, and up to 32 of them zero
    // nothing. The 33rd falls through and clears all that is left.
    if (!written || reach || ++s.partialAccesses > kMostPartialAccesses)
    {
        Region now = pending;
        if (reach && s.partialAccesses <= kMostPartialAccesses)
        {
            // Zeroes just the pending part inside reach and takes it off the list; the rest stays
            // pending for a later call.
            now = Region::Combine(pending, Region(*reach), RGN_AND);
            pending = Region::Combine(pending, now, RGN_DIFF);
        }
        else
        {
            pending = Region();
        }
        // Pending starts as the whole surface and only shrinks, so these rectangles stay within
        // the rows and need no clipping.
        for (const RECT& r : now.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                std::memset(s.Row32(y) + r.left, 0, size_t(r.right - r.left) * 4);
    }
    // With nothing left to zero the surface becomes an ordinary one, and later calls return at the
    // first test.
    if (pending.Empty())
    {
        s.unzeroed.reset();
        s.deferred = false;
    }
}

// Memory is taken and zeroed at once, not deferred, so the address returned through bits is valid
// straight away. DIB rows are padded to 4 bytes, device bitmap rows to 2.
HBITMAP NewBitmap(int width, int height, int bpp, bool dib, bool bottomUp, void** bits)
{
    auto b = std::make_shared<BitmapObject>();
    b->surface = NewSurface(width, height, bpp, dib ? 4 : 2);
    b->dib = dib;
    b->bottomUp = bottomUp;
    Surface& s = *b->surface;
    if (bottomUp && s.height > 0)
    {
        // The caller sees the buffer bottom row first; rows are reached top-down through a
        // negative stride.
        s.top = s.storage.data() + (s.height - 1) * s.stride;
        s.stride = -s.stride;
    }
    // The stride is already negative for a bottom-up bitmap, so this leads back to the start of
    // the buffer: with 3 rows of 8 bytes, top is data + 16 and 16 + 2 * -8 = 0.
    if (bits)
        *bits = bottomUp && s.height > 0 ? s.top + (s.height - 1) * s.stride : s.top;
    return static_cast<HBITMAP>(AddObject(b));
}

// The copy is always a top-down device bitmap, even when the source is a DIB section.
HBITMAP CopyBitmap(HBITMAP src)
{
    auto b = FindBitmap(src);
    if (!b)
        return nullptr;
    HBITMAP h = NewBitmap(b->surface->width, b->surface->height, b->surface->bpp, false, false, nullptr);
    Surface& d = *FindBitmap(h)->surface;
    // Goes row by row because direction and padding can differ: a mono row of 33 pixels takes 8
    // bytes in a DIB section but 6 in the copy, and the smaller size is the one copied.
    for (int y = 0; y < d.height; ++y)
        std::memcpy(d.Row(y), b->surface->Row(y),
                    size_t(std::min(d.stride, b->surface->stride < 0 ? -b->surface->stride : b->surface->stride)));
    return h;
}

std::shared_ptr<Surface> ScreenSurface()
{
    std::lock_guard<std::mutex> g(g_screenLock);
    if (!g_screen)
    {
        // A default size, used only when the screen is asked for before SetScreenSize has been
        // called.
        g_screen = NewDeferredSurface(1024, 768);
        g_screen->screen = true;
    }
    return g_screen;
}

void SetScreenSize(int width, int height)
{
    // The display composes it whole before its pixels are first used: no zeroing at start-up.
    auto s = NewDeferredSurface(width, height);
    s->screen = true;
    std::lock_guard<std::mutex> g(g_screenLock);
    if (g_screen)
        g_screen->screen = false; // DCs still on the old one draw where nobody looks
    g_screen = s;
}

namespace
{
std::atomic<ScreenComposer> g_screenComposer{nullptr};
} // namespace

void SetScreenComposer(ScreenComposer composer)
{
    g_screenComposer = composer;
}

void ComposeScreenForPixels()
{
    // Composing reads window surfaces only, never the screen through a DC; the guard keeps a
    // composer that did from recursing.
    static thread_local bool composing = false;
    // Loaded once, so the pointer tested is the one called even if another thread swaps the
    // composer in between.
    const ScreenComposer compose = g_screenComposer.load();
    if (!compose || composing)
        return;
    composing = true;
    compose();
    composing = false;
}

// Changes only the depth that is reported; the screen surface itself stays 32-bit. Any value other
// than 8 counts as 32.
void SetScreenBitsPerPixel(int bpp)
{
    g_screenBpp = bpp == 8 ? 8 : 32;
}
int ScreenBitsPerPixel()
{
    return g_screenBpp;
}

std::shared_ptr<Surface> CreateSurface(int width, int height)
{
    return NewSurface(width, height, 32);
}
int SurfaceWidth(const Surface& s)
{
    return s.width;
}
int SurfaceHeight(const Surface& s)
{
    return s.height;
}
uint32_t SurfacePixel(const Surface& s, int x, int y)
{
    if (!s.Contains(x, y))
        return 0;
    if (s.deferred)
        EnsurePixels(const_cast<Surface&>(s)); // what it shows stays: the part never drawn reads as zero
    // A set bit of a mono surface reads as white, a clear one as black.
    return s.bpp == 32 ? s.Get(x, y) : (s.Get(x, y) ? 0x00FFFFFFu : 0u);
}

// The result shares ownership, so the surface stays usable after the bitmap handle is deleted.
std::shared_ptr<Surface> BitmapSurface(HBITMAP hbm)
{
    auto b = FindBitmap(hbm);
    return b ? b->surface : nullptr;
}

} // namespace plat

using namespace plat;

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || nWidth > 65536 || nHeight > 65536)
        return nullptr;
    // Only mono keeps its depth; the other accepted depths are stored as 32-bit. A depth of 0 maps
    // to 1 here but is turned away by the next test.
    int bpp = nBitCount <= 1 ? 1 : 32;
    if (nBitCount != 1 && nBitCount != 32 && nBitCount != 24 && nBitCount != 16 && nBitCount != 8 && nBitCount != 4)
        return nullptr;
    if (nWidth == 0 || nHeight == 0)
        return NewBitmap(1, 1, 1, false, false, nullptr);
    HBITMAP h = NewBitmap(nWidth, nHeight, bpp, false, false, nullptr);
    if (lpBits)
    {
        Surface& s = *FindBitmap(h)->surface;
        if (bpp == 1)
        {
            // The bitmap was just made with word-aligned, top-down rows, the layout of the
            // caller's bits, so one stride serves both sides.
            for (int y = 0; y < nHeight; ++y)
                std::memcpy(s.Row(y), static_cast<const uint8_t*>(lpBits) + y * s.stride, size_t(s.stride));
        }
        else
        {
            // Device bitmap rows of other depths are word aligned.
            int stride = ((nWidth * int(nBitCount) + 15) / 16) * 2;
            // For 24-bit rows 5 pixels wide the source stride is (120 + 15) / 16 = 8 words, 16
            // bytes.
            for (int y = 0; y < nHeight; ++y)
                DecodeRow(static_cast<const uint8_t*>(lpBits) + size_t(y) * stride, nWidth, int(nBitCount), nullptr, 0,
                          s.Row32(y));
        }
    }
    return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* pbm)
{
    // The row size is worked out again from width and depth; bmWidthBytes is not consulted.
    return pbm ? CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits) : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    auto dc = FindDC(hdc);
    if (!dc || cx < 0 || cy < 0 || cx > 65536 || cy > 65536)
        return nullptr;
    if (cx == 0 || cy == 0)
        return NewBitmap(1, 1, 1, false, false, nullptr);
    Surface* t = dc->Target();
    // The depth follows what the DC draws on, so a memory DC holding a mono bitmap yields a mono
    // one.
    int bpp = t ? t->bpp : 32;
    if (bpp != 32)
        return NewBitmap(cx, cy, bpp, false, false, nullptr);
    // Its memory waits for the first drawing, which is mostly a fill or a copy of all of it (an
    // off-screen buffer): that part is not zeroed first.
    auto b = std::make_shared<BitmapObject>();
    b->surface = NewDeferredSurface(cx, cy);
    return static_cast<HBITMAP>(AddObject(b));
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int cx, int cy)
{
    return CreateCompatibleBitmap(hdc, cx, cy);
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset)
{
    // Cleared before any test, so the caller finds null there after each failure.
    if (ppvBits)
        *ppvBits = nullptr;
    if (!pbmi || hSection)
        return nullptr;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    // Bounding the height on both sides also makes its negation in the last line free of overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 65536 ||
        h.biHeight > 65536 || h.biHeight < -65536 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return nullptr;
    // The caller writes straight into the surface's memory with no conversion step, so only depths
    // a surface stores natively can be offered.
    if (h.biBitCount != 1 && h.biBitCount != 32)
        return nullptr;
    return NewBitmap(h.biWidth, h.biHeight > 0 ? h.biHeight : -h.biHeight, h.biBitCount, true, h.biHeight > 0, ppvBits);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi,
                       UINT iUsage)
{
    if (!pbmih || pbmih->biWidth <= 0 || pbmih->biHeight == 0)
        return nullptr;
    int height = pbmih->biHeight > 0 ? pbmih->biHeight : -pbmih->biHeight;
    // The platform makes a bitmap compatible with the DC (32-bit for the screen), mono only for
    // a memory DC that holds a mono bitmap.
    auto dc = FindDC(hdc);
    int bpp = dc && dc->Target() ? dc->Target()->bpp : 32;
    HBITMAP hbm = NewBitmap(pbmih->biWidth, height, bpp, false, false, nullptr);
    // The size comes from pbmih, but the bits are read as pbmi describes them. Without CBM_INIT
    // the bitmap stays zeroed.
    if ((flInit & CBM_INIT) && pbmi)
        SetDIBits(hdc, hbm, 0, UINT(height), pjBits, pbmi, iUsage);
    return hbm;
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    auto b = FindBitmap(hbm);
    if (!b || !lpbmi)
        return 0;
    return WriteDibRows(*b->surface, start, cLines, lpBits, lpbmi);
}

// Works in three ways: with no buffer and a zero biBitCount it describes the bitmap, with no
// buffer and a depth it fills in only biSizeImage, and with a buffer it converts rows into the
// format the header asks for.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage)
{
    auto b = FindBitmap(hbm);
    if (!b || !lpbmi || !FindDC(hdc))
        return 0;
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    const Surface& s = *b->surface;
    if (!lpvBits)
    {
        if (h.biBitCount == 0)
        {
            // Report the bitmap's own format, as the platform does.
            h.biWidth = s.width;
            h.biHeight = s.height;
            h.biPlanes = 1;
            h.biBitCount = WORD(s.bpp);
            h.biCompression = BI_RGB;
            // For a mono bitmap of 33 by 10 this is 8 * 10 = 80 bytes.
            h.biSizeImage = DWORD(RowBytes(s.width, s.bpp, 4) * s.height);
            h.biClrUsed = 0;
            return 1;
        }
        h.biSizeImage = DWORD(RowBytes(h.biWidth, h.biBitCount, 4) * (h.biHeight < 0 ? -h.biHeight : h.biHeight));
        return 1;
    }
    if ((h.biBitCount != 32 && h.biBitCount != 1) || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0)
        return 0;
    bool bottomUp = h.biHeight > 0;
    int height = bottomUp ? h.biHeight : -h.biHeight;
    if (h.biBitCount == 1)
    {
        // A two-colour DIB: its table is black and white, each pixel the nearer of the two.
        lpbmi->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        // The array is declared with a single entry, so the caller must have left room for a
        // second one behind the header.
        reinterpret_cast<RGBQUAD*>(lpbmi->bmiColors)[1] = RGBQUAD{255, 255, 255, 0};
    }
    auto white = [&s](int x, int y)
    {
        if (s.bpp == 1)
            return s.Get(x, y) != 0;
        uint32_t p = s.Get(x, y);
        int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        // Compares squared distances to white and black. Grey 128 gives 3 * 127² = 48387 against 3
        // * 128² = 49152 and is white; grey 127 is black, and so is pure red with 130050 against
        // 65025.
        return (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b) < r * r + g * g + b * b;
    };
    const size_t stride = size_t(RowBytes(h.biWidth, h.biBitCount, 4));
    int done = 0;
    for (UINT i = 0; i < cLines; ++i)
    {
        int dibRow = int(start + i);
        if (dibRow >= height)
            break;
        // Rows are placed by the height in the caller's header, which may exceed the surface;
        // pixels outside it come out as 0.
        int y = bottomUp ? height - 1 - dibRow : dibRow;
        uint8_t* row = static_cast<uint8_t*>(lpvBits) + size_t(i) * stride;
        if (h.biBitCount == 1)
        {
            // Only white pixels set bits below, so black ones and the padding rely on this
            // clearing.
            std::memset(row, 0, stride);
            for (int x = 0; x < h.biWidth; ++x)
                if (s.Contains(x, y) && white(x, y))
                    row[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
        else
        {
            uint32_t* out = reinterpret_cast<uint32_t*>(row);
            for (int x = 0; x < h.biWidth; ++x)
                out[x] = s.Contains(x, y) ? (s.bpp == 32 ? s.Get(x, y) : (s.Get(x, y) ? 0x00FFFFFFu : 0u)) : 0;
        }
        ++done;
    }
    return done;
}

LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits)
{
    auto b = FindBitmap(hbit);
    if (!b || cb < 0)
        return 0;
    const Surface& s = *b->surface;
    // Device-bitmap layout: top-down rows, 1-bit rows word aligned, 32-bit rows packed.
    int rowBytes = s.bpp == 32 ? s.width * 4 : RowBytes(s.width, 1, 2);
    LONG total = LONG(rowBytes) * s.height;
    if (!lpvBits)
        return total;
    // cb may end inside a row. A 10 by 4 bitmap at 32 bits has 40-byte rows, so cb = 100 copies
    // 40, 40 and then 20 bytes.
    LONG n = std::min(cb, total);
    uint8_t* out = static_cast<uint8_t*>(lpvBits);
    for (LONG off = 0; off < n; off += rowBytes)
    {
        int y = int(off / rowBytes);
        std::memcpy(out + off, s.Row(y), size_t(std::min<LONG>(rowBytes, n - off)));
    }
    return n;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    auto b = FindBitmap(hbm);
    if (!b || !pvBits)
        return 0;
    Surface& s = *b->surface;
    int rowBytes = s.bpp == 32 ? s.width * 4 : RowBytes(s.width, 1, 2);
    // Takes the layout GetBitmapBits produces. Pixels beyond the bytes supplied keep their old
    // values.
    LONG total = std::min<LONG>(LONG(cb), LONG(rowBytes) * s.height);
    for (LONG off = 0; off < total; off += rowBytes)
        std::memcpy(s.Row(int(off / rowBytes)), static_cast<const uint8_t*>(pvBits) + off,
                    size_t(std::min<LONG>(rowBytes, total - off)));
    return total;
}

BOOL GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize)
{
    // No dimension is stored for a bitmap, so an existing one reports 0 by 0.
    if (!FindBitmap(hbit) || !lpsize)
        return FALSE;
    *lpsize = {0, 0};
    return TRUE;
}

UINT GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* prgbq)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->Target() || dc->Target()->bpp != 1 || !prgbq)
        return 0;
    UINT n = 0;
    // The table has two fixed entries, black then white. Starting at 1 with room for 5 yields one
    // entry, white; starting at 2 or above yields none.
    for (UINT i = iStart; i < 2 && n < cEntries; ++i, ++n)
    {
        BYTE v = i ? 255 : 0;
        prgbq[n] = {v, v, v, 0};
    }
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq)
{
    // The two colours of a mono bitmap are fixed, so no entry is taken and the count is 0.
    return 0;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop)
{
    if (!lpbmi || !lpBits)
        return 0;
    const BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 65536 || h.biHeight > 65536 || h.biHeight < -65536)
        return 0;
    int height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
    // The whole DIB is first converted to a 32-bit, top-down bitmap, so StretchBlt can do the
    // scaling and the raster operation from an ordinary memory DC.
    HBITMAP tmp = NewBitmap(h.biWidth, height, 32, false, false, nullptr);
    WriteDibRows(*FindBitmap(tmp)->surface, 0, UINT(height), lpBits, lpbmi);
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, tmp);
    BOOL ok = StretchBlt(hdc, xDest, yDest, DestWidth, DestHeight, mem, xSrc, ySrc, SrcWidth, SrcHeight, rop);
    // The bitmap has to be out of the DC before it is deleted, and the DC gets its original one
    // back before it goes.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(tmp);
    // Success reports the height of the DIB, not SrcHeight or the rows drawn.
    return ok ? height : 0;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    if (!lpbmi)
        return 0;
    // Scan lines count from the bottom of a bottom-up DIB; callers pass the whole image here.
    int height = lpbmi->bmiHeader.biHeight < 0 ? -lpbmi->bmiHeader.biHeight : lpbmi->bmiHeader.biHeight;
    // An image delivered in bands is refused: the call must start at scan 0 and bring at least all
    // the rows.
    if (StartScan != 0 || int(cLines) < height)
        return 0;
    // Source and destination sizes are equal, so this is a plain copy without scaling.
    return StretchDIBits(hdc, xDest, yDest, int(w), int(h), xSrc, ySrc, int(w), int(h), lpvBits, lpbmi, ColorUse,
                         SRCCOPY)
               ? int(cLines)
               : 0;
}
