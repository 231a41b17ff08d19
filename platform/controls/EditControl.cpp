// Single- and multi-line edit controls (class "Edit").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterEditClass()
{
}

} // namespace plat::controls
