// CXTPControlTabWorkspace: a strip of MDI tabs inside a command bar. It is a command-bar button and
// a tab group at once: the bar places and draws it, the tab client window it belongs to gives its
// paint manager, icons and captions, and the strip lays its tabs out in the control's rectangle.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/tabs/workspace/XTPTabClientWnd.h"

class CXTPControlTabWorkspace : public CXTPControlButton, public CXTPTabClientWnd::CWorkspace
{
    DECLARE_DYNCREATE(CXTPControlTabWorkspace)

public:
    static constexpr int kDefaultWidth = 220;

    CXTPControlTabWorkspace();
    ~CXTPControlTabWorkspace() override;

    // ---- the control ----

    // Lays the tabs out again only when the rectangle changed or the host's layout did.
    void SetRect(CRect rcControl) override;
    // The paint manager's row height (+2 with frames) by the control's width; turned on vertical
    // bars and popups.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // A mouse click goes to the tabs; the keyboard does nothing.
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnMouseMove(CPoint point) override;
    void OnRemoved() override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // The tab under the point and its tooltip (as the paint manager's tooltip mode allows), else -1.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI);

    // ---- the tab group ----

    CXTPTabPaintManager* GetPaintManager() const override;
    void Reposition() override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    XTPTabPosition GetPosition() const override;
    CWnd* GetHostWindow() const override;
    void OnHostLayoutChanged() override;

    BOOL IsLayoutDirty() const { return m_bLayoutDirty; }

private:
    HWND GetParentHwnd() const;

    BOOL m_bLayoutDirty = FALSE;
};
