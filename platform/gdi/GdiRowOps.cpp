// Row kernels: one function per raster operation, four words at a time.
//
// Each operation is written as the same multiplexer tree over its truth table (D selects within
// each pair of table entries, then S, then P) with the table known at compile time, so the compiler
// folds every operation down to its few logical instructions: SRCAND to one AND, DSPDxax to a select.
#include "platform/gdi/GdiRowOps.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <utility>

namespace plat
{
namespace
{

using Vec = uint32_t __attribute__((vector_size(16)));

template <class T>
T Splat(uint32_t v)
{
    if constexpr (sizeof(T) == sizeof(uint32_t))
        return v;
    else
        return T{v, v, v, v};
}

inline Vec Load(const uint32_t* p)
{
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(uint32_t* p, Vec v)
{
    std::memcpy(p, &v, sizeof v);
}

// sel ? hi : lo, bitwise.
template <class T>
inline T Mux(T sel, T hi, T lo)
{
    return lo ^ ((lo ^ hi) & sel);
}

template <uint8_t C, class T>
inline T RopOf(T p, T s, T d)
{
    auto leaf = [](int i) { return Splat<T>((C >> i & 1) ? ~0u : 0u); };
    const T ps00 = Mux(d, leaf(1), leaf(0)), ps01 = Mux(d, leaf(3), leaf(2));
    const T ps10 = Mux(d, leaf(5), leaf(4)), ps11 = Mux(d, leaf(7), leaf(6));
    return Mux(p, Mux(s, ps11, ps10), Mux(s, ps01, ps00));
}

template <uint8_t C>
void RopRowOf(uint32_t* d, const uint32_t* s, const uint32_t* p, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Store(d + i, RopOf<C, Vec>(Load(p + i), Load(s + i), Load(d + i)));
    for (; i < n; ++i)
        d[i] = RopOf<C, uint32_t>(p[i], s[i], d[i]);
}

template <size_t... I>
constexpr auto MakeTable(std::index_sequence<I...>)
{
    return std::array<RopRowFn, sizeof...(I)>{&RopRowOf<uint8_t(I)>...};
}

} // namespace

RopRowFn RopRow(uint8_t code)
{
    static constexpr auto kTable = MakeTable(std::make_index_sequence<256>());
    return kTable[code];
}

void FillPixels(uint32_t* p, int n, uint32_t v)
{
    // The C library's wide-character fill is the fastest store loop the machine has (it picks the
    // vector width at run time), and wchar_t is 32 bits here.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), size_t(n));
}

namespace
{

// Each byte's eight words, all ones where its bit is set (most significant bit first).
const std::array<std::array<uint32_t, 8>, 256>& ByteWords()
{
    static const auto kWords = []
    {
        std::array<std::array<uint32_t, 8>, 256> t{};
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k)
                t[size_t(b)][size_t(k)] = (b >> (7 - k) & 1) ? ~0u : 0u;
        return t;
    }();
    return kWords;
}

inline bool BitAt(const uint8_t* row, int x)
{
    return row[x >> 3] >> (7 - (x & 7)) & 1;
}

} // namespace

void ExpandBits(const uint8_t* row, int x0, int n, uint32_t zero, uint32_t one, uint32_t* out)
{
    const uint32_t diff = zero ^ one;
    int i = 0;
    // Up to the next whole byte, then eight at a time.
    for (; i < n && ((x0 + i) & 7); ++i)
        out[i] = zero ^ (diff & -uint32_t(BitAt(row, x0 + i)));
    const auto& words = ByteWords();
    const Vec z = Splat<Vec>(zero), dv = Splat<Vec>(diff);
    for (; i + 8 <= n; i += 8)
    {
        const uint32_t* w = words[row[(x0 + i) >> 3]].data();
        Store(out + i, z ^ (dv & Load(w)));
        Store(out + i + 4, z ^ (dv & Load(w + 4)));
    }
    for (; i < n; ++i)
        out[i] = zero ^ (diff & -uint32_t(BitAt(row, x0 + i)));
}

void SelectRowBits(uint32_t* d, const uint32_t* a, const uint8_t* row, int x0, int n)
{
    int i = 0;
    for (; i < n && ((x0 + i) & 7); ++i)
        if (BitAt(row, x0 + i))
            d[i] = a[i];
    // Whole bytes: a clear byte keeps eight words, a full one takes eight, a mixed one selects.
    const auto& words = ByteWords();
    for (; i + 8 <= n; i += 8)
    {
        const uint8_t b = row[(x0 + i) >> 3];
        if (b == 0)
            continue;
        if (b == 0xFF)
        {
            std::memcpy(d + i, a + i, 8 * sizeof(uint32_t));
            continue;
        }
        const uint32_t* w = words[b].data();
        Store(d + i, Mux(Load(w), Load(a + i), Load(d + i)));
        Store(d + i + 4, Mux(Load(w + 4), Load(a + i + 4), Load(d + i + 4)));
    }
    for (; i < n; ++i)
        if (BitAt(row, x0 + i))
            d[i] = a[i];
}

void PackBits(uint8_t* row, int x0, int n, const uint32_t* in)
{
    int i = 0;
    for (; i < n && ((x0 + i) & 7); ++i)
    {
        uint8_t& b = row[(x0 + i) >> 3];
        const uint8_t m = uint8_t(0x80 >> ((x0 + i) & 7));
        b = (in[i] & 1) ? (b | m) : (b & ~m);
    }
    for (; i + 8 <= n; i += 8)
    {
        uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
            b = uint8_t(b | (in[i + k] & 1) << (7 - k));
        row[(x0 + i) >> 3] = b;
    }
    for (; i < n; ++i)
    {
        uint8_t& b = row[(x0 + i) >> 3];
        const uint8_t m = uint8_t(0x80 >> ((x0 + i) & 7));
        b = (in[i] & 1) ? (b | m) : (b & ~m);
    }
}

void SelectRow(uint32_t* d, const uint32_t* a, const uint32_t* m, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Store(d + i, Mux(Load(m + i), Load(a + i), Load(d + i)));
    for (; i < n; ++i)
        d[i] = Mux(m[i], a[i], d[i]);
}

} // namespace plat
