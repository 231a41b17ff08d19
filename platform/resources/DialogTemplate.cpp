/*
 * Converts dialog templates between their binary form and the DialogTemplate model, in both
 * directions. The parser reads the header, decides from its first two words which form it has, and
 * passes that choice to ReadItem for the controls. The writer sends the same fields through
 * ByteWriter in the same order, so a change to the layout on one side needs its match on the
 * other. A read that fails at some point makes the whole parse return nothing, with no partial
 * template.
 */
#include "platform/resources/DialogTemplate.h"

#include <algorithm>

namespace plat
{
namespace
{

// DS_SHELLFONT, 0x48, contains this bit, so testing or setting it covers both styles.
constexpr DWORD kSetFont = 0x40; // DS_SETFONT

// Reads one control at the reader's position and leaves the reader just after its creation data,
// which is where the next call starts.
bool ReadItem(ByteReader& r, bool extended, DialogItemTemplate& item)
{
    // Items begin on a DWORD boundary, so the padding after the previous item has to be passed
    // before the first field.
    r.Align(4);
    uint16_t id16 = 0, extra = 0;
    // The && chain fixes the reading order: the extended form has the help id and extended style
    // ahead of the style, the plain form has the style first.
    bool ok = extended ? r.Dword(item.helpId) && r.Dword(item.exStyle) && r.Dword(item.style)
                       : r.Dword(item.style) && r.Dword(item.exStyle);
    ok = ok && r.Short(item.x) && r.Short(item.y) && r.Short(item.cx) && r.Short(item.cy);
    if (extended)
    {
        ok = ok && r.Dword(item.id);
    }
    else
    {
        ok = ok && r.Word(id16);
        item.id = id16;
    }
    ok = ok && r.StringOrOrdinal(item.windowClass) && r.StringOrOrdinal(item.title) && r.Word(extra);
    if (!ok || extra > r.Remaining())
        return false;
    // The plain form counts the size word itself in the creation data; the extended form does not.
    size_t dataSize = extended ? extra : (extra >= 2 ? extra - 2 : 0);
    if (dataSize > r.Remaining())
        return false;
    item.creationData.assign(r.Here(), r.Here() + dataSize);
    return r.Skip(dataSize);
}

// Builds little-endian output. Align4 counts from the start of `bytes`, so the template header
// must be the first thing written.
class ByteWriter
{
public:
    std::vector<BYTE> bytes;

    // Keeps the low 16 bits of its argument, low byte first: 0x1234 is stored as 34 12.
    void Word(uint32_t v)
    {
        bytes.push_back(BYTE(v));
        bytes.push_back(BYTE(v >> 8));
    }
    void Dword(uint32_t v)
    {
        Word(v & 0xFFFF);
        Word(v >> 16);
    }
    void Align4()
    {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    // Writes UTF-16 with a terminating zero. Where wchar_t is 32 bits wide, characters above
    // 0xFFFF are split into a surrogate pair: U+1F600 becomes D83D DE00.
    void String(const std::string& text)
    {
        for (wchar_t c : Utf8ToWide(text.data(), text.size()))
        {
            const uint32_t cp = uint32_t(c);
            if (cp >= 0x10000)
            {
                Word(0xD800 + ((cp - 0x10000) >> 10));
                Word(0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
            else
            {
                Word(cp);
            }
        }
        Word(0);
    }
    // The word 0xFFFF announces an ordinal. Empty text comes out as a single zero word, which
    // stands for no menu or the default class.
    void StringOrOrdinal(const SzOrOrd& v)
    {
        if (v.isOrdinal)
        {
            Word(0xFFFF);
            Word(v.ordinal);
        }
        else
        {
            String(v.text);
        }
    }
};

} // namespace

std::vector<BYTE> WriteDialogTemplate(const DialogTemplate& t)
{
    ByteWriter w;
    // The bit follows hasFont whatever t.style says, because a reader decides from this bit
    // whether font fields come after the title.
    const DWORD style = t.hasFont ? t.style | kSetFont : t.style & ~kSetFont;
    if (t.extended)
    {
        w.Word(1);
        w.Word(0xFFFF);
        w.Dword(t.helpId);
        w.Dword(t.exStyle);
        w.Dword(style);
    }
    else
    {
        w.Dword(style);
        w.Dword(t.exStyle);
    }
    w.Word(uint32_t(t.items.size()));
    for (SHORT v : {t.x, t.y, t.cx, t.cy})
        w.Word(uint16_t(v));
    w.StringOrOrdinal(t.menu);
    w.StringOrOrdinal(t.windowClass);
    w.String(t.title);
    if (t.hasFont)
    {
        w.Word(t.pointSize);
        if (t.extended)
        {
            w.Word(t.weight);
            w.bytes.push_back(t.italic);
            w.bytes.push_back(t.charset);
        }
        w.String(t.typeface);
    }
    for (const DialogItemTemplate& item : t.items)
    {
        w.Align4();
        if (t.extended)
        {
            w.Dword(item.helpId);
            w.Dword(item.exStyle);
            w.Dword(item.style);
        }
        else
        {
            w.Dword(item.style);
            w.Dword(item.exStyle);
        }
        for (SHORT v : {item.x, item.y, item.cx, item.cy})
            w.Word(uint16_t(v));
        if (t.extended)
            w.Dword(item.id);
        else
            w.Word(item.id & 0xFFFF);
        w.StringOrOrdinal(item.windowClass);
        w.StringOrOrdinal(item.title);
        // The plain form counts the size word in the creation data, the extended one does not.
        const size_t n = item.creationData.size();
        // Four bytes of data give a size word of 6 in the plain form and 4 in the extended; no
        // data gives 0 in both.
        w.Word(uint32_t(t.extended ? n : (n ? n + 2 : 0)));
        w.bytes.insert(w.bytes.end(), item.creationData.begin(), item.creationData.end());
    }
    // `bytes` is a member, not a local variable, so without the move it would be copied.
    return std::move(w.bytes);
}

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size)
{
    if (!data)
        return std::nullopt;
    ByteReader r(data, size);
    DialogTemplate t;
    uint16_t version = 0, signature = 0, count = 0;
    if (!r.Word(version) || !r.Word(signature))
        return std::nullopt;
    // The plain form has no version, so these words are then the halves of its style: 0x80C80040
    // reads as 0x0040 and 0x80C8. Only the style 0xFFFF0001 would be taken for the extended form.
    t.extended = version == 1 && signature == 0xFFFF;
    bool ok;
    if (t.extended)
    {
        ok = r.Dword(t.helpId) && r.Dword(t.exStyle) && r.Dword(t.style);
    }
    else
    {
        t.style = DWORD(version) | DWORD(signature) << 16;
        ok = r.Dword(t.exStyle);
    }
    ok = ok && r.Word(count) && r.Short(t.x) && r.Short(t.y) && r.Short(t.cx) && r.Short(t.cy);
    ok = ok && r.StringOrOrdinal(t.menu) && r.StringOrOrdinal(t.windowClass) && r.String(t.title);
    if (ok && (t.style & kSetFont))
    {
        t.hasFont = true;
        ok = r.Word(t.pointSize);
        if (ok && t.extended)
            ok = r.Word(t.weight) && r.Byte(t.italic) && r.Byte(t.charset);
        ok = ok && r.String(t.typeface);
    }
    if (!ok)
        return std::nullopt;
    // Room for no more items than the data can hold (an item takes 24 bytes at the least), so that
    // a count the data cannot hold fails before it costs memory.
    constexpr size_t kLeastItemBytes = 24;
    // The 24 bytes are the plain form's 18 bytes of fixed fields plus one word each for class,
    // title and data size. With 240 bytes left and a count of 60000, ten places are reserved.
    t.items.reserve(std::min<size_t>(count, r.Remaining() / kLeastItemBytes));
    for (uint16_t i = 0; i < count; ++i)
    {
        DialogItemTemplate item;
        if (!ReadItem(r, t.extended, item))
            return std::nullopt;
        t.items.push_back(std::move(item));
    }
    return t;
}

} // namespace plat
