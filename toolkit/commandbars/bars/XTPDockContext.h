// CXTPDockContext: moves a tool bar between its frame's four dock bars and the floating state, and
// resizes a floating bar, by a modal mouse loop. The bar's own window moves while the mouse moves;
// docking and floating themselves are the manager's and the dock bars' work.
#pragma once

#include "platform/framework/Afx.h"

class CXTPDockBar;
class CXTPToolBar;

class CXTPDockContext
{
public:
    // Within this many pixels of a dock bar a dragged bar counts as over it.
    static constexpr int kDockMargin = 20;
    // A floating bar keeps at least this much of itself on its monitor's work area.
    static constexpr int kKeepOnScreen = 10;

    explicit CXTPDockContext(CXTPToolBar* pBar);
    virtual ~CXTPDockContext() = default;

    CXTPDockContext(const CXTPDockContext&) = delete;
    CXTPDockContext& operator=(const CXTPDockContext&) = delete;

    // Drags the bar from a screen point until the left button goes up or ESCAPE is pressed.
    virtual void StartDrag(CPoint pt);
    // Resizes a floating bar from an edge (a hit-test code HTLEFT to HTBOTTOMRIGHT).
    virtual void StartResize(int nHitTest, CPoint pt);
    // Floats a docked bar or docks a floating one; TRUE when something changed.
    virtual BOOL ToggleDocking();
    // The modal loop of a drag or resize. FALSE when it could not start (another window holds the
    // capture, or the bar has no manager).
    virtual BOOL Track();

    // Offsets rect horizontally so that pt.x lies within it, vertically only when pt.y lies outside.
    static void MoveRectToPoint(CRect& rect, CPoint pt);
    // Offsets rect so that at least kKeepOnScreen pixels of it stay on its monitor's work area on
    // every side.
    static void KeepRectOnScreen(CRect& rect);

    int GetLastDockSide() const { return m_nLastDockSide; }
    CRect GetLastDockRect() const { return m_rcLastDock; }
    // Kept by the dock bars as a bar docks.
    void SetLastDock(int nSide, CRect rcDock)
    {
        m_nLastDockSide = nSide;
        m_rcLastDock = rcDock;
    }
    CPoint GetFloatingPos() const { return m_ptFloating; }
    void SetFloatingPos(CPoint pt) { m_ptFloating = pt; }
    int GetMode() const { return m_nMode; }

protected:
    // One mouse step of a drag.
    void OnDragMove(CPoint pt);
    // One mouse step of a resize: tool bars lay out to the new length, dialog bars take the edges.
    void OnDynamicResize(CPoint pt);
    void OnDialogBarResize(CPoint pt);
    // The dock bar under a screen point (the current one while within its margin); null when none.
    CXTPDockBar* FindDockBar(CPoint pt) const;
    // Shifts a rectangle that misses its monitor's work area back to touch it.
    static void TouchWorkArea(CRect& rect);

    CXTPToolBar* m_pBar;
    int m_nMode = 0; // 1 drag, else the resize's hit-test code
    CPoint m_ptLast;
    int m_nLastDockSide = 0;
    CRect m_rcLastDock;
    CPoint m_ptFloating;
    CRect m_rectDragDock;
    CRect m_rectDragFloat;
};
