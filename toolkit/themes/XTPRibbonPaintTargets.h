// What the ribbon theme reads of the ribbon's pieces to draw them: small read-only interfaces that
// the ribbon bar, its tabs, groups and context headers implement above this layer. The theme never
// changes them; it draws from their answers alone.
#pragma once

#include "platform/framework/Afx.h"

class CXTPControl;
class CXTPTabManagerItem;

// A context header over the tabs of one context (a coloured band above them in the caption).
class IXTPRibbonContextHeaderPaint
{
public:
    virtual ~IXTPRibbonContextHeaderPaint() = default;
    virtual CRect GetRect() const = 0;
    // 1 to 7; any other number means no context colour.
    virtual int GetColor() const = 0;
    virtual CString GetCaption() const = 0;
};

// A tab of the ribbon (also a CXTPTabManagerItem: the theme reaches the interface from the item).
class IXTPRibbonTabPaint
{
public:
    virtual ~IXTPRibbonTabPaint() = default;
    virtual int GetContextColor() const = 0;
    // Its place among the tabs of its context group.
    virtual BOOL IsFirstInContextGroup() const = 0;
    virtual BOOL IsLastInContextGroup() const = 0;
    // The ribbon is minimised: tabs open their groups in a popup.
    virtual BOOL IsRibbonMinimized() const = 0;
    // The minimised ribbon's popup of this tab is open.
    virtual BOOL IsPopupOpen() const = 0;
    // The tab control (as a control of the ribbon bar) is the selected control.
    virtual BOOL IsTabControlSelected() const = 0;
};

// A group of a ribbon tab.
class IXTPRibbonGroupPaint
{
public:
    virtual ~IXTPRibbonGroupPaint() = default;
    virtual CRect GetRect() const = 0;
    // Shown as its popup button only.
    virtual BOOL IsReduced() const = 0;
    virtual BOOL IsHighlighted() const = 0;
    virtual CString GetCaption() const = 0;
    virtual BOOL IsOptionButtonVisible() const = 0;
    // The context colour of the group's tab.
    virtual int GetContextColor() const = 0;
};

// The ribbon bar.
class IXTPRibbonBarPaint
{
public:
    virtual ~IXTPRibbonBarPaint() = default;
    // Desktop composition on the frame the ribbon skins.
    virtual BOOL IsDwmEnabled() const = 0;
    // The ribbon skins its frame.
    virtual BOOL IsFrameThemeEnabled() const = 0;
    virtual BOOL IsCaptionVisible() const = 0;
    virtual BOOL IsTabRowVisible() const = 0;
    virtual BOOL IsGroupsVisible() const = 0;
    virtual CRect GetClientRect() const = 0;
    virtual CRect GetCaptionRect() const = 0;
    virtual CRect GetCaptionTextRect() const = 0;
    virtual BOOL IsQuickAccessVisible() const = 0;
    virtual BOOL IsQuickAccessBelowRibbon() const = 0;
    // The quick-access bar's rectangle and whether any of its controls shows.
    virtual CRect GetQuickAccessRect() const = 0;
    virtual BOOL HasVisibleQuickAccessControls() const = 0;
    virtual int GetQuickAccessHeight() const = 0;
    virtual BOOL HasSystemButton() const = 0;
    virtual int GetContextHeaderCount() const = 0;
    virtual IXTPRibbonContextHeaderPaint* GetContextHeader(int nIndex) const = 0;
    // The border width of the frame the ribbon skins (0 when it skins none).
    virtual int GetFrameBorder() const = 0;
    // The frame window the ribbon sits in (its text, icons and maximised state), or null.
    virtual CWnd* GetFrameWnd() const = 0;
};

// What a bar holding ribbon control groups tells of them: where a control sits in its group's row.
// The theme draws the controls of a group as the segments of one joined button.
class IXTPRibbonControlGroupsPaint
{
public:
    enum Segment
    {
        segmentNone,   // the control is in no control group
        segmentSingle, // alone in its row
        segmentLeft,   // first of its row
        segmentCenter,
        segmentRight, // last of its row
    };

    virtual ~IXTPRibbonControlGroupsPaint() = default;
    virtual Segment GetControlSegment(const CXTPControl* pControl) const = 0;
};

// A group's popup button: the button a reduced group shows, or a group placed on the quick-access bar.
class IXTPRibbonGroupPopupButtonPaint
{
public:
    virtual ~IXTPRibbonGroupPopupButtonPaint() = default;
    // The group it opens; null for a group placed on the quick-access bar.
    virtual IXTPRibbonGroupPaint* GetRibbonGroup() const = 0;
};
