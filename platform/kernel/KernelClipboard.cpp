// The clipboard: one per process, opened by one thread at a time, with the text formats
// synthesized from one another and an optional mirror to the desktop's clipboard.
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelUtil.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace plat
{
namespace
{

// An entry with a null handle still counts as present: IsClipboardFormatAvailable finds it and the
// enumeration lists it, but AnyTextLocked passes over it when it looks for a source of text.
struct Entry
{
    UINT format;
    HANDLE data; // null: delayed rendering
};

struct Clipboard
{
    std::mutex lock;
    // Zero means closed. OpenedByCaller compares the calling thread with it, which is how changes
    // and reads are kept to the thread that opened the clipboard.
    uint32_t openThread = 0;
    // The window given to OpenClipboard; it becomes the owner only when that session calls
    // EmptyClipboard.
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    // Set by EmptyClipboard and SetClipboardData and consumed by CloseClipboard, so a session with
    // several changes raises the sequence by one and publishes once.
    bool changed = false;
    DWORD sequence = 1;
    std::vector<Entry> entries;            // in the order they were set
    // These blocks stay the clipboard's: a handle handed out from here dies with the next
    // SetClipboardData, EmptyClipboard or text taken from the mirror.
    std::map<UINT, HGLOBAL> synthesized;   // text made on request, freed on change
    std::map<std::string, UINT> formatIds; // registered names, folded
    std::vector<std::string> formatNames;  // by id - 0xC000
    ClipboardMirror mirror;
    std::optional<std::string> mirrored; // last text exchanged with the mirror
};

// The board is built on first use and never deleted, so code that runs during static destruction
// at exit can still reach it.
Clipboard& Board()
{
    static Clipboard* board = new Clipboard;
    return *board;
}

bool IsTextFormat(UINT f)
{
    return f == CF_TEXT || f == CF_UNICODETEXT || f == CF_OEMTEXT;
}

// Formats whose data is global memory (the clipboard frees it); the rest are GDI objects.
bool IsGlobalMemoryFormat(UINT f)
{
    return f != CF_BITMAP && f != CF_PALETTE && f != CF_ENHMETAFILE && f != CF_METAFILEPICT;
}

void Release(UINT format, HANDLE data)
{
    if (data && IsGlobalMemoryFormat(format))
        GlobalFree(data);
}

void DropSynthesizedLocked(Clipboard& c)
{
    for (auto& [format, h] : c.synthesized)
        GlobalFree(h);
    c.synthesized.clear();
}

void EmptyLocked(Clipboard& c)
{
    for (const Entry& e : c.entries)
        Release(e.format, e.data);
    c.entries.clear();
    DropSynthesizedLocked(c);
}

// The pointer leads into the entries vector, so it holds only under the lock and until the next
// insertion or clearing.
const Entry* FindLocked(Clipboard& c, UINT format)
{
    for (const Entry& e : c.entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

// Returns an unlocked movable block that the caller must store or free, or null when the
// allocation fails.
HGLOBAL NewGlobal(const void* bytes, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (h)
    {
        std::memcpy(GlobalLock(h), bytes, size);
        GlobalUnlock(h);
    }
    return h;
}

// The text of a stored text format as wide characters, up to its terminator.
std::optional<std::wstring> WideTextOf(const Entry& e)
{
    if (!e.data)
        return std::nullopt;
    // The block's size bounds the search for the terminator, so text without one ends at the
    // block's end. The size is in bytes: with a 4-byte wchar_t, a 10-byte block gives at most 2
    // characters.
    const SIZE_T size = GlobalSize(e.data);
    const void* p = GlobalLock(e.data);
    if (!p)
        return std::nullopt;
    std::wstring text;
    if (e.format == CF_UNICODETEXT)
    {
        const auto* w = static_cast<const wchar_t*>(p);
        text.assign(w, wcsnlen(w, size / sizeof(wchar_t)));
    }
    else
    {
        const auto* s = static_cast<const char*>(p);
        const std::string bytes(s, strnlen(s, size));
        if (e.format == CF_TEXT)
            text = Utf8ToWide(bytes);
        else if (!bytes.empty())
        {
            // The first call has no room and only measures; the second fills the string. Empty
            // text is kept out above because MultiByteToWideChar rejects a length of zero.
            const int n = MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
            text.resize(static_cast<size_t>(n));
            MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
        }
    }
    GlobalUnlock(e.data);
    return text;
}

// The block includes the terminator, which c_str() supplies: "ab" as CF_TEXT takes 3 bytes.
HGLOBAL TextInFormat(const std::wstring& text, UINT format)
{
    if (format == CF_UNICODETEXT)
        return NewGlobal(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    std::string bytes;
    if (format == CF_TEXT)
        bytes = WideToUtf8(text);
    else if (!text.empty())
    {
        const int n =
            WideCharToMultiByte(CP_OEMCP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<size_t>(n));
        WideCharToMultiByte(CP_OEMCP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    }
    return NewGlobal(bytes.c_str(), bytes.size() + 1);
}

// Wide text is preferred because it needs no conversion, and the OEM text comes last. Entries with
// a null handle have nothing to convert and are skipped.
const Entry* AnyTextLocked(Clipboard& c)
{
    for (UINT f : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT})
        if (const Entry* e = FindLocked(c, f); e && e->data)
            return e;
    return nullptr;
}

// Needs the lock held. It sets the error itself, so a caller only has to return its own failure
// value.
bool OpenedByCaller(Clipboard& c)
{
    if (c.openThread == CurrentThreadId())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

// Takes the desktop's text in when it changed there.
void TakeFetchedLocked(Clipboard& c, const std::optional<std::string>& text)
{
    // Text equal to the last exchange is either this process's own or already taken in; taking it
    // again would throw away the other formats set beside it.
    if (!text || text == c.mirrored)
        return;
    c.mirrored = text;
    EmptyLocked(c);
    c.owner = nullptr;
    c.entries.push_back(Entry{CF_TEXT, NewGlobal(text->c_str(), text->size() + 1)});
    // The intake counts as a change at once, but `changed` stays unset, so closing the clipboard
    // does not publish the same text back.
    ++c.sequence;
}

// The text to publish to the mirror after a change, if there is a mirror and text.
std::optional<std::string> TextToPublishLocked(Clipboard& c)
{
    if (!c.mirror.publish)
        return std::nullopt;
    const Entry* e = AnyTextLocked(c);
    std::optional<std::wstring> text = e ? WideTextOf(*e) : std::nullopt;
    if (!text)
        return std::nullopt;
    // Remembered before the callback runs, so that the next OpenClipboard recognizes the text when
    // fetch returns it.
    c.mirrored = WideToUtf8(*text);
    return c.mirrored;
}

} // namespace

void SetClipboardMirror(ClipboardMirror mirror)
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    c.mirror = std::move(mirror);
    // Nothing has been exchanged with the new mirror yet, so the first text it delivers counts as
    // new.
    c.mirrored.reset();
}

} // namespace plat

using namespace plat;

// The mirror's callbacks run outside the clipboard's lock, so they may use the clipboard too.
BOOL OpenClipboard(HWND hWndNewOwner)
{
    Clipboard& c = Board();
    std::function<std::optional<std::string>()> fetch;
    {
        std::lock_guard<std::mutex> g(c.lock);
        // Copied under the lock and called after its release: std::mutex is not recursive, so a
        // callback that used the clipboard would otherwise deadlock.
        fetch = c.mirror.fetch;
    }
    const std::optional<std::string> external = fetch ? fetch() : std::nullopt;
    std::lock_guard<std::mutex> g(c.lock);
    const uint32_t tid = CurrentThreadId();
    // The thread that already holds the clipboard may open it again; that only replaces the open
    // window.
    if (c.openThread && c.openThread != tid)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Only a fresh open takes the desktop's text. On a reopen by the same thread it would wipe
    // what the session has set so far.
    if (!c.openThread)
        TakeFetchedLocked(c, external);
    c.openThread = tid;
    c.openWindow = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& c = Board();
    std::optional<std::string> published;
    std::function<void(const std::string&)> publish;
    {
        std::lock_guard<std::mutex> g(c.lock);
        if (!OpenedByCaller(c))
            return FALSE;
        if (c.changed)
        {
            ++c.sequence;
            published = TextToPublishLocked(c);
            publish = c.mirror.publish;
        }
        c.changed = false;
        c.openThread = 0;
        c.openWindow = nullptr;
    }
    // The lock is released and the clipboard closed by now, so the callback works on copies and
    // another thread may already have opened the clipboard.
    if (published && publish)
        publish(*published);
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    if (!OpenedByCaller(c))
        return FALSE;
    EmptyLocked(c);
    // Ownership passes here and not in OpenClipboard, so opening just to read leaves the owner
    // alone.
    c.owner = c.openWindow;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    if (!OpenedByCaller(c))
        return nullptr;
    if (uFormat == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Cached conversions may come from the text that is about to be replaced, so they go before
    // the entry changes.
    DropSynthesizedLocked(c);
    for (Entry& e : c.entries)
        if (e.format == uFormat)
        {
            // Setting the handle that is already stored must not free it, since it stays in use.
            if (e.data != hMem)
                Release(e.format, e.data);
            e.data = hMem;
            c.changed = true;
            return hMem;
        }
    c.entries.push_back(Entry{uFormat, hMem});
    c.changed = true;
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    if (!OpenedByCaller(c))
        return nullptr;
    // A stored format wins over a synthesized one, even with a null handle, which is then returned
    // as it is.
    if (const Entry* e = FindLocked(c, uFormat))
        return e->data;
    if (!IsTextFormat(uFormat))
        return nullptr;
    if (auto it = c.synthesized.find(uFormat); it != c.synthesized.end())
        return it->second;
    const Entry* source = AnyTextLocked(c);
    if (!source)
        return nullptr;
    std::optional<std::wstring> text = WideTextOf(*source);
    if (!text)
        return nullptr;
    HGLOBAL h = TextInFormat(*text, uFormat);
    // Caching gives repeated requests the same handle and leaves the clipboard with the block to
    // free later.
    if (h)
        c.synthesized[uFormat] = h;
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    if (FindLocked(c, format))
        return TRUE;
    return IsTextFormat(format) && AnyTextLocked(c) ? TRUE : FALSE;
}

namespace
{
// The formats as EnumClipboardFormats lists them: those set, then the synthesized text formats.
std::vector<UINT> ListedFormatsLocked(Clipboard& c)
{
    std::vector<UINT> formats;
    for (const Entry& e : c.entries)
        formats.push_back(e.format);
    // With only CF_UNICODETEXT set, the list is that format, then CF_TEXT and CF_OEMTEXT, and
    // CountClipboardFormats returns 3.
    if (AnyTextLocked(c))
        for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
            if (!FindLocked(c, f))
                formats.push_back(f);
    return formats;
}
} // namespace

int CountClipboardFormats()
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    return static_cast<int>(ListedFormatsLocked(c).size());
}

UINT EnumClipboardFormats(UINT format)
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    if (!OpenedByCaller(c))
        return 0;
    std::vector<UINT> formats = ListedFormatsLocked(c);
    // The end of the list and a failure both return 0; a cleared error lets the caller tell them
    // apart.
    SetLastError(ERROR_SUCCESS);
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    // Starting at 0 and passing back each result walks the whole list. The last format, like one
    // that is not listed, finds no successor and gives 0.
    for (size_t i = 0; i + 1 < formats.size(); ++i)
        if (formats[i] == format)
            return formats[i + 1];
    return 0;
}

UINT RegisterClipboardFormatA(LPCSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folded = lpszFormat;
    for (char& ch : folded)
        ch = FoldAscii(ch);
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    auto it = c.formatIds.find(folded);
    if (it != c.formatIds.end())
        return it->second;
    // Ids run from 0xC000 to 0xFFFF, which leaves room for 0x4000 names.
    if (c.formatNames.size() >= 0x4000)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const UINT id = 0xC000 + static_cast<UINT>(c.formatNames.size());
    // The first spelling is kept for GetClipboardFormatNameA; later registrations that differ only
    // in case get the same id.
    c.formatNames.push_back(lpszFormat);
    c.formatIds[folded] = id;
    return id;
}

int GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount)
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    // The lower bound is tested first, because the unsigned subtraction would wrap for a smaller
    // format.
    if (format < 0xC000 || format - 0xC000 >= c.formatNames.size() || !lpszFormatName || cchMaxCount <= 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string& name = c.formatNames[format - 0xC000];
    // One place is kept for the terminator: "Sample" with room for 4 gives "Sam" and returns 3.
    const size_t n = std::min(name.size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name.data(), n);
    lpszFormatName[n] = '\0';
    return static_cast<int>(n);
}

HWND GetClipboardOwner()
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    return c.owner;
}

HWND GetOpenClipboardWindow()
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    return c.openWindow;
}

DWORD GetClipboardSequenceNumber()
{
    Clipboard& c = Board();
    std::lock_guard<std::mutex> g(c.lock);
    return c.sequence;
}
