// The MDI tab workspace as the screen shows it, against reference images in fixtures/workspace: two
// tab groups side by side and stacked, with the splitter between them, and the frame a dragged tab
// draws on the screen over the group it would join, or over the half a new group would take. The
// text is in the program's own face; the drawing is exact (tolerance 0).
#include "tests/toolkit/tabs/workspace/TabWorkspaceTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/support/platform/Pixels.h"
#include "toolkit/common/XTPResource.h"

namespace tabtest
{
namespace
{

constexpr char kFolder[] = "tests/toolkit/tabs/workspace/fixtures/workspace/";

// A copy of the screen's area under the frame (the MDI client lies at the screen's origin), read
// through the DC given or a DC of the screen.
HBITMAP ScreenImage(HDC hScreen = NULL)
{
    const HDC hDC = hScreen ? hScreen : ::GetDC(NULL);
    const HDC hMemDC = ::CreateCompatibleDC(hDC);
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 600, 400);
    const HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, 600, 400, hDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    if (!hScreen)
        ::ReleaseDC(NULL, hDC);
    return hBitmap;
}

// A client window that keeps the screen as it is while the drag's feedback shows.
class CFeedbackCapture : public CXTPTabClientWnd
{
public:
    ~CFeedbackCapture() override
    {
        if (m_hShot)
            ::DeleteObject(m_hShot);
    }
    void DrawDragFeedback(const CRect& rcFeedback) override
    {
        CXTPTabClientWnd::DrawDragFeedback(rcFeedback);
        // While the desktop is locked only the feedback's own DC reads the screen.
        if (!rcFeedback.IsRectEmpty())
        {
            if (m_hShot)
                ::DeleteObject(m_hShot);
            m_hShot = ScreenImage(m_pDesktopDC->GetSafeHdc());
        }
    }
    HBITMAP m_hShot = NULL;
};

class TabWorkspaceScreens : public TabWorkspaceTest
{
protected:
    void SetUp() override
    {
        TabWorkspaceTest::SetUp();
        tktest::UseProgramFonts();
        // The documents' icon: a blue page, its edge darker, in a transparent margin.
        gditest::Canvas image(16, 16, RGB(0, 255, 0));
        CDC* pDC = CDC::FromHandle(image.dc());
        pDC->FillSolidRect(3, 1, 10, 14, RGB(20, 45, 100));
        pDC->FillSolidRect(4, 2, 8, 12, RGB(40, 90, 200));
        CBitmap bitmap;
        bitmap.Attach(image.Detach());
        CImageList images;
        images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
        images.Add(&bitmap, RGB(0, 255, 0));
        m_hIcon = images.ExtractIcon(0);
    }
    void TearDown() override
    {
        TabWorkspaceTest::TearDown();
        ::DestroyIcon(m_hIcon);
    }
    // Four documents with their icon, the last active.
    void MakeChildren()
    {
        for (const char* lpszCaption : {"Level.lua", "Tweak.lua", "Cfg.lua", "Definitions.lua"})
            ::SendMessage(MakeChild(lpszCaption), WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);
    }
    void Show()
    {
        ::UpdateWindow(m_hWndFrame);
        plat::PumpMessages();
    }
    // The screen while a tab of the first group is dragged through the points (and dropped at
    // the last); null when no feedback showed.
    HBITMAP DragFeedback(CFeedbackCapture& client, int nItem, const std::vector<CPoint>& through)
    {
        Show();
        Drag(TabCenter(client.GetWorkspace(0), nItem), through);
        HBITMAP hShot = client.m_hShot;
        client.m_hShot = NULL;
        return hShot;
    }

    HICON m_hIcon = NULL;
};

TEST_F(TabWorkspaceScreens, TwoGroupsSideBySideWithTheSplitterBetween)
{
    MakeChildren();
    Attach(TRUE);
    Split(FALSE);
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)m_children[1], 0);
    Show();
    ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
    HBITMAP hShot = ScreenImage();
    EXPECT_TRUE(vextest::CompareWithReference(hShot, std::string(kFolder) + "groups_side_by_side.png", 0));
    ::DeleteObject(hShot);
}

TEST_F(TabWorkspaceScreens, TwoGroupsStackedWithTheSplitterBetween)
{
    MakeChildren();
    Attach(TRUE);
    Split(TRUE);
    Show();
    ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
    HBITMAP hShot = ScreenImage();
    EXPECT_TRUE(vextest::CompareWithReference(hShot, std::string(kFolder) + "groups_stacked.png", 0));
    ::DeleteObject(hShot);
}

TEST_F(TabWorkspaceScreens, ATabDraggedOntoTheOtherGroupsRowFramesThatGroup)
{
    MakeChildren();
    CFeedbackCapture client;
    ASSERT_TRUE(client.Attach(m_hWndMDIClient, TRUE));
    client.OnWorkspaceCommand(XTP_ID_WORKSPACE_NEWVERTICAL);
    ASSERT_EQ(client.GetWorkspaceCount(), 2);
    Show();
    const CPoint ptRow = TabCenter(client.GetWorkspace(1), 0) + CPoint(40, 0);
    HBITMAP hShot = DragFeedback(client, 1, {CPoint(200, 200), ptRow});
    ASSERT_NE(hShot, nullptr);
    EXPECT_TRUE(vextest::CompareWithReference(hShot, std::string(kFolder) + "drop_onto_group.png", 0));
    ::DeleteObject(hShot);
    EXPECT_EQ(Captions(client.GetWorkspace(1)).size(), 2u) << "and the tab joined the group";
    client.Detach();
}

TEST_F(TabWorkspaceScreens, ATabDraggedNearTheRightEdgeFramesTheNewGroupsHalf)
{
    MakeChildren();
    CFeedbackCapture client;
    ASSERT_TRUE(client.Attach(m_hWndMDIClient, TRUE));
    HBITMAP hShot = DragFeedback(client, 1, {CPoint(300, 200), CPoint(585, 200)});
    ASSERT_NE(hShot, nullptr);
    EXPECT_TRUE(vextest::CompareWithReference(hShot, std::string(kFolder) + "drop_new_group.png", 0));
    ::DeleteObject(hShot);
    EXPECT_EQ(client.GetWorkspaceCount(), 2) << "and the tab took a group of its own";
    client.Detach();
}

// The frame printed whole (WM_PRINT with its children, bottom of the z-order first) shows what the
// screen shows, the groups side by side and stacked, also with each window repainted alone.
TEST_F(TabWorkspaceScreens, PrintedWholeTheFrameShowsWhatTheScreenShows)
{
    for (BOOL bStacked : {FALSE, TRUE})
    {
        MakeChildren();
        Attach(TRUE);
        Split(bStacked);
        Show();
        ASSERT_EQ(m_client.GetWorkspaceCount(), 2);
        const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(m_hWndFrame);
        EXPECT_EQ(diff.count, 0) << (bStacked ? "stacked\n" : "side by side\n") << diff.Describe();
        EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(m_hWndFrame), "")
            << (bStacked ? "stacked" : "side by side");
        Reset();
    }
}

} // namespace
} // namespace tabtest
