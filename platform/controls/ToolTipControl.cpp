// Tooltips (class "tooltips_class32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterToolTipClass()
{
}

} // namespace plat::controls
