// Track bars (class "msctls_trackbar32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterTrackBarClass()
{
}

} // namespace plat::controls
