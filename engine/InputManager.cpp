#include "engine/InputManager.h"

#include "engine/Transcript.h"

namespace {
// Message numbers of the platform that the input object reads.
constexpr UINT kKeyDown = 0x0100, kKeyUp = 0x0101, kSysKeyDown = 0x0104, kSysKeyUp = 0x0105;
constexpr UINT kLButtonDown = 0x0201, kLButtonUp = 0x0202, kRButtonDown = 0x0204, kRButtonUp = 0x0205;
constexpr UINT kMButtonDown = 0x0207, kMButtonUp = 0x0208;
constexpr int kVkShift = 0x10, kVkControl = 0x11;
}

bool InputManager::ProcessMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    int code = 0, kind = 0;
    switch (message)
    {
    case kKeyDown:
    case kSysKeyDown:
        code = static_cast<int>(wParam & 0xff);
        kind = (lParam & (1L << 30)) ? Held : Pressed; // bit 30: the key was down already
        break;
    case kKeyUp:
    case kSysKeyUp:
        code = static_cast<int>(wParam & 0xff);
        kind = Released;
        break;
    case kLButtonDown: code = 1; kind = Pressed; break;
    case kLButtonUp: code = 1; kind = Released; break;
    case kRButtonDown: code = 2; kind = Pressed; break;
    case kRButtonUp: code = 2; kind = Released; break;
    case kMButtonDown: code = 4; kind = Pressed; break;
    case kMButtonUp: code = 4; kind = Released; break;
    default:
        return false;
    }
    engine::Record("InputManager::ProcessMessage", engine::ArgHex(message), static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
    std::lock_guard<std::mutex> guard(m_lock);
    if (code == kVkControl)
        m_KeyState[KeyStateCtrl] = kind != Released;
    else if (code == kVkShift)
        m_KeyState[KeyStateShift] = kind != Released;
    m_pending.push_back({code, kind});
    return true;
}

void InputManager::AttachWindow(HWND window)
{
    engine::Record("InputManager::AttachWindow", window ? "window" : "null");
    m_hWindow = window;
}

void InputManager::Activate()
{
    engine::Record("InputManager::Activate");
    std::lock_guard<std::mutex> guard(m_lock);
    m_KeyState[KeyStateCtrl] = m_KeyState[KeyStateShift] = 0;
}

void InputManager::BeginFrame()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_Events.swap(m_pending);
    m_pending.clear();
}

void InputManager::Inject(int code, int kind)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pending.push_back({code, kind});
}
