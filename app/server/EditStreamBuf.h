// A character output stream buffer in front of a CEditLog: characters collect in a 512-character
// buffer (510 for text, one for the character that overflows, one for the terminating zero) and go
// to the log in pieces, at once for a piece written in one call that holds a line feed. Any thread
// may write; the buffer's own lock serialises the writers.
#pragma once

#include "app/server/EditLog.h"

#include <algorithm>
#include <memory>
#include <streambuf>

template <class Ch, class Tr = std::char_traits<Ch>, int N = 512>
class basic_editstreambuf : public std::basic_streambuf<Ch, Tr>
{
public:
    using int_type = typename Tr::int_type;

    explicit basic_editstreambuf(CEditLog* pLog) : m_pLog(pLog), m_buffer(new Ch[N])
    {
        InitializeCriticalSection(&m_cs);
        Reset();
    }
    ~basic_editstreambuf() override { DeleteCriticalSection(&m_cs); }
    basic_editstreambuf(const basic_editstreambuf&) = delete;
    basic_editstreambuf& operator=(const basic_editstreambuf&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        EnterCriticalSection(&m_cs);
        const bool eof = Tr::eq_int_type(c, Tr::eof());
        if (!eof)
        {
            *this->pptr() = Tr::to_char_type(c);
            this->pbump(1);
        }
        *this->pptr() = Ch();
        if (m_pLog)
            m_pLog->AddText(this->pbase());
        Reset();
        LeaveCriticalSection(&m_cs);
        return eof ? Tr::eof() : c;
    }

    std::streamsize xsputn(const Ch* s, std::streamsize n) override
    {
        EnterCriticalSection(&m_cs);
        std::streamsize written = 0;
        while (written < n)
        {
            const std::streamsize room = this->epptr() - this->pptr();
            if (room > 0)
            {
                const std::streamsize piece = std::min(n - written, room);
                std::copy(s + written, s + written + piece, this->pptr());
                this->pbump(int(piece));
                const bool lineFeed = std::find(s + written, s + written + piece, Ch('\n')) != s + written + piece;
                written += piece;
                if (lineFeed)
                    sync();
            }
            else
            {
                if (Tr::eq_int_type(overflow(Tr::to_int_type(s[written])), Tr::eof()))
                    break;
                ++written;
            }
        }
        LeaveCriticalSection(&m_cs);
        return written;
    }

    int sync() override
    {
        overflow(Tr::eof());
        return 0;
    }

private:
    void Reset() { this->setp(m_buffer.get(), m_buffer.get() + N - 2); }

    CEditLog* m_pLog;
    std::unique_ptr<Ch[]> m_buffer;
    CRITICAL_SECTION m_cs;
};
