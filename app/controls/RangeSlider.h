// A slider with two thumbs that selects a sub-range [left, right] of a range [min, max] of
// doubles, horizontally or vertically, optionally inverted (every value held negated, so the
// slider runs from the other end), and optionally highlighting a second "visual" range.
//
// Geometry along the slider: the channel is the client length less two thumb widths; a value v
// lies at thumb + (v - min) / (max - min) * channel. The left thumb ends where left lies, the
// right thumb begins where right lies, so each thumb sits outside the range it bounds.
//
// Every change is told to the parent with the registered message RangeChangedMessage(): wParam 0
// when the left end changed, 1 the right end, 2 the whole range moved; lParam the slider.
#pragma once

#include "platform/framework/Afx.h"

// "RANGE_CHANGED{2E7439A4-12DB-42a2-BB95-3462B3EC39CE}CRangeSlider", registered at its first use
// (app/ProgramObjects.h lists it among the program-wide objects).
UINT RangeChangedMessage();

class CRangeSlider : public CWnd
{
public:
    static constexpr const char* kClassName = "MFCRangeSlider";
    // The parts a drag can hold.
    enum Part
    {
        partLeft = 0,
        partRight = 1,
        partMiddle = 2
    };

    // Registers the window class (once; a failure throws the resource exception).
    CRangeSlider();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetMinMax(double a, double b);
    void SetRange(double a, double b);
    void SetLeft(double v);
    void SetRight(double v);
    void SetVisualMinMax(double a, double b);
    void SetVisualMode(BOOL bVisual);
    void SetVerticalMode(BOOL bVertical);
    void SetInvertedMode(BOOL bInverted);

    // The values as held (negated in inverted mode).
    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }
    double GetLeft() const { return m_Left; }
    double GetRight() const { return m_Right; }
    double GetVisualMin() const { return m_VisualMin; }
    double GetVisualMax() const { return m_VisualMax; }
    BOOL IsHorizontal() const { return m_bHorizontal; }
    BOOL IsInverted() const { return m_bInverted; }
    BOOL IsVisualMode() const { return m_bVisualMode; }
    int GetThumbWidth() const { return m_nThumbWidth; }
    // Known once the slider has painted.
    int GetChannelLength() const { return m_nChannelLength; }
    const CRect& GetLeftThumbRect() const { return m_rcLeftThumb; }
    const CRect& GetRightThumbRect() const { return m_rcRightThumb; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    static void RegisterWndClass();
    void NotifyParent(WPARAM part);
    void Repaint();
    // Puts left and right back inside [min, max], telling the parent what moved.
    void ClampRange();
    // Where a value lies along the slider, in client pixels.
    int Position(double value) const;
    void PaintHorizontal(CDC* pDC, const CRect& rcClient);
    void PaintVertical(CDC* pDC, const CRect& rcClient);
    // A thumb with its triangle pointing along +1 or -1 of the slider's direction.
    void PaintThumb(CDC* pDC, const CRect& rc, int nDirection);
    // The visual range inside [left, right] as a span along the slider; false when empty.
    bool VisualSpan(int& from, int& to) const;

    double m_Min = 0.0, m_Max = 1.0, m_Left = 0.0, m_Right = 1.0;
    double m_VisualMin = 0.0, m_VisualMax = 0.0;
    int m_nThumbWidth = 10;
    BOOL m_bHorizontal = TRUE;
    BOOL m_bVisualMode = FALSE;
    BOOL m_bInverted = FALSE;
    BOOL m_bTracking = FALSE;
    Part m_TrackedPart = partLeft;
    CRect m_rcLeftThumb;
    CRect m_rcRightThumb;
    int m_nChannelLength = 0;
    CPoint m_ptDragOffset;
};
