// A content control that shows its content through a window scrolled by its own scroll bars, made
// and released as the visibilities and the content's size call for them, and by the mouse wheel.
#pragma once

#include "toolkit/markup/controls/XTPMarkupControl.h"

class CXTPMarkupScrollBar;
class CXTPMarkupScrollBarGripper;

class CXTPMarkupScrollViewer : public CXTPMarkupContentControl
{
    DECLARE_MARKUPCLASS(CXTPMarkupScrollViewer)

public:
    enum ScrollBarVisibility
    {
        scrollBarDisabled = 0,
        scrollBarAuto = 1,
        scrollBarVisible = 2
    };
    // Pixels per wheel message.
    static const int kWheelStep = 48;

    // Clips to its bounds.
    CXTPMarkupScrollViewer();

protected:
    ~CXTPMarkupScrollViewer() override;

public:
    // Visible when unset; Disabled when unset.
    int GetVerticalScrollBarVisibility() const;
    int GetHorizontalScrollBarVisibility() const;

    // A scroll command (SB_LINEUP ... SB_BOTTOM) for the bar of that orientation (1 vertical, 0
    // horizontal); nothing without that bar.
    void Scroll(int nOrientation, int nCommand, int nTrackPosition);
    // Clamped to what the bar's scroll information allows; a change arranges the viewer again.
    // Nothing without that bar.
    void SetOffset(int nOrientation, int nOffset);
    int GetOffset(int nOrientation) const;

    CXTPMarkupScrollBar* GetVerticalScrollBar() const { return m_pVerticalBar; }
    CXTPMarkupScrollBar* GetHorizontalScrollBar() const { return m_pHorizontalBar; }
    CXTPMarkupScrollBarGripper* GetGripper() const { return m_pGripper; }

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;
    int GetVisualChildrenCount() const override;
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;

    static CXTPMarkupDependencyProperty* m_pVerticalScrollBarVisibilityProperty;
    static CXTPMarkupDependencyProperty* m_pHorizontalScrollBarVisibilityProperty;

protected:
    // Scrolls by the wheel when there is a vertical bar; without one the wheel is left to an outer
    // viewer.
    void OnMouseWheel(CXTPMarkupMouseWheelEventArgs* pArgs) override;

private:
    static void RegisterMarkupClass();
    CXTPMarkupScrollBar* CreateScrollBar(int nOrientation);
    int GetVisibility(CXTPMarkupDependencyProperty* pProperty, int nUnset) const;

    CXTPMarkupScrollBar* m_pVerticalBar = nullptr;
    CXTPMarkupScrollBar* m_pHorizontalBar = nullptr;
    CXTPMarkupScrollBarGripper* m_pGripper = nullptr;
    int m_nHorizontalOffset = 0;
    int m_nVerticalOffset = 0;
};
