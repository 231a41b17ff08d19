// Static text, images and frames (class "Static").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterStaticClass()
{
}

} // namespace plat::controls
