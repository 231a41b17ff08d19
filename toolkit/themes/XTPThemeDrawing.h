// What more than one theme family shares: the control icon in its state, the dotted resize gripper
// of a popup bar, and the questions the themes ask of a control and its bar.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

class CXTPControl;
class CXTPImageManagerIcon;

namespace XTPThemeDrawing
{

// The control image at pt in its state. nMonoColor -1 draws disabled non-alpha icons embossed
// (colour 20 at (+1, +1), then colour 16 in place) and indeterminate ones in colour 16; any other
// colour index draws both as one silhouette in that colour.
void DrawControlImage(CXTPPaintManager* pPaintManager, CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                      BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nMonoColor);

// The dots of a popup bar's resize gripper: a row across the centre for nType 2 (height only),
// three in the bottom-right corner otherwise; each a colour-5 square under a colour-38 one.
void DrawResizeGripperDots(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rcGripper, int nType);

// The control begins a new row of a tool bar, or a new column of a popup bar.
BOOL IsControlWrapped(CXTPControl* pControl);

// Control types 2, 3 and 4, which open a popup.
BOOL IsPopupType(XTPControlType type);
// The position of the control's bar (top without one).
XTPBarPosition BarPositionOf(CXTPControl* pControl);
BOOL IsOnPopupBar(CXTPControl* pControl);
// The control's caption without its mnemonics.
CString StrippedCaption(CXTPControl* pControl);
// An edit control that shows its spin buttons.
BOOL HasSpinButtons(CXTPControl* pControl);
// The spin buttons' arrows, 5 pixels wide and 3 high, centred in the upper and lower halves.
void DrawSpinArrows(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rcUpper, CRect rcLower, COLORREF clrArrow);

} // namespace XTPThemeDrawing
