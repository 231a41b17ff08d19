// Bounds-checked reading of the little-endian binary resource formats. Every read reports failure
// instead of passing the end, so a corrupt resource gives an error and never an out-of-range read.
#pragma once

#include "platform/resources/ResourceText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat
{

// An ordinal (0xFFFF followed by a WORD) or a zero-terminated UTF-16 string, as templates store
// class names, titles, menu names and resource names. An empty string is also "none".
struct SzOrOrd
{
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    std::string text; // UTF-8
};

class ByteReader
{
public:
    ByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

    size_t Offset() const { return m_pos; }
    size_t Remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos == m_size; }
    const uint8_t* Here() const { return m_data + m_pos; }

    bool Skip(size_t n)
    {
        if (n > Remaining())
            return false;
        m_pos += n;
        return true;
    }
    // Advances to the next multiple of `alignment` counted from the start; the end of the data
    // counts as aligned.
    bool Align(size_t alignment)
    {
        size_t next = (m_pos + alignment - 1) / alignment * alignment;
        m_pos = next < m_size ? next : m_size;
        return true;
    }
    bool Byte(uint8_t& v)
    {
        if (Remaining() < 1)
            return false;
        v = m_data[m_pos++];
        return true;
    }
    bool Word(uint16_t& v)
    {
        if (Remaining() < 2)
            return false;
        v = uint16_t(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        return true;
    }
    bool Short(int16_t& v)
    {
        uint16_t w = 0;
        if (!Word(w))
            return false;
        v = int16_t(w);
        return true;
    }
    bool Dword(uint32_t& v)
    {
        uint16_t lo = 0, hi = 0;
        if (Remaining() < 4)
            return false;
        Word(lo);
        Word(hi);
        v = uint32_t(lo) | uint32_t(hi) << 16;
        return true;
    }
    // A zero-terminated UTF-16 string.
    bool String(std::string& text)
    {
        size_t start = m_pos;
        uint16_t c = 1;
        size_t units = 0;
        while (true)
        {
            if (!Word(c))
                return false;
            if (c == 0)
                break;
            ++units;
        }
        text = Utf16ToUtf8(m_data + start, units);
        return true;
    }
    bool StringOrOrdinal(SzOrOrd& v)
    {
        uint16_t first = 0;
        if (Remaining() < 2)
            return false;
        first = uint16_t(m_data[m_pos] | m_data[m_pos + 1] << 8);
        if (first == 0xFFFF)
        {
            m_pos += 2;
            v.isOrdinal = true;
            return Word(v.ordinal);
        }
        v.isOrdinal = false;
        return String(v.text);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace plat
