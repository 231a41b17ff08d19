// Combo boxes (class "ComboBox").
#include "platform/controls/ControlsInternal.h"

namespace plat::controls {

void RegisterComboBoxClass()
{
}

} // namespace plat::controls
