// CXTPRibbonGroupControlPopup: the large button that stands for a ribbon group while the group is
// collapsed, and the control a group becomes on the quick access toolbar. It opens the group it
// shows (its "shown group") in a popup. Measured and drawn by the ribbon theme.
#pragma once

#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"

class CXTPRibbonBar;
class CXTPRibbonGroup;

class CXTPRibbonGroupControlPopup : public CXTPControlPopup, public IXTPRibbonGroupPopupButtonPaint
{
    DECLARE_SERIAL(CXTPRibbonGroupControlPopup)

public:
    // A button of the group (its ribbon group and shown group), type 3, flag word 8, a large ribbon
    // style and a new popup bar; without a group (a copy's start) it shows none.
    explicit CXTPRibbonGroupControlPopup(CXTPRibbonGroup* pGroup = nullptr);

    CXTPRibbonGroup* GetShownGroup() const { return m_pShownGroup; }
    void SetShownGroup(CXTPRibbonGroup* pGroup) { m_pShownGroup = pGroup; }
    // The ribbon bar the button lies on (directly, or in a popup of the ribbon's), else null.
    CXTPRibbonBar* GetRibbonBar() const;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Hidden by its action or a hide flag outside the mask; else shown when it shows no group or
    // its group is Visible.
    BOOL IsVisible(DWORD dwSkipFlags = 0) const override;
    // The button copy; the shown group is the source's when both lie under the same ribbon bar
    // (or either lies on none), else the group of this button's id in its own ribbon bar.
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // Opening replaces the popup bar with a new one: the shown group whole in a group popup, or an
    // empty popup tool bar without a group.
    BOOL OnSetPopup(BOOL bPopup) override;

    // The group it belongs to; null on the quick access toolbar.
    IXTPRibbonGroupPaint* GetRibbonGroup() const override;

protected:
    CXTPRibbonGroup* m_pShownGroup = nullptr;
};
