// The standard controls' registration, and the common-controls library's initialisation.
#include "platform/controls/ControlsInternal.h"

namespace plat {

void RegisterStandardControls()
{
    using namespace controls;
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterTreeViewClass();
    RegisterListViewClass();
    RegisterHeaderClass();
    RegisterTabControlClass();
    RegisterToolTipClass();
    RegisterUpDownClass();
    RegisterTrackBarClass();
    RegisterProgressClass();
}

} // namespace plat

void InitCommonControls()
{
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
