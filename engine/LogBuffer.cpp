/*
 * Collects log text in memory, in a file and through a callback. Print formats and records a line,
 * then passes it to Write, which does the output for both entry points. One mutex guards the text,
 * the file and the callback pointer.
 */
#include "engine/LogBuffer.h"

#include "engine/EngineFunctions.h"
#include "engine/HostPath.h"
#include "engine/Transcript.h"

#include <filesystem>
#include <vector>

namespace
{
LogBuffer g_log("engine.log");
}

LogBuffer* GLog = &g_log;

LogBuffer::LogBuffer(const char* fileName) : m_fileName(fileName) {}

LogBuffer::~LogBuffer()
{
    Close();
}

void LogBuffer::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = engine::FormatV(format, args);
    va_end(args);
    engine::Record("LogBuffer::Print", text);
    Write(text);
}

void LogBuffer::SetCallbackFunc(Callback callback)
{
    engine::Record("LogBuffer::SetCallbackFunc", callback ? "callback" : "null");
    std::lock_guard<std::mutex> guard(m_lock);
    m_callback = callback;
}

void LogBuffer::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void LogBuffer::Write(const std::string& text)
{
    Callback callback;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_text += text;
        if (!m_file)
        {
            std::string path = engine::DiskPath(GetLogName(m_fileName.c_str()).c_str());
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            // The first opening empties an old log. If opening fails, the text is still kept in
            // m_text and the next Write tries again.
            m_file = std::fopen(path.c_str(), m_opened ? "a" : "w");
            m_opened = true;
        }
        if (m_file)
        {
            std::fwrite(text.data(), 1, text.size(), m_file);
            std::fflush(m_file);
        }
        callback = m_callback;
    }
    // Called after the lock is released, so a callback may itself write to the log without
    // deadlocking on the non-recursive mutex.
    if (callback)
        callback(text.c_str());
}

std::string LogBuffer::Text() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_text;
}
