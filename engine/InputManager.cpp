/*
 * Turns window messages into input events and hands them over frame by frame. ProcessMessage and
 * Take translate a message and append the event to m_pending, as Inject does directly; BeginFrame
 * then makes that list the frame's m_Events. The mutex guards the pending list and the Ctrl and
 * Shift states, so messages may arrive while a frame begins.
 */
#include "engine/InputManager.h"

#include "engine/Transcript.h"
#include "platform/win/WinUser.h"

bool InputManager::ProcessMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that Take refuses are left out of the transcript.
    if (!Take(message, wParam, lParam))
        return false;
    engine::Record("InputManager::ProcessMessage", engine::ArgHex(message), static_cast<unsigned long long>(wParam),
                   static_cast<long long>(lParam));
    return true;
}

bool InputManager::Take(UINT message, WPARAM wParam, LPARAM lParam)
{
    int code = 0, kind = 0;
    switch (message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        code = static_cast<int>(wParam & 0xff);
        kind = (lParam & (1L << 30)) ? Held : Pressed; // bit 30: the key was down already
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        code = static_cast<int>(wParam & 0xff);
        kind = Released;
        break;
    case WM_LBUTTONDOWN:
        code = 1;
        kind = Pressed;
        break;
    case WM_LBUTTONUP:
        code = 1;
        kind = Released;
        break;
    case WM_RBUTTONDOWN:
        code = 2;
        kind = Pressed;
        break;
    case WM_RBUTTONUP:
        code = 2;
        kind = Released;
        break;
    case WM_MBUTTONDOWN:
        code = 4;
        kind = Pressed;
        break;
    case WM_MBUTTONUP:
        code = 4;
        kind = Released;
        break;
    default:
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // The held state follows the messages at once, ahead of the queued event, which is seen only
    // after the next BeginFrame.
    if (code == VK_CONTROL)
        m_KeyState[KeyStateCtrl] = kind != Released;
    else if (code == VK_SHIFT)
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
    // Only the held states are reset; events already pending stay queued.
    m_KeyState[KeyStateCtrl] = m_KeyState[KeyStateShift] = 0;
}

void InputManager::BeginFrame()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The swap leaves the previous frame's events in m_pending, and the clear drops them. Without
    // it they would return a frame later.
    m_Events.swap(m_pending);
    m_pending.clear();
}

// Leaves m_KeyState alone: an injected Ctrl press is queued but does not count as held.
void InputManager::Inject(int code, int kind)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pending.push_back({code, kind});
}
