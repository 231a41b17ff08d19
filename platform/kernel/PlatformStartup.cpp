// Runs the start-up that the layers above install.
#include "platform/kernel/PlatformStartup.h"

#include <atomic>
#include <mutex>

namespace plat
{

namespace
{

std::atomic<PlatformStartup> g_startup{nullptr};

} // namespace

std::atomic<bool> detail::g_platformStarted{false};

void SetPlatformStartup(PlatformStartup startup)
{
    g_startup.store(startup);
}

void detail::RunPlatformStartup()
{
    // The start-up registers modules and windows, which reach back here: that inner call must
    // return at once instead of waiting for the start-up it is part of.
    static thread_local bool inProgress = false;
    static std::once_flag once;
    const PlatformStartup startup = g_startup.load();
    if (inProgress || !startup)
        return;
    std::call_once(once,
                   [startup]
                   {
                       inProgress = true;
                       startup();
                       inProgress = false;
                       g_platformStarted.store(true, std::memory_order_release);
                   });
}

} // namespace plat
