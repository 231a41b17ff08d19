// What the sizes of a bar's controls depend on outside the controls themselves, so that sizes
// measured once may be kept between layouts: the ribbon's groups and the popup bars key their kept
// sizes on it and on each control's own measure stamp.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBar;
class CXTPControl;

// The bar that holds the controls (its sizes, orientation, type and keyboard cues) and the measure
// stamps of its paint manager and image manager. Sizes kept from earlier passes hold while it stays
// the same.
struct XTP_MEASURE_CONTEXT
{
    BOOL bValid = FALSE; // a bar with a paint manager and an image manager: sizes may be kept
    ULONGLONG nPaintManagerStamp = 0;
    ULONGLONG nImageManagerStamp = 0;
    CXTPCommandBar* pBar = nullptr;
    int nBarType = 0;
    int nBarPosition = 0;
    int nTextOrientation = 0;
    int nDefaultStyle = 0;
    BOOL bTextBelowIcons = FALSE;
    BOOL bKeyboardCues = FALSE;
    CSize szIcon;
    CSize szLargeIcon;
    CSize szButton;

    bool operator==(const XTP_MEASURE_CONTEXT& other) const;
    // The context of the bar's layout now.
    static XTP_MEASURE_CONTEXT Of(CXTPCommandBar* pBar);
};

// Whether a size of the control may be kept between passes: only for classes whose size follows
// nothing but what the control's measure stamp and the measure context cover. A class of its own
// (an edit, a gallery, an application's control) may measure from state of its own: measured always.
BOOL XTPIsSizeKept(const CXTPControl* pControl);
