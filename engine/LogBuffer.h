// The engine's log: text printed by the engine and the editor goes to a log file (GetLogName of
// "engine.log", opened at the first line) and to an optional callback.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

class LogBuffer
{
public:
    typedef void (*Callback)(const char* text);

    explicit LogBuffer(const char* fileName);
    ~LogBuffer();

    // printf-style; recorded in the transcript as one of the editor's calls.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetCallbackFunc(Callback callback);
    // Closes the file; a later line opens it again for appending.
    void Close();

    // The engine's own lines (errors, notes): not recorded as editor calls.
    void Write(const std::string& text);
    // Everything written since start-up, for tests and the scripts.
    std::string Text() const;

private:
    mutable std::mutex m_lock;
    std::string m_fileName;
    std::FILE* m_file = nullptr;
    bool m_opened = false; // the file was opened once: later openings append
    Callback m_callback = nullptr;
    std::string m_text;
};

extern LogBuffer* GLog;
