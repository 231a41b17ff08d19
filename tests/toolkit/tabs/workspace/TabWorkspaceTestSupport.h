// The MDI tab workspace's fixture: a frame without a caption at the screen's origin, its MDI
// client filling it (600 x 400, so that client and screen coordinates agree), children made on
// request and a tab client window to attach; the command bars' test theme draws the popups.
#pragma once

#include <string>
#include <vector>

#include "tests/toolkit/tabs/TabManagerTestSupport.h"
#include "toolkit/tabs/workspace/XTPTabClientWnd.h"

namespace tabtest
{

class TabWorkspaceTest : public TabManagerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible MDI child of that caption, activated.
    HWND MakeChild(const char* lpszCaption);
    void Attach(BOOL bGroups);
    // Splits the active child's tab off into a group of its own (side by side, or stacked).
    void Split(BOOL bStacked);
    // Presses the left button at a client point (the MDI client lies at the screen's origin),
    // moves through the points and releases at the last.
    void Drag(CPoint from, const std::vector<CPoint>& through);
    static CPoint TabCenter(CXTPTabClientWnd::CWorkspace* pWorkspace, int nItem);
    // Detaches the client and makes the frame anew, without children.
    void Reset();
    // The child of the list that stands highest in the MDI client's z-order.
    HWND TopmostOf(const std::vector<HWND>& children) const;
    CRect WindowRectInClient(HWND hWnd) const;

    static std::vector<std::string> Captions(const CXTPTabManager* pManager);
    static std::string GetTooltip(const CXTPTabManager* pManager, int nItem);

    CXTPTabClientWnd m_client;
    HWND m_hWndFrame = nullptr;
    HWND m_hWndMDIClient = nullptr;
    std::vector<HWND> m_children;

private:
    void MakeFrame();
};

} // namespace tabtest
