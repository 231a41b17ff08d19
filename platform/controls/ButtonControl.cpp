// Push, default, check, radio buttons and group boxes (class "Button").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterButtonClass()
{
}

} // namespace plat::controls
