// The engine system: made by the editor, it makes the game and view objects through OurGame and
// OurView, owns the devices and the world, and runs one frame per TickEngine.
//
// Command-line options it reads (others are left to their owners):
//   +dedicatedserver      a dedicated server: no graphics device, no input, no sound
//   +map NAME  +port N    the server's first map and port
//   +private              a local server, not announced
//   +interface ADDRESS    the network interface the server binds
//   -game NAME            the game module ("editorgame" for the editor)
//   -windowed             start in a window instead of full screen
//   -nomovies, -nointro   skip the start movies (the two start-movie switches)
#pragma once

#include "engine/EngineGame.h"
#include "engine/EngineTypes.h"
#include "engine/GraphicsDevice.h"
#include "engine/InputManager.h"
#include "engine/Pathfinder.h"
#include "engine/Pathfinder2.h"
#include "engine/Tracked.h"
#include "platform/kernel/WinTypes.h"

#include <memory>
#include <string>

class World
{
public:
    World();
    std::unique_ptr<Pathfinder> m_pPathfinder;
    std::unique_ptr<Pathfinder2> m_pPathfinder2;
    engine::Tracked<BYTE> m_bNewPathfinder{"World.NewPathfinder", 0};
    engine::Tracked<std::string> m_MapName{"World.MapName"};
};

class MilesEngine
{
public:
    void SetMasterVolumeLevel(float level);
    float m_MasterVolume = 1.0f;
};

class PhysicsEngine
{
public:
    void Tick(float seconds, bool synchronous);
    double m_SimulatedTime = 0;
};

class NetworkStats
{
public:
    DWORD m_BytesSent = 0;
    DWORD m_BytesReceived = 0;
};

class SKRSystem
{
public:
    SKRSystem();
    ~SKRSystem();
    SKRSystem(const SKRSystem&) = delete;
    SKRSystem& operator=(const SKRSystem&) = delete;

    // Non-zero on success; zero when the factories are not set.
    int Initialize(HINSTANCE instance, const char* commandLine);
    // One frame.
    void TickEngine(bool inactive);
    void SwitchToState(int state);

    EngineGame* GetCurrentGame() const { return m_pGame.get(); }

    // The frame clock: the time of the last frame (ms, timeGetTime).
    engine::Tracked<DWORD> m_LastFrameTime{"SKRSystem.LastFrameTime", 0};
    DWORD m_LastFrameDuration = 0;
    unsigned long long m_FrameCount = 0;
    int m_State = 0;

    std::unique_ptr<EngineGame> m_pGame;
    std::unique_ptr<View> m_pView;
    std::unique_ptr<InputManager> m_pInput;
    std::unique_ptr<World> m_pWorld;
    std::unique_ptr<MilesEngine> m_pSound;
    std::unique_ptr<PhysicsEngine> m_pPhysics;
    std::unique_ptr<GraphicsDevice> m_pGraphics;
    std::unique_ptr<NetworkStats> m_pNetwork;

    // The two start-movie switches.
    bool m_bNoStartMovies = false;
    bool m_bNoIntro = false;

    // The options read from the command line.
    bool m_bDedicatedServer = false;
    bool m_bPrivateServer = false;
    bool m_bWindowed = false;
    std::string m_ServerMap;
    int m_ServerPort = 0;
    std::string m_Interface;
    std::string m_GameName;

    // The stand-in renders at most this often (about 30 frames a second).
    static constexpr DWORD kFramePeriodMs = 33;

    // Reads the options above from a command line; Initialize reads its own with it.
    void ParseCommandLine(const char* commandLine);

private:
    bool m_bMainWindowShown = false;
};

extern SKRSystem* GEngine;
extern DemoRecording2* gDemoRec;
