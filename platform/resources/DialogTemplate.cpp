#include "platform/resources/DialogTemplate.h"

namespace plat {
namespace {

constexpr DWORD kSetFont = 0x40; // DS_SETFONT

bool ReadItem(ByteReader& r, bool extended, DialogItemTemplate& item)
{
    r.Align(4);
    uint16_t id16 = 0, extra = 0;
    bool ok = extended ? r.Dword(item.helpId) && r.Dword(item.exStyle) && r.Dword(item.style)
                       : r.Dword(item.style) && r.Dword(item.exStyle);
    ok = ok && r.Short(item.x) && r.Short(item.y) && r.Short(item.cx) && r.Short(item.cy);
    if (extended) {
        ok = ok && r.Dword(item.id);
    } else {
        ok = ok && r.Word(id16);
        item.id = id16;
    }
    ok = ok && r.StringOrOrdinal(item.windowClass) && r.StringOrOrdinal(item.title) && r.Word(extra);
    if (!ok || extra > r.Remaining()) return false;
    // The plain form counts the size word itself in the creation data; the extended form does not.
    size_t dataSize = extended ? extra : (extra >= 2 ? extra - 2 : 0);
    if (dataSize > r.Remaining()) return false;
    item.creationData.assign(r.Here(), r.Here() + dataSize);
    return r.Skip(dataSize);
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size)
{
    if (!data) return std::nullopt;
    ByteReader r(data, size);
    DialogTemplate t;
    uint16_t version = 0, signature = 0, count = 0;
    if (!r.Word(version) || !r.Word(signature)) return std::nullopt;
    t.extended = version == 1 && signature == 0xFFFF;
    bool ok;
    if (t.extended) {
        ok = r.Dword(t.helpId) && r.Dword(t.exStyle) && r.Dword(t.style);
    } else {
        t.style = DWORD(version) | DWORD(signature) << 16;
        ok = r.Dword(t.exStyle);
    }
    ok = ok && r.Word(count) && r.Short(t.x) && r.Short(t.y) && r.Short(t.cx) && r.Short(t.cy);
    ok = ok && r.StringOrOrdinal(t.menu) && r.StringOrOrdinal(t.windowClass) && r.String(t.title);
    if (ok && (t.style & kSetFont)) {
        t.hasFont = true;
        ok = r.Word(t.pointSize);
        if (ok && t.extended) ok = r.Word(t.weight) && r.Byte(t.italic) && r.Byte(t.charset);
        ok = ok && r.String(t.typeface);
    }
    if (!ok) return std::nullopt;
    // Grown item by item, so that a count the data cannot hold fails before it costs memory.
    for (uint16_t i = 0; i < count; ++i) {
        DialogItemTemplate item;
        if (!ReadItem(r, t.extended, item)) return std::nullopt;
        t.items.push_back(std::move(item));
    }
    return t;
}

} // namespace plat
