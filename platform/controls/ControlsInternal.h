// What the standard controls share inside the platform: the registration of each class.
#pragma once
#include "platform/win/Win.h"

namespace plat::controls {

// Each control's window class, registered once as a global class at the platform's start.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterScrollBarClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterTreeViewClass();
void RegisterListViewClass();
void RegisterHeaderClass();
void RegisterTabControlClass();
void RegisterToolTipClass();
void RegisterUpDownClass();
void RegisterTrackBarClass();
void RegisterProgressClass();

} // namespace plat::controls

namespace plat {

// Registers every standard control class. Called once from the platform's start-up.
void RegisterStandardControls();

} // namespace plat
