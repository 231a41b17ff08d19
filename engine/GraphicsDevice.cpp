/*
 * Gives the engine its full-screen window, draws a status line into whichever window it is told to
 * render to, and keeps the state of menu, loading screen and materials. Creating the device makes
 * the window; RenderFrame then clears the target and writes the text, and the destructor removes
 * the window.
 */
#include "engine/GraphicsDevice.h"

#include "engine/SKRSystem.h"
#include "engine/Transcript.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/WinUser.h"

namespace
{

const char* const kFullScreenClass = "VexEngineFullScreen";

// The full-screen window's input goes to the engine's input object; the rest is the platform's.
LRESULT CALLBACK FullScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows sends messages while CreateWindowEx is still running, so the engine or its input
    // object may not exist yet.
    if (GEngine && GEngine->m_pInput)
        GEngine->m_pInput->Take(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND CreateFullScreenWindow()
{
    WNDCLASSA wc = {};
    // The class outlives the window, so a later device finds it registered and must not register
    // it again.
    if (!GetClassInfo(nullptr, kFullScreenClass, &wc))
    {
        wc.lpfnWndProc = FullScreenProc;
        wc.lpszClassName = kFullScreenClass;
        if (!RegisterClass(&wc))
            return nullptr;
    }
    // Hidden at first: whoever starts the engine shows it.
    return CreateWindowEx(WS_EX_TOPMOST, kFullScreenClass, "Vexbane Hollow Tide", WS_POPUP, 0, 0,
                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr,
                          nullptr);
}

} // namespace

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
    : m_pRenderSettings(std::make_unique<RenderSettings>()), m_pMenu(std::make_unique<VexMenu>()),
      m_pMaterials(std::make_unique<MaterialSystem>())
{
    m_Flags.SetSilently(fullScreen ? FlagFullScreen : 0);
    // Created in windowed mode too; the handle is null if creation fails.
    m_hFullScreen = CreateFullScreenWindow();
}

GraphicsDevice::~GraphicsDevice()
{
    // The window may already have been destroyed elsewhere.
    if (m_hFullScreen && IsWindow(m_hFullScreen))
        DestroyWindow(m_hFullScreen);
}

HWND GraphicsDevice::FullScreenHWND() const
{
    return m_hFullScreen;
}

void GraphicsDevice::RenderFrame(HWND target, const std::string& status)
{
    // Kept before the target is checked, so a frame without a valid window still counts.
    m_hLastTarget = target;
    m_LastStatus = status;
    ++m_FramesRendered;
    if (!target || !IsWindow(target))
        return;
    HDC dc = GetDC(target);
    if (!dc)
        return;
    RECT client;
    GetClientRect(target, &client);
    HBRUSH clear = CreateSolidBrush(kClearColour);
    FillRect(dc, &client, clear);
    // A brush is made for each frame; without this call GDI objects would pile up.
    DeleteObject(clear);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kStatusColour);
    TextOut(dc, 8, 8, status.c_str(), static_cast<int>(status.size()));
    ReleaseDC(target, dc);
}
