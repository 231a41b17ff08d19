// The engine's input object. Windows hand it their messages; key and mouse-button messages become
// (code, kind) events of the next frame: the code is the virtual-key code (mouse buttons: 1 left,
// 2 right, 4 middle), the kind 1 pressed, 2 held (auto-repeat), 3 released. TickEngine makes the
// collected events the frame's queue, which the game's Tick walks.
#pragma once

#include "engine/Tracked.h"
#include "platform/kernel/WinTypes.h"

#include <mutex>
#include <vector>

struct InputEvent
{
    int code = 0;
    int kind = 0;
    bool operator==(const InputEvent&) const = default;
};

class InputManager
{
public:
    enum Kind
    {
        Pressed = 1,
        Held = 2,
        Released = 3
    };
    enum KeyStateEntry
    {
        KeyStateCtrl = 0,
        KeyStateShift = 1
    };

    // Returns true when the message was an input message the engine took.
    bool ProcessMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The same for the engine's own window (not one of the editor's calls, so not recorded).
    bool Take(UINT message, WPARAM wParam, LPARAM lParam);
    void AttachWindow(HWND window);
    // The window became active: keys held before were released elsewhere.
    void Activate();

    // Called by the engine at the start of a frame: the collected events become this frame's queue.
    void BeginFrame();
    void Inject(int code, int kind); // an event of the next frame, for tests and scripts

    std::vector<InputEvent> m_Events; // this frame's queue
    int m_PauseKey1 = 0x13;           // Pause
    int m_PauseKey2 = 0;              // none
    BYTE m_KeyState[2] = {0, 0};      // Ctrl and Shift held
    engine::Tracked<BYTE> m_bInvertMouse{"InputManager.InvertMouse", 0};
    HWND m_hWindow = nullptr;

private:
    std::mutex m_lock;
    std::vector<InputEvent> m_pending;
};
