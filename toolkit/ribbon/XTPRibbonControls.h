// CXTPRibbonControls: the ribbon bar's controls. It holds everything the bar shows: the controls of
// every group of every tab, each group's option and popup buttons, the quick access controls and the
// bar's own parts (the tab strip, the system button, the two quick access buttons and the two
// group scroll buttons). The bar's own parts and the groups' buttons (not the system button) are
// protected: Remove and RemoveAll pass them by. A control that leaves also leaves its group and
// the quick access list; only controls that belong to none of them are stored and copied.
#pragma once

#include "toolkit/commandbars/controls/XTPControls.h"

class CXTPRibbonBar;

class CXTPRibbonControls : public CXTPControls
{
    DECLARE_DYNCREATE(CXTPRibbonControls)

public:
    CXTPRibbonControls() = default;

    // The bar when it is a ribbon bar, else null.
    CXTPRibbonBar* GetRibbonBar() const;

    BOOL IsProtectedControl(CXTPControl* pControl) const override;
    // FALSE for a temporary control, a group's control, the system button, a quick access control,
    // the tab strip and the scroll buttons.
    BOOL ShouldSerializeControl(CXTPControl* pControl) const override;
    void OnControlRemoved(CXTPControl* pControl) override;
    // Removes the unprotected controls, then appends a copy of every control the source would store.
    void Copy(CXTPControls* pControls, BOOL bRecursive = FALSE) override;

    // The bar is going: protection ends and the controls leave without telling the bar.
    void ReleaseAll();

private:
    BOOL m_bReleasing = FALSE;
};
