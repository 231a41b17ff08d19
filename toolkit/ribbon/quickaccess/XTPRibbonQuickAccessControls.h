// CXTPRibbonQuickAccessControls: the controls of the ribbon's quick access toolbar. Each entry is
// mirrored into the ribbon bar's controls, at the start (after the system button), so that the bar
// lays it out and draws it; the entry then holds two references, the list's and the bar's. A control
// leaving either list leaves the other one too.
#pragma once

#include "toolkit/commandbars/controls/XTPControls.h"

class CXTPRibbonBar;

class CXTPRibbonQuickAccessControls : public CXTPControls
{
    DECLARE_DYNCREATE(CXTPRibbonQuickAccessControls)

public:
    CXTPRibbonQuickAccessControls() = default;

    // The list's bar when it is a ribbon bar, else null.
    CXTPRibbonBar* GetRibbonBar() const;

    // Mirrors the control into the bar at its place in the list (after the system button).
    void OnControlAdded(CXTPControl* pControl) override;
    // A listed control leaves the list and the bar and is released; any other control is left alone.
    using CXTPControls::Remove;
    void Remove(CXTPControl* pControl) override;
    // The control leaves the bar's controls too.
    void OnControlRemoved(CXTPControl* pControl) override;
    // Every listed control gets the ribbon bar as its parent (its index stays the bar's).
    void RefreshIndexes() override;
    // The first listed control of the same id, type and class that is visible (a control hidden
    // only for want of room counts as visible); null when none.
    CXTPControl* FindDuplicate(CXTPControl* pControl) const;
};
