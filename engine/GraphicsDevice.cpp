#include "engine/GraphicsDevice.h"

#include "engine/Transcript.h"

void LoadingScreen::Activate(bool active, int progress, const char* title, const char* text)
{
    engine::Record("LoadingScreen::Activate", active, progress, title, text);
    m_bActive = active;
}

void VexMenu::PauseSounds()
{
    engine::Record("VexMenu::PauseSounds");
    m_bSoundsPaused = true;
}

void MaterialSystem::ReloadTextures()
{
    engine::Record("MaterialSystem::ReloadTextures");
    ++m_ReloadCount;
}

GraphicsDevice::GraphicsDevice(bool fullScreen)
    : m_pRenderSettings(std::make_unique<RenderSettings>()),
      m_pMenu(std::make_unique<VexMenu>()),
      m_pMaterials(std::make_unique<MaterialSystem>())
{
    m_Flags.SetSilently(fullScreen ? FlagFullScreen : 0);
}

GraphicsDevice::~GraphicsDevice() = default;

HWND GraphicsDevice::FullScreenHWND() const
{
    return m_hFullScreen;
}

void GraphicsDevice::RenderFrame(HWND target, const std::string& status)
{
    m_hLastTarget = target;
    m_LastStatus = status;
    ++m_FramesRendered;
}
