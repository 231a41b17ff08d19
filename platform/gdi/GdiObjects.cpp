// The GDI handle table, stock objects, pens and brushes, GetObject and DeleteObject.
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/HandlePages.h"
#include "platform/kernel/PlatformStartup.h"
#include "platform/kernel/Locks.h"

#include <atomic>
#include <cwchar>

namespace plat
{
namespace
{

// Objects are shared: a DC keeps what it has selected alive even after DeleteObject removed the
// handle, so drawing with a deleted object never touches freed memory.
struct HandleTable
{
    // Find returns a pointer into the table, so the lock has to cover both the search and the copy
    // of the shared_ptr it points to.
    ShortLock lock; // held for a lookup and a reference count only
    HandlePages<std::shared_ptr<GdiObject>, 0x10000, 4> objects;
};

HandleTable& Table()
{
    static HandleTable* t = new HandleTable; // lives for the whole run: handles outlive statics
    return *t;
}

// The copy stops at LF_FACESIZE - 1 characters and never writes the last element of lfFaceName, so
// that element has to be zero already for the name to end.
HGDIOBJ AddStockFont(const wchar_t* face, int height, int weight)
{
    auto f = std::make_shared<FontObject>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return AddPermanentObject(f);
}

struct StockObjects
{
    // Indexed directly by the stock constants, 0 to 19. The constructor fills 18 slots; 9, which
    // names no stock object, and DEFAULT_PALETTE (15) stay null, and GetStockObject returns that
    // null.
    HGDIOBJ obj[DC_PEN + 1] = {};
    StockObjects()
    {
        auto brush = [](COLORREF c, UINT style)
        {
            auto b = std::make_shared<BrushObject>();
            b->style = style;
            b->color = c;
            return AddPermanentObject(b);
        };
        auto pen = [](COLORREF c, int style)
        {
            auto p = std::make_shared<PenObject>();
            p->style = style;
            p->color = c;
            return AddPermanentObject(p);
        };
        obj[WHITE_BRUSH] = brush(RGB(255, 255, 255), BS_SOLID);
        obj[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), BS_SOLID);
        obj[GRAY_BRUSH] = brush(RGB(128, 128, 128), BS_SOLID);
        obj[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), BS_SOLID);
        obj[BLACK_BRUSH] = brush(0, BS_SOLID);
        obj[NULL_BRUSH] = brush(0, BS_NULL);
        obj[WHITE_PEN] = pen(RGB(255, 255, 255), PS_SOLID);
        obj[BLACK_PEN] = pen(0, PS_SOLID);
        obj[NULL_PEN] = pen(0, PS_NULL);
        obj[OEM_FIXED_FONT] = AddStockFont(L"Courier New", 12, FW_NORMAL);
        obj[ANSI_FIXED_FONT] = AddStockFont(L"Courier New", 13, FW_NORMAL);
        obj[ANSI_VAR_FONT] = AddStockFont(L"MS Sans Serif", 13, FW_NORMAL);
        obj[SYSTEM_FONT] = AddStockFont(L"System", 16, FW_BOLD);
        obj[DEVICE_DEFAULT_FONT] = AddStockFont(L"System", 16, FW_BOLD);
        obj[SYSTEM_FIXED_FONT] = AddStockFont(L"Courier New", 15, FW_NORMAL);
        // A negative height asks for a character height of 11 units, where the positive heights
        // above are cell heights that include internal leading.
        obj[DEFAULT_GUI_FONT] = AddStockFont(L"MS Shell Dlg", -11, FW_NORMAL);
        auto dcBrush = std::make_shared<BrushObject>();
        // The flag makes RealizeBrush take the colour from the DC's dcBrushColor, so one shared
        // object can serve DCs with different colours. The DC pen works the same way through
        // PenColor.
        dcBrush->dcBrush = true;
        obj[DC_BRUSH] = AddPermanentObject(dcBrush);
        auto dcPen = std::make_shared<PenObject>();
        dcPen->dcPen = true;
        obj[DC_PEN] = AddPermanentObject(dcPen);
    }
};

StockObjects& Stock()
{
    // The first caller builds the whole set, and other threads wait until it is complete. The
    // constructor only goes down to AddPermanentObject and never back into Stock(), which would
    // re-enter this initialisation.
    static StockObjects* s = new StockObjects;
    return *s;
}

} // namespace

HGDIOBJ AddObject(std::shared_ptr<GdiObject> obj)
{
    auto& t = Table();
    // Taken before the move below empties obj. The pointer stays valid after it because the table
    // then owns the object and the lock keeps RemoveObject out.
    GdiObject* o = obj.get();
    std::lock_guard<ShortLock> g(t.lock);
    const auto h = reinterpret_cast<HGDIOBJ>(t.objects.Add(std::move(obj)));
    // Stored under the same lock that RemoveObject clears it under, so a removal cannot be
    // overwritten by a late store of the handle.
    o->handle.store(h, std::memory_order_release);
    return h;
}

// Raw pointers by slot number, null until AddPermanentObject publishes an object there. They own
// nothing; the owners array in that function keeps the objects alive.
std::atomic<GdiObject*> g_permanentObjects[kPermanentCapacity];

// Gives an object a handle computed from its slot instead of a table entry: slot 0 gets
// kPermanentFirst, slot 2 gets kPermanentFirst + 2 * kPermanentStep. No table lock is taken unless
// the slots have run out.
HGDIOBJ AddPermanentObject(std::shared_ptr<GdiObject> obj)
{
    // Set before the object can be found by handle, since DeleteObject relies on it to leave the
    // object in place.
    obj->stock = true;
    // The owners, reachable for the whole run.
    static auto* owners = new std::shared_ptr<GdiObject>[kPermanentCapacity];
    static std::atomic<uintptr_t> count{0};
    // Each caller gets a slot of its own, so the writes to the arrays below never collide. Relaxed
    // order is enough because only the uniqueness of the number matters here.
    const uintptr_t n = count.fetch_add(1, std::memory_order_relaxed);
    if (n >= kPermanentCapacity)
        return AddObject(std::move(obj)); // stock all the same: never removed
    const auto h = reinterpret_cast<HGDIOBJ>(kPermanentFirst + kPermanentStep * n);
    obj->handle.store(h, std::memory_order_relaxed);
    // The release store comes after stock and handle are written, so a thread that loads this
    // pointer with acquire sees both. It also has to precede the move on the next line, which
    // empties obj.
    g_permanentObjects[n].store(obj.get(), std::memory_order_release);
    owners[n] = std::move(obj);
    return h;
}

// Returns a counted reference, so the object outlives a RemoveObject that runs right after the
// lock is released. Null and unknown handles both give nullptr.
std::shared_ptr<GdiObject> FindTableObject(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto& t = Table();
    std::lock_guard<ShortLock> g(t.lock);
    const auto* o = t.objects.Find(reinterpret_cast<uintptr_t>(h));
    return o ? *o : nullptr;
}

bool RemoveObject(HGDIOBJ h)
{
    auto& t = Table();
    // Declared outside the locked block so that the table's reference is dropped only when the
    // function returns.
    std::shared_ptr<GdiObject> gone;
    {
        std::lock_guard<ShortLock> g(t.lock);
        gone = t.objects.Erase(reinterpret_cast<uintptr_t>(h));
        // Whoever still holds the object, such as a DC that has it selected, can tell from the
        // null handle that it has left the table.
        if (gone)
            gone->handle.store(nullptr, std::memory_order_release);
    }
    if (gone && gone->type == OBJ_DC)
        ForgetCachedDC(static_cast<HDC>(h));
    return gone != nullptr; // released outside the lock: its destructor may release other objects
}

void InitDcState(DcState& st)
{
    // Stock objects live as long as the process: the default state is looked up once.
    static const DcState* defaults = []
    {
        auto* d = new DcState;
        // Going through GetStockObject builds the stock set if this is the first use, so the
        // lookups below find their objects.
        d->penHandle = GetStockObject(BLACK_PEN);
        d->brushHandle = GetStockObject(WHITE_BRUSH);
        d->fontHandle = GetStockObject(SYSTEM_FONT);
        d->pen = Find<PenObject>(d->penHandle, OBJ_PEN);
        d->brush = Find<BrushObject>(d->brushHandle, OBJ_BRUSH);
        d->font = Find<FontObject>(d->fontHandle, OBJ_FONT);
        return d;
    }();
    // Replaces the whole state, selections included. Each DC gets its own copy of the values but
    // shares the three stock objects.
    st = *defaults;
}

namespace
{
std::atomic<SysColorSource> g_sysColors{nullptr};
} // namespace

void SetSysColorSource(SysColorSource source)
{
    g_sysColors.store(source);
}

COLORREF SysColor(int index)
{
    // Has to come before the load: start-up installs the source, and a pointer read earlier would
    // be null on the first call and answer black.
    EnsurePlatformInitialised();
    const SysColorSource source = g_sysColors.load();
    return source ? source(index) : 0;
}

} // namespace plat

using namespace plat;

HGDIOBJ GetStockObject(int i)
{
    if (i < 0 || i > DC_PEN)
        return nullptr;
    return Stock().obj[i];
}

DWORD GetObjectType(HGDIOBJ h)
{
    auto o = FindObject(h);
    if (!o || o->type > OBJ_EXTPEN) // icons share the table but are no GDI objects
        return 0;
    // Memory and other DCs are stored under one type and told apart by a flag, as are plain and
    // extended pens below. The casts rely on the type test before them.
    if (o->type == OBJ_DC && static_cast<DcObject*>(o.get())->memory)
        return OBJ_MEMDC;
    if (o->type == OBJ_PEN && static_cast<PenObject*>(o.get())->extended)
        return OBJ_EXTPEN;
    return o->type;
}

// Removes the handle only; the object itself goes when its last reference does. DCs are refused
// here, stock objects report success and stay, and a bitmap is refused while the DC it is selected
// into still resolves, so a leftover DC handle does not block it.
BOOL DeleteObject(HGDIOBJ ho)
{
    auto o = FindObject(ho);
    if (!o || o->type == OBJ_DC || o->type > OBJ_EXTPEN)
        return FALSE;
    if (o->stock)
        return TRUE;
    if (o->type == OBJ_BITMAP)
    {
        // A bitmap selected into a DC stays until it is deselected, as on the platform.
        if (static_cast<BitmapObject*>(o.get())->selectedInto &&
            FindObject(static_cast<BitmapObject*>(o.get())->selectedInto))
            return FALSE;
    }
    // False if another thread removed the handle after the lookup above, so only one of two
    // competing deletes reports success.
    return RemoveObject(ho) ? TRUE : FALSE;
}

// There is no realised state to reset, because RealizeBrush works out the pattern and its origin
// afresh for each drawing call. Only the handle is checked.
BOOL UnrealizeObject(HGDIOBJ h)
{
    return FindObject(h) ? TRUE : FALSE;
}
BOOL GdiFlush()
{
    return TRUE;
}

HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle)
{
    if (!plbrush)
        return nullptr;
    DWORD line = iPenStyle & PS_STYLE_MASK;
    if (line > PS_ALTERNATE || (line == PS_ALTERNATE && (iPenStyle & PS_TYPE_MASK) != PS_COSMETIC))
        return nullptr;
    // Cosmetic pens are accepted one unit wide only; geometric pens take the width as given.
    if ((iPenStyle & PS_TYPE_MASK) == PS_COSMETIC && cWidth != 1)
        return nullptr;
    auto p = std::make_shared<PenObject>();
    p->style = iPenStyle;
    p->width = int(cWidth);
    p->color = plbrush->lbStyle == BS_NULL ? 0 : plbrush->lbColor;
    // A null brush makes the pen draw nothing. Only the style bits change, the type, cap and join
    // bits stay: PS_GEOMETRIC | PS_DASH (0x10001) becomes 0x10005.
    if (plbrush->lbStyle == BS_NULL)
        p->style = (iPenStyle & ~PS_STYLE_MASK) | PS_NULL;
    // Makes GetObjectType answer OBJ_EXTPEN and GetObject fill an EXTLOGPEN instead of a LOGPEN.
    p->extended = true;
    return static_cast<HPEN>(AddObject(p));
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME)
        return nullptr;
    auto p = std::make_shared<PenObject>();
    p->style = DWORD(iStyle);
    // Negative widths become 0. The style is adjusted next, from this stored width: PS_DASH at
    // width 3 is kept as PS_SOLID, and GetObject reports it so, while at width 0 or 1 it stays
    // dashed.
    p->width = cWidth < 0 ? 0 : cWidth;
    // Styled lines exist only one pixel wide; wider ones draw solid, as on the platform.
    if (p->width > 1 && iStyle >= PS_DASH && iStyle <= PS_DASHDOTDOT)
        p->style = PS_SOLID;
    p->color = color;
    return static_cast<HPEN>(AddObject(p));
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    return plpen ? CreatePen(int(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_shared<BrushObject>();
    b->color = color;
    return static_cast<HBRUSH>(AddObject(b));
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
    // RealizeBrush indexes its table of six patterns with this value unchecked, so only 0 to 5 may
    // be stored.
    if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS)
        return nullptr;
    auto b = std::make_shared<BrushObject>();
    b->style = BS_HATCHED;
    b->color = color;
    b->hatch = iHatch;
    return static_cast<HBRUSH>(AddObject(b));
}

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    auto bmp = FindBitmap(hbm);
    if (!bmp)
        return nullptr;
    auto b = std::make_shared<BrushObject>();
    b->style = BS_PATTERN;
    // The brush gets its own pixels, so drawing on the bitmap or deleting it later does not change
    // the brush. The depth is kept because RealizeBrush gives a 1-bit pattern the DC's text and
    // background colours.
    auto copy = NewSurface(bmp->surface->width, bmp->surface->height, bmp->surface->bpp);
    for (int y = 0; y < copy->height; ++y)
        for (int x = 0; x < copy->width; ++x)
            copy->Set(x, y, bmp->surface->Get(x, y));
    b->pattern = copy;
    return static_cast<HBRUSH>(AddObject(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (!plbrush)
        return nullptr;
    switch (plbrush->lbStyle)
    {
    case BS_SOLID:
        return CreateSolidBrush(plbrush->lbColor);
    case BS_NULL:
        // A shared stock handle, not a new brush; a caller that deletes it gets TRUE and the brush
        // remains.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(int(plbrush->lbHatch), plbrush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8:
        // For pattern styles lbHatch carries a bitmap handle, where BS_HATCHED has the hatch index
        // in it.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    default:
        return nullptr;
    }
}

namespace
{

// Follows GetObject's size rules. For a 16-byte LOGPEN, a null pv returns 16, c = 12 writes
// nothing and returns 0, and c = 100 writes 16 bytes and returns 16.
int CopyOut(const void* src, size_t size, int c, LPVOID pv)
{
    if (!pv)
        return int(size);
    if (c < int(size))
        return 0;
    std::memcpy(pv, src, size);
    return int(size);
}

int GetObjectCommon(HGDIOBJ h, int c, LPVOID pv, bool wide)
{
    auto o = FindObject(h);
    if (!o || c < 0)
        return 0;
    switch (o->type)
    {
    case OBJ_PEN:
    {
        auto* p = static_cast<PenObject*>(o.get());
        if (p->extended)
        {
            EXTLOGPEN e{};
            e.elpPenStyle = p->style;
            e.elpWidth = DWORD(p->width);
            e.elpBrushStyle = p->LineStyle() == PS_NULL ? BS_NULL : BS_SOLID;
            e.elpColor = p->color;
            return CopyOut(&e, sizeof(e), c, pv);
        }
        LOGPEN lp{};
        lp.lopnStyle = p->style;
        lp.lopnWidth.x = p->width;
        lp.lopnColor = p->color;
        return CopyOut(&lp, sizeof(lp), c, pv);
    }
    case OBJ_BRUSH:
    {
        auto* b = static_cast<BrushObject*>(o.get());
        LOGBRUSH lb{};
        lb.lbStyle = b->style;
        lb.lbColor = b->Color();
        lb.lbHatch = ULONG_PTR(b->hatch);
        return CopyOut(&lb, sizeof(lb), c, pv);
    }
    case OBJ_FONT:
    {
        auto* f = static_cast<FontObject*>(o.get());
        if (wide)
            return CopyOut(&f->lf, sizeof(LOGFONTW), c, pv);
        LOGFONTA a{};
        // LOGFONTA and LOGFONTW have the same layout up to the face name, so those fields are
        // copied as one block and only the name is converted.
        std::memcpy(&a, &f->lf, offsetof(LOGFONTA, lfFaceName));
        std::string face = WideToUtf8(f->lf.lfFaceName);
        std::strncpy(a.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        return CopyOut(&a, sizeof(a), c, pv);
    }
    case OBJ_BITMAP:
    {
        auto* b = static_cast<BitmapObject*>(o.get());
        const Surface& s = *b->surface;
        DIBSECTION ds{};
        ds.dsBm.bmWidth = s.width;
        ds.dsBm.bmHeight = s.height;
        ds.dsBm.bmWidthBytes = LONG(s.stride < 0 ? -s.stride : s.stride);
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(s.bpp);
        // Only DIB sections expose their bits. For a bottom-up one with 4 rows and a stride of
        // -40, bmBits is top - 120, the lowest address of the buffer.
        if (b->dib)
        {
            // The bits pointer is the start of the caller's buffer (the bottom row for bottom-up).
            ds.dsBm.bmBits = b->bottomUp ? s.top + (s.height - 1) * s.stride : s.top;
            ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            ds.dsBmih.biWidth = s.width;
            // The sign carries the row order: positive for bottom-up, negative for top-down.
            ds.dsBmih.biHeight = b->bottomUp ? s.height : -s.height;
            ds.dsBmih.biPlanes = 1;
            ds.dsBmih.biBitCount = WORD(s.bpp);
            ds.dsBmih.biCompression = BI_RGB;
            ds.dsBmih.biSizeImage = DWORD(ds.dsBm.bmWidthBytes * s.height);
            // A buffer too small for a DIBSECTION falls through to the plain BITMAP below, which
            // then still has bmBits set.
            if (c >= int(sizeof(DIBSECTION)) || !pv)
                return CopyOut(&ds, sizeof(ds), c, pv);
        }
        return CopyOut(&ds.dsBm, sizeof(BITMAP), c, pv);
    }
    case OBJ_REGION:
        return 0;
    default:
        return 0;
    }
}

} // namespace

// The A and W forms differ for fonts only, the one case that reads the wide flag.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv)
{
    return GetObjectCommon(h, c, pv, false);
}
int GetObjectW(HGDIOBJ h, int c, LPVOID pv)
{
    return GetObjectCommon(h, c, pv, true);
}
