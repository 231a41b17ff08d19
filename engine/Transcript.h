// The ordered record of every call the editor makes into the engine, for tests and scripts.
//
// Each entry is a name ("Script::DoString", "Pathfinder2::SaveContents", or "RenderSettings.Flags"
// for a write to a recorded engine value) and its arguments as text. Lua reads the same record
// through ENGINE_Transcript(), so end-to-end tests can check it from a script.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct TranscriptEntry
{
    std::string name;
    std::vector<std::string> args;

    // "name(arg1, arg2)": the form Lua sees and failure messages print.
    std::string Text() const;
    bool operator==(const TranscriptEntry&) const = default;
};

class TranscriptLog
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    void Record(std::string name, std::vector<std::string> args = {});
    void Clear();

    // A copy, so a test can read while the engine keeps recording.
    std::vector<TranscriptEntry> Entries() const;
    size_t Size() const;
    // Index of the first entry named `name` at or after `from`; npos when there is none.
    size_t Find(std::string_view name, size_t from = 0) const;
    // Index of the first entry whose Text() equals `text`, at or after `from`.
    size_t FindText(std::string_view text, size_t from = 0) const;
    // Every entry of that name, in order.
    std::vector<TranscriptEntry> All(std::string_view name) const;
    // The texts of every entry of that name (all entries when name is empty).
    std::vector<std::string> Texts(std::string_view name = {}) const;
    // True when the texts occur in this order (other entries may lie between them).
    bool ContainsInOrder(const std::vector<std::string>& texts) const;

private:
    mutable std::mutex m_lock;
    std::vector<TranscriptEntry> m_entries;
};

TranscriptLog& Transcript();

// Argument texts as every recorder writes them.
std::string ArgText(const char* s); // null reads "(null)"
std::string ArgText(const std::string& s);
std::string ArgText(bool b); // "true" / "false"
std::string ArgText(int v);
std::string ArgText(unsigned v);
std::string ArgText(long v);
std::string ArgText(unsigned long v);
std::string ArgText(long long v);
std::string ArgText(unsigned long long v);
std::string ArgText(double v); // shortest "%g" form: 1, 0.5, 3.40282e+38
std::string ArgHex(uint64_t v);
std::string ArgText(const RECT* r); // "left,top,right,bottom", null reads "no rectangle"      // "0x1000000"

template <typename... A>
void Record(const char* name, const A&... args)
{
    Transcript().Record(name, std::vector<std::string>{ArgText(args)...});
}

} // namespace engine
