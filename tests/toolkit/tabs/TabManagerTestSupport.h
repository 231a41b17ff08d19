// The tab manager's test host: a small window that is a tab manager, owns its paint manager,
// redraws what the manager asks, records what it is told and draws icons it made itself; and the
// fixture (virtual clock, classic colours, captions in the fixed test face, 8 pixels a character).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Afx.h"
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/ThreadTimers.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"
#include "toolkit/tabs/manager/XTPTabManager.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace tabtest
{

// Icon kinds of the host: a 16 x 16 icon red in its top-left quarter and blue elsewhere (so that a
// turn shows), and a 16 x 12 one in green.
enum TabIcon
{
    kNoIcon = -1,
    kSquareIcon = 0,
    kWideIcon = 1,
};

class CTabManagerHost : public CWnd, public CXTPTabManager
{
public:
    CTabManagerHost();
    ~CTabManagerHost() override;

    // A shown top-level window of the size, active, with its client as the tab control.
    BOOL CreateHost(const CRect& rcWindow, DWORD dwExStyle = 0);

    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager.get(); }
    void Reposition() override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    void OnNavigateButtonCommand(UINT nID) override;
    BOOL OnItemMoved(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther) override;
    BOOL IsMouseLocked() const override { return m_bMouseLocked; }
    BOOL IsActive() const override { return m_bFocused; }

    // The hot tab and button, as the mouse would make them.
    using CXTPTabManager::SetHighlighted;
    using CXTPTabManager::SetHighlightedButton;
    // The tab held down, as the click loop holds it.
    void SetPressed(CXTPTabManagerItem* pItem) { m_pPressed = pItem; }

    // Tabs with these captions (and, when given, icons), appended.
    void AddTabs(const std::vector<std::string>& captions, const std::vector<int>& icons = {});
    // Lays the control out in rc (the window's client area when empty).
    void Layout(CRect rc = CRect());
    // Draws the whole control into a DC.
    void DrawInto(CDC* pDC);
    // A client point as the screen sees it.
    CPoint ToScreen(CPoint pt);
    std::vector<int> ItemLengths() const;
    std::vector<CRect> ItemRects() const;
    std::vector<std::string> Captions() const;

    BOOL m_bMouseLocked = FALSE;
    BOOL m_bFocused = FALSE;
    int m_nRepositions = 0;
    std::vector<CRect> m_redraws; // an empty rectangle stands for the whole control
    std::vector<std::string> m_log;
    CRect m_rcLayout; // where the last layout put the control
    // Run by OnNavigateButtonCommand before logging (a test's hand inside a loop).
    std::function<void(UINT)> m_onCommand;
    // Run by a WM_APP the button-down posts, which a loop started by the click dispatches: the
    // virtual clock does not move inside the loops that wait in GetMessage, so timers cannot.
    std::function<void()> m_insideLoop;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg LRESULT OnInsideLoop(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CXTPTabPaintManager> m_pPaintManager;
    std::unique_ptr<CXTPImageManagerIcon> m_icons[2];
};

class TabManagerTest : public tktest::ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A host 400 x 200 at (0, 0), shown and active.
    std::unique_ptr<CTabManagerHost> MakeHost(DWORD dwExStyle = 0);

    std::unique_ptr<CWinApp> m_app;
};

// A rectangle as "{l,t,r,b}", for comparisons that print what they found (CRect itself prints as
// the pointer it converts to).
std::string Text(const RECT& rc);
std::vector<std::string> Texts(const std::vector<CRect>& rects);

// Runs an action after ms on the virtual clock, from a thread timer the loops dispatch.
using vextest::After;

} // namespace tabtest
