// Tree views (class "SysTreeView32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterTreeViewClass()
{
}

} // namespace plat::controls
