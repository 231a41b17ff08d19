// CXTPRibbonGroup: a captioned box of controls on a ribbon tab. Its controls live in the controls of
// the bar that shows the group (the ribbon bar, or a popup that shows a copy of it), directly before
// the group's option button; the group keeps its own ordered list of the same controls, one
// reference each, and each of them points back to it (CXTPControl::GetRibbonGroup). Two controls are
// its own: the option button in the corner of the caption band (CXTPRibbonGroupOption) and the popup
// button that stands for the group when it is collapsed (CXTPRibbonGroupControlPopup); it makes both,
// and OnAdded puts them at the end of the bar's controls.
//
// Reference counted: the groups collection holds one reference.
#pragma once

#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/commandbars/controls/XTPMeasureContext.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"

#include <memory>
#include <vector>

class CXTPCommandBar;
class CXTPControl;
class CXTPPaintManager;
class CXTPPropExchange;
class CXTPRibbonBar;
class CXTPRibbonGroupControlPopup;
class CXTPRibbonGroupOption;
class CXTPRibbonGroups;
class CXTPRibbonTab;

// One visible control of a group during a layout pass (the records live only between BeginLayout
// and EndLayout).
struct XTP_RIBBON_CONTROL_LAYOUT
{
    CRect rcControl;    // relative to the group's control area, then in bar coordinates
    CRect rcRow;        // the group's control area in bar coordinates: the control's row
    CSize szControl;    // as measured with the layout's device context
    BOOL bHide = FALSE; // the group is collapsed
    BOOL bWrap = FALSE; // a grouped layout starts a row here
    BOOL bBeginGroup = FALSE;
    BOOL bBreakAllowed = FALSE;                // begins a group or carries xtpFlagWrapRow
    XTPButtonStyle style = xtpButtonAutomatic; // the style it was last measured in
    CXTPControl* pControl = nullptr;
    int nIndex = 0;    // the control's place in the group
    int nRunWidth = 0; // grouped layout: widths from here up to the next break-allowed record
};

// What a group keeps of one of its controls between passes (by the control's place in the group):
// its sizes in the styles it was laid out at and whether it has a large icon, measured while the
// control had the measure stamp nStamp and under the group's measure context.
struct XTP_RIBBON_MEASURED_CONTROL
{
    ULONGLONG nStamp = 0; // 0: nothing kept
    int nLargeIcon = -1;  // -1: not yet asked
    int nSizes = 0;
    XTPButtonStyle styles[3] = {};
    CSize sizes[3];
};

// What a group keeps during a layout pass.
struct XTP_RIBBON_GROUP_LAYOUT
{
    std::vector<XTP_RIBBON_CONTROL_LAYOUT> records;
    int nMinWidth = 0;     // the caption's width, given up towards the content under reduction
    int nContentWidth = 0; // from the last CalcWidth
    BOOL bWasCollapsed = FALSE;
    // The measures of the pass, read once from the ribbon bar and its paint manager.
    int nGroupsHeight = 0;
    int nCaptionHeight = 0;
    int nRowHeight = 0;      // one row of small or stacked buttons
    int nRowsPerColumn = 1;  // stacked buttons in a column
    int nAreaHeight = 0;     // the room for controls above the caption band
    int nPopupWidth = -1;    // the popup button's, once measured
    BOOL bKeepSizes = FALSE; // the pass may keep the sizes it measures for the next
    // The levels Reduce found nothing to do at since the group was last laid out (bit per level):
    // what a level can do depends only on the group's own state, which changes by a reduction or
    // by CalcWidth.
    unsigned nSpentLevels = 0;
};

class CXTPRibbonGroup : public CCmdTarget, public IXTPRibbonGroupPaint
{
    DECLARE_SERIAL(CXTPRibbonGroup)

public:
    CXTPRibbonGroup();
    ~CXTPRibbonGroup() override;

    // ---- identity ----

    CString GetCaption() const override { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    // The group's place in its collection (-1 until inserted).
    int GetIndex() const { return m_nIndex; }

    // ---- switches ----

    BOOL IsControlsGrouping() const { return m_bControlsGrouping; }
    void SetControlsGrouping(BOOL bGrouping) { m_bControlsGrouping = bGrouping; }
    BOOL IsControlsCentering() const { return m_bControlsCentering; }
    void SetControlsCentering(BOOL bCentering) { m_bControlsCentering = bCentering; }
    BOOL IsShowOptionButton() const { return m_bShowOptionButton; }
    void ShowOptionButton(BOOL bShow) { m_bShowOptionButton = bShow; }
    // The group's own visible flag; IsVisible also asks whether its tab is the one shown.
    BOOL GetVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    // Collapsed into its popup button (the group layout decides).
    BOOL IsCollapsed() const { return m_bCollapsed; }

    // ---- owners ----

    CXTPRibbonGroups* GetGroups() const { return m_pGroups; }
    // The tab of the group's collection; null outside one.
    CXTPRibbonTab* GetRibbonTab() const;
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    // The bar whose controls hold the group's controls.
    CXTPCommandBar* GetParent() const { return m_pParent; }
    CXTPRibbonGroupOption* GetControlGroupOption() const { return m_pControlGroupOption; }
    CXTPRibbonGroupControlPopup* GetControlGroupPopup() const { return m_pControlGroupPopup; }

    // ---- state ----

    // On the ribbon bar itself: Visible and its tab is the ribbon's selected tab; elsewhere Visible.
    BOOL IsVisible() const;
    BOOL IsHighlighted() const override;
    // Not collapsed and the option button is wanted.
    BOOL IsOptionButtonVisible() const override;
    CRect GetRect() const override { return m_rcGroup; }
    // The caption band at the bottom of the group.
    CRect GetCaptionRect() const;
    BOOL IsReduced() const override { return m_bCollapsed; }
    int GetContextColor() const override;

    // ---- controls ----

    int GetCount() const { return (int)m_arrControls.GetSize(); }
    // Null out of range.
    CXTPControl* GetAt(int nIndex) const;
    // The control's place in the group from its place among the bar's controls (they stand
    // directly before the option button); -1 for a control of another group.
    int GetControlIndex(CXTPControl* pControl) const;
    // A new control of the source's class, copied from it, at nIndex of the group (an index outside
    // the group means its end) and before the option button among the bar's controls; hide flag
    // 0x80 while the group is not visible. Null when no object of that class can be made.
    CXTPControl* InsertControlCopy(const CXTPControl* pSource, int nIndex = -1, BOOL bRecursive = FALSE);
    // The control leaves the group and the bar and is released; a control of another group, or an
    // index out of range, changes nothing.
    void Remove(CXTPControl* pControl);
    void RemoveAt(int nIndex);
    void RemoveAll();

    // ---- layout and drawing ----

    // Stores the rectangle and places the option and popup buttons by the collapsed state.
    virtual void SetRect(CRect rcGroup);
    virtual void Copy(const CXTPRibbonGroup* pGroup);
    // The group's face, its visible controls that meet the clip rectangle (separators before those
    // that begin a group, unless grouping), then its popup and option buttons.
    virtual void Draw(CDC* pDC, CRect rcClipBox);
    // Keys "Id", "IconId", "ShowOptionButton", "Caption", "ControlsGrouping", "ControlsCentering",
    // "Visible", the section "Controls", then "ControlGroupOption" and "ControlGroupPopup".
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // The visible controls in one row from the group's left + 4, their tops at the group's top +
    // the caption height.
    virtual void ArrangeControlsInRow(CDC* pDC);
    // The group entered its collection: its two buttons join the bar.
    virtual void OnAdded();
    // The group left its collection: its controls and its two buttons leave the bar.
    virtual void OnRemoved();
    // The caption's width in the group caption font, plus the caption height with an option button.
    virtual int GetMinimumWidth(CDC* pDC);

    // ---- the layout pass (BeginLayout, CalcWidth, then Reduce or ExpandGallery and CalcWidth
    // again as the groups' fit needs, Reposition, EndLayout) ----

    // Starts from the full layout: ribbon styles chosen afresh, not collapsed, two grouped rows.
    virtual void BeginLayout(CDC* pDC);
    // Writes hide flag 2, the rows, the rectangles and the wrap flags to the controls.
    virtual void EndLayout();
    // Lays the controls out relative to the group; the group's width.
    virtual int CalcWidth(CDC* pDC);
    // One reduction step of the level (0 to 3) with the groups nExcess pixels too wide.
    virtual BOOL Reduce(int nLevel, int nExcess);
    // Widens one resizable gallery by whole items within nSpare pixels.
    virtual BOOL ExpandGallery(int nSpare);
    // Places the laid-out group at (x, y) nWidth wide and sets its rectangle.
    void Reposition(int nWidth, int x, int y);
    // The state of the pass under way; null outside one.
    const XTP_RIBBON_GROUP_LAYOUT* GetLayout() const { return m_pLayout.get(); }
    int GetRowCount() const { return m_nRowCount; }
    int GetAllowReduceLevel() const { return m_nAllowReduceLevel; }
    void SetAllowReduceLevel(int nLevel) { m_nAllowReduceLevel = nLevel; }

    // Where a control stands among the joined buttons of its group (what the bars holding groups
    // tell the theme): in a group that lays its controls out in rows (ControlsGrouping), a segment
    // runs from a control that begins a group or starts a row up to the next such; every other
    // control is in none.
    static IXTPRibbonControlGroupsPaint::Segment GetControlSegment(const CXTPControl* pControl);

    CXTPPaintManager* GetPaintManager() const;

protected:
    friend class CXTPRibbonGroups;
    friend class CXTPRibbonGroupPopupToolBar; // places its copy of a group on itself

    // The index before which the group's controls end in the bar: the option button's, or the end
    // of the bar's controls while the button is not among them.
    int GetInsertIndex() const;
    int GetCaptionHeight() const;
    // Sets or clears hide flag 0x80 on a control by the group's visibility.
    void UpdateTabHideFlag(CXTPControl* pControl) const;

    // ---- the layout's parts ----

    // The layout's measures, from the ribbon bar.
    void InitLayoutMetrics(XTP_RIBBON_GROUP_LAYOUT& layout) const;
    int CalcColumnLayout(CDC* pDC);
    int CalcGroupedLayout();
    // One reduction step of the level, as Reduce; FALSE when the level finds nothing to do.
    BOOL ReduceStep(int nLevel, int nExcess);

    // ---- sizes kept between passes ----

    // The pass about to begin measures under the context: what was kept under another is dropped.
    // RepositionGroups gives every group the context it read once; a pass begun without one reads
    // its own.
    void SetMeasureContext(const XTP_MEASURE_CONTEXT& context);
    // The control's size in its current style: kept from an earlier pass when its measure stamp
    // and the context are still those it was measured under, else measured (and kept).
    CSize MeasureControl(CDC* pDC, const XTP_RIBBON_CONTROL_LAYOUT& record);
    BOOL HasLargeIconKept(int nIndex, CXTPControl* pControl, int nLargeWidth);
    // The entry of the control at its place; emptied when the control is not the one measured.
    XTP_RIBBON_MEASURED_CONTROL* GetMeasured(int nIndex, CXTPControl* pControl);
    int MeasureMinimumWidth(CDC* pDC);
    int MeasurePopupWidth(CDC* pDC);

    BOOL m_bControlsCentering = FALSE;
    BOOL m_bControlsGrouping = FALSE;
    CString m_strCaption;
    int m_nIndex = -1;
    CXTPRibbonGroups* m_pGroups = nullptr;
    CRect m_rcGroup;
    CArray<CXTPControl*, CXTPControl*> m_arrControls; // one reference each
    CXTPCommandBar* m_pParent = nullptr;
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    int m_nId = -1;
    int m_nIconId = -1;
    CXTPRibbonGroupOption* m_pControlGroupOption;      // one reference held
    CXTPRibbonGroupControlPopup* m_pControlGroupPopup; // one reference held
    BOOL m_bCollapsed = FALSE;
    BOOL m_bShowOptionButton = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nAllowReduceLevel = 4;                        // the highest reduction the group accepts
    int m_nRowCount = 2;                                // rows of a grouped layout
    std::unique_ptr<XTP_RIBBON_GROUP_LAYOUT> m_pLayout; // during a layout pass only

    XTP_MEASURE_CONTEXT m_measureContext; // what the kept sizes were measured under
    BOOL m_bMeasureContextGiven = FALSE;  // set for the next BeginLayout by RepositionGroups
    std::vector<XTP_RIBBON_MEASURED_CONTROL> m_arrMeasured;
    // The caption's width and the popup button's, and what they were measured from.
    int m_nMeasuredMinWidth = -1;
    CString m_strMeasuredCaption;
    BOOL m_bMeasuredOptionButton = FALSE;
    int m_nMeasuredPopupWidth = -1;
    ULONGLONG m_nMeasuredPopupStamp = 0;
};
