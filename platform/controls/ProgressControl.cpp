// Progress bars (class "msctls_progress32").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterProgressClass()
{
}

} // namespace plat::controls
