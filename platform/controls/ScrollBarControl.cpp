// Scroll-bar controls and the scroll bars of windows (class "ScrollBar").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterScrollBarClass()
{
}

} // namespace plat::controls
