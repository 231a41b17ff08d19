// Header controls (class "SysHeader32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterHeaderClass()
{
}

} // namespace plat::controls
