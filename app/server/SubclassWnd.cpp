#include "app/server/SubclassWnd.h"

#include "app/server/MessageReflector.h"

#include <array>
#include <mutex>
#include <utility>

UINT SubclassUnsubclassMessage()
{
    static const UINT id = RegisterWindowMessage("{207D9568-FF3C-11D3-A469-000629B2F855}");
    return id;
}

UINT SubclassReflectMessage()
{
    static const UINT id = RegisterWindowMessage("{9688DAE5-3736-11D4-A48C-000629B2F855}");
    return id;
}

UINT SubclassReflectorQueryMessage()
{
    static const UINT id = RegisterWindowMessage("{9688DAE6-3736-11D4-A48C-000629B2F855}");
    return id;
}

void SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND child = GetTopWindow(hWnd); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        SendMessage(child, message, wParam, lParam);
        if (bDeep && GetTopWindow(child))
            SendMessageToDescendants(child, message, wParam, lParam, bDeep);
    }
}

// Each slot has a procedure of its own, so that the window's chain of procedures tells the objects
// on one window apart, as a per-object thunk would. An object that dies while it cannot leave its
// window (something else subclassed the window above it) leaves its slot forwarding to the
// procedure below it, and that slot is never given out again.
struct SubclassThunks
{
    static constexpr size_t kSlots = 256;

    struct Slot
    {
        CSubclassWnd* object = nullptr;
        WNDPROC orphanNext = nullptr;
    };

    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::array<Slot, kSlots>& Slots()
    {
        static std::array<Slot, kSlots> slots;
        return slots;
    }

    template <size_t N>
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Slot slot;
        {
            std::lock_guard<std::mutex> guard(Lock());
            slot = Slots()[N];
        }
        if (slot.object)
            return CSubclassWnd::ThunkWindowProc(slot.object, hWnd, message, wParam, lParam);
        return CallWindowProc(slot.orphanNext ? slot.orphanNext : DefWindowProc, hWnd, message, wParam, lParam);
    }

    template <size_t... I>
    static constexpr std::array<WNDPROC, kSlots> MakeProcs(std::index_sequence<I...>)
    {
        return {&Proc<I>...};
    }
    static const std::array<WNDPROC, kSlots> kProcs;

    static int Take(CSubclassWnd* object)
    {
        std::lock_guard<std::mutex> guard(Lock());
        for (size_t i = 0; i < kSlots; ++i)
            if (!Slots()[i].object && !Slots()[i].orphanNext)
            {
                Slots()[i].object = object;
                return int(i);
            }
        return -1;
    }
    static void Give(int slot, WNDPROC orphanNext)
    {
        if (slot < 0)
            return;
        std::lock_guard<std::mutex> guard(Lock());
        Slots()[size_t(slot)] = Slot{nullptr, orphanNext};
    }
};

const std::array<WNDPROC, SubclassThunks::kSlots> SubclassThunks::kProcs =
    SubclassThunks::MakeProcs(std::make_index_sequence<SubclassThunks::kSlots>{});

CSubclassWnd::CSubclassWnd() : m_pfnSuper(DefWindowProc) {}

CSubclassWnd::~CSubclassWnd()
{
    if (m_hWnd)
        SendUnsubclass();
    if (m_hWnd)
    {
        // Still in the window's chain: the slot keeps passing the window's messages down.
        SubclassThunks::Give(m_nSlot, m_pfnSuper);
        m_nSlot = -1;
    }
}

BOOL CSubclassWnd::SubclassWindow(HWND hWnd, BOOL bReflect)
{
    if (m_hWnd || !IsWindow(hWnd))
        return FALSE;
    const int slot = SubclassThunks::Take(this);
    if (slot < 0)
        return FALSE;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassThunks::kProcs[size_t(slot)])));
    if (!previous)
    {
        SubclassThunks::Give(slot, nullptr);
        return FALSE;
    }
    m_nSlot = slot;
    m_pfnSuper = previous;
    m_hWnd = hWnd;
    if (bReflect && (GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        CMessageReflector::Install(GetParent(hWnd));
    return TRUE;
}

LRESULT CSubclassWnd::SendUnsubclass()
{
    if (!m_hWnd)
        return 0;
    return SendMessage(m_hWnd, SubclassUnsubclassMessage(), 0, reinterpret_cast<LPARAM>(this));
}

void CSubclassWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    ::SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep);
}

void CSubclassWnd::Forget()
{
    SubclassThunks::Give(m_nSlot, nullptr);
    m_nSlot = -1;
    m_pfnSuper = DefWindowProc;
    m_hWnd = nullptr;
}

LRESULT CSubclassWnd::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = m_pCurrentMsg ? m_pCurrentMsg->hwnd : m_hWnd;
    return CallWindowProc(m_pfnSuper, hWnd, message, wParam, lParam);
}

BOOL CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != SubclassUnsubclassMessage())
        return FALSE;
    auto* target = reinterpret_cast<CSubclassWnd*>(lParam);
    if (target != this)
    {
        // Further down: tell the target whose previous procedure leads to it.
        *pResult = CallPrevious(message, reinterpret_cast<WPARAM>(this), lParam);
        return TRUE;
    }
    if (!m_hWnd)
    {
        *pResult = 0;
        return TRUE;
    }
    const HWND hWnd = m_hWnd;
    if (auto* above = reinterpret_cast<CSubclassWnd*>(wParam))
    {
        // In the middle of the chain: the object above now leads past this one.
        above->m_pfnSuper = m_pfnSuper;
        Forget();
        *pResult = reinterpret_cast<LRESULT>(hWnd);
        return TRUE;
    }
    // Only the window's own procedure may be put back; when someone else's procedure sits on top
    // (it passed the message down without naming itself), leaving would cut it off.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hWnd, GWLP_WNDPROC));
    if (current != SubclassThunks::kProcs[size_t(m_nSlot)] ||
        !SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper)))
    {
        *pResult = 0;
        return TRUE;
    }
    Forget();
    *pResult = reinterpret_cast<LRESULT>(hWnd);
    return TRUE;
}

void CSubclassWnd::OnFinalMessage() {}

LRESULT CSubclassWnd::ThunkWindowProc(CSubclassWnd* self, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG current = {};
    current.hwnd = hWnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    SubclassReflectRecord* reflect = nullptr;
    if (message == SubclassReflectMessage() && lParam)
    {
        reflect = reinterpret_cast<SubclassReflectRecord*>(lParam);
        current.message = reflect->message;
        current.wParam = reflect->wParam;
        current.lParam = reflect->lParam;
    }

    const MSG* saved = self->m_pCurrentMsg;
    self->m_pCurrentMsg = &current;
    LRESULT result = 0;
    const BOOL handled = self->WindowProc(current.message, current.wParam, current.lParam, &result);
    if (reflect)
        reflect->handled = handled;
    self->m_pCurrentMsg = saved;

    if (!handled)
        result = CallWindowProc(self->m_pfnSuper, hWnd, message, wParam, lParam);

    if (message == WM_NCDESTROY)
    {
        SendMessage(hWnd, SubclassUnsubclassMessage(), 0, reinterpret_cast<LPARAM>(self));
        // Last: a reflector deletes itself here.
        self->OnFinalMessage();
    }
    return result;
}
