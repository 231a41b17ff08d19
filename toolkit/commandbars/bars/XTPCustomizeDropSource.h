// The command-bars manager's drag engine for customise mode. DoDragDrop follows a dragged control in
// a modal loop on the manager's site window (or the capture window set): the bar under the pointer
// that accepts the control is told it enters, moves over and leaves, the cursor shows no drop, move
// or copy (Ctrl held), and the release drops on that bar.
//
// The drag ends as a copy (DROPEFFECT_COPY), a move (DROPEFFECT_MOVE), cancelled (DROPEFFECT_COPY |
// DROPEFFECT_LINK: Esc, the right button, a lost capture, a quit request, a release that never
// moved) or dropped where no bar took it (DROPEFFECT_NONE). Controls read only that result.
//
// The bars that take drops are the manager's list (each registers when its window is made); later
// registrations lie above earlier ones.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;

class CXTPCustomizeDropSource
{
public:
    static constexpr DROPEFFECT kCancelled = DROPEFFECT_COPY | DROPEFFECT_LINK;

    // Without a manager every drag gives DROPEFFECT_NONE.
    explicit CXTPCustomizeDropSource(CXTPCommandBars* pCommandBars = nullptr);
    virtual ~CXTPCustomizeDropSource() = default;

    CXTPCustomizeDropSource(const CXTPCustomizeDropSource&) = delete;
    CXTPCustomizeDropSource& operator=(const CXTPCustomizeDropSource&) = delete;

    // The manager's list of drop targets.
    void Register(CXTPCommandBar* pBar);
    void Unregister(CXTPCommandBar* pBar);

    // The window that holds the capture during the drag; null: the manager's site.
    void SetCaptureWnd(CWnd* pWnd) { m_pCaptureWnd = pWnd; }

    // Runs the whole drag of the control; the drop effect. bFromOutside: the control comes from no
    // bar, so a drop can only copy it.
    virtual DROPEFFECT DoDragDrop(CXTPControl* pControl, BOOL bFromOutside = FALSE);

    // While dragging: the bar that took the control, and whether a drop would move it.
    CXTPCommandBar* GetTarget() const { return m_pTarget; }
    BOOL IsMove() const { return m_bMove; }

private:
    DROPEFFECT RunLoop(HWND hWndCapture);
    // The bar under the screen point gets enter, over or leave; the cursor follows.
    void DragOver(CPoint ptScreen);
    CXTPCommandBar* FindTargetAt(CPoint ptScreen) const;
    void UpdateCursor();
    void LeaveTarget();

    CXTPControl* m_pControl = nullptr;
    BOOL m_bMove = FALSE;
    BOOL m_bFromOutside = FALSE;
    CXTPCommandBar* m_pTarget = nullptr;
    CWnd* m_pCaptureWnd = nullptr;
    CPoint m_ptStart;
    CXTPCommandBars* m_pCommandBars;
};
