/*
 * Turns argument values into text and keeps them, with the call's name, in one process-wide list.
 * The ArgText overloads and ArgHex format the values before Record appends them under a mutex, and
 * the readers take the same mutex and return copies or indexes. An index from Find or FindText
 * means nothing after Clear. FindText and ContainsInOrder match the finished text, so a change of
 * format here changes what they find.
 */
#include "engine/Transcript.h"

#include <cinttypes>
#include <cstdio>

namespace engine
{

// Arguments are joined unquoted: {"a, b"} and {"a", "b"} give the same text, and FindText cannot
// tell them apart.
std::string TranscriptEntry::Text() const
{
    std::string text = name + "(";
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (i)
            text += ", ";
        text += args[i];
    }
    return text + ")";
}

void TranscriptLog::Record(std::string name, std::vector<std::string> args)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.push_back({std::move(name), std::move(args)});
}

void TranscriptLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.clear();
}

std::vector<TranscriptEntry> TranscriptLog::Entries() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_entries;
}

size_t TranscriptLog::Size() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_entries.size();
}

size_t TranscriptLog::Find(std::string_view name, size_t from) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = from; i < m_entries.size(); ++i)
        if (m_entries[i].name == name)
            return i;
    return npos;
}

size_t TranscriptLog::FindText(std::string_view text, size_t from) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = from; i < m_entries.size(); ++i)
        if (m_entries[i].Text() == text)
            return i;
    return npos;
}

std::vector<TranscriptEntry> TranscriptLog::All(std::string_view name) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<TranscriptEntry> found;
    for (const TranscriptEntry& e : m_entries)
        if (e.name == name)
            found.push_back(e);
    return found;
}

std::vector<std::string> TranscriptLog::Texts(std::string_view name) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> texts;
    for (const TranscriptEntry& e : m_entries)
        if (name.empty() || e.name == name)
            texts.push_back(e.Text());
    return texts;
}

bool TranscriptLog::ContainsInOrder(const std::vector<std::string>& texts) const
{
    // No lock is taken here because FindText locks m_lock itself and std::mutex is not recursive.
    // Starting one past the last hit makes a repeated text need its own entry: {A, A} fails on a
    // log with a single A. An empty list gives true.
    size_t at = 0;
    for (const std::string& text : texts)
    {
        size_t i = FindText(text, at);
        if (i == npos)
            return false;
        at = i + 1;
    }
    return true;
}

TranscriptLog& Transcript()
{
    // A local static is built on the first call, once even with several threads, so recording
    // during static initialisation works too.
    static TranscriptLog log;
    return log;
}

// Without this overload a string literal would pick the bool one, since pointer to bool beats the
// conversion to std::string.
std::string ArgText(const char* s)
{
    return s ? std::string(s) : std::string("(null)");
}
std::string ArgText(const std::string& s)
{
    return s;
}
std::string ArgText(bool b)
{
    return b ? "true" : "false";
}
std::string ArgText(int v)
{
    return std::to_string(v);
}
std::string ArgText(unsigned v)
{
    return std::to_string(v);
}
std::string ArgText(long v)
{
    return std::to_string(v);
}
std::string ArgText(unsigned long v)
{
    return std::to_string(v);
}
std::string ArgText(long long v)
{
    return std::to_string(v);
}
std::string ArgText(unsigned long long v)
{
    return std::to_string(v);
}

std::string ArgText(double v)
{
    char buf[64];
    // %g keeps six significant digits: 1234567 reads 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string ArgHex(uint64_t v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%" PRIx64, v);
    return buf;
}

} // namespace engine

namespace engine
{

std::string ArgText(const RECT* r)
{
    if (!r)
        return "no rectangle";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r->left, r->top, r->right, r->bottom);
    return buf;
}

} // namespace engine
