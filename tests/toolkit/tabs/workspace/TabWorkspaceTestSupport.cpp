/*
 * Gives each test a popup frame with an MDI client, fills it with children and turns lists of
 * points into mouse drags. SetUp registers the two window classes and ends in MakeFrame, while
 * Reset repeats only the window part. MakeChild appends to m_children and MakeFrame empties it, so
 * the list belongs to the current frame. TearDown and Reset both detach m_client before they
 * destroy the windows it is attached to.
 */
#include "tests/toolkit/tabs/workspace/TabWorkspaceTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/XTPToolkitStartup.h"

namespace tabtest
{
namespace
{

// Messages end in DefMDIChildProc and not DefWindowProc, because the MDI client relies on it for
// activating, maximizing and moving its children.
LRESULT CALLBACK ChildProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProc(hWnd, message, wParam, lParam);
}

constexpr char kFrameClass[] = "TabWorkspaceTestFrame";
constexpr char kChildClass[] = "TabWorkspaceTestChild";

} // namespace

void TabWorkspaceTest::SetUp()
{
    TabManagerTest::SetUp();
    XTPToolkitStartup();
    cbtest::CTestTheme::RegisterForEveryValue();
    // One structure serves both classes. The names stay registered for the process, so in later
    // tests RegisterClass fails and the first registration remains in use; the result is therefore
    // not checked.
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = kFrameClass;
    ::RegisterClass(&wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = kChildClass;
    // Documents show a window's white, as the editor's views do before they draw.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    ::RegisterClass(&wc);
    MakeFrame();
}

void TabWorkspaceTest::TearDown()
{
    m_client.Detach();
    ::DestroyWindow(m_hWndFrame);
    TabManagerTest::TearDown();
}

void TabWorkspaceTest::MakeFrame()
{
    m_hWndFrame = ::CreateWindowEx(0, kFrameClass, "Frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400,
                                   NULL, NULL, NULL, NULL);
    // No window menu is kept, and child identifiers count up from 100.
    CLIENTCREATESTRUCT ccs{NULL, 100};
    m_hWndMDIClient = ::CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400,
                                       m_hWndFrame, NULL, NULL, &ccs);
    ::SetForegroundWindow(m_hWndFrame);
    ::SetActiveWindow(m_hWndFrame);
    m_children.clear();
}

void TabWorkspaceTest::Reset()
{
    m_client.Detach();
    ::DestroyWindow(m_hWndFrame);
    plat::PumpMessages();
    MakeFrame();
}

HWND TabWorkspaceTest::MakeChild(const char* lpszCaption)
{
    MDICREATESTRUCTA mcs{kChildClass, lpszCaption, NULL, 0, 0, 200, 150, WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0};
    const HWND hWnd = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs));
    EXPECT_NE(hWnd, nullptr);
    m_children.push_back(hWnd);
    return hWnd;
}

void TabWorkspaceTest::Attach(BOOL bGroups)
{
    ASSERT_TRUE(m_client.Attach(m_hWndMDIClient, bGroups));
}

void TabWorkspaceTest::Split(BOOL bStacked)
{
    m_client.OnWorkspaceCommand(bStacked ? XTP_ID_WORKSPACE_NEWHORIZONTAL : XTP_ID_WORKSPACE_NEWVERTICAL);
}

void TabWorkspaceTest::Drag(CPoint from, const std::vector<CPoint>& through)
{
    plat::input::MoveMouse(from.x, from.y);
    plat::input::Press();
    for (const CPoint& pt : through)
    {
        plat::input::MoveMouse(pt.x, pt.y);
        // Moves not yet read coalesce: a key between them keeps each (the loop drops it).
        plat::input::KeyDown(VK_SHIFT);
        plat::input::KeyUp(VK_SHIFT);
    }
    plat::input::Release();
    // Pumped only after the release, so that a drag loop started by the press already finds its
    // end in the queue.
    plat::PumpMessages();
}

CPoint TabWorkspaceTest::TabCenter(CXTPTabClientWnd::CWorkspace* pWorkspace, int nItem)
{
    return pWorkspace->GetItem(nItem)->GetRect().CenterPoint();
}

// GW_CHILD gives the top of the z-order and GW_HWNDNEXT steps downwards, so the first match is the
// highest. Null if none of the list is a direct child.
HWND TabWorkspaceTest::TopmostOf(const std::vector<HWND>& children) const
{
    for (HWND hWnd = ::GetWindow(m_hWndMDIClient, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        for (HWND hChild : children)
        {
            if (hChild == hWnd)
                return hWnd;
        }
    }
    return nullptr;
}

CRect TabWorkspaceTest::WindowRectInClient(HWND hWnd) const
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(NULL, m_hWndMDIClient, (LPPOINT)&rc, 2);
    return rc;
}

// A null manager gives an empty list.
std::vector<std::string> TabWorkspaceTest::Captions(const CXTPTabManager* pManager)
{
    std::vector<std::string> captions;
    for (int i = 0; pManager && i < pManager->GetItemCount(); ++i)
        captions.push_back(std::string(pManager->GetItem(i)->GetCaption()));
    return captions;
}

std::string TabWorkspaceTest::GetTooltip(const CXTPTabManager* pManager, int nItem)
{
    return std::string(pManager->GetItem(nItem)->GetTooltip());
}

} // namespace tabtest
