// The graphics device: its windows and flags, the render settings, the game menu with its loading
// screen, the front-end state the editor's keys test and change, and the material system.
#pragma once

#include "engine/Tracked.h"
#include "engine/WalkMap.h"
#include "platform/kernel/WinTypes.h"

#include <memory>
#include <string>

class RenderSettings
{
public:
    // Debug-view bits the editor toggles (visibility, zones, wire frame, ...); all in the low half.
    engine::Tracked<uint64_t> m_Flags{"RenderSettings.Flags", 0, true};
    // Two bits: bit 0 shows the HUD, bit 1 the frame statistics.
    engine::Tracked<BYTE> m_DisplaySetting{"RenderSettings.DisplaySetting", 0};
    Viewport m_Viewport;
};

class LoadingScreen
{
public:
    void Activate(bool active, int progress, const char* title, const char* text);
    bool m_bActive = false;
};

class VexMenu
{
public:
    void PauseSounds();
    engine::Tracked<BYTE> m_bOpen{"VexMenu.Open", 0};
    engine::Tracked<BYTE> m_bShowStartMovies{"VexMenu.ShowStartMovies", 1};
    bool m_bSoundsPaused = false;
    LoadingScreen m_LoadingScreen;
};

class MaterialSystem
{
public:
    void ReloadTextures();
    int m_ReloadCount = 0;
};

class GraphicsDevice
{
public:
    enum
    {
        FlagFullScreen = 1,
        FlagShadows = 2
    };

    explicit GraphicsDevice(bool fullScreen);
    ~GraphicsDevice();

    // The top-level window the engine owns for full-screen rendering: a pop-up over the whole
    // screen, made hidden with the device and destroyed with it; its input reaches the input object.
    HWND FullScreenHWND() const;

    // One frame: the clear colour and a status line into target (null draws nothing).
    void RenderFrame(HWND target, const std::string& status);
    static constexpr COLORREF kClearColour = 0x00402818; // RGB(24, 40, 64)
    static constexpr COLORREF kStatusColour = 0x00FFFFFF;

    engine::Tracked<DWORD> m_Flags{"GraphicsDevice.Flags", 0, true};
    std::unique_ptr<RenderSettings> m_pRenderSettings;
    std::unique_ptr<VexMenu> m_pMenu;
    // The front end besides the menu: console, chat, score board.
    engine::Tracked<BYTE> m_bConsoleOpen{"GraphicsDevice.ConsoleOpen", 0};
    engine::Tracked<BYTE> m_bChatOpen{"GraphicsDevice.ChatOpen", 0};
    engine::Tracked<BYTE> m_bScoreboardOpen{"GraphicsDevice.ScoreboardOpen", 0};
    // The front end's gamma, stepped by numpad plus and minus held down.
    engine::Tracked<BYTE> m_FrontEndGamma{"GraphicsDevice.FrontEndGamma", 128};
    std::unique_ptr<MaterialSystem> m_pMaterials;

    HWND m_hLastTarget = nullptr; // where the last frame went
    std::string m_LastStatus;     // its status line
    unsigned m_FramesRendered = 0;

private:
    HWND m_hFullScreen = nullptr;
};
