// List boxes (class "ListBox").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterListBoxClass()
{
}

} // namespace plat::controls
