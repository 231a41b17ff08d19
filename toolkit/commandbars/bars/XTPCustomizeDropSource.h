// The command-bars manager's drag engine for customise mode: a control dragged from its bar ends as
// a copy (DROPEFFECT_COPY), a move (DROPEFFECT_MOVE), cancelled (DROPEFFECT_COPY | DROPEFFECT_LINK)
// or dropped where no bar took it (DROPEFFECT_NONE). Controls read only that result.
#pragma once

#include "platform/framework/Afx.h"

class CXTPControl;

class CXTPCustomizeDropSource
{
public:
    static constexpr DROPEFFECT kCancelled = DROPEFFECT_COPY | DROPEFFECT_LINK;

    virtual ~CXTPCustomizeDropSource() = default;

    // Runs the whole drag of the control; the drop effect.
    virtual DROPEFFECT DoDragDrop(CXTPControl* pControl, BOOL bFromOutside = FALSE) = 0;
};
