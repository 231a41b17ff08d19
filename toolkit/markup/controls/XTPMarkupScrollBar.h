// The scroll bar inside mark-up (no window of its own): arrows, track and thumb laid out like the
// system's bar, hit-tested, drawn with the "SCROLLBAR" visual style or the classic frame controls,
// and a modal tracking loop with auto-repeat that sends scroll commands to its scroll viewer. The
// gripper fills the corner where two bars meet.
#pragma once

#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/markup/controls/XTPMarkupControl.h"

class CXTPMarkupScrollViewer;

class CXTPMarkupScrollBar : public CXTPMarkupControl
{
    DECLARE_MARKUPCLASS(CXTPMarkupScrollBar)

public:
    enum Orientation
    {
        orientationHorizontal = 0,
        orientationVertical = 1
    };
    // What HitTest answers; the pressed part's command is the code less 60 (SB_LINEUP ... SB_PAGEDOWN).
    enum HitCode
    {
        hitNone = 0,
        hitLineUp = 60,
        hitLineDown = 61,
        hitPageUp = 62,
        hitPageDown = 63,
        hitThumb = 64
    };
    // The timer of the repeats, on the owner window.
    static const UINT_PTR kRepeatTimer = 63345;

    // The bar's parts along its axis, for its rectangle and scroll information.
    struct CLayout
    {
        CRect rcBar;
        BOOL bVertical = TRUE;
        int nStart = 0, nEnd = 0;           // along the axis
        int nCrossStart = 0, nCrossEnd = 0; // across it
        int nArrow = 0;
        int nThumbLength = 0;
        int nFirstArrowEnd = 0;
        int nSecondArrowStart = 0;
        int nThumbStart = 0;
        int nThumbEnd = 0;
        int nTrackStart = 0;
        int nMovement = 0;
        int nSpare = 0;
    };

    CXTPMarkupScrollBar();

protected:
    ~CXTPMarkupScrollBar() override;

public:
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int nOrientation) { m_nOrientation = nOrientation; }

    // Takes minimum, maximum, page, position and track position; a change of maximum, page or
    // position lays the bar out again at its next arrangement.
    void SetScrollInfo(const SCROLLINFO& si);
    const SCROLLINFO& GetScrollInfo() const { return m_si; }
    const CLayout& GetLayout() const { return m_layout; }
    // The range is larger than the page.
    BOOL IsEnabled() const;
    // The part at a point of the element's coordinates, hitNone when disabled or outside.
    int HitTest(int x, int y) const;
    // The position a thumb start at that pixel stands for.
    int PixelToPosition(int nPixel) const;
    // The pressed part while a tracking loop runs, else hitNone.
    int GetPressedCode() const;
    int GetHotCode() const { return m_nHotCode; }

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    // Runs the modal loop for a press at a point of the element's coordinates; it returns when the
    // left button goes up, the owner window loses the capture or goes away, or the bar leaves its
    // viewer.
    void Track(CPoint point, BOOL bShift);

protected:
    void OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnMouseMove(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnMouseLeave(CXTPMarkupMouseEventArgs* pArgs) override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

private:
    struct CTracking;

    void CalcLayout(const CRect& rcBar);
    CXTPMarkupScrollViewer* GetScrollViewer() const;
    // The pressed part's rectangle as it stands now (paging stops at the thumb).
    CRect GetPartRect(int nCode) const;
    void SendCommand(int nCommand, int nTrackPosition = 0);
    // One mouse position while tracking; bTimer: the repeat timer ticked.
    void TrackTo(CPoint point, BOOL bTimer);
    void RenderThemed(CXTPMarkupDrawingContext* pDC);
    void RenderClassic(CXTPMarkupDrawingContext* pDC);
    int PartState(int nCode) const;

    int m_nOrientation = orientationVertical;
    CLayout m_layout;
    SCROLLINFO m_si;
    CTracking* m_pTracking = nullptr;
    int m_nHotCode = hitNone;
    CXTPWinThemeWrapper m_themeScrollBar;
};

// The corner between a vertical and a horizontal bar, in the button face colour.
class CXTPMarkupScrollBarGripper : public CXTPMarkupUIElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupScrollBarGripper)

protected:
    // Placed where its rectangle is (the element base only takes the size).
    void ArrangeCore(CRect rcFinalRect) override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
};
