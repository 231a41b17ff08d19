// CXTPControlWindowList: the placeholder of the open MDI windows in a menu. Each layout lists up to
// nine visible children of the frame's MDI client after it, numbered, the active one checked;
// choosing one activates it (its command is the child's id).
#pragma once

#include "toolkit/commandbars/controls/lists/XTPControlListBase.h"

class CXTPControlWindowList : public CXTPControlListBase
{
    DECLARE_SERIAL(CXTPControlWindowList)

public:
    // The most windows listed.
    static constexpr int kMaxWindows = 9;

    // The id of the first MDI child, shared by every window list of the process: the framework's
    // (65280) until an active child shows that the program numbers its children from 32768 or 1.
    static UINT GetFirstChildId();
    static void SetFirstChildId(UINT nId);

protected:
    BOOL IsListItem(CXTPControl* pControl) const override;
    void InsertItems() override;
};
