// Tab controls (class "SysTabControl32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterTabControlClass()
{
}

} // namespace plat::controls
