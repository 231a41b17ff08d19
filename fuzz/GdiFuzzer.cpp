// Region operations, clipping, shapes and DrawText driven by random bytes: nothing may crash or
// touch memory outside the canvas.
#include "platform/gdi/WinGdi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

class Input
{
public:
    Input(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    bool Empty() const { return m_pos >= m_n; }
    uint8_t Byte() { return m_pos < m_n ? m_d[m_pos++] : 0; }
    int Coord() { return int(int16_t(uint16_t(Byte() | Byte() << 8))) / 64; } // about -512..511
    std::string Text(size_t max)
    {
        size_t n = std::min<size_t>(Byte(), max);
        std::string s;
        for (size_t i = 0; i < n && !Empty(); ++i)
            s.push_back(char(Byte()));
        return s;
    }

private:
    const uint8_t* m_d;
    size_t m_n;
    size_t m_pos = 0;
};

constexpr int kSlots = 4;

} // namespace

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
    for (HRGN& r : slots)
        r = CreateRectRgn(0, 0, 0, 0);
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(1, 2, 3));
    int steps = 0;
    while (!in.Empty() && ++steps < 64)
    {
        HRGN& target = slots[in.Byte() % kSlots];
        switch (in.Byte() % 10)
        {
        case 0:
        {
            HRGN r = CreateRectRgn(in.Coord(), in.Coord(), in.Coord(), in.Coord());
            CombineRgn(target, target, r, 1 + in.Byte() % 4);
            DeleteObject(r);
            break;
        }
        case 1:
        {
            HRGN r = in.Byte() & 1
                         ? CreateEllipticRgn(in.Coord(), in.Coord(), in.Coord(), in.Coord())
                         : CreateRoundRectRgn(in.Coord(), in.Coord(), in.Coord(), in.Coord(), in.Coord(), in.Coord());
            CombineRgn(target, target, r, 1 + in.Byte() % 5);
            DeleteObject(r);
            break;
        }
        case 2:
        {
            POINT pts[12];
            int n = in.Byte() % 12;
            for (int i = 0; i < n; ++i)
                pts[i] = {in.Coord(), in.Coord()};
            if (HRGN r = CreatePolygonRgn(pts, n, 1 + in.Byte() % 2))
            {
                CombineRgn(target, r, slots[in.Byte() % kSlots], 1 + in.Byte() % 5);
                DeleteObject(r);
            }
            break;
        }
        case 3:
            OffsetRgn(target, in.Coord(), in.Coord());
            break;
        case 4:
            ExtSelectClipRgn(dc, in.Byte() & 1 ? target : nullptr, 1 + in.Byte() % 5);
            break;
        case 5:
            FillRgn(dc, target, brush);
            FrameRgn(dc, target, brush, in.Byte() % 4, in.Byte() % 4);
            break;
        case 6:
        {
            std::string text = in.Text(80);
            RECT r{in.Coord(), in.Coord(), in.Coord(), in.Coord()};
            UINT format = UINT(in.Byte()) | UINT(in.Byte()) << 8 | UINT(in.Byte() & 0x7F) << 16;
            SelectObject(dc, fonts[in.Byte() & 1]);
            char buf[96];
            std::memcpy(buf, text.data(), text.size());
            buf[text.size()] = 0;
            DrawTextExA(dc, buf, int(text.size()), &r, format, nullptr);
            break;
        }
        case 7:
        {
            HPEN pen = CreatePen(in.Byte() % 7, in.Byte() % 6, RGB(9, 9, 9));
            HGDIOBJ old = SelectObject(dc, pen);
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
            SelectObject(dc, old);
            DeleteObject(pen);
            break;
        }
        case 8:
        {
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
            PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DWORD(in.Byte()) << 16);
            StretchBlt(dc, in.Coord(), in.Coord(), in.Coord(), in.Coord(), dc, in.Coord(), in.Coord(), in.Coord(),
                       in.Coord(), SRCCOPY);
            break;
        }
        }
    }
    for (HRGN r : slots)
        DeleteObject(r);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(fonts[0]);
    DeleteObject(fonts[1]);
    DeleteObject(brush);
    DeleteDC(dc);
    DeleteObject(bmp);
    return 0;
}
