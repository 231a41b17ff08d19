// The window manager's shared state, for the User*.cpp sources only.
//
// Locking: windows, classes and the input state (focus, active window, capture) are guarded by
// user::Lock(), a recursive lock; queues, timers and hooks' wait conditions by plat::SchedLock(),
// taken after user::Lock() when both are needed. Neither is ever held while a window procedure,
// hook or callback runs: a window may be destroyed by any callout, so code looks a window up again
// by its handle after every one.
#pragma once

#include "platform/win/UserServices.h"
#include "platform/kernel/Locks.h"
#include "platform/kernel/PlatformStartup.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat::user
{

namespace detail
{
// Constant-initialised and trivially destructible: usable before any static constructor has run
// and still there for threads that run at exit.
extern constinit RecursiveLock g_windowLock;
} // namespace detail

// Every entry of the window manager passes here, so the platform is wired before it is used.
inline RecursiveLock& Lock()
{
    EnsurePlatformInitialised();
    return detail::g_windowLock;
}
using Guard = std::lock_guard<RecursiveLock>;

struct WndClass
{
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HICON hIconSm = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR menuName = nullptr; // an integer resource id, or menuNameText.c_str()
    std::string menuNameText;
    std::vector<BYTE> extra;
    int windowCount = 0;
};

struct Window;

// A parent's children in z-order, topmost first: a list linked through the windows themselves, so
// that a window goes in or out without a walk over its siblings. Each window also holds a key that
// grows from the top to the bottom, so two places compare without a walk; keys are handed out
// between the neighbours' and, where two neighbours leave no room, spread again over the fewest
// windows around that make room (amortised O(log n) per insertion).
class ZOrderList
{
public:
    class iterator
    {
    public:
        explicit iterator(const Window* w) : m_w(w) {}
        HWND operator*() const;
        iterator& operator++();
        bool operator==(const iterator& o) const { return m_w == o.m_w; }

    private:
        const Window* m_w;
    };
    ZOrderList() = default;
    ZOrderList(const ZOrderList&) = delete;
    ZOrderList& operator=(const ZOrderList&) = delete;

    iterator begin() const { return iterator(m_first); }
    iterator end() const { return iterator(nullptr); }
    bool empty() const { return m_first == nullptr; }
    size_t size() const { return m_count; }
    HWND front() const;
    HWND back() const;
    Window* First() const { return m_first; }
    Window* Last() const { return m_last; }
    std::vector<HWND> Handles() const;
    bool Holds(const Window* w) const;
    // Puts w (in no list) right above `before`, or at the bottom when before is null.
    void InsertBefore(Window* w, Window* before);
    void Remove(Window* w);
    // Where a place "right above `before`" lies: its key, the bottom's beyond every window's.
    static uint64_t Place(const Window* before);
    // The first window in z-order whose id (its idOrMenu as an int) is id, and a window's new id.
    Window* WithId(int id) const;
    void Renumber(Window* w, UINT_PTR idOrMenu);
    // The roots' lists keep no index: their windows' ids are menus, and nobody asks for them.
    void KeepNoIdIndex() { m_mayIndex = false; }

private:
    // A list indexes its ids once it has held more windows than a walk over them costs (a dialog's
    // controls are found by walking); the index then stays.
    static constexpr size_t kIndexFrom = 32;
    void MakeRoom(Window* w);
    void BuildIndex();
    Window* m_first = nullptr;
    Window* m_last = nullptr;
    size_t m_count = 0;
    std::unordered_map<int, std::unordered_set<Window*>> m_byId;
    bool m_mayIndex = true;
    bool m_indexed = false; // m_byId holds every window of the list
};

// A window's field that is written under Lock() and also read without it (see ReadWindow): every
// access is atomic, relaxed, as the handle check around a lock-free read orders it. Writers hold the
// lock, so a compound assignment's load and store need not be one atomic step. The value lives in a
// plain T reached through atomic_ref, so that constructing a window over a recycled one stores
// atomically too.
template <class T>
class Relaxed
{
public:
    Relaxed(T v = T()) { Set(v); }
    Relaxed(const Relaxed&) = delete;
    Relaxed& operator=(const Relaxed&) = delete;
    Relaxed& operator=(T v)
    {
        Set(v);
        return *this;
    }
    operator T() const { return Get(); }
    T Get(std::memory_order order = std::memory_order_relaxed) const
    {
        return std::atomic_ref<T>(const_cast<T&>(m_v)).load(order);
    }
    void Set(T v, std::memory_order order = std::memory_order_relaxed) { std::atomic_ref<T>(m_v).store(v, order); }
    Relaxed& operator|=(T v)
    {
        Set(Get() | v);
        return *this;
    }
    Relaxed& operator&=(T v)
    {
        Set(Get() & v);
        return *this;
    }
    Relaxed& operator^=(T v)
    {
        Set(Get() ^ v);
        return *this;
    }

private:
    alignas(std::atomic_ref<T>::required_alignment) T m_v;
};

// A window's rectangle, written under Lock() and read without it (GetClientRect): the corners are
// relaxed atomics, and a sequence number, odd while a write is under way, lets a reader without the
// lock take all four from one write (a seqlock). Write whole rectangles only.
class SharedRect
{
public:
    Relaxed<LONG> left, top, right, bottom;
    SharedRect() = default;
    SharedRect(const SharedRect&) = delete;
    SharedRect& operator=(const SharedRect& other) { return *this = other.Get(); }
    SharedRect& operator=(const RECT& r)
    {
        const uint32_t seq = m_seq.Get();
        m_seq.Set(seq + 1);
        std::atomic_thread_fence(std::memory_order_release);
        left = r.left;
        top = r.top;
        right = r.right;
        bottom = r.bottom;
        m_seq.Set(seq + 2, std::memory_order_release);
        return *this;
    }
    operator RECT() const { return Get(); }
    RECT Get() const { return RECT{left, top, right, bottom}; }
    // Without the lock: the corners as one write left them.
    RECT Snapshot() const
    {
        for (;;)
        {
            const uint32_t seq = m_seq.Get(std::memory_order_acquire);
            const RECT r = Get();
            std::atomic_thread_fence(std::memory_order_acquire);
            if (!(seq & 1) && m_seq.Get() == seq)
                return r;
        }
    }

private:
    Relaxed<uint32_t> m_seq;
};

// A window's extra bytes (its class's cbWndExtra). The first kHeadBytes, where a window keeps what
// it looks up on every message (a control its object), are relaxed words that ReadWindow may read;
// the rest are plain bytes, for the lock holder only. Bytes are laid out as memory is (little-endian),
// so a value reads back as it was written at any offset.
class WindowExtra
{
public:
    static constexpr size_t kHeadBytes = 16;
    void Assign(size_t size)
    {
        m_size = size;
        m_tail.assign(size > kHeadBytes ? size - kHeadBytes : 0, 0);
    }
    size_t size() const { return m_size; }
    // Copies n bytes at `at` out or in; false (and nothing copied) unless all lie within.
    bool Read(int at, void* out, size_t n) const
    {
        if (!Within(at, n))
            return false;
        auto* to = static_cast<BYTE*>(out);
        for (size_t i = size_t(at); n;)
        {
            if (i >= kHeadBytes)
            {
                std::memcpy(to, m_tail.data() + (i - kHeadBytes), n);
                break;
            }
            const size_t off = i % 8, take = std::min(n, 8 - off);
            const uint64_t word = m_head[i / 8].Get();
            std::memcpy(to, reinterpret_cast<const BYTE*>(&word) + off, take);
            i += take, to += take, n -= take;
        }
        return true;
    }
    bool Write(int at, const void* in, size_t n)
    {
        if (!Within(at, n))
            return false;
        const auto* from = static_cast<const BYTE*>(in);
        for (size_t i = size_t(at); n;)
        {
            if (i >= kHeadBytes)
            {
                std::memcpy(m_tail.data() + (i - kHeadBytes), from, n);
                break;
            }
            const size_t off = i % 8, take = std::min(n, 8 - off);
            uint64_t word = m_head[i / 8].Get();
            std::memcpy(reinterpret_cast<BYTE*>(&word) + off, from, take);
            m_head[i / 8] = word;
            i += take, from += take, n -= take;
        }
        return true;
    }
    // The pointer-sized value at a multiple of its size within the head, without the lock.
    bool ReadHeadWord(int at, LONG_PTR* out) const
    {
        if (at < 0 || at % 8 != 0 || size_t(at) + 8 > kHeadBytes || size_t(at) + 8 > m_size)
            return false;
        *out = static_cast<LONG_PTR>(m_head[at / 8].Get());
        return true;
    }

private:
    static_assert(std::endian::native == std::endian::little && sizeof(LONG_PTR) == 8);
    bool Within(int at, size_t n) const { return at >= 0 && size_t(at) + n <= m_size; }
    Relaxed<uint64_t> m_head[kHeadBytes / 8];
    Relaxed<size_t> m_size;
    std::vector<BYTE> m_tail;
};

struct Window
{
    // The fields read without the lock (Relaxed); hwnd is null once the window is gone.
    Relaxed<HWND> hwnd;
    Relaxed<WNDPROC> proc;
    Relaxed<DWORD> style;
    Relaxed<DWORD> exStyle;
    Relaxed<UINT_PTR> idOrMenu; // the control id of a child window, the menu of any other
    Relaxed<HINSTANCE> hInstance;
    Relaxed<LONG_PTR> userData;
    Relaxed<uint32_t> thread;
    Relaxed<HWND> parent;
    WindowExtra extra;

    std::shared_ptr<WndClass> cls;
    std::string text;
    HWND owner = nullptr;
    ZOrderList children; // z-order, topmost first
    // Its place in its parent's list (see ZOrderList).
    Window* zPrev = nullptr;
    Window* zNext = nullptr;
    uint64_t zKey = 0;
    const ZOrderList* zList = nullptr;
    std::unordered_set<HWND> owned; // the windows whose owner this is
    SharedRect rcWindow;            // in the parent's client coordinates
    SharedRect rcClient;            // in the parent's client coordinates
    bool destroying = false;        // DestroyWindow has begun
    bool ownedGoing = false;        // DestroyWindow is destroying the windows it owns (an owner loop stops here)
    // Placement while minimised or maximised.
    RECT normalRect{};
    POINT minPos{-1, -1};
    POINT maxPos{-1, -1};
    bool restoreToMaximized = false;
    HRGN region = nullptr;
    RegionTest regionTest;
    std::map<std::string, HANDLE> props; // keyed by the lower-cased name
    HWND lastActivePopup = nullptr;
    HICON bigIcon = nullptr; // WM_SETICON
    HICON smallIcon = nullptr;
    Window* nextFree = nullptr; // in the table's list of windows to reuse
};

inline HWND ZOrderList::iterator::operator*() const
{
    return m_w->hwnd;
}
inline ZOrderList::iterator& ZOrderList::iterator::operator++()
{
    m_w = m_w->zNext;
    return *this;
}
inline HWND ZOrderList::front() const
{
    return m_first ? m_first->hwnd.Get() : nullptr;
}
inline HWND ZOrderList::back() const
{
    return m_last ? m_last->hwnd.Get() : nullptr;
}
inline bool ZOrderList::Holds(const Window* w) const
{
    return w && w->zList == this;
}

// Every window by its handle. Handles are handed out in order and never reused; a handle's number
// is its place in a two-level table of pages of slots, so a look neither hashes nor locks.
//
// Looks without the lock (Peek, through ReadWindow) are sound because nothing they reach is ever
// freed: the table's levels and pages, and the windows, are type-stable. A page whose handles have
// all been handed out and released, and a destroyed window, go to a free list and come back for
// other handles; a window's handle field is cleared (then a release fence) before it is rebuilt, so
// a reader that found a window by a handle checks, after an acquire fence, that it still has that
// handle: if so, what it read belonged to that window. Every slot and every field a reader reads is
// atomic. Changes (Add, Erase, ForEach) need Lock().
class WindowTable
{
public:
    constexpr WindowTable() = default;
    // The window with this handle, or null; with Lock() held it is authoritative, without it a
    // candidate to check with ReadWindow.
    Window* Peek(HWND hwnd) const
    {
        const uintptr_t h = reinterpret_cast<uintptr_t>(hwnd);
        if (h < kFirst || (h - kFirst) % kStep != 0)
            return nullptr;
        const size_t n = (h - kFirst) / kStep;
        if ((n >> (kPageBits + kMidBits)) >= kTopSize)
            return nullptr;
        const Mid* mid = m_top[n >> (kPageBits + kMidBits)].load(std::memory_order_acquire);
        if (!mid)
            return nullptr;
        const Page* page = mid->pages[(n >> kPageBits) & (kMidSize - 1)].load(std::memory_order_acquire);
        return page ? page->slots[n & (kPageSize - 1)].load(std::memory_order_acquire) : nullptr;
    }
    Window* Find(HWND hwnd) const { return Peek(hwnd); }
    // A window at its defaults with the next handle, or null when the handles have run out.
    Window* Add();
    void Erase(HWND hwnd);
    // Calls visit for every window, oldest first.
    template <typename F>
    void ForEach(F&& visit) const
    {
        for (size_t n = 0; n < m_issued;)
        {
            const Mid* mid = m_top[n >> (kPageBits + kMidBits)].load(std::memory_order_relaxed);
            if (!mid)
            {
                n += kPageSize * kMidSize;
                continue;
            }
            if (const Page* page = mid->pages[(n >> kPageBits) & (kMidSize - 1)].load(std::memory_order_relaxed))
                for (const auto& slot : page->slots)
                    if (Window* w = slot.load(std::memory_order_relaxed))
                        visit(w);
            n += kPageSize;
        }
    }

private:
    static constexpr uintptr_t kFirst = 0x20000;
    static constexpr uintptr_t kStep = 2;
    static constexpr size_t kPageBits = 9;
    static constexpr size_t kMidBits = 12;
    static constexpr size_t kPageSize = size_t(1) << kPageBits;
    static constexpr size_t kMidSize = size_t(1) << kMidBits;
    static constexpr size_t kTopSize = size_t(1) << 16; // 2^37 handles in all
    struct Page
    {
        std::atomic<Window*> slots[kPageSize]{};
        size_t live = 0;
        Page* nextFree = nullptr;
    };
    struct Mid
    {
        std::atomic<Page*> pages[kMidSize]{};
    };
    // Middle levels stay once made (32 KB per two million handles handed out).
    std::atomic<Mid*> m_top[kTopSize]{};
    size_t m_issued = 0;
    Page* m_freePages = nullptr;
    Window* m_freeWindows = nullptr;
};

namespace detail
{
// Constant-initialised and never destroyed, as the lock is: lock-free readers reach it at any time.
extern constinit WindowTable g_windows;
} // namespace detail

// How far a walk up the ancestors without the lock goes before it asks again under the lock: deeper
// than any real nesting, so that only a walk that keeps meeting windows moved meanwhile gets there.
constexpr int kLockFreeWalk = 256;

// Reads a window's fields without the lock: read(const Window&) runs on the window the table holds
// for hwnd, and what it read counts only when this returns true (the window still had that handle
// afterwards). False when there is no such window, or it went meanwhile; a caller that must tell
// the reason (or set the last error) asks again under the lock.
template <class F>
inline bool ReadWindow(HWND hwnd, F&& read)
{
    const Window* w = detail::g_windows.Peek(hwnd);
    if (!w || w->hwnd.Get(std::memory_order_acquire) != hwnd)
        return false;
    read(*w);
    std::atomic_thread_fence(std::memory_order_acquire);
    return w->hwnd.Get() == hwnd;
}

struct State
{
    std::vector<std::shared_ptr<WndClass>> classes;
    HWND desktop = nullptr;
    HWND messageRoot = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

namespace detail
{
extern State* g_state; // written once, under Lock()
// The message-only root's handle, for readers without the lock: published once it is made.
extern constinit std::atomic<HWND> g_messageRoot;
State& MakeState();
} // namespace detail

// The state, created with the desktop window on first use. Call with Lock() held.
inline State& S()
{
    return detail::g_state ? *detail::g_state : detail::MakeState();
}
// Call with Lock() held.
inline Window* Find(HWND hwnd)
{
    return detail::g_windows.Find(hwnd);
}
void FailInvalidWindow(); // sets ERROR_INVALID_WINDOW_HANDLE
// Sets ERROR_INVALID_WINDOW_HANDLE when not found.
inline Window* FindOrFail(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) [[unlikely]]
        FailInvalidWindow();
    return w;
}
// The desktop or the message-only root.
inline bool IsRoot(HWND hwnd)
{
    const State& s = S();
    return hwnd == s.desktop || hwnd == s.messageRoot;
}

// What a walk up the ancestors (WalkAncestors) makes of one window.
enum class Ancestry
{
    Up,  // goes on to the window's parent
    Yes, // ends the walk: true
    No,  // ends the walk: false
};

// Walks from hwnd up its ancestors, without the lock: step(hwnd, style, parent) decides at each
// window, gone(hwnd) where the walk reaches a handle with no window (hwnd itself, the null parent
// of a top, or a window destroyed meanwhile). Each window's read is checked (see ReadWindow); a
// walk that runs past kLockFreeWalk windows (another thread moving windows about meanwhile, even
// round a cycle seen only in passing) walks again from hwnd under the lock, where the chain ends.
template <class Step, class Gone>
bool WalkAncestors(HWND hwnd, Step&& step, Gone&& gone)
{
    // One walk for both passes; read(h, style, parent) is false when h has no window.
    const auto walk = [&](auto&& read, int limit) -> std::optional<bool>
    {
        HWND cur = hwnd;
        for (int depth = 0; depth < limit; ++depth)
        {
            DWORD style = 0;
            HWND parent = nullptr;
            if (!read(cur, style, parent))
                return gone(cur);
            if (const Ancestry a = step(cur, style, parent); a != Ancestry::Up)
                return a == Ancestry::Yes;
            cur = parent;
        }
        return std::nullopt;
    };
    const auto readChecked = [](HWND h, DWORD& style, HWND& parent)
    {
        return ReadWindow(h,
                          [&](const Window& w)
                          {
                              style = w.style;
                              parent = w.parent;
                          });
    };
    if (const std::optional<bool> answer = walk(readChecked, kLockFreeWalk))
        return *answer;
    const auto readLocked = [](HWND h, DWORD& style, HWND& parent)
    {
        const Window* w = Find(h);
        if (w)
        {
            style = w->style;
            parent = w->parent;
        }
        return w != nullptr;
    };
    Guard g(Lock());
    return walk(readLocked, std::numeric_limits<int>::max()).value_or(false);
}

// Error codes the window manager sets (SetLastError).
constexpr DWORD kErrorInvalidWindowHandle = 1400;
constexpr DWORD kErrorInvalidIndex = 1413;
constexpr DWORD kErrorClassAlreadyExists = 1410;
constexpr DWORD kErrorClassDoesNotExist = 1411;
constexpr DWORD kErrorClassHasWindows = 1412;
constexpr DWORD kErrorCannotFindWndClass = 1407;
constexpr DWORD kErrorInvalidParameter = 87;
constexpr DWORD kErrorModNotFound = 126;
constexpr DWORD kErrorProcNotFound = 127;
constexpr DWORD kErrorInvalidHookHandle = 1404;
constexpr DWORD kErrorTimeout = 1460;

// Atoms shared by classes and registered messages, as the platform's global atom table is.
ATOM AddAtom(const std::string& name);
std::string Lower(std::string s);
std::string Utf8FromWide(const wchar_t* text);
std::wstring WideFromUtf8(const std::string& text);

// Geometry helpers (lock held)
POINT ClientOrigin(const Window* w); // the client area's top-left in screen coordinates
RECT WindowRectScreen(const Window* w);
RECT ClientRectScreen(const Window* w);
bool IsTopLevel(const Window* w); // a child of the desktop
bool IsVisibleChain(const Window* w);
HWND RootOf(HWND hwnd); // GA_ROOT
bool IsDescendant(HWND ancestor, HWND hwnd);
// Sets the window's owner, keeping the owner's list of owned windows.
void SetOwner(Window* w, HWND owner);
// Takes the window out of its parent's z-order (nothing when it is in none).
void ZOrderRemove(Window* w);
// Sets a window's control id (or menu), keeping its parent's index of ids.
void SetIdOrMenu(Window* w, UINT_PTR idOrMenu);
// Inserts hwnd into its parent's z-order after `after` (HWND_TOP/BOTTOM/TOPMOST/NOTOPMOST or a
// sibling), keeping topmost windows in front and owned windows above their owners: the windows it owns
// come along, and (unless SWP_NOOWNERZORDER) so does its owner.
void ZOrderInsert(Window* w, HWND after, bool moveOwner = true);

// WM_PARENTNOTIFY up the chain of ancestors (each a child without WS_EX_NOPARENTNOTIFY passes it on):
// for creation and destruction with the child's id and handle, for a button press with the point in
// each ancestor's client coordinates.
void NotifyParents(HWND child, UINT event, const POINT* screenPoint, WORD xbutton);

// The top-level windows of every thread, in z-order, for broadcasts.
std::vector<HWND> TopLevelWindows();

// Window procedures
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC ProcOf(HWND hwnd);
uint32_t ThreadOf(HWND hwnd); // 0 when the window does not exist
// Both under one lock; false when the window does not exist.
bool ThreadAndProcOf(HWND hwnd, uint32_t* thread, WNDPROC* proc);

// Non-client model
NonClientLayout ComputeNonClient(DWORD style, DWORD exStyle, bool hasMenu, RECT windowRect, bool withScrollBars);
void DefaultMinMaxInfo(HWND hwnd, MINMAXINFO* info);
void GetMinMaxInfo(HWND hwnd, MINMAXINFO* info); // asks the window with WM_GETMINMAXINFO

// Positioning (UserPosition.cpp)
BOOL SetWindowPosInternal(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
void ActivateOtherWindow(HWND leaving);
int HitTestAt(HWND hwnd, POINT screen); // sends WM_NCHITTEST
struct PointHit
{
    HWND hwnd = nullptr;
    int hit = HTNOWHERE;
};
// The window under a screen point, as input sees it: visible, enabled children win over their
// parents, HTTRANSPARENT passes to the window below.
PointHit FindWindowAtPoint(POINT screen);
HWND WindowAtPointQuiet(POINT screen); // the same search by rectangles only, asking no window

// Focus and activation (UserFocus.cpp)
bool ActivateWindow(HWND hwnd, int how); // WA_ACTIVE or WA_CLICKACTIVE; false if a hook refused
void OnWindowDestroying(HWND hwnd);      // focus, capture and activation leave the window's tree

// Messages (UserMessages.cpp)
// Its timers, and the messages and paint waiting for it in its thread's queue, go.
void ForgetWindowInQueues(HWND hwnd);
// Raw input, as it enters a thread's queue before it is cooked.
struct RawInput
{
    UINT message = 0; // WM_MOUSEMOVE, WM_xBUTTONDOWN/UP, WM_MOUSEWHEEL, WM_KEYDOWN/UP, WM_SYSKEYDOWN/UP
    POINT pt{};       // screen position of the cursor when it happened
    DWORD time = 0;
    WPARAM wParam = 0; // key: the virtual key; mouse: MK_ keys, and the wheel delta or X button above them
    LPARAM lParam = 0; // key: repeat count, scan code and flags
    ULONG_PTR extraInfo = 0;
};
void PostRawInput(uint32_t thread, const RawInput& input);
uint32_t InputThread(POINT screen, bool mouse);
uint64_t NextDueTime(uint32_t thread); // earliest timer or hover of the thread
void PostMessageInternal(uint32_t thread, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Cooked input (UserInput.cpp): turns one raw event into the message the application receives.
// Returns false when the event is dropped (disabled window, eaten click, nobody under the cursor) or
// handed on to the queue of the thread it belongs to.
bool CookInput(const RawInput& raw, MSG* out);
void UpdateThreadKeyState(const MSG& msg);
void OnCaptureChanged(HWND oldCapture, HWND newCapture);
uint64_t NextHoverDue(uint32_t thread);       // kNoDeadline when no hover is armed
bool TakeDueHover(uint32_t thread, MSG* out); // a WM_MOUSEHOVER that has come due

// Hooks (UserHooks.cpp)
bool HasHook(int idHook);
LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam);

// Cursors of the system, for DefWindowProc's WM_SETCURSOR.
HCURSOR SystemCursor(LPCSTR id);
std::function<HCURSOR(LPCSTR)>& SystemCursorProviderSlot();

// The move/size loop and caption buttons (UserDefWindowProc.cpp)
void RunMoveSizeLoop(HWND hwnd, WPARAM command);
// The menu bar from the keyboard, for WM_SYSCOMMAND SC_KEYMENU, and from a click on it at a screen
// point, for SC_MOUSEMENU (UserMenus.cpp).
void RunMenuBarKeyboard(HWND hwnd, LPARAM key);
void RunMenuBarMouse(HWND hwnd, POINT screen);

void ReleaseWindowRegion(HRGN region);
// Runs fn in thread's message retrieval, as a sent message would (ShowWindowAsync).
void RunInThread(uint32_t thread, std::function<void()> fn);

// The window's place on the screen changed (shown, hidden, moved, z-order): painting and the display
// hear of it.
void NotifyDisplay(HWND hwnd);
// Something the display shows changed but not the window's place (its text, its enabled state): only
// the display hears of it.
void NotifyDisplayOnly(HWND hwnd);
// The window's frame shows something new (its caption's text or icon, its scroll bars' state):
// painting repaints the frame.
inline void ExposeFrame(HWND hwnd)
{
    if (const PaintHooks& hooks = GetPaintHooks(); hooks.expose)
        hooks.expose(hwnd, ExposeReason::FrameChanged);
}

} // namespace plat::user
