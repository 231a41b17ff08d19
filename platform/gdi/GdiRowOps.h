// Row kernels of the raster code: whole rows of 32-bit words at a time. Every drawing call that
// moves pixels (fills, blits, stretches, masks, gradients, scrolling) brings its operands to rows of
// words in the destination's format (1-bit rows unpacked to 0 or all ones) and runs one of these.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat
{

// d[i] = the ternary raster operation `code` of (p[i], s[i], d[i]), bitwise (see Rop3). p and s
// must be readable for n words even when the code ignores them.
using RopRowFn = void (*)(uint32_t* d, const uint32_t* s, const uint32_t* p, int n);
RopRowFn RopRow(uint8_t code);

// A run of one 32-bit value.
void FillPixels(uint32_t* p, int n, uint32_t v);
// out[i] = bit x0 + i of a 1-bit row (most significant bit first) ? one : zero.
void ExpandBits(const uint8_t* row, int x0, int n, uint32_t zero, uint32_t one, uint32_t* out);
// Bit x0 + i of a 1-bit row = the low bit of in[i].
void PackBits(uint8_t* row, int x0, int n, const uint32_t* in);
// d[i] = m[i] ? a[i] : d[i], bitwise.
void SelectRow(uint32_t* d, const uint32_t* a, const uint32_t* m, int n);
// d[i] = bit x0 + i of a 1-bit row ? a[i] : d[i]: a mask row selected from without unpacking it.
void SelectRowBits(uint32_t* d, const uint32_t* a, const uint8_t* row, int x0, int n);

} // namespace plat
