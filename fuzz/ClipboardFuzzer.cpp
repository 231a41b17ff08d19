// The clipboard's text on arbitrary bytes, as another program may leave it: put there in one text
// format (terminated or not, as the bytes run), read in every text format the clipboard makes of it,
// and pasted into an edit control or a combo box's edit of several styles, then copied back.
//
// The first byte chooses the format put, whether the data is terminated, the control and its style;
// the second the control's text limit (0: none); the rest is the data. Faults: reading past a block,
// a text format the clipboard made without its terminator, a control holding more than its limit, a
// line break in a single-line control, a copy that differs from what the control shows.
//
// Seeds: fuzz/corpus/clipboard (texts in each format: ASCII, UTF-8, UTF-16 with surrogates, OEM
// bytes, line breaks, tabs), written by the target when VEX_WRITE_SEEDS names a folder.
#include "platform/controls/standard/ComboBoxApi.h"
#include "platform/win/EditApi.h"
#include "platform/win/Win.h"

#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{

const UINT kFormats[] = {CF_TEXT, CF_UNICODETEXT, CF_OEMTEXT};

// What the first byte chooses.
struct Choice
{
    explicit Choice(uint8_t b)
        : format(kFormats[(b & 3) % 3]), bTerminate(b & 0x04), bCombo(b & 0x08), bMulti(b & 0x10), bCase(b & 0x20),
          bUpper(b & 0x40), bPassword(b & 0x80)
    {
    }
    UINT format;
    bool bTerminate, bCombo, bMulti, bCase, bUpper, bPassword;
};

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND Host()
{
    static HWND host = []
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "VexFuzzClipboardHost";
        RegisterClass(&wc);
        return CreateWindowEx(0, "VexFuzzClipboardHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    }();
    return host;
}

void Put(UINT format, const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
    {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    if (!OpenClipboard(Host()))
        std::abort();
    EmptyClipboard();
    SetClipboardData(format, block);
    CloseClipboard();
}

// Every text format the clipboard offers ends within its block.
void CheckTextFormats(UINT putFormat)
{
    if (!OpenClipboard(Host()))
        std::abort();
    for (UINT format : kFormats)
    {
        HANDLE data = GetClipboardData(format);
        if (format == putFormat || !data)
            continue; // what was put is the putter's own
        const SIZE_T size = GlobalSize(data);
        const auto* p = static_cast<const char*>(GlobalLock(data));
        bool bTerminated = false;
        if (format == CF_UNICODETEXT)
        {
            for (SIZE_T i = 0; i + 1 < size && !bTerminated; i += 2)
                bTerminated = p[i] == 0 && p[i + 1] == 0;
        }
        else
            bTerminated = std::memchr(p, 0, size) != nullptr;
        GlobalUnlock(data);
        if (!bTerminated)
            std::abort();
    }
    UINT listed = 0, count = 0;
    while ((listed = EnumClipboardFormats(listed)) != 0)
        ++count;
    if (int(count) != CountClipboardFormats())
        std::abort();
    CloseClipboard();
}

std::string WindowText(HWND hwnd)
{
    const LRESULT n = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::string text(size_t(n) + 1, '\0');
    if (SendMessage(hwnd, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data())) != n)
        std::abort();
    text.resize(size_t(n));
    return text;
}

void PasteAndCopy(const Choice& choice, uint8_t nLimit)
{
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (choice.bCase)
        style |= choice.bUpper ? ES_UPPERCASE : ES_LOWERCASE;
    HWND control = nullptr, edit = nullptr;
    if (choice.bCombo)
    {
        control = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, 5, 5, 200,
                                 120, Host(), HMENU(1), nullptr, nullptr);
        edit = GetWindow(control, GW_CHILD);
        if (nLimit)
            SendMessage(control, CB_LIMITTEXT, nLimit, 0);
    }
    else
    {
        if (choice.bMulti)
            style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
        if (choice.bPassword && !choice.bMulti)
            style |= ES_PASSWORD;
        control = edit = CreateWindowEx(0, "Edit", "", style, 5, 5, 200, 120, Host(), HMENU(1), nullptr, nullptr);
        if (nLimit)
            SendMessage(edit, EM_LIMITTEXT, nLimit, 0);
    }
    if (!edit)
        std::abort();
    SendMessage(control, WM_PASTE, 0, 0);
    const std::string text = WindowText(edit);
    if (nLimit && text.size() > nLimit)
        std::abort(); // more than the control's limit
    if (!choice.bMulti && text.find_first_of("\r\n") != std::string::npos)
        std::abort(); // a line break in a single-line control

    // A copy of the whole text puts exactly what the control shows (a password is not copied).
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_COPY, 0, 0);
    if (!(GetWindowLong(edit, GWL_STYLE) & ES_PASSWORD) && !text.empty())
    {
        if (!OpenClipboard(Host()))
            std::abort();
        HANDLE data = GetClipboardData(CF_TEXT);
        const auto* p = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
        const std::string copied = p ? std::string(p, strnlen(p, GlobalSize(data))) : std::string();
        if (p)
            GlobalUnlock(data);
        CloseClipboard();
        if (copied != text)
            std::abort();
    }
    DestroyWindow(control);
}

// ---- seeds ----

std::string Utf16(const std::u16string& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

void WriteSeeds()
{
    using namespace std::string_view_literals;
    struct Seed
    {
        const char* name;
        uint8_t choice;
        uint8_t limit;
        std::string data;
    };
    const Seed seeds[] = {
        {"ascii-terminated", 0x04, 0, std::string("Arena\0"sv)},
        {"ascii-unterminated", 0x00, 0, "Canyon of the Hollow Tide"},
        {"utf8-lines-multi", 0x14, 0, std::string("first line\r\nzweite Zeile \xc3\xa4\xc3\xb6\r\n\xe4\xb8\xad\0"sv)},
        {"utf8-lines-single", 0x04, 0, std::string("cut at the\nline break\0"sv)},
        {"unicode-surrogates", 0x05, 0, Utf16(u"wide \u00e9 \U0001F600 and a lone \xd800 half") + std::string(2, '\0')},
        {"unicode-odd", 0x01, 0, std::string("A\0B\0C"sv)},
        {"oem-box-drawing", 0x06, 0, std::string("\xc9\xcd\xbb \x80\x81 \xb0\xb1\xb2\0"sv)},
        {"limited-combo", 0x0c, 8, std::string("longer than the limit\0"sv)},
        {"upper-tabs", 0x64, 0, std::string("tab\there\0"sv)},
        {"password", 0x84, 12, std::string("s3cret pass\0"sv)},
    };
    for (const Seed& s : seeds)
        fuzzsupport::WriteSeed(std::string("seed-") + s.name, std::string{char(s.choice), char(s.limit)} + s.data);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    fuzzsupport::StartHeadless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Choice choice(data[0]);
    std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    if (choice.bTerminate)
        bytes.append(choice.format == CF_UNICODETEXT ? 2 : 1, '\0');
    Put(choice.format, bytes);
    CheckTextFormats(choice.format);
    PasteAndCopy(choice, data[1]);
    return 0;
}
