// The measure context and the classes whose sizes may be kept on it.
#include "toolkit/commandbars/controls/XTPMeasureContext.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/images/XTPImageManager.h"

// CalcPopupLayout compares a fresh context with the kept one here, and one differing field drops
// the kept sizes of the whole collection. A field added to Of must be compared here too, or sizes
// measured under its old value would be reused.
bool XTP_MEASURE_CONTEXT::operator==(const XTP_MEASURE_CONTEXT& other) const
{
    return bValid == other.bValid && nPaintManagerStamp == other.nPaintManagerStamp &&
           nImageManagerStamp == other.nImageManagerStamp && pBar == other.pBar && nBarType == other.nBarType &&
           nBarPosition == other.nBarPosition && nTextOrientation == other.nTextOrientation &&
           nDefaultStyle == other.nDefaultStyle && bTextBelowIcons == other.bTextBelowIcons &&
           bKeyboardCues == other.bKeyboardCues && szIcon == other.szIcon && szLargeIcon == other.szLargeIcon &&
           szButton == other.szButton;
}

XTP_MEASURE_CONTEXT XTP_MEASURE_CONTEXT::Of(CXTPCommandBar* pBar)
{
    XTP_MEASURE_CONTEXT context;
    CXTPPaintManager* pPaintManager = pBar ? pBar->GetPaintManager() : nullptr;
    CXTPImageManager* pImageManager = pBar ? pBar->GetImageManager() : nullptr;
    // A null bar, or one lacking either manager, leaves before bValid is set; GetPopupSize keeps
    // sizes only under a valid context.
    if (!pPaintManager || !pImageManager)
        return context;
    context.bValid = TRUE;
    // The managers enter as stamps, so a changed stamp discards the sizes even when the bar is the
    // same.
    context.nPaintManagerStamp = pPaintManager->GetMeasureStamp();
    context.nImageManagerStamp = pImageManager->GetMeasureStamp();
    context.pBar = pBar;
    context.nBarType = pBar->GetType();
    context.nBarPosition = pBar->GetPosition();
    context.nTextOrientation = pBar->GetTextOrientation();
    context.nDefaultStyle = pBar->GetDefaultButtonStyle();
    context.bTextBelowIcons = pBar->IsTextBelowIcons();
    context.bKeyboardCues = pBar->IsKeyboardCuesVisible();
    context.szIcon = pBar->GetIconSize();
    context.szLargeIcon = pBar->GetLargeIconSize();
    context.szButton = pBar->GetButtonSize();
    return context;
}

// The control must not be null. GetPopupSize measures a control refused here on every layout.
BOOL XTPIsSizeKept(const CXTPControl* pControl)
{
    const CRuntimeClass* pClass = pControl->GetRuntimeClass();
    // The match is exact: a derived class with its own runtime class is refused, since its GetSize
    // may depend on more than the context and stamp cover.
    return pClass == RUNTIME_CLASS(CXTPControlButton) || pClass == RUNTIME_CLASS(CXTPControlPopup);
}
