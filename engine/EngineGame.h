// The bases of the editor's game and view objects. The engine makes them during
// SKRSystem::Initialize through the factory pointers OurGame and OurView, owns them, and calls
// their virtual operations: the game's Tick once per frame, the view's windows when it renders.
#pragma once

#include "engine/Tracked.h"
#include "platform/kernel/WinTypes.h"

class EngineGame
{
public:
    EngineGame();
    virtual ~EngineGame();

    // Once per frame, after the frame's input queue was delivered.
    virtual void Tick();

    void ShowMenu();      // opens the game menu
    void SwitchConsole(); // opens or closes the console
    void SwitchMenu(bool show);

    engine::Tracked<BYTE> m_bPaused{"EngineGame.Paused", 0};
    engine::Tracked<BYTE> m_bScriptsEnabled{"EngineGame.ScriptsEnabled", 1};
};

class View
{
public:
    View();
    virtual ~View();
    // The window the engine renders into while it is not full screen.
    virtual HWND GetViewportWindow();
    // The top-level window of the rendering.
    virtual HWND GetMainWindow();
};

extern EngineGame* (*OurGame)();
extern View* (*OurView)();
