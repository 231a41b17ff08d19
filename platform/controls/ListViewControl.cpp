// List views (class "SysListView32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterListViewClass()
{
}

} // namespace plat::controls
