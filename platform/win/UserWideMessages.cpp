// SendMessageW: every window here keeps 8-bit (UTF-8) text, so the wide form converts the text of
// the messages that carry it on the way in and out; other messages pass unchanged.
#include "platform/win/EditApi.h"
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

using namespace plat::user;

namespace
{

std::string WindowText(HWND hwnd)
{
    const LRESULT length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    const LRESULT got = SendMessage(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

// Copies at most room - 1 characters and a terminating zero (room 0: nothing); returns the count.
LRESULT CopyOut(const std::wstring& wide, wchar_t* buffer, size_t room, bool terminate)
{
    if (!buffer || room == 0)
        return 0;
    const size_t n = std::min(wide.size(), terminate ? room - 1 : room);
    std::wmemcpy(buffer, wide.data(), n);
    if (terminate)
        buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    {
        const auto* wide = reinterpret_cast<const wchar_t*>(lParam);
        const std::string text = wide ? Utf8FromWide(wide) : std::string();
        return SendMessage(hwnd, msg, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT:
        return CopyOut(WideFromUtf8(WindowText(hwnd)), reinterpret_cast<wchar_t*>(lParam), wParam, true);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(WideFromUtf8(WindowText(hwnd)).size());
    case EM_GETLINE:
    {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        if (!buffer)
            return 0;
        const size_t room = static_cast<WORD>(buffer[0]);
        // A UTF-8 character takes at most four bytes for each wide character it becomes.
        std::vector<char> line(std::max<size_t>(room * 4, sizeof(WORD)) + 1, '\0');
        const WORD bytes = static_cast<WORD>(std::min<size_t>(line.size() - 1, 0xFFFF));
        std::memcpy(line.data(), &bytes, sizeof(bytes));
        const LRESULT got = SendMessage(hwnd, msg, wParam, reinterpret_cast<LPARAM>(line.data()));
        line.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
        line.push_back('\0');
        return CopyOut(WideFromUtf8(line.data()), buffer, room, false);
    }
    }
    return SendMessage(hwnd, msg, wParam, lParam);
}
