// The caret: one per thread, owned by a window, drawn on that window's client area.
//
// Drawing XORs the caret's mask into the pixels under it and remembers what they were; erasing puts
// back only the pixels that still show the caret, so a caret that something painted over leaves no
// trace. BeginPaint takes the caret off its owner and EndPaint puts it back, so painting never draws
// around it. The caret does not blink: its pixels stay as they are until it moves or hides, which keeps
// what the screen shows a function of the program's state.
#include "platform/paint/GdiWindows.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserServices.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace plat::paint
{

namespace
{

struct Caret
{
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    std::vector<COLORREF> mask; // XORed into each pixel, row by row
    POINT pos{0, 0};
    int hideCount = 1; // a new caret is hidden
    bool drawn = false;
    bool paused = false; // taken off for BeginPaint
    std::vector<COLORREF> saved;
    POINT drawnAt{0, 0};
};

struct Carets
{
    std::mutex lock;
    std::map<uint32_t, Caret> byThread;
    UINT blinkTime = 530;
};
Carets& C()
{
    static auto* c = new Carets;
    return *c;
}

// The owner of the calling thread's caret as the thread made it, null once the thread destroys it.
// Only the thread itself makes its caret, so a window other than this one surely owns no caret of
// the thread; a caret that went with its window leaves the owner here, which only costs a look.
// Every paint asks, and most windows own no caret.
thread_local HWND t_caretOwner = nullptr;
// How many carets exist (all threads), changed under the carets' lock: a window destroyed while
// there are none has none to take along.
std::atomic<size_t> g_caretCount{0};

void CountCarets()
{
    g_caretCount.store(C().byThread.size(), std::memory_order_release);
}

COLORREF Xor(COLORREF a, COLORREF b)
{
    return (a ^ b) & 0xFFFFFF;
}

// Draws or erases with the caret's lock not held (window DCs reach the window manager).
void Draw(Caret& c)
{
    HDC hdc = GetDCEx(c.owner, nullptr, DCX_CACHE | DCX_USESTYLE);
    if (!hdc)
        return;
    c.saved.assign(c.mask.size(), CLR_INVALID);
    c.drawnAt = c.pos;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            const size_t i = size_t(y) * c.width + x;
            const COLORREF under = GetPixel(hdc, c.pos.x + x, c.pos.y + y);
            c.saved[i] = under;
            if (under != CLR_INVALID && c.mask[i])
                SetPixelV(hdc, c.pos.x + x, c.pos.y + y, Xor(under, c.mask[i]));
        }
    ReleaseDC(c.owner, hdc);
    c.drawn = true;
}

void Erase(Caret& c)
{
    if (!c.drawn)
        return;
    c.drawn = false;
    if (!IsWindow(c.owner))
        return;
    HDC hdc = GetDCEx(c.owner, nullptr, DCX_CACHE | DCX_USESTYLE);
    if (!hdc)
        return;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            const size_t i = size_t(y) * c.width + x;
            const COLORREF under = c.saved[i];
            if (under == CLR_INVALID || !c.mask[i])
                continue;
            const int px = c.drawnAt.x + x, py = c.drawnAt.y + y;
            if (GetPixel(hdc, px, py) == Xor(under, c.mask[i]))
                SetPixelV(hdc, px, py, under);
        }
    ReleaseDC(c.owner, hdc);
}

bool ShouldShow(const Caret& c)
{
    return c.hideCount == 0 && !c.paused && IsWindowVisible(c.owner);
}

// Runs fn on the calling thread's caret outside the lock: the caret is taken out while fn runs
// (drawing calls into the window manager, which may send messages) and put back after.
template <class Fn>
BOOL WithCaret(Fn fn)
{
    const uint32_t self = CurrentThreadId();
    Caret c;
    {
        std::lock_guard<std::mutex> g(C().lock);
        auto it = C().byThread.find(self);
        if (it == C().byThread.end())
            return FALSE;
        c = std::move(it->second);
        C().byThread.erase(it);
    }
    if (!IsWindow(c.owner))
        return FALSE; // the owner is gone, and the caret with it
    const BOOL result = fn(c) ? TRUE : FALSE;
    std::lock_guard<std::mutex> g(C().lock);
    C().byThread.emplace(self, std::move(c));
    CountCarets();
    return result;
}

void Refresh(Caret& c)
{
    const bool want = ShouldShow(c);
    if (c.drawn && (!want || c.drawnAt.x != c.pos.x || c.drawnAt.y != c.pos.y))
        Erase(c);
    if (want && !c.drawn)
        Draw(c);
}

std::vector<COLORREF> MaskOf(HBITMAP hBitmap, int& width, int& height)
{
    std::vector<COLORREF> mask;
    if (reinterpret_cast<uintptr_t>(hBitmap) > 1)
    {
        BITMAP bm{};
        if (GetObject(hBitmap, sizeof(bm), &bm))
        {
            width = bm.bmWidth;
            height = bm.bmHeight;
            HDC mem = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(mem, hBitmap);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    mask.push_back(GetPixel(mem, x, y) & 0xFFFFFF);
            SelectObject(mem, old);
            DeleteDC(mem);
            return mask;
        }
    }
    if (width <= 0)
        width = GetSystemMetrics(SM_CXBORDER);
    if (height <= 0)
        height = GetSystemMetrics(SM_CYBORDER);
    const bool gray = hBitmap != nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.push_back(!gray || (x + y) % 2 == 0 ? 0xFFFFFF : 0);
    return mask;
}

void ForgetOwner(HWND hwnd)
{
    if (g_caretCount.load(std::memory_order_acquire) == 0)
        return;
    std::lock_guard<std::mutex> g(C().lock);
    std::erase_if(C().byThread, [hwnd](const auto& e) { return e.second.owner == hwnd; });
    CountCarets();
}

} // namespace

void CaretPausedForPaint(HWND hwnd, bool paused)
{
    if (t_caretOwner != hwnd)
        return;
    {
        std::lock_guard<std::mutex> g(C().lock);
        auto it = C().byThread.find(CurrentThreadId());
        if (it == C().byThread.end() || it->second.owner != hwnd)
            return;
    }
    WithCaret(
        [&](Caret& c)
        {
            c.paused = paused;
            Refresh(c);
            return true;
        });
}

} // namespace plat::paint

using namespace plat;
using namespace plat::paint;

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    if (!IsWindow(hWnd) || GetWindowThreadProcessId(hWnd, nullptr) != CurrentThreadId())
        return FALSE;
    static std::once_flag listen;
    std::call_once(listen, [] { AddWindowDestroyedListener(ForgetOwner); });
    DestroyCaret();
    Caret c;
    c.owner = hWnd;
    c.width = nWidth;
    c.height = nHeight;
    c.mask = MaskOf(hBitmap, c.width, c.height);
    std::lock_guard<std::mutex> g(C().lock);
    C().byThread[CurrentThreadId()] = std::move(c);
    CountCarets();
    t_caretOwner = hWnd;
    return TRUE;
}

BOOL DestroyCaret()
{
    const BOOL had = WithCaret(
        [](Caret& c)
        {
            Erase(c);
            return true;
        });
    std::lock_guard<std::mutex> g(C().lock);
    C().byThread.erase(CurrentThreadId());
    CountCarets();
    t_caretOwner = nullptr;
    return had;
}

BOOL ShowCaret(HWND hWnd)
{
    return WithCaret(
        [&](Caret& c)
        {
            if (hWnd && hWnd != c.owner)
                return false;
            if (c.hideCount > 0)
                --c.hideCount;
            Refresh(c);
            return true;
        });
}

BOOL HideCaret(HWND hWnd)
{
    return WithCaret(
        [&](Caret& c)
        {
            if (hWnd && hWnd != c.owner)
                return false;
            ++c.hideCount;
            Refresh(c);
            return true;
        });
}

BOOL SetCaretPos(int X, int Y)
{
    return WithCaret(
        [&](Caret& c)
        {
            c.pos = POINT{X, Y};
            Refresh(c);
            return true;
        });
}

BOOL GetCaretPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    return WithCaret(
        [&](Caret& c)
        {
            *lpPoint = c.pos;
            return true;
        });
}

UINT GetCaretBlinkTime()
{
    std::lock_guard<std::mutex> g(C().lock);
    return C().blinkTime;
}

BOOL SetCaretBlinkTime(UINT uMSeconds)
{
    std::lock_guard<std::mutex> g(C().lock);
    C().blinkTime = uMSeconds;
    return TRUE;
}
