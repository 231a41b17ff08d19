/*
 * Runs the engine from start-up to its last frame: Initialize reads the command line, builds the
 * world and the devices and then calls the two factories, and TickEngine advances the result one
 * frame at a time. A frame goes input, game, clock, script hook, drawing, and last a wait that
 * holds down the frame rate. Both script hooks go through the global GScript and do nothing when
 * there is no Lua state or the scripts define no such function. A dedicated server leaves the
 * graphics, input and sound pointers null, so the frame code tests them before use.
 */
#include "engine/SKRSystem.h"

#include "engine/EngineFunctions.h"
#include "engine/LogBuffer.h"
#include "engine/Script.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUser.h"

#include <cstdlib>
#include <vector>

SKRSystem* GEngine = nullptr;
DemoRecording2* gDemoRec = nullptr;

namespace
{

// A 32-bit millisecond count that wraps to zero after about 49.7 days. Unsigned subtraction of two
// readings stays right across the wrap: 5 - 4294967290 gives 11.
DWORD Now()
{
    return timeGetTime();
}

// Calls a function the game's scripts may define; the engine's own call, so not recorded.
// pushArgs pushes the arguments and returns their number.
template <typename PushArgs>
void CallScriptHook(const char* name, PushArgs pushArgs)
{
    lua_State* L = GScript ? GScript->GetState() : nullptr;
    if (!L)
        return;
    // The stack height before the lookup. Going back to it drops whatever the hook left, so the
    // caller finds its stack unchanged on each way out.
    int base = lua_gettop(L);
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1))
    {
        lua_settop(L, base);
        return;
    }
    int n = pushArgs(L);
    if (lua_pcall(L, n, 0, 0) != 0)
    {
        // Copied before the stack is cut back: once the error object is popped, Lua may collect
        // the text the pointer leads to.
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)";
        lua_settop(L, base);
        GScript->ReportError(message.c_str());
    }
}

} // namespace

// The second pathfinder is built from the raw pointer of the first, so the order of declaration in
// World matters: members are made in that order and destroyed in reverse.
World::World()
    : m_pPathfinder(std::make_unique<Pathfinder>()), m_pPathfinder2(std::make_unique<Pathfinder2>(m_pPathfinder.get()))
{
}

void MilesEngine::SetMasterVolumeLevel(float level)
{
    engine::Record("MilesEngine::SetMasterVolumeLevel", level);
    m_MasterVolume = level;
}

void PhysicsEngine::Tick(float seconds, bool synchronous)
{
    engine::Record("PhysicsEngine::Tick", seconds, synchronous);
    if (seconds > 0)
        m_SimulatedTime += seconds;
}

SKRSystem::SKRSystem() = default;

SKRSystem::~SKRSystem()
{
    engine::Record("SKRSystem::~SKRSystem");
    if (GEngine == this)
        GEngine = nullptr; // nothing reaches a half-destroyed engine through the global
    // The game and the view go first: their destructors may still look at the devices.
    m_pGame.reset();
    // The other pointers go after this body, in reverse order of declaration: network, graphics,
    // physics, sound, world, input.
    m_pView.reset();
}

void SKRSystem::ParseCommandLine(const char* commandLine)
{
    // The program hands over its own command line, quoted the platform's way: split the same way.
    const std::vector<std::string> words = plat::SplitCommandLine(commandLine ? commandLine : "");
    for (size_t i = 0; i < words.size(); ++i)
    {
        // An option with a value takes the next word whatever it is and moves i past it: "+map
        // +private" names the map "+private" and leaves the private flag off. As the last word
        // such an option is skipped, like an unknown one.
        const std::string& w = words[i];
        bool hasValue = i + 1 < words.size();
        if (w == "+dedicatedserver")
            m_bDedicatedServer = true;
        else if (w == "+private")
            m_bPrivateServer = true;
        else if (w == "+map" && hasValue)
            m_ServerMap = words[++i];
        else if (w == "+port" && hasValue)
            m_ServerPort = std::atoi(words[++i].c_str());
        else if (w == "+interface" && hasValue)
            m_Interface = words[++i];
        else if (w == "-game" && hasValue)
            m_GameName = words[++i];
        else if (w == "-windowed")
            m_bWindowed = true;
        else if (w == "-nomovies")
            m_bNoStartMovies = true;
        else if (w == "-nointro")
            m_bNoIntro = true;
    }
}

int SKRSystem::Initialize(HINSTANCE instance, const char* commandLine)
{
    engine::Record("SKRSystem::Initialize", instance ? "instance" : "null", commandLine);
    if (!OurGame || !OurView)
    {
        GLog->Write("Engine: no game or view factory set\n");
        return 0;
    }
    // Must come before the devices are made: the dedicated and windowed flags decide which of them
    // exist and how the graphics device starts.
    ParseCommandLine(commandLine);

    m_pWorld = std::make_unique<World>();
    m_pPhysics = std::make_unique<PhysicsEngine>();
    m_pNetwork = std::make_unique<NetworkStats>();
    if (!m_bDedicatedServer)
    {
        m_pGraphics = std::make_unique<GraphicsDevice>(!m_bWindowed);
        m_pInput = std::make_unique<InputManager>();
        m_pSound = std::make_unique<MilesEngine>();
    }
    m_pGame.reset(OurGame());
    m_pView.reset(OurView());
    // Both factories have run by now. On failure the world and devices stay in place and are freed
    // with the engine object.
    if (!m_pGame || !m_pView)
    {
        GLog->Write("Engine: the game or view factory made nothing\n");
        return 0;
    }
    // Starts the frame clock, so the first frame's duration counts from here and not from zero.
    m_LastFrameTime.SetSilently(Now());
    GLog->Write(engine::Format("Engine: started%s%s%s\n", m_bDedicatedServer ? " as a dedicated server" : "",
                               m_ServerMap.empty() ? "" : " on map ", m_ServerMap.c_str()));

    bool dedicated = m_bDedicatedServer;
    std::string map = m_ServerMap;
    int port = m_ServerPort;
    // Called last, when everything is built. The script gets (dedicated, map, port), with an empty
    // map name and port 0 when the options were not given.
    CallScriptHook("ENGINE_OnStart",
                   [&](lua_State* L)
                   {
                       lua_pushboolean(L, dedicated);
                       lua_pushstring(L, map.c_str());
                       lua_pushinteger(L, port);
                       return 3;
                   });
    return 1;
}

void SKRSystem::TickEngine(bool inactive)
{
    engine::Record("SKRSystem::TickEngine", inactive);
    if (m_pGraphics && !(m_pGraphics->m_Flags & GraphicsDevice::FlagFullScreen) && m_pView && !m_bMainWindowShown)
    {
        // Windowed, the engine draws into the program's own windows: its first frame hides the
        // full-screen window and brings the program's main window up instead.
        m_bMainWindowShown = true;
        // The flag is already set, so this is tried once: if the view has no valid window on that
        // frame, later frames do not try again.
        HWND main = m_pView->GetMainWindow();
        if (main && IsWindow(main))
        {
            ShowWindow(m_pGraphics->FullScreenHWND(), SW_HIDE);
            ShowWindow(main, SW_SHOW);
            SetForegroundWindow(main);
        }
    }
    if (m_pInput)
        m_pInput->BeginFrame();
    if (m_pGame)
        m_pGame->Tick();

    DWORD now = Now();
    // Measured from the same point of the previous frame, so it takes in that frame's drawing and
    // waiting as well as this frame's game tick.
    m_LastFrameDuration = now - m_LastFrameTime;
    m_LastFrameTime.SetSilently(now);
    ++m_FrameCount;

    unsigned long long frame = m_FrameCount;
    DWORD duration = m_LastFrameDuration;
    CallScriptHook("ENGINE_OnTick",
                   [&](lua_State* L)
                   {
                       // Lua's usual number is a double, which holds whole numbers exactly up to
                       // 2^53.
                       lua_pushnumber(L, static_cast<lua_Number>(frame));
                       lua_pushnumber(L, duration);
                       lua_pushboolean(L, inactive);
                       return 3;
                   });

    if (m_pGraphics && !inactive)
    {
        bool fullScreen = m_pGraphics->m_Flags & GraphicsDevice::FlagFullScreen;
        HWND target = fullScreen ? m_pGraphics->FullScreenHWND() : (m_pView ? m_pView->GetViewportWindow() : nullptr);
        m_pGraphics->RenderFrame(target, engine::Format("Frame %llu  %u ms  map %s", frame, duration,
                                                        m_pWorld ? m_pWorld->m_MapName.Get().c_str() : ""));
    }

    // A modest frame rate: until the next frame is due the thread waits, waking early for input.
    // On the virtual clock the test moves time itself.
    const DWORD spent = Now() - now;
    // With 10 ms spent since the clock reading above, the wait is 23 ms. The comparison also
    // guards the unsigned subtraction, which would wrap to a huge wait if more than 33 ms had
    // gone.
    if (!plat::Clock::IsVirtual() && spent < kFramePeriodMs)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kFramePeriodMs - spent, QS_ALLINPUT);
}

void SKRSystem::SwitchToState(int state)
{
    engine::Record("SKRSystem::SwitchToState", state);
    m_State = state;
}
