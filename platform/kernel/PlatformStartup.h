// The platform's start-up: the layers above the kernel wire themselves together (hooks, system
// modules, window classes, the display) once, before the first use of the window manager or of the
// module table. The kernel only runs it; the start-up layer (platform/startup) installs it before
// main in every program that links the whole platform, so a program of the lower layers alone (the
// resource compiler) starts nothing.
#pragma once

#include <atomic>

namespace plat
{

using PlatformStartup = void (*)();
void SetPlatformStartup(PlatformStartup startup);

namespace detail
{
extern std::atomic<bool> g_platformStarted; // set (released) once the start-up has run
void RunPlatformStartup();
} // namespace detail

// Runs the installed start-up once, from the window manager's and the module table's entries (never
// from a static initialiser of its own). Later calls, and calls from inside the start-up, return at
// once; before a start-up is installed it does nothing, so the first call after installation runs it.
// Every entry of the window manager passes here, so once the start-up has run a call is one load.
inline void EnsurePlatformInitialised()
{
    if (!detail::g_platformStarted.load(std::memory_order_acquire)) [[unlikely]]
        detail::RunPlatformStartup();
}

} // namespace plat
