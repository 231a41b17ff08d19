// Region operations, clipping, shapes and DrawText driven by random bytes: nothing may crash or
// touch memory outside the canvas.
//
// An input is a program: per step a region slot, an operation and its operands (coordinates are
// 16-bit little-endian numbers, divided by 64). Seeds: fuzz/corpus/gdi, programs of every operation
// written by the target when VEX_WRITE_SEEDS names a folder.
#include "platform/gdi/WinGdi.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

// Adds the two operand kinds that the region and drawing steps share. The inherited reads give
// zeros past the end, so a step cut short by the end of the input still gets its operands.
class Input : public fuzzsupport::Input
{
public:
    using fuzzsupport::Input::Input;
    // The division truncates towards zero: the bytes 80 02 are 640 and give 10, while raw values
    // from -63 to 63 give 0. The range is far wider than the 64 by 64 canvas, so shapes often lie
    // partly or wholly outside it.
    int Coord() { return int(int16_t(Bits<uint16_t>())) / 64; } // about -512..511
    // The length byte is consumed first, then capped by max and by what is left. With a length of
    // 200 and a max of 80, the 120 bytes not taken are read as the operands and steps that follow.
    std::string Text(size_t max) { return Bytes(std::min<size_t>(Byte(), max)); }
};

constexpr int kSlots = 4;

// The values are the operation bytes of the stored seeds, so reordering them changes what existing
// inputs do. A new operation also needs the modulus of the switch in LLVMFuzzerTestOneInput
// raised, and opBlit is the one handled there by default.
enum Op : uint8_t
{
    opRect,
    opRound,
    opPolygon,
    opOffset,
    opClip,
    opFill,
    opText,
    opShape,
    opRegionData,
    opBlit
};

// ---- seeds: programs written the way Input reads them ----

class Program
{
public:
    // The slot goes before the operation, the order in which the main loop reads them.
    Program& Step(uint8_t slot, Op op) { return Byte(slot).Byte(op); }
    Program& Byte(uint8_t b)
    {
        m_bytes += char(b);
        return *this;
    }
    // The inverse of Input::Coord for -512 to 511: -5 becomes -320, stored as C0 FE, and reads
    // back as -5. Beyond that range the 16 bits wrap.
    Program& Coord(int c)
    {
        const uint16_t v = uint16_t(int16_t(c * 64));
        return Byte(uint8_t(v)).Byte(uint8_t(v >> 8));
    }
    Program& Coords(std::initializer_list<int> cs)
    {
        for (int c : cs)
            Coord(c);
        return *this;
    }
    // The length must fit one byte, and the reader takes at most 80 characters; the rest of a
    // longer text would be read as operands.
    Program& Text(const std::string& text)
    {
        Byte(uint8_t(text.size()));
        m_bytes += text;
        return *this;
    }
    // A region mode as the operations read it (1 + byte modulo their count).
    Program& Mode(int mode) { return Byte(uint8_t(mode - 1)); }
    // Three bytes, lowest first; the reader drops the top bit of the third, so flags up to bit 22
    // survive.
    Program& Format(UINT format)
    {
        return Byte(uint8_t(format)).Byte(uint8_t(format >> 8)).Byte(uint8_t(format >> 16));
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

void WriteSeeds()
{
    Program regions;
    regions.Step(0, opRect).Coords({2, 2, 40, 30}).Mode(RGN_OR);
    regions.Step(0, opRect).Coords({10, -5, 20, 50}).Mode(RGN_XOR);
    regions.Step(1, opRound).Byte(1).Coords({0, 0, 30, 20}).Mode(RGN_OR);
    regions.Step(1, opRound).Byte(0).Coords({5, 5, 60, 40, 12, 8}).Mode(RGN_DIFF);
    // The operands are the point count, the points, the fill mode, the slot combined with and the
    // region mode. Five points therefore need ten coordinates.
    regions.Step(2, opPolygon)
        .Byte(5)
        .Coords({0, 0, 30, 5, 10, 30, 40, 40, 0, 20})
        .Byte(ALTERNATE - 1)
        .Byte(1)
        .Mode(RGN_AND);
    // The outline crosses itself at (10, 10), and RGN_COPY keeps just the polygon, whatever slot 0
    // holds.
    regions.Step(2, opPolygon).Byte(4).Coords({0, 0, 20, 20, 0, 20, 20, 0}).Byte(WINDING - 1).Byte(0).Mode(RGN_COPY);
    regions.Step(0, opOffset).Coords({-3, 7});
    regions.Step(0, opClip).Byte(1).Mode(RGN_AND);
    regions.Step(1, opFill).Byte(2).Byte(1);
    regions.Step(0, opRegionData);
    regions.Step(2, opRegionData);
    // A zero byte selects a null region, which with RGN_COPY takes the clipping away again.
    regions.Step(0, opClip).Byte(0).Mode(RGN_COPY);
    fuzzsupport::WriteSeed("seed-regions", regions.Bytes());

    Program text;
    text.Step(0, opText).Text("Save &all levels\tCtrl+S").Coords({0, 0, 60, 20}).Format(DT_EXPANDTABS).Byte(0);
    text.Step(0, opText)
        .Text("a long caption that wraps over several lines of the rectangle")
        .Coords({2, 2, 40, 60})
        .Format(DT_WORDBREAK | DT_CENTER)
        .Byte(1);
    text.Step(0, opText)
        .Text("C:\\Games\\Data\\Levels\\first.vbm")
        .Coords({0, 0, 30, 12})
        .Format(DT_PATH_ELLIPSIS | DT_SINGLELINE)
        .Byte(0);
    text.Step(0, opText)
        .Text("ends with an ellipsis")
        .Coords({0, 0, 25, 12})
        .Format(DT_END_ELLIPSIS | DT_VCENTER | DT_SINGLELINE)
        .Byte(1);
    // DT_CALCRECT measures the text into the rectangle instead of drawing it, so an empty one is
    // enough.
    text.Step(0, opText).Text("measured\r\ntwo lines").Coords({0, 0, 0, 0}).Format(DT_CALCRECT | DT_NOPREFIX).Byte(0);
    fuzzsupport::WriteSeed("seed-text", text.Bytes());

    Program shapes;
    // An ellipse, a rectangle, a line and a pie, each with its own pen style, width and mix mode.
    for (uint8_t kind = 0; kind < 4; ++kind)
    {
        // The mix mode is read as 1 + byte % 16, so the four kinds get the modes 7 to 10.
        shapes.Step(0, opShape).Byte(kind).Byte(kind + 1).Byte(R2_XORPEN - 1 + kind).Coords({-4, 3, 50, 45}).Byte(kind);
        // Only the pie reads four more coordinates, its two radial end points; for another kind
        // they would be taken as the next steps.
        if (kind == 3)
            shapes.Coords({60, 0, 0, 60});
    }
    shapes.Step(0, opRect).Coords({0, 0, 64, 64}).Mode(RGN_OR);
    shapes.Step(0, opFill).Byte(3).Byte(3);
    fuzzsupport::WriteSeed("seed-shapes", shapes.Bytes());

    Program blits;
    // The negative source size mirrors the copy. The operands are a rectangle, the viewport
    // origin, the layout, the raster operation, then the destination and source of the stretch.
    blits.Step(0, opBlit).Coords({4, 4, 40, 40, 0, 0}).Byte(0).Byte(0x55).Coords({0, 0, 32, 32, 32, 32, -32, -32});
    blits.Step(0, opBlit).Coords({-10, 0, 70, 20, 5, 5}).Byte(1).Byte(0xF0).Coords({10, 10, -20, 20, 0, 0, 8, 8});
    // Source and destination are one canvas shifted by a pixel, so the copy overlaps itself.
    blits.Step(0, opBlit).Coords({0, 0, 64, 64, 0, 0}).Byte(0).Byte(0x00).Coords({0, 0, 64, 64, 1, 1, 64, 64});
    fuzzsupport::WriteSeed("seed-blits", blits.Bytes());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

// Runs one program on a fresh canvas and device context. Clipping, mix mode, font, viewport origin
// and layout carry over from step to step but not to the next input, so a failure can be repeated
// from its input alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, 64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HFONT fonts[2] = {CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Vex Fixed Test"),
                      CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 1, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma")};
    HGDIOBJ oldFont = SelectObject(dc, fonts[0]);
    HRGN slots[kSlots];
    // CombineRgn needs an existing destination region, so the slots start as empty regions rather
    // than null handles.
    for (HRGN& r : slots)
        r = CreateRectRgn(0, 0, 0, 0);
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(1, 2, 3));
    int steps = 0;
    // At most 63 steps run, which bounds the time a long input can take.
    while (!in.Empty() && ++steps < 64)
    {
        HRGN& target = slots[in.Byte() % kSlots];
        // The modulus is the number of operations in Op, so any byte is a valid one: 10 is opRect
        // again.
        switch (in.Byte() % 10)
        {
        case opRect:
        {
            HRGN r = CreateRectRgn(in.Coord(), in.Coord(), in.Coord(), in.Coord());
            // Modulo 4 leaves out RGN_COPY, which would copy the target onto itself and ignore the
            // new rectangle.
            CombineRgn(target, target, r, 1 + in.Byte() % 4);
            DeleteObject(r);
            break;
        }
        case opRound:
        {
            HRGN r = in.Byte() & 1
                         ? CreateEllipticRgn(in.Coord(), in.Coord(), in.Coord(), in.Coord())
                         : CreateRoundRectRgn(in.Coord(), in.Coord(), in.Coord(), in.Coord(), in.Coord(), in.Coord());
            CombineRgn(target, target, r, 1 + in.Byte() % 5);
            DeleteObject(r);
            break;
        }
        case opPolygon:
        {
            POINT pts[12];
            // At most 11 points, within the array of 12; zero points are possible too.
            int n = in.Byte() % 12;
            for (int i = 0; i < n; ++i)
                pts[i] = {in.Coord(), in.Coord()};
            // When no region is made, the slot and mode bytes stay unread and begin the next step.
            if (HRGN r = CreatePolygonRgn(pts, n, 1 + in.Byte() % 2))
            {
                CombineRgn(target, r, slots[in.Byte() % kSlots], 1 + in.Byte() % 5);
                DeleteObject(r);
            }
            break;
        }
        case opOffset:
            OffsetRgn(target, in.Coord(), in.Coord());
            break;
        case opClip:
            ExtSelectClipRgn(dc, in.Byte() & 1 ? target : nullptr, 1 + in.Byte() % 5);
            break;
        case opFill:
            FillRgn(dc, target, brush);
            FrameRgn(dc, target, brush, in.Byte() % 4, in.Byte() % 4);
            break;
        case opText:
        {
            std::string text = in.Text(80);
            RECT r{in.Coord(), in.Coord(), in.Coord(), in.Coord()};
            UINT format = UINT(in.Byte()) | UINT(in.Byte()) << 8 | UINT(in.Byte() & 0x7F) << 16;
            SelectObject(dc, fonts[in.Byte() & 1]);
            // DrawTextExA may write into the buffer when the format holds DT_MODIFYSTRING, adding
            // up to four characters to the text. 80 characters, those four and the terminator need
            // 85 bytes, so keep this margin if the cap on the text grows.
            char buf[96];
            std::memcpy(buf, text.data(), text.size());
            buf[text.size()] = 0;
            DrawTextExA(dc, buf, int(text.size()), &r, format, nullptr);
            break;
        }
        case opShape:
        {
            HPEN pen = CreatePen(in.Byte() % 7, in.Byte() % 6, RGB(9, 9, 9));
            HGDIOBJ old = SelectObject(dc, pen);
            // Not put back after the shape: the mode stays for later steps until another opShape
            // sets it.
            SetROP2(dc, 1 + in.Byte() % 16);
            int l = in.Coord(), t = in.Coord(), r = in.Coord(), b = in.Coord();
            switch (in.Byte() % 4)
            {
            case 0:
                Ellipse(dc, l, t, r, b);
                break;
            case 1:
                Rectangle(dc, l, t, r, b);
                break;
            case 2:
                MoveToEx(dc, l, t, nullptr);
                LineTo(dc, r, b);
                break;
            default:
                Pie(dc, l, t, r, b, in.Coord(), in.Coord(), in.Coord(), in.Coord());
                break;
            }
            // The pen must leave the device context before it is deleted.
            SelectObject(dc, old);
            DeleteObject(pen);
            break;
        }
        case opRegionData:
        {
            // The first call only asks for the size. The region rebuilt from the stored data must
            // equal the one it came from, or the target traps.
            DWORD n = GetRegionData(target, 0, nullptr);
            std::string buf(n, '\0');
            if (n && GetRegionData(target, n, reinterpret_cast<RGNDATA*>(buf.data())) == n)
            {
                HRGN copy = ExtCreateRegion(nullptr, n, reinterpret_cast<RGNDATA*>(buf.data()));
                if (!EqualRgn(copy, target))
                    __builtin_trap();
                DeleteObject(copy);
            }
            break;
        }
        default:
        {
            RECT r{in.Coord(), in.Coord(), in.Coord(), in.Coord()};
            SetViewportOrgEx(dc, in.Coord(), in.Coord(), nullptr);
            SetLayout(dc, in.Byte() & 1 ? LAYOUT_RTL : 0);
            // The byte lands in bits 16 to 23, where Win32 keeps the index of the raster
            // operation. Width and height turn negative when the rectangle's corners are swapped.
            PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DWORD(in.Byte()) << 16);
            StretchBlt(dc, in.Coord(), in.Coord(), in.Coord(), in.Coord(), dc, in.Coord(), in.Coord(), in.Coord(),
                       in.Coord(), SRCCOPY);
            break;
        }
        }
    }
    for (HRGN r : slots)
        DeleteObject(r);
    // The first font and bitmap go back before ours are deleted, since a selected object cannot be
    // freed properly. Many inputs run in one process, so a handle left here would add up.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(fonts[0]);
    DeleteObject(fonts[1]);
    DeleteObject(brush);
    DeleteDC(dc);
    DeleteObject(bmp);
    return 0;
}
