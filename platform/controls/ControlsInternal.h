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

namespace plat::controls {

// What a combo box hands the list ("ComboLBox") it creates, through CREATESTRUCT::lpCreateParams:
// the list notifies the combo box, and its owner-draw messages go where the combo box's would, in
// the combo box's name (ODT_COMBOBOX, its id and handle).
struct ComboListParams {
    HWND combo;
    HWND ownerDrawTo;
};

} // namespace plat::controls
