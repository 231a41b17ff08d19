// Up-down controls (class "msctls_updown32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterUpDownClass()
{
}

} // namespace plat::controls
