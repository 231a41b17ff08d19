// Small value types of the engine's interface: its string, its growable array, the demo player.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// The engine's string: owns its text, never null.
class String
{
public:
    String() = default;
    String(const char* s) : m_text(s ? s : "") {}
    String(std::string s) : m_text(std::move(s)) {}

    const char* c_str() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    int Length() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    const std::string& Std() const { return m_text; }

    String& operator+=(const char* s)
    {
        m_text += s ? s : "";
        return *this;
    }
    bool operator==(const String& o) const { return m_text == o.m_text; }
    bool operator==(const char* s) const { return m_text == (s ? s : ""); }

private:
    std::string m_text;
};

// The engine's growable array.
template <typename T>
class DynamicArray
{
public:
    int Size() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Add(const T& item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }
    T& operator[](int i) { return m_items.at(static_cast<size_t>(i)); }
    const T& operator[](int i) const { return m_items.at(static_cast<size_t>(i)); }
    T* Data() { return m_items.data(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

// The demo player. The editor reads the state (2: playing back) and steps the play speed.
class DemoRecording2
{
public:
    enum State
    {
        Idle = 0,
        Recording = 1,
        Playing = 2
    };
    int m_State = Idle;
    float m_PlaySpeed = 1.0f;
};
