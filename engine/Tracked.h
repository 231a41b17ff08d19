// An engine value that the editor writes directly (a flag word, the frame clock, the map name):
// it reads like the plain value, and every write is recorded in the transcript as
// "<Owner>.<Member>(<new value>)", so tests see the write at its place among the engine calls.
#pragma once

#include "engine/Transcript.h"

#include <string>
#include <type_traits>

namespace engine
{

template <typename T>
class Tracked
{
public:
    explicit Tracked(const char* name, T initial = T{}, bool hex = false) : m_name(name), m_value(initial), m_hex(hex)
    {
    }
    Tracked(const Tracked&) = delete;

    operator const T&() const { return m_value; }
    const T& Get() const { return m_value; }

    Tracked& operator=(const T& v)
    {
        m_value = v;
        Transcript().Record(m_name, {Text()});
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.m_value; }

    template <typename U = T, typename = std::enable_if_t<std::is_integral_v<U>>>
    Tracked& operator|=(T bits)
    {
        return *this = static_cast<T>(m_value | bits);
    }
    template <typename U = T, typename = std::enable_if_t<std::is_integral_v<U>>>
    Tracked& operator&=(T bits)
    {
        return *this = static_cast<T>(m_value & bits);
    }
    template <typename U = T, typename = std::enable_if_t<std::is_integral_v<U>>>
    Tracked& operator^=(T bits)
    {
        return *this = static_cast<T>(m_value ^ bits);
    }

    // Engine-side changes (the engine's own bookkeeping) are not the editor's calls.
    void SetSilently(const T& v) { m_value = v; }
    const char* Name() const { return m_name; }

private:
    std::string Text() const
    {
        if constexpr (std::is_same_v<T, std::string>)
            return m_value;
        else if constexpr (std::is_same_v<T, bool>)
            return ArgText(m_value);
        else if constexpr (std::is_integral_v<T>)
            return m_hex ? ArgHex(static_cast<uint64_t>(m_value)) : std::to_string(m_value);
        else
            return ArgText(static_cast<double>(m_value));
    }

    const char* m_name;
    T m_value;
    bool m_hex;
};

} // namespace engine
