/*
 * Turns the input manager's key events into the editor's play controls: pause, console, display
 * setting, demo speed, gamma and menu. Tick walks the event list and acts by the kind of event, so
 * a key can do one thing when pressed and another while held. It reaches the engine, the script
 * and the demo player through globals, and does nothing without an input manager.
 */
#include "app/EditorGame.h"

#include <cmath>
#include <cstring>

EditorGame::EditorGame() = default;
EditorGame::~EditorGame() = default;

EngineGame* CreateEditorGame()
{
    return new EditorGame;
}

EngineGame* GetCurrentEngineGame()
{
    return GEngine ? GEngine->GetCurrentGame() : nullptr;
}

int StepDemoPlaySpeed(DemoRecording2& demo, int direction)
{
    // Rounding to whole tenths first drops any float error. Going up, a step is 1.0 from 1.0
    // onward and 0.1 below it; going down, it is 1.0 only above 1.0. So 1.0 becomes 2.0 or 0.9,
    // 1.5 down gives 0.5, and 3.5 up stays at 3.5 because 45 exceeds 40.
    int tenths = static_cast<int>(std::lround(demo.m_PlaySpeed * 10.0f));
    int next = tenths;
    if (direction > 0)
        next += tenths >= 10 ? 10 : 1;
    else
        next -= tenths > 10 ? 10 : 1;
    if (next >= 5 && next <= 40)
        tenths = next;
    demo.m_PlaySpeed = static_cast<float>(tenths) / 10.0f;
    return tenths * 10;
}

namespace
{

// The menu is open, or the console, the chat or the score board.
bool FrontEndOpen(const GraphicsDevice* device, bool withScoreboard)
{
    if (!device)
        return false;
    return (device->m_pMenu && device->m_pMenu->m_bOpen) || device->m_bConsoleOpen || device->m_bChatOpen ||
           (withScoreboard && device->m_bScoreboardOpen);
}

// An unnamed level: the Lua value Lev._Name is "NoName", missing, or not a string.
bool LevelIsUnnamed()
{
    if (!GScript || !GScript->GetState())
        return true;
    const ScriptObject name = GScript->Globals()["Lev"]["_Name"];
    return !name.GetString() || std::strcmp(name.GetString(), "NoName") == 0;
}

} // namespace

void EditorGame::Tick()
{
    if (!GEngine || !GEngine->m_pInput)
        return;
    InputManager& input = *GEngine->m_pInput;
    GraphicsDevice* device = GEngine->m_pGraphics.get();

    for (const InputEvent& event : input.m_Events)
    {
        if (event.kind == InputManager::Pressed)
        {
            const bool pauseKey = (input.m_PauseKey1 != 0 && event.code == input.m_PauseKey1) ||
                                  (input.m_PauseKey2 != 0 && event.code == input.m_PauseKey2);
            if (pauseKey && !FrontEndOpen(device, true))
            {
                m_bPaused = m_bPaused ? 0 : 1;
                GScript->DoString(m_bPaused ? "Game:Pause(true)" : "Game:Pause(false)");
            }
            switch (event.code)
            {
            case 223:
                SwitchConsole();
                break;
            case 72:
                // Just the two low bits change. With bit 0 clear both are set, next bit 1 is
                // cleared, then bit 0, so they run 0, 3, 1, 0.
                if (input.m_KeyState[0] && input.m_KeyState[1] && device && device->m_pRenderSettings)
                {
                    auto& display = device->m_pRenderSettings->m_DisplaySetting;
                    if (!(display & 1))
                        display = static_cast<BYTE>(display | 3);
                    else if (display & 2)
                        display = static_cast<BYTE>(display & ~2);
                    else
                        display = static_cast<BYTE>(display & ~1);
                }
                break;
            case 107:
            case 109:
                if (gDemoRec && gDemoRec->m_State == DemoRecording2::Playing)
                {
                    const int percent = StepDemoPlaySpeed(*gDemoRec, event.code == 107 ? 1 : -1);
                    GScript->DoString("CONSOLE.AddMessage( 'Play speed is now %d%% of normal' )", percent);
                }
                break;
            default:
                break;
            }
        }
        else if (event.kind == InputManager::Held)
        {
            if (device && (event.code == 107 || event.code == 109))
            {
                // The value stops at 0 and 255, where a BYTE would otherwise wrap round.
                const BYTE value = device->m_FrontEndGamma;
                if (event.code == 107 && value < 255)
                    device->m_FrontEndGamma = static_cast<BYTE>(value + 1);
                else if (event.code == 109 && value > 0)
                    device->m_FrontEndGamma = static_cast<BYTE>(value - 1);
            }
        }
        else if (event.kind == InputManager::Released && event.code == 27)
        {
            // An open score board does not hold the menu back, though it does block the pause
            // keys.
            if (!FrontEndOpen(device, false) && !LevelIsUnnamed() && device)
            {
                ShowMenu();
                if (device->m_pMenu)
                    device->m_pMenu->PauseSounds();
            }
            // Leaves the event loop, so events after this release are not handled in this call,
            // whether or not the menu opened.
            break;
        }
    }
}
