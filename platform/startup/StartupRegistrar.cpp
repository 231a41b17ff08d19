// Installs the platform's start-up before main, in every program that links the whole platform. The
// build links this object into every user of the `platform` target: nothing refers to it, so as a
// member of a library it would never be linked. It only hands the kernel a function; the start-up
// itself runs at the first use of the window manager or the module table.
#include "platform/kernel/PlatformStartup.h"
#include "platform/startup/Startup.h"

namespace
{

[[maybe_unused]] const bool g_installed = (plat::SetPlatformStartup(&plat::StartPlatform), true);

} // namespace
