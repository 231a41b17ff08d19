// Window classes, window objects, their creation and destruction, relations and data.
#include "platform/kernel/Clock.h"
#include "platform/kernel/PlatformStartup.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserSettings.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <unistd.h>

namespace plat::user
{

// Keeps the windows and window classes of the process and carries out the calls that make, find,
// relate, change and destroy them. A class is registered by name, CreateWindowEx makes a Window
// from it, and WindowTable maps the handle to that object for as long as it lives. Shared state is
// guarded by one recursive lock, while a few hot reads go through ReadWindow without it. Window
// procedures and hooks are mostly called with the lock released, so code that sends a message must
// look the window up again afterwards. Destruction runs in a fixed order: owned windows first,
// then WM_DESTROY from the parent down, then WM_NCDESTROY and freeing from the children up.
constinit RecursiveLock detail::g_windowLock;
constinit WindowTable detail::g_windows;
State* detail::g_state = nullptr;
constinit std::atomic<HWND> detail::g_messageRoot{nullptr};

// Hands out the next handle and puts a Window behind it. The running number n is split into three
// indexes (top, mid, page slot), and the levels are made when first needed. m_issued only grows,
// so a handle value is never given out twice; when the top level is used up the answer is null.
Window* WindowTable::Add()
{
    const size_t n = m_issued;
    if ((n >> (kPageBits + kMidBits)) >= kTopSize)
        return nullptr;
    std::atomic<Mid*>& top = m_top[n >> (kPageBits + kMidBits)];
    Mid* mid = top.load(std::memory_order_relaxed);
    if (!mid)
    {
        mid = new Mid;
        // The release store lets a reader without the lock that loads this pointer with acquire
        // see a fully built Mid. The page and the window below are published in the same way, each
        // after it is complete.
        top.store(mid, std::memory_order_release);
    }
    std::atomic<Page*>& pageSlot = mid->pages[(n >> kPageBits) & (kMidSize - 1)];
    Page* page = pageSlot.load(std::memory_order_relaxed);
    if (!page)
    {
        // A recycled page needs no clearing: Erase puts a page here only when its live count is
        // zero, and by then each of its slots has been set to null.
        if (m_freePages)
        {
            page = m_freePages;
            m_freePages = page->nextFree;
            page->nextFree = nullptr;
        }
        else
            page = new Page;
        pageSlot.store(page, std::memory_order_release);
    }
    Window* w = m_freeWindows;
    if (w)
        m_freeWindows = w->nextFree;
    else
        w = new Window;
    w->nextFree = nullptr;
    // The handle is set before the slot is published, so a reader that finds the window through
    // the slot finds its handle too. Erase reverses this sum to get n back: the third window (n =
    // 2) has the handle kFirst + 2 * kStep.
    w->hwnd.Set(reinterpret_cast<HWND>(kFirst + kStep * n));
    page->slots[n & (kPageSize - 1)].store(w, std::memory_order_release);
    page->live++;
    m_issued++;
    return w;
}

// Takes the handle out of the table and recycles the Window. The object is rebuilt in place and
// put on the free list, not given back to the heap, so its memory remains a Window for the next
// Add. An unknown handle is ignored.
void WindowTable::Erase(HWND hwnd)
{
    Window* w = Peek(hwnd);
    if (!w)
        return;
    const size_t n = (reinterpret_cast<uintptr_t>(hwnd) - kFirst) / kStep;
    Mid* mid = m_top[n >> (kPageBits + kMidBits)].load(std::memory_order_relaxed);
    std::atomic<Page*>& pageSlot = mid->pages[(n >> kPageBits) & (kMidSize - 1)];
    Page* page = pageSlot.load(std::memory_order_relaxed);
    page->slots[n & (kPageSize - 1)].store(nullptr, std::memory_order_relaxed);
    // A reader that still reaches the window sees it without its handle before anything of its
    // next life (see ReadWindow).
    w->hwnd.Set(nullptr);
    // Keeps the clearing of the handle ahead of the writes that follow, for readers on other
    // threads. Without the fence a reader could see fields of the rebuilt object while the old
    // handle still seemed valid.
    std::atomic_thread_fence(std::memory_order_release);
    std::destroy_at(w);
    std::construct_at(w);
    w->nextFree = m_freeWindows;
    m_freeWindows = w;
    // A page whose handles are all handed out and gone is reused for later ones.
    if (--page->live == 0 && ((n >> kPageBits) + 1) << kPageBits <= m_issued)
    {
        pageSlot.store(nullptr, std::memory_order_relaxed);
        page->nextFree = m_freePages;
        m_freePages = page;
    }
}

namespace
{

// Names and their atoms, in both directions. Entries are only added, so an atom's index in names
// stays right and a class that is unregistered and registered again gets the same atom.
struct AtomTable
{
    std::map<std::string, ATOM> byName; // lower-cased
    std::vector<std::string> names;     // index = atom - 0xC000
};
AtomTable& Atoms()
{
    // Allocated once and never freed, so no static destructor takes the table away from code that
    // still runs while the process ends.
    static AtomTable* t = new AtomTable;
    return *t;
}

// Makes a window of the class for the calling thread, not yet in any z-order list; the caller
// inserts it. The class's window count goes up here and down again in FreeWindowTree, which is
// what lets UnregisterClass tell whether the class is in use. Null means that no handle is left.
Window* NewWindowObject(const std::shared_ptr<WndClass>& cls, HWND parent)
{
    Window* w = detail::g_windows.Add();
    if (!w)
        return nullptr;
    w->cls = cls;
    // The procedure is copied from the class, so a later change of the class's procedure reaches
    // only windows made after it.
    w->proc = cls ? cls->proc : nullptr;
    w->parent = parent;
    w->thread = CurrentThreadId();
    if (cls)
    {
        w->extra.Assign(static_cast<size_t>(cls->cbWndExtra));
        cls->windowCount++;
    }
    return w;
}

LRESULT CALLBACK RootProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The class is not added to the class list, so FindClass does not find it and CreateWindowEx
// cannot make a window of it through this object.
std::shared_ptr<WndClass> MakeRootClass(const char* name)
{
    auto cls = std::make_shared<WndClass>();
    cls->name = name;
    cls->proc = RootProc;
    return cls;
}

} // namespace

// Makes the state and its two root windows on first use: the desktop, parent of the top-level
// windows, and the message root, parent of message-only windows.
State& detail::MakeState()
{
    State*& s = g_state;
    if (!s)
    {
        // s refers to g_state itself, so the state is already in place while the root windows are
        // being made, and code that asks for it meanwhile gets this object and not a second one.
        s = new State;
        RECT screen = VirtualScreenRect();
        Window* desk = NewWindowObject(MakeRootClass("#32769"), nullptr);
        desk->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        desk->rcWindow = desk->rcClient = screen;
        desk->thread = 0; // belongs to no thread: messages to it run in the sender's thread
        s->desktop = desk->hwnd;
        desk->children.KeepNoIdIndex();
        Window* msgRoot = NewWindowObject(MakeRootClass("Message"), nullptr);
        msgRoot->style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        // Overrides the thread NewWindowObject filled in, so the root does not count as a window
        // of the thread that happened to come first, and DestroyThreadWindows does not collect it.
        msgRoot->thread = 0;
        s->messageRoot = msgRoot->hwnd;
        detail::g_messageRoot.store(s->messageRoot, std::memory_order_release);
        msgRoot->children.KeepNoIdIndex();
    }
    return *s;
}

void FailInvalidWindow()
{
    SetLastError(kErrorInvalidWindowHandle);
}

// Lowers only the ASCII letters A to Z, whatever the locale; the bytes of other UTF-8 characters
// stay as they are. SameNoCase must follow the same rule, since atoms are looked up by this key
// and classes by that comparison.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

namespace
{

// Lower(a) == Lower(b), without making either: class names are compared on every window made.
bool SameNoCase(const std::string& a, const std::string& b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

// Names that differ only in ASCII case share one atom, and the first spelling is the one kept.
// Atoms count up from 0xC000: the first name gets 0xC000, the third 0xC002. Returns 0 when the
// table is full.
ATOM AddAtom(const std::string& name)
{
    Guard g(Lock());
    AtomTable& t = Atoms();
    std::string key = Lower(name);
    auto it = t.byName.find(key);
    if (it != t.byName.end())
        return it->second;
    // The last name accepted has index 0x3FFE and so gets the atom 0xFFFE; one more is refused.
    if (t.names.size() >= 0x3FFF)
        return 0;
    ATOM atom = static_cast<ATOM>(0xC000 + t.names.size());
    t.names.push_back(name);
    t.byName[key] = atom;
    return atom;
}

namespace
{

std::string AtomName(ATOM atom)
{
    AtomTable& t = Atoms();
    // Integer atoms (below 0xC000) are named by their number, as "#32770" names the dialog class.
    if (atom && atom < 0xC000)
        return "#" + std::to_string(atom);
    // For an atom of 0 the subtraction wraps to a huge index, so the range test on the atom in the
    // next line has to come before the lookup. 0xC002 gives names[2]; an atom not handed out gives
    // an empty string.
    size_t i = static_cast<size_t>(atom) - 0xC000;
    return atom >= 0xC000 && i < t.names.size() ? t.names[i] : std::string();
}

// A class name given as a string or as an atom.
std::string ClassNameOf(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return AtomName(static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)));
    return name;
}

// Picks by preference: a local class of the same instance wins at once, then a global class, then
// a local class of another instance. The caller holds the lock. An empty name, which is what an
// unknown atom turns into, finds nothing.
std::shared_ptr<WndClass> FindClass(const std::string& name, HINSTANCE hInstance)
{
    if (name.empty())
        return nullptr;
    std::shared_ptr<WndClass> global, anyLocal;
    for (auto& c : S().classes)
    {
        if (!SameNoCase(c->name, name))
            continue;
        if (c->style & CS_GLOBALCLASS)
            global = c;
        else if (c->hInstance == hInstance)
            return c;
        else
            anyLocal = c;
    }
    // The platform ignores the instance of a local class when nothing else matches.
    return global ? global : anyLocal;
}

} // namespace

std::string Utf8FromWide(const wchar_t* text)
{
    if (!text)
        return {};
    // A length of -1 makes the count include the terminating zero. If the conversion fails, n is
    // 0, the buffer is one zero byte, and the result is an empty string.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    // Cuts off the terminating zero that the conversion wrote into the string.
    out.resize(std::strlen(out.c_str()));
    return out;
}

// The reverse of Utf8FromWide, built the same way. It reads the text as a C string, so anything
// after an embedded zero is dropped.
std::wstring WideFromUtf8(const std::string& text)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(n, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(std::wcslen(out.c_str()));
    return out;
}

// Screen position of the window's client area, found by adding up client offsets to the root,
// since each rcClient is relative to the parent's client area. A child with its client at (10,
// 20), in a frame with its client at (100, 200), gives (110, 220). The caller holds the lock.
POINT ClientOrigin(const Window* w)
{
    // The desktop's client area is the screen itself, whatever part of it its rectangle spans.
    POINT p{0, 0};
    for (const Window* cur = w; cur && !IsRoot(cur->hwnd); cur = Find(cur->parent))
    {
        p.x += cur->rcClient.left;
        p.y += cur->rcClient.top;
    }
    return p;
}

// rcWindow is relative to the parent's client area, so only the parent's origin is added. For a
// top-level window that origin is (0, 0) and the rectangle is already in screen coordinates.
RECT WindowRectScreen(const Window* w)
{
    RECT r = w->rcWindow;
    if (Window* p = Find(w->parent))
    {
        POINT o = ClientOrigin(p);
        OffsetRect(&r, o.x, o.y);
    }
    return r;
}

// The origin already includes the window's own client offset, so only the client's width and
// height are added to it.
RECT ClientRectScreen(const Window* w)
{
    POINT o = ClientOrigin(w);
    return RECT{o.x, o.y, o.x + (w->rcClient.right - w->rcClient.left), o.y + (w->rcClient.bottom - w->rcClient.top)};
}

// Decided by the parent alone, not by the style bits; message-only windows hang from the other
// root and do not count.
bool IsTopLevel(const Window* w)
{
    return w->parent == S().desktop;
}

// True if the window and all its ancestors have WS_VISIBLE. The walk includes the desktop, which
// MakeState gives that style; anything under the message root is never visible.
bool IsVisibleChain(const Window* w)
{
    for (const Window* cur = w; cur; cur = Find(cur->parent))
    {
        if (cur->hwnd == S().messageRoot)
            return false;
        if (!(cur->style & WS_VISIBLE))
            return false;
    }
    return true;
}

// Climbs to the ancestor directly under the desktop or the message root. A root answers itself,
// and an unknown handle gives null. Owners are not followed, only parents.
HWND RootOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || IsRoot(hwnd))
        return w ? hwnd : nullptr;
    while (w->parent && !IsRoot(w->parent))
        w = Find(w->parent);
    return w->hwnd;
}

// A window counts as its own descendant here, unlike in IsChild. SetParent relies on that to
// refuse a window as its own parent.
bool IsDescendant(HWND ancestor, HWND hwnd)
{
    for (Window* w = Find(hwnd); w; w = Find(w->parent))
        if (w->hwnd == ancestor)
            return true;
    return false;
}

// Sends WM_PARENTNOTIFY up the chain of parents of a child window. With a screenPoint (a mouse
// event) lParam is the point and the high word of wParam is xbutton; without one they are the
// child's handle and id.
void NotifyParents(HWND child, UINT event, const POINT* screenPoint, WORD xbutton)
{
    struct Target
    {
        HWND hwnd;
        LPARAM lParam;
    };
    // The targets are gathered under the lock and the messages sent after it is released, so the
    // parents' procedures can change the tree without disturbing the walk.
    std::vector<Target> targets;
    WPARAM wp;
    {
        Guard g(Lock());
        Window* w = Find(child);
        if (!w || !(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY))
            return;
        wp = MAKEWPARAM(event, screenPoint ? xbutton : static_cast<WORD>(w->idOrMenu));
        for (Window* p = Find(w->parent); p && !IsRoot(p->hwnd); p = Find(p->parent))
        {
            LPARAM lp = reinterpret_cast<LPARAM>(child);
            if (screenPoint)
            {
                // Each parent gets the point in its own client coordinates: the screen point (150,
                // 90), for a parent whose client starts at (100, 50), becomes (50, 40).
                POINT o = ClientOrigin(p);
                lp = MAKELPARAM(screenPoint->x - o.x, screenPoint->y - o.y);
            }
            targets.push_back(Target{p->hwnd, lp});
            // The first ancestor that is not a child, or that has WS_EX_NOPARENTNOTIFY, still gets
            // the message but passes it no further up.
            if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY))
                break;
        }
    }
    for (const Target& t : targets)
        SendMessage(t.hwnd, WM_PARENTNOTIFY, wp, t.lParam);
}

// Returns a copy of the desktop's list, so the caller can go through it without the lock. Windows
// in it may be gone by the time they are used.
std::vector<HWND> TopLevelWindows()
{
    Guard g(Lock());
    return Find(S().desktop)->children.Handles();
}

// These three run on every message sent: they read without the lock (see ReadWindow), and a window
// that is not found is not there under the lock either (handles are never reused).
WNDPROC ProcOf(HWND hwnd)
{
    WNDPROC proc = nullptr;
    return ReadWindow(hwnd, [&](const Window& w) { proc = w.proc; }) ? proc : nullptr;
}

uint32_t ThreadOf(HWND hwnd)
{
    uint32_t thread = 0;
    return ReadWindow(hwnd, [&](const Window& w) { thread = w.thread; }) ? thread : 0;
}

// Gets both values in one visit to the window, so a sender needs a single lookup to learn which
// thread to run in and which procedure to call.
bool ThreadAndProcOf(HWND hwnd, uint32_t* thread, WNDPROC* proc)
{
    return ReadWindow(hwnd,
                      [&](const Window& w)
                      {
                          *thread = w.thread;
                          *proc = w.proc;
                      });
}

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

namespace
{

// Frees hwnd and its descendants, children first, each after its WM_NCDESTROY.
void FreeWindowTree(HWND hwnd)
{
    std::vector<HWND> children;
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return;
        // Works on a copy of the handles, because freeing a child changes this list. A child that
        // is gone by its turn is skipped by the lookup at the top of the call.
        children = w->children.Handles();
    }
    for (HWND c : children)
        FreeWindowTree(c);
    // The last message the window gets. The handle and the window's data are still valid during
    // it, since the object is erased only further down.
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    ForgetWindowInQueues(hwnd);
    if (GetPaintHooks().windowDestroyed)
        GetPaintHooks().windowDestroyed(hwnd);
    NotifyWindowDestroyed(hwnd);
    HRGN region = nullptr;
    {
        // The messages and notifications above ran without the lock, so the window is looked up
        // afresh and may already have been freed by one of them.
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return;
        region = w->region;
        // Has to happen before the erase, because the z-order links are kept in the Window itself
        // and siblings would be left pointing at a recycled object.
        ZOrderRemove(w);
        while (Window* left = w->children.First()) // children that outlived their freeing
            w->children.Remove(left);
        // The windows it owned are left without an owner. (A last active popup that names it finds
        // nothing from now on: handles are never reused.)
        for (HWND h : w->owned)
            if (Window* other = Find(h))
                other->owner = nullptr;
        // The loop above clears the owner field of each window directly, and the list is emptied
        // in one go only after it, so it does not change while being walked.
        w->owned.clear();
        SetOwner(w, nullptr);
        if (w->cls)
            w->cls->windowCount--;
        // From here on w must not be used: the object is reset and ready for the next window. The
        // region was copied out earlier for this reason and is released after the lock.
        detail::g_windows.Erase(hwnd);
    }
    if (region)
        ReleaseWindowRegion(region);
    // The painting layer heard of the window's end through windowDestroyed; only the display is left.
    NotifyDisplayOnly(hwnd);
}

// Sends WM_DESTROY to the window first and then to its children, the opposite order to
// FreeWindowTree, so a parent's handler still finds its children alive.
void SendDestroyTree(HWND hwnd)
{
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return;
        children = w->children.Handles();
    }
    for (HWND c : children)
    {
        {
            Guard g(Lock());
            Window* cw = Find(c);
            if (!cw || cw->destroying)
                continue;
            // Marked before its message is sent, so that DestroyWindow on this child from a
            // handler returns at once and the child is not torn down twice.
            cw->destroying = true;
        }
        SendDestroyTree(c);
    }
}

// Whether the thread has made windows since they were last destroyed with it. Plain data, so that
// it can be read while the thread's other thread-locals are destroyed.
thread_local bool t_madeWindows = false;

// A thread that made windows takes them with it when it ends (see DestroyThreadWindows).
struct ThreadWindows
{
    ~ThreadWindows() { DestroyThreadWindows(); }
};
// A thread_local is built in a thread only when that thread first uses it, and only then does its
// destructor run at the thread's end. CreateWindowEx touches it for that purpose.
thread_local ThreadWindows t_threadWindows;

} // namespace

} // namespace plat::user

namespace plat
{

// The process's main thread is left out: its windows live until the process ends, after the
// application's own objects, which their window procedures would reach.
void DestroyThreadWindows()
{
    // A thread that made no window has nothing to walk the window list for (nor to start the
    // platform for).
    if (!user::t_madeWindows || getpid() == static_cast<pid_t>(gettid()))
        return;
    // Cleared before the windows are destroyed; a window procedure that makes a window meanwhile
    // sets it again.
    user::t_madeWindows = false;
    const uint32_t self = CurrentThreadId();
    // Handles are collected first and destroyed after the lock is released, since destruction runs
    // window procedures. A child that went with its parent is still in the list; DestroyWindow
    // does not find it and returns FALSE.
    std::vector<HWND> mine;
    {
        user::Guard g(user::Lock());
        user::detail::g_windows.ForEach(
            [&](const user::Window* w)
            {
                if (w->thread == self)
                    mine.push_back(w->hwnd);
            });
    }
    for (HWND h : mine)
        DestroyWindow(h);
}

} // namespace plat

using namespace plat;
using namespace plat::user;

// ---------------------------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------------------------

ATOM RegisterClassEx(const WNDCLASSEXA* wc)
{
    // The sizes of the extra bytes are checked here once, so they can later be turned into
    // allocation sizes without a further test.
    if (!wc || !wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 40960 ||
        wc->cbWndExtra > 40960)
    {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    Guard g(Lock());
    std::string name = ClassNameOf(wc->lpszClassName);
    if (name.empty())
    {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    for (auto& c : S().classes)
    {
        // The same name may be registered by several instances as long as all those classes are
        // local. If either the new or the existing class is global, the name clashes whatever the
        // instances are.
        if (SameNoCase(c->name, name) && (c->hInstance == wc->hInstance || ((c->style | wc->style) & CS_GLOBALCLASS)))
        {
            SetLastError(kErrorClassAlreadyExists);
            return 0;
        }
    }
    auto cls = std::make_shared<WndClass>();
    cls->name = name;
    cls->atom = AddAtom(name);
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->cbClsExtra = wc->cbClsExtra;
    cls->cbWndExtra = wc->cbWndExtra;
    cls->hInstance = wc->hInstance;
    cls->hIcon = wc->hIcon;
    cls->hIconSm = wc->hIconSm;
    cls->hCursor = wc->hCursor;
    cls->hbrBackground = wc->hbrBackground;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName))
    {
        // The class keeps its own copy of the menu name, since the caller's string need not
        // outlive the call; menuName points into that copy. A resource number is kept as the
        // pointer value it is.
        cls->menuNameText = wc->lpszMenuName;
        cls->menuName = cls->menuNameText.c_str();
    }
    else
        cls->menuName = wc->lpszMenuName;
    cls->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
    S().classes.push_back(cls);
    return cls->atom;
}

ATOM RegisterClass(const WNDCLASSA* wc)
{
    if (!wc)
    {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    // The older structure has no small icon, so hIconSm stays null from the initialization.
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof(ex);
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassEx(&ex);
}

// The first class that matches the name, and is either of this instance or global, decides the
// outcome. A null name becomes an empty one, which matches nothing because RegisterClassEx refuses
// empty names.
BOOL UnregisterClass(LPCSTR className, HINSTANCE hInstance)
{
    Guard g(Lock());
    std::string name = className ? ClassNameOf(className) : std::string();
    auto& classes = S().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it)
    {
        if (!SameNoCase((*it)->name, name) || ((*it)->hInstance != hInstance && !((*it)->style & CS_GLOBALCLASS)))
            continue;
        // The count covers windows from their creation to their erasure, so a class cannot be
        // unregistered from within the destruction of its last window.
        if ((*it)->windowCount > 0)
        {
            SetLastError(kErrorClassHasWindows);
            return FALSE;
        }
        classes.erase(it);
        return TRUE;
    }
    SetLastError(kErrorClassDoesNotExist);
    return FALSE;
}

// Looks the class up by the same preference as CreateWindowEx, so it describes the class a window
// would get. The answer on success is the class's atom, not just TRUE.
BOOL GetClassInfoEx(HINSTANCE hInstance, LPCSTR className, LPWNDCLASSEXA wc)
{
    Guard g(Lock());
    if (!className || !wc)
    {
        SetLastError(kErrorInvalidParameter);
        return FALSE;
    }
    auto cls = FindClass(ClassNameOf(className), hInstance);
    if (!cls)
    {
        SetLastError(kErrorClassDoesNotExist);
        return FALSE;
    }
    wc->cbSize = sizeof(*wc);
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->cbClsExtra;
    wc->cbWndExtra = cls->cbWndExtra;
    wc->hInstance = cls->hInstance;
    wc->hIcon = cls->hIcon;
    wc->hIconSm = cls->hIconSm;
    wc->hCursor = cls->hCursor;
    wc->hbrBackground = cls->hbrBackground;
    // Both name pointers lead into the registered class and are not copies, so the caller must not
    // free them or use them after the class is unregistered.
    wc->lpszMenuName = cls->menuName;
    wc->lpszClassName = cls->name.c_str();
    return cls->atom;
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR className, LPWNDCLASSA wc)
{
    WNDCLASSEXA ex{};
    BOOL ok = GetClassInfoEx(hInstance, className, &ex);
    // With a null wc the call still tells whether the class exists.
    if (ok && wc)
    {
        wc->style = ex.style;
        wc->lpfnWndProc = ex.lpfnWndProc;
        wc->cbClsExtra = ex.cbClsExtra;
        wc->cbWndExtra = ex.cbWndExtra;
        wc->hInstance = ex.hInstance;
        wc->hIcon = ex.hIcon;
        wc->hCursor = ex.hCursor;
        wc->hbrBackground = ex.hbrBackground;
        wc->lpszMenuName = ex.lpszMenuName;
        wc->lpszClassName = ex.lpszClassName;
    }
    return ok;
}

int GetClassName(HWND hwnd, LPSTR buffer, int maxCount)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !buffer || maxCount <= 0 || !w->cls)
        return 0;
    // One byte is kept for the terminating zero: "Button" with maxCount 4 is copied as "But" and
    // the answer is 3.
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), maxCount - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

namespace
{

template <typename T>
bool ReadExtra(const std::vector<BYTE>& bytes, int index, T* out)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 8 extra bytes, a 4-byte value fits at index 4 but not at 5.
    if (index < 0 || static_cast<size_t>(index) + sizeof(T) > bytes.size())
        return false;
    // Copied bytewise because the index need not be aligned for T.
    std::memcpy(out, bytes.data() + index, sizeof(T));
    return true;
}

template <typename T>
bool WriteExtra(std::vector<BYTE>& bytes, int index, T value, T* old)
{
    // Reading the old value also does the range check; if it fails, nothing is written.
    if (!ReadExtra(bytes, index, old))
        return false;
    std::memcpy(bytes.data() + index, &value, sizeof(T));
    return true;
}

// The same pair for a window's extra bytes, which are kept in a WindowExtra and not a vector; the
// range check is left to its Read. Overloading lets the Get and Set calls look alike for classes
// and windows.
template <typename T>
bool ReadExtra(const WindowExtra& bytes, int index, T* out)
{
    return bytes.Read(index, out, sizeof(T));
}

template <typename T>
bool WriteExtra(WindowExtra& bytes, int index, T value, T* old)
{
    return bytes.Read(index, old, sizeof(T)) && bytes.Write(index, &value, sizeof(T));
}

} // namespace

// Named indexes select a field of the class; any other index is an offset into the class's extra
// bytes, which all windows of the class share. An offset where a pointer-sized value does not fit
// gives 0 and sets the last error.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !w->cls)
        return 0;
    WndClass& c = *w->cls;
    switch (index)
    {
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c.hCursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c.hIcon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(c.hIconSm);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c.hbrBackground);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c.hInstance);
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(c.menuName);
    case GCL_STYLE:
        return c.style;
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c.cbWndExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(c.cbClsExtra);
    case GCW_ATOM:
        return c.atom;
    }
    ULONG_PTR v = 0;
    if (!ReadExtra(c.extra, index, &v))
        SetLastError(kErrorInvalidIndex);
    return v;
}

DWORD GetClassLong(HWND hwnd, int index)
{
    // Only these values are passed on to the pointer-sized call, as they fit in 32 bits. The
    // handle and pointer indexes are negative, so below they fail the range check of the extra
    // bytes and give 0 with an error.
    switch (index)
    {
    case GCL_STYLE:
    case GCL_CBWNDEXTRA:
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
        return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
    }
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    DWORD v = 0;
    if (w && w->cls && !ReadExtra(w->cls->extra, index, &v))
        SetLastError(kErrorInvalidIndex);
    return v;
}

// Changes the class itself and returns the old value. Existing windows keep the procedure they
// were made with, because NewWindowObject copied it.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !w->cls)
        return 0;
    WndClass& c = *w->cls;
    auto swap = [&](auto& field)
    {
        // The C-style casts are what let one lambda serve pointer, handle and integer fields; a
        // named cast would fit only some of them.
        ULONG_PTR old = (ULONG_PTR)(field);
        field = (std::remove_reference_t<decltype(field)>)(value);
        return old;
    };
    switch (index)
    {
    case GCLP_WNDPROC:
        return swap(c.proc);
    case GCLP_HCURSOR:
        return swap(c.hCursor);
    case GCLP_HICON:
        return swap(c.hIcon);
    case GCLP_HICONSM:
        return swap(c.hIconSm);
    case GCLP_HBRBACKGROUND:
        return swap(c.hbrBackground);
    case GCLP_HMODULE:
        return swap(c.hInstance);
    case GCL_STYLE:
        return swap(c.style);
    }
    ULONG_PTR old = 0;
    if (!WriteExtra(c.extra, index, static_cast<ULONG_PTR>(value), &old))
        SetLastError(kErrorInvalidIndex);
    return old;
}

DWORD SetClassLong(HWND hwnd, int index, LONG value)
{
    // The style is the one named index taken here; others are treated as offsets to 4-byte values
    // in the extra bytes.
    if (index == GCL_STYLE)
        return static_cast<DWORD>(SetClassLongPtr(hwnd, index, value));
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    DWORD old = 0;
    if (w && w->cls && !WriteExtra(w->cls->extra, index, static_cast<DWORD>(value), &old))
        SetLastError(kErrorInvalidIndex);
    return old;
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction
// ---------------------------------------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parentArg, HMENU menu, HINSTANCE hInstance, LPVOID param)
{
    // Works in stages: class, parent and place are settled under the lock, the object is made,
    // then the hook and the creation messages run without it. Any of these may destroy the window,
    // so later stages look it up again and return null if it is gone. All stages after the hook
    // use cs, not the original arguments.
    std::shared_ptr<WndClass> cls;
    HWND parent = nullptr, owner = nullptr;
    {
        Guard g(Lock());
        State& s = S();
        cls = className ? FindClass(ClassNameOf(className), hInstance) : nullptr;
        if (!cls)
        {
            SetLastError(kErrorCannotFindWndClass);
            return nullptr;
        }
        // Tested before WS_CHILD, so a window made with HWND_MESSAGE goes under the message root
        // whatever its style.
        if (parentArg == HWND_MESSAGE)
            parent = s.messageRoot;
        else if (style & WS_CHILD)
        {
            if (!parentArg)
            {
                SetLastError(1406); // ERROR_TLW_WITH_WSCHILD: a child needs a parent
                return nullptr;
            }
            if (!FindOrFail(parentArg))
                return nullptr;
            parent = parentArg;
        }
        else
        {
            parent = s.desktop;
            if (parentArg && !FindOrFail(parentArg))
                return nullptr;
            // Owners are top-level windows: when a button inside a frame is passed as the parent
            // of a popup, the frame becomes the owner.
            owner = parentArg ? RootOf(parentArg) : nullptr;
        }
        // Overlapped windows take the platform's default place and size.
        if (!(style & (WS_CHILD | WS_POPUP)))
        {
            RECT work = PrimaryWorkArea();
            if (x == CW_USEDEFAULT)
            {
                // Cascades new windows by how many top-level windows exist: with 10 of them n is
                // 2, which puts the window 52 pixels right of and below the work area's corner.
                // After 8 steps it starts over. A default x also replaces y.
                int n = static_cast<int>(Find(s.desktop)->children.size() % 8);
                x = work.left + 26 * n;
                y = work.top + 26 * n;
            }
            if (width == CW_USEDEFAULT)
            {
                // A default width sets both sizes to three quarters of the work area: 1920 by 1040
                // gives 1440 by 780.
                width = (work.right - work.left) * 3 / 4;
                height = (work.bottom - work.top) * 3 / 4;
            }
        }
        // Children and popups have no default place or size, so the marker value becomes zero for
        // them and is not used as a coordinate.
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    }

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = hInstance;
    cs.hMenu = menu;
    cs.hwndParent = (style & WS_CHILD) ? parent : owner;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    HWND hwnd;
    t_madeWindows = true;
    static_cast<void>(&t_threadWindows); // made now, so that it is destroyed with the thread
    {
        Guard g(Lock());
        Window* w = NewWindowObject(cls, parent);
        if (!w) // every handle has been handed out
        {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        // These bits are held back and applied through ShowWindow at the end, so the window is not
        // shown or zoomed before its procedure has handled WM_CREATE.
        w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
        w->exStyle = exStyle;
        SetOwner(w, owner);
        w->hInstance = hInstance;
        w->idOrMenu = reinterpret_cast<UINT_PTR>(menu);
        w->rcWindow = RECT{x, y, x + width, y + height};
        // The client area equals the whole window until WM_NCCALCSIZE has been answered, so both
        // rectangles have a defined value from the start.
        w->rcClient = w->rcWindow;
        w->normalRect = w->rcWindow;
        // New children go below their siblings (creation order is the tab order); top-level windows
        // go to the top of their band.
        ZOrderInsert(w, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
        hwnd = w->hwnd;
    }

    if (HasHook(WH_CBT))
    {
        CBT_CREATEWNDA cbt{&cs, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP};
        // A nonzero answer from a hook refuses the window. It is freed without WM_DESTROY, as it
        // never had WM_CREATE, but its procedure still gets WM_NCDESTROY.
        if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)))
        {
            FreeWindowTree(hwnd);
            return nullptr;
        }
    }

    // Overlapped and sizeable windows keep within their tracking limits. The CBT hook may have moved
    // the window through the CREATESTRUCT.
    if (!(style & WS_CHILD) && ((style & WS_THICKFRAME) || !(style & WS_POPUP)))
    {
        MINMAXINFO mmi{};
        GetMinMaxInfo(hwnd, &mmi);
        // std::clamp needs a lower bound no greater than the upper, so the minimum is itself
        // capped by the maximum: with a minimum of 200 and a maximum of 150 both bounds are 150.
        cs.cx = std::clamp<int>(cs.cx, std::min(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x), mmi.ptMaxTrackSize.x);
        cs.cy = std::clamp<int>(cs.cy, std::min(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y), mmi.ptMaxTrackSize.y);
    }
    {
        Guard g(Lock());
        if (Window* w = Find(hwnd))
            w->rcWindow = w->rcClient = w->normalRect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    }

    // Answering zero stops the creation; as with the hook, the window is freed without WM_DESTROY.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)))
    {
        FreeWindowTree(hwnd);
        return nullptr;
    }
    RECT rc;
    if (!ReadWindow(hwnd, [&](const Window& w) { rc = w.rcWindow.Snapshot(); }))
        return nullptr;
    // With wParam FALSE the message carries a single rectangle: it goes in as the window rectangle
    // and comes back as the client rectangle, both relative to the parent's client area.
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return nullptr;
        w->rcClient = rc;
    }
    // The procedure has seen WM_CREATE by now, so a refusal takes the full route through
    // DestroyWindow and the procedure gets WM_DESTROY to undo what it set up.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        DestroyWindow(hwnd);
        return nullptr;
    }
    RECT client;
    if (!ReadWindow(hwnd, [&](const Window& w) { client = w.rcClient.Snapshot(); }))
        return nullptr;
    // The first size and position are reported explicitly, after WM_CREATE, so a procedure that
    // lays out its children on WM_SIZE does so once they exist.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    NotifyParents(hwnd, WM_CREATE, nullptr, 0);
    if (!IsWindow(hwnd))
        return nullptr;
    // Uses the style as passed in, since the window's own style had these bits removed. If both
    // are set, minimizing wins.
    if (style & (WS_MINIMIZE | WS_MAXIMIZE))
        ShowWindow(hwnd, (style & WS_MINIMIZE) ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED);
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Only the thread that made a window may destroy it, and the two roots cannot be destroyed. FALSE
// means that nothing was destroyed because of a bad handle, the wrong thread or a hook's refusal.
BOOL DestroyWindow(HWND hwnd)
{
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w)
            return FALSE;
        if (IsRoot(hwnd) || (w->thread && w->thread != CurrentThreadId()))
        {
            SetLastError(5); // ERROR_ACCESS_DENIED
            return FALSE;
        }
        // A call from the window's own WM_DESTROY handler ends here, because the flag is set
        // before that message is sent.
        if (w->destroying)
            return TRUE;
    }
    if (HasHook(WH_CBT) && CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0))
        return FALSE;
    NotifyParents(hwnd, WM_DESTROY, nullptr, 0);
    if (!IsWindow(hwnd))
        return TRUE;
    bool visible;
    {
        Guard g(Lock());
        visible = Find(hwnd)->style & WS_VISIBLE;
    }
    // The window is hidden while it, its children and its owned windows are all still in place,
    // and before any of them gets WM_DESTROY.
    if (visible)
        SetWindowPosInternal(hwnd, nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    // Owned windows go before their owner.
    std::vector<HWND> owned;
    {
        Guard g(Lock());
        const ZOrderList& top = Find(S().desktop)->children;
        Window* self = Find(hwnd);
        std::vector<Window*> list;
        // ownedGoing marks that this window's owned windows are already being dealt with, so a
        // nested call for the same window, or owners that form a ring, do not start the round
        // again.
        if (!self->ownedGoing)
            for (HWND h : self->owned)
                if (Window* o = Find(h); top.Holds(o) && !o->destroying && !o->ownedGoing)
                    list.push_back(o);
        self->ownedGoing = true;
        // A smaller zKey is nearer the top, so owned windows are destroyed from the topmost down.
        std::sort(list.begin(), list.end(), [](const Window* a, const Window* b) { return a->zKey < b->zKey; });
        for (const Window* o : list)
            owned.push_back(o->hwnd);
    }
    // Runs without the lock, since each call sends messages. An owned window of another thread is
    // refused by the thread check and merely loses its owner in FreeWindowTree.
    for (HWND h : owned)
        DestroyWindow(h);
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        // A handler of an owned window may have destroyed this one in the meantime; the work is
        // then already done.
        if (!w || w->destroying)
            return TRUE;
        w->destroying = true;
    }
    OnWindowDestroying(hwnd);
    // First the whole tree hears WM_DESTROY while all handles still work, and only then does
    // FreeWindowTree take the windows apart.
    SendDestroyTree(hwnd);
    FreeWindowTree(hwnd);
    return TRUE;
}

// Reads without the lock and sets no last error; callers that need one set it themselves. On
// another thread's window the answer can be out of date as soon as it is given.
BOOL IsWindow(HWND hwnd)
{
    return ReadWindow(hwnd, [](const Window&) {});
}

// ---------------------------------------------------------------------------------------------
// Relations
// ---------------------------------------------------------------------------------------------

HWND GetDesktopWindow()
{
    // The desktop is made once, with the state, and lives for the run: once its handle has been
    // published (release after it was set, under the lock), any thread reads it without the lock.
    static std::atomic<HWND> known{nullptr};
    if (HWND desktop = known.load(std::memory_order_acquire))
        return desktop;
    Guard g(Lock());
    const HWND desktop = S().desktop;
    known.store(desktop, std::memory_order_release);
    return desktop;
}

// A child answers its parent and a popup its owner; an overlapped window gives null even if it has
// an owner. A child directly under a root also gives null.
HWND GetParent(HWND hwnd)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return IsRoot(w->parent) ? nullptr : w->parent.Get();
    if (w->style & WS_POPUP)
        return w->owner;
    return nullptr;
}

// Moves the window into another parent's list and returns the old parent. A null parent means the
// desktop. WS_CHILD is not touched, and the window keeps its offsets: at (10, 10) in the old
// parent, it is at (10, 10) in the new one.
HWND SetParent(HWND child, HWND newParent)
{
    HWND old;
    {
        Guard g(Lock());
        State& s = S();
        Window* w = FindOrFail(child);
        if (!w || IsRoot(child))
            return nullptr;
        if (!newParent)
            newParent = s.desktop;
        else if (newParent == HWND_MESSAGE)
            newParent = s.messageRoot;
        // Refusing descendants, and the window itself, keeps the parent links free of loops; the
        // walks up to the root would otherwise never end.
        if (!FindOrFail(newParent) || IsDescendant(child, newParent))
        {
            SetLastError(kErrorInvalidParameter);
            return nullptr;
        }
        old = w->parent;
        ZOrderRemove(w);
        // Changed between leaving the old list and joining the new one, so the window is in no
        // list while its parent changes.
        w->parent = newParent;
        ZOrderInsert(w, HWND_TOP);
    }
    SetWindowPosInternal(child, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    NotifyDisplay(child);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || IsRoot(hwnd))
        return nullptr;
    switch (flags)
    {
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
        return RootOf(hwnd);
    case GA_ROOTOWNER:
    {
        // Alternates between climbing to the top-level window and stepping to its owner: from a
        // button in a popup dialog owned by a frame, it goes to the dialog and then to the frame.
        // Only popups are followed to an owner, as in GetParent.
        HWND cur = RootOf(hwnd);
        while (Window* x = Find(cur))
        {
            HWND up = (x->style & WS_POPUP) ? x->owner : nullptr;
            if (!up)
                break;
            cur = RootOf(up);
        }
        return cur;
    }
    }
    return nullptr;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return w->owner;
    if (cmd == GW_ENABLEDPOPUP)
    {
        // The topmost in z-order of the visible, enabled top-level windows it owns.
        const ZOrderList& top = Find(S().desktop)->children;
        const Window* found = nullptr;
        for (HWND h : w->owned)
            if (Window* o = Find(h); top.Holds(o) && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED))
                if (!found || o->zKey < found->zKey)
                    found = o;
        return found ? found->hwnd.Get() : nullptr;
    }
    // The remaining commands concern siblings. A root has no parent and so gives null.
    Window* p = Find(w->parent);
    if (!p)
        return nullptr;
    const ZOrderList& list = p->children;
    // The links are trusted only if the parent's list really holds the window; otherwise next and
    // previous give null.
    const bool listed = list.Holds(w);
    switch (cmd)
    {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return listed && w->zNext ? w->zNext->hwnd.Get() : nullptr;
    case GW_HWNDPREV:
        return listed && w->zPrev ? w->zPrev->hwnd.Get() : nullptr;
    }
    SetLastError(kErrorInvalidParameter);
    return nullptr;
}

HWND GetTopWindow(HWND hwnd)
{
    Guard g(Lock());
    Window* w = hwnd ? FindOrFail(hwnd) : Find(S().desktop);
    return w && !w->children.empty() ? w->children.front() : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    // Climbs while the windows have WS_CHILD and compares each one's parent with the wanted
    // handle. A window is therefore not its own child, and the walk does not go past a top-level
    // window.
    const auto step = [parent](HWND, DWORD style, HWND up)
    {
        if (!(style & WS_CHILD))
            return Ancestry::No;
        return up == parent ? Ancestry::Yes : Ancestry::Up;
    };
    return WalkAncestors(hwnd, step, [](HWND) { return false; });
}

HWND GetLastActivePopup(HWND hwnd)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    // The remembered popup counts only while it exists, is visible and enabled, and is still owned
    // by this window; in other cases the window itself is the answer.
    Window* popup = Find(w->lastActivePopup);
    if (popup && (popup->style & WS_VISIBLE) && !(popup->style & WS_DISABLED) && popup->owner == hwnd)
        return popup->hwnd;
    return hwnd;
}

namespace
{

// Lists each child followed at once by its own descendants, in z-order. The caller holds the lock
// for the whole walk.
void CollectDescendants(HWND parent, std::vector<HWND>& out)
{
    Window* w = Find(parent);
    if (!w)
        return;
    for (HWND c : w->children)
    {
        out.push_back(c);
        CollectDescendants(c, out);
    }
}

BOOL Enumerate(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam)
{
    for (HWND h : list)
    {
        // The callback runs without the lock and may destroy windows further down the list, so
        // each handle is checked just before its turn.
        if (!IsWindow(h))
            continue;
        if (!proc(h, lParam))
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    std::vector<HWND> list;
    {
        Guard g(Lock());
        // A null parent gives the top-level windows alone; with a parent, descendants of all
        // depths are listed.
        if (!parent)
            list = Find(S().desktop)->children.Handles();
        else
            CollectDescendants(parent, list);
    }
    return Enumerate(list, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    return proc ? Enumerate(TopLevelWindows(), proc, lParam) : FALSE;
}

// Lists the thread's top-level windows; its children and message-only windows are not included. If
// there are none, the answer is TRUE and the callback is not called.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    std::vector<HWND> list;
    {
        Guard g(Lock());
        for (HWND h : Find(S().desktop)->children)
            if (Find(h)->thread == threadId)
                list.push_back(h);
    }
    return Enumerate(list, proc, lParam);
}

// Searches the direct children of one parent from the top of the z-order, or from the window after
// childAfter. A null class or title matches anything, whereas an empty title matches only windows
// without text. Titles are compared with the stored text, so no message is sent.
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    Guard g(Lock());
    State& s = S();
    Window* p = Find(parent == HWND_MESSAGE ? s.messageRoot : parent ? parent : s.desktop);
    if (!p)
    {
        SetLastError(kErrorInvalidWindowHandle);
        return nullptr;
    }
    std::string cls = className ? ClassNameOf(className) : std::string();
    std::string name = windowName ? std::string(windowName) : std::string();
    Window* w = p->children.First();
    if (childAfter)
    {
        Window* a = Find(childAfter);
        // childAfter has to be a direct child of this parent, or its zNext would lead into another
        // list.
        if (!p->children.Holds(a))
            return nullptr;
        w = a->zNext;
    }
    for (; w; w = w->zNext)
    {
        if (className && (!w->cls || !SameNoCase(w->cls->name, cls)))
            continue;
        if (windowName && !SameNoCase(w->text, name))
            continue;
        return w->hwnd;
    }
    return nullptr;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

int GetDlgCtrlID(HWND hwnd)
{
    int id = 0;
    if (ReadWindow(hwnd, [&](const Window& w) { id = static_cast<int>(w.idOrMenu); }))
        return id;
    // Reached only when the quick read did not find the window; the lookup is repeated under the
    // lock so that the last error gets set.
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    return w ? static_cast<int>(w->idOrMenu) : 0;
}

// Searches direct children only, not controls nested in other controls.
HWND GetDlgItem(HWND dialog, int id)
{
    Guard g(Lock());
    Window* w = FindOrFail(dialog);
    if (!w)
        return nullptr;
    if (const Window* c = w->children.WithId(id))
        return c->hwnd;
    SetLastError(1421); // ERROR_CONTROL_ID_NOT_FOUND
    return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    uint32_t thread = 0;
    if (ReadWindow(hwnd, [&](const Window& w) { thread = w.thread; }))
    {
        // All windows belong to this process, so its own id is the answer for any valid window.
        if (processId)
            *processId = static_cast<DWORD>(getpid());
        return thread;
    }
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(getpid());
    return w->thread;
}

// Windows keep their text as 8-bit UTF-8, so the answer is the same for any handle.
BOOL IsWindowUnicode(HWND hwnd)
{
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Window data
// ---------------------------------------------------------------------------------------------

namespace
{

// WM_STYLECHANGING lets the window adjust the new value; WM_STYLECHANGED reports it.
LONG ChangeStyle(HWND hwnd, int index, DWORD value)
{
    STYLESTRUCT ss{};
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
    ss.styleNew = value;
    // Setting the value the window already has sends no messages and does not notify the display.
    if (ss.styleNew == ss.styleOld)
        return static_cast<LONG>(ss.styleOld);
    SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        // The handler of WM_STYLECHANGING may have destroyed the window.
        if (!w)
            return 0;
        (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    }
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    NotifyDisplay(hwnd);
    return static_cast<LONG>(ss.styleOld);
}

} // namespace

LONG GetWindowLong(HWND hwnd, int index)
{
    // These values are read by the pointer-sized call and cut to 32 bits. Other indexes are
    // offsets to 4-byte values in the window's extra bytes.
    if (index == GWL_STYLE || index == GWL_EXSTYLE || index == GWL_ID)
        return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return 0;
    LONG v = 0;
    if (!ReadExtra(w->extra, index, &v))
        SetLastError(kErrorInvalidIndex);
    return v;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        if (!w)
            return 0;
        if (index == GWL_ID)
        {
            LONG old = static_cast<LONG>(w->idOrMenu);
            // Going through ULONG prevents sign extension: an id of -1 is stored as 0xFFFFFFFF,
            // not as a 64-bit value with all bits set.
            SetIdOrMenu(w, static_cast<UINT_PTR>(static_cast<ULONG>(value)));
            return old;
        }
        if (index != GWL_STYLE && index != GWL_EXSTYLE)
        {
            LONG old = 0;
            if (!WriteExtra(w->extra, index, value, &old))
                SetLastError(kErrorInvalidIndex);
            return old;
        }
    }
    // Called after the block has released the lock, because ChangeStyle sends messages.
    return ChangeStyle(hwnd, index, static_cast<DWORD>(value));
}

namespace
{

// The fields GetWindowLong/Ptr read that ReadWindow may read too; false for any other index.
bool ReadWindowField(const Window& w, int index, LONG_PTR* v)
{
    switch (index)
    {
    case GWLP_WNDPROC:
        *v = reinterpret_cast<LONG_PTR>(w.proc.Get());
        return true;
    case GWLP_HINSTANCE:
        *v = reinterpret_cast<LONG_PTR>(w.hInstance.Get());
        return true;
    case GWLP_USERDATA:
        *v = w.userData;
        return true;
    case GWLP_ID:
        *v = static_cast<LONG_PTR>(w.idOrMenu.Get());
        return true;
    case GWL_STYLE:
        *v = static_cast<LONG_PTR>(w.style.Get());
        return true;
    case GWL_EXSTYLE:
        *v = static_cast<LONG_PTR>(w.exStyle.Get());
        return true;
    }
    return false;
}

} // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    // The fields most read, and the first extra bytes, are read without the lock; a window not
    // found so is looked for again under it, to set the error.
    LONG_PTR v = 0;
    // Tells a window that was found but whose index cannot be read this way from one whose value
    // is in v; only the second may return early.
    bool known = false;
    const auto read = [&](const Window& w)
    { known = index >= 0 ? w.extra.ReadHeadWord(index, &v) : ReadWindowField(w, index, &v); };
    if (ReadWindow(hwnd, read) && known)
        return v;
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return 0;
    if (ReadWindowField(*w, index, &v))
        return v;
    // Like GetParent in telling parent from owner, but here any window without WS_CHILD gives its
    // owner, not just a popup.
    if (index == GWLP_HWNDPARENT)
        return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent.Get() : w->owner);
    if (!ReadExtra(w->extra, index, &v))
        SetLastError(kErrorInvalidIndex);
    return v;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    // Handled before the lock is taken, as a style change sends messages. The cast through DWORD
    // keeps the old style from being sign-extended: 0x80000000 comes back as that and not as
    // 0xFFFFFFFF80000000.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG_PTR>(static_cast<DWORD>(SetWindowLong(hwnd, index, static_cast<LONG>(value))));
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (index)
    {
    case GWLP_WNDPROC:
        // The old procedure is returned so that a subclassing caller can pass messages on to it.
        old = reinterpret_cast<LONG_PTR>(w->proc.Get());
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->hInstance.Get());
        w->hInstance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        if (w->style & WS_CHILD)
            return reinterpret_cast<LONG_PTR>(SetParent(hwnd, reinterpret_cast<HWND>(value)));
        old = reinterpret_cast<LONG_PTR>(w->owner);
        // As in CreateWindowEx, the owner becomes the top-level window that contains the given
        // handle; null removes the owner.
        SetOwner(w, value ? RootOf(reinterpret_cast<HWND>(value)) : nullptr);
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWLP_ID:
        old = static_cast<LONG_PTR>(w->idOrMenu);
        SetIdOrMenu(w, static_cast<UINT_PTR>(value));
        return old;
    }
    if (!WriteExtra(w->extra, index, value, &old))
        SetLastError(kErrorInvalidIndex);
    return old;
}

namespace
{

// Properties can be named by a string, without regard to ASCII case, or by a number. The number 5
// becomes the key "#5", so it names the same property as the string "#5".
std::string PropKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return Lower(name);
}

} // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    if (!w || !name)
        return FALSE;
    // A second call with the same name replaces the handle, and the previous one is not reported.
    w->props[PropKey(name)] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name)
{
    Guard g(Lock());
    // Uses Find and not FindOrFail, so an unknown window gives null without changing the last
    // error.
    Window* w = Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropKey(name));
    if (it == w->props.end())
        return nullptr;
    // The handle goes back to the caller, who decides what becomes of it; only the entry is
    // removed.
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return FALSE;
    }
    // The text goes through the window's procedure, so a control can handle it in its own way. A
    // null text is sent as an empty string.
    return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

// Reads the text kept in the window itself, without a message. It can differ from GetWindowText
// when a window's procedure answers WM_GETTEXT from somewhere else.
std::string plat::StoredWindowText(HWND hwnd)
{
    Guard g(Lock());
    Window* w = Find(hwnd);
    return w ? w->text : std::string();
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    // Makes the buffer a valid empty string even if the handle is bad or the procedure writes
    // nothing.
    buffer[0] = 0;
    if (!IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return 0;
    }
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (!IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return 0;
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    std::string utf8 = Utf8FromWide(text);
    return SetWindowText(hwnd, utf8.c_str());
}

// Fetches the whole text as UTF-8 and converts it before cutting it to maxCount - 1 wide
// characters, so the cut never falls inside a UTF-8 sequence.
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    int len = GetWindowTextLength(hwnd);
    std::string utf8(static_cast<size_t>(len) + 1, '\0');
    GetWindowText(hwnd, utf8.data(), len + 1);
    std::wstring wide = WideFromUtf8(utf8.c_str());
    int n = std::min<int>(static_cast<int>(wide.size()), maxCount - 1);
    std::wmemcpy(buffer, wide.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

// The length has to be counted after conversion: "é" is two bytes in UTF-8 but one wide character.
int GetWindowTextLengthW(HWND hwnd)
{
    int len = GetWindowTextLength(hwnd);
    std::string utf8(static_cast<size_t>(len) + 1, '\0');
    GetWindowText(hwnd, utf8.data(), len + 1);
    return static_cast<int>(WideFromUtf8(utf8.c_str()).size());
}

// The same field holds a child's id and another window's menu, so for a child the answer is null
// and not its id taken for a handle.
HMENU GetMenu(HWND hwnd)
{
    Guard g(Lock());
    Window* w = FindOrFail(hwnd);
    return w && !(w->style & WS_CHILD) ? reinterpret_cast<HMENU>(w->idOrMenu.Get()) : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    {
        Guard g(Lock());
        Window* w = FindOrFail(hwnd);
        // For a child the field is its id, which a menu handle would overwrite.
        if (!w || (w->style & WS_CHILD))
            return FALSE;
        SetIdOrMenu(w, reinterpret_cast<UINT_PTR>(menu));
    }
    // The menu bar changes the non-client area.
    SetWindowPosInternal(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}
