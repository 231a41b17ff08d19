// CXTPControlBitmap: a label that shows the icon of its command id at the icon's natural size.
#pragma once

#include "toolkit/commandbars/controls/XTPControlLabel.h"

class CXTPImageManagerIcon;

class CXTPControlBitmap : public CXTPControlLabel
{
    DECLARE_SERIAL(CXTPControlBitmap)

public:
    // The icon's extent; (0, 0) without one.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;

protected:
    // The widest icon of the id in the control's image manager.
    CXTPImageManagerIcon* GetNaturalImage() const;
};
