// The platform's start-up: wires the layers above the kernel together once, before the first use of
// the window manager or the module table (platform/kernel/PlatformStartup.h runs it). Each layer
// installs itself into the hooks of the layers below it: system colours into drawing, the display's
// notices and presenter, painting's services, the shell's windows; the system's modules and window
// classes are registered and the screen takes the desktop's size.
#pragma once

namespace plat
{

void StartPlatform();

} // namespace plat
