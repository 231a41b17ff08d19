/*
 * Carries out menu and console requests by setting flags on the graphics device that GEngine
 * holds. Each request is recorded first, so without an engine or graphics device only the record
 * remains. The base Tick does nothing, and the base View returns null for both windows.
 */
#include "engine/EngineGame.h"

#include "engine/GraphicsDevice.h"
#include "engine/SKRSystem.h"

EngineGame* (*OurGame)() = nullptr;
View* (*OurView)() = nullptr;

namespace
{
// Null while the engine, its graphics device or the menu is absent, so callers test it first.
VexMenu* Menu()
{
    return GEngine && GEngine->m_pGraphics ? GEngine->m_pGraphics->m_pMenu.get() : nullptr;
}
} // namespace

EngineGame::EngineGame() = default;
EngineGame::~EngineGame() = default;

void EngineGame::Tick() {}

void EngineGame::ShowMenu()
{
    engine::Record("EngineGame::ShowMenu");
    if (VexMenu* menu = Menu())
        menu->m_bOpen.SetSilently(1);
}

void EngineGame::SwitchConsole()
{
    engine::Record("EngineGame::SwitchConsole");
    if (GEngine && GEngine->m_pGraphics)
        GEngine->m_pGraphics->m_bConsoleOpen.SetSilently(!GEngine->m_pGraphics->m_bConsoleOpen);
}

void EngineGame::SwitchMenu(bool show)
{
    engine::Record("EngineGame::SwitchMenu", show);
    if (VexMenu* menu = Menu())
        menu->m_bOpen.SetSilently(show ? 1 : 0);
}

View::View() = default;
View::~View() = default;

HWND View::GetViewportWindow()
{
    return nullptr;
}

HWND View::GetMainWindow()
{
    return nullptr;
}
